#include "content/scenes/GarageScene.h"

#include <cmath>
#include <string>

#include "content/art/CarArt.h"
#include "content/cars/CarDesigns.h"
#include "content/creatures/CreatureArt.h"
#include "content/ui/GarageMap.h"
#include "content/ui/HudArt.h"
#include "content/ui/UiKit.h"
#include "menus/ButtonUpgrade.h"
#include "menus/ConfirmMenu.h"
#include "menus/DataManager.h"
#include "menus/GunMM.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuManager.h"
#include "menus/SaveXML.h"
#include "menus/ScrollSnapRect.h"
#include "menus/Tutorial.h"
#include "menus/WheelsMenu.h"
#include "platform/core/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "services/LocalizationManager.h"
#include "services/RewardedButton.h"

namespace um {
namespace {

using namespace kit;

// The designer's price tables: base prices of levels 1 to 5 of each kind, for car 0; car c pays
// (c + 1)^2 times as much.
struct UpgradeDesign {
  const char* word;  // "Upgrade1" .. "Upgrade5"
  std::vector<int> price;
};
const UpgradeDesign kUpgrades[MainMenuManager::kKinds] = {
    {"Upgrade1", {100, 250, 500, 900, 1500}},   // fuel
    {"Upgrade2", {150, 300, 600, 1000, 1600}},  // nitro
    {"Upgrade3", {200, 400, 700, 1200, 2000}},  // engine
    {"Upgrade4", {120, 280, 550, 950, 1500}},   // ammunition
    {"Upgrade5", {150, 350, 650, 1100, 1800}},  // wheels (one picture per level, 0 to 5)
};
constexpr int kUpgradeLevels = 5;

constexpr Vec2 kView{760, 330};       // one carousel page
constexpr float kCarScale = 88;       // canvas units per metre of a car preview
constexpr Color kWall = Color::rgb8(46, 42, 60);
constexpr Color kDoor = Color::rgb8(72, 70, 88);
constexpr Color kSlat = Color::rgb8(58, 56, 74);
constexpr Color kFloor = Color::rgb8(64, 60, 70);

ui::SpriteRef kindIcon(int kind) {
  switch (kind) {
    case 0: return hud::fuelPump();
    case 1: return hud::nitroBottle();
    case 2: return hud::engineBlock();
    case 3: return hud::shell();
    default: return {};
  }
}

// "Trigger" (an upgrade bought) pops the object; "Left" and "Right" (the carousel stepped to the
// next or the previous car) slide it in from that side.
Animator& addGarageAnimator(SceneObject& obj, bool pops, bool slides) {
  auto& anim = obj.addComponent<Animator>();
  anim.addState({.name = "Idle", .length = 1, .loop = true, .sample = {}});
  auto* rt = obj.getComponent<ui::RectTransform>();
  Vec2 base = rt ? rt->anchoredPosition : Vec2{};
  if (pops) {
    anim.addState({.name = "Pop", .length = 0.3f, .next = "Idle", .sample = [](SceneObject& o, float t) {
                     float k = 1 + 0.15f * std::sin(t * kPi);
                     o.transform().setLocalScale({k, k, 1});
                   }});
    anim.addTransition("", "Trigger", "Pop");
  }
  if (slides) {
    for (int side : {1, -1}) {
      anim.addState({.name = side > 0 ? "FromRight" : "FromLeft", .length = 0.25f, .next = "Idle",
                     .sample = [base, side](SceneObject& o, float t) {
                       float u = 1 - t;
                       if (auto* r = o.getComponent<ui::RectTransform>()) r->anchoredPosition = base + Vec2{side * 60 * u * u, 0};
                     }});
    }
    anim.addTransition("", "Left", "FromRight");
    anim.addTransition("", "Right", "FromLeft");
  }
  return anim;
}

// A full-screen layer that dims the garage and catches every click, inactive until shown.
SceneObject& overlay(SceneObject& canvas, const char* name) {
  SceneObject& o = fill(canvas, name);
  auto& img = o.addComponent<ui::Image>();
  img.color = palette::dim;
  img.raycastTarget = true;
  o.setActive(false);
  return o;
}

void buildBackdrop(SceneObject& canvas) {
  SceneObject& back = fill(canvas, "Backdrop");
  back.addComponent<ui::Image>().color = kWall;
  back.getComponent<ui::Image>()->raycastTarget = false;
  // The roller door behind the car, its slats, and the concrete floor it stands on. All of it keeps
  // to the car, which sits in the middle: the floor runs from under the car to the bottom and across
  // the whole width, so a wide or tall screen shows more garage, not a seam.
  image(back, "Door", at::center, {0, 55}, {980, 470}, kDoor, 6);
  for (int i = 0; i < 11; ++i) image(back, "Slat", at::center, {0, 261.0f - i * 40.0f}, {960, 14}, kSlat);
  ui::Image& floor = image(back, "Floor", at::bottom, {0, 0}, {0, -20}, kFloor);
  floor.gameObject().getComponent<ui::RectTransform>()->setAnchors({0, 0}, {1, 0.5f});
  ui::Image& edge = image(back, "FloorEdge", at::bottom, {0, -26}, {0, 10}, Color::rgb8(36, 32, 44));
  edge.gameObject().getComponent<ui::RectTransform>()->setAnchors({0, 0.5f}, {1, 0.5f});
  image(back, "Lamp", at::center, {0, 150}, {700, 300}, Color::rgb8(255, 230, 170, 14), 150);
  image(back, "Spot", at::center, {0, -23}, {620, 90}, Color::rgb8(255, 230, 170, 26), 45);
  // Old tyres stacked in the corners, and a crate of explosives on the shelf.
  const auto& wheels = wheelSprites();
  for (int side = -1; side <= 1; side += 2)
    for (int k = 0; k < 3; ++k) {
      ui::Image& tyre = image(back, "Tyre", at::center, {side * 560.0f, -4.0f + k * 58.0f}, {120, 62}, Color::rgb8(150, 150, 160));
      tyre.vectorSprite = wheels.empty() ? nullptr : wheels[0];
    }
  image(back, "Shelf", at::center, {540, 206}, {200, 14}, Color::rgb8(120, 84, 52));
  ui::Image& tnt = image(back, "Tnt", at::center, {500, 250}, {74, 74}, Color::white());
  tnt.vectorSprite = art::tntBox(1);
  ui::Image& box = image(back, "Crate", at::center, {575, 244}, {62, 62}, Color::white());
  box.vectorSprite = art::crateWood(1);
}

// A car preview on its page: the body, the wheels (which roll and show the wheels upgrade of the
// selected car) and the gun on the roof once the selected car has ammunition.
void buildCarPage(SceneObject& content, int index) {
  const CarDesign& design = carDesigns()[static_cast<size_t>(index)];
  SceneObject& page = node(content, "Car" + std::to_string(index), at::center, {}, kView);
  label(page, "Name", at::top, {0, -8}, {kView.x, 44}, design.name, 34, ui::TextAnchor::MiddleCenter, palette::accent);
  SceneObject& car = node(page, "Preview", at::center, {0, -40}, {kView.x, kView.y - 60});
  image(car, "Shadow", at::center, {0, (design.wheelY - design.wheelRadius) * kCarScale - 4}, {design.length * kCarScale * 1.1f, 22},
        Color::rgb8(0, 0, 0, 90), 11);
  SpritePtr body = carBodySprite(design);
  if (body) {
    Vec2 size = body->size() * kCarScale;
    Vec2 mid = (body->boundsMin + body->boundsMax) * 0.5f * kCarScale;
    ui::Image& img = image(car, "Body", at::center, mid, size, Color::white());
    img.vectorSprite = body;
  }
  if (design.isTank)
    if (SpritePtr track = tankTrackSprite(design)) {
      Vec2 size = track->size() * kCarScale;
      Vec2 mid = (track->boundsMin + track->boundsMax) * 0.5f * kCarScale;
      image(car, "Track", at::center, mid, size, Color::white()).vectorSprite = track;
    }
  const auto& wheels = wheelSprites();
  for (size_t w = 0; w < design.wheelX.size(); ++w) {
    float d = design.wheelRadius * 2 * kCarScale * (design.isTank ? 0.8f : 1.0f);
    ui::Image& img = image(car, "Wheel", at::center, Vec2{design.wheelX[w], design.wheelY} * kCarScale, {d, d}, Color::white());
    img.vectorSprite = wheels.empty() ? nullptr : wheels[0];
    img.gameObject().addComponent<WheelsMenu>().imgs = wheels;
  }
  SpritePtr gun = art::gunBody();
  if (gun) {
    Vec2 size = gun->size() * kCarScale;
    float roofX = (design.roofFront + design.roofBack) * 0.5f;
    Vec2 mount{roofX * kCarScale, design.roof * kCarScale};
    Vec2 mid = (gun->boundsMin + gun->boundsMax) * 0.5f * kCarScale;
    ui::Image& img = image(car, "Gun", at::center, mount + mid, size, Color::white());
    img.vectorSprite = gun;
    img.gameObject().addComponent<GunMM>();
  }
}

ScrollSnapRect& buildCarousel(SceneObject& canvas) {
  ui::ScrollRect& scroll = ui::createScrollView(canvas, "Carousel", at::center, {0, 70}, kView, kView, true, false);
  scroll.inertia = false;  // the carousel glides by itself
  ui::RectTransform& content = *scroll.content;
  content.setAnchors(at::center, at::center);
  content.pivot = at::center;
  for (int i = 0; i < MainMenuManager::kCars; ++i) buildCarPage(content.gameObject(), i);
  auto& snap = scroll.gameObject().addComponent<ScrollSnapRect>();
  snap.fastSwipeThresholdDistance = 100;

  snap.prevButton = &button(canvas, "PreviousScreen", at::center, {-kView.x * 0.5f - 50, 70}, {80, 120}, "<", palette::panel, {})
                         .gameObject();
  snap.nextButton = &button(canvas, "NextScreen", at::center, {kView.x * 0.5f + 50, 70}, {80, 120}, ">", palette::panel, {})
                         .gameObject();
  SceneObject& dots = node(canvas, "PageDots", at::center, {0, -112}, {9 * 30.0f, 24});
  snap.unselectedPage = hud::pageDot(false);
  snap.selectedPage = hud::pageDot(true);
  for (int i = 0; i < MainMenuManager::kCars; ++i)
    image(dots, "Dot", at::left, {i * 30.0f + 3, 0}, {24, 24}, Color::white(), 0, snap.unselectedPage);
  snap.pageSelectionIcons = &dots;
  return snap;
}

void buildLockSign(SceneObject& canvas, MainMenuManager& mmm) {
  ui::Image& plate = image(canvas, "LockCar", at::center, {0, 50}, {420, 210}, Color::rgb8(12, 10, 20, 190), 24);
  SceneObject& lock = plate.gameObject();
  image(lock, "Padlock", at::top, {0, -10}, {110, 110}, Color::white(), 0, hud::padlock());
  localized(label(lock, "Locked", at::top, {0, -118}, {400, 44}, "Locked", 36, ui::TextAnchor::MiddleCenter, palette::accent),
            "Locked");
  localized(label(lock, "Hint", at::top, {0, -160}, {400, 36}, "Finish the level of the car before it", 22), "UnlockHint");
  lock.setActive(false);
  mmm.lock_car = &lock;
}

ConfirmMenu& buildConfirm(SceneObject& canvas) {
  SceneObject& layer = overlay(canvas, "ConfirmMenu");
  auto& menu = layer.addComponent<ConfirmMenu>();
  ui::Image& box = panel(layer, "Panel", at::center, {0, 0}, {520, 360});
  SceneObject& p = box.gameObject();
  localized(label(p, "Title", at::top, {0, -24}, {480, 54}, "Buy this upgrade?", 38, ui::TextAnchor::MiddleCenter, palette::accent),
            "BuyUpgrade");
  menu.ico = &image(p, "Icon", at::center, {0, 40}, {100, 100}, Color::white());
  menu.txt = &label(p, "Name", at::center, {0, -36}, {480, 44}, "", 32);
  Ref<ConfirmMenu> self = &menu;
  menu.btn = &localized(button(p, "Confirm", at::bottom, {-120, 26}, {210, 76}, "Buy", palette::good, {}), "Buy");
  localized(button(p, "Cancel", at::bottom, {120, 26}, {210, 76}, "Cancel", palette::danger,
                   [self] {
                     if (self) self->CloseMenu();
                   }),
            "Cancel");
  return menu;
}

SceneObject& buildNoMoney(SceneObject& canvas) {
  SceneObject& layer = overlay(canvas, "NoMoneyMenu");
  ui::Image& box = panel(layer, "Panel", at::center, {0, 0}, {520, 300});
  SceneObject& p = box.gameObject();
  image(p, "Coin", at::top, {0, -20}, {72, 72}, Color::white(), 0, hud::coin());
  localized(label(p, "Title", at::top, {0, -100}, {480, 50}, "Not enough money!", 36, ui::TextAnchor::MiddleCenter, palette::danger),
            "NoMoney");
  ui::Text& hint = label(p, "Hint", at::top, {0, -150}, {460, 60}, "Drive further and smash more zombies to earn it.", 22);
  hint.horizontalOverflow = ui::WrapMode::Wrap;
  localized(hint, "NoMoneyHint");
  Ref<SceneObject> self = &layer;
  localized(button(p, "Ok", at::bottom, {0, 22}, {200, 70}, "OK", palette::cool,
                   [self] {
                     if (self) self->setActive(false);
                   }),
            "Ok");
  return layer;
}

std::vector<ButtonUpgrade*> buildUpgrades(SceneObject& canvas, MainMenuManager& mmm) {
  std::vector<ButtonUpgrade*> out;
  SceneObject& row = node(canvas, "ButtonsUpgrade", at::bottom, {-200, 22}, {5 * 150 + 4 * 12.0f, 170});
  localized(label(row, "Title", at::top, {0, 22}, {400, 30}, "Upgrades", 24, ui::TextAnchor::MiddleCenter, palette::textDim),
            "Upgrades");
  mmm.buttons_upgrade = &row;
  mmm.animators.emplace_back(&addGarageAnimator(row, false, true));
  for (int kind = 0; kind < MainMenuManager::kKinds; ++kind) {
    const UpgradeDesign& d = kUpgrades[kind];
    ui::Button& b = button(row, "Upgrade" + std::to_string(kind), at::bottomLeft, {kind * 162.0f, 0}, {150, 150}, "",
                           palette::panel, {});
    SceneObject& o = b.gameObject();
    auto& up = o.addComponent<ButtonUpgrade>();
    up.name = d.word;
    up.id = kind;
    up.price = d.price;
    up.levels = kUpgradeLevels;
    // Icon, name, price and level bar stacked without overlap: 8..60, 62..86, 92..122 and the bar.
    ui::Image& icon = image(o, "Icon", at::top, {0, -8}, {52, 52}, Color::white(), 0, kindIcon(kind));
    if (kind == 4 && !wheelSprites().empty()) icon.vectorSprite = wheelSprites()[2];
    up.ico = &icon;
    ui::Text& kindName = label(o, "Name", at::top, {0, -62}, {140, 24}, d.word, 18, ui::TextAnchor::MiddleCenter, palette::textDim);
    // Long words (Russian, Portuguese) shrink to fit the button.
    kindName.horizontalOverflow = ui::WrapMode::Wrap;
    kindName.resizeTextForBestFit = true;
    kindName.resizeTextMaxSize = 18;
    localized(kindName, d.word);
    up._txtPrice = &label(o, "Price", at::bottom, {0, 28}, {144, 30}, "", 24);
    // The level bar grows by one step a level, over a track of every level; drawn at twice the
    // bar's own size so it reads at a glance.
    SceneObject& bar = node(o, "Bar", at::bottom, {0, 12}, {kUpgradeLevels * ButtonUpgrade::kBarStep, ButtonUpgrade::kBarHeight});
    bar.transform().setLocalScale({2, 0.8f, 1});
    image(bar, "Track", at::left, {}, {kUpgradeLevels * ButtonUpgrade::kBarStep, ButtonUpgrade::kBarHeight},
          Color::rgb8(12, 10, 20, 200), 3);
    SceneObject& level = node(bar, "Level", at::left, {}, {0, ButtonUpgrade::kBarHeight});
    auto& fillImg = level.addComponent<ui::Image>();
    fillImg.color = palette::good;
    fillImg.cornerRadius = 3;
    fillImg.raycastTarget = false;
    up.transform = level.getComponent<ui::RectTransform>();
    Ref<ButtonUpgrade> ref = &up;
    b.onClick.addListener([ref] {
      if (ref) ref->ConfirmUpgrade();
    });
    out.push_back(&up);
  }
  return out;
}

void buildTopBar(SceneObject& canvas, MainMenuManager& mmm, MainMenu& menu) {
  Ref<MainMenuManager> m = &mmm;
  localized(button(canvas, "LoadLevel1", at::topLeft, {20, -20}, {170, 64}, "Back", palette::cool,
                   [m] {
                     if (m) m->LoadLevel(1);
                   }),
            "Back");
  ui::Image& dayPlate = panel(canvas, "Days", at::topLeft, {206, -20}, {180, 64});
  mmm.txt_days = &label(dayPlate.gameObject(), "Text", at::center, {}, {170, 60}, "Day 0", 30, ui::TextAnchor::MiddleCenter,
                        palette::text);
  localized(label(canvas, "Title", at::top, {0, -22}, {400, 60}, "Garage", 48, ui::TextAnchor::MiddleCenter, palette::accent),
            "Garage");
  ui::Image& money = panel(canvas, "Money", at::topRight, {-20, -20}, {250, 64});
  image(money.gameObject(), "Coin", at::left, {10, 0}, {48, 48}, Color::white(), 0, hud::coin());
  menu.txt_score = &label(money.gameObject(), "Text", at::right, {-16, 0}, {180, 60}, "0", 32, ui::TextAnchor::MiddleRight);
  mmm.animators.emplace_back(&addGarageAnimator(money.gameObject(), true, false));
}

void buildModes(SceneObject& canvas, MainMenuManager& mmm) {
  // [0] the story: which level the newest car drives. The level map goes into panel_map.
  ui::Image& story = panel(canvas, "StoryMode", at::top, {0, -92}, {420, 44}, Color::rgb8(28, 24, 42, 200), 14);
  localized(label(story.gameObject(), "Text", at::center, {}, {400, 40}, "Story", 26, ui::TextAnchor::MiddleCenter, palette::textDim),
            "StoryMode");
  mmm.btns_mode[0] = &story.gameObject();
  mmm.btns_mode[1] = &localized(button(canvas, "LoadLevel4", at::bottomRight, {-40, 170}, {300, 76}, "Race", palette::cool,
                                       {}),
                                "RaceMode")
                          .gameObject();
  mmm.btns_mode[2] = &localized(button(canvas, "StartFreeRide", at::bottomRight, {-40, 170}, {300, 76}, "Free ride", palette::cool,
                                       {}),
                                "FreeRideMode")
                          .gameObject();
  ui::Image& choose = panel(canvas, "ChooseCar", at::top, {0, -92}, {420, 44}, Color::rgb8(28, 24, 42, 200), 14);
  localized(label(choose.gameObject(), "Text", at::center, {}, {400, 40}, "Choose your car", 26, ui::TextAnchor::MiddleCenter,
                  palette::textDim),
            "ChooseCar");
  mmm.btns_mode[3] = &choose.gameObject();
  choose.gameObject().setActive(false);  // race and free ride show it
}

void buildReset(SceneObject& canvas, MainMenu& menu, MainMenuManager& mmm) {
  ui::Button& opener = localized(button(canvas, "Reset", at::topLeft, {20, -100}, {170, 64}, "Reset", palette::panel, {}), "Reset");
  SceneObject& layer = overlay(canvas, "ResetMenu");
  ui::Image& box = panel(layer, "Panel", at::center, {0, 0}, {560, 300});
  SceneObject& p = box.gameObject();
  ui::Text& q = label(p, "Question", at::top, {0, -30}, {500, 120}, "Delete all progress? Money, cars and upgrades will be lost.",
                      28);
  q.horizontalOverflow = ui::WrapMode::Wrap;
  localized(q, "ResetQuestion");
  Ref<MainMenu> mm = &menu;
  Ref<MainMenuManager> m = &mmm;
  Ref<SceneObject> self = &layer;
  localized(button(p, "ClearAllSave", at::bottom, {-130, 26}, {230, 76}, "Delete", palette::danger,
                   [mm, m] {
                     if (mm) mm->ClearAllSave();
                     // The garage opens again as on a first start.
                     if (m) m->LoadLevel(2);
                   }),
            "Delete");
  localized(button(p, "CloseReset", at::bottom, {130, 26}, {230, 76}, "Cancel", palette::panel,
                   [self] {
                     if (self) self->setActive(false);
                   }),
            "Cancel");
  opener.onClick.addListener([self] {
    if (self) self->setActive(true);
  });
}

// The first visit's hint: what the money is for and where the run starts. Its button writes the
// tutorial key, so the garage leaves the hint out from the next visit on.
void buildTutorialHint(SceneObject& canvas, MainMenuManager& mmm) {
  // A strip right over the upgrades, between the carousel and their row, clear of every control.
  ui::Image& box = panel(canvas, "TutorialHint", at::bottomLeft, {40, 180}, {800, 82});
  box.color.a = 1;  // it lies over the row's caption and the page dots: nothing may show through
  SceneObject& p = box.gameObject();
  ui::Text& text = label(p, "Text", at::left, {16, 0}, {610, 76}, "Spend your money on upgrades below, then press Play to drive further.",
                         22, ui::TextAnchor::MiddleLeft);
  text.horizontalOverflow = ui::WrapMode::Wrap;
  text.resizeTextForBestFit = true;
  text.resizeTextMaxSize = 22;
  text.resizeTextMinSize = 14;
  localized(text, "TutorialGarage");
  auto& tutorial = p.addComponent<Tutorial>();
  Ref<Tutorial> t = &tutorial;
  Ref<SceneObject> self = &p;
  localized(button(p, "Tutorial", at::right, {-8, 0}, {150, 66}, "Got it", palette::accent,
                   [t, self] {
                     if (t) t->StartTutorial();
                     if (self) self->setActive(false);
                   }),
            "GotIt");
  mmm.tutorials.emplace_back(&p);
}

}  // namespace

void buildGarageScene(Scene& scene) {
  if (!LocalizationManager::instance) scene.createObject("LocalizationManager").addComponent<LocalizationManager>();
  scene.createObject("DataManager").addComponent<DataManager>();
  scene.createObject("SaveXML").addComponent<SaveXML>();

  SceneObject& canvas = scene.createObject("GarageCanvas");
  canvas.addComponent<ui::Canvas>();
  // The manager's object comes after the canvas, so its start sees the upgrade buttons already
  // started; its creation still runs before every start.
  SceneObject& managerObj = scene.createObject("MainMenuManager");
  auto& mmm = managerObj.addComponent<MainMenuManager>();
  auto& menu = managerObj.addComponent<MainMenu>();

  buildBackdrop(canvas);
  buildTopBar(canvas, mmm, menu);
  buildModes(canvas, mmm);
  buildCarousel(canvas);
  buildLockSign(canvas, mmm);

  Ref<MainMenu> mm = &menu;
  mmm.btn_go = &localized(button(canvas, "Play", at::bottomRight, {-40, 26}, {320, 110}, "Play", palette::good,
                                 [mm] {
                                   if (mm) mm->NewGame();
                                 },
                                 hud::playSign()),
                          "Play")
                    .gameObject();
  // The money pack: a rewarded video for the price of the cheapest upgrade left, shown after a buy.
  auto& pack = button(canvas, "RewardedButton", at::bottomLeft, {40, 26}, {300, 110}, "", palette::good, {});
  auto& offer = pack.gameObject().addComponent<RewardedButton>();
  offer.adButton = &pack;
  Ref<RewardedButton> offerRef = &offer;
  pack.onClick.addListener([offerRef] {
    if (offerRef) offerRef->ShowAd();
  });
  image(pack.gameObject(), "Video", at::left, {16, 0}, {70, 70}, Color::white(), 0,
        hud::onPlate(hud::playSign(), palette::accentDark));
  offer.txt_money = &label(pack.gameObject(), "Money", at::left, {100, 0}, {190, 70}, "+0", 40, ui::TextAnchor::MiddleLeft);
  pack.gameObject().setActive(false);
  mmm.btn_rewarded = &pack.gameObject();
  std::vector<ButtonUpgrade*> upgrades = buildUpgrades(canvas, mmm);
  buildReset(canvas, menu, mmm);
  buildTutorialHint(canvas, mmm);
  // The level map (shown after a won story level) and the mode panels, over the garage.
  SceneObject& map = fill(canvas, "panel_map");  // its shade covers any window, wide or tall
  buildLevelMap(map);
  map.setActive(false);
  mmm.panel_map = &map;
  buildModePanels(canvas, *mmm.btns_mode[1], *mmm.btns_mode[2]);
  // The panels come last, to draw over everything and take the pointer first.
  ConfirmMenu& confirm = buildConfirm(canvas);
  SceneObject& noMoney = buildNoMoney(canvas);
  for (ButtonUpgrade* up : upgrades) {
    up->confirmMenu = &confirm;
    up->no_money_menu = &noMoney;
  }
}

void registerGarageScene(Engine& engine) { engine.registerScene(2, "Garage", buildGarageScene); }

}  // namespace um
