/** Windows: a signal times a symmetric window of its own length N.
 *
 *  Element n and element N - 1 - n receive one and the same weight w(n); a complex element has
 *  both parts multiplied by it. The centre element of an odd length is copied bit for bit (in
 *  place: left alone), never multiplied. Floating-point products are rounded once in the stated
 *  precision; 16-bit results are rounded with the processor's current rounding mode (ties to even
 *  unless the caller changed it) and saturated. src and dst may be the same array; _I forms work
 *  in place. The weights are produced on the fly by additions or a cosine recurrence, so they can
 *  differ from the formula in the last bits, and over very long single-precision or 16-bit
 *  windows the differences add up (about 1e-4 at 10^5 samples, 1e-3 at 10^6).
 *
 *  Errors, in this order: moxStatusNullPointer, then moxStatusBadLength; the exceptions are told
 *  below. After an error nothing has been written. */
#ifndef MOX_WINDOWS_H
#define MOX_WINDOWS_H

#include "mox/status.h"
#include "mox/types.h"

/* ---- Bartlett ------------------------------------------------------------------------------ */

/** w(n) = 2n / (N - 1) up to the centre, falling alike to the other end; N >= 3. The step
 *  s = 2 / (N - 1) is a float quotient for 32f, 32fc and 64fc (widened to double), a double one
 *  for 64f, and a double quotient rounded to float for the 16-bit forms. The weights are sums of
 *  steps in the working precision (float for 32f and 32fc, double for 64f and 64fc). Up to
 *  N = 18 (32fc: 9) the front half is one run of steps from s and the back half a run in groups
 *  of 4 (64f: 2), each group starting 4 s (2 s) above the one before, which can differ from the
 *  front in the last bit; the middle pair of an even N takes the back half's next weight. Longer
 *  windows take one pair weight for both halves: lanes that start at s (n + 1) or s + s n and add
 *  their count times s (32f 4 lanes to 224 samples, in place to 576, 8 above; 32fc 2 to 96,
 *  then 4 from sums; 64f 4 from sums); in 64fc every weight is exactly n s. From N = 225 (in
 *  place 929) for 32f, 217 for 32fc and 161 (in place 225) for 64f the halves are weighted apart
 *  again, as for a destination on a 64-byte boundary whatever its address: each half has a head
 *  that brings it to a 32-byte boundary (the front a run from s, the back a grouped run), then
 *  blocks of two vectors of 32 bytes whose lane j starts at (s j) + w and V s + that, w the
 *  head's next weight, adding V s + V s after each block, and an end of runs or one more block;
 *  these halves can differ in the last bit. The
 *  16-bit forms take float lanes in groups of four pairs and a double tail. The floating-point
 *  forms store +0 at both ends whatever the sample; the 16-bit forms multiply them by 0. N = 3
 *  gives 0, x[1], 0. */
