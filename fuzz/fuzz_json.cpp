// The JSON helper every JSON reader goes through: parse, refuse, write back.
#include "FuzzInput.h"
#include "platform/storage/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  um::fuzz::quiet();
  auto value = um::parseJson(um::fuzz::text(data, size));
  if (!value) {
    um::fuzz::checkShortError(value.error());
    return 0;
  }
  // What was read writes back, in either form, and reads again as the same value.
  for (bool pretty : {false, true}) {
    auto again = um::parseJson(um::toJsonText(*value, pretty), {64u << 20, 64});
    if (!again || *again != *value) std::abort();
  }
  return 0;
}
