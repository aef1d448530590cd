// Records of complex taps whose data differ from them.
#include "filter/iir/mixed.h"
#include "mox/iir.h"

namespace mox {
namespace {

using C32 = Complex<Mox32f>;
using C64 = Complex<Mox64f>;

// Public entry points for IIR filters that compute in one complex type while the samples are of
// another. Each family of taps and data has an arbitrary and a biquad kind with ids of their own,
// and the sizing, Init and InitAlloc calls select the kind. The remaining calls pass both ids of
// the family, since one handle type covers both forms. Taps and delay lines are held as C32 or
// C64, and the filter calls convert samples on the way through, with a scale factor for integer
// data. One family also accepts integer taps with a factor of their own.
constexpr uint32_t kArbitrary32fc16sc = iirId(7), kBiQuad32fc16sc = iirId(8);
// The kinds here pass true as the last argument of the shape rule and set a fourth member of
// IirKind, where the kinds for equal tap and data types pass false and leave that member out.
constexpr IirKind kArbitrary32fc16scKind{
    kArbitrary32fc16sc, IirForm::Arbitrary,
    [](int64_t order) { return iirShapeComplex(IirForm::Arbitrary, order, 4, true); }, true};
constexpr IirKind kBiQuad32fc16scKind{
    kBiQuad32fc16sc, IirForm::BiQuad,
    [](int64_t sections) { return iirShapeComplex(IirForm::BiQuad, sections, 4, true); }, true};

// This family has the same shape rules as the 32fc taps above, yet other ids, so the two families
// stay distinct even where their states are alike in size.
constexpr uint32_t kArbitrary32sc16sc = iirId(11), kBiQuad32sc16sc = iirId(12);
constexpr IirKind kArbitrary32sc16scKind{
    kArbitrary32sc16sc, IirForm::Arbitrary,
    [](int64_t order) { return iirShapeComplex(IirForm::Arbitrary, order, 4, true); }, true};
constexpr IirKind kBiQuad32sc16scKind{
    kBiQuad32sc16sc, IirForm::BiQuad,
    [](int64_t sections) { return iirShapeComplex(IirForm::BiQuad, sections, 4, true); }, true};

// From here on the taps are double precision: the shape rule gets 8 instead of 4, and the state is
// handled as C64 throughout.
constexpr uint32_t kArbitrary64fc32fc = iirId(19), kBiQuad64fc32fc = iirId(20);
constexpr IirKind kArbitrary64fc32fcKind{
    kArbitrary64fc32fc, IirForm::Arbitrary,
    [](int64_t order) { return iirShapeComplex(IirForm::Arbitrary, order, 8, true); }, true};
constexpr IirKind kBiQuad64fc32fcKind{
    kBiQuad64fc32fc, IirForm::BiQuad,
    [](int64_t sections) { return iirShapeComplex(IirForm::BiQuad, sections, 8, true); }, true};

// Three families share the C64 shape rule and differ in the sample type alone. Each still has ids
// of its own, because the filter calls convert samples differently.
constexpr uint32_t kArbitrary64fc32sc = iirId(23), kBiQuad64fc32sc = iirId(24);
constexpr IirKind kArbitrary64fc32scKind{
    kArbitrary64fc32sc, IirForm::Arbitrary,
    [](int64_t order) { return iirShapeComplex(IirForm::Arbitrary, order, 8, true); }, true};
constexpr IirKind kBiQuad64fc32scKind{
    kBiQuad64fc32sc, IirForm::BiQuad,
    [](int64_t sections) { return iirShapeComplex(IirForm::BiQuad, sections, 8, true); }, true};

// When adding a family, give it two new ids, and use them in the kinds and in every call that
// takes a handle.
constexpr uint32_t kArbitrary64fc16sc = iirId(27), kBiQuad64fc16sc = iirId(28);
constexpr IirKind kArbitrary64fc16scKind{
    kArbitrary64fc16sc, IirForm::Arbitrary,
    [](int64_t order) { return iirShapeComplex(IirForm::Arbitrary, order, 8, true); }, true};
constexpr IirKind kBiQuad64fc16scKind{
    kBiQuad64fc16sc, IirForm::BiQuad,
    [](int64_t sections) { return iirShapeComplex(IirForm::BiQuad, sections, 8, true); }, true};

}  // namespace
}  // namespace mox

