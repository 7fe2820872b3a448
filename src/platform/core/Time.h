#pragma once
// Game time versus real time. Inside a physics step deltaTime() is the physics step, as the
// per-step burns of fuel and nitro expect.

namespace um {

struct Time {
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;

  float deltaTime() const { return inFixedStep ? fixedDeltaTime : frameDeltaTime; }
  float time() const { return static_cast<float>(inFixedStep ? fixedTime : gameTime); }
  float unscaledDeltaTime() const { return unscaledFrameDeltaTime; }
  float unscaledTime() const { return static_cast<float>(unscaledTimeTotal); }
  float realtimeSinceStartup() const { return static_cast<float>(realTime); }
  int frameCount() const { return frames; }

  // Maintained by the engine.
  float frameDeltaTime = 0;
  float unscaledFrameDeltaTime = 0;
  double gameTime = 0;
  double fixedTime = 0;
  double unscaledTimeTotal = 0;
  double realTime = 0;
  double accumulator = 0;
  int frames = 0;
  bool inFixedStep = false;
};

}  // namespace um
