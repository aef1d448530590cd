/*
 * Benchmarks of convolution, cross-correlation and autocorrelation against direct sums written
 * here. convolve, crossCorrelate and autoCorrelate take their sizes from the lambdas in kRows,
 * size the output to match and give race both calls on the same data. The convolution peer uses
 * AVX, while the correlation peers are scalar loops.
 */
#include "mox/convolution.h"

#include <immintrin.h>

#include <algorithm>

#include "race.h"

namespace mox::bench {
namespace {

// The plain direct form: 64 outputs in eight registers, every tap multiplied and added, and the
// edges one output at a time.
[[gnu::noipa]] void directConvolution(const float* x, int len, const float* h, int m, float* y) {
  const int total = len + m - 1;
  const auto one = [&](int n) {
    float sum = 0;
    // The bounds keep both indices inside their arrays: k below m and n - k from 0 to len - 1. At
    // n = 0 only k = 0 is left.
    for (int k = std::max(0, n - len + 1); k <= std::min(n, m - 1); ++k) sum += h[k] * x[n - k];
    y[n] = sum;
  };
  int n = 0;
  // The first m - 1 outputs lack some taps. From n = m - 1 on, the lowest index a block reads, n -
  // k with k = m - 1, is not negative.
  for (; n < m - 1; ++n) one(n);
  // The highest read is x[n + 63], hence the bound on len, not total. For 8192 x 32, 31 outputs
  // come first, then 127 blocks up to n = 8159, and the last loop does the remaining 64.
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

// Plain loops over the lags of a correlation, for the direct paths.
[[gnu::noipa]] void plainCrossCorr(const double* a, int len1, const double* b, int len2, double* y,
                                   int dstLen, int lowLag) {
  for (int n = 0; n < dstLen; ++n) {
    const int lag = lowLag + n;
    double sum = 0;
    // Only terms with both a[m] and b[m + lag] in range count; with none the output is 0. For 200
    // x 4000 from lag -100, the first output sums m = 100 to 199.
    for (int m = std::max(0, -lag); m < std::min(len1, len2 - lag); ++m) sum += a[m] * b[m + lag];
    y[n] = sum;
  }
}

[[gnu::noipa]] void plainAutoCorr(const Mox32fc* x, int len, Mox32fc* y, int n) {
  for (int k = 0; k < n; ++k) {
    float re = 0, im = 0;
    for (int j = 0; j + k < len; ++j) {
      // Adds x[j + k] times the conjugate of x[j], without dividing by the number of terms. For
      // 2000 x 150 that number falls from 2000 at lag 0 to 1851 at lag 149.
      re += x[j + k].re * x[j].re + x[j + k].im * x[j].im;
      im += x[j + k].im * x[j].re - x[j + k].re * x[j].im;
    }
    y[k] = {re, im};
  }
}

void crossCorrelate(Race& race, int len1, int len2, int dstLen, int lowLag) {
  const auto a = randomArray<Mox64f>(len1, 1), b = randomArray<Mox64f>(len2, 2);
  const Array<Mox64f> y(dstLen);
  race([&] { moxsCrossCorr_64f(a, len1, b, len2, y, dstLen, lowLag); },
       [&] { plainCrossCorr(a, len1, b, len2, y, dstLen, lowLag); });
}

void autoCorrelate(Race& race, int len, int n) {
  const auto x = randomArray<Mox32fc>(len, 3);
  const Array<Mox32fc> y(n);
  race([&] { moxsAutoCorr_32fc(x, len, y, n); }, [&] { plainAutoCorr(x, len, y, n); });
}

const Row kRows[] = {
    {"Conv_32f/8192x32", "AVX direct form", 0.6, [](Race& race) { convolve(race, 8192, 32); }},
    {"Conv_32f/8192x512", "AVX direct form", 2, [](Race& race) { convolve(race, 8192, 512); }},
    {"CrossCorr_64f/200x4000x400", "plain loop", 0,
     [](Race& race) { crossCorrelate(race, 200, 4000, 400, -100); }},
    {"AutoCorr_32fc/2000x150", "plain loop", 0, [](Race& race) { autoCorrelate(race, 2000, 150); }},
};

}  // namespace
}  // namespace mox::bench
