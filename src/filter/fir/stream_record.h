// The stream records of 32f taps, which keep no history: the caller's source begins with the
// samples before the block. They are single-rate records of 32f taps under their own
// identifiers, the multi-rate one with its factors and phases behind the header.
#pragma once

#include <cstdint>

#include "filter/fir/single_rate_record.h"
#include "mox/status.h"
#include "mox/types.h"

namespace mox {

constexpr uint32_t kStreamId = firId(33);
constexpr uint32_t kMultiRateStreamId = firId(34);

struct StreamHeader {
  FirHeader base;
  int32_t up, down, upPhase, downPhase;
};
static_assert(sizeof(StreamHeader) <= kHeaderBytes);

inline bool isStreamRecord(const void* state) {
  const uint32_t id = static_cast<const FirHeader*>(state)->id;
  return id == kStreamId || id == kMultiRateStreamId;
}

// numIters outputs ('FI33') or numIters * up outputs ('FI34') from a stream record; src and dst
// must not overlap.
MoxStatus filterStream(const void* state, const Mox32f* src, Mox32f* dst, int numIters);

}  // namespace mox
