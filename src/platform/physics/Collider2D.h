#pragma once
// Collider2D: the base of every collider shape. A collider joins the body of the nearest Rigidbody2D
// on its object or above it; without one it is static. Its layer is its object's layer (a change is
// picked up on the next step). A trigger is a sensor: it reports onTriggerEnter2D/Stay2D/Exit2D
// instead of colliding.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace um {

class PhysicsWorld;
class Rigidbody2D;
class ShapeBuilder;

struct Bounds2D {
  Vec2 min, max;
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o);
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool on);
  // Only used when the body takes its mass from its colliders (Rigidbody2D::setUseAutoMass).
  float density() const { return density_; }
  void setDensity(float d);

  // Shared material; null means the world's default (friction 0.4, bounciness 0).
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m);
  float friction() const;
  float bounciness() const;

  int layer() const;
  Rigidbody2D* attachedRigidbody() const;

  bool overlapPoint(Vec2 worldPoint) const;
  bool isTouching(const Collider2D& other) const;
  bool isTouchingLayers(uint32_t layerMask = 0xFFFFu) const;  // touching any collider on those layers
  Bounds2D bounds() const;  // world space; empty at the collider's position while not in the world

  uint32_t id() const { return id_; }
  const std::vector<b2Fixture*>& box2dFixtures() const { return fixtures_; }

 protected:
  // Emits the shape in the collider's own space (before offset and scale).
  virtual void buildShape(ShapeBuilder& out) const = 0;
  // True when the shape is made of loops whose inside a point query must test itself (chains).
  virtual bool containsByPath(Vec2 /*localPoint*/, bool& /*inside*/) const { return false; }
  void shapeChanged();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  bool containsPoint(Vec2 worldPoint) const;  // overlapPoint on fixtures already current
  friend class ShapeBuilder;

  PhysicsWorld* world_ = nullptr;
  b2Body* ownBody_ = nullptr;     // the static body of a collider without a Rigidbody2D
  b2Body* body_ = nullptr;        // the body its fixtures are on
  Rigidbody2D* rigidbody_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  Vec2 offset_;
  bool isTrigger_ = false;
  float density_ = 1.0f;
  std::shared_ptr<PhysicsMaterial2D> material_;
  uint32_t id_;
  // What was applied to the fixtures, to notice changes.
  int appliedLayer_ = -1;
  float appliedFriction_ = -1;
  float appliedBounciness_ = -1;
  uint64_t builtVersion_ = ~0ull;
  // The transform version at which rigidbody_ was last found to be the body above (null included);
  // while it holds, contact messages need not search the parent chain again.
  uint64_t bodyCheckedVersion_ = ~0ull;
  Vec2 relPos_;        // pose relative to the body when built
  float relRot_ = 0;
  Vec3 builtScale_{1, 1, 1};
  bool dirty_ = true;
  bool hasChains_ = false;
  size_t worldIndex_ = ~size_t{0};
};

}  // namespace um
