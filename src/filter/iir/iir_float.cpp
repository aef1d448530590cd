// Records whose taps have the type of the data: Mox32f and Mox64f.
#include "filter/iir/construct.h"
#include "filter/iir/run.h"
#include "mox/iir.h"

namespace mox {
namespace {

// Exports the C entry points for IIR filters whose samples and taps share one type, nearly all of
// them thin wrappers that pass a record kind or a list of accepted identifiers to shared
// templates. A size query measures the buffer, Init builds a record in it or InitAlloc allocates
// one, and later calls take that record to filter, read, change or free it. The identifier stored
// in the record ties these steps together, since the later calls check it against the kinds they
// accept. The multi-channel 32f filter is the exception and has its own loop here.
constexpr uint32_t kArbitrary32f = iirId(1), kBiQuad32f = iirId(2);
constexpr uint32_t kDirectFormI32f = iirId(29);
// The 64f identifiers are built from other numbers than the 32f ones, so the lists of one
// precision do not name the records of the other.
constexpr uint32_t kArbitrary64f = iirId(13), kBiQuad64f = iirId(14);

// A kind joins an identifier, a form and a function that turns the filter length into a record
// shape. The lambda captures nothing, so it can sit in a constexpr object. It takes int64_t
// although the entry points take int, which leaves room to calculate with large orders: twice
// 2147483647 no longer fits an int. Of the iirShape32f calls in this file, this one alone passes
// true as the last argument.
constexpr IirKind kArbitrary32fKind{kArbitrary32f, IirForm::Arbitrary, [](int64_t order) {
                                      return iirShape32f(IirForm::Arbitrary, order, false, true);
                                    }};
constexpr IirKind kBiQuad32fKind{kBiQuad32f, IirForm::BiQuad, [](int64_t sections) {
                                   return iirShape32f(IirForm::BiQuad, sections, false, false);
                                 }};
// The length counts sections as it does for kBiQuad32f, but the shape is asked for another form,
// so do not assume that a buffer measured for one of the two kinds suits the other.
constexpr IirKind kDirectFormI32fKind{
    kDirectFormI32f, IirForm::DirectFormI,
    [](int64_t sections) { return iirShape32f(IirForm::DirectFormI, sections, false, false); }};
// The flag passed to iirShape64f is false here and true for the kinds defined in iir_mixed.cpp,
// where data and taps differ in type.
constexpr IirKind kArbitrary64fKind{kArbitrary64f, IirForm::Arbitrary, [](int64_t order) {
                                      return iirShape64f(IirForm::Arbitrary, order, false);
                                    }};
constexpr IirKind kBiQuad64fKind{kBiQuad64f, IirForm::BiQuad, [](int64_t sections) {
                                   return iirShape64f(IirForm::BiQuad, sections, false);
                                 }};

// Channels in pairs (0, 1), (2, 3), ... and an odd last one; both channels of a pair are checked
// before either is filtered, the null pointers of both before their identifiers.
MoxStatus filterChannels(const Mox32f* const* pSrc, Mox32f* const* pDst, int len, int nChannels,
                         MoxsIIRState_32f* const* ppState) {
  // Only the three arrays are tested at this point, not their elements, so a bad length or channel
  // count is reported ahead of a null channel pointer.
  if (anyNull(ppState, pSrc, pDst)) return moxStatusNullPointer;
  if (len < 1) return moxStatusBadLength;
  if (nChannels < 1) return moxStatusBadNumChannels;
  // The first record decides the kind for the whole call, so its pointer is tested before the pair
  // loop. Its identifier is therefore also judged before pSrc[0] and pDst[0] are looked at.
  if (ppState[0] == nullptr) return moxStatusNullPointer;
  // Arbitrary records are refused with moxStatusBadStateId, although moxsIIR_32f accepts them.
  const IirRecord<Mox32f>* first = iirRecordOf<Mox32f>(ppState[0], kBiQuad32f, kDirectFormI32f);
  if (first == nullptr) return moxStatusBadStateId;
  const uint32_t id = first->id;
  // An error in a later pair leaves the earlier pairs filtered. With five channels and a null
  // pDst[3], channels 0 and 1 have already run when moxStatusNullPointer is returned, while
  // channel 2 is untouched.
  for (int pair = 0; pair < nChannels; pair += 2) {
    // Testing the remaining count keeps end within nChannels: five channels give the ranges 0 to
    // 2, 2 to 4 and 4 to 5, with the end excluded.
    const int end = nChannels - pair < 2 ? nChannels : pair + 2;
    for (int c = pair; c < end; ++c)
      if (anyNull(ppState[c], pSrc[c], pDst[c])) return moxStatusNullPointer;
    // Each record must match the identifier of the first, so BiQuad and DirectFormI channels
    // cannot be mixed in one call.
    for (int c = pair; c < end; ++c)
      if (iirRecordOf<Mox32f>(ppState[c], id) == nullptr) return moxStatusBadStateId;
    for (int c = pair; c < end; ++c) {
      IirRecord<Mox32f>* record = iirRecordOf<Mox32f>(ppState[c], id);
      // The identifier was matched against two values above, so the else branch can only mean
      // DirectFormI.
      if (id == kBiQuad32f)
        runWholeSections(*record, pSrc[c], pDst[c], len);
      else
        runDirectFormI<DirectFormIState::PerChunk>(*record, pSrc[c], pDst[c], len);
    }
  }
  return moxStatusOk;
}

}  // namespace
}  // namespace mox

