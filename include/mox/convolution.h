/** Convolution and correlation.
 *
 *  y[n] = sum of src1[k] * src2[n - k] over every k with 0 <= k < src1Len and
 *  0 <= n - k < src2Len, for the T = src1Len + src2Len - 1 outputs n = 0 .. T - 1. The longer
 *  operand is always taken first (src1 when the lengths are equal), so exchanging the sources
 *  changes nothing. Products are rounded and added without fused multiply-adds; an output adds
 *  only the products of its own terms, so an infinite or NaN sample spoils only the outputs that
 *  it reaches. dst must not overlap the sources. */
#ifndef MOX_CONVOLUTION_H
#define MOX_CONVOLUTION_H

#include "mox/status.h"
#include "mox/types.h"

/** Autocorrelation, with memory of its own on the FFT path:
 *    pDst[k] = r[k] = sum of pSrc[j] * pSrc[j + k] over j = 0 .. srcLen - 1 - k
 *  for k < min(srcLen, dstLen), and exact zeros for the lags from srcLen on.
 *
 *  Direct when n = min(srcLen, dstLen) < 856, eight lags per pass without fused multiply-adds:
 *  single precision in four partial sums S_r over j = r mod 4, each in increasing j, added as
 *  (S0 + S1) + (S2 + S3) for even k and (S3 + S0) + (S1 + S2) for odd k; double precision in two,
 *  over even and odd j, added once. Otherwise one real transform pair of order
 *  ceil(log2 2 srcLen), spectra squared in the Pack layout, the inverse scaled by 1/N.
 *
 *  The NormA forms then multiply the n lags by 1/srcLen, formed in single precision for both types
 *  (so 0.3333333432674408 for srcLen 3 in double precision); the NormB forms divide lag k by its
 *  number of terms, srcLen - k. The zeros are not normalised.
 *
 *  Statuses: a null pointer moxStatusNullPointer, then a length below 1 moxStatusBadLength; on the
 *  FFT path an order beyond the record's limit (srcLen above 2^28 for 32f, 2^27 for 64f)
 *  moxStatusBadFFTOrder and no memory moxStatusAllocFailed. pDst is untouched then, except that a
 *  NormB form that finds no memory for its divisors leaves the plain autocorrelation in it. */
MOX_API MoxStatus MOX_CALL moxsAutoCorr_32f(const Mox32f* pSrc, int srcLen, Mox32f* pDst,
                                            int dstLen);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_64f(const Mox64f* pSrc, int srcLen, Mox64f* pDst,
                                            int dstLen);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_NormA_32f(const Mox32f* pSrc, int srcLen, Mox32f* pDst,
                                                  int dstLen);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_NormA_64f(const Mox64f* pSrc, int srcLen, Mox64f* pDst,
                                                  int dstLen);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_NormB_32f(const Mox32f* pSrc, int srcLen, Mox32f* pDst,
                                                  int dstLen);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_NormB_64f(const Mox64f* pSrc, int srcLen, Mox64f* pDst,
                                                  int dstLen);

/** The full convolution into dst (T elements), with memory of its own on the FFT path.
 *
 *  Direct in the precision of the type when T < 512 or the shorter length M < 64; otherwise
 *  through the real FFT (inverse scaled by 1/N, spectra multiplied in the Perm layout): one
 *  transform of order ceil(log2 T) when the longer length L < 3M, else overlap-save blocks of
 *  order ceil(log2 2M) + 1. The direct double-precision path adds the products of the longer
 *  operand chunk by chunk (4096 samples) into the cleared outputs, tap group by tap group.
 *
 *  Statuses: a null pointer moxStatusNullPointer, a length below 1 moxStatusBadLength; an FFT
 *  order beyond the record's limit (operands of about 2^27 samples) moxStatusBadFFTOrder, and no
 *  memory moxStatusAllocFailed. */
MOX_API MoxStatus MOX_CALL moxsConv_32f(const Mox32f* pSrc1, int src1Len, const Mox32f* pSrc2,
                                        int src2Len, Mox32f* pDst);
MOX_API MoxStatus MOX_CALL moxsConv_64f(const Mox64f* pSrc1, int src1Len, const Mox64f* pSrc2,
                                        int src2Len, Mox64f* pDst);
/** The same in single precision from the 16-bit samples, each sum then multiplied by
 *  2^-scaleFactor, rounded to nearest with ties to even and saturated; every scaleFactor is
 *  valid. The direct path adds the sums of chunks of 4096 samples of the longer operand. */
