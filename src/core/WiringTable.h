#pragma once
// WiringTable: who answers which event, read off a running engine. For every
// event asset, its registered listeners in raise order (the last registered
// first) and, for each, the calls it makes in order, by their labels
// ("LevelSectionGenerator.GenerateSection", see Wiring.h).
//
//   deepbore-tool wiring --scene TemplateGeneratorReview        # as text
//   deepbore-tool wiring --scene LevelGenerationReview --json   # as JSON
//
// Only enabled listeners are registered, so read the table once the scene has
// woken (after its first frame).

#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class AssetRegistry;
}

namespace Corvane {

struct WiredCall {
  std::string label;   ///< "Component.Operation"; "?" for a call made without a label.
  std::string target;  ///< The target's object path ("LevelGeneration"), or asset name.
};

struct WiredListener {
  std::string object;  ///< Path of the listener's object.
  std::vector<WiredCall> calls;
};

struct WiredEvent {
  std::string event;
  std::vector<WiredListener> listeners;  ///< In raise order.
};

/// Every event asset of assets, in creation order, with its listeners.
std::vector<WiredEvent> ReadWiring(const engine::AssetRegistry& assets);

/// One block per event:
///   onGenerateNewLevelSection
///     LevelGeneration: LevelSectionGenerator.GenerateSection
void PrintWiring(std::ostream& out, const std::vector<WiredEvent>& table);
/// The same as one JSON document: [{"event": ..., "listeners": [{"object": ...,
/// "calls": [{"label": ..., "target": ...}]}]}].
void PrintWiringJson(std::ostream& out, const std::vector<WiredEvent>& table);

}  // namespace Corvane
