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
 *  Errors, in this order: moxStatusBadLength for len below 1, moxStatusNullPointer for any of
 *  the three addresses, moxStatusBadLength for len beyond its path; moxStatusAllocFailed when a
 *  size does not fit an int. */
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

/** DCT records of 32f and 64f data. Each serves only the functions of its own type and direction
 *  (else moxStatusBadStateId); the transforms only read it, so threads may share one. */
typedef struct MoxsDCTFwdState_32f MoxsDCTFwdState_32f;
typedef struct MoxsDCTInvState_32f MoxsDCTInvState_32f;
typedef struct MoxsDCTFwdState_64f MoxsDCTFwdState_64f;
typedef struct MoxsDCTInvState_64f MoxsDCTInvState_64f;

/** Builds a record of length len in pSpec (of the reported size, used from its first 64-byte
 *  boundary), with pSpecBuf as the initialisation buffer where one is reported, and stores its
 *  address in *ppState. The hint changes nothing. The initialisers also build chirp-z lengths up
 *  to 0x3FFFFFF (0x1FFFFFF), which the size functions refuse, in up to 3.3 GB; where the address
 *  space cannot hold such a record, moxStatusAllocFailed. Errors, in this order:
 *  moxStatusBadLength for len below 1, moxStatusNullPointer for ppState or pSpec,
 *  moxStatusBadLength beyond the path's limit, then any status of the FFT initialisers; then
 *  *ppState is unchanged and the memory holds no valid record. */
MOX_API MoxStatus MOX_CALL moxsDCTFwdInit_32f(MoxsDCTFwdState_32f** ppState, int len, MoxHint hint,
                                              Mox8u* pSpec, Mox8u* pSpecBuf);
MOX_API MoxStatus MOX_CALL moxsDCTInvInit_32f(MoxsDCTInvState_32f** ppState, int len, MoxHint hint,
                                              Mox8u* pSpec, Mox8u* pSpecBuf);
MOX_API MoxStatus MOX_CALL moxsDCTFwdInit_64f(MoxsDCTFwdState_64f** ppState, int len, MoxHint hint,
                                              Mox8u* pSpec, Mox8u* pSpecBuf);
MOX_API MoxStatus MOX_CALL moxsDCTInvInit_64f(MoxsDCTInvState_64f** ppState, int len, MoxHint hint,
                                              Mox8u* pSpec, Mox8u* pSpecBuf);

/** Allocates and builds a record; released by the Free of its type. Errors: moxStatusNullPointer,
 *  those of the size function, moxStatusAllocFailed; then nothing stays allocated. */
