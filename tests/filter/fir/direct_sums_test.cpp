// The grouped direct kernels against literal models of their sums, bit for bit, on cancelling
// windows: taps of 2^60 (2^28 in single precision) and about 1 over small integer samples, so that
// each other grouping keeps or loses other small products.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "filter/fir/grouped_sum.h"
#include "mox/fir.h"
#include "mox/fir_integer.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

struct Cx32 {
  float re, im;
};

template <class T>
T cancellingTap(Random& random) {
  const int big = sizeof(PartOf<T>) == 8 ? 60 : 28;
  const auto part = [&] {
    const double m = 1 + random.below(8) / 8.0;
    const double value = random.below(2) ? std::ldexp(1, big) : m;
    return random.below(2) ? -value : value;
  };
  if constexpr (isComplex<T>)
    return {PartOf<T>(part()), PartOf<T>(part())};
  else
    return part();
}

template <class T>
T smallSample(Random& random) {
  if constexpr (isComplex<T>)
    return {PartOf<T>(random.below(7) - 3), PartOf<T>(random.below(7) - 3)};
  else
    return T(random.below(7) - 3);
}

// The model's output in the data type: the double sum narrowed, or rounded to nearest with ties
// to even and saturated (scale factor 0).
template <class Data>
PartOf<Data> outputPart(double value) {
  using Out = PartOf<Data>;
  if constexpr (std::is_floating_point_v<Out>) {
    return static_cast<Out>(value);
  } else {
    const double low = std::numeric_limits<Out>::min(), high = std::numeric_limits<Out>::max();
    return static_cast<Out>(std::fmin(std::fmax(std::nearbyint(value), low), high));
  }
}

template <class T>
bool sameBits(const std::vector<T>& a, const T* b) {
  return std::memcmp(a.data(), b, a.size() * sizeof(T)) == 0;
}

// The sums of complex single-precision taps on 16-bit data beyond the head: with A and B the direct
// and cross terms, fixed forms up to 4 taps, then S = 0 and groups of four; the odd last output
// of a call, from 5 taps, position by position.
std::pair<double, double> pairedSum(int L, const std::vector<Cx32>& a, const std::vector<Cx32>& b,
                                    bool byPosition) {
  const auto add = [](Cx32 x, Cx32 y) { return Cx32{x.re + y.re, x.im + y.im}; };
  Cx32 s{0, 0};
  if (byPosition) {
    for (int j = 0; j < L; ++j) s = add(add(s, a[j]), b[j]);
  } else if (L == 1) {
    s = add(a[0], b[0]);
  } else if (L == 2) {
    s = add(add(a[0], b[0]), add(a[1], b[1]));
  } else if (L == 3) {
    s = add(add(a[0], a[1]), add(add(a[2], b[0]), add(b[1], b[2])));
  } else if (L == 4) {
    s = add(add(add(a[0], a[1]), add(a[2], a[3])), add(add(b[0], b[1]), add(b[2], b[3])));
  } else {
    int g = 0;
    for (; L - g >= 4; g += 4)
      s = add(add(s, add(add(a[g], a[g + 1]), add(a[g + 2], a[g + 3]))),
              add(add(b[g], b[g + 1]), add(b[g + 2], b[g + 3])));
    if (L - g == 3)
      s = add(add(s, add(b[g + 1], b[g + 2])), add(add(a[g], a[g + 1]), add(a[g + 2], b[g])));
    if (L - g == 2) s = add(s, add(add(a[g], a[g + 1]), add(b[g], b[g + 1])));
    if (L - g == 1) s = add(s, add(a[g], b[g]));
  }
  return {s.re, s.im};
}

