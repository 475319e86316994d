// The content file reader: strict types, colours, comments and unknown members,
// the first error winning, and the messages that name file, field or position.
#include "engine/log/Log.h"
#include "src/core/content/AssetFileLoader.h"

#include <gtest/gtest.h>

#include <string>

using Corvane::AssetFileLoader;

namespace {

TEST(AssetFileLoaderTest, ReadsTypedMembersColoursAndNestedObjects) {
  AssetFileLoader file("test.json", R"({
    "_comment": "ignored",
    "count": 3, "speed": 2, "on": true, "name": "Infernus",
    "tint": "#FF800040", "plain": "#336699",
    "position": {"x": -2.5, "y": 7, "_note": "ignored too"},
    "list": [1, 2, 3],
    "kind": "Slow"
  })");
  AssetFileLoader::Node root = file.Root();
  EXPECT_EQ(root.Int("count"), 3);
  EXPECT_FLOAT_EQ(root.Float("speed"), 2.0f);  // an integer is a number too
  EXPECT_TRUE(root.Bool("on"));
  EXPECT_EQ(root.String("name"), "Infernus");
  const engine::Color tint = root.Color("tint");
  EXPECT_FLOAT_EQ(tint.r, 1.0f);
  EXPECT_NEAR(tint.g, 128.0f / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(tint.b, 0.0f);
  EXPECT_NEAR(tint.a, 64.0f / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(root.Color("plain").a, 1.0f);
  EXPECT_EQ(root.Vector2("position"), (engine::Vector2{-2.5f, 7.0f}));
  int sum = 0;
  for (AssetFileLoader::Node element : root.Array("list")) sum += element.AsInt();
  EXPECT_EQ(sum, 6);
  enum class Kind { Heat, Slow };
  EXPECT_EQ(root.Enum<Kind>("kind", {{"Heat", Kind::Heat}, {"Slow", Kind::Slow}}), Kind::Slow);
  EXPECT_TRUE(file.Finish()) << file.Error();
}

TEST(AssetFileLoaderTest, EachFaultIsReportedWithItsFieldPath) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"rules": [{"count": 1}, {"count": "3"}]})",
       R"(test.json: field "rules[1].count": expected an integer, got string "3")"},
      {R"({"rules": [{"count": 2.0}]})", R"(field "rules[0].count": expected an integer, got number 2.0)"},
      {R"({"rules": [{"count": 4294967296}]})", R"(field "rules[0].count": integer 4294967296 is out of range)"},
      {R"({"rules": [{}]})", R"(field "rules[0].count": missing)"},
      {R"({"rules": [{"count": 1, "cuont": 2}]})", R"(field "rules[0].cuont": unknown field)"},
      {R"({"rules": [{"count": 1}], "extra": {"a": 1}})", R"(field "extra": unknown field)"},
      {R"({"rules": {"count": 1}})", R"(field "rules": expected an array, got an object)"},
      {R"([1, 2])", R"(test.json: expected an object, got an array)"},
  };
  for (const Case& c : cases) {
    AssetFileLoader file("test.json", c.text);
    AssetFileLoader::Node root = file.Root();
    for (AssetFileLoader::Node rule : root.Array("rules")) rule.Int("count");
    engine::LogCapture log;
    EXPECT_FALSE(file.Finish()) << c.text;
    EXPECT_NE(file.Error().find(c.expected), std::string::npos) << file.Error();
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{file.Error()}) << "logged once";
  }
}

TEST(AssetFileLoaderTest, BadValuesOfColoursAndNamesSayWhatIsAllowed) {
  AssetFileLoader colour("c.json", R"({"tint": "#12345"})");
  colour.Root().Color("tint");
  EXPECT_FALSE(colour.Finish());
  EXPECT_NE(colour.Error().find(R"(field "tint": expected a colour "#RRGGBB" or "#RRGGBBAA", got string "#12345")"),
            std::string::npos)
      << colour.Error();

  enum class Stat { Shield, Coolant };
  AssetFileLoader name("n.json", R"({"stats": ["Shield", "Colant"]})");
  for (AssetFileLoader::Node stat : name.Root().Array("stats")) {
    stat.AsEnum<Stat>({{"Shield", Stat::Shield}, {"Coolant", Stat::Coolant}});
  }
  EXPECT_FALSE(name.Finish());
  EXPECT_NE(name.Error().find(R"(field "stats[1]": "Colant" is not one of "Shield", "Coolant")"), std::string::npos)
      << name.Error();
}

TEST(AssetFileLoaderTest, SyntaxErrorsGiveLineAndColumnAndMissingFilesThePath) {
  AssetFileLoader broken("broken.json", "{\n  \"a\": 1,\n  \"b\": ,\n}");
  EXPECT_FALSE(broken.Ok());
  EXPECT_NE(broken.Error().find("broken.json: invalid JSON at line 3, column 8"), std::string::npos)
      << broken.Error();
  // Reads after an error give defaults and keep the first message.
  AssetFileLoader::Node root = broken.Root();
  EXPECT_EQ(root.Int("a"), 0);
  EXPECT_TRUE(root.Array("b").empty());
  EXPECT_NE(broken.Error().find("line 3"), std::string::npos);

  // A number beyond a double is reported like a syntax error, not thrown (found by fuzzing).
  AssetFileLoader huge("huge.json", "{\"speed\": 7777E999}");
  EXPECT_FALSE(huge.Ok());
  EXPECT_NE(huge.Error().find("huge.json: invalid JSON"), std::string::npos) << huge.Error();

  AssetFileLoader missing("/no/such/dir/rules.json");
  EXPECT_FALSE(missing.Finish());
  EXPECT_NE(missing.Error().find("/no/such/dir/rules.json: the file cannot be read"), std::string::npos)
      << missing.Error();
}

}  // namespace
