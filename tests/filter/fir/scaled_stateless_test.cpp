// The stateless block forms with floating-point taps on integer data, against the exact
// convolution scaled, saturated and rounded with halves away from zero.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "filter/fir/exact_sum.h"
#include "mox/fir_integer.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// Binds a pair of functions at compile time, so each Kind is a type of its own. Both functions
// must take the same taps, line, index and scale factor, as one stream runs through the two of
// them in turn.
template <class TapType, class DataType, auto Block, auto BlockInPlace>
struct Kind {
  using Tap = TapType;
  using Data = DataType;
  static constexpr auto block = Block;
  static constexpr auto blockInPlace = BlockInPlace;
  // The error allowed relative to a sum's magnitude, chosen by the size of one part of a tap, so
  // Mox32fc gets the tolerance of Mox32f.
  static constexpr double kTolerance = sizeof(PartOf<Tap>) == 4 ? 1e-5 : 1e-13;
};

using Kinds = testing::Types<
    Kind<Mox32f, Mox16s, moxsFIR32f_Direct_16s_Sfs, moxsFIR32f_Direct_16s_ISfs>,
    Kind<Mox32fc, Mox16sc, moxsFIR32fc_Direct_16sc_Sfs, moxsFIR32fc_Direct_16sc_ISfs>,
    Kind<Mox64f, Mox16s, moxsFIR64f_Direct_16s_Sfs, moxsFIR64f_Direct_16s_ISfs>,
    Kind<Mox64f, Mox32s, moxsFIR64f_Direct_32s_Sfs, moxsFIR64f_Direct_32s_ISfs>,
    Kind<Mox64fc, Mox16sc, moxsFIR64fc_Direct_16sc_Sfs, moxsFIR64fc_Direct_16sc_ISfs>,
    Kind<Mox64fc, Mox32sc, moxsFIR64fc_Direct_32sc_Sfs, moxsFIR64fc_Direct_32sc_ISfs>>;

template <class K>
class ScaledStateless : public testing::Test {};
TYPED_TEST_SUITE(ScaledStateless, Kinds);

// v * 2^-scaleFactor, saturated, then rounded with halves away from zero.
template <class Part>
long double expectedPart(long double v, int scaleFactor) {
  // Clamping comes before the negation because -INT_MIN does not fit an int. The limit changes no
  // result: 2^100000 takes these sums far past either bound unless they are 0, and 2^-100000 takes
  // them to 0.
  const long double scaled = std::ldexp(v, -std::clamp(scaleFactor, -100000, 100000));
  // An infinity from ldexp ends at a bound here. The bounds are whole numbers, so rounding
  // afterwards cannot leave the range: 32767.5 becomes 32767 for 16-bit data, not 32768.
  const long double inRange = std::clamp(scaled, static_cast<long double>(lowestOf<Part>),
                                         static_cast<long double>(highestOf<Part>));
  return std::round(inRange);
}

// Calls of several lengths, out of place and in place, continue one stream, from a line of zeros
// and any index; each output lies within the rounding of the exact sum give or take the error of
// the taps' precision.
TYPED_TEST(ScaledStateless, StepsFollowTheExactConvolution) {
  using K = TypeParam;
  using Tap = typename K::Tap;
  using Data = typename K::Data;
  using Part = PartOf<Data>;
  constexpr bool k16 = sizeof(Part) == 2;
  for (const int L : {1, 7, 8, 16, 33}) {
    const auto taps = uniformSignal<Tap>(L, -1, 1, L);
    const Guarded<Tap> guardedTaps(taps);
    const Guarded<Data> line(std::vector<Data>(2 * L));
    // The highest valid index, so the first input already makes it wrap. The line and the index
    // carry the stream from call to call and must not be reset in the loop below.
    int index = L - 1;
    // These zeros match the zeroed line. They also keep history[t - k] in range for the first
    // output, where t is L - 1 and k goes up to L - 1.
    std::vector<Data> history(L - 1);
    int call = 0;
    for (const int n : {1, 2, 9, 40, 3}) {
      const auto x = randomSignal<Data>(n, 10 * L + call);
      // The factor runs from 0 to 4 for 16-bit data and from 16 to 20 for 32-bit data, and is 2
      // higher above 10 taps. It must be computed before call is advanced below.
      const int scaleFactor = (k16 ? 0 : 16) + call + (L > 10 ? 2 : 0);
      const Guarded<Data> src(x), dst(n);
      const bool inPlace = call++ % 2 == 1;
      if (inPlace)
        ASSERT_EQ(K::blockInPlace(src, n, guardedTaps, L, line, &index, scaleFactor), moxStatusOk);
      else
        ASSERT_EQ(K::block(src, dst, n, guardedTaps, L, line, &index, scaleFactor), moxStatusOk);
      for (int i = 0; i < n; ++i) {
        history.push_back(x[i]);
        const size_t t = history.size() - 1;
        ExactSum<Tap, Data> sum;
        for (int k = 0; k < L; ++k) sum.add(taps[k], history[t - k]);
        const long double error = K::kTolerance * sum.magnitude;
        const Data y = inPlace ? src[i] : dst[i];
        const auto check = [&](long double v, Part part) {
          // expectedPart never falls as its argument grows, so each sum within the error gives a
          // value from low to high. At factor 0, a sum of 2.5 with an error of 0.001 allows both 2
          // and 3, while 2.2 allows only 2.
          const long double low = expectedPart<Part>(v - error, scaleFactor);
          const long double high = expectedPart<Part>(v + error, scaleFactor);
          EXPECT_TRUE(low <= part && part <= high) << L << " taps, output " << t << ": " << part
                                                   << ", expected " << low << " to " << high;
        };
        if constexpr (isComplex<Data>) {
          check(sum.re, y.re);
          check(sum.im, y.im);
        } else {
          check(sum.re, y);
        }
      }
    }
    // The index advanced by the number of inputs.
    EXPECT_EQ(index, (L - 1 + 1 + 2 + 9 + 40 + 3) % L);
  }
}

