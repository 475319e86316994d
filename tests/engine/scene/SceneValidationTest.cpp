// A scene whose components miss authored references is refused when it is built:
// one line per missing reference naming the scene, the object, the component and
// the field, and nothing of it ever wakes.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/object/World.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a scene with chosen references left out and checks that loading it fails with exact
// messages and wakes nothing. A test describes the wiring, the registered builder applies it to
// one component, and that component names its required fields when the engine validates the scene.
// Log captures collect the errors, and a counter owned by the test shows whether Awake ran. The
// last test uses the checker directly, without a scene.
constexpr float kDt = 1.0f / 60.0f;

// Has one field of each kind the checker is asked about here: a weak handle, a plain pointer, a
// template and a list of pointers.
class Wired : public engine::Component {
 public:
  engine::Weak<engine::GameObject> target;
  const int* setting = nullptr;
  engine::Template spawned;
  std::vector<const int*> options;
  // Belongs to the test and may be null, so it is not among the required fields.
  int* wakes = nullptr;

  // The order of these checks is the order of the error lines, and the case with two faults relies
  // on it.
  void ValidateReferences(engine::ReferenceCheck& check) const override {
    check.Require("target", target);
    check.Require("setting", setting);
    check.Require("spawned", spawned);
    // An empty list is one fault for the whole field; a null entry is reported by its index, so a
    // valid pointer followed by null gives options[1].
    check.RequireEach("options", options);
  }

 protected:
  void Awake() override {
    // The builder sets the pointer after AddComponent has returned. A full load still counts one
    // wake, so waking comes after the wiring.
    if (wakes != nullptr) ++*wakes;
  }
};

const int kValue = 3;

// The defaults describe a fully wired component, so a case states only what it breaks.
struct Wiring {
  bool target = true;
  bool setting = true;
  bool spawned = true;
  std::vector<const int*> options{&kValue};
};

void Register(engine::Engine& engine, const Wiring& wiring, int& wakes) {
  // The wiring is copied because the builder runs during a later load, when a temporary passed in
  // would be gone. The counter is referred to and must outlive the engine's use of it.
  engine.scenes().Register("Level", [wiring, &wakes](engine::World& world, engine::Scene&) {
    engine::GameObject& root = world.CreateObject("Level");
    // Placed under the root so that the message has to give a path, Level/Spawner, and not just a
    // name.
    engine::GameObject& child = world.CreateObject("Spawner", &root);
    auto& wired = child.AddComponent<Wired>();
    wired.wakes = &wakes;
    if (wiring.target) wired.target = &root;
    if (wiring.setting) wired.setting = &kValue;
    if (wiring.spawned) wired.spawned = engine::Template("Thing", [](engine::GameObject&) {});
    wired.options = wiring.options;
  });
}

TEST(SceneValidation, EachMissingReferenceIsNamedAndTheSceneNeverWakes) {
  struct Case {
    const char* what;
    Wiring wiring;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"an unset handle", {.target = false}, {"field \"target\" is not set"}},
      {"an unset asset", {.setting = false}, {"field \"setting\" is not set"}},
      {"an unset template", {.spawned = false}, {"field \"spawned\" is not set"}},
      {"an empty list", {.options = {}}, {"field \"options\" holds no entries"}},
      {"a hole in a list", {.options = {&kValue, nullptr}}, {"field \"options[1]\" is not set"}},
      {"two at once",
       {.target = false, .setting = false},
       {"field \"target\" is not set", "field \"setting\" is not set"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine engine;
    int wakes = 0;
    Register(engine, c.wiring, wakes);
    engine::LogCapture log;
    EXPECT_FALSE(engine.scenes().LoadScene("Level"));
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    // One line is expected for each fault, plus a closing line saying that the load failed. The
    // assertion stops here on a mismatch, before the loop indexes the errors.
    ASSERT_EQ(errors.size(), c.expected.size() + 1) << ::testing::PrintToString(errors);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(errors[i], "Scene \"Level\": object \"Level/Spawner\", component Wired: " + c.expected[i]);
    }
    EXPECT_NE(errors.back().find("Scene \"Level\" couldn't be loaded"), std::string::npos) << errors.back();
    EXPECT_EQ(wakes, 0);
    EXPECT_FALSE(engine.scenes().IsLoaded("Level"));
    // The builder did create this object, so the refusal has to remove what was already built.
    EXPECT_EQ(engine.world().Find("Spawner"), nullptr);
    // One more frame shows that waking was not merely put off.
    engine.Step(kDt);
    EXPECT_EQ(wakes, 0);
  }
}

TEST(SceneValidation, AFullyWiredSceneLoadsAndAnAsyncLoadOfABrokenOneFails) {
  engine::Engine engine;
  int wakes = 0;
  Register(engine, {}, wakes);
  ASSERT_TRUE(engine.scenes().LoadScene("Level"));
  EXPECT_EQ(wakes, 1);

  engine::Engine other;
  int otherWakes = 0;
  Register(other, {.target = false}, otherWakes);
  bool completed = false;
  bool succeeded = true;
  other.scenes().LoadSceneAsync("Level").OnCompleted([&](const engine::SceneOperation& op) {
    completed = true;
    succeeded = op.Succeeded();
  });
  // The capture starts after the request, so the error it finds was logged while stepping, when
  // the scene was built.
  engine::LogCapture log;
  other.Step(kDt);
  other.Step(kDt);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(otherWakes, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "field \"target\" is not set"));
}

TEST(SceneValidation, AHandleToADestroyedObjectIsReportedAsSuch) {
  engine::Engine engine;
  engine::GameObject& gone = engine.world().CreateObject("Gone");
  engine::Weak<engine::GameObject> handle = &gone;
  // No step follows, so the object has to be gone at once for the check to see it.
  engine.world().DestroyImmediate(gone);
  engine::ReferenceCheck check;
  check.Require("target", handle);
  ASSERT_EQ(check.Faults().size(), 1u);
  // The wording differs from that of a handle never set, which tells a maintainer that the
  // reference existed and its object went away.
  EXPECT_EQ(check.Faults()[0].problem, "names a destroyed object");
}

}  // namespace
