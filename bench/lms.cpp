#include "mox/lms.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "race.h"

namespace mox::bench {
namespace {

constexpr int kLength = 4096;

// Block LMS as a plain loop would write it: taps in window order over a buffer that holds the
// last tapsLen - 1 samples before the block and then the block.
template <class Sample>
[[gnu::noipa]] void plainLms(float* taps, int tapsLen, Sample* buffer, const Sample* src,
                             const Sample* ref, Sample* dst, int len, float mu) {
  std::memcpy(buffer + tapsLen - 1, src, sizeof(Sample) * len);
  for (int n = 0; n < len; ++n) {
    const Sample* w = buffer + n;
    float y = 0;
    for (int i = 0; i < tapsLen; ++i) y += taps[i] * w[i];
    const float g = 2 * mu * (ref[n] - y);
    if constexpr (sizeof(Sample) == 2)
      dst[n] = static_cast<Sample>(std::fmax(-32768.0f, std::fmin(32767.0f, std::nearbyint(y))));
    else
      dst[n] = y;
    for (int i = 0; i < tapsLen; ++i) taps[i] += g * w[i];
  }
  std::memmove(buffer, buffer + len, sizeof(Sample) * (tapsLen - 1));
}

// A record that lives as long as the row.
template <class State>
struct LmsRecord {
  ~LmsRecord() {
    if constexpr (std::is_same_v<State, MoxsFIRLMSState_32f>)
      moxsFIRLMSFree_32f(state);
    else
      moxsFIRLMSFree32f_16s(state);
  }
  State* state = nullptr;
};

template <int TapsLen>
void blockLms32f(Race& race) {
  const auto src = randomArray<Mox32f>(kLength, 1), ref = randomArray<Mox32f>(kLength, 2);
  const Array<Mox32f> dst(kLength), buffer(kLength + TapsLen);
  std::vector<float> taps(TapsLen, 0.0f);
  LmsRecord<MoxsFIRLMSState_32f> record;
  moxsFIRLMSInitAlloc_32f(&record.state, nullptr, TapsLen, nullptr, 0);
  // A small step keeps the taps finite over many calls.
  race([&] { moxsFIRLMS_32f(src, ref, dst, kLength, 1e-6f, record.state); },
       [&] {
         plainLms(taps.data(), TapsLen, buffer.data(), src.data(), ref.data(), dst.data(), kLength,
                  1e-6f);
       });
}

template <int TapsLen>
void blockLms16s(Race& race) {
  const auto src = randomArray<Mox16s>(kLength, 1), ref = randomArray<Mox16s>(kLength, 2);
  const Array<Mox16s> dst(kLength), buffer(kLength + TapsLen);
  std::vector<float> taps(TapsLen, 0.0f);
  LmsRecord<MoxsFIRLMSState32f_16s> record;
  moxsFIRLMSInitAlloc32f_16s(&record.state, nullptr, TapsLen, nullptr, 0);
  race([&] { moxsFIRLMS32f_16s(src, ref, dst, kLength, 1e-14f, record.state); },
       [&] {
         plainLms(taps.data(), TapsLen, buffer.data(), src.data(), ref.data(), dst.data(), kLength,
                  1e-14f);
       });
}

const Row kRows[] = {
    {"FIRLMS_32f/4096/64 taps", "plain loop", 1, blockLms32f<64>},
    {"FIRLMS_32f/4096/13 taps", "plain loop", 1, blockLms32f<13>},
    {"FIRLMS32f_16s/4096/32 taps", "plain loop", 1, blockLms16s<32>},
};

}  // namespace
}  // namespace mox::bench
