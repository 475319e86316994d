/*
 * Builds the screens of the game scene in code: the hangar with its options menu and reset dialog,
 * the mission readouts, the mission-end screen, the offline income panel and the save warning.
 * Each builder creates a root canvas or takes one, hangs labels, pictures and buttons on it, and
 * points the widgets at variables and events taken from the Hangar and Mission structs, from
 * parameters, or looked up by name. Widgets handed the same variable therefore show the same
 * value, and a press leaves through the event assigned here; no listener is attached in this code.
 * The returned structs carry pointers to the built widgets so that the caller can bind the rest.
 * MakeMissionCanvas has to run before AddMissionReadouts, which fills the canvas it returns.
 */
#include "content/scenes/MainSceneUi.h"

#include "content/art/SpriteLibrary.h"
#include "content/audio/SoundLibrary.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "src/hangar/DrillLockedIndicator.h"
#include "src/hangar/DrillNameUpdater.h"
#include "src/hangar/HangarInstaller.h"
#include "src/hangar/ResetGameButton.h"
#include "src/mission/MissionInstaller.h"
#include "src/services/DoubleBountyButton.h"
#include "src/ui/AddMineralsButton.h"
#include "src/ui/ButtonInteractabilityToggle.h"
#include "src/ui/ButtonWithEvent.h"
#include "src/ui/CanvasToggle.h"
#include "src/ui/ClaimAndUpgradeButtonBuilder.h"
#include "src/ui/ClaimBountyButton.h"
#include "src/ui/ClaimOfflineIncomeButton.h"
#include "src/ui/CoolantUpgradeButton.h"
#include "src/ui/CurrencyTextUpdater.h"
#include "src/ui/DistanceTraveledUI.h"
#include "src/ui/DrillStatsLabel.h"
#include "src/ui/DrillStrongWeakStatCanvasToggle.h"
#include "src/ui/LaunchButton.h"
#include "src/ui/MissionEndCanvasBountyText.h"
#include "src/ui/SaveWarningLabel.h"
#include "src/ui/MissionIncomeTextUpdater.h"
#include "src/ui/OfflineIncomePanel.h"
#include "src/ui/OfflineIncomeUpgradeButton.h"
#include "src/ui/OfflineIncomeValueUpdater.h"
#include "src/ui/OptionsButton.h"
#include "src/ui/RecommendedStatUpdater.h"
#include "src/ui/ShieldUpgradeButton.h"
#include "src/ui/SoundToggleButton.h"
#include "src/ui/SteerUpgradeButton.h"
#include "src/ui/UnlockButton.h"
#include "src/ui/UpgradePanelToggle.h"
#include "src/ui/WorldNameUpdater.h"

#include "src/core/Wiring.h"