using namespace mox;

MoxStatus MOX_CALL moxsIIRGetStateSize_32f(int order, int* pSize) {
  return iirStateSize<Mox32f>(kArbitrary32fKind, order, pSize);
}
// The length is a number of sections, not an order: an eighth-order filter made of second-order
// sections is passed as 4.
MoxStatus MOX_CALL moxsIIRGetStateSize_BiQuad_32f(int numBq, int* pSize) {
  return iirStateSize<Mox32f>(kBiQuad32fKind, numBq, pSize);
}
MoxStatus MOX_CALL moxsIIRGetStateSize_BiQuad_DF1_32f(int numBq, int* pSize) {
  return iirStateSize<Mox32f>(kDirectFormI32fKind, numBq, pSize);
}
MoxStatus MOX_CALL moxsIIRGetStateSize_64f(int order, int* pSize) {
  return iirStateSize<Mox64f>(kArbitrary64fKind, order, pSize);
}
MoxStatus MOX_CALL moxsIIRGetStateSize_BiQuad_64f(int numBq, int* pSize) {
  return iirStateSize<Mox64f>(kBiQuad64fKind, numBq, pSize);
}

// The caller supplies pBuf, sized by moxsIIRGetStateSize_32f for the same order, and must keep it
// for as long as the record is used.
MoxStatus MOX_CALL moxsIIRInit_32f(MoxsIIRState_32f** ppState, const Mox32f* pTaps, int order,
                                   const Mox32f* pDlyLine, Mox8u* pBuf) {
  return initIir(kArbitrary32fKind, ppState, pTaps, order, pDlyLine, pBuf);
}
MoxStatus MOX_CALL moxsIIRInit_BiQuad_32f(MoxsIIRState_32f** ppState, const Mox32f* pTaps,
                                          int numBq, const Mox32f* pDlyLine, Mox8u* pBuf) {
  return initIir(kBiQuad32fKind, ppState, pTaps, numBq, pDlyLine, pBuf);
}
MoxStatus MOX_CALL moxsIIRInit_BiQuad_DF1_32f(MoxsIIRState_32f** ppState, const Mox32f* pTaps,
                                              int numBq, const Mox32f* pDlyLine, Mox8u* pBuf) {
  return initIir(kDirectFormI32fKind, ppState, pTaps, numBq, pDlyLine, pBuf);
}
MoxStatus MOX_CALL moxsIIRInit_64f(MoxsIIRState_64f** ppState, const Mox64f* pTaps, int order,
                                   const Mox64f* pDlyLine, Mox8u* pBuf) {
  return initIir(kArbitrary64fKind, ppState, pTaps, order, pDlyLine, pBuf);
}
MoxStatus MOX_CALL moxsIIRInit_BiQuad_64f(MoxsIIRState_64f** ppState, const Mox64f* pTaps,
                                          int numBq, const Mox64f* pDlyLine, Mox8u* pBuf) {
  return initIir(kBiQuad64fKind, ppState, pTaps, numBq, pDlyLine, pBuf);
}

MoxStatus MOX_CALL moxsIIRInitAlloc_32f(MoxsIIRState_32f** ppState, const Mox32f* pTaps, int order,
                                        const Mox32f* pDlyLine) {
  return initAllocIir(kArbitrary32fKind, ppState, pTaps, order, pDlyLine);
}
MoxStatus MOX_CALL moxsIIRInitAlloc_BiQuad_32f(MoxsIIRState_32f** ppState, const Mox32f* pTaps,
                                               int numBq, const Mox32f* pDlyLine) {
  return initAllocIir(kBiQuad32fKind, ppState, pTaps, numBq, pDlyLine);
}
MoxStatus MOX_CALL moxsIIRInitAlloc_BiQuad_DF1_32f(MoxsIIRState_32f** ppState, const Mox32f* pTaps,
                                                   int numBq, const Mox32f* pDlyLine) {
  return initAllocIir(kDirectFormI32fKind, ppState, pTaps, numBq, pDlyLine);
}
MoxStatus MOX_CALL moxsIIRInitAlloc_64f(MoxsIIRState_64f** ppState, const Mox64f* pTaps, int order,
                                        const Mox64f* pDlyLine) {
  return initAllocIir(kArbitrary64fKind, ppState, pTaps, order, pDlyLine);
}
MoxStatus MOX_CALL moxsIIRInitAlloc_BiQuad_64f(MoxsIIRState_64f** ppState, const Mox64f* pTaps,
                                               int numBq, const Mox64f* pDlyLine) {
  return initAllocIir(kBiQuad64fKind, ppState, pTaps, numBq, pDlyLine);
}

