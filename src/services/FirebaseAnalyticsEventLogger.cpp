/*
 * Each response turns a game event into one call on the analytics client that Awake looks up.
 * Values come from the bound references at the moment of the call, or from the argument, and pass
 * through LogCost, LogInteger and Log. A missing reference stops the event before anything is
 * sent, while a missing client makes the final step do nothing.
 */
#include "src/services/FirebaseAnalyticsEventLogger.h"

#include "src/core/IntVariable.h"
#include "src/core/MissingReference.h"
#include "src/core/Records.h"
#include "src/hangar/DrillData.h"
#include "src/services/OnlineClientAccess.h"

#include <fmt/format.h>

#include <iterator>

namespace Corvane {

void FirebaseAnalyticsEventLogger::ValidateReferences(engine::ReferenceCheck& check) const {
  check.Require("latestUpgradeCost", latestUpgradeCost);
  check.Require("selectedDrill", selectedDrill);
  check.Require("missionBounty", missionBounty);
}

void FirebaseAnalyticsEventLogger::Awake() {
  // ClientOf also gives null when the engine has no main thread queue, so events are dropped then
  // too, even though no answer is awaited here.
  client_ = Services::ClientOf(*this, &engine::OnlineServices::analytics, "every analytics event");
}

void FirebaseAnalyticsEventLogger::OnShieldUpgraded() { LogCost(ShieldUpgradedEventName); }
void FirebaseAnalyticsEventLogger::OnCoolantUpgraded() { LogCost(CollantUpgradedEventName); }
void FirebaseAnalyticsEventLogger::OnSteerUpgraded() { LogCost(SteerUpgradedEventName); }

void FirebaseAnalyticsEventLogger::OnMissionStarted() {
  if (client_ != nullptr) client_->LogEvent(MissionStartedEventName);
}

void FirebaseAnalyticsEventLogger::OnDrillPurchased() {
  if (!ReferencePresent(*this, selectedDrill, "selectedDrill", "the drill_purchased event")) return;
  const DrillData* drill = selectedDrill->Drill();
  // The ID is read only once both the drill and its config are known to be there.
  if (drill == nullptr || drill->drillConfig == nullptr) {
    ReportMissingReference(*this, "selectedDrill (its drill)", "the drill_purchased event");
    return;
  }
  LogInteger(DrillPurchasedEventName, DrillIDParameterName, drill->ID());
}

void FirebaseAnalyticsEventLogger::OnDied(const std::string& cause) { Log(DiedEventName, CauseParameterName, cause); }

void FirebaseAnalyticsEventLogger::OnBountyCollected() {
  if (!ReferencePresent(*this, missionBounty, "missionBounty", "the bounty_collected event")) return;
  LogInteger(BountyCollectedEventName, BountyParameterName, missionBounty->Value());
}

void FirebaseAnalyticsEventLogger::LogCost(std::string_view eventName) {
  if (!ReferencePresent(*this, latestUpgradeCost, "latestUpgradeCost", "the upgrade event")) return;
  LogInteger(eventName, CostParameterName, latestUpgradeCost->Value());
}

void FirebaseAnalyticsEventLogger::Log(std::string_view name, std::string_view parameter, std::string_view value) {
  if (client_ != nullptr) client_->LogEvent(name, parameter, value);
}

void FirebaseAnalyticsEventLogger::LogInteger(std::string_view name, std::string_view parameter, int value) {
  // format_to appends, so the old digits must go first: 250 followed by 75 would otherwise be sent
  // as "25075".
  number_.clear();
  fmt::format_to(std::back_inserter(number_), "{}", value);
  Log(name, parameter, number_);
}

}  // namespace Corvane
