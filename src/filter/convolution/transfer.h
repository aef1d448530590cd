// What the FFT paths of convolution and correlation share: orders, and the way 16-bit operands
// enter the single-precision transforms and their sums leave them.
#pragma once

#include <cstdint>

#include "mox/convert.h"
#include "mox/types.h"

namespace mox::convolution {

// The smallest p with 2^p >= x, for x >= 1.
inline int ceil2(int64_t x) {
  int p = 0;
  while ((int64_t{1} << p) < x) ++p;
  return p;
}

// Conversions to single precision and back, scaled by 2^-scaleFactor, ties to even, saturated.
struct ScaledTransfer {
  int scaleFactor;
  static void in(const Mox16s* from, Mox32f* to, int64_t count) {
    moxsConvert_16s32f(from, to, static_cast<int>(count));
  }
  void out(const Mox32f* from, Mox16s* to, int64_t count) const {
    moxsConvert_32f16s_Sfs(from, to, static_cast<int>(count), moxRoundNearestEven, scaleFactor);
  }
};

}  // namespace mox::convolution
