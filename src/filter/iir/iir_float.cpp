#include "mox/iir.h"

#include "filter/iir/construct.h"
#include "filter/iir/run.h"

namespace mox {
namespace {

constexpr uint32_t kArbitrary32f = iirId(1), kBiQuad32f = iirId(2);

constexpr IirKind kArbitrary{kArbitrary32f, IirForm::Arbitrary, [](int64_t order) {
                               return iirShape32f(IirForm::Arbitrary, order, false, true);
                             }};
constexpr IirKind kBiQuad{kBiQuad32f, IirForm::BiQuad, [](int64_t sections) {
                            return iirShape32f(IirForm::BiQuad, sections, false, false);
                          }};

template <class T, class Handle>
MoxStatus filterIir(const T* src, T* dst, int len, Handle* pState) {
  if (const auto error = checkArrays(len, pState, src, dst)) return error;
  auto& record = *reinterpret_cast<IirRecord<T>*>(pState);
  if (record.id == kArbitrary32f)
    runArbitrary(record, src, dst, len);
  else if (record.id == kBiQuad32f)
    runBiQuad(record, src, dst, len);
  else
    return moxStatusBadStateId;
  return moxStatusOk;
}

}  // namespace
}  // namespace mox

using namespace mox;

MoxStatus MOX_CALL moxsIIRGetStateSize_32f(int order, int* pSize) {
  return iirStateSize<Mox32f>(kArbitrary, order, pSize);
}
MoxStatus MOX_CALL moxsIIRGetStateSize_BiQuad_32f(int numBq, int* pSize) {
  return iirStateSize<Mox32f>(kBiQuad, numBq, pSize);
}

MoxStatus MOX_CALL moxsIIRInit_32f(MoxsIIRState_32f** ppState, const Mox32f* pTaps, int order,
                                   const Mox32f* pDlyLine, Mox8u* pBuf) {
  return initIir(kArbitrary, ppState, pTaps, order, pDlyLine, pBuf);
}
MoxStatus MOX_CALL moxsIIRInit_BiQuad_32f(MoxsIIRState_32f** ppState, const Mox32f* pTaps,
                                          int numBq, const Mox32f* pDlyLine, Mox8u* pBuf) {
  return initIir(kBiQuad, ppState, pTaps, numBq, pDlyLine, pBuf);
}

MoxStatus MOX_CALL moxsIIRInitAlloc_32f(MoxsIIRState_32f** ppState, const Mox32f* pTaps, int order,
                                        const Mox32f* pDlyLine) {
  return initAllocIir(kArbitrary, ppState, pTaps, order, pDlyLine);
}
MoxStatus MOX_CALL moxsIIRInitAlloc_BiQuad_32f(MoxsIIRState_32f** ppState, const Mox32f* pTaps,
                                               int numBq, const Mox32f* pDlyLine) {
  return initAllocIir(kBiQuad, ppState, pTaps, numBq, pDlyLine);
}

MoxStatus MOX_CALL moxsIIRFree_32f(MoxsIIRState_32f* pState) {
  return freeIir<Mox32f>(pState, kArbitrary32f, kBiQuad32f);
}

MoxStatus MOX_CALL moxsIIRGetDlyLine_32f(const MoxsIIRState_32f* pState, Mox32f* pDlyLine) {
  return getIirDelayLine(pState, pDlyLine, kArbitrary32f, kBiQuad32f);
}
MoxStatus MOX_CALL moxsIIRSetDlyLine_32f(MoxsIIRState_32f* pState, const Mox32f* pDlyLine) {
  return setIirDelayLine(pState, pDlyLine, kArbitrary32f, kBiQuad32f);
}
MoxStatus MOX_CALL moxsIIRSetTaps_32f(const Mox32f* pTaps, MoxsIIRState_32f* pState) {
  return setIirTaps(pTaps, pState, kArbitrary32f, kBiQuad32f);
}

MoxStatus MOX_CALL moxsIIR_32f(const Mox32f* pSrc, Mox32f* pDst, int len,
                               MoxsIIRState_32f* pState) {
  return filterIir(pSrc, pDst, len, pState);
}
MoxStatus MOX_CALL moxsIIR_32f_I(Mox32f* pSrcDst, int len, MoxsIIRState_32f* pState) {
  return filterIir<Mox32f>(pSrcDst, pSrcDst, len, pState);
}
