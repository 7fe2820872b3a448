#include "content/scenes/MenuScenes.h"

#include <string>

#include "content/art/Icons.h"
#include "content/art/Props.h"
#include "content/TemplateLibrary.h"
#include "content/scenes/BackgroundObjects.h"
#include "content/ui/HudArt.h"
#include "content/ui/MenuExtras.h"
#include "content/ui/UiKit.h"
#include "gameplay/StoreKeys.h"
#include "menus/ArrowAnim.h"
#include "menus/CameraDrift.h"
#include "gameplay/Follower.h"
#include "menus/DemoMenu.h"
#include "menus/MainMenuFinish.h"
#include "menus/MouseOverEffect.h"
#include "menus/RandomSprite.h"
#include "menus/SceneLoader.h"
#include "menus/SettingsBtn.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/ServiceSettings.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"
#include "services/RandomTXT.h"

namespace um {

namespace {

using namespace kit;

constexpr int kLoadingIndex = 0;
constexpr int kTitleIndex = 1;
constexpr int kTitleBackground = 2;  // the dusk set: warm sky, dark hills
constexpr int kGroundLayer = 12;

ui::Canvas& menuCanvas(Scene& scene) {
  SceneObject& o = scene.createObject("Canvas");
  o.addComponent<ui::RectTransform>();
  return o.addComponent<ui::Canvas>();
}

// The menu's world: a camera over one of the run's background sets, drifting along when drift > 0.
SceneObject& menuWorld(Scene& scene, int set, float drift) {
  SceneObject& cam = scene.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().setPosition({0, 2.2f, -10});
  cam.addComponent<Camera>().minAspect = 4.0f / 3.0f;  // portrait windows see more sky, not less road
  if (drift > 0) cam.addComponent<CameraDrift>().speed = drift;
  auto sets = addBackgroundSets(scene, cam);
  if (set >= 0 && set < static_cast<int>(sets.size()))
    if (SceneObject* s = sets[static_cast<size_t>(set)].get()) s->setActive(true);
  return cam;
}

// The game's name in two lines, the second a size smaller, with a red drip line below.
void logo(SceneObject& parent, Vec2 anchor, Vec2 pos, float scale, bool centred) {
  const ui::TextAnchor align = centred ? ui::TextAnchor::MiddleCenter : ui::TextAnchor::MiddleLeft;
  SceneObject& box = node(parent, "Logo", anchor, pos, {640 * scale, 210 * scale});
  label(box, "Undead", at::top, {0, 0}, {640 * scale, 110 * scale}, "UNDEAD", static_cast<int>(104 * scale), align,
        palette::accent);
  label(box, "Miles", at::top, {0, -98 * scale}, {640 * scale, 90 * scale}, "MILES", static_cast<int>(84 * scale),
        align, palette::text);
  if (centred) image(box, "Drip", at::bottom, {0, 0}, {330 * scale, 8 * scale}, palette::danger, 4 * scale);
  else image(box, "Drip", at::bottomLeft, {6 * scale, 0}, {330 * scale, 8 * scale}, palette::danger, 4 * scale);
}

// A strip of road across the whole view: asphalt with a kerb on top and dashes down the middle.
SpritePtr roadStrip() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    mb.polygonGradient({{-12, -20}, {12, -20}, {12, 1}, {-12, 1}}, Color::rgb8(58, 48, 60), Color::rgb8(30, 24, 34));
    mb.rect({-12, 0.86f}, {12, 1.06f}, Color::rgb8(24, 18, 30));
    mb.rect({-12, 1.06f}, {12, 1.16f}, Color::rgb8(140, 92, 70));
    for (int i = -12; i < 12; i += 2) mb.rect({static_cast<float>(i), 0.1f}, {static_cast<float>(i) + 1.1f, 0.2f}, Color::rgb8(230, 200, 120, 170));
    return mb.build("menu road");
  }();
  return s;
}

// ---- the loading screen -----------------------------------------------------------------------

