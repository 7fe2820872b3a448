#pragma once
// MapMenuController: the story map in the garage. One marker per story level, a track that fills up
// to the current level, a location pin, the car icons of the levels reached, and the current level's
// number, title and picture. After a won story level the garage sets isAnimTrack and the pin and the
// track move from the previous level to the new one in about 1.33 s of game time.
//
// The pin and the markers share a parent: the pin takes a marker's anchored position.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace um {

namespace ui {
class Image;
class Text;
}  // namespace ui

class MapMenuController : public Component {
 public:
  int cur_level = 0;  // taken from MainMenuManager.open_cars
  Color color1;       // markers of passed levels
  Color color2;       // marker of the current level
  std::vector<Ref<ui::Image>> markers;  // one per story level, in level order
  Ref<ui::Image> track;                 // the drawn track, a filled image
  std::vector<float> fill_amount_track;  // the track's fill (0 to 1) that reaches marker i
  Ref<ui::Text> txt_level;
  std::vector<Ref<SceneObject>> ico_cars;  // car icon beside each marker: a UI image with an outline
  Ref<SceneObject> MarkerLoc;              // the location pin
  bool isAnimTrack = false;
  std::vector<std::string> level_discription;
  Ref<ui::Image> img_icon;
  std::vector<ui::SpriteRef> spr_icons;  // level pictures
  Vec3 new_pos, start_pos;
  float start_time = 0;  // game time of the last refresh, seconds
  float lerp_tmr = 0;    // animation progress, 0 to 1 and on

  // Redraws the map for the newest unlocked level.
  void UpdateMap();

  void start() override;
  void onEnable() override;
  void update() override;

 private:
  void placePin(Vec2 at);
  Vec2 markerAt(int i) const;
  float fillAt(int i) const;
};

}  // namespace um