namespace Corvane::Content {
namespace {

constexpr engine::Color kGold{1.0f, 0.82f, 0.29f, 1.0f};
constexpr engine::Color kWarning{0.95f, 0.45f, 0.35f, 1.0f};
// Translucent black for the full-screen backdrops: at alpha 0.6 the screen behind stays visible
// but clearly recedes.
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kDeck{0.06f, 0.05f, 0.05f, 0.82f};

// Canvas sort orders: the hangar at the bottom, then the mission, its end
// screen and the offline income panel; the pause overlay (950) and the advert
// (1000) above them all.
constexpr int kHangarSortOrder = 10;
constexpr int kMissionSortOrder = 20;
constexpr int kMissionEndSortOrder = 30;
constexpr int kOfflineIncomeSortOrder = 40;
// Above the four canvases listed before it, so the warning stays readable over a dialog, yet still
// under the pause overlay and the advert.
constexpr int kSaveWarningSortOrder = 900;

// Gives null when no SpriteLibrary service is registered, so the interface can still be built
// without art. AddImage and AddPanel both cope with a null picture; new callers have to as well.
engine::SpritePtr Art(engine::Engine& engine, std::string_view name) {
  const SpriteLibrary* art = engine.FindService<SpriteLibrary>();
  return art != nullptr ? art->Get(name) : nullptr;
}

// A canvas without a parent, stacked against the other root canvases by sortOrder alone. It is not
// switched off here: a builder whose screen must start hidden disables the Canvas itself.
engine::GameObject& RootCanvas(engine::World& world, const char* name, int sortOrder) {
  engine::GameObject& object = world.CreateObject(name);
  object.AddComponent<engine::Canvas>().SetSortOrder(sortOrder);
  return object;
}

/// A canvas inside another, at box, with its CanvasToggle.
template <class Toggle = UI::CanvasToggle>
Toggle& NestedCanvas(engine::World& world, engine::GameObject& parent, const char* name, UiBox box) {
  // Boxes of children are relative to this object, not to the screen. The options menu sits at
  // (190, 330), so its sound button at (80, 170) ends up at (270, 500) on the hangar canvas.
  engine::GameObject& object = world.CreateObject(name, &parent);
  PlaceOnCanvas(object, box);
  // The Canvas goes on before the Toggle, so it already exists on the object when the Toggle is
  // added. No sort order is set for a nested canvas.
  object.AddComponent<engine::Canvas>();
  return object.AddComponent<Toggle>();
}

// A picture or, with the default null sprite, a plain rectangle of the given colour; the deck, the
// backdrops and the panel backing rely on the latter. With a sprite the colour acts as a tint,
// hence white for icons. The Image is returned so that callers can adjust it further.
engine::Image& AddImage(engine::World& world, engine::GameObject& parent, const char* name, UiBox box,
                        engine::Color color, engine::SpritePtr sprite = nullptr) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  PlaceOnCanvas(object, box);
  auto& image = object.AddComponent<engine::Image>();
  image.SetColor(color);
  if (sprite) image.SetSprite(std::move(sprite));
  return image;
}

/// The framed panel picture (sliced) behind a dialog, on a solid backing so
/// nothing behind shows through.
engine::Image& AddPanel(engine::World& world, engine::GameObject& parent, const char* name, UiBox box) {
  // Inset by 12 on each side so that the backing does not stick out past the frame's edge: a 700
  // by 640 panel at (0, 0) gets a 676 by 616 backing at (12, 12). It is created before the frame,
  // which has to lie over it.
  AddImage(world, parent, "PanelBacking", {box.x + 12.0f, box.y + 12.0f, box.width - 24.0f, box.height - 24.0f},
           {0.11f, 0.12f, 0.15f, 1.0f});
  engine::Image& image = AddImage(world, parent, name, box, {1.0f, 1.0f, 1.0f, 0.96f}, Art(world.engine(), "ui_panel"));
  // Slicing only makes sense with a picture: it keeps the frame's corners undistorted whatever the
  // size of the box, from the 700 by 640 menu to the 900 by 900 mission-end panel.
  if (image.Sprite()) {
    image.SetType(engine::ImageType::Sliced);
    image.SetSliceBorder({12, 12, 12, 12});
    image.SetBorderScale(3.0f);
  } else {
    // The near-white tint passed above is meant for the picture. Left on a bare rectangle it would
    // give a bright slab behind light text, so a dark colour replaces it.
    image.SetColor({0.16f, 0.14f, 0.13f, 0.96f});
  }
  return image;
}

/// Tints a button's picture dark (the pressed and greyed-out looks too).
void Darken(engine::Component& button) {
  // Works on the Image of the button's own object and does nothing if there is none. Call it after
  // the button is made, since the tint is set on the existing Image.
  if (auto* image = button.gameObject().GetComponent<engine::Image>()) image->SetColor({0.36f, 0.3f, 0.3f, 1.0f});
}

// Adds the options menu and the reset confirmation to the hangar canvas and records their widgets
// and events in ui. Both are nested canvases that start disabled. Resetting takes two presses: the
// menu's button raises onResetGameRequested, and the confirmation's RESET button raises
// onResetGameButtonPressed.
void BuildOptionsMenu(engine::Engine& engine, engine::GameObject& canvas, HangarUi& ui) {
  engine::World& world = engine.world();
  ui.optionsMenu = &NestedCanvas(world, canvas, "OptionsMenu", {190.0f, 330.0f, 700.0f, 640.0f});
  engine::GameObject& menu = ui.optionsMenu->gameObject();
  AddPanel(world, menu, "OptionsMenuPanel", {0.0f, 0.0f, 700.0f, 640.0f});
  AddCanvasLabel(world, menu, "OptionsTitle", "OPTIONS", {0.0f, 30.0f, 700.0f, 100.0f}, 64.0f).SetBold(true);
  ui.sound = &UI::MakeSoundToggleButton(menu, PlaceAt({80.0f, 170.0f, 160.0f, 160.0f}), GameButtonLook(engine),
                                        Art(engine, "icon_sound_on"), Art(engine, "icon_sound_off"));
  ui.sound->onSoundToggleButtonPressed = EventNamed(engine.assets(), "onSoundToggleButtonPressed");
  AddCanvasLabel(world, menu, "SoundCaption", "Sound", {280.0f, 170.0f, 360.0f, 160.0f}, 52.0f,
                 engine::TextAlign::Left);
  ui.reset = &UI::MakeResetGameButton(menu, PlaceAt({80.0f, 400.0f, 540.0f, 150.0f}), GameButtonLook(engine, 48.0f));
  ui.onResetGameRequested = EventNamed(engine.assets(), "onResetGameRequested");
  // The field and the event differ in name on purpose of the two steps: this button only asks.
  // Giving it the event called onResetGameButtonPressed, which the confirmation raises, would skip
  // the question.
  ui.reset->onResetGameButtonPressed = ui.onResetGameRequested;
  // Only the Canvas is disabled; the object and its widgets stay in place, so the pointers kept in
  // ui remain usable while the menu is closed.
  ui.optionsMenu->gameObject().GetComponent<engine::Canvas>()->SetEnabled(false);

  // The confirmation, drawn over the menu.
  ui.resetConfirmPanel = &NestedCanvas(world, canvas, "ResetConfirmPanel", {0.0f, 0.0f, 1080.0f, 1920.0f});
  // This panel covers the whole 1080 by 1920 canvas, so the boxes below are in full-canvas
  // coordinates. The dialog's frame is a sibling of its texts and buttons, not their parent:
  // moving the dialog means moving each of those boxes too.
  engine::GameObject& confirm = ui.resetConfirmPanel->gameObject();
  AddImage(world, confirm, "ResetConfirmBackdrop", {0.0f, 0.0f, 1080.0f, 1920.0f}, kDim);
  AddPanel(world, confirm, "ResetConfirmDialog", {110.0f, 620.0f, 860.0f, 560.0f});
  AddCanvasLabel(world, confirm, "ResetConfirmTitle", "Reset the game?", {110.0f, 650.0f, 860.0f, 100.0f}, 60.0f)
      .SetBold(true);
  AddCanvasLabel(world, confirm, "ResetConfirmText",
                 "Every drill but the first is locked again,\nevery upgrade and the currency are lost.",
                 {110.0f, 760.0f, 860.0f, 160.0f}, 38.0f);
  ui.resetConfirm = &UI::MakeButtonWithEvent(confirm, "ResetConfirmButton", PlaceAt({160.0f, 970.0f, 360.0f, 150.0f}),
                                             GameButtonLook(engine), "<color=#FF8A6A>RESET</color>");
  Darken(*ui.resetConfirm);
  ui.resetConfirm->onButtonPressed = EventNamed(engine.assets(), "onResetGameButtonPressed");
  // Kept in ui as well as on the button, so the caller can listen to the same event that CANCEL
  // raises.
  ui.onResetCancelled = EventNamed(engine.assets(), "onResetCancelled");
  ui.resetCancel = &UI::MakeButtonWithEvent(confirm, "ResetCancelButton", PlaceAt({560.0f, 970.0f, 360.0f, 150.0f}),
                                            GameButtonLook(engine), "CANCEL");
  ui.resetCancel->onButtonPressed = ui.onResetCancelled;
  confirm.GetComponent<engine::Canvas>()->SetEnabled(false);
}

}  // namespace

