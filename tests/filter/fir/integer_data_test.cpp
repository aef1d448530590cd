/*
 * Runs FIR filters with floating-point taps over 16- and 32-bit integer samples and compares each
 * output with a sum worked out in the test. The typed tests reach the library through traits
 * classes that bundle the functions of one tap and data pair, so one test body serves real and
 * complex types. The first half builds a record, steps it one sample at a time and then reads back
 * its line and taps before releasing it. The second half uses the direct forms, where the caller
 * keeps the delay line and its index between calls. Two rounding rules for halves appear, to even
 * and away from zero, and the expected values depend on which one applies.
 */
#include <cfenv>
#include <climits>
#include <cmath>
#include <vector>

#include "mox/fir.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/reference.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// Carries the library functions as template values, so a test body can write K::one or K::init
// without knowing the type suffix. The parameters are plain auto, so the compiler does not check
// their order here: two swapped functions would show up only where a test calls them with
// arguments that do not fit.
template <class TapType, class DataType, class StateType, auto GetSize, auto Init, auto InitAlloc,
          auto Free, auto One, auto GetDlyLine, auto SetDlyLine, auto GetTaps>
struct Kind {
  using Tap = TapType;
  using Data = DataType;
  using State = StateType;
  static constexpr auto getSize = GetSize;
  static constexpr auto init = Init;
  static constexpr auto initAlloc = InitAlloc;
  static constexpr auto release = Free;
  static constexpr auto one = One;
  static constexpr auto getDlyLine = GetDlyLine;
  static constexpr auto setDlyLine = SetDlyLine;
  static constexpr auto getTaps = GetTaps;
};

using Fir32f16s =
    Kind<Mox32f, Mox16s, MoxsFIRState32f_16s, moxsFIRGetStateSize32f_16s, moxsFIRInit32f_16s,
         moxsFIRInitAlloc32f_16s, moxsFIRFree32f_16s, moxsFIROne32f_16s_Sfs,
         moxsFIRGetDlyLine32f_16s, moxsFIRSetDlyLine32f_16s, moxsFIRGetTaps32f_16s>;
using Fir32fc16sc = Kind<Mox32fc, Mox16sc, MoxsFIRState32fc_16sc, moxsFIRGetStateSize32fc_16sc,
                         moxsFIRInit32fc_16sc, moxsFIRInitAlloc32fc_16sc, moxsFIRFree32fc_16sc,
                         moxsFIROne32fc_16sc_Sfs, moxsFIRGetDlyLine32fc_16sc,
                         moxsFIRSetDlyLine32fc_16sc, moxsFIRGetTaps32fc_16sc>;
using Fir64f16s =
    Kind<Mox64f, Mox16s, MoxsFIRState64f_16s, moxsFIRGetStateSize64f_16s, moxsFIRInit64f_16s,
         moxsFIRInitAlloc64f_16s, moxsFIRFree64f_16s, moxsFIROne64f_16s_Sfs,
         moxsFIRGetDlyLine64f_16s, moxsFIRSetDlyLine64f_16s, moxsFIRGetTaps64f_16s>;
using Fir64f32s =
    Kind<Mox64f, Mox32s, MoxsFIRState64f_32s, moxsFIRGetStateSize64f_32s, moxsFIRInit64f_32s,
         moxsFIRInitAlloc64f_32s, moxsFIRFree64f_32s, moxsFIROne64f_32s_Sfs,
         moxsFIRGetDlyLine64f_32s, moxsFIRSetDlyLine64f_32s, moxsFIRGetTaps64f_32s>;
using Fir64fc16sc = Kind<Mox64fc, Mox16sc, MoxsFIRState64fc_16sc, moxsFIRGetStateSize64fc_16sc,
                         moxsFIRInit64fc_16sc, moxsFIRInitAlloc64fc_16sc, moxsFIRFree64fc_16sc,
                         moxsFIROne64fc_16sc_Sfs, moxsFIRGetDlyLine64fc_16sc,
                         moxsFIRSetDlyLine64fc_16sc, moxsFIRGetTaps64fc_16sc>;
using Fir64fc32sc = Kind<Mox64fc, Mox32sc, MoxsFIRState64fc_32sc, moxsFIRGetStateSize64fc_32sc,
                         moxsFIRInit64fc_32sc, moxsFIRInitAlloc64fc_32sc, moxsFIRFree64fc_32sc,
                         moxsFIROne64fc_32sc_Sfs, moxsFIRGetDlyLine64fc_32sc,
                         moxsFIRSetDlyLine64fc_32sc, moxsFIRGetTaps64fc_32sc>;

