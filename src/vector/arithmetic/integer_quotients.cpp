/*
 * Divides arrays of integers, and of complex numbers with 16-bit parts, by a second array or a
 * constant, or a constant by an array, scaling each quotient by 2^-scaleFactor. Apart from the
 * 64-bit one, the exported functions only choose types and a Window and pass on to a helper, which
 * checks its arguments before it writes. Where two arrays are given, the first holds the divisors
 * and the second the dividends; the in-place forms then use srcDst as dividends and destination. A
 * zero in an array of divisors does not stop the work and ends in a warning, while a zero constant
 * divisor is refused before dst is touched, except in the 64-bit function.
 */
#include "mox/multiply.h"

#include "vector/arithmetic/extended_products.h"
#include "vector/arithmetic/integer_products.h"
#include "vector/arithmetic/integer_quotients.h"

using namespace mox;

namespace {

// The bounds follow from the extreme quotients of the types. For bytes the largest, 255 / 1, gives
// 255 / 256 at scale factor 8 but 255 / 512, under a half, at 9. The smallest above 0, 1 / 255,
// gives 32768 / 255 = 128.5 at -15 but 65536 / 255 = 257 at -16, beyond 255. A window therefore
// fits one set of types: k32s16s goes with 32-bit dividends, 16-bit divisors and 16-bit results.
constexpr Window k8u = {-15, 8}, k16u = {-31, 16}, k16s = {-30, 15}, k32s = {-62, 32},
                 k32s16s = {-29, 31};
// Every scale factor from here down saturates every part but 0.
constexpr Window k16sc = {-45, 32}, k16scByConstant = {-45, 15};
// Below this the quotients of two vectors saturate every nonzero part without dividing.
constexpr int kSaturated16sc = -32;

// Below the window every quotient but 0 lies beyond the range: 0 for a zero dividend, else the
// bound of the quotient's sign, a zero divisor counting as positive. No division is done, so no
// flag is raised.
template <class T>
MoxStatus saturatedQuotients(const T* divisors, const T* dividends, T* dst, int len) {
  bool zero = false;
  map(
      dst, len,
      [&zero](auto d, auto n) {
        using V = Vec<Mox32f, decltype(n)::kLanes>;
        // A float holds every 8-bit and 16-bit value exactly, and roundedQuotients is used with no
        // wider type, so the tests against 0 and the bounds below are exact. The highest 32-bit
        // value would not survive the conversion.
        const V x = convert<Mox32f>(n), y = convert<Mox32f>(d);
        if (any(y == 0.0f)) zero = true;
        const V high(highestOf<T>), low(lowestOf<T>);
        // -3 / -2 gives the highest value, -3 / 2 and -3 / 0 the lowest. With an unsigned T no
        // lane is below 0, so each nonzero dividend gets the highest value.
        const V bound = select(x > 0.0f, select(y < 0.0f, low, high), select(y < 0.0f, high, low));
        return roundTo<T, Rounding::TowardZero>(select(x == 0.0f, V(0.0f), bound));
      },
      divisors, dividends);
  return zero ? moxStatusWarnDivByZero : moxStatusOk;
}

// The exact quotient rounded by rndMode: toward zero and to nearest under the MXCSR rounding field,
// which is set for the work, and half away from zero by itself. Outside the window the results
// are the same in every mode, and MXCSR is left alone.
template <class T>
MoxStatus roundedQuotients(const T* src1, const T* src2, T* dst, int len, MoxRoundMode rndMode,
                           int scaleFactor, Window window) {
  // integerQuotients checks the arrays again, but saturatedQuotients does not, so the check has to
  // come before the branch to it. It also settles which error wins when both the arrays and the
  // mode are bad.
  if (const auto error = checkArrays(len, src1, src2, dst)) return error;
  if (!isRoundMode(rndMode)) return moxStatusBadRoundMode;
  if (scaleFactor < window.lowest) return saturatedQuotients(src1, src2, dst, len);
  const bool inside = scaleFactor <= window.highest;
  // The modes part on quotients such as 5 / 2 = 2.5: toward zero and half to even give 2, half
  // away from zero gives 3. Above the window the factor is 0 and each of them gives 0.
  if (rndMode == moxRoundNearestAway || !inside) {
    switch (rndMode) {
      case moxRoundZero:
        return integerQuotients<Rounding::TowardZero>(src1, src2, dst, len, scaleFactor, window);
      case moxRoundNearestEven:
        return integerQuotients<Rounding::NearestEven>(src1, src2, dst, len, scaleFactor, window);
      default:
        return integerQuotients<Rounding::NearestAway>(src1, src2, dst, len, scaleFactor, window);
    }
  }
  // The field governs the division as well as the conversion, so both have to run inside the
  // callback.
  const uint32_t field = rndMode == moxRoundZero ? mxcsr::kTowardZero : mxcsr::kNearest;
  return withRoundingField(field, [=] {
    return integerQuotients<Rounding::Current>(src1, src2, dst, len, scaleFactor, window);
  });
}

// src[i] * (2^-scaleFactor / val), the factor and each product rounded once in single precision
// and the product converted under the caller's rounding: a quotient near a tie may miss it.
template <class T>
MoxStatus quotientsByFactor(const T* src, T val, T* dst, int len, int scaleFactor, Window window) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  // Refused here because the reciprocal is taken once, before the loop, where no single element
  // could be treated apart.
  if (val == 0) return moxStatusDivByZero;
  // The limit at lowest - 1 keeps the power within a float: a scale factor of -200 would otherwise
  // ask for 2^200, and a zero element times infinity is NaN instead of 0. Nothing is lost by it,
  // since for 16-bit unsigned values 2^32 / 65535 already takes an element of 1 past 65535.
  const float f = scaleFactor > window.highest
                      ? 0
                      : powerOfTwo<float>(-std::max(scaleFactor, window.lowest - 1));
  const float k = f / static_cast<float>(val);
  map(
      dst, len, [k](auto x) { return roundTo<T>(convert<Mox32f>(x) * k); }, src);
  return moxStatusOk;
}

