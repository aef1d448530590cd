// The fixed 64-tap kernels against the stated grouping of their sums, output by output.
#include <vector>

#include <gtest/gtest.h>

#include "filter/fir/fixed_taps.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// Four partial sums by position mod 4, each in order, joined as (a0 + a2) + (a1 + a3).
float reference(const std::vector<float>& reversed, const float* window) {
  float a[4] = {};
  for (int k = 0; k < 64; ++k) a[k % 4] += reversed[k] * window[k];
  return (a[0] + a[2]) + (a[1] + a[3]);
}

TEST(FixedTaps, GiveEveryOutputOfItsWindow) {
  const auto reversed = uniformSignal<float>(64, -1, 1, 3);
  for (int len : {1, 3, 4, 5, 8, 9, 20, 25, 30, 40, 101}) {
    for (Placement placement : kPlacements) {
      const Guarded<float> taps(reversed);
      const auto x = uniformSignal<float>(len + 63, -4, 4, len);
      const Guarded<float> src(x, placement);
      const Guarded<float> dst(len), decimated((len + 9) / 10);
      firDirect64Taps(taps, src, dst, len);
      firDirect64TapsDown10(taps, src, decimated, len);
      for (int i = 0; i < len; ++i) ASSERT_EQ(dst[i], reference(reversed, x.data() + i)) << i;
      for (int o = 0; 10 * o < len; ++o)
        ASSERT_EQ(decimated[o], reference(reversed, x.data() + 10 * o)) << o;
    }
  }
}

}  // namespace
}  // namespace mox::test
