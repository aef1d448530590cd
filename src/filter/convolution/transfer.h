// What the FFT paths of convolution and correlation share: orders, and the way 16-bit operands
// enter the single-precision transforms and their sums leave them.
#pragma once

#include <climits>
#include <cstdint>

#include "frame/layout.h"
#include "mox/convert.h"
#include "mox/fft.h"
#include "mox/types.h"

namespace mox::convolution {

// The caller's buffer of an FFT path: from its first 64-byte boundary on, the record, its
// initialisation buffer, its work buffer and the data, each rounded up to 64 bytes. The sizes sum
// in 64 bits; status is that of the FFT's size query.
struct BufferLayout {
  int64_t spec = 0, init = 0, work = 0, data = 0;
  MoxStatus status = moxStatusOk;

  template <class GetSize>
  BufferLayout(GetSize getSize, int order, int64_t dataBytes) {
    int specBytes = 0, initBytes = 0, workBytes = 0;
    status = getSize(order, moxFFTScaleInv, moxHintNone, &specBytes, &initBytes, &workBytes);
    if (status != moxStatusOk) return;
    spec = roundUp<int64_t>(specBytes, 64);
    init = roundUp<int64_t>(initBytes, 64);
    work = roundUp<int64_t>(workBytes, 64);
    data = roundUp<int64_t>(dataBytes, 64);
  }
  BufferLayout() = default;

  // What the caller provides, with 64 bytes for the alignment.
  int64_t bytes() const { return spec + init + work + data + 64; }
  // The sizes in an unchecked buffer: an FFT failure, or moxStatusBadLength past 2^31 - 1 bytes.
  MoxStatus check() const {
    if (status != moxStatusOk) return status;
    return bytes() > INT_MAX ? moxStatusBadLength : moxStatusOk;
  }

  static Mox8u* base(Mox8u* buffer) { return buffer + (-reinterpret_cast<uintptr_t>(buffer) & 63); }
  Mox8u* initArea(Mox8u* buffer) const { return init ? base(buffer) + spec : nullptr; }
  Mox8u* workArea(Mox8u* buffer) const { return work ? base(buffer) + spec + init : nullptr; }
  Mox8u* dataArea(Mox8u* buffer) const { return base(buffer) + spec + init + work; }
};

// The smallest p with 2^p >= x, for x >= 1.
inline int ceil2(int64_t x) {
  int p = 0;
  while ((int64_t{1} << p) < x) ++p;
  return p;
}

// Conversions to single precision and back, scaled by 2^-scaleFactor, ties to even, saturated.
struct ScaledTransfer {
  int scaleFactor;
  static void in(const Mox16s* from, Mox32f* to, int64_t count) {
    moxsConvert_16s32f(from, to, static_cast<int>(count));
  }
  void out(const Mox32f* from, Mox16s* to, int64_t count) const {
    moxsConvert_32f16s_Sfs(from, to, static_cast<int>(count), moxRoundNearestEven, scaleFactor);
  }
};

}  // namespace mox::convolution