// An empty fixture: records are made and released inside each test, so nothing passes from one
// type or test to the next.
template <class K>
class IntegerDataFir : public testing::Test {};
using Kinds =
    testing::Types<Fir32f16s, Fir32fc16sc, Fir64f16s, Fir64f32s, Fir64fc16sc, Fir64fc32sc>;
TYPED_TEST_SUITE(IntegerDataFir, Kinds);

// Makes a tap or sample with the given real value; complex types get an imaginary part of 0. The
// explicit conversion to the part type is needed because braces reject a narrowing from long
// double. For integer types the conversion truncates, which changes nothing here since the callers
// pass whole numbers for samples.
template <class T>
T real(long double value) {
  if constexpr (isComplex<T>)
    return {PartOf<T>(value), 0};
  else
    return T(value);
}

// Takes the value by copy so that decltype gives the plain type, without a reference, to
// isComplex. A long double holds 16- and 32-bit integers without loss, so one comparison serves
// all data types.
long double realOf(auto value) {
  if constexpr (isComplex<decltype(value)>)
    return value.re;
  else
    return value;
}

// One tap, so that each output is tap * input, scaled and rounded by the stated rule.
TYPED_TEST(IntegerDataFir, ScalesRoundsAndSaturates) {
  using K = TypeParam;
  using Part = PartOf<typename K::Data>;
  // 16-bit data cannot hold 1 << 30, so the last case uses 32767 there. Both choices pass the top
  // of their type: 32767 * 2^20 is about 2^35, and 2^30 * 2^20 is 2^50.
  constexpr bool k16 = sizeof(Part) == 2;
  const long double high = highestOf<Part>, low = lowestOf<Part>;
  struct Case {
    double tap;
    int x, scaleFactor;
    long double expected;
    // The default copies the member before it, so only a row whose result is a half and differs
    // between the two rules needs a fifth value.
    long double away = expected;  // with halves away from zero (64fc taps, at most 4)
  };
  // A positive scale factor divides by that power of two and a negative one multiplies: 1000 at -3
  // gives 8000, and 3 at 1 gives 1.5, rounded to 2. The tie 5 * 0.5 = 2.5 becomes 2 or 3, while
  // 3.5 becomes 4 under both rules. The rows with INT_MIN and INT_MAX matter because INT_MIN
  // cannot be negated in an int. An input of 0 stays 0 however large the multiplier.
  const Case cases[] = {
      {0.5, 5, 0, 2, 3},
      {0.5, 7, 0, 4},
      {0.5, -5, 0, -2, -3},
      {1, 1000, -3, 8000},
      {1, 3, 1, 2},
      {1, 1000, 128, 0},
      {1, 1000, 1000, 0},
      {1, 1000, -128, high},
      {1, -1000, -128, low},
      {1, 0, -1000, 0},
      {1, -1, INT_MIN, low},
      {1, 1, INT_MAX, 0},
      {1048576.0, k16 ? 32767 : 1 << 30, 0, high},
  };
  for (const Case& c : cases) {
    const auto tap = real<typename K::Tap>(c.tap);
    typename K::State* state = nullptr;
    // With a single tap no older sample enters the sum, so the null delay line has no influence on
    // the results.
    ASSERT_EQ(K::initAlloc(&state, &tap, 1, nullptr), moxStatusOk);
    typename K::Data y{};
    ASSERT_EQ(K::one(real<typename K::Data>(c.x), &y, state, c.scaleFactor), moxStatusOk);
    const bool away = std::is_same_v<typename K::Tap, Mox64fc>;
    // The comparison needs no tolerance: taps of 0.5, 1 and 2^20 are powers of two, so the
    // products are exact even with 32-bit floating-point taps.
    EXPECT_EQ(realOf(y), away ? c.away : c.expected)
        << c.tap << " * " << c.x << " at " << c.scaleFactor;
    K::release(state);
  }
}

