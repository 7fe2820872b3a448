#pragma once
// The program's command line. Parsing never exits: it returns the options or a message for the user.
#include <optional>
#include <string>
#include <vector>

namespace um {

struct PrefArgument {
  std::string key;
  enum class Kind { Int, Float, String } kind = Kind::Int;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct ScreenshotArgument {
  int frame = 0;
  std::string file;
};

struct Options {
  bool help = false;
  bool version = false;
  std::string dataDir;
  std::string assetsDir;  // empty: found beside the executable or in the source tree
  std::string lang;
  std::optional<bool> fullscreen;  // unset: the game's own choice
  int width = 1280;                // window (or headless picture) size in pixels
  int height = 720;
  bool headless = false;
  std::string scene;  // name or build index; empty: the loading screen
  int frames = -1;    // -1: until the player quits
  std::vector<PrefArgument> prefs;
  std::string inputFile;
  bool bot = false;
  std::string recordFile;
  std::string replayFile;
  std::vector<ScreenshotArgument> screenshots;
  std::string summaryFile;
  std::optional<unsigned long long> seed;
  // Level sharing: runs instead of the game and exits.
  std::optional<int> exportSlot;
  std::string exportFile;
  std::string importFile;
  std::optional<int> importSlot;  // unset: the first free slot
  // Not from the command line: how the game runs its OpenGL probe (the executable, then its whole
  // argv), set by the game's own main. Empty: no probe, and a window looks at OpenGL itself.
  std::vector<std::string> glProbe;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was good
  bool ok() const { return error.empty(); }
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace um
