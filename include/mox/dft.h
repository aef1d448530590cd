/** Discrete Fourier transforms of any length N >= 1.
 *
 *  Forward X_k = sum of x_n exp(-2 pi i n k / N), inverse x_n = sum of X_k exp(+2 pi i n k / N),
 *  both unnormalised unless the plan scales that direction, in natural order. A plan is built once
 *  for one length and then only read, so threads may transform with one plan at once, each with
 *  its own destination and work buffer.
 *
 *  The length picks the algorithm: straight-line code up to 16 points, the FFT for powers of two,
 *  mixed radices for lengths whose prime factors are small, a direct sum for primes up to 50 in
 *  single precision (90 in double), and the chirp-z convolution through a nested plan otherwise.
 *  Lengths from 2^27 (2^26 in double) that are no power of two, lengths without small factors
 *  from 2^26 (2^25), and chirp-z lengths whose plan sizes would pass 2^31 - 1 bytes (as just
 *  under 2^26 in single precision) have no plan: moxStatusBadLength. A power of two beyond the
 *  FFT's largest order gives the FFT's moxStatusBadFFTOrder.
 *
 *  Normalisation (MoxFFTScaling): moxFFTScaleFwd multiplies forward results by 1/N,
 *  moxFFTScaleInv inverse results by 1/N, moxFFTScaleSqrt both by 1/sqrt(N) (computed in double
 *  precision, then rounded), moxFFTScaleNone neither; any other flag moxStatusBadScalingFlag.
 *
 *  Plans:
 *    GetSize(len, flag, hint, &specSize, &initSize, &bufSize)
 *        the bytes of plan memory, of initialisation buffer (0: Init takes null) and of work
 *        buffer (0: the transforms take none), each counting the 64 bytes that aligning the
 *        caller's pointer up may cost. Checks: a null cell -8 (in argument order), len below 1
 *        -6, flag -16, the FFT's -15, a length without plan -6; after the null and length checks
 *        the cells are written on every path (640, 0 and 0 on an error).
 *    Init(len, flag, hint, spec, init)
 *        builds the plan at spec aligned up to 64; pass spec itself, unaligned, to every later
 *        call. The plan points into spec, so it cannot be moved, and it is never freed. init is
 *        scratch for the call only. Checks: null spec -8, len -6, flag -16, the FFT's status, a
 *        length without plan -6, null init where GetSize asked for one -8. After an error spec
 *        holds no plan.
 *    InitAlloc(&state, len, flag, hint)
 *        the same in a block of its own. Checks: null state -8, len -6, no memory -9, then as
 *        Init; on an error nothing is kept and state is not written.
 *    Free(state)
 *        releases an InitAlloc plan. -8 for null, -17 for a plan of another type.
 *    GetBufSize(state, &bufSize)
 *        the work-buffer bytes of the transforms (0: none); GetSize's bufSize is at least as
 *        large. -8, -17.
 *  The hint is kept but changes nothing.
 *
 *  Transforms check: null plan -8, a plan of another type -17, src then dst null -8. The work
 *  buffer is the caller's, used from its first multiple of 64, or, for a null buffer, a temporary
 *  block where the plan needs one (-9 if none can be had). dst may be src; other overlaps are
 *  not allowed. */
#ifndef MOX_DFT_H
#define MOX_DFT_H

#include "mox/status.h"
#include "mox/types.h"

typedef struct MoxsDFTState_C_32fc MoxsDFTState_C_32fc;
typedef struct MoxsDFTState_C_64fc MoxsDFTState_C_64fc;
typedef struct MoxsDFTState_C_32f MoxsDFTState_C_32f;
typedef struct MoxsDFTState_C_64f MoxsDFTState_C_64f;
typedef struct MoxsDFTState_R_32f MoxsDFTState_R_32f;
typedef struct MoxsDFTState_R_64f MoxsDFTState_R_64f;
typedef struct MoxsDFTState_C_16s MoxsDFTState_C_16s;
typedef struct MoxsDFTState_C_16sc MoxsDFTState_C_16sc;
typedef struct MoxsDFTState_R_16s MoxsDFTState_R_16s;
typedef struct MoxsDFTOutOrdState_C_32fc MoxsDFTOutOrdState_C_32fc;
typedef struct MoxsDFTOutOrdState_C_64fc MoxsDFTOutOrdState_C_64fc;

