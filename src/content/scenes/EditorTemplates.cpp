/*
 * Builds the templates for the level editor's marker and props, and the set of props a run uses.
 * Each template pairs a name with a lambda that adds components to a fresh root object, so nothing
 * is created until the template is instantiated. One number ties the parts together: it indexes
 * kNames, the returned vectors and EditorProp, and ends up in PropsDrop::type_int. The play set
 * keeps those numbers but prefers templates from the library, and builds the bridge without its
 * drag parts.
 */
#include "content/scenes/EditorTemplates.h"

#include "content/TemplateLibrary.h"
#include "content/art/EditorArt.h"
#include "content/art/Props.h"
#include "editor/BridgeEditor.h"
#include "editor/MarkerLandspace.h"
#include "editor/PropsDrop.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

namespace {

constexpr int kMarkerOrder = 20;
constexpr const char* kNames[] = {"Crate", "Tnt", "Barrel", "Bricks", "Bridge"};

// Gives an object a picture and a circular trigger, which detects touches without pushing bodies.
// Both the terrain marker and the bridge ends use it.
void handle(SceneObject& o, SpritePtr sprite, float radius) {
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = std::move(sprite);
  r.sortingOrder = kMarkerOrder;
  // A little larger than the picture, so a finger finds it.
  o.addComponent<CircleCollider2D>(radius).setIsTrigger(true);
}

// The lambda captures by value because it runs long after this call has returned. The number
// indexes kNames unchecked, so it must be below 5.
Template movable(int number, SpritePtr sprite, Vec2 size, float mass) {
  return {kNames[number], [=](SceneObject& root) {
            auto& r = root.addComponent<SpriteRenderer>();
            r.sprite = sprite;
            auto& rb = root.addComponent<Rigidbody2D>();
            rb.setMass(mass);
            root.addComponent<BoxCollider2D>(size);
            auto& pd = root.addComponent<PropsDrop>();
            pd.type_int = number;
          }};
}

Template bricks(int number) {
  return {kNames[number], [=](SceneObject& root) {
            auto& r = root.addComponent<SpriteRenderer>();
            r.sprite = art::brickWall();
            root.addComponent<BoxCollider2D>(Vec2{3, 2});
            auto& pd = root.addComponent<PropsDrop>();
            pd.type_int = number;
            // There is no Rigidbody2D here, unlike in movable(), so the wall stays where it is
            // put.
            pd.isStatic = true;
          }};
}

// On the custom track the same bridge plays with its markers hidden (and nothing to drag them).
Template bridge(int number, bool editing = true) {
  return {kNames[number], [=](SceneObject& root) {
            Scene& scene = root.scene();
            auto& be = root.addComponent<BridgeEditor>();
            SceneObject& deck = scene.createObject("Deck", &root);
            auto& deckPicture = deck.addComponent<SpriteRenderer>();
            deckPicture.sprite = art::bridgeDeckTile();
            deckPicture.drawMode = SpriteDrawMode::Tiled;
            deckPicture.size = {3.7f, 0.9f};
            be.bridge = &deck;
            be.sprite_bridge = &deckPicture;
            // Sections 0 and 2 are the end pictures, the first mirrored; section 1 has no picture
            // and carries the bridge's only collider.
            for (int i = 0; i < 3; ++i) {
              SceneObject& piece = scene.createObject("Section " + std::to_string(i), &deck);
              if (i != 1) {
                auto& pr = piece.addComponent<SpriteRenderer>();
                pr.sprite = art::bridgeEndPiece();
                pr.flipX = i == 0;
              } else {
                be.box2d = &piece.addComponent<BoxCollider2D>(Vec2{12.5f, 0.93f});
              }
              be.section[static_cast<size_t>(i)] = &piece;
            }
            const char* ends[] = {"Start", "End"};
            for (int i = 0; i < 2; ++i) {
              SceneObject& m = scene.createObject(ends[i], &root);
              // The ends start 12 units apart, at x -6 and 6 around the root.
              m.transform().setLocalPosition({i == 0 ? -6.0f : 6.0f, 0, -1});
              be.markers[static_cast<size_t>(i)] = &m;
              // BridgeEditor still gets both marker objects in play; they just have no picture,
              // trigger or MarkerLandspace.
              if (!editing) continue;
              handle(m, art::bridgeMarker(), 0.6f);
              m.addComponent<MarkerLandspace>().isNotDeleted = true;
            }
            if (!editing) return;
            auto& pd = root.addComponent<PropsDrop>();
            pd.type_int = number;
            pd.isStatic = true;
          }};
}

}  // namespace

Template editorMarkerTemplate() {
  return {"Marker", [](SceneObject& root) {
            handle(root, art::editorMarker(), 0.65f);
            root.addComponent<MarkerLandspace>();
          }};
}

std::vector<Template> editorPropTemplates() {
  // Sized by Count, so a new EditorProp value without a line below leaves a default Template in
  // its slot.
  std::vector<Template> t(static_cast<size_t>(EditorProp::Count));
  t[0] = movable(0, art::crate(), {1, 1}, 4);
  t[1] = movable(1, art::tntBox(), {1, 1}, 4);
  t[2] = movable(2, art::barrel(), {0.8f, 1.1f}, 3);
  t[3] = bricks(3);
  t[4] = bridge(4);
  return t;
}

// Out-of-range numbers, negative ones included, give an empty string rather than reading past
// kNames.
const char* editorPropName(int number) {
  return number >= 0 && number < static_cast<int>(EditorProp::Count) ? kNames[number] : "";
}

std::vector<int> editorBridgeNumbers() { return {static_cast<int>(EditorProp::Bridge)}; }

std::vector<Template> playPropTemplates(const TemplateLibrary* library) {
  // The run's own crates, boxes, barrels and walls, in the tool bar's order; the editor's
  // stand-in where the library lacks one, so the numbers keep their places.
  const char* names[] = {"crate", "tnt_box", "barrel_burnable", "brick_wall_low"};
  std::vector<Template> editing = editorPropTemplates();
  std::vector<Template> t(static_cast<size_t>(EditorProp::Count));
  // Covers slots 0 to 3 only. A null library or a missing name falls back to the editor's template
  // of the same index: without "barrel_burnable", slot 2 gets the editor's barrel.
  for (size_t i = 0; i < std::size(names); ++i) {
    const Template* found = library ? library->find(names[i]) : nullptr;
    t[i] = found ? *found : editing[i];
  }
  t[static_cast<size_t>(EditorProp::Bridge)] = bridge(static_cast<int>(EditorProp::Bridge), false);
  return t;
}

std::vector<Vec2> editorBaseTerrain() {
  // Points run left to right and both ends drop to -12, giving the ground its depth. The start at
  // x 0 and the finish at x 250 are both at height 0.
  return {{-20, -12}, {-15, 0}, {0, 0}, {40, 3}, {90, -1}, {150, 4}, {250, 0}, {300, 0}, {300, -12}};
}

std::vector<Color> editorGroundTints() {
  return {Color::white(), Color::rgb8(230, 236, 220), Color::rgb8(255, 236, 214),
          Color::rgb8(214, 222, 255), Color::rgb8(190, 196, 230), Color::rgb8(255, 210, 196)};
}

}  // namespace um
