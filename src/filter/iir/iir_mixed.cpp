// Records whose data differ from their taps.
#include "filter/iir/mixed.h"
#include "mox/iir.h"

namespace mox {
namespace {

// Exports the C entry points for IIR filters whose samples have another type than their taps, in
// families named by a tap type followed by a data type. Each family repeats one life cycle:
// measure a buffer, build or allocate a record, then filter with it, exchange its taps and delay
// line, and free it. The wrappers choose a kind when a record is made and list the accepted
// identifiers when it is used, leaving the work to shared templates. The 64f_32s family also has
// DirectFormI records, whose delay line is exchanged as Mox32s through separate functions.
constexpr uint32_t kArbitrary32s16s = iirId(9), kBiQuad32s16s = iirId(10);
// The closing true is a further member of IirKind that the kinds in iir_float.cpp leave at its
// default; the kinds defined in this file all set it. The shape comes from iirShape32f although
// the names say 32s, because integer taps share the Mox32f record.
constexpr IirKind kArbitrary32s16sKind{
    kArbitrary32s16s, IirForm::Arbitrary,
    [](int64_t order) { return iirShape32f(IirForm::Arbitrary, order, true, false); }, true};
constexpr IirKind kBiQuad32s16sKind{
    kBiQuad32s16s, IirForm::BiQuad,
    [](int64_t sections) { return iirShape32f(IirForm::BiQuad, sections, true, false); }, true};

// The 64f kinds with 32f, 32s and 16s data ask iirShape64f for the same shape at a given form and
// length. Their identifiers are what keeps the families apart, so a new family needs numbers of
// its own even when its layout is not new.
constexpr uint32_t kArbitrary64f32f = iirId(17), kBiQuad64f32f = iirId(18);
constexpr IirKind kArbitrary64f32fKind{
    kArbitrary64f32f, IirForm::Arbitrary,
    [](int64_t order) { return iirShape64f(IirForm::Arbitrary, order, true); }, true};
constexpr IirKind kBiQuad64f32fKind{
    kBiQuad64f32f, IirForm::BiQuad,
    [](int64_t sections) { return iirShape64f(IirForm::BiQuad, sections, true); }, true};

// These two are the identifiers that every 64f_32s function outside the DF1 ones accepts.
constexpr uint32_t kArbitrary64f32s = iirId(21), kBiQuad64f32s = iirId(22);
// This third identifier belongs to the same state type as the two above. Each 64f_32s function
// therefore has to decide whether to list it, and the delay line and one-sample functions do not.
constexpr uint32_t kDirectFormI64f32s = iirId(30);
// The samples a DirectFormI record remembers are handed over as Mox32s, while its taps are Mox64f
// like those of the other 64f kinds.
constexpr IirKind kDirectFormI64f32sKind{
    kDirectFormI64f32s, IirForm::DirectFormI,
    [](int64_t sections) { return iirShape64f(IirForm::DirectFormI, sections, true); }, true};
constexpr IirKind kArbitrary64f32sKind{
    kArbitrary64f32s, IirForm::Arbitrary,
    [](int64_t order) { return iirShape64f(IirForm::Arbitrary, order, true); }, true};
constexpr IirKind kBiQuad64f32sKind{
    kBiQuad64f32s, IirForm::BiQuad,
    [](int64_t sections) { return iirShape64f(IirForm::BiQuad, sections, true); }, true};

// There is no DirectFormI kind for 16s data, so the lists of this family have two identifiers
// throughout.
constexpr uint32_t kArbitrary64f16s = iirId(25), kBiQuad64f16s = iirId(26);
constexpr IirKind kArbitrary64f16sKind{
    kArbitrary64f16s, IirForm::Arbitrary,
    [](int64_t order) { return iirShape64f(IirForm::Arbitrary, order, true); }, true};
constexpr IirKind kBiQuad64f16sKind{
    kBiQuad64f16s, IirForm::BiQuad,
    [](int64_t sections) { return iirShape64f(IirForm::BiQuad, sections, true); }, true};

}  // namespace
}  // namespace mox

using namespace mox;

// The template argument is the tap type. The Mox16s data type does not appear in the size query,
// since the kind already stands for the pairing.
MoxStatus MOX_CALL moxsIIRGetStateSize32f_16s(int order, int* pSize) {
  return iirStateSize<Mox32f>(kArbitrary32f16sKind, order, pSize);
}

