// The stateless single-sample forms with integer taps, against sums wrapped modulo 2^32 and scaled
// exactly.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "mox/fir.h"
#include "mox/fir_integer.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// The exact value of sum * 2^shift (shift clamped to [-31, 31]), ties to even, saturated.
Mox16s reference(uint32_t wrapped, int64_t shift) {
  // Clamping first keeps the narrowing to int in range, as INT_MAX - INT_MIN is 2^32 - 1. It can
  // also change a result: INT_MIN at a shift of -32 would be -0.5 and round to 0, but at -31 it is
  // -1.
  const int s = static_cast<int>(std::clamp<int64_t>(shift, -31, 31));
  // The cast reads the wrapped sum as signed, so 0x80000000 becomes -2^31. A 32-bit integer fits
  // the mantissa and scaling by a power of two is exact, so the one rounding happens in nearbyint.
  const long double v = std::ldexp(static_cast<long double>(static_cast<int32_t>(wrapped)), s);
  // nearbyint follows the current rounding mode, which is ties to even by default. Clamping has to
  // come before the cast to 16 bits, because converting an out-of-range floating value to an
  // integer is undefined.
  const long double r = std::clamp(std::nearbyint(v), -32768.0L, 32767.0L);
  return static_cast<Mox16s>(r);
}

// Steps through x with the three real and complex forms, out of place or in place, and compares
// every output with the convolution of the inputs so far.
TEST(IntegerTapsFirOne, MatchesTheWrappedConvolution) {
  Random random(7);
  for (int L : {1, 2, 5, 17, 40}) {
    for (bool inPlace : {false, true}) {
      std::vector<Mox32s> taps32(L);
      std::vector<Mox16s> taps16(L);
      std::vector<Mox32sc> tapsC(L);
      for (int j = 0; j < L; ++j) {
        // Large taps make the products wrap.
        taps32[j] = static_cast<Mox32s>(random.bits());
        taps16[j] = static_cast<Mox16s>(random.bits());
        tapsC[j] = {static_cast<Mox32s>(random.bits()), static_cast<Mox32s>(random.bits() >> 44)};
      }
      // Enough samples to cover the start, where fewer than L inputs exist, and to take the delay
      // index round at least three times: L = 5 gives 20 samples and four rounds.
      const int n = 3 * L + 5;
      std::vector<Mox16s> x(n);
      std::vector<Mox16sc> xc(n);
      for (int i = 0; i < n; ++i) {
        x[i] = static_cast<Mox16s>(random.bits());
        xc[i] = {static_cast<Mox16s>(random.bits()), static_cast<Mox16s>(random.bits())};
      }
      const Guarded<Mox32s> g32(taps32);
      const Guarded<Mox16s> g16(taps16);
      const Guarded<Mox32sc> gC(tapsC);
      // Each delay line holds 2 * L samples for L taps. The zeros stand for the inputs before
      // x[0], which is why the reference sum can stop at j <= i.
      const Guarded<Mox16s> line32(std::vector<Mox16s>(2 * L)), line16(std::vector<Mox16s>(2 * L));
      const Guarded<Mox16sc> lineC(std::vector<Mox16sc>(2 * L));
      // Each form keeps its own index next to its own line. Both carry the history from call to
      // call, so neither may be reset or shared inside the sample loop.
      int i32 = 0, i16 = 0, iC = 0;
      const int tapsFactor = static_cast<int>(random.below(40)) - 20;
      for (int i = 0; i < n; ++i) {
        // A new scale factor for each sample shows that scaling touches the output and not the
        // stored history. With tapsFactor in -20..19 and this in -25..24, the shift runs from -44
        // to 44 and so passes the clamp at both ends.
        const int scaleFactor = static_cast<int>(random.below(50)) - 25;
        uint32_t s32 = 0, s16 = 0, re = 0, im = 0;
        for (int j = 0; j < L && j <= i; ++j) {
          // Unsigned arithmetic makes the wrap well defined, where signed overflow would not be.
          // Negative samples still work modulo 2^32: x = -1 becomes 0xFFFFFFFF, and times 3 gives
          // 0xFFFFFFFD, which reads back as -3.
          s32 += static_cast<uint32_t>(taps32[j]) * static_cast<uint32_t>(x[i - j]);
          s16 += static_cast<uint32_t>(taps16[j]) * static_cast<uint32_t>(x[i - j]);
          const auto tr = static_cast<uint32_t>(tapsC[j].re),
                     ti = static_cast<uint32_t>(tapsC[j].im);
          const auto xr = static_cast<uint32_t>(xc[i - j].re),
                     xi = static_cast<uint32_t>(xc[i - j].im);
          // The complex product is formed modulo 2^32 as well, so a difference that goes below
          // zero wraps and is read as signed in reference().
          re += tr * xr - ti * xi;
          im += tr * xi + ti * xr;
        }
        // The in-place calls read their input from these cells and overwrite it with the output,
        // so the cells must be loaded again for every sample.
        Mox16s y32 = x[i], y16 = x[i];
        Mox16sc yC = xc[i];
        if (inPlace) {
          ASSERT_EQ(
              moxsFIROne32s_Direct_16s_ISfs(&y32, g32, L, tapsFactor, line32, &i32, scaleFactor),
              moxStatusOk);
          ASSERT_EQ(moxsFIROne_Direct_16s_ISfs(&y16, g16, L, line16, &i16, scaleFactor),
                    moxStatusOk);
          ASSERT_EQ(
              moxsFIROne32sc_Direct_16sc_ISfs(&yC, gC, L, tapsFactor, lineC, &iC, scaleFactor),
              moxStatusOk);
        } else {
          ASSERT_EQ(moxsFIROne32s_Direct_16s_Sfs(x[i], &y32, g32, L, tapsFactor, line32, &i32,
                                                 scaleFactor),
                    moxStatusOk);
          ASSERT_EQ(moxsFIROne_Direct_16s_Sfs(x[i], &y16, g16, L, line16, &i16, scaleFactor),
                    moxStatusOk);
          ASSERT_EQ(moxsFIROne32sc_Direct_16sc_Sfs(xc[i], &yC, gC, L, tapsFactor, lineC, &iC,
                                                   scaleFactor),
                    moxStatusOk);
        }
        const int64_t shift = int64_t{tapsFactor} - scaleFactor;
        ASSERT_EQ(y32, reference(s32, shift)) << L << " " << i;
        // The 16-bit taps are Q15 and take no taps factor, so a fixed -15 replaces it. A sum of
        // 49152 with scale factor 0 is 1.5 and gives 2.
        ASSERT_EQ(y16, reference(s16, -15 - int64_t{scaleFactor})) << L << " " << i;
        ASSERT_EQ(yC.re, reference(re, shift)) << L << " " << i;
        ASSERT_EQ(yC.im, reference(im, shift)) << L << " " << i;
        // The index moves up by one per sample and returns to 0 after L - 1. With L = 1 it stays
        // at 0.
        ASSERT_EQ(i32, (i + 1) % L);
      }
    }
  }
}

