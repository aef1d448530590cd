/*
 * Runs the bare radix butterflies without a pass around them. Each radix transforms the same
 * random columns twice, once with a column per vector lane and once in scalars. The scalar results
 * are held to the exact sum within a tolerance and the lanes to the scalar results. A separate
 * case feeds radix 8 an infinity.
 */
#include <cmath>
#include <limits>
#include <numbers>

#include "support/guarded.h"
#include "support/signals.h"
#include "transform/butterflies/pass_fixtures.h"
#include "transform/butterflies/passes.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

template <class T>
std::vector<ExactComplex> exactOf(const std::vector<Cx<T>>& x) {
  std::vector<ExactComplex> values;
  for (const auto& z : x) values.emplace_back(z.re, z.im);
  return values;
}

template <class T, int R>
void expectRadixTransforms() {
  SCOPED_TRACE(testing::Message() << R << " points");
  using Wide = Vec<T, 32 / sizeof(T)>;
  constexpr int kLanes = Wide::kLanes;
  // kLanes columns through the lanes of one vector, and each one alone through a scalar.
  const auto x = randomSignal<Cx<T>>(R * kLanes, R);
  Complex<Wide> wideIn[R], wideOut[R];
  for (int m = 0; m < R; ++m) {
    // The signal holds column after column, while a vector needs one point of every column: with R
    // = 3, lane 2 of point 1 is x[7].
    alignas(32) T re[kLanes], im[kLanes];
    for (int lane = 0; lane < kLanes; ++lane)
      re[lane] = x[lane * R + m].re, im[lane] = x[lane * R + m].im;
    wideIn[m] = {Wide::load(re), Wide::load(im)};
  }
  radixDft<R>(wideIn, wideOut);
  for (int lane = 0; lane < kLanes; ++lane) {
    const std::vector<Cx<T>> column(x.begin() + lane * R, x.begin() + (lane + 1) * R);
    Complex<T> in[R], out[R];
    for (int m = 0; m < R; ++m) in[m] = {column[m].re, column[m].im};
    radixDft<R>(in, out);
    std::vector<Cx<T>> alone(R), together(R);
    for (int k = 0; k < R; ++k) {
      alone[k] = {out[k].re, out[k].im};
      together[k] = {wideOut[k].re[lane], wideOut[k].im[lane]};
    }
    EXPECT_TRUE(nearPeak(alone, exactDft(column, -1), kTransformTolerance<T>));
    EXPECT_TRUE(sameValues(together, alone));
  }
}

TEST(Butterflies, EachRadixIsTheDefiningSumInEveryLane) {
  // The radix travels in the type of r, so a parameter can serve as a template argument.
  forEachRadix(AllRadices(), [](auto r) {
    expectRadixTransforms<Mox32f, r>();
    expectRadixTransforms<Mox64f, r>();
  });
}

template <class T>
void expectFullProductsInRadix8() {
  // x_1 = (+inf, 0): the product by the inner twiddle (1, +0) makes im X_0 a NaN.
  Complex<T> x[8] = {}, X[8];
  // The full product has im = 0 * 1 + inf * 0 = NaN; skipping the multiplication would leave 0.
  // Finite inputs could differ only in a zero's sign.
  x[1].re = std::numeric_limits<T>::infinity();
  radixDft<8>(x, X);
  EXPECT_EQ(X[0].re, std::numeric_limits<T>::infinity());
  EXPECT_TRUE(std::isnan(X[0].im));
}

TEST(Butterflies, InnerTwiddlesOfOneAreFullProducts) {
  expectFullProductsInRadix8<Mox32f>();
  expectFullProductsInRadix8<Mox64f>();
}

}  // namespace
}  // namespace mox::test
