#pragma once
// Terrain2D: on a level's ground object. On start it gives the ground mesh (the second mesh of the
// object's tree) its collider and marks it as ground: tag "Concrete", layer 12.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

struct PhysicsMaterial2D;
class MeshFilter;

class Terrain2D : public Component {
 public:
  std::shared_ptr<PhysicsMaterial2D> _mat;
  std::vector<Ref<MeshFilter>> _filter;

  void start() override;
};

}  // namespace um
