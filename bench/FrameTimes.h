#pragma once
// Wall times of single frames and the counters a frame benchmark reports from them: the median and
// the 99th percentile ("p50_ms", "p99_ms"), which a mean would hide.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace um {

class FrameTimes {
 public:
  template <class Fn>
  void time(Fn&& frame) {
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    ms_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  void report(benchmark::State& state) {
    std::sort(ms_.begin(), ms_.end());
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
  }

 private:
  double at(double q) const {
    return ms_.empty() ? 0.0 : ms_[std::min(ms_.size() - 1, static_cast<size_t>(q * static_cast<double>(ms_.size())))];
  }
  std::vector<double> ms_;
};

}  // namespace um
