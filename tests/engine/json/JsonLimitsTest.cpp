// The nesting scan that guards every parse of outside text, and the excerpts that
// keep messages short.
#include "engine/json/JsonLimits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(JsonLimitsTest, TheNestingScanFindsTheFirstBracketBeyondTheLimitOutsideStrings) {
  struct Case {
    std::string text;
    int maxDepth;
    std::optional<std::size_t> beyond;
  };
  const Case cases[] = {
      {"", 0, std::nullopt},
      {"[]", 0, 0},
      {"[[]]", 1, 1},
      {"[[],[],{}]", 2, std::nullopt},  // siblings do not add up
      {"{\"a\":[{\"b\":[]}]}", 4, std::nullopt},
      {"{\"a\":[{\"b\":[]}]}", 3, 11},
      {R"(["[[[[", "{{{{"])", 1, std::nullopt},  // brackets in strings
      {R"(["\"[[[", "\\", [[]])", 2, 17},        // an escaped quote does not end a string, an escaped backslash does
      {"]]]][[", 2, std::nullopt},               // stray closers never go below zero
      {"]]]][[[", 2, 6},
      {std::string(64, '[') + std::string(64, ']'), 64, std::nullopt},
      {std::string(100000, '['), 64, 64},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::FindJsonNestingBeyond(c.text, c.maxDepth), c.beyond) << c.text.substr(0, 80);
  }
}

TEST(JsonLimitsTest, ExcerptsAreShortOneLineAndWholeCharacters) {
  EXPECT_EQ(engine::TextExcerpt("Rrakis V"), "Rrakis V");
  EXPECT_EQ(engine::TextExcerpt(std::string(40, 'a')), std::string(40, 'a'));
  EXPECT_EQ(engine::TextExcerpt(std::string(41, 'a')), std::string(40, 'a') + "...");
  EXPECT_EQ(engine::TextExcerpt("line\none\ttab\x7f"), "line?one?tab?");
  EXPECT_EQ(engine::TextExcerpt("stray \xff, cut \xc3 and lone \x80 bytes"), "stray ?, cut ? and lone ? bytes");
  // "é" is two bytes: cut before it rather than through it.
  EXPECT_EQ(engine::TextExcerpt("abcé", 4), "abc...");
  EXPECT_EQ(engine::TextExcerpt("abcé", 5), "abcé");
}

}  // namespace
