/*
 * Compares the elementwise maximum and minimum functions with plain scalar comparisons. The
 * signals hold NaNs, zeros of both signs and ties, because what is tested is the operand chosen
 * when neither one is strictly greater or smaller. mixedSignal makes the operands, and expectEvery
 * hands them with larger or smaller to the map helpers for the two-source and in-place forms. A
 * last test fixes the status codes for bad lengths and null pointers.
 */
#include <cmath>
#include <limits>

#include "mox/stats.h"
#include "support/elementwise.h"

namespace mox::test {
namespace {

// a if a > b (a < b), else b: b wherever either is NaN or both are zeros.
template <class T>
T larger(T a, T b) {
  return a > b ? a : b;
}
template <class T>
T smaller(T a, T b) {
  return a < b ? a : b;
}

// Elements with NaNs, zeros of both signs and ties mixed in.
template <class T>
std::vector<T> mixedSignal(uint64_t seed) {
  std::vector<T> x = randomSignal<T>(300, seed);
  Random random(seed + 10);
  for (T& v : x) {
    const int pick = random.below(6);
    if (pick == 0) v = 0;
    // Integers have neither -0 nor NaN, so picks 1 and 2 leave their random value as it is.
    if (pick == 1 && isFloat<T>) v = T(-0.0);
    if (pick == 2 && isFloat<T>) v = std::numeric_limits<T>::quiet_NaN();
    if (pick == 3) v = 1;
  }
  return x;
}

template <class T>
void expectEvery(auto maxOut, auto minOut, auto maxIn, auto minIn, bool swappedMinIn = false) {
  const auto a = mixedSignal<T>(1), b = mixedSignal<T>(2);
  expectMap<T>(maxOut, larger<T>, a, b);
  expectMap<T>(minOut, smaller<T>, a, b);
  expectMapInPlace<T>(maxIn, larger<T>, a, b);
  // smaller(y, x) falls back to x where smaller(x, y) falls back to y. For x = NaN and y = 1 the
  // swapped form gives NaN and the plain one 1; for zeros of opposite sign it keeps the sign of x.
  if (swappedMinIn)
    expectMapInPlace<T>(
        minIn, [](T x, T y) { return smaller(y, x); }, a, b);
  else
    expectMapInPlace<T>(minIn, smaller<T>, a, b);
}

TEST(Every, PicksFollowTheirOperandOrder) {
  expectEvery<Mox8u>(moxsMaxEvery_8u, moxsMinEvery_8u, moxsMaxEvery_8u_I, moxsMinEvery_8u_I);
  expectEvery<Mox16u>(moxsMaxEvery_16u, moxsMinEvery_16u, moxsMaxEvery_16u_I, moxsMinEvery_16u_I);
  expectEvery<Mox32f>(moxsMaxEvery_32f, moxsMinEvery_32f, moxsMaxEvery_32f_I, moxsMinEvery_32f_I);
  expectEvery<Mox64f>(moxsMaxEvery_64f, moxsMinEvery_64f, moxsMaxEvery_64f_I, moxsMinEvery_64f_I,
                      true);
  const auto a = mixedSignal<Mox16s>(3), b = mixedSignal<Mox16s>(4);
  expectMapInPlace<Mox16s>(moxsMaxEvery_16s_I, larger<Mox16s>, a, b);
  expectMapInPlace<Mox16s>(moxsMinEvery_16s_I, smaller<Mox16s>, a, b);
  const auto c = mixedSignal<Mox32s>(5), d = mixedSignal<Mox32s>(6);
  expectMapInPlace<Mox32s>(moxsMaxEvery_32s_I, larger<Mox32s>, c, d);
  expectMapInPlace<Mox32s>(moxsMinEvery_32s_I, smaller<Mox32s>, c, d);
}

TEST(Every, OnlyACountOfZeroIsRefusedWhenUnsigned) {
  Mox8u x = 1;
  Mox64f y = 1;
  EXPECT_EQ(moxsMaxEvery_8u(&x, &x, &x, 0), moxStatusBadLength);
  // With a null source and a zero length together, the null pointer is what gets reported.
  EXPECT_EQ(moxsMaxEvery_8u(&x, nullptr, &x, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsMinEvery_64f_I(&y, &y, 0), moxStatusBadLength);
  EXPECT_EQ(moxsMaxEvery_8u_I(&x, &x, -1), moxStatusBadLength);
  EXPECT_EQ(moxsMaxEvery_16s_I(nullptr, nullptr, -1), moxStatusNullPointer);
}

}  // namespace
}  // namespace mox::test
