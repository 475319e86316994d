// Whatever values the preference store holds under the keys the hangar reads back
// ("Currency", "OfflineIncomeUpgradeIndex", "SelectedDrillIndex", "DrillData<ID>",
// "LastLaunchDateTime", "PendingOfflineIncome", "BestDepth", "SoundEnabled"), of
// any type, and whatever
// else the store holds, the hangar installs and runs its first frames, then the player's hangar
// actions (claims, upgrades, unlocks, swipes), without a crash or undefined
// behaviour, and what it made of the values stays usable: the currency is the
// stored int, a negative one repaired to 0 (else the starting amount), every upgrade level and the offline
// income level lie in their ladders, every drill's record reads back whole, one
// drill is selected, the offline income is 0..twice MaxMinutes minutes' worth (an
// unclaimed one and a new absence), nothing is pending after the last claim, the
// best depth is not negative and the sound is off exactly for a stored int 0.
//
// The input is the store, one value a line: `KEY int|float|string VALUE`
// (VALUE: the rest of the line; a line of any other form is passed over). The
// keys need not be the hangar's: the fuzzer picks them from the seeds.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/core/GameEvent.h"
#include "src/core/IntVariable.h"
#include "src/core/Records.h"
#include "src/flow/BestDepthRecorder.h"
#include "src/flow/HangarExtrasInstaller.h"
#include "src/flow/SoundToggle.h"
#include "src/hangar/CurrencyManager.h"
#include "src/hangar/DrillConfig.h"
#include "src/hangar/DrillData.h"
#include "src/hangar/DrillRecords.h"
#include "src/hangar/DrillSaveData.h"
#include "src/hangar/DrillUpgradeConfig.h"
#include "src/hangar/DrillUpgradeData.h"
#include "src/hangar/HangarInstaller.h"
#include "src/hangar/OfflineIncomeCalculator.h"
#include "src/hangar/OfflineIncomeUpgradeConfig.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Corvane;

constexpr float kFrame = 1.0f / 60.0f;

/// Reads the input's lines into the store.
void FillStore(engine::PreferenceStore& store, std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t keyEnd = line.find(' ');
    if (keyEnd == std::string_view::npos || keyEnd == 0) continue;
    const std::size_t typeEnd = line.find(' ', keyEnd + 1);
    if (typeEnd == std::string_view::npos) continue;
    const std::string key(line.substr(0, keyEnd));
    const std::string_view type = line.substr(keyEnd + 1, typeEnd - keyEnd - 1);
    const std::string_view value = line.substr(typeEnd + 1);
    if (type == "string") {
      store.SetString(key, value);  // refused (kept absent) when it is not UTF-8
    } else if (type == "int") {
      int number = 0;
      const auto [at, code] = std::from_chars(value.data(), value.data() + value.size(), number);
      if (code == std::errc() && at == value.data() + value.size()) store.SetInt(key, number);
    } else if (type == "float") {
      float number = 0.0f;
      const auto [at, code] = std::from_chars(value.data(), value.data() + value.size(), number);
      if (code == std::errc() && at == value.data() + value.size()) store.SetFloat(key, number);
    }
  }
}

/// The int under key when the store holds one there.
std::optional<int> StoredInt(const engine::PreferenceStore& store, std::string_view key) {
  const int stored = store.GetInt(key, 0);
  if (!store.HasKey(key) || stored != store.GetInt(key, 1)) return std::nullopt;
  return stored;
}

