// Records of complex taps and data: Mox32fc and Mox64fc.
#include "filter/iir/construct.h"
#include "filter/iir/run.h"
#include "mox/iir.h"

namespace mox {
namespace {

using C32 = Complex<Mox32f>;
using C64 = Complex<Mox64f>;

// Public entry points for IIR filters whose taps, delay line and samples share one complex type,
// in single or double precision. Each precision has two kinds, one for an arbitrary order and one
// for a cascade of biquads, and each kind joins an id to a rule for the shape of its state. Sizing
// and initialization choose the kind; later calls receive just a handle, which has the same type
// for both forms, and so pass both ids on to the shared templates. The usual order is size,
// initialize, filter, or allocate, filter, free.
constexpr uint32_t kArbitrary32fc = iirId(3), kBiQuad32fc = iirId(4);
constexpr uint32_t kArbitrary64fc = iirId(15), kBiQuad64fc = iirId(16);

// The shape rule takes the order here, while the biquad kind below takes a number of sections; the
// caller's int is handed to one or the other unchanged.
constexpr IirKind kArbitrary32fcKind{kArbitrary32fc, IirForm::Arbitrary, [](int64_t order) {
                                       return iirShapeComplex(IirForm::Arbitrary, order, 4, false);
                                     }};
constexpr IirKind kBiQuad32fcKind{kBiQuad32fc, IirForm::BiQuad, [](int64_t sections) {
                                    return iirShapeComplex(IirForm::BiQuad, sections, 4, false);
                                  }};
// The double-precision kinds differ from the single ones in their ids and in passing 8 instead of
// 4 to the shape rule.
constexpr IirKind kArbitrary64fcKind{kArbitrary64fc, IirForm::Arbitrary, [](int64_t order) {
                                       return iirShapeComplex(IirForm::Arbitrary, order, 8, false);
                                     }};
constexpr IirKind kBiQuad64fcKind{kBiQuad64fc, IirForm::BiQuad, [](int64_t sections) {
                                    return iirShapeComplex(IirForm::BiQuad, sections, 8, false);
                                  }};

// Filters one sample through a local of the computing type T, because the public Element is a
// different struct. T can't be deduced from the arguments, so callers name it.
template <class T, class Element, class Handle>
MoxStatus filterOneComplex(Element src, Element* pDstVal, Handle* pState, uint32_t arbitrary,
                           uint32_t biquad) {
  T out;
  // Tested here because the shared routine is given the address of the local and could not notice
  // a null pDstVal.
  if (pDstVal == nullptr) return moxStatusNullPointer;
  const MoxStatus status = filterOneIir(T{src.re, src.im}, &out, pState, arbitrary, biquad);
  // The result is copied out on success alone, so a failed call leaves *pDstVal as it was and the
  // unset local is not read.
  if (status == moxStatusOk) *pDstVal = {out.re, out.im};
  return status;
}

}  // namespace
}  // namespace mox

using namespace mox;

// The size must come from the same kind that the matching Init uses, here the arbitrary one, or
// the buffer and the state's layout would disagree.
MoxStatus MOX_CALL moxsIIRGetStateSize_32fc(int order, int* pSize) {
  return iirStateSize<C32>(kArbitrary32fcKind, order, pSize);
}
// numBq counts sections, not the order, so the size for an arbitrary filter does not serve here.
MoxStatus MOX_CALL moxsIIRGetStateSize_BiQuad_32fc(int numBq, int* pSize) {
  return iirStateSize<C32>(kBiQuad32fcKind, numBq, pSize);
}
MoxStatus MOX_CALL moxsIIRGetStateSize_64fc(int order, int* pSize) {
  return iirStateSize<C64>(kArbitrary64fcKind, order, pSize);
}
MoxStatus MOX_CALL moxsIIRGetStateSize_BiQuad_64fc(int numBq, int* pSize) {
  return iirStateSize<C64>(kBiQuad64fcKind, numBq, pSize);
}

// Builds the state in the caller's pBuf, which has to be as large as the size call for the same
// order reported.
MoxStatus MOX_CALL moxsIIRInit_32fc(MoxsIIRState_32fc** ppState, const Mox32fc* pTaps, int order,
                                    const Mox32fc* pDlyLine, Mox8u* pBuf) {
  return initIir(kArbitrary32fcKind, ppState, numbers(pTaps), order, numbers(pDlyLine), pBuf);
}
// Writes the same handle type as the arbitrary form, so that the filter and delay-line calls serve
// both.
MoxStatus MOX_CALL moxsIIRInit_BiQuad_32fc(MoxsIIRState_32fc** ppState, const Mox32fc* pTaps,
                                           int numBq, const Mox32fc* pDlyLine, Mox8u* pBuf) {
  return initIir(kBiQuad32fcKind, ppState, numbers(pTaps), numBq, numbers(pDlyLine), pBuf);
}
MoxStatus MOX_CALL moxsIIRInit_64fc(MoxsIIRState_64fc** ppState, const Mox64fc* pTaps, int order,
                                    const Mox64fc* pDlyLine, Mox8u* pBuf) {
  return initIir(kArbitrary64fcKind, ppState, numbers(pTaps), order, numbers(pDlyLine), pBuf);
}
MoxStatus MOX_CALL moxsIIRInit_BiQuad_64fc(MoxsIIRState_64fc** ppState, const Mox64fc* pTaps,
                                           int numBq, const Mox64fc* pDlyLine, Mox8u* pBuf) {
  return initIir(kBiQuad64fcKind, ppState, numbers(pTaps), numBq, numbers(pDlyLine), pBuf);
}

