// Integer lanes widened to double precision.
#pragma once

#include "kernels/vec_convert.h"

namespace mox {

// The lanes stay in a register first: the emulator of the Win32 tests reads 32 bytes for the
// 16-byte memory operand of the widening conversion, past the end of an array.
template <Vector V>
MOX_INLINE Vec<Mox64f, V::kLanes> toDouble(V v) {
  if constexpr (V::kIsPair) {
    return join(toDouble(v.lo), toDouble(v.hi));
  } else {
    asm("" : "+x"(v.raw));
    return convert<Mox64f>(v);
  }
}

}  // namespace mox
