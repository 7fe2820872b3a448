/*
 * Builds the privacy prompt: a question panel and two answer panels under one canvas, driven by a
 * GetCountry component. The component is given the service address, the time limit, the country
 * codes and the three panels, which all start hidden. Yes or No stores a value, hides the question
 * and opens the matching panel, whose Continue button calls NextScene. The callbacks hold Refs and
 * test them before use.
 */
#include "content/ui/ConsentScreen.h"

#include <string>

#include "content/ui/UiKit.h"
#include "platform/core/Scene.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GetCountry.h"

namespace um {

using namespace kit;

namespace {

// Below the ad overlay, above every scene's own canvas.
constexpr int kConsentCanvasOrder = 900;

// The countries whose players are asked: the European Economic Area, the United Kingdom and Switzerland.
const char* const kAskedCountries[] = {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE",
                                       "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT",
                                       "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "GB", "CH"};

// One full-size panel; a later one lies exactly over an earlier one, so none shows half-covered.
SceneObject& consentPanel(SceneObject& root, const char* name, const char* title, const char* text) {
  SceneObject& layer = fill(root, name);
  auto& dim = layer.addComponent<ui::Image>();
  dim.color = palette::dim;
  dim.raycastTarget = true;
  // The name "Panel" is looked up again with find when the buttons are added, so it must be the
  // same in both places.
  auto& box = panel(layer, "Panel", at::center, {0, 0}, {720, 440});
  SceneObject& p = box.gameObject();
  label(p, "Title", at::top, {0, -26}, {660, 60}, title, 40, ui::TextAnchor::MiddleCenter, palette::accent);
  auto& body = label(p, "Text", at::top, {0, -100}, {640, 170}, text, 26, ui::TextAnchor::MiddleCenter,
                     palette::text, false);
  body.horizontalOverflow = ui::WrapMode::Wrap;
  layer.setActive(false);
  return layer;
}

}  // namespace

void buildConsentScreen(Scene& persistent, const ServiceSettings& settings) {
  SceneObject& root = persistent.createObject("Consent");
  root.addComponent<ui::Canvas>().sortingOrder = kConsentCanvasOrder;
  auto& gc = root.addComponent<GetCountry>();
  gc.linq = settings.webAddress("consent_url");
  gc.timeoutSeconds = static_cast<float>(settings.number("consent_timeout_seconds", 10, 0.1, 60));
  for (const char* code : kAskedCountries) gc.Codes.emplace_back(code);
  // A copy of its own, captured by value in the Learn more callback, so the callback does not
  // depend on settings after this function returns.
  const std::string privacy = settings.webAddress("privacy_url");
  Ref<GetCountry> self = &gc;

  SceneObject& q = consentPanel(root, "PanelQ", "Your privacy",
                                "We show ads to keep Undead Miles free. May we and our partners use data from "
                                "this device to show you ads that fit your interests?");
  SceneObject& y = consentPanel(root, "PanelY", "Thank you!", "You will see ads that fit your interests.");
  SceneObject& n = consentPanel(root, "PanelN", "Understood",
                                "Your data is not used for ads. You will still see ads, just not personalised ones.");
  gc.PanelQ = &q;
  gc.PanelY = &y;
  gc.PanelN = &n;
  Ref<SceneObject> question = &q;
  // Each answer stores its value, then its panel replaces the question.
  auto answer = [self, question](int value, bool yes) {
    // Everything is captured by value because the button keeps this callback after the builder
    // returns. answer(1, true) stores 1, hides the question and calls OpenY; answer(2, false)
    // stores 2 and calls OpenN. Nothing links the two arguments, so each call must pass a pair
    // that agrees.
    return [self, question, value, yes] {
      if (!self) return;
      self->ChangeConsentValue(value);
      if (question) question->setActive(false);
      yes ? self->OpenY() : self->OpenN();
    };
  };
  SceneObject& qp = *q.find("Panel");
  button(qp, "Yes", at::bottom, {-200, 30}, {200, 70}, "Yes", palette::good, answer(1, true));
  button(qp, "No", at::bottom, {0, 30}, {160, 70}, "No", palette::danger, answer(2, false));
  button(qp, "LearnMore", at::bottom, {210, 30}, {220, 70}, "Learn more", palette::cool, [self, privacy] {
    if (self) self->LearnMore(privacy);
  });
  // Both answer panels get the same button, so the prompt goes on to NextScene whichever answer
  // was given.
  for (SceneObject* done : {&y, &n})
    button(*done->find("Panel"), "Continue", at::bottom, {0, 30}, {260, 70}, "Continue", palette::good, [self] {
      if (self) self->NextScene();
    });
}

}  // namespace um