// Takes no buffer, unlike the Init call; the handle is meant to be given back through
// moxsIIRFree_32fc.
MoxStatus MOX_CALL moxsIIRInitAlloc_32fc(MoxsIIRState_32fc** ppState, const Mox32fc* pTaps,
                                         int order, const Mox32fc* pDlyLine) {
  return initAllocIir(kArbitrary32fcKind, ppState, numbers(pTaps), order, numbers(pDlyLine));
}
MoxStatus MOX_CALL moxsIIRInitAlloc_BiQuad_32fc(MoxsIIRState_32fc** ppState, const Mox32fc* pTaps,
                                                int numBq, const Mox32fc* pDlyLine) {
  return initAllocIir(kBiQuad32fcKind, ppState, numbers(pTaps), numBq, numbers(pDlyLine));
}
MoxStatus MOX_CALL moxsIIRInitAlloc_64fc(MoxsIIRState_64fc** ppState, const Mox64fc* pTaps,
                                         int order, const Mox64fc* pDlyLine) {
  return initAllocIir(kArbitrary64fcKind, ppState, numbers(pTaps), order, numbers(pDlyLine));
}
MoxStatus MOX_CALL moxsIIRInitAlloc_BiQuad_64fc(MoxsIIRState_64fc** ppState, const Mox64fc* pTaps,
                                                int numBq, const Mox64fc* pDlyLine) {
  return initAllocIir(kBiQuad64fcKind, ppState, numbers(pTaps), numBq, numbers(pDlyLine));
}

// Both ids are passed because the handle's type does not tell which form it was made for.
MoxStatus MOX_CALL moxsIIRFree_32fc(MoxsIIRState_32fc* pState) {
  return freeIir<C32>(pState, kArbitrary32fc, kBiQuad32fc);
}
MoxStatus MOX_CALL moxsIIRFree_64fc(MoxsIIRState_64fc* pState) {
  return freeIir<C64>(pState, kArbitrary64fc, kBiQuad64fc);
}

// Delay-line values use the same complex type as the taps, so what this reads can be given to the
// Set call or to a new Init.
MoxStatus MOX_CALL moxsIIRGetDlyLine_32fc(const MoxsIIRState_32fc* pState, Mox32fc* pDlyLine) {
  return getIirDelayLine(pState, numbers(pDlyLine), kArbitrary32fc, kBiQuad32fc);
}
MoxStatus MOX_CALL moxsIIRGetDlyLine_64fc(const MoxsIIRState_64fc* pState, Mox64fc* pDlyLine) {
  return getIirDelayLine(pState, numbers(pDlyLine), kArbitrary64fc, kBiQuad64fc);
}
MoxStatus MOX_CALL moxsIIRSetDlyLine_32fc(MoxsIIRState_32fc* pState, const Mox32fc* pDlyLine) {
  return setIirDelayLine(pState, numbers(pDlyLine), kArbitrary32fc, kBiQuad32fc);
}
MoxStatus MOX_CALL moxsIIRSetDlyLine_64fc(MoxsIIRState_64fc* pState, const Mox64fc* pDlyLine) {
  return setIirDelayLine(pState, numbers(pDlyLine), kArbitrary64fc, kBiQuad64fc);
}
// The taps come before the state here, the reverse of the delay-line calls. No order is passed, so
// the count of taps has to follow from the state.
MoxStatus MOX_CALL moxsIIRSetTaps_32fc(const Mox32fc* pTaps, MoxsIIRState_32fc* pState) {
  return setIirTaps(numbers(pTaps), pState, kArbitrary32fc, kBiQuad32fc);
}
MoxStatus MOX_CALL moxsIIRSetTaps_64fc(const Mox64fc* pTaps, MoxsIIRState_64fc* pState) {
  return setIirTaps(numbers(pTaps), pState, kArbitrary64fc, kBiQuad64fc);
}

// Samples run through the state in blocks of len, with the state passed in by the caller each
// time.
MoxStatus MOX_CALL moxsIIR_32fc(const Mox32fc* pSrc, Mox32fc* pDst, int len,
                                MoxsIIRState_32fc* pState) {
  return filterIir(numbers(pSrc), numbers(pDst), len, pState, kArbitrary32fc, kBiQuad32fc);
}
// The in-place form hands the same pointer over as source and destination, with the element type
// named outright.
MoxStatus MOX_CALL moxsIIR_32fc_I(Mox32fc* pSrcDst, int len, MoxsIIRState_32fc* pState) {
  return filterIir<C32>(numbers(pSrcDst), numbers(pSrcDst), len, pState, kArbitrary32fc,
                        kBiQuad32fc);
}
MoxStatus MOX_CALL moxsIIR_64fc(const Mox64fc* pSrc, Mox64fc* pDst, int len,
                                MoxsIIRState_64fc* pState) {
  return filterIir(numbers(pSrc), numbers(pDst), len, pState, kArbitrary64fc, kBiQuad64fc);
}
MoxStatus MOX_CALL moxsIIR_64fc_I(Mox64fc* pSrcDst, int len, MoxsIIRState_64fc* pState) {
  return filterIir<C64>(numbers(pSrcDst), numbers(pSrcDst), len, pState, kArbitrary64fc,
                        kBiQuad64fc);
}

// The sample comes by value and the result goes through pDstVal, while the state is the same as
// for the block calls.
MoxStatus MOX_CALL moxsIIROne_32fc(Mox32fc src, Mox32fc* pDstVal, MoxsIIRState_32fc* pState) {
  return filterOneComplex<C32>(src, pDstVal, pState, kArbitrary32fc, kBiQuad32fc);
}
// The double-precision twin names C64, which must agree with the ids passed beside it.
MoxStatus MOX_CALL moxsIIROne_64fc(Mox64fc src, Mox64fc* pDstVal, MoxsIIRState_64fc* pState) {
  return filterOneComplex<C64>(src, pDstVal, pState, kArbitrary64fc, kBiQuad64fc);
}
