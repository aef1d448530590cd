// The FFT operations of fast convolution, per taps type: real taps take the real transform and
// multiply Perm spectra, complex taps the complex transform and complex products.
#pragma once

#include "mox/complex.h"
#include "mox/fft.h"
#include "mox/multiply.h"
#include "mox/types.h"

namespace mox {

// Picks, by taps type at compile time, the four steps of fast convolution: set up a transform,
// take a block forward, multiply its spectrum by that of the taps, and bring the product back in
// place. Data passes forward, multiply, inverse with one state and one work buffer. The primary
// template has no body, so a taps type without a specialization fails to compile.
template <class Tap>
struct FftOps;

template <>
struct FftOps<Mox32f> {
  using State = MoxsFFTState_R_32f;
  // The flag puts the scaling on the inverse, so a forward, multiply, inverse round trip needs no
  // further division.
  static MoxStatus init(State** state, int order, Mox8u* spec, Mox8u* initBuffer) {
    return moxsFFTInit_R_32f(state, order, moxFFTScaleInv, moxHintNone, spec, initBuffer);
  }
  // Only equal pointers select the in-place transform; buffers that merely overlap go to the
  // two-buffer call.
  static MoxStatus forward(const Mox32f* src, Mox32f* dst, const State* state, Mox8u* work) {
    return src == dst ? moxsFFTFwd_RToPerm_32f_I(dst, state, work)
                      : moxsFFTFwd_RToPerm_32f(src, dst, state, work);
  }
  // A Perm spectrum packs two purely real bins into its first two elements, so a plain complex
  // product would mix them. Here len counts real elements.
  static MoxStatus multiply(const Mox32f* spectrum, Mox32f* block, int len) {
    return moxsMulPerm_32f_I(spectrum, block, len);
  }
  static MoxStatus inverse(Mox32f* block, const State* state, Mox8u* work) {
    return moxsFFTInv_PermToR_32f_I(block, state, work);
  }
};

template <>
struct FftOps<Mox64f> {
  using State = MoxsFFTState_R_64f;
  static MoxStatus init(State** state, int order, Mox8u* spec, Mox8u* initBuffer) {
    return moxsFFTInit_R_64f(state, order, moxFFTScaleInv, moxHintNone, spec, initBuffer);
  }
  static MoxStatus forward(const Mox64f* src, Mox64f* dst, const State* state, Mox8u* work) {
    return src == dst ? moxsFFTFwd_RToPerm_64f_I(dst, state, work)
                      : moxsFFTFwd_RToPerm_64f(src, dst, state, work);
  }
  // As for 32f, the product replaces block and leaves the taps' spectrum unchanged for the next
  // block.
  static MoxStatus multiply(const Mox64f* spectrum, Mox64f* block, int len) {
    return moxsMulPerm_64f_I(spectrum, block, len);
  }
  static MoxStatus inverse(Mox64f* block, const State* state, Mox8u* work) {
    return moxsFFTInv_PermToR_64f_I(block, state, work);
  }
};

template <>
struct FftOps<Mox32fc> {
  using State = MoxsFFTState_C_32fc;
  static MoxStatus init(State** state, int order, Mox8u* spec, Mox8u* initBuffer) {
    return moxsFFTInit_C_32fc(state, order, moxFFTScaleInv, moxHintNone, spec, initBuffer);
  }
  static MoxStatus forward(const Mox32fc* src, Mox32fc* dst, const State* state, Mox8u* work) {
    return src == dst ? moxsFFTFwd_CToC_32fc_I(dst, state, work)
                      : moxsFFTFwd_CToC_32fc(src, dst, state, work);
  }
  // Each bin of a complex transform is a full complex number, so the ordinary product serves. Here
  // len counts complex elements.
  static MoxStatus multiply(const Mox32fc* spectrum, Mox32fc* block, int len) {
    return moxsMul_32fc_I(spectrum, block, len);
  }
  static MoxStatus inverse(Mox32fc* block, const State* state, Mox8u* work) {
    return moxsFFTInv_CToC_32fc_I(block, state, work);
  }
};

template <>
struct FftOps<Mox64fc> {
  using State = MoxsFFTState_C_64fc;
  static MoxStatus init(State** state, int order, Mox8u* spec, Mox8u* initBuffer) {
    return moxsFFTInit_C_64fc(state, order, moxFFTScaleInv, moxHintNone, spec, initBuffer);
  }
  static MoxStatus forward(const Mox64fc* src, Mox64fc* dst, const State* state, Mox8u* work) {
    return src == dst ? moxsFFTFwd_CToC_64fc_I(dst, state, work)
                      : moxsFFTFwd_CToC_64fc(src, dst, state, work);
  }
  // The product is commutative, but the argument order matters: block is the operand that is
  // overwritten.
  static MoxStatus multiply(const Mox64fc* spectrum, Mox64fc* block, int len) {
    return moxsMul_64fc_I(spectrum, block, len);
  }
  static MoxStatus inverse(Mox64fc* block, const State* state, Mox8u* work) {
    return moxsFFTInv_CToC_64fc_I(block, state, work);
  }
};

}  // namespace mox
