#pragma once
// The garage's level map and mode panels:
//   buildLevelMap    fills the garage's map panel: nine level markers on a road that fills up to the
//                    current level, the location pin, the car icons, the level's number, title and
//                    picture (MapMenuController), and the control that closes it.
//   buildModePanels  makes the race and free-ride buttons mode buttons (ButtonMode) with their lock
//                    signs, and their panels: the race list (RaceMenu), the free-ride levels, and the
//                    panels that tell a mode is still locked.
namespace um {

class SceneObject;
class MapMenuController;

MapMenuController& buildLevelMap(SceneObject& panelMap);
void buildModePanels(SceneObject& canvas, SceneObject& raceButton, SceneObject& freeRideButton);

}  // namespace um
