#pragma once
// The number texts of the game: integers in plain decimal, floats in the general form with at most
// seven significant digits and no trailing zeros (1 -> "1", 1.5 -> "1.5", 0.1f -> "0.1",
// 1e7 -> "1E+07").
#include <cstdint>
#include <string>

namespace um::ui {

std::string formatInt(int64_t value);
std::string formatFloat(float value);

}  // namespace um::ui
