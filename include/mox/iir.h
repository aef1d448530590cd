/** IIR filters: records of arbitrary order and of biquad cascades, and block filtering.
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
 *  (4 numBq for a cascade) are filtered in passes of up to 1024 samples: a numerator pass, then the
 *  all-pole recursion eight outputs at a time (four in Mox64f). Results then differ from the
 *  sample-by-sample recursion by rounding only. Overflow, infinities and NaNs propagate and are
 *  not reported.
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
 * moxStatusBadStateId. Then channels are filtered in order, each checked as it is reached: a null
 * pointer or a record of another kind than ppState[0] stops the call with that status, after the
 * channels before it were filtered. The _IP form filters pSrcDst[c] in place. */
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
 *  advances by one sample, so single samples and blocks may alternate. Errors: a null pState or
 *  pDstVal gives moxStatusNullPointer, another kind of record moxStatusBadStateId. */

MOX_API MoxStatus MOX_CALL moxsIIROne_32f(Mox32f src, Mox32f* pDstVal, MoxsIIRState_32f* pState);
MOX_API MoxStatus MOX_CALL moxsIIROne_64f(Mox64f src, Mox64f* pDstVal, MoxsIIRState_64f* pState);

/* ---- Data of another type than the taps ------------------------------------------------------
 *
 *  Records named TAPS_DATA filter DATA samples with taps and delay line in TAPS (Mox32f for the
 *  32f and 32s pairs, Mox64f for the 64f ones); the delay line is exchanged in that type, in the
 *  units of the unscaled output. Samples are widened exactly, filtered as the records above do,
 *  and stored: Mox32f outputs rounded to nearest; integer outputs multiplied by 2^-scaleFactor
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

#endif
