// The building of DFT plans, shared by the interleaved, split, real and out-of-order plans of both
// precisions:
// the choice of algorithm, the sizes of GetSize and the carving of Init and InitAlloc, and the
// engines that run a planned complex transform on interleaved data.
#pragma once

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

#include "frame/block.h"
#include "mox/basics.h"
#include "mox/complex.h"
#include "mox/dft.h"
#include "mox/fft.h"
#include "mox/multiply.h"
#include "transform/dft/dft_record.h"
#include "transform/dft/mixed_radix.h"
#include "transform/dft/out_of_order.h"
#include "transform/dft/real_mixed_radix.h"
#include "transform/dft/real_recombination.h"
#include "transform/dft/roots.h"
#include "transform/dft/short_mixed_radix.h"

struct MoxsDFTState_C_32fc : mox::DftRecord<Mox32f> {};
struct MoxsDFTState_C_32f : mox::DftRecord<Mox32f> {};
struct MoxsDFTState_R_32f : mox::DftRecord<Mox32f> {};
struct MoxsDFTState_C_64fc : mox::DftRecord<Mox64f> {};
struct MoxsDFTState_C_64f : mox::DftRecord<Mox64f> {};
struct MoxsDFTState_R_64f : mox::DftRecord<Mox64f> {};
struct MoxsDFTOutOrdState_C_32fc : mox::DftRecord<Mox32f> {};
struct MoxsDFTOutOrdState_C_64fc : mox::DftRecord<Mox64f> {};

