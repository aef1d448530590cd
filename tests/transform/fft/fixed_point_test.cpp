/*
 * Pins the fixed-point steps of the integer FFT to exact integers, so a change in rounding shows
 * up at once. The steps feed each other: the sine table yields the twiddles that split and unsplit
 * use, and the swap list drives the bit reversal. Table factors are scaled by 16384, so 16384
 * stands for 1 and 11585 for the sine of 45 degrees.
 */
#include "transform/fft/fixed_point.h"

#include <gtest/gtest.h>

#include <vector>

namespace mox::test {
namespace {

using Z = FixedComplex<Mox32s>;

std::vector<Mox16s> narrowed(std::vector<Mox32s> values, int sf) {
  std::vector<Mox16s> out(values.size());
  ownsScale_32s16s_Sfs(values.data(), out.data(), static_cast<int>(values.size()), sf);
  return out;
}

TEST(FixedPointFFT, NarrowingRoundsTiesUpwardAndSaturatesExactly) {
  // Halves go up, not away from zero: 1.5 becomes 2 and 2.5 becomes 3, but -1.5 becomes -1 and
  // -2.5 becomes -2.
  EXPECT_EQ(narrowed({3, 5, -3, -5}, 1), (std::vector<Mox16s>{2, 3, -1, -2}));
  EXPECT_EQ(narrowed({40000, -40000}, 0), (std::vector<Mox16s>{32767, -32768}));
  EXPECT_EQ(narrowed({100, 10000, -9000}, -2), (std::vector<Mox16s>{400, 32767, -32768}));
  // Shifts above 31 act like 31. 2^30 / 2^31 is 0.5 and gives 1 even for sf 32, where the true
  // quotient 0.25 would give 0.
  for (const int sf : {31, 32, 1000, INT32_MAX})
    EXPECT_EQ(narrowed({1073741824, -1073741824, -1073741825}, sf),
              (std::vector<Mox16s>{1, 0, -1}));
  // The rounding term and the shift do not wrap.
  EXPECT_EQ(narrowed({2147483647}, 1), std::vector<Mox16s>{32767});
  EXPECT_EQ(narrowed({1, -1, 0}, INT32_MIN), (std::vector<Mox16s>{32767, -32768, 0}));
  std::vector<Mox32s> halves = {1, -1, 3, -3, 1000, -1000, 1 << 30};
  // Unlike the narrowing, this rounds down: 1000 gives 707, and -1000 gives -708 rather than -707.
  ownsFFTFixMulHalfSqrt2(halves.data(), static_cast<int>(halves.size()));
  EXPECT_EQ(halves, (std::vector<Mox32s>{0, -1, 2, -3, 707, -708, 23170 << 15}));
}

TEST(FixedPointFFT, TablesAreAsListed) {
  alignas(64) Mox8u scratch[128];
  const Mox16s* sines = ownsFFTInitSinTable_16s(3, scratch);
  EXPECT_EQ(sines[0], 0);
  EXPECT_EQ(sines[1], 11585);
  EXPECT_EQ(sines[2], 16384);
  Mox16s rotations[32];
  ownsFFTInitTwiddles_16s(3, sines, 3, rotations);
  // Each group of four is c, s, -s, c for an angle of k * 45 degrees. For k = 1 that is 11585,
  // 11585, -11585, 11585.
  const std::vector<Mox16s> expected = {
      16384, 0,      0,     16384,  11585,  11585,  -11585, 11585,  0,      16384,  -16384,
      0,     -11585, 11585, -11585, -11585, -16384, 0,      0,      -16384, -11585, -11585,
      11585, -11585, 0,     -16384, 16384,  0,      11585,  -11585, 11585,  11585};
  EXPECT_EQ(std::vector<Mox16s>(rotations, rotations + 32), expected);
  Mox32s list[16] = {};
  ownsFFTInitSwapPairs(5, list);
  EXPECT_EQ(std::vector<Mox32s>(list, list + 9),
            (std::vector<Mox32s>{4, 16, 12, 24, 0, 28, 20, 8, 0}));
  std::vector<Mox32s> order(32);
  for (int i = 0; i < 32; ++i) order[i] = i;
  ownsFFTFixBitReverse(order.data(), 5, list);
  for (int i = 0; i < 32; ++i) {
    // Mirrors the five index bits: i = 6 (00110) gives 8 + 4 = 12 (01100), so slot 12 must hold 6.
    const int reversed = (i & 1) << 4 | (i & 2) << 2 | (i & 4) | (i & 8) >> 2 | (i & 16) >> 4;
    EXPECT_EQ(order[reversed], i);
  }
}

TEST(FixedPointFFT, KernelGivesTheBitReversedDft) {
  Z x[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  ownsFFTFixKernel_C(x, 4, 1, nullptr);
  // The outputs stand in the order 0, 2, 1, 3: slot 1 holds the second harmonic -4-4i, and slot 2
  // the first, -8. Direction -1 below exchanges the values of slots 2 and 3.
  EXPECT_EQ(
      (std::vector<Mox32s>{x[0].re, x[0].im, x[1].re, x[1].im, x[2].re, x[2].im, x[3].re, x[3].im}),
      (std::vector<Mox32s>{16, 20, -4, -4, -8, 0, 0, -8}));
  Z y[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  ownsFFTFixKernel_C(y, 4, -1, nullptr);
  EXPECT_EQ(y[2].re, 0);
  EXPECT_EQ(y[2].im, -8);
  EXPECT_EQ(y[3].re, -8);
  EXPECT_EQ(y[3].im, 0);
  Z impulse[8] = {};
  impulse[1] = {1 << 20, 0};
  ownsFFTFixKernel_C(impulse, 8, 1, nullptr);
  // This is 2^20 * 11585 / 16384, the impulse height times the table's sine of 45 degrees.
  const Mox32s c = 64 * 11585;
  const std::vector<Mox32s> expected = {1 << 20, 0,  -(1 << 20), 0, 0,  -(1 << 20), 0, 1 << 20,
                                        c,       -c, -c,         c, -c, -c,         c, c};
  std::vector<Mox32s> got;
  for (const Z& z : impulse) got.insert(got.end(), {z.re, z.im});
  EXPECT_EQ(got, expected);
}

TEST(FixedPointFFT, SplitAndUnsplitAsListed) {
  alignas(64) Mox8u scratch[128];
  const Mox16s* sines = ownsFFTInitSinTable_16s(3, scratch);
  Mox16s table[32];
  ownsFFTInitTwiddles_16s(3, sines, 3, table);
  Z z[4] = {{0, 65536}, {0, 65536}, {0, 65536}, {0, 65536}};
  ownsFFTFixSplit_R(z, 4, table);
  EXPECT_EQ(z[1].re, 46340);
  EXPECT_EQ(z[1].im, -46340);
  EXPECT_EQ(z[2].re, 0);
  EXPECT_EQ(z[2].im, -65536);
  EXPECT_EQ(z[3].re, -46340);
  EXPECT_EQ(z[3].im, -46340);
  Z w[4] = {{0, 131072}, {46341, -46341}, {0, -65536}, {-46341, -46341}};
  ownsFFTFixUnsplit_R(w, 4, table);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(w[k].re, 0);
  // Slots 1 and 3 come out 3 below 131072, while slot 2 is exact; the loss is part of the expected
  // result.
  EXPECT_EQ(w[1].im, 131072 - 3);
  EXPECT_EQ(w[2].im, 131072);
  EXPECT_EQ(w[3].im, 131072 - 3);
}

}  // namespace
}  // namespace mox::test
