/*
 * Compares the extreme-value functions, with and without positions and over magnitudes, with a
 * scalar scan from the front. scanPosition supplies the expected index, and the expect templates
 * run each form on awkward data in many placements and compare its value and position with the
 * element at that index. The remaining tests use small or very long vectors built by hand for
 * ties, large positions, shared result cells and error codes.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "mox/stats.h"
#include "stats/reduction.h"
#include "support/compare.h"

namespace mox::test {
namespace {

// The strict scan from the front: the first of equal extremes, never a later NaN.
template <class T>
size_t scanPosition(const T* x, size_t len, bool greatest) {
  // Element 0 is the first candidate, so len must be at least 1 for the result to index the data.
  // A NaN there stays to the end, since no comparison with it is true, and a later NaN cannot
  // replace a number for the same reason.
  size_t best = 0;
  for (size_t i = 1; i < len; ++i)
    if (greatest ? x[i] > x[best] : x[i] < x[best]) best = i;
  return best;
}

// Data with repeated extremes, zeros of both signs and, for floats, NaNs.
template <class T>
std::vector<T> awkwardSignal(size_t count, uint64_t seed) {
  Random random(seed);
  std::vector<T> x = randomSignal<T>(count, seed);
  for (T& v : x) {
    switch (random.below(8)) {
      case 0: v = 0; break;
      // Integers take their lowest and highest values where floats take -0.0 and NaN. With about
      // one element in eight for each case, the extremes repeat within 131 elements and the choice
      // of the first one matters.
      case 1: v = isFloat<T> ? T(-0.0) : lowestOf<T>; break;
      case 2: v = isFloat<T> ? std::numeric_limits<T>::quiet_NaN() : highestOf<T>; break;
      default: break;
    }
  }
  return x;
}

template <class T>
void expectScan(MoxStatus(MOX_CALL* max)(const T*, int, T*),
                MoxStatus(MOX_CALL* min)(const T*, int, T*)) {
  for (const uint64_t seed : {1, 2, 3}) {
    auto signal = awkwardSignal<T>(131, seed);
    // The third run makes the elements equal, -0.0 for floats and plain 0 for integers, so the
    // scan stays on element 0 in both directions.
    if (seed == 3) std::fill(signal.begin(), signal.end(), T(-0.0));
    forEachPlacement(
        [&](const Guarded<T>& x) {
          T result = 1;
          ASSERT_EQ(max(x, x.size(), &result), moxStatusOk);
          EXPECT_TRUE(sameValues(std::vector{result},
                                 std::vector{x[scanPosition(x.data(), x.size(), true)]}));
          ASSERT_EQ(min(x, x.size(), &result), moxStatusOk);
          EXPECT_TRUE(sameValues(std::vector{result},
                                 std::vector{x[scanPosition(x.data(), x.size(), false)]}));
        },
        signal);
  }
}

TEST(Extrema, ValuesAreThoseOfTheStrictScan) {
  expectScan<Mox16s>(moxsMax_16s, moxsMin_16s);
  expectScan<Mox32s>(moxsMax_32s, moxsMin_32s);
  expectScan<Mox32f>(moxsMax_32f, moxsMin_32f);
  expectScan<Mox64f>(moxsMax_64f, moxsMin_64f);
}

TEST(Extrema, SignedZerosAndNaNsFollowTheScan) {
  const Mox64f nan = std::numeric_limits<Mox64f>::quiet_NaN();
  // No pair has a strict winner, so element 0 is expected as both maximum and minimum: {1.0, nan}
  // gives 1 twice, {nan, 1.0} gives NaN twice, and the zeros keep the sign of the first.
  const Mox64f pairs[][2] = {{1.0, nan}, {nan, 1.0}, {0.0, -0.0}, {-0.0, 0.0}};
  for (const auto& pair : pairs) {
    Mox64f max = 7, min = 7;
    ASSERT_EQ(moxsMax_64f(pair, 2, &max), moxStatusOk);
    ASSERT_EQ(moxsMin_64f(pair, 2, &min), moxStatusOk);
    EXPECT_TRUE(sameValues(std::vector{max}, std::vector{pair[0]}));
    EXPECT_TRUE(sameValues(std::vector{min}, std::vector{pair[0]}));
  }
}

// Every form of one type against the scans, on one placed vector.
template <class T>
struct ScanForms {
  // Null for the element types that lack the single-extreme index forms. expectPositions tests
  // only this pointer before it calls both maxIndx and minIndx, so the two must be set or null
  // together.
  MoxStatus(MOX_CALL* maxIndx)(const T*, int, T*, int*);
  MoxStatus(MOX_CALL* minIndx)(const T*, int, T*, int*);
  MoxStatus(MOX_CALL* minMax)(const T*, int, T*, T*);
  // The results go out as least value, its position, greatest value, its position.
  MoxStatus(MOX_CALL* minMaxIndx)(const T*, int, T*, int*, T*, int*);
};

// Takes the expected indices from scanPosition once for each placed vector and holds each form in
// the set to them. The positions start at -1, which is no valid index, so one that is left
// unwritten shows up.
template <class T>
void expectPositions(ScanForms<T> forms) {
  for (const uint64_t seed : {4, 5}) {
    forEachPlacement(
        [&](const Guarded<T>& x) {
          const int len = x.size();
          const size_t high = scanPosition(x.data(), len, true);
          const size_t low = scanPosition(x.data(), len, false);
          T value = 1, least = 1, greatest = 1;
          int position = -1, lowPosition = -1, highPosition = -1;
          if (forms.maxIndx) {
            ASSERT_EQ(forms.maxIndx(x, len, &value, &position), moxStatusOk);
            EXPECT_TRUE(sameValues(std::vector{value}, std::vector{x[high]}));
            // x[0] != x[0] is true only for a NaN. Nothing compares better than a leading NaN, so
            // position 0 is expected with the NaN itself as the value.
            EXPECT_EQ(position, isFloat<T> && x[0] != x[0] ? 0 : high);
            ASSERT_EQ(forms.minIndx(x, len, &value, &position), moxStatusOk);
            EXPECT_TRUE(sameValues(std::vector{value}, std::vector{x[low]}));
            EXPECT_EQ(position, isFloat<T> && x[0] != x[0] ? 0 : low);
            // The position pointer is optional in this form: with null the call must still succeed
            // and deliver the value.
            ASSERT_EQ(forms.maxIndx(x, len, &value, nullptr), moxStatusOk);
            EXPECT_TRUE(sameValues(std::vector{value}, std::vector{x[high]}));
          }
          ASSERT_EQ(forms.minMax(x, len, &least, &greatest), moxStatusOk);
          EXPECT_TRUE(sameValues(std::vector{least, greatest}, std::vector{x[low], x[high]}));
          ASSERT_EQ(forms.minMaxIndx(x, len, &least, &lowPosition, &greatest, &highPosition),
                    moxStatusOk);
          EXPECT_TRUE(sameValues(std::vector{least, greatest}, std::vector{x[low], x[high]}));
          // For a float vector that starts with a NaN only the values of the combined form are
          // checked, and its positions are left open.
          if (!isFloat<T> || !std::isnan(static_cast<double>(x[0]))) {
            EXPECT_EQ(lowPosition, low);
            EXPECT_EQ(highPosition, high);
          }
        },
        awkwardSignal<T>(131, seed));
  }
}

TEST(Extrema, PositionsAreThoseOfTheFirstOccurrence) {
  expectPositions<Mox16s>({moxsMaxIndx_16s, moxsMinIndx_16s, moxsMinMax_16s, moxsMinMaxIndx_16s});
  expectPositions<Mox32s>({moxsMaxIndx_32s, moxsMinIndx_32s, moxsMinMax_32s, moxsMinMaxIndx_32s});
  expectPositions<Mox32f>({moxsMaxIndx_32f, moxsMinIndx_32f, moxsMinMax_32f, moxsMinMaxIndx_32f});
  expectPositions<Mox64f>({moxsMaxIndx_64f, moxsMinIndx_64f, moxsMinMax_64f, moxsMinMaxIndx_64f});
  expectPositions<Mox8u>({nullptr, nullptr, moxsMinMax_8u, moxsMinMaxIndx_8u});
  expectPositions<Mox16u>({nullptr, nullptr, moxsMinMax_16u, moxsMinMaxIndx_16u});
  expectPositions<Mox32u>({nullptr, nullptr, moxsMinMax_32u, moxsMinMaxIndx_32u});
}

// One extreme and a later equal one at every place of a scan several rounds of steps long: the
// first is found in whichever step of a round it lies.
template <class T>
void expectEveryPlace(MoxStatus(MOX_CALL* indx)(const T*, int, T*, int*), T first, T later) {
  constexpr int kLen = 150;
  for (int place = 0; place < kLen; ++place) {
    // The filler is 1, so first and later must both beat 1 in the direction searched: 5 for a
    // maximum, -5 or a zero for a minimum.
    std::vector<T> x(kLen, T(1));
    // The rival is written before the extreme because they can share a cell: at place 149 the
    // index min(149, 158) is 149 too, and the second write must win. At place 10 the rival sits at
    // 19.
    x[std::min(kLen - 1, place + 9)] = later;
    x[place] = first;
    T value = 0;
    int position = -1;
    ASSERT_EQ(indx(x.data(), kLen, &value, &position), moxStatusOk);
    EXPECT_EQ(position, place);
  }
}

TEST(Extrema, PositionsAtEveryPlaceOfALongScan) {
  expectEveryPlace<Mox16s>(moxsMaxIndx_16s, 5, 5);
  expectEveryPlace<Mox16s>(moxsMinIndx_16s, -5, -5);
  // The magnitude of -32768 saturates to 32767, so the two values tie and the earlier one is
  // expected.
  expectEveryPlace<Mox16s>(moxsMaxAbsIndx_16s, -32768, 32767);
  expectEveryPlace<Mox32s>(moxsMaxIndx_32s, 5, 5);
  expectEveryPlace<Mox32f>(moxsMaxIndx_32f, 5, 5);
  // The two zeros compare equal and both lie below the filler, so the -0.0 that comes first keeps
  // the position.
  expectEveryPlace<Mox32f>(moxsMinIndx_32f, -0.0f, 0.0f);
  expectEveryPlace<Mox64f>(moxsMinIndx_64f, -5, -5);
}

TEST(Extrema, PositionsBeyondTwoToThe24AreExact) {
  if (kEmulated) GTEST_SKIP() << "too long for the emulator";
  const int len = (1 << 24) + 9;
  std::vector<Mox32f> x(len, 1.0f);
  // The maximum sits at 2^24 + 7, an odd number that single precision cannot hold, so an index
  // carried in a float would come out wrong. The minimum is its neighbour at 2^24 + 6.
  x[len - 2] = 2;
  x[len - 3] = -1;
  Mox32f value = 0;
  int position = 0;
  ASSERT_EQ(moxsMaxIndx_32f(x.data(), len, &value, &position), moxStatusOk);
  EXPECT_EQ(position, len - 2);
  ASSERT_EQ(moxsMinIndx_32f(x.data(), len, &value, &position), moxStatusOk);
  EXPECT_EQ(position, len - 3);
}

// The scan over saturated magnitudes.
template <class T>
void expectMagnitudes(MoxStatus(MOX_CALL* maxAbs)(const T*, int, T*),
                      MoxStatus(MOX_CALL* minAbs)(const T*, int, T*),
                      MoxStatus(MOX_CALL* maxAbsIndx)(const T*, int, T*, int*),
                      MoxStatus(MOX_CALL* minAbsIndx)(const T*, int, T*, int*)) {
  // The lowest value has no positive counterpart in T, so it is caught before the negation: for 16
  // bits -32768 becomes 32767, while -5 becomes 5.
  const auto magnitude = [](T v) { return v == lowestOf<T> ? highestOf<T> : T(v < 0 ? -v : v); };
  forEachPlacement(
      [&](const Guarded<T>& x) {
        const int len = x.size();
        std::vector<T> m(len);
        for (int i = 0; i < len; ++i) m[i] = magnitude(x[i]);
        // The scan runs over the saturated copies, so the lowest and the highest value of T tie
        // here although they differ in x, and the earlier one is expected.
        const size_t high = scanPosition(m.data(), len, true);
        const size_t low = scanPosition(m.data(), len, false);
        T value = -1;
        int position = -1;
        ASSERT_EQ(maxAbs(x, len, &value), moxStatusOk);
        EXPECT_EQ(value, m[high]);
        ASSERT_EQ(minAbs(x, len, &value), moxStatusOk);
        EXPECT_EQ(value, m[low]);
        ASSERT_EQ(maxAbsIndx(x, len, &value, &position), moxStatusOk);
        EXPECT_EQ(value, m[high]);
        EXPECT_EQ(position, high);
        ASSERT_EQ(minAbsIndx(x, len, &value, &position), moxStatusOk);
        EXPECT_EQ(value, m[low]);
        EXPECT_EQ(position, low);
      },
      awkwardSignal<T>(131, 6));
}

TEST(Extrema, MagnitudesSaturate) {
  expectMagnitudes<Mox16s>(moxsMaxAbs_16s, moxsMinAbs_16s, moxsMaxAbsIndx_16s, moxsMinAbsIndx_16s);
  expectMagnitudes<Mox32s>(moxsMaxAbs_32s, moxsMinAbs_32s, moxsMaxAbsIndx_32s, moxsMinAbsIndx_32s);
  // In pair both magnitudes are 32767, so index 0 is expected. In triple the least magnitude is 2
  // at index 2; with only its first two elements -3 and 3 tie, and the value is 3 at index 0.
  const Mox16s pair[] = {-32768, 32767}, triple[] = {-3, 3, 2};
  Mox16s value = 0;
  int position = -1;
  moxsMaxAbsIndx_16s(pair, 2, &value, &position);
  EXPECT_EQ(value, 32767);
  EXPECT_EQ(position, 0);
  moxsMinAbsIndx_16s(triple, 3, &value, &position);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(position, 2);
  moxsMinAbsIndx_16s(triple, 2, &value, &position);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(position, 0);
}

TEST(Extrema, OneCellForBothExtremesKeepsTheLastWritten) {
  // The least element is -7 at index 1 and the greatest is 9 at index 2. With one cell for both,
  // the 16-bit forms are expected to leave -7 in it and the float form 9.
  const Mox16s shorts[] = {5, -7, 9};
  const Mox32f floats[] = {5, -7, 9};
  Mox16s both16 = 0;
  Mox32f both32 = 0;
  int positions[2];
  ASSERT_EQ(moxsMinMax_16s(shorts, 3, &both16, &both16), moxStatusOk);
  EXPECT_EQ(both16, -7);
  ASSERT_EQ(moxsMinMax_32f(floats, 3, &both32, &both32), moxStatusOk);
  EXPECT_EQ(both32, 9);
  ASSERT_EQ(moxsMinMaxIndx_16s(shorts, 3, &both16, &positions[0], &both16, &positions[1]),
            moxStatusOk);
  EXPECT_EQ(both16, -7);
  // Both positions are expected to be 1, the place of -7, though 9 stands at index 2: sharing the
  // value cell changes the reported position of the maximum as well.
  EXPECT_EQ(positions[0], 1);
  EXPECT_EQ(positions[1], 1);
}

TEST(Extrema, BadArgumentsWriteNothing) {
  const Mox32f x = 1;
  Mox32f result = 7;
  int position = 7;
  EXPECT_EQ(moxsMax_32f(nullptr, 1, &result), moxStatusNullPointer);
  // A null pointer is reported ahead of a zero length when both are wrong.
  EXPECT_EQ(moxsMax_32f(&x, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsMin_32f(&x, 0, &result), moxStatusBadLength);
  // The null position is no error in this form, so the length is reported; the combined form two
  // lines down refuses a null position.
  EXPECT_EQ(moxsMaxIndx_32f(&x, 0, &result, nullptr), moxStatusBadLength);
  EXPECT_EQ(moxsMaxIndx_32f(&x, 1, nullptr, &position), moxStatusNullPointer);
  EXPECT_EQ(moxsMinMaxIndx_32f(&x, 1, &result, &position, &result, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsMinMaxIndx_32f(&x, 0, &result, &position, &result, &position), moxStatusBadLength);
  EXPECT_EQ(moxsMinMax_32f(nullptr, 0, &result, &result), moxStatusNullPointer);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(position, 7);
}

}  // namespace
}  // namespace mox::test
