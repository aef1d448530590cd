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

// The real kernels' sums as written out: two partial sums, of odd j from `start` and of even j from
// zero, joined before the last odd term. term(j) is one rounded product.
template <class T, class Term>
T twoPartialSums(T start, int half, Term term) {
  T odd = start, even = 0;
  int j = 1;
  for (; j + 1 <= half; j += 2) odd += term(j), even += term(j + 1);
  odd += even;
  return j <= half ? odd + term(j) : odd;
}

template <class T>
void expectDirectReal(int n) {
  SCOPED_TRACE(testing::Message() << n << " real points, " << sizeof(T) * 8 << " bits");
  const int half = (n - 1) / 2;
  std::vector<Complex<T>> roots(n), table(2 * n);
  fillRootTable(n, roots.data());
  fillPointTable(n, roots.data(), n, table.data());
  auto root = [&](int j, int k) { return roots[size_t(j) * k % n]; };
  std::vector<T> buffer(n);
  const auto x = randomSignal<T>(n, n + 1);

  // Forward: R_k and I_k, against the defining sum and bit for bit against the written-out order.
  Guarded<T> src(x), spectrum(n);
  directRealTransform<Direction::Fwd>(src.data(), spectrum.data(), n, table.data(), buffer.data());
  EXPECT_TRUE(sameValues(src, x));
  const auto exact = exactDft(x, -1);
  std::vector<long double> packed(n);
  std::vector<T> written(n);
  written[0] = x[0];
  for (int j = 1; j <= half; ++j) written[0] += x[j] + x[n - j];
  packed[0] = exact[0].real();
  for (int k = 1; k <= half; ++k) {
    packed[2 * k - 1] = exact[k].real(), packed[2 * k] = exact[k].imag();
    written[2 * k - 1] =
        twoPartialSums(x[0], half, [&](int j) { return T(x[j] + x[n - j]) * root(j, k).re; });
    written[2 * k] =
        twoPartialSums(T(0), half, [&](int j) { return T(x[j] - x[n - j]) * root(j, k).im; });
  }
  const std::vector<long double> real(spectrum.begin(), spectrum.end());
  EXPECT_TRUE(nearPeak(real, packed, kTransformTolerance<T>));
  EXPECT_TRUE(sameValues(spectrum, written));

  // Inverse, in place: x_m = A + B and x_(n-m) = A - B.
  Guarded<T> signal(written);
  directRealTransform<Direction::Inv>(signal.data(), signal.data(), n, table.data(), buffer.data());
  std::vector<T> back(n);
  const std::vector<T>& s = written;
  back[0] = s[0];
  for (int k = 1; k <= half; ++k) back[0] += s[2 * k - 1] + s[2 * k - 1];
  for (int m = 1; m <= half; ++m) {
    const T a = twoPartialSums(
        s[0], half, [&](int k) { return T(s[2 * k - 1] + s[2 * k - 1]) * root(k, m).re; });
    const T b =
        twoPartialSums(T(0), half, [&](int k) { return T(s[2 * k] + s[2 * k]) * root(k, m).im; });
    back[m] = a + b, back[n - m] = a - b;
  }
  EXPECT_TRUE(sameValues(signal, back));
  std::vector<long double> scaled(n);
  for (int i = 0; i < n; ++i) scaled[i] = static_cast<long double>(x[i]) * n;
  const std::vector<long double> result(signal.begin(), signal.end());
  EXPECT_TRUE(nearPeak(result, scaled, 4 * kTransformTolerance<T>));
}

TEST(Direct, RealKernelsTakeTwoPartialSums) {
  for (const int n : {1, 3, 5, 17, 19, 23, 47}) expectDirectReal<Mox32f>(n);
  for (const int n : {1, 3, 17, 19, 53, 89}) expectDirectReal<Mox64f>(n);
}

}  // namespace
}  // namespace mox::test
