// The split complex DFT plans: real and imaginary parts in arrays of their own. The engines are
// those of the interleaved plans; the mixed-radix first pass reads the two arrays and its last
// stage writes them, and all intermediate data lives in the work buffer.
#include <algorithm>

#include "kernels/complex.h"
#include "mox/dft.h"
#include "mox/fft.h"
#include "transform/codelets/codelets.h"
#include "transform/dft/chirp_z.h"
#include "transform/dft/dft_plan.h"
#include "transform/dft/direct.h"

using namespace mox;
using namespace mox::dft_plan;

namespace {

// Maps an element type to the FFT state and the two entry points that transform() calls for it.
// The primary template has no definition, so any type other than the two specialised below fails
// to compile.
template <class T>
struct SplitFft;

template <>
struct SplitFft<Mox32f> {
  using State = MoxsFFTState_C_32f;
  static constexpr auto fwd = moxsFFTFwd_CToC_32f;
  static constexpr auto inv = moxsFFTInv_CToC_32f;
};

template <>
struct SplitFft<Mox64f> {
  using State = MoxsFFTState_C_64f;
  static constexpr auto fwd = moxsFFTFwd_CToC_64f;
  static constexpr auto inv = moxsFFTInv_CToC_64f;
};

// The chirp-z transform of split data: the convolution of the input times the chirp, and its
// products with the chirp into the output arrays as the convolution is finished, read backwards
// from index 1 for the inverse.
template <Direction D, class T>
MoxStatus splitBluestein(const DftRecord<T>& record, const T* srcRe, const T* srcIm, T* dstRe,
                         T* dstIm, DftElement<T>* w) {
  // 32 bytes hold 8 floats or 4 doubles. A block is kLanes complex values, so one Pairs vector
  // covers its interleaved chirp factors.
  constexpr int kLanes = 32 / sizeof(T);
  using V = Vec<T, kLanes>;
  using Pairs = Vec<T, 2 * kLanes>;
  const int n = record.len;
  const T* chirp = reinterpret_cast<const T*>(record.chirp.get());
  auto chirpAt = [chirp](int i) { return deinterleave(Pairs::load(chirp + 2 * i)); };
  // Blocks of kLanes values from index k; the inverse stores product k at n - k from k = 1 on.
  static_assert(dft_engine::kChirpBlock<T> == kLanes);
  // Receives the convolution values at to at + kLanes - 1 as interleaved pairs, the first half in
  // low and the second in high, and still has to multiply them by the chirp.
  auto finish = [=](size_t at, V low, V high) MOX_INLINE_LAMBDA {
    const int k = static_cast<int>(at);
    // Blocks that start at n or later have no place in the output and are dropped.
    if (k >= n) return;
    // A full vector store here would run past the output arrays, so the values go one at a time.
    // With n = 20 and 8 lanes, block 16 writes only j = 0 to 3: to 16..19 forward, to 4, 3, 2, 1
    // for the inverse.
    if (k + kLanes > n) {
      // The last block, partly below n.
      T values[2 * kLanes];
      low.store(values);
      high.store(values + kLanes);
      for (int j = 0; j < kLanes && k + j < n; ++j) {
        const Complex<T> z = Complex<T>{values[2 * j], values[2 * j + 1]} *
                             Complex<T>{chirp[2 * (k + j)], chirp[2 * (k + j) + 1]};
        // Index 0 maps to itself, as n - 0 would lie one past the end.
        const int to = D == Direction::Inv && k + j > 0 ? n - k - j : k + j;
        dstRe[to] = z.re, dstIm[to] = z.im;
      }
      return;
    }
    const Complex<V> z = deinterleave(Pairs{low, high}) * chirpAt(k);
    if constexpr (D == Direction::Fwd) {
      z.re.store(dstRe + k);
      z.im.store(dstIm + k);
    } else if (k > 0) {
      // Products k to k + kLanes - 1 belong at n - k downwards, so the vector is reversed and
      // stored from its lowest index. With n = 20, k = 8 and 8 lanes they fill 12 down to 5, and
      // the store starts at 5. As k + kLanes <= n here, the start is at least 1 and value 0 is
      // never overwritten.
      reverse(z.re).store(dstRe + n - k - kLanes + 1);
      reverse(z.im).store(dstIm + n - k - kLanes + 1);
    } else {
      // Block 0 of the inverse: value 0 stays, the others go to n - 1 down.
      T re[kLanes], im[kLanes];
      // A reversed store of this block would put value 0 at index n, hence the detour through
      // local arrays.
      z.re.store(re);
      z.im.store(im);
      dstRe[0] = re[0], dstIm[0] = im[0];
      for (int j = 1; j < kLanes; ++j) dstRe[n - j] = re[j], dstIm[n - j] = im[j];
    }
  };
  return dft_engine::chirpConvolution(record, n, w, finish,
                                      dft_engine::SplitValues<T>{srcRe, srcIm});
}

template <Direction D, class T>
MoxStatus transform(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, const DftRecord<T>* plan,
                    Mox8u* buffer) {
  using Dft = DftPrecision<T>;
  using Fft = SplitFft<T>;
  // The plan pointer is rounded to a 64-byte boundary before any field is read. The checks then
  // run in a fixed order: a plan of another precision or kind is reported before a null data
  // array.
  const DftRecord<T>* record = moxAlignPtr(plan, 64);
  if (!record) return moxStatusNullPointer;
  if (record->id != kDftId<T, DftKind::Split>) return moxStatusBadStateId;
  if (!srcRe || !srcIm || !dstRe || !dstIm) return moxStatusNullPointer;
  const int n = record->len;
  const bool scaled = D == Direction::Fwd ? record->scaleFwd : record->scaleInv;
  // Lengths up to 16 have a codelet each, at index n - 1. The codelet applies the factor itself
  // and takes no work memory, so this path returns before the buffer is looked at and before the
  // scaling at the end.
  if (n <= 16) {
    const CodeletTable<T>& table =
        D == Direction::Fwd ? ownsDFTCodeletTable_Fwd<T> : ownsDFTCodeletTable_Inv<T>;
    if (scaled)
      table.splitScaled[n - 1](srcRe, srcIm, dstRe, dstIm, record->normFactor);
    else
      table.split[n - 1](srcRe, srcIm, dstRe, dstIm);
    return moxStatusOk;
  }
  const int64_t bytes = record->workBytes;
  // When the plan needs no work bytes, the caller's buffer is ignored and block stays null.
  const WorkBuffer work(bytes > 0 ? buffer : nullptr, bytes > 0 ? bytes : 0);
  if (bytes > 0 && !work) return moxStatusAllocFailed;
  Mox8u* block = bytes > 0 ? work.data() : nullptr;
  if (record->useFFT) {
    // The FFT lets an output array be only its own input array. Outputs that go crosswise into
    // the inputs are computed into the exchanged arrays, which the FFT allows, and then exchanged.
    const bool crosswise = (dstRe == srcIm || dstIm == srcRe) && dstRe != dstIm;
    T* re = crosswise ? dstIm : dstRe;
    T* im = crosswise ? dstRe : dstIm;
    const auto* state = reinterpret_cast<const typename Fft::State*>(record->fftState.get());
    const MoxStatus status = D == Direction::Fwd ? Fft::fwd(srcRe, srcIm, re, im, state, block)
                                                 : Fft::inv(srcRe, srcIm, re, im, state, block);
    // The exchange runs only on success; after an error the outputs are not put in order.
    if (crosswise && status == moxStatusOk) std::swap_ranges(dstRe, dstRe + n, dstIm);
    // This path also skips the scaling below, so any factor has to come from the FFT state itself.
    return status;
  }
  if (record->useMixedRadix) {
    const dft_engine::StageTables<T> stages(*record);
    splitMixedRadixTransform<T, D>(n, stages.tables, srcRe, srcIm, dstRe, dstIm,
                                   reinterpret_cast<T*>(block));
  } else if (record->bluesteinLen) {
    // A failed convolution returns at once, leaving the outputs unscaled.
    if (const MoxStatus status = splitBluestein<D>(*record, srcRe, srcIm, dstRe, dstIm,
                                                   reinterpret_cast<DftElement<T>*>(block)))
      return status;
  } else {
    // Taken when the plan selects none of the other engines; the direction is passed as 1 or -1.
    directTransform(srcRe, srcIm, dstRe, dstIm, 1, n, D == Direction::Fwd ? 1 : -1,
                    record->directTable.get(), reinterpret_cast<Complex<T>*>(block));
  }
  // Only the mixed-radix, chirp-z and direct paths get here, all with unscaled results. The factor
  // is real, so scaling each array on its own scales the complex values.
  if (scaled) {
    Dft::scale(record->normFactor, dstRe, n);
    Dft::scale(record->normFactor, dstIm, n);
  }
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsDFTGetSize_C_32f(int len, int flag, MoxHint hint, int* specSize,
                                        int* initSize, int* bufSize) {
  return getSize<Mox32f, DftKind::Split>(len, flag, hint, specSize, initSize, bufSize);
}
MoxStatus MOX_CALL moxsDFTGetSize_C_64f(int len, int flag, MoxHint hint, int* specSize,
                                        int* initSize, int* bufSize) {
  return getSize<Mox64f, DftKind::Split>(len, flag, hint, specSize, initSize, bufSize);
}

// The kind and precision given here must match those of the later transform call, which compares
// the record's id with the one for its own T and DftKind::Split.
MoxStatus MOX_CALL moxsDFTInit_C_32f(int len, int flag, MoxHint hint, Mox8u* spec, Mox8u* init) {
  return initPlan<Mox32f, DftKind::Split>(len, flag, hint, spec, init);
}
MoxStatus MOX_CALL moxsDFTInit_C_64f(int len, int flag, MoxHint hint, Mox8u* spec, Mox8u* init) {
  return initPlan<Mox64f, DftKind::Split>(len, flag, hint, spec, init);
}

MoxStatus MOX_CALL moxsDFTInitAlloc_C_32f(MoxsDFTState_C_32f** state, int len, int flag,
                                          MoxHint hint) {
  return initAlloc<DftKind::Split>(state, len, flag, hint);
}
MoxStatus MOX_CALL moxsDFTInitAlloc_C_64f(MoxsDFTState_C_64f** state, int len, int flag,
                                          MoxHint hint) {
  return initAlloc<DftKind::Split>(state, len, flag, hint);
}

MoxStatus MOX_CALL moxsDFTFree_C_32f(MoxsDFTState_C_32f* state) {
  return release<DftKind::Split>(state);
}
MoxStatus MOX_CALL moxsDFTFree_C_64f(MoxsDFTState_C_64f* state) {
  return release<DftKind::Split>(state);
}

MoxStatus MOX_CALL moxsDFTGetBufSize_C_32f(const MoxsDFTState_C_32f* state, int* size) {
  return bufferSize<DftKind::Split>(state, size);
}
MoxStatus MOX_CALL moxsDFTGetBufSize_C_64f(const MoxsDFTState_C_64f* state, int* size) {
  return bufferSize<DftKind::Split>(state, size);
}

// T is deduced from the data and state pointers together, so mixing precisions does not compile.
MoxStatus MOX_CALL moxsDFTFwd_CToC_32f(const Mox32f* srcRe, const Mox32f* srcIm, Mox32f* dstRe,
                                       Mox32f* dstIm, const MoxsDFTState_C_32f* state,
                                       Mox8u* buffer) {
  return transform<Direction::Fwd>(srcRe, srcIm, dstRe, dstIm, state, buffer);
}
MoxStatus MOX_CALL moxsDFTInv_CToC_32f(const Mox32f* srcRe, const Mox32f* srcIm, Mox32f* dstRe,
                                       Mox32f* dstIm, const MoxsDFTState_C_32f* state,
                                       Mox8u* buffer) {
  return transform<Direction::Inv>(srcRe, srcIm, dstRe, dstIm, state, buffer);
}
MoxStatus MOX_CALL moxsDFTFwd_CToC_64f(const Mox64f* srcRe, const Mox64f* srcIm, Mox64f* dstRe,
                                       Mox64f* dstIm, const MoxsDFTState_C_64f* state,
                                       Mox8u* buffer) {
  return transform<Direction::Fwd>(srcRe, srcIm, dstRe, dstIm, state, buffer);
}
MoxStatus MOX_CALL moxsDFTInv_CToC_64f(const Mox64f* srcRe, const Mox64f* srcIm, Mox64f* dstRe,
                                       Mox64f* dstIm, const MoxsDFTState_C_64f* state,
                                       Mox8u* buffer) {
  return transform<Direction::Inv>(srcRe, srcIm, dstRe, dstIm, state, buffer);
}