void loadingScreen(Scene& scene) {
  menuWorld(scene, kTitleBackground, 0.8f);
  ui::Canvas& canvas = menuCanvas(scene);
  SceneObject& root = canvas.gameObject();
  image(root, "Shade", at::center, {0, 0}, {0, 0}, Color::rgb8(10, 6, 20, 120)).rectTransform()->setAnchors({0, 0}, {1, 1});
  logo(root, at::center, {0, 120}, 1.0f, true);

  SceneObject& track = image(root, "BarTrack", at::center, {0, -90}, {620, 34}, Color::rgb8(12, 10, 22, 210), 17)
                           .gameObject();
  ui::Image& bar = image(track, "Bar", at::center, {0, 0}, {608, 22}, palette::accent, 11);
  bar.type = ui::ImageType::Filled;
  bar.fillMethod = ui::FillMethod::Horizontal;
  bar.fillAmount = 0;
  bar.gradient = 0.3f;

  localized(label(root, "LoadingText", at::center, {0, -40}, {620, 40}, "Loading...", 30), "Loading");
  ui::Text& tip = label(root, "Tip", at::bottom, {0, 60}, {1100, 40}, "", 24, ui::TextAnchor::MiddleCenter,
                        palette::textDim, false);
  auto& tips = tip.gameObject().addComponent<RandomTXT>();
  tips.str_txt = {"Tip0", "Tip1", "Tip2", "Tip3", "Tip4"};

  auto& loader = scene.createObject("SceneLoader").addComponent<SceneLoader>();
  loader.scene = kTitleIndex;
  loader.bar = &bar;
}

// ---- the title menu ---------------------------------------------------------------------------

// A mode control: a wide button with the press effect, and a lock on its right end.
ui::Button& modeButton(SceneObject& parent, const char* name, const char* word, const char* fallback, Vec2 pos,
                       Vec2 size, Color color, std::function<void()> onClick, Ref<SceneObject>* lock) {
  ui::Button& b = localized(button(parent, name, at::topLeft, pos, size, fallback, color, std::move(onClick)), word);
  b.gameObject().addComponent<MouseOverEffect>();
  if (lock) {
    const float side = size.y * 0.7f;
    ui::Image& icon = image(b.gameObject(), "Lock", at::right, {-14, 0}, {side, side}, Color::white());
    icon.vectorSprite = art::iconLock();
    *lock = &icon.gameObject();
    // Long words (Russian, Portuguese) shrink to stay clear of the lock.
    if (SceneObject* l = b.gameObject().find("Label")) {
      auto* rt = l->getComponent<ui::RectTransform>();
      auto* t = l->getComponent<ui::Text>();
      rt->sizeDelta.x = size.x - 2 * (side + 24);
      t->horizontalOverflow = ui::WrapMode::Wrap;
      t->resizeTextForBestFit = true;
      t->resizeTextMaxSize = t->fontSize;
      t->resizeTextMinSize = 16;
    }
  }
  return b;
}

// A dimmed screen with a message and a button that closes it; hidden until the menu shows it.
SceneObject& lockedPanel(SceneObject& root, const char* name, const char* word, const char* fallback) {
  ui::Image& shade = image(root, name, at::center, {0, 0}, {0, 0}, palette::dim);
  shade.rectTransform()->setAnchors({0, 0}, {1, 1});  // the whole window, whatever its shape
  SceneObject& dim = shade.gameObject();
  dim.getComponent<ui::Image>()->raycastTarget = true;  // the menu behind takes no press
  ui::Image& box = panel(dim, "Box", at::center, {0, 0}, {640, 300});
  ui::Image& icon = image(box.gameObject(), "Lock", at::top, {0, -24}, {70, 70}, Color::white());
  icon.vectorSprite = art::iconLock();
  ui::Text& msg = label(box.gameObject(), "Message", at::center, {0, 4}, {580, 110}, fallback, 28);
  msg.horizontalOverflow = ui::WrapMode::Wrap;
  localized(msg, word);
  SceneObject* dimObj = &dim;
  Ref<SceneObject> self = dimObj;
  button(box.gameObject(), "ClosePanel", at::bottom, {0, 26}, {220, 66}, "OK", palette::accent,
         [self] { if (SceneObject* o = self.get()) o->setActive(false); });
  dim.setActive(false);
  return dim;
}

