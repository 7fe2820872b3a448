/*
 * Derives collider paths from a triangle list in three passes: validate the indices, cancel edges
 * shared by two triangles, then follow the remaining edges from vertex to vertex. start feeds it
 * the sibling mesh and gives the new collider the terrain's material.
 */
#include "gameplay/ColliderCreator.h"

#include <map>
#include <utility>

#include "gameplay/MeshFilter.h"
#include "gameplay/Terrain2D.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PolygonCollider2D.h"

namespace um {

std::vector<std::vector<Vec2>> ColliderCreator::outlinePaths(const std::vector<Vec2>& vertices, const std::vector<int>& indices) {
  std::vector<std::vector<Vec2>> paths;
  const int n = static_cast<int>(vertices.size());
  if (indices.size() % 3 != 0) Log::error("ColliderCreator: index count ", indices.size(), " is not a multiple of 3");
  // Checked up front because the later passes index vertices and next without bounds tests.
  for (int i : indices)
    if (i < 0 || i >= n) {
      Log::error("ColliderCreator: vertex index ", i, " out of range (", n, " vertices)");
      return paths;
    }

  // Edge table in insertion order: an edge met a second time lies inside the mesh and is removed.
  struct Edge {
    int from, to;
    bool alive;
  };
  std::vector<Edge> edges;
  std::map<std::pair<int, int>, size_t> slot;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    int tri[3] = {indices[t], indices[t + 1], indices[t + 2]};
    for (int k = 0; k < 3; ++k) {
      int a = tri[k], b = tri[(k + 1) % 3];
      // Sorting the ends makes 0-2 and 2-0 the same edge. Triangles 0,1,2 and 0,2,3 share it, so
      // it drops out and 0-1, 1-2, 2-3, 3-0 remain.
      auto key = std::minmax(a, b);
      auto it = slot.find(key);
      if (it != slot.end()) {
        edges[it->second].alive = false;
        slot.erase(it);
      } else {
        slot[key] = edges.size();
        edges.push_back({a, b, true});
      }
    }
  }
  std::vector<int> next(static_cast<size_t>(n), -1);
  // Each vertex keeps one successor; if several outline edges leave it, the first stored wins.
  for (const Edge& e : edges)
    if (e.alive && next[static_cast<size_t>(e.from)] < 0) next[static_cast<size_t>(e.from)] = e.to;

  if (n == 0 || next[0] < 0) return paths;
  int start = 0, highest = 0, current = 0;
  std::vector<Vec2> path;
  for (;;) {
    path.push_back(vertices[static_cast<size_t>(current)]);
    current = next[static_cast<size_t>(current)];
    // An outline visits no vertex twice, so a path longer than n is circling without reaching its
    // start; this ends the loop.
    if (current < 0 || static_cast<int>(path.size()) > n) {
      Log::error("ColliderCreator: an outline starting at vertex ", start, " does not close");
      return paths;
    }
    highest = std::max(highest, current);
    if (current == start) {
      paths.push_back(std::move(path));
      path.clear();
      // After a first outline over vertices 0 to 3, the next begins at 4, provided an outline edge
      // leaves it.
      if (highest + 1 < n && next[static_cast<size_t>(highest + 1)] >= 0) {
        start = current = highest + 1;
      } else {
        break;
      }
    }
  }
  return paths;
}

void ColliderCreator::start() {
  MeshFilter* mesh = getComponent<MeshFilter>();
  if (!mesh) {
    Log::error("ColliderCreator on \"", gameObject().name, "\" has no mesh");
    return;
  }
  auto& poly = gameObject().addComponent<PolygonCollider2D>();
  poly.setPaths(outlinePaths(mesh->vertices, mesh->indices));
  Terrain2D* terrain = getComponentInParent<Terrain2D>();
  // A terrain above this object takes precedence over one found elsewhere in the scene.
  if (!terrain) terrain = engine().findObjectOfType<Terrain2D>();
  if (terrain) poly.setSharedMaterial(terrain->_mat);
}

}  // namespace um
