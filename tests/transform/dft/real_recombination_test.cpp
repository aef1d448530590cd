#include "transform/dft/real_recombination.h"

#include <vector>

#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft/dft_plan.h"
#include "transform/dft/roots.h"

namespace mox::test {
namespace {

// The recombination tables of n = 2m points, from the plan's builder.
template <class T>
struct Tables {
  std::vector<T> forward, inverse;
  explicit Tables(int m) {
    std::vector<Complex<T>> roots(2 * m);
    fillRootTable(2 * m, roots.data());
    const size_t scalars = dft_plan::realTableBytes<T>(2 * m) / sizeof(T);
    forward.resize(scalars), inverse.resize(scalars);
    dft_plan::fillRealTables(2 * m, roots.data(), forward.data(), inverse.data());
  }
};

// The formulas pair by pair, element by element, with the middle element of an even m by the pair
// formula when 4 divides m and by the conjugate otherwise.
template <class T>
std::vector<T> forwardByFormula(std::vector<T> v, int m, const std::vector<T>& table) {
  auto* z = reinterpret_cast<Complex<T>*>(v.data());
  const Complex<T> zero = z[0];
  v[0] = zero.re + zero.im, v[1] = zero.re - zero.im;
  for (int k = 1; 2 * k <= m; ++k) {
    const int j = m - k;
    if (k == j && m % 4 != 0) {
      z[k].im = -z[k].im;
      continue;
    }
    const Complex<T> t = realTableEntry(table.data(), k - 1), a = z[k], b = z[j];
    const T dr = a.re - b.re, di = a.im + b.im;
    const T qr = t.im * dr + t.re * di, qi = t.im * di - t.re * dr;
    z[k] = {b.re + qr, qi - b.im};
    z[j] = {a.re - qr, qi - a.im};
  }
  return v;
}

template <class T>
std::vector<T> inverseByFormula(const std::vector<T>& x, int m, const std::vector<T>& table) {
  std::vector<T> y(x.size());
  const auto* a0 = reinterpret_cast<const Complex<T>*>(x.data());
  auto* out = reinterpret_cast<Complex<T>*>(y.data());
  y[0] = x[0] + x[1], y[1] = x[0] - x[1];
  for (int k = 1; 2 * k <= m; ++k) {
    const int j = m - k;
    const Complex<T> a = a0[k], b = a0[j];
    if (k == j && m % 4 != 0) {
      out[k] = {T(2) * a.re, T(-2) * a.im};
      continue;
    }
    const Complex<T> t = realTableEntry(table.data(), k - 1);
    const T sr = a.re + b.re, si = a.im - b.im, dr = a.re - b.re, di = a.im + b.im;
    const T pr = t.im * dr - t.re * di, pi = t.re * dr + t.im * di;
    out[k] = {sr + pr, si + pi};
    out[j] = {sr - pr, pi - si};
  }
  return y;
}

template <class T>
void expectKernels(int m) {
  SCOPED_TRACE(testing::Message() << "m = " << m << ", " << sizeof(T) * 8 << " bits");
  const Tables<T> tables(m);
  const auto z = randomSignal<T>(2 * m, m);
  Guarded<T> data(z);
  realRecombineForward(data.data(), m, tables.forward.data());
  EXPECT_TRUE(sameValues(data, forwardByFormula(z, m, tables.forward)));

  const auto expected = inverseByFormula(z, m, tables.inverse);
  Guarded<T> src(z), dst(2 * m), inPlace(z);
  realPrepareInverse(src.data(), dst.data(), m, tables.inverse.data());
  EXPECT_TRUE(sameValues(dst, expected));
  realPrepareInverse(inPlace.data(), inPlace.data(), m, tables.inverse.data());
  EXPECT_TRUE(sameValues(inPlace, expected));
}

TEST(RealRecombination, EveryTailAndMiddleAsTheFormulas) {
  // Every residue of m modulo 8, with vector steps and without.
  for (int m = 9; m <= 40; ++m) {
    expectKernels<Mox32f>(m);
    expectKernels<Mox64f>(m);
  }
  expectKernels<Mox32f>(22050);
  expectKernels<Mox64f>(1001);
}

}  // namespace
}  // namespace mox::test
