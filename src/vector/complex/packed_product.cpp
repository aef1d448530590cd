// Products of packed real spectra: the real bins as reals, the pairs as complex numbers.
#include "frame/checks.h"
#include "kernels/loops.h"
#include "kernels/rounded_shift.h"
#include "mox/complex.h"
#include "vector/complex/packed_spectrum.h"

using namespace mox;

namespace {

// dst = src1 * src2, or src1 * conj(src2).
template <bool Conjugated>
struct FloatProduct {
  // Conjugated plays no part here, because a real number is its own conjugate.
  template <class V>
  MOX_INLINE V real(V a, V b) const {
    return a * b;
  }
  template <Vector V>
  MOX_INLINE V pairs(V a, V b) const {
    // Only the second factor is conjugated, so the order of the arguments matters: (1+2i) *
    // conj(3+4i) is 11+2i, but swapped it is 11-2i.
    return multiplyInterleaved(a, Conjugated ? conjInterleaved(b) : b);
  }
};

// The exact 32-bit products, scaled toward minus infinity and saturated.
template <class Scale>
struct ScaledProduct {
  Scale scale;

  // Widened before multiplying. Even -32768 * -32768 = 2^30 fits 32 bits.
  MOX_INLINE Mox16s real(Mox16s a, Mox16s b) const { return scale(Mox32s{a} * b); }
  template <Vector V>
  MOX_INLINE V pairs(V a, V b) const {
    // For (1+2i)(3+4i), straight holds 3 and 8 and crossed holds 4 and 6, so the real part is 3 -
    // 8 = -5 and the imaginary part 4 + 6 = 10.
    const auto straight = multiplyWide(a, b), crossed = multiplyWide(a, swapPairs(b));
    // This difference cannot overflow: its extreme is 2^30 + 32768 * 32767 = 2147450880, in either
    // sign.
    const auto re = evenLanes(straight) - oddLanes(straight);
    // Only (-32768, -32768) times itself leaves the range, and wraps to -2^31.
    const auto wrapped = evenLanes(crossed) + oddLanes(crossed);
    // The lowest value is a sure sign of the wrap, since the smallest genuine sum is -2 * 32768 *
    // 32767 = -2147418112. It is replaced by 2^31 - 1, one less than the true sum.
    const auto im =
        select(wrapped == lowestOf<Mox32s>, decltype(wrapped)(highestOf<Mox32s>), wrapped);
    return scale(interleave(re, im));
  }
};

template <PackedLayout Layout, class T, class Product>
MoxStatus multiplyPacked(const T* src1, const T* src2, T* dst, int len, Product product) {
  // Has to precede packedBins, which takes len as an unsigned size.
  if (const auto error = checkArrays(len, src1, src2, dst)) return error;
  using C = ComplexOf<T>;
  // For length 8, Pack has its real bins at 0 and 7 and three pairs from 1, while Perm has them at
  // 0 and 1 and the pairs from 2. Lengths 1 and 2 have no pairs.
  const PackedBins bins = packedBins<Layout>(len);
  dst[0] = product.real(src1[0], src2[0]);
  // Odd lengths have just one real bin, and lastRealBin is 0 for them. Without this test an
  // in-place call would multiply dst[0] a second time.
  if (len % 2 == 0) {
    const size_t k = bins.lastRealBin;
    dst[k] = product.real(src1[k], src2[k]);
  }
  // The offset is added before the cast because firstPair counts real values, not complex ones.
  const auto* a = reinterpret_cast<const C*>(src1 + bins.firstPair);
  const auto* b = reinterpret_cast<const C*>(src2 + bins.firstPair);
  // The pairs share no index with the real bins, so those already written to dst do not disturb
  // the factors when dst is also a source.
  map(
      reinterpret_cast<C*>(dst + bins.firstPair), bins.pairCount,
      [product](auto x, auto y) { return product.pairs(x, y); }, a, b);
  return moxStatusOk;
}

template <PackedLayout Layout, bool Conjugated = false, class T>
MoxStatus multiplyInPlace(const T* src, T* srcDst, int len) {
  // srcDst is the second factor, so the conjugated form yields src * conj(srcDst).
  return multiplyPacked<Layout>(src, srcDst, srcDst, len, FloatProduct<Conjugated>{});
}

// A destination that is a source makes it the in-place form, whose result is the same.
template <PackedLayout Layout, class T>
MoxStatus multiply(const T* src1, const T* src2, T* dst, int len) {
  if (src2 == dst) return multiplyInPlace<Layout>(src1, dst, len);
  // Swapping the factors is allowed because this product is never conjugated.
  if (src1 == dst) return multiplyInPlace<Layout>(src2, dst, len);
  return multiplyPacked<Layout>(src1, src2, dst, len, FloatProduct<false>{});
}

template <PackedLayout Layout>
MoxStatus multiplyScaled(const Mox16s* src1, const Mox16s* src2, Mox16s* dst, int len,
                         int scaleFactor) {
  // From 31 on, every result is 0 or -1.
  return withRoundedScale<Mox16s, Rounding::Down>(scaleFactor, 31, [&](auto scale) {
    // Each type of scale gets its own instantiation. There is no separate in-place path: those
    // callers pass srcDst as both src2 and dst.
    return multiplyPacked<Layout>(src1, src2, dst, len, ScaledProduct<decltype(scale)>{scale});
  });
}

}  // namespace

