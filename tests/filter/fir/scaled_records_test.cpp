// Block filtering of integer data through records with floating-point taps, against the exact
// convolution scaled, rounded with ties to even and saturated.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "filter/fir/exact_sum.h"
#include "mox/fir.h"
#include "mox/fir_integer.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

template <class TapType, class DataType, class StateType, auto Init, auto InitAlloc, auto Free,
          auto One, auto Block, auto BlockInPlace>
struct Kind {
  using Tap = TapType;
  using Data = DataType;
  using State = StateType;
  static constexpr auto init = Init;
  static constexpr auto initAlloc = InitAlloc;
  static constexpr auto release = Free;
  static constexpr auto one = One;
  static constexpr auto block = Block;
  static constexpr auto blockInPlace = BlockInPlace;
  // The relative error of the sums: of the additions in the taps' precision, or of the FFT.
  static constexpr double kTolerance = sizeof(PartOf<Tap>) == 4 ? 1e-4 : 1e-11;
};

using Fir32f16s =
    Kind<Mox32f, Mox16s, MoxsFIRState32f_16s, moxsFIRInit32f_16s, moxsFIRInitAlloc32f_16s,
         moxsFIRFree32f_16s, moxsFIROne32f_16s_Sfs, moxsFIR32f_16s_Sfs, moxsFIR32f_16s_ISfs>;
using Fir32fc16sc = Kind<Mox32fc, Mox16sc, MoxsFIRState32fc_16sc, moxsFIRInit32fc_16sc,
                         moxsFIRInitAlloc32fc_16sc, moxsFIRFree32fc_16sc, moxsFIROne32fc_16sc_Sfs,
                         moxsFIR32fc_16sc_Sfs, moxsFIR32fc_16sc_ISfs>;
using Fir64f16s =
    Kind<Mox64f, Mox16s, MoxsFIRState64f_16s, moxsFIRInit64f_16s, moxsFIRInitAlloc64f_16s,
         moxsFIRFree64f_16s, moxsFIROne64f_16s_Sfs, moxsFIR64f_16s_Sfs, moxsFIR64f_16s_ISfs>;
using Fir64f32s =
    Kind<Mox64f, Mox32s, MoxsFIRState64f_32s, moxsFIRInit64f_32s, moxsFIRInitAlloc64f_32s,
         moxsFIRFree64f_32s, moxsFIROne64f_32s_Sfs, moxsFIR64f_32s_Sfs, moxsFIR64f_32s_ISfs>;
using Fir64fc16sc = Kind<Mox64fc, Mox16sc, MoxsFIRState64fc_16sc, moxsFIRInit64fc_16sc,
                         moxsFIRInitAlloc64fc_16sc, moxsFIRFree64fc_16sc, moxsFIROne64fc_16sc_Sfs,
                         moxsFIR64fc_16sc_Sfs, moxsFIR64fc_16sc_ISfs>;
using Fir64fc32sc = Kind<Mox64fc, Mox32sc, MoxsFIRState64fc_32sc, moxsFIRInit64fc_32sc,
                         moxsFIRInitAlloc64fc_32sc, moxsFIRFree64fc_32sc, moxsFIROne64fc_32sc_Sfs,
                         moxsFIR64fc_32sc_Sfs, moxsFIR64fc_32sc_ISfs>;

template <class K>
class ScaledRecords : public testing::Test {};
using Kinds =
    testing::Types<Fir32f16s, Fir32fc16sc, Fir64f16s, Fir64f32s, Fir64fc16sc, Fir64fc32sc>;
TYPED_TEST_SUITE(ScaledRecords, Kinds);

// One part of an output: v * 2^-scaleFactor rounded to nearest, ties to even, and saturated.
template <class Part>
long double expectedPart(long double v, int scaleFactor) {
  const long double scaled = std::ldexp(v, -std::clamp(scaleFactor, -100000, 100000));
  return std::clamp(std::nearbyint(scaled), static_cast<long double>(lowestOf<Part>),
                    static_cast<long double>(highestOf<Part>));
}

// The exact outputs of a stream, which lets the filter's sums err by `tolerance` times the sum of
// the magnitudes of their products.
template <class K>
class Stream {
 public:
  using Tap = typename K::Tap;
  using Data = typename K::Data;
  using Part = PartOf<Data>;

  // `line` holds the samples before the stream, newest first.
  Stream(std::vector<Tap> taps, const std::vector<Data>& line) : taps_(std::move(taps)) {
    history_.assign(line.rbegin(), line.rend());
  }

