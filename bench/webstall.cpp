// No frame of a run waits for the network: a story run driven by the bot while the consent lookup
// or the cross-promotion download hangs on a server that takes the connection and never answers.
// Reports the longest and the median frame of 10 game seconds ("longest_frame_ms",
// "median_frame_ms") and whether the request was still hanging at the end ("pending").
// Argument: 0 no request, 1 the consent lookup, 2 the cross-promotion download.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/TemplateLibrary.h"
#include "gameplay/DriverBot.h"
#include "gameplay/GameController.h"
#include "menus/UrlButton.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/GetCountry.h"

namespace um {
namespace {

// Listens on 127.0.0.1 and never accepts: a connection completes in the backlog and then hears
// nothing, as from a server that has hung.
struct SilentServer {
  int fd = -1;
  int port = 0;
  SilentServer() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return;
    port = ntohs(a.sin_port);
  }
  ~SilentServer() {
    if (fd >= 0) ::close(fd);
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

void BM_RunFramesWhileARequestHangs(benchmark::State& state) {
  Log::setEchoLevel(LogLevel::Error);
  const int which = static_cast<int>(state.range(0));
  SilentServer server;
  double longest = 0, median = 0;
  bool pending = true;
  for (auto _ : state) {
    TemplateLibrary library;
    PreferenceStore store{":memory:"};
    Engine engine;
    engine.provide<PreferenceStore>(&store);
    engine.emplaceSystem<Input>(InputOptions{false});
    PhysicsWorld::of(engine);
    registerContent(engine, library);
    store.setInt("upgrades00", 4);
    GetCountry* consent = nullptr;
    UrlButton* promo = nullptr;
    engine.persistentScene().construct([&](Scene& s) {
      s.createObject("Bot").addComponent<DriverBot>();
      if (which == 1) {
        consent = &s.createObject("Consent").addComponent<GetCountry>();
        consent->linq = server.url("/country");
        consent->timeoutSeconds = 60;
        consent->Codes = {"DE"};
        consent->reachability = [] { return NetworkReachability::ViaLocalArea; };
      }
      if (which == 2) {
        auto& o = s.createObject("UrlButton");
        o.addComponent<ui::Image>();
        o.addComponent<ui::Button>();
        promo = &o.addComponent<UrlButton>();
        promo->url = server.url("/ico.png");
        promo->url2 = server.url("/url.txt");
        promo->timeoutSeconds = 60;
      }
    });
    engine.loadSceneNow("Game");
    std::vector<double> ms;
    for (int i = 0; i < 600; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      engine.frame(1.0f / 60);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    if (GameController* gc = GameController::instance.get())
      state.counters["car_x"] = gc->_car ? gc->_car->transform().position().x : -1;
    std::sort(ms.begin(), ms.end());
    longest = std::max(longest, ms.back());
    median = ms[ms.size() / 2];
    if (consent) pending = pending && consent->lookingUp();
    if (promo) pending = pending && promo->downloading();
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["median_frame_ms"] = median;
  state.counters["pending"] = which == 0 ? 0 : (pending ? 1 : 0);
}
BENCHMARK(BM_RunFramesWhileARequestHangs)->Arg(0)->Arg(1)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace um

BENCHMARK_MAIN();
