#pragma once
// Keyboard keys by physical position (an A key is where A sits on a US layout), with the names that
// scripts and the controls file use ("Space", "Left", "LeftShift", "A", "7", "F11").
#include <optional>
#include <string>
#include <string_view>

namespace um {

enum class Key {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus, Equals, Comma, Period, Slash, KeypadEnter,
  Count
};

constexpr int kKeyCount = static_cast<int>(Key::Count);

std::string_view keyName(Key k);
// Case-insensitive; also accepts "Enter" for Return and "Shift" for LeftShift.
std::optional<Key> keyFromName(std::string_view name);

}  // namespace um
