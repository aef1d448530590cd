// Block filtering by the single-rate records whose taps have the precision of their data.
#include "filter/fir/single_rate_blocks.h"
#include "mox/fir.h"

using namespace mox;

// The state may also hold a multi-rate or stream record; a stream record is accepted only while
// src and dst differ, and otherwise gives moxStatusBadStateId.
MoxStatus MOX_CALL moxsFIR_32f(const Mox32f* src, Mox32f* dst, int numIters,
                               MoxsFIRState_32f* state) {
  return filterBlock<Pair32f>(src, dst, numIters, state);
}

// With an FFT part, 5000 samples go as 4224 through the FFT, since 776 (at least 512) remain, then
// 776 directly.
MoxStatus MOX_CALL moxsFIR_32f_I(Mox32f* srcDst, int numIters, MoxsFIRState_32f* state) {
  return filterBlockInPlace<Pair32f>(srcDst, numIters, state);
}

MoxStatus MOX_CALL moxsFIR_32fc(const Mox32fc* src, Mox32fc* dst, int numIters,
                                MoxsFIRState_32fc* state) {
  return filterBlock<Pair32fc>(src, dst, numIters, state);
}

// The remainder must reach 256 here: of 4400 samples 176 follow the first chunk, so both chunks
// run directly.
MoxStatus MOX_CALL moxsFIR_32fc_I(Mox32fc* srcDst, int numIters, MoxsFIRState_32fc* state) {
  return filterBlockInPlace<Pair32fc>(srcDst, numIters, state);
}

// Where the FFT is not taken, 8 taps and 256 samples switch to the paired sums, so splitting a
// call can change rounding.
MoxStatus MOX_CALL moxsFIR_64f(const Mox64f* src, Mox64f* dst, int numIters,
                               MoxsFIRState_64f* state) {
  return filterBlock<Pair64f>(src, dst, numIters, state);
}

MoxStatus MOX_CALL moxsFIR_64f_I(Mox64f* srcDst, int numIters, MoxsFIRState_64f* state) {
  return filterBlockInPlace<Pair64f>(srcDst, numIters, state);
}

MoxStatus MOX_CALL moxsFIR_64fc(const Mox64fc* src, Mox64fc* dst, int numIters,
                                MoxsFIRState_64fc* state) {
  return filterBlock<Pair64fc>(src, dst, numIters, state);
}

MoxStatus MOX_CALL moxsFIR_64fc_I(Mox64fc* srcDst, int numIters, MoxsFIRState_64fc* state) {
  return filterBlockInPlace<Pair64fc>(srcDst, numIters, state);
}
