#pragma once
// Whole-file reads, and writes that never leave a half-written file: the data goes to a temporary
// file in the same folder, is flushed to the disk, and only then renamed over the old file, so a
// failed or interrupted write leaves the old file whole. A failed write is logged; a failed read is
// only returned, since a missing file is often expected (an empty slot).
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/Bytes.h"
#include "platform/storage/Result.h"

namespace um {

Status writeFileAtomic(const std::filesystem::path& path, std::string_view data);
Status writeFileAtomic(const std::filesystem::path& path, const Bytes& data);
// Reads refuse what is not a regular file (a folder, a pipe, a device) without waiting on it, and a
// file larger than maxBytes.
constexpr size_t kMaxReadBytes = 64u << 20;
Result<std::string> readTextFile(const std::filesystem::path& path, size_t maxBytes = kMaxReadBytes);
Result<Bytes> readBinaryFile(const std::filesystem::path& path, size_t maxBytes = kMaxReadBytes);

}  // namespace um
