/*
 * Builds a level generation in an engine: shared assets first, then the holders and pool
 * initializers, then one object with the phases, the rule swappers and the listener that links
 * them. The phases hold no pointers to each other. They share records, grid sizes and pools, and
 * control passes from phase to phase through events bound on the listener. The LevelGeneration
 * value is filled along the way, and later steps read what earlier ones put in it, so the assets
 * have to exist before the pools, and the pools before the chain.
 */
#include "src/generation/GenerationInstaller.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "src/core/EffectZonePoolInitializer.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/GroundBlockPoolInitializer.h"
#include "src/core/IntVariable.h"
#include "src/core/MineralPoolInitializer.h"
#include "src/core/ObjectPool.h"
#include "src/core/Records.h"
#include "src/core/TrapPoolInitializer.h"
#include "src/core/Wiring.h"
#include "src/generation/BiomeConfig.h"
#include "src/generation/CellularAutomataGenerator.h"
#include "src/generation/CellularAutomataInitializer.h"
#include "src/generation/EffectZoneGenerationRuleSwapper.h"
#include "src/generation/EffectZoneGenerator.h"
#include "src/generation/GroundGenerationRuleSwapper.h"
#include "src/generation/GroundGenerator.h"
#include "src/generation/LevelSectionGenerator.h"
#include "src/generation/LevelSectionManager.h"
#include "src/generation/MineralGenerationRuleSwapper.h"
#include "src/generation/MineralGenerator.h"
#include "src/generation/TrapGenerationRuleSwapper.h"
#include "src/generation/TrapGenerator.h"

#include <string>

