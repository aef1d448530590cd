/*
 * Times Mox's FIR filters against a hand-written AVX direct form or, when decimating, a VOLK dot
 * product. A set-up function draws random taps and samples, builds the filter state and gives
 * race() two lambdas; building and freeing lie outside them, so only filtering is timed. The
 * lambdas refer to locals, which must outlive the race. Outputs are not compared.
 */
#include <immintrin.h>

#include "volk_kernels.h"

#include <vector>

#include "mox/fir.h"
#include "mox/fir_integer.h"
#include "mox/multirate.h"
#include "race.h"

namespace mox::bench {
namespace {

// A multiple of 64, so directForm covers it in 128 full blocks and its scalar tail stays idle.
constexpr int kLength = 8192;

// The plain direct form on AVX: 64 outputs in eight registers, each reversed tap broadcast and
// multiplied into them, then added. x holds the tapsLen - 1 samples before the block.
void directForm(const float* reversed, int tapsLen, const float* x, float* y, int len) {
  int i = 0;
  // The last load of a block ends at x[i + tapsLen + 62], so i + 64 <= len keeps it inside the len
  // + tapsLen - 1 samples. For len = 100 one block runs and the tail does outputs 64 to 99.
  for (; i + 64 <= len; i += 64) {
    __m256 sums[8];
    for (auto& sum : sums) sum = _mm256_setzero_ps();
    for (int k = 0; k < tapsLen; ++k) {
      const __m256 tap = _mm256_set1_ps(reversed[k]);
      for (int j = 0; j < 8; ++j)
        sums[j] = _mm256_add_ps(sums[j], _mm256_mul_ps(tap, _mm256_loadu_ps(x + i + k + 8 * j)));
    }
    for (int j = 0; j < 8; ++j) _mm256_storeu_ps(y + i + 8 * j, sums[j]);
  }
  for (; i < len; ++i) {
    float sum = 0;
    for (int k = 0; k < tapsLen; ++k) sum += reversed[k] * x[i + k];
    y[i] = sum;
  }
}

void fir32f(Race& race, int tapsLen) {
  const auto taps = randomArray<Mox32f>(tapsLen, 1);
  const auto x = randomArray<Mox32f>(kLength + tapsLen - 1, 2);
  const Array<Mox32f> y(kLength);
  std::vector<float> reversed(taps.data(), taps.data() + tapsLen);
  // directForm walks each window from its oldest sample, so taps[0] must come last, where it meets
  // the newest: with 16 taps, y[0] pairs taps[0] with x[15].
  std::reverse(reversed.begin(), reversed.end());
  MoxsFIRState_32f* state = nullptr;
  moxsFIRInitAlloc_32f(&state, taps, tapsLen, nullptr);
  race([&] { moxsFIR_32f(x.data() + tapsLen - 1, y, kLength, state); },
       [&] { directForm(reversed.data(), tapsLen, x, y, kLength); });
  moxsFIRFree_32f(state);
}

// Float taps on 16-bit data against the same loop on floats.
void fir32f16s(Race& race, int tapsLen) {
  const auto taps = randomArray<Mox32f>(tapsLen, 1);
  const auto x = randomArray<Mox16s>(kLength + tapsLen - 1, 2);
  const auto xf = randomArray<Mox32f>(kLength + tapsLen - 1, 2);
  const Array<Mox16s> y(kLength);
  const Array<Mox32f> yf(kLength);
  std::vector<float> reversed(taps.data(), taps.data() + tapsLen);
  std::reverse(reversed.begin(), reversed.end());
  MoxsFIRState32f_16s* state = nullptr;
  moxsFIRInitAlloc32f_16s(&state, taps, tapsLen, nullptr);
  race([&] { moxsFIR32f_16s_Sfs(x.data() + tapsLen - 1, y, kLength, state, 0); },
       [&] { directForm(reversed.data(), tapsLen, xf, yf, kLength); });
  moxsFIRFree32f_16s(state);
}

// 16-bit taps on 16-bit data against the same loop on floats.
void fir16s(Race& race, int tapsLen) {
  const auto taps = randomArray<Mox16s>(tapsLen, 1);
  const auto x = randomArray<Mox16s>(kLength + tapsLen - 1, 2);
  const auto xf = randomArray<Mox32f>(kLength + tapsLen - 1, 2);
  const Array<Mox16s> y(kLength);
  const Array<Mox32f> yf(kLength);
  std::vector<float> reversed(tapsLen);
  for (int k = 0; k < tapsLen; ++k) reversed[k] = taps[tapsLen - 1 - k];
  MoxsFIRState_16s* state = nullptr;
  moxsFIRInitAlloc_16s(&state, taps, tapsLen, 0, nullptr);
  race([&] { moxsFIR_16s_Sfs(x.data() + tapsLen - 1, y, kLength, state, 15); },
       [&] { directForm(reversed.data(), tapsLen, xf, yf, kLength); });
  moxsFIRFree_16s(state);
}

// Decimation by 4: one dot product of the reversed taps with each output's window.
void decimate32f(Race& race) {
  constexpr int kTaps = 64, kDown = 4;
  const auto taps = randomArray<Mox32f>(kTaps, 1);
  const auto x = randomArray<Mox32f>(kLength + kTaps - 1, 2);
  const Array<Mox32f> y(kLength / kDown);
  std::vector<float> reversed(taps.data(), taps.data() + kTaps);
  std::reverse(reversed.begin(), reversed.end());
  MoxsFIRMRState_32f* state = nullptr;
  moxsFIRMRInitAlloc_32f(&state, taps, kTaps, 1, 0, kDown, 0, nullptr);
  // The length here counts outputs, 2048, not the 8192 inputs they step over.
  race([&] { moxsFIR_32f(x.data() + kTaps - 1, y, kLength / kDown, state); },
       [&] {
         // Windows start 4 floats, or 16 bytes, apart and the taps sit in a std::vector, so
         // 32-byte alignment can't be assumed and the kernel must be an unaligned one. The last
         // window ends at x[8251].
         for (int n = 0; n < kLength / kDown; ++n)
           volk_32f_x2_dot_prod_32f_u_avx(y + n, x + kDown * n, reversed.data(), kTaps);
       });
  moxsFIRFree_32f(state);
}

// Constructing a Row registers its benchmark, so this happens during static initialisation, before
// main runs them. A floor of 0.7 lets Mox take up to about 1.43 times the peer's time; 2.5 allows
// it 40% at most.
const Row kRows[] = {
    {"FIR_16s_Sfs/48taps/8192", "AVX direct form, 32f", 0, [](Race& race) { fir16s(race, 48); }},
    {"FIR_32f/16taps/8192", "AVX direct form", 0.7, [](Race& race) { fir32f(race, 16); }},
    {"FIR_32f/48taps/8192", "AVX direct form", 0.7, [](Race& race) { fir32f(race, 48); }},
    {"FIR_32f/512taps/8192", "AVX direct form", 2.5, [](Race& race) { fir32f(race, 512); }},
    {"FIR32f_16s_Sfs/48taps/8192", "AVX direct form, 32f", 0.5,
     [](Race& race) { fir32f16s(race, 48); }},
    {"FIR_32f/64taps/down4/8192", "VOLK u_avx dot product per output", 1.0, decimate32f},
};

// The single-rate filter with a record and delay lines in the caller's memory.
void firSR32f(Race& race, int tapsLen) {
  const auto taps = randomArray<Mox32f>(tapsLen, 1);
  const auto x = randomArray<Mox32f>(kLength + tapsLen - 1, 2);
  const Array<Mox32f> y(kLength), line(tapsLen - 1);
  std::vector<float> reversed(taps.data(), taps.data() + tapsLen);
  std::reverse(reversed.begin(), reversed.end());
  int specSize = 0, bufSize = 0;
  // The sizes must be known before the record and work buffer can be allocated. Both are Arrays,
  // so no free call follows the race.
  moxsFIRSRGetSize(tapsLen, moxData32f, &specSize, &bufSize);
  const Array<Mox8u> spec(specSize), buf(bufSize);
  moxsFIRSRInit_32f(taps, tapsLen, moxAlgAuto, spec);
  // x is passed a second time as a delay line because its first tapsLen - 1 samples are those just
  // before the block.
  race([&] { moxsFIRSR_32f(x.data() + tapsLen - 1, y, kLength, spec, x, line, buf); },
       [&] { directForm(reversed.data(), tapsLen, x, y, kLength); });
}

const Row kSizedRows[] = {
    {"FIRSR_32f/48taps/8192", "AVX direct form", 0.7, [](Race& race) { firSR32f(race, 48); }},
};

}  // namespace
}  // namespace mox::bench
