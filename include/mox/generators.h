/** Signal generators: random numbers, tones, triangles and test lines.
 *
 *  Generator records are built in memory of the reported size at any alignment. They hold no
 *  pointers, so the sizes are the same on every target. */
#ifndef MOX_GENERATORS_H
#define MOX_GENERATORS_H

#include "mox/status.h"
#include "mox/types.h"

/* ---- Random numbers ---------------------------------------------------------------------------
 *
 *  One generator serves all: a subtract-with-borrow generator over three 32-bit words, whose
 *  words are added to those of a congruential generator (x * 69069 + 1013904243). Each step gives
 *  one signed 32-bit word w; the same seed gives the same words on every target, and a record
 *  continues its sequence exactly from call to call.
 *
 *  Uniform: u = mean + scale * w in double, with mean = (low + high) * 0.5 and
 *  scale = (high - low) * 2.3283064365387e-10, a little above 2^-32. The Mox32f forms take the sum
 *  and the difference in single precision. Where one of them would overflow, in the Mox32f and
 *  Mox64f forms, mean and scale are formed from the halved bounds. low may lie above high. Integer
 *  records truncate u toward zero, so moxsRandUniform_8u over 0..255 never gives 255. Finite
 *  bounds give finite values, also at the ends of the double range.
 *
 *  Gaussian: pairs by the polar method. Two steps give q1, q2 = w * 4.656612873077e-10;
 *  s = q1^2 + q2^2 is refused unless 0 < s < 1; with f = sqrt(log(s) * -2 / s) the pair yields
 *  q2 * f, then q1 * f. The results come within about 9.3 standard deviations of the mean; integer
 *  results are truncated toward zero, then saturated.
 *
 *  Errors: a null pointer gives moxStatusNullPointer, then a length below 1 moxStatusBadLength,
 *  then a record of another kind or type moxStatusBadStateId. Init and InitAlloc accept any bounds,
 *  mean and standard deviation. */

typedef struct MoxsRandUniformState_8u MoxsRandUniformState_8u;
typedef struct MoxsRandUniformState_16s MoxsRandUniformState_16s;
typedef struct MoxsRandUniformState_32f MoxsRandUniformState_32f;
typedef struct MoxsRandGaussState_8u MoxsRandGaussState_8u;
typedef struct MoxsRandGaussState_16s MoxsRandGaussState_16s;
typedef struct MoxsRandGaussState_32f MoxsRandGaussState_32f;

/** *pSize = 56, the bytes of a uniform record. */
MOX_API MoxStatus MOX_CALL moxsRandUniformGetSize_8u(int* pSize);
MOX_API MoxStatus MOX_CALL moxsRandUniformGetSize_16s(int* pSize);
MOX_API MoxStatus MOX_CALL moxsRandUniformGetSize_32f(int* pSize);

/** Seeds a uniform record over [low, high] in the caller's memory. */
MOX_API MoxStatus MOX_CALL moxsRandUniformInit_8u(MoxsRandUniformState_8u* pState, Mox8u low,
                                                  Mox8u high, unsigned int seed);
MOX_API MoxStatus MOX_CALL moxsRandUniformInit_16s(MoxsRandUniformState_16s* pState, Mox16s low,
                                                   Mox16s high, unsigned int seed);
MOX_API MoxStatus MOX_CALL moxsRandUniformInit_32f(MoxsRandUniformState_32f* pState, Mox32f low,
                                                   Mox32f high, unsigned int seed);

/** The same in a block that the Free function of the type releases. Without memory:
 *  moxStatusAllocFailed, and *ppState is not written. */
MOX_API MoxStatus MOX_CALL moxsRandUniformInitAlloc_8u(MoxsRandUniformState_8u** ppState, Mox8u low,
                                                       Mox8u high, unsigned int seed);
MOX_API MoxStatus MOX_CALL moxsRandUniformInitAlloc_16s(MoxsRandUniformState_16s** ppState,
                                                        Mox16s low, Mox16s high, unsigned int seed);
