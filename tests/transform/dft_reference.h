// The defining sums of the discrete Fourier transform, in long double.
#pragma once

#include <cmath>
#include <complex>
#include <vector>

#include "support/compare.h"

namespace mox::test {

// X_k = sum of x_n exp(sign 2 pi i n k / N), sign -1 forward and +1 inverse, times `factor`.
template <class T>
std::vector<ExactComplex> exactDft(const std::vector<T>& x, int sign, long double factor = 1) {
  const size_t n = x.size();
  const long double pi = std::acos(-1.0L);
  std::vector<ExactComplex> sums(n);
  for (size_t k = 0; k < n; ++k) {
    ExactComplex sum = 0;
    for (size_t i = 0; i < n; ++i) {
      ExactComplex value;
      if constexpr (isComplex<T>)
        value = {static_cast<long double>(x[i].re), static_cast<long double>(x[i].im)};
      else
        value = x[i];
      sum += value * std::polar(1.0L, sign * 2 * pi * static_cast<long double>(i * k % n) / n);
    }
    sums[k] = sum * factor;
  }
  return sums;
}

// The same sums for a power-of-two length by halving, for lengths where the plain sum is slow.
inline void exactFftInPlace(std::vector<ExactComplex>& x, int sign) {
  const size_t n = x.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  const long double pi = std::acos(-1.0L);
  for (size_t length = 2; length <= n; length *= 2) {
    for (size_t k = 0; k < length / 2; ++k) {
      const ExactComplex w = std::polar(1.0L, sign * 2 * pi * k / length);
      for (size_t start = 0; start < n; start += length) {
        const ExactComplex a = x[start + k], b = x[start + k + length / 2] * w;
        x[start + k] = a + b;
        x[start + k + length / 2] = a - b;
      }
    }
  }
}

template <class T>
std::vector<ExactComplex> exactFft(const std::vector<T>& x, int sign, long double factor = 1) {
  if (x.size() <= 64) return exactDft(x, sign, factor);
  std::vector<ExactComplex> values;
  for (const auto& value : x) {
    if constexpr (isComplex<T>)
      values.emplace_back(static_cast<long double>(value.re), static_cast<long double>(value.im));
    else
      values.emplace_back(value);
  }
  exactFftInPlace(values, sign);
  for (auto& value : values) value *= factor;
  return values;
}

// The Perm layout of the spectrum of a real signal: R_0, R_(N/2) for even N, then R_k, I_k.
inline std::vector<long double> permOf(const std::vector<ExactComplex>& spectrum) {
  const size_t n = spectrum.size();
  std::vector<long double> perm{spectrum[0].real()};
  if (n % 2 == 0 && n > 1) perm.push_back(spectrum[n / 2].real());
  for (size_t k = 1; 2 * k < n; ++k)
    perm.insert(perm.end(), {spectrum[k].real(), spectrum[k].imag()});
  return perm;
}

// The full spectrum of a real signal from its Perm layout.
template <class T>
std::vector<ExactComplex> spectrumOfPerm(const std::vector<T>& perm) {
  const size_t n = perm.size();
  const size_t first = n % 2 == 0 ? 2 : 1;
  std::vector<ExactComplex> spectrum(n);
  spectrum[0] = perm[0];
  if (n % 2 == 0 && n > 1) spectrum[n / 2] = perm[1];
  for (size_t k = 1; 2 * k < n; ++k) {
    spectrum[k] = {static_cast<long double>(perm[first + 2 * (k - 1)]),
                   static_cast<long double>(perm[first + 2 * (k - 1) + 1])};
    spectrum[n - k] = std::conj(spectrum[k]);
  }
  return spectrum;
}

// Real and imaginary parts, interleaved.
inline std::vector<long double> partsOf(const std::vector<ExactComplex>& values) {
  return Parts(values).values;
}

// Real parts.
inline std::vector<long double> realPartsOf(const std::vector<ExactComplex>& values) {
  std::vector<long double> parts;
  for (const auto& value : values) parts.push_back(value.real());
  return parts;
}

// The error that a transform of this precision may make, as a fraction of its largest output.
template <class T>
constexpr double kTransformTolerance = sizeof(PartOf<T>) == 4 ? 2e-6 : 1e-14;

}  // namespace mox::test