// 64fc taps: halves away from zero up to 4 taps, to even from 5.
TEST(IntegerDataFir64fc, RoundsHalvesAwayUpToFourTaps) {
  // Only the first tap is not zero, so both lengths give the same sum and differ just in the
  // rounding. The input (5, -5) times 0.5 is (2.5, -2.5), which becomes (3, -3) with 4 taps and
  // (2, -2) with 5; the two signs tell rounding away from zero apart from rounding up.
  for (const int L : {4, 5}) {
    std::vector<Mox64fc> taps(L, {0, 0});
    taps[0] = {0.5, 0};
    MoxsFIRState64fc_16sc* state = nullptr;
    ASSERT_EQ(moxsFIRInitAlloc64fc_16sc(&state, taps.data(), L, nullptr), moxStatusOk);
    Mox16sc y{};
    ASSERT_EQ(moxsFIROne64fc_16sc_Sfs({5, -5}, &y, state, 0), moxStatusOk);
    EXPECT_EQ(y.re, L == 4 ? 3 : 2);
    EXPECT_EQ(y.im, L == 4 ? -3 : -2);
    moxsFIRFree64fc_16sc(state);
  }
}

// Longer filters in caller memory follow the exact sums, and the delay line goes out in the data
// type.
TYPED_TEST(IntegerDataFir, StepsFollowTheExactSums) {
  using K = TypeParam;
  using Data = typename K::Data;
  using Part = PartOf<Data>;
  // More steps than taps, so by the end every sample of the first line has been pushed out and the
  // line read back consists of inputs alone.
  const int L = 9, n = 60, scaleFactor = 3;
  const auto taps = uniformSignal<typename K::Tap>(L, -2, 2, 1);
  const auto line = uniformSignal<Data>(L, -1000, 1000, 2);
  const auto x = uniformSignal<Data>(n, -20000, 20000, 3);
  int size = 0;
  ASSERT_EQ(K::getSize(L, &size), moxStatusOk);
  // The buffer has just the bytes that getSize reported, so the record and its tables must fit in
  // that number.
  const Guarded<Mox8u> buffer(size, kPlacements[2]);
  typename K::State* state = nullptr;
  ASSERT_EQ(K::init(&state, taps.data(), L, line.data(), buffer), moxStatusOk);
  // The library's line is newest first. Reversing it puts the oldest sample in front, so the
  // inputs can follow in time order and x[i] sits at history[L + i]. The sample k steps older is
  // then history[L + i - k]; for i = 0 and k = 8 that is history[1], so the oldest entry of the
  // line never enters a sum.
  std::vector<Data> history(line.rbegin(), line.rend());
  history.insert(history.end(), x.begin(), x.end());
  for (int i = 0; i < n; ++i) {
    Data y{};
    ASSERT_EQ(K::one(x[i], &y, state, scaleFactor), moxStatusOk);
    ExactComplex sum = 0;
    for (int k = 0; k < L; ++k) {
      // Real values have one part, so the second part is read only for complex data; the
      // conditional keeps t[1] and s[1] from being touched otherwise.
      const auto t = partsOf(&taps[k]);
      const auto s = partsOf(&history[L + i - k]);
      sum += ExactComplex(t[0], isComplex<Data> ? t[1] : 0) *
             ExactComplex(s[0], isComplex<Data> ? s[1] : 0);
    }
    // Scaling comes first, then rounding, then saturation. With scale factor 3 a sum of 20 becomes
    // 2.5, and nearbyint gives 2 in the default rounding mode. Nine taps are above the limit of
    // four, so halves go to even for 64fc taps too.
    const auto expectedRe = saturated<Part>(std::nearbyint(std::ldexp(sum.real(), -scaleFactor)));
    // The sums round in the taps' precision: allow one unit where the exact value is close to a
    // half.
    EXPECT_NEAR(partsOf(&y)[0], expectedRe, 1) << i;
    if constexpr (isComplex<Data>) {
      const auto expectedIm = saturated<Part>(std::nearbyint(std::ldexp(sum.imag(), -scaleFactor)));
      EXPECT_NEAR(partsOf(&y)[1], expectedIm, 1) << i;
    }
  }
  const Guarded<Data> got(L);
  ASSERT_EQ(K::getDlyLine(state, got), moxStatusOk);
  EXPECT_TRUE(sameValues(got, std::vector<Data>(x.rbegin(), x.rbegin() + L)));
  // A null line stands for L zeros, and the read that follows confirms that nothing of the old
  // inputs remains.
  ASSERT_EQ(K::setDlyLine(state, nullptr), moxStatusOk);
  ASSERT_EQ(K::getDlyLine(state, got), moxStatusOk);
  EXPECT_TRUE(sameValues(got, std::vector<Data>(L)));
  const Guarded<typename K::Tap> gotTaps(L);
  ASSERT_EQ(K::getTaps(state, gotTaps), moxStatusOk);
  EXPECT_TRUE(sameValues(gotTaps, taps));
  EXPECT_EQ(K::release(state), moxStatusOk);

  // Records of other types are refused.
  MoxsFIRState_32f* other = nullptr;
  // The record type is checked at run time, so the cast gets a foreign record past the compiler
  // and the call must answer with a status. A refused release leaves that record alive, which is
  // why its own free function is called at the end.
  const Mox32f one = 1;
  ASSERT_EQ(moxsFIRInitAlloc_32f(&other, &one, 1, nullptr), moxStatusOk);
  auto* stranger = reinterpret_cast<typename K::State*>(other);
  Data y{};
  EXPECT_EQ(K::one(x[0], &y, stranger, 0), moxStatusBadStateId);
  EXPECT_EQ(K::release(stranger), moxStatusBadStateId);
  // The released record lay in the caller's buffer, which lives until the end of the test, so the
  // address still points to existing memory. The null output is what the call must report.
  EXPECT_EQ(K::one(x[0], nullptr, state, 0), moxStatusNullPointer);
  EXPECT_EQ(K::one(x[0], &y, nullptr, 0), moxStatusNullPointer);
  moxsFIRFree_32f(other);
}

