#include "mox/add.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "frame/checks.h"
#include "kernels/complex.h"
#include "kernels/loops.h"
#include "kernels/vec_convert.h"

using namespace mox;

namespace {

template <class T>
MoxStatus checkNormalize(const T* src, const T* dst, int len, bool divisorTooSmall) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  return divisorTooSmall ? moxStatusDivByZero : moxStatusOk;
}

// A divisor below the smallest normal value is refused; a NaN one passes.
template <class Part>
bool belowNormal(Part divisor) {
  return std::fabs(divisor) < std::numeric_limits<Part>::min();
}

// (x - sub) * rcp in double for the elements after the last whole block. Where the difference
// overflows, it is taken at half scale, as a wider exponent would keep it, and rounded to double
// only with the product.
Mox64f tailElement(Mox64f x, Mox64f sub, Mox64f rcp) {
  const Mox64f difference = x - sub;
  if (!std::isinf(difference) || std::isinf(x) || std::isinf(sub)) return difference * rcp;
  return (x * 0.5 - sub * 0.5) * rcp * 2.0;
}

// Blocks of Block elements from the start compute in the element's precision; with TailInDouble
// the rest computes in double and is rounded once at the end.
template <int Block, bool TailInDouble, class T, class Part>
void normalize(const T* src, T* dst, size_t len, T sub, Part rcp, Mox64f tailRcp) {
  const size_t whole = TailInDouble ? len - len % Block : len;
  constexpr int kStep = defaultStep<T>;
  const auto subtrahend = broadcast<VecOf<T, kStep>>(sub);
  map<kStep>(
      dst, whole, [=](auto x) { return (x - subtrahend) * rcp; }, src);
  // One part at a time, through memcpy, since the parts may lie at any byte address.
  for (size_t i = whole * partCount<T>; i < len * partCount<T>; ++i) {
    Part x;
    std::memcpy(&x, partsOf(src) + i, sizeof x);
    const Part result = Part(tailElement(x, partsOf(&sub)[i % partCount<T>], tailRcp));
    std::memcpy(partsOf(dst) + i, &result, sizeof result);
  }
}

// The factor 2^-scaleFactor, with the factor clamped to -127..127: +0 from 127 on, 2^127 from
// -127 down.
Mox32f scaleOf(int scaleFactor) {
  const int m = std::clamp(scaleFactor, -127, 127);
  const Mox32u one = 0x3F800000;
  return std::bit_cast<Mox32f>(m >= 0 ? one - (Mox32u(m) << 23) : one + (Mox32u(-m) << 23));
}

// (x - sub) times the single-precision reciprocal of vDiv, times the factor, converted in the
// caller's rounding mode and saturated.
template <class T>
MoxStatus normalizeScaled(const T* src, T* dst, int len, T sub, int vDiv, int scaleFactor) {
  if (const auto error = checkNormalize(src, dst, len, vDiv == 0)) return error;
  const Mox32f rcp = 1.0f / static_cast<Mox32f>(vDiv), factor = scaleOf(scaleFactor);
  constexpr int kStep = defaultStep<T>;
  const auto subtrahend = convert<Mox32s>(broadcast<VecOf<T, kStep>>(sub));
  map<kStep>(
      dst, len,
      [=](auto x) {
        const auto difference = convert<Mox32f>(convert<Mox32s>(x) - subtrahend);
        return roundTo<Mox16s>(difference * rcp * factor);
      },
      src);
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsNormalize_32f(const Mox32f* src, Mox32f* dst, int len, Mox32f vSub,
                                     Mox32f vDiv) {
  if (const auto error = checkNormalize(src, dst, len, belowNormal(vDiv))) return error;
  normalize<8, true>(src, dst, len, vSub, 1.0f / vDiv, 1.0 / Mox64f{vDiv});
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsNormalize_32fc(const Mox32fc* src, Mox32fc* dst, int len, Mox32fc vSub,
                                      Mox32f vDiv) {
  if (const auto error = checkNormalize(src, dst, len, belowNormal(vDiv))) return error;
  normalize<8, false>(src, dst, len, vSub, 1.0f / vDiv, 0.0);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsNormalize_64f(const Mox64f* src, Mox64f* dst, int len, Mox64f vSub,
                                     Mox64f vDiv) {
  if (const auto error = checkNormalize(src, dst, len, belowNormal(vDiv))) return error;
  const Mox64f rcp = 1.0 / vDiv;
  normalize<16, true>(src, dst, len, vSub, rcp, rcp);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsNormalize_64fc(const Mox64fc* src, Mox64fc* dst, int len, Mox64fc vSub,
                                      Mox64f vDiv) {
  if (const auto error = checkNormalize(src, dst, len, belowNormal(vDiv))) return error;
  const Mox64f rcp = 1.0 / vDiv;
  normalize<8, true>(src, dst, len, vSub, rcp, rcp);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsNormalize_16s_Sfs(const Mox16s* src, Mox16s* dst, int len, Mox16s vSub,
                                         int vDiv, int scaleFactor) {
  return normalizeScaled(src, dst, len, vSub, vDiv, scaleFactor);
}

MoxStatus MOX_CALL moxsNormalize_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int len, Mox16sc vSub,
                                          int vDiv, int scaleFactor) {
  return normalizeScaled(src, dst, len, vSub, vDiv, scaleFactor);
}
