#include "content/generation/LevelGenerationRig.h"
#include "content/mission/AuthoredMission.h"

#include "content/art/SpriteLibrary.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/ReferenceCheck.h"
#include "engine/physics/Physics2D.h"
#include "src/core/GameEvent.h"
#include "src/core/Records.h"
#include "src/generation/BiomeConfig.h"
#include "src/generation/EffectZoneGenerationRules.h"
#include "src/generation/GroundGenerationRules.h"
#include "src/generation/MineralGenerationRules.h"
#include "src/generation/TrapGenerationRules.h"
#include "src/mission/LevelObjectTemplates.h"

#include <array>

namespace Corvane {
namespace {

/// The stand-in content: one small rule of each kind and a biome "Rig".
GenerationSetup StandInSetup(engine::Engine& engine, const LevelGenerationRigOptions& o) {
  engine::AssetRegistry& assets = engine.assets();
  GenerationSetup setup;
  setup.section.numberOfRows = o.rows;
  setup.section.numberOfColumns = o.columns;
  // The rows are one unit apart with the top one at y = 0, so 10 rows put the lowest marker at y =
  // -9.
  setup.section.lowestRowMarkerPosition = {0.0f, -static_cast<float>(o.rows - 1)};
  setup.section.moverSpeed = o.sectionSpeed;
  setup.moveSections = o.moveSections;
  setup.regenerateOnKey = o.regenerateOnKey;
  setup.groundRules = {&assets.Create<Data::GroundGenerationRules>(
      "GroundRules", [](Data::GroundGenerationRules& r) { r.Init(5678, 45); })};
  setup.trapRules = {&assets.Create<Data::TrapGenerationRules>("TrapRules", [](Data::TrapGenerationRules& r) {
    r.minNumberOfTraps = 1;
    r.maxNumberOfTraps = 2;
    r.minDistanceBetweenTraps = 2.0f;
  })};
  setup.mineralRules = {
      &assets.Create<Data::MineralGenerationRules>("MineralRules", [](Data::MineralGenerationRules& r) {
        r.minNumberOfMinerals = 1;
        r.maxNumberOfMinerals = 3;
        r.minDistanceBetweenMinerals = 1.5f;
        // The three chances add up to 100; keep that sum when changing one of them.
        r.chanceToGenerateLowIncomeMineral = 50.0f;
        r.chanceToGenerateMediumIncomeMineral = 40.0f;
        r.chanceToGenerateHighIncomeMineral = 10.0f;
      })};
  auto& zones = assets.Create<Data::EffectZoneGenerationRules>("EffectZoneRules", [](Data::EffectZoneGenerationRules& r) {
    r.zoneType = EffectZoneType::Heat;
    r.minNumberOfZones = 1;
    r.maxNumberOfZones = 2;
    r.minWidth = 2;
    r.maxWidth = 3;
    r.minHeight = 2;
    r.maxHeight = 3;
    r.minDistanceBetweenZones = 2;
  });
  setup.biome = &assets.Create<Data::BiomeConfig>("RigBiome", [&](Data::BiomeConfig& b) {
    b.biomeName = "Rig";
    b.blockTint = engine::Color{0.8f, 0.6f, 0.4f, 1.0f};
    // The zone rules are created either way, but without effectZones the biome doesn't refer to
    // them and its list stays empty.
    if (o.effectZones) b.effectZoneGenerationRules = {&zones};
  });
  setup.levelObjects = MakeLevelObjectTemplates({}, o.levelObjectData);
  return setup;
}

/// The authored content, with biome `biome` active.
GenerationSetup AuthoredSetup(engine::Engine& engine, const LevelGenerationRigOptions& o) {
  // The caller must have set content: SetupFor comes here only when it is not null.
  const GenerationContent& content = *o.content;
  GenerationSetup setup;
  setup.section = content.section;
  setup.moveSections = o.moveSections;
  setup.regenerateOnKey = o.regenerateOnKey;
  setup.groundRules = content.rules.ground;
  setup.trapRules = content.rules.traps;
  setup.mineralRules = content.rules.minerals;
  // With three biomes, 0 to 2 are accepted; -1 or 3 logs an error and leaves the biome null, while
  // the rest of the setup is still filled in.
  const bool known = o.biome >= 0 && static_cast<std::size_t>(o.biome) < content.biomes.size();
  if (!known) engine::log::Error("LevelGenerationRig: there is no biome {0}; none is active", o.biome);
  setup.biome = known ? content.biomes[static_cast<std::size_t>(o.biome)] : nullptr;
  // The pictures are the art library's; a bare engine (the tool) gets them drawn here.
  if (const Content::SpriteLibrary* library = engine.FindService<Content::SpriteLibrary>()) {
    setup.levelObjects = MakeLevelObjectTemplates(Content::LevelObjectLooksFrom(*library), o.levelObjectData);
  } else {
    setup.levelObjects =
        MakeLevelObjectTemplates(Content::LevelObjectLooksFrom(Content::SpriteLibrary::Build()), o.levelObjectData);
  }
  return setup;
}

GenerationSetup SetupFor(engine::Engine& engine, const LevelGenerationRigOptions& o) {
  return o.content != nullptr ? AuthoredSetup(engine, o) : StandInSetup(engine, o);
}

// Reuses the engine's physics when there is one, so the rig also fits an engine whose facilities
// are already installed.
engine::Physics2D& PhysicsOf(engine::Engine& engine) {
  if (engine::Physics2D* physics = engine.FindService<engine::Physics2D>()) return *physics;
  return engine.AddService<engine::Physics2D>(engine);
}

// Authored content overrides the caller's rows, columns and speed, so the stored options describe
// the section really built. Asking for 5 rows with content that has 12 leaves 12 here.
LevelGenerationRigOptions Installed(LevelGenerationRigOptions o) {
  if (o.content != nullptr) {
    o.rows = o.content->section.numberOfRows;
    o.columns = o.content->section.numberOfColumns;
    o.sectionSpeed = o.content->section.moverSpeed;
  }
  return o;
}

}  // namespace

// PhysicsOf runs in the initialiser list, so the physics service exists before the body installs
// the generator.
LevelGenerationRig::LevelGenerationRig(engine::Engine& e, LevelGenerationRigOptions o)
    : engine(e), physics(PhysicsOf(e)), options(Installed(o)) {
  const GenerationSetup setup = SetupFor(engine, options);
  // Assigns just the LevelGeneration base part, leaving engine, physics and options as initialised
  // above. It has to come before the lines below, which read the installed members.
  static_cast<LevelGeneration&>(*this) = InstallLevelGeneration(engine, setup);

  // Read back from the installed generation rules rather than from setup, whose lists may hold
  // several rules of a kind.
  groundRules = currentGenerationRules->GroundRules();
  trapRules = currentGenerationRules->TrapRules();
  mineralRules = currentGenerationRules->MineralRules();
  effectZoneRules = currentGenerationRules->EffectZoneRules();
  biome = setup.biome;
  const LevelObjectTemplates& objects = setup.levelObjects;
  // Needs at least one ground block template; the rig exposes the first as its sample.
  groundBlockPrefab = objects.groundBlocks.front();
  trapPrefab = objects.trap;
  lowIncomeMineralPrefab = objects.lowIncomeMineral;
  mediumIncomeMineralPrefab = objects.mediumIncomeMineral;
  highIncomeMineralPrefab = objects.highIncomeMineral;
  heatZonePrefab = objects.heatZone;
  slowZonePrefab = objects.slowZone;

  // The checks a scene gets when it is built.
  const std::array<engine::GameObject*, 2> roots{levelObjectPools, levelGeneration};
  // A fault does not stop construction: each one is logged and valid_ turns false, so the rig
  // still exists and its user has to look at that flag.
  for (const engine::ReferenceFault& fault : engine::ValidateTrees(roots)) {
    engine::log::Error("LevelGenerationRig: {0}", fault.Describe());
    valid_ = false;
  }
}

void LevelGenerationRig::Start(float dt) { engine.Step(dt); }

// The event itself returns nothing. The section is taken from newLevelSection as soon as Raise
// returns, so it must have been stored there during that call.
LevelSection* LevelGenerationRig::GenerateSection() {
  onGenerateNewLevelSection->Raise();
  return newLevelSection->LevelSection();
}

}  // namespace Corvane
