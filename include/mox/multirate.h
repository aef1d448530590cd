/** FIR filters with records in the caller's memory, and multi-rate FIR filters.
 *
 *  A multi-rate filter up-samples by `up`, putting up - 1 zeros after every input, filters with
 *  tapsLen taps and keeps one filtered sample in `down`. An iteration takes `down` inputs and
 *  gives `up` outputs. On the up-sampled axis input i lies at upPhase + i * up and output j at
 *  downPhase + j * down; with p = (t - upPhase) mod up and m the newest input at or before t,
 *  output j = the sum over k < c(p) of taps[p + k * up] * x[m - k], where phase p has
 *  c(p) = the number of taps p, p + up, p + 2 * up, ... below tapsLen. An output with c(p) = 0 is
 *  +0. Only these products are formed. */
#ifndef MOX_MULTIRATE_H
#define MOX_MULTIRATE_H

#include "mox/status.h"
#include "mox/types.h"

/* ---- Single-rate filters with a record in the caller's memory -------------------------------- */

/** The record (spec) holds only the taps: the history travels in the caller's delay lines, so one
 *  record serves any number of signals and threads. A record lies at the spec buffer rounded up
 *  to a multiple of 64 bytes, where every call finds it again; it has no identifier and nothing
 *  releases it.
 *
 *  moxsFIRSRGetSize reports, for tapsLen taps L and an element type (moxData32f, also for 16s
 *  data; moxData32fc, also for 16sc; moxData64f; moxData64fc), the spec size
 *    32f: 127 + ((L + 16) / 8) * 256;  32fc, 64f: 127 + align64(32 L);  64fc: 127 + 64 L
 *  and the work buffer size align64(2 e L) + align64(2 e (L - 1)) + 32768, e being the element
 *  size (4, 8, 8, 16), align64 rounding up to a multiple of 64. Checks, in order: tapsLen < 1:
 *  moxStatusBadLength; another type: moxStatusBadDataType; a size pointer null:
 *  moxStatusNullPointer; a size from 2^31 - 1 bytes: moxStatusAllocFailed. Nothing is written on
 *  an error.
 *  moxsFIRSRInit_* build the record of tapsLen taps in natural order in spec, of at least the
 *  reported size. algType must be moxAlgAuto, moxAlgDirect or moxAlgFFT, and changes nothing:
 *  the filter runs in direct form. Checks, in order: tapsLen < 1: moxStatusBadLength; taps or
 *  spec null: moxStatusNullPointer; another algType (the whole value): moxStatusBadAlgType. */
