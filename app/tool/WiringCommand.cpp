#include "app/tool/WiringCommand.h"

#include "content/boot/GameBoot.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "src/core/WiringTable.h"

#include <ostream>

namespace Corvane::Tool {

int RunWiring(const WiringOptions& options, std::ostream& out, std::ostream& err) {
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
  const std::vector<WiredEvent> table = ReadWiring(engine.assets());
  if (options.json) {
    PrintWiringJson(out, table);
  } else {
    out << "Scene \"" << options.scene << "\": " << table.size() << " events\n";
    PrintWiring(out, table);
  }
  reportErrors();
  return 0;
}

}  // namespace Corvane::Tool
