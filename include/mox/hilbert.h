/** The analytic signal of N real samples: N complex values whose real part is the signal and
 *  whose imaginary part is its discrete Hilbert transform.
 *
 *  For N >= 3, z = IDFT(Z) / N, where X is the DFT of the samples and Z[0] = X[0],
 *  Z[m] = 2 X[m] for 1 <= m <= ceil(N/2) - 1, Z[N/2] = X[N/2] for even N and Z[m] = 0 above N/2.
 *  For N = 1 and 2 no transform runs: z[k] = (x[k], 0).
 *
 *  A record holds a real and a complex DFT plan of length N and is made only by InitAlloc; each
 *  form accepts only its own records (-17 otherwise).
 *    InitAlloc(&state, len, hint): -8 for a null state, -6 for len below 1, -9 without memory, or
 *        the status of a DFT plan that cannot be made (-6 for a length without plan); state is
 *        written only on success.
 *    Free(state): -8, -17.
 *  The transforms check the source, destination and record for null (-8), then the record's form
 *  (-17). The float destinations hold the spectrum between the two DFTs. The 16-bit forms take one
 *  block of memory for the call (-9 when it cannot be had or its size passes 2^31 - 1 bytes). */
#ifndef MOX_HILBERT_H
#define MOX_HILBERT_H

#include "mox/status.h"
#include "mox/types.h"

typedef struct MoxsHilbertState_32f32fc MoxsHilbertState_32f32fc;
typedef struct MoxsHilbertState_16s32fc MoxsHilbertState_16s32fc;
typedef struct MoxsHilbertState_16s16sc MoxsHilbertState_16s16sc;

MOX_API MoxStatus MOX_CALL moxsHilbertInitAlloc_32f32fc(MoxsHilbertState_32f32fc** state, int len,
                                                        MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsHilbertInitAlloc_16s32fc(MoxsHilbertState_16s32fc** state, int len,
                                                        MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsHilbertInitAlloc_16s16sc(MoxsHilbertState_16s16sc** state, int len,
                                                        MoxHint hint);
MOX_API MoxStatus MOX_CALL moxsHilbertFree_32f32fc(MoxsHilbertState_32f32fc* state);
MOX_API MoxStatus MOX_CALL moxsHilbertFree_16s32fc(MoxsHilbertState_16s32fc* state);
MOX_API MoxStatus MOX_CALL moxsHilbertFree_16s16sc(MoxsHilbertState_16s16sc* state);

/** dst = the analytic signal of the N values of src (N of the record). */
MOX_API MoxStatus MOX_CALL moxsHilbert_32f32fc(const Mox32f* src, Mox32fc* dst,
                                               const MoxsHilbertState_32f32fc* state);
MOX_API MoxStatus MOX_CALL moxsHilbert_16s32fc(const Mox16s* src, Mox32fc* dst,
                                               const MoxsHilbertState_16s32fc* state);
/** The same, each part times 2^-scaleFactor, rounded to nearest with ties to even and saturated.
 *  For N = 1 and 2, x[k] 2^-scaleFactor is truncated toward zero instead, then saturated. Every
 *  scaleFactor is valid; the destination is written only when both DFTs succeed. */
MOX_API MoxStatus MOX_CALL moxsHilbert_16s16sc_Sfs(const Mox16s* src, Mox16sc* dst,
                                                   const MoxsHilbertState_16s16sc* state,
                                                   int scaleFactor);

#endif
