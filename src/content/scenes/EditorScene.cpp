/*
 * Builds the level editor's scene and connects its buttons, bars and fields to the objects that do
 * the editing. buildEditorScene makes the camera, editor, terrain and save objects first, since
 * the control and slot builders take references to them. buildControls then lays out the toolbar,
 * tabs and view tools, and buildSlotList puts the list of levels over them. Button handlers call
 * straight into the editing objects, and the builders also hand widgets back to them, so control
 * runs both ways. Translation and the starting look come last, when the labels, tabs and
 * backgrounds they touch exist.
 */
#include "content/scenes/EditorScene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/art/Backgrounds.h"
#include "content/art/CarArt.h"
#include "content/art/EditorArt.h"
#include "content/art/GroundStyles.h"
#include "content/art/Props.h"
#include "content/cars/CarDesigns.h"
#include "content/scenes/BackgroundObjects.h"
#include "content/scenes/EditorTemplates.h"
#include "content/ui/TallScreenScale.h"
#include "content/ui/UiKit.h"
#include "editor/ItemDragHandler.h"
#include "editor/LevelEditor.h"
#include "editor/PanZoom.h"
#include "editor/PropsDrop.h"
#include "editor/RunEditor.h"
#include "editor/SaveLoad.h"
#include "editor/ShapeEditor.h"
#include "editor/SlotButton.h"
#include "editor/SlotEditor.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/SplineShapeCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SplineShape.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/WorldPointerSystem.h"
#include "services/LocalizationManager.h"