// This size belongs with moxsIIRInit32f_BiQuad_16s and the same numBq; the Arbitrary query above
// measures another form.
MoxStatus MOX_CALL moxsIIRGetStateSize32f_BiQuad_16s(int numBq, int* pSize) {
  return iirStateSize<Mox32f>(kBiQuad32f16sKind, numBq, pSize);
}

// The delay line is given in the tap type Mox32f, not in the Mox16s of the samples, so values read
// with moxsIIRGetDlyLine32f_16s can be passed back here.
MoxStatus MOX_CALL moxsIIRInit32f_16s(MoxsIIRState32f_16s** ppState, const Mox32f* pTaps, int order,
                                      const Mox32f* pDlyLine, Mox8u* pBuf) {
  return initIir(kArbitrary32f16sKind, ppState, pTaps, order, pDlyLine, pBuf);
}
// Without a pBuf argument there is no size to query first; the record is given back through
// moxsIIRFree32f_16s.
MoxStatus MOX_CALL moxsIIRInitAlloc32f_16s(MoxsIIRState32f_16s** ppState, const Mox32f* pTaps,
                                           int order, const Mox32f* pDlyLine) {
  return initAllocIir(kArbitrary32f16sKind, ppState, pTaps, order, pDlyLine);
}

// The result has the same state type as an Arbitrary record, so the filter, tap and free functions
// below serve both without a separate BiQuad version.
MoxStatus MOX_CALL moxsIIRInit32f_BiQuad_16s(MoxsIIRState32f_16s** ppState, const Mox32f* pTaps,
                                             int numBq, const Mox32f* pDlyLine, Mox8u* pBuf) {
  return initIir(kBiQuad32f16sKind, ppState, pTaps, numBq, pDlyLine, pBuf);
}
MoxStatus MOX_CALL moxsIIRInitAlloc32f_BiQuad_16s(MoxsIIRState32f_16s** ppState,
                                                  const Mox32f* pTaps, int numBq,
                                                  const Mox32f* pDlyLine) {
  return initAllocIir(kBiQuad32f16sKind, ppState, pTaps, numBq, pDlyLine);
}

// The tap type has to be named because the opaque state pointer does not reveal it to the
// template.
MoxStatus MOX_CALL moxsIIRFree32f_16s(MoxsIIRState32f_16s* pState) {
  return freeIir<Mox32f>(pState, kArbitrary32f16s, kBiQuad32f16s);
}
MoxStatus MOX_CALL moxsIIRGetDlyLine32f_16s(const MoxsIIRState32f_16s* pState, Mox32f* pDlyLine) {
  return getIirDelayLine(pState, pDlyLine, kArbitrary32f16s, kBiQuad32f16s);
}
MoxStatus MOX_CALL moxsIIRSetDlyLine32f_16s(MoxsIIRState32f_16s* pState, const Mox32f* pDlyLine) {
  return setIirDelayLine(pState, pDlyLine, kArbitrary32f16s, kBiQuad32f16s);
}
// Only taps and state are passed, with no length, so pTaps must hold as many values as the order
// or section count given at Init calls for.
MoxStatus MOX_CALL moxsIIRSetTaps32f_16s(const Mox32f* pTaps, MoxsIIRState32f_16s* pState) {
  return setIirTaps(pTaps, pState, kArbitrary32f16s, kBiQuad32f16s);
}

// Mox32f is named as the tap type while the Mox16s data type follows from pSrc and pDst. The scale
// factor is given on each call and not at Init, so one record can be used with different factors.
MoxStatus MOX_CALL moxsIIR32f_16s_Sfs(const Mox16s* pSrc, Mox16s* pDst, int len,
                                      MoxsIIRState32f_16s* pState, int scaleFactor) {
  return filterMixedIir<Mox32f>(pSrc, pDst, len, pState, scaleFactor, kArbitrary32f16s,
                                kBiQuad32f16s);
}
// One array serves as input and output, so the original samples are gone after the call.
MoxStatus MOX_CALL moxsIIR32f_16s_ISfs(Mox16s* pSrcDst, int len, MoxsIIRState32f_16s* pState,
                                       int scaleFactor) {
  return filterMixedIir<Mox32f, Mox16s>(pSrcDst, pSrcDst, len, pState, scaleFactor,
                                        kArbitrary32f16s, kBiQuad32f16s);
}
// The sample comes by value, so only the output and the state can be null. The same record can
// also be used by the block functions, as the identifiers match.
MoxStatus MOX_CALL moxsIIROne32f_16s_Sfs(Mox16s src, Mox16s* pDstVal, MoxsIIRState32f_16s* pState,
                                         int scaleFactor) {
  return filterOneMixedIir<Mox32f>(src, pDstVal, pState, scaleFactor, kArbitrary32f16s,
                                   kBiQuad32f16s);
}