// One tap and one sample, so that the sum is tap * x: rounding, saturation and the clamped shift.
TEST(IntegerTapsFirOne, ScalesRoundsAndSaturates) {
  // The expected value is tap * x * 2^(tapsFactor - scaleFactor), rounded and then saturated.
  struct Case {
    Mox32s tap;
    Mox16s x;
    int tapsFactor, scaleFactor;
    Mox16s expected;
  };
  // For {3, 1, 0, 1} the shift is -1 and 1.5 rounds to 2. In the INT_MAX case, adding half of 2^31
  // in 32 bits before shifting would overflow. For 0x40000000 * 2 the true sum 2^31 would saturate
  // upwards, so the expected -32768 proves that the wrap comes first.
  const Case cases[] = {
      {1, 1, 0, 1, 0},                  // one half to even
      {3, 1, 0, 1, 2},                  // one and a half to even
      {5, 1, 0, 1, 2},                  // two and a half to even
      {-3, 1, 0, 1, -2},                //
      {7, 1, 0, 2, 2},                  // 1.75
      {4096, 1, 20, 0, 32767},          // the left shift saturates and drops nothing
      {-4096, 1, 20, 0, -32768},        //
      {1, 1, INT_MAX, INT_MIN, 32767},  // the shift is formed in 64 bits and clamped
      {-1, 1, INT_MIN, INT_MAX, 0},     // -2^-31 rounds to 0
      {INT_MAX, 1, -31, 0, 1},          // (2^31 - 1) / 2^31 rounds up without wrapping
      {INT_MIN, 1, -31, 0, -1},         //
      {INT_MIN, 1, -32, 0, -1},         // clamped to -31
      {0x40000000, 2, 0, 0, -32768},    // the sum wraps to -2^31 before scaling
      {100, 3, 0, 0, 300},
  };
  for (const Case& c : cases) {
    Mox16s line[2] = {};
    int index = 0;
    Mox16s y = 0;
    ASSERT_EQ(
        moxsFIROne32s_Direct_16s_Sfs(c.x, &y, &c.tap, 1, c.tapsFactor, line, &index, c.scaleFactor),
        moxStatusOk);
    EXPECT_EQ(y, c.expected) << c.tap << " " << c.tapsFactor << " " << c.scaleFactor;
    // With one tap the index wraps straight back to 0, and both cells of the line end up holding
    // the new sample.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(line[0], c.x);
    EXPECT_EQ(line[1], c.x);
  }
  // Q15 taps: a sum of 16384 is one half, 49152 one and a half.
  for (auto [x, scaleFactor, expected] : {std::tuple{1, 0, 0},
                                          {3, 0, 2},
                                          {2, 0, 1},
                                          {1, -1, 1},
                                          {1, -16, 32767},
                                          {-2, -16, -32768}}) {
    // The tap is one half in Q15. With x = 1 and scale factor -16 the shift is +1, so 16384
    // becomes 32768, one past the largest output, and saturates to 32767.
    const Mox16s tap = 16384;
    Mox16s line[2] = {}, y = static_cast<Mox16s>(x);
    int index = 0;
    ASSERT_EQ(moxsFIROne_Direct_16s_ISfs(&y, &tap, 1, line, &index, scaleFactor), moxStatusOk);
    EXPECT_EQ(y, expected) << x << " " << scaleFactor;
  }
}

