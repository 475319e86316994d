#pragma once
// The shared runtime records: data assets that each hold one piece of shared state
// that is not a plain number. One component writes a record, others read it; some
// records announce a write through an event. Records are plain holders that live
// for the whole run and are never saved; each keeps what is written into it until
// the next write. Events are raised after the new contents are stored, so every
// listener reads the new contents.
//
// References to scene objects are weak: a record never keeps a destroyed object
// alive or lets a reader reach one. Records holding arrays take the array by value
// (the writer hands over a fresh one each time), or, for the records written every
// frame (CollidingObjects, DrilledBlocks), copy it with Assign into storage they
// keep; readers must not modify it.

#include "engine/asset/Asset.h"
#include "engine/object/Weak.h"
#include "src/core/ICollidable.h"
#include "src/core/SharedEnums.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Corvane {
class DrillData;
class LevelSection;
class EffectZone;
class BlockData;
}  // namespace Corvane

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane::Data {

class BiomeConfig;
class GroundGenerationRules;
class TrapGenerationRules;
class MineralGenerationRules;
class EffectZoneGenerationRules;

/// The drill selected in the hangar. Every write raises onSelectedDrillChanged,
/// also when the same drill is written again.
class SelectedDrill : public engine::Asset {
 public:
  Events::GameEvent* onSelectedDrillChanged = nullptr;

  DrillData* Drill() const { return drill_.Get(); }
  void SetDrill(engine::Weak<DrillData> drill);

 private:
  engine::Weak<DrillData> drill_;  // empty at load
};

/// The biome of the current world. A write raises onActiveBiomeChanged only when
/// the new biome is a different asset (empty equals empty only).
class ActiveBiome : public engine::Asset {
 public:
  Events::GameEvent* onActiveBiomeChanged = nullptr;
  /// Authored: the biome at load.
  Data::BiomeConfig* biomeConfig = nullptr;

  Data::BiomeConfig* BiomeConfig() const { return biomeConfig; }
  void SetBiomeConfig(Data::BiomeConfig* biome);
  /// Raises onActiveBiomeChanged unconditionally, so listeners pick up the biome
  /// the asset already holds (bound to a start-up event).
  void RaiseEventOnStart();
};

/// The effect zone the drill overlaps, or none. No event.
class CurrentEffectZone : public engine::Asset {
 public:
  EffectZone* Zone() const { return zone_.Get(); }
  void SetZone(engine::Weak<EffectZone> zone) { zone_ = zone; }

 private:
  engine::Weak<EffectZone> zone_;
};

/// The collidables the drill touches this frame. Set raises
/// onResolveDrillCollisions only when the array holds at least one element.
class CollidingObjects : public engine::Asset {
 public:
  Events::GameEvent* onResolveDrillCollisions = nullptr;

  const std::vector<engine::Weak<ICollidable>>& Get() const { return collidingObjects_; }
  void Set(std::vector<engine::Weak<ICollidable>> collidingObjects);
  /// As Set, copying into the record's own storage, which keeps its capacity:
  /// a writer that refills a buffer every frame allocates nothing once warm.
  void Assign(std::span<const engine::Weak<ICollidable>> collidingObjects);

 private:
  std::vector<engine::Weak<ICollidable>> collidingObjects_;
};

/// The ground blocks under the drill bit in the latest detection, and the frame
/// (Time::frameCount) it was made in, so that readers can act only on what was
/// found in the current frame. No event.
class DrilledBlocks : public engine::Asset {
 public:
  /// Frame of a record that was never written.
  static constexpr std::int64_t kNeverDetected = -1;

  const std::vector<engine::Weak<BlockData>>& Get() const { return drilledBlocks_; }
  void Set(std::vector<engine::Weak<BlockData>> drilledBlocks, std::int64_t detectionFrame = kNeverDetected) {
    drilledBlocks_ = std::move(drilledBlocks);
    detectionFrame_ = detectionFrame;
  }
  /// As Set, copying into the record's own storage, which keeps its capacity:
  /// a detector writing every frame allocates nothing once warm.
  void Assign(std::span<const engine::Weak<BlockData>> drilledBlocks, std::int64_t detectionFrame) {
    drilledBlocks_.assign(drilledBlocks.begin(), drilledBlocks.end());
    detectionFrame_ = detectionFrame;
  }
  /// The frame of the latest Set or Assign (kNeverDetected when none said).
  std::int64_t DetectionFrame() const { return detectionFrame_; }

 private:
  std::vector<engine::Weak<BlockData>> drilledBlocks_;
  std::int64_t detectionFrame_ = kNeverDetected;
};

/// The level section under generation. Set stores the section and raises the
/// event of the phase that has just finished; an unknown phase raises nothing.
class NewLevelSection : public engine::Asset {
 public:
  Events::GameEvent* onNewLevelSectionInitialized = nullptr;
  Events::GameEvent* onGroundGenerated = nullptr;
  Events::GameEvent* onTrapsGenerated = nullptr;
  Events::GameEvent* onMineralsGenerated = nullptr;
  Events::GameEvent* onEffectZonesGenerated = nullptr;

  Corvane::LevelSection* LevelSection() const { return levelSection_.Get(); }
  void Set(engine::Weak<Corvane::LevelSection> section, GenerationPhase generationPhase);

 private:
  engine::Weak<Corvane::LevelSection> levelSection_;  // empty at load
};

/// The automaton's latest cell grid, row by row (0 empty, 1 ground). No event.
class CellularAutomataResult : public engine::Asset {
 public:
  const std::vector<int>& Get() const { return cells_; }
  void Set(std::vector<int> cells) { cells_ = std::move(cells); }

 private:
  std::vector<int> cells_;
};

/// The four generation rule assets in force. No events. The authored values are
/// the rules at load; effectZoneRules is empty when the biome has none.
class CurrentGenerationRules : public engine::Asset {
 public:
  GroundGenerationRules* groundRules = nullptr;
  TrapGenerationRules* trapRules = nullptr;
  MineralGenerationRules* mineralRules = nullptr;
  EffectZoneGenerationRules* effectZoneRules = nullptr;

  GroundGenerationRules* GroundRules() const { return groundRules; }
  void SetGroundRules(GroundGenerationRules* rules) { groundRules = rules; }
  TrapGenerationRules* TrapRules() const { return trapRules; }
  void SetTrapRules(TrapGenerationRules* rules) { trapRules = rules; }
  MineralGenerationRules* MineralRules() const { return mineralRules; }
  void SetMineralRules(MineralGenerationRules* rules) { mineralRules = rules; }
  EffectZoneGenerationRules* EffectZoneRules() const { return effectZoneRules; }
  void SetEffectZoneRules(EffectZoneGenerationRules* rules) { effectZoneRules = rules; }
};

/// Mission-time thresholds (seconds) at which the generation rules step. Authored.
class MissionTimerThresholds : public engine::Asset {
 public:
  std::vector<float> thresholds;

  const std::vector<float>& Get() const { return thresholds; }
};

}  // namespace Corvane::Data