// The suffix 16s32f marks the functions of this family that take Mox32f taps; those ending in 16s
// take Mox32s taps with a factor.
MoxStatus MOX_CALL moxsIIRGetStateSize32s_16s32f(int order, int* pSize) {
  return iirStateSize<Mox32f>(kArbitrary32s16sKind, order, pSize);
}

// Integer taps need no size of their own: the call is the same as in
// moxsIIRGetStateSize32s_16s32f, so both return the same value for the same order.
MoxStatus MOX_CALL moxsIIRGetStateSize32s_16s(int order, int* pSize) {
  return iirStateSize<Mox32f>(kArbitrary32s16sKind, order, pSize);
}

// For a cascade of three sections pass 3 here and again as numBq to the Init function; the order
// of 6 is not used anywhere.
MoxStatus MOX_CALL moxsIIRGetStateSize32s_BiQuad_16s32f(int numBq, int* pSize) {
  return iirStateSize<Mox32f>(kBiQuad32s16sKind, numBq, pSize);
}

MoxStatus MOX_CALL moxsIIRGetStateSize32s_BiQuad_16s(int numBq, int* pSize) {
  return iirStateSize<Mox32f>(kBiQuad32s16sKind, numBq, pSize);
}

// The taps are already Mox32f, so the general initIir is enough and no tapsFactor is asked for.
MoxStatus MOX_CALL moxsIIRInit32s_16s32f(MoxsIIRState32s_16s** ppState, const Mox32f* pTaps,
                                         int order, const Mox32f* pDlyLine, Mox8u* pBuf) {
  return initIir(kArbitrary32s16sKind, ppState, pTaps, order, pDlyLine, pBuf);
}
MoxStatus MOX_CALL moxsIIRInitAlloc32s_16s32f(MoxsIIRState32s_16s** ppState, const Mox32f* pTaps,
                                              int order, const Mox32f* pDlyLine) {
  return initAllocIir(kArbitrary32s16sKind, ppState, pTaps, order, pDlyLine);
}

MoxStatus MOX_CALL moxsIIRInit32s_BiQuad_16s32f(MoxsIIRState32s_16s** ppState, const Mox32f* pTaps,
                                                int numBq, const Mox32f* pDlyLine, Mox8u* pBuf) {
  return initIir(kBiQuad32s16sKind, ppState, pTaps, numBq, pDlyLine, pBuf);
}
MoxStatus MOX_CALL moxsIIRInitAlloc32s_BiQuad_16s32f(MoxsIIRState32s_16s** ppState,
                                                     const Mox32f* pTaps, int numBq,
                                                     const Mox32f* pDlyLine) {
  return initAllocIir(kBiQuad32s16sKind, ppState, pTaps, numBq, pDlyLine);
}

// Integer taps go through initIntegerIir, which takes the factor that belongs to them, but the
// kind is the one used for Mox32f taps. From then on nothing in the identifier shows which type
// the taps came in.
MoxStatus MOX_CALL moxsIIRInit32s_16s(MoxsIIRState32s_16s** ppState, const Mox32s* pTaps, int order,
                                      int tapsFactor, const Mox32f* pDlyLine, Mox8u* pBuf) {
  return initIntegerIir(kArbitrary32s16sKind, ppState, pTaps, order, tapsFactor, pDlyLine, pBuf);
}
// The factor describes pTaps alone. The delay line is Mox32f here as well and has no factor.
MoxStatus MOX_CALL moxsIIRInitAlloc32s_16s(MoxsIIRState32s_16s** ppState, const Mox32s* pTaps,
                                           int order, int tapsFactor, const Mox32f* pDlyLine) {
  return initAllocIntegerIir(kArbitrary32s16sKind, ppState, pTaps, order, tapsFactor, pDlyLine);
}

