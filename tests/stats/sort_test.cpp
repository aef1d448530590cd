/*
 * Holds the sorts to three kinds of model. Comparison sorts must give an ordered permutation of
 * their input, and on long arrays the exact bits that quickSort from stats/quick_sort.h gives;
 * radix sorts must match std::stable_sort under the order of rankOf. Most inputs come from
 * sortSignal, which plants ties, negative zeros and NaNs, and results are mostly compared through
 * bitsOf, because == equates the two zeros and rejects equal NaNs. The helper templates take an
 * ascending and a descending function, and the tests call them once per element type. The tests
 * share no data, but one changes the processor's floating-point control register and has to put it
 * back.
 */
#include "mox/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include <xmmintrin.h>

#include "stats/quick_sort.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// The helpers also derive their seeds from the length, so each length gets its own values.
constexpr int kSortLengths[] = {1, 2, 3, 9, 10, 11, 17, 64, 127, 128, 129, 1000, 5000};

// The bits of an array, so that equal floats of different signs and NaNs are told apart.
template <class T>
std::vector<UnsignedOfSize<sizeof(T)>> bitsOf(const T* x, size_t len) {
  std::vector<UnsignedOfSize<sizeof(T)>> bits(len);
  // Copying the bytes avoids reading a T through a pointer to another type, which the aliasing
  // rules forbid, and keeps the payload and sign of a NaN.
  std::memcpy(bits.data(), x, len * sizeof(T));
  return bits;
}

// Replaces about three tenths of a random signal with ties, zeros and, on request, NaNs. The same
// draws are made whether or not NaNs are wanted. Integer types ignore withNaN.
template <class T>
std::vector<T> sortSignal(size_t len, uint64_t seed, bool withNaN = false) {
  std::vector<T> x = randomSignal<T>(len, seed);
  Random random(seed);
  for (T& v : x) {
    const int pick = random.below(10);
    // The loop settles x[0] first, so later ties copy its final value, which may itself be a
    // planted zero or NaN.
    if (pick == 0) v = x[0];  // ties
    // The zeros planted in floats are all negative; a test that needs both signs for certain adds
    // the positive ones itself.
    if (pick == 1) v = isFloat<T> ? T(-0.0) : T(0);
    if (pick == 2 && withNaN && isFloat<T>) v = std::numeric_limits<T>::quiet_NaN();
  }
  return x;
}

// The output is ordered, the same multiset of bit patterns, and for the index forms each element
// is the input element at its reported position.
template <class T>
void expectSorted(const std::vector<T>& input, const T* output, const int* positions, bool down,
                  bool withNaN) {
  const size_t len = input.size();
  auto before = bitsOf(input.data(), len), after = bitsOf(output, len);
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  // Without this check an output filled with one repeated value would pass as ordered.
  ASSERT_EQ(before, after);
  // Every comparison with a NaN is false, so a comparison sort may leave ordinary values out of
  // order around one. With NaNs only the permutation is checked.
  if (!withNaN) {
    // Only a strict inversion of neighbours fails, so ties pass, and so do zeros of either sign in
    // any order.
    for (size_t k = 1; k < len; ++k)
      ASSERT_FALSE(down ? output[k - 1] < output[k] : output[k] < output[k - 1]) << "at " << k;
  }
  if (positions) {
    // The positions must be exactly 0 to len - 1. For input {1, 1} the positions {0, 0} would pass
    // the element check below, but not this one. It also has to come first, since a failed ASSERT
    // returns before a bad position is used to index input.
    std::vector<int> seen(positions, positions + len);
    std::sort(seen.begin(), seen.end());
    for (size_t k = 0; k < len; ++k) ASSERT_EQ(seen[k], int(k));
    for (size_t k = 0; k < len; ++k)
      ASSERT_EQ(bitsOf(&output[k], 1), bitsOf(&input[positions[k]], 1)) << "at " << k;
  }
}

