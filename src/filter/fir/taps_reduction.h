// How the records with integer taps bring the caller's taps into 16 bits: a power of two, the taps
// factor, that multiplies the stored taps. The single-rate and multi-rate records share the rules.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "kernels/scale.h"
#include "mox/types.h"

namespace mox {

// The exponent limits of floating-point taps.
constexpr int kSingleRateExponentLimit = 33, kMultiRateExponentLimit = 32;

// The caller's taps factor grown by the shift of the taps. The stored factor is an int, so one
// beyond its range stays at INT_MAX.
inline int grownFactor(int tapsFactor, int shift) {
  return static_cast<int>(std::min<int64_t>(int64_t{tapsFactor} + shift, INT_MAX));
}

// The taps factor and the conversion of each part of the caller's taps to a stored part.
template <class Part>
struct Reduction;

// 32-bit taps: shifted right (rounding down) until the largest magnitude, 2^31 for -2^31, is at
// most 32766.
template <>
struct Reduction<Mox32s> {
  int shift = 0;

  Reduction(const Mox32s* parts, size_t count) {
    uint32_t largest = 0;
    for (size_t i = 0; i < count; ++i) {
      const uint32_t magnitude = parts[i] < 0 ? 0u - uint32_t(parts[i]) : uint32_t(parts[i]);
      largest = std::max(largest, magnitude);
    }
    for (; largest > 32766; largest >>= 1) ++shift;
  }
  int factor(int tapsFactor) const { return grownFactor(tapsFactor, shift); }
  Mox32s operator()(Mox32s part) const { return part >> shift; }
};

// 16-bit taps: all halved (rounding down) when one of them is -32768.
template <>
struct Reduction<Mox16s> {
  int shift = 0;

  Reduction(const Mox16s* parts, size_t count) {
    shift = std::find(parts, parts + count, Mox16s{-32768}) != parts + count;
  }
  int factor(int tapsFactor) const { return grownFactor(tapsFactor, shift); }
  Mox32s operator()(Mox16s part) const { return part >> shift; }
};

// Floating-point taps: the power of two that brings the largest magnitude into 32767 with the
// most bits, its exponent within [-limit, limit], found by halving or doubling in single
// precision; each tap scaled by it and rounded with halves away from zero. Taps beyond the limit
// saturate to +-32767, and NaN gives 0.
template <>
struct Reduction<Mox32f> {
  int exponent = 0;

  Reduction(const Mox32f* parts, size_t count, int limit) {
    float largest = 0;
    for (size_t i = 0; i < count; ++i) largest = std::max(largest, std::fabs(parts[i]));
    if (largest > 32767) {
      do {
        largest *= 0.5f;
        ++exponent;
      } while (largest > 32767 && exponent < limit);
    } else if (2 * largest < 32767) {
      float doubled = 2 * largest;
      int k = 0;
      do {
        ++k;
        doubled += doubled;
      } while (doubled < 32767 && k < limit);
      exponent = -k;
    }
  }
  int factor(int) const { return exponent; }
  Mox32s operator()(Mox32f part) const {
    const double scaled = double(part * powerOfTwo<float>(-exponent));
    if (scaled != scaled) return 0;
    const double rounded = std::clamp(scaled < 0 ? scaled - 0.5 : scaled + 0.5, -32767.0, 32767.0);
    return static_cast<Mox32s>(rounded);
  }
};

// A stored part back as a floating-point tap: part * 2^factor, the true power for every factor.
inline Mox32f tapOf(Mox32s part, int factor) { return float(part) * powerOfTwo<float>(factor); }

}  // namespace mox
