#include "app/ProgressionBot.h"

#include "content/levels/Levels.h"
#include "gameplay/GameController.h"
#include "menus/ButtonUpgrade.h"
#include "menus/MainMenuManager.h"
#include "platform/core/Engine.h"

namespace um {

int ProgressionBot::bestUpgrade(const std::array<int, kKinds>& nextCost, int money) {
  int best = -1;
  float bestValue = 0;
  for (int k = 0; k < kKinds; ++k) {
    int c = nextCost[static_cast<size_t>(k)];
    if (c < 0 || c > money) continue;
    // A free level is worth the most; otherwise worth per unit of money.
    float value = c == 0 ? kWorth[static_cast<size_t>(k)] * 1e9f : kWorth[static_cast<size_t>(k)] / static_cast<float>(c);
    if (best < 0 || value > bestValue) {
      best = k;
      bestValue = value;
    }
  }
  return best;
}

bool ProgressionBot::press(const std::string& control) {
  if (!pointer_.press(engine(), control)) return false;
  wait_ = kSettleFrames;
  return true;
}

void ProgressionBot::update() {
  pointer_.update(engine());
  if (wait_ > 0) {
    --wait_;
    return;
  }
  act();
}

void ProgressionBot::act() {
  // An ad, a tutorial, an unlock panel, the rating prompt or the garage's map after a win waits for
  // its button.
  if (press("AdClose") || press("GotIt") || press("Ok") || press("CloseMap") || press("Later")) return;
  const std::string& scene = engine().activeSceneName();
  if (scene == "Title") {
    if (next_ == Mode::FreeRide && press("FreeRideMode")) return;
    if (next_ == Mode::Race && press("RaceMode")) return;
    press("NewGame");
    return;
  }
  if (scene == "Garage") {
    actInGarage();
    return;
  }
  // A run: once it is over, back to the garage from the end screen. The intro leaves its run open at
  // the finish with the end screen up, so its garage control is taken as soon as a player could.
  GameController* gc = GameController::instance.get();
  if (!gc) return;
  if (gc->isFinish || gc->isIntro) {
    press("Garage");
    return;
  }
  // Free ride and race have no countdown to end a run whose car is stuck for good: a player leaves
  // it through the pause menu.
  if ((gc->isFreeRide || gc->isRace) && gc->timer_game_over >= kStuckSeconds && !press("Garage")) press("PauseButton");
}

void ProgressionBot::actInGarage() {
  if (press("Confirm")) return;
  MainMenuManager* m = MainMenuManager::instance.get();
  if (m) {
    std::array<int, kKinds> costs;
    costs.fill(-1);
    for (const Ref<ButtonUpgrade>& b : m->_btn_up)
      if (b && b->id >= 0 && b->id < kKinds) costs[static_cast<size_t>(b->id)] = b->nextCost();
    int kind = bestUpgrade(costs, m->total_score);
    if (kind >= 0 && press("Upgrade" + std::to_string(kind))) return;
  }
  if (next_ == Mode::Story && press("Play")) return;
  if (next_ != Mode::Story && startMode()) return;
  // With free ride open the story garage offers no run: the title's mode buttons lead on, and a
  // garage of the other mode is left the same way.
  if (m && m->openFreeRide) {
    if (next_ == Mode::Story) next_ = Mode::FreeRide;
    press("LoadLevel1");
  }
}

bool ProgressionBot::startMode() {
  if (next_ == Mode::FreeRide) {
    if (press("FreeLevel" + std::to_string(freeRides_ % kFreeLevelCount + 1))) {
      ++freeRides_;
      next_ = Mode::Race;
      return true;
    }
    return press("StartFreeRide");
  }
  // The newest race open: a lost one is raced again until it is won and the next opens.
  for (int i = kRaceLevelCount; i >= 1; --i)
    if (press("Race" + std::to_string(i))) {
      next_ = Mode::FreeRide;
      return true;
    }
  return press("LoadLevel4");
}

}  // namespace um
