#include <algorithm>
#include <cmath>
#include <numbers>

#include "mox/small_filters.h"
#include "mox/windows.h"
#include "race.h"

namespace mox::bench {
namespace {

constexpr int kLength = 8192;

// The peer takes each window of 9, borders repeated, and selects its middle with nth_element.
void median(Race& race) {
  const auto x = randomArray<Mox32f>(kLength, 1);
  const Array<Mox32f> y(kLength);
  race([&] { moxsFilterMedian_32f(x, y, kLength, 9); },
       [&] {
         for (int n = 0; n < kLength; ++n) {
           float window[9];
           for (int j = 0; j < 9; ++j) window[j] = x[std::clamp(n + j - 4, 0, kLength - 1)];
           std::nth_element(window, window + 4, window + 9);
           y[n] = window[4];
         }
       });
}

// The peer multiplies by a Hann window evaluated with std::cos for each pair.
void hann(Race& race) {
  const auto x = randomArray<Mox32f>(kLength, 2);
  const Array<Mox32f> y(kLength);
  race([&] { moxsWinHann_32f(x, y, kLength); },
       [&] {
         const double step = 2 * std::numbers::pi / (kLength - 1);
         for (int n = 0; n < kLength / 2; ++n) {
           const float w = static_cast<float>(0.5 - 0.5 * std::cos(n * step));
           y[n] = x[n] * w;
           y[kLength - 1 - n] = x[kLength - 1 - n] * w;
         }
       });
}

// The peer takes each weight from the library's Bessel function, in double.
void kaiser(Race& race) {
  const auto x = randomArray<Mox32f>(kLength, 5);
  const Array<Mox32f> y(kLength);
  const float alpha = 0.009f;  // B = 36.9
  race([&] { moxsWinKaiser_32f(x, y, kLength, alpha); },
       [&] {
         const double norm = 1 / std::cyl_bessel_i(0.0, alpha * (kLength - 1) * 0.5);
         for (int n = 0; n < kLength / 2; ++n) {
           const double beta = alpha * std::sqrt(double(n) * (kLength - 1 - n));
           const auto w = static_cast<float>(std::cyl_bessel_i(0.0, beta) * norm);
           y[n] = x[n] * w;
           y[kLength - 1 - n] = x[kLength - 1 - n] * w;
         }
       });
}

// The peer runs the plain second-order recursion in float.
void goertz(Race& race) {
  const auto x = randomArray<Mox32f>(kLength, 3);
  Mox32fc val;
  race([&] { moxsGoertz_32f(x, kLength, &val, 0.1f); },
       [&] {
         const float c = 2 * std::cos(2 * std::numbers::pi_v<float> * 0.1f);
         float s1 = 0, s2 = 0;
         for (int n = 0; n < kLength; ++n) {
           const float t = x[n] + c * s1 - s2;
           s2 = s1;
           s1 = t;
         }
         val = {s1, s2};
         benchmark::DoNotOptimize(val);
       });
}

// The peer keeps the previous sample in a register.
void preemphasis(Race& race) {
  const auto x = randomArray<Mox32f>(kLength, 4);
  race([&] { moxsPreemphasize_32f(x, kLength, 0.97f); },
       [&] {
         float previous = 0;
         for (int n = 0; n < kLength; ++n) {
           const float current = x[n];
           x[n] = current - 0.97f * previous;
           previous = current;
         }
       });
}

const Row kRows[] = {
    {"FilterMedian_32f/8192/9", "std::nth_element", 10, median},
    {"WinHann_32f/8192", "std::cos loop", 0, hann},
    {"WinKaiser_32f/8192", "std::cyl_bessel_i loop", 0, kaiser},
    {"Goertz_32f/8192", "plain recursion", 0, goertz},
    {"Preemphasize_32f/8192", "plain loop", 0, preemphasis},
};

}  // namespace
}  // namespace mox::bench
