/** Fast Fourier transforms of N = 2^order points.
 *
 *  Forward X_k = sum of x_n exp(-2 pi i n k / N), inverse with +i, in natural order. A record
 *  holds the order, the normalisation and the tables; it is built once and then only read, so
 *  threads may transform with one record at once, each with its own destination and buffer.
 *
 *  Normalisation (MoxFFTScaling): moxFFTScaleFwd multiplies forward results by 1/N,
 *  moxFFTScaleInv inverse results by 1/N, moxFFTScaleSqrt both by 1/sqrt(N), moxFFTScaleNone
 *  neither. 1/sqrt(N) is computed in double precision, then rounded to the record's precision.
 *
 *  Records:
 *    GetSize(order, flag, hint, &specSize, &initSize, &bufSize)
 *        the bytes of the record, of the initialisation buffer (0: Init takes null) and of the
 *        work buffer (0: the transforms take none), each counting the 64 bytes that aligning the
 *        caller's pointer up may cost. Checks: order outside 0..30 -15, a null pointer -8, a flag
 *        that is no MoxFFTScaling -16, an order above the type's maximum -15.
 *    Init(&state, order, flag, hint, spec, init)
 *        builds the record at spec aligned up to 64, which it stores in state; init is scratch
 *        for the call only. Checks: null state -8, order -15, null spec -8, flag -16 (the memory
 *        then holds a record of id 0), null init where GetSize asked for one -8.
 *    InitAlloc(&state, order, flag, hint)
 *        the same in one block of its own; -9 without memory.
 *    Free(state)
 *        invalidates the record and releases an InitAlloc block. -8 for null, -17 for a record of
 *        another type or one already freed (an InitAlloc record is gone after its Free).
 *    GetBufSize(state, &bufSize)
 *        the work-buffer size that GetSize reported. -8, -17.
 *  The hint is kept but changes nothing in the floating-point records.
 *
 *  Transforms check: null state -8, a record of another type or a freed one -17, each data
 *  pointer in turn -8; then the work buffer: the caller's, used from its first multiple of 64,
 *  or, for a null buffer, a temporary block (-9 if none can be had). Source and destination are
 *  the same arrays (the _I forms) or disjoint, at any alignment; the result is the same bits. */
#ifndef MOX_FFT_H
#define MOX_FFT_H

#include "mox/status.h"
#include "mox/types.h"

typedef struct MoxsFFTState_C_32fc MoxsFFTState_C_32fc;
typedef struct MoxsFFTState_C_32f MoxsFFTState_C_32f;
typedef struct MoxsFFTState_C_64fc MoxsFFTState_C_64fc;
typedef struct MoxsFFTState_C_64f MoxsFFTState_C_64f;
typedef struct MoxsFFTState_R_32f MoxsFFTState_R_32f;
typedef struct MoxsFFTState_R_64f MoxsFFTState_R_64f;
typedef struct MoxsFFTState_C_16sc MoxsFFTState_C_16sc;
typedef struct MoxsFFTState_C_16s MoxsFFTState_C_16s;
typedef struct MoxsFFTState_R_16s MoxsFFTState_R_16s;
typedef struct MoxsFFTState_C_32sc MoxsFFTState_C_32sc;
typedef struct MoxsFFTState_C_32s MoxsFFTState_C_32s;
typedef struct MoxsFFTState_R_32s MoxsFFTState_R_32s;
typedef struct MoxsFFTState_R_16s32s MoxsFFTState_R_16s32s;

/** Complex records: orders 0 to 28 in single precision, 0 to 27 in double. C_32f and C_32fc
 *  (C_64f and C_64fc) have the same sizes and tables, but each type accepts only its own
 *  records. From order 11 Init needs an initialisation buffer. */
