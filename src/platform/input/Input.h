#pragma once
// Input: an EngineSystem that, at the start of each frame, polls the window's events (or takes the
// next step of a script) and holds this frame's state: keys and mouse buttons (held, down this
// frame, up this frame), the pointer position, touches with their phases, the axes "Horizontal",
// "Vertical" and "Mouse ScrollWheel", gamepads, and the on-screen buttons "Gas", "Nitro", "Rot_l"
// and "Rot_r". A button is held by a touch or the mouse on one of its screen rectangles, by a bound
// key, by a gamepad, by a script or by code (the bot).
//
// Positions are output pixels, origin at the top-left, y down (Camera::screenToWorld takes them).
// F11 and Alt+Enter toggle fullscreen; closing the window asks the engine to quit.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/input/InputScript.h"
#include "platform/input/Key.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/Touch.h"

namespace um {

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

enum class GamepadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Count };
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// A device-neutral event: what the window reports, or what a test or tool injects.
struct InputEvent {
  enum class Type { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Wheel, TouchDown, TouchMove, TouchUp, TouchCancel, Text, Quit };
  Type type = Type::KeyDown;
  Key key = Key::Unknown;
  int button = 0;  // mouse: 0 main, 1 secondary, 2 middle
  Vec2 position;   // pixels
  float wheel = 0;  // notches, positive away from the player
  int64_t fingerId = 0;
  std::string text;  // typed characters (UTF-8) while text input is on
};

struct InputOptions {
  bool pollWindow = true;  // read SDL events (off in headless runs: nothing to read)
};

class Input : public EngineSystem {
 public:
  explicit Input(const InputOptions& options = {});
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Keys.
  bool getKey(Key k) const;
  bool getKeyDown(Key k) const;
  bool getKeyUp(Key k) const;
  bool anyKeyDown() const;
  // Any sign of a player this frame: a key, mouse button or on-screen button held, the pointer
  // moved or the wheel turned, a touch that began, moved or rests, a gamepad button or stick.
  bool anyInput() const { return activity_; }
  // While blocked (a full-screen ad shows), keys, on-screen buttons, axes and gamepads read as
  // released; the pointer and touches still reach the UI, whose topmost canvas covers the game.
  void setGameInputBlocked(bool on) { blocked_ = on; }
  bool gameInputBlocked() const { return blocked_; }

  // Pointer (mouse, or the first finger as SDL mirrors it).
  Vec2 mousePosition() const { return mouse_; }
  bool getMouseButton(int button) const;
  bool getMouseButtonDown(int button) const;
  bool getMouseButtonUp(int button) const;

  // Characters typed this frame (UTF-8), for text fields; SDL delivers them while text input is
  // started (SDL_StartTextInput).
  const std::string& inputString() const { return text_; }

  // Touches, in the order they began. A touch that ended or was cancelled is reported in the
  // frame it happened and gone in the next.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& getTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }

  // "Horizontal", "Vertical" (-1 .. 1, unsmoothed: keys and the left stick) and
  // "Mouse ScrollWheel" (0.1 per notch this frame). An unknown name reads 0.
  float getAxis(const std::string& name) const;
  float getAxisRaw(const std::string& name) const { return getAxis(name); }

  // On-screen buttons.
  bool getButton(const std::string& name) const;
  bool getButtonDown(const std::string& name) const;
  bool getButtonUp(const std::string& name) const;
  // The screen rectangles of a button's image; the UI registers them (again) whenever they move.
  void setButtonRect(const std::string& name, ScreenRect rect);
  void clearButtonRect(const std::string& name);
  void clearButtonRects();
  // Held by code (the built-in driver) until released.
  void setButtonHeld(const std::string& name, bool held);

  // Key bindings of the on-screen buttons.
  KeyBindings& bindings() { return bindings_; }
  bool loadBindings(const std::filesystem::path& controlsFile) { return bindings_.loadFile(controlsFile); }

  // Gamepads (opened as they are plugged in).
  int gamepadCount() const;
  bool gamepadButton(int pad, GamepadButton b) const;
  float gamepadAxis(int pad, GamepadAxis a) const;  // sticks -1..1, triggers 0..1
  // Vibrates every pad (strength 0..1); false when none can.
  bool rumble(float lowFrequency, float highFrequency, int milliseconds);

  // Scripts. A script adds to live input; a replay replaces it (live keys, pointer and pad are
  // ignored, and the buttons follow the recorded lines alone), so a recorded run repeats exactly.
  // Scripted pointer lines press, move and release the main mouse button, so they reach the UI as a
  // real mouse does.
  void setScript(InputScript script);
  bool loadScript(const std::filesystem::path& file);
  bool loadReplay(const std::filesystem::path& file);
  bool replaying() const { return replay_; }
  // Writes key edges, button edges and the pointer (edges and moves) of this run, in the script
  // format, as they happen.
  bool startRecording(const std::filesystem::path& file);
  void stopRecording();

  // Events for the next beginFrame, as if the window had sent them.
  void queueEvent(const InputEvent& e) { queued_.push_back(e); }

  void beginFrame(Engine& engine) override;
  void sceneUnloading(Engine&, Scene&) override { clearButtonRects(); }

 private:
  struct Pads;
  struct Edge {
    bool held = false, down = false, up = false;
  };
  void pollWindow(Engine& engine);
  void openGamepads();
  bool noticeActivity() const;
  bool rawPadButton(int pad, GamepadButton b) const;
  float rawPadAxis(int pad, GamepadAxis a) const;
  void apply(const InputEvent& e, Engine& engine);
  void applyScript(int frame, float pixelsPerUnit);
  float pixelsPerUnit(Engine& engine) const;
  static void settle(Edge& e, bool held, bool sawPress);
  void record(int frame, float pixelsPerUnit);

  InputOptions options_;
  KeyBindings bindings_ = KeyBindings::defaults();
  // Live state (from events) and scripted state, merged each frame into the edges.
  bool liveKey_[kKeyCount] = {};
  bool livePressed_[kKeyCount] = {};
  bool scriptKey_[kKeyCount] = {};
  bool scriptPressed_[kKeyCount] = {};
  Edge keys_[kKeyCount];
  bool liveMouse_[3] = {};
  bool mousePressed_[3] = {};
  Edge mouseButtons_[3];
  Vec2 mouse_;
  float wheel_ = 0, wheelAccum_ = 0;
  std::string text_, textAccum_;
  std::vector<Touch> touches_;
  struct Finger {
    int64_t id;
    Vec2 position;
    Vec2 lastFramePosition;
    TouchPhase phase;
    bool began, ended, cancelled;
  };
  std::vector<Finger> fingers_;
  std::map<std::string, std::vector<ScreenRect>> rects_;
  std::map<std::string, bool> codeHeld_;
  std::map<std::string, bool> scriptHeld_;
  std::map<std::string, Edge> buttons_;
  std::vector<InputEvent> queued_;
  InputScript script_;
  size_t scriptPos_ = 0;
  bool replay_ = false;
  std::ofstream recordFile_;
  bool recording_ = false;
  bool recordedKey_[kKeyCount] = {};
  bool scriptMouse_ = false, scriptMousePressed_ = false;
  bool recordedMouse_ = false;
  Vec2 recordedPointer_{-1, -1};
  std::map<std::string, bool> recordedButton_;
  std::unique_ptr<Pads> pads_;
  bool activity_ = false;
  bool blocked_ = false;
  Vec2 lastMouse_;
  bool sdlEvents_ = false;
  bool padsOpened_ = false;  // tried, after the first frame
  bool padsInit_ = false;
};

}  // namespace um