// The three 32f kinds share one state type, so the stored identifier, not the pointer type, tells
// which was built.
MoxStatus MOX_CALL moxsIIRFree_32f(MoxsIIRState_32f* pState) {
  return freeIir<Mox32f>(pState, kArbitrary32f, kBiQuad32f, kDirectFormI32f);
}
MoxStatus MOX_CALL moxsIIRFree_64f(MoxsIIRState_64f* pState) {
  return freeIir<Mox64f>(pState, kArbitrary64f, kBiQuad64f);
}

// DirectFormI is in the list because its delay line is exchanged as Mox32f, like that of the other
// two kinds.
MoxStatus MOX_CALL moxsIIRGetDlyLine_32f(const MoxsIIRState_32f* pState, Mox32f* pDlyLine) {
  return getIirDelayLine(pState, pDlyLine, kArbitrary32f, kBiQuad32f, kDirectFormI32f);
}
MoxStatus MOX_CALL moxsIIRGetDlyLine_64f(const MoxsIIRState_64f* pState, Mox64f* pDlyLine) {
  return getIirDelayLine(pState, pDlyLine, kArbitrary64f, kBiQuad64f);
}
MoxStatus MOX_CALL moxsIIRSetDlyLine_32f(MoxsIIRState_32f* pState, const Mox32f* pDlyLine) {
  return setIirDelayLine(pState, pDlyLine, kArbitrary32f, kBiQuad32f, kDirectFormI32f);
}
MoxStatus MOX_CALL moxsIIRSetDlyLine_64f(MoxsIIRState_64f* pState, const Mox64f* pDlyLine) {
  return setIirDelayLine(pState, pDlyLine, kArbitrary64f, kBiQuad64f);
}
MoxStatus MOX_CALL moxsIIRSetTaps_32f(const Mox32f* pTaps, MoxsIIRState_32f* pState) {
  return setIirTaps(pTaps, pState, kArbitrary32f, kBiQuad32f, kDirectFormI32f);
}
MoxStatus MOX_CALL moxsIIRSetTaps_64f(const Mox64f* pTaps, MoxsIIRState_64f* pState) {
  return setIirTaps(pTaps, pState, kArbitrary64f, kBiQuad64f);
}

MoxStatus MOX_CALL moxsIIR_32f(const Mox32f* pSrc, Mox32f* pDst, int len,
                               MoxsIIRState_32f* pState) {
  return filterIir(pSrc, pDst, len, pState, kArbitrary32f, kBiQuad32f, kDirectFormI32f);
}
// Source and destination are the same array, so a sample must be read before its result is written
// over it.
MoxStatus MOX_CALL moxsIIR_32f_I(Mox32f* pSrcDst, int len, MoxsIIRState_32f* pState) {
  return filterIir<Mox32f>(pSrcDst, pSrcDst, len, pState, kArbitrary32f, kBiQuad32f,
                           kDirectFormI32f);
}
MoxStatus MOX_CALL moxsIIR_32f_P(const Mox32f* const* pSrc, Mox32f* const* pDst, int len,
                                 int nChannels, MoxsIIRState_32f* const* ppState) {
  return filterChannels(pSrc, pDst, len, nChannels, ppState);
}
// The conversion to const Mox32f* const* needs no cast because the channel pointers in the array
// are themselves const.
MoxStatus MOX_CALL moxsIIR_32f_IP(Mox32f* const* pSrcDst, int len, int nChannels,
                                  MoxsIIRState_32f* const* ppState) {
  return filterChannels(pSrcDst, pSrcDst, len, nChannels, ppState);
}
MoxStatus MOX_CALL moxsIIR_64f(const Mox64f* pSrc, Mox64f* pDst, int len,
                               MoxsIIRState_64f* pState) {
  return filterIir(pSrc, pDst, len, pState, kArbitrary64f, kBiQuad64f);
}
MoxStatus MOX_CALL moxsIIR_64f_I(Mox64f* pSrcDst, int len, MoxsIIRState_64f* pState) {
  return filterIir<Mox64f>(pSrcDst, pSrcDst, len, pState, kArbitrary64f, kBiQuad64f);
}

// Unlike moxsIIR_32f, this list leaves out kDirectFormI32f, so single samples are meant for
// Arbitrary and BiQuad records.
MoxStatus MOX_CALL moxsIIROne_32f(Mox32f src, Mox32f* pDstVal, MoxsIIRState_32f* pState) {
  return filterOneIir(src, pDstVal, pState, kArbitrary32f, kBiQuad32f);
}
MoxStatus MOX_CALL moxsIIROne_64f(Mox64f src, Mox64f* pDstVal, MoxsIIRState_64f* pState) {
  return filterOneIir(src, pDstVal, pState, kArbitrary64f, kBiQuad64f);
}
