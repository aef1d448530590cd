// The resamplers' filter by its defining formula, in long double.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace mox::test {

using Real = long double;

// I0(x) by its power series.
inline Real besselI0(Real x) {
  Real term = 1, sum = 1;
  for (int k = 1; k < 3000 && term > sum * 1e-24L; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

// h(k) for k = 0 .. last, `period` points to an input sample: the windowed sinc, scaled so that
// h(0) plus twice the points at multiples of the period is 1.
inline std::vector<Real> kaiserSinc(int64_t period, int64_t last, float rollOff, float alpha) {
  constexpr Real kPi = std::numbers::pi_v<Real>;
  std::vector<Real> h(last + 1);
  h[0] = rollOff;
  for (int64_t k = 1; k <= last; ++k) {
    const Real x = Real(k) / last, r = std::fmax(1 - x * x, Real(0));
    const Real position = k;
    h[k] = std::sin(position * rollOff * kPi / period) / (position * kPi / period) *
           besselI0(alpha * std::sqrt(r)) / besselI0(alpha);
  }
  Real whole = h[0];
  for (int64_t k = period; k <= last; k += period) whole += 2 * h[k];
  for (auto& value : h) value /= whole;
  return h;
}

}  // namespace mox::test