// Measure pBuf with moxsIIRGetStateSize32s_BiQuad_16s, which uses the same kind as this call.
MoxStatus MOX_CALL moxsIIRInit32s_BiQuad_16s(MoxsIIRState32s_16s** ppState, const Mox32s* pTaps,
                                             int numBq, int tapsFactor, const Mox32f* pDlyLine,
                                             Mox8u* pBuf) {
  return initIntegerIir(kBiQuad32s16sKind, ppState, pTaps, numBq, tapsFactor, pDlyLine, pBuf);
}
MoxStatus MOX_CALL moxsIIRInitAlloc32s_BiQuad_16s(MoxsIIRState32s_16s** ppState,
                                                  const Mox32s* pTaps, int numBq, int tapsFactor,
                                                  const Mox32f* pDlyLine) {
  return initAllocIntegerIir(kBiQuad32s16sKind, ppState, pTaps, numBq, tapsFactor, pDlyLine);
}

// One function frees the records of this family whether their taps were given as Mox32s or as
// Mox32f, because both ways of building use these two identifiers.
MoxStatus MOX_CALL moxsIIRFree32s_16s(MoxsIIRState32s_16s* pState) {
  return freeIir<Mox32f>(pState, kArbitrary32s16s, kBiQuad32s16s);
}
// The values come out as Mox32f even for a record built from integer taps, so the caller needs a
// Mox32f array in either case.
MoxStatus MOX_CALL moxsIIRGetDlyLine32s_16s(const MoxsIIRState32s_16s* pState, Mox32f* pDlyLine) {
  return getIirDelayLine(pState, pDlyLine, kArbitrary32s16s, kBiQuad32s16s);
}
MoxStatus MOX_CALL moxsIIRSetDlyLine32s_16s(MoxsIIRState32s_16s* pState, const Mox32f* pDlyLine) {
  return setIirDelayLine(pState, pDlyLine, kArbitrary32s16s, kBiQuad32s16s);
}
// A record built from integer taps is accepted too, so its taps can later be replaced by Mox32f
// ones.
MoxStatus MOX_CALL moxsIIRSetTaps32s_16s32f(const Mox32f* pTaps, MoxsIIRState32s_16s* pState) {
  return setIirTaps(pTaps, pState, kArbitrary32s16s, kBiQuad32s16s);
}

// The factor is passed anew with each set of integer taps, so it may differ from the one given at
// Init. A call with the wrong factor gives taps of the wrong size without any type error.
MoxStatus MOX_CALL moxsIIRSetTaps32s_16s(const Mox32s* pTaps, MoxsIIRState32s_16s* pState,
                                         int tapsFactor) {
  return setIntegerIirTaps(pTaps, pState, tapsFactor, kArbitrary32s16s, kBiQuad32s16s);
}

// This is the same template as for the 32f_16s family, with Mox32f taps again; the identifiers
// alone separate the two, so a 32s_16s record must not be sent to moxsIIR32f_16s_Sfs.
MoxStatus MOX_CALL moxsIIR32s_16s_Sfs(const Mox16s* pSrc, Mox16s* pDst, int len,
                                      MoxsIIRState32s_16s* pState, int scaleFactor) {
  return filterMixedIir<Mox32f>(pSrc, pDst, len, pState, scaleFactor, kArbitrary32s16s,
                                kBiQuad32s16s);
}
MoxStatus MOX_CALL moxsIIR32s_16s_ISfs(Mox16s* pSrcDst, int len, MoxsIIRState32s_16s* pState,
                                       int scaleFactor) {
  return filterMixedIir<Mox32f, Mox16s>(pSrcDst, pSrcDst, len, pState, scaleFactor,
                                        kArbitrary32s16s, kBiQuad32s16s);
}
// The output goes through pDstVal because the return value is taken by the status.
MoxStatus MOX_CALL moxsIIROne32s_16s_Sfs(Mox16s src, Mox16s* pDstVal, MoxsIIRState32s_16s* pState,
                                         int scaleFactor) {
  return filterOneMixedIir<Mox32f>(src, pDstVal, pState, scaleFactor, kArbitrary32s16s,
                                   kBiQuad32s16s);
}

// From here on the taps are Mox64f, so the template argument changes along with the kind. The two
// must agree, as the kind takes its shape from iirShape64f.
MoxStatus MOX_CALL moxsIIRGetStateSize64f_32f(int order, int* pSize) {
  return iirStateSize<Mox64f>(kArbitrary64f32fKind, order, pSize);
}

MoxStatus MOX_CALL moxsIIRGetStateSize64f_BiQuad_32f(int numBq, int* pSize) {
  return iirStateSize<Mox64f>(kBiQuad64f32fKind, numBq, pSize);
}

