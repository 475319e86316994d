#pragma once
// The run-time side of an unset reference. A scene refuses an authored reference
// that is unset when it is built (ReferenceCheck); what is left is a reference
// that was set and has gone since (a destroyed object, a test rig that left a
// field empty). Each such use logs one line and skips its action:
//
//   if (!ReferencePresent(*this, heat, "heat", "the heat update")) return;
//
//   object "Drill0", component HeatController: field "heat" is not set; the heat update is skipped
//
// The line is written once per component and field, so a per-frame update does
// not flood the log; the action is skipped every time.

#include "engine/object/Component.h"
#include "engine/object/Weak.h"

#include <string_view>

namespace Corvane {

/// Logs the line above the first time this component meets this field unset.
void ReportMissingReference(const engine::Component& owner, std::string_view field, std::string_view action);

/// True when pointer is set; otherwise reports it (above) and returns false.
template <class T>
bool ReferencePresent(const engine::Component& owner, const T* pointer, std::string_view field,
                      std::string_view action) {
  if (pointer != nullptr) return true;
  ReportMissingReference(owner, field, action);
  return false;
}

/// The same for a weak handle: set and alive.
template <class T>
bool ReferencePresent(const engine::Component& owner, const engine::Weak<T>& handle, std::string_view field,
                      std::string_view action) {
  if (handle.Get() != nullptr) return true;
  ReportMissingReference(owner, field, action);
  return false;
}

}  // namespace Corvane
