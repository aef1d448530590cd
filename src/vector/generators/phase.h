// The phase of the periodic generators, which the Direct forms hand back to their callers.
#pragma once

#include <cmath>

namespace mox {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kInverseTwoPi = 0.15915494309189535;

// p reduced to [0, 2 pi) in the caller's precision Real; a value that rounds out of it gives 0.
template <class Real>
Real reducedPhase(double p) {
  const auto q = static_cast<Real>(p - std::floor(p * kInverseTwoPi) * kTwoPi);
  return q < 0 || double(q) >= kTwoPi ? Real(0) : q;
}

// The checks of a phase: against 0 in the caller's precision, against 2 pi in double. NaN fails.
template <class Real>
bool isPhase(Real phase) {
  return phase >= Real(0) && double(phase) < kTwoPi;
}

}  // namespace mox
