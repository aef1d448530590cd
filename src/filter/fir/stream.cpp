// Stream records of 32f taps: sizes, construction, and filtering from a source that holds the
// history. Release goes through moxsFIRFree_32f.
#include <climits>

#include "filter/fir/direct_kernel.h"
#include "filter/fir/polyphase_run.h"
#include "filter/fir/stream_record.h"
#include "frame/checks.h"
#include "mox/fir.h"

using namespace mox;

namespace {

using Record = SingleRateRecord<Mox32f, Mox32f>;
using Form = DirectForm<Mox32f, Mox32f, Mox32f>;

// Re-tags a single-rate record with no history as a stream record.
template <class State>
MoxStatus asStream(MoxStatus built, MoxsFIRState_32f* record, State** state, uint32_t id,
                   int up = 1, int upPhase = 0, int down = 1, int downPhase = 0) {
  if (built != moxStatusOk) return built;
  auto* header = reinterpret_cast<StreamHeader*>(record);
  header->base.id = id;
  header->up = up;
  header->down = down;
  header->upPhase = upPhase;
  header->downPhase = downPhase;
  *state = reinterpret_cast<State*>(record);
  return moxStatusOk;
}

// Output j sums, oldest first, the source samples from the first at or after position
// downPhase + j * down of the up-sampled source (sample k at upPhase + k * up), each with the
// reversed tap of its distance from that position: without up-sampling in vector sums joined
// pairwise, otherwise one product after another.
void filterUpDown(const StreamHeader& header, const Mox32f* rev, const Mox32f* src, Mox32f* dst,
                  int64_t outputs) {
  const int64_t L = header.base.tapsLen, up = header.up, down = header.down;
  if (up == 1) {
    // Every output has all taps, on windows `down` apart: four at a time with vector sums.
    const Mox32f* window = src + header.downPhase;
    int64_t j = 0;
    for (; outputs - j >= 4; j += 4) cycleDots<4, Form>(rev, window + j * down, down, L, dst + j);
    for (; j < outputs; ++j) cycleDots<1, Form>(rev, window + j * down, 0, L, dst + j);
    return;
  }
  const int64_t inputsPerStep = down / up, phasePerStep = down % up;
  // The first sample of output 0, and its distance from the output's position.
  const int64_t offset = int64_t{header.downPhase} - header.upPhase;  // in (-up, down)
  int64_t first = offset <= 0 ? 0 : divideRoundingUp(offset, up);
  int64_t phase = first * up - offset;
  const auto next = [&] {
    first += inputsPerStep;
    phase -= phasePerStep;
    if (phase < 0) {
      phase += up;
      ++first;
    }
  };
  const auto count = [&] {
    return phase < L ? static_cast<int>(divideRoundingUp(L - phase, up)) : 0;
  };
  // In whole cycles of 4 * up outputs, outputs p, p + up, p + 2 up and p + 3 up have one phase
  // and first samples `down` apart: each lane of a vector holds one of their sums.
  using V = Vec<Mox32f, 4>;
  int64_t j = 0;
  for (; outputs - j >= 4 * up; j += 4 * up) {
    for (int64_t p = 0; p < up; ++p) {
      V sum(0.0f);
      for (int t = 0, taps = count(); t < taps; ++t) {
        const Mox32f* x = src + first + t;
        sum += V(rev[phase + t * up]) * generate<V>([&](int n) { return x[n * down]; });
      }
      unroll<4>([&](int n) { dst[j + p + n * up] = sum[n]; });
      next();
    }
    first += 3 * down;
  }
  for (; j < outputs; ++j) {
    dst[j] =
        Form::one(TapsView<Mox32f>{rev + phase, static_cast<ptrdiff_t>(up)}, src + first, count());
    next();
  }
}

}  // namespace

