/** Element-wise addition and subtraction, products added to an accumulator, absolute values and
 *  normalisation.
 *
 *  dst may be the same array as a source; arrays that overlap otherwise are not supported. Errors:
 *  moxStatusNullPointer, then moxStatusBadLength for len below 1. The functions on two complex
 *  vectors test len before the pointers, and refuse 2^30 elements and more with
 *  moxStatusBadLength after them. len counts complex elements in the complex forms.
 *
 *  Operand order: moxsSub_* gives src2 - src1, in place srcDst - src; moxsSubC_* gives x - val and
 *  moxsSubCRev_* val - x, for each element x.
 *
 *  Floating-point results are one IEEE operation per part in the element's precision, under the
 *  caller's rounding mode and flush settings; the flags that they raise stay raised. */
#ifndef MOX_ADD_H
#define MOX_ADD_H

#include "mox/status.h"
#include "mox/types.h"

/** dst[i] = src1[i] + src2[i]: one IEEE addition under the caller's rounding mode.
 *  The sum of two NaNs is the first one, made quiet. */
MOX_API MoxStatus MOX_CALL moxsAdd_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsAdd_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsAdd_32fc(const Mox32fc* src1, const Mox32fc* src2, Mox32fc* dst,
                                        int len);
MOX_API MoxStatus MOX_CALL moxsAdd_64fc(const Mox64fc* src1, const Mox64fc* src2, Mox64fc* dst,
                                        int len);
MOX_API MoxStatus MOX_CALL moxsAdd_32f_I(const Mox32f* src, Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAdd_64f_I(const Mox64f* src, Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAdd_32fc_I(const Mox32fc* src, Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAdd_64fc_I(const Mox64fc* src, Mox64fc* srcDst, int len);

/** dst[i] = src1[i] + src2[i], saturated. */
MOX_API MoxStatus MOX_CALL moxsAdd_16s(const Mox16s* src1, const Mox16s* src2, Mox16s* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsAdd_16s_I(const Mox16s* src, Mox16s* srcDst, int len);

/** dst[i] = src1[i] + src2[i], times 2^-scaleFactor, ties to even, saturated.
 *  Every scaleFactor is valid. */
MOX_API MoxStatus MOX_CALL moxsAdd_16s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox16s* dst,
                                           int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAdd_16sc_Sfs(const Mox16sc* src1, const Mox16sc* src2, Mox16sc* dst,
                                            int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAdd_16s_ISfs(const Mox16s* src, Mox16s* srcDst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAdd_16sc_ISfs(const Mox16sc* src, Mox16sc* srcDst, int len,
                                             int scaleFactor);

/** dst[i] = src2[i] - src1[i]: one IEEE subtraction. The difference of two NaNs is the minuend,
 *  made quiet. */
MOX_API MoxStatus MOX_CALL moxsSub_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsSub_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsSub_32fc(const Mox32fc* src1, const Mox32fc* src2, Mox32fc* dst,
                                        int len);
MOX_API MoxStatus MOX_CALL moxsSub_64fc(const Mox64fc* src1, const Mox64fc* src2, Mox64fc* dst,
                                        int len);
MOX_API MoxStatus MOX_CALL moxsSub_32f_I(const Mox32f* src, Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSub_64f_I(const Mox64f* src, Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSub_32fc_I(const Mox32fc* src, Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSub_64fc_I(const Mox64fc* src, Mox64fc* srcDst, int len);

/** dst[i] = val + src[i], src[i] - val and val - src[i]: one IEEE operation per part.
 *
 *  A real constant equal to zero (+0 or -0, not NaN) makes moxsAddC_* and moxsSubC_* copy src
 *  bit for bit, signalling NaNs and -0 included, and the _I forms return at once.
 *
 *  A complex constant is first made (val.re + val.im * 0, 0 + val.im * 1): an infinite or NaN
 *  imaginary part makes every real part NaN, and -0 parts may become +0. */
MOX_API MoxStatus MOX_CALL moxsAddC_32f(const Mox32f* src, Mox32f val, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsAddC_64f(const Mox64f* src, Mox64f val, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsAddC_32fc(const Mox32fc* src, Mox32fc val, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsAddC_64fc(const Mox64fc* src, Mox64fc val, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsAddC_32f_I(Mox32f val, Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAddC_64f_I(Mox64f val, Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAddC_32fc_I(Mox32fc val, Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAddC_64fc_I(Mox64fc val, Mox64fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSubC_32f(const Mox32f* src, Mox32f val, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSubC_64f(const Mox64f* src, Mox64f val, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSubC_32fc(const Mox32fc* src, Mox32fc val, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSubC_64fc(const Mox64fc* src, Mox64fc val, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSubC_32f_I(Mox32f val, Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSubC_64f_I(Mox64f val, Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSubC_32fc_I(Mox32fc val, Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSubC_64fc_I(Mox64fc val, Mox64fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSubCRev_32f(const Mox32f* src, Mox32f val, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSubCRev_64f(const Mox64f* src, Mox64f val, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSubCRev_32fc(const Mox32fc* src, Mox32fc val, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSubCRev_64fc(const Mox64fc* src, Mox64fc val, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSubCRev_32f_I(Mox32f val, Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSubCRev_64f_I(Mox64f val, Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSubCRev_32fc_I(Mox32fc val, Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSubCRev_64fc_I(Mox64fc val, Mox64fc* srcDst, int len);

/** dst[i] = src1[i] + src2[i] and src2[i] - src1[i], exact, as single-precision values. */
MOX_API MoxStatus MOX_CALL moxsAdd_16s32f(const Mox16s* src1, const Mox16s* src2, Mox32f* dst,
                                          int len);
MOX_API MoxStatus MOX_CALL moxsSub_16s32f(const Mox16s* src1, const Mox16s* src2, Mox32f* dst,
                                          int len);

#endif
