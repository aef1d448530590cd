/*
 * Multiplies integer vectors element by element, or a vector by a constant, scales by
 * 2^-scaleFactor, rounds ties to even and saturates to the result type. Each export picks a
 * magnitude bound and passes it with its arguments to product or productByConstant, which choose
 * the lane type for the exact values and hand over to the shared templates. Those check the arrays
 * first and return an error status before anything is written. In-place exports pass srcDst as a
 * source and as the destination, and exports without a scale factor pass 0.
 */
#include "mox/multiply.h"

#include "vector/arithmetic/integer_products.h"

using namespace mox;

namespace {

// The exact products lie in lanes twice as wide as the wider operand, signed where the result is,
// and have magnitudes of at most 2^Bits.
template <int Bits, class Dst, class Src1, class Src2>
MoxStatus product(const Src1* src1, const Src2* src2, Dst* dst, int len, int scaleFactor) {
  using Exact = Wider<
      std::conditional_t<sizeof(PartOf<Src1>) >= sizeof(PartOf<Src2>), PartOf<Src1>, PartOf<Src2>>>;
  using SignedExact =
      std::conditional_t<std::is_signed_v<PartOf<Dst>>, SignedOfSize<sizeof(Exact)>, Exact>;
  // The signedness comes from the result, not the operands. For 16u by 16s the operands are
  // equally wide, so Exact is the unsigned 32-bit type taken from src1; the signed result turns it
  // into 32-bit signed, and 65535 * -1 stays -65535 until it saturates to -32768.
  return scaledProduct<SignedExact, Bits>(src1, src2, dst, len, scaleFactor);
}

// Source, constant and result share T, so the widened part type already has the right sign. Bits
// is not derived from T: each call must name the bound that matches its element type.
template <int Bits, class T>
MoxStatus productByConstant(const T* src, T val, T* dst, int len, int scaleFactor) {
  return scaledProductByConstant<Wider<PartOf<T>>, Bits>(src, val, dst, len, scaleFactor);
}

// Magnitudes: 255^2 < 2^16, 32768^2 = 2^30, 65535^2 < 2^32, 65535 * 32768 < 2^31, and the complex
// parts reach 2^31 or 2^63.
constexpr int k8u = 16, k16s = 30, k16u = 32, k16u16s = 31, k16sc = 31, k32s = 62, k32sc = 63;

}  // namespace

