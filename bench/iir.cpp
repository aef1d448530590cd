/*
 * Times a cascade of four biquad sections in Mox against liquid-dsp and against a plain loop, all
 * built from one coefficient table. Filters are set up once per row, outside the timed lambdas.
 */
#include "mox/iir.h"

#include <liquid/liquid.h>
#include <complex>

#include <vector>

#include "race.h"

namespace mox::bench {
namespace {

constexpr int kSections = 4;

// Four stable sections, b0 b1 b2 a0 a1 a2 each.
const float kBiQuads[kSections * 6] = {
    0.2f, 0.4f, 0.2f,  1, -0.9f, 0.5f, 0.3f, -0.1f, 0.2f, 1, -1.2f, 0.6f,
    0.5f, 0.1f, -0.3f, 1, 0.4f,  0.3f, 0.1f, 0.2f,  0.1f, 1, -1.6f, 0.81f,
};

// The cascade as a plain loop would write it: transposed direct form II, sample by sample.
[[gnu::noipa]] void plainCascade(const float* taps, float* state, const float* src, float* dst,
                                 int len) {
  for (int i = 0; i < len; ++i) {
    float x = src[i];
    for (int s = 0; s < kSections; ++s) {
      const float* t = taps + 6 * s;
      float* z = state + 2 * s;
      // t[3], the a0 of the section, is not read, so a table given to this loop must have a0 = 1.
      const float y = t[0] * x + z[0];
      // z[0] needs the old z[1], so it must be updated first. An input of 1 to the cleared first
      // section gives y = 0.2, z[0] = 0.4 + 0.18 = 0.58 and z[1] = 0.2 - 0.1 = 0.1.
      z[0] = t[1] * x - t[4] * y + z[1];
      z[1] = t[2] * x - t[5] * y;
      x = y;
    }
    dst[i] = x;
  }
}

// A record that lives as long as the row.
struct BiQuadRecord {
  BiQuadRecord() { moxsIIRInitAlloc_BiQuad_32f(&state, kBiQuads, kSections, nullptr); }
  ~BiQuadRecord() { moxsIIRFree_32f(state); }
  MoxsIIRState_32f* state = nullptr;
};

void biQuadsAgainstLiquid(Race& race) {
  constexpr int kLength = 8192;
  const auto src = randomArray<Mox32f>(kLength, 1);
  const Array<Mox32f> dst(kLength);
  BiQuadRecord record;
  std::vector<float> b, a;
  // liquid takes numerators and denominators apart, so each six is split: section 1 sends entries
  // 6 to 8 to b and 9 to 11 to a.
  for (int s = 0; s < kSections; ++s) {
    b.insert(b.end(), kBiQuads + 6 * s, kBiQuads + 6 * s + 3);
    a.insert(a.end(), kBiQuads + 6 * s + 3, kBiQuads + 6 * s + 6);
  }
  iirfilt_rrrf peer = iirfilt_rrrf_create_sos(b.data(), a.data(), kSections);
  race([&] { moxsIIR_32f(src, dst, kLength, record.state); },
       [&] { iirfilt_rrrf_execute_block(peer, src, kLength, dst); });
  iirfilt_rrrf_destroy(peer);
}

void biQuadsAgainstPlainLoop(Race& race) {
  constexpr int kLength = 8192;
  const auto src = randomArray<Mox32f>(kLength, 1);
  const Array<Mox32f> dst(kLength);
  BiQuadRecord record;
  float state[2 * kSections] = {};
  race([&] { moxsIIR_32f(src, dst, kLength, record.state); },
       [&] { plainCascade(kBiQuads, state, src, dst, kLength); });
}

// The two rows share a name; the reporter keeps them apart by family index.
const Row kRows[] = {
    {"IIR_32f/8192/4 biquads", "liquid-dsp", 2, biQuadsAgainstLiquid},
    {"IIR_32f/8192/4 biquads", "plain cascade", 1, biQuadsAgainstPlainLoop},
};

}  // namespace
}  // namespace mox::bench
