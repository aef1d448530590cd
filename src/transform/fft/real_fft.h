// The state types of the real FFT exports and the transforms they share, for the units that define
// them: the plans in real_fft.cpp, the transforms one precision a unit (real_fft_32f.cpp,
// real_fft_64f.cpp), which keeps each quick to build under the sanitizers.
#pragma once

#include "frame/block.h"
#include "frame/checks.h"
#include "mox/fft.h"
#include "transform/fft/blocked_driver.h"
#include "transform/fft/fft_codelets.h"
#include "transform/fft/fft_kernels.h"
#include "transform/fft/float_record.h"
#include "transform/fft/real_split.h"

struct MoxsFFTState_R_32f : mox::FloatFFTRecord<Mox32f> {};
struct MoxsFFTState_R_64f : mox::FloatFFTRecord<Mox64f> {};

namespace mox {
namespace {

enum class Spectrum { Perm, Pack, CCS };

// Perm to Pack or CCS in place, for even N from 2 (N = 1 only has a CCS slot to fill).
template <class T>
void permTo(Spectrum layout, T* data, size_t n) {
  if (layout == Spectrum::CCS) {
    if (n == 1) {
      data[1] = 0;
      return;
    }
    data[n] = data[1];
    data[n + 1] = 0;
    data[1] = 0;
  } else if (layout == Spectrum::Pack && n >= 4) {
    const T middle = data[1];
    for (size_t j = 1; j + 1 < n; ++j) data[j] = data[j + 1];
    data[n - 1] = middle;
  }
}

// Pack or CCS in src to Perm in dst, which may be src.
template <class T>
void toPerm(Spectrum layout, const T* src, T* dst, size_t n) {
  dst[0] = src[0];
  if (n < 2) return;
  if (layout == Spectrum::Pack) {
    const T middle = src[n - 1];
    for (size_t k = n - 2; k >= 1; --k) dst[k + 1] = src[k];
    dst[1] = middle;
  } else if (layout == Spectrum::CCS) {
    dst[1] = src[n];
    for (size_t k = 2; k < n; ++k) dst[k] = src[k];
  } else if (src != dst) {
    for (size_t k = 1; k < n; ++k) dst[k] = src[k];
  }
}

template <class T>
struct RealCall {
  const FloatFFTRecord<T>& record;
  Mox8u* work;