// Taps and delay line are Mox64f although the samples are Mox32f, so the internal state can be
// saved and restored without narrowing it to the sample type.
MoxStatus MOX_CALL moxsIIRInit64f_32f(MoxsIIRState64f_32f** ppState, const Mox64f* pTaps, int order,
                                      const Mox64f* pDlyLine, Mox8u* pBuf) {
  return initIir(kArbitrary64f32fKind, ppState, pTaps, order, pDlyLine, pBuf);
}
MoxStatus MOX_CALL moxsIIRInitAlloc64f_32f(MoxsIIRState64f_32f** ppState, const Mox64f* pTaps,
                                           int order, const Mox64f* pDlyLine) {
  return initAllocIir(kArbitrary64f32fKind, ppState, pTaps, order, pDlyLine);
}

// Both Init functions of this family write a handle of one type, so keep the section count with
// the record if its taps or delay line are to be replaced later.
MoxStatus MOX_CALL moxsIIRInit64f_BiQuad_32f(MoxsIIRState64f_32f** ppState, const Mox64f* pTaps,
                                             int numBq, const Mox64f* pDlyLine, Mox8u* pBuf) {
  return initIir(kBiQuad64f32fKind, ppState, pTaps, numBq, pDlyLine, pBuf);
}
MoxStatus MOX_CALL moxsIIRInitAlloc64f_BiQuad_32f(MoxsIIRState64f_32f** ppState,
                                                  const Mox64f* pTaps, int numBq,
                                                  const Mox64f* pDlyLine) {
  return initAllocIir(kBiQuad64f32fKind, ppState, pTaps, numBq, pDlyLine);
}

MoxStatus MOX_CALL moxsIIRFree64f_32f(MoxsIIRState64f_32f* pState) {
  return freeIir<Mox64f>(pState, kArbitrary64f32f, kBiQuad64f32f);
}
// No length is passed or returned, so the caller must size pDlyLine from the order or section
// count used to build the record.
MoxStatus MOX_CALL moxsIIRGetDlyLine64f_32f(const MoxsIIRState64f_32f* pState, Mox64f* pDlyLine) {
  return getIirDelayLine(pState, pDlyLine, kArbitrary64f32f, kBiQuad64f32f);
}
MoxStatus MOX_CALL moxsIIRSetDlyLine64f_32f(MoxsIIRState64f_32f* pState, const Mox64f* pDlyLine) {
  return setIirDelayLine(pState, pDlyLine, kArbitrary64f32f, kBiQuad64f32f);
}
MoxStatus MOX_CALL moxsIIRSetTaps64f_32f(const Mox64f* pTaps, MoxsIIRState64f_32f* pState) {
  return setIirTaps(pTaps, pState, kArbitrary64f32f, kBiQuad64f32f);
}

// Floating-point output has no scale factor in its signature, so a constant 0 fills the parameter
// that the shared template has for the integer families.
MoxStatus MOX_CALL moxsIIR64f_32f(const Mox32f* pSrc, Mox32f* pDst, int len,
                                  MoxsIIRState64f_32f* pState) {
  return filterMixedIir<Mox64f>(pSrc, pDst, len, pState, 0, kArbitrary64f32f, kBiQuad64f32f);
}
MoxStatus MOX_CALL moxsIIR64f_32f_I(Mox32f* pSrcDst, int len, MoxsIIRState64f_32f* pState) {
  return filterMixedIir<Mox64f, Mox32f>(pSrcDst, pSrcDst, len, pState, 0, kArbitrary64f32f,
                                        kBiQuad64f32f);
}
// The constant 0 is passed for the same reason as in the block filter, which keeps single samples
// and blocks on equal terms.
MoxStatus MOX_CALL moxsIIROne64f_32f(Mox32f src, Mox32f* pDstVal, MoxsIIRState64f_32f* pState) {
  return filterOneMixedIir<Mox64f>(src, pDstVal, pState, 0, kArbitrary64f32f, kBiQuad64f32f);
}

// This measures an Arbitrary record only. DirectFormI records of the same state type have their
// own query near the end.
MoxStatus MOX_CALL moxsIIRGetStateSize64f_32s(int order, int* pSize) {
  return iirStateSize<Mox64f>(kArbitrary64f32sKind, order, pSize);
}

MoxStatus MOX_CALL moxsIIRGetStateSize64f_BiQuad_32s(int numBq, int* pSize) {
  return iirStateSize<Mox64f>(kBiQuad64f32sKind, numBq, pSize);
}