// The title's demo: a road with a roadside prop, the car, and the finish that starts them over.
constexpr float kDemoRoad = 220;    // metres of road from the start
constexpr float kDemoFinish = 180;  // where the demo starts over
constexpr float kRoadPiece = 24;    // one road strip's width

Template demoRoad() {
  return Template{"title_demo_road", [](SceneObject& root) {
                    root.layer = kGroundLayer;
                    root.tag = "Concrete";
                    auto& ground = root.addComponent<BoxCollider2D>(Vec2{kDemoRoad + 40, 2});
                    ground.setOffset({kDemoRoad / 2, -1});
                    for (float x = -kRoadPiece; x < kDemoRoad + kRoadPiece; x += kRoadPiece) {
                      SceneObject& piece = root.scene().createObject("Road", &root);
                      piece.transform().setLocalPosition({x, -1.12f, 0});
                      auto& r = piece.addComponent<SpriteRenderer>();
                      r.sprite = roadStrip();
                      r.sortingOrder = 5;
                    }
                    for (float x : {14.0f, 95.0f}) {
                      SceneObject& prop = root.scene().createObject("Prop", &root);
                      prop.transform().setLocalPosition({x, 0.3f, 0});
                      prop.transform().setLocalScale({0.9f, 0.9f, 1});
                      prop.addComponent<SpriteRenderer>().sortingOrder = 9;
                      prop.addComponent<RandomSprite>().spr = {art::crate(), art::tntBox(), art::barrel()};
                    }
                  }};
}

void buildTitleDemo(Scene& scene, SceneObject& cam, int carIndex) {
  // The car sits right of the menu's controls, on the road's lower third.
  cam.addComponent<Follower>().offset = {-4.6f, 2.3f, -10};
  SceneObject& finishObj = scene.createObject("DemoFinish");
  finishObj.transform().setPosition({kDemoFinish, 0, 0});
  auto& trigger = finishObj.addComponent<BoxCollider2D>(Vec2{2, 20});
  trigger.setIsTrigger(true);
  auto& finish = finishObj.addComponent<MainMenuFinish>();
  finish.level = demoRoad();
  if (const TemplateLibrary* library = scene.engine().service<TemplateLibrary>())
    if (const Template* car = library->find("car_" + std::to_string(carIndex))) finish.car = *car;
  // The first pass: the scene starts with a copy of each.
  finish.cur_level = &scene.instantiate(finish.level);
  if (finish.car) finish.cur_car = &scene.instantiate(finish.car);
}

