#pragma once
// Makes the antialiased picture of a vector sprite: a straight-alpha RGBA image with
// `supersample`^2 samples a pixel, drawn a band of rows at a time so that a large picture can be
// spread over several frames (the sprite cache gives it a budget of samples per frame). The sprite
// must outlive the rasteriser.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/VectorSprite.h"
#include "platform/storage/Image.h"

namespace um {

class SpriteRasterizer {
 public:
  SpriteRasterizer(const VectorSprite& sprite, float pixelsPerUnit, int supersample);

  bool done() const { return nextBand_ >= image_.height; }
  // Draws the next band of rows; returns its cost in samples (those of the band, and those the
  // triangles covered in it). Nothing is left to do once done().
  int64_t step();
  // The picture, whole once done().
  Image& image() { return image_; }
  // The sprite-local point at the picture's top-left corner.
  Vec2 minLocal() const { return minLocal_; }

  static constexpr int kBandRows = 16;       // final rows a band at most
  static constexpr int kBandSamples = 16384;  // samples a band at most, unless one row has more

 private:
  struct P {
    int64_t x, y;  // in 1/16 supersampled pixel
  };
  struct Tri {
    P a, b, c;
    const SpriteVertex *ca, *cb, *cc;
    bool own0, own1, own2, flat;
    int x0, x1, y0, y1;  // supersampled box
    int64_t area;
  };
  void setUp();

  const VectorSprite& sprite_;
  float scale_;  // supersampled pixels a unit
  int ss_;
  Vec2 minLocal_;
  Image image_;
  int W_ = 0, H_ = 0;  // supersampled size
  bool setUp_ = false;
  int nextBand_ = 0;
  int bandRows_ = kBandRows;
  std::vector<Tri> tris_;
  std::vector<float> band_;  // premultiplied RGBA of one band at the supersampled size
};

}  // namespace um
