/*
 * Times Mox's fixed-ratio polyphase resampler against a scalar loop that uses the very taps Mox
 * designed. The set-up asks for sizes, initialises the record, then reads its filter rows back as
 * floats for plainResample, so the order of those calls matters. Both sides start at input
 * position halfLen.
 */
#include <cstdint>
#include <numeric>
#include <vector>

#include "mox/resample.h"
#include "race.h"

namespace mox::bench {
namespace {

constexpr int kLength = 8192;

// The fixed-ratio run as a plain loop: for each output its phase's row, a single-precision sum
// over the window, times the gain. rows holds u rows of `step` taps.
template <class T>
int plainResample(const std::vector<float>& rows, int step, int u, int d, int halfLen, const T* src,
                  int len, T* dst, double gain) {
  int k = 0;
  // t counts time in steps of 1/u input sample. At 147:160, u = 160 and d = 147, so the third
  // output lies 294 steps past the start: one sample on, at phase 134.
  for (int64_t t = int64_t{halfLen} * u; t < int64_t{u} * (len + halfLen); t += d, ++k) {
    const int64_t c = t / u, p = t % u;
    // At phase 0 the window is centred on sample c; at other phases the output falls between c and
    // c + 1, so the leftmost sample drops out and halfLen remain on each side.
    const T* window = src + (p == 0 ? c - halfLen : c - halfLen + 1);
    const int count = p == 0 ? 2 * halfLen + 1 : 2 * halfLen;
    const float* taps = &rows[p * step];
    float sum = 0;
    for (int i = 0; i < count; ++i) sum += taps[i] * static_cast<float>(window[i]);
    const double y = sum * gain;
    if constexpr (sizeof(T) == 4)
      dst[k] = static_cast<T>(y);
    else
      dst[k] = static_cast<T>(y > 32767 ? 32767 : y < -32768 ? -32768 : y >= 0 ? y + 0.5 : y - 0.5);
  }
  return k;
}

template <class T>
void resampleFixed(Race& race, int inRate, int outRate, int filterLen) {
  const int g = std::gcd(inRate, outRate), u = outRate / g, d = inRate / g;
  int size = 0, len = 0, phases = 0;
  constexpr bool kFloat = sizeof(T) == 4;
  if constexpr (kFloat)
    moxsResamplePolyphaseFixedGetSize_32f(inRate, outRate, filterLen, &size, &len, &phases,
                                          moxHintFast);
  else
    moxsResamplePolyphaseFixedGetSize_16s(inRate, outRate, filterLen, &size, &len, &phases,
                                          moxHintFast);
  const Array<Mox8u> record(size);
  // Both come from the len handed back, not from filterLen. A row must hold phase 0's window, up
  // to len + 1 taps, which step leaves room for.
  const int halfLen = len / 2, step = len + 4;
  std::vector<float> rows(phases * step);
  double gain = 1;
  if constexpr (kFloat) {
    auto* state = reinterpret_cast<MoxsResamplePolyphaseFixedState_32f*>(record.data());
    moxsResamplePolyphaseFixedInit_32f(inRate, outRate, filterLen, 0.9f, 8, state, moxHintFast);
    moxsResamplePolyphaseGetFixedFilter_32f(rows.data(), step, phases, state);
  } else {
    auto* state = reinterpret_cast<MoxsResamplePolyphaseFixedState_16s*>(record.data());
    moxsResamplePolyphaseFixedInit_16s(inRate, outRate, filterLen, 0.9f, 8, state, moxHintFast);
    std::vector<Mox16s> taps(phases * step);
    moxsResamplePolyphaseGetFixedFilter_16s(taps.data(), step, phases, state);
    for (size_t i = 0; i < taps.size(); ++i) rows[i] = taps[i];
    // Reads the 16-bit taps as having 14 fractional bits: 16384 stands for 1.0.
    gain = 0x1p-14;
  }
  // Lowers the gain only when the rate falls: 2/3 for 3:2, but 1 for 147:160.
  gain *= std::min(1.0, double(u) / d);
  const auto x = randomArray<T>(kLength + len, 2);
  // The loop writes kLength * u / d values, rounded up: 8917 at 147:160, within the 8918
  // allocated.
  const Array<T> y(int64_t{kLength} * u / d + 2);
  race(
      [&] {
        // Set on each call, as its address is passed; it matches the peer's first t, halfLen * u.
        double time = halfLen;
        int outLen = 0;
        if constexpr (kFloat)
          moxsResamplePolyphaseFixed_32f(
              x, kLength, y, 1, &time, &outLen,
              reinterpret_cast<const MoxsResamplePolyphaseFixedState_32f*>(record.data()));
        else
          moxsResamplePolyphaseFixed_16s(
              x, kLength, y, 1, &time, &outLen,
              reinterpret_cast<const MoxsResamplePolyphaseFixedState_16s*>(record.data()));
      },
      [&] { plainResample(rows, step, u, d, halfLen, x.data(), kLength, y.data(), gain); });
}

const Row kRows[] = {
    {"ResampleFixed_32f/147:160/32taps/8192", "scalar loop", 1.0,
     [](Race& race) { resampleFixed<Mox32f>(race, 147, 160, 32); }},
    {"ResampleFixed_32f/3:2/64taps/8192", "scalar loop", 1.0,
     [](Race& race) { resampleFixed<Mox32f>(race, 3, 2, 64); }},
    {"ResampleFixed_16s/147:160/32taps/8192", "scalar loop", 1.0,
     [](Race& race) { resampleFixed<Mox16s>(race, 147, 160, 32); }},
};

}  // namespace
}  // namespace mox::bench