// Each row holds one fault, or two where the order of the checks matters, and runs through all
// three tap formats. After every call the outputs, lines and index must be as they were.
TEST(IntegerTapsFirOne, RefusesBadArgumentsInOrderAndWritesNothing) {
  const Guarded<Mox32s> taps32(std::vector<Mox32s>{1, 2});
  const Guarded<Mox16s> taps16(std::vector<Mox16s>{1, 2});
  const Guarded<Mox32sc> tapsC(std::vector<Mox32sc>{{1, 2}, {3, 4}});
  // Four cells are the 2 * L that two taps need. The nines are a marker: a refused call that
  // stored the sample 5 in the line would replace one.
  const Guarded<Mox16s> line(std::vector<Mox16s>(4, 9)), dst(1);
  const Guarded<Mox16sc> lineC(std::vector<Mox16sc>(4, {9, 9})), dstC(1);
  const Guarded<int> index(std::vector<int>{1});
  int* const noIndex = nullptr;
  struct Case {
    const Mox32s* taps;
    int tapsLen, index;
    Mox16s *dst, *line;
    int* pIndex;
    // Two columns are needed because the check order differs. The Q15 form tests every pointer
    // before the length, while the 32-bit forms test the length before the line and the index
    // pointer. A zero length with a null line therefore gives a different status in each.
    MoxStatus expected16, expected32;  // moxsFIROne_Direct_16s_Sfs, then the 32-bit taps forms
  };
  // For two taps the valid indices are 0 and 1, so 2 and -1 are the nearest values outside the
  // range.
  const Case cases[] = {
      {taps32, 2, 1, nullptr, line, index, moxStatusNullPointer, moxStatusNullPointer},
      {nullptr, 2, 1, dst, line, index, moxStatusNullPointer, moxStatusNullPointer},
      {taps32, 0, 1, dst, nullptr, index, moxStatusNullPointer, moxStatusBadTapsLength},
      {taps32, 0, 1, dst, line, noIndex, moxStatusNullPointer, moxStatusBadTapsLength},
      {taps32, 0, 1, dst, line, index, moxStatusBadTapsLength, moxStatusBadTapsLength},
      {taps32, 2, 1, dst, nullptr, index, moxStatusNullPointer, moxStatusNullPointer},
      {taps32, 2, 1, dst, line, noIndex, moxStatusNullPointer, moxStatusNullPointer},
      {taps32, 2, 2, dst, line, index, moxStatusBadDelayIndex, moxStatusBadDelayIndex},
      {taps32, 2, -1, dst, line, index, moxStatusBadDelayIndex, moxStatusBadDelayIndex},
  };
  for (const Case& c : cases) {
    if (c.pIndex) *c.pIndex = c.index;
    // A null taps or dst or line in the row becomes null for the other sample types too, so one
    // row describes the same fault for all forms.
    const Mox16s* t16 = c.taps ? taps16.data() : nullptr;
    const Mox32sc* tC = c.taps ? tapsC.data() : nullptr;
    Mox16sc* dC = c.dst ? dstC.data() : nullptr;
    Mox16sc* lC = c.line ? lineC.data() : nullptr;
    EXPECT_EQ(moxsFIROne_Direct_16s_Sfs(5, c.dst, t16, c.tapsLen, c.line, c.pIndex, 0),
              c.expected16);
    EXPECT_EQ(moxsFIROne32s_Direct_16s_Sfs(5, c.dst, c.taps, c.tapsLen, 0, c.line, c.pIndex, 0),
              c.expected32);
    EXPECT_EQ(moxsFIROne32sc_Direct_16sc_Sfs({5, 5}, dC, tC, c.tapsLen, 0, lC, c.pIndex, 0),
              c.expected32);
    Mox16s v = 5;
    Mox16sc vc{5, 5};
    // The in-place forms have no separate destination, so the row with a null dst has no meaning
    // for them. Their own null cell is tested after the loop.
    if (c.dst) {
      EXPECT_EQ(moxsFIROne_Direct_16s_ISfs(&v, t16, c.tapsLen, c.line, c.pIndex, 0), c.expected16);
      EXPECT_EQ(moxsFIROne32s_Direct_16s_ISfs(&v, c.taps, c.tapsLen, 0, c.line, c.pIndex, 0),
                c.expected32);
      EXPECT_EQ(moxsFIROne32sc_Direct_16sc_ISfs(&vc, tC, c.tapsLen, 0, lC, c.pIndex, 0),
                c.expected32);
    }
    EXPECT_EQ(v, 5);
    EXPECT_EQ(vc.re, 5);
    EXPECT_TRUE(dst.untouched() && dstC.untouched());
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](Mox16s s) { return s == 9; }));
    EXPECT_TRUE(std::all_of(lineC.begin(), lineC.end(), [](Mox16sc s) { return s.re == 9; }));
    if (c.pIndex) {
      EXPECT_EQ(*c.pIndex, c.index);
    }
  }
  // The in-place forms test their cell first.
  EXPECT_EQ(moxsFIROne_Direct_16s_ISfs(nullptr, taps16, 0, line, index, 0), moxStatusNullPointer);
  // The taps length is 0 here too, so a null pointer status shows that the cell is tested before
  // the length.
  EXPECT_EQ(moxsFIROne32s_Direct_16s_ISfs(nullptr, taps32, 0, 0, line, index, 0),
            moxStatusNullPointer);
  EXPECT_EQ(moxsFIROne32sc_Direct_16sc_ISfs(nullptr, tapsC, 0, 0, lineC, index, 0),
            moxStatusNullPointer);
}

