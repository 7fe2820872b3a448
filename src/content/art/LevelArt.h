#pragma once
// Vector art of the levels: ground in six styles (cut in chunks so the renderer can skip what is off
// screen), the start and finish flags, wooden ramps.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/VectorSprite.h"

namespace um {

struct GroundStyle {
  Color grass, grassDark, topsoil, dirtTop, dirtBottom, stone;
};
constexpr int kGroundStyleCount = 6;
const GroundStyle& groundStyle(int index);  // index is clamped to the styles there are

// Sprites in level coordinates, each covering about chunkWidth metres of the ground.
std::vector<SpritePtr> groundChunkSprites(const std::vector<std::vector<Vec2>>& pieces, float bottom, int style,
                                          float chunkWidth = 40);
SpritePtr finishFlagSprite();
SpritePtr startFlagSprite();
// A kicker of the given length and height rising towards +x, origin at its foot.
SpritePtr rampSprite(float length, float height);

}  // namespace um
