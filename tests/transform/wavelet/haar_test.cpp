/*
 * Checks the forward and inverse Haar transforms for signed integers of 8 to 64 bits and for both
 * float types. Integer results are compared with a reference that forms the sum or difference of a
 * pair exactly, scales it and rounds only once; plain forms pass through adapters so that they
 * share this path with the scaled ones. Tables of literal results then pin ties and limits
 * independently of that reference. Floats are compared with the same sequence of float operations,
 * since there the order of the steps decides the result. The last test covers refused arguments
 * and checks that the arrays stay untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "mox/wavelet.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/reference.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// Length 1 has an empty high band, and every odd length ends in a sample without a partner. The
// remainders modulo 4 take all values from 0 to 3, so the choice by len % 4 below uses four
// placements.
constexpr int kHaarLengths[] = {1, 2, 5, 8, 33, 64, 67, 131};

// The exact value t times 2^-e, ties to even, saturated to T.
template <class T>
T rounded(long double t, int64_t e) {
  // The clamp lets the exponent fit an int without changing a result: sums of samples up to 32
  // bits stay below 2^33, so beyond 200 either way a nonzero value has long since rounded to 0 or
  // saturated.
  return scaledExactly<T>(t, int(std::clamp<int64_t>(e, -200, 200)));
}

#ifdef __SIZEOF_INT128__
// Integer counterpart of rounded for sums of two 64-bit samples, which need up to 65 bits. It
// expects |t| of at most 2^64; the early returns and the shifts depend on that bound.
Mox64s rounded128(__int128 t, int64_t e) {
  const __int128 highest = INT64_MAX, lowest = INT64_MIN;
  if (e > 0) {
    // At most 2^64 / 2^101 remains, far below a half. The return also keeps the shifts below
    // within the width of the type.
    if (e > 100) return 0;
    // The right shift rounds toward minus infinity, so rest is never negative and one test serves
    // both signs. For t = -3, e = 1: floor is -2, rest 1, half 1; the tie finds floor even and the
    // result is -2. For t = 3 floor is 1, odd, and the result is 2.
    const __int128 floor = t >> e, rest = t - (floor << e), half = __int128{1} << (e - 1);
    const __int128 nearest = floor + (rest > half || (rest == half && (floor & 1)));
    // Rounding can step past the limit: INT64_MAX - INT64_MIN at e = 1 is 2^63 - 0.5, which goes
    // to the even 2^63 and must be clamped.
    return Mox64s(std::clamp(nearest, lowest, highest));
  }
  // Zero stays zero however far it is scaled up; the next line would otherwise saturate it to
  // INT64_MIN for e <= -64.
  if (t == 0) return 0;
  // From 2^64 on, the factor drives even 1 out of range. After this line |t| is at most 2^63 and
  // the factor at most 2^63, so the product below fits in 128 bits.
  if (t > highest || t < lowest || e <= -64) return t > 0 ? INT64_MAX : INT64_MIN;
  return Mox64s(std::clamp(t * (__int128{1} << -e), lowest, highest));
}
#endif

// The exact sum a + sign * b, scaled, of two samples of any integer type.
template <class T>
T scaledPair(T a, T b, int sign, int64_t e) {
#ifdef __SIZEOF_INT128__
  // Only 8-byte samples need the 128-bit path. A sum of narrower ones is exact in long double.
  if constexpr (sizeof(T) == 8)
    return rounded128(__int128{a} + sign * __int128{b}, e);
  else
#endif
    return rounded<T>(static_cast<long double>(a) + sign * static_cast<long double>(b), e);
}

// Reference for the forward transform: low is half the sum of a pair, high is half of second minus
// first. The caller sizes low to (n + 1) / 2 and high to n / 2 elements.
struct Forward {
  template <class T>
  static void expected(const std::vector<T>& x, int sf, std::vector<T>& low, std::vector<T>& high) {
    // The halving is folded into the scale as one more power of two, so there is a single
    // rounding. In 64 bits the addition holds for sf = INT_MAX too.
    const int64_t e = int64_t{sf} + 1;
    for (size_t k = 0; k < high.size(); ++k) {
      low[k] = scaledPair(x[2 * k], x[2 * k + 1], 1, e);
      high[k] = scaledPair(x[2 * k + 1], x[2 * k], -1, e);
    }
    // The lone last sample is paired with itself, so at scale factor 0 it passes into low
    // unchanged: (x + x) / 2 = x.
    if (x.size() % 2) low.back() = scaledPair(x.back(), x.back(), 1, e);
  }
};

// Checks one forward and inverse pair at one scale factor over all lengths. The callables take the
// scale factor last, also when they wrap a plain form.
template <class T, class Fwd, class Inv>
void expectIntegerHaar(Fwd fwd, Inv inv, int sf) {
  SCOPED_TRACE(testing::Message() << "scale factor " << sf);
  for (const int len : kHaarLengths) {
    SCOPED_TRACE(testing::Message() << "length " << len);
    const Placement placement = kPlacements[len % 4];
    const size_t lows = (len + 1) / 2, highs = len / 2;
    const auto x = randomSignal<T>(len, len);
    std::vector<T> low(lows), high(highs);
    Forward::expected(x, sf, low, high);
    const Guarded<T> src(x, placement);
    Guarded<T> dstLow(lows, placement), dstHigh(highs, placement);
    ASSERT_EQ(fwd(src, len, dstLow, dstHigh, sf), moxStatusOk);
    EXPECT_TRUE(sameValues(dstLow, low));
    EXPECT_TRUE(sameValues(dstHigh, high));

    // The inverse gets bands of its own rather than the forward output, so the two directions are
    // checked independently and the bands need not be ones that a forward transform could produce.
    const auto bandLow = randomSignal<T>(lows, 2 * len), bandHigh = randomSignal<T>(highs, 3 * len);
    std::vector<T> y(len);
    for (size_t k = 0; k < highs; ++k) {
      // The inverse does not halve: the pair is low - high, low + high, and the exponent is sf
      // itself, not sf + 1.
      y[2 * k] = scaledPair(bandLow[k], bandHigh[k], -1, sf);
      y[2 * k + 1] = scaledPair(bandLow[k], bandHigh[k], 1, sf);
    }
    // Without a high partner the last output is the last low sample, only scaled.
    if (len % 2) y.back() = scaledPair(bandLow.back(), T{0}, 1, sf);
    const Guarded<T> srcLow(bandLow, placement), srcHigh(bandHigh, placement);
    Guarded<T> dst(len, placement);
    ASSERT_EQ(inv(srcLow, srcHigh, dst, len, sf), moxStatusOk);
    EXPECT_TRUE(sameValues(dst, y));
  }
}

// Gives a plain forward function the signature of a scaled one. The added scale factor is ignored,
// so the caller must pass 0 for the reference to agree.
template <class T>
auto plainAsScaled(MoxStatus (*MOX_CALL plain)(const T*, int, T*, T*)) {
  return
      [plain](const T* src, int len, T* low, T* high, int) { return plain(src, len, low, high); };
}

// The same for the inverse; the parameter list of the function pointer selects the overload.
template <class T>
auto plainAsScaled(MoxStatus (*MOX_CALL plain)(const T*, const T*, T*, int)) {
  return [plain](const T* low, const T* high, T* dst, int len, int) {
    return plain(low, high, dst, len);
  };
}

template <class T, class Fwd, class Inv, class FwdSfs, class InvSfs>
void expectIntegerForms(Fwd fwd, Inv inv, FwdSfs fwdSfs, InvSfs invSfs) {
  expectIntegerHaar<T>(plainAsScaled<T>(fwd), plainAsScaled<T>(inv), 0);
  for (const int sf : kScaleFactors) expectIntegerHaar<T>(fwdSfs, invSfs, sf);
}

TEST(WTHaar, IntegersAreExactlyRoundedAndSaturated) {
  expectIntegerForms<Mox8s>(moxsWTHaarFwd_8s, moxsWTHaarInv_8s, moxsWTHaarFwd_8s_Sfs,
                            moxsWTHaarInv_8s_Sfs);
  expectIntegerForms<Mox16s>(moxsWTHaarFwd_16s, moxsWTHaarInv_16s, moxsWTHaarFwd_16s_Sfs,
                             moxsWTHaarInv_16s_Sfs);
  expectIntegerForms<Mox32s>(moxsWTHaarFwd_32s, moxsWTHaarInv_32s, moxsWTHaarFwd_32s_Sfs,
                             moxsWTHaarInv_32s_Sfs);
#ifdef __SIZEOF_INT128__
  expectIntegerForms<Mox64s>(moxsWTHaarFwd_64s, moxsWTHaarInv_64s, moxsWTHaarFwd_64s_Sfs,
                             moxsWTHaarInv_64s_Sfs);
#endif
}

// Pairs whose results lie at a tie or at a limit, where a rounding by halves goes wrong.
struct PairCase {
  // Held in 64 bits so that one table type serves every sample type; expectPairs narrows the
  // values to T.
  int64_t x0, x1;
  int sf;
  int64_t low, high;
};

template <class T, class Fwd>
void expectPairs(Fwd fwd, std::initializer_list<PairCase> cases) {
  for (const PairCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << ", " << c.x1 << " at " << c.sf);
    const T src[2] = {T(c.x0), T(c.x1)};
    T low = 0, high = 0;
    ASSERT_EQ(fwd(src, 2, &low, &high, c.sf), moxStatusOk);
    EXPECT_EQ(low, T(c.low));
    EXPECT_EQ(high, T(c.high));
  }
}

TEST(WTHaarFwd, TiesGoToEvenAndLimitsSaturate) {
  // At scale factor 0, {0, 3} gives 1.5 twice, hence 2 and 2, while {2, 3} gives 2.5 and 0.5,
  // hence 2 and 0. {-128, 127} has a difference of 255, whose half 127.5 rounds to 128 and
  // saturates to 127.
  expectPairs<Mox8s>(plainAsScaled<Mox8s>(moxsWTHaarFwd_8s), {{1, 2, 0, 2, 0},
                                                              {2, 3, 0, 2, 0},
                                                              {0, 3, 0, 2, 2},
                                                              {3, 0, 0, 2, -2},
                                                              {0, -3, 0, -2, -2},
                                                              {-128, 127, 0, 0, 127},
                                                              {127, -128, 0, 0, -128}});
  // A factor of -9 leaves 2^8 after the halving, so a sum or difference of 1 already saturates.
  expectPairs<Mox8s>(moxsWTHaarFwd_8s_Sfs, {{-128, -128, 7, -1, 0},
                                            {-128, 127, 8, 0, 0},
                                            {1, 0, -9, 127, -128},
                                            {-1, 1, -9, 0, 127},
                                            {5, 5, -9, 127, 0}});
  expectPairs<Mox16s>(moxsWTHaarFwd_16s_Sfs, {{-32768, 32767, 0, 0, 32767},
                                              {30000, 30000, -1, 32767, 0},
                                              {-20000, 20000, -1, 0, 32767},
                                              {1, 2, 1, 1, 0},
                                              {3, 3, 1, 2, 0},
                                              {6, 0, 1, 2, -2}});
  const int64_t min32 = INT32_MIN, max32 = INT32_MAX;
  // In the second case the half difference is 2^31 - 1.5, a tie that goes to the even max32 - 1.
  // At factor 31 the divisor is 2^32: a sum of 2^31 is exactly a half and gives 0, and one more
  // gives 1.
  expectPairs<Mox32s>(moxsWTHaarFwd_32s_Sfs, {{min32, max32 - 1, 0, -1, max32},
                                              {min32 + 1, max32 - 1, 0, 0, max32 - 1},
                                              {5, 5, -40, max32, 0},
                                              {-3, 3, -40, 0, max32},
                                              {1 << 30, 1 << 30, 31, 0, 0},
                                              {1 << 30, (1 << 30) + 1, 31, 1, 0},
                                              {536870911, 536870912, -2, max32 - 1, 2},
                                              {536870912, 536870912, -2, max32, 0},
                                              {min32, max32, INT_MAX, 0, 0},
                                              {-1, 1, INT_MIN, 0, max32}});
  // Sums here need 65 bits. INT64_MIN twice is -2^64: at factor 63 that is exactly -1, at 64 the
  // tie -0.5, which goes to 0.
  expectPairs<Mox64s>(moxsWTHaarFwd_64s_Sfs, {{INT64_MIN, INT64_MAX, 0, 0, INT64_MAX},
                                              {INT64_MAX, INT64_MIN, 0, 0, INT64_MIN},
                                              {INT64_MIN, INT64_MIN, 0, INT64_MIN, 0},
                                              {INT64_MAX, INT64_MAX, 63, 1, 0},
                                              {INT64_MIN, INT64_MIN, 63, -1, 0},
                                              {INT64_MIN, INT64_MAX, 63, 0, 1},
                                              {INT64_MIN, INT64_MIN, 64, 0, 0},
                                              {INT64_MIN, 0, 64, 0, 0},
                                              {INT64_MIN, INT64_MIN, 65, 0, 0},
                                              {3, 4, -1, 7, 1},
                                              {-1, 2, -63, int64_t{1} << 62, INT64_MAX},
                                              {INT64_MAX, 1, -1, INT64_MAX, INT64_MIN + 2}});
}

TEST(WTHaarInv, TiesGoToEvenAndLimitsSaturate) {
  struct Case {
    int64_t low, high;
    int sf;
    int64_t x0, x1;
  };
  // The sample argument only carries the type T, and its value is not used.
  const auto check = [](auto inv, auto sample, std::initializer_list<Case> cases) {
    using T = decltype(sample);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.low << ", " << c.high << " at " << c.sf);
      const T low = T(c.low), high = T(c.high);
      T dst[2] = {};
      ASSERT_EQ(inv(&low, &high, dst, 2, c.sf), moxStatusOk);
      EXPECT_EQ(dst[0], T(c.x0));
      EXPECT_EQ(dst[1], T(c.x1));
    }
  };
  // In the last case 127 + 128 = 255 halves to 127.5, rounds to 128 and saturates, while -1 halves
  // to the tie -0.5 and gives 0.
  check(moxsWTHaarInv_8s_Sfs, Mox8s{},
        {{127, 127, 0, 0, 127}, {-128, 127, 0, -128, -1}, {127, -128, 1, 127, 0}});
  check(moxsWTHaarInv_16s_Sfs, Mox16s{},
        {{-32768, 0, 16, 0, 0}, {-32768, 32767, 16, -1, 0}, {-32768, 32767, 17, 0, 0}});
  // INT32_MAX + 1 is 2^31: at factor 32 it is exactly a half and gives 0, at 31 it is 1.
  check(moxsWTHaarInv_32s_Sfs, Mox32s{},
        {{INT32_MAX, 1, 32, 0, 0}, {INT32_MAX, -1, 32, 0, 0}, {INT32_MAX, -1, 31, 1, 1}});
  check(moxsWTHaarInv_64s_Sfs, Mox64s{},
        {{INT64_MAX, INT64_MIN, 1, INT64_MAX, 0},
         {INT64_MAX, INT64_MAX, 64, 0, 1},
         {INT64_MIN, INT64_MAX, 65, 0, 0},
         {INT64_MIN, 1, 0, INT64_MIN, INT64_MIN + 1},
         {INT64_MAX, 1, -1, INT64_MAX, INT64_MAX},
         {1, 1, -64, 0, INT64_MAX}});
}

template <class T>
void expectFloatHaar(auto fwd, auto inv) {
  for (const int len : kHaarLengths) {
    SCOPED_TRACE(testing::Message() << "length " << len);
    const Placement placement = kPlacements[len % 4];
    const size_t lows = (len + 1) / 2, highs = len / 2;
    auto x = randomSignal<T>(len, len);
    // The sum of these two would overflow to infinity in single precision. Halving the difference
    // first gives high = 0 and low = 3e38.
    if (len > 2) x[0] = x[1] = T(3e38);
    std::vector<T> low(lows), high(highs), y(len);
    for (size_t k = 0; k < highs; ++k) {
      // The order of these operations is part of the expected result; (x0 + x1) / 2 could round
      // differently or overflow.
      high[k] = (x[2 * k + 1] - x[2 * k]) * T(0.5);
      low[k] = x[2 * k] + high[k];
      y[2 * k] = low[k] - high[k];
      y[2 * k + 1] = low[k] + high[k];
    }
    if (len % 2) low.back() = y.back() = x.back();
    const Guarded<T> src(x, placement);
    Guarded<T> dstLow(lows, placement), dstHigh(highs, placement), dst(len, placement);
    ASSERT_EQ(fwd(src, len, dstLow, dstHigh), moxStatusOk);
    EXPECT_TRUE(sameValues(dstLow, low));
    EXPECT_TRUE(sameValues(dstHigh, high));
    // Here the inverse does take the forward output, and y follows from the same low and high. It
    // is compared with y, not x, because rounding may keep the round trip from restoring x.
    ASSERT_EQ(inv(dstLow, dstHigh, dst, len), moxStatusOk);
    EXPECT_TRUE(sameValues(dst, y));
  }
}

TEST(WTHaar, FloatsHalveTheDifferenceFirst) {
  expectFloatHaar<Mox32f>(moxsWTHaarFwd_32f, moxsWTHaarInv_32f);
  expectFloatHaar<Mox64f>(moxsWTHaarFwd_64f, moxsWTHaarInv_64f);
  const float src[2] = {1, NAN};
  float low = 0, high = 0;
  ASSERT_EQ(moxsWTHaarFwd_32f(src, 2, &low, &high), moxStatusOk);
  // NaN compares unequal even to itself, so the results are tested with isnan. It reaches low
  // through high.
  EXPECT_TRUE(std::isnan(low) && std::isnan(high));
}

// Null arrays before the length, and nothing written after either.
template <class T>
void expectErrors(auto fwd, auto inv) {
  const Guarded<T> arrays[] = {Guarded<T>(3), Guarded<T>(3), Guarded<T>(3)};
  T *a = arrays[0], *b = arrays[1], *c = arrays[2];
  EXPECT_EQ(fwd(nullptr, 2, b, c), moxStatusNullPointer);
  EXPECT_EQ(fwd(a, 2, nullptr, c), moxStatusNullPointer);
  EXPECT_EQ(fwd(a, 2, b, nullptr), moxStatusNullPointer);
  // Both arguments are bad here, which fixes the order: the null pointer is reported before the
  // length.
  EXPECT_EQ(fwd(nullptr, 0, b, c), moxStatusNullPointer);
  EXPECT_EQ(fwd(a, 0, b, c), moxStatusBadLength);
  EXPECT_EQ(fwd(a, -1, b, c), moxStatusBadLength);
  EXPECT_EQ(inv(nullptr, b, c, 2), moxStatusNullPointer);
  EXPECT_EQ(inv(a, nullptr, c, 2), moxStatusNullPointer);
  EXPECT_EQ(inv(a, b, nullptr, 2), moxStatusNullPointer);
  EXPECT_EQ(inv(a, b, c, 0), moxStatusBadLength);
  // Checked once after all the calls, inputs included, so a write by any refused call shows up
  // here.
  for (const auto& array : arrays) EXPECT_TRUE(array.untouched());
}

template <class T>
void expectScaledErrors(auto fwd, auto inv) {
  // The extreme factor shows that scaling does not alter which error is reported.
  for (const int sf : {0, 1, -1, INT_MAX}) {
    // Scaled forms take the factor as their last argument in both directions, so appending it to
    // the plain arguments is enough.
    expectErrors<T>([=](auto... args) { return fwd(args..., sf); },
                    [=](auto... args) { return inv(args..., sf); });
  }
}

TEST(WTHaar, RefusesNullArraysThenBadLengths) {
  expectErrors<Mox8s>(moxsWTHaarFwd_8s, moxsWTHaarInv_8s);
  expectErrors<Mox16s>(moxsWTHaarFwd_16s, moxsWTHaarInv_16s);
  expectErrors<Mox32s>(moxsWTHaarFwd_32s, moxsWTHaarInv_32s);
  expectErrors<Mox64s>(moxsWTHaarFwd_64s, moxsWTHaarInv_64s);
  expectErrors<Mox32f>(moxsWTHaarFwd_32f, moxsWTHaarInv_32f);
  expectErrors<Mox64f>(moxsWTHaarFwd_64f, moxsWTHaarInv_64f);
  expectScaledErrors<Mox8s>(moxsWTHaarFwd_8s_Sfs, moxsWTHaarInv_8s_Sfs);
  expectScaledErrors<Mox16s>(moxsWTHaarFwd_16s_Sfs, moxsWTHaarInv_16s_Sfs);
  expectScaledErrors<Mox32s>(moxsWTHaarFwd_32s_Sfs, moxsWTHaarInv_32s_Sfs);
  expectScaledErrors<Mox64s>(moxsWTHaarFwd_64s_Sfs, moxsWTHaarInv_64s_Sfs);
}

}  // namespace
}  // namespace mox::test
