#include "transform/dft/direct.h"

#include <vector>

#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft/roots.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

template <class T>
void expectDirect(int n, int direction) {
  const int sign = direction >= 0 ? -1 : 1;
  SCOPED_TRACE(testing::Message() << n << " points, " << sizeof(T) * 8 << " bits, sign " << sign);
  // The r-point table: the roots, then the indices that the table carries for its readers.
  std::vector<Complex<T>> roots(n), table(2 * n);
  fillRootTable(n, roots.data());
  fillPointTable(n, roots.data(), n, table.data());
  std::vector<Complex<T>> buffer(n);
  const auto x = randomSignal<ComplexOf<T>>(n, n);
  const auto expected = exactDft(x, sign);

  Guarded<ComplexOf<T>> src(x), dst(n), inPlace(x);
  auto* in = reinterpret_cast<const T*>(src.data());
  auto* out = reinterpret_cast<T*>(dst.data());
  directTransform(in, in + 1, out, out + 1, 2, n, direction, table.data(), buffer.data());
  EXPECT_TRUE(nearPeak(dst, expected, kTransformTolerance<T>));
  EXPECT_TRUE(sameValues(src, x));
  auto* data = reinterpret_cast<T*>(inPlace.data());
  directTransform(data, data + 1, data, data + 1, 2, n, direction, table.data(), buffer.data());
  EXPECT_TRUE(sameValues(inPlace, dst));

  // Split arrays give the same values.
  std::vector<T> re(n), im(n);
  for (int i = 0; i < n; ++i) re[i] = x[i].re, im[i] = x[i].im;
  directTransform(re.data(), im.data(), re.data(), im.data(), 1, n, direction, table.data(),
                  buffer.data());
  std::vector<ComplexOf<T>> split(n);
  for (int i = 0; i < n; ++i) split[i] = {re[i], im[i]};
  EXPECT_TRUE(sameValues(split, dst));
}

TEST(Direct, OddLengthsInBothDirections) {
  for (const int direction : {1, -1}) {
    for (const int n : {1, 3, 17, 19, 23, 29, 31, 37, 41, 43, 47})
      expectDirect<Mox32f>(n, direction);
    for (const int n : {1, 3, 17, 53, 59, 61, 67, 71, 73, 79, 83, 89})
      expectDirect<Mox64f>(n, direction);
  }
}

TEST(Direct, ThreePointsAsWorkedOut) {
  // X0 = x0 + S, A = x0 + c S, B = -s D, X1 = A + iB, X2 = A - iB.
  std::vector<Complex<Mox64f>> roots(3), table(6), buffer(2);
  fillRootTable(3, roots.data());
  fillPointTable(3, roots.data(), 3, table.data());
  const Mox64f x[] = {1, 0, 2, 0, 4, 0};
  Mox64f X[6];
  directTransform(x, x + 1, X, X + 1, 2, 3, 1, table.data(), buffer.data());
  // S = 6, D = -2, and (c, -s) is the table's root 1.
  const double c = roots[1].re, minusSine = roots[1].im;
  EXPECT_EQ(X[0], 7.0);
  EXPECT_EQ(X[1], 0.0);
  EXPECT_EQ(X[2], 1 + c * 6);
  EXPECT_EQ(X[3], minusSine * -2);
  EXPECT_EQ(X[4], 1 + c * 6);
  EXPECT_EQ(X[5], -(minusSine * -2));
}

}  // namespace
}  // namespace mox::test