// pDlyLine is Mox64f here, whereas the DF1 Init for the same state type takes Mox32s; the compiler
// rejects a mix-up of the two arrays.
MoxStatus MOX_CALL moxsIIRInit64f_32s(MoxsIIRState64f_32s** ppState, const Mox64f* pTaps, int order,
                                      const Mox64f* pDlyLine, Mox8u* pBuf) {
  return initIir(kArbitrary64f32sKind, ppState, pTaps, order, pDlyLine, pBuf);
}
MoxStatus MOX_CALL moxsIIRInitAlloc64f_32s(MoxsIIRState64f_32s** ppState, const Mox64f* pTaps,
                                           int order, const Mox64f* pDlyLine) {
  return initAllocIir(kArbitrary64f32sKind, ppState, pTaps, order, pDlyLine);
}

MoxStatus MOX_CALL moxsIIRInit64f_BiQuad_32s(MoxsIIRState64f_32s** ppState, const Mox64f* pTaps,
                                             int numBq, const Mox64f* pDlyLine, Mox8u* pBuf) {
  return initIir(kBiQuad64f32sKind, ppState, pTaps, numBq, pDlyLine, pBuf);
}
MoxStatus MOX_CALL moxsIIRInitAlloc64f_BiQuad_32s(MoxsIIRState64f_32s** ppState,
                                                  const Mox64f* pTaps, int numBq,
                                                  const Mox64f* pDlyLine) {
  return initAllocIir(kBiQuad64f32sKind, ppState, pTaps, numBq, pDlyLine);
}

// DirectFormI records have no free function of their own, so their identifier must stay in this
// list or records from moxsIIRInitAlloc64f_BiQuad_DF1_32s could not be released.
MoxStatus MOX_CALL moxsIIRFree64f_32s(MoxsIIRState64f_32s* pState) {
  return freeIir<Mox64f>(pState, kArbitrary64f32s, kBiQuad64f32s, kDirectFormI64f32s);
}
// DirectFormI is left out because its delay line is exchanged as Mox32s; use
// moxsIIRGetDlyLine64f_DF1_32s for those records.
MoxStatus MOX_CALL moxsIIRGetDlyLine64f_32s(const MoxsIIRState64f_32s* pState, Mox64f* pDlyLine) {
  return getIirDelayLine(pState, pDlyLine, kArbitrary64f32s, kBiQuad64f32s);
}
// The same two kinds are listed as in the getter, so whatever can be read with it can be written
// back with this one.
MoxStatus MOX_CALL moxsIIRSetDlyLine64f_32s(MoxsIIRState64f_32s* pState, const Mox64f* pDlyLine) {
  return setIirDelayLine(pState, pDlyLine, kArbitrary64f32s, kBiQuad64f32s);
}
// Taps are Mox64f for all three kinds, so DirectFormI can be listed here although the delay line
// functions leave it out.
MoxStatus MOX_CALL moxsIIRSetTaps64f_32s(const Mox64f* pTaps, MoxsIIRState64f_32s* pState) {
  return setIirTaps(pTaps, pState, kArbitrary64f32s, kBiQuad64f32s, kDirectFormI64f32s);
}

// All three kinds run through this one function; a DirectFormI record needs no filter call of its
// own, only its own Init and delay line functions.
MoxStatus MOX_CALL moxsIIR64f_32s_Sfs(const Mox32s* pSrc, Mox32s* pDst, int len,
                                      MoxsIIRState64f_32s* pState, int scaleFactor) {
  return filterMixedIir<Mox64f>(pSrc, pDst, len, pState, scaleFactor, kArbitrary64f32s,
                                kBiQuad64f32s, kDirectFormI64f32s);
}
MoxStatus MOX_CALL moxsIIR64f_32s_ISfs(Mox32s* pSrcDst, int len, MoxsIIRState64f_32s* pState,
                                       int scaleFactor) {
  return filterMixedIir<Mox64f, Mox32s>(pSrcDst, pSrcDst, len, pState, scaleFactor,
                                        kArbitrary64f32s, kBiQuad64f32s, kDirectFormI64f32s);
}
// The list is shorter than in the block filters: without kDirectFormI64f32s, a DirectFormI record
// has to be run through moxsIIR64f_32s_Sfs, where a len of 1 covers a single sample.
MoxStatus MOX_CALL moxsIIROne64f_32s_Sfs(Mox32s src, Mox32s* pDstVal, MoxsIIRState64f_32s* pState,
                                         int scaleFactor) {
  return filterOneMixedIir<Mox64f>(src, pDstVal, pState, scaleFactor, kArbitrary64f32s,
                                   kBiQuad64f32s);
}

