#pragma once
// LevelGenerationRig: the level generation set up on its own inside an Engine, as
// the main scene has it but without the drill, the hangar or the mission flow.
// Tests, benchmarks and authoring tools use it to run the generation chain and look
// at what it builds.
//
// It adds, to the given engine:
//   - the Physics2D service (unless the engine has one);
//   - the assets: the chain's events, the records (NewLevelSection,
//     CellularAutomataResult, CurrentGenerationRules, ActiveBiome with one biome),
//     numberOfRows / numberOfColumns, the seven pools and one rule asset of each
//     kind (all named as in the scene: "onGroundGenerated", "trapPool", ...);
//   - simple templates: 1×1 BoxCollider2D level objects on the layers Ground, Trap,
//     Mineral and EffectZone, with a SpriteRenderer and their level-object
//     component (ground blocks also carry a LevelObjectDisabler), and the section
//     template (LevelSection, lowest-row marker, optionally a TransformMover);
//   - the four holders, tagged, and the pool initializers;
//   - one "LevelGeneration" object with the stream, the chain's phases and the
//     rule swappers, and a GameEventListener binding the chain:
//       onGenerateNewLevelSection → LevelSectionGenerator::GenerateSection
//       onNewLevelSectionInitialized → CellularAutomataInitializer::InitializeCells
//       onCellularAutomataInitialized → CellularAutomataGenerator::Generate
//       onCellularAutomataFinishedGeneration → GroundGenerator::Generate
//       onGroundGenerated → TrapGenerator::Generate
//       onTrapsGenerated → MineralGenerator::Generate
//       onMineralsGenerated → EffectZoneGenerator::Generate
//       onEffectZonesGenerated → LevelSectionManager::AddNewSection
//       onMissionTimerThresholdReached → every swapper's SetNextRule
//       onActiveBiomeChanged → EffectZoneGenerationRuleSwapper::Reset
//
// The objects belong to the engine's world (the scene current when the rig is
// made); the rig only keeps pointers to them and to the assets, valid while the
// engine lives. One rig per engine (asset names are unique). The stream manager
// starts disabled, as authored: call Start() (the first frame: pools filled,
// swappers reset), then manager->Enable() for a running stream, or
// GenerateSection() to run the chain once.

#include "engine/scene/Template.h"

#include <string>

namespace engine {
class Engine;
class GameObject;
class Physics2D;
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
class EffectZoneGenerationRules;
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
class LevelSection;
class LevelSectionGenerator;
class LevelSectionManager;
class MineralGenerationRuleSwapper;
class MineralGenerator;
class TrapGenerationRuleSwapper;
class TrapGenerator;

struct LevelGenerationRigOptions {
  /// Section size, in cells.
  int rows = 12;
  int columns = 6;
  /// Give the section template a TransformMover (up, at sectionSpeed).
  bool moveSections = true;
  float sectionSpeed = 7.5f;
  /// Give the biome effect-zone rules (false: a biome without zones).
  bool effectZones = true;
};

class LevelGenerationRig {
 public:
  /// Builds everything listed above into engine.
  explicit LevelGenerationRig(engine::Engine& engine, LevelGenerationRigOptions options = {});

  /// Runs the first frame (dt seconds): pools filled, swappers reset.
  void Start(float dt = 1.0f / 60.0f);
  /// Runs the whole chain once, now (raises onGenerateNewLevelSection), and returns
  /// the section it built. With the manager enabled the section is also queued.
  LevelSection* GenerateSection();

  engine::Engine& engine;
  engine::Physics2D& physics;
  const LevelGenerationRigOptions options;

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

  // -- Records, values, rules, pools --
  Data::NewLevelSection* newLevelSection = nullptr;
  Data::CellularAutomataResult* cellularAutomataResult = nullptr;
  Data::CurrentGenerationRules* currentGenerationRules = nullptr;
  Data::ActiveBiome* activeBiome = nullptr;
  Data::BiomeConfig* biome = nullptr;
  Data::IntVariable* numberOfRows = nullptr;
  Data::IntVariable* numberOfColumns = nullptr;
  Data::GroundGenerationRules* groundRules = nullptr;
  Data::TrapGenerationRules* trapRules = nullptr;
  Data::MineralGenerationRules* mineralRules = nullptr;
  Data::EffectZoneGenerationRules* effectZoneRules = nullptr;
  Data::ObjectPool* groundBlockPool = nullptr;
  Data::ObjectPool* trapPool = nullptr;
  Data::ObjectPool* lowIncomeMineralPool = nullptr;
  Data::ObjectPool* mediumIncomeMineralPool = nullptr;
  Data::ObjectPool* highIncomeMineralPool = nullptr;
  Data::ObjectPool* heatZonePool = nullptr;
  Data::ObjectPool* slowZonePool = nullptr;

  // -- Templates (the section's and the pooled objects') --
  engine::Template sectionPrefab;
  engine::Template groundBlockPrefab;
  engine::Template trapPrefab;
  engine::Template lowIncomeMineralPrefab;
  engine::Template mediumIncomeMineralPrefab;
  engine::Template highIncomeMineralPrefab;
  engine::Template heatZonePrefab;
  engine::Template slowZonePrefab;

  // -- Scene objects --
  engine::GameObject* groundBlockHolder = nullptr;
  engine::GameObject* trapHolder = nullptr;
  engine::GameObject* mineralHolder = nullptr;
  engine::GameObject* effectZoneHolder = nullptr;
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
  /// The listener binding the chain and the swappers; disable it to run one phase
  /// on its own.
  Events::GameEventListener* chainListener = nullptr;
};

}  // namespace Corvane
