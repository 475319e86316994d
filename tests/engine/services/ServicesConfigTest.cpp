// The services file (deepbore --services FILE): every member optional and
// checked (type, range, name), nothing unknown accepted, each refusal naming the
// file and the field; the file itself must be a small regular file.
#include "engine/services/ServicesConfig.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::DependencyStatus;
using engine::ParseServicesConfig;
using Outcome = engine::SignInResult::Outcome;

// The empty object is the smallest text the parser accepts, so what is read here is the defaults
// of ServicesConfig. They describe a run in which nothing fails, and a services file then needs to
// name only what should go differently.
TEST(ServicesConfig, AnEmptyObjectIsEverySuccessPath) {
  const auto read = ParseServicesConfig("{}", "services.json");
  // ASSERT_TRUE leaves the test on failure, so the result is dereferenced below only when it holds
  // a config; on a refusal the parser's message is printed instead.
  ASSERT_TRUE(read.Ok()) << read.Error();
  const engine::ServicesConfig& config = *read;
  EXPECT_TRUE(config.advert.loads);
  EXPECT_TRUE(config.advert.opens);
  EXPECT_EQ(config.dependencies, DependencyStatus::Available);
  EXPECT_TRUE(config.signIn.succeeds);
  EXPECT_TRUE(config.signIn.serverAuthCode);
  EXPECT_EQ(config.cloudSignIn, Outcome::Done);
  // The failure flags start false where the flags above start true: "succeeds" and "loads" are
  // turned off to get a failure, "writeFails" and "initFails" are turned on.
  EXPECT_FALSE(config.databaseWriteFails);
  EXPECT_FALSE(config.socialInitFails);
  EXPECT_FALSE(config.socialAlreadyInitialized);
}

// The flags, the status and the outcome are each given the opposite of, or something other than,
// the default checked in the test above, so a member the parser skipped would show up as a default
// here.
TEST(ServicesConfig, EveryMemberIsRead) {
  const auto read = ParseServicesConfig(R"({
    "advert": {"loads": false, "loadDelaySeconds": 0, "opens": false, "countdownSeconds": 0.5,
               "openTimeoutSeconds": 600},
    "analytics": {"dependencies": "UnavailableUpdateRequired"},
    "signIn": {"succeeds": false, "reason": "No account", "serverAuthCode": false},
    "cloudSignIn": "cancelled",
    "database": {"writeFails": true},
    "social": {"initFails": true, "alreadyInitialized": true}
  })",
                                        "services.json");
  ASSERT_TRUE(read.Ok()) << read.Error();
  const engine::ServicesConfig& config = *read;
  EXPECT_FALSE(config.advert.loads);
  // The three durations sit on the limits of their ranges: 0 of 0..60, 0.5 of 0.5..60 and 600 of
  // 1..600. This holds the limits as inclusive, and all three are exact in binary, so plain
  // equality is enough.
  EXPECT_EQ(config.advert.loadDelaySeconds, 0.0);
  EXPECT_FALSE(config.advert.opens);
  EXPECT_EQ(config.advert.countdownSeconds, 0.5);
  EXPECT_EQ(config.advert.openTimeoutSeconds, 600.0);
  // The config does not mirror the nesting of the JSON throughout: "analytics.dependencies" is
  // read into dependencies, and "database.writeFails" into databaseWriteFails.
  EXPECT_EQ(config.dependencies, DependencyStatus::UnavailableUpdateRequired);
  EXPECT_FALSE(config.signIn.succeeds);
  EXPECT_EQ(config.signIn.reason, "No account");
  EXPECT_FALSE(config.signIn.serverAuthCode);
  EXPECT_EQ(config.cloudSignIn, Outcome::Cancelled);
  EXPECT_TRUE(config.databaseWriteFails);
  EXPECT_TRUE(config.socialInitFails);
  EXPECT_TRUE(config.socialAlreadyInitialized);
  // A member left out keeps its default beside one that is given.
  const auto partial = ParseServicesConfig(R"({"advert": {"loadDelaySeconds": 2.5}})", "services.json");
  ASSERT_TRUE(partial.Ok()) << partial.Error();
  EXPECT_EQ(partial->advert.loadDelaySeconds, 2.5);
  // Compared with a freshly made config, not with a number, so a changed default does not break
  // this check.
  EXPECT_EQ(partial->advert.countdownSeconds, engine::ServicesConfig{}.advert.countdownSeconds);
}

