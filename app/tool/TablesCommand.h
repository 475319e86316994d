#pragma once
// deepbore-tool tables: reads the hangar's upgrade tables (content/hangar/tables/)
// as the conversion does and prints every ladder, level by level with its value
// and price, then the offline income table, and whether each converted config
// (content/hangar/upgrades/) still matches its table. With --convert it writes the
// configs from the tables: the designer's step after editing a table.
//
//   deepbore-tool tables
//   deepbore-tool tables --convert
//   deepbore-tool tables --content /path/to/a/copy/of/content
//
// A table that cannot be read or breaks the ladder rules stops everything with
// its first error, file:line:column, on err and status 2; nothing is written
// then. A config that cannot be written, or (without --convert) one that is
// missing or differs from its table, gives status 1, so a check fails on a table
// edited but not converted.

#include <iosfwd>
#include <string>

namespace Corvane::Tool {

struct TablesOptions {
  std::string contentDir = DEEPBORE_CONTENT_DIR;
  bool convert = false;
};

int RunTables(const TablesOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Corvane::Tool
