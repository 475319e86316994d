/*
 * Turns the live listener registrations of the event assets into rows of strings and prints those
 * rows as text or JSON. ReadWiring does all the walking over engine objects and copies names and
 * paths into the table, so the two printers work from the table alone. An event without listeners
 * keeps its row and shows up in both outputs.
 */
#include "src/core/WiringTable.h"

#include "engine/asset/Asset.h"
#include "engine/asset/AssetRegistry.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace Corvane {
namespace {

// Climbs the parents and puts each name in front, so Mine0 under Traps under Level gives
// "Level/Traps/Mine0".
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.Name();
  for (const engine::GameObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
    path = parent->Name() + "/" + path;
  }
  return path;
}

// A component is named by its object's path, the same form as WiredListener::object, which is what
// lets PrintWiring compare the two.
std::string NameOf(const engine::Object* target) {
  if (target == nullptr) return "(destroyed)";
  if (const auto* object = dynamic_cast<const engine::GameObject*>(target)) return PathOf(*object);
  if (const auto* component = dynamic_cast<const engine::Component*>(target)) return PathOf(component->gameObject());
  if (const auto* asset = dynamic_cast<const engine::Asset*>(target)) return asset->Name();
  return "?";
}

}  // namespace

std::vector<WiredEvent> ReadWiring(const engine::AssetRegistry& assets) {
  std::vector<WiredEvent> table;
  for (engine::Asset* asset : assets.All()) {
    const auto* event = dynamic_cast<const Events::GameEvent*>(asset);
    if (event == nullptr) continue;
    WiredEvent& row = table.emplace_back();
    row.event = event->Name();
    // Walked backwards to get raise order: listeners registered as A, B, C are listed as C, B, A.
    for (auto it = event->EventListeners.rbegin(); it != event->EventListeners.rend(); ++it) {
      const Events::GameEventListener* listener = it->Get();
      if (listener == nullptr) continue;
      WiredListener& entry = row.listeners.emplace_back();
      entry.object = PathOf(listener->gameObject());
      for (const Events::EventResponsePair& pair : listener->Listeners) {
        // One listener may hold pairs for several events. If none matches this one, the entry
        // stays without calls and prints as "(no calls)".
        if (pair.Event() != event) continue;
        for (const engine::ResponseCall& call : pair.Response().Calls()) {
          entry.calls.push_back({call.Label().empty() ? "?" : call.Label(), NameOf(call.Target())});
        }
      }
    }
  }
  return table;
}

void PrintWiring(std::ostream& out, const std::vector<WiredEvent>& table) {
  for (const WiredEvent& row : table) {
    out << row.event << '\n';
    if (row.listeners.empty()) out << "  (no listeners)\n";
    for (const WiredListener& listener : row.listeners) {
      out << "  " << listener.object << ":";
      if (listener.calls.empty()) out << " (no calls)";
      for (std::size_t i = 0; i < listener.calls.size(); ++i) {
        const WiredCall& call = listener.calls[i];
        out << (i == 0 ? " " : ", ") << call.label;
        // The target is left out when it is the listener's own object, so a call on a component
        // beside the listener shows only its label.
        if (call.target != listener.object) out << " on " << call.target;
      }
      out << '\n';
    }
  }
}

void PrintWiringJson(std::ostream& out, const std::vector<WiredEvent>& table) {
  // ordered_json keeps keys as inserted, so "object" precedes "calls"; plain json would sort them.
  // Starting from array() makes an empty table print as [] instead of null.
  nlohmann::ordered_json document = nlohmann::ordered_json::array();
  for (const WiredEvent& row : table) {
    nlohmann::ordered_json listeners = nlohmann::ordered_json::array();
    for (const WiredListener& listener : row.listeners) {
      nlohmann::ordered_json calls = nlohmann::ordered_json::array();
      for (const WiredCall& call : listener.calls) calls.push_back({{"label", call.label}, {"target", call.target}});
      listeners.push_back({{"object", listener.object}, {"calls", std::move(calls)}});
    }
    document.push_back({{"event", row.event}, {"listeners", std::move(listeners)}});
  }
  out << document.dump(2) << '\n';
}

}  // namespace Corvane
