// deepbore-tool: the designers' command-line tool. Each subcommand runs the game's
// own generation code headless and prints what it makes:
//
//   deepbore-tool sections --seed 7 --count 4 --biome 1 --step 2
//   deepbore-tool automaton --rows 3 --cols 3 --birth 5678 --continue 4 --generations 1 --grid 111/101/111
//   deepbore-tool biome-chances --code 110 --draws 100000 --seed 3 [--content DIR]
//   deepbore-tool wiring --scene LevelGenerationReview [--json]
//   deepbore-tool tables [--content DIR] [--convert]
//   deepbore-tool balance --missions 300 [--seed 7] [--policy smart|random] [--session 10] [--out FILE]
//
// Bad arguments print a message and exit with status 2.
#include <CLI/CLI.hpp>
#include <iostream>
#include <limits>

#include "app/tool/AutomatonCommand.h"
#include "app/tool/BalanceCommand.h"
#include "app/tool/BiomeChancesCommand.h"
#include "app/tool/SectionsCommand.h"
#include "app/tool/TablesCommand.h"
#include "app/tool/WiringCommand.h"
#include "engine/log/Log.h"

// Each subcommand fills an options struct of its own. CLI11 keeps references to the bound fields
// and writes them during parse, so the structs are locals of main, declared before the parse and
// alive until the chosen Run function returns. A field whose option is not given keeps the default
// from its struct. The Run function's status becomes the exit status.
int main(int argc, char** argv) {
  using namespace Corvane::Tool;
  CLI::App app{"Deepbore designers' tool: runs the level generation headless and prints what it makes."};
  // Exactly one subcommand must be named; none, or two, is a parse error. The unconditional last
  // return of main depends on this.
  app.require_subcommand(1);

  SectionsOptions sections;
  // Bound for the sections subcommand alone and copied into its options after the parse; the other
  // subcommands that take --content bind their own field.
  std::string contentDir = DEEPBORE_CONTENT_DIR;
  CLI::App* sectionsCommand = app.add_subcommand("sections", "Generate level sections and print them as text");
  sectionsCommand->add_option("--seed", sections.seed, "Seed of the generation")->required();
  // CLI::Range includes both ends, so 1 and 1000 are accepted while 0 and 1001 fail in the parse,
  // before anything is generated.
  sectionsCommand->add_option("--count", sections.count, "Number of sections to print")
      ->required()
      ->check(CLI::Range(1, 1000));
  sectionsCommand->add_option("--biome", sections.biome, "Biome ID: 0 Rrakis V, 1 Infernus, 2 Jotnarra (default 0)");
  sectionsCommand->add_option("--step", sections.step, "Rule step: mission-time thresholds passed (default 0)");
  sectionsCommand->add_option("--content", contentDir, "Content directory (default: the source tree's content/)");

  AutomatonOptions automaton;
  CLI::App* automatonCommand = app.add_subcommand("automaton", "Run the ground automaton on a given grid");
  automatonCommand->add_option("--rows", automaton.rows, "Rows of the grid")->required()->check(CLI::Range(1, 1000));
  automatonCommand->add_option("--cols", automaton.columns, "Columns of the grid")
      ->required()
      ->check(CLI::Range(1, 1000));
  // The digits form one decimal int: 5678 lists the counts 5, 6, 7 and 8. The range rejects a
  // negative number, and the int's limit of 2147483647 bounds how many digits fit.
  automatonCommand->add_option("--birth", automaton.birth, "Birth conditions: one digit per neighbour count")
      ->required()
      ->check(CLI::Range(0, std::numeric_limits<int>::max()));
  automatonCommand
      ->add_option("--continue", automaton.continueConditions, "Continue conditions: one digit per neighbour count")
      ->required()
      ->check(CLI::Range(0, std::numeric_limits<int>::max()));
  // Zero is allowed here, unlike for the rows and columns.
  automatonCommand->add_option("--generations", automaton.generations, "Generations to run")
      ->required()
      ->check(CLI::Range(0, 1000));
  // The parse does not compare the cells with --rows and --cols; a 3 by 3 grid is written
  // 111/101/111 or 111101111.
  automatonCommand->add_option("--grid", automaton.grid, "Cells row by row, 0 empty, 1 ground (rows may be split by /)")
      ->required();

  BiomeChancesOptions chances;
  CLI::App* chancesCommand = app.add_subcommand("biome-chances", "Pick biomes many times and count them");
  chancesCommand->add_option("--code", chances.code, "Unlock code, one digit a drill (the shipped table: 100, 110, 111, 101)")
      ->required();
  // The LL suffixes make the range check work in long long; both bounds are included.
  chancesCommand->add_option("--draws", chances.draws, "Number of picks")
      ->required()
      ->check(CLI::Range(1LL, 100000000LL));
  chancesCommand->add_option("--seed", chances.seed, "Seed of the picks")->required();
  chancesCommand->add_option("--content", chances.contentDir, "Content directory (default: the source tree's content/)");

  WiringOptions wiring;
  CLI::App* wiringCommand =
      app.add_subcommand("wiring", "Print who answers which event in a scene (listeners in raise order, their calls)");
  wiringCommand->add_option("--scene", wiring.scene, "Scene to build (default LevelGenerationReview)");
  wiringCommand->add_flag("--json", wiring.json, "Print JSON instead of text");
  // Repeated options append to the vector in command-line order, and that order reaches RunWiring.
  // Without the option the vector stays empty, which stands for every event.
  wiringCommand->add_option("--event", wiring.events, "Print only this event (repeat it for more, in that order)");

  TablesOptions tables;
  CLI::App* tablesCommand = app.add_subcommand(
      "tables", "Print the hangar's upgrade tables as the game gets them; --convert writes the configs");
  tablesCommand->add_option("--content", tables.contentDir, "Content directory (default: the source tree's content/)");
  tablesCommand->add_flag("--convert", tables.convert, "Write content/hangar/upgrades/ from the tables");

  BalanceOptions balance;
  CLI::App* balanceCommand = app.add_subcommand(
      "balance", "Let the autopilot play missions headless from a new player's start; one CSV row a mission");
  balanceCommand->add_option("--missions", balance.missions, "Missions to play")
      ->required()
      ->check(CLI::Range(1, 1000000));
  balanceCommand->add_option("--seed", balance.seed, "Seed of the levels and of the random steering (default 1)");
  // The match is exact and case-sensitive, so "Smart" is refused in the parse instead of reaching
  // RunBalance.
  balanceCommand->add_option("--policy", balance.policy, "How the autopilot steers: smart (default) or random")
      ->check(CLI::IsMember({"smart", "random"}));
  balanceCommand->add_option("--session", balance.sessionMissions, "Missions between two starts of the game (default 10)")
      ->check(CLI::Range(1, 1000000));
  balanceCommand->add_option("--out", balance.outFile, "Write the CSV to FILE (default: the standard output)");
  balanceCommand->add_option("--content", balance.contentDir, "Content directory (default: the source tree's content/)");

  try {
    // Option checks and required options are enforced here, so no Run function starts on arguments
    // that fail them.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // A request for help also arrives as a ParseError, with code 0. app.exit prints the help or
    // the error message and returns the code.
    const int code = app.exit(error);
    // CLI11 has a separate code for each kind of error, such as 106 for a missing required option;
    // all nonzero ones become 2, the status documented for bad arguments.
    return code == 0 ? 0 : 2;
  }

  // This has to come before the dispatch, since every branch below returns directly from its Run
  // call.
  engine::log::SetConsoleEnabled(false);  // the results go to stdout; errors come back as messages
  if (sectionsCommand->parsed()) {
    sections.contentDir = contentDir;
    return RunSections(sections, std::cout, std::cerr);
  }
  if (automatonCommand->parsed()) return RunAutomaton(automaton, std::cout, std::cerr);
  if (wiringCommand->parsed()) return RunWiring(wiring, std::cout, std::cerr);
  if (tablesCommand->parsed()) return RunTables(tables, std::cout, std::cerr);
  if (balanceCommand->parsed()) return RunBalance(balance, std::cout, std::cerr);
  // With exactly one subcommand parsed and the other five tested above, only biome-chances can get
  // here. A new subcommand needs its own test before this line, or it would run the biome picks
  // with default options.
  return RunBiomeChances(chances, std::cout, std::cerr);
}
