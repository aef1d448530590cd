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

using InOrder32f = DirectForm<Mox32f, Mox32f, Mox32f>;

// The outputs of the kernel calls of a chunk that are running sums, summed together at the end,
// so that their chains overlap: each is a vector of outputs from a window of its call, of which
// only those asked for are kept.
class RunningSums {
 public:
  explicit RunningSums(TapsView<Mox32f> rev, int tapsLen) : rev_(rev), tapsLen_(tapsLen) {}

  // Outputs from .. from + n - 1 of a call of `count` outputs over src into dst.
  void add(const Mox32f* src, Mox32f* dst, size_t count, size_t from, size_t n) {
    if (count < kStep) return firDirect<InOrder32f>(rev_, src + from, dst + from, n, tapsLen_);
    for (const size_t end = from + n; from < end;) {
      if (size_ == kMost) sum();
      const size_t at = std::min(from, count - kStep), kept = std::min(end, at + kStep) - from;
      windows_[size_++] = {src + at, dst + from, from - at, kept};
      from += kept;
    }
  }

  void sum() {
    for (int i = 0; i < size_;) {
      switch (size_ - i) {
        case 1: i += sumSome<1>(i); break;
        case 2: i += sumSome<2>(i); break;
        case 3: i += sumSome<3>(i); break;
        default: i += sumSome<4>(i); break;
      }
    }
    size_ = 0;
  }

 private:
  static constexpr size_t kStep = InOrder32f::kStep;
  static constexpr int kMost = 8;
  struct Window {
    const Mox32f* src;
    Mox32f* dst;
    size_t skipped, kept;
  };

  template <int Count>
  int sumSome(int first) {
    alignas(32) Mox32f sums[Count][kStep];
    const Mox32f* from[Count];
    Mox32f* to[Count];
    for (int w = 0; w < Count; ++w) {
      from[w] = windows_[first + w].src;
      to[w] = sums[w];
    }
    InOrder32f::groupsAt<Count>(rev_, from, to, tapsLen_);
    for (int w = 0; w < Count; ++w) {
      const Window& window = windows_[first + w];
      std::copy_n(sums[w] + window.skipped, window.kept, window.dst);
    }
    return Count;
  }

  TapsView<Mox32f> rev_;
  int tapsLen_;
  Window windows_[kMost];
  int size_ = 0;
};

// The two block kernels of the four-lane record (Mox32f taps on 16-bit data), on float samples:
// output i from src[i .. i + L). `place` is src's place in samples past a 16-byte boundary of the
// kernel's source, 4 samples wide for the converted history (kWide false) and 8 for the 16-bit
// input (kWide true). From 16 taps the outputs before the boundary are running sums; then, when 8
// or more follow, whole groups of four take LanePasses (all but the last group for the history),
// and the rest are running sums. Up to 15 taps every output takes QuadsPairLast, except, from 5
// taps, the last count mod 4 outputs, which are running sums. The running sums go to `running`.
template <bool kWide>
void fourLaneKernel(TapsView<Mox32f> rev, int tapsLen, const Mox32f* src, Mox32f* dst, size_t count,
                    size_t place, RunningSums& running) {
  using Lanes = DirectForm<Mox32f, Mox32f, Mox32f, Mox32f, direct_sums::LanePasses>;
  using Replicated = DirectForm<Mox32f, Mox32f, Mox32f, Mox32f, direct_sums::QuadsPairLast>;
  size_t lead = 0, grouped;
  if (tapsLen > 15) {
    constexpr size_t kBlock = kWide ? 8 : 4;
    lead = std::min(count, (kBlock - place % kBlock) % kBlock);
    const size_t rest = count - lead;
    grouped = rest < 8 ? 0 : kWide ? rest & ~size_t{3} : (rest & ~size_t{3}) - 4;
    running.add(src, dst, count, 0, lead);
    firDirect<Lanes>(rev, src + lead, dst + lead, grouped, tapsLen);
  } else {
    grouped = tapsLen <= 4 ? count : count & ~size_t{3};
    firDirect<Replicated>(rev, src, dst, grouped, tapsLen);
  }
  const size_t done = lead + grouped;
  running.add(src, dst, count, done, count - done);
}