// Runs the value form and the index form in both directions on the same input, each on its own
// copy because the sorts work in place.
template <class T>
void expectComparisonSorts(MoxStatus(MOX_CALL* up)(T*, int), MoxStatus(MOX_CALL* down)(T*, int),
                           MoxStatus(MOX_CALL* upIndex)(T*, int*, int),
                           MoxStatus(MOX_CALL* downIndex)(T*, int*, int)) {
  for (const bool withNaN : {false, true}) {
    // For integers the second pass would only repeat the first, as sortSignal plants no NaN in
    // them.
    if (withNaN && !isFloat<T>) continue;
    for (const int len : kSortLengths) {
      SCOPED_TRACE(testing::Message() << "len " << len << (withNaN ? " with NaN" : ""));
      const std::vector<T> input = sortSignal<T>(len, len, withNaN);
      for (const bool descending : {false, true}) {
        Guarded<T> x(input);
        ASSERT_EQ((descending ? down : up)(x, len), moxStatusOk);
        expectSorted(input, x.data(), nullptr, descending, withNaN);
        Guarded<T> y(input);
        Guarded<int> positions(len);
        // The index form reorders y as well as filling positions, so both are checked against the
        // input.
        ASSERT_EQ((descending ? downIndex : upIndex)(y, positions, len), moxStatusOk);
        expectSorted(input, y.data(), positions.data(), descending, withNaN);
      }
    }
  }
}

TEST(Sort, ComparisonSortsOrderAndPermute) {
  expectComparisonSorts<Mox8u>(moxsSortAscend_8u_I, moxsSortDescend_8u_I, moxsSortIndexAscend_8u_I,
                               moxsSortIndexDescend_8u_I);
  expectComparisonSorts<Mox16s>(moxsSortAscend_16s_I, moxsSortDescend_16s_I,
                                moxsSortIndexAscend_16s_I, moxsSortIndexDescend_16s_I);
  expectComparisonSorts<Mox16u>(moxsSortAscend_16u_I, moxsSortDescend_16u_I,
                                moxsSortIndexAscend_16u_I, moxsSortIndexDescend_16u_I);
  expectComparisonSorts<Mox32s>(moxsSortAscend_32s_I, moxsSortDescend_32s_I,
                                moxsSortIndexAscend_32s_I, moxsSortIndexDescend_32s_I);
  expectComparisonSorts<Mox32f>(moxsSortAscend_32f_I, moxsSortDescend_32f_I,
                                moxsSortIndexAscend_32f_I, moxsSortIndexDescend_32f_I);
  expectComparisonSorts<Mox64f>(moxsSortAscend_64f_I, moxsSortDescend_64f_I,
                                moxsSortIndexAscend_64f_I, moxsSortIndexDescend_64f_I);
}

// Long arrays may take another road, but give the bits that the steps of the comparison sort
// give: with zeros of both signs, with NaNs, and with neither; with digits that all keys share,
// long runs of equal keys, and keys that crowd into a few buckets.
template <class T>
void expectTheStepsResult(MoxStatus(MOX_CALL* up)(T*, int), MoxStatus(MOX_CALL* down)(T*, int)) {
  for (const int len : {127, 128, 1000, 5000, 65536}) {
    // sortSignal brings the negative zeros, and the next line puts a positive one at every seventh
    // index, so float arrays hold both signs.
    std::vector<T> mixedZeros = sortSignal<T>(len, 21);
    for (int i = 0; i < len; i += 7) mixedZeros[i] = T(0);
    std::vector<T> narrow(len), rising(len), crowded(len), twoValues(len);
    for (int i = 0; i < len; ++i) {
      // Steps through 0 to 40 by 6 modulo 41: 0, 6, 12, 18, 24, 30, 36, 1 and so on. All keys fit
      // in the low byte, so the higher ones are zero throughout.
      narrow[i] = static_cast<T>(i * 7919 % 41);
      // Wrapping at 20000 keeps the values within Mox16s. Length 65536 therefore holds three full
      // rises and part of a fourth, while lengths up to 5000 rise without a break.
      rising[i] = static_cast<T>(i % 20000);
      // A few values each far from the others, and many near one of them.
      crowded[i] = static_cast<T>(i % 3 ? 100 + i % 5 : i % 5 * 30);
      // 31 and 7 share no factor, so the test holds exactly when i is a multiple of 7: a 9 at
      // every seventh index and a 2 elsewhere.
      twoValues[i] = static_cast<T>(i * 31 % 7 == 0 ? 9 : 2);
    }
    std::vector<T> falling(rising.rbegin(), rising.rend());
    // The trace prints an index into this list, so 1 is the input with NaNs and 8 the constant
    // one. For integers, input 1 is just a second random signal.
    const std::vector<std::vector<T>> inputs = {sortSignal<T>(len, 22),
                                                sortSignal<T>(len, 23, true),
                                                mixedZeros,
                                                narrow,
                                                rising,
                                                falling,
                                                crowded,
                                                twoValues,
                                                std::vector<T>(len, T(5))};
    for (size_t input = 0; input < inputs.size(); ++input) {
      for (const bool descending : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << "len " << len << " input " << input << " descending " << descending);
        // std::sort could not serve as the model: with NaNs, < is no strict weak ordering, and it
        // would be free to order zeros of different signs in its own way.
        std::vector<T> x = inputs[input], model = inputs[input];
        ASSERT_EQ((descending ? down : up)(x.data(), len), moxStatusOk);
        if (descending)
          quickSort<T, Direction::Descending, false>(model.data(), nullptr, len);
        else
          quickSort<T, Direction::Ascending, false>(model.data(), nullptr, len);
        // Bits are compared because two correctly ordered results can still differ in where the
        // zeros of each sign stand.
        EXPECT_EQ(bitsOf(x.data(), len), bitsOf(model.data(), len));
      }
    }
  }
}

