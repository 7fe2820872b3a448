/*
 * Gathers and numbers the cars in start(), then moves their markers every frame. FinishCar(),
 * called from outside, writes race numbers into record and raises playerIsFinish when car 1
 * crosses. The next update() sees that flag and opens the panel once; later updates rewrite its
 * rows, so opponents who cross after the player still appear. Race numbers start at 1 and index
 * the car and colour lists at number - 1.
 */
#include "gameplay/Race.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gameplay/Camera2DFollow.h"
#include "gameplay/CarsManager.h"
#include "gameplay/GameController.h"
#include "gameplay/carController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace um {

Ref<Race> Race::instance;

namespace {

// An index outside the list gives null just like an empty entry, so callers need one test for
// both.
template <class T> T* at(const std::vector<Ref<T>>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)].get() : nullptr;
}

void setActive(SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void Race::awake() { instance = this; }

void Race::onDestroy() {
  // A Race that awoke later may already hold the slot, so only the current holder clears it.
  if (instance == this) instance.reset();
}

// Cars are gathered only here; one created later gets no number, marker or place from this race.
void Race::start() {
  std::vector<carController*> found = engine().findObjectsOfType<carController>();
  // The player is number 1 whatever order the cars were made in; the opponents follow in theirs.
  std::stable_partition(found.begin(), found.end(), [](const carController* c) { return !c->isAI; });
  car_controllers.clear();
  car_transforms.clear();
  for (size_t i = 0; i < found.size(); ++i) {
    carController* c = found[i];
    car_controllers.emplace_back(c);
    car_transforms.emplace_back(&c->gameObject());
    c->number_car_race = static_cast<int>(i) + 1;
    SceneObject* marker = at(markers, static_cast<int>(i));
    if (!marker) continue;  // more cars than marker slots: the rest race without one
    marker->setActive(true);
    if (auto* img = marker->getComponent<ui::Image>())
      if (i < colors.size()) img->color = colors[i];
  }
  if (found.size() > markers.size())
    Log::warning("race: ", found.size(), " cars but ", markers.size(), " progress markers");
  if (GameController* gc = GameController::instance.get()) _pos_fin = gc->_pos_fin;
  count_car = static_cast<int>(found.size());
  // One open place per car. refreshPanel() reads record up to count_car, so both have to come from
  // the same size.
  record.assign(found.size(), 0);
  cars_ = engine().findObjectOfType<CarsManager>();
}

carController* Race::carNumbered(int number) const { return at(car_controllers, number - 1); }

bool Race::hasFinished(int number) const { return std::find(record.begin(), record.end(), number) != record.end(); }

void Race::FinishCar(int n) {
  if (n < 1 || n > count_car) {
    Log::warning("race: no car numbered ", n, " to finish");
    return;
  }
  // A car that comes back through the finish (or touches it with a second collider) keeps its
  // first place instead of taking another.
  if (hasFinished(n)) return;
  // Places fill from the front, so the first 0 is the next free one: with record {2, 0, 0} the
  // player takes index 1, which is place 2.
  auto open = std::find(record.begin(), record.end(), 0);
  if (open == record.end()) return;
  *open = n;
  if (n != 1) return;
  int k = static_cast<int>(open - record.begin());
  playerIsFinish = true;
  pos_player_finish = k + 1;
  if (k == 0) {
    if (CarsManager* cm = cars_.get()) cm->CompleteRace();
    isPlayerWin = true;
  }
}

std::string Race::FormatTime(std::chrono::milliseconds elapsed) {
  // The race clock never runs backwards; a negative duration would print minus signs per part.
  long long ms = std::max<long long>(0, elapsed.count());
  char buf[32];
  // Whole hours drop out of the minutes part: 3725045 ms is 62 minutes, 5 seconds and 45 ms, and
  // prints as 02:05:045.
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%03lld", (ms / 60000) % 60, (ms / 1000) % 60, ms % 1000);
  return buf;
}

const char* Race::ordinal(int place) {
  switch (place) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

void Race::update() {
  // Read again every frame, so a finish position that the controller sets after start() still
  // scales the markers.
  if (GameController* gc = GameController::instance.get()) _pos_fin = gc->_pos_fin;
  const size_t n = std::min(car_transforms.size(), markers.size());
  for (size_t i = 0; i < n; ++i) {
    SceneObject* car = car_transforms[i].get();
    SceneObject* marker = markers[i].get();
    if (!car || !marker) continue;
    // The share of the way to the finish is spread over -200 to 200: with the finish at 1000, a
    // car at 500 gives 50 * 4 - 200 = 0, the middle of the bar.
    float x = car->transform().position().x / (_pos_fin / 100) * 4 - 200;
    // While _pos_fin is 0, a car at x 0 divides 0 by 0; that NaN becomes the start of the bar.
    // Cars behind the start or past the finish stop at the ends.
    x = std::isnan(x) ? -200.0f : mathf::clamp(x, -200, 200);
    if (auto* rt = marker->getComponent<ui::RectTransform>())
      rt->anchoredPosition = {x, 0};
    else
      marker->transform().setLocalPosition({x, 0, 0});
  }
  if (isFinish) {
    refreshPanel();
    return;
  }
  if (playerIsFinish) showPanel();
}

void Race::refreshPanel() {
  for (int i = 0; i < count_car; ++i) {
    ui::Text* text = at(txt_players, i);
    if (!text) continue;
    text->gameObject().setActive(true);
    text->text = std::to_string(i + 1) + ": Player";
    // A row belongs to a place, its colour to the race number and its icon to the car's num_car. A
    // place still open keeps the short text set above until a later frame finds a number in it.
    const int number = record[static_cast<size_t>(i)];
    if (number == 0) continue;
    carController* c = carNumbered(number);
    if (!c) continue;
    text->text = std::to_string(i + 1) + ": Player         " + FormatTime(c->curDate);
    if (number - 1 < static_cast<int>(colors.size())) text->color = colors[static_cast<size_t>(number - 1)];
    if (ui::Image* icon = at(img_players, i))
      if (c->num_car >= 0 && c->num_car < static_cast<int>(icons_cars.size()))
        icon->sprite = icons_cars[static_cast<size_t>(c->num_car)];
  }
  counter_place = ordinal(pos_player_finish);
  if (GameController* gc = GameController::instance.get())
    if (gc->txt_game_complete)
      gc->txt_game_complete->text = "Finish: " + std::to_string(pos_player_finish) + "-" + counter_place;
}

void Race::showPanel() {
  bool next = false;
  if (isPlayerWin) {
    if (GameController* gc = GameController::instance.get()) gc->CreateFirework();
    // A next race exists only after a win and before the last level: with 4 levels, cur_race 2 has
    // one and cur_race 3 does not.
    if (const CarsManager* cm = cars_.get()) next = cm->cur_race + 1 < static_cast<int>(cm->levels.size());
  }
  setActive(win_next_btn[0].get(), !next);
  setActive(win_next_btn[1].get(), next);
  Camera2DFollow::switchOff(engine());
  setActive(FinishPopup.get(), true);
  // Sends later updates to refreshPanel(), so the fireworks and the rest of this method run once.
  isFinish = true;
}

}  // namespace um
