#pragma once
// Enumerations shared by several subsystems. The numeric values are part of saved
// data and authored content; do not renumber.

namespace Corvane {

/// The three upgradeable stats of a drill.
enum class DrillStat : int { Shield = 0, Coolant = 1, Steer = 2 };

/// The two kinds of effect zone.
enum class EffectZoneType : int { Heat = 0, Slow = 1 };

/// The phases of generating a level section, in chain order.
enum class GenerationPhase : int { Initialization = 0, Ground = 1, Traps = 2, Minerals = 3, EffectZones = 4 };

}  // namespace Corvane
