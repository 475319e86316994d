// Teardown loops that hooks keep feeding stop at a cap, and reaching the cap is
// reported with one error line: what was capped and how many objects were left.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using engine::LogLevel;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// No error when reported is null; else exactly one, naming subject and holding reported.
void ExpectReport(const engine::LogCapture& capture, const std::string& subject, const char* reported) {
  const std::vector<std::string> errors = capture.Texts(LogLevel::Error);
  if (reported == nullptr) {
    EXPECT_TRUE(errors.empty()) << errors.front();
    return;
  }
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(subject), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(reported), std::string::npos) << errors[0];
}

// OnDestroy pulls the next object of a chain under the tree that is dying, so the
// tree grows by one object (and its child) in every round of its destruction.
struct PullsNextIn : engine::Component {
  engine::Weak<engine::GameObject> next;
  engine::Weak<engine::GameObject> into;
  int* destroyed = nullptr;
  void OnDestroy() override {
    ++*destroyed;
    engine::GameObject* object = next.Get();
    engine::GameObject* tree = into.Get();
    if (object != nullptr && tree != nullptr) object->transform().SetParent(&tree->transform());
  }
};

TEST(TeardownCaps, ADyingTreeThatKeepsGrowingIsCutAfterSixteenRounds) {
  struct Case {
    int chain;  // objects waiting to be pulled in, one per round
    int destroyedInTheFlush;
    const char* reported;  // fragment of the error line, or nullptr for none
  };
  // Round 1 destroys the root and pulls in link 1; round k destroys link k-1 and
  // pulls in link k. Sixteen rounds reach link 15; link 16 (with its child) is
  // left over.
  const std::vector<Case> cases = {
      {10, 11, nullptr},
      {15, 16, nullptr},
      {16, 16, "after 16 rounds (the cap); 2 left over"},
      {30, 16, "after 16 rounds (the cap); 2 left over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("chain of " + std::to_string(c.chain));
    int destroyed = 0;
    engine::Engine engine;
    engine::GameObject& root = engine.world().CreateObject("Section");
    auto& first = root.AddComponent<PullsNextIn>();
    first.destroyed = &destroyed;
    first.into = root;
    PullsNextIn* previous = &first;
    std::vector<engine::Weak<engine::GameObject>> links;
    for (int i = 1; i <= c.chain; ++i) {
      engine::GameObject& link = engine.world().CreateObject("Link" + std::to_string(i));
      engine.world().CreateObject("Child", &link);
      auto& pull = link.AddComponent<PullsNextIn>();
      pull.destroyed = &destroyed;
      pull.into = root;
      previous->next = link;
      previous = &pull;
      links.emplace_back(link);
    }
    engine::LogCapture capture;
    engine.world().Destroy(&root);
    engine.Step(kDt);
    EXPECT_EQ(destroyed, c.destroyedInTheFlush);
    ExpectReport(capture, "Destroying 'Section'", c.reported);
    if (c.reported != nullptr) {
      // The left-over link survives at the top level; the engine's teardown frees it.
      engine::GameObject* leftOver = links[15].Get();
      ASSERT_NE(leftOver, nullptr);
      EXPECT_EQ(leftOver->Parent(), nullptr);
    }
  }
}

// OnDestroy creates fanOut new top-level objects like itself while budget lasts.
struct Respawns : engine::Component {
  int fanOut = 1;
  int* budget = nullptr;
  int* destroyed = nullptr;
  void OnDestroy() override {
    ++*destroyed;
    for (int i = 0; i < fanOut && *budget > 0; ++i) {
      --*budget;
      auto& next = world().CreateObject("Respawned").AddComponent<Respawns>();
      next.fanOut = fanOut;
      next.budget = budget;
      next.destroyed = destroyed;
    }
  }
};

TEST(TeardownCaps, WorldTeardownStopsAfterFourPassesAndSaysHowManyWereLeft) {
  struct Case {
    int fanOut;
    int budget;
    int destroyed;  // OnDestroy calls during the teardown
    const char* reported;
  };
  const std::vector<Case> cases = {
      {1, 3, 4, nullptr},                                    // four passes are enough
      {1, 4, 4, "after 4 passes (the cap); 1 left over"},    // the fifth object is left
      {2, 100, 15, "after 4 passes (the cap); 16 left over"}, // 1 + 2 + 4 + 8 destroyed, 16 left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("fan-out " + std::to_string(c.fanOut) + ", budget " + std::to_string(c.budget));
    int budget = c.budget;
    int destroyed = 0;
    engine::LogCapture capture;
    {
      engine::Engine engine;
      auto& first = engine.world().CreateObject("Spawner").AddComponent<Respawns>();
      first.fanOut = c.fanOut;
      first.budget = &budget;
      first.destroyed = &destroyed;
      engine.Step(kDt);
    }
    EXPECT_EQ(destroyed, c.destroyed);
    ExpectReport(capture, "World teardown", c.reported);
  }
}

}  // namespace
