// The tutorial turns its pages and goes away for good when dismissed, by its
// buttons or by the keys, and its last page offers only the close button.
#include "content/boot/GameBoot.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Drives the tutorial scene through a headless engine and checks its paging, its stored "shown"
// flag and its dismissal. Each test builds a TutorialRig, which boots the content, loads the
// scene, steps one frame and keeps pointers to four named objects. The tests then click buttons
// directly or inject keys through Tap, and read the title and the active state through the kept
// pointers.
constexpr float kDt = 1.0f / 60.0f;

struct TutorialRig {
  engine::Engine engine;
  TutorialRig() {
    std::string error;
    EXPECT_TRUE(Corvane::Content::BootHeadless(engine, &error)) << error;
    EXPECT_TRUE(engine.scenes().LoadScene("TutorialScene"));
    // The scene's first frame has to run before the lookups below, and the test of the stored flag
    // relies on this single step too.
    engine.Step(kDt);
    // Looked up while shown (a search finds active objects only).
    for (const char* name : {"TutorialTitle", "TutorialNextButton", "TutorialCloseButton", "TutorialPanel"}) {
      objects.emplace_back(name, engine.world().Find(name));
      EXPECT_NE(objects.back().second, nullptr) << name;
    }
  }
  // Kept because a fresh search would miss an object once it is hidden, and the tests check
  // exactly that state.
  std::vector<std::pair<std::string, engine::GameObject*>> objects;
  engine::GameObject* Find(const char* name) {
    for (const auto& [n, object] : objects) {
      if (n == name) return object;
    }
    return nullptr;
  }
  std::string Title() { return std::string(Find("TutorialTitle")->GetComponent<engine::Label>()->Text()); }
  // Press and release each get a frame, so a repeated Tap counts as a new key press.
  void Tap(engine::Key key) {
    engine::Input& input = engine.GetService<engine::Input>();
    input.InjectKey(key, true);
    engine.Step(kDt);
    input.InjectKey(key, false);
    engine.Step(kDt);
  }
};

TEST(TutorialScene, PagesTurnByButtonOrKeyAndTheLastOffersOnlyClose) {
  TutorialRig rig;
  EXPECT_EQ(rig.Title(), "Your hangar");
  // No Step follows, so the page must turn inside Click itself.
  rig.Find("TutorialNextButton")->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(rig.Title(), "Upgrades");
  for (int page = 0; page < 10; ++page) rig.Tap(engine::Key::Return);  // past the end: stays on the last
  EXPECT_EQ(rig.Title(), "The bounty");
  EXPECT_FALSE(rig.Find("TutorialNextButton")->ActiveInHierarchy());
  EXPECT_TRUE(rig.Find("TutorialCloseButton")->ActiveInHierarchy());
}

TEST(TutorialScene, ItsFirstFrameRecordsThatItWasShown) {
  TutorialRig rig;
  EXPECT_TRUE(rig.engine.prefs().HasKey("TutorialShowed"));
}

TEST(TutorialScene, DismissedByItsButtonOrEscapeItStaysAway) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Escape" : "TutorialCloseButton");
    TutorialRig rig;
    if (byKey) {
      rig.Tap(engine::Key::Escape);
    } else {
      rig.Find("TutorialCloseButton")->GetComponent<engine::Button>()->Click();
    }
    // Ten frames leave time for the dismissal to finish before the panel is checked.
    for (int frame = 0; frame < 10; ++frame) rig.engine.Step(kDt);
    EXPECT_FALSE(rig.Find("TutorialPanel")->ActiveInHierarchy());
    rig.Tap(engine::Key::Return);  // nothing brings it back
    EXPECT_FALSE(rig.Find("TutorialPanel")->ActiveInHierarchy());
  }
}

}  // namespace