// The shared look of the game's buttons; only the font size varies between callers. A change here
// reaches the hangar, the menu and both dialogs with a claim button at once.
UI::ButtonLook GameButtonLook(engine::Engine& engine, float fontSize) {
  UI::ButtonLook look;
  look.sprite = Art(engine, "ui_button");
  look.pressedSprite = Art(engine, "ui_button_pressed");
  look.disabledSprite = Art(engine, "ui_button_disabled");
  look.sliceBorder = {12, 12, 12, 12};
  look.borderScale = 2.0f;
  look.fontSize = fontSize;
  // Without a SoundLibrary service the clip keeps its default and the look is still usable.
  if (const SoundLibrary* sounds = engine.FindService<SoundLibrary>()) look.clickClip = sounds->Get("button_click");
  return look;
}

// Turns a box measured from the top-left corner with y growing downwards into a placement anchored
// at (0, 1) with y growing upwards, hence the sign change. The box {80, 170, 160, 160} becomes
// anchor (0, 1), size (160, 160) and offset (80, -170).
UI::WidgetPlace PlaceAt(UiBox box) { return {{0.0f, 1.0f}, {box.width, box.height}, {box.x, -box.y}}; }

// Builds the hangar screen in three groups: the info canvas, the upgrade panel, and the buttons
// placed directly on the root canvas. The widgets that depend on the drill receive the one
// hangar.selectedDrill pointer, so they follow the same selection. Levels of the offline income
// and the active biome come from the caller because they are passed separately from the Hangar
// struct.
HangarUi BuildHangarUi(engine::Engine& engine, const Hangar& hangar, Data::OfflineIncomeUpgradeConfig* offlineIncomeLevels,
                       Data::ActiveBiome* activeBiome) {
  engine::World& world = engine.world();
  engine::AssetRegistry& assets = engine.assets();
  HangarUi ui;
  ui.canvas = &RootCanvas(world, "HangarCanvas", kHangarSortOrder);
  engine::GameObject& canvas = *ui.canvas;

  // What only the hangar shows; hidden as a whole during a mission.
  ui.info = &NestedCanvas(world, canvas, "HangarInfo", {0.0f, 0.0f, 1080.0f, 1920.0f});
  engine::GameObject& info = ui.info->gameObject();
  // Reaches from 1290 to the bottom edge (1290 + 630 = 1920) and so lies behind the upgrade panel
  // at 1320, the launch button at 1540 and the offline income upgrade at 1730. Keep it in step
  // when those move.
  AddImage(world, info, "HangarDeck", {0.0f, 1290.0f, 1080.0f, 630.0f}, kDeck);
  ui.bestDepth = &AddCanvasLabel(world, info, "BestDepthText", "", {40.0f, 150.0f, 700.0f, 60.0f}, 36.0f,
                                 engine::TextAlign::Left);
  engine::Label& planet = AddCanvasLabel(world, info, "PlanetText", "", {0.0f, 250.0f, 1080.0f, 80.0f}, 52.0f);
  // The updater sits on the label's own object, the pattern used for the other texts that follow a
  // variable.
  ui.worldName = &planet.gameObject().AddComponent<UI::WorldNameUpdater>();
  ui.worldName->activeBiome = activeBiome;

  // The recommended stats: a caption and three icons (the panel's own Images).
  engine::GameObject& recommended = world.CreateObject("RecommendedStats", &info);
  PlaceOnCanvas(recommended, {140.0f, 340.0f, 800.0f, 100.0f});
  engine::Label& recommendedCaption =
      AddCanvasLabel(world, recommended, "RecommendedText", "Recommended:", {0.0f, 0.0f, 460.0f, 100.0f}, 40.0f,
                     engine::TextAlign::Right);
  // The icons stand 105 apart and are 90 wide, at x = 490, 595 and 700; the last one ends at 790,
  // inside the 800 wide row. They get no sprite here: the updater below is handed the three stat
  // sprites instead.
  for (int i = 0; i < 3; ++i) {
    AddImage(world, recommended, "RecommendedStatIcon", {490.0f + 105.0f * static_cast<float>(i), 5.0f, 90.0f, 90.0f},
             engine::Color::White())
        .SetPreserveAspect(true);
  }
  ui.recommendedStats = &recommended.AddComponent<UI::RecommendedStatUpdater>();
  ui.recommendedStats->activeBiome = activeBiome;
  ui.recommendedStats->recommendedText = &recommendedCaption;
  ui.recommendedStats->shieldSprite = Art(engine, "icon_shield");
  ui.recommendedStats->coolantSprite = Art(engine, "icon_coolant");
  ui.recommendedStats->steerSprite = Art(engine, "icon_steer");

  // A dim plate under the drill's name, lock and stats, so they read over the hangar's picture.
  AddImage(world, info, "DrillNamePlate", {120.0f, 490.0f, 840.0f, 345.0f}, {0.04f, 0.04f, 0.06f, 0.8f});
  engine::Label& name = AddCanvasLabel(world, info, "DrillName", "", {0.0f, 500.0f, 1080.0f, 110.0f}, 80.0f);
  name.SetBold(true);
  ui.drillName = &name.gameObject().AddComponent<DrillNameUpdater>();
  ui.drillName->selectedDrill = hangar.selectedDrill;
  engine::Label& locked = AddCanvasLabel(world, info, "LockedText", "LOCKED", {0.0f, 615.0f, 1080.0f, 70.0f}, 52.0f,
                                         engine::TextAlign::Center, kWarning);
  locked.SetBold(true);
  ui.lockedText = &locked.gameObject().AddComponent<DrillLockedIndicator>();
  ui.lockedText->selectedDrill = hangar.selectedDrill;
  // The template argument replaces the default CanvasToggle, so this nested canvas carries a
  // toggle of its own type and ui.statPanel points to that type.
  ui.statPanel = &NestedCanvas<DrillStrongWeakStatCanvasToggle>(world, info, "DrillStatsPanel",
                                                                {140.0f, 700.0f, 800.0f, 120.0f});
  engine::Label& stats = AddCanvasLabel(world, ui.statPanel->gameObject(), "DrillStatsText", "",
                                        {0.0f, 0.0f, 800.0f, 120.0f}, 38.0f);
  ui.stats = &stats.gameObject().AddComponent<UI::DrillStatsLabel>();
  ui.stats->selectedDrill = hangar.selectedDrill;

  // The currency (the mission shows its bounty instead).
  AddImage(world, info, "CurrencyIcon", {40.0f, 50.0f, 84.0f, 84.0f}, engine::Color::White(),
           Art(engine, "icon_currency"))
      .SetPreserveAspect(true);
  engine::Label& currency = AddCanvasLabel(world, info, "CurrencyText", "", {140.0f, 40.0f, 600.0f, 104.0f}, 64.0f,
                                           engine::TextAlign::Left, kGold);
  currency.SetBold(true);
  ui.currency = &currency.gameObject().AddComponent<UI::CurrencyTextUpdater>();
  ui.currency->playerCurrency = hangar.currentCurrency;

  // The upgrades of the selected drill, shown only while it is unlocked.
  ui.upgradePanel = &NestedCanvas<UI::UpgradePanelToggle>(world, canvas, "UpgradePanel",
                                                          {0.0f, 1320.0f, 1080.0f, 190.0f});
  // The panel hangs on the root canvas, not on the info canvas, so hiding the info canvas does not
  // hide it; it has its own toggle. The launch, unlock and menu buttons are in the same position.
  ui.upgradePanel->selectedDrill = hangar.selectedDrill;
  engine::GameObject& panel = ui.upgradePanel->gameObject();
  const UI::ButtonLook upgradeLook = GameButtonLook(engine, 46.0f);
  // Three buttons of 320 with gaps of 30 fill the 1080 width: they start at 30, 380 and 730, and
  // the last ends at 1050. Each has its own type because each holds a differently named event,
  // which is why the events are set one by one.
  auto& shield = UI::MakeUpgradeButton<UI::ShieldUpgradeButton>(panel, PlaceAt({30.0f, 0.0f, 320.0f, 190.0f}),
                                                                 upgradeLook, "SHIELD");
  shield.onUpgradeShieldButtonPressed = hangar.onUpgradeShieldButtonPressed;
  auto& coolant = UI::MakeUpgradeButton<UI::CoolantUpgradeButton>(panel, PlaceAt({380.0f, 0.0f, 320.0f, 190.0f}),
                                                                   upgradeLook, "COOLANT");
  coolant.onUpgradeCoolantButtonPressed = hangar.onUpgradeCoolantButtonPressed;
  auto& steer = UI::MakeUpgradeButton<UI::SteerUpgradeButton>(panel, PlaceAt({730.0f, 0.0f, 320.0f, 190.0f}),
                                                               upgradeLook, "STEER");
  steer.onUpgradeSteerButtonPressed = hangar.onUpgradeSteerButtonPressed;
  // Stored through their common base, which holds the selected drill and the currency; the loops
  // below can then treat the three alike. A further upgrade button has to be added here to get its
  // tint and both variables.
  ui.upgradeButtons = {&shield, &coolant, &steer};
  // Dark buttons, so the value and the price (gold, or red when unaffordable) read well.
  for (UI::UpgradeButtonBase* button : ui.upgradeButtons) Darken(*button);
  for (UI::UpgradeButtonBase* button : ui.upgradeButtons) {
    button->selectedDrill = hangar.selectedDrill;
    button->currentCurrency = hangar.currentCurrency;
  }

  // Launch or unlock, in the same place: only one of them is offered at a time.
  ui.launch = &UI::MakeLaunchButton(canvas, PlaceAt({240.0f, 1540.0f, 600.0f, 170.0f}), GameButtonLook(engine, 80.0f));
  ui.launch->selectedDrill = hangar.selectedDrill;
  ui.launch->onLaunchButtonPressed = EventNamed(assets, "onLaunchButtonPressed");
  // Uses the same box as the launch button, so the two must be moved and resized together. Unlike
  // launching, unlocking is also given the player's currency.
  ui.unlock = &UI::MakeUnlockButton(canvas, PlaceAt({240.0f, 1540.0f, 600.0f, 170.0f}), GameButtonLook(engine, 64.0f));
  ui.unlock->selectedDrill = hangar.selectedDrill;
  ui.unlock->currentCurrency = hangar.currentCurrency;
  ui.unlock->onUnlockButtonPressed = hangar.onUnlockButtonPressed;

  // Placed on the info canvas, unlike the drill upgrades, so it disappears together with the rest
  // of that canvas. It shares the upgrade buttons' base but is not in ui.upgradeButtons, so its
  // tint, drill and currency are set here separately.
  ui.offlineIncomeUpgrade = &UI::MakeUpgradeButton<UI::OfflineIncomeUpgradeButton>(
      info, PlaceAt({190.0f, 1730.0f, 700.0f, 160.0f}), GameButtonLook(engine, 42.0f), "OFFLINE INCOME");
  Darken(*ui.offlineIncomeUpgrade);
  ui.offlineIncomeUpgrade->selectedDrill = hangar.selectedDrill;
  ui.offlineIncomeUpgrade->currentCurrency = hangar.currentCurrency;
  ui.offlineIncomeUpgrade->onUpgradeOfflineIncomeButtonPressed = hangar.onUpgradeOfflineIncomeButtonPressed;
  ui.offlineIncomeUpgrade->offlineIncomePerMinute = hangar.offlineIncomePerMinute;
  ui.offlineIncomeUpgrade->offlineIncomeUpgradeCost = hangar.offlineIncomeUpgradeCost;
  ui.offlineIncomeUpgrade->offlineIncomeUpgradeData = offlineIncomeLevels;

  ui.options = &UI::MakeOptionsButton(canvas, PlaceAt({840.0f, 40.0f, 200.0f, 104.0f}), GameButtonLook(engine, 40.0f),
                                      "MENU");
  // The button and ui hold the same two events, so whoever opens or closes the menu can be bound
  // through ui without going through the button.
  ui.onEnableOptionsMenu = EventNamed(assets, "onEnableOptionsMenu");
  ui.onDisableOptionsMenu = EventNamed(assets, "onDisableOptionsMenu");
  ui.options->onEnableOptionsMenu = ui.onEnableOptionsMenu;
  ui.options->onDisableOptionsMenu = ui.onDisableOptionsMenu;
  ui.addMinerals = &UI::MakeAddMineralsButton(canvas, PlaceAt({840.0f, 160.0f, 200.0f, 90.0f}),
                                              GameButtonLook(engine, 34.0f));
  ui.addMinerals->missionBounty = hangar.missionBounty;
  ui.addMinerals->onSelectedDrillChanged = hangar.onSelectedDrillChanged;

  // Comes last so that the menu and the confirmation are created after the other hangar widgets
  // and lie over them. It fills the same ui in place.
  BuildOptionsMenu(engine, canvas, ui);
  return ui;
}