MOX_API MoxStatus MOX_CALL moxsFIRSRGetSize(int tapsLen, MoxDataType dataType, int* specSize,
                                            int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFIRSRInit_32f(const Mox32f* taps, int tapsLen, MoxAlgType algType,
                                             Mox8u* spec);
MOX_API MoxStatus MOX_CALL moxsFIRSRInit_32fc(const Mox32fc* taps, int tapsLen, MoxAlgType algType,
                                              Mox8u* spec);
MOX_API MoxStatus MOX_CALL moxsFIRSRInit_64f(const Mox64f* taps, int tapsLen, MoxAlgType algType,
                                             Mox8u* spec);
MOX_API MoxStatus MOX_CALL moxsFIRSRInit_64fc(const Mox64fc* taps, int tapsLen, MoxAlgType algType,
                                              Mox8u* spec);

/** y[n] = sum over k < L of taps[k] * x[n - k] for n < numIters, where x[-1 .. -(L - 1)] is the
 *  history: dlySrc holds its L - 1 samples oldest first (null: zeros), and dlyDst (unless null)
 *  receives the last L - 1 samples of history and input, oldest first. With L = 1 neither line is
 *  touched. Consecutive calls that pass dlyDst on as dlySrc give the outputs of one call.
 *  Sums in the taps' precision; each output adds its products from the oldest input to the
 *  newest, starting at 0. The 16s and 16sc forms filter with a record of moxsFIRSRInit_32f or
 *  _32fc in single precision and round each output once, halves to even, saturated.
 *  buf is a work buffer of the reported size, at any address. dst may be src or dlySrc, and dlyDst
 *  may be dlySrc; dlyDst must not overlap src or dst.
 *  Checks: spec, src, dst or buf null: moxStatusNullPointer; numIters < 1: moxStatusBadLength. The
 *  record is not checked. */
MOX_API MoxStatus MOX_CALL moxsFIRSR_32f(const Mox32f* src, Mox32f* dst, int numIters,
                                         const Mox8u* spec, const Mox32f* dlySrc, Mox32f* dlyDst,
                                         Mox8u* buf);
MOX_API MoxStatus MOX_CALL moxsFIRSR_32fc(const Mox32fc* src, Mox32fc* dst, int numIters,
                                          const Mox8u* spec, const Mox32fc* dlySrc, Mox32fc* dlyDst,
                                          Mox8u* buf);
MOX_API MoxStatus MOX_CALL moxsFIRSR_64f(const Mox64f* src, Mox64f* dst, int numIters,
                                         const Mox8u* spec, const Mox64f* dlySrc, Mox64f* dlyDst,
                                         Mox8u* buf);
MOX_API MoxStatus MOX_CALL moxsFIRSR_64fc(const Mox64fc* src, Mox64fc* dst, int numIters,
                                          const Mox8u* spec, const Mox64fc* dlySrc, Mox64fc* dlyDst,
                                          Mox8u* buf);
MOX_API MoxStatus MOX_CALL moxsFIRSR_16s(const Mox16s* src, Mox16s* dst, int numIters,
                                         const Mox8u* spec, const Mox16s* dlySrc, Mox16s* dlyDst,
                                         Mox8u* buf);
MOX_API MoxStatus MOX_CALL moxsFIRSR_16sc(const Mox16sc* src, Mox16sc* dst, int numIters,
                                          const Mox8u* spec, const Mox16sc* dlySrc, Mox16sc* dlyDst,
                                          Mox8u* buf);

/* ---- Multi-rate filters with a record in the caller's memory --------------------------------- */

/** The multi-rate filter of the top of this header, with a record (spec) as for the single-rate
 *  filters above. A record built with up = down = 1 is a single-rate record.
 *  moxsFIRMRGetSize reports the sizes for tapsLen, the factors and an element type (moxData32f,
 *  also for 16s data; moxData32fc, also for 16sc; moxData64f; moxData64fc): at 1:1 those of
 *  moxsFIRSRGetSize, with its statuses; otherwise the spec size 127 + align64(e * tapsLen) +
 *  align64(S), S being the size of the multi-rate record that moxsFIRMRGetStateSize_* report, and
 *  the work buffer size 2 * align64(16 d) + align64(16 max(d, R)) + 32768, with d =
 *  ceil(tapsLen / up) and R the inputs that the multi-rate run buffers behind the history. Checks,
 *  in order: tapsLen < 1: moxStatusBadTapsLength; another type: moxStatusBadDataType; then at 1:1
 *  those of moxsFIRSRGetSize; a factor < 1: moxStatusBadMRFactor; a size pointer null:
 *  moxStatusNullPointer; a size from 2^31 - 1 bytes: moxStatusAllocFailed.
 *  moxsFIRMR_Init_* build the record in spec, of at least the reported size. Checks, in order:
 *  tapsLen < 1: moxStatusBadTapsLength; a factor < 1: moxStatusBadMRFactor; a phase outside
 *  [0, factor): moxStatusBadMRPhase; taps or spec null: moxStatusNullPointer; then the statuses of
 *  moxsFIRMRInit_*, with nothing written. */
MOX_API MoxStatus MOX_CALL moxsFIRMRGetSize(int tapsLen, int up, int down, MoxDataType dataType,
                                            int* specSize, int* bufSize);
MOX_API MoxStatus MOX_CALL moxsFIRMR_Init_32f(const Mox32f* taps, int tapsLen, int up, int upPhase,
                                              int down, int downPhase, Mox8u* spec);
MOX_API MoxStatus MOX_CALL moxsFIRMR_Init_32fc(const Mox32fc* taps, int tapsLen, int up,
                                               int upPhase, int down, int downPhase, Mox8u* spec);
MOX_API MoxStatus MOX_CALL moxsFIRMR_Init_64f(const Mox64f* taps, int tapsLen, int up, int upPhase,
                                              int down, int downPhase, Mox8u* spec);
MOX_API MoxStatus MOX_CALL moxsFIRMR_Init_64fc(const Mox64fc* taps, int tapsLen, int up,
                                               int upPhase, int down, int downPhase, Mox8u* spec);

/** numIters * up outputs of numIters * down inputs (numIters of each at 1:1). The delay lines
 *  hold d elements oldest first, the last being the input just before src; dlySrc null is zeros,
 *  and dlyDst (unless null) receives the last d samples of history and input. At 1:1 the line has
 *  tapsLen elements: elements 1 .. tapsLen - 1 are the history of moxsFIRSR_*, element 0 is not
 *  read, and afterwards holds a copy of element 1. The outputs are those of the multi-rate
 *  records (moxsFIR_*), or at 1:1 those of moxsFIRSR_*; the 16s and 16sc forms filter with a
 *  32f or 32fc record in single precision and round each output once, halves to even,
 *  saturated. Calls that pass dlyDst on as dlySrc continue one signal.
 *  buf is a work buffer of the reported size, at any address. dst may be src, and dlyDst may be
 *  dlySrc; neither line may overlap src or dst. In place, a floating-point form with up > down
 *  or up > 4096, or a 16-bit form with up > down, copies the inputs into a temporary block, as
 *  does a 16-bit form with a factor above 4096 (16s) or 2048 (16sc) for a period of floats;
 *  without memory it returns moxStatusAllocFailed with nothing written. In-place floating-point
 *  calls use the record as scratch, so they must not run at once on one record.
 *  Checks: spec, src, dst or buf null: moxStatusNullPointer; numIters < 1, or numIters * up or
 *  numIters * down above 2^31 - 1: moxStatusBadLength. The record is not checked. */
MOX_API MoxStatus MOX_CALL moxsFIRMR_32f(const Mox32f* src, Mox32f* dst, int numIters,
                                         const Mox8u* spec, const Mox32f* dlySrc, Mox32f* dlyDst,
                                         Mox8u* buf);
MOX_API MoxStatus MOX_CALL moxsFIRMR_32fc(const Mox32fc* src, Mox32fc* dst, int numIters,
                                          const Mox8u* spec, const Mox32fc* dlySrc, Mox32fc* dlyDst,
                                          Mox8u* buf);
MOX_API MoxStatus MOX_CALL moxsFIRMR_64f(const Mox64f* src, Mox64f* dst, int numIters,
                                         const Mox8u* spec, const Mox64f* dlySrc, Mox64f* dlyDst,
                                         Mox8u* buf);
MOX_API MoxStatus MOX_CALL moxsFIRMR_64fc(const Mox64fc* src, Mox64fc* dst, int numIters,
                                          const Mox8u* spec, const Mox64fc* dlySrc, Mox64fc* dlyDst,
                                          Mox8u* buf);
MOX_API MoxStatus MOX_CALL moxsFIRMR_16s(const Mox16s* src, Mox16s* dst, int numIters,
                                         const Mox8u* spec, const Mox16s* dlySrc, Mox16s* dlyDst,
                                         Mox8u* buf);
MOX_API MoxStatus MOX_CALL moxsFIRMR_16sc(const Mox16sc* src, Mox16sc* dst, int numIters,
                                          const Mox8u* spec, const Mox16sc* dlySrc, Mox16sc* dlyDst,
                                          Mox8u* buf);

/* ---- Stateless multi-rate filtering on floating-point data --------------------------------- */

/** numIters * up outputs of numIters * down inputs, continuing the signal in dlyLine.
 *  The delay line holds R = ceil(tapsLen / up) inputs of the data type, newest first:
 *  x[-1 - k] = dlyLine[k]. Zeros start a signal from rest. Afterwards element k holds
 *  x[N - 1 - k] for k < min(N, R), N = numIters * down, and the older elements move up behind
 *  them. Passing the line from call to call continues one signal.
 *  Products: single precision for 32f and 32fc taps, double for 64f and 64fc taps (samples
 *  widened exactly); complex ones are xr * tr - xi * ti and xr * ti + xi * tr. Sums in double,
 *  rounded once to the output in the current rounding mode.
 *  The terms of an output are added in the order of k, singly or in blocks of vector lanes, as
 *  follows. A stage "B (4 x P)" adds all whole blocks of B terms that remain: term i of the stage
 *  goes to lane i mod 4 of group (i / 4) mod P, lane 0 of group 0 starting with the running sum;
 *  the groups are then added lane by lane, (g0 + g1) + (g2 + g3), and the lanes folded in halves
 *  (l0 + l2, l1 + l3, then their sum). Other terms go singly into the running sum, which starts
 *  at +0. Outputs at t below T0 (the first output time at or after max(up, tapsLen)) and the
 *  others have orders of their own:
 *    32f:   below T0, when c >= 16: 16 (4 x 2), 4 (4 x 1), the rest singly; otherwise all
 *           singly. From T0: 16 (4 x 2), the rest singly.
 *    32fc:  below T0: 16 (4 x 2), 4 (4 x 1), the rest singly. From T0: 8 (4 x 2), the rest.
 *    64f, and 64f taps on 32f: 16 (4 x 4), the rest singly.
 *    64fc, and 64fc taps on 32fc: 4 (4 x 1), the rest singly.
 *  Complex sums keep real and imaginary parts apart in the same lanes. The orders are the same
 *  wherever the arrays lie. A signal cut into calls thus gives the outputs of one call, except in
 *  the last bits where an output changes sides of T0 (32f and 32fc).
 *  The _I forms read numIters * down inputs from srcDst and write numIters * up outputs there,
 *  through a temporary copy of the inputs (moxStatusAllocFailed, with nothing written, without
 *  memory). The other forms need src, dst and dlyLine apart.
 *  Checks, in order: src or dst (srcDst) null: moxStatusNullPointer; numIters < 1:
 *  moxStatusBadLength; taps null: moxStatusNullPointer; tapsLen < 1: moxStatusBadTapsLength;
 *  up or down < 1: moxStatusBadMRFactor; upPhase outside [0, up) or downPhase outside
 *  [0, down): moxStatusBadMRPhase; dlyLine null: moxStatusNullPointer; numIters * up or
 *  numIters * down above 2^31 - 1: moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsFIRMR_Direct_32f(const Mox32f* src, Mox32f* dst, int numIters,
                                                const Mox32f* taps, int tapsLen, int up,
                                                int upPhase, int down, int downPhase,
                                                Mox32f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMR_Direct_32f_I(Mox32f* srcDst, int numIters, const Mox32f* taps,
                                                  int tapsLen, int up, int upPhase, int down,
                                                  int downPhase, Mox32f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMR_Direct_32fc(const Mox32fc* src, Mox32fc* dst, int numIters,
                                                 const Mox32fc* taps, int tapsLen, int up,
                                                 int upPhase, int down, int downPhase,
                                                 Mox32fc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMR_Direct_32fc_I(Mox32fc* srcDst, int numIters,
                                                   const Mox32fc* taps, int tapsLen, int up,
                                                   int upPhase, int down, int downPhase,
                                                   Mox32fc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMR_Direct_64f(const Mox64f* src, Mox64f* dst, int numIters,
                                                const Mox64f* taps, int tapsLen, int up,
                                                int upPhase, int down, int downPhase,
                                                Mox64f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMR_Direct_64f_I(Mox64f* srcDst, int numIters, const Mox64f* taps,
                                                  int tapsLen, int up, int upPhase, int down,
                                                  int downPhase, Mox64f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMR_Direct_64fc(const Mox64fc* src, Mox64fc* dst, int numIters,
                                                 const Mox64fc* taps, int tapsLen, int up,
                                                 int upPhase, int down, int downPhase,
                                                 Mox64fc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMR_Direct_64fc_I(Mox64fc* srcDst, int numIters,
                                                   const Mox64fc* taps, int tapsLen, int up,
                                                   int upPhase, int down, int downPhase,
                                                   Mox64fc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMR64f_Direct_32f(const Mox32f* src, Mox32f* dst, int numIters,
                                                   const Mox64f* taps, int tapsLen, int up,
                                                   int upPhase, int down, int downPhase,
                                                   Mox32f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMR64f_Direct_32f_I(Mox32f* srcDst, int numIters,
                                                     const Mox64f* taps, int tapsLen, int up,
                                                     int upPhase, int down, int downPhase,
                                                     Mox32f* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMR64fc_Direct_32fc(const Mox32fc* src, Mox32fc* dst, int numIters,
                                                     const Mox64fc* taps, int tapsLen, int up,
                                                     int upPhase, int down, int downPhase,
                                                     Mox32fc* dlyLine);
MOX_API MoxStatus MOX_CALL moxsFIRMR64fc_Direct_32fc_I(Mox32fc* srcDst, int numIters,
                                                       const Mox64fc* taps, int tapsLen, int up,
                                                       int upPhase, int down, int downPhase,
                                                       Mox32fc* dlyLine);

/* ---- Stateless multi-rate filtering on integer data ---------------------------------------- */

/** The same filter on integer data, with the checks above (tapsFactor and scaleFactor take any
 *  value). Every output is summed in the order that the floating-point forms use below T0.
 *  Floating-point taps: each sample converted exactly to the taps' precision, products and sums
 *  in that precision; the sum times 2^-scaleFactor (the true power, for every int), rounded with
 *  halves away from zero and saturated to the data type; NaN gives 0. The orders:
 *    32f on 16s:   16 (8 x 2), the rest singly;
 *    32fc on 16sc: 8 (8 x 1), the rest singly;
 *    64f on 16s:   16 (4 x 4), the rest singly;
 *    64f on 32s:   16 (4 x 4), the rest singly;
 *    64fc on 16sc: 8 (4 x 2), 4 (4 x 1), the rest singly;
 *    64fc on 32sc: 4 (4 x 1), the rest singly;
 *  where "(8 x P)" stages have 8 single-precision lanes, folded l0 + l4 .. l3 + l7, then in
 *  halves as above, wherever the arrays lie. A signal cut into calls gives exactly the outputs of
 *  one call.
 *  Integer taps (32s, 32sc): each sample times its tap, complex as above, summed modulo 2^32;
 *  then the sum times 2^(tapsFactor - scaleFactor), the exponent clamped to [-31, 31], in 64
 *  bits, halves to even, saturated to 16 bits.
 *  The _ISfs forms work in place through a temporary copy, as the _I forms above. */
MOX_API MoxStatus MOX_CALL moxsFIRMR32f_Direct_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                                       const Mox32f* taps, int tapsLen, int up,
                                                       int upPhase, int down, int downPhase,
                                                       Mox16s* dlyLine, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRMR32f_Direct_16s_ISfs(Mox16s* srcDst, int numIters,
                                                        const Mox32f* taps, int tapsLen, int up,
                                                        int upPhase, int down, int downPhase,
                                                        Mox16s* dlyLine, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRMR32fc_Direct_16sc_Sfs(const Mox16sc* src, Mox16sc* dst,
                                                         int numIters, const Mox32fc* taps,
                                                         int tapsLen, int up, int upPhase, int down,
                                                         int downPhase, Mox16sc* dlyLine,
                                                         int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRMR32fc_Direct_16sc_ISfs(Mox16sc* srcDst, int numIters,
                                                          const Mox32fc* taps, int tapsLen, int up,
                                                          int upPhase, int down, int downPhase,
                                                          Mox16sc* dlyLine, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRMR64f_Direct_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                                       const Mox64f* taps, int tapsLen, int up,
                                                       int upPhase, int down, int downPhase,
                                                       Mox16s* dlyLine, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRMR64f_Direct_16s_ISfs(Mox16s* srcDst, int numIters,
                                                        const Mox64f* taps, int tapsLen, int up,
                                                        int upPhase, int down, int downPhase,
                                                        Mox16s* dlyLine, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRMR64fc_Direct_16sc_Sfs(const Mox16sc* src, Mox16sc* dst,
                                                         int numIters, const Mox64fc* taps,
                                                         int tapsLen, int up, int upPhase, int down,
                                                         int downPhase, Mox16sc* dlyLine,
                                                         int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRMR64fc_Direct_16sc_ISfs(Mox16sc* srcDst, int numIters,
                                                          const Mox64fc* taps, int tapsLen, int up,
                                                          int upPhase, int down, int downPhase,
                                                          Mox16sc* dlyLine, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRMR64f_Direct_32s_Sfs(const Mox32s* src, Mox32s* dst, int numIters,
                                                       const Mox64f* taps, int tapsLen, int up,
                                                       int upPhase, int down, int downPhase,
                                                       Mox32s* dlyLine, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRMR64f_Direct_32s_ISfs(Mox32s* srcDst, int numIters,
                                                        const Mox64f* taps, int tapsLen, int up,
                                                        int upPhase, int down, int downPhase,
                                                        Mox32s* dlyLine, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRMR64fc_Direct_32sc_Sfs(const Mox32sc* src, Mox32sc* dst,
                                                         int numIters, const Mox64fc* taps,
                                                         int tapsLen, int up, int upPhase, int down,
                                                         int downPhase, Mox32sc* dlyLine,
                                                         int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRMR64fc_Direct_32sc_ISfs(Mox32sc* srcDst, int numIters,
                                                          const Mox64fc* taps, int tapsLen, int up,
                                                          int upPhase, int down, int downPhase,
                                                          Mox32sc* dlyLine, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRMR32s_Direct_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                                       const Mox32s* taps, int tapsLen,
                                                       int tapsFactor, int up, int upPhase,
                                                       int down, int downPhase, Mox16s* dlyLine,
                                                       int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRMR32s_Direct_16s_ISfs(Mox16s* srcDst, int numIters,
                                                        const Mox32s* taps, int tapsLen,
                                                        int tapsFactor, int up, int upPhase,
                                                        int down, int downPhase, Mox16s* dlyLine,
                                                        int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRMR32sc_Direct_16sc_Sfs(const Mox16sc* src, Mox16sc* dst,
                                                         int numIters, const Mox32sc* taps,
                                                         int tapsLen, int tapsFactor, int up,
                                                         int upPhase, int down, int downPhase,
                                                         Mox16sc* dlyLine, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIRMR32sc_Direct_16sc_ISfs(Mox16sc* srcDst, int numIters,
                                                          const Mox32sc* taps, int tapsLen,
                                                          int tapsFactor, int up, int upPhase,
                                                          int down, int downPhase, Mox16sc* dlyLine,
                                                          int scaleFactor);

#endif
