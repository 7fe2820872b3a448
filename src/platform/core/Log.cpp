/*
 * Delivers each log line to stderr and to every live capture, through one process-wide state
 * guarded by a mutex. A write holds that mutex throughout and takes each capture's own mutex in
 * turn, while readers of a capture take only the latter. Captures join and leave the shared list
 * as they are built and destroyed.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace um {
namespace {
struct LogState {
  std::mutex mutex;
  std::vector<Log::Capture*> captures;
  LogLevel echoLevel = LogLevel::Info;
  bool echo = true;
};
// Built on first use, so a line logged during another file's static initialisation finds it ready.
LogState& state() {
  static LogState s;
  return s;
}
const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::write(LogLevel level, const std::string& text) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.echo && static_cast<int>(level) >= static_cast<int>(s.echoLevel))
    std::fprintf(stderr, "[%s] %s\n", prefix(level), text.c_str());
  for (auto* c : s.captures) {
    std::lock_guard l2(c->mutex_);
    c->lines_.push_back({level, text});
  }
}

void Log::setEchoLevel(LogLevel level) {
  std::lock_guard lock(state().mutex);
  state().echoLevel = level;
}
void Log::setEcho(bool on) {
  std::lock_guard lock(state().mutex);
  state().echo = on;
}

Log::Capture::Capture() {
  std::lock_guard lock(state().mutex);
  state().captures.push_back(this);
}
// Waits for a write in progress; once the pointer is gone from the list, no later write reaches
// this capture.
Log::Capture::~Capture() {
  std::lock_guard lock(state().mutex);
  auto& v = state().captures;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}
// Returns a copy made under the lock, so the caller can walk it while other threads write.
std::vector<LogLine> Log::Capture::lines() const {
  std::lock_guard l(mutex_);
  return lines_;
}
bool Log::Capture::contains(LogLevel level, const std::string& fragment) const {
  std::lock_guard l(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.level == level && line.text.find(fragment) != std::string::npos;
  });
}
int Log::Capture::count(LogLevel level) const {
  std::lock_guard l(mutex_);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& x) { return x.level == level; }));
}
void Log::Capture::clear() {
  std::lock_guard l(mutex_);
  lines_.clear();
}

}  // namespace um