// A record of each length from 1 to 20 filters calls of several lengths, at several placements;
// every output is compared with the grouped model over its window, the history included.
template <class Tap, class Data, class State>
void checkRecord(const char* name,
                 MoxStatus(MOX_CALL* initAlloc)(State**, const Tap*, int, const Data*),
                 MoxStatus (*filter)(const Data*, Data*, int, State*),
                 MoxStatus(MOX_CALL* release)(State*)) {
  SCOPED_TRACE(name);
  Random random(2602);
  for (int L = 1; L <= 20; ++L) {
    std::vector<Tap> taps(L);
    for (auto& tap : taps) tap = cancellingTap<Tap>(random);
    State* state = nullptr;
    ASSERT_EQ(initAlloc(&state, taps.data(), L, nullptr), moxStatusOk);
    std::vector<Data> x;
    for (const int n : {1, 7, 40, 3, 131, 2 * L + 1}) {
      for (int i = 0; i < n; ++i) x.push_back(smallSample<Data>(random));
      const Guarded<Data> src(&x[x.size() - n], n, kPlacements[(n + L) % 4]);
      const Guarded<Data> dst(n, kPlacements[(n + L + 1) % 4]);
      ASSERT_EQ(filter(src, dst, n, state), moxStatusOk);
      std::vector<Data> expected(n);
      for (int i = 0; i < n; ++i) {
        const ptrdiff_t last = ptrdiff_t(x.size()) - n + i;
        const auto sample = [&](int k) {
          const ptrdiff_t at = last - (L - 1 - k);
          return at >= 0 ? x[at] : Data{};
        };
        std::pair<double, double> sum;
        if constexpr (std::is_same_v<Tap, Mox32fc>) {
          std::vector<Cx32> a(L), b(L);
          for (int k = 0; k < L; ++k) {
            const Tap t = taps[L - 1 - k];
            const float xr = sample(k).re, xi = sample(k).im;
            a[k] = {t.re * xr, t.re * xi};
            b[k] = {-t.im * xi, t.im * xr};
          }
          const int head = (L + 3) & ~3;
          sum = pairedSum(L, a, b, L >= 5 && i == n - 1 && n > head && n % 2);
        } else {
          // Complex double taps sum the last n mod 4 outputs of a call their own way.
          const bool tail = std::is_same_v<Tap, Mox64fc> && i >= n - n % 4;
          sum = windowSum<Tap, Mox64f>(
              L, [&](int k) { return taps[L - 1 - k]; }, sample, tail);
        }
        const auto [re, im] = sum;
        if constexpr (isComplex<Data>)
          expected[i] = {outputPart<Data>(re), outputPart<Data>(im)};
        else
          expected[i] = outputPart<Data>(re);
      }
      ASSERT_TRUE(sameBits(expected, dst.data())) << "L " << L << ", call of " << n;
    }
    release(state);
  }
}

template <auto F, class Data, class State>
MoxStatus unscaled(const Data* src, Data* dst, int n, State* state) {
  return F(src, dst, n, state, 0);
}
template <auto F, class Data, class State>
MoxStatus plain(const Data* src, Data* dst, int n, State* state) {
  return F(src, dst, n, state);
}

TEST(FirDirectSums, RealTapsGoInGroupsOfFour) {
  checkRecord<Mox64f, Mox64f>("64f", moxsFIRInitAlloc_64f,
                              plain<moxsFIR_64f, Mox64f, MoxsFIRState_64f>, moxsFIRFree_64f);
  checkRecord<Mox64f, Mox32f>("64f_32f", moxsFIRInitAlloc64f_32f,
                              plain<moxsFIR64f_32f, Mox32f, MoxsFIRState64f_32f>,
                              moxsFIRFree64f_32f);
  checkRecord<Mox64f, Mox16s>("64f_16s", moxsFIRInitAlloc64f_16s,
                              unscaled<moxsFIR64f_16s_Sfs, Mox16s, MoxsFIRState64f_16s>,
                              moxsFIRFree64f_16s);
  checkRecord<Mox64f, Mox32s>("64f_32s", moxsFIRInitAlloc64f_32s,
                              unscaled<moxsFIR64f_32s_Sfs, Mox32s, MoxsFIRState64f_32s>,
                              moxsFIRFree64f_32s);
}

