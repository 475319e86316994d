// Scenes load and unload asynchronously by name; a chain of loads runs one at a
// time; unknown names fail cleanly; objects belong to the scene that made them.
#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::AddRecorder;
using testing_support::Journal;
using testing_support::Take;

namespace {

// Loads and unloads small registered scenes and checks when they count as loaded, when completion
// handlers run and which scene owns an object. Registering stores a builder that makes the scene's
// objects when it is loaded; async requests are then carried out by later steps. Recorders on the
// objects write their life-cycle calls to a journal, whose order the tests compare. The journal
// must outlive the engine, because objects still write to it while they are torn down.
constexpr float kDt = 1.0f / 60.0f;

// The builder runs later, at load time, so it keeps its own copy of the name. The journal is held
// by reference and has to live as long as the engine.
void RegisterNamed(engine::Engine& engine, const std::string& name, Journal& journal) {
  engine.scenes().Register(name, [name, &journal](engine::World& world, engine::Scene&) {
    AddRecorder(world.CreateObject(name + "Root"), journal, name);
  });
}

TEST(Scenes, ChainLoadsStrictlyOneAfterAnother) {
  Journal journal;  // before the engine: its teardown still writes here
  engine::Engine engine;
  for (const char* name : {"Splash", "Ads", "Services", "Main"}) RegisterNamed(engine, name, journal);
  ASSERT_TRUE(engine.scenes().LoadScene("Splash"));

  std::vector<std::string> completions;
  auto loadThen = [&](const std::string& name, std::function<void()> next) {
    // The name and the next step are copied because they are parameters, gone by the time the
    // handler runs. The engine and the completion list are locals of the test and can be referred
    // to.
    engine.scenes().LoadSceneAsync(name).OnCompleted([&, name, next](const engine::SceneOperation& op) {
      // A failed load would add an exclamation mark, so the plain names expected below also prove
      // success.
      completions.push_back(name + "@" + std::to_string(engine.time().frameCount) + (op.Succeeded() ? "" : "!"));
      if (next) next();
    });
  };
  // A load is requested from the handler of the one before it. Ads is asked for in frame 0 and
  // completes in frame 1, where Services is requested; that completes in frame 2, and Main in
  // frame 3.
  loadThen("Ads", [&] { loadThen("Services", [&] { loadThen("Main", nullptr); }); });
  EXPECT_FALSE(engine.scenes().IsLoaded("Ads")) << "an async load never finishes in the frame that asked";
  engine.Run(5, kDt);
  EXPECT_EQ(completions, (std::vector<std::string>{"Ads@1", "Services@2", "Main@3"}));
  // Splash is still among them: an async load without a mode adds to the scenes already there.
  EXPECT_EQ(engine.scenes().LoadedScenes().size(), 4u);
  // Each scene's objects woke up before its completion handlers ran.
  const Journal lines = Take(journal);
  EXPECT_EQ(lines[0], "Splash:Awake");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Main:Awake"), lines.end());
}

TEST(Scenes, UnknownNameLogsAndCompletesAsFailed) {
  engine::Engine engine;
  engine::LogCapture log;
  bool called = false;
  // Starts as true, so that only the handler can turn it false.
  bool succeeded = true;
  engine.scenes().LoadSceneAsync("NoSuchScene").OnCompleted([&](const engine::SceneOperation& op) {
    called = true;
    succeeded = op.Succeeded();
  });
  engine.Step(kDt);
  EXPECT_TRUE(called);
  EXPECT_FALSE(succeeded);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchScene"));
  // Even with nothing to unload, the operation is not done at the moment of asking.
  EXPECT_FALSE(engine.scenes().UnloadSceneAsync("NoSuchScene").IsDone());
  engine.Step(kDt);
}

// Sits in the scene it unloads, like a splash screen's unloader.
struct SelfUnloader : engine::Component {
  bool* completed = nullptr;
  void Unload() {
    // By the time the handler runs, this component has been destroyed along with its scene. The
    // pointer is copied out so that the handler does not reach through this.
    bool* flag = completed;
    engine().scenes().UnloadSceneAsync(gameObject().scene()->Name()).OnCompleted(
        [flag](const engine::SceneOperation& op) { *flag = op.Succeeded(); });
  }
};

TEST(Scenes, UnloadDisablesAndDestroysThenCompletesEvenFromInside) {
  Journal journal;  // before the engine: its teardown still writes here
  engine::Engine engine;
  bool completed = false;
  engine.scenes().Register("Splash", [&](engine::World& world, engine::Scene&) {
    engine::GameObject& root = world.CreateObject("SplashRoot");
    AddRecorder(root, journal, "Splash");
    root.AddComponent<SelfUnloader>().completed = &completed;
  });
  RegisterNamed(engine, "Main", journal);
  engine.scenes().LoadScene("Splash");
  engine.scenes().LoadScene("Main", engine::LoadSceneMode::Additive);
  engine.Step(kDt);
  // Drops the lines from waking and the first frame, so that the unload's own lines come first in
  // the next Take.
  Take(journal);

  engine.world().Find("SplashRoot")->GetComponent<SelfUnloader>()->Unload();
  // The request comes from an object inside the scene, so the scene has to stay until the
  // following step.
  EXPECT_TRUE(engine.scenes().IsLoaded("Splash"));
  engine.Step(kDt);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(engine.scenes().IsLoaded("Splash"));
  EXPECT_TRUE(engine.scenes().IsLoaded("Main"));
  const Journal lines = Take(journal);
  EXPECT_EQ(lines.front(), "Splash:OnDisable");
  EXPECT_EQ(lines[1], "Splash:OnDestroy");
  EXPECT_EQ(engine.world().Find("SplashRoot"), nullptr);
}

// Start runs outside any scene builder, so the new object's scene has to follow from the component
// being run.
struct Spawner : engine::Component {
  void Start() override { world().CreateObject("Spawned"); }
};

TEST(Scenes, ObjectsMadeByAComponentJoinItsScene) {
  engine::Engine engine;
  engine.scenes().Register("Splash", [](engine::World& world, engine::Scene&) { world.CreateObject("Logo"); });
  engine.scenes().Register("Main",
                           [](engine::World& world, engine::Scene&) { world.CreateObject("Pools").AddComponent<Spawner>(); });
  engine.scenes().LoadScene("Splash");
  engine.scenes().LoadScene("Main", engine::LoadSceneMode::Additive);
  engine.Step(kDt);
  engine::GameObject* spawned = engine.world().Find("Spawned");
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->scene()->Name(), "Main") << "not the first (active) scene";
  engine.scenes().UnloadSceneAsync("Splash");
  engine.Step(kDt);
  EXPECT_NE(engine.world().Find("Spawned"), nullptr) << "unloading the splash scene keeps Main's objects";
}

}  // namespace