MOX_API MoxStatus MOX_CALL moxsDFTGetSize_C_32fc(int len, int flag, MoxHint hint, int* specSize,
                                                 int* initSize, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsDFTGetSize_C_64fc(int len, int flag, MoxHint hint, int* specSize,
                                                 int* initSize, int* bufSize);

MOX_API MoxStatus MOX_CALL moxsDFTInit_C_32fc(int len, int flag, MoxHint hint, Mox8u* spec,
                                              Mox8u* init);
MOX_API MoxStatus MOX_CALL moxsDFTInit_C_64fc(int len, int flag, MoxHint hint, Mox8u* spec,
                                              Mox8u* init);

MOX_API MoxStatus MOX_CALL moxsDFTInitAlloc_C_32fc(MoxsDFTState_C_32fc** state, int len, int flag,
                                                   MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsDFTInitAlloc_C_64fc(MoxsDFTState_C_64fc** state, int len, int flag,
                                                   MoxHint hint);

MOX_API MoxStatus MOX_CALL moxsDFTFree_C_32fc(MoxsDFTState_C_32fc* state);
MOX_API MoxStatus MOX_CALL moxsDFTFree_C_64fc(MoxsDFTState_C_64fc* state);

MOX_API MoxStatus MOX_CALL moxsDFTGetBufSize_C_32fc(const MoxsDFTState_C_32fc* state, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsDFTGetBufSize_C_64fc(const MoxsDFTState_C_64fc* state, int* bufSize);

/** dst = the DFT of the len values of src, forward or inverse, times the plan's factor where it
 *  scales that direction. */
MOX_API MoxStatus MOX_CALL moxsDFTFwd_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                                const MoxsDFTState_C_32fc* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTInv_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                                const MoxsDFTState_C_32fc* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTFwd_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                                const MoxsDFTState_C_64fc* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTInv_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                                const MoxsDFTState_C_64fc* state, Mox8u* buffer);

/** The out-of-order DFT: the complex DFT, except that for long lengths the forward may leave the
 *  spectrum in the order of its passes, and the inverse takes it in that order and returns the
 *  signal in natural order. A forward followed by an inverse of the same plan gives back N times
 *  the signal (unscaled plans), or the signal itself when the plan scales one way or both ways
 *  by 1/sqrt(N).
 *
 *  Which lengths: from 2000 points in single precision (5000 in double), other than powers of
 *  two, a length whose factors are 2 (at most once), 4s and odd primes up to 47 (89), with an
 *  odd prime left over, is transformed out of order. Every other length, and any length that has
 *  no such factorisation, is in natural order, as with the ordinary complex plans.
 *
 *  The order: N = r_0 r_1 ... r_s F, where r_0, r_1, ... are a 2 if the power of two in N is odd,
 *  a 4 for each further pair of twos, then the odd prime factors with their multiplicity from the
 *  smallest on, and F is one more copy of the largest. The passes run with the radices R_1 = F,
 *  R_2 = r_s, ..., R_(s+2) = r_0. Output position t = d_1 (R_2 ... R_(s+2)) + d_2 (R_3 ...
 *  R_(s+2)) + ... + d_(s+2), 0 <= d_i < R_i, holds bin k = d_1 + d_2 R_1 + d_3 R_1 R_2 + ... +
 *  d_(s+2) (R_1 ... R_(s+1)): the digits reversed. For example N = 6144 = 2 x 4^5 x 3 runs the
 *  passes 3, 4, 4, 4, 4, 4, 2, and dst[1] = X[3072], dst[2] = X[768], dst[2048] = X[1]. Positions
 *  0 and N - 1 always hold bins 0 and N - 1.
 *
 *    OutOrdInitAlloc(&state, len, flag, hint)
 *        checks: null state -8, len below 1 -6, no memory -9, flag -16, the FFT's status, a length
 *        without plan -6; on an error nothing is kept and state is not written. There is no
 *        GetSize or Init form.
 *    OutOrdFree(state)           -8 for null, -17 for a plan that is not out-of-order.
 *    OutOrdGetBufSize(state, &bufSize)
 *        the work-buffer bytes (0: none, as for every length transformed out of order whose
 *        factors are at most 13). -8, -17.
 *    OutOrdFwd_CToC / OutOrdInv_CToC(src, dst, state, buffer)
 *        checks: null plan -8, a plan of another type -17 (an ordinary plan too), src then dst
 *        null -8. The buffer is used as by the ordinary transforms. dst may be src.
 *  The plan pointer is used as it is, not aligned. */
MOX_API MoxStatus MOX_CALL moxsDFTOutOrdInitAlloc_C_32fc(MoxsDFTOutOrdState_C_32fc** state, int len,
                                                         int flag, MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsDFTOutOrdInitAlloc_C_64fc(MoxsDFTOutOrdState_C_64fc** state, int len,
                                                         int flag, MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsDFTOutOrdFree_C_32fc(MoxsDFTOutOrdState_C_32fc* state);
MOX_API MoxStatus MOX_CALL moxsDFTOutOrdFree_C_64fc(MoxsDFTOutOrdState_C_64fc* state);
MOX_API MoxStatus MOX_CALL moxsDFTOutOrdGetBufSize_C_32fc(const MoxsDFTOutOrdState_C_32fc* state,
                                                          int* bufSize);
MOX_API MoxStatus MOX_CALL moxsDFTOutOrdGetBufSize_C_64fc(const MoxsDFTOutOrdState_C_64fc* state,
                                                          int* bufSize);
MOX_API MoxStatus MOX_CALL moxsDFTOutOrdFwd_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                                      const MoxsDFTOutOrdState_C_32fc* state,
                                                      Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTOutOrdInv_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                                      const MoxsDFTOutOrdState_C_32fc* state,
                                                      Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTOutOrdFwd_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                                      const MoxsDFTOutOrdState_C_64fc* state,
                                                      Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTOutOrdInv_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                                      const MoxsDFTOutOrdState_C_64fc* state,
                                                      Mox8u* buffer);

/** Split complex plans (C_32f, C_64f): the life cycle and transforms of the interleaved plans on
 *  separate arrays of N real and N imaginary parts. Checks: null plan -8, a plan of another type
 *  -17, then srcRe, srcIm, dstRe, dstIm null -8. dstRe may be srcRe and dstIm srcIm. */
MOX_API MoxStatus MOX_CALL moxsDFTGetSize_C_32f(int len, int flag, MoxHint hint, int* specSize,
                                                int* initSize, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsDFTGetSize_C_64f(int len, int flag, MoxHint hint, int* specSize,
                                                int* initSize, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsDFTInit_C_32f(int len, int flag, MoxHint hint, Mox8u* spec,
                                             Mox8u* init);
MOX_API MoxStatus MOX_CALL moxsDFTInit_C_64f(int len, int flag, MoxHint hint, Mox8u* spec,
                                             Mox8u* init);
MOX_API MoxStatus MOX_CALL moxsDFTInitAlloc_C_32f(MoxsDFTState_C_32f** state, int len, int flag,
                                                  MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsDFTInitAlloc_C_64f(MoxsDFTState_C_64f** state, int len, int flag,
                                                  MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsDFTFree_C_32f(MoxsDFTState_C_32f* state);
MOX_API MoxStatus MOX_CALL moxsDFTFree_C_64f(MoxsDFTState_C_64f* state);
MOX_API MoxStatus MOX_CALL moxsDFTGetBufSize_C_32f(const MoxsDFTState_C_32f* state, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsDFTGetBufSize_C_64f(const MoxsDFTState_C_64f* state, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsDFTFwd_CToC_32f(const Mox32f* srcRe, const Mox32f* srcIm,
                                               Mox32f* dstRe, Mox32f* dstIm,
                                               const MoxsDFTState_C_32f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTInv_CToC_32f(const Mox32f* srcRe, const Mox32f* srcIm,
                                               Mox32f* dstRe, Mox32f* dstIm,
                                               const MoxsDFTState_C_32f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTFwd_CToC_64f(const Mox64f* srcRe, const Mox64f* srcIm,
                                               Mox64f* dstRe, Mox64f* dstIm,
                                               const MoxsDFTState_C_64f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTInv_CToC_64f(const Mox64f* srcRe, const Mox64f* srcIm,
                                               Mox64f* dstRe, Mox64f* dstIm,
                                               const MoxsDFTState_C_64f* state, Mox8u* buffer);

/** Real plans (R_32f, R_64f): the life cycle above. The transforms take N real samples to the
 *  spectrum X_0 .. X_(N/2) of conjugate symmetry (R_k, I_k its parts, h = N/2 for even N,
 *  (N - 1)/2 for odd N), packed, and back:
 *    Perm  even N: R0, Rh, R1, I1, ..., R(h-1), I(h-1); odd N: R0, R1, I1, ..., Rh, Ih (N values)
 *    Pack  even N: R0, R1, I1, ..., R(h-1), I(h-1), Rh; odd N as Perm (N values)
 *    CCS   R0, 0, R1, I1, ..., Rh, Ih, and for even N the 0 of I_h (N + 2 values for even N,
 *          N + 1 for odd N); the inverse reads neither 0 slot.
 *  The inverse is unnormalised like the complex one: forward then inverse gives N x. dst may be
 *  src (a CCS array then holds the larger count). Checks as the complex transforms. */
MOX_API MoxStatus MOX_CALL moxsDFTGetSize_R_32f(int len, int flag, MoxHint hint, int* specSize,
                                                int* initSize, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsDFTGetSize_R_64f(int len, int flag, MoxHint hint, int* specSize,
                                                int* initSize, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsDFTInit_R_32f(int len, int flag, MoxHint hint, Mox8u* spec,
                                             Mox8u* init);
MOX_API MoxStatus MOX_CALL moxsDFTInit_R_64f(int len, int flag, MoxHint hint, Mox8u* spec,
                                             Mox8u* init);
MOX_API MoxStatus MOX_CALL moxsDFTInitAlloc_R_32f(MoxsDFTState_R_32f** state, int len, int flag,
                                                  MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsDFTInitAlloc_R_64f(MoxsDFTState_R_64f** state, int len, int flag,
                                                  MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsDFTFree_R_32f(MoxsDFTState_R_32f* state);
MOX_API MoxStatus MOX_CALL moxsDFTFree_R_64f(MoxsDFTState_R_64f* state);
MOX_API MoxStatus MOX_CALL moxsDFTGetBufSize_R_32f(const MoxsDFTState_R_32f* state, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsDFTGetBufSize_R_64f(const MoxsDFTState_R_64f* state, int* bufSize);

MOX_API MoxStatus MOX_CALL moxsDFTFwd_RToPerm_32f(const Mox32f* src, Mox32f* dst,
                                                  const MoxsDFTState_R_32f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTFwd_RToPack_32f(const Mox32f* src, Mox32f* dst,
                                                  const MoxsDFTState_R_32f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTFwd_RToCCS_32f(const Mox32f* src, Mox32f* dst,
                                                 const MoxsDFTState_R_32f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTInv_PermToR_32f(const Mox32f* src, Mox32f* dst,
                                                  const MoxsDFTState_R_32f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTInv_PackToR_32f(const Mox32f* src, Mox32f* dst,
                                                  const MoxsDFTState_R_32f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTInv_CCSToR_32f(const Mox32f* src, Mox32f* dst,
                                                 const MoxsDFTState_R_32f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTFwd_RToPerm_64f(const Mox64f* src, Mox64f* dst,
                                                  const MoxsDFTState_R_64f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTFwd_RToPack_64f(const Mox64f* src, Mox64f* dst,
                                                  const MoxsDFTState_R_64f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTFwd_RToCCS_64f(const Mox64f* src, Mox64f* dst,
                                                 const MoxsDFTState_R_64f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTInv_PermToR_64f(const Mox64f* src, Mox64f* dst,
                                                  const MoxsDFTState_R_64f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTInv_PackToR_64f(const Mox64f* src, Mox64f* dst,
                                                  const MoxsDFTState_R_64f* state, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTInv_CCSToR_64f(const Mox64f* src, Mox64f* dst,
                                                 const MoxsDFTState_R_64f* state, Mox8u* buffer);

/** 16-bit plans (C_16s split, C_16sc, R_16s): a 32f plan of the same length inside, made with the
 * flag and moxHintFast. InitAlloc(&state, len, flag, hint): -8, -6 for len below 1, -9, then the
 * 32f plan's status (-16 for a bad flag, -6 for a length without plan or a work size beyond an
 * int); for len 1 any flag is accepted. Free, GetBufSize as above; the plan pointer is used as
 * given.
 *
 *  The transforms compute in single precision as the 32f ones (scaled by the plan's factor) and
 *  give each value times 2^-scaleFactor, rounded to nearest with ties to even and saturated; for
 *  len 1 the value is the input scaled so, with ties rounded upward. The work buffer holds a 32f
 *  copy of the data: GetBufSize bytes, or null for a temporary block (-9 if none). Checks: null
 *  plan -8, a plan of another type -17, then src and dst -8; on an error dst is not written. */
MOX_API MoxStatus MOX_CALL moxsDFTInitAlloc_C_16s(MoxsDFTState_C_16s** state, int len, int flag,
                                                  MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsDFTInitAlloc_C_16sc(MoxsDFTState_C_16sc** state, int len, int flag,
                                                   MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsDFTInitAlloc_R_16s(MoxsDFTState_R_16s** state, int len, int flag,
                                                  MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsDFTFree_C_16s(MoxsDFTState_C_16s* state);
MOX_API MoxStatus MOX_CALL moxsDFTFree_C_16sc(MoxsDFTState_C_16sc* state);
MOX_API MoxStatus MOX_CALL moxsDFTFree_R_16s(MoxsDFTState_R_16s* state);
MOX_API MoxStatus MOX_CALL moxsDFTGetBufSize_C_16s(const MoxsDFTState_C_16s* state, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsDFTGetBufSize_C_16sc(const MoxsDFTState_C_16sc* state, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsDFTGetBufSize_R_16s(const MoxsDFTState_R_16s* state, int* bufSize);

/** Split: checks srcRe, srcIm, dstRe, dstIm in that order. */
MOX_API MoxStatus MOX_CALL moxsDFTFwd_CToC_16s_Sfs(const Mox16s* srcRe, const Mox16s* srcIm,
                                                   Mox16s* dstRe, Mox16s* dstIm,
                                                   const MoxsDFTState_C_16s* state, int scaleFactor,
                                                   Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTInv_CToC_16s_Sfs(const Mox16s* srcRe, const Mox16s* srcIm,
                                                   Mox16s* dstRe, Mox16s* dstIm,
                                                   const MoxsDFTState_C_16s* state, int scaleFactor,
                                                   Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTFwd_CToC_16sc_Sfs(const Mox16sc* src, Mox16sc* dst,
                                                    const MoxsDFTState_C_16sc* state,
                                                    int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTInv_CToC_16sc_Sfs(const Mox16sc* src, Mox16sc* dst,
                                                    const MoxsDFTState_C_16sc* state,
                                                    int scaleFactor, Mox8u* buffer);
/** The spectra are packed as for R_32f; for len 1 the CCS form writes the value and 0. */
MOX_API MoxStatus MOX_CALL moxsDFTFwd_RToPerm_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                                      const MoxsDFTState_R_16s* state,
                                                      int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTFwd_RToPack_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                                      const MoxsDFTState_R_16s* state,
                                                      int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTFwd_RToCCS_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                                     const MoxsDFTState_R_16s* state,
                                                     int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTInv_PermToR_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                                      const MoxsDFTState_R_16s* state,
                                                      int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTInv_PackToR_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                                      const MoxsDFTState_R_16s* state,
                                                      int scaleFactor, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsDFTInv_CCSToR_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                                     const MoxsDFTState_R_16s* state,
                                                     int scaleFactor, Mox8u* buffer);

#endif
