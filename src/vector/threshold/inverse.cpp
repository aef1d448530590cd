// Inverting thresholds: the reciprocal of every element after small magnitudes are raised to a
// level. Single-precision and complex quotients are true divisions, in a wider type for complex
// elements, so that they hold over the whole range; double-precision ones share a division among
// four elements.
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

// The double-precision kernel: one division shared by the four elements of a chain. A group of 8
// holds the chains of its positions 0, 2, 4, 6 and 1, 3, 5, 7; with a, b, c, d a chain's
// operands, inv = 1 / ((a b) (c d)), h1 = (c d) inv and h2 = (a b) inv, and 1/a = b h1,
// 1/b = a h1, 1/c = d h2, 1/d = c h2. Of the 1 to 7 elements after the groups, a positive level
// shares one division between the two elements of each chain of a piece of 4 (positions 0, 2 and
// 1, 3: inv = 1 / (a b), 1/a = b inv, 1/b = a inv) and divides the rest; a zero level divides
// them all. A group or piece with a chain whose inv is 0 or not finite, or whose h is not finite
// (an infinite, NaN or zero element, or a product beyond the double range), is divided element
// by element. Groups count from the first element, wherever the arrays lie.
template <bool kZeroLevel>
struct ChainedReciprocals {
  using V = Vec<Mox64f, 4>;

  // Returns whether an element that was divided exactly was zero, with a zero level.
  static bool run(const Mox64f* src, Mox64f* dst, size_t len, Mox64f level) {
    bool metZero = false;
    size_t i = 0;
    for (; len - i >= 16; i += 16) {
      const V x0 = clamped(V::load(src + i), level), x1 = clamped(V::load(src + i + 4), level);
      const V y0 = clamped(V::load(src + i + 8), level), y1 = clamped(V::load(src + i + 12), level);
      V rx0, rx1, ry0, ry1;
      const unsigned bad = groups(x0, x1, y0, y1, rx0, rx1, ry0, ry1);
      if (bad & 3) [[unlikely]]
        divide(x0, x1, rx0, rx1, metZero);
      if (bad & 12) [[unlikely]]
        divide(y0, y1, ry0, ry1, metZero);
      rx0.store(dst + i), rx1.store(dst + i + 4), ry0.store(dst + i + 8), ry1.store(dst + i + 12);
    }
    if (len - i >= 8) {
      const V x0 = clamped(V::load(src + i), level), x1 = clamped(V::load(src + i + 4), level);
      V rx0, rx1, unused0, unused1;
      if (groups(x0, x1, x0, x1, rx0, rx1, unused0, unused1) & 3) divide(x0, x1, rx0, rx1, metZero);
      rx0.store(dst + i), rx1.store(dst + i + 4);
      i += 8;
    }
    if (!kZeroLevel && len - i >= 4) {
      const V x = clamped(V::load(src + i), level);
      // Chains (0, 2) and (1, 3).
      const V swapped = swapHalves(x);
      const V inv = V(1.0) / (x * swapped);
      V r = swapped * inv;
      if (any(~finiteNonZero(inv))) r = V(1.0) / x;
      r.store(dst + i);
      i += 4;
    }
    for (; i < len; ++i) {
      const Mox64f x = clamped(src[i], level);
      metZero |= kZeroLevel && x == 0;
      dst[i] = 1.0 / x;
    }
    return metZero;
  }

  // The operand of an element: itself at a zero level, else |x| > level ? |x| : level (so the
  // level for a NaN) with the sign of x.
  template <class T>
  MOX_INLINE static T clamped(T x, Mox64f level) {
    if constexpr (kZeroLevel)
      return x;
    else if constexpr (Vector<T>)
      return max(abs(x), level) | (x & T(-0.0));
    else
      return copySign(max(abs(x), level), x);
  }

  MOX_INLINE static V swapHalves(V x) { return _mm256_permute2f128_pd(x, x, 1); }

  // Lanes whose value is finite and not zero.
  MOX_INLINE static V finiteNonZero(V v) { return (abs(v) < V(INFINITY)) & (v != V(0.0)); }

  // The shared divisions of two groups (x0 x1) and (y0 y1); bits 0-1 of the result flag the
  // chains of the first group that cannot serve, bits 2-3 those of the second.
  MOX_INLINE static unsigned groups(V x0, V x1, V y0, V y1, V& rx0, V& rx1, V& ry0, V& ry1) {
    const V a = lowHalves(x0, y0), b = highHalves(x0, y0), c = lowHalves(x1, y1),
            d = highHalves(x1, y1);
    const V ab = a * b, cd = c * d;
    const V inv = V(1.0) / (ab * cd);
    const V h1 = cd * inv, h2 = ab * inv;
    const V ra = b * h1, rb = a * h1, rc = d * h2, rd = c * h2;
    rx0 = lowHalves(ra, rb), ry0 = highHalves(ra, rb);
    rx1 = lowHalves(rc, rd), ry1 = highHalves(rc, rd);
    // An inv that is infinite or a NaN makes an h so; a sum beyond the range only divides.
    const V ok = (abs(h1) + abs(h2) < V(INFINITY)) & (inv != V(0.0));
    return ~topBits(ok) & 15;
  }

  static void divide(V x0, V x1, V& r0, V& r1, bool& metZero) {
    r0 = V(1.0) / x0, r1 = V(1.0) / x1;
    if (kZeroLevel) metZero |= any((x0 == V(0.0)) | (x1 == V(0.0)));
  }
};

// The floating-point environment of the double-precision kernel: the five exceptions other than
// the precision one masked, loaded with the flags and denormals-are-zero cleared where one was
// unmasked. On return the entry word comes back, with denormals-are-zero cleared, where anything
// but the precision flag and denormals-are-zero changed; otherwise a precision flag raised inside
// stays.
MoxStatus invertDoubles(const Mox64f* src, Mox64f* dst, int len, Mox64f level) {
  if (const auto error = checkLevel(src, dst, len, level)) return error;
  constexpr uint32_t kMasks = 0x0F80, kPrecisionFlag = 0x0020;
  const uint32_t entry = ownGetMxcsr();
  if ((entry & kMasks) != kMasks)
    ownRestoreMxcsr((entry | kMasks) & ~(mxcsr::kFlags | mxcsr::kDenormalsAreZero));
  // A level that compares equal to zero, of either sign, is a plain reciprocal.
  const auto work = [&] {
    return level == 0 ? ChainedReciprocals<true>::run(src, dst, size_t(len), level)
                      : ChainedReciprocals<false>::run(src, dst, size_t(len), level);
  };
  const bool metZero = runInOrder(work);
  const uint32_t left = ownGetMxcsr();
  if ((left ^ entry) & ~(kPrecisionFlag | mxcsr::kDenormalsAreZero))
    ownRestoreMxcsr(entry & ~mxcsr::kDenormalsAreZero);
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
  return invertDoubles(src, dst, len, level);
}

MoxStatus MOX_CALL moxsThreshold_LTInv_64f_I(Mox64f* srcDst, int len, Mox64f level) {
  return invertDoubles(srcDst, srcDst, len, level);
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
