#pragma once
// The interface of the game's main scene, built from the src/ui widgets: the
// hangar's canvas (currency, planet, drill, upgrades, launch or unlock, the
// options menu with the sound switch and the reset behind a confirmation), the
// mission's canvas (heat meter, depth, bounty, joystick), the mission-end screen
// and the offline income panel. Each Build function makes one root canvas,
// inactive parents woken by the caller, names every button after its component
// (scripts press them by name) and sets every authored field it can from the
// assets it is handed; the main scene's builder (MainScene.cpp) binds the events.
//
// Layouts are in the canvas's 1080 x 1920 reference units, from the top-left.

#include "content/scenes/UiParts.h"
#include "src/ui/HangarWidgetBuilder.h"

#include <array>

class DrillStrongWeakStatCanvasToggle;
class ResetGameButton;

namespace engine {
class Engine;
class GameObject;
class Label;
}  // namespace engine

namespace Corvane {
class ButtonInteractabilityToggle;
class ClaimOfflineIncomeButton;
class DrillLockedIndicator;
class DrillNameUpdater;
struct Hangar;
struct Mission;
}  // namespace Corvane

namespace Corvane::Data {
class ActiveBiome;
class BoolVariable;
class OfflineIncomeUpgradeConfig;
}  // namespace Corvane::Data

namespace Corvane::Events {
class GameEvent;
}

namespace Corvane::Monetization {
class DoubleBountyButton;
}

namespace Corvane::UI {
class AddMineralsButton;
class ButtonWithEvent;
class CanvasToggle;
class ClaimBountyButton;
class CurrencyTextUpdater;
class DistanceTraveledUI;
class DrillStatsLabel;
class LaunchButton;
class MissionEndCanvasBountyText;
class MissionIncomeTextUpdater;
class OfflineIncomePanel;
class OfflineIncomeUpgradeButton;
class OfflineIncomeValueUpdater;
class OptionsButton;
class RecommendedStatUpdater;
class SoundToggleButton;
class UnlockButton;
class UpgradeButtonBase;
class UpgradePanelToggle;
class WorldNameUpdater;
}  // namespace Corvane::UI

namespace Corvane::Content {

/// The game's button look: the art library's button sprites, sliced, with the
/// click sound (none of either without the libraries).
UI::ButtonLook GameButtonLook(engine::Engine& engine, float fontSize = 48.0f);
/// A top-left box as a widget place.
UI::WidgetPlace PlaceAt(UiBox box);

/// What the hangar's canvas is made of.
struct HangarUi {
  engine::GameObject* canvas = nullptr;  ///< "HangarCanvas"
  /// "HangarInfo": the planet, the drill's name, lock and stats, best depth and
  /// the deck; shown in the hangar only.
  UI::CanvasToggle* info = nullptr;
  UI::CurrencyTextUpdater* currency = nullptr;
  engine::Label* bestDepth = nullptr;
  UI::WorldNameUpdater* worldName = nullptr;
  UI::RecommendedStatUpdater* recommendedStats = nullptr;
  DrillNameUpdater* drillName = nullptr;
  DrillLockedIndicator* lockedText = nullptr;
  DrillStrongWeakStatCanvasToggle* statPanel = nullptr;
  UI::DrillStatsLabel* stats = nullptr;
  UI::UpgradePanelToggle* upgradePanel = nullptr;
  /// Shield, coolant, steer.
  std::array<UI::UpgradeButtonBase*, 3> upgradeButtons{};
  UI::OfflineIncomeUpgradeButton* offlineIncomeUpgrade = nullptr;
  UI::LaunchButton* launch = nullptr;
  UI::UnlockButton* unlock = nullptr;
  UI::AddMineralsButton* addMinerals = nullptr;
  UI::OptionsButton* options = nullptr;
  UI::CanvasToggle* optionsMenu = nullptr;
  UI::SoundToggleButton* sound = nullptr;
  ResetGameButton* reset = nullptr;
  UI::CanvasToggle* resetConfirmPanel = nullptr;
  UI::ButtonWithEvent* resetConfirm = nullptr;
  UI::ButtonWithEvent* resetCancel = nullptr;
  /// Raised by ResetGameButton: the request that opens the confirmation.
  Events::GameEvent* onResetGameRequested = nullptr;
  Events::GameEvent* onResetCancelled = nullptr;
  Events::GameEvent* onEnableOptionsMenu = nullptr;
  Events::GameEvent* onDisableOptionsMenu = nullptr;
};

/// The hangar's canvas, with every field of its widgets set from hangar, the
/// offline income's levels (the hangar setup's) and the active biome (the planet
/// widgets).
HangarUi BuildHangarUi(engine::Engine& engine, const Hangar& hangar, Data::OfflineIncomeUpgradeConfig* offlineIncomeLevels,
                       Data::ActiveBiome* activeBiome);

/// The mission's root canvas ("MissionCanvas"), hidden: give it to the mission
/// installer as its canvas, then call AddMissionReadouts.
engine::GameObject& MakeMissionCanvas(engine::Engine& engine);

struct MissionUi {
  UI::CanvasToggle* canvas = nullptr;
  UI::DistanceTraveledUI* distance = nullptr;
  UI::MissionIncomeTextUpdater* bounty = nullptr;
};

/// The depth and bounty readouts on the mission canvas.
MissionUi AddMissionReadouts(engine::Engine& engine, engine::GameObject& canvas, const Mission& mission);

/// The line "Progress is not being saved", on a canvas of its own above the
/// hangar's and the mission's (below the pause overlay), shown only while the
/// preference store's saves fail (UI::SaveWarningLabel). Returns its label.
engine::Label& BuildSaveWarning(engine::Engine& engine);

/// The mission-end screen ("MissionEndCanvas"), hidden.
struct MissionEndUi {
  UI::CanvasToggle* canvas = nullptr;
  UI::MissionEndCanvasBountyText* bounty = nullptr;
  engine::Label* depth = nullptr;
  UI::ClaimBountyButton* claim = nullptr;
  Monetization::DoubleBountyButton* doubleBounty = nullptr;
  /// On the claim and the double button: greyed out while an advert is in progress.
  std::array<ButtonInteractabilityToggle*, 2> advertLocks{};
};

MissionEndUi BuildMissionEndUi(engine::Engine& engine, const Mission& mission, Events::GameEvent* onClaimBountyButtonPressed,
                               Events::GameEvent* onDoubleBountyButtonPressed, Data::BoolVariable* isAdvertInProgress);

/// The offline income panel ("OfflineIncomePanel"), hidden.
struct OfflineIncomeUi {
  UI::OfflineIncomePanel* panel = nullptr;
  UI::OfflineIncomeValueUpdater* value = nullptr;
  ClaimOfflineIncomeButton* claim = nullptr;
  UI::ButtonWithEvent* doubleIncome = nullptr;
  std::array<ButtonInteractabilityToggle*, 2> advertLocks{};
};

OfflineIncomeUi BuildOfflineIncomeUi(engine::Engine& engine, const Hangar& hangar,
                                     Events::GameEvent* onDoubleOfflineIncomeButtonPressed,
                                     Data::BoolVariable* isAdvertInProgress);

}  // namespace Corvane::Content
