#include "content/ui/MenuExtras.h"

#include <string>

#include "content/ui/HudArt.h"
#include "content/ui/UiKit.h"
#include "menus/MainMenuEvents.h"
#include "menus/MultiButton.h"
#include "menus/UrlButton.h"
#include "platform/core/Scene.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace um {

using namespace kit;

void buildMenuExtras(SceneObject& root, const ServiceSettings& settings) {
  // Game services: two buttons that need a signed-in player, and the sign-in line.
  // A strip along the top, between the logo and the exit control. Controls stay 64 units, a thumb's
  // size on the smallest windows.
  ui::Image& box = panel(root, "GameServices", at::topRight, {-112, -24}, {520, 80});
  SceneObject& p = box.gameObject();
  auto& events = p.addComponent<MainMenuEvents>();
  Ref<MainMenuEvents> ev = &events;
  const struct {
    const char* name;
    float x;
    ui::SpriteRef icon;
    void (MainMenuEvents::*op)();
  } services[] = {{"Achievements", 10, hud::trophy(), &MainMenuEvents::ShowAchievements},
                  {"Leaderboards", 82, hud::star(), &MainMenuEvents::ShowLeaderboards}};
  for (const auto& s : services) {
    auto& b = button(p, s.name, at::topLeft, {s.x, -8}, {64, 64}, "", palette::cool, [ev, op = s.op] {
      if (MainMenuEvents* e = ev.get()) (e->*op)();
    });
    image(b.gameObject(), "Icon", at::center, {0, 0}, {40, 40}, Color::white(), 0, s.icon);
    auto& ring = b.gameObject().addComponent<ui::Outline>();
    ring.effectColor = palette::accent;
    ring.effectDistance = {3, 3};
    events.buttons.push_back(&b);
    events.outline_buttons.push_back(&ring);
  }
  auto& signIn = button(p, "SignIn", at::topLeft, {158, -8}, {150, 64}, "Sign in", palette::accentDark, [ev] {
    if (MainMenuEvents* e = ev.get()) e->SignIn();
  });
  events.signInButtonText = signIn.gameObject().find("Label")->getComponent<ui::Text>();
  events.authStatus = &label(p, "AuthStatus", at::left, {318, 0}, {196, 60}, "Not signed in", 22,
                             ui::TextAnchor::MiddleLeft, palette::textDim, false);

  // The cross-promotion button: hidden until its picture and target have come.
  const std::string promo = settings.webAddress("cross_promotion_url");
  if (!promo.empty()) {
    std::string dir = promo.back() == '/' ? promo : promo + "/";
    auto& img = image(root, "UrlButton", at::bottomLeft, {24, 24}, {72, 72}, Color::white(), 14);
    img.raycastTarget = true;
    auto& b = img.gameObject().addComponent<ui::Button>();
    auto& url = img.gameObject().addComponent<UrlButton>();
    url.url = dir + "ico.png";
    url.url2 = dir + "url.txt";
    Ref<UrlButton> u = &url;
    b.onClick.addListener([u] {
      if (u) u->OpenUrl();
    });
  }

  // The community link, in the player's language where there is a page for it.
  std::string en = settings.webAddress("community_url");
  if (!en.empty()) {
    auto& link = button(root, "Community", at::bottomLeft, {110, 24}, {180, 72}, "Community", palette::good, {});
    auto& multi = link.gameObject().addComponent<MultiButton>();
    multi.urls = {en};
    if (std::string ru = settings.webAddress("community_url_ru"); !ru.empty()) multi.urls.push_back(ru);
    Ref<MultiButton> m = &multi;
    link.onClick.addListener([m] {
      if (m) m->OpenSite();
    });
  }
}

}  // namespace um
