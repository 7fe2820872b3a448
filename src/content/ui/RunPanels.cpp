// The panels of the run's screen that come and go: pause, the game-over countdown, slow motion,
// the nitro tutorial, the end screen with its unlock panels and the rating prompt.
#include <string>

#include "content/sounds/GameSounds.h"
#include "content/sounds/SfxSynth.h"
#include "content/ui/HudArt.h"
#include "content/ui/RunScreen.h"
#include "content/ui/UiKit.h"
#include "gameplay/CompleteMenu.h"
#include "gameplay/GameController.h"
#include "gameplay/KeyShortcut.h"
#include "gameplay/TimerGameOver.h"
#include "menus/PanelQueue.h"
#include "menus/RateUs.h"
#include "menus/TutorialPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/InterstitialTimer.h"
#include "services/RewardedButton.h"

namespace um {
namespace {

using namespace kit;

// The end panel, and the announcements over it, which cover it whole.
constexpr Vec2 kEndPanelCentre{0, -6};
constexpr Vec2 kEndPanelSize{600, 600};
constexpr Vec2 kPopupCentre = kEndPanelCentre;
constexpr Vec2 kPopupSize{624, 624};

// A full-screen layer that dims the run and catches every click, inactive until shown.
SceneObject& overlay(SceneObject& canvas, const char* name, Color dimColor = palette::dim) {
  SceneObject& o = fill(canvas, name);
  auto& img = o.addComponent<ui::Image>();
  img.color = dimColor;
  img.raycastTarget = true;
  return o;
}

// The way out of a run: the garage, or the editor a test run came from (toGarage).
const char* backLabel(const GameController& gc) { return gc.isEditor ? "BackToEditor" : "Garage"; }

void buildPause(SceneObject& canvas, GameController& gc) {
  SceneObject& layer = overlay(canvas, "PauseMenu");
  Ref<SceneObject> menu = &layer;
  auto& box = panel(layer, "Panel", at::center, {0, 0}, {440, 380});
  SceneObject& p = box.gameObject();
  localized(label(p, "Title", at::top, {0, -26}, {400, 60}, "Pause", 44, ui::TextAnchor::MiddleCenter, palette::accent),
            "Pause");
  Ref<GameController> run = &gc;
  localized(button(p, "Resume", at::top, {0, -110}, {320, 70}, "Resume", palette::good,
                   [run, menu] {
                     if (menu) menu->setActive(false);
                     if (run) run->PauseGame(false);
                   },
                   hud::playSign()),
            "Resume");
  localized(button(p, "Restart", at::top, {0, -196}, {320, 70}, "Restart", palette::accentDark,
                   [run] {
                     if (run) run->Restart_game();
                   },
                   hud::restartArrow()),
            "Restart");
  localized(button(p, "Garage", at::top, {0, -282}, {320, 70}, gc.isEditor ? "Editor" : "Garage", palette::cool,
                   [run] {
                     if (run) toGarage(*run);
                   },
                   hud::garage()),
            backLabel(gc));
  layer.setActive(false);

  // The pause control opens the menu; pressed again (or Escape) it resumes.
  auto& pause = button(canvas, "PauseButton", at::topRight, {-18, -18}, {72, 72}, "", Color::rgb8(40, 34, 58, 220),
                       [run, menu] {
                         if (!run || run->isFinish || !menu) return;
                         if (run->nitro_tut && run->nitro_tut->activeSelf()) return;  // the tutorial holds the pause
                         bool open = !menu->activeSelf();
                         menu->setActive(open);
                         run->PauseGame(open);
                       },
                       hud::pauseSign());
  pause.gameObject().addComponent<KeyShortcut>().key = Key::Escape;
  // The icon alone, centred: a round pause control.
  if (SceneObject* b = canvas.find("PauseButton"))
    if (auto* icon = b->find("Icon")) {
      auto* rt = icon->getComponent<ui::RectTransform>();
      rt->setAnchors(at::center, at::center);
      rt->pivot = at::center;
      rt->anchoredPosition = {};
    }
}

// A big digit on a glowing disc, counting on its own timeline (TimerGameOver).
TimerGameOver& countdown(SceneObject& canvas, const char* name, Color glow, Color digit, const AudioClipRef& beep) {
  SceneObject& root = node(canvas, name, at::center, {0, 40}, {240, 240});
  image(root, "Glow", at::center, {0, 0}, {240, 240}, glow, 120);
  auto& disc = image(root, "Disc", at::center, {0, 0}, {190, 190}, Color::rgb8(28, 20, 34, 230), 95);
  disc.gradient = 0.3f;
  auto& source = root.addComponent<AudioSource>();
  source.playOnAwake = false;
  auto& timer = root.addComponent<TimerGameOver>();
  timer._audio = &source;
  timer.beep = beep;
  timer.txt = &label(root, "Digit", at::center, {0, 4}, {190, 190}, "3", 120, ui::TextAnchor::MiddleCenter, digit);
  return timer;
}

// Standing still too long: 3, 2, 1, and the run ends.
void buildGameOverCountdown(SceneObject& canvas, GameController& gc, const AudioClipRef& beep) {
  auto& timer = countdown(canvas, "GameOverTimer", Color::rgb8(232, 62, 48, 90), Color::rgb8(255, 90, 70), beep);
  timer.gameObject().setActive(false);
  gc.timer_go = &timer.gameObject();
}

// A race starts with 3, 2, 1; then every car may drive.
void buildRaceStart(SceneObject& canvas, const AudioClipRef& beep) {
  auto& timer = countdown(canvas, "RaceStart", Color::rgb8(92, 200, 72, 90), Color::rgb8(255, 220, 90), beep);
  timer.endsInStart = true;
}

void buildSlowMo(SceneObject& canvas, GameController& gc) {
  SceneObject& root = fill(canvas, "SlowMotion");
  auto& tint = root.addComponent<ui::Image>();
  tint.color = Color::rgb8(40, 90, 160, 46);
  tint.raycastTarget = false;
  image(root, "Vignette", at::center, {0, 0}, {1600, 720}, Color::rgb8(10, 20, 50, 255), 0, hud::vignette());
  // Cinema bars.
  SceneObject& top = fill(root, "BarTop");
  auto* rt = top.getComponent<ui::RectTransform>();
  rt->setAnchors({0, 1}, {1, 1});
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {0, 54};
  top.addComponent<ui::Image>().color = Color::rgb8(0, 0, 0, 190);
  SceneObject& bottom = fill(root, "BarBottom");
  rt = bottom.getComponent<ui::RectTransform>();
  rt->setAnchors({0, 0}, {1, 0});
  rt->pivot = {0.5f, 0};
  rt->sizeDelta = {0, 54};
  bottom.addComponent<ui::Image>().color = Color::rgb8(0, 0, 0, 190);
  for (auto* img : root.getComponentsInChildren<ui::Image>(true)) img->raycastTarget = false;
  root.setActive(false);
  gc.go_slow_mo = &root;
}

void buildNitroTutorial(SceneObject& canvas, GameController& gc) {
  SceneObject& layer = overlay(canvas, "NitroTutorial");
  auto& box = panel(layer, "Panel", at::center, {0, 30}, {560, 330});
  SceneObject& p = box.gameObject();
  image(p, "Bottle", at::top, {0, -24}, {96, 96}, Color::white(), 0, hud::nitroBottle());
  auto& text = label(p, "Text", at::top, {0, -130}, {500, 110},
                     "Hold Nitro for a burst of speed! Nitro runs out fast, so save it for the climbs.", 26,
                     ui::TextAnchor::MiddleCenter, palette::text, false);
  text.horizontalOverflow = ui::WrapMode::Wrap;
  localized(text, "TutorialNitro");
  Ref<GameController> run = &gc;
  // Closed by its button or by Space; either way the tutorial counts as seen.
  auto& tutorial = layer.addComponent<TutorialPanel>();
  tutorial.onClose = [run] {
    if (run) run->SaveTutNitro();
  };
  Ref<TutorialPanel> panelRef = &tutorial;
  localized(button(p, "GotIt", at::bottom, {0, 26}, {260, 70}, "Got it", palette::good,
                   [panelRef] {
                     if (panelRef) panelRef->CloseTutorial();
                   }),
            "GotIt");
  // Points down at the nitro button.
  image(layer, "Pointer", at::bottomRight, {-225, 184}, {80, 80}, palette::accent, 0, hud::downArrow());
  layer.setActive(false);
  gc.nitro_tut = &layer;
}

// One line of the end screen: icon, word, counted value on the right.
ui::Text& scoreRow(SceneObject& p, const char* name, float y, ui::SpriteRef icon, const char* word,
                   const char* fallback, float wordWidth = 260) {
  SceneObject& row = node(p, name, at::top, {0, y}, {520, 48});
  image(row, "Back", at::center, {0, 0}, {520, 48}, Color::rgb8(255, 255, 255, 16), 14);
  image(row, "Icon", at::left, {12, 0}, {38, 38}, Color::white(), 0, std::move(icon));
  localized(label(row, "Word", at::left, {62, 0}, {wordWidth, 44}, fallback, 26, ui::TextAnchor::MiddleLeft,
                  palette::textDim),
            word);
  return label(row, "Value", at::right, {-16, 0}, {200, 44}, "0", 30, ui::TextAnchor::MiddleRight);
}

// Beside the end panel: the run's score once more for a rewarded video. It hides itself once it
// has paid, and shows again with the next end screen.
void buildRewardedOffer(SceneObject& layer) {
  auto& btn = button(layer, "RewardedButton", at::right, {-46, -6}, {250, 190}, "", palette::good, {});
  SceneObject& o = btn.gameObject();
  auto& offer = o.addComponent<RewardedButton>();
  offer.isGame = true;
  offer.adButton = &btn;
  Ref<RewardedButton> self = &offer;
  btn.onClick.addListener([self] {
    if (self) self->ShowAd();
  });
  image(o, "Video", at::top, {0, -16}, {64, 64}, Color::white(), 0, hud::onPlate(hud::playSign(), palette::accentDark));
  localized(label(o, "Watch", at::top, {0, -84}, {230, 40}, "Watch a video", 24), "WatchVideo");
  image(o, "Coin", at::bottom, {-62, 18}, {40, 40}, Color::white(), 0, hud::coin());
  offer.txt_money = &label(o, "Money", at::bottom, {40, 16}, {150, 44}, "+0", 34, ui::TextAnchor::MiddleLeft);
}

void buildEndScreen(SceneObject& canvas, GameController& gc) {
  SceneObject& layer = overlay(canvas, "ScoreMenu", Color::rgb8(8, 6, 16, 110));
  auto& box = panel(layer, "Panel", at::center, kEndPanelCentre, kEndPanelSize);
  SceneObject& p = box.gameObject();
  auto& complete = layer.addComponent<CompleteMenu>();

  image(p, "TitleBand", at::top, {0, -18}, {560, 74}, Color::rgb8(255, 190, 40, 40), 20);
  gc.txt_game_complete = &label(p, "Title", at::top, {0, -20}, {520, 70}, "", 44, ui::TextAnchor::MiddleCenter,
                                palette::accent);
  complete.txt_dist = &scoreRow(p, "Distance", -112, hud::startFlag(), "Distance", "Distance");
  complete.txt_dest = &scoreRow(p, "Destruction", -166, hud::skull(), "Destruction", "Destruction");
  // The word stops short of the best speed as the dial read it, which sits between it and its
  // points: a long word shrinks instead of running under the figure.
  complete.txt_speed = &scoreRow(p, "BestSpeed", -220, hud::speedMark(), "BestSpeed", "Best speed", 160);
  complete.txt_best_speed = &label(*complete.txt_speed->gameObject().parent(), "Units", at::right, {-200, 0}, {90, 44},
                                   ":0", 26, ui::TextAnchor::MiddleRight, palette::accent);

  image(p, "Rule", at::top, {0, -280}, {520, 3}, Color::rgb8(255, 255, 255, 50), 1);
  localized(label(p, "ScoreWord", at::top, {-118, -292}, {260, 54}, "Score", 30, ui::TextAnchor::MiddleLeft,
                  palette::textDim),
            "Score");
  complete.txt_score = &label(p, "Score", at::top, {130, -290}, {260, 58}, "0", 44, ui::TextAnchor::MiddleRight,
                              palette::accent);
  image(p, "Coin", at::top, {-229, -354}, {40, 40}, Color::white(), 0, hud::coin());
  localized(label(p, "MoneyWord", at::top, {-98, -350}, {200, 50}, "Money", 28, ui::TextAnchor::MiddleLeft,
                  palette::textDim),
            "Money");
  complete.txt_total_score = &label(p, "Money", at::top, {130, -350}, {260, 50}, "0", 34, ui::TextAnchor::MiddleRight);

  // How far the run came: a slider from the start flag to the finish, for reading only.
  SceneObject& sliderObj = node(p, "DistanceSlider", at::top, {0, -428}, {440, 22});
  image(sliderObj, "Groove", at::center, {0, 0}, {440, 16}, Color::rgb8(8, 6, 14, 230), 8);
  SceneObject& fillArea = fill(sliderObj, "FillArea");
  SceneObject& fillObj = fill(fillArea, "Fill");
  auto& fillImg = fillObj.addComponent<ui::Image>();
  fillImg.color = palette::good;
  fillImg.cornerRadius = 8;
  fillImg.gradient = 0.3f;
  fillImg.raycastTarget = false;
  SceneObject& handleArea = fill(sliderObj, "HandleArea");
  SceneObject& handle = node(handleArea, "Handle", at::left, {0, 0}, {40, 40});
  handle.getComponent<ui::RectTransform>()->pivot = {0.5f, 0.3f};
  auto& handleImg = handle.addComponent<ui::Image>();
  handleImg.sprite = hud::carMarker();
  handleImg.raycastTarget = false;
  image(sliderObj, "Start", at::left, {-44, 0}, {34, 34}, Color::white(), 0, hud::startFlag());
  image(sliderObj, "Goal", at::right, {44, 0}, {34, 34}, Color::white(), 0, hud::checkeredFlag());
  auto& slider = sliderObj.addComponent<ui::Slider>();
  slider.fillRect = fillObj.getComponent<ui::RectTransform>();
  slider.handleRect = handle.getComponent<ui::RectTransform>();
  slider.setInteractable(false);
  slider.transition = ui::Transition::None;
  complete.dist_slider = &slider;

  Ref<GameController> run = &gc;
  // Leaving the end screen is the moment for an interstitial, when the timer lets one through.
  auto interstitial = [] {
    if (InterstitialTimer::Instance) InterstitialTimer::Instance->ShowAd();
  };
  localized(button(p, "Restart", at::bottom, {-140, 26}, {250, 74}, "Restart", palette::accentDark,
                   [run, interstitial] {
                     interstitial();
                     if (run) run->Restart_game();
                   },
                   hud::restartArrow()),
            "Restart");
  localized(button(p, "Garage", at::bottom, {140, 26}, {250, 74}, gc.isEditor ? "Editor" : "Garage", palette::cool,
                   [run, interstitial] {
                     interstitial();
                     if (run) toGarage(*run);
                   },
                   hud::garage()),
            backLabel(gc));
  if (!gc.isEditor && !gc.isIntro) buildRewardedOffer(layer);
  layer.setActive(false);
  gc.score_menu = &layer;
}

// An announcement over the end screen, closed with its own button. With `message` the first text
// below it is an empty line the run fills in (the free-ride panel's day count).
SceneObject& unlockPanel(SceneObject& canvas, const char* name, const char* word, const char* fallback,
                         ui::SpriteRef picture, bool message = false) {
  // Over the end screen's own dimming: only a light veil more, so the fireworks still show.
  SceneObject& layer = overlay(canvas, name, Color::rgb8(8, 6, 16, 60));
  Ref<SceneObject> self = &layer;
  // As large as the end panel and over it, so no title or button of the end screen sticks out.
  auto& box = panel(layer, "Panel", at::center, kPopupCentre, kPopupSize, Color::rgb8(44, 32, 70));
  SceneObject& p = box.gameObject();
  if (message) {
    auto& line = label(p, "Message", at::center, {0, -24}, {520, 120}, "", 30);
    line.horizontalOverflow = ui::WrapMode::Wrap;
  }
  for (int i = 0; i < 5; ++i) {
    float size = i == 2 ? 70.0f : 50.0f;
    image(p, "Star", at::top, {-130.0f + 65.0f * static_cast<float>(i), i == 2 ? -44.0f : -38.0f}, {size, size},
          Color::white(), 0, hud::star());
  }
  if (word) {
    localized(label(p, "Title", at::top, {0, -106}, {540, 60}, fallback, 38, ui::TextAnchor::MiddleCenter,
                    palette::accent),
              word);
  }
  if (picture) image(p, "Picture", at::center, {0, -26}, {200, 150}, Color::white(), 0, std::move(picture));
  localized(button(p, "Ok", at::bottom, {0, 26}, {240, 70}, "Got it", palette::good,
                   [self] {
                     if (self) self->setActive(false);
                   }),
            "GotIt");
  layer.setActive(false);
  return layer;
}

void buildUnlockPanels(SceneObject& canvas, GameController& gc) {
  SceneObject& car = unlockPanel(canvas, "UnlockCar", "NewCar", "New car unlocked!", {});
  SceneObject& carPanel = *car.find("Panel");
  for (int i = 0; i < 8; ++i) {
    // Winning with car i unlocks car i + 1: entry i shows the new car.
    auto& img = image(carPanel, "Car" + std::to_string(i), at::center, {0, -20}, {300, 175}, Color::white(), 0,
                      hud::carPicture(i + 1));
    img.gameObject().setActive(false);
    gc.unlock_cars.push_back(&img.gameObject());
  }
  gc.unlock_menu = &car;
  gc.unlock_menu_race = &unlockPanel(canvas, "UnlockRace", "RaceUnlocked", "Race mode unlocked!", hud::trophy());
  gc.unlock_menu_freeride =
      &unlockPanel(canvas, "UnlockFreeRide", "FreeRideUnlocked", "Free ride unlocked!", {}, true);
}

// The rating prompt on the remote day: five stars to tap, then a send control to the store page.
void buildRatePrompt(SceneObject& canvas, GameController& gc) {
  SceneObject& layer = overlay(canvas, "RateUs", Color::rgb8(8, 6, 16, 60));
  Ref<SceneObject> self = &layer;
  auto& box = panel(layer, "Panel", at::center, kPopupCentre, kPopupSize, Color::rgb8(44, 32, 70));
  SceneObject& p = box.gameObject();
  auto& rate = layer.addComponent<RateUs>();
  rate.colors = {Color::rgb8(70, 62, 90), Color::white()};
  Ref<RateUs> prompt = &rate;
  localized(label(p, "Title", at::top, {0, -40}, {580, 70}, "Enjoying the game?", 44, ui::TextAnchor::MiddleCenter,
                  palette::accent),
            "RateTitle");
  auto& ask = label(p, "Text", at::top, {0, -130}, {540, 90}, "Tap the stars to tell us how you like it.", 28,
                    ui::TextAnchor::MiddleCenter, palette::text, false);
  ask.horizontalOverflow = ui::WrapMode::Wrap;
  localized(ask, "RateText");
  for (int i = 0; i < 5; ++i) {
    auto& star = image(p, "Star" + std::to_string(i), at::center, {-200.0f + 100.0f * static_cast<float>(i), 10},
                       {90, 90}, rate.colors[0], 0, hud::star());
    star.raycastTarget = true;
    auto& tap = star.gameObject().addComponent<ui::Button>();
    tap.transition = ui::Transition::None;
    tap.onClick.addListener([prompt, i] {
      if (prompt) prompt->Rate(i);
    });
    rate.starts.push_back(&star.gameObject());
  }
  auto& send = button(p, "Submit", at::bottom, {0, 124}, {300, 80}, "Rate", palette::good, [prompt, self] {
    if (prompt) prompt->OpenMarket();
    if (self) self->setActive(false);
  });
  localized(send, "Rate");
  send.gameObject().setActive(false);
  rate.submit = &send.gameObject();
  localized(button(p, "Later", at::bottom, {0, 36}, {250, 66}, "Later", palette::accentDark,
                   [self] {
                     if (self) self->setActive(false);
                   }),
            "Later");
  layer.setActive(false);
  gc.rate_us = &layer;
}

}  // namespace

// Leaves for the garage, build index 2; a test run goes back to the editor it came from.
void toGarage(GameController& gc) {
  constexpr int kEditorScene = 7;
  gc.ChangeScene(gc.isEditor ? kEditorScene : 2);
}

void buildRunPanels(SceneObject& canvas, GameController& gc) {
  Engine& engine = canvas.scene().engine();
  const GameSounds* sounds = engine.service<GameSounds>();
  AudioClipRef beep = sounds && sounds->beep ? sounds->beep : sounds::makeBeep();
  buildSlowMo(canvas, gc);
  buildGameOverCountdown(canvas, gc, beep);
  if (gc.isRace) buildRaceStart(canvas, beep);
  buildPause(canvas, gc);
  buildEndScreen(canvas, gc);
  buildUnlockPanels(canvas, gc);
  buildRatePrompt(canvas, gc);
  // One announcement at a time over the end screen; the others wait for it to close.
  auto& queue = canvas.addComponent<PanelQueue>();
  queue.panels = {gc.unlock_menu, gc.unlock_menu_race, gc.unlock_menu_freeride, gc.rate_us};
  buildNitroTutorial(canvas, gc);
}

}  // namespace um
