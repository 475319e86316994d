#pragma once
// VirtualCameraRegistry: the engine service that knows which virtual cameras and
// camera brains are enabled on active objects, so a brain can choose among the
// cameras without scanning the world and a camera can find its brain.
//
// Nobody makes it by hand: the first VirtualCamera or CameraBrain that is enabled
// adds it to its Engine (Engine::AddService), and from then on it lives as long
// as the engine's services, i.e. past the world, so every component unregisters
// from a living registry when the world is torn down.
//
// Who is listed: a VirtualCamera or CameraBrain from its OnEnable until its
// OnDisable (the same rule as cameras and renderers with Graphics). The lists
// hold plain pointers, valid because OnDisable always runs before a component
// is freed. A component whose object has been marked by Destroy stays listed
// until the end-of-frame flush; the brain therefore also checks
// VirtualCamera::CanBeLive() when it chooses.
//
// Main thread only.

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class CameraBrain;
class Engine;
class VirtualCamera;

class VirtualCameraRegistry {
 public:
  VirtualCameraRegistry() = default;
  VirtualCameraRegistry(const VirtualCameraRegistry&) = delete;
  VirtualCameraRegistry& operator=(const VirtualCameraRegistry&) = delete;

  /// The engine's registry, added to it on first use.
  static VirtualCameraRegistry& Of(Engine& engine);
  /// The engine's registry, or nullptr while no camera or brain has ever been enabled.
  static VirtualCameraRegistry* Find(const Engine& engine);

  // -- Called by the components (OnEnable / OnDisable) ---------------------------
  void Register(VirtualCamera& camera);
  void Unregister(VirtualCamera& camera);
  void Register(CameraBrain& brain);
  void Unregister(CameraBrain& brain);

  /// The enabled virtual cameras, in the order they were enabled.
  std::span<VirtualCamera* const> Cameras() const { return cameras_; }
  /// The brain cameras ask about liveness: the first brain enabled that is still
  /// enabled, or nullptr. The game has one, on the "MainSceneCamera" object.
  CameraBrain* Brain() const { return brains_.empty() ? nullptr : brains_.front(); }

 private:
  std::vector<VirtualCamera*> cameras_;
  std::vector<CameraBrain*> brains_;
};

}  // namespace engine
