/** Adaptive FIR filters that follow the least-mean-squares rule: each output comes from the
 *  current taps, and every tap then moves by a step proportional to the error against a
 *  reference sample and to the sample that it weighted, before the next output.
 *
 *  Taps as callers give and get them are in natural order: tap 0 weights the newest sample. */
#ifndef MOX_LMS_H
#define MOX_LMS_H

#include "mox/status.h"
#include "mox/types.h"

/* ---- Records with floating-point taps ---------------------------------------------------------
 *
 *  MoxsFIRLMSState_32f filters Mox32f data, MoxsFIRLMSState32f_16s Mox16s data; both keep Mox32f
 *  taps and a delay line of the last tapsLen samples (as Mox32f), read from dlyIndex, the position
 *  of its oldest sample: in time order line[dlyIndex], .., line[tapsLen-1], line[0], ..,
 *  line[dlyIndex-1]. A new sample replaces the oldest, so the window of an output is the newest
 *  tapsLen - 1 samples of the line and the new sample.
 *
 *  The step, for every sample in order, with w the window oldest first and h the taps in window
 *  order (h[tapsLen-1 - k] is the caller's tap k):
 *    y = sum of h[i] w[i] in single precision (in an order that depends on tapsLen alone);
 *    the output is y, or for Mox16s y rounded to nearest, ties to even, and saturated (NaN gives
 *      -32768);
 *    h[i] += (2 mu (ref - y)) w[i], with the unrounded y, in single precision without fused
 *      multiply-add. */
typedef struct MoxsFIRLMSState_32f MoxsFIRLMSState_32f;
typedef struct MoxsFIRLMSState32f_16s MoxsFIRLMSState32f_16s;

/** Allocates a record of tapsLen taps from taps (natural order; null: zeros) and a line of tapsLen
 *  samples as stored (null: zeros) whose oldest sample is at dlyLineIndex; Free releases it.
 *  Checks, in order: state null: moxStatusNullPointer; tapsLen < 1: moxStatusBadLength;
 *  dlyLineIndex outside [0, tapsLen): moxStatusBadDelayIndex; a record from 2^31 - 1 bytes (about
 *  36 tapsLen), or no memory: moxStatusAllocFailed. After an error *state is unchanged. */
