#include "vector/elementary/exp_ln_64f.h"

#include <bit>
#include <cmath>
#include <limits>

#include "vector/elementary/exp_ln_tables.h"

namespace mox {
namespace {

// y 2^k for -1024 <= k <= 1024, rounded once.
double timesPowerOfTwo(double y, int k) {
  if (k > 1023) return y * 0x1p1023 * 2.0;
  if (k >= -1022) return y * std::bit_cast<double>(static_cast<uint64_t>(k + 1023) << 52);
  return y * std::bit_cast<double>(uint64_t{1} << (k + 1074));  // an exact subnormal
}

double expOf(double x, bool beyondRange) {
  if (beyondRange) {
    if (std::isnan(x)) return std::copysign(std::bit_cast<double>(0x7FF8000000000000u), x);
    return std::signbit(x) ? 0.0 : std::numeric_limits<double>::infinity();
  }
  constexpr double kLog2e = 1.4426950408889634;
  constexpr double kLn2High = 0.69314718036912382, kLn2Low = 1.9082149292705877e-10;
  constexpr double kP1 = 0.16666666666666602, kP2 = -0.0027777777777015593;
  constexpr double kP3 = 6.6137563214379344e-05, kP4 = -1.6533902205465252e-06;
  constexpr double kP5 = 4.1381367970572385e-08;
  // k: x log2(e) rounded to an integer, symmetrically about 0.
  const double shifter = std::signbit(x) ? -0x1p52 : 0x1p52;
  const double k = (x * kLog2e + shifter) - shifter;
  const double high = x - k * kLn2High, low = k * kLn2Low, r = high - low;
  const double t = r * r;
  const double c = r - t * (kP1 + t * (kP2 + t * (kP3 + t * (kP4 + t * kP5))));
  const double y = 1 - ((low - r * c / (2 - c)) - high);
  return timesPowerOfTwo(y, static_cast<int>(k));
}

}  // namespace

Mox64f ownsExpOf_64f(Mox64f x) {
  const auto high = static_cast<uint32_t>(std::bit_cast<uint64_t>(x) >> 32);
  return expOf(x, (high & 0x7FFFFFFF) >= 0x40862E42);
}

Mox64f ownsExpOf_32f64f(Mox32f x) {
  return expOf(x,
               (std::bit_cast<uint32_t>(x) & 0x7FFFFFFF) >= std::bit_cast<uint32_t>(709.782715f));
}

Mox64f ownsLnOf_64f(Mox64f x, LnSpecial& met) {
  uint64_t bits = std::bit_cast<uint64_t>(x);
  const auto note = [&](LnSpecial special) {
    if (met == LnSpecial::None) met = special;
  };
  if (bits >> 63) {
    note(LnSpecial::Negative);
    return std::bit_cast<double>(0xFFF8000000000000u);
  }
  if (bits == 0) {
    note(LnSpecial::Zero);
    return -std::numeric_limits<double>::infinity();
  }
  if (bits >= 0x7FF0000000000000u) return x + x;  // +inf, or NaN made quiet
  int exponent = static_cast<int>(bits >> 52) - 1023;
  if (exponent == -1023) {  // subnormal: normalise exactly
    bits = std::bit_cast<uint64_t>(x * 0x1p54);
    exponent = static_cast<int>(bits >> 52) - 1023 - 54;
  }
  const double e = exponent;
  const double m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFu) | 0x3FF0000000000000u);
  const int j = static_cast<int>(((bits >> 41 & 0x7FF) + 16) / 32);
  const double mHigh = std::bit_cast<double>(std::bit_cast<uint64_t>(m) & ~uint64_t{0x1FFFFF});
  const double mLow = m - mHigh;
  const double* row = kLnTable4096[j];
  const double rHigh = mHigh * row[0] - 1, rLow = mLow * row[0];
  constexpr double kLn2Head = std::bit_cast<double>(0x3FE62E42FEFA3800u);
  constexpr double kLn2Tail = std::bit_cast<double>(0x3D2EF35793C76730u);
  const double head = row[1] + e * kLn2Head, tail = row[2] + e * kLn2Tail;
  // Near 1 the head is 0, and the low part of r goes in first.
  const bool nearOne = head == 0;
  const double a = nearOne ? (head + rHigh) + rLow : head + rHigh;
  const double r = rLow + rHigh, z = r * r;
  constexpr double kA2 = -0.500000000000003, kA3 = 0.333333333333338, kA4 = -0.24999999959276;
  constexpr double kA5 = 0.199999999499556, kA6 = -0.166680014614922, kA7 = 0.142870907231137;
  const double p = z * (r * ((kA7 * z + kA5) * z + kA3) + ((kA6 * z + kA4) * z + kA2));
  return ((p + tail) + (nearOne ? 0.0 : rLow)) + a;
}

}  // namespace mox
