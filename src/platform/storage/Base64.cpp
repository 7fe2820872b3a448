/*
 * Converts bytes to text and back by regrouping bits: three bytes form a 24-bit number that is cut
 * into four 6-bit indexes, and decoding joins them again. The decode table is built from kAlphabet
 * at compile time, so the two directions cannot disagree.
 */
#include "platform/storage/Base64.h"

#include <array>

namespace um {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeTable() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return t;
}
constexpr auto kDecode = makeTable();
}  // namespace

std::string base64Encode(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // For "Man" the bytes 77, 97, 110 give 0x4D616E, whose indexes 19, 22, 5, 46 spell "TWFu".
    uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes are left, and the missing ones count as zero bits: "M" alone gives indexes
    // 19 and 16, so "TQ==".
    uint32_t n = uint32_t{bytes[i]} << 16;
    if (rest == 2) n |= uint32_t{bytes[i + 1]} << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string base64Encode(std::string_view bytes) {
  return base64Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

Result<Bytes> base64Decode(std::string_view text) {
  if (text.size() % 4 != 0)
    return Failure{"base64: the length " + std::to_string(text.size()) + " is not a multiple of 4"};
  size_t padding = 0;
  // A non-empty text has at least four characters here, so size() - 2 is a valid index.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    uint32_t n = 0;
    for (size_t j = 0; j < 4; ++j) {
      char c = text[i + j];
      // Only the counted places at the end of the last group may hold '='. Elsewhere it maps to -1
      // and fails, as the second character of "T===" does.
      bool isPad = last && j >= 4 - padding;
      int v = isPad ? 0 : kDecode[static_cast<uint8_t>(c)];
      if (v < 0) {
        std::string shown = (c >= 0x21 && c <= 0x7e) ? std::string("'") + c + "'" : "code " + std::to_string(static_cast<uint8_t>(c));
        return Failure{"base64: bad character " + shown + " at " + std::to_string(i + j)};
      }
      n = (n << 6) | static_cast<uint32_t>(v);
    }
    // Padding shortens the last group: "TQ==" gives 0x4D0000, and only the top byte, 77, is kept.
    out.push_back(static_cast<uint8_t>(n >> 16));
    if (!(last && padding == 2)) out.push_back(static_cast<uint8_t>(n >> 8));
    if (!(last && padding >= 1)) out.push_back(static_cast<uint8_t>(n));
  }
  return out;
}

}  // namespace um