// Blocks of the 32-bit taps forms continue the single-sample steps: a signal cut into calls of
// many sizes, in place and not, from any index, gives the convolution of the whole.
TEST(IntegerTapsFirBlock, ContinuesTheWrappedConvolution) {
  Random random(9);
  for (int L : {1, 3, 8, 9, 33}) {
    std::vector<Mox32s> taps(L);
    std::vector<Mox32sc> tapsC(L);
    for (int j = 0; j < L; ++j) {
      taps[j] = static_cast<Mox32s>(random.bits());
      tapsC[j] = {static_cast<Mox32s>(random.bits()), static_cast<Mox32s>(random.bits())};
    }
    const int n = 300;
    std::vector<Mox16s> x(n);
    std::vector<Mox16sc> xc(n);
    for (int i = 0; i < n; ++i) {
      x[i] = static_cast<Mox16s>(random.bits());
      xc[i] = {static_cast<Mox16s>(random.bits()), static_cast<Mox16s>(random.bits())};
    }
    const Guarded<Mox32s> g32(taps);
    const Guarded<Mox32sc> gC(tapsC);
    const Guarded<Mox16s> line(std::vector<Mox16s>(2 * L));
    const Guarded<Mox16sc> lineC(std::vector<Mox16sc>(2 * L));
    // Any start below L is valid, and as the line is all zeros it does not affect the outputs.
    // Both forms start from the same index so that the two can be compared at the end.
    int index = random.below(L), indexC = index;
    const int tapsFactor = random.below(30) - 15;
    for (int done = 0, piece = 0; done < n; ++piece) {
      // The sizes run 1, 7, 100, 13 and repeat; the last call is cut to 50 to end at 300. Odd
      // pieces run in place, so those calls have 7 or 13 samples, and the others 1, 100 or the
      // rest.
      const int count = std::min(n - done, std::vector<int>{1, 7, 100, 13}[piece % 4]);
      const int scaleFactor = random.below(40) - 20;
      const bool inPlace = piece % 2;
      // The in-place calls overwrite src, while the reference reads x for this piece and later
      // ones, so x itself must not be handed to them.
      const Guarded<Mox16s> src(x.data() + done, count), dst(count);
      const Guarded<Mox16sc> srcC(xc.data() + done, count), dstC(count);
      if (inPlace) {
        ASSERT_EQ(
            moxsFIR32s_Direct_16s_ISfs(src, count, g32, L, tapsFactor, line, &index, scaleFactor),
            moxStatusOk);
        ASSERT_EQ(moxsFIR32sc_Direct_16sc_ISfs(srcC, count, gC, L, tapsFactor, lineC, &indexC,
                                               scaleFactor),
                  moxStatusOk);
      } else {
        ASSERT_EQ(moxsFIR32s_Direct_16s_Sfs(src, dst, count, g32, L, tapsFactor, line, &index,
                                            scaleFactor),
                  moxStatusOk);
        ASSERT_EQ(moxsFIR32sc_Direct_16sc_Sfs(srcC, dstC, count, gC, L, tapsFactor, lineC, &indexC,
                                              scaleFactor),
                  moxStatusOk);
      }
      for (int m = 0; m < count; ++m) {
        // i counts from the start of the whole signal, so the sum reaches back into earlier
        // pieces. It matches only if the line and index carried their last L - 1 inputs across the
        // calls.
        const int i = done + m;
        uint32_t sum = 0, re = 0, im = 0;
        for (int j = 0; j < L && j <= i; ++j) {
          sum += static_cast<uint32_t>(taps[j]) * static_cast<uint32_t>(x[i - j]);
          const auto tr = static_cast<uint32_t>(tapsC[j].re),
                     ti = static_cast<uint32_t>(tapsC[j].im);
          const auto xr = static_cast<uint32_t>(xc[i - j].re),
                     xi = static_cast<uint32_t>(xc[i - j].im);
          re += tr * xr - ti * xi;
          im += tr * xi + ti * xr;
        }
        const int64_t shift = int64_t{tapsFactor} - scaleFactor;
        ASSERT_EQ((inPlace ? src : dst)[m], reference(sum, shift)) << L << " " << i;
        const Mox16sc y = (inPlace ? srcC : dstC)[m];
        ASSERT_EQ(y.re, reference(re, shift)) << L << " " << i;
        ASSERT_EQ(y.im, reference(im, shift)) << L << " " << i;
      }
      done += count;
    }
    EXPECT_EQ(index, indexC);
  }
}