namespace mox {

// The kinds of plan of one precision. Out-of-order plans are interleaved ones that take the
// out-of-order factorisation from the threshold of their precision on and leave the spectrum in
// stage order.
enum class DftKind { Interleaved, Split, Real, OutOfOrder };

// What sets the precisions apart: the direct limit, the nested complex plan and vector functions.
template <class T>
struct DftPrecision;

template <>
struct DftPrecision<Mox32f> {
  using Element = Mox32fc;
  using ComplexState = MoxsDFTState_C_32fc;
  static constexpr Mox32s kFirstId = 13;
  static constexpr Precision kPrecision = Precision::Single;
  static constexpr auto dftFwd = moxsDFTFwd_CToC_32fc;
  static constexpr auto dftInv = moxsDFTInv_CToC_32fc;
  static constexpr auto mul = moxsMul_32fc;
  static constexpr auto mulInPlace = moxsMul_32fc_I;
  static constexpr auto zero = moxsZero_32fc;
  static constexpr auto conj = moxsConj_32fc;
  static constexpr auto scale = moxsMulC_32f_I;
};

template <>
struct DftPrecision<Mox64f> {
  using Element = Mox64fc;
  using ComplexState = MoxsDFTState_C_64fc;
  static constexpr Mox32s kFirstId = 16;
  static constexpr Precision kPrecision = Precision::Double;
  static constexpr auto dftFwd = moxsDFTFwd_CToC_64fc;
  static constexpr auto dftInv = moxsDFTInv_CToC_64fc;
  static constexpr auto mul = moxsMul_64fc;
  static constexpr auto mulInPlace = moxsMul_64fc_I;
  static constexpr auto zero = moxsZero_64fc;
  static constexpr auto conj = moxsConj_64fc;
  static constexpr auto scale = moxsMulC_64f_I;
};

// The FFT that serves the powers of two of each kind.
template <class T, DftKind K>
struct DftFft;

#define MOX_DFT_FFT(Type, Kind, Suffix)                         \
  template <>                                                   \
  struct DftFft<Type, DftKind::Kind> {                          \
    using State = MoxsFFTState_##Suffix;                        \
    static constexpr auto size = moxsFFTGetSize_##Suffix;       \
    static constexpr auto init = moxsFFTInit_##Suffix;          \
    static constexpr auto bufSize = moxsFFTGetBufSize_##Suffix; \
  };
MOX_DFT_FFT(Mox32f, Interleaved, C_32fc)
MOX_DFT_FFT(Mox32f, Split, C_32f)
MOX_DFT_FFT(Mox32f, Real, R_32f)
MOX_DFT_FFT(Mox32f, OutOfOrder, C_32fc)
MOX_DFT_FFT(Mox64f, Interleaved, C_64fc)
MOX_DFT_FFT(Mox64f, Split, C_64f)
MOX_DFT_FFT(Mox64f, Real, R_64f)
MOX_DFT_FFT(Mox64f, OutOfOrder, C_64fc)
#undef MOX_DFT_FFT

// The identifier of a plan: 13, 14, 15 for the interleaved, split and real 32f plans, 16 to 18
// for 64f; the out-of-order plans have their own.
template <class T, DftKind K>
constexpr Mox32s kDftId = K == DftKind::OutOfOrder
                              ? (sizeof(T) == 4 ? 0x434D414A : 0x434D414B)
                              : DftPrecision<T>::kFirstId + static_cast<int>(K);

template <class T>
using DftElement = typename DftPrecision<T>::Element;

namespace dft_plan {

inline int64_t roundTo64(int64_t bytes) { return roundUp(bytes, 64); }

// Writes the scaling words of the flag, or returns false for a flag that is none of the four.
template <class T>
bool applyFlag(DftRecord<T>& record, int n, int flag) {
  switch (flag) {
    case moxFFTScaleFwd:
    case moxFFTScaleInv:
      record.scaleFwd = flag == moxFFTScaleFwd;
      record.scaleInv = flag == moxFFTScaleInv;
      record.normFactor = T(1) / static_cast<T>(n);
      return true;
    case moxFFTScaleSqrt:
      record.scaleFwd = record.scaleInv = 1;
      record.normFactor = static_cast<T>(1.0 / std::sqrt(static_cast<double>(n)));
      return true;
    case moxFFTScaleNone: return true;
    default: return false;
  }
}

// The convolution length of a Bluestein plan of length n: the first of the tabled lengths of
// radices 2, 3 and 5 that holds 2n - 1 values, beyond them a power of two.
inline int64_t bluesteinLength(int n) {
  static constexpr int kLengths[] = {
      128,  144,  160,  192,  200,  256,  288,  320,  384,  400,  512,  576,  640,  768,  800, 1024,
      1152, 1280, 1536, 1600, 2048, 2304, 2560, 3072, 3200, 4096, 4608, 5120, 6144, 6400, 8192};
  const int64_t least = 2 * int64_t{n} - 1;
  for (int m : kLengths)
    if (m >= least) return m;
  return std::bit_ceil(static_cast<uint64_t>(least));
}

struct PlanSizes {
  int64_t spec = 0, init = 0, work = 0;
};

template <class T, DftKind K>
MoxStatus planSizes(int n, int flag, int hint, PlanSizes& sizes);
template <class T, DftKind K>
MoxStatus initPlan(int n, int flag, int hint, Mox8u* memory, Mox8u* initBuffer);

// Entries of a recombination table of an even real length n, and the bytes that it takes.
inline int64_t realTableCount(int n) { return (int64_t{n} + 3) / 4; }
template <class T>
int64_t realTableBytes(int n) {
  return sizeof(T) == 4 ? 8 * realTableCount(n) : 16 * realTableCount(n) + 16;
}

// The recombination tables of an even real length n from its n roots: forward entries
// (cos / 2, 1/2 - sin / 2) and inverse entries the roots, of pair k = e + 1, in order; 64f tables
// fill their spare entry too when the count is odd.
template <class T>
void fillRealTables(int n, const Complex<T>* roots, T* forward, T* inverse) {
  const int64_t count = realTableCount(n);
  const int64_t entries = sizeof(T) == 4 ? count : (count + 1) / 2 * 2;
  for (int64_t e = 0; e < entries; ++e) {
    const Complex<T> w = roots[(e + 1) % n];
    real_recombination::setEntry(forward, e, w.re * T(0.5),
                                 static_cast<T>(0.5 + 0.5 * static_cast<double>(w.im)));
    real_recombination::setEntry(inverse, e, w.re, w.im);
  }
}

// Lays a plan of length n out over two layouts, or only counts it: the record is in place with
// its header and flag, `plan` stands at its end and `init` at the init buffer. Layouts that carve
// are filled; layouts that count give GetSize its sums, and `work` the work-buffer sum.
template <class T, DftKind K>
MoxStatus layOut(DftRecord<T>& record, int flag, Layout& plan, Layout& init, int64_t& work) {
  using Dft = DftPrecision<T>;
  using Fft = DftFft<T, K>;
  using C = Complex<T>;
  const int n = record.len;
  const bool fill = plan.carves();
  MixedRadixShape shape{};
  bool half = false;
  const DftPath path = K == DftKind::Real         ? realDftPath(n, Dft::kPrecision, shape, half)
                       : K == DftKind::OutOfOrder ? outOfOrderDftPath(n, Dft::kPrecision, shape)
                                                  : complexDftPath(n, Dft::kPrecision, shape);
  const bool oddReal = K == DftKind::Real && !half;
  if (path == DftPath::Codelet && !half) return moxStatusOk;
  if (path == DftPath::Fft) {
    const int order = std::countr_zero(static_cast<unsigned>(n));
    record.useFFT = 1;
    if (!fill) {
      int spec, initSize, buffer;
      if (const MoxStatus status =
              Fft::size(order, flag, MoxHint(record.hint), &spec, &initSize, &buffer))
        return status;
      plan.take<Mox8u>(spec, 64);
      init.take<Mox8u>(initSize, 64);
      work += roundTo64(buffer);
      return moxStatusOk;
    }
    typename Fft::State* state;
    if (const MoxStatus status = Fft::init(&state, order, flag, MoxHint(record.hint),
                                           plan.take<Mox8u>(0, 64), init.take<Mox8u>(0, 64)))
      return status;
    record.fftState = reinterpret_cast<Mox8u*>(state);
    int bytes = 0;
    Fft::bufSize(state, &bytes);
    record.workBytes = bytes;
    return moxStatusOk;
  }
  if (path == DftPath::TooLong) return moxStatusBadLength;
  // L, the length of the complex part: n, or half of an even real n, which reads every second
  // root.
  const int length = half ? n / 2 : n;
  const int rootStep = half ? 2 : 1;
  constexpr int64_t kElement = sizeof(C);
  // An r-point table: r roots, then 2r indices.
  constexpr int64_t kPointBytes = kElement + 8;
  C* roots = init.take<C>(n, 64);
  if (fill) fillRootTable(n, roots);
  if (half) {
    T* forward = plan.take<T>(0, 64);
    plan.skip(realTableBytes<T>(n));
    T* inverse = plan.take<T>(0, 64);
    plan.skip(realTableBytes<T>(n));
    if (fill) {
      fillRealTables(n, roots, forward, inverse);
      record.realFwdTable = forward;
      record.realInvTable = inverse;
    }
    if (path == DftPath::Codelet) return moxStatusOk;
  }

  if (path == DftPath::MixedRadix) {
    record.useMixedRadix = 1;
    record.realMixedRadix = oddReal;
    const int last = shape.stageCount - 1;
    record.lastStage = last;
    T* twiddles[kMaxStages] = {};
    C* generic[kMaxStages + 1] = {};
    C* shared = nullptr;
    int sharedRadix = 1;  // one table serves the stages of one generic radix
    auto pointTable = [&](int r) {
      if (r != sharedRadix) shared = plan.take<C>(0, 64), plan.skip(r * kPointBytes);
      sharedRadix = r;
      return shared;
    };
    for (int k = 0; k <= last; ++k) {
      const StageShape& s = shape.stages[k];
      if (isGenericRadix(s.radix)) generic[k] = pointTable(s.radix);
      if (k == last && isGenericRadix(shape.firstPassLen))
        generic[last + 1] = pointTable(shape.firstPassLen);
      twiddles[k] = plan.take<T>(2 * int64_t{s.subLen} * s.radix, 64);
    }
    // Out-of-order stages read no offsets.
    Mox32u* offsets =
        shape.outOfOrder ? nullptr : plan.take<Mox32u>(firstPassOffsetCount(shape), 64);
    const int64_t bytes = mixedRadixWorkBytes(length, Dft::kPrecision, shape);
    record.workBytes = static_cast<Mox32s>(bytes);
    work += roundTo64(bytes);
    if (!fill) return moxStatusOk;
    if (oddReal) {
      for (int k = 0; k <= last; ++k) {
        const StageShape& s = shape.stages[k];
        fillRealStageTwiddles(s.radix, s.subLen, s.stride, roots, n, twiddles[k]);
        if (isGenericRadix(s.radix)) fillPointTable(s.radix, roots, n, generic[k]);
      }
      if (isGenericRadix(shape.firstPassLen))
        fillPointTable(shape.firstPassLen, roots, n, generic[last + 1]);
      fillFirstPassOffsets(shape, offsets);
    } else if (shape.outOfOrder) {
      fillOutOfOrderTables(shape, roots, n, twiddles, generic);
    } else {
      fillMixedRadixTables(shape, roots, n, rootStep, twiddles, generic, offsets);
    }
    for (int k = 0; k <= last + 1; ++k) {
      DftStageRecord<T>& stage = record.stages[k];
      stage.radix = k <= last ? shape.stages[k].radix : shape.firstPassLen;
      if (k <= last) {
        stage.subLen = shape.stages[k].subLen;
        stage.stride = shape.stages[k].stride;
        stage.blocks = shape.stages[k].blocks;
        stage.twiddles = twiddles[k];
      }
      stage.genericTable = generic[k];
    }
    record.firstPassOffsets = offsets;
    // The short plans in crossed quads read their factors so, those of the interleaved and
    // out-of-order records and of the half length of the even real ones, which all take the
    // short plan of their length; the split and odd real records keep the general layout, which
    // their drivers read.
    if (K != DftKind::Split && !oddReal && !shape.outOfOrder &&
        dft_engine::inCrossedQuads(length, Dft::kPrecision))
      dft_engine::crossQuads(record);
    return moxStatusOk;
  }

  if (path == DftPath::Direct) {
    C* table = plan.take<C>(0, 64);
    plan.skip(length * kPointBytes);
    const int64_t bytes = oddReal ? length * int64_t{sizeof(T)} : length * kElement;
    record.workBytes = static_cast<Mox32s>(bytes + 64);
    work += roundTo64(bytes);
    if (fill) {
      fillPointTable(length, roots, n, table);
      record.directTable = table;
    }
    return moxStatusOk;
  }

  // Bluestein: a cyclic convolution of length m through a nested plan.
  const int64_t m = bluesteinLength(length);
  C* chirp = plan.take<C>(length, 64);
  C* spectrum = plan.take<C>(m, 64);
  PlanSizes nested;
  if (const MoxStatus status = planSizes<T, DftKind::Interleaved>(
          static_cast<int>(m), moxFFTScaleNone, moxHintNone, nested))
    return status;
  Mox8u* nestedMemory = plan.take<Mox8u>(nested.spec, 64);
  const int64_t convolution = roundTo64(nested.work) + m * kElement + 64;
  if (!fill) {
    // The reserve of the init buffer: a term for the 2L roots, the nested plan's init buffer and
    // the convolution's work, which also holds the 2L roots.
    init.take<Mox8u>(2 * int64_t{length}, 64);
    init.take<Mox8u>(nested.init, 64);
    init.take<Mox8u>(convolution, 64);
    work = roundTo64(nested.work) + roundTo64(convolution);
    return moxStatusOk;
  }
  record.bluesteinLen = static_cast<Mox32s>(m);
  // The 2L roots: those of the plan when L is half of n.
  C* doubled = half ? roots : init.take<C>(2 * int64_t{length}, 64);
  Mox8u* nestedInit = init.take<Mox8u>(0, 64);
  if (!half) fillRootTable(2 * length, doubled);
  // chirp[j] = exp(-pi i j^2 / L) = root j^2 mod 2L of the 2L roots, the index carried by 2j + 1.
  for (int j = 0, index = 0; j < length; ++j) {
    chirp[j] = doubled[index];
    index += 2 * j + 1;
    if (index >= 2 * length) index -= 2 * length;
  }
  // The wrapped conjugate chirp b, then its spectrum divided by m.
  auto* b = reinterpret_cast<DftElement<T>*>(spectrum);
  Dft::conj(reinterpret_cast<const DftElement<T>*>(chirp), b, length);
  for (int64_t j = length; j < m; ++j) spectrum[j] = C{0, 0};
  for (int j = 1; j < length; ++j) spectrum[m - j] = spectrum[j];
  if (const MoxStatus status = initPlan<T, DftKind::Interleaved>(
          static_cast<int>(m), moxFFTScaleNone, moxHintNone, nestedMemory, nestedInit))
    return status;
  auto* inner = reinterpret_cast<DftRecord<T>*>(nestedMemory);
  const auto* nestedState = static_cast<const typename Dft::ComplexState*>(inner);
  if (const MoxStatus status = Dft::dftFwd(b, b, nestedState, nestedInit)) return status;
  Dft::scale(T(1) / static_cast<T>(m), reinterpret_cast<T*>(spectrum), static_cast<int>(2 * m));
  record.chirp = chirp;
  record.chirpSpectrum = spectrum;
  record.bluesteinState = inner;
  record.workBytes = static_cast<Mox32s>(inner->workBytes + m * kElement + 64);
  return moxStatusOk;
}

// A cleared record with its identifier, length, hint and scaling, or false for a bad flag. An
// out-of-order plan marks the lengths that take the out-of-order factorisation.
template <class T, DftKind K>
bool startRecord(DftRecord<T>& record, int n, int flag, int hint) {
  std::memset(static_cast<void*>(&record), 0, sizeof record);
  record.id = kDftId<T, K>;
  record.outOfOrder =
      K == DftKind::OutOfOrder && usesOutOfOrderRule(n, DftPrecision<T>::kPrecision);
  record.len = n;
  record.hint = hint;
  return applyFlag(record, n, flag);
}

// The three sizes of GetSize, each with the 64 bytes of aligning the caller's pointer; on an
// error the record's alone.
template <class T, DftKind K>
MoxStatus planSizes(int n, int flag, int hint, PlanSizes& sizes) {
  sizes = PlanSizes{640};
  if (n < 1) return moxStatusBadLength;
  DftRecord<T> record;
  MoxStatus status =
      startRecord<T, K>(record, n, flag, hint) ? moxStatusOk : moxStatusBadScalingFlag;
  Layout plan, init;
  plan.take<DftRecord<T>>(1, 64);
  int64_t work = 0;
  if (!status) status = layOut<T, K>(record, flag, plan, init, work);
  PlanSizes found{roundTo64(plan.size()), roundTo64(init.size()), work};
  for (int64_t* size : {&found.spec, &found.init, &found.work})
    if (*size > 0) *size += 64;
  // Sizes that an int cannot report refuse the length.
  if (!status && std::max({found.spec, found.init, found.work}) > INT_MAX)
    status = moxStatusBadLength;
  sizes = status ? PlanSizes{640} : found;
  return status;
}

template <class T, DftKind K>
MoxStatus initPlan(int n, int flag, int hint, Mox8u* memory, Mox8u* initBuffer) {
  if (!memory) return moxStatusNullPointer;
  if (n < 1) return moxStatusBadLength;
  auto* record = moxAlignPtr(reinterpret_cast<DftRecord<T>*>(memory), 64);
  if (!startRecord<T, K>(*record, n, flag, hint)) {
    record->id = 0;
    return moxStatusBadScalingFlag;
  }
  if (n > 16 && !std::has_single_bit(static_cast<unsigned>(n))) {
    // Decide before the init buffer is touched: lengths too long, or with sizes beyond an int.
    PlanSizes sizes;
    if (const MoxStatus status = planSizes<T, K>(n, flag, hint, sizes)) {
      record->id = 0;
      return status;
    }
    if (!initBuffer) {
      record->id = 0;
      return moxStatusNullPointer;
    }
  }
  Layout plan(record), init(initBuffer);
  plan.take<DftRecord<T>>(1, 64);
  int64_t work = 0;
  const MoxStatus status = layOut<T, K>(*record, flag, plan, init, work);
  if (status) record->id = 0;
  return status;
}

template <class T, DftKind K>
MoxStatus getSize(int n, int flag, int hint, int* specSize, int* initSize, int* bufSize) {
  if (!specSize || !initSize || !bufSize) return moxStatusNullPointer;
  // A length below 1 leaves the cells as they were; every later error writes them.
  if (n < 1) return moxStatusBadLength;
  PlanSizes sizes;
  const MoxStatus status = planSizes<T, K>(n, flag, hint, sizes);
  *specSize = static_cast<int>(sizes.spec);
  *initSize = static_cast<int>(sizes.init);
  *bufSize = static_cast<int>(sizes.work);
  return status;
}

template <DftKind K, class State, class T = decltype(State::normFactor)>
MoxStatus initAlloc(State** state, int n, int flag, int hint) {
  if (!state) return moxStatusNullPointer;
  if (n < 1) return moxStatusBadLength;
  PlanSizes sizes;
  const MoxStatus status = planSizes<T, K>(n, flag, hint, sizes);
  Block<> memory(sizes.spec);
  if (!memory) return moxStatusAllocFailed;
  if (status) return status;
  Block<> init(sizes.init);
  if (sizes.init > 0 && !init) return moxStatusAllocFailed;
  if (const MoxStatus built = initPlan<T, K>(n, flag, hint, memory.data(), init.data()))
    return built;
  *state = reinterpret_cast<State*>(memory.release());
  return moxStatusOk;
}

template <DftKind K, class State, class T = decltype(State::normFactor)>
MoxStatus release(State* state) {
  if (!state) return moxStatusNullPointer;
  if (state->id != kDftId<T, K>) return moxStatusBadStateId;
  state->id = 0;
  moxFree(state);
  return moxStatusOk;
}

template <DftKind K, class State, class T = decltype(State::normFactor)>
MoxStatus bufferSize(const State* state, int* size) {
  // Out-of-order plans come from InitAlloc alone and are used as given.
  const auto* record = K == DftKind::OutOfOrder ? state : moxAlignPtr(state, 64);
  if (!size || !record) return moxStatusNullPointer;
  if (record->id != kDftId<T, K>) return moxStatusBadStateId;
  *size = record->workBytes;
  return moxStatusOk;
}

}  // namespace dft_plan

// The engines of a planned complex transform of length n (the record's, or half of an even real
// one) on interleaved data.
namespace dft_engine {

// The stage shape and tables of a mixed-radix record.
template <class T>
struct StageTables {
  MixedRadixShape shape;
  const T* twiddles[kMaxStages];
  const Complex<T>* generic[kMaxStages + 1];
  MixedRadixTables<T> tables;