MoxStatus quotientsBy16u(const Mox16u* src, Mox16u val, Mox16u* dst, int len, int scaleFactor) {
  // Division by 1 is the exact product.
  if (val == 1 && len >= 1 && src && dst)
    return scaledProductByConstant<Mox32u, 32>(src, val, dst, len, scaleFactor);
  // A bad length or a null pointer comes this way even when val is 1, so that checkArrays inside
  // decides the status.
  return quotientsByFactor(src, val, dst, len, scaleFactor, k16u);
}

// Unlike the 16-bit forms, this divides at each element instead of multiplying by a rounded
// reciprocal, so a tie such as 5 / 2 is met exactly.
MoxStatus quotientsBy8u(const Mox8u* src, Mox8u val, Mox8u* dst, int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  if (val == 0) return moxStatusDivByZero;
  // The returned flag reports a zero divisor, which the test above has ruled out, so it is
  // dropped. The callee checks no arguments itself.
  integerQuotientsWithConstant<Rounding::Current, true>(src, val, dst, len, scaleFactor, k8u);
  return moxStatusOk;
}

// Up to the scale factor -16 the parts are converted under the caller's rounding, below it half
// to even.
MoxStatus quotientsBy16sc(const Mox16sc* src, Mox16sc val, Mox16sc* dst, int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  if (val.re == 0 && val.im == 0) return moxStatusDivByZero;
  // From 16 on the factor is 0: the largest part, 32768 in magnitude from (-32768, 0) / (1, 0), is
  // down to a half there. Downward it stops at 2^46, where even a numerator of 1 over the largest
  // |d|^2, 2^31, gives 32768.
  const double factor = k16scByConstant.factor(scaleFactor);
  // complexQuotient needs a flag to write to, but with val known to be nonzero it stays false and
  // is not reported.
  bool zero = false;
  // The rounding is a template argument, so it travels as the type of mode and is chosen once for
  // the whole array.
  const auto work = [&](auto mode) {
    map(
        dst, len,
        [&](auto x) {
          return complexQuotient<decltype(mode)::value>(x, broadcast<decltype(x)>(val), factor,
                                                        zero);
        },
        src);
  };
  if (scaleFactor >= -16)
    work(std::integral_constant<Rounding, Rounding::Current>());
  else
    work(std::integral_constant<Rounding, Rounding::NearestEven>());
  return moxStatusOk;
}

