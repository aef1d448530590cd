// Records and their tables in one run of bytes.
//
// One function lays a record out over a Layout. GetSize hands it a Layout that only counts, Init
// one that carves the caller's memory, so the two cannot disagree.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "frame/core.h"

namespace mox {

template <class Int>
constexpr Int roundUp(Int value, int64_t multiple) {
  return static_cast<Int>((value + multiple - 1) / multiple * multiple);
}

template <class Int>
constexpr Int divideRoundingUp(Int value, int64_t divisor) {
  return static_cast<Int>((value + divisor - 1) / divisor);
}

class Layout {
 public:
  // Only counts: take() returns null.
  Layout() = default;

  // Carves `memory`, from its first multiple of `alignment`. The bytes that this may skip are not
  // part of size().
  explicit Layout(void* memory, int alignment = kBlockAlignment)
      : base_(moxAlignPtr(static_cast<Mox8u*>(memory), alignment)) {}

  bool carves() const { return base_ != nullptr; }

  // The next `count` elements, at a multiple of `alignment` from the start.
  template <class T>
  T* take(int64_t count = 1, int alignment = alignof(T)) {
    align(alignment);
    T* place = carves() ? reinterpret_cast<T*>(base_ + size_) : nullptr;
    skip(std::min(count, kTooLarge) * int64_t{sizeof(T)});
    return place;
  }

  void skip(int64_t bytes) { size_ = std::min(size_ + std::min(bytes, kTooLarge), kTooLarge); }
  void align(int alignment) { size_ = roundUp(size_, alignment); }

  int64_t size() const { return size_; }

  // Whether the size can be reported through an int.
  bool fits() const { return size_ <= INT_MAX; }

 private:
  // Sizes stop growing here, far from overflowing.
  static constexpr int64_t kTooLarge = int64_t{1} << 40;

  Mox8u* base_ = nullptr;
  int64_t size_ = 0;
};

// A pointer from a record into its own block. It takes 4 bytes on both targets, so headers and
// reported sizes are the same on both. It counts from its own address and so cannot be copied.
template <class T>
class Offset {
 public:
  Offset() = default;
  Offset(const Offset&) = delete;
  Offset& operator=(const Offset&) = delete;

  Offset& operator=(T* target) {
    distance_ = target ? static_cast<int32_t>(reinterpret_cast<uintptr_t>(target) - address()) : 0;
    return *this;
  }

  T* get() const { return distance_ ? reinterpret_cast<T*>(address() + distance_) : nullptr; }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }

 private:
  uintptr_t address() const { return reinterpret_cast<uintptr_t>(this); }

  int32_t distance_ = 0;
};

}  // namespace mox