MOX_API MoxStatus MOX_CALL moxsRandUniformInitAlloc_32f(MoxsRandUniformState_32f** ppState,
                                                        Mox32f low, Mox32f high, unsigned int seed);

/** Releases a record from InitAlloc; a record in the caller's memory is the caller's to release. */
MOX_API MoxStatus MOX_CALL moxsRandUniformFree_8u(MoxsRandUniformState_8u* pState);
MOX_API MoxStatus MOX_CALL moxsRandUniformFree_16s(MoxsRandUniformState_16s* pState);
MOX_API MoxStatus MOX_CALL moxsRandUniformFree_32f(MoxsRandUniformState_32f* pState);

/** The next len uniform values of the record; integers are truncated. */
MOX_API MoxStatus MOX_CALL moxsRandUniform_8u(Mox8u* dst, int len, MoxsRandUniformState_8u* pState);
MOX_API MoxStatus MOX_CALL moxsRandUniform_16s(Mox16s* dst, int len,
                                               MoxsRandUniformState_16s* pState);
MOX_API MoxStatus MOX_CALL moxsRandUniform_32f(Mox32f* dst, int len,
                                               MoxsRandUniformState_32f* pState);

/** len uniform values from a generator seeded with *pSeed, which then receives a new seed. A call
 *  with that seed starts a new generator; it does not continue the sequence. The Mox32f values are
 *  those of a fresh record. Mox16s rounds in the current rounding mode, except that the last
 *  element of an odd length is truncated. */
MOX_API MoxStatus MOX_CALL moxsRandUniform_Direct_16s(Mox16s* dst, int len, Mox16s low, Mox16s high,
                                                      unsigned int* pSeed);
MOX_API MoxStatus MOX_CALL moxsRandUniform_Direct_32f(Mox32f* dst, int len, Mox32f low, Mox32f high,
                                                      unsigned int* pSeed);
MOX_API MoxStatus MOX_CALL moxsRandUniform_Direct_64f(Mox64f* dst, int len, Mox64f low, Mox64f high,
                                                      unsigned int* pSeed);

/** *pSize = 64 (8u, 16s) or 72 (32f), the bytes of a Gaussian record. */
MOX_API MoxStatus MOX_CALL moxsRandGaussGetSize_8u(int* pSize);
MOX_API MoxStatus MOX_CALL moxsRandGaussGetSize_16s(int* pSize);
MOX_API MoxStatus MOX_CALL moxsRandGaussGetSize_32f(int* pSize);

/** Seeds a Gaussian record in the caller's memory. */
MOX_API MoxStatus MOX_CALL moxsRandGaussInit_8u(MoxsRandGaussState_8u* pState, Mox8u mean,
                                                Mox8u stdDev, unsigned int seed);
MOX_API MoxStatus MOX_CALL moxsRandGaussInit_16s(MoxsRandGaussState_16s* pState, Mox16s mean,
                                                 Mox16s stdDev, unsigned int seed);
MOX_API MoxStatus MOX_CALL moxsRandGaussInit_32f(MoxsRandGaussState_32f* pState, Mox32f mean,
                                                 Mox32f stdDev, unsigned int seed);

/** The same in a block that the Free function of the type releases. */
MOX_API MoxStatus MOX_CALL moxsRandGaussInitAlloc_8u(MoxsRandGaussState_8u** ppState, Mox8u mean,
                                                     Mox8u stdDev, unsigned int seed);
MOX_API MoxStatus MOX_CALL moxsRandGaussInitAlloc_16s(MoxsRandGaussState_16s** ppState, Mox16s mean,
                                                      Mox16s stdDev, unsigned int seed);
MOX_API MoxStatus MOX_CALL moxsRandGaussInitAlloc_32f(MoxsRandGaussState_32f** ppState, Mox32f mean,
                                                      Mox32f stdDev, unsigned int seed);

MOX_API MoxStatus MOX_CALL moxsRandGaussFree_8u(MoxsRandGaussState_8u* pState);
MOX_API MoxStatus MOX_CALL moxsRandGaussFree_16s(MoxsRandGaussState_16s* pState);
MOX_API MoxStatus MOX_CALL moxsRandGaussFree_32f(MoxsRandGaussState_32f* pState);

