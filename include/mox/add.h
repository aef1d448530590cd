/** Element-wise addition and subtraction, products added to an accumulator, absolute values and
 *  normalisation.
 *
 *  dst may be the same array as a source. The functions on two complex vectors test len before the
 *  pointers, and refuse 2^30 elements and more with moxStatusBadLength after them.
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

/** srcDst[i] = src1[i] * src2[i] + srcDst[i], and val * src[i] + srcDst[i]: the product is
 *  rounded before the sum, never fused with it. A complex product is
 *  (a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im), each step rounded. */
MOX_API MoxStatus MOX_CALL moxsAddProduct_32f(const Mox32f* src1, const Mox32f* src2,
                                              Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAddProduct_64f(const Mox64f* src1, const Mox64f* src2,
                                              Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAddProduct_32fc(const Mox32fc* src1, const Mox32fc* src2,
                                               Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAddProduct_64fc(const Mox64fc* src1, const Mox64fc* src2,
                                               Mox64fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAddProductC_32f(const Mox32f* src, Mox32f val, Mox32f* srcDst,
                                               int len);

/** dst[i] = |src[i]|. Floats lose the sign bit and nothing else, NaNs included, and raise no
 *  flag. -32768 gives 32767 and -2147483648 gives 2147483647. */
MOX_API MoxStatus MOX_CALL moxsAbs_16s(const Mox16s* src, Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsAbs_32s(const Mox32s* src, Mox32s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsAbs_32f(const Mox32f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsAbs_64f(const Mox64f* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsAbs_16s_I(Mox16s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAbs_32s_I(Mox32s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAbs_32f_I(Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAbs_64f_I(Mox64f* srcDst, int len);

/** dst[i] = (src[i] - vSub) / vDiv, as (src[i] - vSub) * (1 / vDiv), each step rounded; complex
 *  elements have one real divisor for both parts.
 *
 *  The 32f form computes its first len - len % 8 elements in single precision and the rest in
 *  double, rounded to single once: 10 / 3 gives 3.3333335 in the first and 3.3333333 in the
 *  second. The 64f and 64fc forms compute elements after the last block of 16, or of 8 complex
 *  elements, with a wider exponent, so that a difference beyond the largest double stays finite
 *  until the product. The 32fc form is single precision throughout.
 *
 *  Errors after the pointers and len: moxStatusDivByZero for a divisor below the smallest normal
 *  value in magnitude. A NaN divisor gives NaN results. */
MOX_API MoxStatus MOX_CALL moxsNormalize_32f(const Mox32f* src, Mox32f* dst, int len, Mox32f vSub,
                                             Mox32f vDiv);
MOX_API MoxStatus MOX_CALL moxsNormalize_64f(const Mox64f* src, Mox64f* dst, int len, Mox64f vSub,
                                             Mox64f vDiv);
MOX_API MoxStatus MOX_CALL moxsNormalize_32fc(const Mox32fc* src, Mox32fc* dst, int len,
                                              Mox32fc vSub, Mox32f vDiv);
MOX_API MoxStatus MOX_CALL moxsNormalize_64fc(const Mox64fc* src, Mox64fc* dst, int len,
                                              Mox64fc vSub, Mox64f vDiv);

/** dst[i] = (src[i] - vSub) * r * 2^-scaleFactor in single precision, r the single-precision
 *  reciprocal of vDiv, then converted in the caller's rounding mode and saturated. This is not
 *  the exact scale-factor rule: 91 / 14 gives 7. scaleFactor counts from -127 to 127: from 127 up
 *  every result is 0, from -127 down every result saturates by its sign.
 *
 *  Errors after the pointers and len: moxStatusDivByZero for a vDiv of 0. */
MOX_API MoxStatus MOX_CALL moxsNormalize_16s_Sfs(const Mox16s* src, Mox16s* dst, int len,
                                                 Mox16s vSub, int vDiv, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsNormalize_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int len,
                                                  Mox16sc vSub, int vDiv, int scaleFactor);

/** dst[i] = src1[i] + src2[i] and src2[i] - src1[i], saturated; the constant forms give x + val
 *  and x - val, saturated. */
MOX_API MoxStatus MOX_CALL moxsAdd_16s(const Mox16s* src1, const Mox16s* src2, Mox16s* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsAdd_16s_I(const Mox16s* src, Mox16s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAdd_16u(const Mox16u* src1, const Mox16u* src2, Mox16u* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsSub_16s(const Mox16s* src1, const Mox16s* src2, Mox16s* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsSub_16s_I(const Mox16s* src, Mox16s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAddC_16s_I(Mox16s val, Mox16s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSubC_16s_I(Mox16s val, Mox16s* srcDst, int len);

/** The scale-factor rule: the exact sum or difference of each part, times 2^-scaleFactor,
 *  rounded to nearest with ties to even and saturated. Every scaleFactor is valid. */
MOX_API MoxStatus MOX_CALL moxsAdd_8u_Sfs(const Mox8u* src1, const Mox8u* src2, Mox8u* dst, int len,
                                          int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAdd_8u_ISfs(const Mox8u* src, Mox8u* srcDst, int len,
                                           int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAdd_16u_Sfs(const Mox16u* src1, const Mox16u* src2, Mox16u* dst,
                                           int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAdd_16u_ISfs(const Mox16u* src, Mox16u* srcDst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAdd_16s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox16s* dst,
                                           int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAdd_16s_ISfs(const Mox16s* src, Mox16s* srcDst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAdd_16sc_Sfs(const Mox16sc* src1, const Mox16sc* src2, Mox16sc* dst,
                                            int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAdd_16sc_ISfs(const Mox16sc* src, Mox16sc* srcDst, int len,
                                             int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAdd_32s_Sfs(const Mox32s* src1, const Mox32s* src2, Mox32s* dst,
                                           int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAdd_32s_ISfs(const Mox32s* src, Mox32s* srcDst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAdd_32sc_Sfs(const Mox32sc* src1, const Mox32sc* src2, Mox32sc* dst,
                                            int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAdd_32sc_ISfs(const Mox32sc* src, Mox32sc* srcDst, int len,
                                             int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSub_8u_Sfs(const Mox8u* src1, const Mox8u* src2, Mox8u* dst, int len,
                                          int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSub_8u_ISfs(const Mox8u* src, Mox8u* srcDst, int len,
                                           int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSub_16u_Sfs(const Mox16u* src1, const Mox16u* src2, Mox16u* dst,
                                           int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSub_16u_ISfs(const Mox16u* src, Mox16u* srcDst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSub_16s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox16s* dst,
                                           int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSub_16s_ISfs(const Mox16s* src, Mox16s* srcDst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSub_16sc_Sfs(const Mox16sc* src1, const Mox16sc* src2, Mox16sc* dst,
                                            int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSub_16sc_ISfs(const Mox16sc* src, Mox16sc* srcDst, int len,
                                             int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSub_32s_Sfs(const Mox32s* src1, const Mox32s* src2, Mox32s* dst,
                                           int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSub_32s_ISfs(const Mox32s* src, Mox32s* srcDst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSub_32sc_Sfs(const Mox32sc* src1, const Mox32sc* src2, Mox32sc* dst,
                                            int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSub_32sc_ISfs(const Mox32sc* src, Mox32sc* srcDst, int len,
                                             int scaleFactor);

/** x + val, x - val and val - x for each element x, under the scale-factor rule. A complex
 *  constant combines its re with the real parts and its im with the imaginary ones. */
MOX_API MoxStatus MOX_CALL moxsAddC_8u_Sfs(const Mox8u* src, Mox8u val, Mox8u* dst, int len,
                                           int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAddC_8u_ISfs(Mox8u val, Mox8u* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAddC_16u_Sfs(const Mox16u* src, Mox16u val, Mox16u* dst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAddC_16u_ISfs(Mox16u val, Mox16u* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAddC_16s_Sfs(const Mox16s* src, Mox16s val, Mox16s* dst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAddC_16s_ISfs(Mox16s val, Mox16s* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAddC_16sc_Sfs(const Mox16sc* src, Mox16sc val, Mox16sc* dst, int len,
                                             int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAddC_16sc_ISfs(Mox16sc val, Mox16sc* srcDst, int len,
                                              int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAddC_32s_Sfs(const Mox32s* src, Mox32s val, Mox32s* dst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAddC_32s_ISfs(Mox32s val, Mox32s* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAddC_32sc_Sfs(const Mox32sc* src, Mox32sc val, Mox32sc* dst, int len,
                                             int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAddC_32sc_ISfs(Mox32sc val, Mox32sc* srcDst, int len,
                                              int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubC_8u_Sfs(const Mox8u* src, Mox8u val, Mox8u* dst, int len,
                                           int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubC_8u_ISfs(Mox8u val, Mox8u* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubC_16u_Sfs(const Mox16u* src, Mox16u val, Mox16u* dst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubC_16u_ISfs(Mox16u val, Mox16u* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubC_16s_Sfs(const Mox16s* src, Mox16s val, Mox16s* dst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubC_16s_ISfs(Mox16s val, Mox16s* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubC_16sc_Sfs(const Mox16sc* src, Mox16sc val, Mox16sc* dst, int len,
                                             int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubC_16sc_ISfs(Mox16sc val, Mox16sc* srcDst, int len,
                                              int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubC_32s_Sfs(const Mox32s* src, Mox32s val, Mox32s* dst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubC_32s_ISfs(Mox32s val, Mox32s* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubC_32sc_Sfs(const Mox32sc* src, Mox32sc val, Mox32sc* dst, int len,
                                             int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubC_32sc_ISfs(Mox32sc val, Mox32sc* srcDst, int len,
                                              int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubCRev_8u_Sfs(const Mox8u* src, Mox8u val, Mox8u* dst, int len,
                                              int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubCRev_8u_ISfs(Mox8u val, Mox8u* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubCRev_16u_Sfs(const Mox16u* src, Mox16u val, Mox16u* dst, int len,
                                               int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubCRev_16u_ISfs(Mox16u val, Mox16u* srcDst, int len,
                                                int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubCRev_16s_Sfs(const Mox16s* src, Mox16s val, Mox16s* dst, int len,
                                               int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubCRev_16s_ISfs(Mox16s val, Mox16s* srcDst, int len,
                                                int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubCRev_16sc_Sfs(const Mox16sc* src, Mox16sc val, Mox16sc* dst,
                                                int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubCRev_16sc_ISfs(Mox16sc val, Mox16sc* srcDst, int len,
                                                 int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubCRev_32s_Sfs(const Mox32s* src, Mox32s val, Mox32s* dst, int len,
                                               int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubCRev_32s_ISfs(Mox32s val, Mox32s* srcDst, int len,
                                                int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubCRev_32sc_Sfs(const Mox32sc* src, Mox32sc val, Mox32sc* dst,
                                                int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSubCRev_32sc_ISfs(Mox32sc val, Mox32sc* srcDst, int len,
                                                 int scaleFactor);

/** dst[i] = src1[i] + src2[i], times 2^-scaleFactor, ties to even, saturated, on the exact
 *  65-bit sum. Unlike the rule, every result is 0 from scaleFactor 64 on. */
MOX_API MoxStatus MOX_CALL moxsAdd_64s_Sfs(const Mox64s* src1, const Mox64s* src2, Mox64s* dst,
                                           int len, int scaleFactor);

/** dst[i] = src[i] + val, times 2^-scaleFactor and saturated, on the exact 65-bit sum. A positive
 *  scaleFactor rounds by rndMode: moxRoundZero toward zero, moxRoundNearestEven to nearest with
 *  ties to even, moxRoundNearestAway with ties away from zero. Another mode rounds as
 *  moxRoundNearestEven at scaleFactor 1, as moxRoundNearestAway from 2 to 64, and gives 0 at 65.
 *  No mode is an error. len is unsigned, and only 0 is refused. */
MOX_API MoxStatus MOX_CALL moxsAddC_64s_Sfs(const Mox64s* src, Mox64s val, Mox64s* dst, Mox32u len,
                                            int scaleFactor, MoxRoundMode rndMode);
MOX_API MoxStatus MOX_CALL moxsAddC_64u_Sfs(const Mox64u* src, Mox64u val, Mox64u* dst, Mox32u len,
                                            int scaleFactor, MoxRoundMode rndMode);

/** dst[i] = src1[i] + src2[i] exactly; srcDst[i] = srcDst[i] + src[i] and dst[i] = src1[i] +
 *  src2[i], saturated. */
MOX_API MoxStatus MOX_CALL moxsAdd_8u16u(const Mox8u* src1, const Mox8u* src2, Mox16u* dst,
                                         int len);
MOX_API MoxStatus MOX_CALL moxsAdd_16s32s_I(const Mox16s* src, Mox32s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAdd_32u(const Mox32u* src1, const Mox32u* src2, Mox32u* dst,
                                       int len);

/** srcDst[i] = srcDst[i] + src1[i] * src2[i], times 2^-scaleFactor, rounded to nearest with ties
 *  to even and saturated: the scale-factor rule on the exact sum for the 16-bit operands.
 *
 *  moxsAddProduct_32s_Sfs computes a positive scaleFactor in double precision, with the MXCSR
 *  rounding field set to nearest for the call and then put back alone: the flags raised stay
 *  raised. It follows the rule while the product is below 2^53 in magnitude, and may differ next
 *  to a tie beyond. From scaleFactor 63 on every result is 0. */
MOX_API MoxStatus MOX_CALL moxsAddProduct_16s_Sfs(const Mox16s* src1, const Mox16s* src2,
                                                  Mox16s* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAddProduct_16s32s_Sfs(const Mox16s* src1, const Mox16s* src2,
                                                     Mox32s* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAddProduct_32s_Sfs(const Mox32s* src1, const Mox32s* src2,
                                                  Mox32s* srcDst, int len, int scaleFactor);
#endif
