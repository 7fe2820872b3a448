/*
 * Builds a run in the editor variant by handing buildRunScene two callbacks. The track callback
 * makes the finish, the base terrain and an end barrier, then a TestLevel that receives them along
 * with the looks and props it needs. It leaves that TestLevel in a shared reference, which the
 * start-point callback and the final return both read.
 */
#include "content/scenes/CustomLevelScene.h"

#include <memory>

#include "content/TemplateLibrary.h"
#include "content/art/GroundStyles.h"
#include "content/art/LevelArt.h"
#include "content/scenes/EditorTemplates.h"
#include "content/scenes/GameScene.h"
#include "editor/TestLevel.h"
#include "gameplay/Finish.h"
#include "gameplay/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/SplineShapeCollider2D.h"
#include "platform/render/SplineShape.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

namespace {
constexpr int kGroundLayer = 12;
constexpr int kFlagOrder = 5;
}  // namespace

TestLevel& buildCustomLevelScene(Scene& scene) {
  // Read by the car manager's creation, after this builder has returned.
  auto made = std::make_shared<Ref<TestLevel>>();
  RunVariant variant;
  variant.isEditor = true;
  variant.buildTrack = [made](Scene& s, GameController& gc) {
    // The flag first: TestLevel moves it onto the level's finish point.
    SceneObject& finish = s.createObject("Finish");
    finish.tag = "Finish";
    finish.addComponent<Finish>();
    auto& gate = finish.addComponent<BoxCollider2D>(Vec2{1.0f, 40});
    // The gate is 40 tall and shifted up by 18, so it reaches from 2 below the flag's foot to 38
    // above it and a car in the air still crosses it.
    gate.setOffset({0, 18});
    gate.setIsTrigger(true);
    auto& flag = finish.addComponent<SpriteRenderer>();
    flag.sprite = finishFlagSprite();
    flag.sortingOrder = kFlagOrder;

    SceneObject& ground = s.createObject("Terrain");
    ground.tag = "Concrete";
    ground.layer = kGroundLayer;
    auto& shape = ground.addComponent<SplineShape>();
    // Must hold at least three points, because the finish and barrier are placed by counting back
    // from its end.
    std::vector<Vec2> base = editorBaseTerrain();
    for (size_t i = 0; i < base.size(); ++i) shape.spline.addPoint({base[i].x, base[i].y, 0});
    shape.profile = art::groundStyle(0);
    // The base finish: the third point from the end, as on an edited level.
    Vec2 end = base[base.size() - 3];
    finish.transform().setPosition({end.x, end.y, 0});
    auto& collider = ground.addComponent<SplineShapeCollider2D>();
    // Grippy, like the story tracks: only the front wheel drives.
    collider.setSharedMaterial(PhysicsMaterial2D::make(1.6f, 0.0f, "ground"));

    SceneObject& wall = s.createObject("Barrier");
    wall.layer = kGroundLayer;
    wall.tag = "Concrete";
    Vec2 shoulder = base[base.size() - 2];
    wall.transform().setPosition({shoulder.x, shoulder.y, 0});
    // Half the width to the left and half the height up: the wall's right edge and foot meet the
    // shoulder point.
    wall.addComponent<BoxCollider2D>(Vec2{1.2f, 8}).setOffset({-0.6f, 4});

    auto& tl = s.createObject("TestLevel").addComponent<TestLevel>();
    tl.shape = &shape;
    tl.finish = &finish;
    tl.barrier = &wall;
    tl.shapes = art::groundStyles();
    tl.color_bg = editorGroundTints();
    tl.BG = gc.backgrounds;
    tl.props = playPropTemplates(s.engine().service<TemplateLibrary>());
    tl.bridgeProps = editorBridgeNumbers();
    *made = &tl;
  };
  // Gives no start point while the TestLevel has not been made or is gone.
  variant.startPoint = [made]() -> std::optional<Vec3> { return *made ? (*made)->startPoint() : std::nullopt; };
  buildRunScene(scene, variant);
  // Relies on buildRunScene having run buildTrack before it returned; otherwise the reference
  // would be empty.
  return **made;
}

void registerCustomLevelScene(Engine& engine) {
  engine.registerScene(6, "CustomLevel", [](Scene& scene) { buildCustomLevelScene(scene); });
}

}  // namespace um
