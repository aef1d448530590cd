// Sums of logarithms: per block of 512 elements, the product of the significands and the sum of
// the exponents, and one logarithm at the end.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "frame/checks.h"
#include "frame/fp_control.h"
#include "kernels/vec.h"
#include "kernels/vec_math.h"
#include "mox/elementary.h"
#include "vector/elementary/exp_ln_tables.h"

using namespace mox;

namespace {

constexpr int kBlock = 512;  // 512 significands in [1, 2) stay below 2^512

// ln(p 2^exponents) in double precision, its parts summed as head and tail.
double lnOfProduct(double p, int64_t exponents) {
  const uint64_t bits = std::bit_cast<uint64_t>(p);
  const double e = static_cast<double>(static_cast<int64_t>(bits >> 52) - 1023 + exponents);
  const double m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFu) | 0x3FF0000000000000u);
  const int j = static_cast<int>(std::nearbyint(1024 * m - 1014)) >> 4;
  const double* row = kLnTable4096[j];
  const double mHigh = std::bit_cast<double>(std::bit_cast<uint64_t>(m) & ~uint64_t{0x1FFFFF});
  const double rHigh = mHigh * row[0] - 1, rLow = (m - mHigh) * row[0], r = rLow + rHigh;
  double head = (row[1] + rHigh) + e * kLn2Head, tail = row[2] + e * kLn2Tail;
  // Near 1 the low part of r goes to the head, which is then small.
  if (16 * j + 1024 * e == 0)
    head += rLow;
  else
    tail += rLow;
  constexpr double kA2 = -0.5, kA3 = 0.333333333333333, kA4 = -0.25;
  constexpr double kA5 = 0.199999999499556, kA6 = -0.166680014614922, kA7 = 0.142870907231137;
  const double r2 = r * r, r5 = (r2 * r2) * r;
  const double p0 = ((kA7 * r + kA6) * r + kA5) * r5, p1 = ((kA4 * r + kA3) * r + kA2) * r2;
  return ((p0 + p1) + tail) + head;
}

enum class Kind { Positive, Infinite, Zero, Negative, NaN };

template <class T>
Kind kindOf(T x) {
  if constexpr (std::is_integral_v<T>) {
    return x > 0 ? Kind::Positive : x == 0 ? Kind::Zero : Kind::Negative;
  } else {
    if (std::signbit(x)) return Kind::Negative;  // -0 and negative NaNs too
    if (x == 0) return Kind::Zero;
    if (std::isnan(x)) return Kind::NaN;  // quiet or signalling
    return std::isinf(x) ? Kind::Infinite : Kind::Positive;
  }
}

using D4 = Vec<Mox64f, 4>;

// The product of significands in [1, 2) and the sum of exponents of a block's positive elements.
struct Accumulator {
  D4 product = 1.0, exponents = 0.0;  // four lanes of positive normal elements
  double others = 1;                  // elements taken one at a time
  int64_t otherExponents = 0;

  MOX_INLINE void addNormal(D4 x) {
    const auto bits = bitCast<Mox64u>(x);
    product = product * bitCast<Mox64f>((bits & 0x000FFFFFFFFFFFFFu) | 0x3FF0000000000000u);
    exponents = exponents + (bitCast<Mox64f>((bits >> 52) | 0x4330000000000000u) - (0x1p52 + 1023));
  }
  void add(double x) {
    int e = 0;
    others *= 2 * std::frexp(x, &e);
    otherExponents += e - 1;
  }
  double ln() const {
    const double p = ((product[0] * product[1]) * (product[2] * product[3])) * others;
    const double e = (exponents[0] + exponents[1]) + (exponents[2] + exponents[3]);
    return lnOfProduct(p, static_cast<int64_t>(e) + otherExponents);
  }
};

// The first zero, negative or NaN element decides; else +inf makes the sum +inf.
template <class T, class Sum>
MoxStatus sumLn(const T* src, int len, Sum* sum) {
  if (!src || !sum) return moxStatusNullPointer;
  if (len < 1) return moxStatusBadLength;
  constexpr Sum kInfinity = std::numeric_limits<Sum>::infinity();
  constexpr Sum kNaN = std::numeric_limits<Sum>::quiet_NaN();
  bool infinite = false;
  double total = 0;
  for (int start = 0; start < len; start += kBlock) {
    const int count = std::min(kBlock, len - start);
    const T* block = src + start;
    Accumulator accumulator;
    // One element at a time: false when it decides the result, which is then `decision`.
    MoxStatus decision = moxStatusOk;
    const auto take = [&](T x) {
      switch (kindOf(x)) {
        case Kind::Zero:
          *sum = -kInfinity;
          decision = moxStatusWarnLogOfZero;
          return false;
        case Kind::Negative:
          *sum = -kNaN;
          decision = moxStatusWarnLogOfNegative;
          return false;
        case Kind::NaN: *sum = kNaN; return false;
        case Kind::Infinite: infinite = true; return true;
        case Kind::Positive: accumulator.add(static_cast<double>(x)); return true;
      }
      return true;
    };
    int i = 0;
    for (; i + 4 <= count; i += 4) {
      const D4 x = generate<D4>([&](int lane) { return static_cast<double>(block[i + lane]); });
      if (all((x >= 0x1p-1022) & (x < static_cast<double>(kInfinity)))) {
        accumulator.addNormal(x);
        continue;
      }
      for (int lane = 0; lane < 4; ++lane) {
        if (!take(block[i + lane])) return decision;
      }
    }
    for (; i < count; ++i) {
      if (!take(block[i])) return decision;
    }
    total += accumulator.ln();
  }
  *sum = infinite ? kInfinity : static_cast<Sum>(total);
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsSumLn_32f(const Mox32f* src, int len, Mox32f* pSum) {
  return withoutTraps([=] { return sumLn(src, len, pSum); });
}
MoxStatus MOX_CALL moxsSumLn_32f64f(const Mox32f* src, int len, Mox64f* pSum) {
  return withoutTraps([=] { return sumLn(src, len, pSum); });
}
MoxStatus MOX_CALL moxsSumLn_64f(const Mox64f* src, int len, Mox64f* pSum) {
  return withoutTraps([=] { return sumLn(src, len, pSum); });
}
MoxStatus MOX_CALL moxsSumLn_16s32f(const Mox16s* src, int len, Mox32f* pSum) {
  return withoutTraps([=] { return sumLn(src, len, pSum); });
}