using namespace mox;

// The element type named here is that of the taps and the delay line, not that of the 16-bit
// samples.
MoxStatus MOX_CALL moxsIIRGetStateSize32fc_16sc(int order, int* pSize) {
  return iirStateSize<C32>(kArbitrary32fc16scKind, order, pSize);
}

// Takes a number of sections; the result is for the biquad Init of this family.
MoxStatus MOX_CALL moxsIIRGetStateSize32fc_BiQuad_16sc(int numBq, int* pSize) {
  return iirStateSize<C32>(kBiQuad32fc16scKind, numBq, pSize);
}

// pDlyLine is Mox32fc although the samples are Mox16sc, so saved filter history is not rounded to
// the sample type.
MoxStatus MOX_CALL moxsIIRInit32fc_16sc(MoxsIIRState32fc_16sc** ppState, const Mox32fc* pTaps,
                                        int order, const Mox32fc* pDlyLine, Mox8u* pBuf) {
  return initIir(kArbitrary32fc16scKind, ppState, numbers(pTaps), order, numbers(pDlyLine), pBuf);
}
// Same arguments as the Init above without pBuf; the handle goes to moxsIIRFree32fc_16sc.
MoxStatus MOX_CALL moxsIIRInitAlloc32fc_16sc(MoxsIIRState32fc_16sc** ppState, const Mox32fc* pTaps,
                                             int order, const Mox32fc* pDlyLine) {
  return initAllocIir(kArbitrary32fc16scKind, ppState, numbers(pTaps), order, numbers(pDlyLine));
}

// Gives the same handle type as the arbitrary form; the kind chosen here is what sets them apart
// later.
MoxStatus MOX_CALL moxsIIRInit32fc_BiQuad_16sc(MoxsIIRState32fc_16sc** ppState,
                                               const Mox32fc* pTaps, int numBq,
                                               const Mox32fc* pDlyLine, Mox8u* pBuf) {
  return initIir(kBiQuad32fc16scKind, ppState, numbers(pTaps), numBq, numbers(pDlyLine), pBuf);
}
// numBq takes the place of the order and must match the number of sections laid out in pTaps.
MoxStatus MOX_CALL moxsIIRInitAlloc32fc_BiQuad_16sc(MoxsIIRState32fc_16sc** ppState,
                                                    const Mox32fc* pTaps, int numBq,
                                                    const Mox32fc* pDlyLine) {
  return initAllocIir(kBiQuad32fc16scKind, ppState, numbers(pTaps), numBq, numbers(pDlyLine));
}

// Covers both forms of the family, hence the two ids. C32 has to match the type used when the
// state was initialized.
MoxStatus MOX_CALL moxsIIRFree32fc_16sc(MoxsIIRState32fc_16sc* pState) {
  return freeIir<C32>(pState, kArbitrary32fc16sc, kBiQuad32fc16sc);
}
// Reads the history in the precision of the computation, so it can be restored through the Set
// call without passing through 16 bits.
MoxStatus MOX_CALL moxsIIRGetDlyLine32fc_16sc(const MoxsIIRState32fc_16sc* pState,
                                              Mox32fc* pDlyLine) {
  return getIirDelayLine(pState, numbers(pDlyLine), kArbitrary32fc16sc, kBiQuad32fc16sc);
}
// Takes values in the layout that the Get call delivers for the same state.
MoxStatus MOX_CALL moxsIIRSetDlyLine32fc_16sc(MoxsIIRState32fc_16sc* pState,
                                              const Mox32fc* pDlyLine) {
  return setIirDelayLine(pState, numbers(pDlyLine), kArbitrary32fc16sc, kBiQuad32fc16sc);
}
// Has no parameter for the order or form, so pTaps must hold as many taps as the state was
// initialized with.
MoxStatus MOX_CALL moxsIIRSetTaps32fc_16sc(const Mox32fc* pTaps, MoxsIIRState32fc_16sc* pState) {
  return setIirTaps(numbers(pTaps), pState, kArbitrary32fc16sc, kBiQuad32fc16sc);
}