MoxStatus MOX_CALL moxsMul_8u_Sfs(const Mox8u* src1, const Mox8u* src2, Mox8u* dst, int len,
                                  int scaleFactor) {
  // Halves go to the even neighbour: at scale factor 1, 3 * 5 = 15 gives 7.5 and so 8, while 1 * 5
  // gives 2.5 and so 2.
  return product<k8u>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMul_8u_ISfs(const Mox8u* src, Mox8u* srcDst, int len, int scaleFactor) {
  return product<k8u>(src, srcDst, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMul_16s(const Mox16s* src1, const Mox16s* src2, Mox16s* dst, int len) {
  // With scale factor 0 only saturation changes a product: 300 * 200 = 60000 is stored as 32767.
  return product<k16s>(src1, src2, dst, len, 0);
}

MoxStatus MOX_CALL moxsMul_16s_I(const Mox16s* src, Mox16s* srcDst, int len) {
  return product<k16s>(src, srcDst, srcDst, len, 0);
}

MoxStatus MOX_CALL moxsMul_16s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox16s* dst, int len,
                                   int scaleFactor) {
  return product<k16s>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMul_16s_ISfs(const Mox16s* src, Mox16s* srcDst, int len, int scaleFactor) {
  return product<k16s>(src, srcDst, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMul_16u_Sfs(const Mox16u* src1, const Mox16u* src2, Mox16u* dst, int len,
                                   int scaleFactor) {
  // The largest product, 4294836225, needs all 32 bits of an unsigned lane; at scale factor 16 it
  // becomes 65534.
  return product<k16u>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMul_16u_ISfs(const Mox16u* src, Mox16u* srcDst, int len, int scaleFactor) {
  return product<k16u>(src, srcDst, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMul_16u16s_Sfs(const Mox16u* src1, const Mox16s* src2, Mox16s* dst, int len,
                                      int scaleFactor) {
  return product<k16u16s>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMul_16sc_Sfs(const Mox16sc* src1, const Mox16sc* src2, Mox16sc* dst, int len,
                                    int scaleFactor) {
  // Each part is a sum of two products, hence one bit more than for real 16s: (1, 2) * (3, 4)
  // gives (3 - 8, 4 + 6) = (-5, 10).
  return product<k16sc>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMul_16sc_ISfs(const Mox16sc* src, Mox16sc* srcDst, int len,
                                     int scaleFactor) {
  return product<k16sc>(src, srcDst, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMul_32sc_Sfs(const Mox32sc* src1, const Mox32sc* src2, Mox32sc* dst, int len,
                                    int scaleFactor) {
  return product<k32sc>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMul_32sc_ISfs(const Mox32sc* src, Mox32sc* srcDst, int len,
                                     int scaleFactor) {
  return product<k32sc>(src, srcDst, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMul_8u16u(const Mox8u* src1, const Mox8u* src2, Mox16u* dst, int len) {
  // No product saturates here, as 255 * 255 = 65025 fits 16 unsigned bits.
  return product<k8u>(src1, src2, dst, len, 0);
}

MoxStatus MOX_CALL moxsMul_16s32s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox32s* dst, int len,
                                      int scaleFactor) {
  // At scale factor 0 every product fits the result. A negative one can saturate: -32768 * -32768
  // at -1 is 2^31, stored as 2^31 - 1.
  return product<k16s>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMul_32s32sc_Sfs(const Mox32s* src1, const Mox32sc* src2, Mox32sc* dst,
                                       int len, int scaleFactor) {
  // The real factor multiplies both parts and nothing is summed, so the bound is that of one
  // 32-bit product. The real vector must stay the first operand, because exactOf recognises this
  // case by the first having fewer lanes.
  return product<k32s>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMul_32s32sc_ISfs(const Mox32s* src, Mox32sc* srcDst, int len,
                                        int scaleFactor) {
  return product<k32s>(src, srcDst, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMulC_8u_Sfs(const Mox8u* src, Mox8u val, Mox8u* dst, int len,
                                   int scaleFactor) {
  return productByConstant<k8u>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMulC_8u_ISfs(Mox8u val, Mox8u* srcDst, int len, int scaleFactor) {
  return productByConstant<k8u>(srcDst, val, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMulC_16s_I(Mox16s val, Mox16s* srcDst, int len) {
  // The constant 1 leaves the array untouched, since source and destination are the same; 0 fills
  // it with zeros.
  return productByConstant<k16s>(srcDst, val, srcDst, len, 0);
}

MoxStatus MOX_CALL moxsMulC_16s_Sfs(const Mox16s* src, Mox16s val, Mox16s* dst, int len,
                                    int scaleFactor) {
  return productByConstant<k16s>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMulC_16s_ISfs(Mox16s val, Mox16s* srcDst, int len, int scaleFactor) {
  return productByConstant<k16s>(srcDst, val, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMulC_16u_Sfs(const Mox16u* src, Mox16u val, Mox16u* dst, int len,
                                    int scaleFactor) {
  return productByConstant<k16u>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMulC_16u_ISfs(Mox16u val, Mox16u* srcDst, int len, int scaleFactor) {
  return productByConstant<k16u>(srcDst, val, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMulC_32s_Sfs(const Mox32s* src, Mox32s val, Mox32s* dst, int len,
                                    int scaleFactor) {
  // The 64-bit lanes keep products that overflow 32 bits until they are scaled: 100000 * 100000 at
  // scale factor 10 gives 9765625.
  return productByConstant<k32s>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMulC_32s_ISfs(Mox32s val, Mox32s* srcDst, int len, int scaleFactor) {
  return productByConstant<k32s>(srcDst, val, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMulC_16sc_Sfs(const Mox16sc* src, Mox16sc val, Mox16sc* dst, int len,
                                     int scaleFactor) {
  // Complex constants take no shortcut: (0, 0) and (1, 0) go through the full product too.
  return productByConstant<k16sc>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMulC_16sc_ISfs(Mox16sc val, Mox16sc* srcDst, int len, int scaleFactor) {
  return productByConstant<k16sc>(srcDst, val, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMulC_32sc_Sfs(const Mox32sc* src, Mox32sc val, Mox32sc* dst, int len,
                                     int scaleFactor) {
  return productByConstant<k32sc>(src, val, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsMulC_32sc_ISfs(Mox32sc val, Mox32sc* srcDst, int len, int scaleFactor) {
  return productByConstant<k32sc>(srcDst, val, srcDst, len, scaleFactor);
}
