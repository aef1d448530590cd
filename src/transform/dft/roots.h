// The roots of unity of a plan, and the tables copied from them.
//
// cos and sin are evaluated for the root table only; every other table copies its entries, so a
// twiddle is the same value wherever it is read.
#pragma once

#include <cmath>

#include "transform/butterflies/passes.h"
#include "transform/dft/mixed_radix_shape.h"

namespace mox {

// roots[k] = exp(-2 pi i k / n), k = 0 .. n - 1: the first eighth, quarter or half computed, the
// rest by exact exchanges and sign changes.
template <class T>
void fillRootTable(int n, Complex<T>* roots) {
  const double theta = 6.283185307179586 / n;
  auto compute = [&](int last) {
    for (int k = 0; k <= last; ++k) {
      const double angle = k * theta;
      roots[k] = {static_cast<T>(std::cos(angle)), static_cast<T>(-std::sin(angle))};
    }
  };
  const int half = n / 2;
  if (n % 2 == 1) {
    compute(half);
  } else if (n % 4 == 2) {
    compute((n - 2) / 4);
    for (int k = (n - 2) / 4 + 1; k <= half; ++k)
      roots[k] = {-roots[half - k].re, roots[half - k].im};
  } else {
    compute(n / 8);
    for (int k = n / 8 + 1; k <= n / 4; ++k)
      roots[k] = {-roots[n / 4 - k].im, -roots[n / 4 - k].re};
    for (int k = n / 4 + 1; k <= half; ++k) roots[k] = {-roots[half - k].re, roots[half - k].im};
  }
  for (int k = half + 1; k < n; ++k) roots[k] = {roots[n - k].re, -roots[n - k].im};
}

// Columns of a step of a generic stage on blocked data: four in single precision (half a group of
// eight, or a group of four), two in double (half a quad, or a pair), which keeps the scratch of
// r - 1 steps small.
template <class T>
constexpr int kGenericColumns = sizeof(T) == 4 ? 4 : 2;

// The twiddles t(m, j) = roots[m step j] of a stage of radix r and sub-length L, in the layout that
// its stage reads: from m = 1 for the specialised radices, from m = 0 for the generic ones. Blocked
// sub-lengths store units of columns, re of each, then im: the specialised stages units of a
// register's worth (8 columns in 32f, 4 in 64f) and a last one of a group's worth where L leaves
// it, the generic ones units of the columns of their steps. The rest store single columns, except
// that 32-bit specialised stages pair the columns (from column 1 when L is odd).
template <class T>
void fillStageTwiddles(int r, int length, int step, const Complex<T>* roots, T* table) {
  auto root = [&](int m, int j) { return roots[size_t(m) * step * j]; };
  const bool generic = isGenericRadix(r);
  const int first = generic ? 0 : 1;
  const int group = groupOf<T>(length);
  const bool split = group != 0;
  const int lanes = 32 / sizeof(T);
  const int width = split                        ? (generic ? kGenericColumns<T> : group)
                    : sizeof(T) == 4 && !generic ? 2
                                                 : 1;
  T* at = table;
  int j = 0;
  if (!split && width == 2 && length % 2 == 1) {
    at += 2 * (r - 1);  // column 0 of an odd L, never read
    j = 1;
  }
  for (int unit = width; j < length; j += unit) {
    unit = split && !generic && j + lanes <= length ? lanes : width;
    for (int m = first; m < r; ++m) {
      for (int i = 0; i < unit; ++i) {
        const Complex<T> t = root(m, j + i);
        if (split)
          at[i] = t.re, at[unit + i] = t.im;
        else
          at[2 * i] = t.re, at[2 * i + 1] = t.im;
      }
      at += 2 * unit;
    }
  }
}

// The r-point table of a generic radix or a direct transform: roots[k step], k = 0 .. r - 1, then
// 2r indices 2 (i mod r), the positions of the roots in scalars.
template <class T>
void fillPointTable(int r, const Complex<T>* roots, int rootCount, Complex<T>* table) {
  const int step = rootCount / r;
  for (int k = 0; k < r; ++k) table[k] = roots[size_t(k) * step];
  auto* index = reinterpret_cast<int32_t*>(table + r);
  for (int i = 0; i < r; ++i) index[i] = index[i + r] = 2 * i;
}

}  // namespace mox
