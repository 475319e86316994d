// The frame loops pass over components with nothing to do eight at a time. Every
// component that has work must still get its turn, in creation order, wherever it
// sits against those groups of eight, and none that has no work may get one.
#include "engine/core/Engine.h"
#include "engine/object/World.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Calls {
  std::vector<int> starts, updates, lateUpdates;
};

struct Ticker : engine::Component {
  Calls* calls = nullptr;
  int number = 0;
  void Start() override { calls->starts.push_back(number); }
  void Update() override { calls->updates.push_back(number); }
  void LateUpdate() override { calls->lateUpdates.push_back(number); }
};

struct UpdateOnly : engine::Component {
  Calls* calls = nullptr;
  int number = 0;
  void Update() override { calls->updates.push_back(number); }
};

struct Quiet : engine::Component {};

TEST(DispatchScan, EveryComponentWithWorkIsCalledInOrderWhereverItSits) {
  engine::Engine engine;
  Calls calls;
  // 45 components: tickers at the edges of the groups of eight and in runs,
  // update-only ones, quiet ones, some on inactive objects or switched off.
  const std::vector<int> tickers = {0, 7, 8, 15, 16, 17, 18, 31, 40, 44};
  const std::vector<int> updateOnly = {3, 23, 24};
  const std::vector<int> inactive = {17, 24, 30};
  const std::vector<int> switchedOff = {18};
  const auto in = [](const std::vector<int>& list, int n) {
    return std::find(list.begin(), list.end(), n) != list.end();
  };
  std::vector<Ticker*> made;
  for (int n = 0; n < 45; ++n) {
    engine::GameObject& object = engine.world().CreateObject("Object" + std::to_string(n));
    if (in(tickers, n)) {
      Ticker& ticker = object.AddComponent<Ticker>();
      ticker.calls = &calls;
      ticker.number = n;
      made.push_back(&ticker);
      if (in(switchedOff, n)) ticker.SetEnabled(false);
    } else if (in(updateOnly, n)) {
      UpdateOnly& component = object.AddComponent<UpdateOnly>();
      component.calls = &calls;
      component.number = n;
    } else {
      object.AddComponent<Quiet>();
    }
    if (in(inactive, n)) object.SetActive(false);
  }

  const std::vector<int> expectedTickers = {0, 7, 8, 15, 16, 31, 40, 44};
  const std::vector<int> expectedUpdates = {0, 3, 7, 8, 15, 16, 23, 31, 40, 44};
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    calls = {};
    engine.Step(kDt);
    EXPECT_EQ(calls.starts, frame == 0 ? expectedTickers : std::vector<int>{});
    EXPECT_EQ(calls.updates, expectedUpdates);
    EXPECT_EQ(calls.lateUpdates, expectedTickers);
  }

  // Switched on again, both come in at their places; 17 starts first.
  made[5]->gameObject().SetActive(true);  // number 17
  made[6]->SetEnabled(true);              // number 18
  calls = {};
  engine.Step(kDt);
  EXPECT_EQ(calls.starts, (std::vector<int>{17, 18}));
  EXPECT_EQ(calls.updates, (std::vector<int>{0, 3, 7, 8, 15, 16, 17, 18, 23, 31, 40, 44}));
  EXPECT_EQ(calls.lateUpdates, (std::vector<int>{0, 7, 8, 15, 16, 17, 18, 31, 40, 44}));
}

}  // namespace