// The template argument names the type of computation, and the sample type follows from the
// pointers. scaleFactor belongs to the call, not the state, so it may differ from block to block.
MoxStatus MOX_CALL moxsIIR32fc_16sc_Sfs(const Mox16sc* pSrc, Mox16sc* pDst, int len,
                                        MoxsIIRState32fc_16sc* pState, int scaleFactor) {
  return filterMixedIir<C32>(pSrc, pDst, len, pState, scaleFactor, kArbitrary32fc16sc,
                             kBiQuad32fc16sc);
}
// One pointer serves as source and destination, and the sample type is spelled out as the second
// template argument.
MoxStatus MOX_CALL moxsIIR32fc_16sc_ISfs(Mox16sc* pSrcDst, int len, MoxsIIRState32fc_16sc* pState,
                                         int scaleFactor) {
  return filterMixedIir<C32, Mox16sc>(pSrcDst, pSrcDst, len, pState, scaleFactor,
                                      kArbitrary32fc16sc, kBiQuad32fc16sc);
}
// Filters a single sample given by value, with the same state, ids and scale factor as the block
// calls.
MoxStatus MOX_CALL moxsIIROne32fc_16sc_Sfs(Mox16sc src, Mox16sc* pDstVal,
                                           MoxsIIRState32fc_16sc* pState, int scaleFactor) {
  return filterOneMixedIir<C32>(src, pDstVal, pState, scaleFactor, kArbitrary32fc16sc,
                                kBiQuad32fc16sc);
}

// For a state initialized from floating-point taps. It makes the same call as the integer-tap size
// below, because both kinds of taps end up in a C32 state.
MoxStatus MOX_CALL moxsIIRGetStateSize32sc_16sc32fc(int order, int* pSize) {
  return iirStateSize<C32>(kArbitrary32sc16scKind, order, pSize);
}

// tapsFactor plays no part in the size, so it is not asked for here.
MoxStatus MOX_CALL moxsIIRGetStateSize32sc_16sc(int order, int* pSize) {
  return iirStateSize<C32>(kArbitrary32sc16scKind, order, pSize);
}

// As with the arbitrary form, the size for floating-point taps equals that for integer taps.
MoxStatus MOX_CALL moxsIIRGetStateSize32sc_BiQuad_16sc32fc(int numBq, int* pSize) {
  return iirStateSize<C32>(kBiQuad32sc16scKind, numBq, pSize);
}

// Serves the biquad Init with integer taps, whose numBq must be the one given here.
MoxStatus MOX_CALL moxsIIRGetStateSize32sc_BiQuad_16sc(int numBq, int* pSize) {
  return iirStateSize<C32>(kBiQuad32sc16scKind, numBq, pSize);
}

// Floating-point taps go through the ordinary initIir and need no tapsFactor. The handle is the
// same as the one that integer taps produce.
MoxStatus MOX_CALL moxsIIRInit32sc_16sc32fc(MoxsIIRState32sc_16sc** ppState, const Mox32fc* pTaps,
                                            int order, const Mox32fc* pDlyLine, Mox8u* pBuf) {
  return initIir(kArbitrary32sc16scKind, ppState, numbers(pTaps), order, numbers(pDlyLine), pBuf);
}
// Allocating form for floating-point taps; the kind is shared with the integer-tap calls, so one
// Free call serves both.
MoxStatus MOX_CALL moxsIIRInitAlloc32sc_16sc32fc(MoxsIIRState32sc_16sc** ppState,
                                                 const Mox32fc* pTaps, int order,
                                                 const Mox32fc* pDlyLine) {
  return initAllocIir(kArbitrary32sc16scKind, ppState, numbers(pTaps), order, numbers(pDlyLine));
}

// The biquad form for floating-point taps again differs from the integer one by the absence of
// tapsFactor.
MoxStatus MOX_CALL moxsIIRInit32sc_BiQuad_16sc32fc(MoxsIIRState32sc_16sc** ppState,
                                                   const Mox32fc* pTaps, int numBq,
                                                   const Mox32fc* pDlyLine, Mox8u* pBuf) {
  return initIir(kBiQuad32sc16scKind, ppState, numbers(pTaps), numBq, numbers(pDlyLine), pBuf);
}
// The handle can later receive integer taps as well, since both setters of this family pass the
// same ids.
MoxStatus MOX_CALL moxsIIRInitAlloc32sc_BiQuad_16sc32fc(MoxsIIRState32sc_16sc** ppState,
                                                        const Mox32fc* pTaps, int numBq,
                                                        const Mox32fc* pDlyLine) {
  return initAllocIir(kBiQuad32sc16scKind, ppState, numbers(pTaps), numBq, numbers(pDlyLine));
}

