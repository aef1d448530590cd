// sqrt(x) 2^-scaleFactor of a non-negative integer, ties to even, saturated: the root of an
// estimate, then one exact integer comparison.
#pragma once

#include <cmath>
#include <cstdint>

#include "kernels/element.h"

namespace mox {

// floor(sqrt(n)).
inline uint64_t floorRoot(uint64_t n) {
  uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(n)));
  if (r > 0xFFFFFFFF) r = 0xFFFFFFFF;
  while (r * r > n) --r;
  while (r < 0xFFFFFFFF && (r + 1) * (r + 1) <= n) ++r;
  return r;
}

// An unsigned 128-bit value, for the roots of x 4^k; the 32-bit target has no wider integer.
struct Wide128 {
  uint64_t high, low;

  static Wide128 product(uint64_t a, uint64_t b) {
    const uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32, bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
    const uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh, highLow = aHigh * bLow;
    const uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFF) + (highLow & 0xFFFFFFFF);
    return {aHigh * bHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xFFFFFFFF)};
  }
  // x 2^shift, for shift below 128 - bits of x.
  static Wide128 shifted(uint64_t x, int shift) {
    if (shift == 0) return {0, x};
    if (shift >= 64) return {x << (shift - 64), 0};
    return {x >> (64 - shift), x << shift};
  }
  friend bool operator>(Wide128 a, Wide128 b) {
    return a.high != b.high ? a.high > b.high : a.low > b.low;
  }
  Wide128 plus(uint64_t value) const { return {high + (low + value < low), low + value}; }
};

// round(sqrt(x) 2^-s) with ties to even, for x > 0, limited to `highest` (at most 2^63 - 1).
// Below s = -21 the estimate needs the 64 bits of an x87 long double, which the caller provides.
inline uint64_t scaledRoot(uint64_t x, int s, uint64_t highest) {
  if (x == 0) return 0;
  if (s > 32) return 0;  // sqrt(x) < 2^32 is below half of 2^s
  if (s > 0) {
    const uint64_t r = floorRoot(2 * s >= 64 ? 0 : x >> (2 * s));
    // r + 1 when x lies above the square of the midpoint (2r + 1) 2^(s-1), or on it with r odd.
    const uint64_t midpoint = (2 * r + 1) << (s - 1);
    const bool up = midpoint <= 0xFFFFFFFF && x + (r & 1) > midpoint * midpoint;
    return std::min(r + up, highest);
  }
  if (s == 0) {
    const uint64_t r = floorRoot(x);
    return std::min(r + (x - r * r > r), highest);
  }
  if (s <= -63) return highest;
  const int k = -s;
  // r = floor(sqrt(x 4^k)), then up when x 4^k > r^2 + r; no tie is possible.
  if (2 * k < 64 - 2 && (x >> (62 - 2 * k)) == 0) {
    const uint64_t c = x << (2 * k), r = floorRoot(c);
    return std::min(r + (c - r * r > r), highest);
  }
  if (highest <= 0xFFFFFFFF) return highest;  // x 4^k is at least 2^62
  const Wide128 c = Wide128::shifted(x, 2 * k);
  const long double estimate = std::ldexp(std::sqrt(static_cast<long double>(x)), k);
  if (estimate >= 0x1p63L) return highest;
  uint64_t r = static_cast<uint64_t>(estimate);
  while (r > 0 && Wide128::product(r, r) > c) --r;
  while (!(Wide128::product(r + 1, r + 1) > c)) ++r;
  return std::min(r + (c > Wide128::product(r, r).plus(r)), highest);
}

}  // namespace mox
