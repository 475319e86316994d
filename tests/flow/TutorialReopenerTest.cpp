// The tutorial shown again after the game reset: InstallTutorialReopener inside
// a stand-in main scene, and a stand-in "TutorialScene" whose builder counts its
// builds, on a plain engine.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "src/core/GameEvent.h"
#include "src/flow/GameLoader.h"
#include "src/flow/HangarExtrasInstaller.h"
#include "src/flow/TutorialReopener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Corvane;

namespace {

constexpr float kDt = 1.0f / 60.0f;
const std::string kTutorial{GameLoader::TutorialSceneName};

class TutorialReopenerTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::LogCapture log;
  TutorialReopening reopening;
  int tutorialBuilds = 0;

  /// Registers the stand-in main scene (the reopener) and, if asked, the tutorial;
  /// loads the main scene.
  void Start(bool registerTutorial = true) {
    engine.scenes().Register("MainScene", [this](engine::World&, engine::Scene&) {
      reopening = InstallTutorialReopener(engine);
    });
    if (registerTutorial) {
      engine.scenes().Register(kTutorial, [this](engine::World& world, engine::Scene&) {
        ++tutorialBuilds;
        world.CreateObject("TutorialCanvas");
      });
    }
    ASSERT_TRUE(engine.scenes().LoadScene("MainScene"));
    engine.Step(kDt);
  }
  void Reset() { reopening.onResetGameButtonPressed->Raise(); }
  /// Enough frames for an unload and a load to complete.
  void Settle() { engine.Run(4, kDt); }
  bool TutorialLoaded() const { return const_cast<engine::Engine&>(engine).scenes().IsLoaded(kTutorial); }
  std::vector<std::string> Errors() const { return log.Texts(engine::LogLevel::Error); }
};

TEST_F(TutorialReopenerTest, AResetLoadsTheTutorialAgainWhenItIsLoaded) {
  Start();
  ASSERT_TRUE(engine.scenes().LoadScene(kTutorial, engine::LoadSceneMode::Additive));
  const engine::Weak<engine::GameObject> first = engine.world().Find("TutorialCanvas");
  ASSERT_EQ(tutorialBuilds, 1);

  Reset();
  EXPECT_TRUE(reopening.reopener->Reloading());
  Settle();
  EXPECT_EQ(tutorialBuilds, 2);
  EXPECT_TRUE(TutorialLoaded());
  EXPECT_TRUE(first.Expired()) << "the old tutorial was unloaded first";
  EXPECT_NE(engine.world().Find("TutorialCanvas"), nullptr);
  EXPECT_FALSE(reopening.reopener->Reloading());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TutorialReopenerTest, AResetLoadsTheTutorialWhenItIsNotLoaded) {
  Start();
  Reset();
  Settle();
  EXPECT_EQ(tutorialBuilds, 1);
  EXPECT_TRUE(TutorialLoaded());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TutorialReopenerTest, ResetsDuringAReloadLoadItOnce) {
  Start();
  // First with the tutorial not loaded, then (loaded by the first round) with it loaded.
  for (const int before : {0, 1}) {
    SCOPED_TRACE(before == 0 ? "tutorial not loaded" : "tutorial loaded");
    ASSERT_EQ(tutorialBuilds, before);
    ASSERT_EQ(TutorialLoaded(), before == 1);
    Reset();
    Reset();  // the same frame
    engine.Step(kDt);
    // A load alone is done by now; an unload and a load are halfway.
    EXPECT_EQ(reopening.reopener->Reloading(), before == 1);
    if (before == 1) Reset();  // between the unload and the load
    Settle();
    EXPECT_EQ(tutorialBuilds, before + 1);
    EXPECT_TRUE(TutorialLoaded());
  }
  Reset();  // once done, a later reset reloads again
  Settle();
  EXPECT_EQ(tutorialBuilds, 3);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TutorialReopenerTest, AnUnregisteredTutorialIsOneErrorLine) {
  Start(false);
  Reset();
  Settle();
  EXPECT_FALSE(reopening.reopener->Reloading());
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(kTutorial), std::string::npos) << errors[0];
}

}  // namespace