// Checks the names both ways, status to text and text to status, so the two mappings cannot drift
// apart. A new status needs a row here to be covered.
TEST(ServicesConfig, EachDependencyStatusIsNamedAndReadByThatName) {
  const std::vector<std::pair<DependencyStatus, std::string>> names = {
      {DependencyStatus::Available, "Available"},
      {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
      {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
      {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
      {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
      {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
      {DependencyStatus::UnavailableOther, "UnavailableOther"},
  };
  for (const auto& [status, name] : names) {
    EXPECT_EQ(engine::DependencyStatusName(status), name);
    // The raw string ends just after an opening quote and the last piece closes it: for
    // "Available" the text is {"analytics": {"dependencies": "Available"}}.
    const auto read = ParseServicesConfig(R"({"analytics": {"dependencies": ")" + name + "\"}}", "s.json");
    ASSERT_TRUE(read.Ok()) << read.Error();
    EXPECT_EQ(read->dependencies, status) << name;
  }
  // The outcomes are spelled in lower case in the file, unlike the statuses, and only the reading
  // direction is checked.
  for (const auto& [text, outcome] : std::vector<std::pair<std::string, Outcome>>{
           {"done", Outcome::Done}, {"cancelled", Outcome::Cancelled}, {"failed", Outcome::Failed}}) {
    const auto read = ParseServicesConfig(R"({"cloudSignIn": ")" + text + "\"}", "s.json");
    ASSERT_TRUE(read.Ok()) << read.Error();
    EXPECT_EQ(read->cloudSignIn, outcome) << text;
  }
}

TEST(ServicesConfig, ABadFileIsRefusedNamingTheFileAndTheField) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Most values lie just past a limit: 60.5 over 60, 0.4 under 0.5, 201 bytes over 200. Names
  // match by case, so "available" and "Done" are refused. Columns count from 1: the unclosed
  // string has 12 characters before its 900000 x's, so its end is column 900013, and the 65th
  // bracket is the first one too deep. The long value's message uses the R"x( delimiter because
  // its own text holds a parenthesis followed by a quote, which would end a plain raw string.
  const std::vector<Case> cases = {
      {R"({"advert": {"loadDelaySeconds": -1}})",
       R"(services.json: field "advert.loadDelaySeconds": -1 is out of range 0..60)"},
      {R"({"advert": {"loadDelaySeconds": 60.5}})",
       R"(services.json: field "advert.loadDelaySeconds": 60.5 is out of range 0..60)"},
      {R"({"advert": {"countdownSeconds": 0.4}})",
       R"(services.json: field "advert.countdownSeconds": 0.4 is out of range 0.5..60)"},
      {R"({"advert": {"openTimeoutSeconds": 0}})",
       R"(services.json: field "advert.openTimeoutSeconds": 0 is out of range 1..600)"},
      {R"({"advert": {"openTimeoutSeconds": 601}})",
       R"(services.json: field "advert.openTimeoutSeconds": 601 is out of range 1..600)"},
      {R"({"advert": {"loadDelaySeconds": "1"}})",
       R"(services.json: field "advert.loadDelaySeconds": expected a number of seconds, got string "1")"},
      {R"({"advert": {"loads": "yes"}})",
       R"(services.json: field "advert.loads": expected true or false, got string "yes")"},
      {R"({"database": {"writeFails": 1}})",
       R"(services.json: field "database.writeFails": expected true or false, got number 1)"},
      {R"({"signIn": {"reason": null}})", R"(services.json: field "signIn.reason": expected a string, got null)"},
      {R"({"signIn": {"reason": ")" + std::string(201, 'x') + "\"}}",
       R"(services.json: field "signIn.reason": is 201 bytes long, more than 200)"},
      {R"({"advert": 3})", R"(services.json: field "advert": expected an object, got number 3)"},
      {R"({"adverts": {}})", R"(services.json: field "adverts": unknown field)"},
      {R"({"advert": {"load": true}})", R"(services.json: field "advert.load": unknown field)"},
      {R"({"analytics": {"dependencies": "available"}})",
       R"(services.json: field "analytics.dependencies": "available" is not one of "Available", )"
       R"("UnavailableDisabled", "UnavailableInvalid", "UnavailableMissing", "UnavailablePermission", )"
       R"("UnavailableUpdateRequired", "UnavailableOther")"},
      {R"({"cloudSignIn": "Done"})",
       R"(services.json: field "cloudSignIn": "Done" is not one of "done", "cancelled", "failed")"},
      {R"({"cloudSignIn": true})", R"(services.json: field "cloudSignIn": expected a string, got boolean)"},
      {"[]", "services.json: expected a JSON object, got array"},
      {"{\n  \"advert\": }", "services.json: invalid JSON at line 2, column 13: "},
      // Input is quoted as a short excerpt, a NUL or a line break shown escaped.
      {R"({"cloudSignIn": ")" + std::string(500'000, 'd') + "\"}",
       R"(services.json: field "cloudSignIn": ")" + std::string(60, 'd') +
           R"x(... (500000 bytes)" is not one of "done", "cancelled", "failed")x"},
      {R"({"advert": {"lo\u0000ads\n": true}})", R"(services.json: field "advert.lo\0ads\n": unknown field)"},
      {R"({"signIn": ")" + std::string(900'000, 'x'),
       "services.json: invalid JSON at line 1, column 900013: syntax error while parsing value - invalid string: "
       "missing closing quote, at the end of the text"},
      {R"({"advert": {"loads": tru}})",
       R"(services.json: invalid JSON at line 1, column 25: syntax error while parsing value - invalid literal, at "}}")"},
      {std::string(65, '[') + std::string(65, ']'),
       "services.json: invalid JSON at line 1, column 65: nested deeper than 64 levels of arrays and objects"},
  };
  for (const Case& c : cases) {
    const auto read = ParseServicesConfig(c.text, "services.json");
    // A case wrongly accepted ends the whole test here, as there would be no error to compare; the
    // later cases then do not run.
    ASSERT_FALSE(read.Ok()) << c.text;
    // A syntax error's text is the parser's; the position before it is ours.
    if (c.error.ends_with(": ")) {
      EXPECT_TRUE(read.Error().starts_with(c.error)) << read.Error();
    } else {
      // The whole message is compared, for three of the invalid JSON cases too, so a change in
      // their wording fails here.
      EXPECT_EQ(read.Error(), c.error);
    }
  }
}

