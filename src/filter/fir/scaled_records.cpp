// Block filtering of integer data through records with floating-point taps: the single-rate run
// on samples converted to the taps' type, sums in the taps' precision, and a store that scales,
// rounds with ties to even and saturates; multi-rate records take the polyphase run with a
// scaling store.
#include <algorithm>

#include "filter/fir/doubled_line.h"
#include "filter/fir/float_taps_pairs.h"
#include "filter/fir/overlap_save.h"
#include "filter/fir/polyphase_run.h"
#include "filter/fir/scaled_output.h"
#include "filter/fir/single_rate_record.h"
#include "frame/checks.h"
#include "mox/fir_integer.h"

using namespace mox;

namespace {

// Writes sums to integer outputs.
struct ScaledStore {
  int scaleFactor;
  template <class Sum, class Dst>
  void operator()(const Sum* sums, Dst* dst, size_t count) const {
    storeScaled(sums, dst, count, scaleFactor);
  }
};

// Multi-rate outputs, by the scale factor's true power of two: the cycles' rounded in the current
// rounding mode (ties to even by default), those of a call's per-output loop with halves away from
// zero. Every sum is formed in the taps' precision, short rows too.
template <class Tap, class Data>
struct ScaledOutputs {
  using Form = DirectForm<Tap, Data, WithPart<Data, PartOf<Tap>>>;
  static constexpr bool kWideShortRows = false;
  static constexpr Form form{};
  int scaleFactor;

