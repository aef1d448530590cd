#include <cmath>
#include <limits>

#include "mox/stats.h"
#include "stats/reduction.h"

namespace mox::test {
namespace {

template <class T>
int sign(T x) {
  return x > 0 ? 1 : x < 0 ? -1 : 0;
}

// The three measures, pair by pair.
template <class T>
Mox32f crossings(const T* x, size_t len, int type) {
  int64_t count = 0;
  for (size_t n = 0; n + 1 < len; ++n) {
    if (type == 0) {
      if constexpr (isFloat<T>)
        count += x[n] * x[n + 1] < 0;
      else
        count += int64_t(x[n]) * x[n + 1] < 0;
    }
    if (type == 1) count += std::signbit(double(x[n])) != std::signbit(double(x[n + 1]));
    if (type == 2) count += std::abs(sign(x[n + 1]) - sign(x[n]));
  }
  if (type != 2) return count;
  return isFloat<T> ? count * 0.5f : Mox32f(count >> 1);
}

template <class T>
std::vector<T> signsSignal(uint64_t seed) {
  Random random(seed);
  std::vector<T> x = randomSignal<T>(131, seed);
  for (T& v : x) {
    const int pick = random.below(8);
    if (pick < 2) v = 0;
    if (pick == 2 && isFloat<T>) v = T(-0.0);
    if (pick == 3 && isFloat<T>) v = random.below(2) ? 1e-30f : std::numeric_limits<T>::quiet_NaN();
    if (pick == 4 && isFloat<T>) v = std::numeric_limits<T>::infinity();
  }
  return x;
}

template <class T>
void expectCrossings(MoxStatus(MOX_CALL* zeroCrossing)(const T*, int, Mox32f*, int)) {
  forEachPlacement(
      [&](const Guarded<T>& x) {
        for (const int type : {0, 1, 2}) {
          Mox32f value = -1;
          ASSERT_EQ(zeroCrossing(x, x.size(), &value, type), moxStatusOk);
          EXPECT_EQ(value, crossings(x.data(), x.size(), type)) << "type " << type;
        }
      },
      signsSignal<T>(1));
}

TEST(ZeroCrossing, MeasuresCountTheirPairs) {
  expectCrossings<Mox16s>(moxsZeroCrossing_16s32f);
  expectCrossings<Mox32f>(moxsZeroCrossing_32f);
  const Mox32f oneZero[] = {1, 0}, toMinusZero[] = {1, -0.0f};
  const Mox16s shortOneZero[] = {1, 0};
  Mox32f value = -1;
  moxsZeroCrossing_32f(oneZero, 2, &value, 2);
  EXPECT_EQ(value, 0.5f);
  moxsZeroCrossing_16s32f(shortOneZero, 2, &value, 2);
  EXPECT_EQ(value, 0);
  moxsZeroCrossing_32f(toMinusZero, 2, &value, 1);
  EXPECT_EQ(value, 1);
  moxsZeroCrossing_32f(toMinusZero, 2, &value, 0);
  EXPECT_EQ(value, 0);
}

TEST(ZeroCrossing, BadArgumentsWriteNothing) {
  const Mox32f x[2] = {1, -1};
  Mox32f value = 7;
  EXPECT_EQ(moxsZeroCrossing_32f(nullptr, 2, &value, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsZeroCrossing_32f(x, 0, &value, 0), moxStatusBadLength);
  EXPECT_EQ(moxsZeroCrossing_32f(x, -5, &value, 0), moxStatusBadLength);
  EXPECT_EQ(moxsZeroCrossing_32f(x, 2, &value, 3), moxStatusBadCrossingType);
  EXPECT_EQ(moxsZeroCrossing_32f(x, 0, &value, 3), moxStatusBadLength);
  EXPECT_EQ(value, 7);
}

}  // namespace
}  // namespace mox::test
