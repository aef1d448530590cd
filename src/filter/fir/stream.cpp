// Stream records of 32f taps: sizes, construction, and filtering from a source that holds the
// history. Release goes through moxsFIRFree_32f.
#include <climits>

#include "filter/fir/direct_kernel.h"
#include "filter/fir/stream_record.h"
#include "frame/checks.h"
#include "mox/fir.h"

using namespace mox;

namespace {

using Record = SingleRateRecord<Mox32f, Mox32f>;
using Form = DirectForm<Mox32f, Mox32f, Mox32f>;

// Runs before checkPhases and before any record is built. Factors of at least 1 are what lets
// filterUpDown divide by up.
MoxStatus checkFactors(int tapsLen, int up, int down) {
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (up < 1 || down < 1) return moxStatusBadMRFactor;
  return moxStatusOk;
}

// Each phase lies below its own factor, so a factor of 1 allows only phase 0. filterUpDown needs
// these bounds for its starting offset.
MoxStatus checkPhases(int up, int upPhase, int down, int downPhase) {
  if (upPhase < 0 || upPhase >= up || downPhase < 0 || downPhase >= down)
    return moxStatusBadMRPhase;
  return moxStatusOk;
}

// Re-tags a single-rate record with no history as a stream record.
template <class State>
MoxStatus asStream(MoxStatus built, MoxsFIRState_32f* record, State** state, uint32_t id,
                   int up = 1, int upPhase = 0, int down = 1, int downPhase = 0) {
  // A failed build passes its status through and leaves *state unwritten.
  if (built != moxStatusOk) return built;
  // The factors and phases go into the space kept for the header, and the static_assert on
  // StreamHeader guarantees that they fit there.
  auto* header = reinterpret_cast<StreamHeader*>(record);
  // filterStream chooses the filter by this identifier, so it has to be replaced before the record
  // is handed out.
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
// reversed tap of its distance from that position.
void filterUpDown(const StreamHeader& header, const Mox32f* rev, const Mox32f* src, Mox32f* dst,
                  int64_t outputs) {
  const int64_t L = header.base.tapsLen, up = header.up, down = header.down;
  // One output moves the position by down = inputsPerStep * up + phasePerStep. For up 3 and down 5
  // that is 1 whole sample and 2 positions.
  const int64_t inputsPerStep = down / up, phasePerStep = down % up;
  // The first sample of output 0, and its distance from the output's position.
  const int64_t offset = int64_t{header.downPhase} - header.upPhase;  // in (-up, down)
  // Rounding up finds the first sample not before the output's position. With up 3, upPhase 0 and
  // downPhase 4, the offset is 4 and first is 2, the sample at position 6.
  int64_t first = offset <= 0 ? 0 : divideRoundingUp(offset, up);
  // The distance lies in [0, up), and the loop keeps it there. In the example it is 2 * 3 - 4 = 2.
  int64_t phase = first * up - offset;
  for (int64_t j = 0; j < outputs; ++j) {
    // Counts the taps phase, phase + up, ... below L: for L = 5 and up 3, phase 1 uses taps 1 and
    // 4. When up exceeds L, phase can reach L or more, and then no sample takes part.
    const int count = phase < L ? static_cast<int>(divideRoundingUp(L - phase, up)) : 0;
    dst[j] =
        Form::one(TapsView<Mox32f>{rev + phase, static_cast<ptrdiff_t>(up)}, src + first, count);
    first += inputsPerStep;
    phase -= phasePerStep;
    // One correction is enough, because phase was at least 0 and phasePerStep is below up. For up
    // 3 and down 5, phase 0 becomes -2, then 1 with one more sample taken.
    if (phase < 0) {
      phase += up;
      ++first;
    }
  }
}

}  // namespace

namespace mox {

// Any identifier other than kStreamId is treated as multi-rate, so callers must pass a record that
// satisfies isStreamRecord. Pointers and numIters are not tested here.
MoxStatus filterStream(const void* state, const Mox32f* src, Mox32f* dst, int numIters) {
  const auto* record = static_cast<const Record*>(state);
  const auto rev = TapsView<Mox32f>::stored(record->taps());
  const int tapsLen = record->tapsLen();
  if (record->header.id == kStreamId) {
    firDirect<Form>(rev, src, dst, numIters, tapsLen);
    return moxStatusOk;
  }
  const auto& header = *static_cast<const StreamHeader*>(state);
  // Both products are formed in 64 bits, and nothing is written when one is too large: numIters
  // 2^20 with a factor of 2048 gives 2^31, one more than INT_MAX.
  if (int64_t{numIters} * header.up > INT_MAX || int64_t{numIters} * header.down > INT_MAX)
    return moxStatusBadLength;
  // Over up outputs, phase returns to its first value and first advances by down, so each
  // iteration consumes down source samples.
  const int64_t outputs = int64_t{numIters} * header.up;
  // With both factors 1 the phases can only be 0, and every output uses all taps and moves one
  // sample on, which is plain direct filtering.
  if (header.up == 1 && header.down == 1)
    firDirect<Form>(rev, src, dst, outputs, tapsLen);
  else
    filterUpDown(header, record->taps(), src, dst, outputs);
  return moxStatusOk;
}

}  // namespace mox

// A stream record is as large as a single-rate one, since its extra fields lie within the header
// space.
MoxStatus MOX_CALL moxsFIRStreamGetStateSize_32f(int tapsLen, int* size) {
  return moxsFIRGetStateSize_32f(tapsLen, size);
}

MoxStatus MOX_CALL moxsFIRStreamInit_32f(MoxsFIRStreamState_32f** state, const Mox32f* taps,
                                         int tapsLen, Mox8u* buffer) {
  if (anyNull(state, taps, buffer)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  MoxsFIRState_32f* record = nullptr;
  // The null delay line fits a record without history, whose earlier samples come from the source
  // at filter time.
  const MoxStatus built = moxsFIRInit_32f(&record, taps, tapsLen, nullptr, buffer);
  return asStream(built, record, state, kStreamId);
}

MoxStatus MOX_CALL moxsFIRStreamInitAlloc_32f(MoxsFIRStreamState_32f** state, const Mox32f* taps,
                                              int tapsLen) {
  if (anyNull(state, taps)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  MoxsFIRState_32f* record = nullptr;
  // Goes into a local of the single-rate type; asStream publishes it through *state only on
  // success.
  const MoxStatus built = moxsFIRInitAlloc_32f(&record, taps, tapsLen, nullptr);
  return asStream(built, record, state, kStreamId);
}

MoxStatus MOX_CALL moxsFIRMRStreamGetStateSize_32f(int tapsLen, int upFactor, int downFactor,
                                                   int* size) {
  if (!size) return moxStatusNullPointer;
  // The factors do not affect the size, but bad ones are already reported here.
  if (const MoxStatus error = checkFactors(tapsLen, upFactor, downFactor)) return error;
  return moxsFIRGetStateSize_32f(tapsLen, size);
}

MoxStatus MOX_CALL moxsFIRMRStreamInit_32f(MoxsFIRMRStreamState_32f** state, const Mox32f* taps,
                                           int tapsLen, int upFactor, int upPhase, int downFactor,
                                           int downPhase, Mox8u* buffer) {
  if (anyNull(state, taps, buffer)) return moxStatusNullPointer;
  if (const MoxStatus error = checkFactors(tapsLen, upFactor, downFactor)) return error;
  // Must follow checkFactors: an upFactor of 0 with upPhase 0 would otherwise be reported as a bad
  // phase.
  if (const MoxStatus error = checkPhases(upFactor, upPhase, downFactor, downPhase)) return error;
  MoxsFIRState_32f* record = nullptr;
  const MoxStatus built = moxsFIRInit_32f(&record, taps, tapsLen, nullptr, buffer);
  return asStream(built, record, state, kMultiRateStreamId, upFactor, upPhase, downFactor,
                  downPhase);
}

MoxStatus MOX_CALL moxsFIRMRStreamInitAlloc_32f(MoxsFIRMRStreamState_32f** state,
                                                const Mox32f* taps, int tapsLen, int upFactor,
                                                int upPhase, int downFactor, int downPhase) {
  if (anyNull(state, taps)) return moxStatusNullPointer;
  if (const MoxStatus error = checkFactors(tapsLen, upFactor, downFactor)) return error;
  // All arguments are tested before the allocation, so these error returns have nothing to
  // release.
  if (const MoxStatus error = checkPhases(upFactor, upPhase, downFactor, downPhase)) return error;
  MoxsFIRState_32f* record = nullptr;
  const MoxStatus built = moxsFIRInitAlloc_32f(&record, taps, tapsLen, nullptr);
  return asStream(built, record, state, kMultiRateStreamId, upFactor, upPhase, downFactor,
                  downPhase);
}
