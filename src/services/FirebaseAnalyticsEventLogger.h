#pragma once
// FirebaseAnalyticsEventLogger: reports seven kinds of player actions to the
// analytics client, fire-and-forget. One in "FirebaseServicesScene" (object
// "FirebaseServices"); InstallFirebaseServicesScene binds its responses:
//
//   onShieldUpgraded   -> OnShieldUpgraded()    "shield_upgraded"  cost = latestUpgradeCost
//   onCoolantUpgraded  -> OnCoolantUpgraded()   "coolant_upgraded" cost = latestUpgradeCost
//   onSteerUpgraded    -> OnSteerUpgraded()     "steer_upgraded"   cost = latestUpgradeCost
//   onMissionStarted   -> OnMissionStarted()    "mission_started"  (no parameter)
//   onDrillUnlocked    -> OnDrillPurchased()    "drill_purchased"  drillID = the selected drill's ID
//   onDiedToOverheat   -> OnDied(overheatCause) "died"             cause = the binding's text
//   onDiedToTrap       -> OnDied(trapCause)     "died"             cause = the binding's text
//   onBountyClaimed    -> OnBountyCollected()   "bounty_collected" amount = missionBounty
//
// Each response reads its value when called (the upgrade stores its price, and
// a doubled bounty is doubled, before the event is raised) and sends integers
// as decimal text. Responses run on the main thread; nothing is waited for and
// nothing is reported back. The client is the engine's (OnlineServices
// analytics), found when the component wakes; without one, one error line then
// and every response does nothing.

#include "engine/object/Component.h"
#include "engine/object/ReferenceCheck.h"

#include <string>
#include <string_view>

namespace engine {
class AnalyticsClient;
}

namespace Corvane::Data {
class IntVariable;
class SelectedDrill;
}  // namespace Corvane::Data

namespace Corvane {

class FirebaseAnalyticsEventLogger : public engine::Component {
 public:
  static constexpr std::string_view ShieldUpgradedEventName = "shield_upgraded";
  static constexpr std::string_view CollantUpgradedEventName = "coolant_upgraded";
  static constexpr std::string_view SteerUpgradedEventName = "steer_upgraded";
  static constexpr std::string_view CostParameterName = "cost";
  static constexpr std::string_view MissionStartedEventName = "mission_started";
  static constexpr std::string_view DrillPurchasedEventName = "drill_purchased";
  static constexpr std::string_view DrillIDParameterName = "drillID";
  static constexpr std::string_view DiedEventName = "died";
  static constexpr std::string_view CauseParameterName = "cause";
  static constexpr std::string_view BountyCollectedEventName = "bounty_collected";
  static constexpr std::string_view BountyParameterName = "amount";

  // -- Authored fields (required) --
  /// The price of the latest upgrade bought.
  Data::IntVariable* latestUpgradeCost = nullptr;
  Data::SelectedDrill* selectedDrill = nullptr;
  /// The current mission's bounty (doubled already when it was).
  Data::IntVariable* missionBounty = nullptr;

  void ValidateReferences(engine::ReferenceCheck& check) const override;
  void Awake() override;

  void OnShieldUpgraded();
  void OnCoolantUpgraded();
  void OnSteerUpgraded();
  void OnMissionStarted();
  void OnDrillPurchased();
  void OnDied(const std::string& cause);
  void OnBountyCollected();

 private:
  void LogCost(std::string_view eventName);
  /// Logs name with one parameter; the value is formatted into a kept buffer.
  void Log(std::string_view name, std::string_view parameter, std::string_view value);
  void LogInteger(std::string_view name, std::string_view parameter, int value);

  engine::AnalyticsClient* client_ = nullptr;
  std::string number_;
};

}  // namespace Corvane
