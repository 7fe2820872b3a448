#pragma once
// PanZoom: the editor camera. Dragging the map (a press on no marker or prop) pans it, two
// fingers pinch-zoom it, the wheel zooms about the pointer, the arrow keys move it, and the
// position bar jumps along the map. The camera always stays over the map.
#include "platform/core/Component.h"

namespace um {

namespace ui {
class Scrollbar;
class Image;
}

class PanZoom : public Component {
 public:
  Vec3 touchStart;
  float zoomOutMin = 1;
  float zoomOutMax = 8;
  bool isPlay = true;
  float map_size = 1;
  Ref<ui::Scrollbar> scroll;
  bool MobilePlatform = false;

  void update() override;

  void PlayPanZoom() { isPlay = !isPlay; }
  void OnOffButton(ui::Image* image);
  void Navigation(float value);
  void zoom(float increment);

  // The range the camera's x and y may take at camera size a; never inverted.
  struct Limits {
    float minX, maxX, minY, maxY;
  };
  static Limits limits(float size, float mapSize);
  void clampPosition(float size);

 private:
  bool panning_ = false;
  void zoomAbout(float increment, Vec2 screen);
};

}  // namespace um
