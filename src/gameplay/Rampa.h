#pragma once
// Rampa: a ramp that swaps its collision shape for good once the car's body (layer 9) reaches its
// trigger: entry 0 is the approach shape, entry 1 the shape after the car arrived.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

class PolygonCollider2D;

class Rampa : public Component {
 public:
  std::array<Ref<PolygonCollider2D>, 2> _rampa;

  void start() override;
  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace um
