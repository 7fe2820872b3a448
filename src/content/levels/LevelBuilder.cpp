#include "content/levels/LevelBuilder.h"

#include <memory>

#include "content/TemplateLibrary.h"
#include "content/art/LevelArt.h"
#include "content/levels/GroundMesh.h"
#include "gameplay/DestroyOut.h"
#include "gameplay/Finish.h"
#include "gameplay/MeshFilter.h"
#include "gameplay/Rampa.h"
#include "gameplay/Terrain2D.h"
#include "gameplay/TriggerLoad.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

namespace {
constexpr int kGroundLayer = 12;
constexpr int kGroundOrder = 10;

SceneObject& child(SceneObject& parent, const std::string& name, Vec3 local) {
  SceneObject& o = parent.scene().createObject(name, &parent);
  o.transform().setLocalPosition(local);
  return o;
}

BoxCollider2D& trigger(SceneObject& o, Vec2 size, Vec2 offset) {
  auto& box = o.addComponent<BoxCollider2D>(size);
  box.setOffset(offset);
  box.setIsTrigger(true);
  return box;
}

void place(SceneObject& parent, const LevelPlacement& p, const LevelData& level, const TemplateLibrary* library) {
  const Template* t = library ? library->find(p.templateName) : nullptr;
  if (!t) {
    Log::error("level \"", level.name, "\": no template named \"", p.templateName, "\"; skipped");
    return;
  }
  float y = p.onGround ? level.groundHeightAt(p.x) + 0.05f : p.y;
  Vec3 world{p.x, y, 0};
  Vec3 local = parent.transform().inverseTransformPoint(world);
  parent.scene().instantiate(*t, local, p.rotation, &parent);
}

void buildGround(SceneObject& root, const LevelData& level) {
  SceneObject& ground = child(root, "Ground", {});
  auto& terrain = ground.addComponent<Terrain2D>();
  // Grippy: only the front wheel drives, and the wheel upgrades add to this grip.
  terrain._mat = PhysicsMaterial2D::make(1.6f, 0.0f, "ground");
  // The first mesh of the tree is the grass line (kept for the look), the second the solid ground.
  auto& grass = ground.addComponent<MeshFilter>();
  std::vector<std::vector<Vec2>> lips;
  for (const auto& piece : level.ground) {
    std::vector<Vec2> lip;
    for (Vec2 p : piece) lip.push_back(p + Vec2{0, 0.08f});
    lips.push_back(lip);
  }
  GroundMesh lipMesh = buildGroundMesh(lips, 0);
  grass.vertices = std::move(lipMesh.vertices);
  grass.indices = std::move(lipMesh.indices);

  SceneObject& body = child(ground, "Body", {});
  auto& mesh = body.addComponent<MeshFilter>();
  GroundMesh gm = buildGroundMesh(level.ground, level.bottom);
  mesh.vertices = std::move(gm.vertices);
  mesh.indices = std::move(gm.indices);
  int k = 0;
  for (SpritePtr s : groundChunkSprites(level.ground, level.bottom, level.groundStyle)) {
    SceneObject& chunk = child(body, "Chunk " + std::to_string(k++), {});
    auto& r = chunk.addComponent<SpriteRenderer>();
    r.sprite = std::move(s);
    r.sortingOrder = kGroundOrder;
  }
}

void buildRamp(SceneObject& root, const LevelRamp& ramp, int index, const LevelData& level) {
  float y = level.groundHeightAt(ramp.x);
  SceneObject& o = child(root, "Ramp " + std::to_string(index), {ramp.x, y - 0.05f, 0});
  o.layer = kGroundLayer;
  o.tag = "Concrete";
  float L = ramp.length, H = ramp.height;
  auto mat = PhysicsMaterial2D::make(0.9f, 0.0f, "ramp");
  // Approach: the kicker with its steep back. After the car is up: a landing slope behind it, so a car
  // that comes back down never hangs on the back edge.
  auto& approach = o.addComponent<PolygonCollider2D>();
  approach.setPath(0, {{-0.3f, -0.3f}, {L, -0.3f}, {L, H}, {0, 0.05f}});
  approach.setSharedMaterial(mat);
  auto& after = o.addComponent<PolygonCollider2D>();
  after.setPath(0, {{-0.3f, -0.3f}, {L + L * 0.9f, -0.3f}, {L, H}, {0, 0.05f}});
  after.setSharedMaterial(mat);
  trigger(o, {L * 0.8f, 8}, {L * 0.8f, H + 2});
  auto& r = o.addComponent<Rampa>();
  r._rampa = {&approach, &after};
  SceneObject& pic = child(o, "Pic", {});
  auto& sr = pic.addComponent<SpriteRenderer>();
  sr.sprite = rampSprite(L, H);
  sr.sortingOrder = kGroundOrder + 1;
}
}  // namespace

