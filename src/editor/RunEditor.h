#pragma once
// RunEditor: the car for test runs, stored as "curCarEditor". A stored choice outside the cars, or
// a car not yet unlocked, falls back to an open car with a logged error; a locked car picked with
// the arrows is shown faded and disables the go button.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/VectorSprite.h"

namespace um {

namespace ui {
class Image;
class Button;
}

class RunEditor : public Component {
 public:
  std::vector<SpritePtr> cars;
  Ref<ui::Image> car;
  int cur_car = 0;
  int open_car = 0;
  Ref<ui::Button> btn_go;

  void awake() override;
  void NextCar();
  void PreviousCar();

 private:
  void show();
  void store();
};

}  // namespace um
