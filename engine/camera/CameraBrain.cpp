/*
 * Each LateUpdate lets the registered cameras track, advances the running blend, picks the best
 * camera and writes the resulting pose to the real Camera. A change of camera starts from the view
 * on show at that moment, so StartChange needs CurrentView taken before live_ is replaced. live_,
 * blend_ and output_ carry the state from frame to frame.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraRegistry.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace engine {

// live_ changes only in LateUpdate, so a camera disabled since then is filtered out here.
VirtualCamera* CameraBrain::LiveCamera() const {
  VirtualCamera* live = live_.Get();
  return live != nullptr && live->CanBeLive() ? live : nullptr;
}

bool CameraBrain::IsLive(const VirtualCamera& camera) const {
  if (!camera.CanBeLive()) return false;
  if (live_.Get() == &camera) return true;
  // During a blend both ends count as live, since both shape the view.
  return blend_.has_value() && blend_->outgoing.Get() == &camera;
}

std::optional<CameraBrain::BlendInfo> CameraBrain::ActiveBlend() const {
  if (!blend_) return std::nullopt;
  const float progress = blend_->Progress();
  return BlendInfo{blend_->outgoing, blend_->incoming, progress, blend_->blend.Weight(progress), blend_->elapsed,
                   blend_->blend.duration};
}

void CameraBrain::OnEnable() {
  if (world().HasEngine()) VirtualCameraRegistry::Of(engine()).Register(*this);
}

void CameraBrain::OnDisable() {
  if (!world().HasEngine()) return;
  if (VirtualCameraRegistry* registry = VirtualCameraRegistry::Find(engine())) registry->Unregister(*this);
}

void CameraBrain::LateUpdate() {
  if (VirtualCameraRegistry* registry = VirtualCameraRegistry::Find(engine())) {
    for (VirtualCamera* camera : registry->Cameras()) camera->Track();
  }
  // Runs before a change can start, so a new blend is first shown at elapsed 0.
  AdvanceBlend(useUnscaledTime ? time().unscaledDeltaTime : time().deltaTime);

  VirtualCamera* next = ChooseLive();
  if (next == nullptr) {
    // Nothing to show: the real camera stays where it is, and whichever camera
    // comes next is cut to.
    live_.Reset();
    blend_.reset();
    return;
  }
  if (live_.IsNull() || live_.Get() != next) StartChange(*next, CurrentView());
  if (const std::optional<CameraPose> view = CurrentView()) Show(*view);
}

VirtualCamera* CameraBrain::ChooseLive() const {
  const VirtualCameraRegistry* registry = VirtualCameraRegistry::Find(engine());
  if (registry == nullptr) return nullptr;
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : registry->Cameras()) {
    if (!camera->CanBeLive()) continue;
    // Equal priorities go to the higher recency: of (10, recency 3), (10, recency 5) and (5,
    // recency 9), the second wins.
    if (best == nullptr || camera->Priority() > best->Priority() ||
        (camera->Priority() == best->Priority() && camera->Recency() > best->Recency())) {
      best = camera;
    }
  }
  return best;
}

void CameraBrain::AdvanceBlend(float dt) {
  if (!blend_) return;
  blend_->elapsed += dt;
  // With a duration of 0.5 and steps of 0.25, the second step ends the blend and the live camera's
  // own pose is shown.
  if (blend_->elapsed >= blend_->blend.duration) blend_.reset();
}

std::optional<CameraPose> CameraBrain::CurrentView() {
  const VirtualCamera* live = live_.Get();
  // The live camera is gone or was never set: the last pose shown, if there is one, stands in.
  if (live == nullptr) return output_;
  if (!blend_) return live->Pose();
  if (blend_->tracksOutgoing) {
    // Follows an outgoing camera that still moves; once it is gone, from keeps its last pose.
    if (const VirtualCamera* outgoing = blend_->outgoing.Get()) blend_->from = outgoing->Pose();
  }
  return Lerp(blend_->from, live->Pose(), blend_->blend.Weight(blend_->Progress()));
}

void CameraBrain::StartChange(VirtualCamera& next, const std::optional<CameraPose>& current) {
  // live_ never set, or reset when no camera was enabled: nothing to blend from.
  const bool hadLiveCamera = !live_.IsNull();
  if (!hadLiveCamera || !current || defaultBlend.IsCut()) {
    blend_.reset();
  } else {
    const bool interrupted = blend_.has_value();
    // An interrupted blend starts from a fixed mid-way view, which no single camera holds. Halfway
    // from x = 0 to 10, a switch to a camera at 20 blends from 5 to 20.
    blend_ = Blend{live_, Weak<VirtualCamera>(next), *current, !interrupted, defaultBlend, 0.0f};
  }
  live_ = Weak<VirtualCamera>(next);
}

void CameraBrain::Show(const CameraPose& pose) {
  // Stored even when there is no Camera, because CurrentView falls back on it.
  output_ = pose;
  Camera* camera = gameObject().GetComponent<Camera>();
  if (camera == nullptr) {
    // Logged once, not every frame.
    if (!reportedMissingCamera_) {
      log::Error("CameraBrain on \"{0}\" has no Camera to drive", gameObject().Name());
      reportedMissingCamera_ = true;
    }
    return;
  }
  Transform& where = camera->transform();
  where.SetPosition({pose.position.x, pose.position.y, where.Position().z});
  camera->orthographicSize = pose.orthographicSize;
}

}  // namespace engine