// Q15 taps on a newest-first line: the history from the index, the last element unused.
TEST(IntegerTapsFirBlock, Q15TakesAndGivesANewestFirstLine) {
  Random random(4);
  for (int L : {1, 4, 9, 40}) {
    for (bool inPlace : {false, true}) {
      std::vector<Mox16s> taps(L);
      for (auto& t : taps) t = static_cast<Mox16s>(random.bits());
      // This is -1 in Q15, the one 16-bit value whose negation does not fit in 16 bits.
      taps[0] = -32768;  // used whole
      const int index = random.below(L);
      // The newest past sample is at line[index] and the oldest at line[index + L - 2]. With L = 4
      // and index = 2 the line has six cells: 2 to 4 are history and 5 is the unused one.
      std::vector<Mox16s> line(index + L);
      for (auto& s : line) s = static_cast<Mox16s>(random.bits());
      // The signal: the history oldest first, then the block.
      std::vector<Mox16s> x;
      // Reading the history backwards puts it in time order. With L = 1 nothing is pushed and x is
      // just the block.
      for (int k = L - 2; k >= 0; --k) x.push_back(line[index + k]);
      const int n = 50;
      std::vector<Mox16s> block(n);
      for (auto& s : block) s = static_cast<Mox16s>(random.bits());
      x.insert(x.end(), block.begin(), block.end());
      const Guarded<Mox16s> gLine(line), src(block), dst(n), gTaps(taps);
      int i = index;
      const int scaleFactor = random.below(10) - 5;
      if (inPlace)
        ASSERT_EQ(moxsFIR_Direct_16s_ISfs(src, n, gTaps, L, gLine, &i, scaleFactor), moxStatusOk);
      else
        ASSERT_EQ(moxsFIR_Direct_16s_Sfs(src, dst, n, gTaps, L, gLine, &i, scaleFactor),
                  moxStatusOk);
      for (int m = 0; m < n; ++m) {
        uint32_t sum = 0;
        // x[m + L - 1] is block[m], because L - 1 history samples precede it. The product is at
        // most 2^30 in size and fits an int; the sum may not, so it is kept unsigned.
        for (int j = 0; j < L; ++j) sum += static_cast<uint32_t>(taps[j] * x[m + L - 1 - j]);
        ASSERT_EQ((inPlace ? src : dst)[m], reference(sum, -15 - int64_t{scaleFactor}))
            << L << " " << m;
      }
      // The call moves the history to the front of the line and returns index 0. The line then
      // holds the last L inputs, newest first. This check needs n >= L, which 50 against 40
      // satisfies; a shorter block would leave older history in the line.
      EXPECT_EQ(i, 0);
      for (int k = 0; k < L; ++k) EXPECT_EQ(gLine[k], block[n - 1 - k]);
    }
  }
  // One tap of one half: 3 and 5 give 2, -3 gives -2.
  const Mox16s half = 16384, src[3] = {3, 5, -3};
  Mox16s dst[3], line[1] = {0};
  int index = 0;
  ASSERT_EQ(moxsFIR_Direct_16s_Sfs(src, dst, 3, &half, 1, line, &index, 0), moxStatusOk);
  EXPECT_EQ(dst[0], 2);
  EXPECT_EQ(dst[1], 2);
  EXPECT_EQ(dst[2], -2);
}