// n outputs of the four-lane record in chunks of 2112, so that src may be dst. A chunk of c
// samples longer than R = H + 1, with H = (L + 3) & ~3, filters its first H outputs from the line,
// where its first R samples follow the L - 1 newest ones, and the rest from its own samples; a
// shorter chunk filters all of its outputs from the line. Afterwards the line holds the L newest
// samples with index 0. (The rest is summed from the samples themselves, not from 65536 times
// them, which gives the same sums but does not overflow beyond 2^112.)
void filterFourLanes(SingleRateRecord<Mox32f, Mox16s>* record, const Mox16s* src, Mox16s* dst,
                     size_t n, int scaleFactor) {
  constexpr size_t kChunk = kWorkSamples / 2;
  const int tapsLen = record->tapsLen();
  const size_t L = tapsLen, head = (L + 3) & ~size_t{3}, room = head + 1;
  const auto rev = TapsView<Mox32f>::stored(paddedTaps(record));
  Mox32f* line = record->delay();
  Mox32f* sums = record->work();
  RunningSums running(rev, tapsLen);
  for (size_t done = 0; done < n;) {
    const size_t c = std::min(kChunk, n - done), index = record->header.dlyIndex;
    const Mox16s* s = src + done;
    Mox16s* d = dst + done;
    record->header.dlyIndex = 0;
    Mox32f* window = line + index + 1;
    if (c > room) {
      // The c - o samples of the rest, with o = H - L + 1, and o mod 4 zeros for the lanes to read
      // past the last window end the work buffer; the c sums of both parts lie before them.
      const size_t lag = head - L + 1, count = c - lag;
      Mox32f* samples = sums + (kWorkSamples - c);
      moveSamples(line + index + L, s, room);
      moveSamples(samples, s + lag, count);
      ownsZero_8u(samples + count, lag % 4 * sizeof(Mox32f));
      fourLaneKernel<false>(rev, tapsLen, window, sums, head, index + 1, running);
      fourLaneKernel<true>(rev, tapsLen, samples, sums + head, c - head, lag, running);
      running.sum();
      moveSamples(line, s + (c - L), L);
      storeScaled(sums, d, c, scaleFactor);
    } else {
      moveSamples(line + index + L, s, c);
      fourLaneKernel<false>(rev, tapsLen, window, sums, c, index + 1, running);
      running.sum();
      storeScaled(sums, d, c, scaleFactor);
      moveSamples(line, line + index + c, L);
    }
    done += c;
  }
  refillLine(line, tapsLen, 0, line);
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
    if constexpr (std::is_same_v<P, Pair32f16s>) {
      filterFourLanes(record, src, dst, n, scaleFactor);
      return moxStatusOk;
    }
    filterDirectly<P>(record, src, dst, n, store);
    if constexpr (P::Form::kPaired) sumOddLastOutput<P>(record, dst, n, store);
    return moxStatusOk;
  }
  if (src != dst) return overlapSave(record, src, dst, n, store);
  // In place, in chunks of 8448 through the work buffer, which holds at least as many outputs;
  // a short last chunk too.
  auto* work = reinterpret_cast<Data*>(record->work());
  constexpr size_t kFftChunk = 2 * kWorkSamples;
  static_assert(kWorkSamples * sizeof(typename P::History) >= kFftChunk * sizeof(Data));
  for (size_t done = 0; done < n;) {
    const size_t count = std::min(n - done, kFftChunk);
    if (const MoxStatus status = overlapSave(record, dst + done, work, count, store)) return status;
    ownsCopy_8u(work, dst + done, count * sizeof(Data));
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