/// The roster the hangar is installed with: three drills on one set of ladders,
/// three offline income levels (the shape of the shipped content, smaller).
HangarSetup MakeRoster(engine::Engine& engine) {
  auto& ladders = engine.assets().Create<Data::DrillUpgradeConfig>("Ladders", [](Data::DrillUpgradeConfig& c) {
    c.shieldUpgrades = {{1.0f, 0}, {1.5f, 100}, {2.0f, 250}};
    c.coolantUpgrades = {{0.5f, 0}, {1.0f, 80}};
    c.steerUpgrades = {{3.0f, 0}};
  });
  HangarSetup setup;
  setup.offlineIncome = &engine.assets().Create<Data::OfflineIncomeUpgradeConfig>(
      "Offline income", [](Data::OfflineIncomeUpgradeConfig& c) { c.entries = {{1, 0}, {2, 300}, {1000000, 600}}; });
  const int costs[] = {0, 500, 2000};
  for (int id = 0; id < 3; ++id) {
    auto& config = engine.assets().Create<Data::DrillConfig>("Drill " + std::to_string(id), [&](Data::DrillConfig& c) {
      c.drillID = id;
      c.drillName = "Drill " + std::to_string(id);
      c.drillCost = costs[id];
    });
    setup.drills.push_back({&config, &ladders, id == 0, {}, {}});
  }
  return setup;
}

bool InLadder(int level, std::size_t levels) { return level >= 0 && static_cast<std::size_t>(level) < levels; }

void RequireUsable(engine::Engine& engine, const Hangar& hangar) {
  for (std::size_t i = 0; i < hangar.drills.size(); ++i) {
    const DrillUpgradeData& upgrades = *hangar.drillUpgrades[i];
    fuzz::Require(InLadder(upgrades.CurrentShieldUpgradeIndex(), 3) && InLadder(upgrades.CurrentCoolantUpgradeIndex(), 2) &&
                  InLadder(upgrades.CurrentSteerUpgradeIndex(), 1));
    const int id = static_cast<int>(i);
    const auto stored = DrillRecords::ReadOr(engine.prefs(), id, DrillSaveData(id, false));
    fuzz::Require(stored.state == DrillRecords::RecordState::Intact && stored.record.ID == id);
  }
  fuzz::Require(InLadder(hangar.currentOfflineIncomeUpgradeIndex->Value(), 3));
  const DrillData* selected = hangar.selectedDrill->Drill();
  fuzz::Require(std::find(hangar.drills.begin(), hangar.drills.end(), selected) != hangar.drills.end());
  const long long most = 2LL * OfflineIncomeCalculator::MaxMinutes * hangar.offlineIncomePerMinute->Value();
  fuzz::Require(hangar.offlineIncome->Value() >= 0 && hangar.offlineIncome->Value() <= std::min<long long>(most, INT_MAX));
}

}  // namespace

DEEPBORE_FUZZ_TARGET(hangar_store) {
  fuzz::Quiet();
  engine::Engine engine;  // the store in memory only: nothing reaches the disk
  engine::AudioOptions silent;
  silent.backend = engine::AudioBackendKind::Silent;
  auto& audio = engine.AddService<engine::Audio>(engine, silent);
  engine.clock().SetFixed(engine::DateTime(2026, 12, 24, 18, 0, 0, engine::DateTimeKind::Utc));
  engine::PreferenceStore& store = engine.prefs();
  FillStore(store, fuzz::Text(data, size));
  const std::optional<int> currency = StoredInt(store, CurrencyManager::CurrencyKey);
  const std::optional<int> sound = StoredInt(store, SoundToggle::SoundEnabledKey);

  engine.world().CreateObject("SoundToggle").AddComponent<SoundToggle>();
  const Hangar hangar = InstallHangar(engine, MakeRoster(engine));
  const BestDepth best = InstallBestDepth(engine, {});
  InstallTutorialReopener(engine);
  engine.Run(2, kFrame);  // loads, then the start's offline income
  fuzz::Require(hangar.currentCurrency->Value() == std::max(0, currency.value_or(CurrencyManager::StartingCurrency)));
  fuzz::Require(audio.MasterVolume() == (sound == 0 ? 0.0f : 1.0f));
  fuzz::Require(best.recorder->Best() >= 0);
  RequireUsable(engine, hangar);

  // What a player does next, each with the values read back.
  hangar.missionBounty->SetValue(1000);
  Events::GameEvent* const actions[] = {
      hangar.onOfflineIncomeClaimed,        hangar.onUpgradeShieldButtonPressed, hangar.onUpgradeCoolantButtonPressed,
      hangar.onUpgradeSteerButtonPressed,   hangar.onUpgradeOfflineIncomeButtonPressed,
      hangar.onPlayerSwipedRightInHangar,   hangar.onUnlockButtonPressed,        hangar.onBountyClaimed,
      hangar.onPlayerSwipedLeftInHangar,    hangar.onUpgradeShieldButtonPressed, hangar.onOfflineIncomeClaimed};
  for (Events::GameEvent* action : actions) {
    action->Raise();
    engine.Run(30, kFrame);  // a carousel move ends within half a second
  }
  best.distanceTraveled->SetValue(INT_MAX);
  best.onDrillExploded->Raise();
  engine.Step(kFrame);
  fuzz::Require(best.recorder->Best() >= 0);
  fuzz::Require(!store.HasKey(OfflineIncomeCalculator::PendingOfflineIncomeKey));  // the last action claimed it
  RequireUsable(engine, hangar);
  return 0;
}

