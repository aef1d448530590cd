/** IIR filters: records of arbitrary order and of biquad cascades, block filtering, 16-bit filters
 *  without a record, sparse filters and Butterworth and Chebyshev I design.
 *
 *  A record holds one filter: its taps divided by a0, its delay line, the tables of its block runs
 *  and work buffers. Size it with GetStateSize, build it with Init in a buffer of at least that
 *  many bytes at any address (it starts at the buffer's first multiple of 32), or with InitAlloc,
 *  whose record Free releases. Free on a record in the caller's buffer returns moxStatusOk and
 *  leaves it usable. A record cannot be copied or moved, only built again. One thread at a time
 *  may use a record; every call that filters writes its delay line and work buffer.
 *
 *  Taps as callers give them:
 *    arbitrary order N: b0, b1, .., bN, a0, a1, .., aN (2N + 2 values), for
 *      a0 y[n] = sum over k of bk x[n-k] - sum over k >= 1 of ak y[n-k];
 *    biquad cascade of numBq sections: b0, b1, b2, a0, a1, a2 for each section in cascade order;
 *      each section's output is the next section's input.
 *
 *  Delay line: the state of the transposed direct form II, in the units of the output. With the
 *  taps divided by a0, a sample x gives y = b0 x + z0, then zk becomes b(k+1) x - a(k+1) y + z(k+1)
 *  for k = 0 .. N-2, and z(N-1) becomes bN x - aN y. Arbitrary order: N values z0 .. z(N-1).
 *  Biquad: two values z0, z1 a section, section 0 first.
 *
 *  Biquad cascade in direct form I (_BiQuad_DF1_32f, a Mox32f record): the delay line holds four
 *  values a section, section 0 first: x[n-2], x[n-1], y[n-2], y[n-1], that section's last two
 *  inputs and outputs; y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2]. Only the
 *  Mox32f block filters, delay-line and taps functions and Free accept it.
 *
 *  A null pDlyLine clears the delay line. Init copies what it needs; neither array is referred to
 *  afterwards.
 *
 *  Block filtering continues the signal of the delay line and leaves the delay line at the end of
 *  the block, so a signal may be filtered in pieces of any length. Blocks of more than 4N samples
 *  (4 numBq for a cascade; for a Mox32f record of order 2, more than 2) are filtered in passes of
 *  up to 1024 samples: a numerator pass, then the all-pole recursion eight outputs at a time (four
 *  in Mox64f). The first N outputs (2 for a section) come from the delay line, and the delay line
 *  is then rebuilt from the block's last inputs and outputs. A section in passes gives
 *  y[0] = b0 x[0] + z0 and y[1] = ((b0 x[1] + b1 x[0]) + z1) - a1 y[0], and ends with
 *  z0 = ((b1 x[L-1] + b2 x[L-2]) - a1 y[L-1]) - a2 y[L-2], z1 = b2 x[L-1] - a2 y[L-1]; the records
 *  whose data differ from their taps subtract the a2 term of z0 first.
 *
 *  The Mox32f biquad cascade filters the whole signal section by section, without blocks. One
 *  sample goes through the sections with z0 = (b1 x + z1) - a1 y, two samples with
 *  z0 = (b1 x - a1 y) + z1. From three samples on, each section gives y[0] = b0 x[0] + z0 and
 *  y[1] = ((b0 x[1] + z1) - a1 y[0]) + b1 x[0], the other outputs in passes, and ends with
 *  z0 = (b1 x[L-1] + b2 x[L-2]) - (a1 y[L-1] + a2 y[L-2]), z1 = b2 x[L-1] - a2 y[L-1].
 *
 *  Results of the passes differ from the sample-by-sample recursion by rounding only. Overflow,
 *  infinities and NaNs propagate and are not reported.
 *
 *  Errors, in this order: a null pointer gives moxStatusNullPointer; an order or section count
 *  below 1, or one whose record would exceed 2^31 - 1 bytes, moxStatusBadFilterOrder; a length
 *  below 1 moxStatusBadLength; a record of another kind moxStatusBadStateId; a zero a0 (for
 *  biquads a zero b0 or a0 in any section) moxStatusDivByZero; a failed allocation
 *  moxStatusAllocFailed. Then nothing has been written: in particular *ppState is set only on
 *  success, and SetTaps leaves the record as it was. */
#ifndef MOX_IIR_H
#define MOX_IIR_H

#include "mox/status.h"
#include "mox/types.h"

typedef struct MoxsIIRState_32f MoxsIIRState_32f;
typedef struct MoxsIIRState_64f MoxsIIRState_64f;

/* ---- Records ----------------------------------------------------------------------------------
 *
 *  GetStateSize writes the bytes that Init needs into *pSize: for order N (moxsIIR..._32f)
 *  120 + r(8N + 4) + r(4N + 4) + 16N + 16 + 4X + 4096, with X = 120 for N = 2 and 4N + 12
 *  otherwise; for numBq sections (_BiQuad_32f) 4240 + r(20 numBq) + r(8 numBq) + 288 numBq, where
 *  r rounds up to a multiple of 16. For Mox64f: 80 + r(16N + 8) + r(8N + 8) + 48N + 8304, and
 *  8272 + r(40 numBq) + 272 numBq. Direct form I: 80 + r(20 numBq) + 144 numBq. The size is the
 *  same on every target. */

MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize_32f(int order, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize_BiQuad_32f(int numBq, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize_BiQuad_DF1_32f(int numBq, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize_64f(int order, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize_BiQuad_64f(int numBq, int* pSize);

MOX_API MoxStatus MOX_CALL moxsIIRInit_32f(MoxsIIRState_32f** ppState, const Mox32f* pTaps,
                                           int order, const Mox32f* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInit_BiQuad_32f(MoxsIIRState_32f** ppState, const Mox32f* pTaps,
                                                  int numBq, const Mox32f* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInit_BiQuad_DF1_32f(MoxsIIRState_32f** ppState,
                                                      const Mox32f* pTaps, int numBq,
                                                      const Mox32f* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInit_64f(MoxsIIRState_64f** ppState, const Mox64f* pTaps,
                                           int order, const Mox64f* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInit_BiQuad_64f(MoxsIIRState_64f** ppState, const Mox64f* pTaps,
                                                  int numBq, const Mox64f* pDlyLine, Mox8u* pBuf);

MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc_32f(MoxsIIRState_32f** ppState, const Mox32f* pTaps,
                                                int order, const Mox32f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc_BiQuad_32f(MoxsIIRState_32f** ppState,
                                                       const Mox32f* pTaps, int numBq,
                                                       const Mox32f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc_BiQuad_DF1_32f(MoxsIIRState_32f** ppState,
                                                           const Mox32f* pTaps, int numBq,
                                                           const Mox32f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc_64f(MoxsIIRState_64f** ppState, const Mox64f* pTaps,
                                                int order, const Mox64f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc_BiQuad_64f(MoxsIIRState_64f** ppState,
                                                       const Mox64f* pTaps, int numBq,
                                                       const Mox64f* pDlyLine);

/** Releases a record from InitAlloc of either form; does nothing to one from Init. */
MOX_API MoxStatus MOX_CALL moxsIIRFree_32f(MoxsIIRState_32f* pState);
MOX_API MoxStatus MOX_CALL moxsIIRFree_64f(MoxsIIRState_64f* pState);

/* ---- Taps and delay line ----------------------------------------------------------------------
 *
 *  GetDlyLine copies the delay line out (N values, 2 numBq, or 4 numBq in direct form I);
 *  SetDlyLine replaces it, or clears it for a null pDlyLine. SetTaps loads new taps of the record's
 *  form and count, divided by a0, and keeps the delay line. They accept records of every form. */

MOX_API MoxStatus MOX_CALL moxsIIRGetDlyLine_32f(const MoxsIIRState_32f* pState, Mox32f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetDlyLine_32f(MoxsIIRState_32f* pState, const Mox32f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetTaps_32f(const Mox32f* pTaps, MoxsIIRState_32f* pState);
MOX_API MoxStatus MOX_CALL moxsIIRGetDlyLine_64f(const MoxsIIRState_64f* pState, Mox64f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetDlyLine_64f(MoxsIIRState_64f* pState, const Mox64f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetTaps_64f(const Mox64f* pTaps, MoxsIIRState_64f* pState);

/* ---- Block filtering --------------------------------------------------------------------------
 *
 *  pDst[n] is the filter's output for pSrc[n], for n below len. pSrc and pDst may be the same
 *  array. Arithmetic in the precision of the data. */

MOX_API MoxStatus MOX_CALL moxsIIR_32f(const Mox32f* pSrc, Mox32f* pDst, int len,
                                       MoxsIIRState_32f* pState);
MOX_API MoxStatus MOX_CALL moxsIIR_32f_I(Mox32f* pSrcDst, int len, MoxsIIRState_32f* pState);
/** Channels: pDst[c] is pSrc[c] filtered through ppState[c], for c below nChannels, each record
 *  a biquad cascade, all in the same form. The checks, in order: a null array gives
 * moxStatusNullPointer, a length below 1 moxStatusBadLength, nChannels below 1
 * moxStatusBadNumChannels, a null ppState[0] moxStatusNullPointer and a ppState[0] of another kind
 * moxStatusBadStateId. Then channels are filtered in pairs (0, 1), (2, 3), ... and an odd last
 * one alone, both channels of a pair checked before either is filtered, the null pointers of both
 * before their records' kinds: a null pointer or a record of another kind than ppState[0] stops
 * the call with that status, after the pairs before it were
 * filtered. The _IP form filters pSrcDst[c] in place. */
MOX_API MoxStatus MOX_CALL moxsIIR_32f_P(const Mox32f* const* pSrc, Mox32f* const* pDst, int len,
                                         int nChannels, MoxsIIRState_32f* const* ppState);
MOX_API MoxStatus MOX_CALL moxsIIR_32f_IP(Mox32f* const* pSrcDst, int len, int nChannels,
                                          MoxsIIRState_32f* const* ppState);
MOX_API MoxStatus MOX_CALL moxsIIR_64f(const Mox64f* pSrc, Mox64f* pDst, int len,
                                       MoxsIIRState_64f* pState);
MOX_API MoxStatus MOX_CALL moxsIIR_64f_I(Mox64f* pSrcDst, int len, MoxsIIRState_64f* pState);

/* ---- One sample -------------------------------------------------------------------------------
 *
 *  *pDstVal is the filter's output for src, by the sample-by-sample recursion; the delay line
 *  advances by one sample, so single samples and blocks may alternate. With c = -a: arbitrary
 *  order y = n0 x + d0, d(k) = (n(k+1) x - a(k+1) y) + d(k+1); biquads y = n0 x + d0,
 *  d0 = (n1 x + d1) - a1 y, d1 = n2 x - a2 y; 64f taps on other data d0 = n1 x + (c1 y + d1);
 *  32fc taps from order 4 y = (d0 + (n0.re xr, n0.re xi)) + (-n0.im xi, n0.im xr), below 5
 *  sections y and d0 with those halves around d0 and d1, from 5 d0 = (d1 + n1 x) + c1 y (16-bit
 *  data: d1 = (0 + n2 x) + c2 y); 64fc sections y.re = (n0.re xr + d0.re) - n0.im xi,
 *  d0 = (d1 + n1 x) + c1 y, and c y for the arbitrary order's delays. Errors: a null pState or
 *  pDstVal gives moxStatusNullPointer, another kind of record moxStatusBadStateId. */

MOX_API MoxStatus MOX_CALL moxsIIROne_32f(Mox32f src, Mox32f* pDstVal, MoxsIIRState_32f* pState);
MOX_API MoxStatus MOX_CALL moxsIIROne_64f(Mox64f src, Mox64f* pDstVal, MoxsIIRState_64f* pState);

/* ---- Complex taps and data --------------------------------------------------------------------
 *
 *  Mox32fc and Mox64fc records work as the real ones, with complex products throughout; a0 is
 *  zero (and, for a biquad section, b0 is zero) when both its parts are. Taps are multiplied by
 *  conj(a0) / |a0|^2: for Mox32fc arbitrary-order taps in double and rounded once, for Mox32fc
 *  biquad sections in single precision with |a0|^2 formed in double and rounded. Sizes: for order
 * N, 176 + r32(16N + 8) + r32(8N + 8) + 128N + 8480 bytes (Mox32fc) or 16656 + 288N (Mox64fc); for
 * numBq sections, 8320 + r32(40 numBq) + r32(16 numBq)
 *  + 1184 numBq (Mox32fc) or 16464 + 1136 numBq (Mox64fc), where r32 rounds up to a multiple of
 *  32. Blocks run in passes of eight (Mox32fc) or four (Mox64fc) outputs a step. */

typedef struct MoxsIIRState_32fc MoxsIIRState_32fc;
typedef struct MoxsIIRState_64fc MoxsIIRState_64fc;
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize_32fc(int order, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize_BiQuad_32fc(int numBq, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRInit_32fc(MoxsIIRState_32fc** ppState, const Mox32fc* pTaps,
                                            int order, const Mox32fc* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInit_BiQuad_32fc(MoxsIIRState_32fc** ppState,
                                                   const Mox32fc* pTaps, int numBq,
                                                   const Mox32fc* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc_32fc(MoxsIIRState_32fc** ppState, const Mox32fc* pTaps,
                                                 int order, const Mox32fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc_BiQuad_32fc(MoxsIIRState_32fc** ppState,
                                                        const Mox32fc* pTaps, int numBq,
                                                        const Mox32fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRFree_32fc(MoxsIIRState_32fc* pState);
MOX_API MoxStatus MOX_CALL moxsIIRGetDlyLine_32fc(const MoxsIIRState_32fc* pState,
                                                  Mox32fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetDlyLine_32fc(MoxsIIRState_32fc* pState,
                                                  const Mox32fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetTaps_32fc(const Mox32fc* pTaps, MoxsIIRState_32fc* pState);
MOX_API MoxStatus MOX_CALL moxsIIR_32fc(const Mox32fc* pSrc, Mox32fc* pDst, int len,
                                        MoxsIIRState_32fc* pState);
MOX_API MoxStatus MOX_CALL moxsIIR_32fc_I(Mox32fc* pSrcDst, int len, MoxsIIRState_32fc* pState);
MOX_API MoxStatus MOX_CALL moxsIIROne_32fc(Mox32fc src, Mox32fc* pDstVal,
                                           MoxsIIRState_32fc* pState);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize_64fc(int order, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize_BiQuad_64fc(int numBq, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRInit_64fc(MoxsIIRState_64fc** ppState, const Mox64fc* pTaps,
                                            int order, const Mox64fc* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInit_BiQuad_64fc(MoxsIIRState_64fc** ppState,
                                                   const Mox64fc* pTaps, int numBq,
                                                   const Mox64fc* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc_64fc(MoxsIIRState_64fc** ppState, const Mox64fc* pTaps,
                                                 int order, const Mox64fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc_BiQuad_64fc(MoxsIIRState_64fc** ppState,
                                                        const Mox64fc* pTaps, int numBq,
                                                        const Mox64fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRFree_64fc(MoxsIIRState_64fc* pState);
MOX_API MoxStatus MOX_CALL moxsIIRGetDlyLine_64fc(const MoxsIIRState_64fc* pState,
                                                  Mox64fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetDlyLine_64fc(MoxsIIRState_64fc* pState,
                                                  const Mox64fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetTaps_64fc(const Mox64fc* pTaps, MoxsIIRState_64fc* pState);
MOX_API MoxStatus MOX_CALL moxsIIR_64fc(const Mox64fc* pSrc, Mox64fc* pDst, int len,
                                        MoxsIIRState_64fc* pState);
MOX_API MoxStatus MOX_CALL moxsIIR_64fc_I(Mox64fc* pSrcDst, int len, MoxsIIRState_64fc* pState);
MOX_API MoxStatus MOX_CALL moxsIIROne_64fc(Mox64fc src, Mox64fc* pDstVal,
                                           MoxsIIRState_64fc* pState);

/* ---- Data of another type than the taps ------------------------------------------------------
 *
 *  Records named TAPS_DATA filter DATA samples with taps and delay line in TAPS (Mox32f for the
 *  32f and 32s pairs, Mox64f for the 64f ones); the delay line is exchanged in that type, in the
 *  units of the unscaled output. Samples are widened exactly, filtered as the records above do
 *  (but for the order of z0's terms after a section's passes, and for Mox16s and Mox32s data
 *  through Mox64f taps an arbitrary-order state rebuilt after the passes in one sum a delay,
 *  zk = sum over j from N - k down to 1 of (b(k+j) x[L-j] - a(k+j) y[L-j]), from zero), and
 *  stored: Mox32f outputs rounded to nearest; integer outputs multiplied by 2^-scaleFactor
 *  (any int), rounded in the current rounding mode (to nearest, ties to even, by default) and
 *  saturated, a NaN giving -32768 in 16 bits and 2147483647 in 32.
 *
 *  The 32s_16s records take Mox32s taps, each standing for its value times 2^-tapsFactor, which
 *  become Mox32f taps at once (and cancel against a0); their 16s32f initialisers and SetTaps take
 *  Mox32f taps. Those with integer taps allocate a temporary array and may return
 *  moxStatusAllocFailed, after which nothing has been written. The one-sample forms take src by
 *  value. Sizes: those of the records above with the same taps type, plus 4096 bytes (Mox32f
 *  taps; a biquad record of numBq sections needs 8312 + r(20 numBq) + r(8 numBq) + 160 numBq) or
 *  8192 bytes (Mox64f taps). */

typedef struct MoxsIIRState32f_16s MoxsIIRState32f_16s;
typedef struct MoxsIIRState32s_16s MoxsIIRState32s_16s;
typedef struct MoxsIIRState64f_32f MoxsIIRState64f_32f;
typedef struct MoxsIIRState64f_32s MoxsIIRState64f_32s;
typedef struct MoxsIIRState64f_16s MoxsIIRState64f_16s;

/* MoxsIIRState32f_16s: Mox32f taps, Mox16s data. */
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize32f_16s(int order, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize32f_BiQuad_16s(int numBq, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRInit32f_16s(MoxsIIRState32f_16s** ppState, const Mox32f* pTaps,
                                              int order, const Mox32f* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc32f_16s(MoxsIIRState32f_16s** ppState,
                                                   const Mox32f* pTaps, int order,
                                                   const Mox32f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInit32f_BiQuad_16s(MoxsIIRState32f_16s** ppState,
                                                     const Mox32f* pTaps, int numBq,
                                                     const Mox32f* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc32f_BiQuad_16s(MoxsIIRState32f_16s** ppState,
                                                          const Mox32f* pTaps, int numBq,
                                                          const Mox32f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRFree32f_16s(MoxsIIRState32f_16s* pState);
MOX_API MoxStatus MOX_CALL moxsIIRGetDlyLine32f_16s(const MoxsIIRState32f_16s* pState,
                                                    Mox32f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetDlyLine32f_16s(MoxsIIRState32f_16s* pState,
                                                    const Mox32f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetTaps32f_16s(const Mox32f* pTaps, MoxsIIRState32f_16s* pState);
MOX_API MoxStatus MOX_CALL moxsIIR32f_16s_Sfs(const Mox16s* pSrc, Mox16s* pDst, int len,
                                              MoxsIIRState32f_16s* pState, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsIIR32f_16s_ISfs(Mox16s* pSrcDst, int len,
                                               MoxsIIRState32f_16s* pState, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsIIROne32f_16s_Sfs(Mox16s src, Mox16s* pDstVal,
                                                 MoxsIIRState32f_16s* pState, int scaleFactor);

/* MoxsIIRState32s_16s: Mox32s taps and a taps factor, or Mox32f taps (16s32f), held as Mox32f;
   Mox16s data. */
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize32s_16s32f(int order, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize32s_16s(int order, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize32s_BiQuad_16s32f(int numBq, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize32s_BiQuad_16s(int numBq, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRInit32s_16s32f(MoxsIIRState32s_16s** ppState, const Mox32f* pTaps,
                                                 int order, const Mox32f* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc32s_16s32f(MoxsIIRState32s_16s** ppState,
                                                      const Mox32f* pTaps, int order,
                                                      const Mox32f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInit32s_BiQuad_16s32f(MoxsIIRState32s_16s** ppState,
                                                        const Mox32f* pTaps, int numBq,
                                                        const Mox32f* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc32s_BiQuad_16s32f(MoxsIIRState32s_16s** ppState,
                                                             const Mox32f* pTaps, int numBq,
                                                             const Mox32f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInit32s_16s(MoxsIIRState32s_16s** ppState, const Mox32s* pTaps,
                                              int order, int tapsFactor, const Mox32f* pDlyLine,
                                              Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc32s_16s(MoxsIIRState32s_16s** ppState,
                                                   const Mox32s* pTaps, int order, int tapsFactor,
                                                   const Mox32f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInit32s_BiQuad_16s(MoxsIIRState32s_16s** ppState,
                                                     const Mox32s* pTaps, int numBq, int tapsFactor,
                                                     const Mox32f* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc32s_BiQuad_16s(MoxsIIRState32s_16s** ppState,
                                                          const Mox32s* pTaps, int numBq,
                                                          int tapsFactor, const Mox32f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRFree32s_16s(MoxsIIRState32s_16s* pState);
MOX_API MoxStatus MOX_CALL moxsIIRGetDlyLine32s_16s(const MoxsIIRState32s_16s* pState,
                                                    Mox32f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetDlyLine32s_16s(MoxsIIRState32s_16s* pState,
                                                    const Mox32f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetTaps32s_16s32f(const Mox32f* pTaps,
                                                    MoxsIIRState32s_16s* pState);
MOX_API MoxStatus MOX_CALL moxsIIRSetTaps32s_16s(const Mox32s* pTaps, MoxsIIRState32s_16s* pState,
                                                 int tapsFactor);
MOX_API MoxStatus MOX_CALL moxsIIR32s_16s_Sfs(const Mox16s* pSrc, Mox16s* pDst, int len,
                                              MoxsIIRState32s_16s* pState, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsIIR32s_16s_ISfs(Mox16s* pSrcDst, int len,
                                               MoxsIIRState32s_16s* pState, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsIIROne32s_16s_Sfs(Mox16s src, Mox16s* pDstVal,
                                                 MoxsIIRState32s_16s* pState, int scaleFactor);

/* MoxsIIRState64f_32f: Mox64f taps, Mox32f data. */
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize64f_32f(int order, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize64f_BiQuad_32f(int numBq, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRInit64f_32f(MoxsIIRState64f_32f** ppState, const Mox64f* pTaps,
                                              int order, const Mox64f* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc64f_32f(MoxsIIRState64f_32f** ppState,
                                                   const Mox64f* pTaps, int order,
                                                   const Mox64f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInit64f_BiQuad_32f(MoxsIIRState64f_32f** ppState,
                                                     const Mox64f* pTaps, int numBq,
                                                     const Mox64f* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc64f_BiQuad_32f(MoxsIIRState64f_32f** ppState,
                                                          const Mox64f* pTaps, int numBq,
                                                          const Mox64f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRFree64f_32f(MoxsIIRState64f_32f* pState);
MOX_API MoxStatus MOX_CALL moxsIIRGetDlyLine64f_32f(const MoxsIIRState64f_32f* pState,
                                                    Mox64f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetDlyLine64f_32f(MoxsIIRState64f_32f* pState,
                                                    const Mox64f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetTaps64f_32f(const Mox64f* pTaps, MoxsIIRState64f_32f* pState);
MOX_API MoxStatus MOX_CALL moxsIIR64f_32f(const Mox32f* pSrc, Mox32f* pDst, int len,
                                          MoxsIIRState64f_32f* pState);
MOX_API MoxStatus MOX_CALL moxsIIR64f_32f_I(Mox32f* pSrcDst, int len, MoxsIIRState64f_32f* pState);
MOX_API MoxStatus MOX_CALL moxsIIROne64f_32f(Mox32f src, Mox32f* pDstVal,
                                             MoxsIIRState64f_32f* pState);

/* MoxsIIRState64f_32s: Mox64f taps, Mox32s data. */
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize64f_32s(int order, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize64f_BiQuad_32s(int numBq, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRInit64f_32s(MoxsIIRState64f_32s** ppState, const Mox64f* pTaps,
                                              int order, const Mox64f* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc64f_32s(MoxsIIRState64f_32s** ppState,
                                                   const Mox64f* pTaps, int order,
                                                   const Mox64f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInit64f_BiQuad_32s(MoxsIIRState64f_32s** ppState,
                                                     const Mox64f* pTaps, int numBq,
                                                     const Mox64f* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc64f_BiQuad_32s(MoxsIIRState64f_32s** ppState,
                                                          const Mox64f* pTaps, int numBq,
                                                          const Mox64f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRFree64f_32s(MoxsIIRState64f_32s* pState);
MOX_API MoxStatus MOX_CALL moxsIIRGetDlyLine64f_32s(const MoxsIIRState64f_32s* pState,
                                                    Mox64f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetDlyLine64f_32s(MoxsIIRState64f_32s* pState,
                                                    const Mox64f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetTaps64f_32s(const Mox64f* pTaps, MoxsIIRState64f_32s* pState);
MOX_API MoxStatus MOX_CALL moxsIIR64f_32s_Sfs(const Mox32s* pSrc, Mox32s* pDst, int len,
                                              MoxsIIRState64f_32s* pState, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsIIR64f_32s_ISfs(Mox32s* pSrcDst, int len,
                                               MoxsIIRState64f_32s* pState, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsIIROne64f_32s_Sfs(Mox32s src, Mox32s* pDstVal,
                                                 MoxsIIRState64f_32s* pState, int scaleFactor);

/* MoxsIIRState64f_16s: Mox64f taps, Mox16s data. */
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize64f_16s(int order, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize64f_BiQuad_16s(int numBq, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRInit64f_16s(MoxsIIRState64f_16s** ppState, const Mox64f* pTaps,
                                              int order, const Mox64f* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc64f_16s(MoxsIIRState64f_16s** ppState,
                                                   const Mox64f* pTaps, int order,
                                                   const Mox64f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInit64f_BiQuad_16s(MoxsIIRState64f_16s** ppState,
                                                     const Mox64f* pTaps, int numBq,
                                                     const Mox64f* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc64f_BiQuad_16s(MoxsIIRState64f_16s** ppState,
                                                          const Mox64f* pTaps, int numBq,
                                                          const Mox64f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRFree64f_16s(MoxsIIRState64f_16s* pState);
MOX_API MoxStatus MOX_CALL moxsIIRGetDlyLine64f_16s(const MoxsIIRState64f_16s* pState,
                                                    Mox64f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetDlyLine64f_16s(MoxsIIRState64f_16s* pState,
                                                    const Mox64f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetTaps64f_16s(const Mox64f* pTaps, MoxsIIRState64f_16s* pState);
MOX_API MoxStatus MOX_CALL moxsIIR64f_16s_Sfs(const Mox16s* pSrc, Mox16s* pDst, int len,
                                              MoxsIIRState64f_16s* pState, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsIIR64f_16s_ISfs(Mox16s* pSrcDst, int len,
                                               MoxsIIRState64f_16s* pState, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsIIROne64f_16s_Sfs(Mox16s src, Mox16s* pDstVal,
                                                 MoxsIIRState64f_16s* pState, int scaleFactor);

/* MoxsIIRState64f_32s in direct form I: the history x[n-2], x[n-1], y[n-2], y[n-1] of each section
   is held in Mox64f and exchanged as Mox32s, 4 numBq values: taken in exactly, and given back
   rounded to nearest with ties to even whatever the caller's rounding mode, and saturated. The
   64f_32s block filters, SetTaps64f_32s and Free64f_32s accept it; the one-sample function and the
   GetDlyLine and SetDlyLine of 64f_32s do not. A call rebuilds each section's transposed state
   once, at its start, from the history: z0 = ((b2 x[n-2] + b1 x[n-1]) - a1 y[n-1]) - a2 y[n-2],
   z1 = b2 x[n-1] - a2 y[n-1], and carries it through all its blocks of up to 1024 samples. A
   block of more than 4 numBq samples runs in passes, as above; a shorter one steps each sample
   through the sections with z0 = (b1 x + z1) - a1 y, z1 = b2 x - a2 y.
   Size: 16464 + r(40 numBq) + 304 numBq. */
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize64f_BiQuad_DF1_32s(int numBq, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRInit64f_BiQuad_DF1_32s(MoxsIIRState64f_32s** ppState,
                                                         const Mox64f* pTaps, int numBq,
                                                         const Mox32s* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc64f_BiQuad_DF1_32s(MoxsIIRState64f_32s** ppState,
                                                              const Mox64f* pTaps, int numBq,
                                                              const Mox32s* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRGetDlyLine64f_DF1_32s(const MoxsIIRState64f_32s* pState,
                                                        Mox32s* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetDlyLine64f_DF1_32s(MoxsIIRState64f_32s* pState,
                                                        const Mox32s* pDlyLine);

/** Channels of Mox32s data: ppDst[c] is ppSrc[c] filtered through ppState[c] with scale factor
 *  pScaleFactor[c], for c below numChannels, all records of the kind of ppState[0] (arbitrary
 *  order, biquad or direct form I). The checks, in order: a null array gives
 *  moxStatusNullPointer, a length below 1 moxStatusBadLength, numChannels below 1
 *  moxStatusBadChannel, a null ppState[0] moxStatusNullPointer and one of another type
 *  moxStatusBadStateId. Then channels are filtered in order: arbitrary-order ones, and
 *  direct-form-I ones when len is 1, each checked as it is reached; other biquad and direct-form-I
 *  ones in pairs (0, 1), (2, 3), ... and an odd last one alone, both of a pair checked before
 * either is filtered. A channel's checks are a null pointer first, then a record of another kind,
 * the lower channel of a pair first; a failed check stops the call with its status, after the
 *  channels or pairs before it were filtered. The _IPSfs form filters ppSrcDst[c] in
 * place. Paired direct-form-I channels keep the true last inputs and outputs of each section, as a
 * single channel does. */
MOX_API MoxStatus MOX_CALL moxsIIR64f_32s_PSfs(const Mox32s* const* ppSrc, Mox32s* const* ppDst,
                                               int len, int numChannels,
                                               MoxsIIRState64f_32s* const* ppState,
                                               const int* pScaleFactor);
MOX_API MoxStatus MOX_CALL moxsIIR64f_32s_IPSfs(Mox32s* const* ppSrcDst, int len, int numChannels,
                                                MoxsIIRState64f_32s* const* ppState,
                                                const int* pScaleFactor);

/* ---- Complex data of another type than the taps ----------------------------------------------
 *
 *  The complex records for Mox16sc, Mox32sc or Mox32fc data work as the real ones of the section
 *  above, part by part: samples widened exactly, Mox32fc outputs rounded to nearest, integer
 *  parts scaled by 2^-scaleFactor, rounded in the current mode and saturated, a NaN part giving
 *  -32768 in 16 bits and 2147483647 in 32. The 32sc_16sc records take Mox32sc taps, each part
 *  times 2^-tapsFactor, or Mox32fc taps (16sc32fc). Sizes: those of the complex records with the
 *  same taps type, with a second work buffer of 8192 bytes (Mox32fc taps) or 16N + 16384 and
 *  16384 bytes (Mox64fc taps, arbitrary order and biquad). */

typedef struct MoxsIIRState32fc_16sc MoxsIIRState32fc_16sc;
typedef struct MoxsIIRState32sc_16sc MoxsIIRState32sc_16sc;
typedef struct MoxsIIRState64fc_32fc MoxsIIRState64fc_32fc;
typedef struct MoxsIIRState64fc_32sc MoxsIIRState64fc_32sc;
typedef struct MoxsIIRState64fc_16sc MoxsIIRState64fc_16sc;

/* MoxsIIRState32fc_16sc: Mox32fc taps, Mox16sc data. */
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize32fc_16sc(int order, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize32fc_BiQuad_16sc(int numBq, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRInit32fc_16sc(MoxsIIRState32fc_16sc** ppState,
                                                const Mox32fc* pTaps, int order,
                                                const Mox32fc* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc32fc_16sc(MoxsIIRState32fc_16sc** ppState,
                                                     const Mox32fc* pTaps, int order,
                                                     const Mox32fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInit32fc_BiQuad_16sc(MoxsIIRState32fc_16sc** ppState,
                                                       const Mox32fc* pTaps, int numBq,
                                                       const Mox32fc* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc32fc_BiQuad_16sc(MoxsIIRState32fc_16sc** ppState,
                                                            const Mox32fc* pTaps, int numBq,
                                                            const Mox32fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRFree32fc_16sc(MoxsIIRState32fc_16sc* pState);
MOX_API MoxStatus MOX_CALL moxsIIRGetDlyLine32fc_16sc(const MoxsIIRState32fc_16sc* pState,
                                                      Mox32fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetDlyLine32fc_16sc(MoxsIIRState32fc_16sc* pState,
                                                      const Mox32fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetTaps32fc_16sc(const Mox32fc* pTaps,
                                                   MoxsIIRState32fc_16sc* pState);
MOX_API MoxStatus MOX_CALL moxsIIR32fc_16sc_Sfs(const Mox16sc* pSrc, Mox16sc* pDst, int len,
                                                MoxsIIRState32fc_16sc* pState, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsIIR32fc_16sc_ISfs(Mox16sc* pSrcDst, int len,
                                                 MoxsIIRState32fc_16sc* pState, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsIIROne32fc_16sc_Sfs(Mox16sc src, Mox16sc* pDstVal,
                                                   MoxsIIRState32fc_16sc* pState, int scaleFactor);

/* MoxsIIRState32sc_16sc: Mox32fc taps, Mox16sc data. */
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize32sc_16sc32fc(int order, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize32sc_16sc(int order, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize32sc_BiQuad_16sc32fc(int numBq, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize32sc_BiQuad_16sc(int numBq, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRInit32sc_16sc32fc(MoxsIIRState32sc_16sc** ppState,
                                                    const Mox32fc* pTaps, int order,
                                                    const Mox32fc* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc32sc_16sc32fc(MoxsIIRState32sc_16sc** ppState,
                                                         const Mox32fc* pTaps, int order,
                                                         const Mox32fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInit32sc_BiQuad_16sc32fc(MoxsIIRState32sc_16sc** ppState,
                                                           const Mox32fc* pTaps, int numBq,
                                                           const Mox32fc* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc32sc_BiQuad_16sc32fc(MoxsIIRState32sc_16sc** ppState,
                                                                const Mox32fc* pTaps, int numBq,
                                                                const Mox32fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInit32sc_16sc(MoxsIIRState32sc_16sc** ppState,
                                                const Mox32sc* pTaps, int order, int tapsFactor,
                                                const Mox32fc* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc32sc_16sc(MoxsIIRState32sc_16sc** ppState,
                                                     const Mox32sc* pTaps, int order,
                                                     int tapsFactor, const Mox32fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInit32sc_BiQuad_16sc(MoxsIIRState32sc_16sc** ppState,
                                                       const Mox32sc* pTaps, int numBq,
                                                       int tapsFactor, const Mox32fc* pDlyLine,
                                                       Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc32sc_BiQuad_16sc(MoxsIIRState32sc_16sc** ppState,
                                                            const Mox32sc* pTaps, int numBq,
                                                            int tapsFactor,
                                                            const Mox32fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRFree32sc_16sc(MoxsIIRState32sc_16sc* pState);
MOX_API MoxStatus MOX_CALL moxsIIRGetDlyLine32sc_16sc(const MoxsIIRState32sc_16sc* pState,
                                                      Mox32fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetDlyLine32sc_16sc(MoxsIIRState32sc_16sc* pState,
                                                      const Mox32fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetTaps32sc_16sc32fc(const Mox32fc* pTaps,
                                                       MoxsIIRState32sc_16sc* pState);
MOX_API MoxStatus MOX_CALL moxsIIRSetTaps32sc_16sc(const Mox32sc* pTaps,
                                                   MoxsIIRState32sc_16sc* pState, int tapsFactor);
MOX_API MoxStatus MOX_CALL moxsIIR32sc_16sc_Sfs(const Mox16sc* pSrc, Mox16sc* pDst, int len,
                                                MoxsIIRState32sc_16sc* pState, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsIIR32sc_16sc_ISfs(Mox16sc* pSrcDst, int len,
                                                 MoxsIIRState32sc_16sc* pState, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsIIROne32sc_16sc_Sfs(Mox16sc src, Mox16sc* pDstVal,
                                                   MoxsIIRState32sc_16sc* pState, int scaleFactor);

/* MoxsIIRState64fc_32fc: Mox64fc taps, Mox32fc data. */
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize64fc_32fc(int order, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize64fc_BiQuad_32fc(int numBq, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRInit64fc_32fc(MoxsIIRState64fc_32fc** ppState,
                                                const Mox64fc* pTaps, int order,
                                                const Mox64fc* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc64fc_32fc(MoxsIIRState64fc_32fc** ppState,
                                                     const Mox64fc* pTaps, int order,
                                                     const Mox64fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInit64fc_BiQuad_32fc(MoxsIIRState64fc_32fc** ppState,
                                                       const Mox64fc* pTaps, int numBq,
                                                       const Mox64fc* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc64fc_BiQuad_32fc(MoxsIIRState64fc_32fc** ppState,
                                                            const Mox64fc* pTaps, int numBq,
                                                            const Mox64fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRFree64fc_32fc(MoxsIIRState64fc_32fc* pState);
MOX_API MoxStatus MOX_CALL moxsIIRGetDlyLine64fc_32fc(const MoxsIIRState64fc_32fc* pState,
                                                      Mox64fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetDlyLine64fc_32fc(MoxsIIRState64fc_32fc* pState,
                                                      const Mox64fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetTaps64fc_32fc(const Mox64fc* pTaps,
                                                   MoxsIIRState64fc_32fc* pState);
MOX_API MoxStatus MOX_CALL moxsIIR64fc_32fc(const Mox32fc* pSrc, Mox32fc* pDst, int len,
                                            MoxsIIRState64fc_32fc* pState);
MOX_API MoxStatus MOX_CALL moxsIIR64fc_32fc_I(Mox32fc* pSrcDst, int len,
                                              MoxsIIRState64fc_32fc* pState);
MOX_API MoxStatus MOX_CALL moxsIIROne64fc_32fc(Mox32fc src, Mox32fc* pDstVal,
                                               MoxsIIRState64fc_32fc* pState);

/* MoxsIIRState64fc_32sc: Mox64fc taps, Mox32sc data. */
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize64fc_32sc(int order, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize64fc_BiQuad_32sc(int numBq, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRInit64fc_32sc(MoxsIIRState64fc_32sc** ppState,
                                                const Mox64fc* pTaps, int order,
                                                const Mox64fc* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc64fc_32sc(MoxsIIRState64fc_32sc** ppState,
                                                     const Mox64fc* pTaps, int order,
                                                     const Mox64fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInit64fc_BiQuad_32sc(MoxsIIRState64fc_32sc** ppState,
                                                       const Mox64fc* pTaps, int numBq,
                                                       const Mox64fc* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc64fc_BiQuad_32sc(MoxsIIRState64fc_32sc** ppState,
                                                            const Mox64fc* pTaps, int numBq,
                                                            const Mox64fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRFree64fc_32sc(MoxsIIRState64fc_32sc* pState);
MOX_API MoxStatus MOX_CALL moxsIIRGetDlyLine64fc_32sc(const MoxsIIRState64fc_32sc* pState,
                                                      Mox64fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetDlyLine64fc_32sc(MoxsIIRState64fc_32sc* pState,
                                                      const Mox64fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetTaps64fc_32sc(const Mox64fc* pTaps,
                                                   MoxsIIRState64fc_32sc* pState);
MOX_API MoxStatus MOX_CALL moxsIIR64fc_32sc_Sfs(const Mox32sc* pSrc, Mox32sc* pDst, int len,
                                                MoxsIIRState64fc_32sc* pState, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsIIR64fc_32sc_ISfs(Mox32sc* pSrcDst, int len,
                                                 MoxsIIRState64fc_32sc* pState, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsIIROne64fc_32sc_Sfs(Mox32sc src, Mox32sc* pDstVal,
                                                   MoxsIIRState64fc_32sc* pState, int scaleFactor);

/* MoxsIIRState64fc_16sc: Mox64fc taps, Mox16sc data. */
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize64fc_16sc(int order, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize64fc_BiQuad_16sc(int numBq, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRInit64fc_16sc(MoxsIIRState64fc_16sc** ppState,
                                                const Mox64fc* pTaps, int order,
                                                const Mox64fc* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc64fc_16sc(MoxsIIRState64fc_16sc** ppState,
                                                     const Mox64fc* pTaps, int order,
                                                     const Mox64fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInit64fc_BiQuad_16sc(MoxsIIRState64fc_16sc** ppState,
                                                       const Mox64fc* pTaps, int numBq,
                                                       const Mox64fc* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc64fc_BiQuad_16sc(MoxsIIRState64fc_16sc** ppState,
                                                            const Mox64fc* pTaps, int numBq,
                                                            const Mox64fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRFree64fc_16sc(MoxsIIRState64fc_16sc* pState);
MOX_API MoxStatus MOX_CALL moxsIIRGetDlyLine64fc_16sc(const MoxsIIRState64fc_16sc* pState,
                                                      Mox64fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetDlyLine64fc_16sc(MoxsIIRState64fc_16sc* pState,
                                                      const Mox64fc* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRSetTaps64fc_16sc(const Mox64fc* pTaps,
                                                   MoxsIIRState64fc_16sc* pState);
MOX_API MoxStatus MOX_CALL moxsIIR64fc_16sc_Sfs(const Mox16sc* pSrc, Mox16sc* pDst, int len,
                                                MoxsIIRState64fc_16sc* pState, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsIIR64fc_16sc_ISfs(Mox16sc* pSrcDst, int len,
                                                 MoxsIIRState64fc_16sc* pState, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsIIROne64fc_16sc_Sfs(Mox16sc src, Mox16sc* pDstVal,
                                                   MoxsIIRState64fc_16sc* pState, int scaleFactor);

/* ---- Filters without a record -----------------------------------------------------------------
 *
 *  Mox16s samples through Mox16s taps that the caller keeps, with a Mox32s delay line.
 *  Taps: arbitrary order N: b0, b1, .., bN, s, a1, .., aN (2N + 2 values); biquad cascade:
 *  b0, b1, b2, s, a1, a2 for each section. The scale word s stands where a0 stands: each tap is
 *  its value times 2^-s of its filter or section, and a0 is 1. Delay line: the transposed direct
 *  form II state (as for the records) times 2^s: N values, or two a section, section 0 first.
 *
 *  IIROne filters one sample in 32-bit integers that wrap on overflow: acc = b0 x + z0, and
 *  y = acc times 2^-s, rounded to nearest with ties to even (0 for s > 32); then zk becomes
 *  b(k+1) x - a(k+1) y + z(k+1), and z(N-1) becomes bN x - aN y. A cascade hands each section's
 *  unsaturated y to the next; only the output is saturated to 16 bits. Results are exact.
 *
 *  The block forms filter len samples through a temporary Mox32f record built from the taps and
 *  delay line, one allocation a call, with results as of moxsIIR32f_16s_Sfs at scale factor 0;
 *  pSrcDst may be filtered in place. The delay line comes back times 2^s, saturated to 32 bits
 *  (NaN as 2147483647), and rounded to nearest with ties away from zero (arbitrary order) or
 *  truncated toward zero (biquad). Single steps and blocks continue each other's signal, the
 *  blocks up to the rounding of the state to single precision.
 *
 *  Errors, in this order: order or numBq below 1, moxStatusBadFilterOrder; a null pointer
 *  (pSrcDstVal of IIROne _I first of all), moxStatusNullPointer; then for arbitrary order a
 *  negative scale word, moxStatusNegativeTapsScale; for the blocks a length below 1,
 *  moxStatusBadLength, a record that would exceed 2^31 - 1 bytes, moxStatusBadFilterOrder, and a
 *  failed allocation, moxStatusAllocFailed; at last, for biquads, a negative scale word in any
 *  section, moxStatusNegativeTapsScale. Then neither the output nor the delay line has been
 *  written. */

MOX_API MoxStatus MOX_CALL moxsIIROne_Direct_16s(Mox16s src, Mox16s* pDstVal, const Mox16s* pTaps,
                                                 int order, Mox32s* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIROne_Direct_16s_I(Mox16s* pSrcDstVal, const Mox16s* pTaps,
                                                   int order, Mox32s* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIROne_BiQuadDirect_16s(Mox16s src, Mox16s* pDstVal,
                                                       const Mox16s* pTaps, int numBq,
                                                       Mox32s* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIROne_BiQuadDirect_16s_I(Mox16s* pSrcDstVal, const Mox16s* pTaps,
                                                         int numBq, Mox32s* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIR_Direct_16s(const Mox16s* pSrc, Mox16s* pDst, int len,
                                              const Mox16s* pTaps, int order, Mox32s* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIR_Direct_16s_I(Mox16s* pSrcDst, int len, const Mox16s* pTaps,
                                                int order, Mox32s* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIR_BiQuadDirect_16s(const Mox16s* pSrc, Mox16s* pDst, int len,
                                                    const Mox16s* pTaps, int numBq,
                                                    Mox32s* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIR_BiQuadDirect_16s_I(Mox16s* pSrcDst, int len, const Mox16s* pTaps,
                                                      int numBq, Mox32s* pDlyLine);

/* ---- Design ----------------------------------------------------------------------------------
 *
 *  Butterworth (moxIIRButterworth) or Chebyshev type I (moxIIRChebyshev1) low-pass and high-pass
 *  filters of order 1 to 12, by the bilinear transform with the cut-off pre-warped to freq (cycles
 *  per sample, 0 < freq < 0.5). The poles are z = (1 + s/4) / (1 - s/4) with s = u p (low-pass)
 *  or u / p (high-pass), u = 4 tan(pi freq) and p the prototype poles of cut-off 1; the numerator
 *  has all its zeros at z = -1 (low-pass) or z = 1 (high-pass), scaled by the sum of the
 *  denominator so that the gain at z = 1 (low-pass) or z = -1 (high-pass) is 1, or 10^(-ripple/20)
 *  for Chebyshev filters of even order. ripple is the pass-band ripple in dB, 0 < ripple <= 29,
 *  and is ignored by Butterworth designs.
 *
 *  pTaps receives 2 (order + 1) values in the layout of the arbitrary-order records: b0 .. bN,
 *  then a0 = 1, a1 .. aN. At high orders and narrow bands (12 at freq 0.02) the numerator's scale
 *  is rounding noise.
 *
 *  Errors, in this order: null pTaps, moxStatusNullPointer; freq out of range or NaN,
 *  moxStatusBadCutoffFreq; order, moxStatusBadIIRGenOrder; for Chebyshev, a ripple out of range,
 *  NaN or too small to give any ripple, moxStatusBadRipple; another filterType, or a design whose
 *  eigenvalue iteration does not settle, moxStatusBadArgument. Then pTaps is untouched. */

MOX_API MoxStatus MOX_CALL moxsIIRGenLowpass_64f(Mox64f freq, Mox64f ripple, int order,
                                                 Mox64f* pTaps, MoxIIRFilterType filterType);
MOX_API MoxStatus MOX_CALL moxsIIRGenHighpass_64f(Mox64f freq, Mox64f ripple, int order,
                                                  Mox64f* pTaps, MoxIIRFilterType filterType);

/* ---- Sparse IIR -------------------------------------------------------------------------------
 *
 *  A filter with few nonzero taps at long delays, in single precision:
 *    y(n) = sum over j < nzTapsLen1 of b_j x(n - p_j) + sum over j < nzTapsLen2 of a_j y(n - q_j),
 *  the feedback taps added with the sign the caller gives them, with no a0 and no normalisation.
 *  pNZTaps holds b_0 .. b_(nzTapsLen1-1), then a_0 ..; pNZTapPos the positions in the same order,
 *  strictly rising in each group, p_0 >= 0 and q_0 >= 1. Each output adds its products, each
 *  rounded, in the order of falling positions, numerator first, so blocks of any lengths give the
 *  same outputs bit for bit. The record holds no identifier and needs no release.
 *
 *  GetStateSize: 2 r(4 nzTapsLen1) + 2 r(4 nzTapsLen2) + 48 + r(8 (order1 + order2) + 8) + 16
 * bytes, r rounding up to a multiple of 16, with order1 and order2 the last numerator and feedback
 *  positions. Errors: null pSize moxStatusNullPointer; nzTapsLen1 < 1 or nzTapsLen2 < 0, or a
 *  size beyond 2^31 - 1, moxStatusBadFilterOrder; a negative order moxStatusBadSparsePositions.
 *
 *  Init builds the record at the first multiple of 16 in pBuffer. pDlyLine, or null for zeros,
 *  holds x(-1) .. x(-order1), then y(-1) .. y(-order2). Errors, in order: a null pointer but
 *  pDlyLine; nzTapsLen1 or nzTapsLen2 below 1 (moxStatusBadFilterOrder); positions that do not
 *  rise or start too low (moxStatusBadSparsePositions); a size beyond 2^31 - 1
 *  (moxStatusBadFilterOrder).
 *
 *  moxsIIRSparse_32f filters len samples; pSrc and pDst must not overlap. */

typedef struct MoxsIIRSparseState_32f MoxsIIRSparseState_32f;

MOX_API MoxStatus MOX_CALL moxsIIRSparseGetStateSize_32f(int nzTapsLen1, int nzTapsLen2, int order1,
                                                         int order2, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRSparseInit_32f(MoxsIIRSparseState_32f** ppState,
                                                 const Mox32f* pNZTaps, const Mox32s* pNZTapPos,
                                                 int nzTapsLen1, int nzTapsLen2,
                                                 const Mox32f* pDlyLine, Mox8u* pBuffer);
MOX_API MoxStatus MOX_CALL moxsIIRSparse_32f(const Mox32f* pSrc, Mox32f* pDst, int len,
                                             MoxsIIRSparseState_32f* pState);

#endif
