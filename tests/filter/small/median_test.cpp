/*
 * Checks the running median filters for five sample types, both from source to destination and in
 * place, against a slow reference that sorts each window. signalFor makes the input,
 * medianReference works out what must come back, and expectMedians runs both forms over many
 * lengths and masks before trying refused arguments. The other tests add hand-worked signals,
 * masks far longer than the vector, windows that hold NaN, and failing allocations. The reference
 * must be given the mask in effect, so where the filter reduces an even mask the test reduces it
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "mox/small_filters.h"
#include "support/allocations.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// NaN after every number, as the filter orders its windows.
template <class T>
bool nanLast(T a, T b) {
  // With plain < a NaN would be equivalent to every number, which breaks the strict weak ordering
  // that std::stable_sort needs.
  if constexpr (std::is_floating_point_v<T>)
    return a < b || (!std::isnan(a) && std::isnan(b));
  else
    return a < b;
}

// The (h + 1)-th smallest of src[n - h] .. src[n + h] (even: .. src[n + h - 1]), by sorting the
// window; the border samples are counted rather than repeated, so that any mask is quick. The end
// samples stay (an odd window gives them anyway).
template <class T>
std::vector<T> medianReference(const std::vector<T>& src, int mask) {
  // A mask of 4 gives h = 2: the window runs from n - 2 to n + 1 and its third smallest sample is
  // the result.
  const int64_t len = static_cast<int64_t>(src.size()), h = mask / 2;
  std::vector<T> out(len);
  out.front() = src.front();
  out.back() = src.back();
  for (int64_t n = 1; n < len - 1; ++n) {
    const int64_t first = n - h, last = n - h + mask - 1;
    std::vector<std::pair<T, int64_t>> window;
    // Positions up to 0 all count as src[0]: for n = 1 and mask 5 the window starts at -1, so the
    // count is 2. A count of 0 is harmless in the walk below.
    window.push_back({src[0], std::clamp<int64_t>(0 - first + 1, 0, mask)});
    for (int64_t i = std::max<int64_t>(first, 1); i <= std::min(last, len - 2); ++i)
      window.push_back({src[i], 1});
    if (len > 1)
      window.push_back({src[len - 1], std::clamp<int64_t>(last - (len - 1) + 1, 0, mask)});
    std::stable_sort(window.begin(), window.end(),
                     [](const auto& a, const auto& b) { return nanLast(a.first, b.first); });
    int64_t below = 0;
    for (const auto& [value, count] : window) {
      // The running count first exceeds h at the wanted rank. With h = 2 and counts 2, 1, 1, 1 it
      // reaches 2, then 3, so the second value is the median.
      if ((below += count) > h) {
        out[n] = value;
        break;
      }
    }
  }
  return out;
}

template <class T>
std::vector<T> signalFor(int len, int seed) {
  if constexpr (std::is_floating_point_v<T>) return randomSignal<T>(len, seed);
  // Many repeats, and the extremes.
  Random random(seed);
  std::vector<T> signal(len);
  for (auto& x : signal) {
    const int pick = random.below(10);
    x = pick == 0 ? lowestOf<T> : pick == 1 ? highestOf<T> : static_cast<T>(random.below(7) * 3);
  }
  return signal;
}

template <class T>
void expectMedians(auto filter, auto filterInPlace) {
  for (const int len : {1, 2, 3, 4, 5, 9, 17, 40, 131, 1000}) {
    for (const int mask : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 21, 64, 65, 301}) {
      SCOPED_TRACE(testing::Message() << "len " << len << " mask " << mask);
      const auto signal = signalFor<T>(len, len * 131 + mask);
      // Only 32-bit integers keep an even window, and only from mask 11 on. Elsewhere an even mask
      // drops by one with a warning, so mask 2 becomes 1 and copies the signal.
      const bool slidesEven = std::is_same_v<T, Mox32s> && mask >= 11;
      const int effective = mask % 2 || slidesEven ? mask : mask - 1;
      const MoxStatus expected = effective == mask ? moxStatusOk : moxStatusWarnEvenMaskReduced;
      const auto reference = medianReference(signal, effective);
      const Guarded<T> src(signal);
      Guarded<T> dst(len), inPlace(signal);
      ASSERT_EQ(filter(src.data(), dst.data(), len, mask), expected);
      ASSERT_EQ(filterInPlace(inPlace.data(), len, mask), expected);
      EXPECT_TRUE(sameValues(dst, reference));
      EXPECT_TRUE(sameValues(inPlace, reference));
      EXPECT_EQ(src.values(), signal);
    }
  }
  Guarded<T> data(8), src(8);
  EXPECT_EQ(filter(nullptr, data.data(), 8, 3), moxStatusNullPointer);
  // The null pointer is reported even though the length is bad too, so pointers are checked first.
  EXPECT_EQ(filter(src.data(), nullptr, 0, 3), moxStatusNullPointer);
  EXPECT_EQ(filterInPlace(nullptr, 8, 3), moxStatusNullPointer);
  for (const auto& [len, mask] : {std::pair{0, 3}, {-1, 3}, {8, 0}, {8, INT_MIN}}) {
    EXPECT_EQ(filter(src.data(), data.data(), len, mask), moxStatusBadLength);
    EXPECT_EQ(filterInPlace(data.data(), len, mask), moxStatusBadLength);
  }
  EXPECT_TRUE(data.untouched());
}

TEST(FilterMedian, AgreesWithSortedWindows) {
  expectMedians<Mox8u>(moxsFilterMedian_8u, moxsFilterMedian_8u_I);
  expectMedians<Mox16s>(moxsFilterMedian_16s, moxsFilterMedian_16s_I);
  expectMedians<Mox32s>(moxsFilterMedian_32s, moxsFilterMedian_32s_I);
  expectMedians<Mox32f>(moxsFilterMedian_32f, moxsFilterMedian_32f_I);
  expectMedians<Mox64f>(moxsFilterMedian_64f, moxsFilterMedian_64f_I);
}

TEST(FilterMedian, KnownSignals) {
  // In place, the filter must still read original samples: with mask 3 the third output is the
  // median of 1, 4, 1, which is 1. Using the 3 already written at index 1 would give 3.
  const std::vector<Mox16s> pi = {3, 1, 4, 1, 5, 9, 2, 6};
  const std::vector<std::vector<Mox16s>> expected = {{3, 3, 1, 4, 5, 5, 6, 6},
                                                     {3, 3, 3, 4, 4, 5, 6, 6},
                                                     {3, 3, 3, 3, 4, 5, 6, 6},
                                                     {3, 3, 3, 3, 4, 5, 6, 6}};
  for (int i = 0; i < 4; ++i) {
    std::vector<Mox16s> x = pi;
    ASSERT_EQ(moxsFilterMedian_16s_I(x.data(), 8, 3 + 2 * i), moxStatusOk);
    EXPECT_EQ(x, expected[i]) << "mask " << 3 + 2 * i;
  }
  std::vector<Mox32f> x = {7, 3, 9, 1, 8, 2, 6, 4, 5, 0, 11, 10, 12};
  ASSERT_EQ(moxsFilterMedian_32f_I(x.data(), 13, 11), moxStatusOk);
  EXPECT_EQ(x, (std::vector<Mox32f>{7, 7, 7, 6, 5, 5, 5, 6, 6, 8, 10, 11, 12}));
}

TEST(FilterMedian, HugeMasksWorkOnShortVectors) {
  for (const int mask : {(1 << 29) + 1, INT_MAX, INT_MAX - 1}) {
    SCOPED_TRACE(mask);
    const std::vector<Mox64f> signal = {4, -1, 7, 2, 9, 0.5};
    Guarded<Mox64f> x(signal);
    const MoxStatus status = mask % 2 ? moxStatusOk : moxStatusWarnEvenMaskReduced;
    ASSERT_EQ(moxsFilterMedian_64f_I(x.data(), 6, mask), status);
    // Subtracting before adding keeps INT_MAX from overflowing; odd masks stay and even ones lose
    // one.
    EXPECT_TRUE(sameValues(x, medianReference(signal, mask - 1 + mask % 2)));
    const std::vector<Mox32s> integers = {5, 1, -8, 3};
    Guarded<Mox32s> y(4);
    ASSERT_EQ(moxsFilterMedian_32s(integers.data(), y.data(), 4, mask), moxStatusOk);
    EXPECT_EQ(y.values(), medianReference(integers, mask));
  }
}

TEST(FilterMedian, NaNTakesItsPlaceInLongWindows) {
  for (const int mask : {11, 12, 25}) {
    auto signal = randomSignal<Mox32f>(300, mask);
    for (int i = 0; i < 300; i += 7) signal[i] = std::numeric_limits<float>::quiet_NaN();
    // The zeros are written after the NaNs and win where both fall, as at index 14.
    for (int i = 3; i < 300; i += 11) signal[i] = i % 2 ? 0.0f : -0.0f;
    Guarded<Mox32f> x(signal);
    moxsFilterMedian_32f_I(x.data(), 300, mask);
    const auto reference = medianReference(signal, mask - 1 + mask % 2);
    for (int n = 0; n < 300; ++n) {
      // NaN compares unequal to itself, so it needs its own test. With mask 25 output 1 is NaN:
      // twelve copies of src[0] and sample 7 make 13 of 25.
      if (std::isnan(reference[n]))
        EXPECT_TRUE(std::isnan(x[n])) << n;
      else
        EXPECT_EQ(x[n], reference[n]) << n;  // either zero where both meet
    }
  }
}

TEST(FilterMedian, AllocationFailuresAreReported) {
  const auto signal = randomSignal<Mox64f>(50);
  std::vector<Mox64f> dst(50);
  expectAllocationFailuresHandled(
      [&] { return moxsFilterMedian_64f(signal.data(), dst.data(), 50, 15); });
  // The median of ones is 1, so repeated in-place calls always see the same input.
  std::vector<Mox8u> bytes(50, 1);
  expectAllocationFailuresHandled([&] { return moxsFilterMedian_8u_I(bytes.data(), 50, 31); });
}

}  // namespace
}  // namespace mox::test
