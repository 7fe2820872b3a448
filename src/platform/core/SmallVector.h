#pragma once
// SmallVector: a vector whose first N elements live inline, so the common short list costs no heap
// allocation (a contact record's points: nearly always one or two). Past N it moves to the heap.
#include <array>
#include <cstddef>
#include <vector>

namespace um {

template <class T, size_t N> class SmallVector {
 public:
  void push_back(const T& v) {
    if (heap_.empty() && n_ < N) {
      inline_[n_++] = v;
      return;
    }
    if (heap_.empty()) heap_.assign(inline_.begin(), inline_.begin() + static_cast<std::ptrdiff_t>(n_));
    heap_.push_back(v);
    ++n_;
  }
  void clear() {
    n_ = 0;
    heap_.clear();
  }
  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  T* begin() { return heap_.empty() ? inline_.data() : heap_.data(); }
  T* end() { return begin() + n_; }
  const T* begin() const { return heap_.empty() ? inline_.data() : heap_.data(); }
  const T* end() const { return begin() + n_; }
  T& operator[](size_t i) { return begin()[i]; }
  const T& operator[](size_t i) const { return begin()[i]; }
  T& front() { return *begin(); }
  const T& front() const { return *begin(); }
  T& back() { return begin()[n_ - 1]; }
  const T& back() const { return begin()[n_ - 1]; }

 private:
  std::array<T, N> inline_{};
  std::vector<T> heap_;  // all elements once there are more than N
  size_t n_ = 0;
};

}  // namespace um
