/*
 * Designs one side of a symmetric low-pass filter: the Bessel series shapes the window, each point
 * becomes sinc times window, and the finished table is rescaled by its whole-sample sum.
 */
#include "filter/resample/kaiser_sinc.h"

#include <cmath>

#include "mox/multiply.h"

namespace mox {

double ownsBesselI0_64f(double x) {
  const double half = 0.5 * x;
  double sum = 1, term = 1;
  // Finite results take fewer than 1000 terms; an infinite sum would never stop.
  for (int k = 1; k < 2000; ++k) {
    const double t = half / k;
    // Each term comes from the one before, so no factorial can overflow: x = 2 gives 1, 1, 0.25.
    term = term * t * t;
    sum = sum + term;
    if (!(term >= sum * 1e-21) || !std::isfinite(sum)) break;
  }
  return sum;
}

bool isKaiserAlpha(Mox32f alpha) { return alpha >= 1 && std::isfinite(ownsBesselI0_64f(alpha)); }

void ownsResampleKaiserTable_64f(int64_t period, int64_t last, Mox32f rollOff, Mox32f alpha,
                                 Mox64f* table, WholeSampleSum sum) {
  constexpr double kPi = 3.141592653589793;
  const double c0 = kPi / static_cast<double>(period), c1 = rollOff * c0;
  const double toWindow = 1 / ownsBesselI0_64f(alpha);
  const double step = last > 0 ? 1 / static_cast<double>(last) : 0;
  // The centre is set apart because the loop's formula would be 0 / 0 there; its limit is c1 / c0.
  table[0] = rollOff;
  for (int64_t k = 1; k <= last; ++k) {
    const double position = static_cast<double>(k);
    const double x = position * step, r = 1 - x * x;
    const double window = ownsBesselI0_64f(alpha * std::sqrt(r > 0 ? r : 0)) * toWindow;
    table[k] = std::sin(position * c1) / (c0 * position) * window;
  }
  double whole = 0;
  for (int64_t k = period; k <= last; k += period) whole += table[k];
  // Both forms are equal algebraically but can round differently, so merging them could change the
  // last bits of a table.
  const double d =
      sum == WholeSampleSum::Doubled ? table[0] + 2 * whole : whole + (table[0] + whole);
  moxsMulC_64f_I(1 / d, table, static_cast<int>(last + 1));
}

}  // namespace mox
