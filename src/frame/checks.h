// The argument checks that most exports begin with:
//   if (const auto error = checkArrays(len, src, dst)) return error;
#pragma once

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

}  // namespace mox
