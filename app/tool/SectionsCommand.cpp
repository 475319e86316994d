/*
 * Generates level sections with the game's own rules and draws each as text, with a summary of its
 * blocks, traps, minerals and zones. RunSections loads the content, builds the generation rig and
 * advances the rules to the asked step, then hangs a listener on the event that ends a section's
 * generation. Only after that does it enable the section manager and step the engine, so that the
 * listener sees the first section too. Each section is printed inside that event, while it is
 * fresh. Errors logged on the way are captured and reported on err.
 */
#include "app/tool/SectionsCommand.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "content/generation/GenerationContentFiles.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Layers.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"
#include "src/core/Records.h"
#include "src/generation/BiomeConfig.h"
#include "src/generation/EffectZoneGenerationRules.h"
#include "src/generation/GroundGenerationRules.h"
#include "content/generation/LevelGenerationRig.h"
#include "src/generation/LevelSection.h"
#include "src/generation/LevelSectionManager.h"
#include "src/generation/MineralGenerationRules.h"
#include "src/generation/TrapGenerationRules.h"
#include "src/mission/EffectZone.h"

namespace Corvane::Tool {
namespace {

constexpr float kStep = 1.0f / 30.0f;
constexpr std::string_view kBlockPrefix = "GroundBlock";

// substr stops at the end of the text, so a name shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

/// One character for the object in a cell ('\0' for none).
char CellCharacter(const engine::GameObject* object) {
  // An inactive object counts as an empty cell, since it takes no part in the level.
  if (object == nullptr || !object->ActiveInHierarchy()) return '\0';
  const std::string& name = object->Name();
  if (StartsWith(name, kBlockPrefix)) {  // "GroundBlockA17": family A, copy 17
    const char family = name.size() > kBlockPrefix.size() ? name[kBlockPrefix.size()] : 'A';
    // Family A is shown as 1 and C as 3. A block whose name ends at the prefix, or goes on with
    // something other than A to I, is shown as 1 too.
    return family >= 'A' && family <= 'I' ? static_cast<char>('1' + (family - 'A')) : '1';
  }
  if (StartsWith(name, "Mine")) return 'X';
  if (StartsWith(name, "LowIncomeMineral")) return 'L';
  if (StartsWith(name, "MediumIncomeMineral")) return 'M';
  if (StartsWith(name, "HighIncomeMineral")) return 'H';
  return '?';
}

// A kind of rule that is not set is left out of the text, except for zones, whose absence is
// spelled out.
std::string Describe(const Data::CurrentGenerationRules& rules) {
  std::string text;
  if (const auto* g = rules.GroundRules()) {
    text += fmt::format("ground birth {0} continue {1}", g->BirthConditions(), g->CondinueConditions());
  }
  if (const auto* t = rules.TrapRules()) {
    text += fmt::format("; traps {0}-{1} apart {2}", t->MinNumberOfTraps(), t->MaxNumberOfTraps(),
                        t->MinDistanceBetweenTraps());
  }
  if (const auto* m = rules.MineralRules()) {
    text += fmt::format("; minerals {0} apart {1} (high < {2}, medium < {3})", m->MaxNumberOfMinerals(),
                        m->MinDistanceBetweenMinerals(), m->ChanceToGenerateHighIncomeMineral(),
                        m->ChanceToGenerateMediumIncomeMineral());
  }
  if (const auto* z = rules.EffectZoneRules()) {
    text += fmt::format("; {0} zones {1}-{2} of {3}-{4} x {5}-{6}",
                        z->ZoneType() == EffectZoneType::Heat ? "heat" : "slow", z->MinNumberOfZones(),
                        z->MaxNumberOfZones(), z->MinWidth(), z->MaxWidth(), z->MinHeight(), z->MaxHeight());
  } else {
    text += "; no zones";
  }
  return text;
}

/// Prints a freshly generated section: its grid, then a count line.
void PrintSection(std::ostream& out, int index, const LevelSection& section, int rows, int columns) {
  // Every cell starts as '.', and the zone pass below relies on that to tell which cells are still
  // free.
  std::vector<std::string> grid(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), '.'));
  const engine::Vector3 origin = section.transform().Position();
  int traps = 0;
  int minerals = 0;
  int blocks = 0;
  const std::vector<LevelSectionCell>& cells = section.Cells();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const auto i = static_cast<std::size_t>(r * columns + c);
      // A section with fewer cells than rows x columns leaves the remainder empty instead of
      // reading past the end.
      const char shown = i < cells.size() ? CellCharacter(cells[i].connectedObject.Get()) : '\0';
      if (shown == '\0') continue;
      grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = shown;
      if (shown == 'X')
        ++traps;
      else if (shown == 'L' || shown == 'M' || shown == 'H')
        ++minerals;
      else
        ++blocks;
    }
  }
  // Zones are children of the section, w x h units around a cell centre; a cell
  // counts as in a zone when at least half of it is covered.
  std::vector<std::string> zones;
  for (std::size_t k = 0; k < section.gameObject().ChildCount(); ++k) {
    const engine::GameObject& child = section.gameObject().GetChild(k);
    const EffectZone* zone = child.GetComponent<EffectZone>();
    if (zone == nullptr || !child.ActiveInHierarchy()) continue;
    const engine::Vector3 centre = child.transform().Position();
    const engine::Vector3 size = child.transform().LossyScale();
    const char mark = zone->ZoneType() == EffectZoneType::Heat ? '^' : '~';
    const float cx = centre.x - origin.x;
    // Rows run downwards while y grows upwards, hence the swapped subtraction: a zone centred 5
    // units below the section's origin lies at row 5. One unit is one cell.
    const float cy = origin.y - centre.y;
    zones.push_back(fmt::format("{0} {1}x{2} at row {3} column {4}",
                                zone->ZoneType() == EffectZoneType::Heat ? "heat" : "slow", size.x, size.y, cy, cx));
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        // Measured from cell centre to zone centre. A zone 2 wide around column 4 takes in columns
        // 3 to 5, the outer two being exactly half covered; the small allowance keeps such
        // borderline cells from dropping out through rounding.
        const bool inside = std::fabs(static_cast<float>(c) - cx) <= size.x / 2.0f + 1e-3f &&
                            std::fabs(static_cast<float>(r) - cy) <= size.y / 2.0f + 1e-3f;
        char& cell = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        // Only free cells are marked, so blocks, traps and minerals stay visible, and where zones
        // overlap the first one's mark remains.
        if (inside && cell == '.') cell = mark;
      }
    }
  }
  out << fmt::format("Section {0}\n", index);
  for (const std::string& row : grid) out << "  " << row << '\n';
  out << fmt::format("  {0} blocks, {1} traps, {2} minerals, {3} zones", blocks, traps, minerals, zones.size());
  for (const std::string& z : zones) out << "; " << z;
  out << "\n\n";
}

}  // namespace

