/*
 * Times Mox's signal generators against loops that compute one value at a time into the same
 * 2048-element array. The loops are marked noipa, which keeps GCC from inlining them or folding in
 * the constant arguments the rows pass.
 */
#include "mox/generators.h"

#include <algorithm>
#include <cmath>

#include "race.h"

namespace mox::bench {
namespace {

constexpr int kLength = 2048;

// The generator of the random functions, one value at a time.
[[gnu::noipa]] void plainUniform(Mox32f* dst, int len, uint32_t seed) {
  uint32_t congruential = 1131199209, newest = seed, middle = seed * 69069 + 1013904243;
  uint32_t oldest = middle * 69069 + 1013904243;
  int32_t borrow = -1;
  // scale is about 2^-32, so a signed word maps to -0.5 to 0.5 and mean moves that to 0 to 1, the
  // limits passed to Mox.
  const double mean = 0.5, scale = 2.3283064365387e-10;
  for (int i = 0; i < len; ++i) {
    uint32_t word = middle - oldest + borrow;
    borrow = static_cast<int32_t>(word) < 0 ? -1 : 0;
    // borrow is -1 or 0, so the mask takes off 18 or nothing: a word of 0xFFFFFFFF counts as
    // negative and becomes 0xFFFFFFED.
    word -= borrow & 18;
    oldest = middle;
    middle = newest;
    newest = word;
    congruential = congruential * 69069 + 1013904243;
    dst[i] = static_cast<float>(mean + scale * static_cast<int32_t>(word + congruential));
  }
}

[[gnu::noipa]] void plainTone(Mox32f* dst, int len, float magn, float rFreq, float phase) {
  const float w = rFreq * 6.2831853f;
  for (int i = 0; i < len; ++i) dst[i] = magn * std::cos(w * i + phase);
}

[[gnu::noipa]] void plainSlope(Mox16s* dst, int len, float offset, float slope) {
  for (int i = 0; i < len; ++i) {
    // nearbyint rounds halves to even by default, so a first value of -1000.5 gives -1000. The
    // clamp must precede the cast, as converting an out-of-range float is undefined.
    const float value = std::nearbyint(offset + slope * i);
    dst[i] = static_cast<Mox16s>(std::clamp(value, -32768.0f, 32767.0f));
  }
}

[[gnu::noipa]] void plainRamp(Mox32f* dst, int len, float offset, float slope) {
  for (int i = 0; i < len; ++i) dst[i] = offset + slope * static_cast<float>(i);
}

void uniform(Race& race) {
  const Array<Mox32f> dst(kLength);
  unsigned seed = 1;
  race([&] { moxsRandUniform_Direct_32f(dst, kLength, 0, 1, &seed); },
       [&] { plainUniform(dst, kLength, seed); });
}

void tone(Race& race) {
  const Array<Mox32f> dst(kLength);
  race(
      [&] {
        // Set inside the lambda because the call takes its address; each call then starts from
        // 0.5, as plainTone does.
        float phase = 0.5f;
        moxsTone_Direct_32f(dst, kLength, 1.0f, 0.01f, &phase, moxHintFast);
      },
      [&] { plainTone(dst, kLength, 1.0f, 0.01f, 0.5f); });
}

void slope(Race& race) {
  const Array<Mox16s> dst(kLength);
  race([&] { moxsVectorSlope_16s(dst, kLength, -1000.5f, 3.25f); },
       [&] { plainSlope(dst, kLength, -1000.5f, 3.25f); });
}

void ramp(Race& race) {
  const Array<Mox32f> dst(kLength);
  race([&] { moxsVectorRamp_32f(dst, kLength, 0.25f, 1.5f); },
       [&] { plainRamp(dst, kLength, 0.25f, 1.5f); });
}

const Row kRows[] = {
    {"RandUniform_Direct_32f/2048", "plain loop", 0, uniform},
    {"Tone_Direct_32f fast/2048", "plain cos loop", 0, tone},
    {"VectorSlope_16s/2048", "plain loop", 0, slope},
    {"VectorRamp_32f/2048", "plain loop", 0, ramp},
};

}  // namespace
}  // namespace mox::bench
