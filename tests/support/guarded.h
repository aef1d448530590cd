// Arrays of exactly the stated size, which show any access beyond them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <vector>

namespace mox::test {

// Which end of an array faces an inaccessible page, and how many bytes lie between. A gap thus sets
// the alignment; writes into it are noticed, and under the address sanitizer reads as well.
struct Placement {
  enum Side { AtEnd, AtStart } side = AtEnd;
  size_t gap = 0;
};

inline constexpr Placement kPlacements[] = {
    {Placement::AtEnd, 0}, {Placement::AtStart, 0}, {Placement::AtStart, 1}, {Placement::AtEnd, 8}};

std::ostream& operator<<(std::ostream& out, Placement placement);

class GuardedBytes {
 public:
  // What fresh memory holds.
  static constexpr unsigned char kFill = 0xA5;

  GuardedBytes(size_t bytes, Placement placement);
  GuardedBytes(GuardedBytes&& other) noexcept;
  // Fails the test if a byte around the array has changed.
  ~GuardedBytes();

  unsigned char* data() const { return data_; }
  size_t size() const { return size_; }

  // Whether nothing was written since construction.
  bool untouched() const;

 private:
  size_t size_;
  size_t pagesSize_;
  unsigned char* pages_;
  unsigned char* data_;
};

template <class T>
class Guarded {
 public:
  explicit Guarded(size_t count, Placement placement = {}) : bytes_(count * sizeof(T), placement) {}
  Guarded(const T* values, size_t count, Placement placement = {}) : Guarded(count, placement) {
    if (count) std::memcpy(data(), values, bytes_.size());
  }
  explicit Guarded(const std::vector<T>& values, Placement placement = {})
      : Guarded(values.data(), values.size(), placement) {}

  T* data() const { return reinterpret_cast<T*>(bytes_.data()); }
  operator T*() const { return data(); }
  size_t size() const { return bytes_.size() / sizeof(T); }
  T* begin() const { return data(); }
  T* end() const { return data() + size(); }

  std::vector<T> values() const { return {begin(), end()}; }
  bool untouched() const { return bytes_.untouched(); }

 private:
  GuardedBytes bytes_;
};

}  // namespace mox::test
