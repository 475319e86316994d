#pragma once
// DrillRecords: reading and writing the drills' saved records (DrillSaveData) in
// the preference store. A stored record is outside input: the file may come from
// an older or newer game, or have been edited. So a record that is not a string,
// not valid JSON or of the wrong shape is reported with one error line naming
// its key and treated as absent; the caller supplies what the drill then starts
// from. The ID inside a record is not trusted either: the key names the drill.
//
// Main thread only (the preference store is).

#include "src/hangar/DrillSaveData.h"

#include <functional>
#include <optional>

namespace engine {
class PreferenceStore;
}

namespace Corvane {
class DrillData;
}

namespace Corvane::DrillRecords {

/// The record of the drill as it is now in memory: its ID and unlocked flag and,
/// when its object has a DrillUpgradeData, the three levels (else 0).
DrillSaveData RunningState(const DrillData& drill);

/// True when the store holds something under the drill's key (readable or not).
bool Exists(const engine::PreferenceStore& store, int id);

/// What the store held under a drill's key.
enum class RecordState {
  Missing,   ///< nothing: the record is the fallback
  Intact,    ///< a readable record
  Repaired,  ///< something unreadable (logged): what could be read, the rest the fallback's
};

struct StoredRecord {
  DrillSaveData record;
  RecordState state = RecordState::Missing;
};

/// The drill's stored record, read member by member: every member stored with
/// the right type is taken, every other one is fallback's (the drill's authored
/// or running state). A value that is not a string or not a JSON object gives
/// fallback whole. Anything unreadable is one error line naming the key and
/// what was wrong; the caller writes the repaired record back.
StoredRecord ReadOr(const engine::PreferenceStore& store, int id, const DrillSaveData& fallback);

/// The drill's stored record when it is there and readable in full; else empty
/// (an unreadable one logged as ReadOr does).
std::optional<DrillSaveData> Read(const engine::PreferenceStore& store, int id);

/// Writes the record under its key (record.ID), as compact JSON. Not saved.
void Write(engine::PreferenceStore& store, const DrillSaveData& record);

/// The read-modify-write of every change: reads the drill's record (ReadOr, with
/// `fallback`, the drill's running state, for whatever is missing or unreadable;
/// a missing record is logged too: it is created on the drill's first frame),
/// applies change and writes the whole record back. Returns the record written.
/// Not saved.
DrillSaveData Modify(engine::PreferenceStore& store, int id, const DrillSaveData& fallback,
                     const std::function<void(DrillSaveData&)>& change);

}  // namespace Corvane::DrillRecords
