/** Resampling: changing the rate of a signal.
 *
 *  What holds for all of it: samples are counted from src[0]; a time is a position on that axis,
 *  in input samples (time i is the instant of src[i]). */
#ifndef MOX_RESAMPLE_H
#define MOX_RESAMPLE_H

#include "mox/status.h"
#include "mox/types.h"

/* ---- Polyphase resamplers ------------------------------------------------------------------
 *
 *  Both resamplers filter with a Kaiser-windowed sinc, designed once by their Init in double
 *  precision. With P the design's period in table points per input sample and N + 1 points
 *  0 .. N on one side of the centre:
 *    h(0) = rollOff, h(k) = sin(k (rollOff pi / P)) / (k pi / P) for k >= 1;
 *    h(k) *= I0(alpha sqrt(r)) / I0(alpha), r = 1 - x^2, x = k (1 / N), r taken as 0 below 0;
 *    then all points are multiplied by 1 / D, D the sum of the whole-sample points on both sides
 *    of the centre (h(0) and twice each point k that is a multiple of P), so that those sum to 1.
 *  I0 is the power series sum over j of ((x/2)^j / j!)^2, summed until a term falls below
 *  1e-21 times the sum. An alpha whose I0 is not a finite double is refused.
 *
 *  Records are built in the caller's memory at the exact address given (no alignment), are
 *  sized by their GetSize with the same arguments, need no release and hold no pointer, so
 *  they may be copied or moved bytewise. They hold no identifier either: memory that Init did
 *  not build is taken for a record as it stands. Init writes nothing but the record, and only after
 * all checks passed; the runs only read it, so threads may share a built record. Sizes are the same
 *  on every target.
 *
 *  hint: moxHintAccurate (2) selects the accurate form: double-precision sums for Mox32f data and
 *  float taps for Mox16s data. Any other value selects the fast form: single-precision sums and
 *  16-bit taps.
 *
 *  16-bit outputs: y above 32767 gives 32767, below -32768 gives -32768, else y + 0.5 (y >= 0) or
 *  y - 0.5 (y < 0), formed in double and truncated toward zero: ties go away from zero. NaN
 *  gives 0. */

typedef struct MoxsResamplePolyphaseFixedState_32f MoxsResamplePolyphaseFixedState_32f;
typedef struct MoxsResamplePolyphaseFixedState_16s MoxsResamplePolyphaseFixedState_16s;
typedef struct MoxsResamplePolyphaseState_32f MoxsResamplePolyphaseState_32f;
typedef struct MoxsResamplePolyphaseState_16s MoxsResamplePolyphaseState_16s;

/* ---- Fixed ratio ------------------------------------------------------------------------------
 *
 *  inRate and outRate are divided by their greatest common divisor into d and u: u outputs for
 *  every d inputs. The filter has u phases, one for each fraction k/u at which an output can fall
 *  after an input. L = filterLen rounded up to a multiple of 4 (at least 4), H = L / 2. The
 *  design has period P = max(u, d) on a grid of u points per input sample, points 0 .. H u, so
 *  that the cut-off is rollOff (in (0, 1]) times the Nyquist frequency of the lower rate.
 *    Phase 0 has 2H + 1 taps: tap[i] = h(|H - i| u), symmetric about tap H.
 *    Phase p, 1 <= p < u, has 2H taps: tap[i] = h(|p + (H - 1 - i) u|).
 *  Float taps are h rounded to Mox32f; 16-bit taps are 16384 h, rounded with ties away from
 *  zero (|h| <= 1, so they lie within +-16384).
 *
 *  GetSize writes the record size through pSize, L through pFilterLen and u through pNumPhases.
 *  With A4 = (u + 4) & ~3 and A8 = (u + 7) & ~7 and n = H u + 1, the size is
 *    float taps (Mox32f records, Mox16s records built with moxHintAccurate):
 *      4 A4 + 2 A8 + 4 u (L + 4) + 8 n + 36;
 *    16-bit taps (Mox16s records with any other hint): 4 A4 + 2 A8 + 2 u ((L + 8) & ~7) + 10 n
 * + 42. The Mox32f GetSize ignores hint. Phases lie in rows, row p starting (L + 4) floats or
 *  ((L + 8) & ~7) 16-bit taps after row 0; the elements of a row beyond its taps are 0.
 *
 *  Errors, in order, with nothing written:
 *    GetSize: a null pointer: moxStatusNullPointer; inRate, outRate or filterLen below 1:
 *      moxStatusBadLength; a size above 2^31 - 2: moxStatusBadArgument.
 *    Init: null pState: moxStatusNullPointer; inRate, outRate or filterLen below 1:
 *      moxStatusBadLength; rollOff outside (0, 1] or NaN, alpha below 1, NaN or with an I0 that
 *      is not finite, or a record above 2^31 - 2 bytes: moxStatusBadArgument. */

