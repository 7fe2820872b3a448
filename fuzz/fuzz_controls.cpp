// controls.json: a refused file keeps every default key.
#include "FuzzInput.h"
#include "platform/input/KeyBindings.h"

// The file is parsed over a set of defaults, so a parse that changed some button's keys before
// refusing would differ from fresh defaults and abort.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  um::fuzz::quiet();
  um::KeyBindings b = um::KeyBindings::defaults();
  std::string error;
  if (!b.parse(std::string(um::fuzz::text(data, size)), error)) {
    um::fuzz::checkShortError(error);
    for (const auto& name : um::KeyBindings::buttonNames())
      if (b.keysFor(name) != um::KeyBindings::defaults().keysFor(name)) std::abort();
  }
  return 0;
}
