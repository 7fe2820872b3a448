// The renderer question: a probe's answer and the kept verdict file (data folder, renderer.txt). Any
// bytes give a verdict only in the one shape each is written in; nothing else is taken.
#include "FuzzInput.h"
#include "platform/render/GlProbe.h"

namespace {
bool oneCleanLine(std::string_view s) {
  if (s.empty() || s.back() != '\n') return false;
  s.remove_suffix(1);
  for (char c : s)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  um::fuzz::quiet();
  const std::string_view bytes = um::fuzz::text(data, size);
  if (auto verdict = um::glprobe::classify(bytes)) {
    if (bytes.size() > um::glprobe::kMaxAnswer || !bytes.starts_with("renderer: ") || !oneCleanLine(bytes)) std::abort();
  }
  static const std::string key = "display=:0;dri=card0,";
  const auto file = um::fuzz::writeScratch("renderer.txt", bytes);
  if (auto verdict = um::glprobe::readStored(file, key)) {
    const std::string expected = "key=" + key + "\nverdict=" +
                                 (*verdict == um::glprobe::Verdict::Software ? "software" : "hardware") + "\n";
    if (bytes != expected) std::abort();
  }
  return 0;
}