TEST(FirDirectSums, ComplexTapsSumDirectAndCrossTermsApart) {
  checkRecord<Mox64fc, Mox64fc>("64fc", moxsFIRInitAlloc_64fc,
                                plain<moxsFIR_64fc, Mox64fc, MoxsFIRState_64fc>, moxsFIRFree_64fc);
  checkRecord<Mox64fc, Mox32fc>("64fc_32fc", moxsFIRInitAlloc64fc_32fc,
                                plain<moxsFIR64fc_32fc, Mox32fc, MoxsFIRState64fc_32fc>,
                                moxsFIRFree64fc_32fc);
  checkRecord<Mox64fc, Mox16sc>("64fc_16sc", moxsFIRInitAlloc64fc_16sc,
                                unscaled<moxsFIR64fc_16sc_Sfs, Mox16sc, MoxsFIRState64fc_16sc>,
                                moxsFIRFree64fc_16sc);
  checkRecord<Mox64fc, Mox32sc>("64fc_32sc", moxsFIRInitAlloc64fc_32sc,
                                unscaled<moxsFIR64fc_32sc_Sfs, Mox32sc, MoxsFIRState64fc_32sc>,
                                moxsFIRFree64fc_32sc);
}

TEST(FirDirectSums, SingleComplexTapsOn16BitDataSumTermsInPairs) {
  checkRecord<Mox32fc, Mox16sc>("32fc_16sc", moxsFIRInitAlloc32fc_16sc,
                                unscaled<moxsFIR32fc_16sc_Sfs, Mox16sc, MoxsFIRState32fc_16sc>,
                                moxsFIRFree32fc_16sc);
}

// Long calls of Mox64f data out of place: the unrolled kernel's chunks of even and odd chains, the
// last 8 to 15 outputs of each kernel call in order; across one and two chunks of 64 taps.
TEST(FirDirectSums, LongCallsOf64fDataTakeEvenAndOddChains) {
  Random random(2603);
  for (const int L : {8, 9, 12, 17, 62, 63, 64, 65, 70, 130}) {
    std::vector<Mox64f> taps(L);
    for (auto& tap : taps) tap = cancellingTap<Mox64f>(random);
    MoxsFIRState_64f* state = nullptr;
    ASSERT_EQ(moxsFIRInitAlloc_64f(&state, taps.data(), L, nullptr), moxStatusOk);
    std::vector<Mox64f> x(L, 0.0);  // the line, then every input
    for (const int n : {256, 301}) {
      const size_t base = x.size() - L;
      for (int i = 0; i < n; ++i) x.push_back(smallSample<Mox64f>(random));
      const Guarded<Mox64f> src(&x[base + L], n, kPlacements[(n + L) % 4]);
      const Guarded<Mox64f> dst(n, kPlacements[(n + L + 1) % 4]);
      ASSERT_EQ(moxsFIR_64f(src, dst, n, state), moxStatusOk);
      for (int i = 0; i < n; ++i) {
        // Sample k of output i's window, from k = -1, the line's oldest sample for output 0.
        const auto sample = [&](int k) { return x[base + i + 1 + k]; };
        double expected = 0;
        if (pairedOutput(L, n, i)) {
          expected = pairedChainsSum(
              L, i % 2, [&](int j) { return taps[L - 1 - j]; }, sample);
        } else {
          for (int k = 0; k < L; ++k) expected += taps[L - 1 - k] * sample(k);
        }
        ASSERT_TRUE(sameBits(std::vector<Mox64f>{expected}, dst.data() + i))
            << "L " << L << ", n " << n << ", output " << i;
      }
    }
    moxsFIRFree_64f(state);
  }
}

