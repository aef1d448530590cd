#include "mox/convolution.h"

#include <immintrin.h>

#include "race.h"

namespace mox::bench {
namespace {

// The plain direct form: 64 outputs in eight registers, every tap multiplied and added, and the
// edges one output at a time.
[[gnu::noipa]] void directConvolution(const float* x, int len, const float* h, int m, float* y) {
  const int total = len + m - 1;
  const auto one = [&](int n) {
    float sum = 0;
    for (int k = std::max(0, n - len + 1); k <= std::min(n, m - 1); ++k) sum += h[k] * x[n - k];
    y[n] = sum;
  };
  int n = 0;
  for (; n < m - 1; ++n) one(n);
  for (; n + 64 <= len; n += 64) {
    __m256 s[8];
    for (auto& lanes : s) lanes = _mm256_setzero_ps();
    for (int k = 0; k < m; ++k) {
      const __m256 tap = _mm256_broadcast_ss(h + k);
      for (int w = 0; w < 8; ++w)
        s[w] = _mm256_add_ps(s[w], _mm256_mul_ps(tap, _mm256_loadu_ps(x + n - k + 8 * w)));
    }
    for (int w = 0; w < 8; ++w) _mm256_storeu_ps(y + n + 8 * w, s[w]);
  }
  for (; n < total; ++n) one(n);
}

void convolve(Race& race, int len, int m) {
  const auto x = randomArray<Mox32f>(len, 1), h = randomArray<Mox32f>(m, 2);
  const Array<Mox32f> y(len + m - 1);
  race([&] { moxsConv_32f(x, len, h, m, y); }, [&] { directConvolution(x, len, h, m, y); });
}

const Row kRows[] = {
    {"Conv_32f/8192x32", "AVX direct form", 0.6, [](Race& race) { convolve(race, 8192, 32); }},
    {"Conv_32f/8192x512", "AVX direct form", 2, [](Race& race) { convolve(race, 8192, 512); }},
};

}  // namespace
}  // namespace mox::bench
