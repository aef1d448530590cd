// Plain references for the elementary functions, in long double.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/fp_control.h"

namespace mox::test {

// Windows starts the x87 unit at 53 bits; long double needs all 64.
class ExtendedPrecision : public testing::Environment {
 public:
  void SetUp() override { ownSetFpuControl(x87::kExtendedPrecision, x87::kPrecision); }
};
inline testing::Environment* const kExtendedPrecision =
    testing::AddGlobalTestEnvironment(new ExtendedPrecision);

// sin r or cos r for |r| up to pi/4 from their Taylor series: the C libraries of long double are
// not all exact enough.
inline long double sinSeries(long double r, bool sine) {
  // sin r = r (1 - z/(2 3) (1 - z/(4 5) (...))), cos r = 1 - z/(1 2) (1 - z/(3 4) (...)).
  const long double z = r * r;
  long double sum = 1;
  for (int k = 14; k >= 1; --k) {
    const int low = sine ? 2 * k : 2 * k - 1;
    sum = 1 - z * sum / (static_cast<long double>(low) * (low + 1));
  }
  return sine ? r * sum : sum;
}

// sin or cos of x for |x| below 2^25: x less the nearest multiple of pi/2, in three parts of which
// the first two give exact products, then the series on a quarter turn at most.
inline long double sinCosReference(bool sine, long double x) {
  constexpr long double kP1 = 0xc90fdaa2p-31L, kP2 = 0x85a308d3p-65L;
  constexpr long double kP3 = 0x98cc51701b839a25p-132L;
  const long double n = std::nearbyint(x / (kP1 + kP2));
  const long double r = ((x - n * kP1) - n * kP2) - n * kP3;
  switch ((static_cast<long long>(n) % 4 + 4 + (sine ? 0 : 1)) % 4) {
    case 0: return sinSeries(r, true);
    case 1: return sinSeries(r, false);
    case 2: return -sinSeries(r, true);
    default: return -sinSeries(r, false);
  }
}

// |actual - exact| in units of the last place of T at `exact`.
template <class T>
double ulpsOff(T actual, long double exact) {
  using Limits = std::numeric_limits<T>;
  const int exponent = std::max(std::ilogb(static_cast<T>(exact)), Limits::min_exponent - 1);
  return static_cast<double>(std::fabs(actual - exact) /
                             std::ldexp(1.0L, exponent - Limits::digits + 1));
}

}  // namespace mox::test