void buildLevel(SceneObject& root, const LevelData& level, const TemplateLibrary* library) {
  buildGround(root, level);
  const float startX = level.ground.front().front().x;
  const float endX = level.ground.back().back().x;

  SceneObject& start = child(root, "Start", {-3.0f, level.groundHeightAt(-3.0f), 0});
  auto& ss = start.addComponent<SpriteRenderer>();
  ss.sprite = startFlagSprite();
  ss.sortingOrder = kGroundOrder - 1;

  for (size_t i = 0; i < level.ramps.size(); ++i) buildRamp(root, level.ramps[i], static_cast<int>(i), level);

  for (size_t i = 0; i < level.sections.size(); ++i) {
    const LevelSection& sec = level.sections[i];
    float y = level.groundHeightAt(sec.x);
    SceneObject& o = child(root, "Section " + std::to_string(i), {sec.x, y, 0});
    trigger(o, {1, 40}, {0, 10});
    SceneObject& content = child(o, "Content", {});
    for (const auto& p : sec.placements) place(content, p, level, library);
    content.setActive(false);  // switched on when the car gets here
    auto& tl = o.addComponent<TriggerLoad>();
    tl.go = &content;
  }
  for (const auto& p : level.placements) place(root, p, level, library);

  SceneObject& finish = child(root, "Finish", {level.finish, level.groundHeightAt(level.finish), 0});
  finish.tag = "Finish";
  finish.addComponent<Finish>();
  trigger(finish, {1.0f, 40}, {0, 18});
  auto& fs = finish.addComponent<SpriteRenderer>();
  fs.sprite = finishFlagSprite();
  fs.sortingOrder = kGroundOrder - 1;

  // A barrier at the end of the road, so a car that rolls on after the finish stays on the track.
  {
    Vec2 end = level.ground.back().back();
    SceneObject& wall = child(root, "Barrier", {end.x - 0.6f, end.y, 0});
    wall.layer = kGroundLayer;
    wall.tag = "Concrete";
    wall.addComponent<BoxCollider2D>(Vec2{1.2f, 8}).setOffset({0, 4});
    MeshBuilder mb;
    mb.rect({-0.6f, 0}, {0.6f, 2.2f}, Color::rgb8(240, 240, 240));
    for (int i = 0; i < 4; ++i)
      mb.quad({-0.6f, 0.2f + i * 0.5f}, {0.6f, 0.45f + i * 0.5f}, {0.6f, 0.7f + i * 0.5f}, {-0.6f, 0.45f + i * 0.5f},
              Color::rgb8(220, 40, 40), Color::rgb8(220, 40, 40), Color::rgb8(220, 40, 40), Color::rgb8(220, 40, 40));
    mb.stroke({{-0.6f, 0}, {0.6f, 0}, {0.6f, 2.2f}, {-0.6f, 2.2f}}, 0.06f, Color{0.09f, 0.08f, 0.1f, 1}, true);
    auto& sr = wall.addComponent<SpriteRenderer>();
    sr.sprite = mb.build("barrier");
    sr.sortingOrder = kGroundOrder + 1;
  }

  // Below everything: the kill zone for fallen props and zombies, and a floor that stops a car that
  // fell into a pit, so its run can end.
  float width = endX - startX + 400;
  float midX = (startX + endX) / 2;
  SceneObject& kill = child(root, "KillZone", {midX, level.killzone, 0});
  trigger(kill, {width, 4}, {});
  kill.addComponent<DestroyOut>();
  SceneObject& pit = child(root, "PitFloor", {midX, level.killzone - 6, 0});
  pit.layer = kGroundLayer;
  pit.tag = "Concrete";
  pit.addComponent<BoxCollider2D>(Vec2{width, 2});
}

Template makeLevelTemplate(LevelData level, const TemplateLibrary* library, std::string templateName) {
  auto data = std::make_shared<const LevelData>(std::move(level));
  // Set while this level builds: a level that places itself, directly or through other levels,
  // would otherwise build until the stack runs out.
  auto building = std::make_shared<bool>(false);
  return Template{templateName, [data, library, building, templateName](SceneObject& root) {
                    if (*building) {
                      Log::error("level \"", templateName, "\" places itself (directly or through other levels); refused");
                      return;
                    }
                    struct Clear {
                      bool& flag;
                      ~Clear() { flag = false; }
                    } clear{*building = true};
                    buildLevel(root, *data, library);
                  }};
}

}  // namespace um
