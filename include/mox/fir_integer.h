/** FIR filters on integer data with scale factors, by block.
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

/* ---- Records with floating-point taps ----------------------------------------------------- */

/** numIters outputs of numIters inputs through a record of Init32f_16s, Init32fc_16sc,
 *  Init64f_16s, Init64f_32s (or Init_32s), Init64fc_16sc or Init64fc_32sc. Each output is the sum
 *  over k of taps[k] * x[n - k], in the taps' precision (single for 32f and 32fc taps, double for
 *  64f and 64fc, grouped as for the floating-point records of fir.h; 32fc taps from 5 taps in
 *  pairs of direct and cross terms, groups of four adding ((A0 + A1) + (A2 + A3)) and then
 *  ((B0 + B1) + (B2 + B3)), except for an odd last output of a call's last chunk of 4224; 32f
 *  taps on 16-bit data in chunks of 2112, of which one longer than H + 1, H = (L + 3) & ~3, sums
 *  its first H outputs as one part and the rest as another: from 16 taps a part sums its groups
 *  of four outputs whose windows start a multiple of 4 samples into the record's line (of 8
 *  into the block, whatever its address, in the second part), all but the last group in the
 *  first part, in four partial sums P by window position modulo 4 over passes of 68 positions,
 *  each pass (P0 + P2) + (P1 + P3) and the passes added in order, and its other outputs in tap
 *  order; up to 15 taps in groups of four taps, ((p0 + p1) + (p2 + p3)), three left over after a
 *  group as (S + p2) + (p0 + p1), and from 5 taps the last count mod 4 outputs of a part in tap
 *  order), times 2^-scaleFactor for any scaleFactor, rounded to nearest with ties to even
 *  whatever the rounding mode, and saturated to the data type, each part of a complex output on
 *  its own; a NaN gives 0. Long filters on long blocks (from 512 samples, complex from 256) go
 *  through the FFT, in place in chunks of 8448, which changes only the last bits of the sums.
 *  The record's delay line continues the signal, and block calls may be mixed with FIROne; they
 *  allocate nothing. src may be dst, which filters in place, as the _ISfs forms do; otherwise
 *  they must not overlap.
 *  A multi-rate record of the pair (MRInit32f_16s and so on) turns numIters * down inputs into
 *  numIters * up outputs as moxsFIR_32f does, but for these groupings of its cycles: rows of 1
 *  to 3 sum in the taps' precision; long filters of 32f taps add the last 1 to 3 positions one
 *  by one; 32fc taps put the last position of an odd row into lanes 0 and 1 and, without
 *  up-sampling, add each two pairs of positions together first in rows from 8. Its outputs in
 *  whole cycles of 4 * up round in the current rounding mode; the last outputs of a call, which
 *  fall outside whole cycles (fewer than 8 * up of them), round with halves away from zero. In
 *  place, each chunk of 4096 / up
 *  iterations counts as a call; with up > down, or up > 4096, the inputs are copied first.
 *  Checks, in order: state, src or dst (srcDst) null: moxStatusNullPointer; numIters < 1:
 *  moxStatusBadLength; a record of another type: moxStatusBadStateId; multi-rate records:
 *  numIters * up or numIters * down above 2^31 - 1: moxStatusBadLength; no memory for the copy:
 *  moxStatusAllocFailed, with nothing written. */
