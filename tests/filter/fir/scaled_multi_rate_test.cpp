// Multi-rate records with floating-point taps on integer data: outputs against the exact sums of
// the up-sampled stream, the tie rules of the cycles and of a call's last outputs, and failures.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "filter/fir/exact_sum.h"
#include "mox/fir.h"
#include "mox/fir_integer.h"
#include "support/allocations.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

template <class TapType, class DataType, class StateType, auto InitAlloc, auto Free, auto Block,
          auto BlockInPlace>
struct Kind {
  using Tap = TapType;
  using Data = DataType;
  using State = StateType;
  static constexpr auto initAlloc = InitAlloc;
  static constexpr auto release = Free;
  static constexpr auto block = Block;
  static constexpr auto blockInPlace = BlockInPlace;
  static constexpr double kTolerance = sizeof(PartOf<Tap>) == 4 ? 1e-5 : 1e-13;
};

using Kinds =
    testing::Types<Kind<Mox32f, Mox16s, MoxsFIRMRState32f_16s, moxsFIRMRInitAlloc32f_16s,
                        moxsFIRFree32f_16s, moxsFIR32f_16s_Sfs, moxsFIR32f_16s_ISfs>,
                   Kind<Mox32fc, Mox16sc, MoxsFIRMRState32fc_16sc, moxsFIRMRInitAlloc32fc_16sc,
                        moxsFIRFree32fc_16sc, moxsFIR32fc_16sc_Sfs, moxsFIR32fc_16sc_ISfs>,
                   Kind<Mox64f, Mox16s, MoxsFIRMRState64f_16s, moxsFIRMRInitAlloc64f_16s,
                        moxsFIRFree64f_16s, moxsFIR64f_16s_Sfs, moxsFIR64f_16s_ISfs>,
                   Kind<Mox64f, Mox32s, MoxsFIRMRState64f_32s, moxsFIRMRInitAlloc64f_32s,
                        moxsFIRFree64f_32s, moxsFIR64f_32s_Sfs, moxsFIR64f_32s_ISfs>,
                   Kind<Mox64fc, Mox16sc, MoxsFIRMRState64fc_16sc, moxsFIRMRInitAlloc64fc_16sc,
                        moxsFIRFree64fc_16sc, moxsFIR64fc_16sc_Sfs, moxsFIR64fc_16sc_ISfs>,
                   Kind<Mox64fc, Mox32sc, MoxsFIRMRState64fc_32sc, moxsFIRMRInitAlloc64fc_32sc,
                        moxsFIRFree64fc_32sc, moxsFIR64fc_32sc_Sfs, moxsFIR64fc_32sc_ISfs>>;

template <class K>
class ScaledMultiRate : public testing::Test {};
TYPED_TEST_SUITE(ScaledMultiRate, Kinds);

// The whole numbers next to v * 2^-scaleFactor, saturated.
template <class Part>
long double boundOf(long double v, int scaleFactor, bool up) {
  const long double scaled = std::ldexp(v, -scaleFactor);
  return std::clamp(up ? std::ceil(scaled) : std::floor(scaled),
                    static_cast<long double>(lowestOf<Part>),
                    static_cast<long double>(highestOf<Part>));
}

