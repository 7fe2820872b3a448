#pragma once
// MainMenuEvents: the menu's game-services panel. The buttons that need a signed-in player (such as
// achievements and leaderboards) respond, and their outlines show, only while the platform's local
// player is signed in.
#include <vector>

#include "platform/core/Component.h"

namespace um {

namespace ui {
class Text;
class Button;
class Outline;
}  // namespace ui

class MainMenuEvents : public Component {
 public:
  Ref<ui::Text> signInButtonText;
  Ref<ui::Text> authStatus;
  std::vector<Ref<ui::Button>> buttons;
  std::vector<Ref<ui::Outline>> outline_buttons;

  void start() override;
  void update() override;
  void SignInCallback(bool success);
  void SignIn() {}
  void ShowAchievements() {}
  void ShowLeaderboards() {}
};

}  // namespace um
