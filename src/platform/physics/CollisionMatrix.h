/*
 * Keeps one 16-bit row per layer, where bit b of row a says whether a collides with b. Writes set
 * both rows, so argument order does not matter. Layers out of range are ignored on writing and
 * collide with nothing.
 */
#pragma once
// Which of the 16 layers collide with which. Symmetric; everything collides with everything by default.
#include <array>
#include <cstdint>

namespace um {

constexpr int kLayerCount = 16;
constexpr uint32_t kAllLayers = 0xFFFFu;
// Layer 3 gives 8; a layer outside 0 to 15 gives 0 and so matches no mask.
constexpr uint32_t layerBit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

class CollisionMatrix {
 public:
  CollisionMatrix() { masks_.fill(0xFFFF); }
  bool collides(int a, int b) const { return valid(a) && valid(b) && (masks_[a] & (1u << b)) != 0; }
  void setCollision(int a, int b, bool on) {
    if (!valid(a) || !valid(b)) return;
    if (on) {
      masks_[a] |= static_cast<uint16_t>(1u << b);
      masks_[b] |= static_cast<uint16_t>(1u << a);
    } else {
      masks_[a] &= static_cast<uint16_t>(~(1u << b));
      masks_[b] &= static_cast<uint16_t>(~(1u << a));
    }
  }
  uint16_t maskOf(int layer) const { return valid(layer) ? masks_[layer] : 0; }
  static bool valid(int layer) { return layer >= 0 && layer < kLayerCount; }

 private:
  std::array<uint16_t, kLayerCount> masks_{};
};

}  // namespace um
