/** Element-wise multiplication and division.
 *
 *  dst may be the same array as a source; each element is read before its result is stored.
 *  Floating-point results follow the caller's rounding mode and flush-to-zero settings; the
 *  functions that change a control register say so and put it back. */
#ifndef MOX_MULTIPLY_H
#define MOX_MULTIPLY_H

#include "mox/status.h"
#include "mox/types.h"

/* ---- Floating-point products ---------------------------------------------------------------- */

/** dst[i] = src1[i] * src2[i]: one IEEE multiplication in the element precision.
 *  Complex: re = x.re * y.re - x.im * y.im and im = x.re * y.im + x.im * y.re, four rounded
 *  products, then one rounded subtraction and addition; no fused or wider arithmetic, and
 *  infinities get no special care ((inf, 0) times (1, 0) gives (inf, NaN)).
 *  No operand value is special. Errors: moxStatusNullPointer, moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsMul_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsMul_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsMul_32fc(const Mox32fc* src1, const Mox32fc* src2, Mox32fc* dst,
                                        int len);
MOX_API MoxStatus MOX_CALL moxsMul_64fc(const Mox64fc* src1, const Mox64fc* src2, Mox64fc* dst,
                                        int len);
MOX_API MoxStatus MOX_CALL moxsMul_32f_I(const Mox32f* src, Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMul_64f_I(const Mox64f* src, Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMul_32fc_I(const Mox32fc* src, Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMul_64fc_I(const Mox64fc* src, Mox64fc* srcDst, int len);

/** A complex vector times a real one: dst[i].re = src1[i] * src2[i].re and
 *  dst[i].im = src1[i] * src2[i].im, one rounded product each.
 *  Errors: moxStatusNullPointer, moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsMul_32f32fc(const Mox32f* src1, const Mox32fc* src2, Mox32fc* dst,
                                           int len);
MOX_API MoxStatus MOX_CALL moxsMul_32f32fc_I(const Mox32f* src, Mox32fc* srcDst, int len);

/** dst[i] = val * src[i].
 *  Real: one rounded product. A val equal to 1.0 copies the bits (in place: writes nothing); a
 *  val equal to 0.0, of either sign, fills with +0.0 even over infinities and NaNs.
 *  Complex: val is first made w = (val.re + val.im * 0.0, 0.0 + val.im * 1.0), so an infinite or
 *  NaN val.im makes every result NaN; then dst[i] = w * src[i] as for moxsMul_32fc. No val is
 *  special. Errors: moxStatusNullPointer, moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsMulC_32f(const Mox32f* src, Mox32f val, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMulC_64f(const Mox64f* src, Mox64f val, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMulC_32fc(const Mox32fc* src, Mox32fc val, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMulC_64fc(const Mox64fc* src, Mox64fc val, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMulC_32f_I(Mox32f val, Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMulC_64f_I(Mox64f val, Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMulC_32fc_I(Mox32fc val, Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMulC_64fc_I(Mox64fc val, Mox64fc* srcDst, int len);

/* ---- Scaled integer products ---------------------------------------------------------------- */