// Integer taps come with tapsFactor, which applies to the taps and is separate from the
// scaleFactor of the filter calls. The delay line stays floating point.
MoxStatus MOX_CALL moxsIIRInit32sc_16sc(MoxsIIRState32sc_16sc** ppState, const Mox32sc* pTaps,
                                        int order, int tapsFactor, const Mox32fc* pDlyLine,
                                        Mox8u* pBuf) {
  // The complex taps are passed as a flat run of Mox32s, real and imaginary parts in turn, so the
  // pointer covers two integers per tap. The count passed on is still the order, not the number of
  // integers.
  return initIntegerIir<C32>(kArbitrary32sc16scKind, ppState,
                             reinterpret_cast<const Mox32s*>(pTaps), order, tapsFactor,
                             numbers(pDlyLine), pBuf);
}
// Takes tapsFactor like the Init with a buffer, and leaves out pBuf.
MoxStatus MOX_CALL moxsIIRInitAlloc32sc_16sc(MoxsIIRState32sc_16sc** ppState, const Mox32sc* pTaps,
                                             int order, int tapsFactor, const Mox32fc* pDlyLine) {
  return initAllocIntegerIir<C32>(kArbitrary32sc16scKind, ppState,
                                  reinterpret_cast<const Mox32s*>(pTaps), order, tapsFactor,
                                  numbers(pDlyLine));
}

// numBq counts sections although the taps are viewed as single integers, so it must not be doubled
// for the two parts.
MoxStatus MOX_CALL moxsIIRInit32sc_BiQuad_16sc(MoxsIIRState32sc_16sc** ppState,
                                               const Mox32sc* pTaps, int numBq, int tapsFactor,
                                               const Mox32fc* pDlyLine, Mox8u* pBuf) {
  return initIntegerIir<C32>(kBiQuad32sc16scKind, ppState, reinterpret_cast<const Mox32s*>(pTaps),
                             numBq, tapsFactor, numbers(pDlyLine), pBuf);
}
// Allocating biquad form for integer taps, with the same flat view of pTaps and the same kind as
// the buffer form.
MoxStatus MOX_CALL moxsIIRInitAlloc32sc_BiQuad_16sc(MoxsIIRState32sc_16sc** ppState,
                                                    const Mox32sc* pTaps, int numBq, int tapsFactor,
                                                    const Mox32fc* pDlyLine) {
  return initAllocIntegerIir<C32>(kBiQuad32sc16scKind, ppState,
                                  reinterpret_cast<const Mox32s*>(pTaps), numBq, tapsFactor,
                                  numbers(pDlyLine));
}

// Serves states made from integer and from floating-point taps, as both carry the ids of this
// family.
MoxStatus MOX_CALL moxsIIRFree32sc_16sc(MoxsIIRState32sc_16sc* pState) {
  return freeIir<C32>(pState, kArbitrary32sc16sc, kBiQuad32sc16sc);
}
// The history is Mox32fc even for a state whose taps were given as integers.
MoxStatus MOX_CALL moxsIIRGetDlyLine32sc_16sc(const MoxsIIRState32sc_16sc* pState,
                                              Mox32fc* pDlyLine) {
  return getIirDelayLine(pState, numbers(pDlyLine), kArbitrary32sc16sc, kBiQuad32sc16sc);
}
// Takes floating-point history whichever type of taps was used, so no factor is needed.
MoxStatus MOX_CALL moxsIIRSetDlyLine32sc_16sc(MoxsIIRState32sc_16sc* pState,
                                              const Mox32fc* pDlyLine) {
  return setIirDelayLine(pState, numbers(pDlyLine), kArbitrary32sc16sc, kBiQuad32sc16sc);
}
// May follow an Init with integer taps, because the ids and the handle type are the same for both.
MoxStatus MOX_CALL moxsIIRSetTaps32sc_16sc32fc(const Mox32fc* pTaps,
                                               MoxsIIRState32sc_16sc* pState) {
  return setIirTaps(numbers(pTaps), pState, kArbitrary32sc16sc, kBiQuad32sc16sc);
}

