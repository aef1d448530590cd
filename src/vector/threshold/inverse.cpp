// Inverting thresholds: the reciprocal of every element after small magnitudes are raised to a
// level. The quotients are true divisions, in a wider type for complex elements, so that they hold
// over the whole range.
#include <cmath>

#include "frame/checks.h"
#include "frame/fp_control.h"
#include "kernels/complex.h"
#include "kernels/loops.h"
#include "kernels/vec_convert.h"
#include "mox/threshold.h"

using namespace mox;

namespace {

// With every exception masked, so that 1/0 gives an infinity; the caller's MXCSR comes back whole,
// flags included.
template <class Work>
auto withExceptionsMasked(Work work) {
  struct Guard {
    uint32_t saved;
    ~Guard() { ownRestoreMxcsr(saved); }
  };
  const Guard guard{ownSetMxcsrMasked(mxcsr::kExceptionMasks, mxcsr::kExceptionMasks)};
  return runInOrder(work);
}

template <class T>
MoxStatus checkLevel(const T* src, const T* dst, int len, PartOf<T> level) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  return 0 > level ? moxStatusNegativeLevel : moxStatusOk;
}

template <class T>
MoxStatus invertReal(const T* src, T* dst, int len, T level) {
  if (const auto error = checkLevel(src, dst, len, level)) return error;
  // A level of zero, of either sign, is a plain reciprocal.
  bool metZero = false;
  if (level == 0) {
    for (int i = 0; i < len && !metZero; ++i) metZero = src[i] == 0;
  }
  withExceptionsMasked([&] {
    if (level == 0) {
      map(
          dst, len, [](auto x) { return decltype(x)(T(1)) / x; }, src);
    } else {
      // A NaN element counts as below the level.
      map(
          dst, len,
          [=](auto x) {
            using V = decltype(x);
            const V magnitude = abs(x);
            return V(T(1)) / copySign(select(magnitude > level, magnitude, V(level)), x);
          },
          src);
    }
    return 0;
  });
  return metZero ? moxStatusWarnInverseOfZero : moxStatusOk;
}

// 1/z = conj(z) / |z|^2, and below the level conj(z) / (|z| level), in the precision W. Single
// precision compares as its own arithmetic rounds, strictly; double precision counts an element at
// the level as below it.
template <class C, class W>
C invertComplex(C z, PartOf<C> level, bool& metZero) {
  using T = PartOf<C>;
  const W re = z.re, im = z.im, m = re * re + im * im;
  const W negatedIm = W(T(0) - z.im);
  if (level == 0) {
    if (m == 0) {
      metZero = true;
      return {sizeof(T) == 4 ? std::copysign(T(INFINITY), z.re) : T(INFINITY), T(negatedIm)};
    }
    const W s = 1 / m;
    return {T(re * s), T(negatedIm * s)};
  }
  bool below;
  if constexpr (sizeof(T) == 4) {
    const T square = level * level, re2 = z.re * z.re, im2 = z.im * z.im;
    below = !(square <= re2 + im2);
  } else {
    below = !(m > W(level) * level) && !std::isnan(m);
  }
  if (!below) {
    const W s = 1 / m;
    return {T(re * s), sizeof(T) == 4 ? T(negatedIm * s) : T(-s * im)};
  }
  if (m == 0) return {sizeof(T) == 4 ? std::copysign(T(1) / level, z.re) : T(1) / level, T(0)};
  const W s = 1 / (std::sqrt(m) * level);
  return {T(re * s), sizeof(T) == 4 ? T(negatedIm * s) : T(-s * im)};
}

// The same for single precision, four elements at a time in double precision.
struct InvertSingles {
  Mox32f level;
  bool* metZero;

  template <class V>
  MOX_INLINE V operator()(V z) const {
    using W = Vec<Mox64f, V::kLanes / 2>;
    const auto parts = deinterleave(z);
    const W re = convert<Mox64f>(parts.re), im = convert<Mox64f>(parts.im);
    const W negatedIm = convert<Mox64f>(decltype(parts.im)(0.0f) - parts.im);
    const W m = squaredMagnitude(Complex{re, im});
    const W zero = m == 0.0;
    W s = W(1.0) / m;
    W realPart, imaginaryPart;
    if (level == 0) {
      *metZero |= any(zero);
      realPart = select(zero, copySign(W(INFINITY), re), re * s);
      imaginaryPart = select(zero, negatedIm, negatedIm * s);
    } else {
      const Mox32f square = level * level;
      const auto rounded = squaredMagnitude(parts);
      const W below = bitCast<Mox64f>(convert<Mox64s>(bitCast<Mox32s>(~(square <= rounded))));
      s = select(below, W(1.0) / (sqrt(m) * double(level)), s);
      const W onAxis = below & zero;
      realPart = select(onAxis, copySign(W(1.0 / level), re), re * s);
      imaginaryPart = select(onAxis, W(0.0), negatedIm * s);
    }
    return interleave(convert<Mox32f>(realPart), convert<Mox32f>(imaginaryPart));
  }
};

template <class C>
MoxStatus invertComplex(const C* src, C* dst, int len, PartOf<C> level) {
  using W = std::conditional_t<sizeof(PartOf<C>) == 4, Mox64f, long double>;
  if (const auto error = checkLevel(src, dst, len, level)) return error;
  bool metZero = false;
  withExceptionsMasked([&] {
    if constexpr (sizeof(PartOf<C>) == 4)
      map(dst, len, InvertSingles{level, &metZero}, src);
    else
      for (int i = 0; i < len; ++i) dst[i] = invertComplex<C, W>(src[i], level, metZero);
    return 0;
  });
  return metZero ? moxStatusWarnInverseOfZero : moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsThreshold_LTInv_32f(const Mox32f* src, Mox32f* dst, int len, Mox32f level) {
  return invertReal(src, dst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_LTInv_32f_I(Mox32f* srcDst, int len, Mox32f level) {
  return invertReal(srcDst, srcDst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_LTInv_64f(const Mox64f* src, Mox64f* dst, int len, Mox64f level) {
  return invertReal(src, dst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_LTInv_64f_I(Mox64f* srcDst, int len, Mox64f level) {
  return invertReal(srcDst, srcDst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_LTInv_32fc(const Mox32fc* src, Mox32fc* dst, int len,
                                            Mox32f level) {
  return invertComplex(src, dst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_LTInv_32fc_I(Mox32fc* srcDst, int len, Mox32f level) {
  return invertComplex(srcDst, srcDst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_LTInv_64fc(const Mox64fc* src, Mox64fc* dst, int len,
                                            Mox64f level) {
  return invertComplex(src, dst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_LTInv_64fc_I(Mox64fc* srcDst, int len, Mox64f level) {
  return invertComplex(srcDst, srcDst, len, level);
}