/** dst[i] = src1[i] * src2[i], or src[i] * val, times 2^-scaleFactor, rounded to nearest with ties
 *  to even and saturated to the type of dst: exactly, for every scaleFactor. The forms without
 *  scaleFactor take 0. Complex products are exact in both parts before the scaling, also where
 *  the imaginary part reaches 2^31 or 2^63. Errors: moxStatusNullPointer, moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsMul_8u_Sfs(const Mox8u* src1, const Mox8u* src2, Mox8u* dst, int len,
                                          int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMul_8u_ISfs(const Mox8u* src, Mox8u* srcDst, int len,
                                           int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMul_16s(const Mox16s* src1, const Mox16s* src2, Mox16s* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsMul_16s_I(const Mox16s* src, Mox16s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMul_16s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox16s* dst,
                                           int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMul_16s_ISfs(const Mox16s* src, Mox16s* srcDst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMul_16u_Sfs(const Mox16u* src1, const Mox16u* src2, Mox16u* dst,
                                           int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMul_16u_ISfs(const Mox16u* src, Mox16u* srcDst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMul_16u16s_Sfs(const Mox16u* src1, const Mox16s* src2, Mox16s* dst,
                                              int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMul_16sc_Sfs(const Mox16sc* src1, const Mox16sc* src2, Mox16sc* dst,
                                            int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMul_16sc_ISfs(const Mox16sc* src, Mox16sc* srcDst, int len,
                                             int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMul_32sc_Sfs(const Mox32sc* src1, const Mox32sc* src2, Mox32sc* dst,
                                            int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMul_32sc_ISfs(const Mox32sc* src, Mox32sc* srcDst, int len,
                                             int scaleFactor);

/** The same with wider results: moxsMul_8u16u is exact, moxsMul_16s32s_Sfs scales to 32 bits, and
 *  moxsMul_32s32sc_Sfs multiplies both parts of src2[i] by src1[i]. */
MOX_API MoxStatus MOX_CALL moxsMul_8u16u(const Mox8u* src1, const Mox8u* src2, Mox16u* dst,
                                         int len);