// Below the scale factor -32 no division is done: each nonzero part of the exact quotient
// saturates by its sign, also where its scaled value would still lie inside the range, and a zero
// divisor gives (0, 0).
MoxStatus saturatedComplexQuotients(const Mox16sc* src1, const Mox16sc* src2, Mox16sc* dst,
                                    int len) {
  const auto bound = [](int64_t sign) -> Mox16s {
    return sign == 0 ? 0 : sign > 0 ? 32767 : -32768;
  };
  bool zero = false;
  for (int i = 0; i < len; ++i) {
    // Both operands are copied before dst[i] is written, because the in-place form passes the same
    // array as src2 and dst.
    const Mox16sc d = src1[i], n = src2[i];
    if (d.re == 0 && d.im == 0) {
      zero = true;
      dst[i] = {0, 0};
      continue;
    }
    // These are the parts of n * conj(d); dividing by the positive |d|^2 would not change their
    // signs. They need 64 bits: with all four parts at -32768, re is 2^31, one more than 32 bits
    // hold. For n = (3, 0) and d = (0, 2) they are 0 and -6, giving (0, -32768).
    const int64_t re = int64_t{n.re} * d.re + int64_t{n.im} * d.im;
    const int64_t im = int64_t{n.im} * d.re - int64_t{n.re} * d.im;
    dst[i] = {bound(re), bound(im)};
  }
  return zero ? moxStatusWarnDivByZero : moxStatusOk;
}

MoxStatus complexQuotients(const Mox16sc* src1, const Mox16sc* src2, Mox16sc* dst, int len,
                           int scaleFactor) {
  if (const auto error = checkArrays(len, src1, src2, dst)) return error;
  // The step at this limit is visible. For n = (1, 1) and d = (32767, -32766) the real numerator
  // is 1 and |d|^2 is just under 2^31, so at -32 the real part comes to about 2, while at -33 it
  // is 32767.
  if (scaleFactor < kSaturated16sc) return saturatedComplexQuotients(src1, src2, dst, len);
  const double factor = k16sc.factor(scaleFactor);
  bool zero = false;
  // map passes the operands in the order of src1 and src2, divisor first, while complexQuotient
  // takes the numerator first.
  const auto operation = [factor, &zero](auto d, auto n) {
    return complexQuotient<Rounding::Current>(n, d, factor, zero);
  };
  map(dst, len, operation, src1, src2);
  return zero ? moxStatusWarnDivByZero : moxStatusOk;
}

