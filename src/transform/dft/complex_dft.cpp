#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "frame/block.h"
#include "mox/complex.h"
#include "mox/dft.h"
#include "mox/fft.h"
#include "mox/multiply.h"
#include "transform/codelets/codelets.h"
#include "transform/dft/complex_plan.h"
#include "transform/dft/dft_record.h"
#include "transform/dft/direct.h"
#include "transform/dft/mixed_radix.h"
#include "transform/dft/out_of_order.h"
#include "transform/dft/roots.h"

struct MoxsDFTState_C_32fc : mox::DftRecord<Mox32f> {};
struct MoxsDFTState_C_64fc : mox::DftRecord<Mox64f> {};

using namespace mox;

namespace {

// What sets the two precisions apart: identifier, direct limit and the FFT and vector functions.
template <class T>
struct ComplexDft;

template <>
struct ComplexDft<Mox32f> {
  using Element = Mox32fc;
  using FFTState = MoxsFFTState_C_32fc;
  static constexpr Mox32s kId = 13;
  static constexpr Precision kPrecision = Precision::Single;
  static constexpr auto fftSize = moxsFFTGetSize_C_32fc;
  static constexpr auto fftInit = moxsFFTInit_C_32fc;
  static constexpr auto fftBufSize = moxsFFTGetBufSize_C_32fc;
  static constexpr auto fftFwd = moxsFFTFwd_CToC_32fc;
  static constexpr auto fftInv = moxsFFTInv_CToC_32fc;
  static constexpr auto mul = moxsMul_32fc;
  static constexpr auto mulInPlace = moxsMul_32fc_I;
  static constexpr auto conj = moxsConj_32fc;
  static constexpr auto scale = moxsMulC_32f_I;
};

template <>
struct ComplexDft<Mox64f> {
  using Element = Mox64fc;
  using FFTState = MoxsFFTState_C_64fc;
  static constexpr Mox32s kId = 16;
  static constexpr Precision kPrecision = Precision::Double;
  static constexpr auto fftSize = moxsFFTGetSize_C_64fc;
  static constexpr auto fftInit = moxsFFTInit_C_64fc;
  static constexpr auto fftBufSize = moxsFFTGetBufSize_C_64fc;
  static constexpr auto fftFwd = moxsFFTFwd_CToC_64fc;
  static constexpr auto fftInv = moxsFFTInv_CToC_64fc;
  static constexpr auto mul = moxsMul_64fc;
  static constexpr auto mulInPlace = moxsMul_64fc_I;
  static constexpr auto conj = moxsConj_64fc;
  static constexpr auto scale = moxsMulC_64f_I;
};

template <class T>
using Element = typename ComplexDft<T>::Element;

int64_t roundTo64(int64_t bytes) { return roundUp(bytes, 64); }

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
int64_t bluesteinLength(int n) {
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

template <class T>
MoxStatus planSizes(int n, int flag, int hint, PlanSizes& sizes,
                    PlanKind kind = PlanKind::Ordinary);
template <class T>
MoxStatus initPlan(int n, int flag, int hint, Mox8u* memory, Mox8u* initBuffer,
                   PlanKind kind = PlanKind::Ordinary);
template <Direction D, class T>
MoxStatus transform(const Element<T>* src, Element<T>* dst, const DftRecord<T>* plan,
                    Mox8u* buffer);

// Lays a plan of length n out over two layouts, or only counts it: the record is in place with
// its header and flag, `plan` stands at its end and `init` at the init buffer. Layouts that carve
// are filled; layouts that count give GetSize its sums, and `work` the work-buffer sum.
template <class T>
MoxStatus layOut(DftRecord<T>& record, int flag, Layout& plan, Layout& init, int64_t& work) {
  using Dft = ComplexDft<T>;
  using C = Complex<T>;
  const int n = record.len;
  const bool fill = plan.carves();
  MixedRadixShape shape;
  const DftPath path = record.outOfOrder ? outOfOrderDftPath(n, Dft::kPrecision, shape)
                                         : complexDftPath(n, Dft::kPrecision, shape);
  if (path == DftPath::Codelet) return moxStatusOk;
  if (path == DftPath::Fft) {
    const int order = std::countr_zero(static_cast<unsigned>(n));
    record.useFFT = 1;
    if (!fill) {
      int spec, initSize, buffer;
      if (const MoxStatus status =
              Dft::fftSize(order, flag, MoxHint(record.hint), &spec, &initSize, &buffer))
        return status;
      plan.take<Mox8u>(spec, 64);
      init.take<Mox8u>(initSize, 64);
      work += roundTo64(buffer);
      return moxStatusOk;
    }
    typename Dft::FFTState* state;
    if (const MoxStatus status = Dft::fftInit(&state, order, flag, MoxHint(record.hint),
                                              plan.take<Mox8u>(0, 64), init.take<Mox8u>(0, 64)))
      return status;
    record.fftState = reinterpret_cast<Mox8u*>(state);
    int bytes = 0;
    Dft::fftBufSize(state, &bytes);
    record.workBytes = bytes;
    return moxStatusOk;
  }
  if (path == DftPath::TooLong) return moxStatusBadLength;
  constexpr int64_t kElement = sizeof(C);
  // An r-point table: r roots, then 2r indices.
  constexpr int64_t kPointBytes = kElement + 8;
  C* roots = init.take<C>(n, 64);
  if (fill) fillRootTable(n, roots);

  if (path == DftPath::MixedRadix) {
    record.useMixedRadix = 1;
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
    const int64_t bytes = mixedRadixWorkBytes(n, Dft::kPrecision, shape);
    record.workBytes = static_cast<Mox32s>(bytes);
    work += roundTo64(bytes);
    if (!fill) return moxStatusOk;
    if (shape.outOfOrder)
      fillOutOfOrderTables(shape, roots, n, twiddles, generic);
    else
      fillMixedRadixTables(shape, roots, n, 1, twiddles, generic, offsets);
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
    return moxStatusOk;
  }

  if (path == DftPath::Direct) {
    C* table = plan.take<C>(0, 64);
    plan.skip(n * kPointBytes);
    record.workBytes = static_cast<Mox32s>(n * kElement + 64);
    work += roundTo64(n * kElement);
    if (fill) {
      fillPointTable(n, roots, n, table);
      record.directTable = table;
    }
    return moxStatusOk;
  }

  // Bluestein: a cyclic convolution of length m through a nested plan.
  const int64_t m = bluesteinLength(n);
  C* chirp = plan.take<C>(n, 64);
  C* spectrum = plan.take<C>(m, 64);
  PlanSizes nested;
  if (const MoxStatus status =
          planSizes<T>(static_cast<int>(m), moxFFTScaleNone, moxHintNone, nested))
    return status;
  Mox8u* nestedMemory = plan.take<Mox8u>(nested.spec, 64);
  const int64_t convolution = roundTo64(nested.work) + m * kElement + 64;
  if (!fill) {
    // The reserve of the init buffer: a term for the 2n roots, the nested plan's init buffer and
    // the convolution's work, which also holds the 2n roots.
    init.take<Mox8u>(2 * int64_t{n}, 64);
    init.take<Mox8u>(nested.init, 64);
    init.take<Mox8u>(convolution, 64);
    work = roundTo64(nested.work) + roundTo64(convolution);
    return moxStatusOk;
  }
  record.bluesteinLen = static_cast<Mox32s>(m);
  C* doubled = init.take<C>(2 * int64_t{n}, 64);
  Mox8u* nestedInit = init.take<Mox8u>(0, 64);
  fillRootTable(2 * n, doubled);
  // chirp[j] = exp(-pi i j^2 / n) = root j^2 mod 2n of the 2n roots, the index carried by 2j + 1.
  for (int j = 0, index = 0; j < n; ++j) {
    chirp[j] = doubled[index];
    index += 2 * j + 1;
    if (index >= 2 * n) index -= 2 * n;
  }
  // The wrapped conjugate chirp b, then its spectrum divided by m.
  auto* b = reinterpret_cast<Element<T>*>(spectrum);
  Dft::conj(reinterpret_cast<const Element<T>*>(chirp), b, n);
  for (int64_t j = n; j < m; ++j) spectrum[j] = C{0, 0};
  for (int j = 1; j < n; ++j) spectrum[m - j] = spectrum[j];
  if (const MoxStatus status =
          initPlan<T>(static_cast<int>(m), moxFFTScaleNone, moxHintNone, nestedMemory, nestedInit))
    return status;
  auto* inner = reinterpret_cast<DftRecord<T>*>(nestedMemory);
  if (const MoxStatus status = transform<Direction::Fwd, T>(b, b, inner, nestedInit)) return status;
  Dft::scale(T(1) / static_cast<T>(m), reinterpret_cast<T*>(spectrum), static_cast<int>(2 * m));
  record.chirp = chirp;
  record.chirpSpectrum = spectrum;
  record.bluesteinState = inner;
  record.workBytes = static_cast<Mox32s>(inner->workBytes + m * kElement + 64);
  return moxStatusOk;
}

// A cleared record with its identifier, length, hint and scaling, or false for a bad flag. An
// out-of-order plan marks the lengths that take the out-of-order factorisation.
template <class T>
bool startRecord(DftRecord<T>& record, int n, int flag, int hint, PlanKind kind) {
  std::memset(static_cast<void*>(&record), 0, sizeof record);
  const bool outOfOrder = kind == PlanKind::OutOfOrder;
  record.id = outOfOrder ? kOutOfOrderId<T> : ComplexDft<T>::kId;
  record.outOfOrder = outOfOrder && usesOutOfOrderRule(n, ComplexDft<T>::kPrecision);
  record.len = n;
  record.hint = hint;
  return applyFlag(record, n, flag);
}

// The three sizes of GetSize, each with the 64 bytes of aligning the caller's pointer; on an
// error the record's alone.
template <class T>
MoxStatus planSizes(int n, int flag, int hint, PlanSizes& sizes, PlanKind kind) {
  sizes = PlanSizes{640};
  if (n < 1) return moxStatusBadLength;
  DftRecord<T> record;
  MoxStatus status =
      startRecord(record, n, flag, hint, kind) ? moxStatusOk : moxStatusBadScalingFlag;
  Layout plan, init;
  plan.take<DftRecord<T>>(1, 64);
  int64_t work = 0;
  if (!status) status = layOut(record, flag, plan, init, work);
  PlanSizes found{roundTo64(plan.size()), roundTo64(init.size()), work};
  for (int64_t* size : {&found.spec, &found.init, &found.work})
    if (*size > 0) *size += 64;
  // Sizes that an int cannot report refuse the length.
  if (!status && std::max({found.spec, found.init, found.work}) > INT_MAX)
    status = moxStatusBadLength;
  sizes = status ? PlanSizes{640} : found;
  return status;
}

template <class T>
MoxStatus initPlan(int n, int flag, int hint, Mox8u* memory, Mox8u* initBuffer, PlanKind kind) {
  if (!memory) return moxStatusNullPointer;
  if (n < 1) return moxStatusBadLength;
  auto* record = moxAlignPtr(reinterpret_cast<DftRecord<T>*>(memory), 64);
  if (!startRecord(*record, n, flag, hint, kind)) {
    record->id = 0;
    return moxStatusBadScalingFlag;
  }
  MixedRadixShape shape;
  const DftPath path = complexDftPath(n, ComplexDft<T>::kPrecision, shape);
  if (path != DftPath::Codelet && path != DftPath::Fft) {
    // Decide before the init buffer is touched: lengths too long, or with sizes beyond an int.
    PlanSizes sizes;
    if (const MoxStatus status = planSizes<T>(n, flag, hint, sizes, kind)) {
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
  const MoxStatus status = layOut(*record, flag, plan, init, work);
  if (status) record->id = 0;
  return status;
}

template <class T>
MoxStatus getSize(int n, int flag, int hint, int* specSize, int* initSize, int* bufSize) {
  if (!specSize || !initSize || !bufSize) return moxStatusNullPointer;
  PlanSizes sizes;
  const MoxStatus status = planSizes<T>(n, flag, hint, sizes);
  *specSize = static_cast<int>(sizes.spec);
  *initSize = static_cast<int>(sizes.init);
  *bufSize = static_cast<int>(sizes.work);
  return status;
}

template <class T>
MoxStatus allocatePlan(DftRecord<T>** state, int n, int flag, int hint, PlanKind kind) {
  if (!state) return moxStatusNullPointer;
  if (n < 1) return moxStatusBadLength;
  PlanSizes sizes;
  const MoxStatus status = planSizes<T>(n, flag, hint, sizes, kind);
  Block<> memory(sizes.spec);
  if (!memory) return moxStatusAllocFailed;
  if (status) return status;
  Block<> init(sizes.init);
  if (sizes.init > 0 && !init) return moxStatusAllocFailed;
  if (const MoxStatus built = initPlan<T>(n, flag, hint, memory.data(), init.data(), kind))
    return built;
  *state = reinterpret_cast<DftRecord<T>*>(memory.release());
  return moxStatusOk;
}

template <class State, class T = decltype(State::normFactor)>
MoxStatus initAlloc(State** state, int n, int flag, int hint) {
  if (!state) return moxStatusNullPointer;
  DftRecord<T>* plan;
  const MoxStatus status = allocatePlan<T>(&plan, n, flag, hint, PlanKind::Ordinary);
  if (!status) *state = static_cast<State*>(plan);
  return status;
}

template <class State, class T = decltype(State::normFactor)>
MoxStatus release(State* state) {
  if (!state) return moxStatusNullPointer;
  if (state->id != ComplexDft<T>::kId) return moxStatusBadStateId;
  state->id = 0;
  moxFree(state);
  return moxStatusOk;
}

template <class State, class T = decltype(State::normFactor)>
MoxStatus bufferSize(const State* state, int* size) {
  const auto* record = moxAlignPtr(state, 64);
  if (!size || !record) return moxStatusNullPointer;
  if (record->id != ComplexDft<T>::kId) return moxStatusBadStateId;
  *size = record->workBytes;
  return moxStatusOk;
}

// The mixed-radix transform of the record's stages.
template <Direction D, class T>
void runMixedRadix(const DftRecord<T>& record, const T* src, T* dst, T* work) {
  MixedRadixShape shape;
  shape.stageCount = record.lastStage + 1;
  shape.firstPassLen = record.stages[shape.stageCount].radix;
  const T* twiddles[kMaxStages];
  const Complex<T>* generic[kMaxStages + 1];
  for (int k = 0; k <= shape.stageCount; ++k) {
    const DftStageRecord<T>& stage = record.stages[k];
    if (k < shape.stageCount) {
      shape.stages[k] = {stage.radix, stage.subLen, stage.stride, stage.blocks};
      twiddles[k] = stage.twiddles;
    }
    generic[k] = stage.genericTable;
  }
  if (record.outOfOrder) {
    // The work buffer is the generic radices' scratch alone.
    const OutOfOrderStages<T> stages{record.len,   shape.stageCount, shape.firstPassLen,
                                     shape.stages, twiddles,         generic};
    outOfOrderTransform<D>(stages, src, dst, work);
    return;
  }
  const MixedRadixTables<T> tables{&shape, twiddles, generic, record.firstPassOffsets};
  mixedRadixTransform<T, D>(record.len, tables, src, dst, work);
}

// The chirp-z transform: chirp times the cyclic convolution of the chirped input with b.
template <Direction D, class T>
MoxStatus runBluestein(const DftRecord<T>& record, const Element<T>* src, Element<T>* dst,
                       Element<T>* w) {
  using Dft = ComplexDft<T>;
  const int n = record.len, m = record.bluesteinLen;
  const auto* chirp = reinterpret_cast<const Element<T>*>(record.chirp.get());
  const auto* spectrum = reinterpret_cast<const Element<T>*>(record.chirpSpectrum.get());
  const DftRecord<T>* inner = record.bluesteinState;
  auto* innerWork = reinterpret_cast<Mox8u*>(w + m);
  Dft::mul(chirp, src, w, n);
  for (int j = n; j < m; ++j) w[j] = {0, 0};
  if (const MoxStatus status = transform<Direction::Fwd, T>(w, w, inner, innerWork)) return status;
  Dft::mulInPlace(spectrum, w, m);
  if (const MoxStatus status = transform<Direction::Inv, T>(w, w, inner, innerWork)) return status;
  Dft::mul(chirp, w, dst, n);
  // The inverse is the forward transform read backwards from index 1.
  if constexpr (D == Direction::Inv)
    for (int i = 1; i < n - i; ++i) std::swap(dst[i], dst[n - i]);
  return moxStatusOk;
}

// The transform of a checked plan.
template <Direction D, class T>
MoxStatus run(const Element<T>* src, Element<T>* dst, const DftRecord<T>* record, Mox8u* buffer) {
  using Dft = ComplexDft<T>;
  const int n = record->len;
  const bool scaled = D == Direction::Fwd ? record->scaleFwd : record->scaleInv;
  if (n <= 16) {
    const CodeletTable<T>& table =
        D == Direction::Fwd ? ownsDFTCodeletTable_Fwd<T> : ownsDFTCodeletTable_Inv<T>;
    if (scaled)
      table.interleavedScaled[n - 1](src, dst, record->normFactor);
    else
      table.interleaved[n - 1](src, dst);
    return moxStatusOk;
  }
  const int64_t bytes = record->workBytes;
  const WorkBuffer work(bytes > 0 ? buffer : nullptr, bytes > 0 ? bytes : 0);
  if (bytes > 0 && !work) return moxStatusAllocFailed;
  Mox8u* block = bytes > 0 ? work.data() : nullptr;
  if (record->useFFT) {
    const auto* state = reinterpret_cast<const typename Dft::FFTState*>(record->fftState.get());
    return D == Direction::Fwd ? Dft::fftFwd(src, dst, state, block)
                               : Dft::fftInv(src, dst, state, block);
  }
  if (record->useMixedRadix) {
    runMixedRadix<D, T>(*record, reinterpret_cast<const T*>(src), reinterpret_cast<T*>(dst),
                        reinterpret_cast<T*>(block));
  } else if (record->bluesteinLen) {
    if (const MoxStatus status =
            runBluestein<D, T>(*record, src, dst, reinterpret_cast<Element<T>*>(block)))
      return status;
  } else {
    directTransform(&src->re, &src->im, &dst->re, &dst->im, 2, n, D == Direction::Fwd ? 1 : -1,
                    record->directTable.get(), reinterpret_cast<Complex<T>*>(block));
  }
  if (scaled) Dft::scale(record->normFactor, reinterpret_cast<T*>(dst), 2 * n);
  return moxStatusOk;
}

template <Direction D, class T>
MoxStatus transform(const Element<T>* src, Element<T>* dst, const DftRecord<T>* plan,
                    Mox8u* buffer) {
  const DftRecord<T>* record = moxAlignPtr(plan, 64);
  if (!record) return moxStatusNullPointer;
  if (record->id != ComplexDft<T>::kId) return moxStatusBadStateId;
  if (!src || !dst) return moxStatusNullPointer;
  return run<D, T>(src, dst, record, buffer);
}

}  // namespace

namespace mox {

template <class T>
MoxStatus allocateComplexPlan(DftRecord<T>** plan, int n, int flag, int hint, PlanKind kind) {
  return allocatePlan<T>(plan, n, flag, hint, kind);
}

template <Direction D, class T>
MoxStatus runComplexPlan(const DftRecord<T>& plan, const T* src, T* dst, Mox8u* buffer) {
  return run<D, T>(reinterpret_cast<const Element<T>*>(src), reinterpret_cast<Element<T>*>(dst),
                   &plan, buffer);
}

#define MOX_COMPLEX_PLAN(T)                                                                        \
  template MoxStatus allocateComplexPlan<T>(DftRecord<T>**, int, int, int, PlanKind);              \
  template MoxStatus runComplexPlan<Direction::Fwd, T>(const DftRecord<T>&, const T*, T*, Mox8u*); \
  template MoxStatus runComplexPlan<Direction::Inv, T>(const DftRecord<T>&, const T*, T*, Mox8u*);
MOX_COMPLEX_PLAN(Mox32f)
MOX_COMPLEX_PLAN(Mox64f)

}  // namespace mox

MoxStatus MOX_CALL moxsDFTGetSize_C_32fc(int len, int flag, MoxHint hint, int* specSize,
                                         int* initSize, int* bufSize) {
  return getSize<Mox32f>(len, flag, hint, specSize, initSize, bufSize);
}
MoxStatus MOX_CALL moxsDFTGetSize_C_64fc(int len, int flag, MoxHint hint, int* specSize,
                                         int* initSize, int* bufSize) {
  return getSize<Mox64f>(len, flag, hint, specSize, initSize, bufSize);
}

MoxStatus MOX_CALL moxsDFTInit_C_32fc(int len, int flag, MoxHint hint, Mox8u* spec, Mox8u* init) {
  return initPlan<Mox32f>(len, flag, hint, spec, init);
}
MoxStatus MOX_CALL moxsDFTInit_C_64fc(int len, int flag, MoxHint hint, Mox8u* spec, Mox8u* init) {
  return initPlan<Mox64f>(len, flag, hint, spec, init);
}

MoxStatus MOX_CALL moxsDFTInitAlloc_C_32fc(MoxsDFTState_C_32fc** state, int len, int flag,
                                           MoxHint hint) {
  return initAlloc(state, len, flag, hint);
}
MoxStatus MOX_CALL moxsDFTInitAlloc_C_64fc(MoxsDFTState_C_64fc** state, int len, int flag,
                                           MoxHint hint) {
  return initAlloc(state, len, flag, hint);
}

MoxStatus MOX_CALL moxsDFTFree_C_32fc(MoxsDFTState_C_32fc* state) { return release(state); }
MoxStatus MOX_CALL moxsDFTFree_C_64fc(MoxsDFTState_C_64fc* state) { return release(state); }

MoxStatus MOX_CALL moxsDFTGetBufSize_C_32fc(const MoxsDFTState_C_32fc* state, int* size) {
  return bufferSize(state, size);
}
MoxStatus MOX_CALL moxsDFTGetBufSize_C_64fc(const MoxsDFTState_C_64fc* state, int* size) {
  return bufferSize(state, size);
}

MoxStatus MOX_CALL moxsDFTFwd_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                        const MoxsDFTState_C_32fc* state, Mox8u* buffer) {
  return transform<Direction::Fwd, Mox32f>(src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsDFTInv_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                        const MoxsDFTState_C_32fc* state, Mox8u* buffer) {
  return transform<Direction::Inv, Mox32f>(src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsDFTFwd_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                        const MoxsDFTState_C_64fc* state, Mox8u* buffer) {
  return transform<Direction::Fwd, Mox64f>(src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsDFTInv_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                        const MoxsDFTState_C_64fc* state, Mox8u* buffer) {
  return transform<Direction::Inv, Mox64f>(src, dst, state, buffer);
}
