// Scaled quotients of integers: n / d * 2^-scaleFactor by one division in double precision,
// limited to the destination's range and rounded by a chosen mode. Every position divides, so a
// quotient depends on its operands alone. A zero divisor gives the largest value for a positive
// dividend, the smallest for a negative one and 0 for 0, and is reported after all the work.
#pragma once

#include "frame/checks.h"
#include "frame/fp_control.h"
#include "kernels/loops.h"
#include "kernels/scale.h"
#include "kernels/vec_convert.h"

namespace mox {

// The scale factors at which a quotient is computed. Above them every quotient is at most a half
// in magnitude and gives 0, whatever the rounding; below them every one but 0 saturates.
struct Window {
  int lowest, highest;

  // The factor 2^-scaleFactor, 0 above the window and limited below it.
  double factor(int scaleFactor) const {
    if (scaleFactor > highest) return 0;
    return powerOfTwo<double>(-std::max(scaleFactor, lowest - 1));
  }
};

// One Vec of quotients n / d * factor, rounded to Dst by Mode. Bytes divide in single precision,
// which gives every result that double precision does: a quotient of bytes that is not a whole or
// half number lies further from one than a float's rounding moves it, in any mode.
template <class Dst, Rounding Mode, Vector N, Vector D>
MOX_INLINE auto integerQuotient(N n, D d, double factor, bool& zero) {
  using Lane = std::conditional_t<sizeof(LaneOf<N>) == 1 && sizeof(LaneOf<D>) == 1, Mox32f, Mox64f>;
  using V = Vec<Lane, N::kLanes>;
  const V x = convert<Lane>(n), y = convert<Lane>(d);
  const V isZero = y == Lane(0);
  if (!any(isZero)) [[likely]]
    return roundTo<Dst, Mode>(x * Lane(factor) / y);
  // The flag is set only here: set at every step, it would live in memory that every store of the
  // work might alias.
  zero = true;
  const V atZero =
      select(x > Lane(0), V(highestOf<Dst>), select(x < Lane(0), V(lowestOf<Dst>), V(Lane(0))));
  return roundTo<Dst, Mode>(select(isZero, atZero, x * Lane(factor) / select(isZero, V(1), y)));
}

// dst[i] = dividends[i] / divisors[i] * 2^-scaleFactor under the rounding of Mode.
template <Rounding Mode, class Dst, class Divisor, class Dividend>
MoxStatus integerQuotients(const Divisor* divisors, const Dividend* dividends, Dst* dst, int len,
                           int scaleFactor, Window window) {
  if (const auto error = checkArrays(len, divisors, dividends, dst)) return error;
  const double factor = window.factor(scaleFactor);
  bool zero = false;
  const auto operation = [factor, &zero](auto d, auto n) {
    return integerQuotient<Dst, Mode>(n, d, factor, zero);
  };
  map(dst, len, operation, divisors, dividends);
  return zero ? moxStatusWarnDivByZero : moxStatusOk;
}

// The same for one divisor or one dividend, the other operand being the array.
template <Rounding Mode, bool ConstantDivides, class T>
bool integerQuotientsWithConstant(const T* src, T val, T* dst, int len, int scaleFactor,
                                  Window window) {
  const double factor = window.factor(scaleFactor);
  bool zero = false;
  const auto operation = [factor, val, &zero](auto x) {
    using V = decltype(x);
    if constexpr (ConstantDivides)
      return integerQuotient<T, Mode>(x, V(val), factor, zero);
    else
      return integerQuotient<T, Mode>(V(val), x, factor, zero);
  };
  map(dst, len, operation, src);
  return zero;
}

// Complex quotients of 16-bit parts: the numerators n * conj(d) and |d|^2 are exact, and each
// part is numerator * (factor / |d|^2), limited and rounded by Mode. A divisor (0, 0) gives (0, 0).
template <Rounding Mode, Vector V>
MOX_INLINE V complexQuotient(V n, V d, double factor, bool& zero) {
  using Wide = Vec<Mox64f, V::kLanes / 2>;
  const auto x = deinterleave(convert<Mox32s>(n)), y = deinterleave(convert<Mox32s>(d));
  const Wide xr = convert<Mox64f>(x.re), xi = convert<Mox64f>(x.im), yr = convert<Mox64f>(y.re),
             yi = convert<Mox64f>(y.im);
  const Wide m = yr * yr + yi * yi;
  const Wide isZero = m == 0.0;
  Wide scale;
  if (!any(isZero)) [[likely]] {
    scale = factor / m;
  } else {
    zero = true;
    scale = select(isZero, Wide(0.0), factor / select(isZero, Wide(1.0), m));
  }
  const auto part = [scale](Wide numerator) {
    return roundTo<Mox32s, Mode>(clamp(numerator * scale, -32768.0, 32767.0));
  };
  return convert<Mox16s>(interleave(part(xr * yr + xi * yi), part(xi * yr - xr * yi)));
}

}  // namespace mox
