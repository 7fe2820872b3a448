/*
 * Keeps an index into a list of car sprites and remembers it between runs. awake reads the two
 * stored indices, repairs them and draws the result; each arrow then steps the index, redraws and
 * stores it.
 */
#include "editor/RunEditor.h"

#include <algorithm>

#include "gameplay/StoreKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace um {

void RunEditor::awake() {
  // With no cars this is -1, and every index fails the range tests below.
  const int last = static_cast<int>(cars.size()) - 1;
  if (auto* store = engine().service<PreferenceStore>()) {
    StoreKeys::readInto(*store, StoreKeys::open_cars, open_car);
    StoreKeys::readInto(*store, StoreKeys::curCarEditor, cur_car);
  }
  // Settled first, because cur_car is measured against it next.
  if (open_car < 0 || open_car > last) {
    Log::error("RunEditor: stored open_cars ", open_car, " is outside the cars 0 to ", last);
    // The inner max keeps the bounds in order when last is -1; clamp is undefined if they cross.
    open_car = std::clamp(open_car, 0, std::max(0, last));
  }
  if (cur_car < 0 || cur_car > last) {
    Log::error("RunEditor: stored curCarEditor ", cur_car, " is outside the cars 0 to ", last, "; car 0 instead");
    cur_car = 0;
  } else if (cur_car > open_car) {
    Log::error("RunEditor: stored curCarEditor ", cur_car, " is locked; car ", open_car, " instead");
    cur_car = open_car;
  }
  show();
}

void RunEditor::show() {
  // With open_car 2, cars 0 to 2 are open and car 3 is locked.
  bool locked = cur_car > open_car;
  if (ui::Image* img = car.get()) {
    if (cur_car >= 0 && cur_car < static_cast<int>(cars.size())) img->vectorSprite = cars[static_cast<size_t>(cur_car)];
    img->color = {1, 1, 1, locked ? 0.5f : 1.0f};
  }
  if (ui::Button* b = btn_go.get()) b->setInteractable(!locked);
}

// A locked choice is stored too; awake moves it back to open_car.
void RunEditor::store() {
  if (auto* s = engine().service<PreferenceStore>()) StoreKeys::write(*s, StoreKeys::curCarEditor, cur_car);
}

void RunEditor::NextCar() {
  if (cars.empty()) return;
  cur_car = cur_car + 1 >= static_cast<int>(cars.size()) ? 0 : cur_car + 1;
  show();
  store();
}

void RunEditor::PreviousCar() {
  if (cars.empty()) return;
  cur_car = cur_car - 1 < 0 ? static_cast<int>(cars.size()) - 1 : cur_car - 1;
  show();
  store();
}

}  // namespace um