void titleScreen(Scene& scene) {
  Engine& engine = scene.engine();

  // The newest car the player has won drives itself along a road in front, past a random prop by the
  // roadside; the camera rides along, and at the road's end the demo starts over.
  SceneObject& cam = menuWorld(scene, kTitleBackground, 0);
  int newest = 0;
  if (PreferenceStore* store = engine.service<PreferenceStore>())
    if (auto v = StoreKeys::findInRange(*store, StoreKeys::open_cars, 0, StoreKeys::carCount - 1)) newest = *v;
  buildTitleDemo(scene, cam, newest);

  auto& menu = scene.createObject("DemoMenu").addComponent<DemoMenu>();
  Ref<DemoMenu> m = &menu;
  auto call = [m](void (DemoMenu::*op)()) {
    return [m, op] { if (DemoMenu* d = m.get()) (d->*op)(); };
  };

  ui::Canvas& canvas = menuCanvas(scene);
  SceneObject& root = canvas.gameObject();
  ui::Image& leftShade = image(root, "LeftShade", at::left, {0, 0}, {620, 0}, Color::rgb8(10, 6, 20, 90));
  leftShade.rectTransform()->setAnchors({0, 0}, {0, 1});  // the full height of any window
  logo(root, at::topLeft, {70, -40}, 0.9f, false);
  localized(label(root, "Tagline", at::topLeft, {74, -232}, {560, 36}, "Drive. Survive. Upgrade.", 26,
                  ui::TextAnchor::MiddleLeft, palette::textDim, false),
            "TitleTagline");

  const float x = 150;
  modeButton(root, "NewGame", "TitleNewGame", "New game", {x, -300}, {400, 96}, palette::accent,
             call(&DemoMenu::NewGame), nullptr);
  modeButton(root, "RaceMode", "TitleRace", "Race", {x, -420}, {400, 78}, palette::cool, call(&DemoMenu::RaceMode),
             &menu.locks_mode[0]);
  modeButton(root, "FreeRideMode", "TitleFreeRide", "Free ride", {x, -520}, {400, 78}, palette::good,
             call(&DemoMenu::FreeRideMode), &menu.locks_mode[1]);

  // The chaser row points at the new game.
  auto& chaser = scene.createObject("Arrows").addComponent<ArrowAnim>();
  for (int i = 0; i < 3; ++i) {
    ui::Image& a = image(root, "Arrow" + std::to_string(i), at::topLeft, {40 + 34.0f * static_cast<float>(i), -322},
                         {34, 52}, Color::white());
    a.vectorSprite = art::iconChevron();
    chaser.arrows.emplace_back(&a.gameObject());
  }
  chaser._color1 = Color::rgb8(255, 255, 255, 70);
  chaser._color2 = palette::accent;
  chaser.count = 3;

  // Settings: six toggles, two columns, on a panel bottom right.
  // Rows of 64 units stay a thumb's size on the smallest windows (32 pixels at 640 x 480).
  ui::Image& box = panel(root, "Settings", at::topRight, {-28, -112}, {560, 292});
  localized(label(box.gameObject(), "Title", at::top, {0, -12}, {520, 40}, "Settings", 30), "TitleSettings");
  const char* toggles[] = {"Sound", "Music", "Blood", "Vibrate", "Slow-mo", "Buttons"};
  for (int i = 0; i < 6; ++i) {
    Vec2 pos{20 + 270.0f * static_cast<float>(i % 2), -62 - 74.0f * static_cast<float>(i / 2)};
    ui::Button& b = button(box.gameObject(), toggles[i], at::topLeft, pos, {250, 64}, toggles[i], palette::panel, {});
    b.gameObject().addComponent<MouseOverEffect>();
    auto& t = b.gameObject().addComponent<SettingsBtn>();
    t.name_btn = toggles[i];
    if (SceneObject* l = b.gameObject().find("Label")) t.txt_btn = l->getComponent<ui::Text>();
    Ref<SettingsBtn> tr = &t;
    b.onClick.addListener([tr] { if (SettingsBtn* s = tr.get()) s->ButtonOnOff(); });
  }

  button(root, "ExitGame", at::topRight, {-24, -24}, {72, 72}, "\xE2\x9C\x95", palette::danger,
         call(&DemoMenu::ExitGame));
  if (const DataFolder* folder = engine.service<DataFolder>())
    buildMenuExtras(root, ServiceSettings::load(folder->root()));
  else
    buildMenuExtras(root, ServiceSettings());

  menu.panel_race = &lockedPanel(root, "panel_race", "TitleRaceLocked", "Win the first story level to open the race.");
  menu.panel_free_ride =
      &lockedPanel(root, "panel_free_ride", "TitleFreeRideLocked", "Win the last story level to open free ride.");
}

}  // namespace

void buildLoadingScene(Scene& scene) {
  if (!LocalizationManager::instance) scene.createObject("LocalizationManager").addComponent<LocalizationManager>();
  loadingScreen(scene);
}

void buildTitleScene(Scene& scene) {
  if (!LocalizationManager::instance) scene.createObject("LocalizationManager").addComponent<LocalizationManager>();
  titleScreen(scene);
}

void registerMenuScenes(Engine& engine) {
  engine.registerScene(kLoadingIndex, "Loading", buildLoadingScene);
  engine.registerScene(kTitleIndex, "Title", buildTitleScene);
}

}  // namespace um
