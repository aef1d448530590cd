// The exact linear convolution, for comparisons.
#pragma once

#include <cstddef>
#include <vector>

namespace mox::test {

template <class T>
std::vector<long double> exactConvolution(const T* a, size_t aLen, const T* b, size_t bLen) {
  std::vector<long double> y(aLen + bLen - 1, 0.0L);
  for (size_t i = 0; i < aLen; ++i)
    for (size_t j = 0; j < bLen; ++j) y[i + j] += static_cast<long double>(a[i]) * b[j];
  return y;
}

// Per output, the sum of the magnitudes of its products: the scale of its rounding error.
template <class T>
std::vector<long double> convolutionMagnitudes(const T* a, size_t aLen, const T* b, size_t bLen) {
  std::vector<long double> y(aLen + bLen - 1, 0.0L);
  for (size_t i = 0; i < aLen; ++i)
    for (size_t j = 0; j < bLen; ++j)
      y[i + j] += static_cast<long double>(a[i] < 0 ? -a[i] : a[i]) * (b[j] < 0 ? -b[j] : b[j]);
  return y;
}

}  // namespace mox::test
