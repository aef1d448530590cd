/*
 * Times the library's down- and upsampling calls against plain scalar loops on the same 4096
 * random floats. A table row fixes the length and the factor, and its function hands the race two
 * closures, the library call first and the peer second, which write to one output array.
 */
#include "mox/resample.h"

#include "race.h"

namespace mox::bench {
namespace {

[[gnu::noipa]] void plainDown(const float* x, int len, float* y, int factor) {
  for (int i = 0, k = 0; i < len; i += factor) y[k++] = x[i];
}

[[gnu::noipa]] void plainUp(const float* x, int len, float* y, int factor) {
  for (int i = 0; i < len; ++i) {
    y[i * factor] = x[i];
    for (int f = 1; f < factor; ++f) y[i * factor + f] = 0;
  }
}

void sampleDown(Race& race, int len, int factor) {
  const auto x = randomArray<Mox32f>(len, 1);
  const Array<Mox32f> y(len);
  race(
      [&] {
        // Reset in every run, so that each one starts at phase 0, as the plain loop does.
        int n = 0, phase = 0;
        moxsSampleDown_32f(x, len, y, &n, factor, &phase);
      },
      [&] { plainDown(x, len, y, factor); });
}

void sampleUp(Race& race, int len, int factor) {
  const auto x = randomArray<Mox32f>(len, 1);
  // The product is taken in size_t: 4096 samples at factor 5 need 20480 elements.
  const Array<Mox32f> y(size_t(len) * factor);
  race(
      [&] {
        int n = 0, phase = 0;
        moxsSampleUp_32f(x, len, y, &n, factor, &phase);
      },
      [&] { plainUp(x, len, y, factor); });
}

const Row kRows[] = {
    {"SampleDown_32f/4096/2", "plain loop", 0, [](Race& race) { sampleDown(race, 4096, 2); }},
    {"SampleDown_32f/4096/3", "plain loop", 0, [](Race& race) { sampleDown(race, 4096, 3); }},
    {"SampleUp_32f/4096/2", "plain loop", 0, [](Race& race) { sampleUp(race, 4096, 2); }},
    {"SampleUp_32f/4096/5", "plain loop", 0, [](Race& race) { sampleUp(race, 4096, 5); }},
};

}  // namespace
}  // namespace mox::bench
