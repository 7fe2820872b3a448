#pragma once
// ArrowAnim: a chaser light over a row of arrows: one arrow at a time is lit, running along the
// row every 0.1 s and starting over at the first without a pause. An arrow is coloured through
// its sprite renderer, or its UI graphic on a menu canvas.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace um {

class ArrowAnim : public Component {
 public:
  std::vector<Ref<SceneObject>> arrows;
  Color _color1 = Color::rgb8(255, 255, 255, 90);  // an unlit arrow
  Color _color2 = Color::white();                  // the lit arrow
  int count = 0;

  static constexpr float kStep = 0.1f;  // seconds an arrow stays lit

  void start() override;

 private:
  Task chase();
  void paint(SceneObject& arrow, Color c);
};

}  // namespace um
