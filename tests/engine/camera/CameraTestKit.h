#pragma once
// Helpers for the virtual-camera tests: a real camera with a brain, virtual
// cameras placed in one line, and a component that moves a target in Update.
// No Graphics service: engine::Camera works without one.

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"

#include <functional>
#include <string>
#include <utility>

namespace camera_test {

/// Frame step of the tests: exact in binary, so 0.5 s is exactly 4 frames.
inline constexpr float kDt = 0.125f;

/// The real camera (at z = -10) with its brain, plus virtual cameras added on demand.
struct Rig {
  /// With brainFirst the brain is created (and so dispatched) before every virtual
  /// camera; otherwise call AddBrain after adding cameras.
  explicit Rig(bool brainFirst = true) {
    if (brainFirst) AddBrain();
  }

  engine::CameraBrain& AddBrain(engine::CameraBlend blend = engine::CameraBlend::Cut()) {
    engine::GameObject& object = engine.world().CreateObject("MainCamera");
    object.SetTag("MainSceneCamera");
    object.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = &object.AddComponent<engine::Camera>();
    brain = &object.AddComponent<engine::CameraBrain>(std::move(blend));
    return *brain;
  }

  engine::VirtualCamera& AddCamera(const std::string& name, engine::Vector2 position, int priority,
                                   float size = 5.0f) {
    engine::GameObject& object = engine.world().CreateObject(name);
    object.transform().SetPosition({position.x, position.y, 3.0f});
    auto& virtualCamera = object.AddComponent<engine::VirtualCamera>(priority);
    virtualCamera.orthographicSize = size;
    return virtualCamera;
  }

  void Step(int frames = 1) { engine.Run(frames, kDt); }

  /// Where the real camera shows, and how much.
  engine::Vector2 Shown() const { return camera->transform().Position().XY(); }
  float ShownSize() const { return camera->orthographicSize; }
  bool Live(const engine::VirtualCamera& virtualCamera) const { return brain->IsLive(virtualCamera); }

  engine::Engine engine;
  engine::Camera* camera = nullptr;
  engine::CameraBrain* brain = nullptr;
};

/// Runs a function on its own object every Update (moves follow targets).
class UpdateHook : public engine::Component {
 public:
  explicit UpdateHook(std::function<void(UpdateHook&)> fn) : onUpdate(std::move(fn)) {}
  std::function<void(UpdateHook&)> onUpdate;

 protected:
  void Update() override {
    if (onUpdate) onUpdate(*this);
  }
};

/// A target object at position that moves by velocity × deltaTime every Update.
inline engine::GameObject& MovingTarget(engine::Engine& engine, engine::Vector2 position, engine::Vector2 velocity) {
  engine::GameObject& target = engine.world().CreateObject("Target");
  target.transform().SetPosition({position.x, position.y, 0.0f});
  target.AddComponent<UpdateHook>([velocity](UpdateHook& self) {
    const float dt = self.time().deltaTime;
    self.transform().Translate({velocity.x * dt, velocity.y * dt, 0.0f}, engine::Space::World);
  });
  return target;
}

}  // namespace camera_test
