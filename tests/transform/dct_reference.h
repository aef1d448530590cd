// The defining sums of the orthonormal discrete cosine transform, in long double.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

namespace mox::test {

// Forward y_k = w_k sum of x_n cos(pi (2n + 1) k / 2N), inverse x_n = sum of w_k y_k cos(the same),
// with w_0 = sqrt(1 / N) and w_k = sqrt(2 / N); the angles are reduced over their period 4N first.
template <class T>
std::vector<long double> definedDct(const std::vector<T>& x, bool forward) {
  const size_t n = x.size();
  if (n == 0) return {};
  std::vector<long double> y(n), cosine(4 * n);
  for (size_t j = 0; j < 4 * n; ++j)
    cosine[j] = std::cos(std::numbers::pi_v<long double> * j / (2 * n));
  const auto weight = [n](size_t k) { return std::sqrt((k ? 2.0L : 1.0L) / n); };
  for (size_t out = 0; out < n; ++out) {
    for (size_t in = 0; in < n; ++in) {
      const size_t k = forward ? out : in, sample = forward ? in : out;
      // NOLINTNEXTLINE(clang-analyzer-core.DivideZero): 4 N does not wrap for a vector's size
      y[out] += weight(k) * x[in] * cosine[(2 * sample + 1) * k % (4 * n)];
    }
  }
  return y;
}

}  // namespace mox::test
