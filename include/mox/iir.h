/** IIR filters: records of arbitrary order and of biquad cascades, and block filtering.
 *
 *  A record holds one filter: its taps divided by a0, its delay line, the tables of its block runs
 *  and a work buffer. Size it with GetStateSize, build it with Init in a buffer of at least that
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
 *  Biquad: two values z0, z1 a section, section 0 first. A null pDlyLine clears it. Init copies
 *  what it needs; neither array is referred to afterwards.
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
 *  8272 + r(40 numBq) + 272 numBq. The size is the same on every target. */

MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize_32f(int order, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize_BiQuad_32f(int numBq, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize_64f(int order, int* pSize);
MOX_API MoxStatus MOX_CALL moxsIIRGetStateSize_BiQuad_64f(int numBq, int* pSize);

MOX_API MoxStatus MOX_CALL moxsIIRInit_32f(MoxsIIRState_32f** ppState, const Mox32f* pTaps,
                                           int order, const Mox32f* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInit_BiQuad_32f(MoxsIIRState_32f** ppState, const Mox32f* pTaps,
                                                  int numBq, const Mox32f* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInit_64f(MoxsIIRState_64f** ppState, const Mox64f* pTaps,
                                           int order, const Mox64f* pDlyLine, Mox8u* pBuf);
MOX_API MoxStatus MOX_CALL moxsIIRInit_BiQuad_64f(MoxsIIRState_64f** ppState, const Mox64f* pTaps,
                                                  int numBq, const Mox64f* pDlyLine, Mox8u* pBuf);

MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc_32f(MoxsIIRState_32f** ppState, const Mox32f* pTaps,
                                                int order, const Mox32f* pDlyLine);
MOX_API MoxStatus MOX_CALL moxsIIRInitAlloc_BiQuad_32f(MoxsIIRState_32f** ppState,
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
 *  GetDlyLine copies the delay line out (N values, or 2 numBq); SetDlyLine replaces it, or clears
 *  it for a null pDlyLine. SetTaps loads new taps of the record's form and count, divided by a0,
 *  and keeps the delay line. They accept records of either form. */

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

#endif