TEST(ServicesConfig, ReadsAFileAndRefusesOneThatIsMissingADirectoryOrTooLarge) {
  testing_support::TempDirectory dir;
  // The stream is a temporary, so it is flushed and closed at the end of its statement, before the
  // path is returned and read. Binary mode keeps the size on disk equal to the text's length,
  // which the size check below relies on.
  const auto write = [&](const char* name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  };
  const auto good = engine::ReadServicesConfig(write("services.json", R"({"cloudSignIn": "failed"})"));
  ASSERT_TRUE(good.Ok()) << good.Error();
  EXPECT_EQ(good->cloudSignIn, Outcome::Failed);

  const auto bad = engine::ReadServicesConfig(write("bad.json", R"({"advert": {"loadDelaySeconds": 61}})"));
  // The message starts with the full path as given to the reader, not with the bare file name.
  EXPECT_EQ(bad.Error(), (dir / "bad.json").string() + R"(: field "advert.loadDelaySeconds": 61 is out of range 0..60)");

  // One MiB of spaces plus the two braces makes 1048576 + 2 = 1048578 bytes. The text is a valid
  // empty object, so size is the only ground for refusing it.
  const std::string large = "{" + std::string(std::size_t{1} << 20, ' ') + "}";
  const std::vector<std::pair<std::filesystem::path, std::string>> refused = {
      {dir / "missing.json", "no such file"},
      {dir.Path(), "is a directory, not a file"},
      {write("large.json", large), "is 1048578 bytes, more than 1 MiB"},
  };
  for (const auto& [path, why] : refused) {
    const auto read = engine::ReadServicesConfig(path);
    ASSERT_FALSE(read.Ok()) << path;
    EXPECT_EQ(read.Error(), path.string() + ": " + why);
  }
}

}  // namespace
