#pragma once
// MainMenu: the garage's money counter, which rolls to the new amount over about a second, and a
// few actions bound to the garage's controls.
#include "platform/core/Component.h"

namespace um {

class AudioSource;
namespace ui {
class Text;
}

class MainMenu : public Component {
 public:
  Ref<ui::Text> txt_score;
  float m_smoothScore = 0;
  float m_smoothScoreVelocity = 0;
  int m_displayedScore = -1;

  void start() override;
  void update() override;

  void NewGame();
  void ClearAllSave();
  void PlaySound(AudioSource* _audio);
  void ShowInter();

 private:
  void show(int amount);
};

}  // namespace um
