#pragma once
// SceneLoader: the loading screen. It waits a moment with the game's words and a tip on screen,
// then loads the next scene in the background, and fills its progress bar over both: the wait is
// the first part of the bar, the background load the rest, so the player sees it move throughout.
// The wait is in real time: the game clock may stand still (time scale 0) on the way here.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

namespace ui {
class Image;
}
struct AsyncLoad;

class SceneLoader : public Component {
 public:
  bool loadScene = false;  // set when loading begins
  int scene = 1;           // build index to load
  float wait = 3;          // seconds of real time before the load starts
  Ref<ui::Image> bar;      // filled 0..1 with the progress

  void start() override;
  void update() override;
  float progress() const;

 private:
  Task load();
  float waited_ = 0;
  std::shared_ptr<AsyncLoad> op_;
};

}  // namespace um
