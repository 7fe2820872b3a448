/*
 * Eases a float copy of MainMenuManager's total_score toward the real total and prints it as the
 * money text. start() shows the total at once and seeds the float with it, so the counter does not
 * roll up from zero when the manager already exists. update() follows later changes and rewrites
 * the text only when the rounded number differs.
 */
#include "menus/MainMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "menus/MainMenuManager.h"
#include "menus/SaveXML.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SmoothDamp.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace um {

void MainMenu::show(int amount) {
  if (txt_score) txt_score->setText(std::to_string(amount) + "<color=lime> $</color>");
}

void MainMenu::start() {
  int money = MainMenuManager::instance ? MainMenuManager::instance->total_score : 0;
  show(money);
  m_smoothScore = static_cast<float>(money);
}

void MainMenu::update() {
  MainMenuManager* m = MainMenuManager::instance.get();
  if (!m) return;
  m_smoothScore = smoothDamp(m_smoothScore, static_cast<float>(m->total_score), m_smoothScoreVelocity, 1.0f, time().deltaTime());
  // Halves go to the even neighbour.
  double rounded = std::clamp(static_cast<double>(std::nearbyint(m_smoothScore)), static_cast<double>(INT32_MIN),
                              static_cast<double>(INT32_MAX));
  // The clamp keeps this cast in range: a total of 2147483647 becomes 2147483648 as a float, one
  // more than an int can hold.
  int shown = static_cast<int>(rounded);
  if (shown != m_displayedScore) {
    m_displayedScore = shown;
    show(shown);
  }
}

void MainMenu::NewGame() { engine().loadScene("Game"); }

void MainMenu::ClearAllSave() {
  if (auto* store = engine().service<PreferenceStore>()) store->deleteAll();
  if (SaveXML* save = SaveXML::instance.get()) save->ClearAllSave();
}

void MainMenu::PlaySound(AudioSource* _audio) {
  if (_audio) _audio->play();
}

void MainMenu::ShowInter() {
  // This build has no ad service to show a full-screen ad.
  Log::info("garage: no ad service for a full-screen ad");
}

}  // namespace um
