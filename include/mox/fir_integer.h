/** FIR filters on 16-bit integer data with scale factors, by block.
 *
 *  Integer taps: each output is the sum of tap * sample products modulo 2^32 (every product and
 *  addition wraps: choose taps that leave room), times 2^(tapsFactor - scaleFactor) with the
 *  exponent clamped to [-31, 31], rounded with halves to even and saturated to 16 bits. Complex
 *  products are tr * xr - ti * xi and tr * xi + ti * xr, each part scaled alone. The results do
 *  not depend on how a signal is cut into calls. */
#ifndef MOX_FIR_INTEGER_H
#define MOX_FIR_INTEGER_H

#include "mox/fir.h"
#include "mox/status.h"
#include "mox/types.h"

/* ---- Records with integer taps ------------------------------------------------------------- */

/** Block filtering through a record with integer taps and its taps factor: a single-rate record
 *  turns numIters inputs into numIters outputs, a multi-rate record numIters * downFactor inputs
 *  into numIters * upFactor outputs. The record's delay line continues the signal, and block calls
 *  may be mixed with FIROne. src and dst must not overlap; the _ISfs forms filter in place,
 *  single-rate records through their work buffer, multi-rate ones from a copy of the input, the
 *  one case that allocates (moxStatusAllocFailed, with nothing written, when it cannot be had).
 *  moxsFIR_16s_Sfs also runs stream records, which keep nothing: src begins with the samples
 *  before the block. Single-rate: src holds the tapsLen - 1 samples before the block and then the
 *  numIters new ones, and output m is the sum over j of taps[tapsLen - 1 - j] * src[m + j].
 *  Multi-rate: src[k] sits at position upPhase + k * upFactor of the up-sampled signal, output o
 *  is the filter at position downPhase + o * downFactor + tapsLen - 1, and src must hold every
 *  sample that these windows reach. A right shift of a stream record rounds by its rndMode:
 *  moxRoundZero rounds down (toward minus infinity), moxRoundNearestEven ties to even,
 *  moxRoundNearestAway ties away from zero.
 *  Checks, in order: state, src or dst (srcDst) null: moxStatusNullPointer; numIters < 1:
 *  moxStatusBadLength; a record of another type or kind (for the _ISfs forms, a stream record):
 *  moxStatusBadStateId; multi-rate records: numIters * upFactor or numIters * downFactor from
 *  2^31: moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsFIR32s_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                              MoxsFIRState32s_16s* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR32s_16s_ISfs(Mox16s* srcDst, int numIters,
                                               MoxsFIRState32s_16s* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR32sc_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int numIters,
                                                MoxsFIRState32sc_16sc* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR32sc_16sc_ISfs(Mox16sc* srcDst, int numIters,
                                                 MoxsFIRState32sc_16sc* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                           MoxsFIRState_16s* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR_16s_ISfs(Mox16s* srcDst, int numIters, MoxsFIRState_16s* state,
                                            int scaleFactor);

/* ---- Stateless forms with integer taps ----------------------------------------------------- */

/** numIters steps of the single-sample forms moxsFIROne32s_Direct_16s_Sfs and
 *  moxsFIROne32sc_Direct_16sc_Sfs on the caller's doubled line (see fir.h): the 32-bit taps are
 *  used whole, each product of a sample and a tap kept to its low 32 bits. src may be dst.
 *  Afterwards the index has advanced by numIters mod tapsLen.
 *  Checks, in order: src or dst (srcDst) null: moxStatusNullPointer; numIters < 1:
 *  moxStatusBadLength; taps null: moxStatusNullPointer; tapsLen < 1: moxStatusBadTapsLength;
 *  dlyLine or dlyLineIndex null: moxStatusNullPointer; an index outside [0, tapsLen):
 *  moxStatusBadDelayIndex. */
MOX_API MoxStatus MOX_CALL moxsFIR32s_Direct_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                                     const Mox32s* taps, int tapsLen,
                                                     int tapsFactor, Mox16s* dlyLine,
                                                     int* dlyLineIndex, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR32s_Direct_16s_ISfs(Mox16s* srcDst, int numIters,
                                                      const Mox32s* taps, int tapsLen,
                                                      int tapsFactor, Mox16s* dlyLine,
                                                      int* dlyLineIndex, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR32sc_Direct_16sc_Sfs(const Mox16sc* src, Mox16sc* dst,
                                                       int numIters, const Mox32sc* taps,
                                                       int tapsLen, int tapsFactor,
                                                       Mox16sc* dlyLine, int* dlyLineIndex,
                                                       int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR32sc_Direct_16sc_ISfs(Mox16sc* srcDst, int numIters,
                                                        const Mox32sc* taps, int tapsLen,
                                                        int tapsFactor, Mox16sc* dlyLine,
                                                        int* dlyLineIndex, int scaleFactor);

/** numIters outputs with Q15 taps (tapsFactor -15, used whole: neither 32767 nor -32768 is
 *  changed), on a line of its own: dlyLine[index .. index + tapsLen - 1] holds the tapsLen inputs
 *  before the block newest first (the last of them meets no tap). Afterwards dlyLine[0 ..
 *  tapsLen - 1] holds the tapsLen newest inputs newest first and the index is 0. src and dst must
 *  not overlap. The line is not the one of moxsFIROne_Direct_16s_Sfs.
 *  Checks, in order: src (srcDst), taps, dlyLine, dlyLineIndex or dst null: moxStatusNullPointer;
 *  numIters < 1: moxStatusBadLength; tapsLen < 1: moxStatusBadTapsLength; an index outside
 *  [0, tapsLen): moxStatusBadDelayIndex; no memory for the history: moxStatusAllocFailed, with
 *  nothing written. */
MOX_API MoxStatus MOX_CALL moxsFIR_Direct_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                                  const Mox16s* taps, int tapsLen, Mox16s* dlyLine,
                                                  int* dlyLineIndex, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR_Direct_16s_ISfs(Mox16s* srcDst, int numIters, const Mox16s* taps,
                                                   int tapsLen, Mox16s* dlyLine, int* dlyLineIndex,
                                                   int scaleFactor);

#endif