// Several calls, out of place and in place, continue one up-sampled stream from a line of zeros:
// output n is the sum over k of taps[k] times the up-sampled sample at n * down + downPhase - k.
// Each part lies between the integers around the exact sum, give or take the sums' error.
TYPED_TEST(ScaledMultiRate, BlocksFollowTheExactSums) {
  using K = TypeParam;
  using Tap = typename K::Tap;
  using Data = typename K::Data;
  using Part = PartOf<Data>;
  constexpr bool k16 = sizeof(Part) == 2;
  struct Factors {
    int tapsLen, up, upPhase, down, downPhase;
  };
  const Factors factors[] = {{1, 1, 0, 2, 1},  {24, 1, 0, 3, 2}, {9, 2, 1, 1, 0},
                             {30, 3, 2, 2, 0}, {7, 2, 0, 5, 4},  {40, 4, 1, 4, 3}};
  for (const Factors& f : factors) {
    const auto taps = uniformSignal<Tap>(f.tapsLen, -1, 1, f.tapsLen);
    typename K::State* state = nullptr;
    ASSERT_EQ(
        K::initAlloc(&state, taps.data(), f.tapsLen, f.up, f.upPhase, f.down, f.downPhase, nullptr),
        moxStatusOk);
    std::vector<Data> inputs;
    int64_t outputs = 0, call = 0;
    for (const int numIters : {1, 5, 40, 2, 300, 17, 1200}) {
      const int nIn = numIters * f.down, nOut = numIters * f.up;
      const auto x = randomSignal<Data>(nIn, 7 * numIters + f.tapsLen);
      inputs.insert(inputs.end(), x.begin(), x.end());
      const int scaleFactor = (k16 ? 0 : 16) + 1 + f.tapsLen / 10;
      const bool inPlace = f.up <= f.down && call++ % 2 == 1;
      Guarded<Data> src(x), dst(std::max(nOut, 1));
      std::vector<Data> y;
      if (inPlace) {
        ASSERT_EQ(K::blockInPlace(src, numIters, state, scaleFactor), moxStatusOk);
        y.assign(src.begin(), src.begin() + nOut);
      } else {
        ASSERT_EQ(K::block(src, dst, numIters, state, scaleFactor), moxStatusOk);
        y.assign(dst.begin(), dst.begin() + nOut);
      }
      for (int i = 0; i < nOut; ++i, ++outputs) {
        const int64_t position = outputs * f.down + f.downPhase;
        ExactSum<Tap, Data> sum;
        for (int k = 0; k < f.tapsLen; ++k) {
          const int64_t at = position - k - f.upPhase;
          if (at >= 0 && at % f.up == 0) sum.add(taps[k], inputs[at / f.up]);
        }
        const long double error = K::kTolerance * sum.magnitude + 1e-9L;
        const auto check = [&](long double v, Part part) {
          const long double low = boundOf<Part>(v - error, scaleFactor, false);
          const long double high = boundOf<Part>(v + error, scaleFactor, true);
          EXPECT_TRUE(low <= part && part <= high)
              << f.tapsLen << " taps, " << f.up << ":" << f.down << ", output " << outputs << ": "
              << part << ", expected " << low << " to " << high;
        };
        if constexpr (isComplex<Data>) {
          check(sum.re, y[i].re);
          check(sum.im, y[i].im);
        } else {
          check(sum.re, y[i]);
        }
      }
    }
    K::release(state);
  }
}

// A real value, or for complex taps (v, 0) and complex data (v, -v).
template <class T>
T real(double value) {
  if constexpr (isComplex<T>)
    return {PartOf<T>(value), PartOf<T>(isFloat<PartOf<T>> ? 0 : -value)};
  else
    return T(value);
}

