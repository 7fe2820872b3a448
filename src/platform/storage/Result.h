#pragma once
// Errors at the edges are values: a Result holds either a value or the text of what went wrong, and
// a Status is a Result without a value. Reading the value of a failed Result throws
// std::bad_optional_access, so always test ok() first.
#include <optional>
#include <string>
#include <utility>

namespace um {

// Converts to a failed Result of any type: `return Failure{"cannot open " + name};`
struct Failure {
  std::string error;
};

template <class T> class Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Failure failure) : error_(std::move(failure.error)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }

  T& value() & { return value_.value(); }
  const T& value() const& { return value_.value(); }
  T&& value() && { return std::move(value_.value()); }
  T& operator*() & { return value_.value(); }
  const T& operator*() const& { return value_.value(); }
  T* operator->() { return &value_.value(); }
  const T* operator->() const { return &value_.value(); }

 private:
  std::optional<T> value_;
  std::string error_;
};

class Status {
 public:
  Status() = default;  // success
  Status(Failure failure) : ok_(false), error_(std::move(failure.error)) {}
  static Status success() { return {}; }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  bool ok_ = true;
  std::string error_;
};

}  // namespace um