MOX_API MoxStatus MOX_CALL moxsFIRLMSInitAlloc_32f(MoxsFIRLMSState_32f** state, const Mox32f* taps,
                                                   int tapsLen, const Mox32f* dlyLine,
                                                   int dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIRLMSInitAlloc32f_16s(MoxsFIRLMSState32f_16s** state,
                                                      const Mox32f* taps, int tapsLen,
                                                      const Mox16s* dlyLine, int dlyLineIndex);

/** Errors: state null: moxStatusNullPointer; a record of another type: moxStatusBadStateId. */
MOX_API MoxStatus MOX_CALL moxsFIRLMSFree_32f(MoxsFIRLMSState_32f* state);
MOX_API MoxStatus MOX_CALL moxsFIRLMSFree32f_16s(MoxsFIRLMSState32f_16s* state);

/** GetTaps writes the tapsLen current taps in natural order. GetDlyLine writes the line as
 *  stored, tapsLen samples, and the position of its oldest sample to *dlyLineIndex. SetDlyLine
 *  replaces line and index, or clears the line where dlyLine is null.
 *  Checks, in order: a pointer null (dlyLine of SetDlyLine may be): moxStatusNullPointer; a record
 *  of another type: moxStatusBadStateId; dlyLineIndex of SetDlyLine outside [0, tapsLen):
 *  moxStatusBadDelayIndex. */
MOX_API MoxStatus MOX_CALL moxsFIRLMSGetTaps_32f(const MoxsFIRLMSState_32f* state, Mox32f* taps);
MOX_API MoxStatus MOX_CALL moxsFIRLMSGetTaps32f_16s(const MoxsFIRLMSState32f_16s* state,
                                                    Mox32f* taps);
MOX_API MoxStatus MOX_CALL moxsFIRLMSGetDlyLine_32f(const MoxsFIRLMSState_32f* state,
                                                    Mox32f* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIRLMSGetDlyLine32f_16s(const MoxsFIRLMSState32f_16s* state,
                                                       Mox16s* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIRLMSSetDlyLine_32f(MoxsFIRLMSState_32f* state,
                                                    const Mox32f* dlyLine, int dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIRLMSSetDlyLine32f_16s(MoxsFIRLMSState32f_16s* state,
                                                       const Mox16s* dlyLine, int dlyLineIndex);

/** Filters len samples of src against ref into dst, adapting the taps with step mu. dst may be
 *  ref, not src. Afterwards the line holds the last tapsLen inputs oldest first and its index is
 *  0; a Mox16s record of 80 taps or more instead keeps its line circular, the index advanced by
 *  len modulo tapsLen.
 *  Checks, in order: a pointer null: moxStatusNullPointer; len < 1: moxStatusBadLength; a record
 *  of another type: moxStatusBadStateId. */
MOX_API MoxStatus MOX_CALL moxsFIRLMS_32f(const Mox32f* src, const Mox32f* ref, Mox32f* dst,
                                          int len, Mox32f mu, MoxsFIRLMSState_32f* state);
MOX_API MoxStatus MOX_CALL moxsFIRLMS32f_16s(const Mox16s* src, const Mox16s* ref, Mox16s* dst,
                                             int len, Mox32f mu, MoxsFIRLMSState32f_16s* state);

/* ---- One sample, on the caller's taps and line -------------------------------------------------
 *
 *  taps holds tapsLen values in window order: taps[tapsLen-1] weights the newest sample. dlyLine
 *  holds 2 tapsLen samples, the line twice in a row (positions i and tapsLen + i alike), and
 *  *dlyLineIndex the position that the next sample takes. A call stores src at positions k and
 *  tapsLen + k (k = *dlyLineIndex), advances the index (to 0 after tapsLen - 1), and takes
 *  dlyLine[k'] .. dlyLine[k' + tapsLen - 1] from the new index k' as the window, oldest first.
 *
 *  _32f and 32f_16s take the step of the records, the 16-bit samples as floats.
 *  Q15_16s is a normalised step in double precision on taps that hold value times 2^15 and a mu
 *  that holds the step times 2^15:
 *    y = (sum of taps[i] w[i]) 2^-15 and E = sum of w[i]^2;
 *    where E is 0 the output is 0 and the taps stay;
 *    otherwise the output is y rounded to nearest, ties to even, saturated, and
 *      taps[i] = taps[i] + w[i] ((mu (ref - y)) (1 / E)), rounded to nearest, ties to even, and
 *      saturated to Mox32s. Unlike the float forms the step is mu, not 2 mu.
 *  The sums are exact while they stay below 2^53.
 *
 *  Checks, in order: taps, dlyLine, dlyLineIndex or dst null: moxStatusNullPointer; tapsLen < 1:
 *  moxStatusBadLength; *dlyLineIndex outside [0, tapsLen): moxStatusBadDelayIndex. */
MOX_API MoxStatus MOX_CALL moxsFIRLMSOne_Direct_32f(Mox32f src, Mox32f ref, Mox32f* dst,
                                                    Mox32f* taps, int tapsLen, Mox32f mu,
                                                    Mox32f* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIRLMSOne_Direct32f_16s(Mox16s src, Mox16s ref, Mox16s* dst,
                                                       Mox32f* taps, int tapsLen, Mox32f mu,
                                                       Mox16s* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIRLMSOne_DirectQ15_16s(Mox16s src, Mox16s ref, Mox16s* dst,
                                                       Mox32s* taps, int tapsLen, Mox32s mu,
                                                       Mox16s* dlyLine, int* dlyLineIndex);

/* ---- Multi-rate records with integer taps -----------------------------------------------------
 *
 *  MoxsFIRLMSMRState32s_16s filters Mox16s samples with Mox32s taps, MoxsFIRLMSMRState32sc_16sc
 *  Mox16sc samples with Mox32sc taps. The caller pushes samples one at a time, asks for outputs
 *  when it wants them and hands errors back; each is a call of its own.
 *
 *  The record's line holds the last dlyLen = tapsLen step + updateDelay samples, read from
 *  dlyIndex, the position of the oldest sample (which the next push replaces): in time order
 *  line[dlyIndex], .., line[dlyLen-1], line[0], .., line[dlyIndex-1]. With x[n] the newest sample
 *  and h[j] the caller's tap j, and all sums taken modulo 2^32:
 *    output = sum over j of hi(h[j]) x[n - j step], hi(t) = t >> 16 (arithmetic); complex: the
 *      tap times the sample, re = sum of hi(re) x.re - hi(im) x.im, im = sum of hi(re) x.im +
 *      hi(im) x.re;
 *    UpdateTaps(e): g = (e mu + 16384) >> 15 (a part at a time for complex e), then
 *      h[j] += g x[n - updateDelay - j step]; complex: g times the conjugated sample. A caller
 *      that calls it updateDelay pushes after an output thus adapts each tap with the sample that
 *      it weighted there.
 *  mu is a Q15 factor; the taps are Q31 numbers of which outputs use the upper 16 bits.
 *
 *  InitAlloc allocates a record from tapsLen taps (natural order; null: zeros) and dlyLen samples
 *  of line as stored (null: zeros), its oldest sample at dlyLineIndex; Free releases it.
 *  SetTaps and GetTaps take and give the taps in natural order (null for SetTaps: zeros);
 *  GetTapsPointer gives the record's own taps, last tap first, valid until Free. SetMu replaces
 *  mu. SetDlyLine and GetDlyLine take and give the line as stored and its index (null for
 *  SetDlyLine: zeros). GetDlyVal gives the sample `index` places after the oldest of the output's
 *  window, which is x[n - (tapsLen - 1) step], the line read circularly. PutVal pushes a sample,
 *  One writes the output, OneVal pushes and then writes the output.
 *
 *  Checks, in order: a pointer null (taps of InitAlloc and SetTaps, dlyLine of InitAlloc and
 *  SetDlyLine may be): moxStatusNullPointer; then for InitAlloc tapsLen < 1, step < 1,
 *  updateDelay < 0, 2 dlyLen beyond 2^31 - 1, or dlyLineIndex outside [0, dlyLen):
 *  moxStatusBadLength, and no memory: moxStatusAllocFailed (*state is set only on success); for
 *  the others a record of another type: moxStatusBadStateId, then for SetDlyLine dlyLineIndex
 *  outside [0, dlyLen): moxStatusBadLength, for GetDlyVal index outside [0, dlyLen):
 *  moxStatusBadArgument. */
typedef struct MoxsFIRLMSMRState32s_16s MoxsFIRLMSMRState32s_16s;
typedef struct MoxsFIRLMSMRState32sc_16sc MoxsFIRLMSMRState32sc_16sc;

MOX_API MoxStatus MOX_CALL moxsFIRLMSMRInitAlloc32s_16s(MoxsFIRLMSMRState32s_16s** state,
                                                        const Mox32s* taps, int tapsLen,
                                                        const Mox16s* dlyLine, int dlyLineIndex,
                                                        int step, int updateDelay, int mu);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRInitAlloc32sc_16sc(MoxsFIRLMSMRState32sc_16sc** state,
                                                          const Mox32sc* taps, int tapsLen,
                                                          const Mox16sc* dlyLine, int dlyLineIndex,
                                                          int step, int updateDelay, int mu);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRFree32s_16s(MoxsFIRLMSMRState32s_16s* state);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRSetTaps32s_16s(MoxsFIRLMSMRState32s_16s* state,
                                                      const Mox32s* taps);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRGetTaps32s_16s(const MoxsFIRLMSMRState32s_16s* state,
                                                      Mox32s* taps);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRGetTapsPointer32s_16s(MoxsFIRLMSMRState32s_16s* state,
                                                             Mox32s** taps);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRSetMu32s_16s(MoxsFIRLMSMRState32s_16s* state, int mu);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRSetDlyLine32s_16s(MoxsFIRLMSMRState32s_16s* state,
                                                         const Mox16s* dlyLine, int dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRGetDlyLine32s_16s(const MoxsFIRLMSMRState32s_16s* state,
                                                         Mox16s* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRGetDlyVal32s_16s(const MoxsFIRLMSMRState32s_16s* state,
                                                        Mox16s* value, int index);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRPutVal32s_16s(Mox16s value, MoxsFIRLMSMRState32s_16s* state);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMROne32s_16s(Mox32s* dst, MoxsFIRLMSMRState32s_16s* state);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMROneVal32s_16s(Mox16s value, Mox32s* dst,
                                                     MoxsFIRLMSMRState32s_16s* state);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRUpdateTaps32s_16s(Mox32s error,
                                                         MoxsFIRLMSMRState32s_16s* state);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRFree32sc_16sc(MoxsFIRLMSMRState32sc_16sc* state);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRSetTaps32sc_16sc(MoxsFIRLMSMRState32sc_16sc* state,
                                                        const Mox32sc* taps);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRGetTaps32sc_16sc(const MoxsFIRLMSMRState32sc_16sc* state,
                                                        Mox32sc* taps);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRGetTapsPointer32sc_16sc(MoxsFIRLMSMRState32sc_16sc* state,
                                                               Mox32sc** taps);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRSetMu32sc_16sc(MoxsFIRLMSMRState32sc_16sc* state, int mu);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRSetDlyLine32sc_16sc(MoxsFIRLMSMRState32sc_16sc* state,
                                                           const Mox16sc* dlyLine,
                                                           int dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRGetDlyLine32sc_16sc(const MoxsFIRLMSMRState32sc_16sc* state,
                                                           Mox16sc* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRGetDlyVal32sc_16sc(const MoxsFIRLMSMRState32sc_16sc* state,
                                                          Mox16sc* value, int index);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRPutVal32sc_16sc(Mox16sc value,
                                                       MoxsFIRLMSMRState32sc_16sc* state);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMROne32sc_16sc(Mox32sc* dst,
                                                    MoxsFIRLMSMRState32sc_16sc* state);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMROneVal32sc_16sc(Mox16sc value, Mox32sc* dst,
                                                       MoxsFIRLMSMRState32sc_16sc* state);
MOX_API MoxStatus MOX_CALL moxsFIRLMSMRUpdateTaps32sc_16sc(Mox32sc error,
                                                           MoxsFIRLMSMRState32sc_16sc* state);

#endif