  template <Road R, class Sum>
  MOX_INLINE Data store(Sum sum) const {
    return scaledOutput<Data>(sum, scaleFactor, R == Road::kTail);
  }
};

// The shortest chunk worth sharing the work buffer with its sums.
constexpr size_t kLeastChunk = 256;

// n outputs, chunk by chunk, so that src may be dst. Each chunk is converted behind the L - 1
// newest samples, filtered there into the work buffer, and stored. The samples go into the work
// buffer too, or for long filters into the delay area. Afterwards the line holds the L newest
// samples with index 0.
template <class P>
void filterDirectly(typename P::Record* record, const typename P::Data* src, typename P::Data* dst,
                    size_t n, ScaledStore store) {
  using History = typename P::History;
  const int tapsLen = record->tapsLen();
  const size_t taps = tapsLen;
  const auto rev = TapsView<typename P::Tap>::stored(record->taps());
  History* line = record->delay();
  History* work = record->work();
  History *window = line, *sums = work;
  size_t chunk = std::min<size_t>(record->header.delayRoom - (taps - 1), kWorkSamples);
  if (taps - 1 + 2 * kLeastChunk <= size_t{kWorkSamples}) {
    window = work;
    chunk = (kWorkSamples - (taps - 1)) / 2;
    sums = work + (taps - 1) + chunk;
  }
  moveSamples(window, line + record->header.dlyIndex + 1, taps - 1);
  for (size_t done = 0; done < n;) {
    const size_t count = std::min(chunk, n - done);
    moveSamples(window + (taps - 1), src + done, count);
    firDirect<typename P::Form>(rev, window, sums, count, tapsLen, done, n);
    store(sums, dst + done, count);
    done += count;
    if (done == n)
      moveSamples(line, window + (count - 1), taps);
    else
      moveSamples(window, window + count, taps - 1);
  }
  refillLine(line, tapsLen, 0, line);
  record->header.dlyIndex = 0;
}

// Where the chunks of 4224 outputs of a call send their outputs beyond the head of (L + 3) & ~3
// through paired sums, an odd count of them leaves the last output of the call to be summed
// position by position: the call's last chunk when it is odd and longer than the head, for 5 taps
// or more. The line then holds that output's window.
template <class P>
void sumOddLastOutput(typename P::Record* record, typename P::Data* dst, size_t n,
                      ScaledStore store) {
  const int tapsLen = record->tapsLen();
  const size_t chunk = n - (n - 1) / kWorkSamples * kWorkSamples, head = (tapsLen + 3) & ~3;
  if (tapsLen < 5 || chunk <= head || chunk % 2 == 0) return;
  const auto rev = TapsView<typename P::Tap>::stored(record->taps());
  const typename P::History sum = P::Form::oneByTerms(rev, record->delay(), tapsLen);
  store(&sum, dst + n - 1, 1);
}

template <class P, class State>
MoxStatus filterScaled(const typename P::Data* src, typename P::Data* dst, int numIters,
                       State* state, int scaleFactor) {
  using Data = typename P::Data;
  if (anyNull(state, src, dst)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  using Policy = ScaledOutputs<typename P::Tap, Data>;
  if (auto* multiRate = multiRateRecordOf<typename P::Tap, Data>(state))
    return filterMultiRate(multiRate, src, dst, numIters, Policy{scaleFactor});
  auto* record = reinterpret_cast<typename P::Record*>(state);
  if (record->header.id != P::kId) return moxStatusBadStateId;
  const ScaledStore store{scaleFactor};
  constexpr size_t kFftFrom = isComplex<Data> ? 256 : 512;
  const size_t n = numIters;
  if (record->header.fftLen <= 0 || n < kFftFrom) {
    filterDirectly<P>(record, src, dst, n, store);
    if constexpr (P::Form::kPaired) sumOddLastOutput<P>(record, dst, n, store);
    return moxStatusOk;
  }
  if (src != dst) return overlapSave(record, src, dst, n, store);
  // In place, chunk by chunk through the work buffer, which holds at least as many outputs as
  // sums.
  auto* work = reinterpret_cast<Data*>(record->work());
  const size_t room = kWorkSamples * sizeof(typename P::History) / sizeof(Data);
  for (size_t done = 0; done < n;) {
    const size_t count = std::min(n - done, room);
    if (count >= kFftFrom) {
      if (const MoxStatus status = overlapSave(record, dst + done, work, count, store))
        return status;
      ownsCopy_8u(work, dst + done, count * sizeof(Data));
    } else {
      filterDirectly<P>(record, dst + done, dst + done, count, store);
    }
    done += count;
  }
  return moxStatusOk;
}

template <class P, class State>
MoxStatus filterScaledInPlace(typename P::Data* srcDst, int numIters, State* state,
                              int scaleFactor) {
  if (anyNull(state, srcDst)) return moxStatusNullPointer;
  return filterScaled<P>(srcDst, srcDst, numIters, state, scaleFactor);
}

// The 32-bit forms of the records of 32-bit taps take single-rate records only.
MoxStatus filterSingleRate32s(const Mox32s* src, Mox32s* dst, int numIters,
                              MoxsFIRState64f_32s* state, int scaleFactor) {
  if (anyNull(state, src, dst)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  if (multiRateRecordOf<Mox64f, Mox32s>(state)) return moxStatusBadStateId;
  return filterScaled<Pair64f32s>(src, dst, numIters, state, scaleFactor);
}

}  // namespace

MoxStatus MOX_CALL moxsFIR32f_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                      MoxsFIRState32f_16s* state, int scaleFactor) {
  return filterScaled<Pair32f16s>(src, dst, numIters, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR32f_16s_ISfs(Mox16s* srcDst, int numIters, MoxsFIRState32f_16s* state,
                                       int scaleFactor) {
  return filterScaledInPlace<Pair32f16s>(srcDst, numIters, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR32fc_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int numIters,
                                        MoxsFIRState32fc_16sc* state, int scaleFactor) {
  return filterScaled<Pair32fc16sc>(src, dst, numIters, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR32fc_16sc_ISfs(Mox16sc* srcDst, int numIters,
                                         MoxsFIRState32fc_16sc* state, int scaleFactor) {
  return filterScaledInPlace<Pair32fc16sc>(srcDst, numIters, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR64f_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                      MoxsFIRState64f_16s* state, int scaleFactor) {
  return filterScaled<Pair64f16s>(src, dst, numIters, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR64f_16s_ISfs(Mox16s* srcDst, int numIters, MoxsFIRState64f_16s* state,
                                       int scaleFactor) {
  return filterScaledInPlace<Pair64f16s>(srcDst, numIters, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR64f_32s_Sfs(const Mox32s* src, Mox32s* dst, int numIters,
                                      MoxsFIRState64f_32s* state, int scaleFactor) {
  return filterScaled<Pair64f32s>(src, dst, numIters, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR64f_32s_ISfs(Mox32s* srcDst, int numIters, MoxsFIRState64f_32s* state,
                                       int scaleFactor) {
  return filterScaledInPlace<Pair64f32s>(srcDst, numIters, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR_32s_Sfs(const Mox32s* src, Mox32s* dst, int numIters,
                                   MoxsFIRState64f_32s* state, int scaleFactor) {
  return filterSingleRate32s(src, dst, numIters, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR_32s_ISfs(Mox32s* srcDst, int numIters, MoxsFIRState64f_32s* state,
                                    int scaleFactor) {
  if (anyNull(state, srcDst)) return moxStatusNullPointer;
  return filterSingleRate32s(srcDst, srcDst, numIters, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR64fc_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int numIters,
                                        MoxsFIRState64fc_16sc* state, int scaleFactor) {
  return filterScaled<Pair64fc16sc>(src, dst, numIters, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR64fc_16sc_ISfs(Mox16sc* srcDst, int numIters,
                                         MoxsFIRState64fc_16sc* state, int scaleFactor) {
  return filterScaledInPlace<Pair64fc16sc>(srcDst, numIters, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR64fc_32sc_Sfs(const Mox32sc* src, Mox32sc* dst, int numIters,
                                        MoxsFIRState64fc_32sc* state, int scaleFactor) {
  return filterScaled<Pair64fc32sc>(src, dst, numIters, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIR64fc_32sc_ISfs(Mox32sc* srcDst, int numIters,
                                         MoxsFIRState64fc_32sc* state, int scaleFactor) {
  return filterScaledInPlace<Pair64fc32sc>(srcDst, numIters, state, scaleFactor);
}
