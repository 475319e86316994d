// Two members with one name in one object: the parser keeps the last, so strict
// readers find the second and refuse the text.
#include "engine/json/JsonDuplicateKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(JsonDuplicateKeysTest, FindsTheSecondOfTwoNamesInOneObjectOnly) {
  struct Case {
    std::string text;
    std::optional<std::string> key;  // nullopt: no duplicate
    std::size_t offset = 0;
  };
  const Case cases[] = {
      {"{}", std::nullopt},
      {R"({"a": 1, "b": 2})", std::nullopt},
      {R"({"a": 1, "a": 2})", "a", 9},
      {R"({"a": {"x": 1}, "b": {"x": 2}})", std::nullopt},          // one name in two objects
      {R"([{"x": 1}, {"x": 2}])", std::nullopt},                     // array elements are separate objects
      {R"({"a": "a", "b": ["a", "a"]})", std::nullopt},             // values are not names
      {R"({"a": {"b": 1, "c": {"d": 1}, "b": 2}})", "b", 30},       // found after a nested object closed
      {R"({"a\"b": 1, "a\"b": 2})", "a\"b", 12},                    // escaped quote inside the name
      {R"({"a": 1, "\u0061": 2})", "a", 9},                          // the same name spelled with an escape
      {R"({"x": "}", "y": "{", "x": 0})", "x", 21},                 // braces in strings
  };
  for (const Case& c : cases) {
    const auto found = engine::FindDuplicateJsonKey(c.text);
    ASSERT_EQ(found.has_value(), c.key.has_value()) << c.text;
    if (found) {
      EXPECT_EQ(found->key, *c.key) << c.text;
      EXPECT_EQ(found->offset, c.offset) << c.text;
    }
  }
}

TEST(JsonDuplicateKeysTest, GivesTheLineAndColumnAndAShortMessage) {
  const auto found = engine::FindDuplicateJsonKey("{\n  \"speed\": 3,\n  \"speed\": 4\n}");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->line, 3u);
  EXPECT_EQ(found->column, 3u);
  EXPECT_EQ(engine::DuplicateJsonKeyFault(*found), "duplicate key \"speed\" (the earlier one would be ignored)");
  const auto longName = engine::FindDuplicateJsonKey("{\"" + std::string(500, 'k') + "\": 1, \"" +
                                                     std::string(500, 'k') + "\": 2}");
  ASSERT_TRUE(longName);
  EXPECT_LT(engine::DuplicateJsonKeyFault(*longName).size(), 100u);
}

}  // namespace