// The imaginary part is zero, so one table of real cases also serves the complex kinds, whose
// outputs must then have an imaginary part of 0.
template <class T>
T real(double value) {
  if constexpr (isComplex<T>)
    return {PartOf<T>(value), PartOf<T>(0)};
  else
    return T(value);
}

// One tap: halves go away from zero after saturation, and every scale factor scales by its true
// power of two.
TYPED_TEST(ScaledStateless, RoundsHalvesAwayAndScalesByTheTruePower) {
  using K = TypeParam;
  using Data = typename K::Data;
  using Part = PartOf<Data>;
  const long double high = highestOf<Part>, low = lowestOf<Part>;
  struct Case {
    double tap;
    int x, scaleFactor;
    long double expected;
  };
  // 0.5 * 5 = 2.5 tells the rounding modes apart, as halves to even would give 2. Factors 127 and
  // 128 lie at the edge of a float's exponent range, and INT_MIN cannot be negated as an int. A
  // zero sample must stay 0 at -1000, where a product with infinity would be NaN.
  const Case cases[] = {
      {0.5, 5, 0, 3},        {0.5, -5, 0, -3},   {0.5, 7, 0, 4},        {1, 1000, -3, 8000},
      {1, 1000, 127, 0},     {1, 1000, 128, 0},  {1, 1000, -128, high}, {1, -1000, -128, low},
      {1, -1, INT_MIN, low}, {1, 1, INT_MAX, 0}, {1, 0, -1000, 0},      {1, 6, 2, 2},
      {1, 10, 2, 3},         {1, -10, 2, -3},
  };
  for (const Case& c : cases) {
    const typename K::Tap taps[1] = {real<typename K::Tap>(c.tap)};
    Data line[2] = {};
    int index = 0;
    const Data x[3] = {real<Data>(c.x), real<Data>(c.x), real<Data>(c.x)};
    Data y[3];
    ASSERT_EQ(K::block(x, y, 3, taps, 1, line, &index, c.scaleFactor), moxStatusOk);
    for (const Data& out : y) {
      if constexpr (isComplex<Data>) {
        EXPECT_EQ(out.re, c.expected) << c.tap << " * " << c.x << " at " << c.scaleFactor;
        EXPECT_EQ(out.im, 0);
      } else {
        EXPECT_EQ(out, c.expected) << c.tap << " * " << c.x << " at " << c.scaleFactor;
      }
    }
    EXPECT_EQ(index, 0);
  }
}

// Checks in their order, with line, index and outputs untouched.
TYPED_TEST(ScaledStateless, RefusesBadArguments) {
  using K = TypeParam;
  using Data = typename K::Data;
  const int L = 4;
  const Guarded<typename K::Tap> taps(std::vector<typename K::Tap>(L, real<typename K::Tap>(1)));
  const Guarded<Data> src(std::vector<Data>(8, real<Data>(5))), dst(8),
      line(std::vector<Data>(2 * L, real<Data>(1)));
  int index = 2;
  const auto call = [&](const Data* s, Data* d, int n, const typename K::Tap* t, int len, Data* l,
                        int* i) { return K::block(s, d, n, t, len, l, i, 0); };
  // Later arguments are bad as well, so the status shows which check comes first: src and dst, the
  // length, the taps pointer, the taps length, then the line and index pointers.
  EXPECT_EQ(call(nullptr, dst, 0, nullptr, 0, nullptr, nullptr), moxStatusNullPointer);
  EXPECT_EQ(call(src, nullptr, 0, nullptr, 0, nullptr, nullptr), moxStatusNullPointer);
  EXPECT_EQ(call(src, dst, 0, nullptr, 0, nullptr, nullptr), moxStatusBadLength);
  EXPECT_EQ(call(src, dst, 8, nullptr, 0, nullptr, nullptr), moxStatusNullPointer);
  EXPECT_EQ(call(src, dst, 8, taps, 0, nullptr, nullptr), moxStatusBadTapsLength);
  EXPECT_EQ(call(src, dst, 8, taps, L, nullptr, &index), moxStatusNullPointer);
  EXPECT_EQ(call(src, dst, 8, taps, L, line, nullptr), moxStatusNullPointer);
  for (int bad : {-1, L, INT_MAX, INT_MIN}) {
    int badIndex = bad;
    EXPECT_EQ(call(src, dst, 8, taps, L, line, &badIndex), moxStatusBadDelayIndex);
    EXPECT_EQ(badIndex, bad);
  }
  EXPECT_EQ(K::blockInPlace(nullptr, 8, taps, L, line, &index, 0), moxStatusNullPointer);
  EXPECT_EQ(K::blockInPlace(src, 0, taps, L, line, &index, 0), moxStatusBadLength);
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(dst.untouched());
  // src is compared too, because it is also the destination of the refused in-place calls.
  const std::vector<Data> ones(2 * L, real<Data>(1)), fives(8, real<Data>(5));
  EXPECT_EQ(std::memcmp(line.data(), ones.data(), sizeof(Data) * ones.size()), 0);
  EXPECT_EQ(std::memcmp(src.data(), fives.data(), sizeof(Data) * fives.size()), 0);
}

}  // namespace
}  // namespace mox::test
