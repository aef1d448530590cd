// The biquad cascade in direct form I, exactly.
#pragma once

#include <vector>

namespace mox::test {

// Sections b0 b1 b2 a0 a1 a2 in cascade order; history holds x[n-2], x[n-1], y[n-2], y[n-1] of
// each section and is carried on.
template <class Tap, class Sample>
std::vector<long double> exactDirectFormI(const std::vector<Tap>& taps,
                                          std::vector<long double>& history,
                                          const std::vector<Sample>& x) {
  std::vector<long double> y(x.begin(), x.end());
  const size_t sections = taps.size() / 6;
  for (auto& value : y) {
    for (size_t s = 0; s < sections; ++s) {
      const Tap* t = taps.data() + 6 * s;
      long double* h = history.data() + 4 * s;
      const long double in = value, a0 = t[3];
      const long double out =
          (t[0] * in + t[1] * h[1] + t[2] * h[0] - t[4] * h[3] - t[5] * h[2]) / a0;
      h[0] = h[1];
      h[1] = in;
      h[2] = h[3];
      h[3] = out;
      value = out;
    }
  }
  return y;
}

}  // namespace mox::test