MOX_API MoxStatus MOX_CALL moxsConv_16s_Sfs(const Mox16s* pSrc1, int src1Len, const Mox16s* pSrc2,
                                            int src2Len, Mox16s* pDst, int scaleFactor);

/** The same convolution in a caller buffer, by the algorithm code in bits 0-7 of algType
 *  (MoxAlgType; bits 8-31 are ignored): moxAlgAuto chooses as moxsConv_* does, moxAlgDirect and
 *  moxAlgFFT force a path, down to lengths of 1. The results equal those of moxsConv_*.
 *
 *  moxsConvolveGetBufferSize reports in *pBufferSize the bytes of pBuffer (any alignment) that the
 *  call with the same lengths, moxData32f or moxData64f and algType needs: 64 on the direct path,
 *  which does not touch it; on the FFT path the record, its initialisation and work buffers and
 *  two arrays of 2^order elements, each rounded up to 64 bytes, plus 64.
 *  Statuses of the query, in order: a null pBufferSize moxStatusNullPointer, a length below 1
 *  moxStatusBadLength, an algorithm code above 2 moxStatusBadAlgType (nothing written), then with
 *  a size of 0: another data type moxStatusBadDataType, an FFT order beyond the record's limit
 *  moxStatusBadFFTOrder, and a size beyond 2^31 - 1 bytes moxStatusBadLength.
 *  Statuses of the run functions, in order: a null pointer, pBuffer included, moxStatusNullPointer;
 *  a length below 1 moxStatusBadLength; an algorithm code above 2 moxStatusBadAlgType; then on the
 *  FFT path, before the buffer is touched, the query's moxStatusBadFFTOrder or
 *  moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsConvolveGetBufferSize(int src1Len, int src2Len, MoxDataType dataType,
                                                     int algType, int* pBufferSize);
MOX_API MoxStatus MOX_CALL moxsConvolve_32f(const Mox32f* pSrc1, int src1Len, const Mox32f* pSrc2,
                                            int src2Len, Mox32f* pDst, int algType, Mox8u* pBuffer);
MOX_API MoxStatus MOX_CALL moxsConvolve_64f(const Mox64f* pSrc1, int src1Len, const Mox64f* pSrc2,
                                            int src2Len, Mox64f* pDst, int algType, Mox8u* pBuffer);

/** Elements bias .. bias + dstLen - 1 of the full convolution of the len1 taps pSrc1 with a
 *  sequence x of len2 elements, of which pSrc2 points at element bias:
 *    pDst[n] = sum of pSrc1[k] * pSrc2[n - k] over the k < len1 with 0 <= n + bias - k < len2,
 *  +0.0 where no term exists. Any bias is valid, negative or past either end; only the elements
 *  of x that have a term are read. Single precision, direct, no memory taken. The grouping of the
 *  additions belongs to the shape, and for windows that reach past x and for equal lengths that
 *  are not a multiple of 4 up to 160 also to the address of pSrc1 modulo 32; windows inside x
 *  whose last outputs are 1 or 2 past a multiple of 4 group those by the address of pSrc2.
 *  Statuses: a null pointer moxStatusNullPointer, then a length below 1 moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsConvBiased_32f(const Mox32f* pSrc1, int len1, const Mox32f* pSrc2,
                                              int len2, Mox32f* pDst, int dstLen, int bias);

/** Cross-correlation over a window of lags:
 *    pDst[n] = r(lowLag + n), r(L) = sum of pSrc1[m] * pSrc2[m + L] over every m with
 *    0 <= m < src1Len and 0 <= m + L < src2Len,
 *  for n = 0 .. dstLen - 1; lags outside -(src1Len - 1) .. src2Len - 1 give 0. Any lowLag is
 *  valid. Statuses: a null pointer moxStatusNullPointer, then a length below 1 moxStatusBadLength;
 *  nothing written then.
 *
 *  moxsCrossCorr_16s64s sums exactly in 64 bits.
 *
 *  moxsCrossCorr_32f takes memory of its own on the FFT path, which it takes when
 *  min(N1, N2) * D / max(N1, N2), formed in single precision and truncated, is at least 384 (D the
 *  lags inside the overlap). The direct path rounds every product and sum to single precision and
 *  adds the terms of lags whose number of terms grows or shrinks with the lag in four partial sums,
 *  by the index of the sliding element counted from the run's start modulo 4, as
 *  (P0 + P1) + (P2 + P3); lags with min(N1, N2) terms add groups of four terms as
 *  (t1 + t3) + (s + (t0 + t2)), except for the first outputs up to the next 16-byte boundary of
 *  the destination and the last 1 to 8 of the run, which add in sequence. The FFT path (real,
 *  inverse scaled by 1/N) takes one transform pair of order ceil(log2(N1 + N2 - 1)), at least 1,
 *  or, when the longer operand is at least three times the shorter (length S) and the first lag's
 *  index k0 = lowLag + N1 - 1 is at most S, blocks of order ceil(log2 2S) + 1 on a fixed grid.
 *  Further statuses: an FFT order beyond the record's limit moxStatusBadFFTOrder, no memory
 *  moxStatusAllocFailed, with the lags outside the overlap written. */