// Creates only the empty canvas, disabled, so nothing of the mission shows over the hangar at
// first. It has no CanvasToggle yet; AddMissionReadouts adds that.
engine::GameObject& MakeMissionCanvas(engine::Engine& engine) {
  engine::GameObject& canvas = RootCanvas(engine.world(), "MissionCanvas", kMissionSortOrder);
  canvas.GetComponent<engine::Canvas>()->SetEnabled(false);
  return canvas;
}

// Fills an existing mission canvas with the depth and the bounty and leaves its enabled state
// alone. Call it once per canvas: a second call would add another CanvasToggle and a second set of
// labels in the same boxes.
MissionUi AddMissionReadouts(engine::Engine& engine, engine::GameObject& canvas, const Mission& mission) {
  engine::World& world = engine.world();
  MissionUi ui;
  ui.canvas = &canvas.AddComponent<UI::CanvasToggle>();
  AddCanvasLabel(world, canvas, "DepthCaption", "DEPTH", {600.0f, 40.0f, 440.0f, 50.0f}, 32.0f,
                 engine::TextAlign::Right);
  engine::Label& distance = AddCanvasLabel(world, canvas, "DistanceText", "0", {600.0f, 85.0f, 440.0f, 90.0f}, 72.0f,
                                           engine::TextAlign::Right);
  distance.SetBold(true);
  distance.SetComposeGlyphs(true);  // changes every few frames: drawn from held glyphs
  ui.distance = &distance.gameObject().AddComponent<UI::DistanceTraveledUI>();
  ui.distance->distanceTraveled = mission.distanceTraveled;
  AddCanvasLabel(world, canvas, "BountyCaption", "BOUNTY", {600.0f, 185.0f, 440.0f, 50.0f}, 32.0f,
                 engine::TextAlign::Right);
  engine::Label& bounty = AddCanvasLabel(world, canvas, "MissionBountyText", "0", {600.0f, 230.0f, 440.0f, 80.0f},
                                         60.0f, engine::TextAlign::Right, kGold);
  bounty.SetComposeGlyphs(true);
  ui.bounty = &bounty.gameObject().AddComponent<UI::MissionIncomeTextUpdater>();
  // The same variable that the mission-end text reads, despite the different field name, so the
  // running bounty and the final one come from one source.
  ui.bounty->missionIncome = mission.missionBounty;
  return ui;
}

