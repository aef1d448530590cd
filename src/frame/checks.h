// The argument checks that most exports begin with:
//   if (const auto error = checkArrays(len, src, dst)) return error;
#pragma once

#include <cstddef>
#include <cstdint>

#include "mox/status.h"
#include "mox/types.h"

namespace mox {

template <class... Pointee>
constexpr bool anyNull(const Pointee*... pointers) {
  return (... || (pointers == nullptr));
}

// The usual order: pointers, then the length.
template <class... Element>
constexpr MoxStatus checkArrays(int64_t len, const Element*... arrays) {
  if (anyNull(arrays...)) return moxStatusNullPointer;
  return len < 1 ? moxStatusBadLength : moxStatusOk;
}

// One of the three values of MoxRoundMode.
constexpr bool isRoundMode(int rndMode) {
  return rndMode >= moxRoundZero && rndMode <= moxRoundNearestAway;
}

// Whether two arrays, neither empty, share a byte: b - a lies in (-bBytes, aBytes), which one
// unsigned comparison tells. Without branches, since the answer is almost always no.
inline bool overlap(const void* a, size_t aBytes, const void* b, size_t bBytes) {
  const auto from = reinterpret_cast<uintptr_t>(a), to = reinterpret_cast<uintptr_t>(b);
  return to - from + (bBytes - 1) < aBytes + bBytes - 1;
}

}  // namespace mox