// tapsFactor is given anew with each set of taps, so it need not equal the one used at
// initialization.
MoxStatus MOX_CALL moxsIIRSetTaps32sc_16sc(const Mox32sc* pTaps, MoxsIIRState32sc_16sc* pState,
                                           int tapsFactor) {
  return setIntegerIirTaps<C32>(reinterpret_cast<const Mox32s*>(pTaps), pState, tapsFactor,
                                kArbitrary32sc16sc, kBiQuad32sc16sc);
}

// The integer taps are out of the picture by now: the filter runs as C32, and scaleFactor concerns
// the samples.
MoxStatus MOX_CALL moxsIIR32sc_16sc_Sfs(const Mox16sc* pSrc, Mox16sc* pDst, int len,
                                        MoxsIIRState32sc_16sc* pState, int scaleFactor) {
  return filterMixedIir<C32>(pSrc, pDst, len, pState, scaleFactor, kArbitrary32sc16sc,
                             kBiQuad32sc16sc);
}
// In-place form; the source samples are overwritten, so keep a copy if they are needed again.
MoxStatus MOX_CALL moxsIIR32sc_16sc_ISfs(Mox16sc* pSrcDst, int len, MoxsIIRState32sc_16sc* pState,
                                         int scaleFactor) {
  return filterMixedIir<C32, Mox16sc>(pSrcDst, pSrcDst, len, pState, scaleFactor,
                                      kArbitrary32sc16sc, kBiQuad32sc16sc);
}
// Shares the state with the block calls, so single samples and blocks may be mixed in one stream.
MoxStatus MOX_CALL moxsIIROne32sc_16sc_Sfs(Mox16sc src, Mox16sc* pDstVal,
                                           MoxsIIRState32sc_16sc* pState, int scaleFactor) {
  return filterOneMixedIir<C32>(src, pDstVal, pState, scaleFactor, kArbitrary32sc16sc,
                                kBiQuad32sc16sc);
}

// The state is sized for C64, although source and destination are single precision.
MoxStatus MOX_CALL moxsIIRGetStateSize64fc_32fc(int order, int* pSize) {
  return iirStateSize<C64>(kArbitrary64fc32fcKind, order, pSize);
}

// Sections of double-precision taps; use the arbitrary size call when the filter is given by its
// order.
MoxStatus MOX_CALL moxsIIRGetStateSize64fc_BiQuad_32fc(int numBq, int* pSize) {
  return iirStateSize<C64>(kBiQuad64fc32fcKind, numBq, pSize);
}

// The taps and history are double precision, and the samples alone are Mox32fc.
MoxStatus MOX_CALL moxsIIRInit64fc_32fc(MoxsIIRState64fc_32fc** ppState, const Mox64fc* pTaps,
                                        int order, const Mox64fc* pDlyLine, Mox8u* pBuf) {
  return initIir(kArbitrary64fc32fcKind, ppState, numbers(pTaps), order, numbers(pDlyLine), pBuf);
}
// Needs no size call beforehand, as no buffer is passed.
MoxStatus MOX_CALL moxsIIRInitAlloc64fc_32fc(MoxsIIRState64fc_32fc** ppState, const Mox64fc* pTaps,
                                             int order, const Mox64fc* pDlyLine) {
  return initAllocIir(kArbitrary64fc32fcKind, ppState, numbers(pTaps), order, numbers(pDlyLine));
}

// Pairs with the biquad size call for this family; the sizes of the 32sc and 16sc families belong
// to other kinds.
MoxStatus MOX_CALL moxsIIRInit64fc_BiQuad_32fc(MoxsIIRState64fc_32fc** ppState,
                                               const Mox64fc* pTaps, int numBq,
                                               const Mox64fc* pDlyLine, Mox8u* pBuf) {
  return initIir(kBiQuad64fc32fcKind, ppState, numbers(pTaps), numBq, numbers(pDlyLine), pBuf);
}
// Biquad counterpart of the allocating call above, released through the same Free call.
MoxStatus MOX_CALL moxsIIRInitAlloc64fc_BiQuad_32fc(MoxsIIRState64fc_32fc** ppState,
                                                    const Mox64fc* pTaps, int numBq,
                                                    const Mox64fc* pDlyLine) {
  return initAllocIir(kBiQuad64fc32fcKind, ppState, numbers(pTaps), numBq, numbers(pDlyLine));
}

