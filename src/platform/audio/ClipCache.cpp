/*
 * Keeps the made samples of each clip in a file of its own, so they are not made again while that
 * file still matches the clip. ensure asks check for the file's state, makes the samples unless it
 * is valid, and writes header and samples as one block. check rebuilds the header from the clip,
 * compares it with the stored one and then hashes the sample bytes. Writer and reader must agree
 * byte for byte, so a change to the layout has to be made on both sides.
 */
#include "platform/audio/ClipCache.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace um {
namespace {

constexpr char kMagic[8] = {'U', 'M', 'C', 'L', 'I', 'P', '1', '\n'};
constexpr uint64_t kFnvBasis = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t fnv(uint64_t h, const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * kFnvPrime;
  return h;
}

void put(std::vector<uint8_t>& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Samples as the file holds them: 16-bit little-endian.
void appendSamples(std::vector<uint8_t>& out, const int16_t* s, size_t n) {
  for (size_t i = 0; i < n; ++i) put(out, static_cast<uint16_t>(s[i]), 2);
}

// Hashes the little-endian bytes rather than the samples as they lie in memory, so the value
// matches what check computes from the file. The hash is carried from block to block, which makes
// block size irrelevant: 4096 samples here and 64 KiB there give the same result.
uint64_t checksum(const std::vector<int16_t>& samples) {
  uint64_t h = kFnvBasis;
  std::vector<uint8_t> bytes;
  constexpr size_t kStep = 4096;
  for (size_t at = 0; at < samples.size(); at += kStep) {
    bytes.clear();
    appendSamples(bytes, samples.data() + at, std::min(kStep, samples.size() - at));
    h = fnv(h, bytes.data(), bytes.size());
  }
  return h;
}

// No dot or slash passes, so a clip's name cannot lead out of the cache folder.
bool plainName(std::string_view n) {
  if (n.empty() || n.size() > 64) return false;
  return std::all_of(n.begin(), n.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

ClipCache::ClipCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path ClipCache::pathFor(const AudioClip& clip) const {
  if (folder_.empty() || !plainName(clip.name())) return {};
  return folder_ / (clip.name() + ".pcm");
}

// The sizes add up to 8 + 4 * 4 + 8 + 8 = 40, which must stay equal to kHeaderBytes. The checksum
// comes last, at byte 32, where check expects it.
std::vector<uint8_t> ClipCache::header(const AudioClip& clip, const std::vector<int16_t>& samples) {
  std::vector<uint8_t> h(kMagic, kMagic + sizeof kMagic);
  put(h, static_cast<uint32_t>(clip.channels()), 4);
  put(h, static_cast<uint32_t>(clip.frequency()), 4);
  put(h, static_cast<uint32_t>(clip.samples()), 4);
  put(h, 0, 4);
  put(h, clip.version(), 8);
  put(h, checksum(samples), 8);
  return h;
}

ClipCache::State ClipCache::check(const AudioClip& clip) const {
  std::filesystem::path path = pathFor(clip);
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return State::Missing;
  if (!std::filesystem::is_regular_file(path, ec)) return State::Corrupt;
  // Widened before multiplying so that long clips do not overflow: 44100 stereo frames give 176400
  // bytes.
  const uint64_t dataBytes = static_cast<uint64_t>(clip.samples()) * static_cast<uint64_t>(clip.channels()) * 2;
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
  if (!f) return State::Corrupt;
  uint8_t head[kHeaderBytes];
  if (std::fread(head, 1, kHeaderBytes, f.get()) != kHeaderBytes) return State::Corrupt;
  if (std::memcmp(head, kMagic, sizeof kMagic) != 0) return State::Corrupt;
  // Everything but the checksum must name this clip's samples, or the file is of an older maker.
  std::vector<uint8_t> want = header(clip, {});
  if (std::memcmp(head, want.data(), 32) != 0) return State::Stale;
  uint64_t size = std::filesystem::file_size(path, ec);
  if (ec || size != kHeaderBytes + dataBytes) return State::Corrupt;
  uint64_t stored = 0;
  for (int i = 7; i >= 0; --i) stored = (stored << 8) | head[32 + i];
  uint64_t h = kFnvBasis;
  uint8_t buf[1 << 16];
  uint64_t left = dataBytes;
  while (left > 0) {
    size_t n = std::fread(buf, 1, static_cast<size_t>(std::min<uint64_t>(sizeof buf, left)), f.get());
    // The file ended or failed to read before the expected bytes arrived.
    if (n == 0) return State::Corrupt;
    h = fnv(h, buf, n);
    left -= n;
  }
  return h == stored ? State::Valid : State::Corrupt;
}

ClipCache::Source ClipCache::ensure(const AudioClip& clip) const {
  State state = check(clip);
  std::filesystem::path path = pathFor(clip);
  if (state == State::Valid) return {path, nullptr};
  if (state == State::Stale) Log::warning("sound cache ", path.string(), " is out of date; making it again");
  if (state == State::Corrupt) Log::error("sound cache ", path.string(), " is damaged; making it again");
  // The count must be samples() times channels(), or the next check finds the wrong size and calls
  // the file corrupt.
  auto samples = std::make_shared<std::vector<int16_t>>(clip.makeSamples());
  if (!AudioClip::makingWanted()) return {};  // perhaps cut short: never kept
  if (path.empty()) return {{}, std::move(samples)};
  std::vector<uint8_t> bytes = header(clip, *samples);
  bytes.reserve(bytes.size() + samples->size() * 2);
  appendSamples(bytes, samples->data(), samples->size());
  std::error_code ec;
  // The error is not looked at here; the result of the write decides what is returned.
  std::filesystem::create_directories(folder_, ec);
  Status written = writeFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!written) {
    Log::error("sound cache ", path.string(), " not written (", written.error(), "); playing from memory");
    return {{}, std::move(samples)};
  }
  return {path, nullptr};
}

}  // namespace um