TEST(IntegerDataFir64f32s, OneOfThirtyTwoBitsHasTwoNames) {
  const Mox64f tap = 0.25;
  MoxsFIRState64f_32s* state = nullptr;
  ASSERT_EQ(moxsFIRInitAlloc64f_32s(&state, &tap, 1, nullptr), moxStatusOk);
  Mox32s y = 0;
  // Scale factor -2 multiplies by 4 and undoes the tap of 0.25, so INT_MAX comes back. The next
  // call gives -2.5, which goes to the even -2.
  ASSERT_EQ(moxsFIROne_32s_Sfs(INT_MAX, &y, state, -2), moxStatusOk);
  EXPECT_EQ(y, INT_MAX);
  ASSERT_EQ(moxsFIROne_32s_Sfs(-10, &y, state, 0), moxStatusOk);
  EXPECT_EQ(y, -2);
  moxsFIRFree64f_32s(state);
}

// Pairs the two forms of a direct step. There is no state type, since taps, line and index are
// passed to each call.
template <class TapType, class DataType, auto One, auto OneInPlace>
struct Stateless {
  using Tap = TapType;
  using Data = DataType;
  static constexpr auto one = One;
  static constexpr auto oneInPlace = OneInPlace;
};

template <class K>
class StatelessIntegerFir : public testing::Test {};
using StatelessKinds = testing::Types<
    Stateless<Mox32f, Mox16s, moxsFIROne32f_Direct_16s_Sfs, moxsFIROne32f_Direct_16s_ISfs>,
    Stateless<Mox32fc, Mox16sc, moxsFIROne32fc_Direct_16sc_Sfs, moxsFIROne32fc_Direct_16sc_ISfs>,
    Stateless<Mox64f, Mox16s, moxsFIROne64f_Direct_16s_Sfs, moxsFIROne64f_Direct_16s_ISfs>,
    Stateless<Mox64f, Mox32s, moxsFIROne64f_Direct_32s_Sfs, moxsFIROne64f_Direct_32s_ISfs>,
    Stateless<Mox64fc, Mox16sc, moxsFIROne64fc_Direct_16sc_Sfs, moxsFIROne64fc_Direct_16sc_ISfs>,
    Stateless<Mox64fc, Mox32sc, moxsFIROne64fc_Direct_32sc_Sfs, moxsFIROne64fc_Direct_32sc_ISfs>>;
TYPED_TEST_SUITE(StatelessIntegerFir, StatelessKinds);

