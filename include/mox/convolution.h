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
 *    pDst[k] = r[k] = sum of pSrc[j + k] * conj(pSrc[j]) over j = 0 .. srcLen - 1 - k
 *  for k < n = min(srcLen, dstLen), and exact zeros for the lags from srcLen on.
 *
 *  Direct when n is below 856 (32f, 64f, 16s), 152 (32fc) or 368 (64fc), several lags per pass
 *  without fused multiply-adds: 32f in four partial sums S_r over j = r mod 4, each in increasing
 *  j, added as (S0 + S1) + (S2 + S3) for even k and (S3 + S0) + (S1 + S2) for odd k; 64f in two,
 *  over even and odd j, added once; 32fc in the four real sums rr = sum Re x_j Re x_j+k, ii, ri
 *  and ir, each over even and odd j, the lag ((rr_e + rr_o) + (ii_e + ii_o),
 *  (ri_e + ri_o) - (ir_e + ir_o)); 64fc as one running sum of the terms in increasing j (below 3
 *  samples or lags, product by product). Otherwise one transform pair of order
 *  ceil(log2 2 srcLen), every bin times its conjugate, the inverse scaled by 1/N.
 *
 *  The NormA forms then multiply the n lags by 1/srcLen, formed in single precision for every type
 *  (so 0.3333333432674408 for srcLen 3 in double precision); the NormB forms divide lag k, both
 *  parts, by its number of terms, srcLen - k. The zeros are not normalised.
 *
 *  The 16-bit forms compute the lags in single precision (direct: each pair of consecutive exact
 *  products summed exactly and rounded once, below 7 samples or 6 lags each lag exact and rounded
 *  once; FFT: the path of moxsAutoCorr_32f), normalise there, then multiply by 2^-scaleFactor,
 *  round to nearest with ties to even and saturate; every scaleFactor is valid.
 *
 *  Statuses: a null pointer moxStatusNullPointer, then a length below 1 moxStatusBadLength; on the
 *  FFT path an order beyond the record's limit (srcLen above 2^28 for 32f and 16s, 2^27 for 64f
 *  and 32fc, 2^26 for 64fc) moxStatusBadFFTOrder and no memory moxStatusAllocFailed. pDst is
 *  untouched then, except that moxsAutoCorr_16s_Sfs zeroes the lags from n on whatever the
 *  status, and a floating-point NormB form that finds no memory for its divisors leaves the plain
 *  autocorrelation in it. */
