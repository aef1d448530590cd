/*
 * Runs the threshold functions beside small reference rules, out of place and in place. The real
 * tests share one driver, which goes through a list of levels and feeds each one random data with
 * special values mixed in. Much of the detail lies in what happens to NaN and signed zeros, which
 * is why references that look alike differ in the order of their comparisons. The complex tests
 * compare squared magnitudes, and the reciprocal tests also watch status codes and the MXCSR
 * register. Names ending in _I are the in-place forms.
 */
#include "mox/threshold.h"

#include <xmmintrin.h>

#include <bit>
#include <cmath>

#include "support/elementwise.h"
#include "support/reference.h"

namespace mox::test {
namespace {

constexpr int kCount = 300;

// Random values with the ones that tell rules apart: NaN, signed zeros, infinities, the level.
template <class T>
std::vector<T> cases(T level) {
  auto values = randomSignal<T>(kCount);
  if constexpr (isFloat<T>) {
    for (T& x : values) x *= 4;
    // These eight values fill positions 0 to 7, so a test can put one more of its own at position
    // 8 without losing any.
    const T special[] = {NAN, -0.0, 0.0, INFINITY, -INFINITY, level, -level, T(2) * level};
    std::copy(std::begin(special), std::end(special), values.begin());
  } else {
    // The level is negated in 64 bits because the lowest 32-bit value has no positive counterpart
    // and negating it in 32 bits would overflow; the cast then wraps it back to itself.
    const T special[] = {0, lowestOf<T>, highestOf<T>, level, static_cast<T>(-int64_t{level}),
                         1, -1};
    std::copy(std::begin(special), std::end(special), values.begin());
  }
  return values;
}

// Floating-point levels include both zeros, NaN and infinity. Integers have none but plain zero,
// so they get lists of their own with the two ends of their range.
template <class T>
const T kLevels[] = {T(1), T(0), T(-0.0), T(NAN), T(INFINITY), T(0.5)};
template <>
const Mox16s kLevels<Mox16s>[] = {1, 0, -32768, 32767, 100, -5};
template <>
const Mox32s kLevels<Mox32s>[] = {1, 0, INT32_MIN, INT32_MAX, 100, -5};

// One real form, out of place and in place, against its reference.
template <class T, bool NonNegative = false>
void expectReal(auto out, auto inPlace, auto referenceOut, auto referenceIn, auto... extra) {
  // Two references are taken because some forms treat NaN or signed zeros differently in place.
  // Further arguments, such as a relation or a replacement value, follow the level in the call.
  for (const T level : kLevels<T>) {
    // Set for the integer magnitude forms, which refuse a negative level instead of computing with
    // it.
    if (NonNegative && level < 0) continue;
    SCOPED_TRACE(testing::Message() << "level " << level);
    const auto src = cases<T>(level);
    expectMap<T>(
        withLast(out, level, extra...), [&](T x) { return referenceOut(x, level); }, src);
    expectMapInPlace<T>(
        withLast(inPlace, level, extra...), [&](T x) { return referenceIn(x, level); }, src);
  }
}

TEST(Threshold, RaisesAndLowersRealElements) {
  // The pairs differ in what is left when the comparison is false. For x NaN and level 1, below
  // gives 1 while levelBelow gives NaN; above and levelAbove differ in the same way. The operand
  // order therefore must not be tidied up.
  const auto below = [](auto x, auto level) { return x < level ? x : level; };
  const auto above = [](auto x, auto level) { return x > level ? x : level; };
  const auto levelBelow = [](auto x, auto level) { return level < x ? level : x; };
  const auto levelAbove = [](auto x, auto level) { return level > x ? level : x; };
  expectReal<Mox16s>(moxsThreshold_16s, moxsThreshold_16s_I, below, below, moxRelGreater);
  expectReal<Mox16s>(moxsThreshold_LT_16s, moxsThreshold_LT_16s_I, above, above);
  expectReal<Mox32s>(moxsThreshold_GT_32s, moxsThreshold_GT_32s_I, below, below);
  expectReal<Mox32s>(moxsThreshold_LT_32s, moxsThreshold_LT_32s_I, above, above);
  // In single precision a NaN element turns into the level out of place and stays NaN in place;
  // the double forms below use one rule for both.
  expectReal<Mox32f>(moxsThreshold_32f, moxsThreshold_32f_I, below, levelBelow, moxRelGreater);
  expectReal<Mox32f>(moxsThreshold_32f, moxsThreshold_32f_I, above, levelAbove, moxRelLess);
  expectReal<Mox32f>(moxsThreshold_GT_32f, moxsThreshold_GT_32f_I, below, levelBelow);
  expectReal<Mox32f>(moxsThreshold_LT_32f, moxsThreshold_LT_32f_I, above, levelAbove);
  expectReal<Mox64f>(moxsThreshold_64f, moxsThreshold_64f_I, above, above, moxRelLess);
  expectReal<Mox64f>(moxsThreshold_GT_64f, moxsThreshold_GT_64f_I, below, below);
  // -0.0 against +0.0 keeps its bits only in place.
  Mox32f x = -0.0f, y = -0.0f;
  // Passing the same pointer twice still follows the out-of-place rule: -0.0 < 0.0 is false, so
  // the level +0.0 is written. In place the element itself is kept.
  ASSERT_EQ(moxsThreshold_GT_32f(&x, &x, 1, 0.0f), moxStatusOk);
  ASSERT_EQ(moxsThreshold_GT_32f_I(&y, 1, 0.0f), moxStatusOk);
  EXPECT_FALSE(std::signbit(x));
  EXPECT_TRUE(std::signbit(y));
  Mox16s value = 3;
  EXPECT_EQ(moxsThreshold_16s(&value, &value, 1, 0, MoxRelation(1)), moxStatusBadArgument);
  // A null pointer is reported ahead of the bad relation and the zero length.
  EXPECT_EQ(moxsThreshold_64f_I(nullptr, 0, 0, MoxRelation(1)), moxStatusNullPointer);
}

TEST(Threshold, ReplacesByAValue) {
  // Turns a test into a reference that yields -7 where the test holds and the element elsewhere.
  const auto by = [](auto test) {
    return [test](auto x, auto level) { return test(x, level) ? decltype(x)(-7) : x; };
  };
  const auto greater = by([](auto x, auto level) { return x > level; });
  const auto less = by([](auto x, auto level) { return x < level; });
  // The negated form also holds for NaN, so these two references replace a NaN element, whereas
  // greater and less keep it.
  const auto notAtMost = by([](auto x, auto level) { return !(x <= level); });
  const auto notAtLeast = by([](auto x, auto level) { return !(level <= x); });
  expectReal<Mox16s>(moxsThreshold_GTVal_16s, moxsThreshold_GTVal_16s_I, greater, greater,
                     Mox16s(-7));
  expectReal<Mox16s>(moxsThreshold_LTVal_16s, moxsThreshold_LTVal_16s_I, less, less, Mox16s(-7));
  // The single-precision form replaces NaN out of place but keeps it in place, hence two
  // references.
  expectReal<Mox32f>(moxsThreshold_GTVal_32f, moxsThreshold_GTVal_32f_I, notAtMost, greater, -7.0f);
  expectReal<Mox32f>(moxsThreshold_LTVal_32f, moxsThreshold_LTVal_32f_I, notAtLeast, notAtLeast,
                     -7.0f);
  expectReal<Mox64f>(moxsThreshold_GTVal_64f, moxsThreshold_GTVal_64f_I, greater, greater, -7.0);
  expectReal<Mox64f>(moxsThreshold_LTVal_64f, moxsThreshold_LTVal_64f_I, notAtLeast, notAtLeast,
                     -7.0);
}

template <class C>
void expectComplexValue(auto greaterOut, auto greaterIn, auto lessOut, auto lessIn,
                        bool nanReplacedAbove) {
  using T = PartOf<C>;
  auto src = randomSignal<C>(kCount);
  // Around level 5 these three sit on, above and below it: their squared magnitudes are 25, 34 and
  // 18. An element exactly on the level is replaced by neither relation.
  src[0] = {3, 4};
  src[1] = {3, 5};
  src[2] = {3, 3};
  if constexpr (isFloat<T>) {
    for (C& z : src) z = {z.re * 8, z.im * 8};
    // The scaling above has moved the three chosen elements as well, so they are set again.
    src[0] = {3, 4};
    src[1] = {3, 5};
    src[2] = {3, 3};
    src[3] = {NAN, 0};
  } else {
    // The squares add up to 2^31, one more than a signed 32-bit sum can hold.
    src[3] = {-32768, -32768};
  }
  const C value = {-7, 9};
  for (const T level : {T(5), T(0), T(40), T(1000)}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    const auto m = [](C z) { return (long double)z.re * z.re + (long double)z.im * z.im; };
    const auto square = (long double)level * level;
    // The floating-point forms compare a sum rounded to their own precision, so the reference
    // rounds each product and the sum the same way. An exact sum could decide differently for
    // elements close to the level. The 16-bit sums are exact.
    const auto rounded = [&](C z) {
      if constexpr (isFloat<T>) {
        const T a = z.re * z.re, b = z.im * z.im;
        return (long double)(a + b);
      } else {
        return m(z);
      }
    };
    const long double roundedSquare = isFloat<T> ? (long double)T(level * level) : square;
    const auto above = [&](C z) {
      const long double s = rounded(z);
      // An unordered sum is settled by the flag here, while the rule for below never replaces it,
      // since a comparison with NaN is false.
      return (std::isnan(s) ? nanReplacedAbove : s > roundedSquare) ? value : z;
    };
    const auto below = [&](C z) { return rounded(z) < roundedSquare ? value : z; };
    expectMap<C>(withLast(greaterOut, level, value), above, src);
    expectMapInPlace<C>(withLast(greaterIn, level, value), above, src);
    expectMap<C>(withLast(lessOut, level, value), below, src);
    expectMapInPlace<C>(withLast(lessIn, level, value), below, src);
  }
  C z{};
  EXPECT_EQ(greaterOut(&z, &z, 1, T(-1), value), moxStatusNegativeLevel);
  // The length is checked before the sign of the level.
  EXPECT_EQ(lessIn(&z, 0, T(-1), value), moxStatusBadLength);
  EXPECT_EQ(z.re, 0);
}

TEST(Threshold, ReplacesComplexElementsByMagnitude) {
  expectComplexValue<Mox16sc>(moxsThreshold_GTVal_16sc, moxsThreshold_GTVal_16sc_I,
                              moxsThreshold_LTVal_16sc, moxsThreshold_LTVal_16sc_I, false);
  expectComplexValue<Mox32fc>(moxsThreshold_GTVal_32fc, moxsThreshold_GTVal_32fc_I,
                              moxsThreshold_LTVal_32fc, moxsThreshold_LTVal_32fc_I, true);
  expectComplexValue<Mox64fc>(moxsThreshold_GTVal_64fc, moxsThreshold_GTVal_64fc_I,
                              moxsThreshold_LTVal_64fc, moxsThreshold_LTVal_64fc_I, true);
}

TEST(Threshold, BetweenTwoLevels) {
  const auto reference = [](auto x, auto low, auto valueLow, auto high, auto valueHigh) {
    // The lower test is written as a negation so that a NaN element takes the lower value, and it
    // comes first, so that value wins when both tests would hold.
    return !(x >= low) ? valueLow : x > high ? valueHigh : x;
  };
  const auto check = [&]<class T>(auto out, auto inPlace, T low, T high) {
    const auto src = cases<T>(low);
    const auto ref = [&](T x) { return reference(x, low, T(-9), high, T(11)); };
    expectMap<T>(withLast(out, low, T(-9), high, T(11)), ref, src);
    expectMapInPlace<T>(withLast(inPlace, low, T(-9), high, T(11)), ref, src);
    T x = 0;
    // The levels are handed over in reverse. That is an error when low < high, but with a NaN
    // level the comparison is false and the call is accepted.
    EXPECT_EQ(out(&x, &x, 1, high, T(1), low, T(2)),
              low < high ? moxStatusLevelsOutOfOrder : moxStatusOk);
  };
  check(moxsThreshold_LTValGTVal_16s, moxsThreshold_LTValGTVal_16s_I, Mox16s(-32767), Mox16s(100));
  check(moxsThreshold_LTValGTVal_32s, moxsThreshold_LTValGTVal_32s_I, INT32_MIN, Mox32s(0));
  check(moxsThreshold_LTValGTVal_32f, moxsThreshold_LTValGTVal_32f_I, -1.0f, 2.0f);
  check(moxsThreshold_LTValGTVal_64f, moxsThreshold_LTValGTVal_64f_I, 0.0, Mox64f(INFINITY));
  // A NaN lower level gives the lower value everywhere.
  check(moxsThreshold_LTValGTVal_32f, moxsThreshold_LTValGTVal_32f_I, Mox32f(NAN), 0.5f);
}

TEST(Threshold, OnAbsoluteValues) {
  const auto clipInteger = [](auto x, auto level) {
    // The type is spelled out because negating a 16-bit level yields an int, and std::max needs
    // both arguments alike.
    return std::max<decltype(x)>(std::min(x, level), -level);
  };
  // For a NaN element the first comparison is false and the level is taken, so this form turns NaN
  // into the level.
  const auto clip32f = [](Mox32f x, Mox32f level) {
    const Mox32f t = x < level ? x : level;
    return t > -level ? t : -level;
  };
  // Here the operands stand the other way round: a NaN element passes both comparisons unchanged,
  // and a NaN level leaves the element alone.
  const auto clip64f = [](Mox64f x, Mox64f level) {
    const Mox64f t = -level > x ? -level : x;
    return level < t ? level : t;
  };
  const auto raiseInteger = [](auto x, auto level) {
    using T = decltype(x);
    if (x >= 0) return x < level ? level : x;
    // Negative elements are compared on the negative side, so the lowest value never has to be
    // negated. With level 100, -5 becomes -100 and -32768 stays.
    return x > T(-level) ? T(-level) : x;
  };
  const auto raiseFloat = [](auto x, auto level) {
    // Both zeros count as positive here and rise to +level. A NaN element fails the comparison and
    // is kept.
    return level > std::fabs(x) ? (x >= 0 ? level : -level) : x;
  };
  expectReal<Mox16s, true>(moxsThreshold_GTAbs_16s, moxsThreshold_GTAbs_16s_I, clipInteger,
                           clipInteger);
  expectReal<Mox32s, true>(moxsThreshold_GTAbs_32s, moxsThreshold_GTAbs_32s_I, clipInteger,
                           clipInteger);
  expectReal<Mox32f>(moxsThreshold_GTAbs_32f, moxsThreshold_GTAbs_32f_I, clip32f, clip32f);
  expectReal<Mox64f>(moxsThreshold_GTAbs_64f, moxsThreshold_GTAbs_64f_I, clip64f, clip64f);
  expectReal<Mox16s, true>(moxsThreshold_LTAbs_16s, moxsThreshold_LTAbs_16s_I, raiseInteger,
                           raiseInteger);
  expectReal<Mox32s, true>(moxsThreshold_LTAbs_32s, moxsThreshold_LTAbs_32s_I, raiseInteger,
                           raiseInteger);
  expectReal<Mox32f>(moxsThreshold_LTAbs_32f, moxsThreshold_LTAbs_32f_I, raiseFloat, raiseFloat);
  expectReal<Mox64f>(moxsThreshold_LTAbs_64f, moxsThreshold_LTAbs_64f_I, raiseFloat, raiseFloat);
}

// Negative levels are refused by the magnitude forms; the reals above take them as they are.
TEST(Threshold, RefusesNegativeLevels) {
  Mox16s x = 5;
  Mox32f y = 5;
  EXPECT_EQ(moxsThreshold_GTAbs_16s_I(&x, 1, -1), moxStatusNegativeLevel);
  EXPECT_EQ(moxsThreshold_LTAbs_32f(&y, &y, 1, -1.0f), moxStatusNegativeLevel);
  EXPECT_EQ(moxsThreshold_LTAbs_64f(nullptr, nullptr, 0, -1.0), moxStatusNullPointer);
  // A zero length is reported before the negative level, and with length 1 the next call shows the
  // level's own status.
  EXPECT_EQ(moxsThreshold_LTInv_32f(&y, &y, 0, -1.0f), moxStatusBadLength);
  EXPECT_EQ(moxsThreshold_LTInv_32f(&y, &y, 1, -1.0f), moxStatusNegativeLevel);
  Mox16sc z = {1, 1};
  // The relation is checked before the level: both are bad here and the relation's status comes
  // back.
  EXPECT_EQ(moxsThreshold_16sc(&z, &z, 1, -1, MoxRelation(2)), moxStatusBadArgument);
  EXPECT_EQ(moxsThreshold_16sc(&z, &z, 1, -1, moxRelLess), moxStatusNegativeLevel);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 5);
}

TEST(Threshold, ComplexElementsTakeTheLevelsMagnitude) {
  struct Case {
    MoxRelation relation;
    Mox16s level;
    Mox16sc element, result;
  };
  // Lowering truncates toward zero and raising rounds away from it, so rounding does not push a
  // result over the level. {1, 1} lowered to 1 would be 0.71 in each part and becomes 0; raised to
  // 10 it would be 7.07 and becomes 8. Zero has no direction and is raised along the positive real
  // axis.
  const Case worked[] = {
      {moxRelGreater, 5, {6, 8}, {3, 4}},
      {moxRelGreater, 5, {3, 4}, {3, 4}},
      {moxRelGreater, 1, {1, 1}, {0, 0}},
      {moxRelGreater, 32767, {-32768, 0}, {-32767, 0}},
      {moxRelGreater, 32767, {-32768, -32768}, {-23169, -23169}},
      {moxRelLess, 10, {3, 4}, {6, 8}},
      {moxRelLess, 10, {1, 1}, {8, 8}},
      {moxRelLess, 3, {-1, 0}, {-3, 0}},
      {moxRelLess, 7, {0, 0}, {7, 0}},
      {moxRelLess, 32767, {1, 0}, {32767, 0}},
      {moxRelLess, 32767, {-1, 0}, {-32767, 0}},
      {moxRelLess, 5, {0, 3}, {0, 5}},
      {moxRelLess, 5, {-32768, -32768}, {-32768, -32768}},
  };
  for (const Case& c : worked) {
    Mox16sc dst;
    ASSERT_EQ(moxsThreshold_16sc(&c.element, &dst, 1, c.level, c.relation), moxStatusOk);
    EXPECT_EQ(dst.re, c.result.re) << c.level << " " << c.element.re << "," << c.element.im;
    EXPECT_EQ(dst.im, c.result.im) << c.level << " " << c.element.re << "," << c.element.im;
  }
  // Against level * z / |z|, and the elements that are not beyond stay bit for bit.
  const auto check = [&]<class C>(auto threshold, auto inPlace, double tolerance) {
    using T = PartOf<C>;
    auto src = uniformSignal<C>(kCount, -10, 10);
    src[0] = {0, 0};
    src[1] = {0, -0.0};
    src[2] = {3, 4};
    for (const MoxRelation relation : {moxRelLess, moxRelGreater}) {
      const T level = 5;
      const auto beyond = [&](C z) {
        const T square = level * level, rounded = z.re * z.re + z.im * z.im;
        // With a NaN in the element, raising treats it as beyond the level and lowering does not,
        // because only the first test is negated.
        return relation == moxRelGreater ? square < rounded : !(square <= rounded);
      };
      const auto reference = [&](C z) -> C {
        if (!beyond(z)) return z;
        const long double m = (long double)z.re * z.re + (long double)z.im * z.im;
        // Reached when raising, as a zero is never above the level. Single precision keeps the
        // sign of a zero imaginary part, double precision writes +0.
        if (m == 0) return {level, sizeof(T) == 4 ? z.im : T(0)};
        const long double f = level / std::sqrt(m);
        return {T(z.re * f), T(z.im * f)};
      };
      expectMapNear<C>({tolerance, tolerance}, withLast(threshold, level, relation), reference,
                       src);
      expectMapInPlaceNear<C>({tolerance, tolerance}, withLast(inPlace, level, relation), reference,
                              src);
      // The comparison above is within a tolerance; this pass checks the bytes of the elements
      // that must not change, signs of zeros included.
      Guarded<C> dst(kCount);
      ASSERT_EQ(threshold(src.data(), dst, kCount, level, relation), moxStatusOk);
      for (int i = 0; i < kCount; ++i) {
        if (!beyond(src[i])) {
          ASSERT_EQ(std::memcmp(&dst[i], &src[i], sizeof(C)), 0) << i;
        }
      }
      // Level zero: everything becomes zero, or stays.
      ASSERT_EQ(threshold(src.data(), dst, kCount, T(-0.0), relation), moxStatusOk);
      for (int i = 0; i < kCount; ++i) {
        // Lowering to zero gives +0 in both parts, also for {0, -0.0} in the input. The level -0.0
        // counts as zero, not as negative.
        const C expected = relation == moxRelGreater ? C{0, 0} : src[i];
        ASSERT_EQ(std::memcmp(&dst[i], &expected, sizeof(C)), 0) << i;
      }
    }
  };
  check.template operator()<Mox32fc>(moxsThreshold_32fc, moxsThreshold_32fc_I, 1e-6);
  check.template operator()<Mox64fc>(moxsThreshold_64fc, moxsThreshold_64fc_I, 1e-15);
  Mox32fc z[2] = {{3, 4}, {6, 8}};
  ASSERT_EQ(moxsThreshold_GT_32fc_I(z, 2, 5.0f), moxStatusOk);
  EXPECT_EQ(z[0].re, 3.0f);
  EXPECT_NEAR(z[1].re, 3.0f, 1e-6);
  Mox64fc w[2] = {{NAN, 1}, {6, 8}};
  ASSERT_EQ(moxsThreshold_LT_64fc(w, w, 2, 20.0), moxStatusOk);
  // NaN in one part spreads to both, because the element is scaled by a factor that is itself NaN.
  EXPECT_TRUE(std::isnan(w[0].re) && std::isnan(w[0].im));
  EXPECT_EQ(w[1].re, 12.0);
  // Where level^2 / m leaves the double range, or m or level^2 is subnormal, the finite elements
  // still take the level's magnitude in their own direction.
  struct Extreme {
    MoxRelation relation;
    Mox64f level;
    Mox64fc element, result;
  };
  // Squares leave the range in each of these rows: 1e200 squared overflows, and 3e-160 squared is
  // about 9e-320, which is subnormal. The expected parts are simply the 3-4-5 direction times the
  // level.
  const Extreme extremes[] = {
      {moxRelLess, 1e200, {3, 4}, {6e199, 8e199}},
      {moxRelLess, 1e-100, {3e-160, 4e-160}, {6e-101, 8e-101}},
      {moxRelGreater, 1, {3e200, -4e200}, {0.6, -0.8}},
      {moxRelGreater, 1e-300, {3e10, 4e10}, {6e-301, 8e-301}},
      {moxRelGreater, 1e-160, {-3, 4}, {-6e-161, 8e-161}},
  };
  for (const Extreme& e : extremes) {
    Mox64fc dst;
    ASSERT_EQ(moxsThreshold_64fc(&e.element, &dst, 1, e.level, e.relation), moxStatusOk);
    // The ratio is tested because an absolute bound would mean nothing for results as small as
    // 1e-301.
    EXPECT_NEAR(dst.re / e.result.re, 1, 1e-15) << e.level << " " << e.element.re;
    EXPECT_NEAR(dst.im / e.result.im, 1, 1e-15) << e.level << " " << e.element.re;
  }
  Mox16sc v[2] = {{6, 8}, {1, 1}};
  ASSERT_EQ(moxsThreshold_LT_16sc_I(v, 2, 5), moxStatusOk);
  // Raising {1, 1} to 5 gives 3.54 in each part, rounded away from zero to 4.
  EXPECT_EQ(v[1].re, 4);
  ASSERT_EQ(moxsThreshold_GT_16sc(v, v, 2, 5), moxStatusOk);
  EXPECT_EQ(v[0].re, 3);
}

// Whole arrays are worked four elements at a time where they can be; each element must come out as
// it does alone, on every road: none, some or all of a group beyond, zeros, extremes and NaNs.
TEST(Threshold, ComplexGroupsMatchSingleElements) {
  const auto check = [&]<class C>(auto threshold, std::vector<C> src, auto... levels) {
    using T = PartOf<C>;
    for (const MoxRelation relation : {moxRelLess, moxRelGreater})
      for (const T level : {T(levels)...}) {
        SCOPED_TRACE(testing::Message() << "level " << level << ", relation " << relation);
        const int len = static_cast<int>(src.size());
        Guarded<C> dst(len), inPlace(src);
        ASSERT_EQ(threshold(src.data(), dst, len, level, relation), moxStatusOk);
        ASSERT_EQ(threshold(inPlace, inPlace, len, level, relation), moxStatusOk);
        for (int i = 0; i < len; ++i) {
          C alone;
          // The reference is the same function called with one element, so this test shows that
          // grouping changes nothing; whether the values are right is settled by the test above.
          // Bytes are compared because NaN is never equal to itself and the two zeros always are.
          ASSERT_EQ(threshold(&src[i], &alone, 1, level, relation), moxStatusOk);
          ASSERT_EQ(std::memcmp(&dst[i], &alone, sizeof(C)), 0) << i;
          ASSERT_EQ(std::memcmp(&inPlace[i], &alone, sizeof(C)), 0) << i;
        }
      }
  };
  auto small = randomSignal<Mox16sc>(kCount);
  // The remainder keeps the parts between -199 and 199, so levels such as 5 and 100 find elements
  // on both sides. The full-range elements appended below serve the high levels.
  for (Mox16sc& z : small) z = {Mox16s(z.re % 200), Mox16s(z.im % 200)};
  auto full = randomSignal<Mox16sc>(kCount);
  full[0] = {0, 0};
  full[5] = {-32768, -32768};
  full[6] = {32767, -32768};
  small.insert(small.end(), full.begin(), full.end());
  check(moxsThreshold_16sc, small, 1, 5, 100, 23170, 32767);

  const auto floats = [&]<class C>(auto threshold, auto... extremes) {
    using T = PartOf<C>;
    auto src = uniformSignal<C>(kCount, -10, 10);
    const C special[] = {{0, 0},      {-0.0, 0},        {3, 4},
                         {T(NAN), 1}, {1, T(INFINITY)}, {T(extremes), T(extremes)}...,
                         {5, 0},      {0, -5}};
    // The special elements start at index 9, inside a group of four, and run over several groups
    // among ordinary neighbours.
    std::copy(std::begin(special), std::end(special), src.begin() + 9);
    check(threshold, src, 1, 5, 7.5, T(extremes)...);
  };
  floats.template operator()<Mox32fc>(moxsThreshold_32fc, 1e-30, 1e30, 1e-45);
  floats.template operator()<Mox64fc>(moxsThreshold_64fc, 1e-160, 1e200, 1e-300, 5e-324);
}

TEST(Threshold, InvertsRealElements) {
  const auto check = [&]<class T>(auto invert, auto invertInPlace) {
    for (const T level : {T(0), T(-0.0), T(0.5), T(INFINITY), T(3)}) {
      SCOPED_TRACE(testing::Message() << "level " << level);
      auto src = cases<T>(level == 0 ? T(1) : level);
      src[8] = T(1e30);
      const bool zeroLevel = level == 0;
      const auto reference = [=](T x) {
        if (zeroLevel) return T(1) / x;
        // A NaN magnitude fails the comparison and is replaced by the level, so with a positive
        // level a NaN element gives the level's reciprocal with the NaN's sign.
        const T magnitude = std::fabs(x) > level ? std::fabs(x) : level;
        return T(1) / std::copysign(magnitude, x);
      };
      // The register is read before and after the call, because the function has to hand back the
      // caller's rounding modes, masks and flags.
      const unsigned entry = _mm_getcsr();
      std::vector<T> dst(kCount);
      const MoxStatus status = invert(src.data(), dst.data(), kCount, level);
      // Double precision may leave a precision flag raised inside.
      const unsigned kept = sizeof(T) == 8 ? 0x20 : 0;
      EXPECT_EQ(_mm_getcsr() & ~kept, entry & ~kept);
      // The input contains zeros, so level 0 divides by zero and must warn; a positive level lifts
      // them first and the status is plain success.
      EXPECT_EQ(status, zeroLevel ? moxStatusWarnInverseOfZero : moxStatusOk);
      std::vector<T> expected;
      for (const T x : src) expected.push_back(reference(x));
      EXPECT_TRUE(nearValues(dst, expected, 0, 4 * std::numeric_limits<T>::epsilon()));
      std::vector<T> ones(5, T(2));
      // No element is zero here, so even level 0 succeeds without the warning. Level 3 gives 1/3,
      // and the lower levels leave 1/2.
      EXPECT_EQ(invertInPlace(ones.data(), 5, level), moxStatusOk);
      EXPECT_EQ(ones[4], level == INFINITY ? T(0) : T(1) / std::max(T(2), level));
    }
  };
  check.template operator()<Mox32f>(moxsThreshold_LTInv_32f, moxsThreshold_LTInv_32f_I);
  check.template operator()<Mox64f>(moxsThreshold_LTInv_64f, moxsThreshold_LTInv_64f_I);
  std::vector<Mox64f> large(8, 1e100);
  ASSERT_EQ(moxsThreshold_LTInv_64f_I(large.data(), 8, 0.0), moxStatusOk);
  for (const Mox64f x : large) EXPECT_NEAR(x, 1e-100, 1e-114);
}

// The stated steps of the double-precision kernel, one element at a time: groups of 8 from the
// first element share one division per chain of positions 0, 2, 4, 6 and 1, 3, 5, 7; a positive
// level shares one per chain of two in a following piece of 4; everything else, and a group or
// piece whose inv is 0 (positive level) or whose h1 or h2 is a NaN (zero level), divides.
std::vector<Mox64f> statedReciprocals(const std::vector<Mox64f>& x, Mox64f level, bool& metZero) {
  const bool zeroLevel = level == 0;
  const auto operand = [&](Mox64f v) {
    // At level zero the elements go in unchanged, signed zeros and NaN included. Otherwise the
    // magnitude is raised to the level, and a NaN magnitude gives way to it.
    if (zeroLevel) return v;
    const Mox64f magnitude = std::fabs(v);
    return std::copysign(magnitude > level ? magnitude : level, v);
  };
  std::vector<Mox64f> o, r(x.size());
  for (const Mox64f v : x) o.push_back(operand(v));
  metZero = false;
  const auto divide = [&](size_t from, size_t count) {
    for (size_t k = from; k < from + count; ++k) {
      r[k] = 1.0 / o[k];
      // A zero in a group of eight is noted here too: it makes one pair product 0 and the shared
      // reciprocal infinite, their product is NaN, and the group comes back through this division.
      metZero |= zeroLevel && o[k] == 0;
    }
  };
  size_t i = 0;
  for (; x.size() - i >= 8; i += 8) {
    bool exact = false;
    for (size_t c = i; c < i + 2; ++c) {
      const Mox64f a = o[c], b = o[c + 2], cc = o[c + 4], d = o[c + 6];
      // One division serves four elements. For 2, 4, 5 and 10 the pair products are 8 and 50 and p
      // is 400, so inv is 0.0025, h1 is 0.125 and h2 is 0.02. Then 4 * 0.125 = 0.5 is the
      // reciprocal of 2, and 10 * 0.02 = 0.2 that of 5.
      const Mox64f ab = a * b, cd = cc * d, p = ab * cd, inv = 1.0 / p;
      const Mox64f h1 = cd * inv, h2 = ab * inv;
      r[c] = b * h1, r[c + 2] = a * h1, r[c + 4] = d * h2, r[c + 6] = cc * h2;
      exact |= zeroLevel ? std::isnan(h1) || std::isnan(h2) : inv == 0;
    }
    if (exact) divide(i, 8);
  }
  if (!zeroLevel && x.size() - i >= 4) {
    bool exact = false;
    for (size_t c = i; c < i + 2; ++c) {
      // The chain of two works alike: for 2 and 4, inv is 0.125, and 4 * 0.125 and 2 * 0.125 give
      // 0.5 and 0.25.
      const Mox64f inv = 1.0 / (o[c] * o[c + 2]);
      r[c] = o[c + 2] * inv, r[c + 2] = o[c] * inv;
      // An infinite product makes inv 0. With level infinity the operands are infinite as well,
      // and infinity times 0 would leave NaN where the reciprocal is 0, so the piece is divided
      // afresh.
      exact |= inv == 0;
    }
    if (exact) divide(i, 4);
    i += 4;
  }
  // What is left is at most three elements with a positive level and at most seven at level zero,
  // where the piece of four is not used.
  divide(i, x.size() - i);
  return r;
}

// Bit for bit as stated, for every length of a group and its rest, at every address of the arrays,
// in place and not; MXCSR keeps a precision flag raised inside and otherwise comes back.
TEST(Threshold, DoubleReciprocalsShareTheirDivisions) {
  Random random(11);
  std::vector<Mox64f> values(7006);
  for (Mox64f& v : values) v = random.between(-1, 1) * std::ldexp(1.0, random.below(20) - 10);
  const Mox64f special[] = {0.0, -0.0, INFINITY, -INFINITY, NAN, 0.25, -3.0};
  // Steps of 37 put the seven values at seven different positions within their groups of eight: 4,
  // 1, 6, 3, 0, 5 and 2. They lie beyond index 99, so of the lengths below only 7006 reaches them.
  for (size_t k = 0; k < std::size(special); ++k) values[100 + 37 * k] = special[k];
  for (const Mox64f level : {0.5, 0.0, -0.0, 3.0, double(INFINITY)}) {
    // The lengths cover the ways to split an array: 12 is a group and a piece, 29 is three groups,
    // a piece and one element, and 7006 is 875 groups, a piece and two elements.
    for (const size_t len : {size_t(1), size_t(3), size_t(4), size_t(7), size_t(8), size_t(12),
                             size_t(15), size_t(16), size_t(23), size_t(29), size_t(7006)}) {
      const std::vector<Mox64f> x(values.begin(), values.begin() + len);
      bool metZero = false;
      const auto expected = statedReciprocals(x, level, metZero);
      for (const size_t gap : {size_t(0), size_t(8), size_t(16), size_t(24)}) {
        const Guarded<Mox64f> src(x, {Placement::AtStart, gap});
        // The gaps step by the size of one double, and the destination takes the rest of 32, so
        // that 8 is paired with 24 and the two arrays differ in their placement.
        Guarded<Mox64f> dst(len, {Placement::AtStart, 32 - gap});
        const MoxStatus status = moxsThreshold_LTInv_64f(src, dst, int(len), level);
        EXPECT_EQ(status, metZero ? moxStatusWarnInverseOfZero : moxStatusOk);
        EXPECT_TRUE(sameValues(dst.values(), expected)) << "level " << level << ", " << len;
        Guarded<Mox64f> inPlace(x, {Placement::AtStart, gap});
        EXPECT_EQ(moxsThreshold_LTInv_64f_I(inPlace, int(len), level), status);
        EXPECT_TRUE(sameValues(inPlace.values(), expected)) << "level " << level << ", " << len;
      }
    }
  }
  const unsigned entry = _mm_getcsr();
  const auto wordAfter = [&](unsigned word, const std::vector<Mox64f>& x, Mox64f level) {
    std::vector<Mox64f> y(x.size());
    _mm_setcsr(word);
    moxsThreshold_LTInv_64f(x.data(), y.data(), int(x.size()), level);
    const unsigned after = _mm_getcsr();
    // The entry word is put back right after the reading, so the test's own arithmetic never runs
    // with the trial settings.
    _mm_setcsr(entry);
    return after;
  };
  std::vector<Mox64f> inexact;
  // Eighteen elements fill two groups of eight and leave two over. Reciprocals of 3 and 7 are
  // inexact, so the precision flag is certain to be raised.
  for (int k = 0; k < 6; ++k) inexact.insert(inexact.end(), {3, 7, 0.1});
  std::vector<Mox64f> withZero(inexact);
  withZero[5] = 0;
  // 0x1F80 masks every exception and has no flag set; the 0x20 added to it is the precision flag.
  EXPECT_EQ(wordAfter(0x1F80, inexact, 0.5), 0x1FA0u);
  EXPECT_EQ(wordAfter(0x1FC0, withZero, 0.0), 0x1F80u);
  // An unmasked divide-by-zero exception does not trap inside, and comes back.
  EXPECT_EQ(wordAfter(0x1D80, withZero, 0.0), 0x1D80u);
  // Nothing but a precision flag changed: denormals-are-zero stays.
  EXPECT_EQ(wordAfter(0x1FC0, inexact, 0.5), 0x1FE0u);
  // Beyond the double range, chains fall back to division: 1e-100, not 0 or an infinity.
  for (const Mox64f v : {1e100, 1e-100}) {
    std::vector<Mox64f> far(8, v);
    ASSERT_EQ(moxsThreshold_LTInv_64f_I(far.data(), 8, 0.0), moxStatusOk);
    for (const Mox64f y : far) EXPECT_EQ(y, 1.0 / v);
  }
}

TEST(Threshold, InvertsComplexElements) {
  const auto check = [&]<class C>(auto invert, bool atLevelIsBelow, double tolerance) {
    using T = PartOf<C>;
    auto src = uniformSignal<C>(kCount, -4, 4);
    src[0] = {0, 0};
    src[1] = {-0.0, 0};
    src[2] = {0, 5};
    // In single precision the squares of this element underflow to zero although the element is
    // not zero. The long double reference still gives its finite reciprocal, about 5e29 in each
    // part at level 0.
    src[3] = {T(1e-30), T(-1e-30)};
    src[4] = {3, 4};
    for (const T level : {T(0), T(-0.0), T(5), T(0.25)}) {
      SCOPED_TRACE(testing::Message() << "level " << level);
      const auto reference = [=](C z) -> C {
        using L = long double;
        const L re = z.re, im = z.im, m = re * re + im * im;
        if (level == 0) {
          // A zero has no direction, so its reciprocal is put on the real axis. Single precision
          // takes the sign from the real part, double precision always gives +infinity.
          if (m == 0) return {sizeof(T) == 4 ? std::copysign(T(INFINITY), z.re) : T(INFINITY), 0};
          return {T(re / m), T(-im / m)};
        }
        const T square = level * level, rounded = z.re * z.re + z.im * z.im;
        // The double form counts an element exactly on the level as below it, the single form does
        // not. For {3, 4} at level 5 both formulas divide by 25, so the choice shows in the
        // rounding at most.
        const bool below = atLevelIsBelow ? m <= (L)level * level : !(square <= rounded);
        if (!below) return {T(re / m), T(-im / m)};
        if (m == 0) return {sizeof(T) == 4 ? std::copysign(T(1) / level, z.re) : T(1) / level, 0};
        // Below the level the result is the reciprocal of the element after raising it to the
        // level. For {0.6, 0.8} and level 5, m is 1 and s is 0.2, giving {0.12, -0.16} with
        // magnitude 1/5.
        const L s = 1 / (std::sqrt(m) * level);
        return {T(re * s), T(-im * s)};
      };
      std::vector<C> dst(kCount), expected;
      for (const C z : src) expected.push_back(reference(z));
      const MoxStatus status = invert(src.data(), dst.data(), kCount, level);
      EXPECT_EQ(status, level == 0 ? moxStatusWarnInverseOfZero : moxStatusOk);
      EXPECT_TRUE(nearValues(dst, expected, 0, tolerance));
      // The five chosen elements are left out here; the zeros among them would turn the status at
      // level 0 into a warning.
      expectMapNear<C>({0, tolerance}, withLast(invert, level), reference,
                       std::vector<C>(src.begin() + 5, src.end()));
    }
  };
  check.template operator()<Mox32fc>(moxsThreshold_LTInv_32fc, false, 3e-7);
  check.template operator()<Mox64fc>(moxsThreshold_LTInv_64fc, true, 1e-15);
  Mox64fc z = {0, 0};
  // The in-place form treats -0.0 as level zero as well, and the warning does not stop it from
  // writing the infinity.
  ASSERT_EQ(moxsThreshold_LTInv_64fc_I(&z, 1, -0.0), moxStatusWarnInverseOfZero);
  EXPECT_EQ(z.re, INFINITY);
}

}  // namespace
}  // namespace mox::test
