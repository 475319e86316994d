#pragma once
// The level generation's installer: the one place that creates the generation's
// assets, objects and event bindings. The game's scenes, the test rig
// (content/generation/LevelGenerationRig.h), the benchmarks and deepbore-tool all
// install the generation through it; what differs between them (authored content
// or test stand-ins, the look of the level objects) is the GenerationSetup they
// pass.
//
//   GenerationSetup setup = ...;             // content, rules, biome, level objects
//   LevelGeneration generation = InstallLevelGeneration(engine, setup);
//   ...                                      // first frame: pools filled, swappers reset
//   generation.manager->Enable();            // the stream runs
//
// It adds to engine:
//   - the Physics2D service, unless the engine has one;
//   - assets, named as the scene names them: the chain's events
//     ("onGenerateNewLevelSection", ..., "onEffectZonesGenerated"),
//     "onMissionTimerThresholdReached" and "onActiveBiomeChanged" (found when they
//     exist, so a mission installed first can share them), the records
//     ("newLevelSection", "cellularAutomataResult", "currentGenerationRules",
//     "activeBiome"), "numberOfRows" / "numberOfColumns" and the seven pools;
//   - the four tagged holders and the "LevelObjectPools" initializers;
//   - "LevelGeneration": the stream, the chain's phases and the rule swappers, with
//     one GameEventListener holding every binding of the generation:
//       onGenerateNewLevelSection            → LevelSectionGenerator.GenerateSection
//       onNewLevelSectionInitialized         → CellularAutomataInitializer.InitializeCells
//       onCellularAutomataInitialized        → CellularAutomataGenerator.Generate
//       onCellularAutomataFinishedGeneration → GroundGenerator.Generate
//       onGroundGenerated                    → TrapGenerator.Generate
//       onTrapsGenerated                     → MineralGenerator.Generate
//       onMineralsGenerated                  → EffectZoneGenerator.Generate
//       onEffectZonesGenerated               → LevelSectionManager.AddNewSection
//       onMissionTimerThresholdReached       → every swapper's SetNextRule
//       onActiveBiomeChanged                 → EffectZoneGenerationRuleSwapper.Reset
//
// The objects go to the scene being built (or the world's current scene). The
// stream manager starts disabled, as authored. The returned pointers are valid
// while the engine lives and the objects are not destroyed; one installation per
// engine (asset names are unique).

#include "engine/scene/Template.h"
#include "src/generation/SectionSettings.h"

#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Corvane::Events {
class GameEvent;
class GameEventListener;
}  // namespace Corvane::Events

namespace Corvane::Data {
class ActiveBiome;
class BiomeConfig;
class CellularAutomataResult;
class CurrentGenerationRules;
class GroundGenerationRules;
class IntVariable;
class MineralGenerationRules;
class NewLevelSection;
class ObjectPool;
class TrapGenerationRules;
}  // namespace Corvane::Data

