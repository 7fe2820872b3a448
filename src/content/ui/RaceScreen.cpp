// A race's parts of the run screen: one coloured dot per car above the progress bar, and the finish
// panel with a row per place (text and car icon), the title that names the player's place, the
// next-race control after a win and the way back to the garage.
#include <iterator>
#include <string>

#include "content/ui/HudArt.h"
#include "content/ui/RunScreen.h"
#include "content/ui/UiKit.h"
#include "gameplay/CarsManager.h"
#include "gameplay/GameController.h"
#include "gameplay/Race.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace um {
namespace {

using namespace kit;

// Race number 1 (the player) in the run's accent yellow, the opponents in the rivals' colours.
// Four slots: the longest line-up has three opponents.
constexpr Color kRaceColors[] = {palette::accent, Color::rgb8(232, 62, 48), palette::cool, palette::good};
constexpr int kSlots = static_cast<int>(std::size(kRaceColors));

void buildMarkers(SceneObject& canvas, Race& race) {
  SceneObject* track = canvas.find("Progress/Track");
  if (!track) return;
  // Made from the last slot to the first, so the player's dot is drawn over the others.
  race.markers.resize(kSlots);
  for (int i = kSlots - 1; i >= 0; --i) {
    SceneObject& m = track->scene().createObject("RaceMarker" + std::to_string(i + 1), track);
    auto& rt = m.addComponent<ui::RectTransform>();
    rt.setAnchors(at::center, at::center);
    rt.pivot = {0.5f, 1.45f};  // a dot just below the bar, clear of the player's car marker above it
    rt.sizeDelta = {20, 20};
    auto& img = m.addComponent<ui::Image>();
    img.cornerRadius = 10;
    img.raycastTarget = false;
    label(m, "Number", at::center, {0, 0}, {20, 20}, std::to_string(i + 1), 13, ui::TextAnchor::MiddleCenter,
          palette::outline, true);
    m.setActive(false);  // the race shows one per car
    race.markers[static_cast<size_t>(i)] = &m;
  }
}

void buildFinishPanel(SceneObject& canvas, GameController& gc, Race& race) {
  SceneObject& layer = fill(canvas, "RaceFinish");
  auto& dim = layer.addComponent<ui::Image>();
  dim.color = Color::rgb8(8, 6, 16, 120);
  dim.raycastTarget = true;
  auto& box = panel(layer, "Panel", at::center, {0, -6}, {620, 470});
  SceneObject& p = box.gameObject();
  image(p, "TitleBand", at::top, {0, -18}, {580, 74}, Color::rgb8(255, 190, 40, 40), 20);
  gc.txt_game_complete = &label(p, "Title", at::top, {0, -20}, {580, 70}, "", 44, ui::TextAnchor::MiddleCenter,
                                palette::accent);
  image(p, "Trophy", at::topLeft, {40, -24}, {60, 60}, Color::white(), 0, hud::trophy());

  for (int i = 0; i < kSlots; ++i) {
    // The row's text is the row: the race shows it once its place is counted.
    SceneObject& row = node(p, "Place" + std::to_string(i + 1), at::top, {0, -110.0f - 56.0f * static_cast<float>(i)},
                            {540, 50});
    auto& text = row.addComponent<ui::Text>();
    text.fontSize = 28;
    text.fontStyle = ui::FontStyle::Bold;
    text.alignment = ui::TextAnchor::MiddleLeft;
    text.horizontalOverflow = ui::WrapMode::Overflow;
    text.color = palette::textDim;
    text.raycastTarget = false;
    auto& edge = row.addComponent<ui::Outline>();
    edge.effectColor = palette::outline;
    edge.effectDistance = {2, -2};
    // A place still open shows a ghost until its car comes in.
    race.img_players.emplace_back(
        &image(row, "Icon", at::right, {0, 0}, {86, 50}, Color::white(), 0, hud::ghostMarker()));
    row.setActive(false);
    race.txt_players.emplace_back(&text);
  }

  Ref<GameController> run = &gc;
  auto& again = localized(button(p, "Restart", at::bottom, {-150, 26}, {260, 74}, "Restart", palette::accentDark,
                                 [run] {
                                   if (run) run->Restart_game();
                                 },
                                 hud::restartArrow()),
                          "Restart");
  Engine* engine = &gc.engine();
  auto& next = localized(button(p, "NextRace", at::bottom, {-150, 26}, {260, 74}, "Next race", palette::good,
                                [engine] {
                                  if (auto* cm = engine->findObjectOfType<CarsManager>()) cm->NextLevel();
                                },
                                hud::playSign()),
                         "NextRace");
  localized(button(p, "Garage", at::bottom, {150, 26}, {260, 74}, "Garage", palette::cool,
                   [run] {
                     if (run) toGarage(*run);
                   },
                   hud::garage()),
            "Garage");
  again.gameObject().setActive(false);
  next.gameObject().setActive(false);
  race.win_next_btn = {&again.gameObject(), &next.gameObject()};
  layer.setActive(false);
  race.FinishPopup = &layer;
}

}  // namespace

void buildRaceScreen(SceneObject& canvas, GameController& gc) {
  auto& race = canvas.scene().createObject("Race").addComponent<Race>();
  race.colors.assign(std::begin(kRaceColors), std::end(kRaceColors));
  for (int i = 0; i < 9; ++i) race.icons_cars.push_back(hud::carPicture(i));
  buildMarkers(canvas, race);
  buildFinishPanel(canvas, gc, race);
}

}  // namespace um