  // Checks y as the next output of input x.
  void check(Data x, Data y, int scaleFactor, const char* where) {
    history_.push_back(x);
    const size_t L = taps_.size(), t = history_.size() - 1;
    ExactSum<Tap, Data> sum;
    for (size_t k = 0; k < L; ++k) sum.add(taps_[k], history_[t - k]);
    const long double error = K::kTolerance * sum.magnitude;
    if constexpr (isComplex<Data>) {
      checkPart(sum.re, error, y.re, scaleFactor, where);
      checkPart(sum.im, error, y.im, scaleFactor, where);
    } else {
      checkPart(sum.re, error, y, scaleFactor, where);
    }
  }

 private:
  void checkPart(long double v, long double error, Part y, int scaleFactor, const char* where) {
    const long double low = expectedPart<Part>(v - error, scaleFactor);
    const long double high = expectedPart<Part>(v + error, scaleFactor);
    EXPECT_TRUE(low <= y && y <= high) << where << ": output " << history_.size() << " is " << y
                                       << ", expected " << low << " to " << high;
  }

  std::vector<Tap> taps_;
  std::vector<Data> history_;
};

// Calls of many lengths around the chunk, head and FFT boundaries, out of place, through src ==
// dst, through _ISfs and mixed with FIROne steps, continue one stream.
TYPED_TEST(ScaledRecords, BlocksFollowTheExactConvolution) {
  using K = TypeParam;
  using Tap = typename K::Tap;
  using Data = typename K::Data;
  constexpr bool k16 = sizeof(PartOf<Data>) == 2;
  const int calls[] = {1, 3, 9, 60, 255, 256, 511, 512, 2, 8449, 4224, 4225, 700, 17, 3000};
  for (const int L : {1, 5, 15, 16, 48, 64, 130}) {
    const auto taps = uniformSignal<Tap>(L, -1, 1, L);
    const auto line = randomSignal<Data>(L, L + 1);
    typename K::State* state = nullptr;
    ASSERT_EQ(K::initAlloc(&state, taps.data(), L, line.data()), moxStatusOk);
    Stream<K> stream(taps, line);
    Random random(L);
    int call = 0;
    for (const int n : calls) {
      const auto x = randomSignal<Data>(n, 100 * L + call);
      // Outputs stay in range mostly, so that rounding shows; some saturate.
      const int scaleFactor = (k16 ? 0 : 16) + random.below(5) + (L > 20 ? 3 : 0) - 1;
      const Guarded<Data> src(x);
      const char* where = "out of place";
      switch (call++ % 4) {
        case 0: {
          const Guarded<Data> dst(n);
          ASSERT_EQ(K::block(src, dst, n, state, scaleFactor), moxStatusOk);
          EXPECT_TRUE(std::equal(x.begin(), x.end(), src.begin(), [](Data a, Data b) {
            return std::memcmp(&a, &b, sizeof a) == 0;
          }));
          for (int i = 0; i < n; ++i) stream.check(x[i], dst[i], scaleFactor, where);
          break;
        }
        case 1:
          where = "src == dst";
          ASSERT_EQ(K::block(src, src, n, state, scaleFactor), moxStatusOk);
          for (int i = 0; i < n; ++i) stream.check(x[i], src[i], scaleFactor, where);
          break;
        case 2:
          where = "in place";
          ASSERT_EQ(K::blockInPlace(src, n, state, scaleFactor), moxStatusOk);
          for (int i = 0; i < n; ++i) stream.check(x[i], src[i], scaleFactor, where);
          break;
        default:
          where = "FIROne";
          for (int i = 0; i < std::min(n, 40); ++i) {
            Data y{};
            ASSERT_EQ(K::one(x[i], &y, state, scaleFactor), moxStatusOk);
            stream.check(x[i], y, scaleFactor, where);
          }
      }
    }
    K::release(state);
  }
}

// A real value, or for complex taps (v, 0) and complex data (v, -v).
template <class T>
T real(double value, bool conjugatePart = false) {
  if constexpr (isComplex<T>)
    return {PartOf<T>(value), PartOf<T>(conjugatePart ? -value : 0)};
  else
    return T(value);
}

