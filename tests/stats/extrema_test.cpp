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
      case 1: v = isFloat<T> ? T(-0.0) : lowestOf<T>; break;
      case 2: v = isFloat<T> ? std::numeric_limits<T>::quiet_NaN() : highestOf<T>; break;
      default: break;
    }
  }
  return x;
}

template <class T>
void expectScan(auto max, auto min) {
  for (const uint64_t seed : {1, 2, 3}) {
    auto signal = awkwardSignal<T>(131, seed);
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
  const Mox64f pairs[][2] = {{1.0, nan}, {nan, 1.0}, {0.0, -0.0}, {-0.0, 0.0}};
  for (const auto& pair : pairs) {
    Mox64f max = 7, min = 7;
    ASSERT_EQ(moxsMax_64f(pair, 2, &max), moxStatusOk);
    ASSERT_EQ(moxsMin_64f(pair, 2, &min), moxStatusOk);
    EXPECT_TRUE(sameValues(std::vector{max}, std::vector{pair[0]}));
    EXPECT_TRUE(sameValues(std::vector{min}, std::vector{pair[0]}));
  }
}

TEST(Extrema, BadArgumentsWriteNothing) {
  const Mox32f x = 1;
  Mox32f result = 7;
  EXPECT_EQ(moxsMax_32f(nullptr, 1, &result), moxStatusNullPointer);
  EXPECT_EQ(moxsMax_32f(&x, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsMin_32f(&x, 0, &result), moxStatusBadLength);
  EXPECT_EQ(result, 7);
}

}  // namespace
}  // namespace mox::test
