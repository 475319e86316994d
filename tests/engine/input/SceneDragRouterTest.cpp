// The scene drag router: a press converted through the main camera and matched
// against colliders (the drag handler on the collider's object or a parent), the
// full-screen receivers as the fallback, a UI handler that captures first, and
// targets disabled or destroyed in the middle of a drag.
#include "InputTestSupport.h"

#include "engine/input/IDragHandler.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace input_test;
using engine::TouchPhase;

// Stores a copy of each event it is handed, split by callback, so a test can check counts and
// positions after the frames have run. Calls() adds up all three lists, which makes it the way to
// assert that a handler was left entirely alone.
class DragRecorder : public engine::Component, public engine::IDragHandler {
 public:
  void OnBeginDrag(const engine::DragEvent& event) override { begins.push_back(event); }
  void OnDrag(const engine::DragEvent& event) override { drags.push_back(event); }
  void OnEndDrag(const engine::DragEvent& event) override { ends.push_back(event); }
  std::size_t Calls() const { return begins.size() + drags.size() + ends.size(); }

  std::vector<engine::DragEvent> begins, drags, ends;
};

/// Receives drags that begin anywhere while it is enabled.
class FullScreenRecorder : public DragRecorder {
 protected:
  // Registration follows the enabled state: enabling adds this component to the router's receivers
  // and disabling takes it out again. SetEnabled(false) in a test is therefore enough to drop it
  // from the fallback.
  void OnEnable() override { engine().GetService<engine::Input>().SceneDrags().AddFullScreenReceiver(*this); }
  void OnDisable() override { engine().GetService<engine::Input>().SceneDrags().RemoveFullScreenReceiver(*this); }
};

// A 540 x 960 view through a camera of size 5 at (10, 0): 96 pixels per unit,
// world (x, y) is screen (270 + 96 (x - 10), 480 - 96 y).
struct DragScene {
  // The camera sits at x = 10 rather than at the origin, so a conversion that ignored its position
  // would miss the boxes. World (10, 0) lands in the middle of the view, at (270, 480).
  DragScene() {
    engine.AddService<engine::Graphics>(engine, engine::HeadlessBackend::Create());
    engine.AddService<engine::Physics2D>(engine);
    input = &engine.AddService<engine::Input>(engine);
    engine::GameObject& camera = engine.world().CreateObject("Camera");
    camera.SetTag("MainSceneCamera");
    camera.transform().SetPosition({10, 0, 0});
    camera.AddComponent<engine::Camera>();
  }
  // Makes a collider with no handler on it. Tests add the handler to the returned object or to the
  // parent passed in, depending on which lookup they check.
  engine::GameObject& Box(const std::string& name, Vector2 at, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = engine.world().CreateObject(name, parent);
    object.transform().SetPosition(engine::Vector3(at));
    object.SetLayer(9);  // any layer is searched
    object.AddComponent<engine::BoxCollider2D>(Vector2(1, 1));
    return object;
  }
  // World y points up and screen y points down, hence the minus. For world (11, 2): x = 270 + 96 *
  // 1 = 366 and y = 480 - 96 * 2 = 288.
  static Vector2 Screen(Vector2 world) { return {270 + 96 * (world.x - 10), 480 - 96 * world.y}; }
  /// Press at from, move to and release at to, one frame each.
  void Swipe(Vector2 from, Vector2 to, int id = 0) {
    // A step follows each injection so that press, move and release are seen in separate frames.
    // Sent together, the move would be folded into the frame of the press. After the last step the
    // ended touch is still listed, so a caller can inspect it.
    input->InjectTouch(id, TouchPhase::Began, from);
    engine.Step(kFrame);
    input->InjectTouch(id, TouchPhase::Moved, to);
    engine.Step(kFrame);
    input->InjectTouch(id, TouchPhase::Ended, to);
    engine.Step(kFrame);
  }

  engine::Engine engine;
  // Points at the service owned by the engine above and is valid as long as that engine lives.
  engine::Input* input = nullptr;
};

TEST(SceneDragRouter, ForwardsTheDragToTheHandlerUnderThePressPoint) {
  DragScene scene;
  auto& drill = scene.Box("Drill", {11, 2}).AddComponent<DragRecorder>();
  engine::GameObject& holder = scene.engine.world().CreateObject("Holder");
  auto& holderHandler = holder.AddComponent<DragRecorder>();
  scene.Box("Part", {9, -2}, &holder);  // the handler sits on the collider's parent

  const Vector2 press = DragScene::Screen({11, 2});
  EXPECT_EQ(press, Vector2(366, 288));
  // A plain query made before any touch exists. It starts no drag, as the single begin counted
  // further down confirms.
  EXPECT_EQ(scene.input->SceneDrags().FindTarget(press), &drill);
  scene.input->InjectTouch(0, TouchPhase::Began, press);
  scene.engine.Step(kFrame);
  const engine::Touch& touch = scene.input->GetTouch(0);
  EXPECT_TRUE(touch.Captured());
  EXPECT_FALSE(touch.IsCapturedByUi()) << "a scene drag does not count as UI";
  scene.input->InjectTouch(0, TouchPhase::Moved, {466, 288});
  scene.engine.Step(kFrame);
  // The release lands away from the last move at (466, 288), so the end event must carry the
  // release position while pressPosition stays at (366, 288).
  scene.input->InjectTouch(0, TouchPhase::Ended, {500, 300});
  scene.engine.Step(kFrame);
  ASSERT_EQ(drill.begins.size(), 1u);
  ASSERT_EQ(drill.ends.size(), 1u);
  EXPECT_EQ(drill.ends[0].pressPosition, press);
  EXPECT_EQ(drill.ends[0].position, Vector2(500, 300));
  // One drag comes from the Moved frame and one from the release, which itself moves the finger on
  // to (500, 300).
  EXPECT_EQ(drill.drags.size(), 2u);
  EXPECT_EQ(holderHandler.Calls(), 0u);

  // This press hits Part, which has a collider but no handler, so the search has to climb to
  // Holder, which has a handler but no collider.
  scene.Swipe(DragScene::Screen({9, -2}), {100, 600});
  EXPECT_EQ(holderHandler.ends.size(), 1u);
  EXPECT_EQ(drill.ends.size(), 1u);
}

