#pragma once
// deepbore-tool wiring: builds a scene headless, runs its first frame and prints
// who answers which event: for every event asset, its listeners in raise order
// and the calls each makes ("Component.Operation"), as text or JSON.
//
//   deepbore-tool wiring --scene LevelGenerationReview
//   deepbore-tool wiring --scene TemplateGeneratorReview --json
//   deepbore-tool wiring --scene MainScene --event onLaunchButtonPressed --event onMissionStarted

#include <iosfwd>
#include <string>
#include <vector>

namespace Corvane::Tool {

struct WiringOptions {
  std::string scene = "LevelGenerationReview";
  bool json = false;
  /// Only these events, in this order (none: every event of the scene).
  std::vector<std::string> events;
};

/// Prints the table. An unknown scene, one that cannot be built (an unset
/// authored reference: the errors are printed on err), or an event the scene
/// does not have, gives 2.
int RunWiring(const WiringOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Corvane::Tool
