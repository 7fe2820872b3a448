/*
 * Checks two menu controls that lead out of the game, a downloaded cross-promotion button and a
 * link chosen by language. The first gets its icon and its text from a local server, with a new
 * engine for each run, and must stay hidden and dead unless both answers are usable. The second is
 * given its sprites and addresses directly and is tried with lists shorter than the language
 * index. In both, openAddress is replaced by a recorder, so the tests compare the addresses asked
 * for and open nothing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "menus/MultiButton.h"
#include "menus/UrlButton.h"
#include "platform/core/Engine.h"
#include "platform/net/AppStore.h"
#include "platform/net/DeviceLanguage.h"
#include "platform/net/LocalServer.h"
#include "platform/storage/Png.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace um {
namespace {

using test::LocalServer;

// Encodes a real picture with the byte 200 in all four channels, so the good case goes through
// true decoding; 8 x 8 pixels take 256 bytes before encoding.
std::string iconPng(int w = 8, int h = 8) {
  um::Image img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<size_t>(w) * h * 4, 200);
  auto bytes = encodePng(img);
  return std::string(bytes->begin(), bytes->end());
}

// A PNG whose header claims a picture far larger than the file.
std::string hugeClaim() {
  std::string png = iconPng();
  // In a PNG the width fills bytes 16 to 19 and the height bytes 20 to 23, high byte first.
  // Setting bytes 17 and 21 to 1 and the rest to 0 gives 00 01 00 00 twice.
  for (int i = 16; i < 24; ++i) png[static_cast<size_t>(i)] = i % 4 == 1 ? '\x01' : '\0';  // 65536 x 65536
  return png;
}

struct CrossPromotion : ::testing::Test {
  LocalServer server;
  std::vector<std::string> opened;

  struct Seen {
    bool before;  // clickable before the downloads ended
    bool ready;
    bool clickable;
    bool visible;
  };

  // Serves the two answers, builds the button in a fresh engine, steps frames until its downloads
  // end and returns what a player could see and press. The addresses opened are gathered in the
  // fixture's list, which outlives the run, so the caller clears it first.
  Seen run(const LocalServer::Route& icon, const LocalServer::Route& text) {
    server.route("/p/ico.png", icon);
    server.route("/p/url.txt", text);
    Engine engine;
    UrlButton* b = nullptr;
    engine.loadSceneNow([&](Scene& s) {
      auto& o = s.createObject("UrlButton");
      o.addComponent<ui::Image>();
      o.addComponent<ui::Button>();
      b = &o.addComponent<UrlButton>();
      b->url = server.url("/p/ico.png");
      b->url2 = server.url("/p/url.txt");
      // Kept short so that the stalled answer ends by timeout well inside the ten-second limit of
      // the loop below.
      b->timeoutSeconds = 0.5f;
      b->openAddress = [this](const std::string& a) {
        opened.push_back(a);
        return true;
      };
    });
    engine.frame(1.0f / 60.0f);
    Seen seen{};
    seen.before = b->getComponent<ui::Button>()->interactable() || b->getComponent<ui::Image>()->enabled();
    // The server answers in real time, not in engine time, so the wait goes by the steady clock
    // and sleeps between frames. The limit keeps a download that does not end from hanging the
    // test.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (b->downloading() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      engine.frame(1.0f / 60.0f);
    }
    engine.frame(1.0f / 60.0f);
    seen.ready = b->ready();
    seen.clickable = b->getComponent<ui::Button>()->interactable();
    seen.visible = b->getComponent<ui::Image>()->enabled() && b->getComponent<ui::Image>()->sprite != nullptr;
    // Called even when the button is not ready: in the bad cases the list of opened addresses must
    // still be empty afterwards.
    b->OpenUrl();
    return seen;
  }
};

TEST_F(CrossPromotion, ShowsItselfOnlyWhenBothDownloadsAreGood) {
  ASSERT_TRUE(server.ok());
  const LocalServer::Route goodIcon{200, iconPng(), "image/png"};
  // The line break at the end is deliberate: the address expected later is built from the
  // identifier without it.
  const LocalServer::Route goodText{200, "com.example.zombies\n", "text/plain"};
  struct Case {
    const char* what;
    LocalServer::Route icon, text;
    bool shown;
  };
  // A bad row spoils one download and leaves the other good, so neither can stand in for its
  // partner. The two error pages carry a usable body, a real PNG or a proper identifier, so the
  // status code has to be what refuses them.
  const Case cases[] = {
      {"both good", goodIcon, goodText, true},
      {"icon missing", {404, "", "text/plain"}, goodText, false},
      {"icon an error page", {500, iconPng(), "image/png"}, goodText, false},
      {"icon not a picture", {200, "<html>nope</html>", "text/html"}, goodText, false},
      {"icon empty", {200, "", "image/png"}, goodText, false},
      {"icon claims a huge picture", {200, hugeClaim(), "image/png"}, goodText, false},
      {"text an error page", goodIcon, {503, "com.example.zombies", "text/plain"}, false},
      {"text empty", goodIcon, {200, "", "text/plain"}, false},
      {"text no identifier", goodIcon, {200, "<html>com.example</html>", "text/html"}, false},
      {"text an address", goodIcon, {200, "https://evil.example/app", "text/plain"}, false},
      {"text stalls", goodIcon, {200, "com.example.zombies", "text/plain", true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    opened.clear();
    Seen s = run(c.icon, c.text);
    EXPECT_FALSE(s.before) << "not tappable before both downloads have ended";
    EXPECT_EQ(s.ready, c.shown);
    EXPECT_EQ(s.clickable, c.shown);
    EXPECT_EQ(s.visible, c.shown);
    EXPECT_EQ(opened, c.shown ? std::vector<std::string>{storePageUrl("com.example.zombies")}
                              : std::vector<std::string>{});
  }
}

TEST(MultiButtonTest, PicksByLanguageAndNeverIndexesPastItsLists) {
  auto a = std::make_shared<ui::Sprite>();
  auto b = std::make_shared<ui::Sprite>();
  struct Case {
    const char* lang;
    std::vector<ui::SpriteRef> icons;
    std::vector<std::string> urls;
    ui::SpriteRef icon;
    std::vector<std::string> opened;
  };
  // Index 0 is the default and index 1 is for RU. PT has no entry of its own and gets the first,
  // RU with one-item lists falls back to index 0, and with empty lists the sprite stays null and
  // nothing opens.
  const Case cases[] = {
      {"RU", {a, b}, {"https://en.example", "https://ru.example"}, b, {"https://ru.example"}},
      {"EN", {a, b}, {"https://en.example", "https://ru.example"}, a, {"https://en.example"}},
      {"PT", {a, b}, {"https://en.example", "https://ru.example"}, a, {"https://en.example"}},
      {"RU", {a}, {"https://en.example"}, a, {"https://en.example"}},
      {"RU", {}, {}, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    Engine engine;
    LanguageOverride chosen{c.lang};
    engine.provide<LanguageOverride>(&chosen);
    MultiButton* m = nullptr;
    std::vector<std::string> opened;
    engine.loadSceneNow([&](Scene& s) {
      auto& o = s.createObject("Link");
      o.addComponent<ui::Image>();
      m = &o.addComponent<MultiButton>();
      m->sp_icons = c.icons;
      m->urls = c.urls;
      m->openAddress = [&opened](const std::string& u) {
        opened.push_back(u);
        return true;
      };
    });
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(m->getComponent<ui::Image>()->sprite, c.icon);
    m->OpenSite();
    EXPECT_EQ(opened, c.opened);
  }
}

}  // namespace
}  // namespace um
