/*
 * Builds the upgrade, claim and grant buttons by adding one component to the object that
 * MakeButtonObject returns. Upgrade buttons take a further step, AddUpgradeButtonParts, which runs
 * after the component exists because it writes the audio player and the two value labels into that
 * component's fields.
 */
#include "src/ui/ClaimAndUpgradeButtonBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "src/core/AudioPlayer.h"
#include "src/ui/AddMineralsButton.h"
#include "src/ui/ClaimBountyButton.h"
#include "src/ui/ClaimOfflineIncomeButton.h"
#include "src/ui/UpgradeButtonBase.h"

#include <string>

namespace Corvane::UI {

namespace {

/// A label over one half of the lower third of object (anchors in 0..1).
engine::Label& ValueLabel(engine::GameObject& object, const char* name, float left, float right,
                          engine::TextAlign align, const ButtonLook& look) {
  engine::GameObject& child = object.world().CreateObject(name, &object);
  auto& rect = child.AddComponent<engine::UiRect>();
  // With left 0 and right 0.5 the label covers the left half of the button and its bottom 40
  // percent, whatever the button's size, since anchors are fractions of the parent.
  rect.SetAnchors({left, 0.0f}, {right, 0.4f});
  rect.SetSizeDelta({-24.0f, 0.0f});  // a margin from the button's edges
  auto& label = child.AddComponent<engine::Label>();
  // A look with font size 40 gives 30 here, smaller than the caption, which uses the full size.
  label.SetFontSize(look.fontSize * 0.75f);
  label.SetColor(look.textColor);
  label.SetAlignment(align);
  label.SetVerticalAlignment(engine::TextVerticalAlign::Middle);
  return label;
}

}  // namespace

void AddUpgradeButtonParts(UpgradeButtonBase& button, const ButtonLook& look) {
  engine::GameObject& object = button.gameObject();
  // MakeButtonObject adds a player only when the look has a click clip. This fills in for a look
  // without one, so the field below is set in both cases and the object doesn't get a second
  // player.
  if (object.GetComponent<AudioPlayer>() == nullptr) {
    object.AddComponent<engine::AudioSource>();
    object.AddComponent<AudioPlayer>();
  }
  button.audioPlayer = engine::Weak<AudioPlayer>(object.GetComponent<AudioPlayer>());
  // Call this once per button: each call creates two new labels and points the fields at them,
  // while an earlier pair would stay on the button without being updated.
  button.currentValueText = &ValueLabel(object, "CurrentValue", 0.0f, 0.5f, engine::TextAlign::Left, look);
  button.upgradeCostText = &ValueLabel(object, "UpgradeCost", 0.5f, 1.0f, engine::TextAlign::Right, look);
}

ClaimBountyButton& MakeClaimBountyButton(engine::GameObject& parent, const WidgetPlace& place, const ButtonLook& look,
                                         std::string_view caption) {
  return MakeButtonObject(parent, ClaimBountyButton::ObjectName, place, look, caption).AddComponent<ClaimBountyButton>();
}

ClaimOfflineIncomeButton& MakeClaimOfflineIncomeButton(engine::GameObject& parent, const WidgetPlace& place,
                                                       const ButtonLook& look, std::string_view caption) {
  return MakeButtonObject(parent, ClaimOfflineIncomeButton::ObjectName, place, look, caption)
      .AddComponent<ClaimOfflineIncomeButton>();
}

AddMineralsButton& MakeAddMineralsButton(engine::GameObject& parent, const WidgetPlace& place, const ButtonLook& look,
                                         std::string_view caption) {
  return MakeButtonObject(parent, AddMineralsButton::ObjectName, place, look, caption).AddComponent<AddMineralsButton>();
}

}  // namespace Corvane::UI