// Here val is the dividend and the array holds the divisors, which the template argument false
// selects. Scale factor 0 with the window {0, 0} gives the factor 1. With val = 100, the elements
// 7 and 0 become 14 and 65535 under round to nearest, and the zero is reported as a warning.
MoxStatus reversedQuotients(const Mox16u* src, Mox16u val, Mox16u* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  const bool zero =
      integerQuotientsWithConstant<Rounding::Current, false>(src, val, dst, len, 0, {0, 0});
  return zero ? moxStatusWarnDivByZero : moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsDiv_8u_Sfs(const Mox8u* src1, const Mox8u* src2, Mox8u* dst, int len,
                                  int scaleFactor) {
  return integerQuotients<Rounding::Current>(src1, src2, dst, len, scaleFactor, k8u);
}

MoxStatus MOX_CALL moxsDiv_8u_ISfs(const Mox8u* src, Mox8u* srcDst, int len, int scaleFactor) {
  return integerQuotients<Rounding::Current>(src, srcDst, srcDst, len, scaleFactor, k8u);
}

MoxStatus MOX_CALL moxsDiv_16u_Sfs(const Mox16u* src1, const Mox16u* src2, Mox16u* dst, int len,
                                   int scaleFactor) {
  return integerQuotients<Rounding::Current>(src1, src2, dst, len, scaleFactor, k16u);
}

MoxStatus MOX_CALL moxsDiv_16u_ISfs(const Mox16u* src, Mox16u* srcDst, int len, int scaleFactor) {
  return integerQuotients<Rounding::Current>(src, srcDst, srcDst, len, scaleFactor, k16u);
}

MoxStatus MOX_CALL moxsDiv_16s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox16s* dst, int len,
                                   int scaleFactor) {
  return integerQuotients<Rounding::Current>(src1, src2, dst, len, scaleFactor, k16s);
}

MoxStatus MOX_CALL moxsDiv_16s_ISfs(const Mox16s* src, Mox16s* srcDst, int len, int scaleFactor) {
  return integerQuotients<Rounding::Current>(src, srcDst, srcDst, len, scaleFactor, k16s);
}

MoxStatus MOX_CALL moxsDiv_32s_Sfs(const Mox32s* src1, const Mox32s* src2, Mox32s* dst, int len,
                                   int scaleFactor) {
  return integerQuotients<Rounding::Current>(src1, src2, dst, len, scaleFactor, k32s);
}

MoxStatus MOX_CALL moxsDiv_32s_ISfs(const Mox32s* src, Mox32s* srcDst, int len, int scaleFactor) {
  return integerQuotients<Rounding::Current>(src, srcDst, srcDst, len, scaleFactor, k32s);
}

// The divisors are the narrow operand and share their type with dst. Swapping the arrays would not
// fit the window k32s16s.
MoxStatus MOX_CALL moxsDiv_32s16s_Sfs(const Mox16s* src1, const Mox32s* src2, Mox16s* dst, int len,
                                      int scaleFactor) {
  return integerQuotients<Rounding::Current>(src1, src2, dst, len, scaleFactor, k32s16s);
}

