#pragma once
// The ad service stand-in's overlay: a full-screen promotion of the game itself in its own art, with
// a countdown and a close control. Built once, in the persistent scene, above every other canvas.
namespace um {

class Scene;

void buildAdScreen(Scene& persistent);

}  // namespace um