namespace Corvane {
namespace {

// The name serves as both object name and tag, so renaming a holder also changes the tag its level
// objects search for. The world creates the object, so callers keep the pointer without deleting
// it.
engine::GameObject* Holder(engine::World& world, const char* name) {
  engine::GameObject& object = world.CreateObject(name);
  object.SetTag(name);  // the level objects find their holder by this tag
  return &object;
}

// Sets the four inputs that the ground, trap, mineral and effect-zone generators have in common
// through their base. Pools, layer masks and other inputs of a single kind are left to the caller.
// No completion event is handed over here: those events travel inside the newLevelSection record.
void WireLevelObjectGenerator(LevelObjectGenerator& generator, const LevelGeneration& g) {
  generator.newLevelSection = g.newLevelSection;
  generator.currentGenerationRules = g.currentGenerationRules;
  generator.numberOfRows = g.numberOfRows;
  generator.numberOfColumns = g.numberOfColumns;
}

// Order matters inside this function: the events come first because the records created after them
// copy the event pointers out of g. A record created earlier would receive the nullptr defaults of
// LevelGeneration.
void InstallAssets(engine::Engine& engine, const GenerationSetup& setup, LevelGeneration& g) {
  engine::AssetRegistry& assets = engine.assets();
  g.onGenerateNewLevelSection = EventNamed(assets, "onGenerateNewLevelSection");
  g.onNewLevelSectionInitialized = EventNamed(assets, "onNewLevelSectionInitialized");
  g.onCellularAutomataInitialized = EventNamed(assets, "onCellularAutomataInitialized");
  g.onCellularAutomataFinishedGeneration = EventNamed(assets, "onCellularAutomataFinishedGeneration");
  g.onGroundGenerated = EventNamed(assets, "onGroundGenerated");
  g.onTrapsGenerated = EventNamed(assets, "onTrapsGenerated");
  g.onMineralsGenerated = EventNamed(assets, "onMineralsGenerated");
  g.onEffectZonesGenerated = EventNamed(assets, "onEffectZonesGenerated");
  g.onMissionTimerThresholdReached = EventNamed(assets, "onMissionTimerThresholdReached");
  g.onActiveBiomeChanged = EventNamed(assets, "onActiveBiomeChanged");

  // One record carries the completion events of the section, ground, trap, mineral and effect-zone
  // phases, so a component that holds the record can reach them without a field for each event.
  g.newLevelSection = &assets.Create<Data::NewLevelSection>("newLevelSection", [&](Data::NewLevelSection& r) {
    r.onNewLevelSectionInitialized = g.onNewLevelSectionInitialized;
    r.onGroundGenerated = g.onGroundGenerated;
    r.onTrapsGenerated = g.onTrapsGenerated;
    r.onMineralsGenerated = g.onMineralsGenerated;
    r.onEffectZonesGenerated = g.onEffectZonesGenerated;
  });
  g.cellularAutomataResult = &assets.Create<Data::CellularAutomataResult>("cellularAutomataResult");
  // The grid size becomes a shared asset: the automaton and the object generators all receive this
  // same pointer, so they work on one row count and one column count.
  g.numberOfRows = &assets.Create<Data::IntVariable>(
      "numberOfRows", [&](Data::IntVariable& v) { v.currentValue = setup.section.numberOfRows; });
  g.numberOfColumns = &assets.Create<Data::IntVariable>(
      "numberOfColumns", [&](Data::IntVariable& v) { v.currentValue = setup.section.numberOfColumns; });
  g.currentGenerationRules =
      &assets.Create<Data::CurrentGenerationRules>("currentGenerationRules", [&](Data::CurrentGenerationRules& r) {
        // Starts on the first rule of each list. With three trap rules, the record begins at
        // trapRules[0] while the trap swapper later receives all three. Calling front() on an
        // empty vector is undefined, so an empty list gives nullptr instead.
        r.groundRules = setup.groundRules.empty() ? nullptr : setup.groundRules.front();
        r.trapRules = setup.trapRules.empty() ? nullptr : setup.trapRules.front();
        r.mineralRules = setup.mineralRules.empty() ? nullptr : setup.mineralRules.front();
        // The null test has to stay first, since the second operand dereferences the biome. No
        // biome, or a biome without zone rules, leaves effectZoneRules null.
        const bool zones = setup.biome != nullptr && !setup.biome->effectZoneGenerationRules.empty();
        r.effectZoneRules = zones ? setup.biome->effectZoneGenerationRules.front() : nullptr;
      });
  g.activeBiome = &assets.Create<Data::ActiveBiome>("activeBiome", [&](Data::ActiveBiome& r) {
    r.onActiveBiomeChanged = g.onActiveBiomeChanged;
    r.biomeConfig = setup.biome;
  });

  // Creates the pool assets by name only. Each pointer is later given both to the initializer in
  // InstallPools and to the generator that uses that pool in InstallChain, and the two must match
  // for a generator to find its objects.
  const auto pool = [&](const char* name) { return &assets.Create<Data::ObjectPool>(name); };
  g.groundBlockPool = pool("groundBlockPool");
  g.trapPool = pool("trapPool");
  g.lowIncomeMineralPool = pool("lowIncomeMineralPool");
  g.mediumIncomeMineralPool = pool("mediumIncomeMineralPool");
  g.highIncomeMineralPool = pool("highIncomeMineralPool");
  g.heatZonePool = pool("heatZonePool");
  g.slowZonePool = pool("slowZonePool");
}

// Needs the pool assets already stored in g. It only creates the holders and wires the
// initializers; the pools themselves are filled in the first frame, so they can't be relied on
// when this returns.
void InstallPools(engine::World& world, const LevelObjectTemplates& objects, LevelGeneration& g) {
  g.groundBlockHolder = Holder(world, "GroundBlockHolder");
  g.trapHolder = Holder(world, "TrapHolder");
  g.mineralHolder = Holder(world, "MineralHolder");
  g.effectZoneHolder = Holder(world, "EffectZoneHolder");

  g.levelObjectPools = &world.CreateObject("LevelObjectPools");
  engine::GameObject& pools = *g.levelObjectPools;
  auto& ground = pools.AddComponent<GroundBlockPoolInitializer>();
  ground.groundBlockPool = g.groundBlockPool;
  ground.groundBlockPrefabs = objects.groundBlocks;
  auto& traps = pools.AddComponent<TrapPoolInitializer>();
  traps.trapPool = g.trapPool;
  traps.trapPrefab = objects.trap;
  auto& minerals = pools.AddComponent<MineralPoolInitializer>();
  minerals.lowIncomeMineralPool = g.lowIncomeMineralPool;
  minerals.mediumIncomeMineralPool = g.mediumIncomeMineralPool;
  minerals.highIncomeMineralPool = g.highIncomeMineralPool;
  minerals.lowIncomeMineralPrefab = objects.lowIncomeMineral;
  minerals.mediumIncomeMineralPrefab = objects.mediumIncomeMineral;
  minerals.highIncomeMineralPrefab = objects.highIncomeMineral;
  auto& zones = pools.AddComponent<EffectZonePoolInitializer>();
  zones.heatZonePool = g.heatZonePool;
  zones.slowZonePool = g.slowZonePool;
  zones.heatZonePrefab = objects.heatZone;
  zones.slowZonePrefab = objects.slowZone;
}

// Needs g.sectionPrefab and everything InstallAssets stored. Components are added first, then the
// listener is bound to them by reference, so each component must exist before its Bind call.
void InstallChain(engine::World& world, const GenerationSetup& setup, LevelGeneration& g) {
  // Authored on an inactive object and woken together.
  g.levelGeneration = &world.CreateObject("LevelGeneration");
  engine::GameObject& object = *g.levelGeneration;
  // AddComponent returns before the fields are assigned, so a component waking at that moment
  // would see them unset. Keeping the object inactive delays waking until the wiring is complete.
  object.SetActive(false);

  g.manager = &object.AddComponent<LevelSectionManager>();
  g.manager->newLevelSection = g.newLevelSection;
  g.manager->onGenerateNewLevelSection = g.onGenerateNewLevelSection;
  // Activating the object at the end doesn't enable this component. The caller enables it once the
  // pools are filled, and that starts the stream.
  g.manager->SetEnabled(false);

  g.sectionGenerator = &object.AddComponent<LevelSectionGenerator>();
  g.sectionGenerator->newLevelSection = g.newLevelSection;
  g.sectionGenerator->sectionPrefab = g.sectionPrefab;

  g.automatonInitializer = &object.AddComponent<CellularAutomataInitializer>();
  // The same result record goes to the initializer, the automaton generator and the ground
  // generator. It is how the cell grid passes between these phases, as the events only signal that
  // a phase is done.
  g.automatonInitializer->cellularAutomataResult = g.cellularAutomataResult;
  g.automatonInitializer->numberOfRows = g.numberOfRows;
  g.automatonInitializer->numberOfColumns = g.numberOfColumns;
  g.automatonInitializer->onCellularAutomataInitialized = g.onCellularAutomataInitialized;
  g.automatonInitializer->regenerateOnKey = setup.regenerateOnKey;

  g.automatonGenerator = &object.AddComponent<CellularAutomataGenerator>();
  g.automatonGenerator->cellularAutomataResult = g.cellularAutomataResult;
  g.automatonGenerator->currentGenerationRules = g.currentGenerationRules;
  g.automatonGenerator->numberOfRows = g.numberOfRows;
  g.automatonGenerator->numberOfColumns = g.numberOfColumns;
  g.automatonGenerator->onCellularAutomataFinishedGeneration = g.onCellularAutomataFinishedGeneration;
  // Unlike the row and column counts, this is copied as a plain value, so it isn't shared through
  // an asset.
  g.automatonGenerator->numberOfGenerations = setup.section.numberOfGenerations;

  g.groundGenerator = &object.AddComponent<GroundGenerator>();
  WireLevelObjectGenerator(*g.groundGenerator, g);
  g.groundGenerator->groundBlockPool = g.groundBlockPool;
  g.groundGenerator->cellularAutomataResult = g.cellularAutomataResult;
  g.groundGenerator->activeBiome = g.activeBiome;

  g.trapGenerator = &object.AddComponent<TrapGenerator>();
  WireLevelObjectGenerator(*g.trapGenerator, g);
  g.trapGenerator->trapPool = g.trapPool;
  g.trapGenerator->trapLayerMask = engine::LayerMask::FromNames({"Trap"});

  g.mineralGenerator = &object.AddComponent<MineralGenerator>();
  WireLevelObjectGenerator(*g.mineralGenerator, g);
  g.mineralGenerator->lowIncomeMineralPool = g.lowIncomeMineralPool;
  g.mineralGenerator->mediumIncomeMineralPool = g.mediumIncomeMineralPool;
  g.mineralGenerator->highIncomeMineralPool = g.highIncomeMineralPool;
  g.mineralGenerator->mineralLayerMask = engine::LayerMask::FromNames({"Mineral"});

  g.effectZoneGenerator = &object.AddComponent<EffectZoneGenerator>();
  WireLevelObjectGenerator(*g.effectZoneGenerator, g);
  g.effectZoneGenerator->heatZonePool = g.heatZonePool;
  g.effectZoneGenerator->slowZonePool = g.slowZonePool;
  g.effectZoneGenerator->effectZoneLayerMask = engine::LayerMask::FromNames({"EffectZone"});

  g.groundRuleSwapper = &object.AddComponent<GroundGenerationRuleSwapper>();
  g.groundRuleSwapper->currentGenerationRules = g.currentGenerationRules;
  // The swapper receives the whole list and the shared record it writes the current choice to. The
  // generators read that record, so a step reaches them without any rewiring.
  g.groundRuleSwapper->groundGenerationRules = setup.groundRules;
  g.trapRuleSwapper = &object.AddComponent<TrapGenerationRuleSwapper>();
  g.trapRuleSwapper->currentGenerationRules = g.currentGenerationRules;
  g.trapRuleSwapper->trapGenerationRules = setup.trapRules;
  g.mineralRuleSwapper = &object.AddComponent<MineralGenerationRuleSwapper>();
  g.mineralRuleSwapper->currentGenerationRules = g.currentGenerationRules;
  g.mineralRuleSwapper->mineralGenerationRules = setup.mineralRules;
  g.effectZoneRuleSwapper = &object.AddComponent<EffectZoneGenerationRuleSwapper>();
  g.effectZoneRuleSwapper->currentGenerationRules = g.currentGenerationRules;
  // This swapper takes the active biome instead of a list from the setup, because zone rules
  // belong to the biome and change with it.
  g.effectZoneRuleSwapper->activeBiome = g.activeBiome;

  // Every binding of the generation, in one table.
  auto& listener = object.AddComponent<Events::GameEventListener>();
  g.chainListener = &listener;
  // Each binding starts a phase on the event that ends the one before it. Removing or misdirecting
  // one stops the chain there, and the section never reaches AddNewSection.
  Bind(listener, g.onGenerateNewLevelSection,
       Call(*g.sectionGenerator, CORVANE_OP(LevelSectionGenerator, GenerateSection)));
  Bind(listener, g.onNewLevelSectionInitialized,
       Call(*g.automatonInitializer, CORVANE_OP(CellularAutomataInitializer, InitializeCells)));
  Bind(listener, g.onCellularAutomataInitialized,
       Call(*g.automatonGenerator, CORVANE_OP(CellularAutomataGenerator, Generate)));
  Bind(listener, g.onCellularAutomataFinishedGeneration, Call(*g.groundGenerator, CORVANE_OP(GroundGenerator, Generate)));
  Bind(listener, g.onGroundGenerated, Call(*g.trapGenerator, CORVANE_OP(TrapGenerator, Generate)));
  Bind(listener, g.onTrapsGenerated, Call(*g.mineralGenerator, CORVANE_OP(MineralGenerator, Generate)));
  Bind(listener, g.onMineralsGenerated, Call(*g.effectZoneGenerator, CORVANE_OP(EffectZoneGenerator, Generate)));
  // Closes the loop: the manager, which also holds the event that requests a section, gets control
  // back once the last phase is done.
  Bind(listener, g.onEffectZonesGenerated, Call(*g.manager, CORVANE_OP(LevelSectionManager, AddNewSection)));
  // Collects four calls in one response, so a single threshold event advances the ground, trap,
  // mineral and effect-zone rules together. The response is moved into the binding and shouldn't
  // be used afterwards.
  engine::Response step;
  step.Add(*g.groundRuleSwapper, CORVANE_OP(GroundGenerationRuleSwapper, SetNextRule));
  step.Add(*g.trapRuleSwapper, CORVANE_OP(TrapGenerationRuleSwapper, SetNextRule));
  step.Add(*g.mineralRuleSwapper, CORVANE_OP(MineralGenerationRuleSwapper, SetNextRule));
  step.Add(*g.effectZoneRuleSwapper, CORVANE_OP(EffectZoneGenerationRuleSwapper, SetNextRule));
  Bind(listener, g.onMissionTimerThresholdReached, std::move(step));
  // Only the effect-zone swapper reacts to a biome change. The ground, trap and mineral lists come
  // from the setup and keep their current step.
  Bind(listener, g.onActiveBiomeChanged,
       Call(*g.effectZoneRuleSwapper, CORVANE_OP(EffectZoneGenerationRuleSwapper, Reset)));
  // Must stay last, after every field and binding is in place, since this wakes the components.
  object.SetActive(true);
}

}  // namespace

// Runs the steps in dependency order, each adding to the same g, and returns it by value. The
// setup is only read.
LevelGeneration InstallLevelGeneration(engine::Engine& engine, const GenerationSetup& setup) {
  // Looks for the service first, so an engine that already has physics keeps its own instance.
  if (engine.FindService<engine::Physics2D>() == nullptr) engine.AddService<engine::Physics2D>(engine);
  LevelGeneration g;
  // Made before InstallChain, which copies this template into the section generator.
  g.sectionPrefab = setup.section.SectionTemplate(setup.moveSections);
  InstallAssets(engine, setup, g);
  InstallPools(engine.world(), setup.levelObjects, g);
  InstallChain(engine.world(), setup, g);
  return g;
}

}  // namespace Corvane
