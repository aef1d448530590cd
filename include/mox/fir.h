/** FIR filters on floating-point data.
 *
 *  Taps are given in natural order: tap k multiplies the input k steps back, so that
 *  y[n] = sum over k < tapsLen of taps[k] * x[n - k]. Products round in the taps' precision (a
 *  narrower sample is widened exactly first) and are summed in the precision that each group
 *  states, with no fused multiply-add. Complex products are tr * xr - ti * xi and
 *  tr * xi + ti * xr. An output that is narrower than its sum is rounded once, with the
 *  processor's current rounding mode.
 *
 *  Stateless forms (the names with _Direct) keep no state of their own: the caller owns a
 *  doubled delay line `dlyLine` of 2 * tapsLen samples of the data type and an index in
 *  [0, tapsLen). The tapsLen - 1 newest inputs lie at dlyLine[index + 1 .. index + tapsLen - 1],
 *  oldest first, and the halves agree below the index: dlyLine[p] == dlyLine[p + tapsLen] for
 *  p < index. A line of zeros with any index in range is the start of a signal. Block and
 *  single-sample calls may be mixed on one line and index, and continue one signal. */
#ifndef MOX_FIR_H
#define MOX_FIR_H

#include "mox/status.h"
#include "mox/types.h"

/* ---- Stateless block filtering ------------------------------------------------------------ */

/** numIters outputs of numIters inputs, continuing the signal held in dlyLine. Afterwards
 *  dlyLine[index .. index + tapsLen - 1] holds the tapsLen newest inputs, oldest first, both
 *  halves agree everywhere (after fewer than tapsLen inputs stepped as single samples, below the
 *  index: the slots those steps do not write keep what they held), and the index is
 *    - unchanged for 32fc from 32 taps; for 64f from 32 taps and 64fc from 16 taps when
 *      numIters exceeds tapsLen; for 64f taps on 32f from 256 inputs and 64fc taps on 32fc from
 *      128; and always for moxsFIR_Direct_32fc_I, _64f_I and _64fc_I;
 *    - tapsLen - 1 for 32fc and 64f below 32 taps and 64fc below 16 taps when numIters reaches
 *      tapsLen;
 *    - otherwise (index + numIters) mod tapsLen, as after numIters single-sample steps; so
 *      always for moxsFIR_Direct_32f and _32f_I.
 *  Sums: moxsFIR_Direct_32f multiplies in single precision and adds in double; the other 32f and
 *  32fc forms work in single precision; 64f and 64fc taps, also on 32f and 32fc data, in double,
 *  each sample widened. Out of place below 32 taps for 32fc and 64f, and below 16 for 64fc, the
 *  first min(tapsLen - 1, numIters) outputs are single-sample steps, grouped as those below. Every
 *  other output sums its products as the block sums below group them (64f and 64fc taps on data
 *  of their type in groups of four taps, the others in ascending order of the input's age,
 *  oldest first), except where the index is kept and the filter reaches 64 real, 16 32fc or 32
 *  64fc taps with 512 real or 256 complex inputs: such blocks go through the FFT of a temporary
 *  record, the one case that allocates (moxStatusAllocFailed, with line, index and dst
 *  unchanged, when it cannot be had).
 *  Checks, in order: src or dst (srcDst) null: moxStatusNullPointer; numIters < 1:
 *  moxStatusBadLength; taps null: moxStatusNullPointer; tapsLen < 1: moxStatusBadTapsLength;
 *  dlyLine or dlyLineIndex null: moxStatusNullPointer; an index outside [0, tapsLen):
 *  moxStatusBadDelayIndex. */
