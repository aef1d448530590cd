/** Resampling. */
#ifndef MOX_RESAMPLE_H
#define MOX_RESAMPLE_H

#include "mox/status.h"
#include "mox/types.h"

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
