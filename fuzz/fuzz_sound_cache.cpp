// Sound cache files (data folder, sounds/): any file is found valid, stale or damaged without
// reading past the size its clip promises, and a valid one streams exactly the clip's frames.
#include "FuzzInput.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/ClipCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  um::fuzz::quiet();
  constexpr int kFrames = 64;
  static const auto clip = um::AudioClip::streamed(
      "fuzzclip", 2, 8000, kFrames, [] { return std::vector<int16_t>(kFrames * 2, 7); }, 3);
  um::fuzz::writeScratch("fuzzclip.pcm", um::fuzz::text(data, size));
  um::ClipCache cache(um::fuzz::scratch());
  if (cache.check(*clip) != um::ClipCache::State::Valid) return 0;
  if (size != um::ClipCache::kHeaderBytes + kFrames * 2 * 2) std::abort();
  auto stream = um::AudioStream::open(cache.pathFor(*clip), 2, kFrames);
  if (!stream) std::abort();
  int16_t out[kFrames * 2];
  if (stream->read(out, 1000) != kFrames || stream->read(out, 10) != 0 || out[0] != 7) std::abort();
  return 0;
}
