#include "app/ProgressionBot.h"

#include "gameplay/GameController.h"
#include "menus/ButtonUpgrade.h"
#include "menus/MainMenuManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/ControlList.h"
#include "platform/ui/UiSystem.h"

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
  auto* ui = engine().system<ui::UiSystem>();
  Input* in = engine().system<Input>();
  if (!ui || !in) return false;
  for (const ui::ControlInfo& c : ui::ControlList::visible(ui->events())) {
    if (c.name != control || !c.interactable) continue;
    // Control rectangles are in units 720 high; the input system takes pixels of the output.
    const RenderDevice* dev = engine().system<RenderDevice>();
    float scale = dev && dev->height() > 0 ? static_cast<float>(dev->height()) / 720.0f : 1.0f;
    InputEvent down;
    down.type = InputEvent::Type::MouseDown;
    down.position = Vec2{c.x + c.w * 0.5f, c.y + c.h * 0.5f} * scale;
    in->queueEvent(down);
    releaseX_ = down.position.x;
    releaseY_ = down.position.y;
    releaseIn_ = 3;  // a click is held for a few frames, as a scripted click is
    wait_ = kSettleFrames;
    return true;
  }
  return false;
}

void ProgressionBot::update() {
  if (releaseIn_ >= 0 && releaseIn_-- == 0) {
    if (Input* in = engine().system<Input>()) {
      InputEvent up;
      up.type = InputEvent::Type::MouseUp;
      up.position = {releaseX_, releaseY_};
      in->queueEvent(up);
    }
  }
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
    press("NewGame");
    return;
  }
  if (scene == "Garage") {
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
    press("Play");
    return;
  }
  // A run: once it is over, back to the garage from the end screen. The intro leaves its run open at
  // the finish with the end screen up, so its garage control is taken as soon as a player could.
  GameController* gc = GameController::instance.get();
  if (gc && (gc->isFinish || gc->isIntro)) press("Garage");
}

}  // namespace um
