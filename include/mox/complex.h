/** Complex values: conjugates, planes, reversal and the products of packed real spectra.
 *
 *  A packed spectrum of a real signal of length len holds, in len values of the real type:
 *    Pack  R0, R1, I1, R2, I2, ..., and for even len the real bin R(len/2) last;
 *    Perm  R0, then for even len R(len/2), then R1, I1, R2, I2, ...; for odd len as Pack;
 *    CCS   the len/2 + 1 complex bins 0 .. len/2, each as stored.
 *  Bin k of the whole spectrum is the conjugate of bin len - k. */
#ifndef MOX_COMPLEX_H
#define MOX_COMPLEX_H

#include "mox/status.h"
#include "mox/types.h"

/** dst[i] = conj(src[i]). 16sc negates im with saturation (-32768 gives 32767); the float forms
 *  flip the sign bit of im and nothing else. dst may be src. */
MOX_API MoxStatus MOX_CALL moxsConj_16sc(const Mox16sc* src, Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConj_32fc(const Mox32fc* src, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConj_64fc(const Mox64fc* src, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConj_16sc_I(Mox16sc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsConj_32fc_I(Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsConj_64fc_I(Mox64fc* srcDst, int len);

/** dst[i] = conj(src[len - 1 - i]). src and dst must not overlap. */
MOX_API MoxStatus MOX_CALL moxsConjFlip_16sc(const Mox16sc* src, Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConjFlip_32fc(const Mox32fc* src, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConjFlip_64fc(const Mox64fc* src, Mox64fc* dst, int len);

/** The whole spectrum, len complex bins, from a packed one of a signal of length len. The imaginary
 *  parts of the real bins are written as 0 (Pack, Perm) or copied as stored (CCS). The in-place
 *  forms find the packed values at the start of srcDst, which holds len complex elements.
 *  ConjPack and ConjPerm with src equal to dst run the in-place form first, so that two null
 *  pointers give its moxStatusNullPointer; ConjCcs with src equal to dst works too. */
MOX_API MoxStatus MOX_CALL moxsConjPack_16sc(const Mox16s* src, Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConjPack_32fc(const Mox32f* src, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConjPack_64fc(const Mox64f* src, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConjPack_16sc_I(Mox16sc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsConjPack_32fc_I(Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsConjPack_64fc_I(Mox64fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsConjPerm_16sc(const Mox16s* src, Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConjPerm_32fc(const Mox32f* src, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConjPerm_64fc(const Mox64f* src, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConjPerm_16sc_I(Mox16sc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsConjPerm_32fc_I(Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsConjPerm_64fc_I(Mox64fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsConjCcs_16sc(const Mox16sc* src, Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConjCcs_32fc(const Mox32fc* src, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConjCcs_64fc(const Mox64fc* src, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConjCcs_16sc_I(Mox16sc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsConjCcs_32fc_I(Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsConjCcs_64fc_I(Mox64fc* srcDst, int len);

/** One part of every element, bit for bit. CplxToReal writes dstRe wholly, then dstIm. */
MOX_API MoxStatus MOX_CALL moxsReal_16sc(const Mox16sc* src, Mox16s* dstRe, int len);
MOX_API MoxStatus MOX_CALL moxsReal_32fc(const Mox32fc* src, Mox32f* dstRe, int len);
MOX_API MoxStatus MOX_CALL moxsReal_64fc(const Mox64fc* src, Mox64f* dstRe, int len);
MOX_API MoxStatus MOX_CALL moxsImag_16sc(const Mox16sc* src, Mox16s* dstIm, int len);
MOX_API MoxStatus MOX_CALL moxsImag_32fc(const Mox32fc* src, Mox32f* dstIm, int len);
MOX_API MoxStatus MOX_CALL moxsImag_64fc(const Mox64fc* src, Mox64f* dstIm, int len);
MOX_API MoxStatus MOX_CALL moxsCplxToReal_16sc(const Mox16sc* src, Mox16s* dstRe, Mox16s* dstIm,
                                               int len);
MOX_API MoxStatus MOX_CALL moxsCplxToReal_32fc(const Mox32fc* src, Mox32f* dstRe, Mox32f* dstIm,
                                               int len);
MOX_API MoxStatus MOX_CALL moxsCplxToReal_64fc(const Mox64fc* src, Mox64f* dstRe, Mox64f* dstIm,
                                               int len);

/** dst[i] = (srcRe[i], srcIm[i]); a null plane gives zeros (all bits clear). Checks: dst null,
 *  then len, then both planes null (moxStatusNullPointer). */
MOX_API MoxStatus MOX_CALL moxsRealToCplx_16s(const Mox16s* srcRe, const Mox16s* srcIm,
                                              Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsRealToCplx_32f(const Mox32f* srcRe, const Mox32f* srcIm,
                                              Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsRealToCplx_64f(const Mox64f* srcRe, const Mox64f* srcIm,
                                              Mox64fc* dst, int len);

/** dst[i] = src[len - 1 - i], whole elements bit for bit; the types only give the element size.
 *  With src equal to dst the in-place form runs, before any check. */
MOX_API MoxStatus MOX_CALL moxsFlip_8u(const Mox8u* src, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsFlip_16u(const Mox16u* src, Mox16u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsFlip_32f(const Mox32f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsFlip_64f(const Mox64f* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsFlip_32fc(const Mox32fc* src, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsFlip_64fc(const Mox64fc* src, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsFlip_8u_I(Mox8u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsFlip_16u_I(Mox16u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsFlip_32f_I(Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsFlip_64f_I(Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsFlip_32fc_I(Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsFlip_64fc_I(Mox64fc* srcDst, int len);

/** Products of two packed spectra of length len, in the same layout: the real bins as reals, the
 *  pairs as complex numbers, (a + ib)(c + id) = (ac - bd) + i(ad + bc), each product and sum
 *  rounded by the caller's mode. dst may be either source: the three-array forms then run the
 *  in-place form first. The in-place forms compute srcDst = src * srcDst; MulPackConj takes
 *  src * conj(srcDst). Null pointers are tested in argument order, before len. */
MOX_API MoxStatus MOX_CALL moxsMulPack_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst,
                                           int len);
MOX_API MoxStatus MOX_CALL moxsMulPack_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* dst,
                                           int len);
MOX_API MoxStatus MOX_CALL moxsMulPerm_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst,
                                           int len);
MOX_API MoxStatus MOX_CALL moxsMulPerm_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* dst,
                                           int len);
MOX_API MoxStatus MOX_CALL moxsMulPack_32f_I(const Mox32f* src, Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMulPack_64f_I(const Mox64f* src, Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMulPerm_32f_I(const Mox32f* src, Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMulPerm_64f_I(const Mox64f* src, Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMulPackConj_32f_I(const Mox32f* src, Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMulPackConj_64f_I(const Mox64f* src, Mox64f* srcDst, int len);

/** The same for 16-bit spectra, from the exact products (an imaginary part of 2^31 counts as
 *  2^31 - 1), times 2^-scaleFactor, rounded toward minus infinity and saturated. */
MOX_API MoxStatus MOX_CALL moxsMulPack_16s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox16s* dst,
                                               int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMulPerm_16s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox16s* dst,
                                               int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMulPack_16s_ISfs(const Mox16s* src, Mox16s* srcDst, int len,
                                                int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMulPerm_16s_ISfs(const Mox16s* src, Mox16s* srcDst, int len,
                                                int scaleFactor);

/** dst[i] = sqrt(re^2 + im^2), from planes (srcRe, srcIm) or complex elements. Null pointers are
 *  tested in argument order, then len. The sum of squares is rounded as the type's arithmetic
 *  rounds it (16s32f: each square and the sum to single precision; 16sc32f: the exact integer sum,
 *  once), and so is the square root. Magnitude_32fc too takes the correctly rounded root of every
 *  element, where a refined reciprocal-root estimate would be allowed: so it never differs from
 *  Magnitude_32f, and an infinite sum gives +infinity, not NaN. The _Sfs forms give the root times
 * 2^-scaleFactor, saturated: 16s and 16sc the exactly rounded value, ties to even; 32sc from double
 * precision, ties to even for scaleFactor above 0 and upward for the others. */
MOX_API MoxStatus MOX_CALL moxsMagnitude_32f(const Mox32f* srcRe, const Mox32f* srcIm, Mox32f* dst,
                                             int len);
MOX_API MoxStatus MOX_CALL moxsMagnitude_64f(const Mox64f* srcRe, const Mox64f* srcIm, Mox64f* dst,
                                             int len);
MOX_API MoxStatus MOX_CALL moxsMagnitude_16s32f(const Mox16s* srcRe, const Mox16s* srcIm,
                                                Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMagnitude_32fc(const Mox32fc* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMagnitude_64fc(const Mox64fc* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMagnitude_16sc32f(const Mox16sc* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMagnitude_16s_Sfs(const Mox16s* srcRe, const Mox16s* srcIm,
                                                 Mox16s* dst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMagnitude_16sc_Sfs(const Mox16sc* src, Mox16s* dst, int len,
                                                  int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMagnitude_32sc_Sfs(const Mox32sc* src, Mox32s* dst, int len,
                                                  int scaleFactor);

/** dst[i] = re^2 + im^2, checked as the magnitudes. Floating-point parts: each square and the sum
 *  rounded in the type; 32fc64f in double precision, where the squares are exact. 16s32f and
 *  16sc32f: the exact sum, rounded once. The 16-bit _Sfs forms give the exact sum times
 *  2^-scaleFactor truncated and saturated. MagSquared_32sc32s_Sfs takes the sum of the rounded
 *  double squares times 2^-scaleFactor, truncated and saturated; for the last len % 4 elements the
 *  sum is formed at the precision of the x87 unit, which is 64 bits on Linux. */
MOX_API MoxStatus MOX_CALL moxsPowerSpectr_32f(const Mox32f* srcRe, const Mox32f* srcIm,
                                               Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsPowerSpectr_64f(const Mox64f* srcRe, const Mox64f* srcIm,
                                               Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsPowerSpectr_16s32f(const Mox16s* srcRe, const Mox16s* srcIm,
                                                  Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsPowerSpectr_16s_Sfs(const Mox16s* srcRe, const Mox16s* srcIm,
                                                   Mox16s* dst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsPowerSpectr_32fc(const Mox32fc* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsPowerSpectr_64fc(const Mox64fc* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsPowerSpectr_16sc32f(const Mox16sc* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsPowerSpectr_16sc_Sfs(const Mox16sc* src, Mox16s* dst, int len,
                                                    int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMagSquared_32fc64f(const Mox32fc* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMagSquared_32sc32s_Sfs(const Mox32sc* src, Mox32s* dst, int len,
                                                      int scaleFactor);

/** magnitude[i] * (cos x, sin x) with x = phase[i], into planes or complex elements. The sine and
 *  cosine come from a reduction by pi and an odd polynomial of the library's own (cos 0 gives
 *  0.99999994 in single and 1.0000000000002465 in double precision); a finite phase from 2^20
 * (single) or 2^31 pi (double) on takes the standard functions. A NaN phase gives NaN parts, an
 * infinite one infinite parts. Null pointers, then len, then the fraction bits are checked
 * (moxStatusBadLength). 16sc and 32sc: x = phase[i] * 2^-phaseFractionBits (0 to 15, or 0 to 31),
 * parts rounded by the caller's mode and saturated. 16sc_Sfs: the standard cos and sin in double
 * precision, the magnitude times 2^-magnitudeScaleFactor and the phase times 2^-phaseScaleFactor
 * (both clamped to
 *  [-31, 31]), parts rounded half away from zero and saturated. */
MOX_API MoxStatus MOX_CALL moxsPolarToCart_32f(const Mox32f* magnitude, const Mox32f* phase,
                                               Mox32f* dstRe, Mox32f* dstIm, int len);
MOX_API MoxStatus MOX_CALL moxsPolarToCart_64f(const Mox64f* magnitude, const Mox64f* phase,
                                               Mox64f* dstRe, Mox64f* dstIm, int len);
MOX_API MoxStatus MOX_CALL moxsPolarToCart_32fc(const Mox32f* magnitude, const Mox32f* phase,
                                                Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsPolarToCart_64fc(const Mox64f* magnitude, const Mox64f* phase,
                                                Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsPolarToCart_16sc(const Mox16s* magnitude, const Mox16s* phase,
                                                int phaseFractionBits, Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsPolarToCart_32sc(const Mox32s* magnitude, const Mox32s* phase,
                                                int phaseFractionBits, Mox32sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsPolarToCart_16sc_Sfs(const Mox16s* magnitude, const Mox16s* phase,
                                                    Mox16sc* dst, int len, int magnitudeScaleFactor,
                                                    int phaseScaleFactor);

/** dst[i] = atan2(im, re) in [-pi, pi], checked as the magnitudes. Rational approximations after
 *  an octant reduction, within a few units in the last place: 32f and 32fc on every element (an
 *  infinite or NaN part gives NaN; (-0, +0) gives pi); 16s32f, 16sc32f, 64f and 64fc in groups of
 *  four, the last len % 4 elements by the true angle at the precision of long double (64f: zero,
 *  infinite and NaN parts as atan2 says, but (+0, -0) gives +0). */
MOX_API MoxStatus MOX_CALL moxsPhase_32f(const Mox32f* srcRe, const Mox32f* srcIm, Mox32f* dst,
                                         int len);
MOX_API MoxStatus MOX_CALL moxsPhase_64f(const Mox64f* srcRe, const Mox64f* srcIm, Mox64f* dst,
                                         int len);
MOX_API MoxStatus MOX_CALL moxsPhase_16s32f(const Mox16s* srcRe, const Mox16s* srcIm, Mox32f* dst,
                                            int len);
MOX_API MoxStatus MOX_CALL moxsPhase_32fc(const Mox32fc* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsPhase_64fc(const Mox64fc* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsPhase_16sc32f(const Mox16sc* src, Mox32f* dst, int len);

/** The angle times 2^-scaleFactor as an integer: at scaleFactor 0 a coarse first-order arctangent
 *  rounded by the caller's mode (its error reaches 0.07 radian; the last len % 4 elements take the
 *  true angle); from 2 on every result is 0; below -28 (16-bit) or -20 (32sc) atan2 times the
 *  factor, rounded half away from zero; between, the approximations above times the factor,
 *  rounded by the caller's mode. Results saturate. */
MOX_API MoxStatus MOX_CALL moxsPhase_16s_Sfs(const Mox16s* srcRe, const Mox16s* srcIm, Mox16s* dst,
                                             int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsPhase_16sc_Sfs(const Mox16sc* src, Mox16s* dst, int len,
                                              int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsPhase_32sc_Sfs(const Mox32sc* src, Mox32s* dst, int len,
                                              int scaleFactor);

/** The magnitudes into dstMagn and the phases into dstPhase, as those functions give them. The
 *  floating-point forms make both calls and return the first error; 16sc_Sfs computes the phases
 *  only when the magnitudes succeeded. */
MOX_API MoxStatus MOX_CALL moxsCartToPolar_32f(const Mox32f* srcRe, const Mox32f* srcIm,
                                               Mox32f* dstMagn, Mox32f* dstPhase, int len);
MOX_API MoxStatus MOX_CALL moxsCartToPolar_64f(const Mox64f* srcRe, const Mox64f* srcIm,
                                               Mox64f* dstMagn, Mox64f* dstPhase, int len);
MOX_API MoxStatus MOX_CALL moxsCartToPolar_32fc(const Mox32fc* src, Mox32f* dstMagn,
                                                Mox32f* dstPhase, int len);
MOX_API MoxStatus MOX_CALL moxsCartToPolar_64fc(const Mox64fc* src, Mox64f* dstMagn,
                                                Mox64f* dstPhase, int len);
MOX_API MoxStatus MOX_CALL moxsCartToPolar_16sc_Sfs(const Mox16sc* src, Mox16s* dstMagn,
                                                    Mox16s* dstPhase, int len, int magnScaleFactor,
                                                    int phaseScaleFactor);

#endif
