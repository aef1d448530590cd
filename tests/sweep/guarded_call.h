// Calls an export with guarded arrays of exactly the given sizes, built from its function type, so
// that a table of records needs one line for each call.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "mox/mox.h"
#include "support/guarded.h"

namespace mox::test::sweep {

// Memory of exactly `bytes`, starting `offset` bytes past a multiple of 64 and ending less than 64
// bytes before an inaccessible page; the bytes between are watched.
inline GuardedBytes carve(size_t bytes, size_t offset) {
  return GuardedBytes(bytes, {Placement::AtEnd, (128 - (bytes + offset) % 64) % 64});
}

// Small values, nonzero and positive, that no filter or transform refuses.
template <class T>
void fillSmall(T* values, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const int value = 1 + static_cast<int>(i * 7 % 5);
    if constexpr (std::is_floating_point_v<T>)
      values[i] = static_cast<T>(value) / 8;
    else if constexpr (std::is_arithmetic_v<T>)
      values[i] = static_cast<T>(value);
    else
      values[i] = {static_cast<decltype(values[i].re)>(value),
                   static_cast<decltype(values[i].im)>(1)};
  }
}

// The record type of calls that take none.
struct NoRecord;

// The arguments of one call. A parameter that points to `State` gets the record; `State**`,
// `stateOut`; a last `Mox8u*` the work buffer or the record memory; any other pointer a new
// guarded array of the next of `counts` elements; an `int` the next of `ints` (0 when they run
// out); any other value 1 (0 for an enumeration).

template <class State>
class GuardedCall {
 public:
  GuardedCall(State* state, State** stateOut, Mox8u* buffer, std::vector<size_t> counts,
              std::vector<int> ints, size_t placement)
      : state_(state),
        stateOut_(stateOut),
        buffer_(buffer),
        counts_(std::move(counts)),
        ints_(std::move(ints)),
        placement_(placement) {}

  // The array of this index, counted over `counts`, is passed as null.
  void setNull(size_t index) { nullIndex_ = index; }
  void setNullState() { state_ = nullptr; }

  // Whether the call left every array as it found it.
  bool unchanged() const {
    for (size_t i = 0; i < arrays_.size(); ++i)
      if (std::memcmp(arrays_[i].data(), before_[i].data(), before_[i].size()) != 0) return false;
    return true;
  }

  template <class... A>
  MoxStatus operator()(MoxStatus(MOX_CALL* function)(A...)) {
    return call(function, std::index_sequence_for<A...>());
  }

 private:
  template <class... A, size_t... Index>
  MoxStatus call(MoxStatus(MOX_CALL* function)(A...), std::index_sequence<Index...>) {
    std::tuple<A...> arguments{next<A, Index + 1 == sizeof...(A)>()...};
    EXPECT_EQ(nextCount_, counts_.size()) << "array sizes left over";
    for (const GuardedBytes& array : arrays_)
      before_.emplace_back(array.data(), array.data() + array.size());
    return std::apply(function, arguments);
  }

  template <class A, bool Last>
  A next() {
    if constexpr (Last && std::is_same_v<A, Mox8u*>) {
      return buffer_;
    } else if constexpr (std::is_same_v<A, State**>) {
      return stateOut_;
    } else if constexpr (std::is_pointer_v<A>) {
      using T = std::remove_cv_t<std::remove_pointer_t<A>>;
      if constexpr (std::is_same_v<T, std::remove_cv_t<State>>) {
        return const_cast<A>(state_);
      } else {
        const size_t count = nextCount_ < counts_.size() ? counts_[nextCount_] : 0;
        ++nextCount_;
        arrays_.emplace_back(count * sizeof(T), kPlacements[placement_++ % std::size(kPlacements)]);
        fillSmall(reinterpret_cast<T*>(arrays_.back().data()), count);
        return nextCount_ - 1 == nullIndex_ ? nullptr : reinterpret_cast<A>(arrays_.back().data());
      }
    } else if constexpr (std::is_same_v<A, int>) {
      return nextInt_ < ints_.size() ? ints_[nextInt_++] : 0;
    } else if constexpr (std::is_enum_v<A>) {
      return A{};
    } else if constexpr (std::is_arithmetic_v<A>) {
      return A(1);
    } else {
      return A{1, 0};
    }
  }

  State* state_;
  State** stateOut_;
  Mox8u* buffer_;
  std::vector<size_t> counts_;
  std::vector<int> ints_;
  size_t placement_;
  size_t nextCount_ = 0;
  size_t nextInt_ = 0;
  size_t nullIndex_ = SIZE_MAX;
  std::vector<GuardedBytes> arrays_;
  std::vector<std::vector<unsigned char>> before_;
};

}  // namespace mox::test::sweep
