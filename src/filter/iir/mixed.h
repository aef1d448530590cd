// Records whose data differ from their taps: Mox16s or Mox32s samples, or Mox32f samples through
// Mox64f taps. Each block is widened into the second work buffer, filtered there in place, and
// stored in the data type, integers scaled by 2^-scaleFactor, rounded in the current mode (ties to
// even by default) and saturated. A NaN gives -32768 in 16 bits and 2147483647 in 32.
#pragma once

#include <algorithm>

#include "filter/iir/construct.h"
#include "filter/iir/run.h"
#include "kernels/loops.h"
#include "kernels/scale.h"
#include "kernels/vec_convert.h"

namespace mox {

// Mox32f records for Mox16s data, which the filters without a record also build.
constexpr uint32_t kArbitrary32f16s = iirId(5), kBiQuad32f16s = iirId(6);
constexpr IirKind kArbitrary32f16sKind{
    kArbitrary32f16s, IirForm::Arbitrary,
    [](int64_t order) { return iirShape32f(IirForm::Arbitrary, order, true, false); }, true};
constexpr IirKind kBiQuad32f16sKind{
    kBiQuad32f16s, IirForm::BiQuad,
    [](int64_t sections) { return iirShape32f(IirForm::BiQuad, sections, true, false); }, true};

// y * 2^-scaleFactor for every int, as two exact factors: a gain is split so that neither factor
// overflows, and an attenuation beyond the smallest double leaves every finite value below 1/2.
struct OutputScale {
  double first, second;

  explicit OutputScale(int scaleFactor) {
    const int64_t factor = scaleFactor;
    if (factor >= 0) {
      first = powerOfTwo<double>(-std::min<int64_t>(factor, 1074));
      second = 1;
    } else {
      first = powerOfTwo<double>(std::min<int64_t>(-factor, 1023));
      second = powerOfTwo<double>(std::clamp<int64_t>(-factor - 1023, 0, 1023));
    }
  }
};

// Stores filtered values in the data type, integers rounded in Mode.
template <class Data, Rounding Mode = Rounding::Current>
struct StoreIir {
  OutputScale scale;

