// Block filtering by the single-rate records with floating-point taps: direct, or through the
// FFT from 512 samples (complex: 256), in place through the work buffer. The exports lie in two
// units, by whether the taps are of the data's precision.
#pragma once

#include <algorithm>

#include "filter/fir/doubled_line.h"
#include "filter/fir/float_taps_pairs.h"
#include "filter/fir/overlap_save.h"
#include "filter/fir/polyphase_run.h"
#include "filter/fir/single_rate_record.h"
#include "filter/fir/stream_record.h"
#include "frame/checks.h"
#include "mox/fir.h"

namespace mox {
// Of internal linkage, as in one unit: each unit that includes this builds its own instances.
namespace {

// Writes overlap-save outputs as the direct path of the pair narrows them.
template <class P>
struct BlockStore {
  template <class Tap, class Out>
  void operator()(const Tap* from, Out* to, size_t count) const {
    if constexpr (P::kBlockOutputs == Narrowing::Plain)
      moveSamples(to, from, count);
    else
      for (size_t i = 0; i < count; ++i) to[i] = P::BlockForm::output(from[i]);
  }
};

// The direct run: the history from the line's window, and the line refilled with index 0 after.
// In place, it goes in chunks through the work buffer, or through the delay area for long filters.
template <class P>
void filterDirectly(typename P::Record* record, const typename P::Data* src, typename P::Data* dst,
                    size_t n) {
  using History = typename P::History;
  const int tapsLen = record->tapsLen();
  const size_t taps = tapsLen;
  const auto rev = TapsView<typename P::Tap>::stored(record->taps());
  History* line = record->delay();
  moveSamples(line, line + record->header.dlyIndex, taps);
  // Long runs of 8 taps or more of Mox64f data take the unrolled kernel's sums: out of place the
  // whole call, in place each chunk of 4224 that reaches 256, from a copy in the work buffer.
  constexpr bool kPairs = std::is_same_v<P, Pair64f>;
  if (kPairs && tapsLen >= 8 && n >= 256) {
    if constexpr (kPairs) {
      if (src != dst) {
        runPairedChains<PairedCalls::Record>(rev, tapsLen, src, dst, n, line + 1, record->work(),
                                             kWorkSamples);
        keepNewest(line, taps, src, n);
      } else {
        constexpr size_t kTable = kPairTableOnStack;
        alignas(32) Mox64f table[kTable];
        History* work = record->work();
        for (size_t done = 0; done < n;) {
          const size_t count = std::min<size_t>(n - done, kWorkSamples);
          moveSamples(work, dst + done, count);
          if (count >= 256) {
            runPairedChains<PairedCalls::Record>(rev, tapsLen, work, dst + done, count, line + 1,
                                                 table, kTable);
            keepNewest(line, taps, work, count);
          } else {
            runSingleRate<typename P::Form>(rev, tapsLen, work, dst + done, count, line);
          }
          done += count;
        }
      }
    }
  } else if (src != dst) {
    runSingleRate<typename P::BlockForm>(rev, tapsLen, src, dst, n, line);
  } else if (taps + 256 <= size_t{kWorkSamples}) {
    runSingleRateInPlace<typename P::BlockForm>(rev, tapsLen, dst, n, line, record->work(),
                                                kWorkSamples);
  } else {
    runSingleRateInPlace<typename P::BlockForm>(rev, tapsLen, dst, n, line, line,
                                                record->header.delayRoom);
  }
  refillLine(line, tapsLen, 0, line);
  record->header.dlyIndex = 0;
}

// How an in-place call on a record with an FFT part goes through the work buffer.
enum class InPlaceChunks {
  // Chunks of 4224 samples, each through the FFT only while 512 samples (complex: 256) or more
  // remain after it: every call of at most 4224 samples, and the last chunk of any, go direct.
  TestTheRest,
  // The FFT chosen once on the whole call, and then every chunk of 8448 samples through it, the
  // last one too (double taps on single-precision data, whose work buffer holds 8448 samples).
  WholeCall,
};

template <class P>
constexpr InPlaceChunks kInPlaceChunks = sizeof(PartOf<typename P::Tap>) >
                                                 sizeof(PartOf<typename P::Data>)
                                             ? InPlaceChunks::WholeCall
                                             : InPlaceChunks::TestTheRest;

// Blocks from 512 samples (complex: 256) go through the FFT where the record has it; in place, in
// chunks through the work buffer as kInPlaceChunks says.
template <class P, class State>
MoxStatus filterBlock(const typename P::Data* src, typename P::Data* dst, int numIters,
                      State* state) {
  if (anyNull(state, src, dst)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  if (auto* multiRate = multiRateOf<P>(state))
    return filterMultiRate(multiRate, src, dst, numIters);
  if constexpr (std::is_same_v<P, Pair32f>)
    if (isStreamRecord(state))
      return src == dst ? moxStatusBadStateId : filterStream(state, src, dst, numIters);
  auto* record = recordOf<P>(state);
  if (!record) return moxStatusBadStateId;
  constexpr size_t kFftFrom = isComplex<typename P::Data> ? 256 : 512;
  constexpr bool kWholeCall = kInPlaceChunks<P> == InPlaceChunks::WholeCall;
  const size_t n = numIters;
  const bool fft = record->header.fftLen > 0 && n >= kFftFrom;
  if (src != dst) {
    if (!fft) filterDirectly<P>(record, src, dst, n);
    return fft ? overlapSave(record, src, dst, n, BlockStore<P>{}) : moxStatusOk;
  }
  if (kWholeCall && !fft) {
    filterDirectly<P>(record, dst, dst, n);
    return moxStatusOk;
  }
  auto* work = reinterpret_cast<typename P::Data*>(record->work());
  constexpr size_t kChunk = kWholeCall ? 2 * kWorkSamples : kWorkSamples;
  for (size_t done = 0; done < n;) {
    const size_t count = std::min(n - done, kChunk);
    if (kWholeCall || (fft && n - done - count >= kFftFrom)) {
      if (const MoxStatus status = overlapSave(record, dst + done, work, count, BlockStore<P>{}))
        return status;
      ownsCopy_8u(work, dst + done, count * sizeof(*work));
    } else {
      // As if filtered from the chunk into the work buffer and copied back.
      filterDirectly<P>(record, dst + done, dst + done, count);
    }
    done += count;
  }
  return moxStatusOk;
}

template <class P, class State>
MoxStatus filterBlockInPlace(typename P::Data* srcDst, int numIters, State* state) {
  if (anyNull(state, srcDst)) return moxStatusNullPointer;
  return filterBlock<P>(srcDst, srcDst, numIters, state);
}

}  // namespace
}  // namespace mox
