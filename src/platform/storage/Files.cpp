/*
 * Reads whole files up to a size limit and replaces files in one step. Both readers share
 * readWhole, which checks the opened file's kind and size before taking in its contents. Writing
 * goes to a temporary file beside the target, which is flushed, closed and then renamed over it,
 * so a failure before the rename leaves the old file as it was. The public writers add logging,
 * while read errors are only returned.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace um {
namespace {

std::string errnoText() { return std::strerror(errno); }

// write may take only part of the data, so the loop advances by what was taken; a call interrupted
// by a signal is repeated.
bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The rename is durable only once the folder's entry is on the disk too.
void syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // No failure is reported from here, because the rename has already taken effect.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

template <class Out> Result<Out> readWhole(const std::filesystem::path& path, size_t maxBytes) {
  // Non-blocking, so a pipe or a device in the file's place is refused rather than waited on.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Failure{"cannot open " + path.string() + ": " + errnoText()};
  // Asks about the open descriptor rather than the path, so the answer describes the very file
  // that is read below.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // The message is built before close, which may overwrite errno.
    std::string message = "cannot read " + path.string() + ": " + errnoText();
    ::close(fd);
    return Failure{message};
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Failure{"cannot read " + path.string() + (S_ISDIR(st.st_mode) ? ": it is a folder" : ": it is not a regular file")};
  }
  auto tooLarge = [&] {
    return Failure{"cannot read " + path.string() + ": larger than " + std::to_string(maxBytes) + " bytes"};
  };
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return tooLarge();
  }
  Out out;
  // The size is only a hint for the allocation; the loop reads until end of file, whatever fstat
  // said.
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string message = "cannot read " + path.string() + ": " + errnoText();
      ::close(fd);
      return Failure{message};
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (out.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      return tooLarge();
    }
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return out;
}

Status writeFileAtomicQuiet(const std::filesystem::path& path, std::string_view data) {
  if (path.filename().empty()) return Failure{"cannot write " + path.string() + ": no file name"};
  // The temporary file must share the target's folder, since rename cannot cross file systems. A
  // bare name has no parent path, so "." stands in.
  std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  std::string tempName = ".";
  tempName += path.filename().string();
  tempName += ".tmp-XXXXXX";
  std::string temp = (folder / tempName).string();
  // Replaces the six X's inside temp itself, so temp then holds the real name for the rename or
  // the unlink: "a.json" becomes ".a.json.tmp-" plus six characters.
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return Failure{"cannot write " + path.string() + ": " + errnoText()};

  // Reads errno first, then closes and removes the temporary file, as both calls may change it.
  auto failWith = [&](const std::string& what) -> Status {
    std::string message = "cannot write " + path.string() + ": " + what + ": " + errnoText();
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return Failure{message};
  };
  // mkostemp creates the file readable by its owner only, and the rename would carry that mode
  // over to the target.
  if (::fchmod(fd, 0644) != 0) return failWith("permissions");
  if (!writeAll(fd, data.data(), data.size())) return failWith("write");
  // The contents must reach the disk before the rename, or a crash could leave the new name on
  // incomplete data.
  if (::fsync(fd) != 0) return failWith("flush");
  int closed = ::close(fd);
  // Marks the descriptor as gone even if close failed, so failWith does not close it a second
  // time.
  fd = -1;
  if (closed != 0) return failWith("close");
  if (::rename(temp.c_str(), path.c_str()) != 0) return failWith("rename");
  syncFolder(folder);
  return {};
}

}  // namespace

Status writeFileAtomic(const std::filesystem::path& path, std::string_view data) {
  Status s = writeFileAtomicQuiet(path, data);
  if (!s) Log::error(s.error());
  return s;
}

Status writeFileAtomic(const std::filesystem::path& path, const Bytes& data) {
  return writeFileAtomic(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

Result<std::string> readTextFile(const std::filesystem::path& path, size_t maxBytes) {
  return readWhole<std::string>(path, maxBytes);
}
Result<Bytes> readBinaryFile(const std::filesystem::path& path, size_t maxBytes) { return readWhole<Bytes>(path, maxBytes); }

}  // namespace um
