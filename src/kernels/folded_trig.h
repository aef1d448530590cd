// Sine and cosine in long double for tables that are built at compile time. GCC folds the
// standard functions, correctly rounded; for other compilers a series stands in, which can differ
// in the last bit of long double and so, rarely, of a double.
#pragma once

#include <cmath>

namespace mox {

#if defined(__clang__)
namespace detail {

// x reduced to [-pi, pi], then Taylor terms until they no longer count.
constexpr long double seriesSin(long double x) {
  constexpr long double kPi = 3.141592653589793238462643383279503L;
  const long long turns = static_cast<long long>(x / (2 * kPi) + (x < 0 ? -0.5L : 0.5L));
  x -= turns * (2 * kPi);
  const long double square = x * x;
  long double term = x, sum = x;
  for (int n = 2; n < 64 && term != 0; n += 2) {
    term *= -square / (n * (n + 1));
    sum += term;
  }
  return sum;
}

}  // namespace detail

constexpr long double foldedSin(long double x) { return detail::seriesSin(x); }
constexpr long double foldedCos(long double x) {
  return detail::seriesSin(x + 1.570796326794896619231321691639751L);
}
#else
constexpr long double foldedSin(long double x) { return std::sin(x); }
constexpr long double foldedCos(long double x) { return std::cos(x); }
#endif

}  // namespace mox
