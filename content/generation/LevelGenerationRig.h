#pragma once
// LevelGenerationRig: the level generation installed on its own inside an Engine,
// through the same installer as the game's scenes (InstallLevelGeneration), with
// the level objects the game pools (MakeLevelObjectTemplates) but without the
// drill, the hangar or the mission flow. Tests, benchmarks and deepbore-tool use it
// to run the generation chain and look at what it builds.
//
// What it generates is chosen by an argument:
//   - options.content null (tests): small stand-in content made here: one rule of
//     each kind (ground 5678/45, 1-2 traps 2 apart, 1-3 minerals 1.5 apart, 1-2
//     heat zones of 2-3 x 2-3), a biome "Rig" and options.rows x options.columns
//     sections rising at options.sectionSpeed;
//   - options.content set (the tool, content tests): the authored section, rule
//     lists and the biome options.biome of content/generation, with the art
//     library's sprites on the level objects when the engine has a SpriteLibrary.
//
// The objects belong to the engine's world; the rig keeps pointers to them and to
// the assets, valid while the engine lives. One rig per engine. Every authored
// reference is checked once installed (an unset one is logged, as a scene's would
// be, and Valid() is false). The stream manager starts disabled, as authored: call
// Start() (the first frame: pools filled, swappers reset), then manager->Enable()
// for a running stream, or GenerateSection() to run the chain once.

#include "src/generation/GenerationContent.h"
#include "src/generation/GenerationInstaller.h"
#include "src/mission/LevelObjectTemplates.h"

namespace engine {
class Engine;
class Physics2D;
}  // namespace engine

namespace Corvane::Data {
class EffectZoneGenerationRules;
}

namespace Corvane {

class LevelSection;

struct LevelGenerationRigOptions {
  /// Authored content to generate from; null: the stand-ins described above.
  const GenerationContent* content = nullptr;
  /// With content: the biome's ID (index into content->biomes).
  int biome = 0;
  /// Stand-in section size, in cells (with content: the authored size).
  int rows = 12;
  int columns = 6;
  /// Give the section template a TransformMover (up, at sectionSpeed; with
  /// content: the authored speed).
  bool moveSections = true;
  float sectionSpeed = 7.5f;
  /// The G key regenerates the last section's ground (the review scene's shortcut).
  bool regenerateOnKey = false;
  /// Stand-in biome with effect-zone rules (false: a biome without zones).
  bool effectZones = true;
  /// The level objects' data (the mission's: block types, mineral values, heat
  /// zone heat, the blocks' damage stages); none: objects without data.
  LevelObjectData levelObjectData;
};

class LevelGenerationRig : public LevelGeneration {
 public:
  /// Installs the generation into engine as described above.
  explicit LevelGenerationRig(engine::Engine& engine, LevelGenerationRigOptions options = {});

  /// False when an authored reference was left unset (the errors are logged).
  bool Valid() const { return valid_; }
  /// Runs the first frame (dt seconds): pools filled, swappers reset.
  void Start(float dt = 1.0f / 60.0f);
  /// Runs the whole chain once, now (raises onGenerateNewLevelSection), and returns
  /// the section it built. With the manager enabled the section is also queued.
  LevelSection* GenerateSection();

  engine::Engine& engine;
  engine::Physics2D& physics;
  /// The options, with rows, columns and speed as installed.
  const LevelGenerationRigOptions options;

  // -- The rules and biome in force at start (the first of each list) --
  Data::GroundGenerationRules* groundRules = nullptr;
  Data::TrapGenerationRules* trapRules = nullptr;
  Data::MineralGenerationRules* mineralRules = nullptr;
  Data::EffectZoneGenerationRules* effectZoneRules = nullptr;
  Data::BiomeConfig* biome = nullptr;

  // -- The level object templates the pools were filled from --
  engine::Template groundBlockPrefab;  ///< the first family
  engine::Template trapPrefab;
  engine::Template lowIncomeMineralPrefab;
  engine::Template mediumIncomeMineralPrefab;
  engine::Template highIncomeMineralPrefab;
  engine::Template heatZonePrefab;
  engine::Template slowZonePrefab;

 private:
  bool valid_ = true;
};

}  // namespace Corvane