MOX_API MoxStatus MOX_CALL moxsMul_16s32s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox32s* dst,
                                              int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMul_32s32sc_Sfs(const Mox32s* src1, const Mox32sc* src2,
                                               Mox32sc* dst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMul_32s32sc_ISfs(const Mox32s* src, Mox32sc* srcDst, int len,
                                                int scaleFactor);

MOX_API MoxStatus MOX_CALL moxsMulC_8u_Sfs(const Mox8u* src, Mox8u val, Mox8u* dst, int len,
                                           int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMulC_8u_ISfs(Mox8u val, Mox8u* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMulC_16s_I(Mox16s val, Mox16s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsMulC_16s_Sfs(const Mox16s* src, Mox16s val, Mox16s* dst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMulC_16s_ISfs(Mox16s val, Mox16s* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMulC_16u_Sfs(const Mox16u* src, Mox16u val, Mox16u* dst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMulC_16u_ISfs(Mox16u val, Mox16u* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMulC_32s_Sfs(const Mox32s* src, Mox32s val, Mox32s* dst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMulC_32s_ISfs(Mox32s val, Mox32s* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMulC_16sc_Sfs(const Mox16sc* src, Mox16sc val, Mox16sc* dst, int len,
                                             int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMulC_16sc_ISfs(Mox16sc val, Mox16sc* srcDst, int len,
                                              int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMulC_32sc_Sfs(const Mox32sc* src, Mox32sc val, Mox32sc* dst, int len,
                                             int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMulC_32sc_ISfs(Mox32sc val, Mox32sc* srcDst, int len,
                                              int scaleFactor);

/* ---- Products of other kinds ---------------------------------------------------------------- */

/** dst[i] = src1[i] * src2[i] * 2^-scaleFactor, rounded to nearest with ties to even and saturated,
 *  but formed in double precision: a product of 2^53 or more in magnitude rounds to 53 bits first.
 *  MXCSR is set to round to nearest for the call, and only its rounding field is put back.
 *  Errors: moxStatusNullPointer, moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsMul_32s_Sfs(const Mox32s* src1, const Mox32s* src2, Mox32s* dst,
                                           int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMul_32s_ISfs(const Mox32s* src, Mox32s* srcDst, int len,
                                            int scaleFactor);

/** dst[i] = the low 32 bits of the 64-bit product src1[i] * src2[i] shifted right arithmetically
 *  by scaleFactor (floored), or left by -scaleFactor, with no rounding or saturation. Above 62
 *  every result is 0; below -31 it is 2^31 - 1, 0 or -2^31 by the sign of the product. Arrays that
 *  overlap are computed element by element in rising order.
 *  Errors: moxStatusNullPointer, moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsMul_Low_32s_Sfs(const Mox32s* src1, const Mox32s* src2, Mox32s* dst,
                                               int len, int scaleFactor);

/** dst[i] = the exact product src1[i] * src2[i] rounded once to single precision, under the
 *  caller's rounding mode. Errors: moxStatusNullPointer, moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsMul_16s32f(const Mox16s* src1, const Mox16s* src2, Mox32f* dst,
                                          int len);

/** dst[i] = src[i] * (val * 2^-s), where s is scaleFactor clamped to -127..126 and the factor is
 *  rounded under the caller's rounding mode; then, under round to nearest, each product is rounded,
 *  clamped to -32768..32767 (NaN gives 32767) and rounded to an integer with ties to even. With a
 *  finite val, 0 gives 0. MXCSR is set to round to nearest, and only its rounding field is put
 *  back. Errors: moxStatusNullPointer, moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsMulC_32f16s_Sfs(const Mox32f* src, Mox32f val, Mox16s* dst, int len,
                                               int scaleFactor);

/** dst[i] = src[i] * val rounded, converted to a 32-bit integer and saturated to 16 bits, all
 *  under the caller's rounding mode. NaN and products beyond the 32-bit range give -32768.
 *  Errors: moxStatusNullPointer, moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsMulC_Low_32f16s(const Mox32f* src, Mox32f val, Mox16s* dst, int len);

/** srcDst[i] = srcDst[i] * val * 2^-scaleFactor in the x87 format: rounded to a 64-bit
 *  significand, limited to the range of Mox64s (NaN gives -2^63) and rounded to an integer, both
 *  under the caller's x87 rounding control. The precision control is set to 64 bits for the call
 *  and the control word put back. scaleFactor is clamped to -2048..2048, so that 0 stays 0 for
 *  every finite val; an infinite or NaN val gives -2^63 for 0.
 *  Errors: moxStatusNullPointer, moxStatusBadLength (len 0). */
MOX_API MoxStatus MOX_CALL moxsMulC_64s_ISfs(Mox64s val, Mox64s* srcDst, Mox32u len,
                                             int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsMulC_64f64s_ISfs(Mox64f val, Mox64s* srcDst, Mox32u len,
                                                int scaleFactor);

/* ---- Floating-point quotients --------------------------------------------------------------- */

/** dst[i] = src2[i] / src1[i]: the first array holds the divisors. Each quotient is one IEEE
 *  division. A divisor of +0.0 or -0.0 gives an infinity with the dividend's sign, or for a
 *  dividend of zero or NaN the NaN whose bits are 0x7FBFFFFF (single) or 0x7FF8000000000000
 *  (double); the work goes on and the status is moxStatusWarnDivByZero.
 *  Complex: re = (d.re * x.re + x.im * d.im) / m and im = (d.re * x.im - d.im * x.re) / m with
 *  m = d.re * d.re + d.im * d.im, every operation rounded and no range scaling; an m equal to 0
 *  (also from squares that underflow) gives (NaN, NaN) and moxStatusWarnDivByZero. moxsDiv_32fc
 *  divides once per element: both numerators are multiplied by i = 1 / m, an IEEE division in
 *  place of a refined reciprocal estimate, so that its last bits may differ from the two
 *  quotients above; and where 1 / m overflows, for divisors of magnitude below about 2^-64, its
 *  parts are infinities (NaN for a numerator of 0) where the two quotients are finite.
 *  Errors: moxStatusNullPointer, moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsDiv_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsDiv_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsDiv_32fc(const Mox32fc* src1, const Mox32fc* src2, Mox32fc* dst,
                                        int len);
MOX_API MoxStatus MOX_CALL moxsDiv_64fc(const Mox64fc* src1, const Mox64fc* src2, Mox64fc* dst,
                                        int len);
MOX_API MoxStatus MOX_CALL moxsDiv_32f_I(const Mox32f* src, Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsDiv_64f_I(const Mox64f* src, Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsDiv_32fc_I(const Mox32fc* src, Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsDiv_64fc_I(const Mox64fc* src, Mox64fc* srcDst, int len);

/** dst[i] = src[i] * (1 / val): moxsMulC_* by the rounded reciprocal, with its shortcuts (an
 *  infinite val fills with +0.0). Complex: m = val.re * val.re + val.im * val.im, i = 1 / m and
 *  the factor (val.re * i, -(i * val.im)), each rounded. A val that equals 0.0, or a complex one
 *  whose m does, gives moxStatusDivByZero and writes nothing.
 *  Errors: moxStatusNullPointer, moxStatusBadLength, moxStatusDivByZero. */
MOX_API MoxStatus MOX_CALL moxsDivC_32f(const Mox32f* src, Mox32f val, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsDivC_64f(const Mox64f* src, Mox64f val, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsDivC_32fc(const Mox32fc* src, Mox32fc val, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsDivC_64fc(const Mox64fc* src, Mox64fc val, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsDivC_32f_I(Mox32f val, Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsDivC_64f_I(Mox64f val, Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsDivC_32fc_I(Mox32fc val, Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsDivC_64fc_I(Mox64fc val, Mox64fc* srcDst, int len);

/** dst[i] = val / src[i], one IEEE division. A zero element gives an infinity with the sign of
 *  val, or the quiet NaN 0x7FC00000 for a val of zero or NaN, and moxStatusWarnDivByZero.
 *  Errors: moxStatusNullPointer, moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsDivCRev_32f(const Mox32f* src, Mox32f val, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsDivCRev_32f_I(Mox32f val, Mox32f* srcDst, int len);

/* ---- Scaled integer quotients --------------------------------------------------------------- */

/** dst[i] = src2[i] / src1[i] * 2^-scaleFactor, saturated: the first array holds the divisors.
 *  Each quotient is one division in double precision, converted under the caller's rounding mode
 *  (to nearest with ties to even by default). Where every scaled quotient is at most a half in
 *  magnitude (above 8 for 8u, 16 for 16u, 15 for 16s, 31 for 32s16s, 32 for 32s) the result is 0.
 *  A zero divisor gives the largest value for a positive dividend, the smallest for a negative
 *  one and 0 for 0; the work goes on and the status is moxStatusWarnDivByZero.
 *  Complex: each part is its exact numerator of src2[i] * conj(src1[i]) times
 *  (2^-scaleFactor / |src1[i]|^2), rounded to double, limited and converted; a divisor (0, 0)
 *  gives (0, 0) and moxStatusWarnDivByZero, and above 32 every result is (0, 0).
 *  Errors: moxStatusNullPointer, moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsDiv_8u_Sfs(const Mox8u* src1, const Mox8u* src2, Mox8u* dst, int len,
                                          int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDiv_8u_ISfs(const Mox8u* src, Mox8u* srcDst, int len,
                                           int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDiv_16u_Sfs(const Mox16u* src1, const Mox16u* src2, Mox16u* dst,
                                           int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDiv_16u_ISfs(const Mox16u* src, Mox16u* srcDst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDiv_16s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox16s* dst,
                                           int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDiv_16s_ISfs(const Mox16s* src, Mox16s* srcDst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDiv_32s_Sfs(const Mox32s* src1, const Mox32s* src2, Mox32s* dst,
                                           int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDiv_32s_ISfs(const Mox32s* src, Mox32s* srcDst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDiv_32s16s_Sfs(const Mox16s* src1, const Mox32s* src2, Mox16s* dst,
                                              int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDiv_16sc_Sfs(const Mox16sc* src1, const Mox16sc* src2, Mox16sc* dst,
                                            int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDiv_16sc_ISfs(const Mox16sc* src, Mox16sc* srcDst, int len,
                                             int scaleFactor);

/** The same, rounded by rndMode: toward zero, to nearest with ties to even, or to nearest with
 *  ties away from zero. For the first two, where quotients are computed (scale factors -15..8
 *  for 8u, -31..16 for 16u, -30..16 for 16s), the MXCSR rounding field is set for the call, and
 *  the whole saved MXCSR word is loaded back if the field had to change. Outside those scale
 *  factors the results are fixed (below, every quotient but 0 saturates; above, every one with a
 *  non-zero divisor is 0) and MXCSR is not touched.
 *  Errors: moxStatusNullPointer, moxStatusBadLength, then moxStatusBadRoundMode. */
MOX_API MoxStatus MOX_CALL moxsDiv_Round_8u_Sfs(const Mox8u* src1, const Mox8u* src2, Mox8u* dst,
                                                int len, MoxRoundMode rndMode, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDiv_Round_8u_ISfs(const Mox8u* src, Mox8u* srcDst, int len,
                                                 MoxRoundMode rndMode, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDiv_Round_16u_Sfs(const Mox16u* src1, const Mox16u* src2,
                                                 Mox16u* dst, int len, MoxRoundMode rndMode,
                                                 int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDiv_Round_16u_ISfs(const Mox16u* src, Mox16u* srcDst, int len,
                                                  MoxRoundMode rndMode, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDiv_Round_16s_Sfs(const Mox16s* src1, const Mox16s* src2,
                                                 Mox16s* dst, int len, MoxRoundMode rndMode,
                                                 int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDiv_Round_16s_ISfs(const Mox16s* src, Mox16s* srcDst, int len,
                                                  MoxRoundMode rndMode, int scaleFactor);

/** dst[i] = src[i] / val * 2^-scaleFactor, saturated.
 *  16s, 16u: src[i] times the single-precision factor 2^-scaleFactor / val, the product rounded
 *  and converted under the caller's rounding, so a quotient near a tie may miss it (46467 / 61956
 *  at -1 gives 1); 0 above 15 (16s) or 16 (16u). A 16u val of 1 gives the exact product rule.
 *  8u: one double-precision division, converted under the caller's rounding; 0 above 8.
 *  16sc: each part is its exact numerator of src[i] * conj(val) times the double
 *  2^-scaleFactor / |val|^2, converted under the caller's rounding down to the scale factor -16
 *  and with ties to even below it; 0 above 15.
 *  Errors: moxStatusNullPointer, moxStatusBadLength, moxStatusDivByZero for a val of 0 or (0, 0).
 */
MOX_API MoxStatus MOX_CALL moxsDivC_8u_Sfs(const Mox8u* src, Mox8u val, Mox8u* dst, int len,
                                           int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDivC_8u_ISfs(Mox8u val, Mox8u* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDivC_16u_Sfs(const Mox16u* src, Mox16u val, Mox16u* dst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDivC_16u_ISfs(Mox16u val, Mox16u* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDivC_16s_Sfs(const Mox16s* src, Mox16s val, Mox16s* dst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDivC_16s_ISfs(Mox16s val, Mox16s* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDivC_16sc_Sfs(const Mox16sc* src, Mox16sc val, Mox16sc* dst, int len,
                                             int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsDivC_16sc_ISfs(Mox16sc val, Mox16sc* srcDst, int len,
                                              int scaleFactor);

/** srcDst[i] = srcDst[i] * (1 / (val * 2^scaleFactor)) in the x87 format, as moxsMulC_64s_ISfs:
 *  the reciprocal and the product rounded to a 64-bit significand, limited and rounded to an
 *  integer. A val of 0 gives 2^63 - 1, -2^63 or 0 by the sign of each element and the status
 *  moxStatusWarnDivByZero. Errors: moxStatusNullPointer, moxStatusBadLength (len 0). */
MOX_API MoxStatus MOX_CALL moxsDivC_64s_ISfs(Mox64s val, Mox64s* srcDst, Mox32u len,
                                             int scaleFactor);

/** dst[i] = val / src[i], one division converted under the caller's rounding. A zero element
 *  gives 65535, or 0 when val is 0, and the status moxStatusWarnDivByZero.
 *  Errors: moxStatusNullPointer, moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsDivCRev_16u(const Mox16u* src, Mox16u val, Mox16u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsDivCRev_16u_I(Mox16u val, Mox16u* srcDst, int len);

#endif
