#pragma once
// CameraBrain: drives the real camera from the virtual cameras. A component on
// the object that carries the engine::Camera the game is drawn through (in the
// game, the object tagged "MainSceneCamera"); that object owns it. Game code
// changes priorities and enables or disables virtual cameras; the brain decides
// which one is shown and how the view gets there.
//
// Every LateUpdate, in this order:
//   1. Tracking. Every enabled virtual camera takes its follow or look-at
//      target's position for this frame (VirtualCamera::Track, at most once per
//      frame; a camera whose own LateUpdate came first has already done it). So
//      the brain sees targets moved in this frame's Update whatever order the
//      components were created in.
//   2. A running blend advances by the frame's delta — scaled deltaTime, or
//      unscaledDeltaTime with useUnscaledTime — and ends once its duration has
//      passed. Time scale 0 freezes a scaled blend where it is.
//   3. Choice. The live camera is the enabled virtual camera on an active object
//      (not marked by Destroy) with the highest priority; ties go to the one
//      enabled or re-prioritised most recently. A change made at any point of a
//      frame is therefore seen at that frame's LateUpdate.
//   4. Change of live camera. With no live camera before (the brain's first
//      evaluation, or after a time without any enabled camera), or when
//      defaultBlend is a cut, the view switches at once. Otherwise a blend starts,
//      with a copy of defaultBlend (later changes of defaultBlend affect only the
//      next change), from the view as it stands this frame:
//        - from a settled camera: from that camera's pose, which keeps tracking
//          it while the blend runs (an outgoing camera that follows the drill
//          keeps following it);
//        - while a blend was running: from the pose that blend has reached this
//          frame, held still; the old blend is dropped, and its outgoing camera
//          stops being live at once.
//      In the frame of the change the view is still where it was (weight 0);
//      each later frame moves it on by that frame's delta.
//   5. The real camera takes the view: x and y of the blended position (its own
//      z is kept) and the blended orthographic size. With no virtual camera
//      enabled the real camera stays as it was. A brain without an
//      engine::Camera beside it logs one error and still decides liveness.
//
// Liveness (IsLive, VirtualCamera::IsLive) is the answer of the last evaluation:
// the live camera, and while a blend runs also its outgoing camera. A camera that
// is disabled, inactive or marked by Destroy is never live, from the moment it
// is. The director of the game relies on exactly this: after a cut the old
// camera is no longer live from the next LateUpdate on; after a blend it stays
// live until the LateUpdate in which the blend ends, so a check in the next
// frame's Update sees "not live" on the first frame after the blend.
//
// A disabled brain (or one on an inactive object) does nothing and keeps its
// state; when it runs again it goes on from the view it last showed. It registers
// with the engine's VirtualCameraRegistry while enabled, so VirtualCamera::IsLive
// finds it. Main thread only; needs an Engine.

#include "engine/camera/CameraBlend.h"
#include "engine/object/Component.h"
#include "engine/object/Weak.h"

#include <optional>

namespace engine {

class VirtualCamera;

class CameraBrain : public Component {
 public:
  /// A blend in progress, as the brain last evaluated it.
  struct BlendInfo {
    /// The camera that was live when the blend began (empty once destroyed).
    Weak<VirtualCamera> from;
    /// The camera being blended to: the live camera.
    Weak<VirtualCamera> to;
    /// The part of the duration that has passed, 0..1 (1 is never reported: the
    /// blend has ended by then).
    float progress = 0.0f;
    /// The weight of the new view at that progress (the blend's curve).
    float weight = 0.0f;
    /// Seconds run so far and in all.
    float elapsed = 0.0f;
    float duration = 0.0f;
  };

  CameraBrain() = default;
  explicit CameraBrain(CameraBlend blend) : defaultBlend(std::move(blend)) {}

  /// The blend used for the next change of live camera; may be set at any time.
  /// Starts as an ease-in-out over 2 s (CameraBlend's default); scenes author
  /// their own.
  CameraBlend defaultBlend;
  /// Blends run on unscaled time (they go on while the game's time scale is 0).
  bool useUnscaledTime = false;

  /// The live camera of the last evaluation, or nullptr: none yet, none enabled,
  /// or it has since been disabled, deactivated or destroyed.
  VirtualCamera* LiveCamera() const;
  /// True while camera is the live camera, or the outgoing camera of a blend that
  /// is still running, and is itself enabled on an active object.
  bool IsLive(const VirtualCamera& camera) const;
  /// The blend running after the last evaluation, if any.
  std::optional<BlendInfo> ActiveBlend() const;
  /// The pose last put on the real camera; empty until a camera has been live.
  std::optional<CameraPose> OutputPose() const { return output_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Blend {
    Weak<VirtualCamera> outgoing;
    Weak<VirtualCamera> incoming;
    CameraPose from;
    bool tracksOutgoing = false;  // from a settled camera: from follows it
    CameraBlend blend;
    float elapsed = 0.0f;

    float Progress() const { return blend.duration > 0.0f ? elapsed / blend.duration : 1.0f; }
  };

  VirtualCamera* ChooseLive() const;
  void AdvanceBlend(float dt);
  /// The view as things stand: the blend's pose, the live camera's, or the last
  /// one shown (empty before any).
  std::optional<CameraPose> CurrentView();
  void StartChange(VirtualCamera& next, const std::optional<CameraPose>& current);
  void Show(const CameraPose& pose);

  Weak<VirtualCamera> live_;
  std::optional<Blend> blend_;
  std::optional<CameraPose> output_;
  bool reportedMissingCamera_ = false;
};

}  // namespace engine