TEST(Sort, LongArraysGiveTheResultOfTheSteps) {
  expectTheStepsResult<Mox16s>(moxsSortAscend_16s_I, moxsSortDescend_16s_I);
  expectTheStepsResult<Mox16u>(moxsSortAscend_16u_I, moxsSortDescend_16u_I);
  expectTheStepsResult<Mox32s>(moxsSortAscend_32s_I, moxsSortDescend_32s_I);
  expectTheStepsResult<Mox32f>(moxsSortAscend_32f_I, moxsSortDescend_32f_I);
  expectTheStepsResult<Mox64f>(moxsSortAscend_64f_I, moxsSortDescend_64f_I);
}

// Subnormals stay where the steps leave them: under denormals-are-zero they compare equal to zero
// and to each other, not in the order of their bits, and their comparisons raise the flags of the
// steps.
TEST(Sort, SubnormalsFollowTheSteps) {
  constexpr int kLong = 2048;
  // Two negative subnormals and the smallest positive one. By value the second comes first and the
  // third last, but under denormals-are-zero all three tie with zero, so a sort by bits would move
  // them where the steps do not.
  const Mox32f tiny[] = {std::bit_cast<Mox32f>(0x80332312u), std::bit_cast<Mox32f>(0x80620598u),
                         std::bit_cast<Mox32f>(0x00000001u)};
  const Mox64f tinyDouble[] = {std::bit_cast<Mox64f>(0x8000000000012345u),
                               std::bit_cast<Mox64f>(0x800ff00000000000u), 0x1p-1070};
  // The control register applies to all later SSE arithmetic on this thread, so its value is kept
  // to be restored in each round.
  const uint32_t saved = _mm_getcsr();
  for (const uint64_t seed : {31, 32, 33}) {
    std::vector<Mox32f> x = sortSignal<Mox32f>(kLong, seed);
    std::vector<Mox64f> d = sortSignal<Mox64f>(kLong, seed);
    for (int i = 0; i < 3; ++i) {
      // Seed 31 gives indices 19, 720 and 1421. The offsets 0, 701 and 1402 differ modulo 2048, so
      // the three values never overwrite one another.
      x[(seed * 397 + i * 701) % kLong] = tiny[i];
      d[(seed * 397 + i * 701) % kLong] = tinyDouble[i];
    }
    std::vector<Mox32f> model = x, xDown = x, modelDown = x;
    std::vector<Mox64f> dModel = d;
    // Bit 6 of the register turns on denormals-are-zero. The library and the model both run under
    // it, as they agree only if their comparisons treat subnormals alike.
    _mm_setcsr(saved | 0x0040);
    // The statuses are kept here and asserted once the register is back to its saved value.
    const MoxStatus status = moxsSortAscend_32f_I(x.data(), kLong);
    const MoxStatus statusDown = moxsSortDescend_32f_I(xDown.data(), kLong);
    const MoxStatus statusDouble = moxsSortAscend_64f_I(d.data(), kLong);
    quickSort<Mox32f, Direction::Ascending, false>(model.data(), nullptr, kLong);
    quickSort<Mox32f, Direction::Descending, false>(modelDown.data(), nullptr, kLong);
    quickSort<Mox64f, Direction::Ascending, false>(dModel.data(), nullptr, kLong);
    // The flags are those of the steps: the denormal flag on processors that raise it.
    std::vector<Mox32f> plain = model;
    // model is sorted by now, so it is shuffled to give both runs real work. The fixed seed makes
    // the arrangement repeatable, and the subnormals are still in it.
    std::shuffle(plain.begin(), plain.end(), std::mt19937(seed));
    std::vector<Mox32f> plainModel = plain;
    // The low six bits are the exception flags. They are sticky, so they are cleared before each
    // of the two runs; otherwise the second would inherit what the first raised.
    // Denormals-are-zero is back to its saved setting here, because while it is on, subnormal
    // operands do not raise the denormal flag.
    _mm_setcsr(saved & ~0x3Fu);
    quickSort<Mox32f, Direction::Ascending, false>(plainModel.data(), nullptr, kLong);
    const uint32_t modelFlags = _mm_getcsr() & 0x3F;
    _mm_setcsr(saved & ~0x3Fu);
    ASSERT_EQ(moxsSortAscend_32f_I(plain.data(), kLong), moxStatusOk);
    // Read straight after the sort, before other floating-point work can add flags.
    const uint32_t flags = _mm_getcsr() & 0x3F;
    _mm_setcsr(saved);
    EXPECT_EQ(flags, modelFlags) << seed;
    ASSERT_EQ(status, moxStatusOk);
    ASSERT_EQ(statusDown, moxStatusOk);
    ASSERT_EQ(statusDouble, moxStatusOk);
    EXPECT_EQ(bitsOf(x.data(), kLong), bitsOf(model.data(), kLong)) << seed;
    EXPECT_EQ(bitsOf(xDown.data(), kLong), bitsOf(modelDown.data(), kLong)) << seed;
    EXPECT_EQ(bitsOf(d.data(), kLong), bitsOf(dModel.data(), kLong)) << seed;
  }
}

