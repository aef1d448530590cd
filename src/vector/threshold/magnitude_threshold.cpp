// Thresholds of complex elements by magnitude: an element beyond the level takes the level's
// magnitude in its own direction.
#include <bit>
#include <cmath>
#include <limits>

#include "frame/checks.h"
#include "kernels/complex.h"
#include "kernels/loops.h"
#include "kernels/vec_convert.h"
#include "mox/threshold.h"

using namespace mox;

namespace {

// What a 16-bit product gains before it is truncated, so that one within a hair of a whole number
// counts as that number: a trace when scaling down, nearly one when scaling up.
constexpr double kNudgeDown = std::bit_cast<double>(0x3dab7cdfd9d7bdbbull);
constexpr double kNudgeUp = std::bit_cast<double>(0x3fefffff'fffa4190ull);

// The 16-bit part scaled by r toward the level's side: down for Greater, up for Less, where a
// product within a hair of a whole number counts as that number.
Mox16s scaledPart(Mox16s part, double r, bool greater) {
  const double nudge = greater ? kNudgeDown : kNudgeUp;
  const double product = std::abs(double(part)) * r;
  const double whole = std::min(std::trunc(product + nudge), 32767.0);
  return static_cast<Mox16s>(part < 0 ? -whole : whole);
}

Mox16sc atLevel(Mox16sc z, Mox16s level, bool greater) {
  const int64_t square = int64_t{level} * level, m = int64_t{z.re} * z.re + int64_t{z.im} * z.im;
  if (greater ? !(m > square) : !(m < square)) return z;
  if (m == 0) return {level, 0};
  const double r = std::sqrt(double(square) / double(m));
  return {scaledPart(z.re, r, greater), scaledPart(z.im, r, greater)};
}

// Selection in the element's own precision, m against level^2 both rounded; the new element is
// level * z / |z|, which for single precision is formed in double precision.
template <class C>
C atLevel(C z, PartOf<C> level, bool greater) {
  using T = PartOf<C>;
  const T square = level * level;
  const T re2 = z.re * z.re, im2 = z.im * z.im;
  const T m = re2 + im2;
  if (greater ? !(square < m) : square <= m) return z;
  if constexpr (sizeof(T) == 4) {
    const double exact = double(z.re) * z.re + double(z.im) * z.im;
    if (exact == 0) return {level, z.im};
    const double factor = level / std::sqrt(exact);
    return {T(z.re * factor), T(z.im * factor)};
  } else {
    if (m == 0) return {level, 0.0};
    const T quotient = square / m;
    // Where m, level^2 or their quotient leaves the normal range the factor loses the element's
    // magnitude, so a finite element is divided by its own |z|.
    if (!(std::isnormal(quotient) && std::isnormal(m) && std::isnormal(square)) &&
        std::isfinite(z.re) && std::isfinite(z.im)) {
      const T magnitude = std::hypot(z.re, z.im);
      return {z.re / magnitude * level, z.im / magnitude * level};
    }
    const T factor = std::sqrt(quotient);
    return {z.re * factor, z.im * factor};
  }
}

// Bit j tells whether element j is beyond the level, as atLevel decides it.
template <class C>
unsigned chosenOfFour(const C* src, PartOf<C> level, bool greater) {
  using T = PartOf<C>;
  const auto z = loadElements<4>(src);
  if constexpr (isFloat<T>) {
    const T square = level * level;
    const auto parts = deinterleave(z);
    const auto m = parts.re * parts.re + parts.im * parts.im;
    return topBits(greater ? m > square : ~(m >= square));
  } else {
    const Mox32u square = Mox32u(level) * Mox32u(level);
    const auto m = bitCast<Mox32u>(multiplyAddPairs(z, z));
    return topBits(greater ? m > square : m < square);
  }
}

// Whether any of the four lanes of `chosen` is in the mask `unusual`.
template <class V, class W>
bool anyChosenIn(V chosen, W unusual) {
  return (topBits(chosen) & topBits(unusual)) != 0;
}

template <class V>
V isNormal(V value) {
  using T = LaneOf<V>;
  const V magnitude = abs(value);
  return (magnitude >= std::numeric_limits<T>::min()) &
         (magnitude <= std::numeric_limits<T>::max());
}

// atLevel for four elements at once, those beyond the level changed and the others kept, where
// every chosen element takes the ordinary road of atLevel: false, with nothing written, where one
// would not.
template <class C>
bool fourAtLevel(const C* src, C* dst, PartOf<C> level, bool greater) {
  using T = PartOf<C>;
  const auto z = loadElements<4>(src);
  if constexpr (std::is_same_v<T, Mox16s>) {
    const Vec<Mox32s, 4> square = Mox32s(level) * Mox32s(level);
    const auto m = bitCast<Mox32u>(multiplyAddPairs(z, z));
    const auto chosen = bitCast<Mox32s>(greater ? m > Mox32u(square[0]) : m < Mox32u(square[0]));
    if (anyChosenIn(chosen, m == 0u)) return false;
    // m reaches 2^31, which is negative as a Mox32s.
    const auto wrapped = convert<double>(bitCast<Mox32s>(m));
    const auto exactM = wrapped + (Vec<double, 4>(4294967296.0) & (wrapped < 0.0));
    const auto r = sqrt(convert<double>(square) / exactM);
    const auto parts = convert<double>(convert<Mox32s>(z));
    const auto product = abs(parts) * interleave(r, r);
    const auto whole =
        min(round<Rounding::TowardZero>(product + (greater ? kNudgeDown : kNudgeUp)), 32767.0);
    const auto scaled = convert<Mox16s>(convert<Mox32s>(copySign(whole, parts)));
    select(bitCast<Mox16s>(chosen), scaled, z).store(partsOf(dst));
  } else {
    const auto parts = deinterleave(z);
    const T square = level * level;
    const auto m = parts.re * parts.re + parts.im * parts.im;
    const auto chosen = greater ? m > square : ~(m >= square);
    if constexpr (sizeof(T) == 4) {
      const Complex<Vec<double, 4>> wide = {convert<double>(parts.re), convert<double>(parts.im)};
      const auto exact = wide.re * wide.re + wide.im * wide.im;
      if (anyChosenIn(chosen, exact == 0.0)) return false;
      const auto factor = Vec<double, 4>(double(level)) / sqrt(exact);
      const Complex<Vec<T, 4>> narrow = {convert<T>(wide.re * factor),
                                         convert<T>(wide.im * factor)};
      select(interleave(chosen, chosen), interleave(narrow), z).store(partsOf(dst));
    } else {
      if (!std::isnormal(square)) return false;
      const auto quotient = square / m;
      if (anyChosenIn(chosen, ~(isNormal(quotient) & isNormal(m)))) return false;
      const auto factor = sqrt(quotient);
      select(interleave(chosen, chosen), interleave(parts * factor), z).store(partsOf(dst));
    }
  }
  return true;
}

template <class C>
MoxStatus byMagnitude(const C* src, C* dst, int len, PartOf<C> level, int relOp) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  if (relOp != moxRelLess && relOp != moxRelGreater) return moxStatusBadArgument;
  if (0 > level) return moxStatusNegativeLevel;
  const bool greater = relOp == moxRelGreater;
  if (level == 0) {
    // Every magnitude is at least 0: Greater zeroes everything, Less changes nothing.
    if (greater)
      map(
          dst, len, [](auto z) { return decltype(z)(0); }, src);
    else if (src != dst)
      map(
          dst, len, [](auto z) { return z; }, src);
    return moxStatusOk;
  }
  // Groups of four are tested at once, and only their chosen elements are worked on.
  int i = 0;
  for (; len - i >= 4; i += 4) {
    const unsigned chosen = chosenOfFour(src + i, level, greater);
    if (chosen == 0) {
      if (src != dst) loadElements<4>(src + i).store(partsOf(dst + i));
      continue;
    }
    if (fourAtLevel(src + i, dst + i, level, greater)) continue;
    for (int j = 0; j < 4; ++j) {
      if (chosen >> j & 1)
        dst[i + j] = atLevel(src[i + j], level, greater);
      else if (src != dst)
        dst[i + j] = src[i + j];
    }
  }
  for (; i < len; ++i) dst[i] = atLevel(src[i], level, greater);
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsThreshold_16sc(const Mox16sc* src, Mox16sc* dst, int len, Mox16s level,
                                      MoxRelation relOp) {
  return byMagnitude(src, dst, len, level, relOp);
}

MoxStatus MOX_CALL moxsThreshold_16sc_I(Mox16sc* srcDst, int len, Mox16s level, MoxRelation relOp) {
  return byMagnitude(srcDst, srcDst, len, level, relOp);
}

MoxStatus MOX_CALL moxsThreshold_32fc(const Mox32fc* src, Mox32fc* dst, int len, Mox32f level,
                                      MoxRelation relOp) {
  return byMagnitude(src, dst, len, level, relOp);
}

MoxStatus MOX_CALL moxsThreshold_32fc_I(Mox32fc* srcDst, int len, Mox32f level, MoxRelation relOp) {
  return byMagnitude(srcDst, srcDst, len, level, relOp);
}

MoxStatus MOX_CALL moxsThreshold_64fc(const Mox64fc* src, Mox64fc* dst, int len, Mox64f level,
                                      MoxRelation relOp) {
  return byMagnitude(src, dst, len, level, relOp);
}

MoxStatus MOX_CALL moxsThreshold_64fc_I(Mox64fc* srcDst, int len, Mox64f level, MoxRelation relOp) {
  return byMagnitude(srcDst, srcDst, len, level, relOp);
}

MoxStatus MOX_CALL moxsThreshold_LT_16sc(const Mox16sc* src, Mox16sc* dst, int len, Mox16s level) {
  return byMagnitude(src, dst, len, level, moxRelLess);
}

MoxStatus MOX_CALL moxsThreshold_LT_16sc_I(Mox16sc* srcDst, int len, Mox16s level) {
  return byMagnitude(srcDst, srcDst, len, level, moxRelLess);
}

MoxStatus MOX_CALL moxsThreshold_LT_32fc(const Mox32fc* src, Mox32fc* dst, int len, Mox32f level) {
  return byMagnitude(src, dst, len, level, moxRelLess);
}

MoxStatus MOX_CALL moxsThreshold_LT_32fc_I(Mox32fc* srcDst, int len, Mox32f level) {
  return byMagnitude(srcDst, srcDst, len, level, moxRelLess);
}

MoxStatus MOX_CALL moxsThreshold_LT_64fc(const Mox64fc* src, Mox64fc* dst, int len, Mox64f level) {
  return byMagnitude(src, dst, len, level, moxRelLess);
}

MoxStatus MOX_CALL moxsThreshold_LT_64fc_I(Mox64fc* srcDst, int len, Mox64f level) {
  return byMagnitude(srcDst, srcDst, len, level, moxRelLess);
}

MoxStatus MOX_CALL moxsThreshold_GT_16sc(const Mox16sc* src, Mox16sc* dst, int len, Mox16s level) {
  return byMagnitude(src, dst, len, level, moxRelGreater);
}

MoxStatus MOX_CALL moxsThreshold_GT_16sc_I(Mox16sc* srcDst, int len, Mox16s level) {
  return byMagnitude(srcDst, srcDst, len, level, moxRelGreater);
}

MoxStatus MOX_CALL moxsThreshold_GT_32fc(const Mox32fc* src, Mox32fc* dst, int len, Mox32f level) {
  return byMagnitude(src, dst, len, level, moxRelGreater);
}

MoxStatus MOX_CALL moxsThreshold_GT_32fc_I(Mox32fc* srcDst, int len, Mox32f level) {
  return byMagnitude(srcDst, srcDst, len, level, moxRelGreater);
}

MoxStatus MOX_CALL moxsThreshold_GT_64fc(const Mox64fc* src, Mox64fc* dst, int len, Mox64f level) {
  return byMagnitude(src, dst, len, level, moxRelGreater);
}

MoxStatus MOX_CALL moxsThreshold_GT_64fc_I(Mox64fc* srcDst, int len, Mox64f level) {
  return byMagnitude(srcDst, srcDst, len, level, moxRelGreater);
}
