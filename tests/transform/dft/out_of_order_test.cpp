// The out-of-order passes on their own: what a stage call touches, and how the passes compose.
#include "transform/dft/out_of_order.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "support/signals.h"
#include "transform/dft/out_of_order_stages.h"
#include "transform/dft/roots.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

// The tables of the out-of-order shape of n, as a plan holds them.
template <class T>
struct Tables {
  MixedRadixShape shape{};
  std::vector<std::vector<T>> store;
  std::vector<T*> twiddles;
  std::vector<std::vector<Complex<T>>> genericStore;
  std::vector<Complex<T>*> generic;

  explicit Tables(int n) {
    const Precision precision = sizeof(T) == 4 ? Precision::Single : Precision::Double;
    factorise(n, precision, true, shape);
    planStages(n, precision, shape);
    std::vector<Complex<T>> roots(n);
    fillRootTable(n, roots.data());
    for (int k = 0; k <= shape.stageCount; ++k) {
      store.emplace_back(2 * size_t(n));
      twiddles.push_back(store.back().data());
      genericStore.emplace_back(3 * size_t(n));
      generic.push_back(genericStore.back().data());
    }
    fillOutOfOrderTables(shape, roots.data(), n, twiddles.data(), generic.data());
  }
  OutOfOrderStages<T> stages(int n) const {
    return {n, shape.stageCount, shape.firstPassLen, shape.stages, twiddles.data(), generic.data()};
  }
};

TEST(OutOfOrder, SixPointsComposeInTheirOrder) {
  // Stage radix 2, first and last pass 3: the spectrum in the bin order 0, 3, 1, 4, 2, 5.
  const Tables<Mox64f> tables(6);
  ASSERT_EQ(tables.shape.stageCount, 1);
  ASSERT_EQ(tables.shape.firstPassLen, 3);
  const auto x = randomSignal<Mox64fc>(6, 1);
  const auto spectrum = exactDft(x, -1);
  std::vector<Mox64fc> y(6), back(6);
  std::vector<Complex<Mox64f>> scratch(8);
  outOfOrderTransform<Direction::Fwd>(tables.stages(6), &x[0].re, &y[0].re, scratch.data());
  const int bins[] = {0, 3, 1, 4, 2, 5};
  std::vector<ExactComplex> expected;
  for (const int k : bins) expected.push_back(spectrum[k]);
  EXPECT_TRUE(nearPeak(y, expected, 1e-15));
  outOfOrderTransform<Direction::Inv>(tables.stages(6), &y[0].re, &back[0].re, scratch.data());
  std::vector<ExactComplex> six;
  for (const Mox64fc& v : x) six.emplace_back(6.0L * v.re, 6.0L * v.im);
  EXPECT_TRUE(nearPeak(back, six, 1e-15));
}

// A stage call on blocks f .. f + c - 1 writes those blocks alone, as the call on all blocks
// does; the inverse stage of the same index undoes it up to the factor r.
template <int R>
void expectStageCall(int span, int blocks) {
  SCOPED_TRACE(testing::Message() << "radix " << R << ", span " << span);
  const int n = R * span * blocks;
  // Any table of unit factors: here block b gets exp(-2 pi i m b / (R blocks)).
  std::vector<Mox32f> twiddles;
  for (int b = 0; b < blocks; ++b)
    for (int m = 1; m < R; ++m) {
      const double angle = -2 * std::numbers::pi * m * b / (R * blocks);
      twiddles.insert(twiddles.end(), {float(std::cos(angle)), float(std::sin(angle))});
    }
  const auto x = randomSignal<Mox32fc>(n, R);
  std::vector<Mox32fc> all(n), some(n, Mox32fc{-7, -7}), back(n);
  out_of_order::stage<R, Direction::Fwd>(&x[0].re, &all[0].re, span, 0, blocks, twiddles.data());
  const int first = 1, count = blocks - 2;
  out_of_order::stage<R, Direction::Fwd>(&x[0].re, &some[0].re, span, first, count,
                                         twiddles.data());
  for (int i = 0; i < n; ++i) {
    const bool inside = i >= first * R * span && i < (first + count) * R * span;
    const Mox32fc expected = inside ? all[i] : Mox32fc{-7, -7};
    ASSERT_EQ(some[i].re, expected.re) << i;
    ASSERT_EQ(some[i].im, expected.im) << i;
  }
  out_of_order::stage<R, Direction::Inv>(&all[0].re, &back[0].re, span, 0, blocks, twiddles.data());
  std::vector<ExactComplex> scaled;
  for (const Mox32fc& v : x) scaled.emplace_back(R * v.re, R * v.im);
  EXPECT_TRUE(nearPeak(back, scaled, 1e-6));
}

TEST(OutOfOrder, StageCallsTouchTheirBlocksAlone) {
  // Short spans run lanes across blocks, long ones along a block's columns; odd tails.
  expectStageCall<2>(1, 21);
  expectStageCall<3>(5, 7);
  expectStageCall<4>(2, 11);
  expectStageCall<4>(24, 5);
  expectStageCall<5>(3, 9);
  expectStageCall<7>(9, 4);
  expectStageCall<11>(1, 13);
  expectStageCall<13>(16, 3);
}

TEST(OutOfOrder, GenericStageReadsNoFactorsInBlockZero) {
  // Radix 17, span 3: block 0's factors are NaN and must not be read.
  const int r = 17, span = 3, n = r * span;
  std::vector<Complex<Mox64f>> roots(r), table(3 * r), pairs(r);
  fillRootTable(r, roots.data());
  fillPointTable(r, roots.data(), r, table.data());
  std::vector<Mox64f> twiddles(2 * r * 2, std::numeric_limits<double>::quiet_NaN());
  const auto x = randomSignal<Mox64fc>(n, 2);
  std::vector<Mox64fc> y(n);
  out_of_order::genericStage<Direction::Fwd>(&x[0].re, &y[0].re, r, span, 0, table.data(),
                                             twiddles.data(), pairs.data());
  for (int j = 0; j < span; ++j) {
    std::vector<Mox64fc> column, result;
    for (int m = 0; m < r; ++m)
      column.push_back(x[m * span + j]), result.push_back(y[m * span + j]);
    EXPECT_TRUE(nearPeak(result, exactDft(column, -1), 1e-14)) << j;
  }
}

}  // namespace
}  // namespace mox::test
