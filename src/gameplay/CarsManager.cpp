/*
 * Turns stored progress into a playable scene, all from awake: it copies the mode from
 * GameController, reads the indices that mode needs, creates the car and then the level. Free ride
 * takes its level from LevelsManager by free_level, a race takes its own by cur_race, and story
 * picks by car index. CompleteRace and NextLevel write progress back to the store, which the next
 * awake reads after a scene load.
 */
#include "gameplay/CarsManager.h"

#include "gameplay/GameController.h"
#include "gameplay/LevelsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace um {

namespace {
PreferenceStore* storeOf(const Engine& e) { return e.service<PreferenceStore>(); }
}  // namespace

// A stored index that does not fit its array is clamped, with a logged error, instead of crashing.
int CarsManager::readIndex(const IntKey& key, int fallback, int count) const {
  // A missing store or key returns the fallback unclamped, and a count of 0 turns the range check
  // off, so callers test the index again before using it. With 5 cars, a stored 9 becomes 4 and a
  // stored -2 becomes 0.
  PreferenceStore* store = storeOf(engine());
  auto found = store ? StoreKeys::find(*store, key) : std::nullopt;
  if (!found) return fallback;
  int v = *found;
  if (count > 0 && (v < 0 || v >= count)) {
    int c = std::clamp(v, 0, count - 1);
    Log::error("stored \"", key.text(), "\" = ", v, " is outside 0..", count - 1, "; using ", c);
    return c;
  }
  return v;
}

void CarsManager::awake() {
  GameController* gc = GameController::instance.get();
  if (gc) {
    isFreeRide = gc->isFreeRide;
    isRace = gc->isRace;
    isEditor = gc->isEditor;
  }
  const int nCars = static_cast<int>(cars.size());
  PreferenceStore* store = storeOf(engine());
  // The highest opened car is also the default choice; the modes below may replace _cur_car with
  // their own stored selection.
  if (store && StoreKeys::has(*store, StoreKeys::open_cars)) open_car = _cur_car = readIndex(StoreKeys::open_cars, 0, nCars);

  if (isFreeRide) {
    int nLevels = LevelsManager::instance ? static_cast<int>(LevelsManager::instance->levels.size()) : 0;
    free_level = readIndex(StoreKeys::free_level, free_level, nLevels);
    if (gc) gc->free_level = free_level;
    _cur_car = readIndex(StoreKeys::curCar, _cur_car, nCars);
  }
  if (isRace) {
    if (store) StoreKeys::readInto(*store, StoreKeys::open_race_levels, open_race_levels);
    cur_race = readIndex(StoreKeys::cur_race, cur_race, static_cast<int>(levels.size()));
    _cur_car = readIndex(StoreKeys::curCar, _cur_car, nCars);
    // A race cannot use a car beyond the opened one: with open_car 2, a stored choice of 5 becomes
    // 2.
    if (open_car < _cur_car) _cur_car = open_car;
    // Must follow the read of cur_race, which selects the opponent list.
    CreateAICars();
  }
  if (isEditor) {
    _cur_car = readIndex(StoreKeys::curCarEditor, _cur_car, nCars);
    // carStart stands in when the terrain gives no point; otherwise the car is placed 1.5 units
    // above that point.
    Vec3 p = carStart;
    if (auto point = editorTerrainPoint ? editorTerrainPoint() : std::nullopt)
      p = *point + Vec3{0, 1.5f, 0};
    else
      Log::error("CarsManager: the custom level has no terrain point to start from");
    AddCarInEditor(p.x, p.y, p.z);
  } else {
    AddCar();
  }

  if (isFreeRide) {
    // When free ride and editor are both set, no listed level is placed over the custom one.
    if (!(gc && gc->isEditor) && LevelsManager::instance) {
      auto& lv = LevelsManager::instance->levels;
      if (free_level >= 0 && free_level < static_cast<int>(lv.size())) scene().instantiate(lv[static_cast<size_t>(free_level)]);
    }
    return;
  }
  if (isRace) {
    if (cur_race >= 0 && cur_race < static_cast<int>(levels.size()))
      scene().instantiate(levels[static_cast<size_t>(cur_race)]);
    else
      Log::error("CarsManager: no race level ", cur_race);
    return;
  }
  if (gc && gc->isIntro) return;
  if (LevelsManager* lm = LevelsManager::instance.get()) {
    // Story levels are numbered by car, so car 3 plays levels[3] of LevelsManager.
    if (_cur_car >= 0 && _cur_car < static_cast<int>(lm->levels.size()))
      scene().instantiate(lm->levels[static_cast<size_t>(_cur_car)]);
    else
      Log::error("CarsManager: no story level for car ", _cur_car);
  }
}

