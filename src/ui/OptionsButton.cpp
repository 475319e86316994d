/*
 * Keeps the menu's open state in showingOptions and reports each change of it through one of two
 * events.
 */
#include "src/ui/OptionsButton.h"

#include "src/core/GameEvent.h"
#include "src/core/MissingReference.h"

namespace Corvane::UI {

void OptionsButton::ValidateReferences(engine::ReferenceCheck& check) const {
  PressableButton::ValidateReferences(check);
  check.Require("onEnableOptionsMenu", onEnableOptionsMenu);
  check.Require("onDisableOptionsMenu", onDisableOptionsMenu);
}

// Reads the state already set, so callers change showingOptions first.
void OptionsButton::Announce() {
  Events::GameEvent* event = showingOptions ? onEnableOptionsMenu : onDisableOptionsMenu;
  if (!ReferencePresent(*this, event, showingOptions ? "onEnableOptionsMenu" : "onDisableOptionsMenu",
                        "the options menu's switch"))
    return;
  event->Raise();
}

void OptionsButton::OnOptionsButtonPressed() {
  if (!AcceptPress("OptionsButton")) return;
  showingOptions = !showingOptions;
  PlayClick();
  Announce();
}

void OptionsButton::CloseOptions() {
  // An already closed menu raises nothing. The press guard is not used here, so closing also works
  // while the button is hidden.
  if (!showingOptions) return;
  showingOptions = false;
  Announce();
}

}  // namespace Corvane::UI
