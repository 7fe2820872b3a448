/*
 * Carries what a physics cast found, and converts to true only when a collider has been filled in.
 */
#pragma once
#include "platform/core/Math.h"

namespace um {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;  // of the cast's length
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace um