// One tap: ties go to even, and every scale factor scales by its true power of two.
TYPED_TEST(ScaledRecords, RoundsTiesToEvenAndScalesByTheTruePower) {
  using K = TypeParam;
  using Data = typename K::Data;
  using Part = PartOf<Data>;
  const long double high = highestOf<Part>, low = lowestOf<Part>;
  struct Case {
    double tap;
    int x, scaleFactor;
    long double expected;
  };
  const Case cases[] = {
      {0.5, 5, 0, 2},        {0.5, 7, 0, 4},    {0.5, -5, 0, -2},      {1, 3, 1, 2},
      {1, 1000, -3, 8000},   {1, 1000, 128, 0}, {1, 1000, 1000, 0},    {1, 1000, -128, high},
      {1, -1000, -128, low}, {1, 0, -1000, 0},  {1, -1, INT_MIN, low}, {1, 1, INT_MAX, 0},
      {1, 6, 2, 2},          {1, 10, 2, 2},     {1, -10, 2, -2},
  };
  // Also 64 taps of which only the first is not 0, on blocks too short for the FFT.
  for (const int L : {1, 64}) {
    for (const int n : {1, 20, 255}) {
      for (const Case& c : cases) {
        std::vector<typename K::Tap> taps(L, real<typename K::Tap>(0));
        taps[0] = real<typename K::Tap>(c.tap);
        typename K::State* state = nullptr;
        ASSERT_EQ(K::initAlloc(&state, taps.data(), L, nullptr), moxStatusOk);
        const Guarded<Data> src(std::vector<Data>(n, real<Data>(c.x, true))), dst(n);
        ASSERT_EQ(K::block(src, dst, n, state, c.scaleFactor), moxStatusOk);
        for (int i = 0; i < n; ++i) {
          Part re;
          if constexpr (isComplex<Data>) {
            re = dst[i].re;
            // The imaginary part is -tap * x, which saturates at the other bound.
            const long double im = c.x == 0             ? 0
                                   : c.expected == high ? low
                                   : c.expected == low  ? high
                                                        : -c.expected;
            ASSERT_EQ(dst[i].im, im)
                << L << " taps, " << n << ": " << c.tap << " * " << c.x << " at " << c.scaleFactor;
          } else {
            re = dst[i];
          }
          ASSERT_EQ(re, c.expected)
              << L << " taps, " << n << ": " << c.tap << " * " << c.x << " at " << c.scaleFactor;
        }
        K::release(state);
      }
    }
  }
}

