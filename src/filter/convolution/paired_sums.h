// Dot products of 16-bit samples in single precision from exact pair sums, as the direct 16-bit
// autocorrelation and cross-correlation kernels add them.
#pragma once

#include <cstdint>

#include "mox/types.h"

namespace mox::correlation {

// s plus the sum of a[i] * b[i] over from <= i < terms, from a multiple of 4: the terms go in
// groups of four, i = m .. m + 3, whose pairs (m, m + 1) and (m + 2, m + 3) are summed exactly (up
// to 2^31), each rounded to single precision once, and added as (s + pair(m)) + pair(m + 2); a term
// without its partner stands alone.
inline Mox32f pairedGroups(const Mox16s* a, const Mox16s* b, int64_t terms, int64_t from,
                           Mox32f s) {
  const auto pair = [&](int64_t m) {
    int64_t p = 0;
    for (int64_t i = m; i < m + 2 && i < terms; ++i) p += int64_t{a[i]} * b[i];
    return static_cast<Mox32f>(p);
  };
  for (int64_t m = from; m < terms; m += 4)
    s = m + 2 < terms ? (s + pair(m)) + pair(m + 2) : s + pair(m);
  return s;
}

// The exact sum of a[i] * b[i] over i < terms, rounded once.
inline Mox32f exactDot(const Mox16s* a, const Mox16s* b, int64_t terms) {
  int64_t sum = 0;
  for (int64_t i = 0; i < terms; ++i) sum += int64_t{a[i]} * b[i];
  return static_cast<Mox32f>(sum);
}

}  // namespace mox::correlation
