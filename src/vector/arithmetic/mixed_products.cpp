// Products whose operands, results or rounding differ from the scale-factor rule's: through
// floating point, into another type, in the x87 format, or keeping the low word.
#include "mox/multiply.h"

#include <cmath>

#include "frame/fp_control.h"
#include "kernels/vec_convert.h"
#include "vector/arithmetic/extended_products.h"
#include "vector/arithmetic/fills.h"
#include "vector/arithmetic/integer_products.h"

using namespace mox;

namespace {

// src1[i] * src2[i] * 2^-scaleFactor in double precision under round to nearest: each product of
// 2^53 or more rounds to 53 bits before it rounds to an integer.
MoxStatus productThroughDouble(const Mox32s* src1, const Mox32s* src2, Mox32s* dst, int len,
                               int scaleFactor) {
  if (const auto error = checkArrays(len, src1, src2, dst)) return error;
  if (scaleFactor > 62) {
    fillZeros(dst, len);
    return moxStatusOk;
  }
  // From 2^32 on, every product but 0 saturates by its sign.
  const double factor = powerOfTwo<double>(-std::max(scaleFactor, -32));
  withRounding(mxcsr::kNearest, [=] {
    const auto operation = [factor](auto a, auto b) {
      return roundTo<Mox32s>(convert<Mox64f>(a) * factor * convert<Mox64f>(b));
    };
    map(dst, len, operation, src1, src2);
  });
  return moxStatusOk;
}

// The low 32 bits of the 64-bit product shifted by the scale factor: floored, and wrapped.
template <class V>
MOX_INLINE auto lowWord(V a, V b, int scaleFactor) {
  const auto product = multiplyWide(a, b);
  using Wide = std::remove_const_t<decltype(product)>;
  Wide shifted;
  if (scaleFactor > 62)
    shifted = Mox64s{0};
  else if (scaleFactor >= 0)
    shifted = product >> scaleFactor;
  else if (scaleFactor >= -31)
    shifted = product << -scaleFactor;
  else
    shifted = select(product > Mox64s{0}, Wide(highestOf<Mox32s>),
                     select(product < Mox64s{0}, Wide(lowestOf<Mox32s>), Wide(Mox64s{0})));
  return convert<Mox32s>(shifted);
}

bool overlapsApart(const void* dst, const void* src, size_t bytes) {
  const auto d = reinterpret_cast<uintptr_t>(dst), s = reinterpret_cast<uintptr_t>(src);
  return d != s && d < s + bytes && s < d + bytes;
}

}  // namespace

MoxStatus MOX_CALL moxsMul_32s_Sfs(const Mox32s* src1, const Mox32s* src2, Mox32s* dst, int len,
                                   int scaleFactor) {
  return productThroughDouble(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMul_32s_ISfs(const Mox32s* src, Mox32s* srcDst, int len, int scaleFactor) {
  return productThroughDouble(src, srcDst, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMul_Low_32s_Sfs(const Mox32s* src1, const Mox32s* src2, Mox32s* dst, int len,
                                       int scaleFactor) {
  if (const auto error = checkArrays(len, src1, src2, dst)) return error;
  const size_t bytes = sizeof(Mox32s) * len;
  if (overlapsApart(dst, src1, bytes) || overlapsApart(dst, src2, bytes)) {
    // Element by element, in rising order, as the overlap then shows.
    for (int i = 0; i < len; ++i) {
      dst[i] = lowWord(Vec<Mox32s, 4>(src1[i]), Vec<Mox32s, 4>(src2[i]), scaleFactor)[0];
    }
  } else {
    map(
        dst, len, [=](auto a, auto b) { return lowWord(a, b, scaleFactor); }, src1, src2);
  }
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsMul_16s32f(const Mox16s* src1, const Mox16s* src2, Mox32f* dst, int len) {
  if (const auto error = checkArrays(len, src1, src2, dst)) return error;
  map(
      dst, len, [](auto a, auto b) { return convert<Mox32f>(multiplyWide(a, b)); }, src1, src2);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsMulC_32f16s_Sfs(const Mox32f* src, Mox32f val, Mox16s* dst, int len,
                                       int scaleFactor) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  // Scaled under the caller's rounding, before the work sets its own.
  const int shift = std::clamp(scaleFactor, -127, 126);
  const auto scale = [=] { return scaleFactor ? val * powerOfTwo<float>(-shift) : val; };
  const Mox32f factor = runInOrder(scale);
  // With a finite constant, 0 stays 0 even where the scaled factor has overflowed.
  const bool keepZeros = std::isfinite(val);
  withRounding(mxcsr::kNearest, [=] {
    const auto operation = [=](auto x) {
      using V = decltype(x);
      V p = x * factor;
      if (keepZeros) p = select(x == V(0.0f), V(0.0f), p);
      // NaN gives the highest value.
      return roundTo<Mox16s>(max(min(p, V(32767.0f)), V(-32768.0f)));
    };
    map(dst, len, operation, src);
  });
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsMulC_Low_32f16s(const Mox32f* src, Mox32f val, Mox16s* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  // NaN and all beyond the 32-bit range give the lowest value.
  const auto operation = [val](auto x) { return saturate<Mox16s>(detail::roundDirectly(x * val)); };
  map(dst, len, operation, src);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsMulC_64s_ISfs(Mox64s val, Mox64s* srcDst, Mox32u len, int scaleFactor) {
  if (const auto error = checkExtended(srcDst, len)) return error;
  const int shift = limitedExtendedScale(scaleFactor);
  multiplyExtended(srcDst, len, [=] { return std::ldexp(static_cast<long double>(val), -shift); });
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsMulC_64f64s_ISfs(Mox64f val, Mox64s* srcDst, Mox32u len, int scaleFactor) {
  if (const auto error = checkExtended(srcDst, len)) return error;
  const int shift = limitedExtendedScale(scaleFactor);
  multiplyExtended(srcDst, len, [=] { return std::ldexp(static_cast<long double>(val), -shift); });
  return moxStatusOk;
}