// The kind differs from the 64f_32s one only in its identifier, but the query must still follow
// the family, so that it stays right if one shape is changed.
MoxStatus MOX_CALL moxsIIRGetStateSize64f_16s(int order, int* pSize) {
  return iirStateSize<Mox64f>(kArbitrary64f16sKind, order, pSize);
}

MoxStatus MOX_CALL moxsIIRGetStateSize64f_BiQuad_16s(int numBq, int* pSize) {
  return iirStateSize<Mox64f>(kBiQuad64f16sKind, numBq, pSize);
}

// The record is marked for Mox16s data at this point, and the same taps need a second record if
// they are also to filter Mox32s or Mox32f samples.
MoxStatus MOX_CALL moxsIIRInit64f_16s(MoxsIIRState64f_16s** ppState, const Mox64f* pTaps, int order,
                                      const Mox64f* pDlyLine, Mox8u* pBuf) {
  return initIir(kArbitrary64f16sKind, ppState, pTaps, order, pDlyLine, pBuf);
}
MoxStatus MOX_CALL moxsIIRInitAlloc64f_16s(MoxsIIRState64f_16s** ppState, const Mox64f* pTaps,
                                           int order, const Mox64f* pDlyLine) {
  return initAllocIir(kArbitrary64f16sKind, ppState, pTaps, order, pDlyLine);
}

MoxStatus MOX_CALL moxsIIRInit64f_BiQuad_16s(MoxsIIRState64f_16s** ppState, const Mox64f* pTaps,
                                             int numBq, const Mox64f* pDlyLine, Mox8u* pBuf) {
  return initIir(kBiQuad64f16sKind, ppState, pTaps, numBq, pDlyLine, pBuf);
}
MoxStatus MOX_CALL moxsIIRInitAlloc64f_BiQuad_16s(MoxsIIRState64f_16s** ppState,
                                                  const Mox64f* pTaps, int numBq,
                                                  const Mox64f* pDlyLine) {
  return initAllocIir(kBiQuad64f16sKind, ppState, pTaps, numBq, pDlyLine);
}

// Records of the other 64f families carry identifiers that are not listed here, even though their
// taps have the same type.
MoxStatus MOX_CALL moxsIIRFree64f_16s(MoxsIIRState64f_16s* pState) {
  return freeIir<Mox64f>(pState, kArbitrary64f16s, kBiQuad64f16s);
}
MoxStatus MOX_CALL moxsIIRGetDlyLine64f_16s(const MoxsIIRState64f_16s* pState, Mox64f* pDlyLine) {
  return getIirDelayLine(pState, pDlyLine, kArbitrary64f16s, kBiQuad64f16s);
}
MoxStatus MOX_CALL moxsIIRSetDlyLine64f_16s(MoxsIIRState64f_16s* pState, const Mox64f* pDlyLine) {
  return setIirDelayLine(pState, pDlyLine, kArbitrary64f16s, kBiQuad64f16s);
}
MoxStatus MOX_CALL moxsIIRSetTaps64f_16s(const Mox64f* pTaps, MoxsIIRState64f_16s* pState) {
  return setIirTaps(pTaps, pState, kArbitrary64f16s, kBiQuad64f16s);
}

// The pointers select Mox16s as the data type and the explicit argument selects Mox64f taps, so
// swapping the identifiers for those of another family would still compile. Keep them in step with
// the state type.
MoxStatus MOX_CALL moxsIIR64f_16s_Sfs(const Mox16s* pSrc, Mox16s* pDst, int len,
                                      MoxsIIRState64f_16s* pState, int scaleFactor) {
  return filterMixedIir<Mox64f>(pSrc, pDst, len, pState, scaleFactor, kArbitrary64f16s,
                                kBiQuad64f16s);
}
MoxStatus MOX_CALL moxsIIR64f_16s_ISfs(Mox16s* pSrcDst, int len, MoxsIIRState64f_16s* pState,
                                       int scaleFactor) {
  return filterMixedIir<Mox64f, Mox16s>(pSrcDst, pSrcDst, len, pState, scaleFactor,
                                        kArbitrary64f16s, kBiQuad64f16s);
}
// Each call moves the record on by one sample, so the order of calls matters and one record must
// not serve two independent signals.
MoxStatus MOX_CALL moxsIIROne64f_16s_Sfs(Mox16s src, Mox16s* pDstVal, MoxsIIRState64f_16s* pState,
                                         int scaleFactor) {
  return filterOneMixedIir<Mox64f>(src, pDstVal, pState, scaleFactor, kArbitrary64f16s,
                                   kBiQuad64f16s);
}