// Pins the exact order of ties, which is not stable: the ones at 0, 1, 5 and 9 leave ascending as
// 0, 1, 9, 5. Nor is descending the reverse of ascending, since there the ones leave as 1, 0, 5,
// 9. A change to the partitioning or to the selection of small ranges can show up here while the
// values stay sorted.
TEST(Sort, EqualKeysLeaveInTheOrderOfTheSteps) {
  const std::vector<Mox16s> input = {1, 1, 0, 2, 2, 1, 0, 3, 3, 1, 2};
  const std::vector<Mox16s> up = {0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3};
  const std::vector<int> upPositions = {2, 6, 0, 1, 9, 5, 4, 3, 10, 7, 8};
  const std::vector<int> downPositions = {8, 7, 10, 3, 4, 1, 0, 5, 9, 6, 2};
  std::vector<Mox16s> x = input;
  std::vector<int> positions(11);
  ASSERT_EQ(moxsSortIndexAscend_16s_I(x.data(), positions.data(), 11), moxStatusOk);
  EXPECT_EQ(x, up);
  EXPECT_EQ(positions, upPositions);
  x = input;
  // positions still holds the ascending result; the sort numbers the elements afresh and does not
  // read what was there.
  ASSERT_EQ(moxsSortIndexDescend_16s_I(x.data(), positions.data(), 11), moxStatusOk);
  EXPECT_EQ(x, std::vector<Mox16s>(up.rbegin(), up.rend()));
  EXPECT_EQ(positions, downPositions);
  // The same keys as floats must give the same positions, so the order of ties does not depend on
  // the element type.
  std::vector<Mox32f> f(input.begin(), input.end());
  ASSERT_EQ(moxsSortIndexAscend_32f_I(f.data(), positions.data(), 11), moxStatusOk);
  EXPECT_EQ(positions, upPositions);
  f.assign(input.begin(), input.end());
  ASSERT_EQ(moxsSortIndexDescend_32f_I(f.data(), positions.data(), 11), moxStatusOk);
  EXPECT_EQ(positions, downPositions);
}