// Must be given handles of this family; those for 32sc or 16sc samples have their own types and
// ids.
MoxStatus MOX_CALL moxsIIRFree64fc_32fc(MoxsIIRState64fc_32fc* pState) {
  return freeIir<C64>(pState, kArbitrary64fc32fc, kBiQuad64fc32fc);
}
// Keeps the history in double precision, which a copy through the Mox32fc sample type would lose.
MoxStatus MOX_CALL moxsIIRGetDlyLine64fc_32fc(const MoxsIIRState64fc_32fc* pState,
                                              Mox64fc* pDlyLine) {
  return getIirDelayLine(pState, numbers(pDlyLine), kArbitrary64fc32fc, kBiQuad64fc32fc);
}
// Replaces the history alone; the taps are a separate call.
MoxStatus MOX_CALL moxsIIRSetDlyLine64fc_32fc(MoxsIIRState64fc_32fc* pState,
                                              const Mox64fc* pDlyLine) {
  return setIirDelayLine(pState, numbers(pDlyLine), kArbitrary64fc32fc, kBiQuad64fc32fc);
}
// Replaces the taps alone, taking them in the layout that the state's own form was initialized
// with.
MoxStatus MOX_CALL moxsIIRSetTaps64fc_32fc(const Mox64fc* pTaps, MoxsIIRState64fc_32fc* pState) {
  return setIirTaps(numbers(pTaps), pState, kArbitrary64fc32fc, kBiQuad64fc32fc);
}

// The samples are floating point, so there is no scaleFactor parameter and the shared template
// gets 0 in its place.
MoxStatus MOX_CALL moxsIIR64fc_32fc(const Mox32fc* pSrc, Mox32fc* pDst, int len,
                                    MoxsIIRState64fc_32fc* pState) {
  return filterMixedIir<C64>(pSrc, pDst, len, pState, 0, kArbitrary64fc32fc, kBiQuad64fc32fc);
}
// Passes 0 for the scale like the out-of-place call, so both give the samples the same treatment.
MoxStatus MOX_CALL moxsIIR64fc_32fc_I(Mox32fc* pSrcDst, int len, MoxsIIRState64fc_32fc* pState) {
  return filterMixedIir<C64, Mox32fc>(pSrcDst, pSrcDst, len, pState, 0, kArbitrary64fc32fc,
                                      kBiQuad64fc32fc);
}
// The 0 is again the scale factor; it sits between the state and the ids, so mind the position
// when editing.
MoxStatus MOX_CALL moxsIIROne64fc_32fc(Mox32fc src, Mox32fc* pDstVal,
                                       MoxsIIRState64fc_32fc* pState) {
  return filterOneMixedIir<C64>(src, pDstVal, pState, 0, kArbitrary64fc32fc, kBiQuad64fc32fc);
}

// Same C64 element as the 32fc family, but taken through this family's kind so that size and Init
// agree.
MoxStatus MOX_CALL moxsIIRGetStateSize64fc_32sc(int order, int* pSize) {
  return iirStateSize<C64>(kArbitrary64fc32scKind, order, pSize);
}

MoxStatus MOX_CALL moxsIIRGetStateSize64fc_BiQuad_32sc(int numBq, int* pSize) {
  return iirStateSize<C64>(kBiQuad64fc32scKind, numBq, pSize);
}

// Taps and history are Mox64fc; the integer sample type shows up in the handle and in the filter
// calls.
MoxStatus MOX_CALL moxsIIRInit64fc_32sc(MoxsIIRState64fc_32sc** ppState, const Mox64fc* pTaps,
                                        int order, const Mox64fc* pDlyLine, Mox8u* pBuf) {
  return initIir(kArbitrary64fc32scKind, ppState, numbers(pTaps), order, numbers(pDlyLine), pBuf);
}
MoxStatus MOX_CALL moxsIIRInitAlloc64fc_32sc(MoxsIIRState64fc_32sc** ppState, const Mox64fc* pTaps,
                                             int order, const Mox64fc* pDlyLine) {
  return initAllocIir(kArbitrary64fc32scKind, ppState, numbers(pTaps), order, numbers(pDlyLine));
}