// Checks in their order, with nothing written; a record of another pair is refused.
TYPED_TEST(ScaledRecords, RefusesBadArguments) {
  using K = TypeParam;
  using Data = typename K::Data;
  const std::vector<typename K::Tap> taps(4, real<typename K::Tap>(0.25));
  typename K::State* state = nullptr;
  ASSERT_EQ(K::initAlloc(&state, taps.data(), 4, nullptr), moxStatusOk);
  MoxsFIRState_32f* other = nullptr;
  const Mox32f tap = 1;
  ASSERT_EQ(moxsFIRInitAlloc_32f(&other, &tap, 1, nullptr), moxStatusOk);
  const Guarded<Data> src(std::vector<Data>(8, real<Data>(100))), dst(8);
  EXPECT_EQ(K::block(src, dst, 8, nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(K::block(nullptr, dst, 8, state, 0), moxStatusNullPointer);
  EXPECT_EQ(K::block(src, nullptr, 8, state, 0), moxStatusNullPointer);
  EXPECT_EQ(K::block(nullptr, dst, 0, state, 0), moxStatusNullPointer);
  EXPECT_EQ(K::block(src, dst, 0, state, 0), moxStatusBadLength);
  EXPECT_EQ(K::block(src, dst, -1, nullptr, 0), moxStatusNullPointer);
  auto* wrong = reinterpret_cast<typename K::State*>(other);
  EXPECT_EQ(K::block(src, dst, 0, wrong, 0), moxStatusBadLength);
  EXPECT_EQ(K::block(src, dst, 8, wrong, 0), moxStatusBadStateId);
  EXPECT_EQ(K::blockInPlace(src, 8, nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(K::blockInPlace(nullptr, 8, state, 0), moxStatusNullPointer);
  EXPECT_EQ(K::blockInPlace(src, 0, state, 0), moxStatusBadLength);
  EXPECT_EQ(K::blockInPlace(src, 8, wrong, 0), moxStatusBadStateId);
  EXPECT_TRUE(dst.untouched());
  // The refused calls left the line alone: the first output still sees a history of zeros.
  ASSERT_EQ(K::block(src, dst, 1, state, 0), moxStatusOk);
  if constexpr (isComplex<Data>)
    EXPECT_EQ(dst[0].re, 25);
  else
    EXPECT_EQ(dst[0], 25);
  moxsFIRFree_32f(other);
  K::release(state);
}

// Filters longer than the work buffer can share with their sums take the delay area; records
// from moxsFIRInit_32s have no FFT part, so that long blocks stay direct.
// An infinite sum saturates, and gives 0 like a NaN where the power of two underflows to 0.
TEST(ScaledRecords32f16s, InfiniteSumsSaturateOrVanishWithTheirPowerOfTwo) {
  const Mox32f taps[] = {INFINITY};
  for (const int scaleFactor : {0, 2000, INT_MAX}) {
    for (const int n : {1, 20, 255}) {
      MoxsFIRState32f_16s* state = nullptr;
      ASSERT_EQ(moxsFIRInitAlloc32f_16s(&state, taps, 1, nullptr), moxStatusOk);
      std::vector<Mox16s> x(n, 3);
      for (int i = 1; i < n; i += 2) x[i] = -3;
      const Guarded<Mox16s> src(x), dst(n);
      ASSERT_EQ(moxsFIR32f_16s_Sfs(src, dst, n, state, scaleFactor), moxStatusOk);
      for (int i = 0; i < n; ++i)
        ASSERT_EQ(dst[i], scaleFactor != 0 ? 0 : i % 2 ? -32768 : 32767) << scaleFactor << " " << n;
      moxsFIRFree32f_16s(state);
    }
  }
}

TEST(ScaledRecords64f32s, LongFiltersInCallerMemory) {
  for (const int L : {3700, 3800}) {
    const auto taps32 = randomSignal<Mox32s>(L, 3);
    std::vector<Mox64f> taps(taps32.begin(), taps32.end());
    const auto line = randomSignal<Mox32s>(L, 4);
    int size = 0;
    ASSERT_EQ(moxsFIRGetStateSize_32s(L, &size), moxStatusOk);
    std::vector<Mox8u> buffer(size);
    MoxsFIRState64f_32s* state = nullptr;
    ASSERT_EQ(moxsFIRInit_32s(&state, taps32.data(), L, line.data(), buffer.data()), moxStatusOk);
    Stream<Fir64f32s> stream(taps, line);
    for (const int n : {5000, 1, 4300}) {
      const auto x = randomSignal<Mox32s>(n, n);
      const Guarded<Mox32s> src(x), dst(n);
      ASSERT_EQ(moxsFIR64f_32s_Sfs(src, dst, n, state, 50), moxStatusOk);
      for (int i = 0; i < n; ++i) stream.check(x[i], dst[i], 50, "long");
    }
  }
}

// moxsFIR_32s_* run the 64f_32s filter on single-rate records and refuse multi-rate ones.
TEST(ScaledRecords32s, EqualThe64fFormsOnSingleRateRecords) {
  const int L = 70, n = 1300;
  const auto taps32 = randomSignal<Mox32s>(L, 5);
  const auto x = randomSignal<Mox32s>(n, 6);
  MoxsFIRState64f_32s *ours = nullptr, *twin = nullptr;
  ASSERT_EQ(moxsFIRInitAlloc_32s(&ours, taps32.data(), L, nullptr), moxStatusOk);
  ASSERT_EQ(moxsFIRInitAlloc_32s(&twin, taps32.data(), L, nullptr), moxStatusOk);
  const Guarded<Mox32s> src(x), dst(n), expected(n);
  const int split = 700;
  ASSERT_EQ(moxsFIR_32s_Sfs(src, dst, split, ours, 3), moxStatusOk);
  std::memcpy(dst + split, src + split, sizeof(Mox32s) * (n - split));
  ASSERT_EQ(moxsFIR_32s_ISfs(dst + split, n - split, ours, 3), moxStatusOk);
  ASSERT_EQ(moxsFIR64f_32s_Sfs(src, expected, n, twin, 3), moxStatusOk);
  EXPECT_EQ(std::memcmp(dst, expected, sizeof(Mox32s) * n), 0);

  MoxsFIRMRState64f_32s* multiRate = nullptr;
  const std::vector<Mox64f> taps(taps32.begin(), taps32.end());
  ASSERT_EQ(moxsFIRMRInitAlloc64f_32s(&multiRate, taps.data(), L, 2, 0, 3, 0, nullptr),
            moxStatusOk);
  const Guarded<Mox32s> untouched(n);
  EXPECT_EQ(moxsFIR_32s_Sfs(src, untouched, 10, multiRate, 0), moxStatusBadStateId);
  EXPECT_EQ(moxsFIR_32s_ISfs(untouched, 10, multiRate, 0), moxStatusBadStateId);
  EXPECT_EQ(moxsFIR_32s_Sfs(nullptr, untouched, 10, ours, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsFIR_32s_Sfs(src, untouched, 0, nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsFIR_32s_ISfs(untouched, 0, ours, 0), moxStatusBadLength);
  EXPECT_TRUE(untouched.untouched());
  moxsFIRFree64f_32s(multiRate);
  moxsFIRFree_32s(ours);
  moxsFIRFree_32s(twin);
}

}  // namespace
}  // namespace mox::test
