/*
 * Gathers window, queued and scripted input into one consistent snapshot per frame, which the
 * getters then read without touching the event queue. Raw events first change the live state
 * through apply; beginFrame then merges live and scripted state and turns it into held, down and
 * up edges with settle. On-screen buttons are worked out after keys, mouse and touches, because
 * they read those results. Recording comes after the merge and before blocking clears anything, so
 * it stores what was played. Between two calls of beginFrame the edges stay fixed.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/RenderDevice.h"

namespace um {
namespace {

// Letters, 1 to 9 and F1 to F12 are mapped by offset, so those runs in Key must stay contiguous
// and in the same order as SDL's: SDL_SCANCODE_C is two past A and becomes Key::A + 2. Scancodes
// name physical positions, so the result does not follow the keyboard layout.
Key keyFromScancode(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
  switch (s) {
    // SDL places 0 after 9, so it falls outside the 1 to 9 run and needs its own case.
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
    // apply drops key events that carry Unknown, so an unmapped key changes no state.
    default: return Key::Unknown;
  }
}

int ki(Key k) { return static_cast<int>(k); }

constexpr float kStickDeadZone = 0.2f;
// How far the left stick must lean before it counts as holding Rot_l or Rot_r; the comparison is
// strict, so exactly 0.5 does not.
constexpr float kStickTilt = 0.5f;
constexpr float kTriggerPress = 0.3f;
constexpr float kStickActivity = 0.25f;  // a resting stick drifts a little: not a player

}  // namespace

// Owns the open controllers. The destructor closes them, so it has to run while SDL's controller
// subsystem is still up.
struct Input::Pads {
  std::vector<SDL_GameController*> list;
  ~Pads() {
    for (auto* p : list) SDL_GameControllerClose(p);
  }
};

// With pollWindow off, or when SDL's events fail to start, sdlEvents_ stays false; beginFrame then
// neither polls nor looks for gamepads, and input comes only from queued events, scripts and code.
Input::Input(const InputOptions& options) : options_(options), pads_(std::make_unique<Pads>()) {
  if (options_.pollWindow) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) sdlEvents_ = true;
    else Log::error("input: cannot read events: ", SDL_GetError());
  }
}

// padsOpened_ is set before the attempt, so a failure is logged once and not tried again every
// frame.
void Input::openGamepads() {
  padsOpened_ = true;
  // Pads already plugged in arrive as "added" events on the next poll.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) padsInit_ = true;
  else Log::warning("input: no gamepad support: ", SDL_GetError());
}

// The order matters: the recording is flushed, then the pads are closed, and only then are the
// subsystems they depend on shut down. Each quit is matched to an init that succeeded.
Input::~Input() {
  stopRecording();
  pads_.reset();
  if (padsInit_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (sdlEvents_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// The key indexes the array directly, so k must be a real Key value below kKeyCount.
bool Input::getKey(Key k) const { return keys_[ki(k)].held; }
bool Input::getKeyDown(Key k) const { return keys_[ki(k)].down; }
bool Input::getKeyUp(Key k) const { return keys_[ki(k)].up; }
bool Input::anyKeyDown() const {
  return std::any_of(std::begin(keys_), std::end(keys_), [](const Edge& e) { return e.down; });
}

bool Input::getMouseButton(int b) const { return b >= 0 && b < 3 && mouseButtons_[b].held; }
bool Input::getMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseButtons_[b].down; }
bool Input::getMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseButtons_[b].up; }

// Adds the keys, as -1, 0 or 1, to the strongest stick and clamps the sum: D held with the stick
// at 0.5 gives 1.5, which becomes 1. Opposite keys held together cancel to 0.
float Input::getAxis(const std::string& name) const {
  auto pair = [&](Key neg1, Key neg2, Key pos1, Key pos2) {
    return static_cast<float>((getKey(pos1) || getKey(pos2)) - (getKey(neg1) || getKey(neg2)));
  };
  // Takes the largest deflection over all pads, so an idle pad does not mask the one in use.
  auto stick = [&](GamepadAxis a) {
    float best = 0;
    for (int p = 0; p < gamepadCount(); ++p) {
      float v = gamepadAxis(p, a);
      if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return std::fabs(best) < kStickDeadZone ? 0.0f : best;
  };
  if (name == "Horizontal") return mathf::clamp(pair(Key::Left, Key::A, Key::Right, Key::D) + stick(GamepadAxis::LeftX), -1, 1);
  // The stick is subtracted because SDL reports down as positive, while this axis has up as
  // positive.
  if (name == "Vertical") return mathf::clamp(pair(Key::Down, Key::S, Key::Up, Key::W) - stick(GamepadAxis::LeftY), -1, 1);
  if (name == "Mouse ScrollWheel") return wheel_ * 0.1f;
  return 0;
}

// Looks the name up with find, not operator[], so asking for an unknown button reads false and
// adds no entry.
bool Input::getButton(const std::string& name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held;
}
bool Input::getButtonDown(const std::string& name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.down;
}
bool Input::getButtonUp(const std::string& name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.up;
}

// Assigning a one-element list replaces whatever rectangle the name had, so registering again
// after a move leaves no stale area behind.
void Input::setButtonRect(const std::string& name, ScreenRect rect) { rects_[name] = {rect}; }
void Input::clearButtonRect(const std::string& name) { rects_.erase(name); }
void Input::clearButtonRects() { rects_.clear(); }
// Takes effect at the next beginFrame, and lasts until the same name is set to false.
void Input::setButtonHeld(const std::string& name, bool held) { codeHeld_[name] = held; }

int Input::gamepadCount() const { return static_cast<int>(pads_->list.size()); }

// The blocked check sits here and not in rawPadButton, so that noticeActivity can still see a pad
// while game input is blocked.
bool Input::gamepadButton(int pad, GamepadButton b) const { return !blocked_ && rawPadButton(pad, b); }

bool Input::rawPadButton(int pad, GamepadButton b) const {
  if (pad < 0 || pad >= gamepadCount()) return false;
  // Indexed by GamepadButton, so the entries must keep the order of that enum; a new button needs
  // an entry here at the same place.
  static constexpr SDL_GameControllerButton map[] = {
      SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
      SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
      SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
      SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
  int i = static_cast<int>(b);
  if (i < 0 || i >= static_cast<int>(GamepadButton::Count)) return false;
  return SDL_GameControllerGetButton(pads_->list[static_cast<size_t>(pad)], map[i]) != 0;
}

float Input::gamepadAxis(int pad, GamepadAxis a) const { return blocked_ ? 0.0f : rawPadAxis(pad, a); }

float Input::rawPadAxis(int pad, GamepadAxis a) const {
  if (pad < 0 || pad >= gamepadCount()) return 0;
  // Same rule as the button table: one entry per GamepadAxis, in enum order.
  static constexpr SDL_GameControllerAxis map[] = {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY,
                                                   SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY,
                                                   SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
  int i = static_cast<int>(a);
  if (i < 0 || i >= static_cast<int>(GamepadAxis::Count)) return 0;
  // SDL's range is -32768 to 32767, so full negative deflection divides to slightly below -1; the
  // clamp brings it back to -1.
  float v = SDL_GameControllerGetAxis(pads_->list[static_cast<size_t>(pad)], map[i]) / 32767.0f;
  return mathf::clamp(v, -1, 1);
}

// Strengths are clamped to 0..1 and scaled to SDL's 16-bit range, so 0.5 becomes 32767. A negative
// duration counts as 0. The loop does not stop at the first success, so every pad gets the
// request.
bool Input::rumble(float low, float high, int ms) {
  bool any = false;
  auto strength = [](float v) { return static_cast<Uint16>(mathf::clamp01(v) * 65535.0f); };
  for (auto* p : pads_->list)
    if (SDL_GameControllerRumble(p, strength(low), strength(high), static_cast<Uint32>(std::max(ms, 0))) == 0) any = true;
  return any;
}

// Playback restarts at the first event. Frames are absolute engine frames, so events whose frame
// has already passed are all applied at the next beginFrame.
void Input::setScript(InputScript script) {
  script_ = std::move(script);
  scriptPos_ = 0;
}

// The script is replaced even when the file cannot be read; in that case it becomes an empty one
// and the result is false.
bool Input::loadScript(const std::filesystem::path& file) {
  bool ok = false;
  setScript(InputScript::loadFile(file, &ok));
  return ok;
}

// Live input is shut out only if the file could be read; after a failure replay_ is false and the
// player keeps control.
bool Input::loadReplay(const std::filesystem::path& file) {
  bool ok = loadScript(file);
  replay_ = ok;
  return ok;
}

// Ends any recording in progress first, then resets the remembered state to "all released", so a
// key already held now is written as a down line in the first recorded frame.
bool Input::startRecording(const std::filesystem::path& file) {
  stopRecording();
  recordFile_.open(file, std::ios::binary | std::ios::trunc);
  if (!recordFile_) {
    Log::error("input: cannot record to ", file.string());
    return false;
  }
  // Starts with '#', which InputScript::parse skips as a comment.
  recordFile_ << "# input recorded by undead-miles " << UM_VERSION << ": FRAME down|up BUTTON, FRAME down|move|up Pointer X Y\n";
  recording_ = true;
  std::fill(std::begin(recordedKey_), std::end(recordedKey_), false);
  recordedButton_.clear();
  recordedMouse_ = false;
  // record clamps positions to 0 or more, so -1 can never equal a real one.
  recordedPointer_ = {-1, -1};  // the first frame writes where the pointer is
  return true;
}

void Input::stopRecording() {
  if (!recording_) return;
  recordFile_.flush();
  recordFile_.close();
  recording_ = false;
}

// Derives this frame's edges from last frame's held value, so it must run exactly once per control
// and frame. Released before, with a press seen but not held now, gives down and up together with
// held false; held before and still held gives neither edge.
void Input::settle(Edge& e, bool held, bool sawPress) {
  bool prev = e.held;
  e.down = !prev && (held || sawPress);
  e.up = (prev && !held) || (!prev && !held && sawPress);  // a tap inside one frame
  e.held = held;
}

// Updates the live state for one event; nothing here is visible through the key, button or touch
// getters until beginFrame has settled it. Live state is tracked during a replay as well, but the
// pointer is left to the script.
void Input::apply(const InputEvent& e, Engine& engine) {
  // Fingers that ended or were cancelled are skipped, so an id reused within the same frame starts
  // a new touch and does not revive the old one.
  auto setFinger = [&](int64_t id) -> Finger* {
    for (auto& f : fingers_)
      if (f.id == id && !f.ended && !f.cancelled) return &f;
    return nullptr;
  };
  switch (e.type) {
    case InputEvent::Type::KeyDown:
      if (e.key == Key::Unknown) break;
      // Only a change from released to pressed counts as a press. The flag outlives a KeyUp in the
      // same frame, which is how a quick tap still reaches settle.
      if (!liveKey_[ki(e.key)]) livePressed_[ki(e.key)] = true;
      liveKey_[ki(e.key)] = true;
      // Alt is read from the live state, so its own key event must have been applied before
      // Return. This acts on the event itself and so works during a replay too.
      if (e.key == Key::F11 || ((e.key == Key::Return || e.key == Key::KeypadEnter) &&
                                (liveKey_[ki(Key::LeftAlt)] || liveKey_[ki(Key::RightAlt)]))) {
        if (auto* dev = engine.system<RenderDevice>()) dev->toggleFullscreen();
      }
      break;
    case InputEvent::Type::KeyUp:
      if (e.key != Key::Unknown) liveKey_[ki(e.key)] = false;
      break;
    case InputEvent::Type::MouseMove:
      if (!replay_) mouse_ = e.position;
      break;
    case InputEvent::Type::MouseDown:
      if (!replay_) mouse_ = e.position;
      if (e.button >= 0 && e.button < 3) {
        // Same scheme as the keys: the press is remembered even if the release arrives before the
        // frame is settled.
        if (!liveMouse_[e.button]) mousePressed_[e.button] = true;
        liveMouse_[e.button] = true;
      }
      break;
    case InputEvent::Type::MouseUp:
      if (!replay_) mouse_ = e.position;
      if (e.button >= 0 && e.button < 3) liveMouse_[e.button] = false;
      break;
    case InputEvent::Type::Wheel:
      // Several wheel events can arrive in one frame, so they are summed; typed text is appended
      // in the same way.
      wheelAccum_ += e.wheel;
      break;
    case InputEvent::Type::TouchDown:
      // A second down for a finger that is already tracked only moves it, so one finger never
      // yields two touches.
      if (Finger* f = setFinger(e.fingerId)) f->position = e.position;
      else fingers_.push_back({e.fingerId, e.position, e.position, TouchPhase::Began, true, false, false});
      break;
    case InputEvent::Type::TouchMove:
      if (Finger* f = setFinger(e.fingerId)) f->position = e.position;
      break;
    case InputEvent::Type::TouchUp:
      if (Finger* f = setFinger(e.fingerId)) {
        f->position = e.position;
        // The finger stays in the list so that this frame can report it as ended; the next
        // beginFrame removes it.
        f->ended = true;
      }
      break;
    // A negative id cancels every finger that has not ended; pollWindow uses -1 for this.
    case InputEvent::Type::TouchCancel:
      for (auto& f : fingers_)
        if (!f.ended && (e.fingerId < 0 || f.id == e.fingerId)) f.cancelled = true;
      break;
    case InputEvent::Type::Text:
      textAccum_ += e.text;
      break;
    case InputEvent::Type::Quit:
      engine.quit();
      break;
  }
}

// Drains SDL's queue and passes each translated event to apply. In the switch, break leads on to
// apply, while continue drops an event that is handled on the spot or of no interest.
void Input::pollWindow(Engine& engine) {
  RenderDevice* dev = engine.system<RenderDevice>();
  // Mouse events come in window units, which differ from output pixels on a high-density display.
  // With a 1280 x 720 window and a 2560 x 1440 output both factors are 2, and a click at (100, 50)
  // becomes (200, 100).
  float sx = 1, sy = 1, outW = 1280, outH = 720;
  if (dev) {
    outW = static_cast<float>(dev->width());
    outH = static_cast<float>(dev->height());
    if (SDL_Window* w = dev->window()) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(w, &ww, &wh);
      // A window with no area would divide by zero; the factors then stay at 1.
      if (ww > 0 && wh > 0) {
        sx = outW / static_cast<float>(ww);
        sy = outH / static_cast<float>(wh);
      }
    }
  }
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    InputEvent e;
    switch (ev.type) {
      case SDL_QUIT:
        e.type = InputEvent::Type::Quit;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat is dropped here; otherwise holding F11 would toggle fullscreen again and
        // again.
        if (ev.key.repeat) continue;
        e.type = ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        e.key = keyFromScancode(ev.key.keysym.scancode);
        break;
      case SDL_MOUSEMOTION:
        // SDL mirrors a finger onto the mouse; the finger's own events already carry it, and taking
        // both would press a control twice.
        if (ev.motion.which == SDL_TOUCH_MOUSEID) continue;
        e.type = InputEvent::Type::MouseMove;
        e.position = {static_cast<float>(ev.motion.x) * sx, static_cast<float>(ev.motion.y) * sy};
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID) continue;
        e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
        // SDL numbers the middle button before the right one, while here right is 1 and middle is
        // 2. Extra buttons become -1: apply still takes their position but presses nothing.
        e.button = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1
                 : ev.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        e.position = {static_cast<float>(ev.button.x) * sx, static_cast<float>(ev.button.y) * sy};
        break;
      case SDL_TEXTINPUT:
        e.type = InputEvent::Type::Text;
        e.text = ev.text.text;
        break;
      case SDL_MOUSEWHEEL:
        if (ev.wheel.which == SDL_TOUCH_MOUSEID) continue;
        e.type = InputEvent::Type::Wheel;
        // With "natural" scrolling SDL reports the sign reversed, so it is turned back and
        // positive keeps one meaning.
        e.wheel = ev.wheel.preciseY * (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        e.type = ev.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
               : ev.type == SDL_FINGERUP  ? InputEvent::Type::TouchUp
                                          : InputEvent::Type::TouchMove;
        e.fingerId = static_cast<int64_t>(ev.tfinger.fingerId);
        // SDL gives finger positions as fractions of the window, so they scale by the output size
        // and not by sx and sy: (0.5, 0.25) on 1280 x 720 is (640, 180).
        e.position = {ev.tfinger.x * outW, ev.tfinger.y * outH};
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // In an "added" event, which is a device index; in a "removed" event it is an instance id,
        // hence the different lookup below.
        if (SDL_GameController* p = SDL_GameControllerOpen(ev.cdevice.which)) {
          pads_->list.push_back(p);
          Log::info("input: gamepad \"", SDL_GameControllerName(p) ? SDL_GameControllerName(p) : "?", "\" connected");
        }
        continue;
      case SDL_CONTROLLERDEVICEREMOVED:
        // Closing and erasing go together, or the destructor of Pads would close the same
        // controller again. Pads after the removed one move down by one index.
        std::erase_if(pads_->list, [&](SDL_GameController* p) {
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) != ev.cdevice.which) return false;
          SDL_GameControllerClose(p);
          return true;
        });
        continue;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Keys released while another window has focus never reach us: let go of everything.
          std::fill(std::begin(liveKey_), std::end(liveKey_), false);
          std::fill(std::begin(liveMouse_), std::end(liveMouse_), false);
          e.type = InputEvent::Type::TouchCancel;
          e.fingerId = -1;
          break;
        }
        continue;
      case SDL_APP_WILLENTERBACKGROUND:
        e.type = InputEvent::Type::TouchCancel;
        e.fingerId = -1;
        break;
      default:
        continue;
    }
    apply(e, engine);
  }
}

// A 1080-pixel-high output gives 1.5. The result is never 0, which matters because record divides
// by it.
float Input::pixelsPerUnit(Engine& engine) const {
  // Script units are 720 high (1280 x 720 on a 16:9 output; the width follows the aspect), the
  // units the summary's control list gives.
  const RenderDevice* dev = engine.system<RenderDevice>();
  return dev && dev->height() > 0 ? static_cast<float>(dev->height()) / 720.0f : 1.0f;
}

// Walks forward through the script with scriptPos_, which works only because parse sorts events by
// frame. At frame 10, events for frames 8 and 10 are applied and one for 12 waits.
void Input::applyScript(int frame, float scale) {
  while (scriptPos_ < script_.events.size() && script_.events[scriptPos_].frame <= frame) {
    const auto& e = script_.events[scriptPos_++];
    if (e.pointer != PointerAction::None) {
      // The position is set before the press is noted, so a scripted click lands where its line
      // says. At scale 1.5 a scripted x of 640 becomes pixel 960.
      mouse_ = e.position * scale;
      if (e.pointer == PointerAction::Down) {
        if (!scriptMouse_) scriptMousePressed_ = true;  // seen even if the release follows at once
        scriptMouse_ = true;
      } else if (e.pointer == PointerAction::Up) {
        scriptMouse_ = false;
      }
    } else if (e.button.empty()) {
      if (e.down && !scriptKey_[ki(e.key)]) scriptPressed_[ki(e.key)] = true;  // seen even if "up" follows at once
      scriptKey_[ki(e.key)] = e.down;
    } else {
      scriptHeld_[e.button] = e.down;
    }
  }
}

// Writes only differences from what was last written, in script units, so a frame without changes
// adds no line. It must run after the edges are settled and before blocking clears them.
void Input::record(int frame, float scale) {
  if (!recording_) return;
  bool wrote = false;
  // Clamped to what a script may hold, so the recording always reads back.
  const Vec2 at{mathf::clamp(mouse_.x / scale, 0, InputScript::kMaxX), mathf::clamp(mouse_.y / scale, 0, InputScript::kMaxY)};
  auto pointerLine = [&](PointerAction a) {
    InputScriptEvent e;
    e.frame = frame;
    e.pointer = a;
    e.position = at;
    recordFile_ << InputScript::formatLine(e) << '\n';
    recordedPointer_ = at;
    wrote = true;
  };
  // At most one kind of pointer change is written per frame. Down and up lines carry the position
  // themselves, so a press that also moved needs no separate move line.
  const Edge& main = mouseButtons_[0];
  if (main.down && main.up) {  // a tap inside one frame
    pointerLine(PointerAction::Down);
    pointerLine(PointerAction::Up);
  } else if (main.held != recordedMouse_) {
    recordedMouse_ = main.held;
    pointerLine(main.held ? PointerAction::Down : PointerAction::Up);
  } else if (!(at == recordedPointer_)) {
    pointerLine(PointerAction::Move);
  }
  // Index 0 is left out and never recorded.
  for (int k = 1; k < kKeyCount; ++k) {
    if (keys_[k].down && keys_[k].up) {  // a tap inside one frame: both lines, in that frame
      recordFile_ << InputScript::formatLine({frame, true, {}, static_cast<Key>(k)}) << '\n'
                  << InputScript::formatLine({frame, false, {}, static_cast<Key>(k)}) << '\n';
      wrote = true;
      continue;
    }
    // Compares with the last written state and not with the edges, which also catches keys that
    // were held when the recording began.
    if (keys_[k].held == recordedKey_[k]) continue;
    recordedKey_[k] = keys_[k].held;
    recordFile_ << InputScript::formatLine({frame, keys_[k].held, {}, static_cast<Key>(k)}) << '\n';
    wrote = true;
  }
  // Limited to the names parse accepts as buttons; a line for another name would be rejected when
  // read back.
  for (const auto& name : KeyBindings::buttonNames()) {
    bool held = getButton(name);
    if (held == recordedButton_[name]) continue;
    recordedButton_[name] = held;
    recordFile_ << InputScript::formatLine({frame, held, name, Key::Unknown}) << '\n';
    wrote = true;
  }
  if (wrote) recordFile_.flush();  // a crash keeps what was played so far
}

// Builds the frame's snapshot. Per-frame flags are cleared first, then window, queued and scripted
// events are applied in that order, then edges, touches and buttons are derived from the result.
void Input::beginFrame(Engine& engine) {
  const int frame = engine.time().frameCount();
  std::fill(std::begin(livePressed_), std::end(livePressed_), false);
  std::fill(std::begin(scriptPressed_), std::end(scriptPressed_), false);
  std::fill(std::begin(mousePressed_), std::end(mousePressed_), false);
  scriptMousePressed_ = false;
  wheelAccum_ = 0;
  textAccum_.clear();
  // These were reported as ended or cancelled last frame. Removing them before new events come in
  // keeps each such report to one frame.
  std::erase_if(fingers_, [](const Finger& f) { return f.ended || f.cancelled; });
  for (auto& f : fingers_) {
    f.began = false;
    // Taken before this frame's moves are applied, so the difference later is the movement within
    // this frame.
    f.lastFramePosition = f.position;
  }

  // Finding the gamepads (a scan of the system's devices) waits until the first frame is up.
  if (sdlEvents_ && !padsOpened_ && frame > 1) openGamepads();
  if (sdlEvents_ && options_.pollWindow) pollWindow(engine);
  std::vector<InputEvent> queued;
  // The list is swapped out first, so an event queued while these are applied goes to the next
  // frame and does not disturb the loop.
  queued.swap(queued_);
  for (const auto& e : queued) apply(e, engine);
  const float scale = pixelsPerUnit(engine);
  applyScript(frame, scale);

  const bool live = !replay_;
  for (int k = 0; k < kKeyCount; ++k)
    settle(keys_[k], (live && liveKey_[k]) || scriptKey_[k], (live && livePressed_[k]) || scriptPressed_[k]);
  for (int b = 0; b < 3; ++b) {
    // Scripts drive only the main button; the other two have live input alone.
    bool scripted = b == 0 && scriptMouse_, scriptedPress = b == 0 && scriptMousePressed_;
    settle(mouseButtons_[b], (live && liveMouse_[b]) || scripted, (live && mousePressed_[b]) || scriptedPress);
  }
  wheel_ = live ? wheelAccum_ : 0;
  text_ = live ? textAccum_ : std::string();

  touches_.clear();
  if (live) {
    for (const auto& f : fingers_) {
      // The order of the tests sets the priority: a finger that lands and lifts within one frame
      // is reported as Ended, not Began.
      TouchPhase ph = f.cancelled ? TouchPhase::Canceled
                    : f.ended     ? TouchPhase::Ended
                    : f.began     ? TouchPhase::Began
                    : f.position == f.lastFramePosition ? TouchPhase::Stationary
                                                        : TouchPhase::Moved;
      touches_.push_back({f.id, f.position, f.began ? Vec2{} : f.position - f.lastFramePosition, ph});
    }
  }

  // The on-screen buttons: every name that has a source.
  std::vector<std::string> names = KeyBindings::buttonNames();
  auto addName = [&](const std::string& n) {
    if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  };
  for (auto& [n, r] : rects_) addName(n);
  for (auto& [n, h] : codeHeld_) addName(n);
  for (auto& [n, h] : scriptHeld_) addName(n);
  // Any one source is enough to hold a button, and it is released only when all have let go.
  // Script and code holds count in a replay as well; bound keys, rectangles and pads count only
  // when live.
  for (const auto& name : names) {
    bool held = false;
    if (auto it = scriptHeld_.find(name); it != scriptHeld_.end()) held |= it->second;
    if (auto it = codeHeld_.find(name); it != codeHeld_.end()) held |= it->second;
    if (live) {
      for (Key k : bindings_.keysFor(name)) held |= keys_[ki(k)].held;
      if (auto it = rects_.find(name); it != rects_.end()) {
        for (const ScreenRect& r : it->second) {
          // Tests the current position every frame, so a pointer or finger that slides onto the
          // rectangle holds the button and one that slides off lets go.
          if (mouseButtons_[0].held && r.contains(mouse_)) held = true;
          for (const Touch& t : touches_)
            if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled && r.contains(t.position)) held = true;
        }
      }
      for (int p = 0; p < gamepadCount(); ++p) {
        float stick = gamepadAxis(p, GamepadAxis::LeftX);
        if (name == "Gas")
          held |= gamepadButton(p, GamepadButton::A) || gamepadAxis(p, GamepadAxis::RightTrigger) > kTriggerPress;
        else if (name == "Nitro")
          held |= gamepadButton(p, GamepadButton::B) || gamepadAxis(p, GamepadAxis::LeftTrigger) > kTriggerPress;
        else if (name == "Rot_l")
          held |= stick < -kStickTilt || gamepadButton(p, GamepadButton::DpadLeft);
        else if (name == "Rot_r")
          held |= stick > kStickTilt || gamepadButton(p, GamepadButton::DpadRight);
      }
    }
    // No separate press flag is passed, so a button's edges come purely from held changing between
    // frames.
    settle(buttons_[name], held, false);
  }
  // Must come before lastMouse_ is updated, or the pointer would never seem to move, and before
  // blocking clears the keys, so activity is still noticed while blocked.
  activity_ = noticeActivity();
  lastMouse_ = mouse_;
  record(frame, scale);  // what the player did; a replay blocks the same frames again
  if (blocked_) {
    // Clearing held as well means that no up edge is given when blocking starts, and that a key
    // still down when it ends yields a fresh down edge.
    for (Edge& k : keys_) k = {};
    for (auto& [n, b] : buttons_) b = {};
  }
}

bool Input::noticeActivity() const {
  // Includes down because a tap within one frame has held false.
  auto heldEdge = [](const Edge& e) { return e.held || e.down; };
  if (std::any_of(std::begin(keys_), std::end(keys_), heldEdge)) return true;
  if (std::any_of(std::begin(mouseButtons_), std::end(mouseButtons_), heldEdge)) return true;
  if (mouse_ != lastMouse_ || wheel_ != 0) return true;
  for (const Touch& t : touches_)
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) return true;
  for (auto& [n, b] : buttons_)
    if (heldEdge(b)) return true;
  for (int p = 0; p < gamepadCount(); ++p) {
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
      if (rawPadButton(p, static_cast<GamepadButton>(b))) return true;
    for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a)
      if (std::fabs(rawPadAxis(p, static_cast<GamepadAxis>(a))) > kStickActivity) return true;
  }
  return false;
}

}  // namespace um