MOX_API MoxStatus MOX_CALL moxsAutoCorr_32f(const Mox32f* pSrc, int srcLen, Mox32f* pDst,
                                            int dstLen);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_32fc(const Mox32fc* pSrc, int srcLen, Mox32fc* pDst,
                                             int dstLen);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_64f(const Mox64f* pSrc, int srcLen, Mox64f* pDst,
                                            int dstLen);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_64fc(const Mox64fc* pSrc, int srcLen, Mox64fc* pDst,
                                             int dstLen);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_NormA_32f(const Mox32f* pSrc, int srcLen, Mox32f* pDst,
                                                  int dstLen);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_NormA_32fc(const Mox32fc* pSrc, int srcLen, Mox32fc* pDst,
                                                   int dstLen);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_NormA_64f(const Mox64f* pSrc, int srcLen, Mox64f* pDst,
                                                  int dstLen);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_NormA_64fc(const Mox64fc* pSrc, int srcLen, Mox64fc* pDst,
                                                   int dstLen);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_NormB_32f(const Mox32f* pSrc, int srcLen, Mox32f* pDst,
                                                  int dstLen);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_NormB_32fc(const Mox32fc* pSrc, int srcLen, Mox32fc* pDst,
                                                   int dstLen);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_NormB_64f(const Mox64f* pSrc, int srcLen, Mox64f* pDst,
                                                  int dstLen);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_NormB_64fc(const Mox64fc* pSrc, int srcLen, Mox64fc* pDst,
                                                   int dstLen);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_16s_Sfs(const Mox16s* pSrc, int srcLen, Mox16s* pDst,
                                                int dstLen, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_NormA_16s_Sfs(const Mox16s* pSrc, int srcLen, Mox16s* pDst,
                                                      int dstLen, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAutoCorr_NormB_16s_Sfs(const Mox16s* pSrc, int srcLen, Mox16s* pDst,
                                                      int dstLen, int scaleFactor);

/** The same autocorrelation in a caller buffer, by algType: the algorithm code in bits 0-7
 *  (moxAlgAuto chooses by the thresholds above, moxAlgDirect and moxAlgFFT force a path), the
 *  normalisation in bits 8-15 (moxNormNone, moxNormA, moxNormB), bits 16-31 ignored. The direct
 *  path and the transforms are those of moxsAutoCorr_*. moxNormA multiplies by 1/srcLen in single
 *  precision (widened for 64f) except for 64fc, which takes the double quotient; moxNormB divides
 *  exactly, except that 32f and 32fc multiply the first 16 * floor(n / 16) lags, wherever pDst
 *  lies, by the refined reciprocal of srcLen - k (the processor's estimate after one Newton step,
 *  (r0 + r0) - (r0 d) r0), so their last bits depend on the processor.
 *
 *  moxsAutoCorrNormGetBufferSize reports in *pBufferSize the bytes of pBuffer (any alignment) that
 *  the call with the same lengths, data type (moxData32f, 32fc, 64f or 64fc) and algType needs: 64
 *  on the direct path, which does not touch it; on the FFT path the record, its initialisation and
 *  work buffers and the data (N elements, 2N for complex data), each rounded up to 64 bytes, plus
 *  64. Statuses of the query, in order: a null pBufferSize moxStatusNullPointer, a length below 1
 *  moxStatusBadLength, a normalisation code other than the three or an algorithm code above 2
 *  moxStatusBadAlgType (nothing written), then with a size of 0: another data type
 *  moxStatusBadDataType, an order beyond the record's limit moxStatusBadFFTOrder, and a size beyond
 *  2^31 - 1 bytes moxStatusBadLength.
 *  Statuses of the run functions, in order: a null pointer, pBuffer included, moxStatusNullPointer;
 *  a length below 1 moxStatusBadLength; an algorithm code above 2 moxStatusBadAlgType; on the FFT
 *  path, before anything is written, the query's moxStatusBadFFTOrder or moxStatusBadLength. A bad
 *  normalisation code gives moxStatusBadAlgType after the plain autocorrelation has been
 *  written. */
MOX_API MoxStatus MOX_CALL moxsAutoCorrNormGetBufferSize(int srcLen, int dstLen,
                                                         MoxDataType dataType, int algType,
                                                         int* pBufferSize);
MOX_API MoxStatus MOX_CALL moxsAutoCorrNorm_32f(const Mox32f* pSrc, int srcLen, Mox32f* pDst,
                                                int dstLen, int algType, Mox8u* pBuffer);
MOX_API MoxStatus MOX_CALL moxsAutoCorrNorm_32fc(const Mox32fc* pSrc, int srcLen, Mox32fc* pDst,
                                                 int dstLen, int algType, Mox8u* pBuffer);
MOX_API MoxStatus MOX_CALL moxsAutoCorrNorm_64f(const Mox64f* pSrc, int srcLen, Mox64f* pDst,
                                                int dstLen, int algType, Mox8u* pBuffer);
MOX_API MoxStatus MOX_CALL moxsAutoCorrNorm_64fc(const Mox64fc* pSrc, int srcLen, Mox64fc* pDst,
                                                 int dstLen, int algType, Mox8u* pBuffer);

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
 *  additions belongs to the shape (and, for the last outputs of windows inside x, to the place
 *  of their elements in x, counted from x's first element), never to where the arrays lie.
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
 *  (t1 + t3) + (s + (t0 + t2)), except for the first outputs of the run up to the next element of
 *  pDst whose index is a multiple of 4 and the last 1 to 8 of the run, which add in sequence.
 *  The FFT path (real, inverse scaled by 1/N) takes one transform pair of order
 *  ceil(log2(N1 + N2 - 1)), at least 1, or, when the longer operand is at least three times the
 *  shorter (length S) and the first lag's index k0 = lowLag + N1 - 1 is at most S, blocks of
 *  order ceil(log2 2S) + 1 on a fixed grid. Further statuses: an FFT order beyond the record's
 *  limit moxStatusBadFFTOrder, no memory moxStatusAllocFailed, with the lags outside the overlap
 *  written. */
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
/** The same for double-precision and complex data, r(L) = sum of conj(pSrc1[m]) * pSrc2[m + L],
 *  through the FFT when the metric of moxsCrossCorr_32f is above 255 (32fc) or 511 (64f, 64fc),
 *  with the shapes and orders told there (complex blocks when pSrc2 is the shorter are reversed and
 *  conjugated). The direct path adds without fused multiply-adds, each complex term's parts two
 *  rounded products added once:
 *  - 64fc: each output a plain double-precision sum of its terms in increasing m (where the run of
 *    lags whose terms grow or shrink has fewer than 3 lags or first terms, product by product);
 *  - 32fc: the runs of growing or shrinking lags as single-precision running sums (runs of fewer
 *    than 4 lags or first terms in double precision, product by product, rounded once), the lags
 *    with min(N1, N2) terms pair by pair, in one of two groupings of the four products of a pair
 *    chosen by whether the run starts at even indices of pSrc2 and pDst (pSrc1 and the run's end
 *    in pDst when pSrc1 is the longer);
 *  - 64f: in passes of four terms, s = ((P2 + P1) + P3) + (s + P0), except that a lag next to an
 *    end of a run at an odd index of pDst is the sum of its even terms plus that of its odd ones,
 *    and short runs of growing or shrinking lags (fewer than 7 first terms or 4 lags) are plain
 *    running sums.
 *  Which index of the arrays starts each grouping is counted from the arrays' first elements, so
 *  that the results are the same wherever the arrays lie. */
MOX_API MoxStatus MOX_CALL moxsCrossCorr_32fc(const Mox32fc* pSrc1, int src1Len,
                                              const Mox32fc* pSrc2, int src2Len, Mox32fc* pDst,
                                              int dstLen, int lowLag);
MOX_API MoxStatus MOX_CALL moxsCrossCorr_64f(const Mox64f* pSrc1, int src1Len, const Mox64f* pSrc2,
                                             int src2Len, Mox64f* pDst, int dstLen, int lowLag);
MOX_API MoxStatus MOX_CALL moxsCrossCorr_64fc(const Mox64fc* pSrc1, int src1Len,
                                              const Mox64fc* pSrc2, int src2Len, Mox64fc* pDst,
                                              int dstLen, int lowLag);

/** The same cross-correlations in a caller buffer, by algType: the algorithm code in bits 0-7
 *  (moxAlgAuto chooses by the metric and thresholds of moxsCrossCorr_*, moxAlgDirect and moxAlgFFT
 *  force a path), the normalisation in bits 8-15, bits 16-31 ignored. The direct path is that of
 *  moxsCrossCorr_*; the FFT path takes blocks whenever the longer operand is at least three times
 *  the shorter, order ceil(log2 2 min(N1, N2)) + 1, starting at the window's first lag, else one
 *  pair of order ceil(log2(N1 + N2 - 1)). moxNormA multiplies the computed lags by 1/min(N1, N2) in
 *  the precision of the type; moxNormB divides each lag (each part) by its number of terms, those
 *  with min(N1, N2) terms multiplied by that reciprocal instead. Lags outside the overlap stay
 *  exact zeros.
 *
 *  moxsCrossCorrNormGetBufferSize reports the bytes of pBuffer (any alignment) for the same
 *  arguments and data type (moxData32f, 32fc, 64f or 64fc): 0 on the direct path, which does not
 *  read pBuffer; on the FFT path the record, its initialisation and work buffers and two arrays of
 *  2^order elements, each rounded up to 64 bytes, plus 64. Statuses of the query, in order: a null
 *  pBufferSize moxStatusNullPointer, a length below 1 moxStatusBadLength, a normalisation code
 *  other than the three or an algorithm code above 2 moxStatusBadAlgType (nothing written), then
 *  with a size of 0: another data type moxStatusBadDataType, an order beyond the record's limit
 *  moxStatusBadFFTOrder, a size beyond 2^31 - 1 bytes moxStatusBadLength.
 *  Statuses of the run functions, in order: a null source or destination moxStatusNullPointer, a
 *  length below 1 moxStatusBadLength, an algorithm code above 2 moxStatusBadAlgType (nothing
 *  written); then, after the zeros outside the overlap are written and only when lags inside it
 *  remain, on the FFT path the query's moxStatusBadFFTOrder or moxStatusBadLength and a null
 *  pBuffer moxStatusNullPointer; last a bad normalisation code moxStatusBadAlgType, with the
 *  plain correlation written. */
MOX_API MoxStatus MOX_CALL moxsCrossCorrNormGetBufferSize(int src1Len, int src2Len, int dstLen,
                                                          int lowLag, MoxDataType dataType,
                                                          int algType, int* pBufferSize);
MOX_API MoxStatus MOX_CALL moxsCrossCorrNorm_32f(const Mox32f* pSrc1, int src1Len,
                                                 const Mox32f* pSrc2, int src2Len, Mox32f* pDst,
                                                 int dstLen, int lowLag, int algType,
                                                 Mox8u* pBuffer);
MOX_API MoxStatus MOX_CALL moxsCrossCorrNorm_32fc(const Mox32fc* pSrc1, int src1Len,
                                                  const Mox32fc* pSrc2, int src2Len, Mox32fc* pDst,
                                                  int dstLen, int lowLag, int algType,
                                                  Mox8u* pBuffer);
MOX_API MoxStatus MOX_CALL moxsCrossCorrNorm_64f(const Mox64f* pSrc1, int src1Len,
                                                 const Mox64f* pSrc2, int src2Len, Mox64f* pDst,
                                                 int dstLen, int lowLag, int algType,
                                                 Mox8u* pBuffer);
MOX_API MoxStatus MOX_CALL moxsCrossCorrNorm_64fc(const Mox64fc* pSrc1, int src1Len,
                                                  const Mox64fc* pSrc2, int src2Len, Mox64fc* pDst,
                                                  int dstLen, int lowLag, int algType,
                                                  Mox8u* pBuffer);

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
