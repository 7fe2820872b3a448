#pragma once
// The level editor scene (build index 7, "Editor"): the terrain of the open slot with its markers
// and flags, the props on the map, the backgrounds, and the editor's controls. Until the slot list
// exists it opens slot 0 straight away.
namespace um {

class Engine;
class Scene;
class LevelEditor;

// Builds the editor into a scene (tests build it without registering it).
LevelEditor& buildEditorScene(Scene& scene);
void registerEditorScene(Engine& engine);

}  // namespace um