// Successive calls repair the earliest fault and leave later ones in place, so each status shows
// which check comes next. For the 32-bit form the order is src, block length, taps, taps length,
// index pointer.
TEST(IntegerTapsFirBlock, RefusesBadArgumentsInOrderAndWritesNothing) {
  const Guarded<Mox32s> taps32(std::vector<Mox32s>{1, 2});
  const Guarded<Mox16s> taps16(std::vector<Mox16s>{1, 2});
  const Guarded<Mox16s> src(std::vector<Mox16s>{1, 2}), dst(2), line(std::vector<Mox16s>(4, 9));
  int index = 1, badIndex = 2;
  int* noIndex = nullptr;
  EXPECT_EQ(moxsFIR32s_Direct_16s_Sfs(nullptr, dst, 0, nullptr, 0, 0, nullptr, noIndex, 0),
            moxStatusNullPointer);
  EXPECT_EQ(moxsFIR32s_Direct_16s_Sfs(src, dst, 0, nullptr, 0, 0, nullptr, noIndex, 0),
            moxStatusBadLength);
  EXPECT_EQ(moxsFIR32s_Direct_16s_Sfs(src, dst, 2, nullptr, 0, 0, nullptr, noIndex, 0),
            moxStatusNullPointer);
  EXPECT_EQ(moxsFIR32s_Direct_16s_Sfs(src, dst, 2, taps32, 0, 0, nullptr, noIndex, 0),
            moxStatusBadTapsLength);
  EXPECT_EQ(moxsFIR32s_Direct_16s_Sfs(src, dst, 2, taps32, 2, 0, line, noIndex, 0),
            moxStatusNullPointer);
  EXPECT_EQ(moxsFIR32s_Direct_16s_ISfs(dst, 2, taps32, 2, 0, line, &badIndex, 0),
            moxStatusBadDelayIndex);
  // The Q15 forms test every pointer first.
  EXPECT_EQ(moxsFIR_Direct_16s_Sfs(src, nullptr, 0, taps16, 0, line, &index, 0),
            moxStatusNullPointer);
  // With all pointers valid, the Q15 form reports the block length before the taps length, though
  // both are 0 here.
  EXPECT_EQ(moxsFIR_Direct_16s_Sfs(src, dst, 0, taps16, 0, line, &index, 0), moxStatusBadLength);
  EXPECT_EQ(moxsFIR_Direct_16s_Sfs(src, dst, 2, taps16, 0, line, &index, 0),
            moxStatusBadTapsLength);
  EXPECT_EQ(moxsFIR_Direct_16s_ISfs(dst, 2, taps16, 2, line, &badIndex, 0), moxStatusBadDelayIndex);
  EXPECT_EQ(moxsFIR_Direct_16s_ISfs(dst, 2, taps16, 2, nullptr, &index, 0), moxStatusNullPointer);
  EXPECT_TRUE(dst.untouched());
  EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](Mox16s s) { return s == 9; }));
  // Refused calls leave the index as the caller set it, even when its value was the reason for the
  // refusal.
  EXPECT_EQ(index, 1);
  EXPECT_EQ(badIndex, 2);
}

}  // namespace
}  // namespace mox::test
