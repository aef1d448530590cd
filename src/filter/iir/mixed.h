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

// Stores filtered values in the data type.
template <class Data>
struct StoreIir {
  OutputScale scale;

  template <class V>
  MOX_INLINE auto operator()(V y) const {
    if constexpr (isFloat<Data>) {
      return convert<Data>(y);
    } else {
      const auto wide = convert<double>(y) * scale.first * scale.second;
      const auto rounded = roundTo<Data>(wide);
      // The conversion gives the lowest value for NaN; 32-bit outputs want the highest.
      if constexpr (sizeof(Data) == 4)
        return rounded ^ bitCast<Mox32s>(convert<float>(wide) != convert<float>(wide));
      else
        return rounded;
    }
  }
};

template <class T, class Data>
void runMixed(IirRecord<T>& record, const Data* src, Data* dst, int len, int scaleFactor) {
  const StoreIir<Data> store{OutputScale(scaleFactor)};
  T* buffer = record.work2;
  for (int done = 0; done < len; done += kIirChunk) {
    const int block = std::min(kIirChunk, len - done);
    map(
        buffer, block, [](auto x) { return convert<T>(x); }, src + done);
    if (record.numBq)
      runBiQuad(record, buffer, buffer, block);
    else
      runArbitrary(record, buffer, buffer, block);
    map(dst + done, block, store, buffer);
  }
}

// The block filter of a pair of taps and data types.
template <class T, class Data, class Handle>
MoxStatus filterMixedIir(const Data* src, Data* dst, int len, Handle* pState, int scaleFactor,
                         uint32_t arbitrary, uint32_t biquad) {
  if (const auto error = checkArrays(len, pState, src, dst)) return error;
  IirRecord<T>* record = iirRecordOf<T>(pState, arbitrary, biquad);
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
  const T y = runOne(*record, T(src));
  *pDstVal = StoreIir<Data>{OutputScale(scaleFactor)}(Vec<T, 8>(y))[0];
  return moxStatusOk;
}

}  // namespace mox