MOX_API MoxStatus MOX_CALL moxsCrossCorr_16s64s(const Mox16s* pSrc1, int src1Len,
                                                const Mox16s* pSrc2, int src2Len, Mox64s* pDst,
                                                int dstLen, int lowLag);
/** The same from 16-bit samples in single precision, on the direct path of moxsCrossCorr_32f or
 *  through one transform pair whatever the lengths; each sum is then multiplied by 2^-scaleFactor,
 *  rounded to nearest with ties to even and saturated; every scaleFactor is valid. Memory of its
 *  own on both paths, so also moxStatusAllocFailed and moxStatusBadFFTOrder. */
MOX_API MoxStatus MOX_CALL moxsCrossCorr_16s_Sfs(const Mox16s* pSrc1, int src1Len,
                                                 const Mox16s* pSrc2, int src2Len, Mox16s* pDst,
                                                 int dstLen, int lowLag, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsCrossCorr_32f(const Mox32f* pSrc1, int src1Len, const Mox32f* pSrc2,
                                             int src2Len, Mox32f* pDst, int dstLen, int lowLag);
/** The same for complex data, r(L) = sum of conj(pSrc1[m]) * pSrc2[m + L]: each output a plain
 *  double-precision sum of its terms in increasing m on the direct path (where the run of lags
 *  whose terms grow or shrink has fewer than 3 lags or first terms, of its products one by one);
 *  the complex FFT when the metric of
 *  moxsCrossCorr_32f is at least 512, with the shapes and orders told there (blocks when pSrc2 is
 *  the shorter are reversed and conjugated). */
MOX_API MoxStatus MOX_CALL moxsCrossCorr_64fc(const Mox64fc* pSrc1, int src1Len,
                                              const Mox64fc* pSrc2, int src2Len, Mox64fc* pDst,
                                              int dstLen, int lowLag);

/** Cyclic convolution of blocks of K = 8 or 4 samples: y[n] = sum over k < K of
 *  src1[k] * src2[(n - k) mod K]. All sources are read before dst is written, so dst may be one
 *  of them. A null pointer gives moxStatusNullPointer; there is nothing else to check.
 *  moxsConvCyclic8x8_32f rounds each product and adds the pairs of taps (0,1) (4,5) (2,3) (6,7)
 *  for outputs 0 to 3, and (4,5) (0,1) (6,7) (2,3) for outputs 4 to 7. moxsConvCyclic4x4_32f32fc
 *  multiplies both parts of each complex src2 by the real src1 and adds the terms of taps
 *  0 2 1 3 for outputs 0 and 1, 2 0 3 1 for outputs 2 and 3. moxsConvCyclic8x8_16s_Sfs sums
 *  exactly, multiplies by 2^-scaleFactor rounding toward minus infinity (unlike the usual scale
 *  factor), and saturates to 16 bits; every scaleFactor is valid. */
MOX_API MoxStatus MOX_CALL moxsConvCyclic8x8_32f(const Mox32f* pSrc1, const Mox32f* pSrc2,
                                                 Mox32f* pDst);
MOX_API MoxStatus MOX_CALL moxsConvCyclic4x4_32f32fc(const Mox32f* pSrc1, const Mox32fc* pSrc2,
                                                     Mox32fc* pDst);
MOX_API MoxStatus MOX_CALL moxsConvCyclic8x8_16s_Sfs(const Mox16s* pSrc1, const Mox16s* pSrc2,
                                                     Mox16s* pDst, int scaleFactor);

#endif