// The two zeros compare equal, so their final places show only the steps taken, and both
// directions give the same result. The value form turns {+0, -0} into {-0, +0}, whereas the index
// form leaves the pair as it was, with positions 0 and 1.
TEST(Sort, ZerosOfBothSignsFollowTheSelection) {
  const Mox32f plus = 0.0f, minus = -0.0f;
  for (const auto sort : {moxsSortAscend_32f_I, moxsSortDescend_32f_I}) {
    Mox32f pair[] = {plus, minus};
    sort(pair, 2);
    // The temporary vector lives until the end of the full expression, so its data() stays valid
    // during the comparison.
    EXPECT_EQ(bitsOf(pair, 2), bitsOf(std::vector{minus, plus}.data(), 2));
    Mox32f four[] = {plus, minus, plus, minus};
    sort(four, 4);
    EXPECT_EQ(bitsOf(four, 4), bitsOf(std::vector{minus, plus, minus, plus}.data(), 4));
  }
  for (const auto sort : {moxsSortIndexAscend_32f_I, moxsSortIndexDescend_32f_I}) {
    Mox32f pair[] = {plus, minus};
    int positions[2];
    sort(pair, positions, 2);
    EXPECT_EQ(bitsOf(pair, 2), bitsOf(std::vector{plus, minus}.data(), 2));
    EXPECT_EQ(positions[0], 0);
    EXPECT_EQ(positions[1], 1);
  }
  Mox64f doubles[] = {-0.0, 0.0};
  moxsSortAscend_64f_I(doubles, 2);
  // The sign bit is tested because 0.0 == -0.0 would hold in either order. A clear sign means the
  // pair was exchanged, as for Mox32f.
  EXPECT_FALSE(std::signbit(doubles[0]));
}

TEST(Sort, LongRunsStayWithinTheRangeStack) {
  // Rising, falling, constant and three-valued arrays. Ordered and repetitive input is what
  // classically splits a quicksort unevenly, which lets pending ranges pile up.
  for (const int pattern : {0, 1, 2, 3}) {
    std::vector<Mox32s> x(200000);
    for (size_t k = 0; k < x.size(); ++k)
      x[k] = pattern == 0 ? int(k) : pattern == 1 ? -int(k) : pattern == 2 ? 7 : int(k % 3);
    std::vector<int> positions(x.size());
    ASSERT_EQ(moxsSortIndexAscend_32s_I(x.data(), positions.data(), x.size()), moxStatusOk);
    EXPECT_TRUE(std::is_sorted(x.begin(), x.end()));
    // x is sorted by now, so whatever the pattern, the descending sort starts from ascending
    // input.
    std::vector<Mox64f> y(x.begin(), x.end());
    ASSERT_EQ(moxsSortDescend_64f_I(y.data(), y.size()), moxStatusOk);
    EXPECT_TRUE(std::is_sorted(y.rbegin(), y.rend()));
  }
}

// An order by bit pattern written apart from the library's keys: negative values by falling
// magnitude, then non-negative ones by rising magnitude.
template <class T>
int64_t rankOf(T value) {
  if constexpr (isFloat<T>) {
    using Bits = UnsignedOfSize<sizeof(T)>;
    const Bits bits = std::bit_cast<Bits>(value);
    // Shifting the highest value right by one gives a mask that drops the sign bit.
    const Bits magnitude = bits & (highestOf<Bits> >> 1);
    // The extra -1 separates the zeros: -0.0 has magnitude 0 and ranks -1, just below +0.0 at 0.
    // NaNs rank by their bits too, beyond the infinity of their sign, so this is a total order
    // that std::stable_sort can use.
    if constexpr (sizeof(T) == 4)
      return bits >> 31 ? -int64_t(magnitude) - 1 : int64_t(magnitude);
    else
      return bits >> 63 ? -int64_t(magnitude >> 1) - 1 : int64_t(magnitude >> 1);
  } else {
    // The integer types sorted here have at most 32 bits, so each value fits in int64_t, unsigned
    // ones included.
    return value;
  }
}

