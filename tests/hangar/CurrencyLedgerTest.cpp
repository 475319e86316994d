// The currency's ledger lines: read back as a script reads them, they account for
// every change (start + the deltas = the balance = the saved "Currency"), and
// their "saved" line appears exactly when the save reached the disk, also when
// the process ends in the middle of one.
#include "EndAtFileOperation.h"
#include "HangarTestSupport.h"

#include "engine/log/Trace.h"
#include "engine/prefs/FileOps.h"
#include "src/hangar/CurrencyManager.h"

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

using namespace Corvane;
using hangar_testing::EndedBefore;
using hangar_testing::HangarTest;

namespace {

/// One ledger line split into its words: "saved" / "unsaved" as the outcome,
/// key=value pairs as fields.
struct LedgerLine {
  std::string outcome;  ///< "saved", "unsaved", or empty for a load or a change.
  std::map<std::string, std::string> fields;

  std::string Cause() const { return fields.count("cause") ? fields.at("cause") : ""; }
  std::int64_t Number(const std::string& key) const { return std::stoll(fields.at(key)); }
};

/// The ledger lines among texts, parsed; other lines are skipped.
std::vector<LedgerLine> Ledger(const std::vector<std::string>& texts) {
  std::vector<LedgerLine> ledger;
  for (const std::string& text : texts) {
    if (text.rfind(CurrencyManager::LedgerPrefix, 0) != 0) continue;
    std::istringstream words(text.substr(CurrencyManager::LedgerPrefix.size()));
    LedgerLine line;
    for (std::string word; words >> word;) {
      const std::size_t equals = word.find('=');
      if (equals == std::string::npos) {
        line.outcome = word;
      } else {
        line.fields[word.substr(0, equals)] = word.substr(equals + 1);
      }
    }
    ledger.push_back(line);
  }
  return ledger;
}

/// Fails the writes of every save while alive.
class FailWrites final : public engine::file_ops::Hook {
 public:
  int Before(engine::file_ops::Operation operation, const char*) override {
    return operation == engine::file_ops::Operation::Write ? ENOSPC : 0;
  }
};

class CurrencyLedgerTest : public HangarTest {
 protected:
  std::vector<LedgerLine> Lines() const { return Ledger(log.Texts(engine::LogLevel::Info)); }

