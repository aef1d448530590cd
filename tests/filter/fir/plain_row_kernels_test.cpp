// The plain-row kernels for 16-bit taps against wrapped exact sums, scaled with ties to even and
// saturated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "filter/fir/plain_row_kernels.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// sum * 2^shift, the shift clamped to [-31, 31], ties to even, saturated to 16 bits.
Mox16s scaled(int32_t sum, int64_t shift) {
  // A 32-bit sum times 2^31 is at most 2^62 in magnitude, so the clamp keeps the product below
  // within 64 bits. At 31 left, a nonzero sum already saturates.
  const int s = static_cast<int>(std::clamp<int64_t>(shift, -31, 31));
  int64_t v = sum;
  if (s > 0) v *= int64_t{1} << s;
  if (s < 0) {
    // The remainder is made non-negative so that the division rounds down for negative sums too.
    // For -3 at shift -1, unit is 2, low is 1 and v becomes -2, an even tie that stays; -1 gives v
    // = -1, which is odd and moves up to 0.
    const int64_t unit = int64_t{1} << -s, low = ((v % unit) + unit) % unit;
    v = (v - low) / unit;
    if (2 * low > unit || (2 * low == unit && (v & 1))) ++v;
  }
  return static_cast<Mox16s>(std::clamp<int64_t>(v, -32768, 32767));
}

// Output n of the signal x (zeros before it) through the natural taps, wrapped to 32 bits.
int32_t wrappedSum(const std::vector<Mox16s>& taps, const std::vector<Mox16s>& x, int n) {
  // Unsigned addition wraps by definition, where a signed overflow would be undefined. Each 16-bit
  // product fits in 32 bits.
  uint32_t sum = 0;
  for (size_t k = 0; k < taps.size(); ++k)
    if (n - int(k) >= 0) sum += uint32_t(int32_t{taps[k]} * x[n - k]);
  return static_cast<int32_t>(sum);
}

TEST(PlainRowKernels, BlocksContinueOneSignal) {
  for (const int L : {1, 3, 4, 5, 16, 17, 33}) {
    const auto taps = randomSignal<Mox16s>(L, L);
    std::vector<Mox16s> row(taps.rbegin(), taps.rend());
    const int total = 300;
    const auto x = randomSignal<Mox16s>(total, L + 1);
    for (const int scaleFactor : {-3, 0, 14, 40}) {
      // History of L samples plus L rounded up to a multiple of 4: 13 for L = 5.
      const Guarded<Mox16s> line(L + ((L + 3) & ~3));
      std::fill(line.begin(), line.end(), Mox16s{0});
      PlainRowFilter filter{line, L, 2, row.data(), 0};
      int done = 0;
      // Blocks shorter than, equal to and longer than the taps; expected values index the whole
      // signal, so history must carry over between calls.
      for (const int n : {1, 2, L, 7, L + 9, 64, 3}) {
        const int count = std::min(n, total - done);
        const Guarded<Mox16s> src(x.data() + done, count), dst(count);
        plainRowBlock(filter, src, dst, count, scaleFactor);
        for (int m = 0; m < count; ++m)
          ASSERT_EQ(dst[m], scaled(wrappedSum(taps, x, done + m), 2 - scaleFactor))
              << L << " " << scaleFactor << " " << done + m;
        EXPECT_EQ(filter.index, 0);
        done += count;
      }
    }
  }
}

TEST(PlainRowKernels, SingleStepsWrapTheirIndex) {
  for (const int L : {1, 2, 9, 24}) {
    const auto taps = randomSignal<Mox16s>(L, 7 * L);
    std::vector<Mox16s> row(taps.rbegin(), taps.rend());
    // More than three times L samples, so the index passes its end at least three times.
    const auto x = randomSignal<Mox16s>(3 * L + 5, L);
    const Guarded<Mox16s> line(2 * L);
    std::fill(line.begin(), line.end(), Mox16s{0});
    PlainRowFilter filter{line, L, 0, row.data(), 0};
    for (int n = 0; n < int(x.size()); ++n) {
      ASSERT_EQ(plainRowOne(filter, x[n], 9), scaled(wrappedSum(taps, x, n), -9)) << L << " " << n;
      ASSERT_EQ(filter.index, (n + 1) % L);
    }
  }
}

TEST(PlainRowKernels, RoundHalvesToEven) {
  const Mox16s tap = 1;
  // Halved, these are 1.5, 0.5, -0.5 and -1.5.
  const Mox16s samples[] = {3, 1, -1, -3}, expected[] = {2, 0, 0, -2};
  Mox16s line[1 + 4] = {};
  PlainRowFilter filter{line, 1, 0, &tap, 0};
  Mox16s dst[4];
  plainRowBlock(filter, samples, dst, 4, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dst[i], expected[i]) << i;
}

}  // namespace
}  // namespace mox::test
