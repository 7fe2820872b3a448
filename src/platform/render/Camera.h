#pragma once
// The orthographic camera. orthographicSize is half the view height in world units; the width
// follows the output's aspect ratio. The view is centred on the object's position and turned by its
// rotation. Screen coordinates are pixels with the origin at the top-left corner, y pointing down
// (as SDL and the UI report them); world y points up.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Affine2.h"

namespace um {

class Engine;

class Camera : public Component {
 public:
  float orthographicSize = 5;
  // Outputs narrower than this aspect (width / height) see more height rather than less width: the
  // view's half height grows to orthographicSize * minAspect / aspect, so a portrait window still
  // shows the road ahead. 0 turns it off.
  float minAspect = 0;
  Color backgroundColor = Color::rgb8(49, 77, 121);

  // The camera of the object tagged "MainCamera" (active and enabled), else the first active camera.
  static Camera* main(const Engine& engine);

  // For an output of the given size in pixels.
  Vec2 screenToWorld(Vec2 screen, int width, int height) const;
  Vec2 worldToScreen(Vec2 world, int width, int height) const;
  Affine2 worldToScreenMatrix(int width, int height) const;
  float pixelsPerUnit(int width, int height) const;
  // Half the view height in world units for that size (orthographicSize, or more when narrow).
  float halfHeight(int width, int height) const;
  // For the size of the last frame this camera drew (1280 x 720 before the first).
  Vec2 screenToWorld(Vec2 screen) const { return screenToWorld(screen, outputWidth, outputHeight); }
  Vec2 worldToScreen(Vec2 world) const { return worldToScreen(world, outputWidth, outputHeight); }
  // Half the view width in world units for that size.
  float halfWidth(int width, int height) const;

  int outputWidth = 1280;   // kept up to date by the render device
  int outputHeight = 720;
};

}  // namespace um