  // The complex transform of order - 1 on the signal read as interleaved values.
  template <Direction D>
  void halfLength(const T* src, T* dst, bool scaled) const {
    const int order = record.order - 1;
    const auto* in = reinterpret_cast<const ComplexOf<T>*>(src);
    auto* out = reinterpret_cast<ComplexOf<T>*>(dst);
    const FFTKernelTable<T>& table =
        D == Direction::Fwd ? ownsFFTKernelTable_Fwd<T> : ownsFFTKernelTable_Inv<T>;
    const T* factor = scaled ? &record.factor : nullptr;
    if (order <= 6) {
      if (scaled)
        table.interleavedScaled[order](in, out, record.factor);
      else
        table.interleaved[order](in, out);
    } else if (order <= FFTPrecision<T>::kRadixLimit) {
      ownsFFTRadix_C<D, T>(in, out, order, record.twiddles.get(), record.bitReverse.get(), work,
                           factor);
    } else {
      ownsFFTBlocked_C<D, T>(record, in, out, order, work, factor);
    }
  }
};

// Bin k of an N-point Pack or CCS spectrum, k = 0 .. N - 1; the imaginary parts that the layouts
// store for bins 0 and N/2 play no part, as in Perm.
template <class T, int N>
MOX_INLINE Complex<T> binOf(Spectrum layout, const T* src, int k) {
  const int shift = layout == Spectrum::Pack ? -1 : 0;  // where R_k stands: 2k, or 2k - 1 in Pack
  if (k == 0) return {src[0], 0};
  if (2 * k == N) return {src[layout == Spectrum::Pack ? N - 1 : N], 0};
  if (2 * k < N) return {src[2 * k + shift], src[2 * k + 1 + shift]};
  return {src[2 * (N - k) + shift], -src[2 * (N - k) + 1 + shift]};
}

// The real inverse codelet of N points read straight from a Pack or CCS spectrum: the same
// arithmetic as on the Perm spectrum, without the copy into Perm order.
template <class T, int N, bool Scaled>
MOX_INLINE void inverseFrom(Spectrum layout, const T* src, T* dst, T factor) {
  auto bin = [&](int k) { return binOf<T, N>(layout, src, k); };
  if constexpr (N == 16) {
    realInverseSixteen<T, Scaled>(bin, dst, factor);
  } else {
    constexpr auto kPolicy = codeletPolicy<T, N, CodeletForm::Real, Scaled>();
    runCodelet<T, N, Direction::Inv, kPolicy>(
        bin, [&](int n, Complex<T> z) { dst[n] = z.re; }, factor);
  }
}

// The same for 16 points of a CCS spectrum in double precision, its rows of four bins loaded as
// vectors: bins 0 to 7 in order, 8 to 15 as the mirrors 8 to 1 loaded in reverse, the imaginary
// parts negated; those of bins 0 and 8 are zeros.
template <class T, bool Scaled>
MOX_INLINE void inverseFromSixteenCCS(const T* src, T* dst, T factor) {
  using V = Lanes<T>;
  constexpr auto kPolicy = codeletPolicy<T, 16, CodeletForm::Real, Scaled>();
  const V zero(T(0));
  auto zeroFirst = [&](V v) { return V(_mm256_blend_pd(v, zero, 1)); };
  const Octet<T> low = detail::loadPairs(src), high = detail::loadPairs(src + 8);
  const Octet<T> upper = detail::loadReversedPairs(src + 10);
  const Octet<T> lower = detail::loadReversedPairs(src + 2);
  const Octet<T> rows[] = {
      {low.re, zeroFirst(low.im)}, high, {upper.re, zeroFirst(-upper.im)}, {lower.re, -lower.im}};
  sixteenPoint<T, Direction::Inv, kPolicy>(
      [&](int m) { return rows[m]; }, [&](int k2, auto z) { z.re.store(dst + 4 * k2); }, factor);
}

template <class T, bool Scaled>
void inverseFrom(Spectrum layout, int order, const T* src, T* dst, T factor) {
  if constexpr (sizeof(T) == 8)
    if (order >= 4 && layout == Spectrum::CCS)
      return inverseFromSixteenCCS<T, Scaled>(src, dst, factor);
  switch (order) {
    case 0: return inverseFrom<T, 1, Scaled>(layout, src, dst, factor);
    case 1: return inverseFrom<T, 2, Scaled>(layout, src, dst, factor);
    case 2: return inverseFrom<T, 4, Scaled>(layout, src, dst, factor);
    case 3: return inverseFrom<T, 8, Scaled>(layout, src, dst, factor);
    default: return inverseFrom<T, 16, Scaled>(layout, src, dst, factor);
  }
}

template <class T>
MoxStatus checked(const FloatFFTRecord<T>* record, const void* src, const void* dst) {
  if (!record) return moxStatusNullPointer;
  if (record->id != FFTPrecision<T>::kRealId) return moxStatusBadStateId;
  if (!src || !dst) return moxStatusNullPointer;
  return moxStatusOk;
}

// The forward transform above order 4, into Perm order: out of line, so that the short kernels'
// calls pay none of its frame.
template <class T>
[[gnu::noinline]] MoxStatus forwardLong(const T* src, T* dst, const FloatFFTRecord<T>& record,
                                        Mox8u* buffer) {
  const size_t n = size_t{1} << record.order;
  const WorkBuffer work(record.workSize > 0 ? buffer : nullptr, record.workSize);
  if (record.workSize > 0 && !work) return moxStatusAllocFailed;
  RealCall<T>{record, work.data()}.template halfLength<Direction::Fwd>(src, dst, record.scaleFwd);
  const T a = dst[0], b = dst[1];
  dst[0] = a + b;
  dst[1] = a - b;
  ownsFFTRealSplit<T>(dst, n / 2, record.order, record.splitTable.get());
  return moxStatusOk;
}

template <class T>
MoxStatus forward(Spectrum layout, const T* src, T* dst, const FloatFFTRecord<T>* record,
                  Mox8u* buffer) {
  if (const MoxStatus status = checked(record, src, dst)) return status;
  const int order = record->order;
  if (order <= 4) {
    const FFTKernelTable<T>& table = ownsFFTKernelTable_Fwd<T>;
    if (record->scaleFwd)
      table.realScaled[order](src, dst, record->factor);
    else
      table.real[order](src, dst);
  } else if (const MoxStatus status = forwardLong(src, dst, *record, buffer)) {
    return status;
  }
  permTo(layout, dst, size_t{1} << order);
  return moxStatusOk;
}

template <class T>
MoxStatus inverse(Spectrum layout, const T* src, T* dst, const FloatFFTRecord<T>* record,
                  Mox8u* buffer) {
  if (const MoxStatus status = checked(record, src, dst)) return status;
  const int order = record->order;
  const size_t n = size_t{1} << order;
  const bool scaled = record->scaleInv;
  if (order <= 4) {
    const FFTKernelTable<T>& table = ownsFFTKernelTable_Inv<T>;
    if (layout != Spectrum::Perm && scaled)
      inverseFrom<T, true>(layout, order, src, dst, record->factor);
    else if (layout != Spectrum::Perm)
      inverseFrom<T, false>(layout, order, src, dst, T(1));
    else if (scaled)
      table.realScaled[order](src, dst, record->factor);
    else
      table.real[order](src, dst);
    return moxStatusOk;
  }
  const WorkBuffer work(record->workSize > 0 ? buffer : nullptr, record->workSize);
  if (record->workSize > 0 && !work) return moxStatusAllocFailed;
  // The first complex input is (R_0 + R_m, R_0 - R_m); the unsplit step reads the pairs where
  // Perm and CCS both hold them.
  const T* pairs = src;
  T first = src[0], middle = layout == Spectrum::CCS ? src[n] : src[1];
  if (layout == Spectrum::Pack) {
    toPerm(layout, src, dst, n);
    pairs = dst;
    first = dst[0], middle = dst[1];
  }
  // Within the radix driver's orders the unsplit values go to the work buffer, which the driver
  // then leaves alone: it transforms them out of place into dst, one pass over memory fewer than
  // in place. The blocked driver needs the buffer for itself.
  const bool viaWork = order - 1 > 6 && order - 1 <= FFTPrecision<T>::kRadixLimit;
  T* unsplit = viaWork ? work.template data<T>() : dst;
  unsplit[0] = first + middle;
  unsplit[1] = first - middle;
  ownsFFTRealUnsplit<T>(pairs, unsplit, n / 2, order, record->unsplitTable.get());
  RealCall<T>{*record, work.data()}.template halfLength<Direction::Inv>(unsplit, dst, scaled);
  return moxStatusOk;
}

using S32 = MoxsFFTState_R_32f;
using S64 = MoxsFFTState_R_64f;
inline constexpr auto kPerm = Spectrum::Perm, kPack = Spectrum::Pack, kCCS = Spectrum::CCS;

}  // namespace
}  // namespace mox