// Compares each radix sort with a stable sort by rankOf. NaNs are always asked for, since the
// order by bits gives each of them a definite place.
template <class T>
void expectRadixSorts(MoxStatus(MOX_CALL* up)(T*, T*, int),
                      MoxStatus(MOX_CALL* down)(T*, T*, int)) {
  for (const int len : kSortLengths) {
    SCOPED_TRACE(testing::Message() << "len " << len);
    // Small whole numbers share their high digits, whose passes are skipped.
    std::vector<T> narrow(len);
    for (int i = 0; i < len; ++i) narrow[i] = static_cast<T>(i * 7919 % 41);
    for (const std::vector<T>& input : {sortSignal<T>(len, len + 7, true), narrow})
      for (const bool descending : {false, true}) {
        std::vector<T> expected = input;
        std::stable_sort(expected.begin(), expected.end(), [&](T a, T b) {
          return descending ? rankOf(a) > rankOf(b) : rankOf(a) < rankOf(b);
        });
        // tmp is working space as long as x; only x is checked afterwards.
        Guarded<T> x(input), tmp(len);
        ASSERT_EQ((descending ? down : up)(x, tmp, len), moxStatusOk);
        EXPECT_EQ(bitsOf(x.data(), len), bitsOf(expected.data(), len));
      }
  }
}

TEST(RadixSort, ValuesFollowTheirBitOrder) {
  expectRadixSorts<Mox8u>(moxsSortRadixAscend_8u_I, moxsSortRadixDescend_8u_I);
  expectRadixSorts<Mox16s>(moxsSortRadixAscend_16s_I, moxsSortRadixDescend_16s_I);
  expectRadixSorts<Mox16u>(moxsSortRadixAscend_16u_I, moxsSortRadixDescend_16u_I);
  expectRadixSorts<Mox32s>(moxsSortRadixAscend_32s_I, moxsSortRadixDescend_32s_I);
  expectRadixSorts<Mox32u>(moxsSortRadixAscend_32u_I, moxsSortRadixDescend_32u_I);
  expectRadixSorts<Mox32f>(moxsSortRadixAscend_32f_I, moxsSortRadixDescend_32f_I);
  expectRadixSorts<Mox64f>(moxsSortRadixAscend_64f_I, moxsSortRadixDescend_64f_I);
  const Mox32f inf = std::numeric_limits<Mox32f>::infinity();
  // Two quiet NaNs that differ only in sign. The positive one belongs above +inf and the negative
  // one below -inf, so they end up at opposite ends of the array.
  const Mox32f nan = std::bit_cast<Mox32f>(0x7FC00000u),
               minusNan = std::bit_cast<Mox32f>(0xFFC00000u);
  Mox32f x[] = {1.0f, nan, -0.0f, minusNan, 0.0f, -inf, inf, -2.0f}, tmp[8];
  const Mox32f up[] = {minusNan, -inf, -2.0f, -0.0f, 0.0f, 1.0f, inf, nan};
  ASSERT_EQ(moxsSortRadixAscend_32f_I(x, tmp, 8), moxStatusOk);
  EXPECT_EQ(bitsOf(x, 8), bitsOf(up, 8));
  // Sorts the ascending result again, so this call has to reverse the whole array.
  ASSERT_EQ(moxsSortRadixDescend_32f_I(x, tmp, 8), moxStatusOk);
  EXPECT_EQ(bitsOf(x, 8), bitsOf(std::vector<Mox32f>(std::rbegin(up), std::rend(up)).data(), 8));
}

// Checks the positions alone, as these sorts take const keys and leave them in place. The spread
// of 3 leaves room for two more keys after each one, as when the key is a field of a larger
// record.
template <class T>
void expectRadixPositions(MoxStatus(MOX_CALL* up)(const T*, Mox32u, int*, int*, int),
                          MoxStatus(MOX_CALL* down)(const T*, Mox32u, int*, int*, int)) {
  for (const int len : kSortLengths) {
    const std::vector<T> input = sortSignal<T>(len, len + 11, true);
    for (const Mox32u spread : {1u, 3u}) {
      SCOPED_TRACE(testing::Message() << "len " << len << ", stride " << spread * sizeof(T));
      // Keys spread out, one byte past an aligned start.
      Guarded<char> records(len * spread * sizeof(T) + 1, {Placement::AtStart, 0});
      // Key k starts at byte 1 + k * stride. For Mox32s with spread 3 the stride is 12, so the
      // keys start at bytes 1, 13 and 25.
      for (int k = 0; k < len; ++k)
        std::memcpy(records.data() + 1 + k * spread * sizeof(T), &input[k], sizeof(T));
      // For types wider than a byte this pointer is misaligned, so the test only passes it on and
      // builds the expected order from input.
      const T* keys = reinterpret_cast<const T*>(records.data() + 1);
      for (const bool descending : {false, true}) {
        std::vector<int> expected(len);
        std::iota(expected.begin(), expected.end(), 0);
        // Starting from 0, 1, 2 and so on, a stable sort keeps tied positions rising. Descending
        // uses > rather than reversing the ascending result, which would turn the ties round.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
          return descending ? rankOf(input[a]) > rankOf(input[b])
                            : rankOf(input[a]) < rankOf(input[b]);
        });
        Guarded<int> positions(len), tmp(len);
        ASSERT_EQ((descending ? down : up)(keys, spread * sizeof(T), positions, tmp, len),
                  moxStatusOk);
        EXPECT_EQ(positions.values(), expected);
      }
    }
  }
}