/** The next len values g * q + mean with g = f * stdDev, in double; Mox32f rounds g * q to single
 *  precision and adds the mean there. The second value of a pair waits for the next call. */
MOX_API MoxStatus MOX_CALL moxsRandGauss_8u(Mox8u* dst, int len, MoxsRandGaussState_8u* pState);
MOX_API MoxStatus MOX_CALL moxsRandGauss_16s(Mox16s* dst, int len, MoxsRandGaussState_16s* pState);
MOX_API MoxStatus MOX_CALL moxsRandGauss_32f(Mox32f* dst, int len, MoxsRandGaussState_32f* pState);

/** len values mean + (stdDev * q) * f from a generator seeded with *pSeed. One pair is drawn at the
 *  start and one after each two values written, len / 2 + 1 in all; *pSeed then receives a new
 *  seed. Mox32f rounds (stdDev * q) * f to single precision and adds the mean there. */
MOX_API MoxStatus MOX_CALL moxsRandGauss_Direct_16s(Mox16s* dst, int len, Mox16s mean,
                                                    Mox16s stdDev, unsigned int* pSeed);
MOX_API MoxStatus MOX_CALL moxsRandGauss_Direct_32f(Mox32f* dst, int len, Mox32f mean,
                                                    Mox32f stdDev, unsigned int* pSeed);
MOX_API MoxStatus MOX_CALL moxsRandGauss_Direct_64f(Mox64f* dst, int len, Mox64f mean,
                                                    Mox64f stdDev, unsigned int* pSeed);

/* ---- Tones ------------------------------------------------------------------------------------
 *
 *  A real tone is magn * cos(2 pi rFreq n + phase), n = 0, 1, ...; a complex tone has
 *  magn * sin(...) as its imaginary part. rFreq counts cycles per sample, phase radians. */

typedef struct MoxsToneState_16s MoxsToneState_16s;

/** Tones from the phase at *pPhase, which then moves on past the block: with p = w * len + phase
 *  and w = rFreq * 2 pi, it becomes p reduced to [0, 2 pi) (after rounding to single precision
 *  in the single-precision forms; a result that rounds to 2 pi gives 0).
 *
 *  hint moxHintFast takes the fast path: blocks of 1024 samples (2048 for Mox64f) restart from
 *  exact values, and a recurrence over one register's distance, in the parameters' precision,
 *  gives the rest; its 16-bit samples are rounded in the current rounding mode, the few seed
 *  samples of a block truncated. Any other hint takes the accurate path, a recurrence in double
 *  from two exact samples, with 16-bit values truncated toward zero.
 *
 *  Errors in this order: pPhase null, moxStatusNullPointer; magn not above 0 (16-bit forms:
 *  below 1), moxStatusBadToneMagn; rFreq outside [0, 0.5) (complex forms: [0, 1)),
 *  moxStatusBadToneFreq; *pPhase outside [0, 2 pi), moxStatusBadTonePhase; then dst null and len
 *  below 1. NaN fails every range. */