  explicit StageTables(const DftRecord<T>& record)
      : tables{&shape, twiddles, generic, record.firstPassOffsets} {
    shape.genericScratch = 0;
    shape.outOfOrder = record.outOfOrder != 0;
    shape.stageCount = record.lastStage + 1;
    shape.firstPassLen = record.stages[shape.stageCount].radix;
    for (int k = 0; k <= shape.stageCount; ++k) {
      const DftStageRecord<T>& stage = record.stages[k];
      if (k < shape.stageCount) {
        shape.stages[k] = {stage.radix, stage.subLen, stage.stride, stage.blocks};
        twiddles[k] = stage.twiddles;
      }
      generic[k] = stage.genericTable;
    }
  }
  StageTables(const StageTables&) = delete;
};

// The mixed-radix transform of the record's stages, by the general driver; out of order, the
// work buffer is the generic radices' scratch alone. Kept out of line, so that the short plans
// reach theirs without its frame.
template <Direction D, class T>
[[gnu::noinline]] void generalMixedRadix(const DftRecord<T>& record, int n, const T* src, T* dst,
                                         T* work) {
  const StageTables<T> stages(record);
  if (record.outOfOrder) {
    const MixedRadixShape& shape = stages.shape;
    const OutOfOrderStages<T> plan{
        n, shape.stageCount, shape.firstPassLen, shape.stages, stages.twiddles, stages.generic};
    outOfOrderTransform<D>(plan, src, dst, work);
    return;
  }
  mixedRadixTransform<T, D>(n, stages.tables, src, dst, work);
}

// The mixed-radix transform of the record's stages: a short plan, or the general driver.
template <Direction D, class T>
void mixedRadix(const DftRecord<T>& record, int n, const T* src, T* dst, T* work) {
  if (shortMixedRadix<D>(record, n, src, dst, work)) return;
  generalMixedRadix<D>(record, n, src, dst, work);
}

}  // namespace dft_engine

}  // namespace mox
