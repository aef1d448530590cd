// The fills that a constant or a scale factor makes exact: all zeros, or a copy of the source.
#pragma once

#include "vector/basics/bytes.h"

namespace mox {

// All bits zero: +0.0 for floating point, 0 for integers. len counts elements.
template <class T>
void fillZeros(T* dst, size_t len) {
  ownsZero_8u(dst, len * sizeof(T));
}

// A bit copy, signalling NaNs and subnormals included. Nothing is done when src is dst.
template <class T>
void copyBits(const T* src, T* dst, size_t len) {
  if (src != dst) ownsCopy_8u(src, dst, len * sizeof(T));
}

}  // namespace mox
