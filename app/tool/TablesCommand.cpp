/*
 * Converts the upgrade tables in memory, prints each one's ladders, then compares the converted
 * text with the config on disk and, when asked, replaces a stale or missing one. Conversion
 * finishes before the first ladder is printed or config written, so a faulty table leaves the
 * configs as they were. Files are read and written in binary, which lets the comparison be plain
 * string equality. The status only rises from 0 to 1 inside the loop, so one bad config marks the
 * whole run.
 */
#include "app/tool/TablesCommand.h"

#include "src/hangar/UpgradeTableConversion.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <system_error>

namespace Corvane::Tool {
namespace {

// The value and cost callables let drill entries, read through methods, and offline income
// entries, read through fields, share one layout. The heading's count includes the base row: 3
// entries print "3 levels" and rows 0, 1 and 2.
template <class Entry, class Value, class Cost>
void PrintLadder(std::ostream& out, std::string_view name, std::string_view valueName,
                 const std::vector<Entry>& ladder, Value value, Cost cost) {
  out << fmt::format("  {0}: {1} level{2}\n", name, ladder.size(), ladder.size() == 1 ? "" : "s");
  out << fmt::format("    {0:>5}  {1:>10}  {2:>10}\n", "level", valueName, "price");
  for (std::size_t level = 0; level < ladder.size(); ++level) {
    out << fmt::format("    {0:>5}  {1:>10}  {2:>10}{3}\n", level, value(ladder[level]), cost(ladder[level]),
                       level == 0 ? "  (base level, never paid)" : "");
  }
}

/// The text of the file, or empty when it cannot be read.
std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // An empty file gives an empty string, not nullopt, so the caller can tell it from a missing
  // one.
  text << in.rdbuf();
  return text.str();
}

/// Writes text to path through a temporary file and a rename, so the config is
/// never half-written. Returns an error message, or empty.
std::string WriteText(const std::filesystem::path& path, const std::string& text) {
  // The temporary sits beside the target, so the rename stays within one directory.
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    // The inner block closes the stream before the rename moves the file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Without the flush, a write error could surface only in the destructor, which reports
    // nothing.
    out.flush();
    if (!out) return fmt::format("{0}: cannot be written ({1})", temporary.string(), std::strerror(errno));
  }
  std::error_code code;
  std::filesystem::rename(temporary, path, code);
  if (code) {
    std::filesystem::remove(temporary, code);
    return fmt::format("{0}: cannot be written ({1})", path.string(), code.message());
  }
  return {};
}

}  // namespace

int RunTables(const TablesOptions& options, std::ostream& out, std::ostream& err) {
  const std::filesystem::path content = options.contentDir;
  auto tables = ConvertUpgradeTables(content);
  if (!tables) {
    err << "deepbore-tool tables: " << tables.Error() << "\n";
    return 2;
  }
  int status = 0;
  for (const ConvertedUpgradeTable& table : *tables) {
    if (table.drillID) {
      out << fmt::format("Drill {0}: {1}\n", *table.drillID, table.tableInContent);
      const auto value = [](const DrillUpgradeDataEntry& e) { return e.Value(); };
      const auto cost = [](const DrillUpgradeDataEntry& e) { return e.Cost(); };
      PrintLadder(out, "shield", "value", table.drill.shield, value, cost);
      PrintLadder(out, "coolant", "value", table.drill.coolant, value, cost);
      PrintLadder(out, "steer", "value", table.drill.steer, value, cost);
    } else {
      out << fmt::format("Offline income: {0}\n", table.tableInContent);
      PrintLadder(
          out, "offline income", "per minute", table.offlineIncome,
          [](const OfflineIncomeUpgradeDataEntry& e) { return e.IncomePerMinute; },
          [](const OfflineIncomeUpgradeDataEntry& e) { return e.Cost; });
    }
    const std::filesystem::path config = content / table.configInContent;
    const std::optional<std::string> shipped = ReadText(config);
    const bool current = shipped && *shipped == table.configText;
    // With --convert, a config that already matches is not rewritten; it falls to the next branch.
    if (options.convert && !current) {
      const std::string error = WriteText(config, table.configText);
      if (!error.empty()) {
        err << "deepbore-tool tables: " << error << "\n";
        status = 1;
        // A failed write skips only this config: later tables are still tried, and status stays 1.
        continue;
      }
      out << "  config " << table.configInContent << ": written\n";
    } else if (current) {
      out << "  config " << table.configInContent << ": matches the table\n";
    } else {
      out << "  config " << table.configInContent << ": " << (shipped ? "differs from the table" : "missing")
          << "; run deepbore-tool tables --convert\n";
      status = 1;  // the game would read an old ladder, or none
    }
  }
  return status;
}

}  // namespace Corvane::Tool
