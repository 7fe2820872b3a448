#pragma once
// The game's log: info, warning and error lines, echoed to stderr and readable by tests.
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace um {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  template <class... A> static void info(const A&... a) { write(LogLevel::Info, join(a...)); }
  template <class... A> static void warning(const A&... a) { write(LogLevel::Warning, join(a...)); }
  template <class... A> static void error(const A&... a) { write(LogLevel::Error, join(a...)); }
  static void write(LogLevel level, const std::string& text);

  // Lines below this level are not echoed to stderr (they are still captured).
  static void setEchoLevel(LogLevel level);
  static void setEcho(bool on);

  // Collects every line written while it lives; tests read it.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    std::vector<LogLine> lines() const;
    bool contains(LogLevel level, const std::string& fragment) const;
    int count(LogLevel level) const;
    void clear();

   private:
    friend class Log;
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
  };

 private:
  template <class... A> static std::string join(const A&... a) {
    std::ostringstream s;
    (s << ... << a);
    return s.str();
  }
};

}  // namespace um