MoxStatus MOX_CALL moxsMulPack_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst, int len) {
  return multiply<PackedLayout::Pack>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsMulPack_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* dst, int len) {
  return multiply<PackedLayout::Pack>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsMulPerm_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst, int len) {
  return multiply<PackedLayout::Perm>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsMulPerm_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* dst, int len) {
  return multiply<PackedLayout::Perm>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsMulPack_32f_I(const Mox32f* src, Mox32f* srcDst, int len) {
  return multiplyInPlace<PackedLayout::Pack>(src, srcDst, len);
}

MoxStatus MOX_CALL moxsMulPack_64f_I(const Mox64f* src, Mox64f* srcDst, int len) {
  return multiplyInPlace<PackedLayout::Pack>(src, srcDst, len);
}

MoxStatus MOX_CALL moxsMulPerm_32f_I(const Mox32f* src, Mox32f* srcDst, int len) {
  return multiplyInPlace<PackedLayout::Perm>(src, srcDst, len);
}

MoxStatus MOX_CALL moxsMulPerm_64f_I(const Mox64f* src, Mox64f* srcDst, int len) {
  return multiplyInPlace<PackedLayout::Perm>(src, srcDst, len);
}

MoxStatus MOX_CALL moxsMulPackConj_32f_I(const Mox32f* src, Mox32f* srcDst, int len) {
  return multiplyInPlace<PackedLayout::Pack, true>(src, srcDst, len);
}

MoxStatus MOX_CALL moxsMulPackConj_64f_I(const Mox64f* src, Mox64f* srcDst, int len) {
  return multiplyInPlace<PackedLayout::Pack, true>(src, srcDst, len);
}

MoxStatus MOX_CALL moxsMulPack_16s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox16s* dst, int len,
                                       int scaleFactor) {
  return multiplyScaled<PackedLayout::Pack>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMulPerm_16s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox16s* dst, int len,
                                       int scaleFactor) {
  return multiplyScaled<PackedLayout::Perm>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMulPack_16s_ISfs(const Mox16s* src, Mox16s* srcDst, int len,
                                        int scaleFactor) {
  return multiplyScaled<PackedLayout::Pack>(src, srcDst, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMulPerm_16s_ISfs(const Mox16s* src, Mox16s* srcDst, int len,
                                        int scaleFactor) {
  return multiplyScaled<PackedLayout::Perm>(src, srcDst, srcDst, len, scaleFactor);
}
