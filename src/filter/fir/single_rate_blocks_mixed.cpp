// Block filtering by the single-rate records of double-precision taps on single-precision data.
#include "filter/fir/single_rate_blocks.h"
#include "mox/fir.h"

using namespace mox;

MoxStatus MOX_CALL moxsFIR64f_32f(const Mox32f* src, Mox32f* dst, int numIters,
                                  MoxsFIRState64f_32f* state) {
  return filterBlock<Pair64f32f>(src, dst, numIters, state);
}

// The FFT is chosen once, from 512 samples on, for the whole call: 8500 samples go as 8448 and
// then 52, both through it.
MoxStatus MOX_CALL moxsFIR64f_32f_I(Mox32f* srcDst, int numIters, MoxsFIRState64f_32f* state) {
  return filterBlockInPlace<Pair64f32f>(srcDst, numIters, state);
}

MoxStatus MOX_CALL moxsFIR64fc_32fc(const Mox32fc* src, Mox32fc* dst, int numIters,
                                    MoxsFIRState64fc_32fc* state) {
  return filterBlock<Pair64fc32fc>(src, dst, numIters, state);
}

// The choice falls at 256 samples. A chunk of 8448 fits because the work buffer has room for 4224
// double-precision complex values, each twice the size of a sample.
MoxStatus MOX_CALL moxsFIR64fc_32fc_I(Mox32fc* srcDst, int numIters, MoxsFIRState64fc_32fc* state) {
  return filterBlockInPlace<Pair64fc32fc>(srcDst, numIters, state);
}