// Builds the mission-end screen, disabled until something enables its canvas. The two buttons
// raise the events passed in; paying out and showing the video are left to whoever listens. The
// depth label is only created here and returned in ui for the caller to fill.
MissionEndUi BuildMissionEndUi(engine::Engine& engine, const Mission& mission, Events::GameEvent* onClaimBountyButtonPressed,
                               Events::GameEvent* onDoubleBountyButtonPressed, Data::BoolVariable* isAdvertInProgress) {
  engine::World& world = engine.world();
  MissionEndUi ui;
  engine::GameObject& canvas = RootCanvas(world, "MissionEndCanvas", kMissionEndSortOrder);
  canvas.GetComponent<engine::Canvas>()->SetEnabled(false);
  ui.canvas = &canvas.AddComponent<UI::CanvasToggle>();
  AddPanel(world, canvas, "MissionEndPanel", {90.0f, 520.0f, 900.0f, 900.0f});
  AddCanvasLabel(world, canvas, "MissionEndTitle", "MISSION OVER", {90.0f, 560.0f, 900.0f, 110.0f}, 72.0f)
      .SetBold(true);
  AddCanvasLabel(world, canvas, "MissionEndBountyCaption", "Bounty", {90.0f, 690.0f, 900.0f, 60.0f}, 40.0f);
  engine::Label& bounty = AddCanvasLabel(world, canvas, "MissionEndBountyText", "0", {90.0f, 750.0f, 900.0f, 130.0f},
                                         110.0f, engine::TextAlign::Center, kGold);
  bounty.SetBold(true);
  ui.bounty = &bounty.gameObject().AddComponent<UI::MissionEndCanvasBountyText>();
  ui.bounty->missionBounty = mission.missionBounty;
  ui.depth = &AddCanvasLabel(world, canvas, "MissionEndDepthText", "", {90.0f, 890.0f, 900.0f, 120.0f}, 44.0f);
  // Both buttons are placed in canvas coordinates and must stay inside the panel, which spans 520
  // to 1420: claim takes 1040 to 1190, the doubling button 1220 to 1370.
  ui.claim = &UI::MakeClaimBountyButton(canvas, PlaceAt({190.0f, 1040.0f, 700.0f, 150.0f}), GameButtonLook(engine, 60.0f));
  ui.claim->onClaimBountyButtonPressed = onClaimBountyButtonPressed;
  ui.claim->isAdvertInProgress = isAdvertInProgress;
  // Made as a bare button object because its behaviour is a component of its own, added on the
  // next step, rather than one that a Make function attaches.
  engine::GameObject& doubler = UI::MakeButtonObject(canvas, "DoubleBountyButton",
                                                     PlaceAt({190.0f, 1220.0f, 700.0f, 150.0f}),
                                                     GameButtonLook(engine, 48.0f), "<color=#FFD24A>x2</color> WATCH A VIDEO");
  ui.doubleBounty = &doubler.AddComponent<Monetization::DoubleBountyButton>();
  ui.doubleBounty->onDoubleBountyButtonPressed = onDoubleBountyButtonPressed;
  // One interactability toggle on each button, returned together so the caller can lock and unlock
  // the pair around an advert. They are not bound to anything here.
  ui.advertLocks = {&ui.claim->gameObject().AddComponent<ButtonInteractabilityToggle>(),
                    &doubler.AddComponent<ButtonInteractabilityToggle>()};
  return ui;
}