int RunSections(const SectionsOptions& options, std::ostream& out, std::ostream& err) {
  if (options.count < 1) {
    err << "deepbore-tool sections: --count must be at least 1\n";
    return 2;
  }
  engine::LogCapture log;  // the generation's own errors (an exhausted pool, ...) are reported at the end
  const auto reportLog = [&log, &err] {
    for (const std::string& line : log.Texts(engine::LogLevel::Error))
      err << "deepbore-tool sections: logged: " << line << "\n";
  };
  // Loaded ahead of the engine and the content, so the layer names are known by the time objects
  // are made.
  engine::Layers().Load(options.contentDir / "physics" / "layers.json");
  engine::EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  engineOptions.deterministicClockSeeds = true;  // every section's automaton seed comes from --seed
  engine::Engine engine(engineOptions);

  auto content = Content::LoadGenerationContent(engine, options.contentDir);
  if (!content) {
    err << "deepbore-tool sections: " << content.Error() << "\n";
    return 2;
  }
  if (options.biome < 0 || static_cast<std::size_t>(options.biome) >= content->biomes.size()) {
    err << "deepbore-tool sections: --biome must be a biome ID from 0 to " << content->biomes.size() - 1 << "\n";
    return 2;
  }
  // Each threshold moves the rules on by one step, so 3 thresholds allow the steps 0 to 3, with 0
  // being the rules a mission starts on.
  const int steps = static_cast<int>(content->rules.thresholds->Get().size());
  if (options.step < 0 || options.step > steps) {
    err << "deepbore-tool sections: --step must be from 0 to " << steps << " (the rules step at " << steps
        << " mission-time thresholds)\n";
    return 2;
  }

  const SectionSettings& section = content->section;
  LevelGenerationRigOptions rigOptions;
  // The rig is given a pointer, not a copy, so content has to outlive it; it does, being declared
  // earlier in this function.
  rigOptions.content = &*content;
  rigOptions.biome = options.biome;
  LevelGenerationRig rig(engine, rigOptions);
  if (!rig.Valid()) {
    reportLog();
    return 2;
  }

  rig.Start(kStep);
  // The event is raised directly instead of waiting for mission time to pass. It comes after
  // Start, so the steps count from the starting rules.
  for (int i = 0; i < options.step; ++i) rig.onMissionTimerThresholdReached->Raise();

  out << fmt::format("{0} sections of {1} x {2}, seed {3}, biome {4} \"{5}\", rule step {6}\n", options.count,
                     section.numberOfRows, section.numberOfColumns, options.seed, options.biome,
                     rig.activeBiome->BiomeConfig()->Name(), options.step);
  out << "  " << Describe(*rig.currentGenerationRules) << "\n";
  out << "  legend: . empty, 1-4 block family, X trap, L/M/H mineral, ^ heat zone, ~ slow zone\n\n";

  // Print every section the moment the chain has finished it.
  int printed = 0;
  engine::GameObject& probe = engine.world().CreateObject("SectionPrinter");
  // Kept inactive while the listener is being filled and switched on afterwards, so the listener
  // first becomes active with its response already in place.
  probe.SetActive(false);
  auto& listener = probe.AddComponent<Events::GameEventListener>();
  engine::Response response;
  response.Add(probe, [&] {
    // One engine step may finish more than one section, and the loop below looks at the count only
    // between steps, so surplus sections are dropped here.
    if (const LevelSection* s = rig.newLevelSection->LevelSection(); s != nullptr && printed < options.count) {
      PrintSection(out, ++printed, *s, section.numberOfRows, section.numberOfColumns);
    }
  });
  listener.Listeners.emplace_back(rig.onEffectZonesGenerated, std::move(response));
  probe.SetActive(true);

  rig.manager->Enable();
  // The time the mover needs to carry one section past, taking a row as one unit: 20 rows at speed
  // 4 take 5 seconds.
  const double secondsPerSection = static_cast<double>(section.numberOfRows) / section.moverSpeed;
  // A generous limit that ends the run if the stream stalls: two sections more than asked, twice
  // the time, and 100 frames on top. For 3 sections of 5 seconds that is 5 x 5 x 2 = 50 seconds,
  // or about 1500 frames, plus 100.
  const auto frameLimit = static_cast<long long>((options.count + 2) * secondsPerSection * 2.0 / kStep) + 100;
  for (long long frame = 0; printed < options.count && frame < frameLimit; ++frame) engine.Step(kStep);
  // Reported before the count is checked, so the errors that may explain a stalled stream come
  // ahead of the message about it.
  reportLog();
  if (printed < options.count) {
    err << "deepbore-tool sections: the stream stopped after " << printed << " sections\n";
    return 1;
  }
  return 0;
}

}  // namespace Corvane::Tool