  /// Checks the ledger the way the soak and kill scripts do: it opens with a
  /// load, each change moves the balance by its delta and is followed by its
  /// save's outcome on the same balance; returns the final balance.
  std::int64_t ExpectConsistent(const std::vector<LedgerLine>& ledger) {
    EXPECT_FALSE(ledger.empty());
    if (ledger.empty()) return 0;
    EXPECT_EQ(ledger.front().Cause(), "load");
    std::int64_t balance = ledger.front().Number("balance");
    for (std::size_t i = 1; i < ledger.size(); ++i) {
      SCOPED_TRACE(i);
      const LedgerLine& line = ledger[i];
      if (line.Cause() == "load") {
        EXPECT_EQ(line.Number("balance"), balance) << "a reload finds what was saved";
      } else if (!line.Cause().empty()) {
        balance += line.Number("delta");
        EXPECT_EQ(line.Number("balance"), balance);
        if (i + 1 == ledger.size()) {
          ADD_FAILURE() << "a change without its save's outcome";
          break;
        }
        EXPECT_FALSE(ledger[i + 1].outcome.empty());
        EXPECT_EQ(ledger[i + 1].Number("balance"), balance);
      }
    }
    return balance;
  }
};

TEST_F(CurrencyLedgerTest, EveryChangeOfASessionIsAccountedForAndMatchesTheSavedCurrency) {
  Store().SetInt("Currency", 4321);
  Install();
  Frame();
  const std::size_t loads = Lines().size();
  ASSERT_GE(loads, 1u);

  hangar.missionBounty->SetValue(250);
  hangar.onBountyClaimed->Raise();
  hangar.offlineIncome->SetValue(120);
  hangar.onOfflineIncomeClaimed->Raise();
  hangar.onUpgradeShieldButtonPressed->Raise();  // drill 0's shield: 100
  Select(1);
  hangar.onUnlockButtonPressed->Raise();  // 500
  for (int i = 0; i < 120; ++i) Frame();  // steady frames add no lines

  const std::vector<LedgerLine> ledger = Lines();
  std::vector<std::string> causes;
  std::int64_t sum = 0;
  for (const LedgerLine& line : ledger) {
    if (line.Cause().empty() || line.Cause() == "load") continue;
    causes.push_back(line.Cause());
    sum += line.Number("delta");
  }
  EXPECT_EQ(causes, (std::vector<std::string>{"bounty", "offline", "upgrade", "unlock"}));
  EXPECT_EQ(ledger.size(), loads + 2 * causes.size());
  EXPECT_EQ(sum, 250 + 120 - 100 - 500);
  EXPECT_EQ(ExpectConsistent(ledger), 4321 + sum);
  EXPECT_EQ(Currency(), 4321 + sum);
  EXPECT_EQ(OnDisk().GetInt("Currency"), 4321 + sum);
  EXPECT_EQ(ledger.back().outcome, "saved");
}

TEST_F(CurrencyLedgerTest, TheDeltaIsWhatTheBalanceMovedNotWhatWasAsked) {
  constexpr int kMax = std::numeric_limits<int>::max();
  Store().SetInt("Currency", kMax - 100);
  Install();
  Frame();
  hangar.missionBounty->SetValue(1000);
  hangar.onBountyClaimed->Raise();  // held at the top: +100
  hangar.onBountyClaimed->Raise();  // nothing left to add: still a change line, +0
  const std::vector<LedgerLine> ledger = Lines();
  std::vector<std::int64_t> deltas;
  for (const LedgerLine& line : ledger) {
    if (line.Cause() == "bounty") deltas.push_back(line.Number("delta"));
  }
  EXPECT_EQ(deltas, (std::vector<std::int64_t>{100, 0}));
  EXPECT_EQ(ExpectConsistent(ledger), kMax);
  EXPECT_EQ(OnDisk().GetInt("Currency"), kMax);
}

TEST_F(CurrencyLedgerTest, AFailedSaveIsMarkedUnsavedAndTheDiskKeepsTheBalanceBefore) {
  Store().SetInt("Currency", 2000);
  Install();
  Frame();
  ASSERT_TRUE(Store().Save());
  engine::log::SetConsoleEnabled(false);
  {
    FailWrites failing;
    const engine::file_ops::ScopedHook scope(failing);
    hangar.missionBounty->SetValue(300);
    hangar.onBountyClaimed->Raise();
  }
  engine::log::SetConsoleEnabled(true);
  const std::vector<LedgerLine> ledger = Lines();
  ASSERT_GE(ledger.size(), 2u);
  EXPECT_EQ(ledger.back().outcome, "unsaved");
  EXPECT_EQ(ledger.back().Number("balance"), 2300);
  EXPECT_EQ(ExpectConsistent(ledger), 2300);
  EXPECT_EQ(OnDisk().GetInt("Currency"), 2000);
}

// The meaning the kill test relies on: a process that ends anywhere in a claim
// leaves a ledger whose last "saved" balance is on disk, or, when the change has
// no "saved" line yet, the balance before or after it.
TEST_F(CurrencyLedgerTest, AClaimEndedAtAnyFileOperationLeavesALedgerTheDiskAgreesWith) {
  Store().SetInt("Currency", 1500);
  Install();
  Frame();
  ASSERT_TRUE(Store().Save());
  const std::filesystem::path tracePath = dir / "ledger.jsonl";
  const auto claim = [&] {
    engine::trace::SetSink(engine::trace::JsonLinesFile(tracePath.string()));
    engine::log::SetConsoleEnabled(false);
    hangar.missionBounty->SetValue(250);
    hangar.onBountyClaimed->Raise();
  };

  int endedBeforeTheSavedLine = 0;
  bool finished = false;
  for (int at = 1; at < 200 && !finished; ++at) {
    SCOPED_TRACE(at);
    std::filesystem::remove(tracePath);
    finished = !EndedBefore(at, claim);

    std::vector<std::string> texts;
    std::ifstream trace(tracePath);
    for (std::string record; std::getline(trace, record);) {
      const std::size_t start = record.find(CurrencyManager::LedgerPrefix);
      if (start != std::string::npos) texts.push_back(record.substr(start, record.rfind('"') - start));
    }
    const std::vector<LedgerLine> ledger = Ledger(texts);
    ASSERT_FALSE(ledger.empty()) << "the change line is written before the save's first file operation";
    ASSERT_LE(ledger.size(), 2u);
    EXPECT_EQ(ledger.front().Cause(), "bounty");
    const int onDisk = OnDisk().GetInt("Currency");
    if (ledger.size() == 2) {
      EXPECT_EQ(ledger.back().outcome, "saved");
      EXPECT_EQ(onDisk, 1750);
      EXPECT_TRUE(finished) << "only the claim that ran to its end has its saved line";
    } else {
      EXPECT_TRUE(onDisk == 1500 || onDisk == 1750) << onDisk;
      ++endedBeforeTheSavedLine;
    }
    // The next start may have moved a file aside; put the state before the claim back.
    ASSERT_TRUE(Store().Save());
  }
  EXPECT_TRUE(finished);
  EXPECT_GT(endedBeforeTheSavedLine, 2);  // the save's steps were each cut
}

}  // namespace