// The cases that name a grouping, a whole unit away from the sum in order.
TEST(FirDirectSums, CancellingWindowsGiveTheStatedValues) {
  {  // (1e17 + 1) + (-1e17 + 1) = 0, where ((1e17 + 1) - 1e17) + 1 = 1.
    const Mox64f taps[4] = {1, 1, 1, 1}, x[4] = {1e17, 1, -1e17, 1};
    MoxsFIRState_64f* state = nullptr;
    ASSERT_EQ(moxsFIRInitAlloc_64f(&state, taps, 4, nullptr), moxStatusOk);
    Mox64f y[4];
    ASSERT_EQ(moxsFIR_64f(x, y, 4, state), moxStatusOk);
    EXPECT_EQ(y[3], 0.0);
    moxsFIRFree_64f(state);
  }
  {  // Taps (1, -2^50, 1, 2^50) over 16, 1, 16, 1: (2^54 + 1) + (-2^54 + 1) = 0.
    const Mox64f taps[4] = {1, -0x1p50, 1, 0x1p50};
    MoxsFIRState64f_16s* state16 = nullptr;
    ASSERT_EQ(moxsFIRInitAlloc64f_16s(&state16, taps, 4, nullptr), moxStatusOk);
    const Mox16s x16[4] = {16, 1, 16, 1};
    Mox16s y16[4];
    ASSERT_EQ(moxsFIR64f_16s_Sfs(x16, y16, 4, state16, 0), moxStatusOk);
    EXPECT_EQ(y16[3], 0);
    moxsFIRFree64f_16s(state16);
    MoxsFIRState64f_32s* state32 = nullptr;
    ASSERT_EQ(moxsFIRInitAlloc64f_32s(&state32, taps, 4, nullptr), moxStatusOk);
    const Mox32s x32[4] = {16, 1, 16, 1};
    Mox32s y32[4];
    ASSERT_EQ(moxsFIR64f_32s_Sfs(x32, y32, 4, state32, 0), moxStatusOk);
    EXPECT_EQ(y32[3], 0);
    moxsFIRFree64f_32s(state32);
  }
  {  // Taps 1 + 1i: re = ((2^60 + 1) + 0 + 1) + (-2^60) = 0 from the direct and cross sums.
    const Mox64fc taps[4] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    const Mox64fc x[4] = {{0x1p60, 0}, {1, 0}, {0, 0x1p60}, {1, 0}};
    MoxsFIRState_64fc* state = nullptr;
    ASSERT_EQ(moxsFIRInitAlloc_64fc(&state, taps, 4, nullptr), moxStatusOk);
    Mox64fc y[4];
    ASSERT_EQ(moxsFIR_64fc(x, y, 4, state), moxStatusOk);
    EXPECT_EQ(y[3].re, 0.0);
    moxsFIRFree_64fc(state);
  }
  {  // The last n mod 4 outputs of a call sum (R0 + R1) + (R2 + R3): (2^61 + 1.5) + (-2^61 + 1)
     // is 0 there, and ((2^61 + 1.5) - 2^61) + 1 = 1 before.
    const Mox64fc taps[4] = {{1, 0}, {1, 0}, {1, 0}, {1, 0}};
    const Mox64fc x[4] = {{0x1p61, 0}, {1.5, 0}, {-0x1p61, 0}, {1, 0}};
    for (const int split : {4, 3}) {
      MoxsFIRState_64fc* state = nullptr;
      ASSERT_EQ(moxsFIRInitAlloc_64fc(&state, taps, 4, nullptr), moxStatusOk);
      Mox64fc y[4];
      ASSERT_EQ(moxsFIR_64fc(x, y, split, state), moxStatusOk);
      if (split < 4) {
        ASSERT_EQ(moxsFIR_64fc(x + split, y + split, 4 - split, state), moxStatusOk);
      }
      EXPECT_EQ(y[3].re, split == 4 ? 1.0 : 0.0) << split;
      moxsFIRFree_64fc(state);
    }
  }
}

}  // namespace
}  // namespace mox::test
