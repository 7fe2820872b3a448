#pragma once
// TallScreenScale: grows a group of controls on screens taller than 16:9 (portrait phones, 4:3),
// where the canvas keeps its 1280-unit width and everything on it would be drawn small. The group
// is scaled about its pivot, and the font sizes of its texts with it (texts are sized in canvas
// units), as far as the canvas height allows and the group still fits the width. A bar of left-
// and right-anchored controls can split into two rows first, so that each row has the width, and
// a row of equal cells can wrap into a grid, so that each cell grows on a narrow portrait screen.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace um {

namespace ui {
class RectTransform;
class Text;
}  // namespace ui

class TallScreenScale : public Component {
 public:
  float maxScale = 1.8f;
  // Right-anchored children move to a second row under the left-anchored ones when scaled.
  bool twoRows = false;
  // A row of equal cells wraps into rows of this many when that lets them grow (0: never). The
  // wrapped grid leaves `reservedHeight` canvas units of the screen to the controls around it.
  int wrapColumns = 0;
  float reservedHeight = 0;

  void start() override;
  void update() override;
  float applied() const { return applied_; }
  bool wrapped() const { return wrapped_; }

 private:
  void apply(float k, bool wrap);
  void placeCells(bool wrap);
  struct Font {
    ui::Text* text;
    int size;
  };
  struct Child {
    ui::RectTransform* rect;
    float y;
    bool right;
  };
  std::vector<Font> fonts_;
  std::vector<Child> children_;
  std::vector<ui::RectTransform*> cells_;
  std::vector<Vec2> cellPositions_;
  float baseWidth_ = 0, baseHeight_ = 0, rowWidth_ = 0;
  float cellPitch_ = 0, gridWidth_ = 0, gridHeight_ = 0;
  float applied_ = 1;
  bool wrapped_ = false;
  bool ready_ = false;
};

}  // namespace um
