/*
 * Collects the meshes in its object's tree at start and turns the second into ground with a
 * collider.
 */
#include "gameplay/Terrain2D.h"

#include "gameplay/ColliderCreator.h"
#include "gameplay/MeshFilter.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace um {

void Terrain2D::start() {
  _filter.clear();
  for (MeshFilter* m : gameObject().getComponentsInChildren<MeshFilter>(true)) _filter.push_back(m);
  if (_filter.size() < 2 || !_filter[1]) {
    Log::error("Terrain2D on \"", gameObject().name, "\" needs a ground mesh as its second mesh; found ", _filter.size());
    return;
  }
  SceneObject& ground = _filter[1]->gameObject();
  ground.addComponent<ColliderCreator>();
  ground.tag = "Concrete";
  // carController treats contact with this layer as the car being grounded and clears isFly.
  ground.layer = 12;
}

}  // namespace um
