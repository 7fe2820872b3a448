#pragma once
// Base64 with the standard alphabet and '=' padding (the thumbnails' text form). Decoding is
// strict: any character outside the alphabet (whitespace included), a length that is not a
// multiple of four or misplaced padding fails with an error and gives no partial result.
#include <span>
#include <string>
#include <string_view>

#include "platform/storage/Bytes.h"
#include "platform/storage/Result.h"

namespace um {

std::string base64Encode(std::span<const uint8_t> bytes);
std::string base64Encode(std::string_view bytes);
Result<Bytes> base64Decode(std::string_view text);

}  // namespace um