MOX_API MoxStatus MOX_CALL moxsFFTGetSize_C_32fc(int order, int flag, MoxHint hint, int* specSize,
                                                 int* initSize, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTGetSize_C_32f(int order, int flag, MoxHint hint, int* specSize,
                                                int* initSize, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTGetSize_C_64fc(int order, int flag, MoxHint hint, int* specSize,
                                                 int* initSize, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTGetSize_C_64f(int order, int flag, MoxHint hint, int* specSize,
                                                int* initSize, int* bufSize);

MOX_API MoxStatus MOX_CALL moxsFFTInit_C_32fc(MoxsFFTState_C_32fc** state, int order, int flag,
                                              MoxHint hint, Mox8u* spec, Mox8u* init);
MOX_API MoxStatus MOX_CALL moxsFFTInit_C_32f(MoxsFFTState_C_32f** state, int order, int flag,
                                             MoxHint hint, Mox8u* spec, Mox8u* init);
MOX_API MoxStatus MOX_CALL moxsFFTInit_C_64fc(MoxsFFTState_C_64fc** state, int order, int flag,
                                              MoxHint hint, Mox8u* spec, Mox8u* init);
MOX_API MoxStatus MOX_CALL moxsFFTInit_C_64f(MoxsFFTState_C_64f** state, int order, int flag,
                                             MoxHint hint, Mox8u* spec, Mox8u* init);

MOX_API MoxStatus MOX_CALL moxsFFTInitAlloc_C_32fc(MoxsFFTState_C_32fc** state, int order, int flag,
                                                   MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsFFTInitAlloc_C_32f(MoxsFFTState_C_32f** state, int order, int flag,
                                                  MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsFFTInitAlloc_C_64fc(MoxsFFTState_C_64fc** state, int order, int flag,
                                                   MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsFFTInitAlloc_C_64f(MoxsFFTState_C_64f** state, int order, int flag,
                                                  MoxHint hint);

MOX_API MoxStatus MOX_CALL moxsFFTFree_C_32fc(MoxsFFTState_C_32fc* state);
MOX_API MoxStatus MOX_CALL moxsFFTFree_C_32f(MoxsFFTState_C_32f* state);
MOX_API MoxStatus MOX_CALL moxsFFTFree_C_64fc(MoxsFFTState_C_64fc* state);
MOX_API MoxStatus MOX_CALL moxsFFTFree_C_64f(MoxsFFTState_C_64f* state);

MOX_API MoxStatus MOX_CALL moxsFFTGetBufSize_C_32fc(const MoxsFFTState_C_32fc* state, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTGetBufSize_C_32f(const MoxsFFTState_C_32f* state, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTGetBufSize_C_64fc(const MoxsFFTState_C_64fc* state, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTGetBufSize_C_64f(const MoxsFFTState_C_64f* state, int* bufSize);

/** Complex transforms, interleaved (32fc, 64fc) or split into arrays of real and imaginary parts
 *  (32f, 64f), each array of N elements. The _I forms work in place. */
MOX_API MoxStatus MOX_CALL moxsFFTFwd_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                                const MoxsFFTState_C_32fc* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                                const MoxsFFTState_C_32fc* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_CToC_32fc_I(Mox32fc* srcDst, const MoxsFFTState_C_32fc* state,
                                                  Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CToC_32fc_I(Mox32fc* srcDst, const MoxsFFTState_C_32fc* state,
                                                  Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                                const MoxsFFTState_C_64fc* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                                const MoxsFFTState_C_64fc* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_CToC_64fc_I(Mox64fc* srcDst, const MoxsFFTState_C_64fc* state,
                                                  Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CToC_64fc_I(Mox64fc* srcDst, const MoxsFFTState_C_64fc* state,
                                                  Mox8u* buffer);

MOX_API MoxStatus MOX_CALL moxsFFTFwd_CToC_32f(const Mox32f* srcRe, const Mox32f* srcIm,
                                               Mox32f* dstRe, Mox32f* dstIm,
                                               const MoxsFFTState_C_32f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CToC_32f(const Mox32f* srcRe, const Mox32f* srcIm,
                                               Mox32f* dstRe, Mox32f* dstIm,
                                               const MoxsFFTState_C_32f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_CToC_32f_I(Mox32f* srcDstRe, Mox32f* srcDstIm,
                                                 const MoxsFFTState_C_32f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CToC_32f_I(Mox32f* srcDstRe, Mox32f* srcDstIm,
                                                 const MoxsFFTState_C_32f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_CToC_64f(const Mox64f* srcRe, const Mox64f* srcIm,
                                               Mox64f* dstRe, Mox64f* dstIm,
                                               const MoxsFFTState_C_64f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CToC_64f(const Mox64f* srcRe, const Mox64f* srcIm,
                                               Mox64f* dstRe, Mox64f* dstIm,
                                               const MoxsFFTState_C_64f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_CToC_64f_I(Mox64f* srcDstRe, Mox64f* srcDstIm,
                                                 const MoxsFFTState_C_64f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CToC_64f_I(Mox64f* srcDstRe, Mox64f* srcDstIm,
                                                 const MoxsFFTState_C_64f* state, Mox8u* buffer);

/** Real records: N = 2^order real samples, orders 0 to 29 in single precision, 0 to 28 in double.
 *  The normalisation counts the real length N. From order 11 Init needs an initialisation
 *  buffer. */
MOX_API MoxStatus MOX_CALL moxsFFTGetSize_R_32f(int order, int flag, MoxHint hint, int* specSize,
                                                int* initSize, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTGetSize_R_64f(int order, int flag, MoxHint hint, int* specSize,
                                                int* initSize, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTInit_R_32f(MoxsFFTState_R_32f** state, int order, int flag,
                                             MoxHint hint, Mox8u* spec, Mox8u* init);
MOX_API MoxStatus MOX_CALL moxsFFTInit_R_64f(MoxsFFTState_R_64f** state, int order, int flag,
                                             MoxHint hint, Mox8u* spec, Mox8u* init);
MOX_API MoxStatus MOX_CALL moxsFFTInitAlloc_R_32f(MoxsFFTState_R_32f** state, int order, int flag,
                                                  MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsFFTInitAlloc_R_64f(MoxsFFTState_R_64f** state, int order, int flag,
                                                  MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsFFTFree_R_32f(MoxsFFTState_R_32f* state);
MOX_API MoxStatus MOX_CALL moxsFFTFree_R_64f(MoxsFFTState_R_64f* state);
MOX_API MoxStatus MOX_CALL moxsFFTGetBufSize_R_32f(const MoxsFFTState_R_32f* state, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTGetBufSize_R_64f(const MoxsFFTState_R_64f* state, int* bufSize);

/** Real transforms between N samples and the half spectrum X_0 .. X_(N/2) (R_k = Re X_k,
 *  I_k = Im X_k, m = N/2), in one of three layouts:
 *    Perm  N values      R_0, R_m, R_1, I_1, ..., R_(m-1), I_(m-1)
 *    Pack  N values      R_0, R_1, I_1, ..., R_(m-1), I_(m-1), R_m
 *    CCS   N + 2 values  R_0, 0, R_1, I_1, ..., R_(m-1), I_(m-1), R_m, 0
 *  For N = 1 Perm and Pack are R_0 and CCS is R_0, 0; for N = 2 Perm and Pack are R_0, R_1.
 *  The inverse transforms read no slot that holds a zero. An in-place CCS forward transform needs
 *  an array of N + 2 values, of which it reads N; an in-place CCS inverse leaves the last two. */
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToPerm_32f(const Mox32f* src, Mox32f* dst,
                                                  const MoxsFFTState_R_32f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToPack_32f(const Mox32f* src, Mox32f* dst,
                                                  const MoxsFFTState_R_32f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToCCS_32f(const Mox32f* src, Mox32f* dst,
                                                 const MoxsFFTState_R_32f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_PermToR_32f(const Mox32f* src, Mox32f* dst,
                                                  const MoxsFFTState_R_32f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_PackToR_32f(const Mox32f* src, Mox32f* dst,
                                                  const MoxsFFTState_R_32f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CCSToR_32f(const Mox32f* src, Mox32f* dst,
                                                 const MoxsFFTState_R_32f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToPerm_64f(const Mox64f* src, Mox64f* dst,
                                                  const MoxsFFTState_R_64f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToPack_64f(const Mox64f* src, Mox64f* dst,
                                                  const MoxsFFTState_R_64f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToCCS_64f(const Mox64f* src, Mox64f* dst,
                                                 const MoxsFFTState_R_64f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_PermToR_64f(const Mox64f* src, Mox64f* dst,
                                                  const MoxsFFTState_R_64f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_PackToR_64f(const Mox64f* src, Mox64f* dst,
                                                  const MoxsFFTState_R_64f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CCSToR_64f(const Mox64f* src, Mox64f* dst,
                                                 const MoxsFFTState_R_64f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToPerm_32f_I(Mox32f* srcDst, const MoxsFFTState_R_32f* state,
                                                    Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToPack_32f_I(Mox32f* srcDst, const MoxsFFTState_R_32f* state,
                                                    Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToCCS_32f_I(Mox32f* srcDst, const MoxsFFTState_R_32f* state,
                                                   Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_PermToR_32f_I(Mox32f* srcDst, const MoxsFFTState_R_32f* state,
                                                    Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_PackToR_32f_I(Mox32f* srcDst, const MoxsFFTState_R_32f* state,
                                                    Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CCSToR_32f_I(Mox32f* srcDst, const MoxsFFTState_R_32f* state,
                                                   Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToPerm_64f_I(Mox64f* srcDst, const MoxsFFTState_R_64f* state,
                                                    Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToPack_64f_I(Mox64f* srcDst, const MoxsFFTState_R_64f* state,
                                                    Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToCCS_64f_I(Mox64f* srcDst, const MoxsFFTState_R_64f* state,
                                                   Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_PermToR_64f_I(Mox64f* srcDst, const MoxsFFTState_R_64f* state,
                                                    Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_PackToR_64f_I(Mox64f* srcDst, const MoxsFFTState_R_64f* state,
                                                    Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CCSToR_64f_I(Mox64f* srcDst, const MoxsFFTState_R_64f* state,
                                                   Mox8u* buffer);

/** 16-bit records: C_16sc and C_16s of orders 0 to 27, R_16s of 0 to 28. Orders 1 to 3 built
 *  with moxHintNone or moxHintFast compute in 32-bit fixed point with Q14 factors and round ties
 *  upward, as does order 0; every other record converts to single precision, runs the
 *  floating-point transform and rounds ties to even. Either way the record's normalisation
 *  applies, then 2^-scaleFactor, with saturation. From order 1 Init needs an initialisation
 *  buffer. */
MOX_API MoxStatus MOX_CALL moxsFFTGetSize_C_16sc(int order, int flag, MoxHint hint, int* specSize,
                                                 int* initSize, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTInit_C_16sc(MoxsFFTState_C_16sc** state, int order, int flag,
                                              MoxHint hint, Mox8u* spec, Mox8u* init);
MOX_API MoxStatus MOX_CALL moxsFFTInitAlloc_C_16sc(MoxsFFTState_C_16sc** state, int order, int flag,
                                                   MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsFFTFree_C_16sc(MoxsFFTState_C_16sc* state);
MOX_API MoxStatus MOX_CALL moxsFFTGetBufSize_C_16sc(const MoxsFFTState_C_16sc* state, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTGetSize_C_16s(int order, int flag, MoxHint hint, int* specSize,
                                                int* initSize, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTInit_C_16s(MoxsFFTState_C_16s** state, int order, int flag,
                                             MoxHint hint, Mox8u* spec, Mox8u* init);
MOX_API MoxStatus MOX_CALL moxsFFTInitAlloc_C_16s(MoxsFFTState_C_16s** state, int order, int flag,
                                                  MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsFFTFree_C_16s(MoxsFFTState_C_16s* state);
MOX_API MoxStatus MOX_CALL moxsFFTGetBufSize_C_16s(const MoxsFFTState_C_16s* state, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTGetSize_R_16s(int order, int flag, MoxHint hint, int* specSize,
                                                int* initSize, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTInit_R_16s(MoxsFFTState_R_16s** state, int order, int flag,
                                             MoxHint hint, Mox8u* spec, Mox8u* init);
MOX_API MoxStatus MOX_CALL moxsFFTInitAlloc_R_16s(MoxsFFTState_R_16s** state, int order, int flag,
                                                  MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsFFTFree_R_16s(MoxsFFTState_R_16s* state);
MOX_API MoxStatus MOX_CALL moxsFFTGetBufSize_R_16s(const MoxsFFTState_R_16s* state, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_CToC_16sc_Sfs(const Mox16sc* src, Mox16sc* dst,
                                                    const MoxsFFTState_C_16sc* state,
                                                    int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CToC_16sc_Sfs(const Mox16sc* src, Mox16sc* dst,
                                                    const MoxsFFTState_C_16sc* state,
                                                    int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_CToC_16sc_ISfs(Mox16sc* srcDst,
                                                     const MoxsFFTState_C_16sc* state,
                                                     int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CToC_16sc_ISfs(Mox16sc* srcDst,
                                                     const MoxsFFTState_C_16sc* state,
                                                     int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_CToC_16s_Sfs(const Mox16s* srcRe, const Mox16s* srcIm,
                                                   Mox16s* dstRe, Mox16s* dstIm,
                                                   const MoxsFFTState_C_16s* state, int scaleFactor,
                                                   Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CToC_16s_Sfs(const Mox16s* srcRe, const Mox16s* srcIm,
                                                   Mox16s* dstRe, Mox16s* dstIm,
                                                   const MoxsFFTState_C_16s* state, int scaleFactor,
                                                   Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_CToC_16s_ISfs(Mox16s* srcDstRe, Mox16s* srcDstIm,
                                                    const MoxsFFTState_C_16s* state,
                                                    int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CToC_16s_ISfs(Mox16s* srcDstRe, Mox16s* srcDstIm,
                                                    const MoxsFFTState_C_16s* state,
                                                    int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToPerm_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                                      const MoxsFFTState_R_16s* state,
                                                      int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToPerm_16s_ISfs(Mox16s* srcDst,
                                                       const MoxsFFTState_R_16s* state,
                                                       int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToPack_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                                      const MoxsFFTState_R_16s* state,
                                                      int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToPack_16s_ISfs(Mox16s* srcDst,
                                                       const MoxsFFTState_R_16s* state,
                                                       int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToCCS_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                                     const MoxsFFTState_R_16s* state,
                                                     int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToCCS_16s_ISfs(Mox16s* srcDst,
                                                      const MoxsFFTState_R_16s* state,
                                                      int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_PermToR_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                                      const MoxsFFTState_R_16s* state,
                                                      int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_PermToR_16s_ISfs(Mox16s* srcDst,
                                                       const MoxsFFTState_R_16s* state,
                                                       int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_PackToR_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                                      const MoxsFFTState_R_16s* state,
                                                      int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_PackToR_16s_ISfs(Mox16s* srcDst,
                                                       const MoxsFFTState_R_16s* state,
                                                       int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CCSToR_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                                     const MoxsFFTState_R_16s* state,
                                                     int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CCSToR_16s_ISfs(Mox16s* srcDst,
                                                      const MoxsFFTState_R_16s* state,
                                                      int scaleFactor, Mox8u* buffer);

/** Integer records. C_32sc and C_32s transform in double precision (orders 0 to 26), R_32s too
 *  (0 to 27); R_16s32s takes 16-bit samples to a 32-bit CCS spectrum in single precision (0 to 28).
 *  The next order would need a work buffer of 2^31 bytes or more and gives moxStatusBadFFTOrder.
 *  The record's normalisation applies in floating point; the result is then multiplied by
 *  2^-scaleFactor, rounded to nearest with ties to even and saturated. Every scaleFactor is
 *  valid. The transforms always take a work buffer (GetBufSize is never 0). */
MOX_API MoxStatus MOX_CALL moxsFFTGetSize_C_32sc(int order, int flag, MoxHint hint, int* specSize,
                                                 int* initSize, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTInit_C_32sc(MoxsFFTState_C_32sc** state, int order, int flag,
                                              MoxHint hint, Mox8u* spec, Mox8u* init);
MOX_API MoxStatus MOX_CALL moxsFFTInitAlloc_C_32sc(MoxsFFTState_C_32sc** state, int order, int flag,
                                                   MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsFFTFree_C_32sc(MoxsFFTState_C_32sc* state);
MOX_API MoxStatus MOX_CALL moxsFFTGetBufSize_C_32sc(const MoxsFFTState_C_32sc* state, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTGetSize_C_32s(int order, int flag, MoxHint hint, int* specSize,
                                                int* initSize, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTInit_C_32s(MoxsFFTState_C_32s** state, int order, int flag,
                                             MoxHint hint, Mox8u* spec, Mox8u* init);
MOX_API MoxStatus MOX_CALL moxsFFTInitAlloc_C_32s(MoxsFFTState_C_32s** state, int order, int flag,
                                                  MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsFFTFree_C_32s(MoxsFFTState_C_32s* state);
MOX_API MoxStatus MOX_CALL moxsFFTGetBufSize_C_32s(const MoxsFFTState_C_32s* state, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTGetSize_R_32s(int order, int flag, MoxHint hint, int* specSize,
                                                int* initSize, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTInit_R_32s(MoxsFFTState_R_32s** state, int order, int flag,
                                             MoxHint hint, Mox8u* spec, Mox8u* init);
MOX_API MoxStatus MOX_CALL moxsFFTInitAlloc_R_32s(MoxsFFTState_R_32s** state, int order, int flag,
                                                  MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsFFTFree_R_32s(MoxsFFTState_R_32s* state);
MOX_API MoxStatus MOX_CALL moxsFFTGetBufSize_R_32s(const MoxsFFTState_R_32s* state, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTGetSize_R_16s32s(int order, int flag, MoxHint hint, int* specSize,
                                                   int* initSize, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFFTInit_R_16s32s(MoxsFFTState_R_16s32s** state, int order, int flag,
                                                MoxHint hint, Mox8u* spec, Mox8u* init);
MOX_API MoxStatus MOX_CALL moxsFFTInitAlloc_R_16s32s(MoxsFFTState_R_16s32s** state, int order,
                                                     int flag, MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsFFTFree_R_16s32s(MoxsFFTState_R_16s32s* state);
MOX_API MoxStatus MOX_CALL moxsFFTGetBufSize_R_16s32s(const MoxsFFTState_R_16s32s* state,
                                                      int* bufSize);

/** Integer transforms, in the layouts of the floating-point ones. */
MOX_API MoxStatus MOX_CALL moxsFFTFwd_CToC_32sc_Sfs(const Mox32sc* src, Mox32sc* dst,
                                                    const MoxsFFTState_C_32sc* state,
                                                    int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CToC_32sc_Sfs(const Mox32sc* src, Mox32sc* dst,
                                                    const MoxsFFTState_C_32sc* state,
                                                    int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_CToC_32sc_ISfs(Mox32sc* srcDst,
                                                     const MoxsFFTState_C_32sc* state,
                                                     int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CToC_32sc_ISfs(Mox32sc* srcDst,
                                                     const MoxsFFTState_C_32sc* state,
                                                     int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_CToC_32s_Sfs(const Mox32s* srcRe, const Mox32s* srcIm,
                                                   Mox32s* dstRe, Mox32s* dstIm,
                                                   const MoxsFFTState_C_32s* state, int scaleFactor,
                                                   Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CToC_32s_Sfs(const Mox32s* srcRe, const Mox32s* srcIm,
                                                   Mox32s* dstRe, Mox32s* dstIm,
                                                   const MoxsFFTState_C_32s* state, int scaleFactor,
                                                   Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_CToC_32s_ISfs(Mox32s* srcDstRe, Mox32s* srcDstIm,
                                                    const MoxsFFTState_C_32s* state,
                                                    int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CToC_32s_ISfs(Mox32s* srcDstRe, Mox32s* srcDstIm,
                                                    const MoxsFFTState_C_32s* state,
                                                    int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToPerm_32s_Sfs(const Mox32s* src, Mox32s* dst,
                                                      const MoxsFFTState_R_32s* state,
                                                      int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToPack_32s_Sfs(const Mox32s* src, Mox32s* dst,
                                                      const MoxsFFTState_R_32s* state,
                                                      int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToCCS_32s_Sfs(const Mox32s* src, Mox32s* dst,
                                                     const MoxsFFTState_R_32s* state,
                                                     int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_PermToR_32s_Sfs(const Mox32s* src, Mox32s* dst,
                                                      const MoxsFFTState_R_32s* state,
                                                      int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_PackToR_32s_Sfs(const Mox32s* src, Mox32s* dst,
                                                      const MoxsFFTState_R_32s* state,
                                                      int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CCSToR_32s_Sfs(const Mox32s* src, Mox32s* dst,
                                                     const MoxsFFTState_R_32s* state,
                                                     int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToPerm_32s_ISfs(Mox32s* srcDst,
                                                       const MoxsFFTState_R_32s* state,
                                                       int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToPack_32s_ISfs(Mox32s* srcDst,
                                                       const MoxsFFTState_R_32s* state,
                                                       int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToCCS_32s_ISfs(Mox32s* srcDst,
                                                      const MoxsFFTState_R_32s* state,
                                                      int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_PermToR_32s_ISfs(Mox32s* srcDst,
                                                       const MoxsFFTState_R_32s* state,
                                                       int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_PackToR_32s_ISfs(Mox32s* srcDst,
                                                       const MoxsFFTState_R_32s* state,
                                                       int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CCSToR_32s_ISfs(Mox32s* srcDst,
                                                      const MoxsFFTState_R_32s* state,
                                                      int scaleFactor, Mox8u* buffer);
/** 16-bit samples to N + 2 32-bit CCS values, and N + 2 (of which N + 1 are read) back. */
MOX_API MoxStatus MOX_CALL moxsFFTFwd_RToCCS_16s32s_Sfs(const Mox16s* src, Mox32s* dst,
                                                        const MoxsFFTState_R_16s32s* state,
                                                        int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFFTInv_CCSToR_32s16s_Sfs(const Mox32s* src, Mox16s* dst,
                                                        const MoxsFFTState_R_16s32s* state,
                                                        int scaleFactor, Mox8u* buffer);

#endif