// Use this query, not moxsIIRGetStateSize64f_BiQuad_32s, for a DF1 buffer: both count sections,
// but they measure different forms.
MoxStatus MOX_CALL moxsIIRGetStateSize64f_BiQuad_DF1_32s(int numBq, int* pSize) {
  return iirStateSize<Mox64f>(kDirectFormI64f32sKind, numBq, pSize);
}
// Building takes two steps because initIir expects the delay line in the tap type, while this one
// holds Mox32s values.
MoxStatus MOX_CALL moxsIIRInit64f_BiQuad_DF1_32s(MoxsIIRState64f_32s** ppState, const Mox64f* pTaps,
                                                 int numBq, const Mox32s* pDlyLine, Mox8u* pBuf) {
  // The delay line is withheld here and filled in below. A bare nullptr gives the compiler no
  // element type to deduce, which is why Mox64f is written out.
  const MoxStatus status =
      initIir<Mox64f>(kDirectFormI64f32sKind, ppState, pTaps, numBq, nullptr, pBuf);
  // *ppState may be used only after success, since a failed Init need not have produced a record.
  // A null pDlyLine is not tested here but passed on to setWideIirHistory.
  if (status == moxStatusOk) setWideIirHistory(*ppState, pDlyLine);
  return status;
}
// This follows the same two steps as the version with a buffer, and the status returned is that of
// the allocation and setup.
MoxStatus MOX_CALL moxsIIRInitAlloc64f_BiQuad_DF1_32s(MoxsIIRState64f_32s** ppState,
                                                      const Mox64f* pTaps, int numBq,
                                                      const Mox32s* pDlyLine) {
  const MoxStatus status =
      initAllocIir<Mox64f>(kDirectFormI64f32sKind, ppState, pTaps, numBq, nullptr);
  // The check also covers a failed allocation, after which there is no record to write the delay
  // line into.
  if (status == moxStatusOk) setWideIirHistory(*ppState, pDlyLine);
  return status;
}
// Only the DirectFormI identifier is accepted. The other two kinds of this state type keep a
// Mox64f delay line, which moxsIIRGetDlyLine64f_32s returns.
MoxStatus MOX_CALL moxsIIRGetDlyLine64f_DF1_32s(const MoxsIIRState64f_32s* pState,
                                                Mox32s* pDlyLine) {
  return getWideIirHistory(pState, pDlyLine, kDirectFormI64f32s);
}
// Here the identifier is passed along, unlike in the Init functions, because the record comes from
// the caller and may be of another kind.
MoxStatus MOX_CALL moxsIIRSetDlyLine64f_DF1_32s(MoxsIIRState64f_32s* pState,
                                                const Mox32s* pDlyLine) {
  return setWideIirHistory(pState, pDlyLine, kDirectFormI64f32s);
}

// The scale factors come as a pointer instead of the single int of moxsIIR64f_32s_Sfs. Arbitrary
// records are listed as well, whereas the multi-channel 32f filter in iir_float.cpp turns them
// away.
MoxStatus MOX_CALL moxsIIR64f_32s_PSfs(const Mox32s* const* ppSrc, Mox32s* const* ppDst, int len,
                                       int numChannels, MoxsIIRState64f_32s* const* ppState,
                                       const int* pScaleFactor) {
  return filterIirChannels(ppSrc, ppDst, len, numChannels, ppState, pScaleFactor, kArbitrary64f32s,
                           kBiQuad64f32s, kDirectFormI64f32s);
}
// Passing one pointer array twice makes each channel its own destination; the records and scale
// factors are handed on just as in the version with separate outputs.
MoxStatus MOX_CALL moxsIIR64f_32s_IPSfs(Mox32s* const* ppSrcDst, int len, int numChannels,
                                        MoxsIIRState64f_32s* const* ppState,
                                        const int* pScaleFactor) {
  return filterIirChannels(ppSrcDst, ppSrcDst, len, numChannels, ppState, pScaleFactor,
                           kArbitrary64f32s, kBiQuad64f32s, kDirectFormI64f32s);
}