// Saturated first, then halves away from zero, with the true power of two.
TYPED_TEST(StatelessIntegerFir, SaturatesThenRoundsHalvesAway) {
  using K = TypeParam;
  using Part = PartOf<typename K::Data>;
  const long double high = highestOf<Part>, low = lowestOf<Part>;
  struct Case {
    double tap;
    int x, scaleFactor;
    long double expected;
  };
  // Halves go away from zero for all tap types here, so 2.5 gives 3 and -2.5 gives -3. The last
  // row gives 80000, which 32-bit data keep and 16-bit data cut to 32767.
  const Case cases[] = {
      {0.5, 5, 0, 3},
      {0.5, -5, 0, -3},
      {0.5, 7, 0, 4},
      {1, 1000, -3, 8000},
      {1, 1000, 128, 0},
      {1, 1000, -128, high},
      {1, -1000, -128, low},
      {1, 0, -1000, 0},
      {1, -1, INT_MIN, low},
      {1, 1, INT_MAX, 0},
      {4, 20000, 0, std::min<long double>(high, 80000)},
  };
  for (const Case& c : cases) {
    const auto tap = real<typename K::Tap>(c.tap);
    // The line takes two entries per tap, hence 2 for one tap. The index runs modulo the tap
    // count, so with one tap it stays 0.
    typename K::Data line[2] = {}, y{};
    int index = 0;
    ASSERT_EQ(K::one(real<typename K::Data>(c.x), &y, &tap, 1, line, &index, c.scaleFactor),
              moxStatusOk);
    EXPECT_EQ(realOf(y), c.expected) << c.tap << " * " << c.x << " at " << c.scaleFactor;
    EXPECT_EQ(index, 0);
  }
}

TYPED_TEST(StatelessIntegerFir, StepsFollowTheExactSums) {
  using K = TypeParam;
  using Data = typename K::Data;
  using Part = PartOf<Data>;
  const int L = 21, n = 50, scaleFactor = 2;
  const auto taps = uniformSignal<typename K::Tap>(L, -2, 2, 1);
  const auto x = uniformSignal<Data>(n, -20000, 20000, 3);
  const Guarded<typename K::Tap> guardedTaps(taps);
  Guarded<Data> line(std::vector<Data>(2 * L));
  // The line starts as zeros, so the start index may be any value below L. Starting at 5 makes it
  // wrap after 16 steps.
  int index = 5;
  for (int i = 0; i < n; ++i) {
    // The in-place form reads its input from y, so y must hold x[i] before the call; the other
    // form only overwrites it. Both forms take turns on the same line and index, so each must
    // leave them as the other expects.
    Data y = x[i];
    ASSERT_EQ(i % 2 ? K::oneInPlace(&y, guardedTaps, L, line, &index, scaleFactor)
                    : K::one(x[i], &y, guardedTaps, L, line, &index, scaleFactor),
              moxStatusOk);
    EXPECT_EQ(index, (5 + i + 1) % L);
    ExactComplex sum = 0;
    // Samples before the first input are zeros, so the sum stops at k = i rather than reading in
    // front of x.
    for (int k = 0; k < L && k <= i; ++k) {
      const auto t = partsOf(&taps[k]);
      const auto s = partsOf(&x[i - k]);
      sum += ExactComplex(t[0], isComplex<Data> ? t[1] : 0) *
             ExactComplex(s[0], isComplex<Data> ? s[1] : 0);
    }
    const auto away = [](long double v) {
      return v < 0 ? std::ceil(v - 0.5L) : std::floor(v + 0.5L);
    };
    EXPECT_NEAR(partsOf(&y)[0], saturated<Part>(away(std::ldexp(sum.real(), -scaleFactor))), 1);
    if constexpr (isComplex<Data>) {
      EXPECT_NEAR(partsOf(&y)[1], saturated<Part>(away(std::ldexp(sum.imag(), -scaleFactor))), 1);
    }
  }
  Data y{};
  // Valid indices run from 0 to L - 1, so L is the first one refused. The index goes back to 0
  // afterwards so that each later call has a single wrong argument.
  index = L;
  EXPECT_EQ(K::one(x[0], &y, guardedTaps, L, line, &index, 0), moxStatusBadDelayIndex);
  index = 0;
  EXPECT_EQ(K::one(x[0], nullptr, guardedTaps, L, line, &index, 0), moxStatusNullPointer);
  EXPECT_EQ(K::one(x[0], &y, guardedTaps, 0, line, &index, 0), moxStatusBadTapsLength);
  EXPECT_EQ(K::one(x[0], &y, guardedTaps, L, nullptr, &index, 0), moxStatusNullPointer);
  EXPECT_EQ(K::oneInPlace(nullptr, guardedTaps, L, line, &index, 0), moxStatusNullPointer);
}

}  // namespace
}  // namespace mox::test
