/*
 * Runs one endless coroutine from start() that repaints the whole row unlit, lights one arrow and
 * waits, so no arrow has to remember its state.
 */
#include "menus/ArrowAnim.h"

#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"

namespace um {

void ArrowAnim::start() { startSequence(chase()); }

Task ArrowAnim::chase() {
  // An empty row must end here: the endless loop below would never reach its wait and would hang
  // the game.
  if (arrows.empty()) co_return;
  for (;;) {
    for (size_t i = 0; i < arrows.size(); ++i) {
      for (auto& a : arrows)
        if (SceneObject* o = a.get()) paint(*o, _color1);
      if (SceneObject* o = arrows[i].get()) paint(*o, _color2);
      co_await WaitSeconds{kStep};
    }
  }
}

void ArrowAnim::paint(SceneObject& arrow, Color c) {
  if (auto* sr = arrow.getComponent<SpriteRenderer>()) sr->color = c;
  else if (auto* g = arrow.getComponent<ui::Graphic>()) g->color = c;
}

}  // namespace um
