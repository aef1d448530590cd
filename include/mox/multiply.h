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

#endif
