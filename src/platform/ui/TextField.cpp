/*
 * Keeps the string a text box edits and mirrors it into the label. Clicks and selection open the
 * edit through activate(); deselection, Return, Escape and disabling close it through
 * deactivate(). Typing and Backspace both go through setText(), which clips, redraws and notifies.
 * refresh() also runs on every late update, and that makes the caret blink.
 */
#include "platform/ui/TextField.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace um::ui {
namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "é" is C3 A9 and counts as 1.
size_t codepoints(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// The first `limit` characters of s.
std::string clip(std::string_view s, int limit) {
  if (limit <= 0) return std::string(s);
  size_t n = 0, i = 0;
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // Stops at the lead byte of the next character, so the cut never splits one: limit 1 on "éa"
      // keeps both bytes of "é".
      if (n == static_cast<size_t>(limit)) break;
      ++n;
    }
  }
  return std::string(s.substr(0, i));
}

}  // namespace

void TextField::awake() {
  Selectable::awake();
  if (Text* t = textComponent.get()) t->richText = false;  // typed "<" stays a "<"
}

void TextField::setText(std::string t) {
  t = clip(t, characterLimit);
  if (t == text_) return;
  text_ = std::move(t);
  refresh();
  onValueChanged.invoke(text_);
}

void TextField::activate() {
  if (focused_ || !isInteractable()) return;
  focused_ = true;
  blinkStart_ = engine().time().realtimeSinceStartup();
  SDL_StartTextInput();
  refresh();
}

void TextField::deactivate() {
  if (!focused_) return;
  // Cleared before onEndEdit runs, so a listener that calls deactivate() again returns at the
  // check above.
  focused_ = false;
  SDL_StopTextInput();
  refresh();
  onEndEdit.invoke(text_);
}

void TextField::onDisable() {
  deactivate();
  Selectable::onDisable();
}

void TextField::onPointerClick(PointerEventData&) { activate(); }
void TextField::onSelect() { activate(); }
void TextField::onDeselect() { deactivate(); }

void TextField::onTextInput(std::string_view utf8) {
  if (!focused_) return;
  std::string add;
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) add += c;  // no control characters
  if (add.empty()) return;
  if (characterLimit > 0 && codepoints(text_) >= static_cast<size_t>(characterLimit)) return;
  blinkStart_ = engine().time().realtimeSinceStartup();
  setText(text_ + add);
}

void TextField::onKey(UiKey key) {
  if (!focused_) return;
  blinkStart_ = engine().time().realtimeSinceStartup();
  switch (key) {
    case UiKey::Backspace: {
      if (text_.empty()) return;
      // Steps back from the last byte to its character's lead byte, so a multi-byte character is
      // removed whole.
      size_t i = text_.size() - 1;
      while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
      setText(text_.substr(0, i));
      break;
    }
    case UiKey::Return:
    case UiKey::Escape: deactivate(); break;
    default: break;
  }
}

void TextField::refresh() {
  Text* t = textComponent.get();
  if (t) {
    bool caret = focused_ && std::fmod(engine().time().realtimeSinceStartup() - blinkStart_, 1.0f) < 0.5f;
    // awake() skips this when textComponent is assigned later, so it is set again here.
    t->richText = false;
    t->text = caret ? text_ + "|" : text_;
  }
  if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty() && !focused_);
}

void TextField::lateUpdate() { refresh(); }

}  // namespace um::ui