namespace mox {

MoxStatus filterStream(const void* state, const Mox32f* src, Mox32f* dst, int numIters) {
  const auto* record = static_cast<const Record*>(state);
  const auto rev = TapsView<Mox32f>::stored(record->taps());
  const int tapsLen = record->tapsLen();
  if (record->header.id == kStreamId) {
    firDirect<Form>(rev, src, dst, numIters, tapsLen);
    return moxStatusOk;
  }
  const auto& header = *static_cast<const StreamHeader*>(state);
  if (int64_t{numIters} * header.up > INT_MAX || int64_t{numIters} * header.down > INT_MAX)
    return moxStatusBadLength;
  const int64_t outputs = int64_t{numIters} * header.up;
  if (header.up == 1 && header.down == 1)
    firDirect<Form>(rev, src, dst, outputs, tapsLen);
  else
    filterUpDown(header, record->taps(), src, dst, outputs);
  return moxStatusOk;
}

}  // namespace mox

MoxStatus MOX_CALL moxsFIRStreamGetStateSize_32f(int tapsLen, int* size) {
  return moxsFIRGetStateSize_32f(tapsLen, size);
}

MoxStatus MOX_CALL moxsFIRStreamInit_32f(MoxsFIRStreamState_32f** state, const Mox32f* taps,
                                         int tapsLen, Mox8u* buffer) {
  if (anyNull(state, taps, buffer)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  MoxsFIRState_32f* record = nullptr;
  const MoxStatus built = moxsFIRInit_32f(&record, taps, tapsLen, nullptr, buffer);
  return asStream(built, record, state, kStreamId);
}

MoxStatus MOX_CALL moxsFIRStreamInitAlloc_32f(MoxsFIRStreamState_32f** state, const Mox32f* taps,
                                              int tapsLen) {
  if (anyNull(state, taps)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  MoxsFIRState_32f* record = nullptr;
  const MoxStatus built = moxsFIRInitAlloc_32f(&record, taps, tapsLen, nullptr);
  return asStream(built, record, state, kStreamId);
}

MoxStatus MOX_CALL moxsFIRMRStreamGetStateSize_32f(int tapsLen, int upFactor, int downFactor,
                                                   int* size) {
  if (!size) return moxStatusNullPointer;
  if (const MoxStatus error = checkMultiRateFactors(tapsLen, upFactor, downFactor)) return error;
  return moxsFIRGetStateSize_32f(tapsLen, size);
}

MoxStatus MOX_CALL moxsFIRMRStreamInit_32f(MoxsFIRMRStreamState_32f** state, const Mox32f* taps,
                                           int tapsLen, int upFactor, int upPhase, int downFactor,
                                           int downPhase, Mox8u* buffer) {
  if (anyNull(state, taps, buffer)) return moxStatusNullPointer;
  if (const MoxStatus error = checkMultiRateFactors(tapsLen, upFactor, downFactor)) return error;
  if (const MoxStatus error = checkMultiRatePhases(upFactor, upPhase, downFactor, downPhase))
    return error;
  MoxsFIRState_32f* record = nullptr;
  const MoxStatus built = moxsFIRInit_32f(&record, taps, tapsLen, nullptr, buffer);
  return asStream(built, record, state, kMultiRateStreamId, upFactor, upPhase, downFactor,
                  downPhase);
}

MoxStatus MOX_CALL moxsFIRMRStreamInitAlloc_32f(MoxsFIRMRStreamState_32f** state,
                                                const Mox32f* taps, int tapsLen, int upFactor,
                                                int upPhase, int downFactor, int downPhase) {
  if (anyNull(state, taps)) return moxStatusNullPointer;
  if (const MoxStatus error = checkMultiRateFactors(tapsLen, upFactor, downFactor)) return error;
  if (const MoxStatus error = checkMultiRatePhases(upFactor, upPhase, downFactor, downPhase))
    return error;
  MoxsFIRState_32f* record = nullptr;
  const MoxStatus built = moxsFIRInitAlloc_32f(&record, taps, tapsLen, nullptr);
  return asStream(built, record, state, kMultiRateStreamId, upFactor, upPhase, downFactor,
                  downPhase);
}
