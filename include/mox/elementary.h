/** Elementary functions: squares, roots, exponentials, logarithms and arctangents.
 *
 *  dst may be the same array as src where the types agree; _I forms work in place. */
#ifndef MOX_ELEMENTARY_H
#define MOX_ELEMENTARY_H

#include "mox/status.h"
#include "mox/types.h"

/** dst[i] = src[i]^2: the exact square times 2^-scaleFactor, ties to even, saturated (a square is
 *  never negative). Every scaleFactor is valid. */
MOX_API MoxStatus MOX_CALL moxsSqr_8u_Sfs(const Mox8u* src, Mox8u* dst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSqr_8u_ISfs(Mox8u* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSqr_16u_Sfs(const Mox16u* src, Mox16u* dst, int len,
                                           int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSqr_16u_ISfs(Mox16u* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSqr_16s_Sfs(const Mox16s* src, Mox16s* dst, int len,
                                           int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSqr_16s_ISfs(Mox16s* srcDst, int len, int scaleFactor);

/** dst[i] = (re^2 - im^2, 2 re im): each exact part times 2^-scaleFactor, ties to even, saturated.
 *  Every scaleFactor is valid. */
MOX_API MoxStatus MOX_CALL moxsSqr_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSqr_16sc_ISfs(Mox16sc* srcDst, int len, int scaleFactor);

/** dst[i] = src[i] * src[i], rounded once; complex: (re re - im im, p + p) with p = re im, each
 *  product rounded on its own. */
MOX_API MoxStatus MOX_CALL moxsSqr_32f(const Mox32f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSqr_32f_I(Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSqr_64f(const Mox64f* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSqr_64f_I(Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSqr_32fc(const Mox32fc* src, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSqr_32fc_I(Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSqr_64fc(const Mox64fc* src, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSqr_64fc_I(Mox64fc* srcDst, int len);

/** dst[i] = sqrt(src[i]) times 2^-scaleFactor, rounded to nearest (a tie, possible only above
 *  scale factor 0, to even) and saturated. Every scaleFactor is valid. A negative element gives 0,
 *  and the call then returns moxStatusWarnSqrtNegative after writing every element. */
MOX_API MoxStatus MOX_CALL moxsSqrt_8u_Sfs(const Mox8u* src, Mox8u* dst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSqrt_8u_ISfs(Mox8u* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSqrt_16u_Sfs(const Mox16u* src, Mox16u* dst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSqrt_16u_ISfs(Mox16u* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSqrt_16s_Sfs(const Mox16s* src, Mox16s* dst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSqrt_16s_ISfs(Mox16s* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSqrt_32s16s_Sfs(const Mox32s* src, Mox16s* dst, int len,
                                               int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSqrt_64s16s_Sfs(const Mox64s* src, Mox16s* dst, int len,
                                               int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSqrt_64s_Sfs(const Mox64s* src, Mox64s* dst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSqrt_64s_ISfs(Mox64s* srcDst, int len, int scaleFactor);

/** The principal root of each element, with s = scaleFactor:
 *  - s > 8: (0, 0);
 *  - 0 <= s <= 8: N = round(|z|), re' = round(sqrt(A)), im' = round(sqrt(B)) with A and B the
 *    halves (N + re) / 2 and (N - re) / 2 scaled by 4^-s and rounded up from 1/4 (from 1/2 at
 *    s = 0); where |z| is an integer, a root exactly halfway goes to the even integer;
 *  - s < 0: the root in double precision times 2^-s, ties to even, saturated.
 *  im' takes the sign of im. Not always the correctly rounded root. No warning. */
MOX_API MoxStatus MOX_CALL moxsSqrt_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int len,
                                             int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsSqrt_16sc_ISfs(Mox16sc* srcDst, int len, int scaleFactor);

/** dst[i] = sqrt(src[i]), correctly rounded. A negative element gives NaN and the call then returns
 *  moxStatusWarnSqrtNegative; -0 gives -0 and NaN gives NaN, neither warns. Exceptions are masked
 *  during the call; afterwards the control bits and the invalid and divide-by-zero flags are as on
 *  entry. */
MOX_API MoxStatus MOX_CALL moxsSqrt_32f(const Mox32f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSqrt_32f_I(Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSqrt_64f(const Mox64f* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSqrt_64f_I(Mox64f* srcDst, int len);

/** The principal root (re' >= 0, im' with the sign of im) of every finite element, from
 *  a = re/2, b = im/2: t = sqrt(|a| + |(a, b)|), u = |b| / t, and (t, u) for re >= 0, (u, t)
 *  otherwise; (0, 0) gives (0, 0). 32fc works in double precision and 64fc rescales elements far
 *  from 1, so that |z|^2 neither overflows nor underflows, and takes u = |im| / 2t and the sign
 *  from im itself, so that a subnormal im keeps the bits and the sign that halving it would round
 *  away. The 32fc root of (-4, -0) is (0, +2). In 64fc the elements go in pairs, 0 and 1, 2 and 3,
 *  ..., whose reciprocals come from one division: with t' = t, or 0.5 where |a| + |(a, b)| is 0,
 *  d = 1 / (t'0 t'1), 1/t'0 = t'1 d, 1/t'1 = t'0 d and u = |b| (1/t'); a last element divides,
 *  u = |b| / t'. Where t'0 t'1 or d leaves the normal range (an infinity or a NaN in the pair, or
 *  rescaled elements far enough from 1), each element of the pair divides by its own t'; t' of a
 *  rescaled element is its true t. No warning. */
MOX_API MoxStatus MOX_CALL moxsSqrt_32fc(const Mox32fc* src, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSqrt_32fc_I(Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSqrt_64fc(const Mox64fc* src, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSqrt_64fc_I(Mox64fc* srcDst, int len);

/** dst[i] = the real cube root of src[i], within a few ulp; subnormals have their root, infinities
 *  and NaN stay as they are, and either zero gives +0. */
MOX_API MoxStatus MOX_CALL moxsCubrt_32f(const Mox32f* src, Mox32f* dst, int len);

/** dst[i] = the cube root of src[i] in single precision, times 2^-scaleFactor as a float (0 from
 *  scaleFactor 127 up; below -127 every nonzero element saturates), rounded in the current rounding
 *  mode and saturated. Every scaleFactor is valid. */
MOX_API MoxStatus MOX_CALL moxsCubrt_32s16s_Sfs(const Mox32s* src, Mox16s* dst, int len,
                                                int scaleFactor);

/** dst[i] = atan(src[i]): within a few ulp for 32f, about 3.6e-15 relative for 64f. Either zero
 *  gives +0, an infinity pi/2 with its sign (as the nearest float or double), every NaN the quiet
 *  NaN of its sign. */
MOX_API MoxStatus MOX_CALL moxsArctan_32f(const Mox32f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsArctan_32f_I(Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsArctan_64f(const Mox64f* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsArctan_64f_I(Mox64f* srcDst, int len);

/** dst[i] = e^src[i], within about 3 ulp. Beyond |x| = 87.34 the result is settled one element
 *  at a time: +inf above 88.72, subnormals from -87.34 down to -103.97, +0 below; +inf gives +inf,
 *  -inf +0, NaN a quiet NaN. The +inf above and the +0 below are the squares of the largest float
 *  and of the smallest subnormal, rounded in the caller's mode: rounding upward gives 2^-149 below,
 *  rounding down or toward zero the largest float above. No warning is given. All exceptions are
 *  masked during the call; the rounding mode is the caller's. On return MXCSR is as on entry, or,
 *  if all exceptions were masked already, has its invalid, denormal, divide-by-zero, overflow and
 *  underflow flags cleared. */
MOX_API MoxStatus MOX_CALL moxsExp_32f(const Mox32f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsExp_32f_I(Mox32f* srcDst, int len);

/** dst[i] = e^src[i] in double precision, within about 1 ulp; subnormal results are rounded once.
 *  From |x| = 709.7822265625 up (moxsExp_32f64f: from the float 709.782715 up) the result is +inf
 *  for positive x and +0 for negative x; a NaN gives the quiet NaN 0x7FF8000000000000 with its
 *  sign. No warning is given. The call runs with every exception masked, rounding to nearest and
 *  subnormals kept, whatever the caller set, and puts the caller's control bits back; the flags
 *  that its arithmetic raises stay set. */
MOX_API MoxStatus MOX_CALL moxsExp_64f(const Mox64f* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsExp_64f_I(Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsExp_32f64f(const Mox32f* src, Mox64f* dst, int len);

/** dst[i] = e^src[i] times 2^-scaleFactor, rounded to nearest with halves up, saturated; every
 *  scaleFactor is valid. Where e^x or 2^-scaleFactor alone would leave the range of doubles, the
 *  value is e^(x - scaleFactor ln 2). No warning. */
MOX_API MoxStatus MOX_CALL moxsExp_16s_Sfs(const Mox16s* src, Mox16s* dst, int len,
                                           int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsExp_16s_ISfs(Mox16s* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsExp_32s_Sfs(const Mox32s* src, Mox32s* dst, int len,
                                           int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsExp_32s_ISfs(Mox32s* srcDst, int len, int scaleFactor);

/** dst[i] = e^src[i] times 2^-scaleFactor, saturated at 2^63 - 1, negative x giving 0 where the
 *  value is below 1/2:
 *  - scaleFactor 0: round(e^x);
 *  - scaleFactor 1: (round(e^x) + 1) >> 1, so x = 1 gives 2;
 *  - scaleFactor -1: 2 round(e^x), so x = 1 gives 6, and x = -1 gives 1;
 *  - any other: e^x 2^-scaleFactor truncated toward zero (as e^(x - scaleFactor ln 2) where e^x or
 *    the power of two alone leaves the range of doubles).
 *  No warning. */
MOX_API MoxStatus MOX_CALL moxsExp_64s_Sfs(const Mox64s* src, Mox64s* dst, int len,
                                           int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsExp_64s_ISfs(Mox64s* srcDst, int len, int scaleFactor);

/** dst[i] = ln src[i], within about 4 ulp; a positive subnormal is computed in double precision and
 *  rounded once. +0 and -0 give -inf, a negative number or -inf gives NaN, +inf gives +inf, NaN a
 *  quiet NaN. The last zero or negative element decides the warning: moxStatusWarnLogOfZero or
 *  moxStatusWarnLogOfNegative. MXCSR as for moxsExp_32f. */
MOX_API MoxStatus MOX_CALL moxsLn_32f(const Mox32f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsLn_32f_I(Mox32f* srcDst, int len);

/** Logarithms of integers, s = scaleFactor; every s is valid. A zero or negative element gives the
 *  most negative value of dst's type, and the first such element decides the warning:
 *  moxStatusWarnLogOfZero or moxStatusWarnLogOfNegative.
 *  - moxsLn_16s: round(ln(x) 2^-s), saturated; from s = -13 to -1 computed as below, in single
 *    precision, and possibly one off next to a half.
 *  - moxsLn_32s, moxsLn_32s16s: for s >= 0, round(ln x) shifted right by s (the shift truncates:
 *    x = 33 at s = 1 gives 1). For s < 0, round(2^-s ln x) in single precision, limited to
 *    2147483520, then saturated to dst's type; below s = -32 as at -32 (moxsLn_32s16s below -14:
 *    1 gives 0, 2 at s = -15 gives 22713, all else 32767).
 *  - moxs10Log10_32s: for s >= 0 a ladder of 2 dB steps, shifted right by s: V(1..14) = 0, 3, 5, 6,
 *    7, 8, 9, 9, 10, 10, 10, 11, 11, 11; then the even e from 12 to 90 with
 *    e - 0.5 < 10 log10 x <= e + 1.5; 92 up to 1778279410, 93 above. For s < 0,
 *    round(4.3429446 2^-s ln x) in single precision, as for moxsLn_32s.
 *  In single precision x = m 2^e with m in [0.707, 1.414), and ln m = s Q(s^2) with
 *  s = (m - 1) / (m + 1). The arrays go in chunks of 256 elements (moxsLn_16s_ISfs: 128); in a
 *  chunk of 32 or more, each block of 8 from its start forms the quotients of elements i and i + 4
 *  with one shared division, d = 1 / ((m_i + 1)(m_i+4 + 1)), s_i = ((m_i - 1)(m_i+4 + 1)) d, which
 *  may differ from the quotient in its last bit and so put a result one unit off the nearest; the
 *  chunk's last elements, and shorter chunks, divide on their own. */
MOX_API MoxStatus MOX_CALL moxsLn_16s_Sfs(const Mox16s* src, Mox16s* dst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsLn_16s_ISfs(Mox16s* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsLn_32s_Sfs(const Mox32s* src, Mox32s* dst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsLn_32s_ISfs(Mox32s* srcDst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsLn_32s16s_Sfs(const Mox32s* src, Mox16s* dst, int len,
                                             int scaleFactor);
MOX_API MoxStatus MOX_CALL moxs10Log10_32s_Sfs(const Mox32s* src, Mox32s* dst, int len,
                                               int scaleFactor);
MOX_API MoxStatus MOX_CALL moxs10Log10_32s_ISfs(Mox32s* srcDst, int len, int scaleFactor);

/** dst[i] = ln src[i] in double precision, within about 1 ulp (moxsLn_64f32f then rounds it to
 *  single precision). +0 gives -inf; an element with its sign bit set (-0, negative numbers, -inf)
 *  gives the default NaN; +inf gives +inf, a positive NaN the NaN made quiet, a positive subnormal
 *  its logarithm. The first zero or negative element decides the warning: moxStatusWarnLogOfZero or
 *  moxStatusWarnLogOfNegative. */
MOX_API MoxStatus MOX_CALL moxsLn_64f(const Mox64f* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsLn_64f_I(Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsLn_64f32f(const Mox64f* src, Mox32f* dst, int len);

/** *pSum = ln src[0] + ... + ln src[len-1], in double precision: per block of 512 elements the
 *  product of the significands and the sum of the exponents, and one logarithm of that (rounded to
 *  single precision for a Mox32f sum). The significands m lie in [1, 2) for Mox64f and in [0.5, 1)
 *  otherwise. The products are held in two double lanes: single elements (a whole block shorter
 *  than a group, and those after the last group) multiply lane 0, and groups pair them.
 *  moxsSumLn_64f: groups of 4 multiply lane 0 by m0 m2 and lane 1 by m1 m3. moxsSumLn_32f64f:
 *  groups of 8 multiply lane 0 by (m0 m2)(m4 m6) and lane 1 by (m1 m3)(m5 m7). moxsSumLn_32f:
 *  groups of 8 form m_i m_i+4 in single precision, and multiply lane 0 by products 0 and then 2,
 *  lane 1 by 1 and then 3. moxsSumLn_16s32f holds four single lanes: groups of 16 multiply elements
 *  2i and 2i + 8, and 2i + 1 and 2i + 9, as integers, those two products in single precision, and
 *  lane i by the significand of that; single elements go to the lanes in turn; the lanes are joined
 *  as (l0 l2)(l1 l3) in double precision. Subnormals add their logarithms. The first special
 *  element in element order decides: a zero gives -inf and moxStatusWarnLogOfZero; an element with
 *  its sign bit set (-0, negative numbers, -inf, negative NaNs) gives a negative NaN and
 *  moxStatusWarnLogOfNegative; a positive NaN, quiet or signalling, gives a positive NaN and
 *  moxStatusOk. Without any of these, +inf makes the sum +inf. */
MOX_API MoxStatus MOX_CALL moxsSumLn_32f(const Mox32f* src, int len, Mox32f* pSum);
MOX_API MoxStatus MOX_CALL moxsSumLn_32f64f(const Mox32f* src, int len, Mox64f* pSum);
MOX_API MoxStatus MOX_CALL moxsSumLn_64f(const Mox64f* src, int len, Mox64f* pSum);
MOX_API MoxStatus MOX_CALL moxsSumLn_16s32f(const Mox16s* src, int len, Mox32f* pSum);

#endif