MOX_API MoxStatus MOX_CALL moxsFIR_Direct_32f(const Mox32f* src, Mox32f* dst, int numIters,
                                              const Mox32f* taps, int tapsLen, Mox32f* dlyLine,
                                              int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIR_Direct_32f_I(Mox32f* srcDst, int numIters, const Mox32f* taps,
                                                int tapsLen, Mox32f* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIR_Direct_32fc(const Mox32fc* src, Mox32fc* dst, int numIters,
                                               const Mox32fc* taps, int tapsLen, Mox32fc* dlyLine,
                                               int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIR_Direct_32fc_I(Mox32fc* srcDst, int numIters, const Mox32fc* taps,
                                                 int tapsLen, Mox32fc* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIR_Direct_64f(const Mox64f* src, Mox64f* dst, int numIters,
                                              const Mox64f* taps, int tapsLen, Mox64f* dlyLine,
                                              int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIR_Direct_64f_I(Mox64f* srcDst, int numIters, const Mox64f* taps,
                                                int tapsLen, Mox64f* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIR_Direct_64fc(const Mox64fc* src, Mox64fc* dst, int numIters,
                                               const Mox64fc* taps, int tapsLen, Mox64fc* dlyLine,
                                               int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIR_Direct_64fc_I(Mox64fc* srcDst, int numIters, const Mox64fc* taps,
                                                 int tapsLen, Mox64fc* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIR64f_Direct_32f(const Mox32f* src, Mox32f* dst, int numIters,
                                                 const Mox64f* taps, int tapsLen, Mox32f* dlyLine,
                                                 int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIR64f_Direct_32f_I(Mox32f* srcDst, int numIters, const Mox64f* taps,
                                                   int tapsLen, Mox32f* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIR64fc_Direct_32fc(const Mox32fc* src, Mox32fc* dst, int numIters,
                                                   const Mox64fc* taps, int tapsLen,
                                                   Mox32fc* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIR64fc_Direct_32fc_I(Mox32fc* srcDst, int numIters,
                                                     const Mox64fc* taps, int tapsLen,
                                                     Mox32fc* dlyLine, int* dlyLineIndex);

/* ---- Stateless single-sample filtering ---------------------------------------------------- */

/** One step: src goes to dlyLine[index] and dlyLine[index + tapsLen], the index advances by one
 *  (to 0 from tapsLen - 1) and is written back, and *dstVal is the sum over k of
 *  taps[tapsLen - 1 - k] * dlyLine[index + k]. The in-place forms read the sample from *srcDstVal
 *  and write the output over it. Sums: 32f and 32fc in single precision, 64f and 64fc taps in
 *  double (32f and 32fc samples widened). Grouping, with p(k) the product of the k-th oldest
 *  sample: _32f one running sum up to 16 taps, from 17 four partial sums S(m) (the products before
 *  the window's first 16-byte boundary, for a line on a 64-byte one, into S0 one by one, then
 *  groups of 8 adding p(k + m) + p(k + m + 4) to S(m), then groups of 4, 2 and 1), joined as
 *  (S0 + S2) + (S1 + S3); _64f one running sum; _32fc and _64fc the sums A of xr tr, B of xi ti,
 *  C of xr ti and D of xi tr apart, re = A - B, im = C + D (32fc adding each group of 4 taps as
 *  p0, then p1 + p2, then p3); 64f_32f a lone first product for an odd tapsLen, then two partial
 *  sums by position, joined at the end. The last bits may differ from those of the block forms.
 *  Checks, in order: srcDstVal null (in place): moxStatusNullPointer; dstVal or taps null:
 *  moxStatusNullPointer; tapsLen < 1: moxStatusBadTapsLength; dlyLine null, then dlyLineIndex
 *  null: moxStatusNullPointer; an index outside [0, tapsLen): moxStatusBadDelayIndex. */
MOX_API MoxStatus MOX_CALL moxsFIROne_Direct_32f(Mox32f src, Mox32f* dstVal, const Mox32f* taps,
                                                 int tapsLen, Mox32f* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIROne_Direct_32f_I(Mox32f* srcDstVal, const Mox32f* taps,
                                                   int tapsLen, Mox32f* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIROne_Direct_32fc(Mox32fc src, Mox32fc* dstVal, const Mox32fc* taps,
                                                  int tapsLen, Mox32fc* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIROne_Direct_32fc_I(Mox32fc* srcDstVal, const Mox32fc* taps,
                                                    int tapsLen, Mox32fc* dlyLine,
                                                    int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIROne_Direct_64f(Mox64f src, Mox64f* dstVal, const Mox64f* taps,
                                                 int tapsLen, Mox64f* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIROne_Direct_64f_I(Mox64f* srcDstVal, const Mox64f* taps,
                                                   int tapsLen, Mox64f* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIROne_Direct_64fc(Mox64fc src, Mox64fc* dstVal, const Mox64fc* taps,
                                                  int tapsLen, Mox64fc* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIROne_Direct_64fc_I(Mox64fc* srcDstVal, const Mox64fc* taps,
                                                    int tapsLen, Mox64fc* dlyLine,
                                                    int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIROne64f_Direct_32f(Mox32f src, Mox32f* dstVal, const Mox64f* taps,
                                                    int tapsLen, Mox32f* dlyLine,
                                                    int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIROne64f_Direct_32f_I(Mox32f* srcDstVal, const Mox64f* taps,
                                                      int tapsLen, Mox32f* dlyLine,
                                                      int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIROne64fc_Direct_32fc(Mox32fc src, Mox32fc* dstVal,
                                                      const Mox64fc* taps, int tapsLen,
                                                      Mox32fc* dlyLine, int* dlyLineIndex);
MOX_API MoxStatus MOX_CALL moxsFIROne64fc_Direct_32fc_I(Mox32fc* srcDstVal, const Mox64fc* taps,
                                                        int tapsLen, Mox32fc* dlyLine,
                                                        int* dlyLineIndex);

/** Stateless single-sample steps on integer data with floating-point taps: the sum, in the taps'
 *  precision, times 2^-scaleFactor (the true power for every scaleFactor), is saturated to the
 *  data type and then rounded with halves away from zero; a NaN sum gives 0. Lines and indexes
 *  and the order of checks as for the floating-point forms above. */
MOX_API MoxStatus MOX_CALL moxsFIROne32f_Direct_16s_Sfs(Mox16s src, Mox16s* dstVal,
                                                        const Mox32f* taps, int tapsLen,
                                                        Mox16s* dlyLine, int* dlyLineIndex,
                                                        int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne32f_Direct_16s_ISfs(Mox16s* srcDstVal, const Mox32f* taps,
                                                         int tapsLen, Mox16s* dlyLine,
                                                         int* dlyLineIndex, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne32fc_Direct_16sc_Sfs(Mox16sc src, Mox16sc* dstVal,
                                                          const Mox32fc* taps, int tapsLen,
                                                          Mox16sc* dlyLine, int* dlyLineIndex,
                                                          int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne32fc_Direct_16sc_ISfs(Mox16sc* srcDstVal, const Mox32fc* taps,
                                                           int tapsLen, Mox16sc* dlyLine,
                                                           int* dlyLineIndex, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne64f_Direct_16s_Sfs(Mox16s src, Mox16s* dstVal,
                                                        const Mox64f* taps, int tapsLen,
                                                        Mox16s* dlyLine, int* dlyLineIndex,
                                                        int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne64f_Direct_16s_ISfs(Mox16s* srcDstVal, const Mox64f* taps,
                                                         int tapsLen, Mox16s* dlyLine,
                                                         int* dlyLineIndex, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne64f_Direct_32s_Sfs(Mox32s src, Mox32s* dstVal,
                                                        const Mox64f* taps, int tapsLen,
                                                        Mox32s* dlyLine, int* dlyLineIndex,
                                                        int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne64f_Direct_32s_ISfs(Mox32s* srcDstVal, const Mox64f* taps,
                                                         int tapsLen, Mox32s* dlyLine,
                                                         int* dlyLineIndex, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne64fc_Direct_16sc_Sfs(Mox16sc src, Mox16sc* dstVal,
                                                          const Mox64fc* taps, int tapsLen,
                                                          Mox16sc* dlyLine, int* dlyLineIndex,
                                                          int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne64fc_Direct_16sc_ISfs(Mox16sc* srcDstVal, const Mox64fc* taps,
                                                           int tapsLen, Mox16sc* dlyLine,
                                                           int* dlyLineIndex, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne64fc_Direct_32sc_Sfs(Mox32sc src, Mox32sc* dstVal,
                                                          const Mox64fc* taps, int tapsLen,
                                                          Mox32sc* dlyLine, int* dlyLineIndex,
                                                          int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne64fc_Direct_32sc_ISfs(Mox32sc* srcDstVal, const Mox64fc* taps,
                                                           int tapsLen, Mox32sc* dlyLine,
                                                           int* dlyLineIndex, int scaleFactor);

/** Stateless single-sample steps with integer taps on 16-bit data, lines and indexes as above.
 *  The sum of tap * sample products is formed modulo 2^32 (every product and addition wraps;
 *  choose taps that leave room for it), then multiplied by 2^(tapsFactor - scaleFactor), the
 *  exponent clamped to [-31, 31], rounded with halves to even and saturated to 16 bits. Complex
 *  products are tr * xr - ti * xi and tr * xi + ti * xr, each part scaled alone.
 *  moxsFIROne_Direct_16s_* read their taps as Q15 fractions (tapsFactor -15) and check every
 *  pointer (srcDstVal, dstVal, taps, dlyLine, dlyLineIndex) first: moxStatusNullPointer; then
 *  tapsLen < 1: moxStatusBadTapsLength; an index outside [0, tapsLen): moxStatusBadDelayIndex.
 *  The other forms check as the floating-point forms above. */
MOX_API MoxStatus MOX_CALL moxsFIROne32s_Direct_16s_Sfs(Mox16s src, Mox16s* dstVal,
                                                        const Mox32s* taps, int tapsLen,
                                                        int tapsFactor, Mox16s* dlyLine,
                                                        int* dlyLineIndex, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne32s_Direct_16s_ISfs(Mox16s* srcDstVal, const Mox32s* taps,
                                                         int tapsLen, int tapsFactor,
                                                         Mox16s* dlyLine, int* dlyLineIndex,
                                                         int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne32sc_Direct_16sc_Sfs(Mox16sc src, Mox16sc* dstVal,
                                                          const Mox32sc* taps, int tapsLen,
                                                          int tapsFactor, Mox16sc* dlyLine,
                                                          int* dlyLineIndex, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne32sc_Direct_16sc_ISfs(Mox16sc* srcDstVal, const Mox32sc* taps,
                                                           int tapsLen, int tapsFactor,
                                                           Mox16sc* dlyLine, int* dlyLineIndex,
                                                           int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne_Direct_16s_Sfs(Mox16s src, Mox16s* dstVal, const Mox16s* taps,
                                                     int tapsLen, Mox16s* dlyLine,
                                                     int* dlyLineIndex, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne_Direct_16s_ISfs(Mox16s* srcDstVal, const Mox16s* taps,
                                                      int tapsLen, Mox16s* dlyLine,
                                                      int* dlyLineIndex, int scaleFactor);

/* ---- Single-rate records ------------------------------------------------------------------ */

/** A record holds the taps, the delay line of the last tapsLen inputs and the buffers of its
 *  filter, so that consecutive calls continue one signal. Record types are named for taps, then
 *  data: MoxsFIRState64f_32f has 64f taps and filters 32f data. */
typedef struct MoxsFIRState_32f MoxsFIRState_32f;
typedef struct MoxsFIRState_32fc MoxsFIRState_32fc;
typedef struct MoxsFIRState_64f MoxsFIRState_64f;
typedef struct MoxsFIRState_64fc MoxsFIRState_64fc;
typedef struct MoxsFIRState64f_32f MoxsFIRState64f_32f;
typedef struct MoxsFIRState64fc_32fc MoxsFIRState64fc_32fc;

/** The bytes that Init needs for a record of tapsLen taps, alignment included. Checks, in order:
 *  size null: moxStatusNullPointer; tapsLen < 1: moxStatusBadTapsLength; a size from 2^31 - 1
 *  bytes: moxStatusAllocFailed, with nothing written. */
MOX_API MoxStatus MOX_CALL moxsFIRGetStateSize_32f(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRGetStateSize_32fc(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRGetStateSize_64f(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRGetStateSize_64fc(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRGetStateSize64f_32f(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRGetStateSize64fc_32fc(int tapsLen, int* size);

/** Builds a record from tapsLen taps (natural order) and a delay line of tapsLen inputs, newest
 *  first, or zeros where dlyLine is null. Init builds it in `buffer`, of the size that
 *  GetStateSize reports, from its first multiple of 16 bytes (32 for 64f and 64fc taps), and
 *  writes its address to *state; the caller owns the buffer, and Free does nothing to it.
 *  InitAlloc allocates the record, which its Free releases.
 *  Checks, in order: state, taps or buffer null: moxStatusNullPointer; tapsLen < 1:
 *  moxStatusBadTapsLength; a size from 2^31 - 1 bytes, or no memory: moxStatusAllocFailed.
 *  After an error *state is unchanged. */
MOX_API MoxStatus MOX_CALL moxsFIRInit_32f(MoxsFIRState_32f** state, const Mox32f* taps,
                                           int tapsLen, const Mox32f* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRInit_32fc(MoxsFIRState_32fc** state, const Mox32fc* taps,
                                            int tapsLen, const Mox32fc* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRInit_64f(MoxsFIRState_64f** state, const Mox64f* taps,
                                           int tapsLen, const Mox64f* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRInit_64fc(MoxsFIRState_64fc** state, const Mox64fc* taps,
                                            int tapsLen, const Mox64fc* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRInit64f_32f(MoxsFIRState64f_32f** state, const Mox64f* taps,
                                              int tapsLen, const Mox32f* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRInit64fc_32fc(MoxsFIRState64fc_32fc** state, const Mox64fc* taps,
                                                int tapsLen, const Mox32fc* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRInitAlloc_32f(MoxsFIRState_32f** state, const Mox32f* taps,
                                                int tapsLen, const Mox32f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRInitAlloc_32fc(MoxsFIRState_32fc** state, const Mox32fc* taps,
                                                 int tapsLen, const Mox32fc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRInitAlloc_64f(MoxsFIRState_64f** state, const Mox64f* taps,
                                                int tapsLen, const Mox64f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRInitAlloc_64fc(MoxsFIRState_64fc** state, const Mox64fc* taps,
                                                 int tapsLen, const Mox64fc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRInitAlloc64f_32f(MoxsFIRState64f_32f** state, const Mox64f* taps,
                                                   int tapsLen, const Mox32f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRInitAlloc64fc_32fc(MoxsFIRState64fc_32fc** state,
                                                     const Mox64fc* taps, int tapsLen,
                                                     const Mox32fc* dlyLine);

/** Releases a record that InitAlloc made; on a record that Init built in caller memory it does
 *  nothing and returns moxStatusOk, and the record stays usable.
 *  Errors: state null: moxStatusNullPointer; a record of another type or kind:
 *  moxStatusBadStateId. */
MOX_API MoxStatus MOX_CALL moxsFIRFree_32f(MoxsFIRState_32f* state);
MOX_API MoxStatus MOX_CALL moxsFIRFree_32fc(MoxsFIRState_32fc* state);
MOX_API MoxStatus MOX_CALL moxsFIRFree_64f(MoxsFIRState_64f* state);
MOX_API MoxStatus MOX_CALL moxsFIRFree_64fc(MoxsFIRState_64fc* state);
MOX_API MoxStatus MOX_CALL moxsFIRFree64f_32f(MoxsFIRState64f_32f* state);
MOX_API MoxStatus MOX_CALL moxsFIRFree64fc_32fc(MoxsFIRState64fc_32fc* state);

/** GetTaps writes the record's tapsLen taps in natural order. SetTaps replaces them from tapsLen
 *  taps and keeps the delay line. GetDlyLine writes the delay line, the tapsLen newest inputs
 *  newest first; SetDlyLine replaces it from such a line, or with zeros where dlyLine is null.
 *  Errors: state or taps (GetDlyLine: dlyLine) null: moxStatusNullPointer; a record of another
 *  type or kind: moxStatusBadStateId. */
MOX_API MoxStatus MOX_CALL moxsFIRGetTaps_32f(const MoxsFIRState_32f* state, Mox32f* taps);
MOX_API MoxStatus MOX_CALL moxsFIRSetTaps_32f(const Mox32f* taps, MoxsFIRState_32f* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetDlyLine_32f(const MoxsFIRState_32f* state, Mox32f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRSetDlyLine_32f(MoxsFIRState_32f* state, const Mox32f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRGetTaps_32fc(const MoxsFIRState_32fc* state, Mox32fc* taps);
MOX_API MoxStatus MOX_CALL moxsFIRSetTaps_32fc(const Mox32fc* taps, MoxsFIRState_32fc* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetDlyLine_32fc(const MoxsFIRState_32fc* state, Mox32fc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRSetDlyLine_32fc(MoxsFIRState_32fc* state, const Mox32fc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRGetTaps_64f(const MoxsFIRState_64f* state, Mox64f* taps);
MOX_API MoxStatus MOX_CALL moxsFIRSetTaps_64f(const Mox64f* taps, MoxsFIRState_64f* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetDlyLine_64f(const MoxsFIRState_64f* state, Mox64f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRSetDlyLine_64f(MoxsFIRState_64f* state, const Mox64f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRGetTaps_64fc(const MoxsFIRState_64fc* state, Mox64fc* taps);
MOX_API MoxStatus MOX_CALL moxsFIRSetTaps_64fc(const Mox64fc* taps, MoxsFIRState_64fc* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetDlyLine_64fc(const MoxsFIRState_64fc* state, Mox64fc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRSetDlyLine_64fc(MoxsFIRState_64fc* state, const Mox64fc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRGetTaps64f_32f(const MoxsFIRState64f_32f* state, Mox64f* taps);
MOX_API MoxStatus MOX_CALL moxsFIRSetTaps64f_32f(const Mox64f* taps, MoxsFIRState64f_32f* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetDlyLine64f_32f(const MoxsFIRState64f_32f* state,
                                                    Mox32f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRSetDlyLine64f_32f(MoxsFIRState64f_32f* state,
                                                    const Mox32f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRGetTaps64fc_32fc(const MoxsFIRState64fc_32fc* state,
                                                   Mox64fc* taps);
MOX_API MoxStatus MOX_CALL moxsFIRSetTaps64fc_32fc(const Mox64fc* taps,
                                                   MoxsFIRState64fc_32fc* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetDlyLine64fc_32fc(const MoxsFIRState64fc_32fc* state,
                                                      Mox32fc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRSetDlyLine64fc_32fc(MoxsFIRState64fc_32fc* state,
                                                      const Mox32fc* dlyLine);

/** Filters numIters inputs into numIters outputs through a record. src may be dst (the _I
 *  forms). Each output sums its products in the taps' precision (64f and 64fc taps widen 32f and
 *  32fc data): 32f and 32fc taps in ascending order of the input's age, oldest first; 64f taps in
 *  groups of four taps from the oldest input, (p0 + p1) + (p2 + p3) (a last group of 1 to 3 in
 *  order), the groups added in order, but from 8 taps a call (in place: a chunk) of 256 samples or
 *  more of 64f data adds, per 64 taps, the chain of the even products and that of the odd ones;
 *  64fc taps in groups of four, each group the sum of its direct terms (tr xr, tr xi) plus the sum
 *  of its cross terms (-ti xi, ti xr), each in order, but the last numIters mod 4 outputs of a
 *  call adding four terms as (t0 + t1) + (t2 + t3). From 64 real, 16 32fc or 32 64fc taps, calls
 *  of 512 real or 256 complex samples or more go through the record's FFT by overlap-save
 *  instead, which differs in the last bits. In place, a call goes through the record's work buffer
 *  in chunks of 4224 samples, each through the FFT only while 512 real or 256 complex samples
 *  remain after it, so that its last chunk, and a whole call of at most 4224 samples, are filtered
 *  directly; the 64f_32f and 64fc_32fc records instead choose the FFT once for the whole call and
 *  take every chunk of 8448 samples through it. Block calls and
 *  single-sample calls may be mixed on one record. Nothing is allocated. The same exports filter
 *  the multi-rate records of their pair and moxsFIR_32f the 32f stream records, as their sections
 *  below say.
 *  Checks, in order: state, src or dst (srcDst) null: moxStatusNullPointer; numIters < 1:
 *  moxStatusBadLength; a record of another type or kind: moxStatusBadStateId. */
MOX_API MoxStatus MOX_CALL moxsFIR_32f(const Mox32f* src, Mox32f* dst, int numIters,
                                       MoxsFIRState_32f* state);
MOX_API MoxStatus MOX_CALL moxsFIR_32f_I(Mox32f* srcDst, int numIters, MoxsFIRState_32f* state);
MOX_API MoxStatus MOX_CALL moxsFIR_32fc(const Mox32fc* src, Mox32fc* dst, int numIters,
                                        MoxsFIRState_32fc* state);
MOX_API MoxStatus MOX_CALL moxsFIR_32fc_I(Mox32fc* srcDst, int numIters, MoxsFIRState_32fc* state);
MOX_API MoxStatus MOX_CALL moxsFIR_64f(const Mox64f* src, Mox64f* dst, int numIters,
                                       MoxsFIRState_64f* state);
MOX_API MoxStatus MOX_CALL moxsFIR_64f_I(Mox64f* srcDst, int numIters, MoxsFIRState_64f* state);
MOX_API MoxStatus MOX_CALL moxsFIR_64fc(const Mox64fc* src, Mox64fc* dst, int numIters,
                                        MoxsFIRState_64fc* state);
MOX_API MoxStatus MOX_CALL moxsFIR_64fc_I(Mox64fc* srcDst, int numIters, MoxsFIRState_64fc* state);
/* The single-rate 64f_32f record narrows each output by first limiting it to the largest finite
   Mox32f, so that an output beyond the range comes out as +-3.4028234663852886e38 with its sign
   (NaN stays NaN), and so does moxsFIR64f_Direct_32f where it runs such a record (from 64 taps
   and 512 inputs); the 64fc_32fc record, moxsFIROne64f_32f, the multi-rate records and the
   other stateless calls convert plainly, to infinity beyond the range. */
MOX_API MoxStatus MOX_CALL moxsFIR64f_32f(const Mox32f* src, Mox32f* dst, int numIters,
                                          MoxsFIRState64f_32f* state);
MOX_API MoxStatus MOX_CALL moxsFIR64f_32f_I(Mox32f* srcDst, int numIters,
                                            MoxsFIRState64f_32f* state);
MOX_API MoxStatus MOX_CALL moxsFIR64fc_32fc(const Mox32fc* src, Mox32fc* dst, int numIters,
                                            MoxsFIRState64fc_32fc* state);
MOX_API MoxStatus MOX_CALL moxsFIR64fc_32fc_I(Mox32fc* srcDst, int numIters,
                                              MoxsFIRState64fc_32fc* state);

/** One step of the record's filter: *dstVal is the output for the input src. Grouping, with p(k)
 *  the product of the k-th oldest sample: 32f one running sum below 12 taps, from 12 four partial
 *  sums S(m), groups of 8 adding p(k + m) + p(k + m + 4) to S(m), then groups of 4, 2 and 1, joined
 *  as (S0 + S2) + (S1 + S3); 32fc the window as floats dotted with (tr, -ti) and (ti, tr) in four
 *  partial sums by float position, joined alike; 64f and 64f_32f two partial sums E and O by the
 *  parity of k (groups of 8 adding (p(k) + p(k + 2)) + (p(k + 4) + p(k + 6))), joined as E + O;
 *  64fc the products in order below 9 taps (64fc_32fc: 5), from there the sums of tr xr, ti xi,
 *  tr xi and ti xr apart, by even and odd position for 64fc. The last bits may differ from those
 *  of the block forms.
 *  Errors: state or dstVal null: moxStatusNullPointer; a record of another type or kind:
 *  moxStatusBadStateId. */
MOX_API MoxStatus MOX_CALL moxsFIROne_32f(Mox32f src, Mox32f* dstVal, MoxsFIRState_32f* state);
MOX_API MoxStatus MOX_CALL moxsFIROne_32fc(Mox32fc src, Mox32fc* dstVal, MoxsFIRState_32fc* state);
MOX_API MoxStatus MOX_CALL moxsFIROne_64f(Mox64f src, Mox64f* dstVal, MoxsFIRState_64f* state);
MOX_API MoxStatus MOX_CALL moxsFIROne_64fc(Mox64fc src, Mox64fc* dstVal, MoxsFIRState_64fc* state);
MOX_API MoxStatus MOX_CALL moxsFIROne64f_32f(Mox32f src, Mox32f* dstVal,
                                             MoxsFIRState64f_32f* state);
MOX_API MoxStatus MOX_CALL moxsFIROne64fc_32fc(Mox32fc src, Mox32fc* dstVal,
                                               MoxsFIRState64fc_32fc* state);

/* ---- Single-rate records for integer data -------------------------------------------------- */

/** Records with floating-point taps for 16- and 32-bit integer data, real and complex. They hold
 *  their delay lines in the taps' precision, and are sized, built, released and read as the
 *  records above, with the same statuses; GetStateSize reports the size of the records with
 *  the same taps type. FIROne steps as above and writes the sum times 2^-scaleFactor (the true
 *  power for every scaleFactor), rounded with the processor's current rounding mode (halves away
 *  from zero for 64fc taps of at most 4) and saturated to the data type; a NaN sum gives 0.
 *  moxsFIROne_32s_Sfs is moxsFIROne64f_32s_Sfs. The delay lines go out converted back to the data
 *  type. */
typedef struct MoxsFIRState32f_16s MoxsFIRState32f_16s;
typedef struct MoxsFIRState32fc_16sc MoxsFIRState32fc_16sc;
typedef struct MoxsFIRState64f_16s MoxsFIRState64f_16s;
typedef struct MoxsFIRState64f_32s MoxsFIRState64f_32s;
typedef struct MoxsFIRState64fc_16sc MoxsFIRState64fc_16sc;
typedef struct MoxsFIRState64fc_32sc MoxsFIRState64fc_32sc;
MOX_API MoxStatus MOX_CALL moxsFIRGetStateSize32f_16s(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRInit32f_16s(MoxsFIRState32f_16s** state, const Mox32f* taps,
                                              int tapsLen, const Mox16s* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRInitAlloc32f_16s(MoxsFIRState32f_16s** state, const Mox32f* taps,
                                                   int tapsLen, const Mox16s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRFree32f_16s(MoxsFIRState32f_16s* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetTaps32f_16s(const MoxsFIRState32f_16s* state, Mox32f* taps);
MOX_API MoxStatus MOX_CALL moxsFIRSetTaps32f_16s(const Mox32f* taps, MoxsFIRState32f_16s* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetDlyLine32f_16s(const MoxsFIRState32f_16s* state,
                                                    Mox16s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRSetDlyLine32f_16s(MoxsFIRState32f_16s* state,
                                                    const Mox16s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIROne32f_16s_Sfs(Mox16s src, Mox16s* dstVal,
                                                 MoxsFIRState32f_16s* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRGetStateSize32fc_16sc(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRInit32fc_16sc(MoxsFIRState32fc_16sc** state, const Mox32fc* taps,
                                                int tapsLen, const Mox16sc* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRInitAlloc32fc_16sc(MoxsFIRState32fc_16sc** state,
                                                     const Mox32fc* taps, int tapsLen,
                                                     const Mox16sc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRFree32fc_16sc(MoxsFIRState32fc_16sc* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetTaps32fc_16sc(const MoxsFIRState32fc_16sc* state,
                                                   Mox32fc* taps);
MOX_API MoxStatus MOX_CALL moxsFIRSetTaps32fc_16sc(const Mox32fc* taps,
                                                   MoxsFIRState32fc_16sc* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetDlyLine32fc_16sc(const MoxsFIRState32fc_16sc* state,
                                                      Mox16sc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRSetDlyLine32fc_16sc(MoxsFIRState32fc_16sc* state,
                                                      const Mox16sc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIROne32fc_16sc_Sfs(Mox16sc src, Mox16sc* dstVal,
                                                   MoxsFIRState32fc_16sc* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRGetStateSize64f_16s(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRInit64f_16s(MoxsFIRState64f_16s** state, const Mox64f* taps,
                                              int tapsLen, const Mox16s* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRInitAlloc64f_16s(MoxsFIRState64f_16s** state, const Mox64f* taps,
                                                   int tapsLen, const Mox16s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRFree64f_16s(MoxsFIRState64f_16s* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetTaps64f_16s(const MoxsFIRState64f_16s* state, Mox64f* taps);
MOX_API MoxStatus MOX_CALL moxsFIRSetTaps64f_16s(const Mox64f* taps, MoxsFIRState64f_16s* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetDlyLine64f_16s(const MoxsFIRState64f_16s* state,
                                                    Mox16s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRSetDlyLine64f_16s(MoxsFIRState64f_16s* state,
                                                    const Mox16s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIROne64f_16s_Sfs(Mox16s src, Mox16s* dstVal,
                                                 MoxsFIRState64f_16s* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRGetStateSize64f_32s(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRInit64f_32s(MoxsFIRState64f_32s** state, const Mox64f* taps,
                                              int tapsLen, const Mox32s* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRInitAlloc64f_32s(MoxsFIRState64f_32s** state, const Mox64f* taps,
                                                   int tapsLen, const Mox32s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRFree64f_32s(MoxsFIRState64f_32s* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetTaps64f_32s(const MoxsFIRState64f_32s* state, Mox64f* taps);
MOX_API MoxStatus MOX_CALL moxsFIRSetTaps64f_32s(const Mox64f* taps, MoxsFIRState64f_32s* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetDlyLine64f_32s(const MoxsFIRState64f_32s* state,
                                                    Mox32s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRSetDlyLine64f_32s(MoxsFIRState64f_32s* state,
                                                    const Mox32s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIROne64f_32s_Sfs(Mox32s src, Mox32s* dstVal,
                                                 MoxsFIRState64f_32s* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRGetStateSize64fc_16sc(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRInit64fc_16sc(MoxsFIRState64fc_16sc** state, const Mox64fc* taps,
                                                int tapsLen, const Mox16sc* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRInitAlloc64fc_16sc(MoxsFIRState64fc_16sc** state,
                                                     const Mox64fc* taps, int tapsLen,
                                                     const Mox16sc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRFree64fc_16sc(MoxsFIRState64fc_16sc* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetTaps64fc_16sc(const MoxsFIRState64fc_16sc* state,
                                                   Mox64fc* taps);
MOX_API MoxStatus MOX_CALL moxsFIRSetTaps64fc_16sc(const Mox64fc* taps,
                                                   MoxsFIRState64fc_16sc* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetDlyLine64fc_16sc(const MoxsFIRState64fc_16sc* state,
                                                      Mox16sc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRSetDlyLine64fc_16sc(MoxsFIRState64fc_16sc* state,
                                                      const Mox16sc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIROne64fc_16sc_Sfs(Mox16sc src, Mox16sc* dstVal,
                                                   MoxsFIRState64fc_16sc* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRGetStateSize64fc_32sc(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRInit64fc_32sc(MoxsFIRState64fc_32sc** state, const Mox64fc* taps,
                                                int tapsLen, const Mox32sc* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRInitAlloc64fc_32sc(MoxsFIRState64fc_32sc** state,
                                                     const Mox64fc* taps, int tapsLen,
                                                     const Mox32sc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRFree64fc_32sc(MoxsFIRState64fc_32sc* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetTaps64fc_32sc(const MoxsFIRState64fc_32sc* state,
                                                   Mox64fc* taps);
MOX_API MoxStatus MOX_CALL moxsFIRSetTaps64fc_32sc(const Mox64fc* taps,
                                                   MoxsFIRState64fc_32sc* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetDlyLine64fc_32sc(const MoxsFIRState64fc_32sc* state,
                                                      Mox32sc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRSetDlyLine64fc_32sc(MoxsFIRState64fc_32sc* state,
                                                      const Mox32sc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIROne64fc_32sc_Sfs(Mox32sc src, Mox32sc* dstVal,
                                                   MoxsFIRState64fc_32sc* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne_32s_Sfs(Mox32s src, Mox32s* dstVal,
                                              MoxsFIRState64f_32s* state, int scaleFactor);

/* ---- Records with integer taps -------------------------------------------------------------- */

/** Records with integer taps on 16-bit data: 32-bit taps on 16s (MoxsFIRState32s_16s), complex
 *  32-bit taps on 16sc (MoxsFIRState32sc_16sc), 16-bit taps on 16s (MoxsFIRState_16s), and the
 *  16-bit stream records, which keep no delay line (MoxsFIRStreamState_16s). The filter's taps
 *  are the stored taps times 2^tapsFactor, the stored taps being brought into 16 bits:
 *    - 32-bit taps are shifted right, rounding down, until the largest magnitude (2^31 for
 *      -2^31; for complex taps, of any real or imaginary part) is at most 32766, and the factor
 *      grows by the shift;
 *    - 16-bit taps are all halved, rounding down, when one of them is -32768, the factor then
 *      grows by 1; otherwise they are kept;
 *    - floating-point taps (the 32s_16s32f and 32sc_16sc32fc forms) get the factor f in
 *      [-33, 33] that puts the largest magnitude M of a part in 32767 with the most bits: the
 *      least f >= 0 with M * 2^-f <= 32767 when M exceeds 32767, else 0 when 2M >= 32767, else
 *      -k for the largest k <= 33 with M * 2^k < 32767 (all-zero taps: -33); each part is then
 *      x * 2^-f (in single precision), rounded with halves away from zero and saturated to
 *      +-32767; NaN gives 0.
 *  The records made from floating-point taps are those of the integer forms, filtered, read and
 *  released through them; their GetTaps give the stored taps times 2^tapsFactor in single
 *  precision.
 *
 *  GetStateSize, Init, InitAlloc, Free: as for the records above, the record at the caller's
 *  first multiple of 16 bytes; the delay line, tapsLen samples newest first, or zeros where
 *  dlyLine is null. Checks, in order: state, taps or buffer null: moxStatusNullPointer; tapsLen
 *  < 1: moxStatusBadTapsLength; a size from 2^31 - 1 bytes, or no memory: moxStatusAllocFailed;
 *  stream records: rndMode other than 0, 1, 2: moxStatusBadRoundMode. After an error *state is
 *  unchanged. moxsFIRFree_16s and moxsFIRGetTaps_16s also take stream records.
 *  GetTaps writes the stored taps in natural order and *tapsFactor; SetTaps replaces the taps as
 *  the constructor takes them and keeps the delay line; GetDlyLine and SetDlyLine give and take
 *  the tapsLen newest inputs, newest first (SetDlyLine: zeros where dlyLine is null). Errors: a
 *  null pointer (SetDlyLine: state): moxStatusNullPointer; a record of another type or kind:
 *  moxStatusBadStateId.
 *  FIROne: one step, *dstVal the sum of tap * sample products modulo 2^32 (every product and
 *  addition wraps: choose taps that leave room), times 2^(tapsFactor - scaleFactor) with the
 *  exponent clamped to [-31, 31], rounded with halves to even and saturated to 16 bits; complex
 *  products are tr * xr - ti * xi and tr * xi + ti * xr, each part scaled alone. Errors: state or
 *  dstVal null: moxStatusNullPointer; another record: moxStatusBadStateId. */
typedef struct MoxsFIRState32s_16s MoxsFIRState32s_16s;
typedef struct MoxsFIRState32sc_16sc MoxsFIRState32sc_16sc;
typedef struct MoxsFIRState_16s MoxsFIRState_16s;
typedef MoxsFIRState_16s MoxsFIRStreamState_16s;
MOX_API MoxStatus MOX_CALL moxsFIRGetStateSize32s_16s(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRGetStateSize32s_16s32f(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRGetStateSize32sc_16sc(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRGetStateSize32sc_16sc32fc(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRGetStateSize_16s(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRStreamGetStateSize_16s(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRInit32s_16s(MoxsFIRState32s_16s** state, const Mox32s* taps,
                                              int tapsLen, int tapsFactor, const Mox16s* dlyLine,
                                              Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRInit32s_16s32f(MoxsFIRState32s_16s** state, const Mox32f* taps,
                                                 int tapsLen, const Mox16s* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRInit32sc_16sc(MoxsFIRState32sc_16sc** state, const Mox32sc* taps,
                                                int tapsLen, int tapsFactor, const Mox16sc* dlyLine,
                                                Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRInit32sc_16sc32fc(MoxsFIRState32sc_16sc** state,
                                                    const Mox32fc* taps, int tapsLen,
                                                    const Mox16sc* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRInit_16s(MoxsFIRState_16s** state, const Mox16s* taps,
                                           int tapsLen, int tapsFactor, const Mox16s* dlyLine,
                                           Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRStreamInit_16s(MoxsFIRStreamState_16s** state, const Mox16s* taps,
                                                 int tapsLen, int tapsFactor, MoxRoundMode rndMode,
                                                 Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRInitAlloc32s_16s(MoxsFIRState32s_16s** state, const Mox32s* taps,
                                                   int tapsLen, int tapsFactor,
                                                   const Mox16s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRInitAlloc32s_16s32f(MoxsFIRState32s_16s** state,
                                                      const Mox32f* taps, int tapsLen,
                                                      const Mox16s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRInitAlloc32sc_16sc(MoxsFIRState32sc_16sc** state,
                                                     const Mox32sc* taps, int tapsLen,
                                                     int tapsFactor, const Mox16sc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRInitAlloc32sc_16sc32fc(MoxsFIRState32sc_16sc** state,
                                                         const Mox32fc* taps, int tapsLen,
                                                         const Mox16sc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRInitAlloc_16s(MoxsFIRState_16s** state, const Mox16s* taps,
                                                int tapsLen, int tapsFactor, const Mox16s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRStreamInitAlloc_16s(MoxsFIRStreamState_16s** state,
                                                      const Mox16s* taps, int tapsLen,
                                                      int tapsFactor, MoxRoundMode rndMode);
MOX_API MoxStatus MOX_CALL moxsFIRFree32s_16s(MoxsFIRState32s_16s* state);
MOX_API MoxStatus MOX_CALL moxsFIRFree32sc_16sc(MoxsFIRState32sc_16sc* state);
MOX_API MoxStatus MOX_CALL moxsFIRFree_16s(MoxsFIRState_16s* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetTaps32s_16s(const MoxsFIRState32s_16s* state, Mox32s* taps,
                                                 int* tapsFactor);
MOX_API MoxStatus MOX_CALL moxsFIRGetTaps32s_16s32f(const MoxsFIRState32s_16s* state, Mox32f* taps);
MOX_API MoxStatus MOX_CALL moxsFIRGetTaps32sc_16sc(const MoxsFIRState32sc_16sc* state,
                                                   Mox32sc* taps, int* tapsFactor);
MOX_API MoxStatus MOX_CALL moxsFIRGetTaps32sc_16sc32fc(const MoxsFIRState32sc_16sc* state,
                                                       Mox32fc* taps);
MOX_API MoxStatus MOX_CALL moxsFIRGetTaps_16s(const MoxsFIRState_16s* state, Mox16s* taps,
                                              int* tapsFactor);
MOX_API MoxStatus MOX_CALL moxsFIRSetTaps32s_16s(const Mox32s* taps, MoxsFIRState32s_16s* state,
                                                 int tapsFactor);
MOX_API MoxStatus MOX_CALL moxsFIRSetTaps32s_16s32f(const Mox32f* taps, MoxsFIRState32s_16s* state);
MOX_API MoxStatus MOX_CALL moxsFIRSetTaps32sc_16sc(const Mox32sc* taps,
                                                   MoxsFIRState32sc_16sc* state, int tapsFactor);
MOX_API MoxStatus MOX_CALL moxsFIRSetTaps32sc_16sc32fc(const Mox32fc* taps,
                                                       MoxsFIRState32sc_16sc* state);
MOX_API MoxStatus MOX_CALL moxsFIRSetTaps_16s(const Mox16s* taps, MoxsFIRState_16s* state,
                                              int tapsFactor);
MOX_API MoxStatus MOX_CALL moxsFIRGetDlyLine32s_16s(const MoxsFIRState32s_16s* state,
                                                    Mox16s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRSetDlyLine32s_16s(MoxsFIRState32s_16s* state,
                                                    const Mox16s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRGetDlyLine32sc_16sc(const MoxsFIRState32sc_16sc* state,
                                                      Mox16sc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRSetDlyLine32sc_16sc(MoxsFIRState32sc_16sc* state,
                                                      const Mox16sc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRGetDlyLine_16s(const MoxsFIRState_16s* state, Mox16s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRSetDlyLine_16s(MoxsFIRState_16s* state, const Mox16s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIROne32s_16s_Sfs(Mox16s src, Mox16s* dstVal,
                                                 MoxsFIRState32s_16s* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne32sc_16sc_Sfs(Mox16sc src, Mox16sc* dstVal,
                                                   MoxsFIRState32sc_16sc* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIROne_16s_Sfs(Mox16s src, Mox16s* dstVal, MoxsFIRState_16s* state,
                                              int scaleFactor);

/** Multi-rate records with integer taps on 16-bit data, one type with the single-rate records of
 *  their pair: input n sits at position n * upFactor + upPhase of the up-sampled signal (zeros
 *  elsewhere), and output m is the filter at position m * downFactor + downPhase; a call of
 *  numIters iterations takes numIters * downFactor inputs and gives numIters * upFactor outputs.
 *  The taps are reduced as above, floating-point taps with an exponent within [-32, 32] and then
 *  by the rule of 32-bit taps. Their delay line holds the P = ceil(tapsLen / upFactor) newest
 *  inputs, newest first. They are filtered by the block forms of their pair, read, changed and
 *  released as the single-rate records are, and refused by FIROne.
 *  GetStateSize: the bytes that Init needs. Checks, in order: size null: moxStatusNullPointer;
 *  tapsLen < 1: moxStatusBadTapsLength; a factor below 1: moxStatusBadMRFactor; a size from
 *  2^31 - 1 bytes: moxStatusAllocFailed.
 *  Init and InitAlloc: checks, in order: state, taps or buffer null: moxStatusNullPointer (the
 *  InitAlloc forms of floating-point taps test it after the factors); tapsLen < 1:
 *  moxStatusBadTapsLength; a factor below 1: moxStatusBadMRFactor; a phase outside [0, factor):
 *  moxStatusBadMRPhase; 4 * upFactor * downFactor + downPhase from 2^31 - 1, a size from
 *  2^31 - 1 bytes, or no memory: moxStatusAllocFailed; stream records, after the phases: rndMode
 *  other than 0, 1, 2: moxStatusBadRoundMode. After moxStatusAllocFailed *state is null (stream
 *  records: unchanged), after any other error unchanged. */
typedef MoxsFIRState32s_16s MoxsFIRMRState32s_16s;
typedef MoxsFIRState32sc_16sc MoxsFIRMRState32sc_16sc;
typedef MoxsFIRState_16s MoxsFIRMRState_16s;
typedef MoxsFIRState_16s MoxsFIRMRStreamState_16s;
MOX_API MoxStatus MOX_CALL moxsFIRMRGetStateSize32s_16s(int tapsLen, int upFactor, int downFactor,
                                                        int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRGetStateSize32s_16s32f(int tapsLen, int upFactor,
                                                           int downFactor, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRGetStateSize32sc_16sc(int tapsLen, int upFactor, int downFactor,
                                                          int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRGetStateSize32sc_16sc32fc(int tapsLen, int upFactor,
                                                              int downFactor, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRGetStateSize_16s(int tapsLen, int upFactor, int downFactor,
                                                     int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRStreamGetStateSize_16s(int tapsLen, int upFactor,
                                                           int downFactor, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRInit32s_16s(MoxsFIRMRState32s_16s** state, const Mox32s* taps,
                                                int tapsLen, int tapsFactor, int upFactor,
                                                int upPhase, int downFactor, int downPhase,
                                                const Mox16s* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRInit32s_16s32f(MoxsFIRMRState32s_16s** state,
                                                   const Mox32f* taps, int tapsLen, int upFactor,
                                                   int upPhase, int downFactor, int downPhase,
                                                   const Mox16s* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRInit32sc_16sc(MoxsFIRMRState32sc_16sc** state,
                                                  const Mox32sc* taps, int tapsLen, int tapsFactor,
                                                  int upFactor, int upPhase, int downFactor,
                                                  int downPhase, const Mox16sc* dlyLine,
                                                  Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRInit32sc_16sc32fc(MoxsFIRMRState32sc_16sc** state,
                                                      const Mox32fc* taps, int tapsLen,
                                                      int upFactor, int upPhase, int downFactor,
                                                      int downPhase, const Mox16sc* dlyLine,
                                                      Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRInit_16s(MoxsFIRMRState_16s** state, const Mox16s* taps,
                                             int tapsLen, int tapsFactor, int upFactor, int upPhase,
                                             int downFactor, int downPhase, const Mox16s* dlyLine,
                                             Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRStreamInit_16s(MoxsFIRMRStreamState_16s** state,
                                                   const Mox16s* taps, int tapsLen, int tapsFactor,
                                                   int upFactor, int upPhase, int downFactor,
                                                   int downPhase, MoxRoundMode rndMode,
                                                   Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRInitAlloc32s_16s(MoxsFIRMRState32s_16s** state,
                                                     const Mox32s* taps, int tapsLen,
                                                     int tapsFactor, int upFactor, int upPhase,
                                                     int downFactor, int downPhase,
                                                     const Mox16s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMRInitAlloc32s_16s32f(MoxsFIRMRState32s_16s** state,
                                                        const Mox32f* taps, int tapsLen,
                                                        int upFactor, int upPhase, int downFactor,
                                                        int downPhase, const Mox16s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMRInitAlloc32sc_16sc(MoxsFIRMRState32sc_16sc** state,
                                                       const Mox32sc* taps, int tapsLen,
                                                       int tapsFactor, int upFactor, int upPhase,
                                                       int downFactor, int downPhase,
                                                       const Mox16sc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMRInitAlloc32sc_16sc32fc(MoxsFIRMRState32sc_16sc** state,
                                                           const Mox32fc* taps, int tapsLen,
                                                           int upFactor, int upPhase,
                                                           int downFactor, int downPhase,
                                                           const Mox16sc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMRInitAlloc_16s(MoxsFIRMRState_16s** state, const Mox16s* taps,
                                                  int tapsLen, int tapsFactor, int upFactor,
                                                  int upPhase, int downFactor, int downPhase,
                                                  const Mox16s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMRStreamInitAlloc_16s(MoxsFIRMRStreamState_16s** state,
                                                        const Mox16s* taps, int tapsLen,
                                                        int tapsFactor, int upFactor, int upPhase,
                                                        int downFactor, int downPhase,
                                                        MoxRoundMode rndMode);

/** Records of 64f taps for 32s data (MoxsFIRState64f_32s) from 32-bit taps, converted exactly.
 *  They are the records of moxsFIRInit64f_32s and are filtered, read and released through the
 *  64f_32s functions as well as these. Init builds a record without an FFT part, of the size that
 *  moxsFIRGetStateSize_32s reports, from the caller's first multiple of 16 bytes; InitAlloc gives
 *  it one from 32 taps. moxsFIRGetTaps_32s truncates each tap toward zero and saturates it to 32
 *  bits (NaN gives 0). The _32s functions take no multi-rate record (moxStatusBadStateId).
 *  Checks and statuses as for moxsFIRInit64f_32s and its kin. */
MOX_API MoxStatus MOX_CALL moxsFIRGetStateSize_32s(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRInit_32s(MoxsFIRState64f_32s** state, const Mox32s* taps,
                                           int tapsLen, const Mox32s* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRInitAlloc_32s(MoxsFIRState64f_32s** state, const Mox32s* taps,
                                                int tapsLen, const Mox32s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRFree_32s(MoxsFIRState64f_32s* state);
MOX_API MoxStatus MOX_CALL moxsFIRGetTaps_32s(const MoxsFIRState64f_32s* state, Mox32s* taps);
MOX_API MoxStatus MOX_CALL moxsFIRSetTaps_32s(const Mox32s* taps, MoxsFIRState64f_32s* state);

/* ---- Multi-rate records ------------------------------------------------------------------ */

/** A multi-rate record filters with up-sampling by upFactor and down-sampling by downFactor. Input
 *  m sits at position m * upFactor + upPhase of the up-sampled signal, zeros between, and output n
 *  is the filter's output at position n * downFactor + downPhase: with h the taps (natural
 *  order) and x_up that signal, y[n] = sum over k < tapsLen of h[k] * x_up[n * downFactor +
 *  downPhase - k]. A block call of numIters iterations takes numIters * downFactor inputs and
 *  writes numIters * upFactor outputs, and calls continue one signal. The record keeps the
 *  P = ceil(tapsLen / upFactor) newest inputs as its delay line, in the data type.
 *  Multi-rate record types are the single-rate types of their pair, so one set of Free, GetTaps,
 *  SetTaps, GetDlyLine, SetDlyLine and block exports serves both; their delay lines hold P
 *  inputs, newest first, and SetTaps keeps the delay line. FIROne takes no multi-rate record.
 *  With both factors 1, the real-taps pairs and 64fc_32sc build the single-rate record of their
 *  pair (and GetStateSize reports its size), the other complex pairs a multi-rate one.
 *  GetStateSize: the bytes that Init needs, alignment included. Checks, in order: size null:
 *  moxStatusNullPointer; tapsLen < 1: moxStatusBadTapsLength; a factor below 1:
 *  moxStatusBadMRFactor; a size from 2^31 - 1 bytes: moxStatusAllocFailed, with nothing written.
 *  Init builds the record in `buffer` from its first multiple of 16 bytes and InitAlloc allocates
 *  it, from tapsLen taps and a delay line of P inputs, newest first, or zeros where dlyLine is
 *  null. Checks, in order: state, taps or buffer null: moxStatusNullPointer; tapsLen < 1:
 *  moxStatusBadTapsLength; upFactor, then downFactor below 1: moxStatusBadMRFactor; upPhase
 *  outside [0, upFactor), then downPhase outside [0, downFactor): moxStatusBadMRPhase;
 *  4 * upFactor * downFactor + downPhase or the size from 2^31 - 1, or no memory:
 *  moxStatusAllocFailed. After moxStatusAllocFailed *state is null, after any other error
 *  unchanged.
 *  Block calls: each output sums exactly the inputs of its phase, oldest first, in the precision
 *  of the pair's single-rate record. Outputs in whole cycles of 4 * upFactor are formed by
 *  partial sums over the P positions of the output's row (pk: its tap k's product): four lanes,
 *  pk into lane k mod 4, of the last 1 to 3 positions a pair into lanes 0 and 1 (0 and 2 for 64f
 *  taps on 64f data with up-sampling) and a single one into lane 0, joined (l0 + l2) + (l1 + l3);
 *  64f taps without up-sampling two lanes by k mod 2, joined l0 + l1 (64f_32f with P from 4 to 7
 *  one sum in order); rows of 1 to 3 one sum (for 32f taps in double, rounded once); complex taps
 *  per part the xr and the xi products apart (32fc: of even and odd positions in lanes 0, 1 and
 *  2, 3, the last of an odd row's real-part products in 2, 3; (l0 + l2) + (l1 + l3); 64fc: xr sum +
 *  xi sum). A record of long filters, whose tapsLen / (3 * downFactor + tapsLen) is above 0.3, or
 *  0.5 without up-sampling, takes the outputs of a cycle in groups of four, each group over the
 *  G = ceil((3 * downFactor + tapsLen) / upFactor) inputs from the first one of its first output:
 *  one sum per output from +0, adding ((p0 + p1) + (p2 + p3)) for each four of those positions
 *  (products outside its window zero), then of the last G mod 4 two as (p0 + p1) and three as
 *  p0, then (p1 + p2) for 32f, ((p0 + p1) + p2) for 64f, (p0 + p1), then p2 for 64f_32f (with G
 *  below 32: one sum in ascending order from the first product). The others are one sum in
 *  ascending order. In place, a record that
 *  up-samples, or one with upFactor above 4096, copies its input first (moxStatusAllocFailed,
 *  with nothing changed, when it cannot); others go in chunks through the record. Further
 *  errors: numIters * upFactor or numIters * downFactor above 2^31 - 1: moxStatusBadLength. */
typedef struct MoxsFIRState_32f MoxsFIRMRState_32f;
typedef struct MoxsFIRState_32fc MoxsFIRMRState_32fc;
typedef struct MoxsFIRState_64f MoxsFIRMRState_64f;
typedef struct MoxsFIRState_64fc MoxsFIRMRState_64fc;
typedef struct MoxsFIRState64f_32f MoxsFIRMRState64f_32f;
typedef struct MoxsFIRState64fc_32fc MoxsFIRMRState64fc_32fc;
typedef struct MoxsFIRState32f_16s MoxsFIRMRState32f_16s;
typedef struct MoxsFIRState32fc_16sc MoxsFIRMRState32fc_16sc;
typedef struct MoxsFIRState64f_16s MoxsFIRMRState64f_16s;
typedef struct MoxsFIRState64f_32s MoxsFIRMRState64f_32s;
typedef struct MoxsFIRState64fc_16sc MoxsFIRMRState64fc_16sc;
typedef struct MoxsFIRState64fc_32sc MoxsFIRMRState64fc_32sc;

MOX_API MoxStatus MOX_CALL moxsFIRMRGetStateSize_32f(int tapsLen, int upFactor, int downFactor,
                                                     int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRInit_32f(MoxsFIRMRState_32f** state, const Mox32f* taps,
                                             int tapsLen, int upFactor, int upPhase, int downFactor,
                                             int downPhase, const Mox32f* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRInitAlloc_32f(MoxsFIRMRState_32f** state, const Mox32f* taps,
                                                  int tapsLen, int upFactor, int upPhase,
                                                  int downFactor, int downPhase,
                                                  const Mox32f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMRGetStateSize_32fc(int tapsLen, int upFactor, int downFactor,
                                                      int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRInit_32fc(MoxsFIRMRState_32fc** state, const Mox32fc* taps,
                                              int tapsLen, int upFactor, int upPhase,
                                              int downFactor, int downPhase, const Mox32fc* dlyLine,
                                              Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRInitAlloc_32fc(MoxsFIRMRState_32fc** state, const Mox32fc* taps,
                                                   int tapsLen, int upFactor, int upPhase,
                                                   int downFactor, int downPhase,
                                                   const Mox32fc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMRGetStateSize_64f(int tapsLen, int upFactor, int downFactor,
                                                     int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRInit_64f(MoxsFIRMRState_64f** state, const Mox64f* taps,
                                             int tapsLen, int upFactor, int upPhase, int downFactor,
                                             int downPhase, const Mox64f* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRInitAlloc_64f(MoxsFIRMRState_64f** state, const Mox64f* taps,
                                                  int tapsLen, int upFactor, int upPhase,
                                                  int downFactor, int downPhase,
                                                  const Mox64f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMRGetStateSize_64fc(int tapsLen, int upFactor, int downFactor,
                                                      int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRInit_64fc(MoxsFIRMRState_64fc** state, const Mox64fc* taps,
                                              int tapsLen, int upFactor, int upPhase,
                                              int downFactor, int downPhase, const Mox64fc* dlyLine,
                                              Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRInitAlloc_64fc(MoxsFIRMRState_64fc** state, const Mox64fc* taps,
                                                   int tapsLen, int upFactor, int upPhase,
                                                   int downFactor, int downPhase,
                                                   const Mox64fc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMRGetStateSize64f_32f(int tapsLen, int upFactor, int downFactor,
                                                        int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRInit64f_32f(MoxsFIRMRState64f_32f** state, const Mox64f* taps,
                                                int tapsLen, int upFactor, int upPhase,
                                                int downFactor, int downPhase,
                                                const Mox32f* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRInitAlloc64f_32f(MoxsFIRMRState64f_32f** state,
                                                     const Mox64f* taps, int tapsLen, int upFactor,
                                                     int upPhase, int downFactor, int downPhase,
                                                     const Mox32f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMRGetStateSize64fc_32fc(int tapsLen, int upFactor, int downFactor,
                                                          int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRInit64fc_32fc(MoxsFIRMRState64fc_32fc** state,
                                                  const Mox64fc* taps, int tapsLen, int upFactor,
                                                  int upPhase, int downFactor, int downPhase,
                                                  const Mox32fc* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRInitAlloc64fc_32fc(MoxsFIRMRState64fc_32fc** state,
                                                       const Mox64fc* taps, int tapsLen,
                                                       int upFactor, int upPhase, int downFactor,
                                                       int downPhase, const Mox32fc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMRGetStateSize32f_16s(int tapsLen, int upFactor, int downFactor,
                                                        int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRInit32f_16s(MoxsFIRMRState32f_16s** state, const Mox32f* taps,
                                                int tapsLen, int upFactor, int upPhase,
                                                int downFactor, int downPhase,
                                                const Mox16s* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRInitAlloc32f_16s(MoxsFIRMRState32f_16s** state,
                                                     const Mox32f* taps, int tapsLen, int upFactor,
                                                     int upPhase, int downFactor, int downPhase,
                                                     const Mox16s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMRGetStateSize32fc_16sc(int tapsLen, int upFactor, int downFactor,
                                                          int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRInit32fc_16sc(MoxsFIRMRState32fc_16sc** state,
                                                  const Mox32fc* taps, int tapsLen, int upFactor,
                                                  int upPhase, int downFactor, int downPhase,
                                                  const Mox16sc* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRInitAlloc32fc_16sc(MoxsFIRMRState32fc_16sc** state,
                                                       const Mox32fc* taps, int tapsLen,
                                                       int upFactor, int upPhase, int downFactor,
                                                       int downPhase, const Mox16sc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMRGetStateSize64f_16s(int tapsLen, int upFactor, int downFactor,
                                                        int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRInit64f_16s(MoxsFIRMRState64f_16s** state, const Mox64f* taps,
                                                int tapsLen, int upFactor, int upPhase,
                                                int downFactor, int downPhase,
                                                const Mox16s* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRInitAlloc64f_16s(MoxsFIRMRState64f_16s** state,
                                                     const Mox64f* taps, int tapsLen, int upFactor,
                                                     int upPhase, int downFactor, int downPhase,
                                                     const Mox16s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMRGetStateSize64f_32s(int tapsLen, int upFactor, int downFactor,
                                                        int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRInit64f_32s(MoxsFIRMRState64f_32s** state, const Mox64f* taps,
                                                int tapsLen, int upFactor, int upPhase,
                                                int downFactor, int downPhase,
                                                const Mox32s* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRInitAlloc64f_32s(MoxsFIRMRState64f_32s** state,
                                                     const Mox64f* taps, int tapsLen, int upFactor,
                                                     int upPhase, int downFactor, int downPhase,
                                                     const Mox32s* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMRGetStateSize64fc_16sc(int tapsLen, int upFactor, int downFactor,
                                                          int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRInit64fc_16sc(MoxsFIRMRState64fc_16sc** state,
                                                  const Mox64fc* taps, int tapsLen, int upFactor,
                                                  int upPhase, int downFactor, int downPhase,
                                                  const Mox16sc* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRInitAlloc64fc_16sc(MoxsFIRMRState64fc_16sc** state,
                                                       const Mox64fc* taps, int tapsLen,
                                                       int upFactor, int upPhase, int downFactor,
                                                       int downPhase, const Mox16sc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMRGetStateSize64fc_32sc(int tapsLen, int upFactor, int downFactor,
                                                          int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRInit64fc_32sc(MoxsFIRMRState64fc_32sc** state,
                                                  const Mox64fc* taps, int tapsLen, int upFactor,
                                                  int upPhase, int downFactor, int downPhase,
                                                  const Mox32sc* dlyLine, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRInitAlloc64fc_32sc(MoxsFIRMRState64fc_32sc** state,
                                                       const Mox64fc* taps, int tapsLen,
                                                       int upFactor, int upPhase, int downFactor,
                                                       int downPhase, const Mox32sc* dlyLine);

/* ---- Stream records ------------------------------------------------------------------------ */

/** Stream records keep no history: the caller's source begins with the samples before the block.
 *  moxsFIR_32f filters them (not in place): a MoxsFIRStreamState_32f gives numIters outputs from
 *  numIters + tapsLen - 1 samples, y[i] = sum over k < tapsLen of taps[tapsLen - 1 - k] *
 *  src[i + k]; a MoxsFIRMRStreamState_32f, with the source up-sampled (sample k at position
 *  upPhase + k * upFactor, zeros between), gives numIters * upFactor outputs, output j summing
 *  taps[tapsLen - 1 - i] times the up-sampled sample at downPhase + j * downFactor + i for
 *  i < tapsLen; the source must reach the last of them. Sums in single precision, oldest sample
 *  first, but by vectors of partial sums joined pairwise where a MoxsFIRMRStreamState_32f does not
 *  up-sample; the records do not change. moxsFIRFree_32f releases them; no other record export
 * takes them. GetStateSize reports the single-rate size of tapsLen taps, whatever the factors.
 *  Checks, in order: state, taps or buffer (size) null: moxStatusNullPointer; tapsLen < 1:
 *  moxStatusBadTapsLength; a factor below 1: moxStatusBadMRFactor; a phase outside
 *  [0, factor): moxStatusBadMRPhase; a size from 2^31 - 1 bytes, or no memory:
 *  moxStatusAllocFailed. Filtering with numIters * upFactor or numIters * downFactor above
 *  2^31 - 1: moxStatusBadLength. */
typedef struct MoxsFIRState_32f MoxsFIRStreamState_32f;
typedef struct MoxsFIRState_32f MoxsFIRMRStreamState_32f;
MOX_API MoxStatus MOX_CALL moxsFIRStreamGetStateSize_32f(int tapsLen, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRStreamInit_32f(MoxsFIRStreamState_32f** state, const Mox32f* taps,
                                                 int tapsLen, Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRStreamInitAlloc_32f(MoxsFIRStreamState_32f** state,
                                                      const Mox32f* taps, int tapsLen);
MOX_API MoxStatus MOX_CALL moxsFIRMRStreamGetStateSize_32f(int tapsLen, int upFactor,
                                                           int downFactor, int* size);
MOX_API MoxStatus MOX_CALL moxsFIRMRStreamInit_32f(MoxsFIRMRStreamState_32f** state,
                                                   const Mox32f* taps, int tapsLen, int upFactor,
                                                   int upPhase, int downFactor, int downPhase,
                                                   Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRMRStreamInitAlloc_32f(MoxsFIRMRStreamState_32f** state,
                                                        const Mox32f* taps, int tapsLen,
                                                        int upFactor, int upPhase, int downFactor,
                                                        int downPhase);

/* ---- Design -------------------------------------------------------------------------------- */

/** Linear-phase taps by the window method, tapsLen doubles: the ideal response of the shape about
 *  the middle of the array (sin(2 pi f d) / (pi d) at distance d from the centre, and its
 *  differences for the bands; the sines come from moxsTone_Direct_64f on its accurate path, and
 *  pi d from running sums), multiplied by the window of winType (moxWinBartlett,
 *  moxWinBlackmanOpt, moxWinHamming, moxWinHann; any other value means no window). With doNormal
 *  nonzero the taps are scaled by 1 / |gain|, where the gain is taken at frequency 0 (low-pass,
 *  band-stop), at 0.5 (high-pass) or in the middle of the band (band-pass), so that the sign of
 *  the gain stays. Every design is symmetric except the high-pass of even length, which is
 *  antisymmetric. Frequencies are relative to the sampling rate.
 *  Errors: taps null: moxStatusNullPointer; tapsLen < 5, a frequency outside (0, 0.5) or NaN, or
 *  band edges that do not rise: moxStatusBadLength; a work array of tapsLen / 2 + 1 doubles
 *  (two for the bands) that cannot be allocated: moxStatusNullPointer. */
MOX_API MoxStatus MOX_CALL moxsFIRGenLowpass_64f(Mox64f rFreq, Mox64f* taps, int tapsLen,
                                                 MoxWinType winType, int doNormal);
MOX_API MoxStatus MOX_CALL moxsFIRGenHighpass_64f(Mox64f rFreq, Mox64f* taps, int tapsLen,
                                                  MoxWinType winType, int doNormal);
MOX_API MoxStatus MOX_CALL moxsFIRGenBandpass_64f(Mox64f rLowFreq, Mox64f rHighFreq, Mox64f* taps,
                                                  int tapsLen, MoxWinType winType, int doNormal);
MOX_API MoxStatus MOX_CALL moxsFIRGenBandstop_64f(Mox64f rLowFreq, Mox64f rHighFreq, Mox64f* taps,
                                                  int tapsLen, MoxWinType winType, int doNormal);

/* ---- Sparse filters ------------------------------------------------------------------------ */

/** y[n] = sum over j < nzTapsLen of nzTaps[j] * x[n - nzTapPos[j]], for positions that rise
 *  strictly from 0 or more; order is the last position. Each output costs one product per
 *  nonzero tap, in single precision, summed from the largest position to the smallest. The
 *  record lives in the caller's buffer from its first multiple of 16 bytes, has no identifier
 *  and needs no release; its delay line holds the order newest inputs.
 *  GetStateSize: the bytes for nzTapsLen taps up to position `order`. Errors: bufferSize null:
 *  moxStatusNullPointer; nzTapsLen or order < 1: moxStatusBadTapsLength; a size from 2^31 - 1
 *  bytes: moxStatusAllocFailed.
 *  Init: the delay line newest first, or zeros where dlyLine is null. Errors: state, nzTaps,
 *  nzTapPos or buffer null: moxStatusNullPointer; nzTapsLen < 1: moxStatusBadTapsLength; a
 *  negative first position or positions that do not rise: moxStatusBadSparsePositions.
 *  Sparse: src and dst must not overlap. Errors: state, src or dst null: moxStatusNullPointer;
 *  len < 1: moxStatusBadLength.
 *  GetDlyLine and SetDlyLine: order inputs, newest first; SetDlyLine clears the line where
 *  dlyLine is null. Errors: a null pointer (SetDlyLine: state): moxStatusNullPointer. */
typedef struct MoxsFIRSparseState_32f MoxsFIRSparseState_32f;
MOX_API MoxStatus MOX_CALL moxsFIRSparseGetStateSize_32f(int nzTapsLen, int order, int* bufferSize);
MOX_API MoxStatus MOX_CALL moxsFIRSparseInit_32f(MoxsFIRSparseState_32f** state,
                                                 const Mox32f* nzTaps, const Mox32s* nzTapPos,
                                                 int nzTapsLen, const Mox32f* dlyLine,
                                                 Mox8u* buffer);
MOX_API MoxStatus MOX_CALL moxsFIRSparse_32f(const Mox32f* src, Mox32f* dst, int len,
                                             MoxsFIRSparseState_32f* state);
MOX_API MoxStatus MOX_CALL moxsFIRSparseGetDlyLine_32f(const MoxsFIRSparseState_32f* state,
                                                       Mox32f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRSparseSetDlyLine_32f(MoxsFIRSparseState_32f* state,
                                                       const Mox32f* dlyLine);

#endif