namespace um {

namespace {

constexpr int kGroundLayer = 12;
constexpr float kCameraSize = 7;

// Borrowed pointers to the components tool() makes. A handler that needs the icon cannot be passed
// to tool(), as the icon does not exist yet; such callers pass nullptr and add a listener
// afterwards.
struct Tool {
  ui::Button* button;
  ui::Image* icon;
};

// A square control with a vector icon (tinted by toggles) and a small caption under it.
Tool tool(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, const std::string& caption,
          SpritePtr icon, Color color, std::function<void()> onClick) {
  // The button's own text stays empty, and the caption is a separate child so that it can sit
  // below the icon.
  ui::Button& b = kit::button(parent, name, anchor, pos, {78, 78}, "", color, std::move(onClick));
  ui::Image& img = kit::image(b.gameObject(), "Icon", kit::at::center, {0, 6}, {46, 46}, Color::white());
  img.vectorSprite = std::move(icon);
  img.preserveAspect = true;
  kit::label(b.gameObject(), "Caption", kit::at::bottom, {0, 4}, {78, 20}, caption, 13);
  return {&b, &img};
}

// A prop tool: the press makes the prop under the pointer, which then follows the pointer; a drag
// takes the tool's icon along and the release drops the prop where it is. A plain click keeps the
// prop following the pointer until the next release, so it can be set down with a second click.
void wirePropTool(const Tool& t, LevelEditor& le, int number) {
  // The icon carries the drag handler, but the pointer events arrive at the button, so the three
  // drag listeners at the end pass them on.
  auto& icon = t.icon->gameObject().addComponent<ItemDragHandler>();
  auto& events = t.button->gameObject().addComponent<ui::EventTrigger>();
  // Shared by the press and click listeners, so that the click finds the prop its own press has
  // made.
  auto picked = std::make_shared<Ref<SceneObject>>();
  Ref<LevelEditor> editor = &le;
  events.pointerDown.addListener([editor, number, picked](ui::PointerEventData& e) {
    // Only button 0 makes a prop, and a press after the editor is gone does nothing.
    if (e.button != 0 || !editor) return;
    *picked = editor->CreateProps(number);
  });
  // The press comes before the click, so picked is already set. It can still be empty when no prop
  // was made, hence the test.
  t.button->onClick.addListener([picked] {
    if (SceneObject* o = picked->get())
      if (auto* drop = o->getComponentInChildren<PropsDrop>()) drop->keepPlacing();
  });
  Ref<ItemDragHandler> handler = &icon;
  events.beginDrag.addListener([handler](ui::PointerEventData& e) { if (handler) handler->onBeginDrag(e); });
  events.drag.addListener([handler](ui::PointerEventData& e) { if (handler) handler->onDrag(e); });
  events.endDrag.addListener([handler](ui::PointerEventData& e) { if (handler) handler->onEndDrag(e); });
}

// The editor's fixed words by their English text: every label built above with one of these
// texts follows the player's language.
void localizeWords(SceneObject& canvas) {
  // The left text must equal a label's text exactly; the right one is the translation key, which
  // may differ, as "Terrain" does from "EditorTerrain". A caption reworded in one of the builders
  // stops matching and stays in English until its entry here is changed too.
  static const std::pair<const char*, const char*> words[] = {
      {"Garage", "Garage"},          {"Terrain", "EditorTerrain"},   {"Props", "EditorProps"},
      {"Look", "EditorLook"},        {"Save", "Save"},               {"Test run", "TestRun"},
      {"Add point", "AddPoint"},     {"Crate", "PropCrate"},         {"Tnt", "PropTnt"},
      {"Barrel", "PropBarrel"},      {"Bricks", "PropBricks"},       {"Bridge", "PropBridge"},
      {"Eraser", "Eraser"},          {"Clear all", "ClearAll"},      {"Zoom in", "ZoomIn"},
      {"Zoom out", "ZoomOut"},       {"Pan", "Pan"},                 {"Background", "EditorBackground"},
      {"Ground", "EditorGround"},    {"Your levels", "YourLevels"},  {"Export", "Export"},
      {"Delete", "Delete"},          {"Import", "Import"},           {"Length", "Length"},
      {"New level", "NewLevel"},     {"Empty", "EmptySlot"},         {"Level name", "LevelNameHint"},
      {"Level file to import or export", "LevelFileHint"},
      {"Drag the dots to shape the ground.\nAdd point, then tap the map.\nDelete removes the dot under the pointer.",
       "TerrainHint"},
  };
  // Asks for inactive texts as well, because the Delete and Export captions of the slots are
  // already hidden when this runs.
  for (ui::Text* t : canvas.getComponentsInChildren<ui::Text>(true))
    for (const auto& [english, key] : words)
      if (t->text == english) {
        kit::localized(*t, key);
        break;
      }
}

// Besides making the widgets, this fills in what other objects need from them: the car picture and
// go button of run, the position bar of pz and the tab panels of le.
void buildControls(Scene& scene, LevelEditor& le, ShapeEditor& se, PanZoom& pz, RunEditor& run) {
  SceneObject& canvas = scene.createObject("EditorCanvas");
  canvas.addComponent<ui::Canvas>();
  using namespace kit;

  // Top bar: leave, the three tool tabs, save, the test-run car and the go button.
  panel(canvas, "TopBar", at::top, {0, -8}, {1264, 96});
  // Fetched by the name given just above, and the result is used unchecked, so the two strings
  // must agree.
  SceneObject& bar = *canvas.find("TopBar");
  button(bar, "Back", at::left, {12, 0}, {120, 64}, "Garage", palette::panelRim, [&le] { le.LoadLevel(2); },
         {});
  const char* tabNames[] = {"Tab_Terrain", "Tab_Props", "Tab_Look"};
  const char* tabTexts[] = {"Terrain", "Props", "Look"};
  // The open tab shows in the accent colour.
  auto tabLooks = std::make_shared<std::vector<ui::Image*>>();
  // The tabs stand at x = 150, 300 and 450, each 138 wide, which leaves 12 between them. The first
  // is painted as open to match the OpenTabs(0) at the end of buildEditorScene.
  for (int i = 0; i < 3; ++i) {
    ui::Button& b = button(bar, tabNames[i], at::left, {150 + 150.0f * i, 0}, {138, 64}, tabTexts[i],
                           i == 0 ? palette::accentDark : palette::cool, [&le, i, tabLooks] {
                             // Each handler repaints all the tabs. It holds the shared list rather
                             // than a copy, because the later tabs are not in the list yet when
                             // the first handler is made.
                             le.OpenTabs(i);
                             for (size_t k = 0; k < tabLooks->size(); ++k)
                               (*tabLooks)[k]->color = static_cast<int>(k) == i ? palette::accentDark : palette::cool;
                           });
    tabLooks->push_back(b.gameObject().getComponent<ui::Image>());
  }
  tool(bar, "Save", at::right, {-420, 0}, "Save", art::iconSave(), palette::good, [&se] { se.SaveLevel(); });
  tool(bar, "PreviousCar", at::right, {-326, 0}, "", art::iconArrow(false), palette::panelRim, [&run] { run.PreviousCar(); });
  ui::Image& carPic = image(bar, "TestCar", at::right, {-186, 0}, {130, 70}, Color::white());
  carPic.preserveAspect = true;
  run.car = &carPic;
  tool(bar, "NextCar", at::right, {-104, 0}, "", art::iconArrow(true), palette::panelRim, [&run] { run.NextCar(); });
  Tool go = tool(bar, "PlayTest", at::right, {-12, 0}, "Test run", art::iconPlay(), palette::accent, [&le] { le.PlayTest(); });
  run.btn_go = go.button;
  bar.addComponent<TallScreenScale>().twoRows = true;

  // The tool panels, one per tab, along the bottom.
  auto tab = [&](const char* name, float width) -> SceneObject& {
    panel(canvas, name, at::bottomLeft, {8, 76}, {width, 104});
    SceneObject& t = *canvas.find(name);
    // The order of the calls sets the panel's index: terrain 0, props 1, look 2, the same numbers
    // the tab buttons pass to OpenTabs.
    le.tabs.emplace_back(&t);
    t.addComponent<TallScreenScale>();
    return t;
  };
  SceneObject& terrain = tab("TerrainTools", 470);
  Tool add = tool(terrain, "AddPoint", at::left, {12, 0}, "Add point", art::iconAddPoint(), palette::panelRim, nullptr);
  add.icon->color = {1, 1, 1, 0.5f};
  // The icon goes along so that EditSpace receives the very image that was dimmed above.
  add.button->onClick.addListener([&le, img = add.icon] { le.EditSpace(img); });
  // Has to stay equal to its entry in localizeWords, line breaks included.
  label(terrain, "TerrainHint", at::left, {104, 0}, {350, 90},
        "Drag the dots to shape the ground.\nAdd point, then tap the map.\nDelete removes the dot under the pointer.", 15,
        ui::TextAnchor::MiddleLeft, palette::textDim, false);

  SceneObject& props = tab("PropTools", 620);
  // The index serves three purposes: the EditorProp value, the picture in pics and the number
  // given to CreateProps.
  for (int i = 0; i < static_cast<int>(EditorProp::Count); ++i) {
    // Needs one picture for each value before EditorProp::Count, in the same order, or pics[i]
    // reads past the end or shows the wrong prop.
    SpritePtr pics[] = {art::crate(), art::tntBox(), art::barrel(), art::brickWall(), art::bridgeDeckTile()};
    Tool t = tool(props, std::string("Prop_") + editorPropName(i), at::left, {12 + 88.0f * i, 0}, editorPropName(i),
                  pics[i], palette::panelRim, nullptr);
    wirePropTool(t, le, i);
  }
  // The eraser and "Clear all" take columns 5 and 6, right after five props. The last one starts
  // at 12 + 88 * 6 = 540 and ends at 618 in a panel 620 wide, so a sixth prop would need both
  // moved and the panel widened.
  Tool eraser = tool(props, "Eraser", at::left, {12 + 88.0f * 5, 0}, "Eraser", art::iconEraser(), palette::danger, nullptr);
  eraser.icon->color = {1, 1, 1, 0.5f};
  eraser.button->onClick.addListener([&le, img = eraser.icon] { le.ClearObj(img); });
  tool(props, "ClearProps", at::left, {12 + 88.0f * 6, 0}, "Clear all", art::iconTrash(), palette::danger,
       [&le] { le.DeleteAllEnemies(); });

  SceneObject& look = tab("LookTools", 800);
  label(look, "BackgroundCaption", at::topLeft, {14, -4}, {300, 22}, "Background", 15, ui::TextAnchor::MiddleLeft);
  for (int i = 0; i < art::kBackgroundCount; ++i) {
    const art::BackgroundSet& set = art::backgroundSet(i);
    ui::Button& b = button(look, "Background_" + std::to_string(i), at::bottomLeft, {12 + 62.0f * i, 12}, {54, 54}, "",
                           set.clearColor, [&le, i] { le.ChangeColorBG(i); });
    (void)b;
  }
  label(look, "GroundCaption", at::topLeft, {414, -4}, {300, 22}, "Ground", 15, ui::TextAnchor::MiddleLeft);
  // Each swatch wears the edge colour of its style. They start at 412, which leaves room for six
  // background swatches: a seventh would span 384 to 438 and run into them. Six ground swatches
  // fit as well, the last ending at 776 of 800.
  for (int i = 0; i < art::kGroundStyleCount; ++i) {
    Color c = art::groundStyle(i)->edge.color;
    button(look, "Ground_" + std::to_string(i), at::bottomLeft, {412 + 62.0f * i, 12}, {54, 54}, "", c,
           [&le, i] { le.ChangeGround(i); });
  }

  // The view: zoom buttons and the pan toggle on the right, the position bar along the bottom.
  SceneObject& view = node(canvas, "ViewTools", at::right, {-8, 0}, {78, 258});
  view.addComponent<TallScreenScale>();
  tool(view, "ZoomIn", at::top, {0, 0}, "Zoom in", art::iconZoomIn(), palette::panelRim, [&le] { le.OnZoom(-1); });
  tool(view, "ZoomOut", at::center, {0, 0}, "Zoom out", art::iconZoomOut(), palette::panelRim, [&le] { le.OnZoom(1); });
  Tool pan = tool(view, "Pan", at::bottom, {0, 0}, "Pan", art::iconHand(), palette::panelRim, nullptr);
  pan.button->onClick.addListener([&pz, img = pan.icon] {
    pz.PlayPanZoom();
    pz.OnOffButton(img);
  });
  ui::Scrollbar& position = ui::createScrollbar(canvas, "MapPosition", at::bottom, {0, 6}, {1100, 64});  // a thumb can hold it on a small screen
  position.setSize(0.08f);
  position.onValueChanged.addListener([&pz](float v) { pz.Navigation(v); });
  // The link runs both ways: the bar reports its value to Navigation, and PanZoom holds the bar
  // itself.
  pz.scroll = &position;
}

// The slot list over the whole screen: the five slots with their pictures and names, each with a
// delete control, and the new level's name, length and create button along the bottom.
void buildSlotList(Scene& scene, LevelEditor& le, ShapeEditor& se, SceneObject& editorCanvas) {
  using namespace kit;
  SceneObject& root = scene.createObject("SlotCanvas");
  // An order of 10 puts the list above the editor canvas, which sets no order of its own.
  root.addComponent<ui::Canvas>().sortingOrder = 10;
  auto& slots = root.addComponent<SlotEditor>();
  slots.s_editor = &se;
  // Found by name, so buildControls must have made the top bar before this runs.
  slots.panel_navigation = editorCanvas.find("TopBar");
  slots.panel_tool_bar = &editorCanvas;

  // Opaque, far larger than the layout and made first, so that it hides the editor while the
  // widgets added after it draw on top.
  image(root, "SlotShade", at::center, {0, 0}, {4000, 4000}, Color::rgb8(20, 16, 32, 255));
  label(root, "SlotTitle", at::top, {0, -24}, {800, 60}, "Your levels", 40);
  button(root, "SlotBack", at::topLeft, {20, -20}, {150, 64}, "Garage", palette::panelRim, [&le] { le.LoadLevel(2); });
  // The slot handlers each keep a copy of this reference and test it, so a click that comes after
  // the SlotEditor is gone does nothing.
  Ref<SlotEditor> list = &slots;
  // Each slot is a cell: its card with delete and export under it. The row wraps into a grid on a
  // portrait screen, where five cards across would be too small to read or hit.
  SceneObject& cards = node(root, "SlotCards", at::center, {0, 25}, {1230, 300});
  auto& grid = cards.addComponent<TallScreenScale>();
  grid.wrapColumns = 3;
  grid.reservedHeight = 420;  // the title, file and new-level rows above and below
  for (int i = 0; i < PotionDataFile::kSlotCount; ++i) {
    // Five cells at -500, -250, 0, 250 and 500, each 230 wide, span exactly the 1230 of their
    // parent. Another slot count would need new offsets to stay centred.
    SceneObject& cell = node(cards, "SlotCell_" + std::to_string(i), at::center, {-500 + 250.0f * i, 0}, {230, 300});
    ui::Button& b = button(cell, "Slot_" + std::to_string(i), at::top, {0, 0}, {230, 230}, "", palette::panel,
                           [list, i] {
                             if (list) list->PlayEdit(i);
                           });
    // The card starts unclickable, and its Delete and Export start hidden below, so a slot offers
    // nothing until they are switched on.
    b.setInteractable(false);
    auto& sb = b.gameObject().addComponent<SlotButton>();
    sb.count = i;
    // The name first among the button's texts (the empty caption of the button itself stays out).
    if (ui::Text* caption = b.gameObject().getComponentInChildren<ui::Text>(true)) caption->gameObject().setActive(false);
    // Shown names count from 1 while the handlers count from 0: slot 0 reads "Level 1".
    sb.name_btn = &label(b.gameObject(), "Name", at::bottom, {0, 8}, {220, 36}, "Level " + std::to_string(i + 1), 20);
    ui::Image& pic = image(b.gameObject(), "Thumbnail", at::top, {0, -12}, {208, 156}, Color::white(), 8);
    // Keeps the picture from catching the pointer in place of the button it lies on; the "Empty"
    // caption does the same.
    pic.raycastTarget = false;
    sb.img_level = &pic;
    sb.txt_empty = &label(b.gameObject(), "EmptyCaption", at::center, {0, 0}, {220, 60}, "Empty", 28,
                          ui::TextAnchor::MiddleCenter, palette::textDim);
    sb.txt_empty->raycastTarget = false;
    slots.buttons.emplace_back(&b);
    ui::Button& share = button(cell, "Export_" + std::to_string(i), at::bottom, {58, 0}, {108, 64}, "Export",
                               palette::cool, [list, i] {
                                 if (list) list->ExportSlot(i);
                               });
    ui::Button& del = button(cell, "Delete_" + std::to_string(i), at::bottom, {-58, 0}, {108, 64}, "Delete",
                             palette::danger, [list, i] {
                               if (list) list->DeleteSlot(i);
                             });
    del.gameObject().setActive(false);
    sb.delete_btn = &del;
    share.gameObject().setActive(false);
    sb.export_btn = &share;
  }
  // Sharing: a level file's path, and importing it into the first free slot.
  ui::TextField& path = ui::createTextField(root, "LevelFile", "Level file to import or export", at::top, {-40, -110},
                                            {640, 64}, 20);
  path.characterLimit = 512;
  slots.share_field = &path;
  slots.words = [](const std::string& key) {
    // The manager is looked up on each call instead of being captured, so this never holds a stale
    // pointer. A missing manager or an unknown word gives an empty text.
    auto w = LocalizationManager::instance ? LocalizationManager::instance->GetWord(key) : std::nullopt;
    return w.value_or(std::string());
  };
  button(root, "ImportLevel", at::top, {380, -110}, {170, 64}, "Import", palette::cool, [list] {
    if (list) list->ImportLevel();
  });
  slots.txt_share = &label(root, "ShareStatus", at::top, {0, -178}, {1100, 30}, "", 18, ui::TextAnchor::MiddleCenter,
                           palette::textDim, false);
  ui::TextField& field = ui::createTextField(root, "LevelName", "Level name", at::bottom, {-330, 60}, {380, 64}, 26);
  field.characterLimit = 24;
  slots.name_field = &field;
  ui::Scrollbar& bar = ui::createScrollbar(root, "LevelLength", at::bottom, {90, 60}, {300, 64});  // thumb-sized
  bar.setSize(0.15f);
  slots.scroll = &bar;
  label(root, "LengthCaption", at::bottom, {90, 128}, {300, 28}, "Length", 18, ui::TextAnchor::MiddleCenter, palette::textDim);
  slots.txt_size = &label(root, "LengthValue", at::bottom, {290, 60}, {90, 40}, "x1", 26);
  // The name field travels in the handler as a reference of its own, and CreateLevel gets whatever
  // it points to at the moment of the click.
  ui::Button& create = button(root, "NewLevel", at::bottom, {480, 60}, {220, 72}, "New level", palette::accent,
                              [list, f = Ref<ui::TextField>(&field)] {
                                if (list) list->CreateLevel(f.get());
                              });
  slots.new_btn = &create;
}

}  // namespace

// The returned editor is a component of a scene object, so the reference is good only as long as
// that object lives.
LevelEditor& buildEditorScene(Scene& scene) {
  Engine& engine = scene.engine();
  // An instance may already exist when this scene is built; a second one is not made.
  if (!LocalizationManager::instance) scene.createObject("LocalizationManager").addComponent<LocalizationManager>();

  SceneObject& camObj = scene.createObject("Main Camera");
  camObj.tag = "MainCamera";
  camObj.transform().setPosition({8, 3, -10});
  auto& cam = camObj.addComponent<Camera>();
  cam.orthographicSize = kCameraSize;
  auto& pz = camObj.addComponent<PanZoom>();

  auto& le = scene.createObject("LevelEditor").addComponent<LevelEditor>();
  le.cam = &cam;
  le.color_bg = editorGroundTints();
  // The sets become children of the camera, so the camera has to exist first. They all start
  // inactive, and ChangeColorBG(0) below makes the first choice.
  le.BG = addBackgroundSets(scene, camObj);
  le.shapes = art::groundStyles();
  le.props = editorPropTemplates();
  le.bridgeProps = editorBridgeNumbers();

  auto& saveLoad = scene.createObject("SaveLoad").addComponent<SaveLoad>();
  saveLoad.level_editor = &le;

  SceneObject& startFlag = scene.createObject("StartFlag");
  auto& sf = startFlag.addComponent<SpriteRenderer>();
  sf.sprite = art::startFlag();
  sf.sortingOrder = 5;
  SceneObject& finishFlag = scene.createObject("FinishFlag");
  auto& ff = finishFlag.addComponent<SpriteRenderer>();
  ff.sprite = art::finishFlag();
  ff.sortingOrder = 5;

  SceneObject& ground = scene.createObject("Terrain");
  ground.tag = "EditorMap";
  ground.layer = kGroundLayer;
  auto& shape = ground.addComponent<SplineShape>();
  // The custom-level scene starts from the same points, so a change to editorBaseTerrain moves the
  // track in both.
  for (Vec2 p : editorBaseTerrain()) shape.spline.addPoint({p.x, p.y, 0});
  shape.profile = art::groundStyle(0);
  ground.addComponent<SplineShapeCollider2D>();
  le.sprite_shape_controller = &shape;
  saveLoad.shape = &shape;
  // Sits on the terrain object itself, so deactivating the terrain below stops the shape editor
  // along with the collider.
  auto& se = ground.addComponent<ShapeEditor>();
  se.sprite_shape_controller = &shape;
  se.marker = editorMarkerTemplate();
  se.start_flag = &startFlag;
  se.finish_flag = &finishFlag;
  se.cur_level = 0;

  auto& run = scene.createObject("RunEditor").addComponent<RunEditor>();
  // One body picture per design, in the order of carDesigns(), so a position in run.cars is also
  // the design's position.
  for (const CarDesign& design : carDesigns()) run.cars.push_back(carBodySprite(design));

  // Must run before buildSlotList, which looks up the top bar made here, and before OpenTabs,
  // since the tab panels are registered here.
  buildControls(scene, le, se, pz, run);
  // The terrain editor waits, inactive, until a slot is chosen in the list.
  ground.setActive(false);
  buildSlotList(scene, le, se, *scene.findByName("EditorCanvas"));
  // Binds only the texts that exist by now: a label made after these two calls would not follow
  // the language through this table.
  localizeWords(*scene.findByName("EditorCanvas"));
  localizeWords(*scene.findByName("SlotCanvas"));
  // The starting choices come after backgrounds, ground styles and tabs have been handed to the
  // editor, because these calls work on them.
  le.ChangeColorBG(0);
  le.ChangeGround(0);
  le.OpenTabs(0);
  // A press on empty sky belongs to the map too: it pans, or adds a point with the tool on.
  if (auto* world = engine.system<ui::WorldPointerSystem>()) world->fallback = &ground;
  return le;
}

// Only stores the builder under its index and name. The editor it returns is dropped here, so code
// that needs it calls buildEditorScene directly.
void registerEditorScene(Engine& engine) {
  engine.registerScene(7, "Editor", [](Scene& scene) { buildEditorScene(scene); });
}

}  // namespace um
