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
//                ObjectMoveController), the ground's look (GroundScroller) and
//                everything without an order of its own (the section stream,
//                the retiring of level objects, the distance, ...). It is the
//                default, 0, on purpose: the level's movers are made with every
//                section, and a component made at run time is cheap to put in
//                its place only when few components come after it (the orders
//                above 0 are a handful of the drill's and the mission's).
//   Detection    what the drill touches now that both have moved: the blocks
//                under the bit, the zone, the minerals and mines (GroundDetector,
//                EffectZoneDetector, CollisionDetector, whose resolver collects
//                and kills inside it)
//   MissionClock the mission time (MissionTimer), then the thresholds it passes
//   Thresholds   (TimerThresholdChecker)
// LateUpdate:
//   Heat         the heat of the step from the blocks under the bit and the zone
//                (HeatController), while a block breaking this step still counts
//   Damage       the drilling damage (GroundDamageController), which may break a
//                block and return it to its pool

namespace Corvane::StepOrder {

inline constexpr int Input = -200;
inline constexpr int Movement = -100;
inline constexpr int LevelMotion = 0;
inline constexpr int Detection = 100;
inline constexpr int MissionClock = 200;
inline constexpr int Thresholds = 210;
inline constexpr int Heat = 300;
inline constexpr int Damage = 400;

}  // namespace Corvane::StepOrder