MoxStatus MOX_CALL moxsDiv_16sc_Sfs(const Mox16sc* src1, const Mox16sc* src2, Mox16sc* dst, int len,
                                    int scaleFactor) {
  return complexQuotients(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsDiv_16sc_ISfs(const Mox16sc* src, Mox16sc* srcDst, int len,
                                     int scaleFactor) {
  return complexQuotients(src, srcDst, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsDiv_Round_8u_Sfs(const Mox8u* src1, const Mox8u* src2, Mox8u* dst, int len,
                                        MoxRoundMode rndMode, int scaleFactor) {
  return roundedQuotients(src1, src2, dst, len, rndMode, scaleFactor, k8u);
}

MoxStatus MOX_CALL moxsDiv_Round_8u_ISfs(const Mox8u* src, Mox8u* srcDst, int len,
                                         MoxRoundMode rndMode, int scaleFactor) {
  return roundedQuotients(src, srcDst, srcDst, len, rndMode, scaleFactor, k8u);
}

MoxStatus MOX_CALL moxsDiv_Round_16u_Sfs(const Mox16u* src1, const Mox16u* src2, Mox16u* dst,
                                         int len, MoxRoundMode rndMode, int scaleFactor) {
  return roundedQuotients(src1, src2, dst, len, rndMode, scaleFactor, k16u);
}

MoxStatus MOX_CALL moxsDiv_Round_16u_ISfs(const Mox16u* src, Mox16u* srcDst, int len,
                                          MoxRoundMode rndMode, int scaleFactor) {
  return roundedQuotients(src, srcDst, srcDst, len, rndMode, scaleFactor, k16u);
}

// The window reaches one step higher than k16s because of half away from zero: at 16, -32768 / 1
// comes to -0.5, which that mode rounds to -1. The in-place form must use the same window to give
// the same results.
MoxStatus MOX_CALL moxsDiv_Round_16s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox16s* dst,
                                         int len, MoxRoundMode rndMode, int scaleFactor) {
  return roundedQuotients(src1, src2, dst, len, rndMode, scaleFactor, Window{-30, 16});
}

MoxStatus MOX_CALL moxsDiv_Round_16s_ISfs(const Mox16s* src, Mox16s* srcDst, int len,
                                          MoxRoundMode rndMode, int scaleFactor) {
  return roundedQuotients(src, srcDst, srcDst, len, rndMode, scaleFactor, Window{-30, 16});
}

MoxStatus MOX_CALL moxsDivC_8u_Sfs(const Mox8u* src, Mox8u val, Mox8u* dst, int len,
                                   int scaleFactor) {
  return quotientsBy8u(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsDivC_8u_ISfs(Mox8u val, Mox8u* srcDst, int len, int scaleFactor) {
  return quotientsBy8u(srcDst, val, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsDivC_16u_Sfs(const Mox16u* src, Mox16u val, Mox16u* dst, int len,
                                    int scaleFactor) {
  return quotientsBy16u(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsDivC_16u_ISfs(Mox16u val, Mox16u* srcDst, int len, int scaleFactor) {
  return quotientsBy16u(srcDst, val, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsDivC_16s_Sfs(const Mox16s* src, Mox16s val, Mox16s* dst, int len,
                                    int scaleFactor) {
  return quotientsByFactor(src, val, dst, len, scaleFactor, k16s);
}

MoxStatus MOX_CALL moxsDivC_16s_ISfs(Mox16s val, Mox16s* srcDst, int len, int scaleFactor) {
  return quotientsByFactor(srcDst, val, srcDst, len, scaleFactor, k16s);
}

MoxStatus MOX_CALL moxsDivC_16sc_Sfs(const Mox16sc* src, Mox16sc val, Mox16sc* dst, int len,
                                     int scaleFactor) {
  return quotientsBy16sc(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsDivC_16sc_ISfs(Mox16sc val, Mox16sc* srcDst, int len, int scaleFactor) {
  return quotientsBy16sc(srcDst, val, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsDivC_64s_ISfs(Mox64s val, Mox64s* srcDst, Mox32u len, int scaleFactor) {
  if (const auto error = checkExtended(srcDst, len)) return error;
  // Taken before the reciprocal, which would be infinite and turn zero elements into NaN. Each
  // element is replaced by the bound of its sign, with 0 kept, and the call ends in a warning, not
  // in the error the other constant divisors give.
  if (val == 0) {
    const auto bySign = [](auto x) {
      using V = decltype(x);
      return select(x > Mox64s{0}, V(highestOf<Mox64s>),
                    select(x < Mox64s{0}, V(lowestOf<Mox64s>), V(Mox64s{0})));
    };
    map(srcDst, len, bySign, srcDst);
    return moxStatusWarnDivByZero;
  }
  const int shift = limitedExtendedScale(scaleFactor);
  // One factor, 1 / (val * 2^shift), serves the whole array: val = 4 with shift 1 multiplies by
  // 1/8. For a val such as 3 the factor is itself rounded to long double before it multiplies.
  multiplyExtended(srcDst, len,
                   [=] { return 1.0L / std::ldexp(static_cast<long double>(val), shift); });
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsDivCRev_16u(const Mox16u* src, Mox16u val, Mox16u* dst, int len) {
  return reversedQuotients(src, val, dst, len);
}

MoxStatus MOX_CALL moxsDivCRev_16u_I(Mox16u val, Mox16u* srcDst, int len) {
  return reversedQuotients(srcDst, val, srcDst, len);
}
