/** Wavelet transforms: a two-band filter bank that keeps its history between calls (moxsWTFwd_*,
 *  moxsWTInv_*), and the stateless Haar transform.
 *
 *  The Haar transforms split a block of len samples into (len + 1) / 2 low and len / 2 high
 *  values, one level, and rebuild it from them. They keep no state: each call is complete.
 *  Pair k is (x[2k], x[2k+1]); for odd len the last low value is the lone last sample. The arrays
 *  must not overlap. Errors: moxStatusNullPointer for any null array, then moxStatusBadLength for
 *  len below 1; then nothing is written. Integer results saturate silently. */
#ifndef MOX_WAVELET_H
#define MOX_WAVELET_H

#include "mox/status.h"
#include "mox/types.h"

/** Floating point: high[k] = (x[2k+1] - x[2k]) * 0.5 and low[k] = x[2k] + high[k], each rounded
 *  to the element type. The pair's sum is never formed, so it cannot overflow.
 *
 *  Integers: low[k] = (x[2k] + x[2k+1]) / 2 and high[k] = (x[2k+1] - x[2k]) / 2, exact, times
 *  2^-scaleFactor for the _Sfs forms, ties to even, saturated. The lone last sample of an odd len
 *  is copied, or for the _Sfs forms scaled by 2^-scaleFactor in the same way. Every scaleFactor is
 *  valid, and 0 gives the plain form. */
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_8s(const Mox8s* src, int len, Mox8s* dstLow,
                                            Mox8s* dstHigh);
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_16s(const Mox16s* src, int len, Mox16s* dstLow,
                                             Mox16s* dstHigh);
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_32s(const Mox32s* src, int len, Mox32s* dstLow,
                                             Mox32s* dstHigh);
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_64s(const Mox64s* src, int len, Mox64s* dstLow,
                                             Mox64s* dstHigh);
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_32f(const Mox32f* src, int len, Mox32f* dstLow,
                                             Mox32f* dstHigh);
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_64f(const Mox64f* src, int len, Mox64f* dstLow,
                                             Mox64f* dstHigh);
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_8s_Sfs(const Mox8s* src, int len, Mox8s* dstLow,
                                                Mox8s* dstHigh, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_16s_Sfs(const Mox16s* src, int len, Mox16s* dstLow,
                                                 Mox16s* dstHigh, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_32s_Sfs(const Mox32s* src, int len, Mox32s* dstLow,
                                                 Mox32s* dstHigh, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsWTHaarFwd_64s_Sfs(const Mox64s* src, int len, Mox64s* dstLow,
                                                 Mox64s* dstHigh, int scaleFactor);

/** dst[2k] = low[k] - high[k] and dst[2k+1] = low[k] + high[k]; for odd len the last sample is
 *  the last low value, and srcHigh is not read for len 1. Floating point: each rounded once.
 *  Integers: exact, times 2^-scaleFactor for the _Sfs forms, ties to even, saturated. */
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_8s(const Mox8s* srcLow, const Mox8s* srcHigh, Mox8s* dst,
                                            int len);
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_16s(const Mox16s* srcLow, const Mox16s* srcHigh,
                                             Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_32s(const Mox32s* srcLow, const Mox32s* srcHigh,
                                             Mox32s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_64s(const Mox64s* srcLow, const Mox64s* srcHigh,
                                             Mox64s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_32f(const Mox32f* srcLow, const Mox32f* srcHigh,
                                             Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_64f(const Mox64f* srcLow, const Mox64f* srcHigh,
                                             Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_8s_Sfs(const Mox8s* srcLow, const Mox8s* srcHigh,
                                                Mox8s* dst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_16s_Sfs(const Mox16s* srcLow, const Mox16s* srcHigh,
                                                 Mox16s* dst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_32s_Sfs(const Mox32s* srcLow, const Mox32s* srcHigh,
                                                 Mox32s* dst, int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsWTHaarInv_64s_Sfs(const Mox64s* srcLow, const Mox64s* srcHigh,
                                                 Mox64s* dst, int len, int scaleFactor);

/** Forward wavelet records: the taps, offsets and delay lines of two bands, and for integer
 *  sources a scratch of 1024 samples. They are built only by their InitAlloc and released by
 *  their Free, and a record serves only the functions of its own type (else moxStatusBadStateId).
 *  One thread at a time may use a record. */
typedef struct MoxsWTFwdState_32f MoxsWTFwdState_32f;
typedef struct MoxsWTFwdState_8u32f MoxsWTFwdState_8u32f;
typedef struct MoxsWTFwdState_8s32f MoxsWTFwdState_8s32f;
typedef struct MoxsWTFwdState_16u32f MoxsWTFwdState_16u32f;
typedef struct MoxsWTFwdState_16s32f MoxsWTFwdState_16s32f;

/** Builds a forward record for a low band of lenLow taps at offset offsLow and a high band of
 *  lenHigh taps at offset offsHigh, with zero delay lines, and stores it in *ppState.
 *  Errors, in this order: moxStatusNullPointer for ppState or pTapsLow, moxStatusBadLength for
 *  lenLow below 1, moxStatusNullPointer for pTapsHigh, moxStatusBadLength for lenHigh below 1,
 *  moxStatusBadWTOffset for an offset below -1; then nothing is stored. moxStatusAllocFailed when
 *  the record cannot be allocated or its size does not fit an int; then *ppState is null. */
MOX_API MoxStatus MOX_CALL moxsWTFwdInitAlloc_32f(MoxsWTFwdState_32f** ppState,
                                                  const Mox32f* pTapsLow, int lenLow, int offsLow,
                                                  const Mox32f* pTapsHigh, int lenHigh,
                                                  int offsHigh);
MOX_API MoxStatus MOX_CALL moxsWTFwdInitAlloc_8u32f(MoxsWTFwdState_8u32f** ppState,
                                                    const Mox32f* pTapsLow, int lenLow, int offsLow,
                                                    const Mox32f* pTapsHigh, int lenHigh,
                                                    int offsHigh);
MOX_API MoxStatus MOX_CALL moxsWTFwdInitAlloc_8s32f(MoxsWTFwdState_8s32f** ppState,
                                                    const Mox32f* pTapsLow, int lenLow, int offsLow,
                                                    const Mox32f* pTapsHigh, int lenHigh,
                                                    int offsHigh);
MOX_API MoxStatus MOX_CALL moxsWTFwdInitAlloc_16u32f(MoxsWTFwdState_16u32f** ppState,
                                                     const Mox32f* pTapsLow, int lenLow,
                                                     int offsLow, const Mox32f* pTapsHigh,
                                                     int lenHigh, int offsHigh);
MOX_API MoxStatus MOX_CALL moxsWTFwdInitAlloc_16s32f(MoxsWTFwdState_16s32f** ppState,
                                                     const Mox32f* pTapsLow, int lenLow,
                                                     int offsLow, const Mox32f* pTapsHigh,
                                                     int lenHigh, int offsHigh);

/** Releases a forward record. Errors: moxStatusNullPointer, moxStatusBadStateId (nothing is
 *  released). */
MOX_API MoxStatus MOX_CALL moxsWTFwdFree_32f(MoxsWTFwdState_32f* pState);
MOX_API MoxStatus MOX_CALL moxsWTFwdFree_8u32f(MoxsWTFwdState_8u32f* pState);
MOX_API MoxStatus MOX_CALL moxsWTFwdFree_8s32f(MoxsWTFwdState_8s32f* pState);
MOX_API MoxStatus MOX_CALL moxsWTFwdFree_16u32f(MoxsWTFwdState_16u32f* pState);
MOX_API MoxStatus MOX_CALL moxsWTFwdFree_16s32f(MoxsWTFwdState_16s32f* pState);

/** The delay line of a forward band is the last D = len + offs - 1 source samples, oldest first
 *  (none when that is below 1): D_low values to pDlyLow and D_high to pDlyHigh. GetDlyLine reads
 *  them, SetDlyLine replaces them. Errors, in this order: moxStatusNullPointer for the record,
 *  moxStatusBadStateId, moxStatusNullPointer for either array. */
MOX_API MoxStatus MOX_CALL moxsWTFwdGetDlyLine_32f(const MoxsWTFwdState_32f* pState,
                                                   Mox32f* pDlyLow, Mox32f* pDlyHigh);
MOX_API MoxStatus MOX_CALL moxsWTFwdGetDlyLine_8u32f(const MoxsWTFwdState_8u32f* pState,
                                                     Mox32f* pDlyLow, Mox32f* pDlyHigh);
MOX_API MoxStatus MOX_CALL moxsWTFwdGetDlyLine_8s32f(const MoxsWTFwdState_8s32f* pState,
                                                     Mox32f* pDlyLow, Mox32f* pDlyHigh);
MOX_API MoxStatus MOX_CALL moxsWTFwdGetDlyLine_16u32f(const MoxsWTFwdState_16u32f* pState,
                                                      Mox32f* pDlyLow, Mox32f* pDlyHigh);
MOX_API MoxStatus MOX_CALL moxsWTFwdGetDlyLine_16s32f(const MoxsWTFwdState_16s32f* pState,
                                                      Mox32f* pDlyLow, Mox32f* pDlyHigh);
MOX_API MoxStatus MOX_CALL moxsWTFwdSetDlyLine_32f(MoxsWTFwdState_32f* pState,
                                                   const Mox32f* pDlyLow, const Mox32f* pDlyHigh);
MOX_API MoxStatus MOX_CALL moxsWTFwdSetDlyLine_8u32f(MoxsWTFwdState_8u32f* pState,
                                                     const Mox32f* pDlyLow, const Mox32f* pDlyHigh);
MOX_API MoxStatus MOX_CALL moxsWTFwdSetDlyLine_8s32f(MoxsWTFwdState_8s32f* pState,
                                                     const Mox32f* pDlyLow, const Mox32f* pDlyHigh);
MOX_API MoxStatus MOX_CALL moxsWTFwdSetDlyLine_16u32f(MoxsWTFwdState_16u32f* pState,
                                                      const Mox32f* pDlyLow,
                                                      const Mox32f* pDlyHigh);
MOX_API MoxStatus MOX_CALL moxsWTFwdSetDlyLine_16s32f(MoxsWTFwdState_16s32f* pState,
                                                      const Mox32f* pDlyLow,
                                                      const Mox32f* pDlyHigh);

/** One analysis step over 2 * dstLen source samples x, preceded by each band's delay line d
 *  (x[i] = d[D + i] for i below 0):
 *    pDstLow[j]  = sum over k < lenLow  of hLow[k]  * x[2j - offsLow - k]
 *    pDstHigh[j] = sum over k < lenHigh of hHigh[k] * x[2j - offsHigh - k]
 *  so offset -1 takes the odd samples and offset m >= 0 delays by m. Afterwards each delay line
 *  holds the last samples of x, so consecutive blocks give the bands of one long call. Integer
 *  samples are widened exactly. An output whose window reaches into the delay line sums its
 *  single-precision products in double, oldest first, from 16 products on in blocks of 16 over
 *  two four-lane accumulators, then fours, then one by one. The others, and for a positive offset
 *  those whose window lies wholly within the offs delayed samples (a run of their own), sum them
 *  in single precision, oldest sample first, as for a destination on a 64-byte boundary: one tap
 *  gives its product; the outputs of a run before the next 16-byte boundary are running sums;
 *  the bulk adds A + B, A over the samples at even distance from the window's oldest and B over
 *  those at odd distance; an odd len keeps the run's last output a running sum, and of two
 *  outputs left the first is A + B, as is the one left by len 2 or 4. The destinations must not
 *  overlap the source or each other.
 *  Errors, in this order: moxStatusNullPointer for the record, moxStatusBadStateId,
 *  moxStatusNullPointer for an array, moxStatusBadLength for dstLen below 1. */
MOX_API MoxStatus MOX_CALL moxsWTFwd_32f(const Mox32f* pSrc, Mox32f* pDstLow, Mox32f* pDstHigh,
                                         int dstLen, MoxsWTFwdState_32f* pState);
MOX_API MoxStatus MOX_CALL moxsWTFwd_8u32f(const Mox8u* pSrc, Mox32f* pDstLow, Mox32f* pDstHigh,
                                           int dstLen, MoxsWTFwdState_8u32f* pState);
MOX_API MoxStatus MOX_CALL moxsWTFwd_8s32f(const Mox8s* pSrc, Mox32f* pDstLow, Mox32f* pDstHigh,
                                           int dstLen, MoxsWTFwdState_8s32f* pState);
MOX_API MoxStatus MOX_CALL moxsWTFwd_16u32f(const Mox16u* pSrc, Mox32f* pDstLow, Mox32f* pDstHigh,
                                            int dstLen, MoxsWTFwdState_16u32f* pState);
MOX_API MoxStatus MOX_CALL moxsWTFwd_16s32f(const Mox16s* pSrc, Mox32f* pDstLow, Mox32f* pDstHigh,
                                            int dstLen, MoxsWTFwdState_16s32f* pState);

/** Inverse wavelet records, as the forward ones: built by their InitAlloc, with the same checks in
 *  the same order, and released by their Free. */
typedef struct MoxsWTInvState_32f MoxsWTInvState_32f;
typedef struct MoxsWTInvState_32f8u MoxsWTInvState_32f8u;
typedef struct MoxsWTInvState_32f8s MoxsWTInvState_32f8s;
typedef struct MoxsWTInvState_32f16u MoxsWTInvState_32f16u;
typedef struct MoxsWTInvState_32f16s MoxsWTInvState_32f16s;

MOX_API MoxStatus MOX_CALL moxsWTInvInitAlloc_32f(MoxsWTInvState_32f** ppState,
                                                  const Mox32f* pTapsLow, int lenLow, int offsLow,
                                                  const Mox32f* pTapsHigh, int lenHigh,
                                                  int offsHigh);
MOX_API MoxStatus MOX_CALL moxsWTInvInitAlloc_32f8u(MoxsWTInvState_32f8u** ppState,
                                                    const Mox32f* pTapsLow, int lenLow, int offsLow,
                                                    const Mox32f* pTapsHigh, int lenHigh,
                                                    int offsHigh);
MOX_API MoxStatus MOX_CALL moxsWTInvInitAlloc_32f8s(MoxsWTInvState_32f8s** ppState,
                                                    const Mox32f* pTapsLow, int lenLow, int offsLow,
                                                    const Mox32f* pTapsHigh, int lenHigh,
                                                    int offsHigh);
MOX_API MoxStatus MOX_CALL moxsWTInvInitAlloc_32f16u(MoxsWTInvState_32f16u** ppState,
                                                     const Mox32f* pTapsLow, int lenLow,
                                                     int offsLow, const Mox32f* pTapsHigh,
                                                     int lenHigh, int offsHigh);
MOX_API MoxStatus MOX_CALL moxsWTInvInitAlloc_32f16s(MoxsWTInvState_32f16s** ppState,
                                                     const Mox32f* pTapsLow, int lenLow,
                                                     int offsLow, const Mox32f* pTapsHigh,
                                                     int lenHigh, int offsHigh);
MOX_API MoxStatus MOX_CALL moxsWTInvFree_32f(MoxsWTInvState_32f* pState);
MOX_API MoxStatus MOX_CALL moxsWTInvFree_32f8u(MoxsWTInvState_32f8u* pState);
MOX_API MoxStatus MOX_CALL moxsWTInvFree_32f8s(MoxsWTInvState_32f8s* pState);
MOX_API MoxStatus MOX_CALL moxsWTInvFree_32f16u(MoxsWTInvState_32f16u* pState);
MOX_API MoxStatus MOX_CALL moxsWTInvFree_32f16s(MoxsWTInvState_32f16s* pState);

/** The delay line of an inverse band is its last D = (len + r - 1) / 2 input samples, oldest
 *  first, with r the offset, or 1 for offset -1. Statuses as for the forward records. */
MOX_API MoxStatus MOX_CALL moxsWTInvGetDlyLine_32f(const MoxsWTInvState_32f* pState,
                                                   Mox32f* pDlyLow, Mox32f* pDlyHigh);
MOX_API MoxStatus MOX_CALL moxsWTInvGetDlyLine_32f8u(const MoxsWTInvState_32f8u* pState,
                                                     Mox32f* pDlyLow, Mox32f* pDlyHigh);
MOX_API MoxStatus MOX_CALL moxsWTInvGetDlyLine_32f8s(const MoxsWTInvState_32f8s* pState,
                                                     Mox32f* pDlyLow, Mox32f* pDlyHigh);
MOX_API MoxStatus MOX_CALL moxsWTInvGetDlyLine_32f16u(const MoxsWTInvState_32f16u* pState,
                                                      Mox32f* pDlyLow, Mox32f* pDlyHigh);
MOX_API MoxStatus MOX_CALL moxsWTInvGetDlyLine_32f16s(const MoxsWTInvState_32f16s* pState,
                                                      Mox32f* pDlyLow, Mox32f* pDlyHigh);
MOX_API MoxStatus MOX_CALL moxsWTInvSetDlyLine_32f(MoxsWTInvState_32f* pState,
                                                   const Mox32f* pDlyLow, const Mox32f* pDlyHigh);
MOX_API MoxStatus MOX_CALL moxsWTInvSetDlyLine_32f8u(MoxsWTInvState_32f8u* pState,
                                                     const Mox32f* pDlyLow, const Mox32f* pDlyHigh);
MOX_API MoxStatus MOX_CALL moxsWTInvSetDlyLine_32f8s(MoxsWTInvState_32f8s* pState,
                                                     const Mox32f* pDlyLow, const Mox32f* pDlyHigh);
MOX_API MoxStatus MOX_CALL moxsWTInvSetDlyLine_32f16u(MoxsWTInvState_32f16u* pState,
                                                      const Mox32f* pDlyLow,
                                                      const Mox32f* pDlyHigh);
MOX_API MoxStatus MOX_CALL moxsWTInvSetDlyLine_32f16s(MoxsWTInvState_32f16s* pState,
                                                      const Mox32f* pDlyLow,
                                                      const Mox32f* pDlyHigh);

/** One synthesis step: each band's srcLen samples a, preceded by its delay line d (a[i] = d[D + i]
 *  for i below 0), stand at positions 2i + r of an up-sampled stream u, zero elsewhere, with r the
 *  offset, or 1 for offset -1. Then for t below 2 * srcLen
 *    pDst[t] = sum over k of hLow[k] * uLow[t - k] + sum over k of hHigh[k] * uHigh[t - k],
 *  the low band's sum rounded to single precision first and the high band's added to it. A band
 *  with r >= 2 first runs over its r / 2 delayed samples, then over a; the first
 *  len - ((r AND 1) XOR (len AND 1)) outputs of each of these runs sum their single-precision
 *  products in double, oldest first, grouped as in the forward transform; the others sum them in
 *  single precision. Up to 5 taps they add from the oldest sample's product to the newest's. From
 *  6 taps, as for a destination on a 64-byte boundary, the outputs before its next 16-byte
 *  boundary and a last odd output start from +0 and add from the oldest; in each later pair, the
 *  sum whose newest tap is h[0] (odd lengths) or h[1] (even lengths) adds from the oldest, and the
 *  other, for an odd length, adds from the oldest and then +0 times the next sample when it comes
 *  first (an infinite sample there gives NaN) or starts from +0 when it comes second, and for an
 *  even length adds from the oldest, or takes its newest product first when it comes second. The
 *  high band then adds the low band's output after its last product in whole groups of 8 outputs,
 *  and before its last product in the pairs after them. Integer destinations are
 * rounded to nearest, ties to even, and saturated. pDst must not overlap either source. Errors, in
 * this order: moxStatusNullPointer for the record, moxStatusBadStateId, moxStatusNullPointer for a
 * source, moxStatusBadLength for srcLen below 1, moxStatusNullPointer for pDst. */
MOX_API MoxStatus MOX_CALL moxsWTInv_32f(const Mox32f* pSrcLow, const Mox32f* pSrcHigh, int srcLen,
                                         Mox32f* pDst, MoxsWTInvState_32f* pState);
MOX_API MoxStatus MOX_CALL moxsWTInv_32f8u(const Mox32f* pSrcLow, const Mox32f* pSrcHigh,
                                           int srcLen, Mox8u* pDst, MoxsWTInvState_32f8u* pState);
MOX_API MoxStatus MOX_CALL moxsWTInv_32f8s(const Mox32f* pSrcLow, const Mox32f* pSrcHigh,
                                           int srcLen, Mox8s* pDst, MoxsWTInvState_32f8s* pState);
MOX_API MoxStatus MOX_CALL moxsWTInv_32f16u(const Mox32f* pSrcLow, const Mox32f* pSrcHigh,
                                            int srcLen, Mox16u* pDst,
                                            MoxsWTInvState_32f16u* pState);
MOX_API MoxStatus MOX_CALL moxsWTInv_32f16s(const Mox32f* pSrcLow, const Mox32f* pSrcHigh,
                                            int srcLen, Mox16s* pDst,
                                            MoxsWTInvState_32f16s* pState);

#endif
