#pragma once
// VirtualCamera: one authored view of the scene — where a camera could stand,
// how much it shows and what it tracks — without drawing anything itself. A
// component, owned by its object; the scene places several (the hangar view, the
// view that follows the drill down, the mission view) and the CameraBrain on the
// real camera shows the live one, blending between them as the live camera
// changes.
//
// Which camera is live. Every LateUpdate the brain picks, among the virtual
// cameras enabled on active objects, the one with the highest Priority(). Ties
// go to the camera enabled or re-prioritised most recently (see SetPriority), so
// "give it the top priority" and "switch it on" both mean "show me now". A
// disabled camera, one on an inactive object and one marked by Destroy is never
// live. IsLive() asks the brain whether this camera is live: the live camera, or
// the outgoing camera of a blend still running.
//
// Pose. The camera's own transform is its position (x and y are the centre of
// its view; its z is its own and is never touched), orthographicSize is half the
// height of its view. The brain copies the blended x, y and size onto the real
// camera; it never moves a virtual camera's transform itself.
//
// Tracking, once per frame, in LateUpdate (things move in Update, so by then the
// frame's targets have settled):
//   - with a follow target: the camera takes the target's world x and y plus
//     followOffset, keeping its own z;
//   - with only a look-at target: the camera centres on the target (no offset).
//     Looking at something with a camera that cannot turn — ours is orthographic
//     and upright — means putting it in the middle of the view; together with a
//     follow target, look-at adds nothing, the follow target places the view;
//   - with neither, or with targets that have been destroyed (a destroyed target
//     reads as none), the camera stays where it is, so it can also be moved by
//     hand or by its parent.
// damping = 0 is rigid: the camera is on its goal every frame. A positive damping
// is the time constant, in seconds, of an exponential approach: each frame closes
// the fraction 1 − e^(−deltaTime / damping) of the gap, about 63 % per damping
// seconds, whatever the frame rate. Tracking runs on scaled time; time scale 0
// holds a damped camera still (a rigid one still sits on its target).
//
// Order within a frame. The brain runs every enabled virtual camera's tracking
// step before it evaluates, and each camera's own LateUpdate runs the same step;
// the step runs at most once per frame, whichever comes first. So the brain always
// sees the poses of the current frame, whatever order the components were created
// in, and a camera tracks even when no brain exists. Targets moved in another
// component's LateUpdate are seen by whichever step has not run yet — move
// targets in Update.
//
// The camera registers with the engine's VirtualCameraRegistry in OnEnable and
// leaves it in OnDisable. Main thread only; needs an Engine (every game and test
// world has one).

#include "engine/camera/CameraBlend.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Weak.h"

#include <cstdint>

namespace engine {

class CameraBrain;
class GameObject;

class VirtualCamera : public Component {
 public:
  /// The priority cameras start with; the game uses 10 for "not shown" and 20 for
  /// "shown".
  static constexpr int kDefaultPriority = 10;

  VirtualCamera() = default;
  explicit VirtualCamera(int priority) : priority_(priority) {}

  // -- Targets and lens ---------------------------------------------------------------
  /// The object whose position the camera takes each frame (plus followOffset).
  /// Set it to a GameObject (`camera.follow = drill;`) or to a transform's
  /// owner (`camera.follow = &anchor.gameObject();`); nullptr clears it.
  Weak<GameObject> follow;
  /// The object the camera centres on while it has no follow target.
  Weak<GameObject> lookAt;
  /// Added to the follow target's x and y (not used for look-at).
  Vector2 followOffset;
  /// 0: rigid. Otherwise the seconds it takes to close about 63 % of the gap.
  float damping = 0.0f;
  /// Half the height of this camera's view in world units, as on engine::Camera.
  float orthographicSize = 5.0f;

  // -- Priority ----------------------------------------------------------------------
  /// Higher wins. May be changed at any time; the brain sees it at its next update.
  int Priority() const { return priority_; }
  /// Sets the priority. A change of value also makes this camera the most
  /// recently prioritised one, so it wins ties against cameras that already had
  /// that priority; setting the value it already has changes nothing.
  void SetPriority(int priority);

  // -- State -------------------------------------------------------------------------
  /// The view this camera would show now: its x, y and orthographicSize.
  CameraPose Pose() const;
  /// True while the brain shows this camera, fully or as the outgoing side of a
  /// running blend; false when there is no brain. See CameraBrain::IsLive.
  bool IsLive() const;
  /// The brain that decides about this camera (the registry's), or nullptr.
  CameraBrain* Brain() const;
  /// Enabled on an active object, and neither the camera nor its object marked
  /// by Destroy: only such a camera can be chosen, be live and track.
  bool CanBeLive() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  friend class CameraBrain;

  /// Moves the camera onto its target for the current frame; does nothing when
  /// it has already run this frame or the camera cannot be live.
  void Track();
  /// Orders cameras of equal priority: the larger, the more recent.
  std::uint64_t Recency() const { return recency_; }
  void Touch();

  int priority_ = kDefaultPriority;
  std::uint64_t recency_ = 0;
  std::int64_t trackedFrame_ = -1;
};

}  // namespace engine