  template <class V>
  MOX_INLINE auto operator()(V y) const {
    if constexpr (isFloat<Data>) {
      return convert<Data>(y);
    } else {
      const auto wide = convert<double>(y) * scale.first * scale.second;
      const auto rounded = roundTo<Data, Mode>(wide);
      // The conversion gives the lowest value for NaN; 32-bit outputs want the highest.
      if constexpr (sizeof(Data) == 4)
        return rounded ^ bitCast<Mox32s>(convert<float>(wide) != convert<float>(wide));
      else
        return rounded;
    }
  }
};

// The element type that the records' numbers are stored as: Mox32fc for Complex<Mox32f>.
template <class T>
struct IirElement {
  using Type = T;
};
template <class P>
struct IirElement<Complex<P>> {
  using Type = ComplexOf<P>;
};

template <class T, class Data>
void runMixed(IirRecord<T>& record, const Data* src, Data* dst, int len, int scaleFactor) {
  using Element = typename IirElement<T>::Type;
  const StoreIir<PartOf<Data>> store{OutputScale(scaleFactor)};
  // Integer data through Mox64f taps rebuild the state in one sum a delay.
  constexpr IirBlockRules kJointState{.jointState =
                                          std::is_same_v<T, Mox64f> && std::is_integral_v<Data>};
  T* buffer = record.work2;
  Element* elements = reinterpret_cast<Element*>(buffer);
  for (int done = 0; done < len; done += kIirChunk) {
    const int block = std::min(kIirChunk, len - done);
    map(
        elements, block, [](auto x) { return convert<PartOf<Element>>(x); }, src + done);
    // The one direct-form-I record of mixed data, Mox64f for Mox32s, carries its state.
    if (isDirectFormI(record.id))
      runDirectFormI<DirectFormIState::Carried>(record, buffer, buffer, block, done == 0);
    else if (record.numBq)
      runBiQuad<kIirStepsOf<T, Data>, IirBlockRules{}>(record, buffer, buffer, block);
    else
      runArbitrary<kIirStepsOf<T, Data>, kJointState>(record, buffer, buffer, block);
    map(dst + done, block, store, static_cast<const Element*>(elements));
  }
}

// The block filter of a pair of taps and data types.
template <class T, class Data, class Handle>
MoxStatus filterMixedIir(const Data* src, Data* dst, int len, Handle* pState, int scaleFactor,
                         uint32_t arbitrary, uint32_t biquad, uint32_t directFormI = 0) {
  if (const auto error = checkArrays(len, pState, src, dst)) return error;
  IirRecord<T>* record =
      iirRecordOf<T>(pState, arbitrary, biquad, directFormI ? directFormI : biquad);
  if (record == nullptr) return moxStatusBadStateId;
  runMixed(*record, src, dst, len, scaleFactor);
  return moxStatusOk;
}

template <class T, class Data, class Handle>
MoxStatus filterOneMixedIir(Data src, Data* pDstVal, Handle* pState, int scaleFactor,
                            uint32_t arbitrary, uint32_t biquad) {
  if (anyNull(pState, pDstVal)) return moxStatusNullPointer;
  IirRecord<T>* record = iirRecordOf<T>(pState, arbitrary, biquad);
  if (record == nullptr) return moxStatusBadStateId;
  const StoreIir<PartOf<Data>> store{OutputScale(scaleFactor)};
  if constexpr (isComplex<Data>) {
    using P = PartOf<typename IirElement<T>::Type>;
    const T y = runOne<kIirStepsOf<T, Data>>(*record, T{P(src.re), P(src.im)});
    *pDstVal = {store(Vec<P, 8>(y.re))[0], store(Vec<P, 8>(y.im))[0]};
  } else {
    const T y = runOne<kIirStepsOf<T, Data>>(*record, T(src));
    *pDstVal = store(Vec<T, 8>(y))[0];
  }
  return moxStatusOk;
}

// The direct-form-I history of a Mox64f record for Mox32s data, exchanged as Mox32s: read back
// rounded to nearest with ties to even in every rounding mode of the caller, and saturated; written
// exactly.
template <class Handle>
MoxStatus getWideIirHistory(const Handle* pState, Mox32s* pDlyLine, uint32_t id) {
  if (anyNull(pState, pDlyLine)) return moxStatusNullPointer;
  IirRecord<Mox64f>* record = iirRecordOf<Mox64f>(const_cast<Handle*>(pState), id);
  if (record == nullptr) return moxStatusBadStateId;
  const StoreIir<Mox32s, Rounding::NearestEven> store{OutputScale(0)};
  for (int i = 0; i < record->dlyLen; ++i)
    pDlyLine[i] = store(Vec<Mox64f, 8>(record->dlyLine[i]))[0];
  return moxStatusOk;
}

template <class Handle>
void setWideIirHistory(Handle* pState, const Mox32s* pDlyLine) {
  IirRecord<Mox64f>& record = *reinterpret_cast<IirRecord<Mox64f>*>(pState);
  for (int i = 0; i < record.dlyLen; ++i) record.dlyLine[i] = pDlyLine ? pDlyLine[i] : 0;
}

template <class Handle>
MoxStatus setWideIirHistory(Handle* pState, const Mox32s* pDlyLine, uint32_t id) {
  if (pState == nullptr) return moxStatusNullPointer;
  if (iirRecordOf<Mox64f>(pState, id) == nullptr) return moxStatusBadStateId;
  setWideIirHistory(pState, pDlyLine);
  return moxStatusOk;
}

// Channels of Mox32s data, each with its record and scale factor, all records of the first one's
// kind. Arbitrary-order channels, and direct-form-I channels of one sample, are checked and
// filtered one at a time; other biquad and direct-form-I channels in pairs (0, 1), (2, 3), ...,
// both of a pair checked before either is filtered, each for null pointers and then its record's
// kind, the lower channel first.
template <class Handle>
MoxStatus filterIirChannels(const Mox32s* const* ppSrc, Mox32s* const* ppDst, int len,
                            int numChannels, Handle* const* ppState, const int* pScaleFactor,
                            uint32_t arbitrary, uint32_t biquad, uint32_t directFormI) {
  if (anyNull(ppState, ppSrc, ppDst, pScaleFactor)) return moxStatusNullPointer;
  if (len < 1) return moxStatusBadLength;
  if (numChannels < 1) return moxStatusBadChannel;
  if (ppState[0] == nullptr) return moxStatusNullPointer;
  const auto* first = iirRecordOf<Mox64f>(ppState[0], arbitrary, biquad, directFormI);
  if (first == nullptr) return moxStatusBadStateId;
  const uint32_t id = first->id;
  const int group = id == arbitrary || (id == directFormI && len == 1) ? 1 : 2;
  for (int from = 0; from < numChannels; from += group) {
    const int end = numChannels - from < group ? numChannels : from + group;
    for (int c = from; c < end; ++c) {
      if (anyNull(ppState[c], ppSrc[c], ppDst[c])) return moxStatusNullPointer;
      if (iirRecordOf<Mox64f>(ppState[c], id) == nullptr) return moxStatusBadStateId;
    }
    for (int c = from; c < end; ++c)
      runMixed(*iirRecordOf<Mox64f>(ppState[c], id), ppSrc[c], ppDst[c], len, pScaleFactor[c]);
  }
  return moxStatusOk;
}

}  // namespace mox
