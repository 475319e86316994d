#include "src/core/MissingReference.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ReferenceCheck.h"

#include <set>
#include <string>
#include <tuple>

namespace Corvane {

void ReportMissingReference(const engine::Component& owner, std::string_view field, std::string_view action) {
  // Main thread only, like every component. Keyed by the component's id, which a
  // later component never reuses.
  static std::set<std::tuple<std::uint32_t, std::uint32_t, std::string>> reported;
  const engine::ObjectId id = owner.Id();
  if (!reported.emplace(id.index, id.generation, std::string(field)).second) return;
  engine::log::Error("object \"{0}\", component {1}: field \"{2}\" is not set; {3} is skipped",
                     owner.gameObject().Name(), engine::TypeName(owner), field, action);
}

}  // namespace Corvane