TEST(SceneDragRouter, FallsBackToTheNewestFullScreenReceiver) {
  DragScene scene;
  engine::GameObject& hangar = scene.engine.world().CreateObject("Hangar");
  auto& older = hangar.AddComponent<FullScreenRecorder>();
  auto& newer = hangar.AddComponent<FullScreenRecorder>();
  EXPECT_EQ(scene.input->SceneDrags().FullScreenReceiverCount(), 2u);

  // The scene has no colliders, so the press finds no target under it and goes to the fallback.
  // The component added last wins.
  scene.Swipe({100, 100}, {300, 100});
  EXPECT_EQ(newer.ends.size(), 1u);
  EXPECT_EQ(older.Calls(), 0u);

  // Disabling unregisters the newer receiver, which leaves the older one as the newest still
  // registered. The newer one's count must stay at 1.
  newer.SetEnabled(false);
  scene.Swipe({100, 100}, {300, 100});
  EXPECT_EQ(older.ends.size(), 1u);
  EXPECT_EQ(newer.ends.size(), 1u);

  older.SetEnabled(false);
  scene.input->InjectTouch(0, TouchPhase::Began, {100, 100});
  scene.engine.Step(kFrame);
  EXPECT_FALSE(scene.input->GetTouch(0).Captured()) << "nothing to drag: the press stays the game's";
}

TEST(SceneDragRouter, AUiHandlerThatCapturesComesFirst) {
  DragScene scene;
  auto& drill = scene.Box("Drill", {10, 0}).AddComponent<DragRecorder>();
  std::vector<std::string> log;
  // The second argument makes this handler capture the press. The box lies under the same point,
  // so the drill would record calls if the router were asked first.
  RecordingHandler button("button", true, log);
  scene.input->AddPointerHandler(0, &button);
  scene.Swipe(DragScene::Screen({10, 0}), {400, 480});
  EXPECT_EQ(drill.Calls(), 0u);
  EXPECT_EQ(button.ends.size(), 1u);
  EXPECT_TRUE(scene.input->GetTouch(0).IsCapturedByUi());

  // Declining passes the press on to the router.
  RecordingHandler label("label", false, log);
  scene.input->RemovePointerHandler(&button);
  scene.input->AddPointerHandler(0, &label);
  scene.Swipe(DragScene::Screen({10, 0}), {400, 480});
  EXPECT_EQ(drill.ends.size(), 1u);
  // The handler is a local declared after the scene and is destroyed before it, so it is removed
  // while the input service still exists.
  scene.input->RemovePointerHandler(&label);
}

TEST(SceneDragRouter, ATargetDisabledOrDestroyedMidDragHearsNoMore) {
  DragScene scene;
  auto& disabled = scene.Box("Disabled", {10, 0}).AddComponent<DragRecorder>();
  engine::GameObject& doomed = scene.Box("Doomed", {12, 0});
  // No reference to this recorder is kept, because its lists go away with the object. What is
  // tested for it is that the later frames run without reaching the destroyed target.
  doomed.AddComponent<DragRecorder>();

  scene.input->InjectTouch(0, TouchPhase::Began, DragScene::Screen({10, 0}));
  scene.input->InjectTouch(1, TouchPhase::Began, DragScene::Screen({12, 0}));
  scene.engine.Step(kFrame);
  scene.input->InjectTouch(0, TouchPhase::Moved, {100, 100});
  scene.input->InjectTouch(1, TouchPhase::Moved, {100, 100});
  scene.engine.Step(kFrame);
  EXPECT_EQ(disabled.begins.size(), 1u);

  disabled.SetEnabled(false);
  scene.engine.world().Destroy(&doomed);
  // A frame without new input lets the destruction complete before the releases are injected, so
  // touch 1 ends when its target is already gone.
  scene.engine.Step(kFrame);  // the object is freed at this frame's end
  scene.input->InjectTouch(0, TouchPhase::Ended, {120, 100});
  scene.input->InjectTouch(1, TouchPhase::Ended, {120, 100});
  scene.engine.Step(kFrame);
  EXPECT_EQ(disabled.ends.size(), 0u);
  // The one drag is from the Moved frame before the handler was disabled. The release moves the
  // finger again but adds neither a drag nor an end.
  EXPECT_EQ(disabled.drags.size(), 1u);

  scene.input->InjectTouch(0, TouchPhase::Began, DragScene::Screen({10, 0}));
  scene.engine.Step(kFrame);
  EXPECT_FALSE(scene.input->GetTouch(0).Captured()) << "a disabled handler is not a target";
}

}  // namespace
