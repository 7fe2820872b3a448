#pragma once
// The custom-level scene (build index 6, "CustomLevel"): a run in the editor variant on the track
// that TestLevel builds from the slot named by "editor_cur_level". Its end screen leads back to
// the editor.
namespace um {

class Engine;
class Scene;
class TestLevel;

// Builds the scene (tests build it without registering it); the track's builder comes back.
TestLevel& buildCustomLevelScene(Scene& scene);
void registerCustomLevelScene(Engine& engine);

}  // namespace um