// Uses the biquad kind with the caller's buffer, which must have been sized by the biquad call for
// the same numBq.
MoxStatus MOX_CALL moxsIIRInit64fc_BiQuad_32sc(MoxsIIRState64fc_32sc** ppState,
                                               const Mox64fc* pTaps, int numBq,
                                               const Mox64fc* pDlyLine, Mox8u* pBuf) {
  return initIir(kBiQuad64fc32scKind, ppState, numbers(pTaps), numBq, numbers(pDlyLine), pBuf);
}
MoxStatus MOX_CALL moxsIIRInitAlloc64fc_BiQuad_32sc(MoxsIIRState64fc_32sc** ppState,
                                                    const Mox64fc* pTaps, int numBq,
                                                    const Mox64fc* pDlyLine) {
  return initAllocIir(kBiQuad64fc32scKind, ppState, numbers(pTaps), numBq, numbers(pDlyLine));
}

// C64 and both ids have to agree with the kinds named in this family's Init calls.
MoxStatus MOX_CALL moxsIIRFree64fc_32sc(MoxsIIRState64fc_32sc* pState) {
  return freeIir<C64>(pState, kArbitrary64fc32sc, kBiQuad64fc32sc);
}
MoxStatus MOX_CALL moxsIIRGetDlyLine64fc_32sc(const MoxsIIRState64fc_32sc* pState,
                                              Mox64fc* pDlyLine) {
  return getIirDelayLine(pState, numbers(pDlyLine), kArbitrary64fc32sc, kBiQuad64fc32sc);
}
MoxStatus MOX_CALL moxsIIRSetDlyLine64fc_32sc(MoxsIIRState64fc_32sc* pState,
                                              const Mox64fc* pDlyLine) {
  return setIirDelayLine(pState, numbers(pDlyLine), kArbitrary64fc32sc, kBiQuad64fc32sc);
}
MoxStatus MOX_CALL moxsIIRSetTaps64fc_32sc(const Mox64fc* pTaps, MoxsIIRState64fc_32sc* pState) {
  return setIirTaps(numbers(pTaps), pState, kArbitrary64fc32sc, kBiQuad64fc32sc);
}

// Integer samples bring back the scaleFactor that the 32fc family leaves at 0.
MoxStatus MOX_CALL moxsIIR64fc_32sc_Sfs(const Mox32sc* pSrc, Mox32sc* pDst, int len,
                                        MoxsIIRState64fc_32sc* pState, int scaleFactor) {
  return filterMixedIir<C64>(pSrc, pDst, len, pState, scaleFactor, kArbitrary64fc32sc,
                             kBiQuad64fc32sc);
}
// Mox32sc is named outright as the sample type, and the output replaces the input in the same
// array.
MoxStatus MOX_CALL moxsIIR64fc_32sc_ISfs(Mox32sc* pSrcDst, int len, MoxsIIRState64fc_32sc* pState,
                                         int scaleFactor) {
  return filterMixedIir<C64, Mox32sc>(pSrcDst, pSrcDst, len, pState, scaleFactor,
                                      kArbitrary64fc32sc, kBiQuad64fc32sc);
}
// The sample is a Mox32sc by value, and the scale factor is given per call, as with blocks.
MoxStatus MOX_CALL moxsIIROne64fc_32sc_Sfs(Mox32sc src, Mox32sc* pDstVal,
                                           MoxsIIRState64fc_32sc* pState, int scaleFactor) {
  return filterOneMixedIir<C64>(src, pDstVal, pState, scaleFactor, kArbitrary64fc32sc,
                                kBiQuad64fc32sc);
}

// The sample width does not enter here: the kind passes the same shape arguments as the 32sc and
// 32fc families with C64 taps.
MoxStatus MOX_CALL moxsIIRGetStateSize64fc_16sc(int order, int* pSize) {
  return iirStateSize<C64>(kArbitrary64fc16scKind, order, pSize);
}

MoxStatus MOX_CALL moxsIIRGetStateSize64fc_BiQuad_16sc(int numBq, int* pSize) {
  return iirStateSize<C64>(kBiQuad64fc16scKind, numBq, pSize);
}

