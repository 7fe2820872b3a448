/*
 * Feeds input to the UI's event system and draws its canvases. Each frame beginFrame() passes the
 * screen size to the canvases, then polls the pointer source and the key source, which useInput()
 * connects to an Input; either may be left unset. drawCanvases() later reads the renderer's output
 * size, which the next beginFrame() uses for hit testing.
 */
#include "platform/ui/UiSystem.h"

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace um::ui {

// Clamped to 1 so that canvases never get a zero or negative size.
void UiSystem::setScreenSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void UiSystem::beginFrame(Engine&) {
  // Canvases made since the last draw learn the screen size before they are hit.
  for (Canvas* c : events_.canvases()) c->setScreenSize(width_, height_);
  // Pointers go before keys, so a press that changes the selection counts for the keys of the same
  // frame.
  if (pointerSource) {
    std::vector<PointerSample> pointers = pointerSource();
    events_.process(pointers);
  }
  if (keySource) keySource(events_);
}

std::vector<PointerSample> UiSystem::pointersFrom(const Input& input) {
  std::vector<PointerSample> out;
  bool fingers = false;
  for (const Touch& t : input.touches()) {
    fingers = true;
    // An ended or cancelled touch is still reported, as not pressed, so the release is seen.
    bool down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    // Finger ids are large numbers; keep them non-negative (the mouse is -1).
    int id = static_cast<int>(static_cast<uint64_t>(t.fingerId) & 0x3FFFFFFF);
    out.push_back({id, t.position, down});
  }
  // The mouse is left out while there are touches, so one tap does not arrive as two pointers.
  if (!fingers) {
    PointerSample m{-1, input.mousePosition(), input.getMouseButton(0)};
    // One wheel notch, 0.1, becomes a scroll of 1.
    m.scrollDelta = {0, input.getAxis("Mouse ScrollWheel") * 10.0f};  // 0.1 per notch
    if (input.getMouseButtonDown(0) && !m.pressed) {
      // Pressed and released inside one frame: the press first, so the tap still clicks.
      PointerSample press = m;
      press.pressed = true;
      press.scrollDelta = {};
      out.push_back(press);
    }
    out.push_back(m);
  }
  return out;
}

void UiSystem::keysFrom(const Input& input, EventSystem& events) {
  struct Edit {
    Key key;
    UiKey ui;
  };
  static constexpr Edit kEdits[] = {{Key::Backspace, UiKey::Backspace}, {Key::Delete, UiKey::Delete},
                                    {Key::Return, UiKey::Return},       {Key::KeypadEnter, UiKey::Return},
                                    {Key::Escape, UiKey::Escape},       {Key::Left, UiKey::Left},
                                    {Key::Right, UiKey::Right},         {Key::Home, UiKey::Home},
                                    {Key::End, UiKey::End}};
  if (!events.selected()) return;
  bool shift = input.getKey(Key::LeftShift) || input.getKey(Key::RightShift);
  std::string typed;
  // Relies on the key values for A to Z, and for the digits below, being consecutive: Shift with C
  // gives 'A' + 2, which is 'C'.
  for (int k = static_cast<int>(Key::A); k <= static_cast<int>(Key::Z); ++k)
    if (input.getKeyDown(static_cast<Key>(k))) typed += static_cast<char>((shift ? 'A' : 'a') + (k - static_cast<int>(Key::A)));
  for (int k = static_cast<int>(Key::Num0); k <= static_cast<int>(Key::Num9); ++k)
    if (input.getKeyDown(static_cast<Key>(k))) typed += static_cast<char>('0' + (k - static_cast<int>(Key::Num0)));
  if (input.getKeyDown(Key::Space)) typed += ' ';
  if (input.getKeyDown(Key::Minus)) typed += shift ? '_' : '-';
  if (input.getKeyDown(Key::Period)) typed += '.';
  // Text goes before the editing keys, so a letter and Return in the same frame add the letter
  // before the edit ends.
  if (!typed.empty()) events.textInput(typed);
  for (const Edit& e : kEdits)
    if (input.getKeyDown(e.key)) events.keyDown(e.ui);
}

void UiSystem::useInput(Input& input) {
  // The sources keep this bare pointer, so the Input must outlive them or they must be replaced
  // first.
  Input* in = &input;
  pointerSource = [in] { return pointersFrom(*in); };
  keySource = [in](EventSystem& events) { keysFrom(*in, events); };
}

void UiSystem::drawCanvases(SDL_Renderer* renderer) {
  if (!renderer) return;
  int w = 0, h = 0;
  // If the query fails, the last known size stays in use.
  if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0) setScreenSize(w, h);
  for (Canvas* c : events_.canvases()) c->draw(renderer);
}

void UiSystem::drawOverlay(RenderDevice& device) { drawCanvases(device.renderer()); }

}  // namespace um::ui
