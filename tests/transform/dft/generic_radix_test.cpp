// The generic-radix stage on interleaved blocks, whose columns go through the pair-form sums in
// groups: each column must come out as it does alone.
#include "transform/dft/generic_radix.h"

#include <vector>

#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft/roots.h"

namespace mox::test {
namespace {

template <class T, Direction D>
void expectColumnsAsAlone(int r, int length) {
  SCOPED_TRACE(testing::Message() << "radix " << r << ", L " << length << ", " << sizeof(T) * 8
                                  << " bits, " << (D == Direction::Fwd ? "forward" : "inverse"));
  const int n = r * length;
  std::vector<Complex<T>> roots(r), table(2 * r), pairs(r);
  fillRootTable(r, roots.data());
  fillPointTable(r, roots.data(), r, table.data());
  const auto x = randomSignal<ComplexOf<T>>(n, n);
  const auto factors = randomSignal<ComplexOf<T>>(n, n + 1);
  Guarded<ComplexOf<T>> src(x), dst(n), inPlace(x);
  auto parts = [](ComplexOf<T>* values) { return reinterpret_cast<T*>(values); };
  const T* w = reinterpret_cast<const T*>(factors.data());
  genericStage<D>(parts(src.data()), parts(dst.data()), r, length, table.data(), w, pairs.data());
  genericStage<D>(parts(inPlace.data()), parts(inPlace.data()), r, length, table.data(), w,
                  pairs.data());
  EXPECT_TRUE(sameValues(inPlace, dst));

  // Column j alone: y_m = x_m t(m, j), except in column 0, through the one-column sums.
  std::vector<ComplexOf<T>> expected(n);
  for (int j = 0; j < length; ++j) {
    std::vector<Complex<T>> y(r), X(r);
    for (int m = 0; m < r; ++m) {
      const ComplexOf<T> v = x[size_t(m) * length + j], t = factors[size_t(r) * j + m];
      y[m] = oriented<D>(Complex<T>{v.re, v.im});
      if (m > 0 && j > 0) y[m] = {y[m].re * t.re - y[m].im * t.im, y[m].re * t.im + y[m].im * t.re};
    }
    pairFormDft<kGenericSums<T, false>>(y.data(), X.data(), r, table.data(), pairs.data());
    for (int k = 0; k < r; ++k) {
      const Complex<T> z = oriented<D>(X[k]);
      expected[size_t(k) * length + j] = {z.re, z.im};
    }
  }
  EXPECT_TRUE(sameValues(dst, expected));
}

TEST(GenericRadix, InterleavedColumnsInGroupsAsAlone) {
  for (const int r : {17, 19, 23})
    for (const int length : {1, 3, 5, 7, 9, 11}) {
      expectColumnsAsAlone<Mox32f, Direction::Fwd>(r, length);
      expectColumnsAsAlone<Mox32f, Direction::Inv>(r, length);
      expectColumnsAsAlone<Mox64f, Direction::Fwd>(r, length);
      expectColumnsAsAlone<Mox64f, Direction::Inv>(r, length);
    }
}

}  // namespace
}  // namespace mox::test
