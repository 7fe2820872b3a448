/*
 * Runs the wait and the load in one coroutine, while update() redraws the bar each frame from the
 * two values they share, waited_ and op_.
 */
#include "menus/SceneLoader.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"

namespace um {

namespace {
constexpr float kWaitShare = 0.6f;  // of the bar
}  // namespace

void SceneLoader::start() { startSequence(load()); }

Task SceneLoader::load() {
  loadScene = true;
  co_await WaitRealtime{wait};
  // Frame times may not add up to exactly the wait, so its share is set to full here.
  waited_ = wait;
  op_ = engine().loadSceneAsync(scene);
  if (op_->isDone) Log::error("loading screen: no scene with build index ", scene);
  while (!op_->isDone) co_await NextFrame{};
}

void SceneLoader::update() {
  if (!op_) waited_ = std::min(wait, waited_ + time().unscaledDeltaTime());
  if (ui::Image* b = bar.get()) b->setFillAmount(progress());
}

// With wait 3 and waited_ 1.5 the bar shows 0.6 * 0.5 = 0.3; with the load half done, 0.6 + 0.4 *
// 0.5 = 0.8.
float SceneLoader::progress() const {
  float w = wait > 0 ? std::clamp(waited_ / wait, 0.0f, 1.0f) : 1.0f;
  float l = op_ ? std::clamp(op_->isDone ? 1.0f : op_->progress, 0.0f, 1.0f) : 0.0f;
  return kWaitShare * w + (1 - kWaitShare) * l;
}

}  // namespace um