namespace Corvane {

class CellularAutomataGenerator;
class CellularAutomataInitializer;
class EffectZoneGenerationRuleSwapper;
class EffectZoneGenerator;
class GroundGenerationRuleSwapper;
class GroundGenerator;
class LevelSectionGenerator;
class LevelSectionManager;
class MineralGenerationRuleSwapper;
class MineralGenerator;
class TrapGenerationRuleSwapper;
class TrapGenerator;

/// The pooled level objects a section is filled with. Each template's root carries
/// its kind's pooled component and a LevelObjectDisabler, so it retires at the top
/// of the play area; the mission subsystem makes the game's (MakeLevelObjectTemplates).
struct LevelObjectTemplates {
  /// One per block family; the ground pool takes them in turn.
  std::vector<engine::Template> groundBlocks;
  engine::Template trap;
  engine::Template lowIncomeMineral;
  engine::Template mediumIncomeMineral;
  engine::Template highIncomeMineral;
  engine::Template heatZone;
  engine::Template slowZone;
};

/// What an installed generation is made of.
struct GenerationSetup {
  SectionSettings section;
  /// False: the section template gets no mover (sections stand still; tests).
  bool moveSections = true;
  /// The G key regenerates the last section's ground (a review scene's shortcut;
  /// never in the game).
  bool regenerateOnKey = false;
  /// The rule lists the swappers step through, easiest first; each non-empty.
  std::vector<Data::GroundGenerationRules*> groundRules;
  std::vector<Data::TrapGenerationRules*> trapRules;
  std::vector<Data::MineralGenerationRules*> mineralRules;
  /// The biome active at start (its block tint and its effect-zone rules).
  Data::BiomeConfig* biome = nullptr;
  LevelObjectTemplates levelObjects;
};

/// Everything InstallLevelGeneration made, by the names the scene uses.
struct LevelGeneration {
  // -- Events --
  Events::GameEvent* onGenerateNewLevelSection = nullptr;
  Events::GameEvent* onNewLevelSectionInitialized = nullptr;
  Events::GameEvent* onCellularAutomataInitialized = nullptr;
  Events::GameEvent* onCellularAutomataFinishedGeneration = nullptr;
  Events::GameEvent* onGroundGenerated = nullptr;
  Events::GameEvent* onTrapsGenerated = nullptr;
  Events::GameEvent* onMineralsGenerated = nullptr;
  Events::GameEvent* onEffectZonesGenerated = nullptr;
  Events::GameEvent* onMissionTimerThresholdReached = nullptr;
  Events::GameEvent* onActiveBiomeChanged = nullptr;

  // -- Records, values, pools --
  Data::NewLevelSection* newLevelSection = nullptr;
  Data::CellularAutomataResult* cellularAutomataResult = nullptr;
  Data::CurrentGenerationRules* currentGenerationRules = nullptr;
  Data::ActiveBiome* activeBiome = nullptr;
  Data::IntVariable* numberOfRows = nullptr;
  Data::IntVariable* numberOfColumns = nullptr;
  Data::ObjectPool* groundBlockPool = nullptr;
  Data::ObjectPool* trapPool = nullptr;
  Data::ObjectPool* lowIncomeMineralPool = nullptr;
  Data::ObjectPool* mediumIncomeMineralPool = nullptr;
  Data::ObjectPool* highIncomeMineralPool = nullptr;
  Data::ObjectPool* heatZonePool = nullptr;
  Data::ObjectPool* slowZonePool = nullptr;

  /// The section template (from the setup's SectionSettings).
  engine::Template sectionPrefab;

  // -- Scene objects --
  engine::GameObject* groundBlockHolder = nullptr;
  engine::GameObject* trapHolder = nullptr;
  engine::GameObject* mineralHolder = nullptr;
  engine::GameObject* effectZoneHolder = nullptr;
  engine::GameObject* levelObjectPools = nullptr;
  engine::GameObject* levelGeneration = nullptr;

  // -- Components (on levelGeneration) --
  LevelSectionManager* manager = nullptr;
  LevelSectionGenerator* sectionGenerator = nullptr;
  CellularAutomataInitializer* automatonInitializer = nullptr;
  CellularAutomataGenerator* automatonGenerator = nullptr;
  GroundGenerator* groundGenerator = nullptr;
  TrapGenerator* trapGenerator = nullptr;
  MineralGenerator* mineralGenerator = nullptr;
  EffectZoneGenerator* effectZoneGenerator = nullptr;
  GroundGenerationRuleSwapper* groundRuleSwapper = nullptr;
  TrapGenerationRuleSwapper* trapRuleSwapper = nullptr;
  MineralGenerationRuleSwapper* mineralRuleSwapper = nullptr;
  EffectZoneGenerationRuleSwapper* effectZoneRuleSwapper = nullptr;
  /// The listener holding every binding above; disable it to run one phase alone.
  Events::GameEventListener* chainListener = nullptr;
};

/// Installs the level generation described above into engine.
LevelGeneration InstallLevelGeneration(engine::Engine& engine, const GenerationSetup& setup);

}  // namespace Corvane