MOX_API MoxStatus MOX_CALL moxsWinBartlett_16s(const Mox16s* src, Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBartlett_16s_I(Mox16s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBartlett_16sc(const Mox16sc* src, Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBartlett_16sc_I(Mox16sc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBartlett_32f(const Mox32f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBartlett_32f_I(Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBartlett_32fc(const Mox32fc* src, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBartlett_32fc_I(Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBartlett_64f(const Mox64f* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBartlett_64f_I(Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBartlett_64fc(const Mox64fc* src, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBartlett_64fc_I(Mox64fc* srcDst, int len);

/* ---- Hann and Hamming ---------------------------------------------------------------------- */

/** Hann: w(n) = 0.5 - 0.5 cos(n x); Hamming: w(n) = 0.54 - 0.46 cos(n x); x = 2 pi / (N - 1),
 *  N >= 3. The cosines come from the three-term recurrence, in double precision for the
 *  floating-point forms (weights rounded to float for 32f and 32fc), in single precision for the
 *  16-bit forms with the constants rounded to float, restarted from direct cosines every 176
 *  (16s) or 88 (16sc) pairs. Hann of length 3 on 16s, 16sc, 32f and 32fc gives 0, x[1], 0; the
 *  other forms multiply the ends by their end weight (0 or 0.08). */
MOX_API MoxStatus MOX_CALL moxsWinHann_16s(const Mox16s* src, Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHann_16s_I(Mox16s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHann_16sc(const Mox16sc* src, Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHann_16sc_I(Mox16sc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHann_32f(const Mox32f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHann_32f_I(Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHann_32fc(const Mox32fc* src, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHann_32fc_I(Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHann_64f(const Mox64f* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHann_64f_I(Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHann_64fc(const Mox64fc* src, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHann_64fc_I(Mox64fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHamming_16s(const Mox16s* src, Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHamming_16s_I(Mox16s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHamming_16sc(const Mox16sc* src, Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHamming_16sc_I(Mox16sc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHamming_32f(const Mox32f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHamming_32f_I(Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHamming_32fc(const Mox32fc* src, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHamming_32fc_I(Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHamming_64f(const Mox64f* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHamming_64f_I(Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHamming_64fc(const Mox64fc* src, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinHamming_64fc_I(Mox64fc* srcDst, int len);

/* ---- Blackman ------------------------------------------------------------------------------ */

/** w(n) = ((alpha + 0.5) - c) - 4 alpha c^2, c = 0.5 cos(n x), x = 2 pi / (N - 1), N >= 3; alpha
 *  is a float for the 16-bit and 32-bit forms and a double for 64f and 64fc. The cosines come from
 *  the three-term recurrence: double precision for 32f and 32fc (weights and products in float up
 *  to 512 pairs, all in double above) and for 64f and 64fc, single precision for the 16-bit forms,
 *  restarted every 120 (16s) or 56 (16sc) pairs. Length 3 gives 0, x[1], 0, and 32f and 32fc store
 *  +0 at both ends whatever the sample. Weights outside [0, 1] (alpha far from -0.16) are allowed;
 *  16-bit products are clamped before rounding.
 *
 *  Std: alpha = -0.16. Opt: alpha = -0.25 / cos^2(pi / (N - 1)), in double and rounded to float
 *  for the 16-bit and 32-bit forms; N below 4 gives moxStatusBadLength before the pointers are
 *  tested. Q15: alpha = alphaQ15 * 2^-15 in float. The _ISfs form multiplies every weight, and the
 *  centre of an odd length, by 2^-scaleFactor in float (scaleFactor clamped to -64..64; every value
 *  is valid) and restarts its recurrence every 16 pairs; at length 3 it scales the centre in double
 *  and rounds it half away from zero. */
MOX_API MoxStatus MOX_CALL moxsWinBlackman_16s(const Mox16s* src, Mox16s* dst, int len,
                                               Mox32f alpha);
MOX_API MoxStatus MOX_CALL moxsWinBlackman_16s_I(Mox16s* srcDst, int len, Mox32f alpha);
MOX_API MoxStatus MOX_CALL moxsWinBlackman_16sc(const Mox16sc* src, Mox16sc* dst, int len,
                                                Mox32f alpha);
MOX_API MoxStatus MOX_CALL moxsWinBlackman_16sc_I(Mox16sc* srcDst, int len, Mox32f alpha);
MOX_API MoxStatus MOX_CALL moxsWinBlackman_32f(const Mox32f* src, Mox32f* dst, int len,
                                               Mox32f alpha);
MOX_API MoxStatus MOX_CALL moxsWinBlackman_32f_I(Mox32f* srcDst, int len, Mox32f alpha);
MOX_API MoxStatus MOX_CALL moxsWinBlackman_32fc(const Mox32fc* src, Mox32fc* dst, int len,
                                                Mox32f alpha);
MOX_API MoxStatus MOX_CALL moxsWinBlackman_32fc_I(Mox32fc* srcDst, int len, Mox32f alpha);
MOX_API MoxStatus MOX_CALL moxsWinBlackman_64f(const Mox64f* src, Mox64f* dst, int len,
                                               Mox64f alpha);
MOX_API MoxStatus MOX_CALL moxsWinBlackman_64f_I(Mox64f* srcDst, int len, Mox64f alpha);
MOX_API MoxStatus MOX_CALL moxsWinBlackman_64fc(const Mox64fc* src, Mox64fc* dst, int len,
                                                Mox64f alpha);
MOX_API MoxStatus MOX_CALL moxsWinBlackman_64fc_I(Mox64fc* srcDst, int len, Mox64f alpha);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanStd_16s(const Mox16s* src, Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanStd_16s_I(Mox16s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanStd_16sc(const Mox16sc* src, Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanStd_16sc_I(Mox16sc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanStd_32f(const Mox32f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanStd_32f_I(Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanStd_32fc(const Mox32fc* src, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanStd_32fc_I(Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanStd_64f(const Mox64f* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanStd_64f_I(Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanStd_64fc(const Mox64fc* src, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanStd_64fc_I(Mox64fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanOpt_16s(const Mox16s* src, Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanOpt_16s_I(Mox16s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanOpt_16sc(const Mox16sc* src, Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanOpt_16sc_I(Mox16sc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanOpt_32f(const Mox32f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanOpt_32f_I(Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanOpt_32fc(const Mox32fc* src, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanOpt_32fc_I(Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanOpt_64f(const Mox64f* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanOpt_64f_I(Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanOpt_64fc(const Mox64fc* src, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanOpt_64fc_I(Mox64fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanQ15_16s(const Mox16s* src, Mox16s* dst, int len,
                                                  int alphaQ15);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanQ15_16s_I(Mox16s* srcDst, int len, int alphaQ15);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanQ15_16sc(const Mox16sc* src, Mox16sc* dst, int len,
                                                   int alphaQ15);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanQ15_16sc_I(Mox16sc* srcDst, int len, int alphaQ15);
MOX_API MoxStatus MOX_CALL moxsWinBlackmanQ15_16s_ISfs(Mox16s* srcDst, int len, int alphaQ15,
                                                       int scaleFactor);

/* ---- Kaiser -------------------------------------------------------------------------------- */

/** w(n) = I0(|alpha| sqrt(n (N - 1 - n))) / I0(B), B = |alpha| (N - 1) / 2, N >= 1, with I0 from
 *  polynomial approximations: good to about 1e-7 relative for the 16-bit and 32-bit forms (in
 *  single precision, double where the float exponential would reach 2^128 (B above about
 *  88.4), the quotients and the root of the large branch
 *  from the processor's estimates refined once) and to 6e-6 near argument 4 for 64f and 64fc.
 *  alpha is a float except for 64f and 64fc; Q15: alpha = alphaQ15 * 2^-15. B above 38 (32f,
 *  32fc) or 308 (the others) gives moxStatusKaiserAlphaTooLarge after the length check. N = 1
 *  copies the element whatever alpha. */
MOX_API MoxStatus MOX_CALL moxsWinKaiser_16s(const Mox16s* src, Mox16s* dst, int len, Mox32f alpha);
MOX_API MoxStatus MOX_CALL moxsWinKaiser_16s_I(Mox16s* srcDst, int len, Mox32f alpha);
MOX_API MoxStatus MOX_CALL moxsWinKaiser_16sc(const Mox16sc* src, Mox16sc* dst, int len,
                                              Mox32f alpha);
MOX_API MoxStatus MOX_CALL moxsWinKaiser_16sc_I(Mox16sc* srcDst, int len, Mox32f alpha);
MOX_API MoxStatus MOX_CALL moxsWinKaiser_32f(const Mox32f* src, Mox32f* dst, int len, Mox32f alpha);
MOX_API MoxStatus MOX_CALL moxsWinKaiser_32f_I(Mox32f* srcDst, int len, Mox32f alpha);
MOX_API MoxStatus MOX_CALL moxsWinKaiser_32fc(const Mox32fc* src, Mox32fc* dst, int len,
                                              Mox32f alpha);
MOX_API MoxStatus MOX_CALL moxsWinKaiser_32fc_I(Mox32fc* srcDst, int len, Mox32f alpha);
MOX_API MoxStatus MOX_CALL moxsWinKaiser_64f(const Mox64f* src, Mox64f* dst, int len, Mox64f alpha);
MOX_API MoxStatus MOX_CALL moxsWinKaiser_64f_I(Mox64f* srcDst, int len, Mox64f alpha);
MOX_API MoxStatus MOX_CALL moxsWinKaiser_64fc(const Mox64fc* src, Mox64fc* dst, int len,
                                              Mox64f alpha);
MOX_API MoxStatus MOX_CALL moxsWinKaiser_64fc_I(Mox64fc* srcDst, int len, Mox64f alpha);
MOX_API MoxStatus MOX_CALL moxsWinKaiserQ15_16s(const Mox16s* src, Mox16s* dst, int len,
                                                int alphaQ15);
MOX_API MoxStatus MOX_CALL moxsWinKaiserQ15_16s_I(Mox16s* srcDst, int len, int alphaQ15);
MOX_API MoxStatus MOX_CALL moxsWinKaiserQ15_16sc(const Mox16sc* src, Mox16sc* dst, int len,
                                                 int alphaQ15);
MOX_API MoxStatus MOX_CALL moxsWinKaiserQ15_16sc_I(Mox16sc* srcDst, int len, int alphaQ15);

#endif