MOX_API MoxStatus MOX_CALL moxsTone_Direct_16s(Mox16s* dst, int len, Mox16s magn, Mox32f rFreq,
                                               Mox32f* pPhase, MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsTone_Direct_16sc(Mox16sc* dst, int len, Mox16s magn, Mox32f rFreq,
                                                Mox32f* pPhase, MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsTone_Direct_32f(Mox32f* dst, int len, Mox32f magn, Mox32f rFreq,
                                               Mox32f* pPhase, MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsTone_Direct_32fc(Mox32fc* dst, int len, Mox32f magn, Mox32f rFreq,
                                                Mox32f* pPhase, MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsTone_Direct_64f(Mox64f* dst, int len, Mox64f magn, Mox64f rFreq,
                                               Mox64f* pPhase, MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsTone_Direct_64fc(Mox64fc* dst, int len, Mox64f magn, Mox64f rFreq,
                                                Mox64f* pPhase, MoxHint hint);

/** *pSize = 48, the bytes of a Q15 tone record. */
MOX_API MoxStatus MOX_CALL moxsToneGetStateSizeQ15_16s(int* pSize);

/** A Q15 tone: rFreq in units of 2^-15 cycles per sample, phase in units of 2^-15 radians. Each
 *  sample is magn * cos(n * (rFreq * 2 pi) + phase), evaluated from its index n and rounded half
 *  away from zero. Errors in this order: a null pointer, moxStatusNullPointer; magn below 1,
 *  moxStatusBadToneMagn; rFreq outside 0..16383, moxStatusBadToneFreq; phase outside 0..205886,
 *  moxStatusBadTonePhase; InitAlloc without memory, moxStatusAllocFailed. */
MOX_API MoxStatus MOX_CALL moxsToneInitQ15_16s(MoxsToneState_16s* pState, Mox16s magn, Mox16s rFreq,
                                               Mox32s phase);
MOX_API MoxStatus MOX_CALL moxsToneInitAllocQ15_16s(MoxsToneState_16s** ppState, Mox16s magn,
                                                    Mox16s rFreq, Mox32s phase);

/** Releases a record from InitAlloc; for one in the caller's memory it does nothing. */
MOX_API MoxStatus MOX_CALL moxsToneFree(MoxsToneState_16s* pState);

/** The next len samples of the record, which counts them. A record of another kind gives
 *  moxStatusBadStateId, after the checks of the pointers and len. */
MOX_API MoxStatus MOX_CALL moxsToneQ15_16s(Mox16s* dst, int len, MoxsToneState_16s* pState);

/** Samples 0 to len - 1. dst and len are checked before the parameters. */
MOX_API MoxStatus MOX_CALL moxsToneQ15_Direct_16s(Mox16s* dst, int len, Mox16s magn, Mox16s rFreq,
                                                  Mox32s phase);

/* ---- Triangles --------------------------------------------------------------------------------
 *
 *  Over each period of phase 0 to 2 pi the wave falls from magn to -magn at pi + asym and rises
 *  back to magn at 2 pi; asym = 0 gives a symmetric triangle. Sample n has the phase
 *  phase + 2 pi rFreq n. The wave is followed by a running value, one addition a sample, which
 *  is folded back onto the other edge where it passes a peak; the Mox64f forms evaluate it from
 *  each sample's phase instead from rFreq 0.14 (real) and 0.11 (complex) on. A complex wave has as
 *  its imaginary part the same wave started from phase + (3 pi + asym) / 2, less 2 pi when that is
 *  not below 2 pi. */

typedef struct MoxsTriangleState_16s MoxsTriangleState_16s;

/** Triangles from the phase at *pPhase, which moves on past the block: to
 *  p = (2 pi len) rFreq + phase reduced to [0, 2 pi), after rounding to single precision in the
 *  single-precision forms; a result that rounds to 2 pi gives 0. 16-bit values are truncated
 *  toward zero. asym = -pi, which only the Mox64f forms can be given, yields the rising sawtooth
 *  magn * (theta / pi - 1).
 *
 *  Errors in this order: pPhase null, moxStatusNullPointer; magn not above 0 (16-bit forms:
 *  below 1), moxStatusBadTriangleMagn; rFreq outside [0, 0.5), moxStatusBadTriangleFreq; asym
 *  outside [-pi, pi), moxStatusBadTriangleAsym; *pPhase outside [0, 2 pi),
 *  moxStatusBadTrianglePhase; then dst null and len below 1. NaN fails every range. */
MOX_API MoxStatus MOX_CALL moxsTriangle_Direct_16s(Mox16s* dst, int len, Mox16s magn, Mox32f rFreq,
                                                   Mox32f asym, Mox32f* pPhase);
MOX_API MoxStatus MOX_CALL moxsTriangle_Direct_16sc(Mox16sc* dst, int len, Mox16s magn,
                                                    Mox32f rFreq, Mox32f asym, Mox32f* pPhase);
MOX_API MoxStatus MOX_CALL moxsTriangle_Direct_32f(Mox32f* dst, int len, Mox32f magn, Mox32f rFreq,
                                                   Mox32f asym, Mox32f* pPhase);
MOX_API MoxStatus MOX_CALL moxsTriangle_Direct_32fc(Mox32fc* dst, int len, Mox32f magn,
                                                    Mox32f rFreq, Mox32f asym, Mox32f* pPhase);
MOX_API MoxStatus MOX_CALL moxsTriangle_Direct_64f(Mox64f* dst, int len, Mox64f magn, Mox64f rFreq,
                                                   Mox64f asym, Mox64f* pPhase);
MOX_API MoxStatus MOX_CALL moxsTriangle_Direct_64fc(Mox64fc* dst, int len, Mox64f magn,
                                                    Mox64f rFreq, Mox64f asym, Mox64f* pPhase);

/** *pSize = 136, the bytes of a Q15 triangle record. */
MOX_API MoxStatus MOX_CALL moxsTriangleGetStateSizeQ15_16s(int* pSize);

/** A Q15 triangle: rFreq in units of 2^-15 cycles per sample, phase and asym in units of 2^-15
 *  radians. The record continues its running value from call to call and rounds halves away from
 *  zero. Errors in this order: a null pointer, moxStatusNullPointer; magn below 1,
 *  moxStatusBadTriangleMagn; rFreq outside 0..16383, moxStatusBadTriangleFreq; phase outside
 *  0..205886, moxStatusBadTrianglePhase; asym outside -102943..102943, moxStatusBadTriangleAsym;
 *  InitAlloc without memory, moxStatusAllocFailed. */
MOX_API MoxStatus MOX_CALL moxsTriangleInitQ15_16s(MoxsTriangleState_16s* pState, Mox16s magn,
                                                   Mox16s rFreq, Mox32s phase, Mox32s asym);
MOX_API MoxStatus MOX_CALL moxsTriangleInitAllocQ15_16s(MoxsTriangleState_16s** ppState,
                                                        Mox16s magn, Mox16s rFreq, Mox32s phase,
                                                        Mox32s asym);

/** Releases a record from InitAlloc; for one in the caller's memory it does nothing. */
MOX_API MoxStatus MOX_CALL moxsTriangleFree(MoxsTriangleState_16s* pState);

/** The next len samples of the record. A record of another kind gives moxStatusBadStateId, after
 *  the checks of the pointers and len. */
MOX_API MoxStatus MOX_CALL moxsTriangleQ15_16s(Mox16s* dst, int len, MoxsTriangleState_16s* pState);

/** Samples 0 to len - 1 of moxsTriangle_Direct_16s, with the parameters converted to single
 *  precision, so truncated. dst and len are checked before the parameters. */
MOX_API MoxStatus MOX_CALL moxsTriangleQ15_Direct_16s(Mox16s* dst, int len, Mox16s magn,
                                                      Mox16s rFreq, Mox32s phase, Mox32s asym);

/* ---- Test lines -------------------------------------------------------------------------------
 *
 *  Deterministic signals for n = 0 to len - 1. A null dst gives moxStatusNullPointer, then a
 *  length below 1 moxStatusBadLength. */

/** The Jaehne chirp sin(n^2 * (pi / 2) / len) * magn, whose frequency rises from 0 to half the
 *  sampling rate; 0 for len 1. Integers round halves away from zero. The unsigned forms take
 *  magn / 2 and then shift the chirp up by its most negative value, saturating, so that it spans
 *  0 to about magn. The signed and floating-point forms refuse a negative magn with
 *  moxStatusNegativeMagnitude, even for len 1. */
MOX_API MoxStatus MOX_CALL moxsVectorJaehne_8u(Mox8u* dst, int len, Mox8u magn);
MOX_API MoxStatus MOX_CALL moxsVectorJaehne_8s(Mox8s* dst, int len, Mox8s magn);
MOX_API MoxStatus MOX_CALL moxsVectorJaehne_16u(Mox16u* dst, int len, Mox16u magn);
MOX_API MoxStatus MOX_CALL moxsVectorJaehne_16s(Mox16s* dst, int len, Mox16s magn);
MOX_API MoxStatus MOX_CALL moxsVectorJaehne_32u(Mox32u* dst, int len, Mox32u magn);
MOX_API MoxStatus MOX_CALL moxsVectorJaehne_32s(Mox32s* dst, int len, Mox32s magn);
MOX_API MoxStatus MOX_CALL moxsVectorJaehne_32f(Mox32f* dst, int len, Mox32f magn);
MOX_API MoxStatus MOX_CALL moxsVectorJaehne_64f(Mox64f* dst, int len, Mox64f magn);

/** dst[n] = offset + slope * n in single precision, each from its own index, widened for Mox64f.
 *  Signed integers round halves away from zero, unsigned ones round halves up and give 0 for
 *  values at or below 0; both saturate, and NaN gives the lowest value. */
MOX_API MoxStatus MOX_CALL moxsVectorRamp_8u(Mox8u* dst, int len, Mox32f offset, Mox32f slope);
MOX_API MoxStatus MOX_CALL moxsVectorRamp_8s(Mox8s* dst, int len, Mox32f offset, Mox32f slope);
MOX_API MoxStatus MOX_CALL moxsVectorRamp_16u(Mox16u* dst, int len, Mox32f offset, Mox32f slope);
MOX_API MoxStatus MOX_CALL moxsVectorRamp_16s(Mox16s* dst, int len, Mox32f offset, Mox32f slope);
MOX_API MoxStatus MOX_CALL moxsVectorRamp_32u(Mox32u* dst, int len, Mox32f offset, Mox32f slope);
MOX_API MoxStatus MOX_CALL moxsVectorRamp_32s(Mox32s* dst, int len, Mox32f offset, Mox32f slope);
MOX_API MoxStatus MOX_CALL moxsVectorRamp_32f(Mox32f* dst, int len, Mox32f offset, Mox32f slope);
MOX_API MoxStatus MOX_CALL moxsVectorRamp_64f(Mox64f* dst, int len, Mox32f offset, Mox32f slope);

/** The line offset + slope * n by repeated additions in the parameters' precision (double for
 *  Mox32u, Mox32s and Mox64f), so that the values carry their rounding; it does not depend on where
 *  dst lies. Integers are rounded in the current rounding mode (ties to even by default) and
 *  saturated; the elements at or beyond a limit of the type are filled with it directly. Those runs
 *  start at the crossings 1 + (limit - offset) (1 / slope), truncated, in single precision (for
 *  Mox32u and Mox32s from the double reciprocal rounded to single precision, in double, then
 *  rounded to single precision), so an element or a few next to a crossing may take the limit
 *  before the line reaches it. The line restarts after the run at its start; up to a 16-byte
 *  boundary of an array that starts on one, it steps one element at a time. A slope of 0 fills
 *  offset rounded half away from zero (0 for NaN); otherwise NaN gives the lowest value. The Mox32u
 *  and Mox32s forms leave the flags of MXCSR as they were. */
MOX_API MoxStatus MOX_CALL moxsVectorSlope_8u(Mox8u* dst, int len, Mox32f offset, Mox32f slope);
MOX_API MoxStatus MOX_CALL moxsVectorSlope_8s(Mox8s* dst, int len, Mox32f offset, Mox32f slope);
MOX_API MoxStatus MOX_CALL moxsVectorSlope_16u(Mox16u* dst, int len, Mox32f offset, Mox32f slope);
MOX_API MoxStatus MOX_CALL moxsVectorSlope_16s(Mox16s* dst, int len, Mox32f offset, Mox32f slope);
MOX_API MoxStatus MOX_CALL moxsVectorSlope_32f(Mox32f* dst, int len, Mox32f offset, Mox32f slope);
MOX_API MoxStatus MOX_CALL moxsVectorSlope_32u(Mox32u* dst, int len, Mox64f offset, Mox64f slope);
MOX_API MoxStatus MOX_CALL moxsVectorSlope_32s(Mox32s* dst, int len, Mox64f offset, Mox64f slope);
MOX_API MoxStatus MOX_CALL moxsVectorSlope_64f(Mox64f* dst, int len, Mox64f offset, Mox64f slope);

#endif
