#pragma once
// The managers that live for the whole launch (words, remote settings, ads), made once at start-up in the
// persistent scene, before the first scene, so every scene finds them.
namespace um {

class Engine;

void addLaunchServices(Engine& engine);

}  // namespace um
