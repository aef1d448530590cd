/** The discrete cosine transform: the orthonormal DCT-II forward and the orthonormal DCT-III
 *  inverse, of any length N from 1, on 32f, 64f and scaled 16s data. */
#ifndef MOX_DCT_H
#define MOX_DCT_H

#include "mox/status.h"
#include "mox/types.h"

/** The bytes of a DCT record of length len, of its initialisation buffer (0 when none is needed)
 *  and of its work buffer, each with room for rounding its start up to 64 bytes. The hint changes
 *  nothing; the inverse reports the forward sizes.
 *  - 32f (64f): N = 1, 2, 4 or 8 take 132 (144) bytes and no buffers. Other powers of two up to
 *    2^27 (2^26) run a real FFT; other lengths up to 35 (45) run direct sums; longer ones up to
 *    0x1FFFFFF (0xFFFFFF) run a chirp-z transform through a complex FFT.
 *  - 16s: N = 1 takes 88 bytes; other lengths take 88 bytes more than the 32f record and 4N + 64
 *    more work bytes, and the 32f initialisation buffer.
 *  Errors, in this order: moxStatusBadLength for len below 1 or beyond its path, then
 *  moxStatusNullPointer; moxStatusAllocFailed when a size does not fit an int. */
MOX_API MoxStatus MOX_CALL moxsDCTFwdGetSize_32f(int len, MoxHint hint, int* pSpecSize,
                                                 int* pSpecBufSize, int* pBufSize);
MOX_API MoxStatus MOX_CALL moxsDCTInvGetSize_32f(int len, MoxHint hint, int* pSpecSize,
                                                 int* pSpecBufSize, int* pBufSize);
MOX_API MoxStatus MOX_CALL moxsDCTFwdGetSize_64f(int len, MoxHint hint, int* pSpecSize,
                                                 int* pSpecBufSize, int* pBufSize);
MOX_API MoxStatus MOX_CALL moxsDCTInvGetSize_64f(int len, MoxHint hint, int* pSpecSize,
                                                 int* pSpecBufSize, int* pBufSize);
MOX_API MoxStatus MOX_CALL moxsDCTFwdGetSize_16s(int len, MoxHint hint, int* pSpecSize,
                                                 int* pSpecBufSize, int* pBufSize);
MOX_API MoxStatus MOX_CALL moxsDCTInvGetSize_16s(int len, MoxHint hint, int* pSpecSize,
                                                 int* pSpecBufSize, int* pBufSize);

#endif
