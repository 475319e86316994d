// The best depth as InstallBestDepth wires it, over the hangar InstallHangar
// builds (its GameResetter empties the store on the reset), on an engine whose
// store lives in a temp directory.
#include "engine/log/Log.h"
#include "engine/ui/Label.h"
#include "hangar/HangarTestSupport.h"
#include "src/flow/BestDepthRecorder.h"
#include "src/flow/HangarExtrasInstaller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Corvane;

namespace {

constexpr const char* kNoRecord = "Best depth -";

std::string HangarLine(int metres) { return "Best depth <color=#FFD24A>" + std::to_string(metres) + " m</color>"; }

class BestDepthTest : public hangar_testing::HangarTest {
 protected:
  engine::Label* hangarText = nullptr;
  engine::Label* missionEndText = nullptr;
  BestDepth best;

  /// The hangar, the two labels and the best depth installed after it; one frame run.
  void InstallAll() {
    Install();
    hangarText = &engine->world().CreateObject("BestDepthText").AddComponent<engine::Label>();
    missionEndText = &engine->world().CreateObject("MissionEndDepthText").AddComponent<engine::Label>();
    best = InstallBestDepth(*engine, {hangarText, missionEndText});
    Frame();
  }
  /// A mission that reached metres, ending with the drill's explosion.
  void Mission(int metres) {
    best.distanceTraveled->SetValue(metres);
    best.onDrillExploded->Raise();
    Frame();
  }
  std::vector<std::string> Errors() const { return log.Texts(engine::LogLevel::Error); }
};

TEST_F(BestDepthTest, OnlyADeeperMissionIsARecord) {
  InstallAll();
  EXPECT_EQ(hangarText->Text(), kNoRecord);
  EXPECT_EQ(best.recorder->Best(), 0);
  EXPECT_FALSE(Store().HasKey(BestDepthRecorder::BestDepthKey));

  struct Case {
    int metres;
    bool record;
    int best;
  };
  const Case missions[] = {
      {120, true, 120},   // the first mission sets it
      {80, false, 120},   // shorter
      {120, false, 120},  // equal is no record
      {121, true, 121},
      {0, false, 121},
  };
  for (const Case& c : missions) {
    SCOPED_TRACE(c.metres);
    Mission(c.metres);
    EXPECT_EQ(best.recorder->NewRecord(), c.record);
    EXPECT_EQ(best.recorder->Best(), c.best);
    EXPECT_EQ(Store().GetInt(BestDepthRecorder::BestDepthKey, -1), c.best);
    const std::string depth = "Depth " + std::to_string(c.metres) + " m";
    EXPECT_EQ(missionEndText->Text(), c.record ? depth + "\n<color=#FFD24A>New record</color>" : depth);
    EXPECT_EQ(hangarText->Text(), HangarLine(c.best));
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(BestDepthTest, AStoredValueThatIsNotADepthReadsAsNothingWithOneErrorLine) {
  const std::vector<std::pair<const char*, std::function<void(engine::PreferenceStore&)>>> values = {
      {"a string", [](engine::PreferenceStore& s) { s.SetString("BestDepth", "deep"); }},
      {"a float", [](engine::PreferenceStore& s) { s.SetFloat("BestDepth", 42.5f); }},
      {"a negative int", [](engine::PreferenceStore& s) { s.SetInt("BestDepth", -5); }},
  };
  for (const auto& [what, store] : values) {
    SCOPED_TRACE(what);
    engine = MakeEngine();
    log.Clear();
    store(Store());
    InstallAll();
    EXPECT_EQ(best.recorder->Best(), 0);
    EXPECT_EQ(hangarText->Text(), kNoRecord);
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"BestDepth\""), std::string::npos) << errors[0];
    Mission(10);  // any depth beats it, and replaces it
    EXPECT_TRUE(best.recorder->NewRecord());
    EXPECT_EQ(Store().GetInt("BestDepth", -1), 10);
  }
}

TEST_F(BestDepthTest, TheRecordWaitsForTheClaimsSaveAndSurvivesAReload) {
  InstallAll();
  Mission(250);
  EXPECT_FALSE(OnDisk().HasKey(BestDepthRecorder::BestDepthKey)) << "the recorder does not save by itself";
  ASSERT_TRUE(Store().Save());  // the claim's save

  engine = MakeEngine();  // the next run, on the same file
  InstallAll();
  EXPECT_EQ(best.recorder->Best(), 250);
  EXPECT_EQ(hangarText->Text(), HangarLine(250));
  Mission(200);
  EXPECT_FALSE(best.recorder->NewRecord());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(BestDepthTest, AfterTheGameResetTheHangarShowsNoRecord) {
  Store().SetInt("BestDepth", 400);
  InstallAll();
  EXPECT_EQ(hangarText->Text(), HangarLine(400));

  // The hangar's GameResetter answers after the recorder (it was bound first).
  best.onResetGameButtonPressed->Raise();
  Frame();
  EXPECT_FALSE(Store().HasKey(BestDepthRecorder::BestDepthKey)) << "the reset emptied the store";
  EXPECT_EQ(best.recorder->Best(), 0);
  EXPECT_EQ(hangarText->Text(), kNoRecord);

  Mission(50);
  EXPECT_TRUE(best.recorder->NewRecord());
  EXPECT_EQ(hangarText->Text(), HangarLine(50));
}

TEST_F(BestDepthTest, LabelsAreOptionalAndAGoneOneIsOneErrorLine) {
  Install();
  auto& gone = engine->world().CreateObject("GoneText").AddComponent<engine::Label>();
  best = InstallBestDepth(*engine, {nullptr, &gone});
  Frame();
  engine->world().Destroy(&gone.gameObject());
  Frame();
  Mission(30);
  Mission(40);
  EXPECT_EQ(best.recorder->Best(), 40);
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("missionEndText"), std::string::npos) << errors[0];
}

}  // namespace