void CarsManager::AddCar() {
  if (_cur_car < 0 || _cur_car >= static_cast<int>(cars.size())) {
    Log::error("CarsManager: no car template ", _cur_car);
    return;
  }
  car = &scene().instantiate(cars[static_cast<size_t>(_cur_car)], carStart, 0);
  // GameController::start uses cur_car to pick the upgrade keys and the burn class, so it has to
  // be set before that runs.
  if (GameController* gc = GameController::instance.get()) gc->cur_car = _cur_car;
}

void CarsManager::AddCarInEditor(float x, float y, float z) {
  if (_cur_car < 0 || _cur_car >= static_cast<int>(cars.size())) {
    Log::error("CarsManager: no car template ", _cur_car);
    return;
  }
  car = &scene().instantiate(cars[static_cast<size_t>(_cur_car)], Vec3{x, y, z}, 0);
  if (GameController* gc = GameController::instance.get()) gc->cur_car = _cur_car;
}

void CarsManager::CreateAICars() {
  if (cur_race < 0 || cur_race >= static_cast<int>(LevelsArray.size())) {
    Log::error("CarsManager: no opponent list for race ", cur_race);
    return;
  }
  const auto& list = LevelsArray[static_cast<size_t>(cur_race)].RaceLevels;
  for (size_t i = 0; i < list.size(); ++i) {
    int k = list[i];
    if (k < 0 || k >= static_cast<int>(AI_Cars.size())) {
      Log::error("CarsManager: race ", cur_race, " names opponent ", k, " of ", AI_Cars.size());
      // A bad entry is skipped but its grid place stays empty, because the place comes from i.
      continue;
    }
    // Each opponent stands one unit further back and one deeper in z: from a carStart of (0, 1.2,
    // 0) the first is at (-1, 1.2, 1), the second at (-2, 1.2, 2).
    float back = static_cast<float>(i + 1);
    scene().instantiate(AI_Cars[static_cast<size_t>(k)], carStart + Vec3{-back, 0, back}, 0);
  }
}

void CarsManager::CompleteRace() {
  // Only a race that exists opens: winning the last one leaves the count where it is.
  if (cur_race == open_race_levels && cur_race + 1 < static_cast<int>(levels.size())) {
    open_race_levels += 1;
    if (PreferenceStore* s = storeOf(engine())) StoreKeys::write(*s, StoreKeys::open_race_levels, open_race_levels);
  }
}

void CarsManager::NextLevel() {
  cur_race += 1;
  // Past the last race nothing is written, so the stored index stays valid for the reloaded scene.
  if (cur_race < static_cast<int>(levels.size()))
    if (PreferenceStore* s = storeOf(engine())) StoreKeys::write(*s, StoreKeys::cur_race, cur_race);
  engine().loadScene(engine().activeSceneName());
}

void CarsManager::CreateLevel() {
  if (levels.empty()) {
    Log::error("CarsManager: no levels to create");
    return;
  }
  // Falls back to entry 1 when the car has no level of its own, then to 0 if the list holds a
  // single level.
  size_t i = _cur_car >= 0 && _cur_car < static_cast<int>(levels.size()) ? static_cast<size_t>(_cur_car) : 1;
  if (i >= levels.size()) i = 0;
  level = &scene().instantiate(levels[i]);
}

}  // namespace um
