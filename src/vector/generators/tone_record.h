// The record of the Q15 tone.
#pragma once

#include <cstdint>

namespace mox {

constexpr uint32_t kToneId = 0x434D4148;
constexpr int kToneSize = 48;

struct ToneRecord {
  uint32_t id;
  double magn, rFreq, phase;  // rFreq and phase in cycles per sample and radians
  // The index of the next sample, counted in 64 bits so that a tone may run past 2^31 samples.
  int64_t sampleCount;
  int32_t allocated, started;
};
static_assert(sizeof(ToneRecord) <= kToneSize);

}  // namespace mox
