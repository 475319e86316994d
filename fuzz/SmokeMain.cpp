// Replays a few seed inputs through every fuzz target (the CI smoke run).
#include "FuzzTarget.h"

#include <cstdio>
#include <string>
#include <vector>

int main() {
  const std::vector<std::string> seeds = {
      "",
      "{}",
      "[]",
      "{\"ID\":2,\"IsUnlocked\":false,\"cells\":[1,0,1],\"nested\":{\"level\":3,\"name\":\"x\"}}",
      "{\"ID\":\"two\"}",
      "{\"ID\":99999999999}",
      "{\"format\":\"deepbore-prefs\",\"version\":1,\"values\":{\"Currency\":{\"int\":5}}}",
      "{\"format\":\"deepbore-prefs\",\"version\":1,\"values\":{\"A\":{\"float\":1e99}}}",
      "{\"format\":\"deepbore-prefs\",\"version\":9}",
      std::string("\xff\xfe\x00{", 4),
      "{\"heat\":null,\"ticks\":-9223372036854775808}",
      "\x01{\"thresholds\":[1,2],\"ground\":[{\"birthConditions\":678}]}",
      "\x02{\"biomes\":[{\"name\":\"Rrakis V\",\"tint\":\"#zz\"}]}",
      "\x03{\"groups\":[{\"templates\":[[\"GGG\"]]}]}",
      "Price <color=#FFD24A>1200</color> <color=#fff <colour=#000000>x</color></color>",
      "<color=#12345678><color=#ABCDEF>nested</color>\nline</color><",
  };
  int runs = 0;
  for (const fuzz::Target& target : fuzz::Registry()) {
    for (const std::string& seed : seeds) {
      target.entry(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
      ++runs;
    }
  }
  std::printf("fuzz smoke: %d inputs through %zu targets\n", runs, fuzz::Registry().size());
  return 0;
}
