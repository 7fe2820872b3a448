#pragma once
// The background sets that levels and the editor pick from, by index. Each set is a sky (a
// gradient card of 2 x 2 units centred on its origin: scale it to the camera's view and keep it
// behind everything), a sun or moon, and parallax layers from far to near.
//
// A layer sprite is one tile of a horizontal strip 11 units high: bounds [-w/2, w/2] x [0, 11],
// the pivot at the middle of its base. Draw it with a SpriteRenderer in tiled mode at size
// (any width, 11) and it repeats seamlessly. `speed` is how much of the camera's movement a layer
// follows (1 moves with the camera and looks infinitely far, 0 is fixed to the world).
#include <string>
#include <vector>

#include "platform/render/VectorSprite.h"

namespace um::art {

struct ParallaxLayer {
  SpritePtr sprite;
  float speed = 0.5f;
  float baseY = 0;        // suggested height of the strip's base above the level's ground line
  int sortingOrder = -50; // far layers below near ones
};

struct BackgroundSet {
  std::string name;
  Color clearColor;  // camera background, matches the sky's top
  SpritePtr sky;
  SpritePtr sun;          // sun or moon with its glow, about 3 units across
  Vec2 sunPosition;       // in view fractions: (0, 0) centre, (1, 1) top-right corner
  std::vector<ParallaxLayer> layers;  // far to near
};

constexpr int kBackgroundCount = 6;
constexpr float kLayerHeight = 11;

// Index 0..5 (clamped): 0 dusk desert, 1 night graveyard, 2 green hills, 3 toxic swamp,
// 4 frozen peaks, 5 burning city. Built once, then shared.
const BackgroundSet& backgroundSet(int index);
const std::vector<BackgroundSet>& backgroundSets();

}  // namespace um::art
