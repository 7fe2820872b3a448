/*
 * Picks one outcome from the command line, tested in this order: the OpenGL probe, a parse error
 * with the usage text (exit code 2), help or version text (0), a level export or import, and last
 * the game itself, where a failed init gives 1.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/LevelShare.h"
#include "platform/render/GlProbe.h"

int main(int argc, char** argv) {
  // The game's own OpenGL probe (see GlProbe.h): only ever this one flag, given by the game itself.
  if (argc == 2 && std::string(argv[1]) == um::glprobe::kProbeFlag) return um::glprobe::probeMain();
  std::vector<std::string> args(argv + 1, argv + argc);
  um::ParseResult parsed = um::parseCommandLine(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "undead-miles: %s\n%s", parsed.error.c_str(), um::usageText().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(um::usageText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("undead-miles %s\n", UM_VERSION);
    return 0;
  }
  if (parsed.options.exportSlot || !parsed.options.importFile.empty()) return um::runLevelShare(parsed.options);
  parsed.options.glProbe = {"/proc/self/exe", "undead-miles", um::glprobe::kProbeFlag};
  // The options are moved from here, so finish every change to `parsed.options` above this line.
  um::Game game(std::move(parsed.options));
  if (!game.init()) return 1;
  return game.run();
}