MOX_API MoxStatus MOX_CALL moxsFIR32f_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                              MoxsFIRState32f_16s* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR32f_16s_ISfs(Mox16s* srcDst, int numIters,
                                               MoxsFIRState32f_16s* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR32fc_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int numIters,
                                                MoxsFIRState32fc_16sc* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR32fc_16sc_ISfs(Mox16sc* srcDst, int numIters,
                                                 MoxsFIRState32fc_16sc* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR64f_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                              MoxsFIRState64f_16s* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR64f_16s_ISfs(Mox16s* srcDst, int numIters,
                                               MoxsFIRState64f_16s* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR64f_32s_Sfs(const Mox32s* src, Mox32s* dst, int numIters,
                                              MoxsFIRState64f_32s* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR64f_32s_ISfs(Mox32s* srcDst, int numIters,
                                               MoxsFIRState64f_32s* state, int scaleFactor);
/** The same filter on 32-bit data through a single-rate record of Init_32s or Init64f_32s only:
 *  a multi-rate record gives moxStatusBadStateId. */
MOX_API MoxStatus MOX_CALL moxsFIR_32s_Sfs(const Mox32s* src, Mox32s* dst, int numIters,
                                           MoxsFIRState64f_32s* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR_32s_ISfs(Mox32s* srcDst, int numIters,
                                            MoxsFIRState64f_32s* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR64fc_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int numIters,
                                                MoxsFIRState64fc_16sc* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR64fc_16sc_ISfs(Mox16sc* srcDst, int numIters,
                                                 MoxsFIRState64fc_16sc* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR64fc_32sc_Sfs(const Mox32sc* src, Mox32sc* dst, int numIters,
                                                MoxsFIRState64fc_32sc* state, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR64fc_32sc_ISfs(Mox32sc* srcDst, int numIters,
                                                 MoxsFIRState64fc_32sc* state, int scaleFactor);

/* ---- Stateless forms with floating-point taps ---------------------------------------------- */

/** numIters steps of the single-sample forms moxsFIROne32f_Direct_16s_Sfs and its siblings on the
 *  caller's doubled line (see fir.h): sums in the taps' precision (32f taps from 16 taps in two
 *  8-lane sums, 64f taps in four 4-lane sums, 32fc and 64fc taps in 8 and 4 lanes a part, the
 *  lanes joined pairwise from the window's 32-byte boundary of a line on a 64-byte one), times
 *  2^-scaleFactor for any
 *  scaleFactor, saturated, then rounded with halves away from zero; a NaN gives 0. src may be dst.
 *  Afterwards the index has advanced by numIters mod tapsLen.
 *  Checks, in order: src or dst (srcDst) null: moxStatusNullPointer; numIters < 1:
 *  moxStatusBadLength; taps null: moxStatusNullPointer; tapsLen < 1: moxStatusBadTapsLength;
 *  dlyLine or dlyLineIndex null: moxStatusNullPointer; an index outside [0, tapsLen):
 *  moxStatusBadDelayIndex. */
MOX_API MoxStatus MOX_CALL moxsFIR32f_Direct_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                                     const Mox32f* taps, int tapsLen,
                                                     Mox16s* dlyLine, int* dlyLineIndex,
                                                     int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR32f_Direct_16s_ISfs(Mox16s* srcDst, int numIters,
                                                      const Mox32f* taps, int tapsLen,
                                                      Mox16s* dlyLine, int* dlyLineIndex,
                                                      int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR32fc_Direct_16sc_Sfs(const Mox16sc* src, Mox16sc* dst,
                                                       int numIters, const Mox32fc* taps,
                                                       int tapsLen, Mox16sc* dlyLine,
                                                       int* dlyLineIndex, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR32fc_Direct_16sc_ISfs(Mox16sc* srcDst, int numIters,
                                                        const Mox32fc* taps, int tapsLen,
                                                        Mox16sc* dlyLine, int* dlyLineIndex,
                                                        int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR64f_Direct_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                                     const Mox64f* taps, int tapsLen,
                                                     Mox16s* dlyLine, int* dlyLineIndex,
                                                     int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR64f_Direct_16s_ISfs(Mox16s* srcDst, int numIters,
                                                      const Mox64f* taps, int tapsLen,
                                                      Mox16s* dlyLine, int* dlyLineIndex,
                                                      int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR64f_Direct_32s_Sfs(const Mox32s* src, Mox32s* dst, int numIters,
                                                     const Mox64f* taps, int tapsLen,
                                                     Mox32s* dlyLine, int* dlyLineIndex,
                                                     int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR64f_Direct_32s_ISfs(Mox32s* srcDst, int numIters,
                                                      const Mox64f* taps, int tapsLen,
                                                      Mox32s* dlyLine, int* dlyLineIndex,
                                                      int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR64fc_Direct_16sc_Sfs(const Mox16sc* src, Mox16sc* dst,
                                                       int numIters, const Mox64fc* taps,
                                                       int tapsLen, Mox16sc* dlyLine,
                                                       int* dlyLineIndex, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR64fc_Direct_16sc_ISfs(Mox16sc* srcDst, int numIters,
                                                        const Mox64fc* taps, int tapsLen,
                                                        Mox16sc* dlyLine, int* dlyLineIndex,
                                                        int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR64fc_Direct_32sc_Sfs(const Mox32sc* src, Mox32sc* dst,
                                                       int numIters, const Mox64fc* taps,
                                                       int tapsLen, Mox32sc* dlyLine,
                                                       int* dlyLineIndex, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsFIR64fc_Direct_32sc_ISfs(Mox32sc* srcDst, int numIters,
                                                        const Mox64fc* taps, int tapsLen,
                                                        Mox32sc* dlyLine, int* dlyLineIndex,
                                                        int scaleFactor);

#endif