MOX_API MoxStatus MOX_CALL moxsDCTFwdInitAlloc_32f(MoxsDCTFwdState_32f** ppState, int len,
                                                   MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsDCTInvInitAlloc_32f(MoxsDCTInvState_32f** ppState, int len,
                                                   MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsDCTFwdInitAlloc_64f(MoxsDCTFwdState_64f** ppState, int len,
                                                   MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsDCTInvInitAlloc_64f(MoxsDCTInvState_64f** ppState, int len,
                                                   MoxHint hint);

/** Invalidates a record, and releases it if its InitAlloc made it. Errors: moxStatusNullPointer,
 *  moxStatusBadStateId. */
MOX_API MoxStatus MOX_CALL moxsDCTFwdFree_32f(MoxsDCTFwdState_32f* pState);
MOX_API MoxStatus MOX_CALL moxsDCTInvFree_32f(MoxsDCTInvState_32f* pState);
MOX_API MoxStatus MOX_CALL moxsDCTFwdFree_64f(MoxsDCTFwdState_64f* pState);
MOX_API MoxStatus MOX_CALL moxsDCTInvFree_64f(MoxsDCTInvState_64f* pState);

/** The work bytes of a transform with this record, as the size function reported them (0 for
 *  N = 1, 2, 4, 8). Errors: moxStatusNullPointer, moxStatusBadStateId. */
MOX_API MoxStatus MOX_CALL moxsDCTFwdGetBufSize_32f(const MoxsDCTFwdState_32f* pState,
                                                    int* pBufSize);
MOX_API MoxStatus MOX_CALL moxsDCTInvGetBufSize_32f(const MoxsDCTInvState_32f* pState,
                                                    int* pBufSize);
MOX_API MoxStatus MOX_CALL moxsDCTFwdGetBufSize_64f(const MoxsDCTFwdState_64f* pState,
                                                    int* pBufSize);
MOX_API MoxStatus MOX_CALL moxsDCTInvGetBufSize_64f(const MoxsDCTInvState_64f* pState,
                                                    int* pBufSize);

/** Forward: X[k] = c(k) sum over n of x[n] cos(pi (2n + 1) k / 2N), the orthonormal DCT-II, with
 *  c(0) = 1/sqrt(N) and c(k) = sqrt(2/N). Inverse: x[n] = sum over k of c(k) X[k] cos(pi (2n + 1)
 *  k / 2N), the DCT-III, which undoes it. Computed by a straight line for N = 1, 2, 4, 8, by a
 *  real FFT for other powers of two, by folded sums for short other lengths and by a chirp-z
 *  transform for the rest; each rounds in its own way. pSrc may be pDst. pBuffer, of the size
 *  that GetBufSize reports, is used from its first 64-byte boundary; when it is null the function
 *  allocates its own for the call. Errors, in this order: moxStatusNullPointer for the record,
 *  the source or the destination, moxStatusBadStateId, moxStatusAllocFailed. */
MOX_API MoxStatus MOX_CALL moxsDCTFwd_32f(const Mox32f* pSrc, Mox32f* pDst,
                                          const MoxsDCTFwdState_32f* pState, Mox8u* pBuffer);
MOX_API MoxStatus MOX_CALL moxsDCTInv_32f(const Mox32f* pSrc, Mox32f* pDst,
                                          const MoxsDCTInvState_32f* pState, Mox8u* pBuffer);
MOX_API MoxStatus MOX_CALL moxsDCTFwd_64f(const Mox64f* pSrc, Mox64f* pDst,
                                          const MoxsDCTFwdState_64f* pState, Mox8u* pBuffer);
MOX_API MoxStatus MOX_CALL moxsDCTInv_64f(const Mox64f* pSrc, Mox64f* pDst,
                                          const MoxsDCTInvState_64f* pState, Mox8u* pBuffer);
MOX_API MoxStatus MOX_CALL moxsDCTFwd_32f_I(Mox32f* pSrcDst, const MoxsDCTFwdState_32f* pState,
                                            Mox8u* pBuffer);
MOX_API MoxStatus MOX_CALL moxsDCTInv_32f_I(Mox32f* pSrcDst, const MoxsDCTInvState_32f* pState,
                                            Mox8u* pBuffer);
MOX_API MoxStatus MOX_CALL moxsDCTFwd_64f_I(Mox64f* pSrcDst, const MoxsDCTFwdState_64f* pState,
                                            Mox8u* pBuffer);
MOX_API MoxStatus MOX_CALL moxsDCTInv_64f_I(Mox64f* pSrcDst, const MoxsDCTInvState_64f* pState,
                                            Mox8u* pBuffer);

/** DCT records of scaled 16s data, which embed a 32f record of the same length. */
typedef struct MoxsDCTFwdState_16s MoxsDCTFwdState_16s;
typedef struct MoxsDCTInvState_16s MoxsDCTInvState_16s;

/** As for 32f, but the checks of Init run: moxStatusNullPointer for ppState, moxStatusBadLength
 *  for len below 1, moxStatusNullPointer for pSpec, then those of the 32f initialiser. */
MOX_API MoxStatus MOX_CALL moxsDCTFwdInit_16s(MoxsDCTFwdState_16s** ppState, int len, MoxHint hint,
                                              Mox8u* pSpec, Mox8u* pSpecBuf);
MOX_API MoxStatus MOX_CALL moxsDCTInvInit_16s(MoxsDCTInvState_16s** ppState, int len, MoxHint hint,
                                              Mox8u* pSpec, Mox8u* pSpecBuf);
MOX_API MoxStatus MOX_CALL moxsDCTFwdInitAlloc_16s(MoxsDCTFwdState_16s** ppState, int len,
                                                   MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsDCTInvInitAlloc_16s(MoxsDCTInvState_16s** ppState, int len,
                                                   MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsDCTFwdFree_16s(MoxsDCTFwdState_16s* pState);
MOX_API MoxStatus MOX_CALL moxsDCTInvFree_16s(MoxsDCTInvState_16s* pState);
MOX_API MoxStatus MOX_CALL moxsDCTFwdGetBufSize_16s(const MoxsDCTFwdState_16s* pState,
                                                    int* pBufSize);
MOX_API MoxStatus MOX_CALL moxsDCTInvGetBufSize_16s(const MoxsDCTInvState_16s* pState,
                                                    int* pBufSize);

/** The 32f transform of the widened samples, times 2^-scaleFactor, rounded to nearest with ties
 *  to even and saturated. For len 1 the sample itself is scaled, with ties toward plus infinity.
 *  pSrc may be pDst. Errors, in this order: moxStatusNullPointer for the record,
 *  moxStatusBadStateId, moxStatusNullPointer for the source or the destination,
 *  moxStatusAllocFailed. */
MOX_API MoxStatus MOX_CALL moxsDCTFwd_16s_Sfs(const Mox16s* pSrc, Mox16s* pDst,
                                              const MoxsDCTFwdState_16s* pState, int scaleFactor,
                                              Mox8u* pBuffer);
MOX_API MoxStatus MOX_CALL moxsDCTInv_16s_Sfs(const Mox16s* pSrc, Mox16s* pDst,
                                              const MoxsDCTInvState_16s* pState, int scaleFactor,
                                              Mox8u* pBuffer);
MOX_API MoxStatus MOX_CALL moxsDCTFwd_16s_ISfs(Mox16s* pSrcDst, const MoxsDCTFwdState_16s* pState,
                                               int scaleFactor, Mox8u* pBuffer);
MOX_API MoxStatus MOX_CALL moxsDCTInv_16s_ISfs(Mox16s* pSrcDst, const MoxsDCTInvState_16s* pState,
                                               int scaleFactor, Mox8u* pBuffer);

#endif
