// How messages quote input: short text as it is, control characters and NUL
// escaped so the message stays one whole line, long text cut with its length said,
// UTF-8 kept whole or dropped whole.
#include "engine/log/Excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Excerpt, QuotesShortTextAsItIsAndCutsLongTextSayingItsLength) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string text;
    std::string excerpt;
  };
  const std::string sixty(60, '9');
  const Case cases[] = {
      {"plain", "Rrakis V", "Rrakis V"},
      {"empty", "", ""},
      {"exactly the limit", sixty, sixty},
      {"one over", sixty + "9", sixty + "... (61 bytes)"},
      {"a 10 MB number", std::string(10'000'000, '7'), std::string(60, '7') + "... (10000000 bytes)"},
      {"NUL does not end it", "A\0B"s, "A\\0B"},
      {"line breaks and tabs", "a\nb\r\tc", "a\\nb\\r\\tc"},
      {"other control bytes and DEL", "\x1b[0m\x7f", "\\x1b[0m\\x7f"},
      {"UTF-8 kept", "Gr\xc3\xbcn \xe2\x9c\x93", "Gr\xc3\xbcn \xe2\x9c\x93"},
      {"bytes that are not UTF-8", "\xff\xc3(", "\\xff\\xc3("},
      // 59 bytes then a 2-byte letter: it does not fit, and is not split.
      {"UTF-8 dropped whole at the cut", std::string(59, 'a') + "\xc3\xbc", std::string(59, 'a') + "... (61 bytes)"},
      // Escapes count as what they print: 30 NULs are 60 bytes shown.
      {"escapes count as shown", std::string(31, '\0'), [] {
         std::string shown;
         for (int i = 0; i < 30; ++i) shown += "\\0";
         return shown + "... (31 bytes)";
       }()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::Excerpt(c.text), c.excerpt) << c.name;
  }
}

}  // namespace