MOX_API MoxStatus MOX_CALL moxsResamplePolyphaseFixedGetSize_32f(int inRate, int outRate,
                                                                 int filterLen, int* pSize,
                                                                 int* pFilterLen, int* pNumPhases,
                                                                 MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsResamplePolyphaseFixedGetSize_16s(int inRate, int outRate,
                                                                 int filterLen, int* pSize,
                                                                 int* pFilterLen, int* pNumPhases,
                                                                 MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsResamplePolyphaseFixedInit_32f(
    int inRate, int outRate, int filterLen, Mox32f rollOff, Mox32f alpha,
    MoxsResamplePolyphaseFixedState_32f* pState, MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsResamplePolyphaseFixedInit_16s(
    int inRate, int outRate, int filterLen, Mox32f rollOff, Mox32f alpha,
    MoxsResamplePolyphaseFixedState_16s* pState, MoxHint hint);

/** The taps of the first `height` phases as rows `step` elements apart: row r, at dst + r step,
 *  receives the first min(2H + 4, step) elements of phase r's row (its taps, then zeros), and
 *  the rest of it is not written. SetFixedFilter writes the same elements back from src. The
 *  Mox16s forms on a record built with moxHintAccurate move its float rows as 16-bit units,
 *  row r starting 2 (L + 4) units after row 0.
 *  Errors, in order, with nothing written: a null pointer: moxStatusNullPointer; step or height
 *  below 1, or height above the number of phases: moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsResamplePolyphaseGetFixedFilter_32f(
    Mox32f* pDst, int step, int height, const MoxsResamplePolyphaseFixedState_32f* pState);
MOX_API MoxStatus MOX_CALL moxsResamplePolyphaseGetFixedFilter_16s(
    Mox16s* pDst, int step, int height, const MoxsResamplePolyphaseFixedState_16s* pState);
MOX_API MoxStatus MOX_CALL moxsResamplePolyphaseSetFixedFilter_32f(
    const Mox32f* pSrc, int step, int height, MoxsResamplePolyphaseFixedState_32f* pState);
MOX_API MoxStatus MOX_CALL moxsResamplePolyphaseSetFixedFilter_16s(
    const Mox16s* pSrc, int step, int height, MoxsResamplePolyphaseFixedState_16s* pState);

/** Filters the outputs whose instants fall in the len input samples from floor(*pTime) on.
 *  With it = floor(*pTime), f = *pTime - it and q = floor(u f + 0.5) (in 0 .. u), the outputs
 *  fall at the instants it + (q + k d) / u for k = 0, 1, .. while q + k d < u len; their number
 *  goes to *pOutLen and the instant of the next one, f + (it u + K d) / u after K >= 1 outputs,
 *  or it + 1 when none falls in the block (len 1 and q = u), to *pTime. For the position
 *  t = it u + q + k d, phase p = t mod u and c = floor(t / u), the output is norm min(u / d, 1)
 *  gain times the sum of the taps of phase p, tap i multiplying src[c - H + i] (phase 0) or
 *  src[c - H + 1 + i] (other phases); gain is 1 for float taps and 2^-14 for 16-bit taps, and
 *  the factor is formed in double in that order.
 *    Mox32f, accurate record: moxsDotProd_32f64f, and the product in double rounded to Mox32f.
 *    Mox32f, fast record: moxsDotProd_32f, widened, times the factor in double, rounded.
 *    Mox16s, float taps: each of the first 4 floor(cnt / 4) products rounded to float, the
 *      others exact, summed in double. 16-bit taps: the exact sum, the products of each pair of
 *      taps (2m, 2m + 1) added in 32 bits, so that four factors of -32768 wrap to -2^31.
 *  The input from src[floor(*pTime) - H] to src[floor(*pTime) + len + H - 1] is read: the
 *  caller keeps H samples of history before the block and H after it. With *pTime = H the first
 *  window begins at src[0]. dst needs room for ceil(len u / d) outputs and must not overlap the
 *  input.
 *  To continue a signal, call again with the returned time, less the samples by which src moves
 *  on. From a time whose fraction is a multiple of 1 / u, calls give the outputs of one long call.
 *  Errors, in order, with nothing written: a null pointer: moxStatusNullPointer; len below 1:
 *  moxStatusBadLength; *pTime NaN or outside [0, 2^31), or more than 2^31 - 1 outputs:
 *  moxStatusBadArgument. */
MOX_API MoxStatus MOX_CALL moxsResamplePolyphaseFixed_32f(
    const Mox32f* pSrc, int len, Mox32f* pDst, Mox32f norm, Mox64f* pTime, int* pOutLen,
    const MoxsResamplePolyphaseFixedState_32f* pState);
MOX_API MoxStatus MOX_CALL moxsResamplePolyphaseFixed_16s(
    const Mox16s* pSrc, int len, Mox16s* pDst, Mox32f norm, Mox64f* pTime, int* pOutLen,
    const MoxsResamplePolyphaseFixedState_16s* pState);

/* ---- Any ratio --------------------------------------------------------------------------------
 *
 *  The record holds one side of the filter as a table of n points, nStep to an input sample:
 *  n = trunc((window 0.5f) (float)nStep) + 1, the products in single precision, so that the filter
 *  spans about `window` input samples. The design has period P = nStep and N = n - 1, and a cut-off
 *  of rollOff (in (0, 1]) times the input's Nyquist frequency; here D = S + (h(0) + S), S the sum
 *  of the points k = nStep, 2 nStep, .. below n. A float table holds h rounded to Mox32f with a
 *  gain of 1. A 16-bit table holds h times 16383 / M, M the largest |h|, rounded with ties away
 *  from zero, and a gain of (float)(M / 16383).
 *
 *  GetSize writes the record size: with al(x) = x rounded up to a multiple of 64,
 *    al(8n + 8) + al(4n + 4) + 64 for a float table (Mox32f records; Mox16s records built with
 *      moxHintAccurate), al(8n + 8) + al(2n + 2) + 64 for a 16-bit table (Mox16s, other hints).
 *  The Mox32f GetSize ignores hint.
 *  Errors, in order, with nothing written: a null pointer: moxStatusNullPointer; nStep below 1:
 *  moxStatusBadLength; window NaN or below 2 / nStep: moxStatusBadArgument; Init only: rollOff
 *  outside (0, 1] or NaN, alpha below 1, NaN or with an I0 that is not finite:
 *  moxStatusBadArgument; a record above 2^31 - 1 bytes: moxStatusBadArgument. */

MOX_API MoxStatus MOX_CALL moxsResamplePolyphaseGetSize_32f(Mox32f window, int nStep, int* pSize,
                                                            MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsResamplePolyphaseGetSize_16s(Mox32f window, int nStep, int* pSize,
                                                            MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsResamplePolyphaseInit_32f(Mox32f window, int nStep, Mox32f rollOff,
                                                         Mox32f alpha,
                                                         MoxsResamplePolyphaseState_32f* pState,
                                                         MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsResamplePolyphaseInit_16s(Mox32f window, int nStep, Mox32f rollOff,
                                                         Mox32f alpha,
                                                         MoxsResamplePolyphaseState_16s* pState,
                                                         MoxHint hint);

/** Resamples by factor (output rate / input rate): outputs at the times t0, t0 + D, t0 + 2D, ..,
 *  with t0 = *pTime, D = 1 / factor and each time the previous one plus D in double, while the time
 *  is below E = trunc(t0) + len. *pOutLen receives their number (at least 1) and *pTime the first
 *  time not below E. A negative time is allowed.
 *  The output at time t, i = floor(t), f = t - i, is y = G acc, acc the sum over k >= 0 of
 *  T(dl + k) src[i - k] + T(dr + k) src[i + 1 + k], T linearly interpolated in the table, all in
 *  double:
 *    factor >= 1: dl = f nStep and dr = (1 - f) nStep, each side's points k nStep further on,
 *      while the point's table index lies below n; G = norm gain, formed in single precision.
 *    factor < 1 (the filter stretched by 1 / factor): dl = (f factor) nStep and
 *      dr = ((1 - f) factor) nStep, points factor nStep apart by repeated addition, while below
 *      n - 1e-5; G = norm factor gain in double.
 *  A point p of the table is T(j)(1 - w) + T(j + 1) w, j = trunc(p) (for factor >= 1,
 *  trunc(p + 1e-5), so that a weight w = p - j may be slightly negative); sums group as suits.
 *  Mox32f outputs are y rounded; Mox16s outputs follow the 16-bit rule.
 *  src is read around every output time: about (n - 1) / nStep samples on each side, or
 *  (n - 1) / (nStep factor) when factor < 1, also before src[0] and after src[len - 1].
 *  To continue a signal, call again with the returned time, less the samples by which src moves
 *  on. dst must not overlap the input.
 *  Errors, in order, with nothing written: a null pointer: moxStatusNullPointer; factor not above
 *  0, NaN or infinite, or len below 1: moxStatusBadLength; a NaN time, a time or time + len outside
 *  the range of int, more than 2^31 - 1 outputs, a reach of the filter beyond the range of int,
 *  or a step D that the addition to the largest time of the call would lose:
 *  moxStatusBadArgument. */
MOX_API MoxStatus MOX_CALL moxsResamplePolyphase_32f(const Mox32f* pSrc, int len, Mox32f* pDst,
                                                     Mox64f factor, Mox32f norm, Mox64f* pTime,
                                                     int* pOutLen,
                                                     const MoxsResamplePolyphaseState_32f* pState);
MOX_API MoxStatus MOX_CALL moxsResamplePolyphase_16s(const Mox16s* pSrc, int len, Mox16s* pDst,
                                                     Mox64f factor, Mox32f norm, Mox64f* pTime,
                                                     int* pOutLen,
                                                     const MoxsResamplePolyphaseState_16s* pState);

/* ---- Up- and down-sampling ---- */

/** Down-sampling keeps every factor-th element: with p = *pPhase, the index of the first element
 *  to keep, pDst[k] = pSrc[p + k * factor] for the *pDstLen = ceil((srcLen - p) / factor) (0 when
 *  p >= srcLen) elements inside the block, and *pPhase becomes p + *pDstLen * factor - srcLen, the
 *  index of the next element to keep counted from the start of the following block; so a stream
 *  cut into blocks of any length is decimated as one signal. Every factor up to 2^31 - 1 is right.
 *
 *  Up-sampling writes *pDstLen = srcLen * factor elements: pDst[i * factor + p] = pSrc[i], every
 *  other element zero (all bits clear); *pPhase is only read.
 *
 *  Elements move bit for bit (a negative zero stays one); factor 1 copies and, down-sampling,
 *  stores phase 0. pDst must not overlap pSrc. Statuses, in order, with nothing written: a null
 *  pointer moxStatusNullPointer, srcLen below 1 moxStatusBadLength, factor below 1
 *  moxStatusBadSampleFactor, a phase outside [0, factor) moxStatusBadSamplePhase; up-sampling
 *  then srcLen * factor above 2^31 - 1 moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsSampleDown_16s(const Mox16s* pSrc, int srcLen, Mox16s* pDst,
                                              int* pDstLen, int factor, int* pPhase);
MOX_API MoxStatus MOX_CALL moxsSampleDown_16sc(const Mox16sc* pSrc, int srcLen, Mox16sc* pDst,
                                               int* pDstLen, int factor, int* pPhase);
MOX_API MoxStatus MOX_CALL moxsSampleDown_32f(const Mox32f* pSrc, int srcLen, Mox32f* pDst,
                                              int* pDstLen, int factor, int* pPhase);
MOX_API MoxStatus MOX_CALL moxsSampleDown_32fc(const Mox32fc* pSrc, int srcLen, Mox32fc* pDst,
                                               int* pDstLen, int factor, int* pPhase);
MOX_API MoxStatus MOX_CALL moxsSampleDown_64f(const Mox64f* pSrc, int srcLen, Mox64f* pDst,
                                              int* pDstLen, int factor, int* pPhase);
MOX_API MoxStatus MOX_CALL moxsSampleDown_64fc(const Mox64fc* pSrc, int srcLen, Mox64fc* pDst,
                                               int* pDstLen, int factor, int* pPhase);
MOX_API MoxStatus MOX_CALL moxsSampleUp_16s(const Mox16s* pSrc, int srcLen, Mox16s* pDst,
                                            int* pDstLen, int factor, int* pPhase);
MOX_API MoxStatus MOX_CALL moxsSampleUp_16sc(const Mox16sc* pSrc, int srcLen, Mox16sc* pDst,
                                             int* pDstLen, int factor, int* pPhase);
MOX_API MoxStatus MOX_CALL moxsSampleUp_32f(const Mox32f* pSrc, int srcLen, Mox32f* pDst,
                                            int* pDstLen, int factor, int* pPhase);
MOX_API MoxStatus MOX_CALL moxsSampleUp_32fc(const Mox32fc* pSrc, int srcLen, Mox32fc* pDst,
                                             int* pDstLen, int factor, int* pPhase);
MOX_API MoxStatus MOX_CALL moxsSampleUp_64f(const Mox64f* pSrc, int srcLen, Mox64f* pDst,
                                            int* pDstLen, int factor, int* pPhase);
MOX_API MoxStatus MOX_CALL moxsSampleUp_64fc(const Mox64fc* pSrc, int srcLen, Mox64fc* pDst,
                                             int* pDstLen, int factor, int* pPhase);

#endif
