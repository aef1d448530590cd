/*
 * Checks the 8-point and 4-point cyclic convolutions, whose output n sums x[k] * h[n - k] with the
 * index of h wrapped around. The float references repeat a fixed order of additions, because float
 * addition is not associative and another order may round differently. The 16-bit reference takes
 * the exact sum, then floors and saturates it. The forms are also run in place, with the
 * destination over one of the sources.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "mox/convolution.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// The stated groupings, one output at a time.
std::vector<Mox32f> cyclic8x8(const std::vector<Mox32f>& x, const std::vector<Mox32f>& h) {
  // Masking with 7 wraps negative indices as well: for n = 0 and j = 6 the taps are h[2] and h[1].
  std::vector<Mox32f> y(8);
  for (int n = 0; n < 8; ++n) {
    const auto pair = [&](int j) {
      j &= 7;
      return x[j] * h[(n - j) & 7] + x[j + 1] * h[(n - j - 1) & 7];
    };
    // Outputs 0 to 3 add the pairs starting at 0, 4, 2 and 6; outputs 4 to 7 start from 4, so
    // pair(b + 4) and pair(b + 6) wrap to 0 and 2 and the order is 4, 0, 6, 2.
    const int b = n < 4 ? 0 : 4;
    y[n] = ((pair(b) + pair(b + 4)) + pair(b + 2)) + pair(b + 6);
  }
  return y;
}

// x is real, so the real and imaginary parts are independent sums with the same grouping. The last
// two outputs swap the terms within the even and the odd couple, which changes the order in which
// 1 and 3 are added.
std::vector<Mox32fc> cyclic4x4(const std::vector<Mox32f>& x, const std::vector<Mox32fc>& h) {
  std::vector<Mox32fc> y(4);
  for (int n = 0; n < 4; ++n) {
    const auto part = [&](int k, bool imag) {
      const Mox32fc tap = h[(n - k) & 3];
      return x[k] * (imag ? tap.im : tap.re);
    };
    for (const bool imag : {false, true}) {
      const Mox32f sum = n < 2 ? ((part(0, imag) + part(2, imag)) + part(1, imag)) + part(3, imag)
                               : ((part(2, imag) + part(0, imag)) + part(3, imag)) + part(1, imag);
      (imag ? y[n].im : y[n].re) = sum;
    }
  }
  return y;
}

TEST(ConvCyclic, FloatFormsFollowTheirGroupings) {
  for (const Placement placement : kPlacements) {
    SCOPED_TRACE(placement);
    const auto x = randomSignal<Mox32f>(8, 1), h = randomSignal<Mox32f>(8, 2);
    const auto hc = randomSignal<Mox32fc>(4, 3);
    const Guarded<Mox32f> gx(x, placement), gh(h, placement);
    const Guarded<Mox32fc> ghc(hc, placement);
    Guarded<Mox32f> y(8, placement);
    Guarded<Mox32fc> yc(4, placement);
    ASSERT_EQ(moxsConvCyclic8x8_32f(gx, gh, y), moxStatusOk);
    EXPECT_TRUE(sameValues(y, cyclic8x8(x, h)));
    ASSERT_EQ(moxsConvCyclic4x4_32f32fc(gx, ghc, yc), moxStatusOk);
    EXPECT_TRUE(sameValues(yc, cyclic4x4({x[0], x[1], x[2], x[3]}, hc)));
    // In place, over either source.
    Guarded<Mox32f> inPlace(x, placement);
    // Each output depends on the whole of both sources, so storing a result before the inputs it
    // overwrites have been read would spoil later outputs.
    ASSERT_EQ(moxsConvCyclic8x8_32f(inPlace, gh, inPlace), moxStatusOk);
    EXPECT_TRUE(sameValues(inPlace, cyclic8x8(x, h)));
    Guarded<Mox32fc> inPlaceC(hc, placement);
    ASSERT_EQ(moxsConvCyclic4x4_32f32fc(gx, inPlaceC, inPlaceC), moxStatusOk);
    EXPECT_TRUE(sameValues(inPlaceC, cyclic4x4({x[0], x[1], x[2], x[3]}, hc)));
  }
  // A unit at k rotates h by k.
  const auto h = randomSignal<Mox32f>(8, 4);
  std::vector<Mox32f> unit(8, 0.0f), y(8);
  unit[1] = 1;
  ASSERT_EQ(moxsConvCyclic8x8_32f(unit.data(), h.data(), y.data()), moxStatusOk);
  // The mask makes y[0] equal h[7]. Exact equality holds because the other products are zeros.
  for (int n = 0; n < 8; ++n) EXPECT_EQ(y[n], h[(n - 1) & 7]);
}

// The exact sum, floored by 2^scaleFactor and saturated.
Mox16s flooredReference(long double sum, int scaleFactor) {
  // Flooring rounds towards minus infinity: -5 at factor 1 gives -3, not -2. The clamp allows the
  // negation, which would overflow for INT_MIN, and changes no result: at 1000 a sum here already
  // floors to 0 or -1, and at -1000 a non-zero one saturates.
  const long double scaled = std::floor(std::ldexp(sum, -std::clamp(scaleFactor, -1000, 1000)));
  return static_cast<Mox16s>(std::fmax(-32768.0L, std::fmin(32767.0L, scaled)));
}

TEST(ConvCyclic, SixteenBitSumsAreExactAndFloored) {
  const struct {
    std::vector<Mox16s> x, h;
  } kSignals[] = {
      {randomSignal<Mox16s>(8, 5), randomSignal<Mox16s>(8, 6)},
      {std::vector<Mox16s>(8, -32768), std::vector<Mox16s>(8, -32768)},  // sums of 2^33
      {std::vector<Mox16s>(8, 16384), std::vector<Mox16s>(8, 16384)},    // sums of 2^31
      {{-5, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}},
      {{7, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}},
      {{200, 0, 0, 0, 0, 0, 0, 0}, {200, -1, 0, 0, 0, 0, 0, 0}},
  };
  // The factors run past the width of the sums: 2^33 becomes 16384 at 19, 2 at 32 and 0 at 40. In
  // the last signal, 40000 saturates at factor 0 but gives 20000 at factor 1.
  for (const auto& [x, h] : kSignals)
    for (const int scaleFactor :
         {0, 1, 3, 15, 19, 31, 32, 40, 100, INT_MAX, -1, -5, -17, -18, -32, -100, INT_MIN}) {
      SCOPED_TRACE(testing::Message() << x[0] << ", " << h[0] << ", scale " << scaleFactor);
      std::vector<Mox16s> expected(8);
      for (int n = 0; n < 8; ++n) {
        long double sum = 0;
        for (int k = 0; k < 8; ++k) sum += static_cast<long double>(x[k]) * h[(n - k) & 7];
        expected[n] = flooredReference(sum, scaleFactor);
      }
      const Guarded<Mox16s> gx(x), gh(h);
      Guarded<Mox16s> y(8);
      ASSERT_EQ(moxsConvCyclic8x8_16s_Sfs(gx, gh, y, scaleFactor), moxStatusOk);
      EXPECT_EQ(y.values(), expected);
      // The destination replaces h here, while the float 8x8 test overwrites x.
      Guarded<Mox16s> inPlace(h);
      ASSERT_EQ(moxsConvCyclic8x8_16s_Sfs(gx, inPlace, inPlace, scaleFactor), moxStatusOk);
      EXPECT_EQ(inPlace.values(), expected);
    }
}

TEST(ConvCyclic, NullPointersAreReported) {
  Guarded<Mox32f> x(8);
  Guarded<Mox32fc> c(4);
  Guarded<Mox16s> s(8);
  EXPECT_EQ(moxsConvCyclic8x8_32f(nullptr, x, x), moxStatusNullPointer);
  EXPECT_EQ(moxsConvCyclic8x8_32f(x, x, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsConvCyclic4x4_32f32fc(x, nullptr, c), moxStatusNullPointer);
  EXPECT_EQ(moxsConvCyclic8x8_16s_Sfs(s, s, nullptr, 0), moxStatusNullPointer);
  // x and c were also passed as destinations, so a write made before the null check would show.
  EXPECT_TRUE(x.untouched());
  EXPECT_TRUE(c.untouched());
  EXPECT_TRUE(s.untouched());
}

}  // namespace
}  // namespace mox::test
