#include "platform/ui/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace um::ui {

std::string formatInt(int64_t value) { return std::to_string(value); }

std::string formatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";  // also -0: a counter never shows a minus on nothing
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
  return buf;
}

}  // namespace um::ui