// Builds the panel for income earned while away, disabled at first. The amount's text and the
// panel component share hangar.offlineIncome. Claiming raises the hangar's own event, while the
// doubling event comes from the caller.
OfflineIncomeUi BuildOfflineIncomeUi(engine::Engine& engine, const Hangar& hangar,
                                     Events::GameEvent* onDoubleOfflineIncomeButtonPressed,
                                     Data::BoolVariable* isAdvertInProgress) {
  engine::World& world = engine.world();
  OfflineIncomeUi ui;
  engine::GameObject& canvas = RootCanvas(world, "OfflineIncomePanel", kOfflineIncomeSortOrder);
  canvas.GetComponent<engine::Canvas>()->SetEnabled(false);
  // The backdrop takes every press: the hangar waits behind the panel.
  AddImage(world, canvas, "OfflineIncomeBackdrop", {0.0f, 0.0f, 1080.0f, 1920.0f}, kDim);
  AddPanel(world, canvas, "OfflineIncomeDialog", {90.0f, 560.0f, 900.0f, 820.0f});
  AddCanvasLabel(world, canvas, "OfflineIncomeTitle", "WELCOME BACK", {90.0f, 600.0f, 900.0f, 110.0f}, 68.0f)
      .SetBold(true);
  AddCanvasLabel(world, canvas, "OfflineIncomeCaption", "While you were away\nyour drills earned",
                 {90.0f, 720.0f, 900.0f, 130.0f}, 42.0f);
  engine::Label& value = AddCanvasLabel(world, canvas, "OfflineIncomeText", "0", {90.0f, 860.0f, 900.0f, 130.0f},
                                        110.0f, engine::TextAlign::Center, kGold);
  value.SetBold(true);
  ui.value = &value.gameObject().AddComponent<UI::OfflineIncomeValueUpdater>();
  ui.value->offlineIncome = hangar.offlineIncome;
  ui.claim = &UI::MakeClaimOfflineIncomeButton(canvas, PlaceAt({190.0f, 1030.0f, 700.0f, 150.0f}),
                                               GameButtonLook(engine, 60.0f));
  ui.claim->onOfflineIncomeClaimed = hangar.onOfflineIncomeClaimed;
  ui.claim->isAdvertInProgress = isAdvertInProgress;
  ui.doubleIncome = &UI::MakeButtonWithEvent(canvas, "DoubleOfflineIncomeButton",
                                             PlaceAt({190.0f, 1200.0f, 700.0f, 150.0f}), GameButtonLook(engine, 48.0f),
                                             "<color=#FFD24A>x2</color> WATCH A VIDEO");
  ui.doubleIncome->onButtonPressed = onDoubleOfflineIncomeButtonPressed;
  ui.advertLocks = {&ui.claim->gameObject().AddComponent<ButtonInteractabilityToggle>(),
                    &ui.doubleIncome->gameObject().AddComponent<ButtonInteractabilityToggle>()};
  // Added once the claim button exists, because the panel keeps a pointer to it. The component
  // sits on the root canvas object itself, next to the Canvas it belongs to.
  ui.panel = &canvas.AddComponent<UI::OfflineIncomePanel>();
  ui.panel->offlineIncome = hangar.offlineIncome;
  ui.panel->claimButton = ui.claim;
  return ui;
}

// Builds the save warning on a canvas of its own, so it does not depend on which other screen is
// open. This canvas, unlike those of the mission and the dialogs, is left as created instead of
// being disabled. The line is 32 high at y = 1888 and so ends exactly at the bottom edge, 1920.
engine::Label& BuildSaveWarning(engine::Engine& engine) {
  engine::World& world = engine.world();
  engine::GameObject& canvas = RootCanvas(world, "SaveWarningCanvas", kSaveWarningSortOrder);
  engine::Label& label = AddCanvasLabel(world, canvas, "SaveWarningText", "Progress is not being saved",
                                        {40.0f, 1888.0f, 1000.0f, 32.0f}, 28.0f, engine::TextAlign::Center, kWarning);
  label.gameObject().AddComponent<UI::SaveWarningLabel>();
  return label;
}

}  // namespace Corvane::Content
