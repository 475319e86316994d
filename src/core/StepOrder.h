#pragma once
// StepOrder: the declared order of the mission's work within one simulation
// step, where one component reads what another produces in the same step.
// Components state it as `static constexpr int kUpdateOrder = StepOrder::X;`
// (engine/object/Component.h); lower runs first, in the Update and in the
// LateUpdate walk alike, and components without one are at 0.
//
// Update:
//   Input        the step's horizontal input (InputManager)
//   Movement     the drill's sideways move and its ground check (MoveController),
//                which reads that input
//   LevelMotion  the level rising past the drill (TransformMover,
//                ObjectMoveController) and the ground's look (GroundScroller)
//   Detection    what the drill touches now that both have moved: the blocks
//                under the bit, the zone, the minerals and mines (GroundDetector,
//                EffectZoneDetector, CollisionDetector, whose resolver collects
//                and kills inside it)
//   MissionClock the mission time (MissionTimer), then the thresholds it passes
//   Thresholds   (TimerThresholdChecker)
//   0            everything else (the distance, the section stream, ...)
// LateUpdate:
//   Heat         the heat of the step from the blocks under the bit and the zone
//                (HeatController), while a block breaking this step still counts
//   Damage       the drilling damage (GroundDamageController), which may break a
//                block and return it to its pool

namespace Corvane::StepOrder {

inline constexpr int Input = -500;
inline constexpr int Movement = -400;
inline constexpr int LevelMotion = -300;
inline constexpr int Detection = -200;
inline constexpr int MissionClock = -100;
inline constexpr int Thresholds = -90;
inline constexpr int Heat = 100;
inline constexpr int Damage = 200;

}  // namespace Corvane::StepOrder
