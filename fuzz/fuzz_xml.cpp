// The XML helper every XML reader goes through: parse, refuse, write back.
#include "FuzzInput.h"
#include "platform/storage/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  um::fuzz::quiet();
  auto doc = um::parseXml(um::fuzz::text(data, size));
  if (!doc) {
    um::fuzz::checkShortError(doc.error());
    return 0;
  }
  std::string text = um::toXmlText(**doc);
  if (!um::parseXml(text, {64u << 20, 64})) std::abort();  // what was read writes back readably
  return 0;
}