// A returning player's store, the first run's (empty), and the values a damaged
// or hand-edited store holds: each key of the wrong type, at the int range's ends,
// levels outside their ladders, records cut short or of the wrong shape, times
// that are no date, a negative best depth, sound values other than 0 and 1.
DEEPBORE_FUZZ_SEEDS(hangar_store) {
  const std::string now = OfflineIncomeCalculator::FormatStoredTime(
      engine::DateTime(2026, 12, 24, 16, 30, 0, engine::DateTimeKind::Utc));
  const std::string record =
      R"({"ID":1,"IsUnlocked":true,"CurrentShieldUpgradeIndex":2,"CurrentCoolantUpgradeIndex":1,"CurrentSteerUpgradeIndex":0})";
  return {
      "Currency int 1200\nOfflineIncomeUpgradeIndex int 1\nSelectedDrillIndex int 1\nDrillData1 string " + record +
          "\nLastLaunchDateTime string " + now + "\nBestDepth int 340\nSoundEnabled int 0\nTutorialShowed int 1\n"
          "PendingOfflineIncome int 90\n",
      "Currency int 2147483647\nOfflineIncomeUpgradeIndex int 2\nLastLaunchDateTime string " + now +
          "\nBestDepth int 2147483647\nPendingOfflineIncome int 2147483647\n",
      "Currency int -2147483648\nOfflineIncomeUpgradeIndex int -1\nSelectedDrillIndex int 99\nBestDepth int -5\n"
      "SoundEnabled int -1\nPendingOfflineIncome int -7\n",
      "Currency float 1e30\nOfflineIncomeUpgradeIndex string 2\nSelectedDrillIndex float -0\nBestDepth string deep\n"
      "SoundEnabled string 0\nTutorialShowed float 0\nLastLaunchDateTime int 5\nPendingOfflineIncome string 5\n",
      "DrillData0 string {\"ID\":0,\"IsUnlocked\":false,\"CurrentShieldUpgradeIndex\":7,\"CurrentCoolantUpgradeIndex\":-3,"
      "\"CurrentSteerUpgradeIndex\":2147483647}\nDrillData2 string {\"ID\":1}\nDrillData1 int 4\n",
      "DrillData0 string not json\nDrillData1 string [\nDrillData2 string {\"IsUnlocked\":true}\n"
      "LastLaunchDateTime string -9223372036854775808\n",
      "LastLaunchDateTime string 99999999999999999999\nCurrency int 0\nOfflineIncomeUpgradeIndex int 3\n",
      "LastLaunchDateTime string " + OfflineIncomeCalculator::FormatStoredTime(engine::DateTime(0, engine::DateTimeKind::Utc)) +
          "\nCurrency int 2147483000\n",
      "SoundEnabled int 1\nSoundEnabled int 0\nCurrency string \xff\n",
      "",
  };
}
