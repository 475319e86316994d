/*
 * Builds a working level generation setup inside an engine: events, records, rules, pools and
 * templates first, then the holders and pool initializers, and last one object with the manager,
 * generators and swappers. The generators never call each other here; a single listener ties the
 * event that ends one phase to the method that runs the next. The data travels beside the events,
 * in the shared section record, automaton result and current rules. GenerateSection sets off that
 * chain by raising its first event and then reads the section from the record.
 */
#include "src/generation/LevelGenerationRig.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/EffectZonePoolInitializer.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/GroundBlockPoolInitializer.h"
#include "src/core/IntVariable.h"
#include "src/core/LevelObjectDisabler.h"
#include "src/core/MineralPoolInitializer.h"
#include "src/core/ObjectPool.h"
#include "src/core/Records.h"
#include "src/core/TrapPoolInitializer.h"
#include "src/generation/BiomeConfig.h"
#include "src/generation/CellularAutomataGenerator.h"
#include "src/generation/CellularAutomataInitializer.h"
#include "src/generation/EffectZoneGenerationRuleSwapper.h"
#include "src/generation/EffectZoneGenerationRules.h"
#include "src/generation/EffectZoneGenerator.h"
#include "src/generation/GroundGenerationRuleSwapper.h"
#include "src/generation/GroundGenerationRules.h"
#include "src/generation/GroundGenerator.h"
#include "src/generation/LevelSection.h"
#include "src/generation/LevelSectionGenerator.h"
#include "src/generation/LevelSectionManager.h"
#include "src/generation/MineralGenerationRuleSwapper.h"
#include "src/generation/MineralGenerationRules.h"
#include "src/generation/MineralGenerator.h"
#include "src/generation/TrapGenerationRuleSwapper.h"
#include "src/generation/TrapGenerationRules.h"
#include "src/generation/TrapGenerator.h"
#include "src/generation/TransformMover.h"
#include "src/mission/BlockData.h"
#include "src/mission/EffectZone.h"
#include "src/mission/Mine.h"
#include "src/mission/Mineral.h"

