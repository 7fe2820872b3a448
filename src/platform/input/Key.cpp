/*
 * Turns keys into names and names back into keys through one table indexed by the enum's value.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>

namespace um {
namespace {

// Entries follow the order of Key, since a key's value is its index: Num7 is 34, and entry 34 is
// "7". A key added to the enum needs its name at the same place here, or the names after it shift.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space", "Return", "Escape",
    "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown", "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "F1", "F2", "F3", "F4", "F5",
    "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Minus", "Equals", "Comma", "Period", "Slash", "KeypadEnter"};

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::string_view keyName(Key k) {
  int i = static_cast<int>(k);
  return i >= 0 && i < kKeyCount ? kNames[static_cast<size_t>(i)] : "Unknown";
}

std::optional<Key> keyFromName(std::string_view name) {
  // Starts at 1 so that the text "Unknown" gives no key instead of Key::Unknown.
  for (int i = 1; i < kKeyCount; ++i)
    if (equalNoCase(kNames[static_cast<size_t>(i)], name)) return static_cast<Key>(i);
  if (equalNoCase(name, "Enter")) return Key::Return;
  if (equalNoCase(name, "Shift")) return Key::LeftShift;
  return std::nullopt;
}

}  // namespace um
