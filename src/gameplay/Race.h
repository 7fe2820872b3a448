#pragma once
// Race: the standings of a race. It numbers the cars (the player is 1, opponents 2 and up), moves
// one coloured marker per car along the progress bar, records the order in which the cars cross the
// finish, and once the player has crossed keeps the finish panel up: every place with its time and
// car icon, the player's place as an ordinal title, fireworks and the next-race control on a win.
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace um {

class carController;
class CarsManager;
namespace ui {
class Image;
class Text;
}  // namespace ui

class Race : public Component {
 public:
  static Ref<Race> instance;

  std::vector<Ref<carController>> car_controllers;  // player first, then the opponents
  std::vector<Ref<SceneObject>> car_transforms;     // their objects, whose positions the markers follow
  std::vector<Ref<SceneObject>> markers;            // progress-bar marker per car slot, each with an image
  std::vector<Ref<ui::Image>> img_players;          // car icon per place
  std::vector<Ref<ui::Text>> txt_players;           // text per place
  std::vector<ui::SpriteRef> icons_cars;            // icon per car index (num_car)
  std::vector<Color> colors;                        // colour per race number - 1
  float _pos_fin = 0;                               // the finish flag's x, world units
  int count_car = 0;
  std::vector<int> record;  // entry k: race number of the car in place k + 1; 0 = open
  bool isFinish = false;    // the finish panel is up
  Ref<SceneObject> FinishPopup;
  bool playerIsFinish = false;
  int pos_player_finish = 0;  // 1-based
  std::string counter_place;
  bool isPlayerWin = false;
  // [0] offered when no next race is offered; [1] starts the next race.
  std::array<Ref<SceneObject>, 2> win_next_btn;

  // A car with race number n crossed the finish: it takes the first open place. A car keeps the
  // place of its first crossing; numbers that name no car are ignored.
  void FinishCar(int _int);
  bool hasFinished(int number) const;
  // "mm:ss:fff" over the minutes part, seconds part and milliseconds part of the duration.
  static std::string FormatTime(std::chrono::milliseconds elapsedTime);
  // "st", "nd", "rd" or "th" for a 1-based place.
  static const char* ordinal(int place);
  // The car that carries race number n, or null.
  carController* carNumbered(int number) const;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void refreshPanel();
  void showPanel();
  Ref<CarsManager> cars_;
};

}  // namespace um
