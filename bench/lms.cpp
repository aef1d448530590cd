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

// The exports of one data type, and a record that lives as long as the row.
template <class Sample>
struct LmsRecord;
template <>
struct LmsRecord<Mox32f> {
  LmsRecord(int tapsLen) { moxsFIRLMSInitAlloc_32f(&state, nullptr, tapsLen, nullptr, 0); }
  ~LmsRecord() { moxsFIRLMSFree_32f(state); }
  static constexpr auto filter = moxsFIRLMS_32f;
  // A step that keeps the taps finite over many calls.
  static constexpr float kMu = 1e-6f;
  MoxsFIRLMSState_32f* state = nullptr;
};
template <>
struct LmsRecord<Mox16s> {
  LmsRecord(int tapsLen) { moxsFIRLMSInitAlloc32f_16s(&state, nullptr, tapsLen, nullptr, 0); }
  ~LmsRecord() { moxsFIRLMSFree32f_16s(state); }
  static constexpr auto filter = moxsFIRLMS32f_16s;
  static constexpr float kMu = 1e-14f;
  MoxsFIRLMSState32f_16s* state = nullptr;
};

template <class Sample, int TapsLen>
void blockLms(Race& race) {
  const auto src = randomArray<Sample>(kLength, 1), ref = randomArray<Sample>(kLength, 2);
  const Array<Sample> dst(kLength), buffer(kLength + TapsLen);
  std::vector<float> taps(TapsLen, 0.0f);
  LmsRecord<Sample> record(TapsLen);
  constexpr float kMu = LmsRecord<Sample>::kMu;
  race([&] { LmsRecord<Sample>::filter(src, ref, dst, kLength, kMu, record.state); },
       [&] {
         plainLms(taps.data(), TapsLen, buffer.data(), src.data(), ref.data(), dst.data(), kLength,
                  kMu);
       });
}

const Row kRows[] = {
    {"FIRLMS_32f/4096/64 taps", "plain loop", 1, blockLms<Mox32f, 64>},
    {"FIRLMS_32f/4096/13 taps", "plain loop", 1, blockLms<Mox32f, 13>},
    {"FIRLMS32f_16s/4096/32 taps", "plain loop", 1, blockLms<Mox16s, 32>},
};

}  // namespace
}  // namespace mox::bench