// Sixteen-bit samples with double-precision taps and history; the C32 families take the same
// samples with single-precision taps.
MoxStatus MOX_CALL moxsIIRInit64fc_16sc(MoxsIIRState64fc_16sc** ppState, const Mox64fc* pTaps,
                                        int order, const Mox64fc* pDlyLine, Mox8u* pBuf) {
  return initIir(kArbitrary64fc16scKind, ppState, numbers(pTaps), order, numbers(pDlyLine), pBuf);
}
MoxStatus MOX_CALL moxsIIRInitAlloc64fc_16sc(MoxsIIRState64fc_16sc** ppState, const Mox64fc* pTaps,
                                             int order, const Mox64fc* pDlyLine) {
  return initAllocIir(kArbitrary64fc16scKind, ppState, numbers(pTaps), order, numbers(pDlyLine));
}

// The handle type does not record that the form is biquad, so the kind passed here is what decides
// it.
MoxStatus MOX_CALL moxsIIRInit64fc_BiQuad_16sc(MoxsIIRState64fc_16sc** ppState,
                                               const Mox64fc* pTaps, int numBq,
                                               const Mox64fc* pDlyLine, Mox8u* pBuf) {
  return initIir(kBiQuad64fc16scKind, ppState, numbers(pTaps), numBq, numbers(pDlyLine), pBuf);
}
MoxStatus MOX_CALL moxsIIRInitAlloc64fc_BiQuad_16sc(MoxsIIRState64fc_16sc** ppState,
                                                    const Mox64fc* pTaps, int numBq,
                                                    const Mox64fc* pDlyLine) {
  return initAllocIir(kBiQuad64fc16scKind, ppState, numbers(pTaps), numBq, numbers(pDlyLine));
}

// Takes both ids so that the caller need not remember which Init made the handle.
MoxStatus MOX_CALL moxsIIRFree64fc_16sc(MoxsIIRState64fc_16sc* pState) {
  return freeIir<C64>(pState, kArbitrary64fc16sc, kBiQuad64fc16sc);
}
MoxStatus MOX_CALL moxsIIRGetDlyLine64fc_16sc(const MoxsIIRState64fc_16sc* pState,
                                              Mox64fc* pDlyLine) {
  return getIirDelayLine(pState, numbers(pDlyLine), kArbitrary64fc16sc, kBiQuad64fc16sc);
}
// The values must be Mox64fc, not samples; for a C32 state the matching call takes Mox32fc.
MoxStatus MOX_CALL moxsIIRSetDlyLine64fc_16sc(MoxsIIRState64fc_16sc* pState,
                                              const Mox64fc* pDlyLine) {
  return setIirDelayLine(pState, numbers(pDlyLine), kArbitrary64fc16sc, kBiQuad64fc16sc);
}
MoxStatus MOX_CALL moxsIIRSetTaps64fc_16sc(const Mox64fc* pTaps, MoxsIIRState64fc_16sc* pState) {
  return setIirTaps(numbers(pTaps), pState, kArbitrary64fc16sc, kBiQuad64fc16sc);
}

// Computes in C64 and writes Mox16sc, with scaleFactor applied for this call.
MoxStatus MOX_CALL moxsIIR64fc_16sc_Sfs(const Mox16sc* pSrc, Mox16sc* pDst, int len,
                                        MoxsIIRState64fc_16sc* pState, int scaleFactor) {
  return filterMixedIir<C64>(pSrc, pDst, len, pState, scaleFactor, kArbitrary64fc16sc,
                             kBiQuad64fc16sc);
}
MoxStatus MOX_CALL moxsIIR64fc_16sc_ISfs(Mox16sc* pSrcDst, int len, MoxsIIRState64fc_16sc* pState,
                                         int scaleFactor) {
  return filterMixedIir<C64, Mox16sc>(pSrcDst, pSrcDst, len, pState, scaleFactor,
                                      kArbitrary64fc16sc, kBiQuad64fc16sc);
}
// Last of the one-sample calls; like the others it leaves the checking of pDstVal and pState to
// the shared template.
MoxStatus MOX_CALL moxsIIROne64fc_16sc_Sfs(Mox16sc src, Mox16sc* pDstVal,
                                           MoxsIIRState64fc_16sc* pState, int scaleFactor) {
  return filterOneMixedIir<C64>(src, pDstVal, pState, scaleFactor, kArbitrary64fc16sc,
                                kBiQuad64fc16sc);
}