TEST(RadixSort, PositionsAreStable) {
  expectRadixPositions<Mox8u>(moxsSortRadixIndexAscend_8u, moxsSortRadixIndexDescend_8u);
  expectRadixPositions<Mox16s>(moxsSortRadixIndexAscend_16s, moxsSortRadixIndexDescend_16s);
  expectRadixPositions<Mox16u>(moxsSortRadixIndexAscend_16u, moxsSortRadixIndexDescend_16u);
  expectRadixPositions<Mox32s>(moxsSortRadixIndexAscend_32s, moxsSortRadixIndexDescend_32s);
  expectRadixPositions<Mox32u>(moxsSortRadixIndexAscend_32u, moxsSortRadixIndexDescend_32u);
  expectRadixPositions<Mox32f>(moxsSortRadixIndexAscend_32f, moxsSortRadixIndexDescend_32f);
  // Worked by hand: the ones stand at 1 and 3 and the twos at 0 and 2. Descending must give 0, 2,
  // 1, 3, not the reversed ascending result 2, 0, 3, 1.
  const Mox32s twos[] = {2, 1, 2, 1};
  int positions[4], tmp[4];
  moxsSortRadixIndexAscend_32s(twos, 4, positions, tmp, 4);
  EXPECT_EQ(std::vector(positions, positions + 4), std::vector({1, 3, 0, 2}));
  moxsSortRadixIndexDescend_32s(twos, 4, positions, tmp, 4);
  EXPECT_EQ(std::vector(positions, positions + 4), std::vector({0, 2, 1, 3}));
}

TEST(Sort, BadArgumentsTouchNothing) {
  Mox32f x[2] = {2, 1};
  int positions[2] = {7, 7};
  // Both arguments are bad here, and the null pointer is reported ahead of the length.
  EXPECT_EQ(moxsSortAscend_32f_I(nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsSortAscend_32f_I(x, 0), moxStatusBadLength);
  EXPECT_EQ(moxsSortIndexAscend_32f_I(x, nullptr, 2), moxStatusNullPointer);
  EXPECT_EQ(moxsSortIndexAscend_32f_I(x, positions, -1), moxStatusBadLength);
  EXPECT_EQ(moxsSortRadixAscend_8u_I(reinterpret_cast<Mox8u*>(x), nullptr, 2),
            moxStatusNullPointer);
  // A stride shorter than the key counts as a bad length: 3 bytes for a 4-byte key here, then 1
  // for a 2-byte key and 0 for a single byte.
  EXPECT_EQ(moxsSortRadixIndexAscend_32f(x, 3, positions, positions, 2), moxStatusBadLength);
  EXPECT_EQ(moxsSortRadixIndexAscend_16s(reinterpret_cast<Mox16s*>(x), 1, positions, positions, 2),
            moxStatusBadLength);
  EXPECT_EQ(moxsSortRadixIndexAscend_8u(reinterpret_cast<Mox8u*>(x), 0, positions, positions, 2),
            moxStatusBadLength);
  EXPECT_EQ(moxsSortRadixIndexAscend_8u(reinterpret_cast<Mox8u*>(x), 1, positions, nullptr, 2),
            moxStatusNullPointer);
  // The sentinels 7 and the unsorted {2, 1} show that the rejected calls wrote neither array.
  EXPECT_EQ(x[0], 2);
  EXPECT_EQ(positions[0], 7);
  // A single element needs no sorting, but its position must still be written, so the 7 becomes 0.
  ASSERT_EQ(moxsSortIndexAscend_32f_I(x, positions, 1), moxStatusOk);
  EXPECT_EQ(positions[0], 0);
  EXPECT_EQ(x[0], 2);
}

}  // namespace
}  // namespace mox::test
