// The pair form of the generic radices on the defining sum, alone and in the lanes of vectors.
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

template <class T, PairSums P>
void expectPairForm(int r) {
  SCOPED_TRACE(testing::Message() << r << " points, two partials " << P.twoPartials
                                  << ", centre first " << P.centreFirst);
  // The r-point table: the roots, then the steps of the root index.
  std::vector<Complex<T>> roots(2 * r), pairs(r - 1);
  for (int m = 0; m < r; ++m) {
    const double angle = 2 * std::numbers::pi * m / r;
    roots[m] = {static_cast<T>(std::cos(angle)), static_cast<T>(-std::sin(angle))};
  }
  auto* steps = reinterpret_cast<int32_t*>(roots.data() + r);
  for (int t = 0; t < 2 * r; ++t) steps[t] = 2 * (t % r);
  const auto x = randomSignal<Cx<T>>(r, r);
  std::vector<Complex<T>> in(r), out(r);
  for (int m = 0; m < r; ++m) in[m] = {x[m].re, x[m].im};
  pairFormDft<P>(in.data(), out.data(), r, roots.data(), pairs.data());
  std::vector<Cx<T>> result(r);
  for (int k = 0; k < r; ++k) result[k] = {out[k].re, out[k].im};
  EXPECT_TRUE(nearPeak(result, exactDft(x, -1), kTransformTolerance<T>));
  // In place, and in the lanes of a vector.
  pairFormDft<P>(in.data(), in.data(), r, roots.data(), pairs.data());
  std::vector<Cx<T>> inPlace(r);
  for (int k = 0; k < r; ++k) inPlace[k] = {in[k].re, in[k].im};
  EXPECT_TRUE(sameValues(inPlace, result));
  // Vectors of columns of one, two and four registers' worth, every lane the same column.
  auto inLanes = [&]<class Lanes>(Lanes) {
    std::vector<Complex<Lanes>> wide(r), wideOut(r), widePairs(r - 1);
    for (int m = 0; m < r; ++m) wide[m] = {Lanes(x[m].re), Lanes(x[m].im)};
    pairFormDft<P>(wide.data(), wideOut.data(), r, roots.data(), widePairs.data());
    for (int k = 0; k < r; ++k) {
      EXPECT_EQ(wideOut[k].re[Lanes::kLanes - 1], result[k].re);
      EXPECT_EQ(wideOut[k].im[Lanes::kLanes - 1], result[k].im);
    }
  };
  inLanes(Vec<T, 16 / sizeof(T)>());
  inLanes(Vec<T, 32 / sizeof(T)>());
  inLanes(Vec<T, 64 / sizeof(T)>());
}

TEST(Butterflies, PairFormCoreIsTheDefiningSum) {
  for (const int r : {1, 3, 17, 19, 23, 47, 89, 149}) {
    expectPairForm<Mox32f, PairSums{true, true}>(r);
    expectPairForm<Mox32f, PairSums{false, false}>(r);
    expectPairForm<Mox64f, PairSums{false, true}>(r);
    expectPairForm<Mox64f, PairSums{true, false}>(r);
  }
}

}  // namespace
}  // namespace mox::test