namespace Corvane {
namespace {

// Reuses a physics service that is already registered, so a rig built in such an engine shares it
// with the rest; otherwise it registers one. The constructor calls this in its initializer list,
// ahead of everything its body creates.
engine::Physics2D& EnsurePhysics(engine::Engine& engine) {
  if (engine::Physics2D* physics = engine.FindService<engine::Physics2D>()) return *physics;
  return engine.AddService<engine::Physics2D>(engine);
}

// A pooled level object: a 1×1 box on layer, a renderer and its kind's component.
template <class Kind>
engine::Template LevelObjectTemplate(std::string name, std::string_view layer, std::string tag,
                                     void (*extra)(engine::GameObject&) = nullptr) {
  // The layer name is resolved here because the function below runs later, whenever an object is
  // built, and the characters behind the view may be gone by then. The tag is captured as an owned
  // string for the same reason.
  const int layerIndex = engine::LayerMask::NameToLayer(layer);
  return engine::Template(std::move(name), [layerIndex, tag, extra](engine::GameObject& root) {
    root.SetLayer(layerIndex);
    root.SetTag(tag);
    root.AddComponent<engine::BoxCollider2D>();
    root.AddComponent<engine::SpriteRenderer>();
    root.AddComponent<Kind>();
    // Runs last so that it can find the components added above; the zone templates fetch their
    // EffectZone here and would get none if this came earlier.
    if (extra != nullptr) extra(root);
  });
}

}  // namespace

// The order of the steps matters: assets are filled with pointers to others created above them, so
// events come before the records that raise them, and rules before the record and biome that refer
// to them. The registry holds the assets; the rig keeps plain pointers to them.
LevelGenerationRig::LevelGenerationRig(engine::Engine& e, LevelGenerationRigOptions o)
    : engine(e), physics(EnsurePhysics(e)), options(o) {
  engine::AssetRegistry& assets = engine.assets();
  engine::World& world = engine.world();
  const auto event = [&](const char* name) { return &assets.Create<Events::GameEvent>(name); };

  onGenerateNewLevelSection = event("onGenerateNewLevelSection");
  onNewLevelSectionInitialized = event("onNewLevelSectionInitialized");
  onCellularAutomataInitialized = event("onCellularAutomataInitialized");
  onCellularAutomataFinishedGeneration = event("onCellularAutomataFinishedGeneration");
  onGroundGenerated = event("onGroundGenerated");
  onTrapsGenerated = event("onTrapsGenerated");
  onMineralsGenerated = event("onMineralsGenerated");
  onEffectZonesGenerated = event("onEffectZonesGenerated");
  onMissionTimerThresholdReached = event("onMissionTimerThresholdReached");
  onActiveBiomeChanged = event("onActiveBiomeChanged");

  // Publishing a section with a phase raises the matching event from this record, as
  // GenerationPhase::Ground raises onGroundGenerated. The two automaton events are absent because
  // they are given to the automaton components directly.
  newLevelSection = &assets.Create<Data::NewLevelSection>("newLevelSection", [&](Data::NewLevelSection& r) {
    r.onNewLevelSectionInitialized = onNewLevelSectionInitialized;
    r.onGroundGenerated = onGroundGenerated;
    r.onTrapsGenerated = onTrapsGenerated;
    r.onMineralsGenerated = onMineralsGenerated;
    r.onEffectZonesGenerated = onEffectZonesGenerated;
  });
  cellularAutomataResult = &assets.Create<Data::CellularAutomataResult>("cellularAutomataResult");
  numberOfRows = &assets.Create<Data::IntVariable>("numberOfRows", [&](Data::IntVariable& v) { v.currentValue = o.rows; });
  numberOfColumns =
      &assets.Create<Data::IntVariable>("numberOfColumns", [&](Data::IntVariable& v) { v.currentValue = o.columns; });

  groundRules = &assets.Create<Data::GroundGenerationRules>("GroundRules", [](Data::GroundGenerationRules& r) {
    // A cell with 5 to 8 ground neighbours becomes ground, and one with exactly 4 keeps its state.
    // The 5 in the second value has no effect, since birth is tested first; 0 to 3 neighbours
    // match neither value.
    r.Init(5678, 45);
  });
  trapRules = &assets.Create<Data::TrapGenerationRules>("TrapRules", [](Data::TrapGenerationRules& r) {
    r.minNumberOfTraps = 1;
    r.maxNumberOfTraps = 2;
    r.minDistanceBetweenTraps = 2.0f;
  });
  mineralRules = &assets.Create<Data::MineralGenerationRules>("MineralRules", [](Data::MineralGenerationRules& r) {
    r.minNumberOfMinerals = 1;
    r.maxNumberOfMinerals = 3;
    r.minDistanceBetweenMinerals = 1.5f;
    // The chances of the three kinds add up to 100: 50 + 40 + 10.
    r.chanceToGenerateLowIncomeMineral = 50.0f;
    r.chanceToGenerateMediumIncomeMineral = 40.0f;
    r.chanceToGenerateHighIncomeMineral = 10.0f;
  });
  effectZoneRules =
      &assets.Create<Data::EffectZoneGenerationRules>("EffectZoneRules", [](Data::EffectZoneGenerationRules& r) {
        r.zoneType = EffectZoneType::Heat;
        r.minNumberOfZones = 1;
        r.maxNumberOfZones = 2;
        r.minWidth = 2;
        r.maxWidth = 3;
        r.minHeight = 2;
        r.maxHeight = 3;
        r.minDistanceBetweenZones = 2;
      });
  // Filled at once, so there are rules in force even before the swappers' first frame. The ground
  // swapper's Reset then writes the same rule again, as its list below starts with it.
  currentGenerationRules =
      &assets.Create<Data::CurrentGenerationRules>("currentGenerationRules", [&](Data::CurrentGenerationRules& r) {
        r.groundRules = groundRules;
        r.trapRules = trapRules;
        r.mineralRules = mineralRules;
        // The option is applied here and again in the biome's rule list below. Both are needed
        // because the effect zone swapper is given the active biome instead of a list of its own.
        r.effectZoneRules = o.effectZones ? effectZoneRules : nullptr;
      });
  biome = &assets.Create<Data::BiomeConfig>("RigBiome", [&](Data::BiomeConfig& b) {
    b.biomeName = "Rig";
    // Differs from the white that the ground generator falls back to without a biome, so a block's
    // colour shows whether the biome was used.
    b.blockTint = engine::Color{0.8f, 0.6f, 0.4f, 1.0f};
    if (o.effectZones) b.effectZoneGenerationRules = {effectZoneRules};
  });
  activeBiome = &assets.Create<Data::ActiveBiome>("activeBiome", [&](Data::ActiveBiome& r) {
    r.onActiveBiomeChanged = onActiveBiomeChanged;
    // Assigning the field directly raises no onActiveBiomeChanged; nothing is bound to that event
    // yet.
    r.biomeConfig = biome;
  });

  // Only the pool assets are made here; the initializers further down pair them with their
  // templates.
  const auto pool = [&](const char* name) { return &assets.Create<Data::ObjectPool>(name); };
  groundBlockPool = pool("groundBlockPool");
  trapPool = pool("trapPool");
  lowIncomeMineralPool = pool("lowIncomeMineralPool");
  mediumIncomeMineralPool = pool("mediumIncomeMineralPool");
  highIncomeMineralPool = pool("highIncomeMineralPool");
  heatZonePool = pool("heatZonePool");
  slowZonePool = pool("slowZonePool");

  // Templates.
  groundBlockPrefab = LevelObjectTemplate<BlockData>("GroundBlock", "Ground", "Ground", [](engine::GameObject& root) {
    root.AddComponent<LevelObjectDisabler>();
  });
  trapPrefab = LevelObjectTemplate<Mine>("Mine", "Trap", "Trap");
  lowIncomeMineralPrefab = LevelObjectTemplate<Mineral>("LowIncomeMineral", "Mineral", "Mineral");
  mediumIncomeMineralPrefab = LevelObjectTemplate<Mineral>("MediumIncomeMineral", "Mineral", "Mineral");
  highIncomeMineralPrefab = LevelObjectTemplate<Mineral>("HighIncomeMineral", "Mineral", "Mineral");
  heatZonePrefab = LevelObjectTemplate<EffectZone>("HeatZone", "EffectZone", "Untagged", [](engine::GameObject& root) {
    // Both zone templates add the same component, so this type is what sets them apart. It has to
    // agree with the pool the template is paired with below, or the heat pool would hand out slow
    // zones.
    root.GetComponent<EffectZone>()->SetZoneType(EffectZoneType::Heat);
  });
  slowZonePrefab = LevelObjectTemplate<EffectZone>("SlowZone", "EffectZone", "Untagged", [](engine::GameObject& root) {
    root.GetComponent<EffectZone>()->SetZoneType(EffectZoneType::Slow);
  });
  // Rows count downwards from the section's origin, one unit each, so the last lies rows - 1 below
  // it: 10 rows give -9.
  const float lowestRow = -static_cast<float>(o.rows - 1);
  // Copied into locals because the template's function can run after this constructor has
  // returned, when the parameter no longer exists.
  const bool moveSections = o.moveSections;
  const float speed = o.sectionSpeed;
  sectionPrefab = engine::Template("LevelSection", [lowestRow, moveSections, speed](engine::GameObject& root) {
    auto& section = root.AddComponent<LevelSection>();
    // Made as a child of the section with a local position, so it moves along with the section.
    // Since this runs for each section built, each one points at its own marker.
    engine::GameObject& marker = root.world().CreateObject("LowestRowMarker", &root);
    marker.transform().SetLocalPosition({0.0f, lowestRow, 0.0f});
    section.lowestRowMarker = &marker;
    if (moveSections) root.AddComponent<TransformMover>().speed = speed;
  });

  // Holders.
  const auto holder = [&](const char* name, std::string_view tag) {
    // The tags come from constants of the pooled kinds' own classes, which keeps the spelling in
    // one place. The holders are created before the initializers, so a lookup by tag during pool
    // filling can find them.
    engine::GameObject& object = world.CreateObject(name);
    object.SetTag(std::string(tag));
    return &object;
  };
  groundBlockHolder = holder("GroundBlockHolder", BlockData::HolderTagName);
  trapHolder = holder("TrapHolder", Mine::HolderTagName);
  mineralHolder = holder("MineralHolder", Mineral::HolderTagName);
  effectZoneHolder = holder("EffectZoneHolder", EffectZone::HolderTagName);

  // Pool initializers.
  engine::GameObject& pools = world.CreateObject("LevelObjectPools");
  auto& groundInit = pools.AddComponent<GroundBlockPoolInitializer>();
  groundInit.groundBlockPool = groundBlockPool;
  // The ground initializer takes a list of templates, here with one entry; the other initializers
  // take one template per pool.
  groundInit.groundBlockPrefabs = {groundBlockPrefab};
  auto& trapInit = pools.AddComponent<TrapPoolInitializer>();
  trapInit.trapPool = trapPool;
  trapInit.trapPrefab = trapPrefab;
  auto& mineralInit = pools.AddComponent<MineralPoolInitializer>();
  mineralInit.lowIncomeMineralPool = lowIncomeMineralPool;
  mineralInit.mediumIncomeMineralPool = mediumIncomeMineralPool;
  mineralInit.highIncomeMineralPool = highIncomeMineralPool;
  mineralInit.lowIncomeMineralPrefab = lowIncomeMineralPrefab;
  mineralInit.mediumIncomeMineralPrefab = mediumIncomeMineralPrefab;
  mineralInit.highIncomeMineralPrefab = highIncomeMineralPrefab;
  auto& zoneInit = pools.AddComponent<EffectZonePoolInitializer>();
  zoneInit.heatZonePool = heatZonePool;
  zoneInit.slowZonePool = slowZonePool;
  zoneInit.heatZonePrefab = heatZonePrefab;
  zoneInit.slowZonePrefab = slowZonePrefab;

  // The stream, the chain and the swappers, authored on an inactive object and
  // woken together.
  levelGeneration = &world.CreateObject("LevelGeneration");
  // Nothing added below wakes until the SetActive(true) at the end of the constructor, when the
  // references and event bindings are complete. New components belong between these two calls.
  levelGeneration->SetActive(false);
  manager = &levelGeneration->AddComponent<LevelSectionManager>();
  manager->newLevelSection = newLevelSection;
  manager->onGenerateNewLevelSection = onGenerateNewLevelSection;
  // Disabled, the manager gets no per-frame updates and so does not ask for sections by itself;
  // they come from GenerateSection. The listener can still call AddNewSection, because disabling a
  // component does not block direct calls.
  manager->SetEnabled(false);

  sectionGenerator = &levelGeneration->AddComponent<LevelSectionGenerator>();
  sectionGenerator->newLevelSection = newLevelSection;
  sectionGenerator->sectionPrefab = sectionPrefab;

  automatonInitializer = &levelGeneration->AddComponent<CellularAutomataInitializer>();
  automatonInitializer->cellularAutomataResult = cellularAutomataResult;
  automatonInitializer->numberOfRows = numberOfRows;
  automatonInitializer->numberOfColumns = numberOfColumns;
  automatonInitializer->onCellularAutomataInitialized = onCellularAutomataInitialized;

  // Shares the result record and both size variables with the initializer and the ground
  // generator. They must agree on the number of columns, because a cell's index is row x columns +
  // column.
  automatonGenerator = &levelGeneration->AddComponent<CellularAutomataGenerator>();
  automatonGenerator->cellularAutomataResult = cellularAutomataResult;
  automatonGenerator->currentGenerationRules = currentGenerationRules;
  automatonGenerator->numberOfRows = numberOfRows;
  automatonGenerator->numberOfColumns = numberOfColumns;
  automatonGenerator->onCellularAutomataFinishedGeneration = onCellularAutomataFinishedGeneration;

  // Sets the fields inherited from LevelObjectGenerator; taking the base type lets one helper
  // serve all four generators. Pools, masks and other fields of their own are set after each call.
  const auto levelObjectGenerator = [&](LevelObjectGenerator& g) {
    g.newLevelSection = newLevelSection;
    g.currentGenerationRules = currentGenerationRules;
    g.numberOfRows = numberOfRows;
    g.numberOfColumns = numberOfColumns;
  };
  groundGenerator = &levelGeneration->AddComponent<GroundGenerator>();
  levelObjectGenerator(*groundGenerator);
  groundGenerator->groundBlockPool = groundBlockPool;
  groundGenerator->cellularAutomataResult = cellularAutomataResult;
  groundGenerator->activeBiome = activeBiome;

  trapGenerator = &levelGeneration->AddComponent<TrapGenerator>();
  levelObjectGenerator(*trapGenerator);
  trapGenerator->trapPool = trapPool;
  // Names the layer the mine template puts its objects on, so the mask selects traps and leaves
  // out ground, minerals and zones. The mineral and effect zone masks are paired with their
  // templates in the same way; a layer renamed in one place must be renamed in the other.
  trapGenerator->trapLayerMask = engine::LayerMask::FromNames({"Trap"});

  mineralGenerator = &levelGeneration->AddComponent<MineralGenerator>();
  levelObjectGenerator(*mineralGenerator);
  mineralGenerator->lowIncomeMineralPool = lowIncomeMineralPool;
  mineralGenerator->mediumIncomeMineralPool = mediumIncomeMineralPool;
  mineralGenerator->highIncomeMineralPool = highIncomeMineralPool;
  mineralGenerator->mineralLayerMask = engine::LayerMask::FromNames({"Mineral"});

  effectZoneGenerator = &levelGeneration->AddComponent<EffectZoneGenerator>();
  levelObjectGenerator(*effectZoneGenerator);
  effectZoneGenerator->heatZonePool = heatZonePool;
  effectZoneGenerator->slowZonePool = slowZonePool;
  effectZoneGenerator->effectZoneLayerMask = engine::LayerMask::FromNames({"EffectZone"});

  groundRuleSwapper = &levelGeneration->AddComponent<GroundGenerationRuleSwapper>();
  groundRuleSwapper->currentGenerationRules = currentGenerationRules;
  // With a single rule the first threshold already passes the end: the index goes from 0 to 1,
  // which is not below the size of 1, so the swapper disables itself and this rule stays in force.
  groundRuleSwapper->groundGenerationRules = {groundRules};
  trapRuleSwapper = &levelGeneration->AddComponent<TrapGenerationRuleSwapper>();
  trapRuleSwapper->currentGenerationRules = currentGenerationRules;
  trapRuleSwapper->trapGenerationRules = {trapRules};
  mineralRuleSwapper = &levelGeneration->AddComponent<MineralGenerationRuleSwapper>();
  mineralRuleSwapper->currentGenerationRules = currentGenerationRules;
  mineralRuleSwapper->mineralGenerationRules = {mineralRules};
  effectZoneRuleSwapper = &levelGeneration->AddComponent<EffectZoneGenerationRuleSwapper>();
  effectZoneRuleSwapper->currentGenerationRules = currentGenerationRules;
  effectZoneRuleSwapper->activeBiome = activeBiome;

  auto& listener = levelGeneration->AddComponent<Events::GameEventListener>();
  chainListener = &listener;
  // Appends to the listener while its object is still inactive, so it wakes with the full list.
  const auto bind = [&](Events::GameEvent* e, engine::Response response) {
    listener.Listeners.emplace_back(e, std::move(response));
  };
  // The target is taken by reference so that the response is bound to the component itself and not
  // to a copy.
  const auto call = [](auto& target, auto op) {
    engine::Response r;
    r.Add(target, op);
    return r;
  };
  // These bindings are the whole chain, in running order. Leaving one out stops a section at that
  // phase, and swapping two runs a phase before its input exists: the ground phase, for instance,
  // needs the finished grid and stores the cells in the section before traps are placed.
  bind(onGenerateNewLevelSection, call(*sectionGenerator, &LevelSectionGenerator::GenerateSection));
  bind(onNewLevelSectionInitialized, call(*automatonInitializer, &CellularAutomataInitializer::InitializeCells));
  bind(onCellularAutomataInitialized, call(*automatonGenerator, &CellularAutomataGenerator::Generate));
  bind(onCellularAutomataFinishedGeneration, call(*groundGenerator, &GroundGenerator::Generate));
  bind(onGroundGenerated, call(*trapGenerator, &TrapGenerator::Generate));
  bind(onTrapsGenerated, call(*mineralGenerator, &MineralGenerator::Generate));
  // Bound even when the options leave zones out, because onEffectZonesGenerated is what leads to
  // AddNewSection; without this phase the manager would not receive the section.
  bind(onMineralsGenerated, call(*effectZoneGenerator, &EffectZoneGenerator::Generate));
  bind(onEffectZonesGenerated, call(*manager, &LevelSectionManager::AddNewSection));
  // One response steps all four swappers, so ground, traps, minerals and zones move on at the same
  // threshold.
  engine::Response step;
  step.Add(*groundRuleSwapper, &GroundGenerationRuleSwapper::SetNextRule);
  step.Add(*trapRuleSwapper, &TrapGenerationRuleSwapper::SetNextRule);
  step.Add(*mineralRuleSwapper, &MineralGenerationRuleSwapper::SetNextRule);
  step.Add(*effectZoneRuleSwapper, &EffectZoneGenerationRuleSwapper::SetNextRule);
  bind(onMissionTimerThresholdReached, std::move(step));
  // A new biome restarts only the zone rules, which depend on it; the other three swappers keep
  // their place in their own lists.
  bind(onActiveBiomeChanged, call(*effectZoneRuleSwapper, &EffectZoneGenerationRuleSwapper::Reset));
  levelGeneration->SetActive(true);
}

// Runs one engine step, which gives the components their first frame; that is when the swappers'
// Start calls Reset.
void LevelGenerationRig::Start(float dt) { engine.Step(dt); }

// Relies on the bound responses running inside Raise, so that the phases are over when the record
// is read. The record holds one current section, so keep the returned pointer if an earlier
// section is still needed after another call.
LevelSection* LevelGenerationRig::GenerateSection() {
  onGenerateNewLevelSection->Raise();
  return newLevelSection->LevelSection();
}

}  // namespace Corvane
