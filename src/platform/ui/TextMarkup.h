#pragma once
// The texts' inline markup: <color=NAME>, <color=#RRGGBB>, <color=#RRGGBBAA>, <b>, <i> and <size=N>
// (accepted, size ignored), nested. An unknown colour name keeps the surrounding colour; a tag that
// is never closed, a stray closing tag or a garbled tag is shown as plain text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace um::ui {

struct TextSpan {
  std::string text;
  bool hasColor = false;  // false: the text's own colour
  Color color{};
  bool bold = false;
  bool italic = false;
  bool operator==(const TextSpan&) const = default;
};

// Spans of equal style are merged; empty spans are dropped.
std::vector<TextSpan> parseMarkup(std::string_view text);
// The visible characters only.
std::string stripMarkup(std::string_view text);

// The markup's colour names (lime is pure green, green is #008000). Case-insensitive.
bool namedColor(std::string_view name, Color& out);
// "#RRGGBB" or "#RRGGBBAA".
bool parseHexColor(std::string_view text, Color& out);

}  // namespace um::ui