// One tap of 0.5 down by 2 makes every output a tie: the cycles of 4 outputs round it to even, a
// call's last nOut mod 4 outputs away from zero, also of a long call; any scale factor scales by
// its true power of two.
TYPED_TEST(ScaledMultiRate, RoundsCyclesToEvenAndTheLastOutputsAway) {
  using K = TypeParam;
  using Data = typename K::Data;
  using Part = PartOf<Data>;
  const typename K::Tap tap = real<typename K::Tap>(0.5);
  for (const int numIters : {6, 3, 4, 403}) {
    typename K::State* state = nullptr;
    ASSERT_EQ(K::initAlloc(&state, &tap, 1, 1, 0, 2, 0, nullptr), moxStatusOk);
    const Guarded<Data> src(std::vector<Data>(2 * numIters, real<Data>(5))), dst(numIters);
    ASSERT_EQ(K::block(src, dst, numIters, state, 0), moxStatusOk);
    const int tail = numIters % 4;
    for (int i = 0; i < numIters; ++i) {
      Part re, im = 0;
      if constexpr (isComplex<Data>) {
        re = dst[i].re;
        im = dst[i].im;
      } else {
        re = dst[i];
      }
      if (i < numIters - tail - 4) {
        EXPECT_EQ(re, 2) << i << " of " << numIters;
        if (isComplex<Data>) {
          EXPECT_EQ(im, -2) << i << " of " << numIters;
        }
      }
      if (i >= numIters - tail) {
        EXPECT_EQ(re, 3) << i << " of " << numIters;
        if (isComplex<Data>) {
          EXPECT_EQ(im, -3) << i << " of " << numIters;
        }
      }
    }
    const Guarded<Data> eight(std::vector<Data>(8, real<Data>(5))), four(4);
    ASSERT_EQ(K::block(eight, four, 4, state, 128), moxStatusOk);
    const Data zero{};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(std::memcmp(&four[i], &zero, sizeof(Data)), 0);
    ASSERT_EQ(K::block(eight, four, 4, state, -128), moxStatusOk);
    if constexpr (!isComplex<Data>) {
      for (int i = 0; i < 4; ++i) EXPECT_EQ(four[i], highestOf<Part>);
    }
    K::release(state);
  }
}

// In place with up > down the inputs are copied first: without memory, -9 and nothing written.
// Too many iterations for 32-bit positions give -6.
TYPED_TEST(ScaledMultiRate, ReportsFailures) {
  using K = TypeParam;
  using Data = typename K::Data;
  const std::vector<typename K::Tap> taps(5, real<typename K::Tap>(0.25));
  typename K::State* state = nullptr;
  ASSERT_EQ(K::initAlloc(&state, taps.data(), 5, 3, 0, 2, 1, nullptr), moxStatusOk);
  const std::vector<Data> x = randomSignal<Data>(30, 3);
  Guarded<Data> srcDst(x);
  {
    AllocationWatch watch(0);
    EXPECT_EQ(K::blockInPlace(srcDst, 10, state, 0), moxStatusAllocFailed);
  }
  EXPECT_EQ(std::memcmp(srcDst.data(), x.data(), x.size() * sizeof(Data)), 0);
  EXPECT_EQ(K::block(srcDst, srcDst, INT_MAX / 2, state, 0), moxStatusBadLength);
  EXPECT_EQ(std::memcmp(srcDst.data(), x.data(), x.size() * sizeof(Data)), 0);
  K::release(state);
}

// In place with 4096 < up <= down the chunk of 4096 / up iterations would be empty: the inputs are
// copied instead, and the outputs equal those out of place.
TYPED_TEST(ScaledMultiRate, InPlaceWithLargeFactorsAdvances) {
  using K = TypeParam;
  using Data = typename K::Data;
  constexpr int kUp = 4097, kDown = 4099, kIters = 3;
  const auto taps = uniformSignal<typename K::Tap>(6000, -1, 1, 5);
  typename K::State *inPlace = nullptr, *outOfPlace = nullptr;
  ASSERT_EQ(K::initAlloc(&inPlace, taps.data(), 6000, kUp, 7, kDown, 11, nullptr), moxStatusOk);
  ASSERT_EQ(K::initAlloc(&outOfPlace, taps.data(), 6000, kUp, 7, kDown, 11, nullptr), moxStatusOk);
  const auto x = randomSignal<Data>(kIters * kDown, 9);
  const Guarded<Data> srcDst(x), src(x), dst(kIters * kUp);
  ASSERT_EQ(K::blockInPlace(srcDst, kIters, inPlace, 3), moxStatusOk);
  ASSERT_EQ(K::block(src, dst, kIters, outOfPlace, 3), moxStatusOk);
  EXPECT_EQ(std::memcmp(srcDst.data(), dst.data(), kIters * kUp * sizeof(Data)), 0);
  K::release(inPlace);
  K::release(outOfPlace);
}

}  // namespace
}  // namespace mox::test
