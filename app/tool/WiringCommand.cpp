/*
 * Boots the engine without a display, loads one scene, runs a single frame and reads the wiring
 * from the engine's assets. The requested events are picked from that table before anything is
 * printed, so an unknown name produces an error and no partial output.
 */
#include "app/tool/WiringCommand.h"

#include "content/boot/GameBoot.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "src/core/WiringTable.h"

#include <algorithm>
#include <ostream>

namespace Corvane::Tool {

int RunWiring(const WiringOptions& options, std::ostream& out, std::ostream& err) {
  // Declared before the engine, so it is already capturing during the boot and is destroyed after
  // the engine.
  engine::LogCapture log;
  const auto reportErrors = [&log, &err] {
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) err << "deepbore-tool wiring: " << line << "\n";
  };
  engine::Engine engine;
  std::string error;
  if (!Content::BootHeadless(engine, &error)) {
    err << "deepbore-tool wiring: " << error << "\n";
    return 2;
  }
  if (!engine.scenes().IsRegistered(options.scene)) {
    err << "deepbore-tool wiring: there is no scene named \"" << options.scene << "\"\n";
    return 2;
  }
  if (!engine.scenes().LoadScene(options.scene)) {
    reportErrors();
    return 2;
  }
  engine.Step(1.0f / 60.0f);  // the first frame: everything awake, enabled and started
  std::vector<WiredEvent> table = ReadWiring(engine.assets());
  if (!options.events.empty()) {
    std::vector<WiredEvent> chosen;
    // Follows the order of the request, not of the table. Entries are copied, so a name given
    // twice is printed twice.
    for (const std::string& name : options.events) {
      const auto found = std::find_if(table.begin(), table.end(), [&name](const WiredEvent& e) { return e.event == name; });
      if (found == table.end()) {
        err << "deepbore-tool wiring: the scene \"" << options.scene << "\" has no event named \"" << name << "\"\n";
        return 2;
      }
      chosen.push_back(*found);
    }
    table = std::move(chosen);
  }
  if (options.json) {
    PrintWiringJson(out, table);
  } else {
    out << "Scene \"" << options.scene << "\": " << table.size() << " events\n";
    PrintWiring(out, table);
  }
  // Errors logged during a run that still produced a table are shown too, but the status stays 0.
  reportErrors();
  return 0;
}

}  // namespace Corvane::Tool
