/*
 * Asks the game services for the sign-in state each frame and copies it to the buttons and their
 * outlines, so a change of state needs no event to reach them. The label and status texts change
 * only in SignInCallback, which start() calls once for a player who is already signed in.
 */
#include "menus/MainMenuEvents.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace um {

void MainMenuEvents::start() {
  // A player the platform already knows reads as signed in from the first frame.
  const GameServices* services = engine().service<GameServices>();
  if (services && services->signedIn()) SignInCallback(true);
}

void MainMenuEvents::update() {
  const GameServices* services = engine().service<GameServices>();
  bool signedIn = services && services->signedIn();
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i]) buttons[i]->setInteractable(signedIn);
    // Outlines pair with buttons by index; the outline list may be shorter, and the remaining
    // buttons then go without one.
    if (i < outline_buttons.size() && outline_buttons[i]) outline_buttons[i]->setEnabled(signedIn);
  }
}

void MainMenuEvents::SignInCallback(bool success) {
  if (success) {
    Log::info("Game services: signed in");
    const GameServices* services = engine().service<GameServices>();
    if (signInButtonText) signInButtonText->text = "Sign out";
    if (authStatus) authStatus->text = "Signed in as: " + (services ? services->userName() : std::string());
  } else {
    Log::warning("Game services: sign-in failed");
    if (signInButtonText) signInButtonText->text = "Sign in";
    if (authStatus) authStatus->text = "Sign-in failed";
  }
}

}  // namespace um
