// Memory that the library allocates.
#pragma once

#include <climits>
#include <cstdint>
#include <utility>

#include "frame/core.h"

namespace mox {

// What every moxsMalloc function does. The count is wide so that callers need not check theirs.
template <class T>
T* allocate(int64_t count) {
  if (count < 1 || count > INT_MAX / int64_t{sizeof(T)}) return nullptr;
  return static_cast<T*>(moxMalloc(static_cast<int>(count * sizeof(T))));
}

// An allocated array that is freed at the end of its scope. It is false if allocation failed.
template <class T = Mox8u>
class Block {
 public:
  Block() = default;
  explicit Block(int64_t count) : data_(allocate<T>(count)) {}
  Block(Block&& other) noexcept : data_(other.release()) {}
  Block& operator=(Block&& other) noexcept {
    std::swap(data_, other.data_);
    return *this;
  }
  ~Block() {
    if (data_) moxFree(data_);
  }

  explicit operator bool() const { return data_ != nullptr; }
  T* data() const { return data_; }

  // Hands the array on, as to the caller of an InitAlloc function.
  T* release() { return std::exchange(data_, nullptr); }

 private:
  T* data_ = nullptr;
};

// The caller's work buffer, aligned up, or a block of `bytes` bytes where the caller passed null.
// It is false if that block could not be had.
class WorkBuffer {
 public:
  WorkBuffer(Mox8u* callersBuffer, int64_t bytes)
      : own_(callersBuffer ? Block<>() : Block<>(bytes)),
        data_(callersBuffer ? moxAlignPtr(callersBuffer, kBlockAlignment) : own_.data()) {}

  explicit operator bool() const { return data_ != nullptr; }

  template <class T = Mox8u>
  T* data() const {
    return reinterpret_cast<T*>(data_);
  }

 private:
  Block<> own_;
  Mox8u* data_;
};

}  // namespace mox
