#pragma once
// Raw bytes: file contents, PNG data, decoded base64.
#include <cstdint>
#include <vector>

namespace um {
using Bytes = std::vector<uint8_t>;
}  // namespace um
