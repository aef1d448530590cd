/*
 * Benchmarks of the exponential and the logarithm against SLEEF's AVX functions. SLEEF works on
 * one register at a time, so sleefOver wraps it in a loop over the array, picked for float or
 * double by the pointer types.
 */
#include "mox/elementary.h"

#include <immintrin.h>
#include <sleef.h>

#include "race.h"

namespace mox::bench {
namespace {

constexpr int kLength = 2048;

// The peer's vector function over an array, one register at a time.
template <auto Function>
void sleefOver(const Mox32f* src, Mox32f* dst, int len) {
  // len must be a multiple of 8, as there is no tail loop and the last step would run past the
  // end; 2048 and 64 both are.
  for (int i = 0; i < len; i += 8) _mm256_storeu_ps(dst + i, Function(_mm256_loadu_ps(src + i)));
}
template <auto Function>
void sleefOver(const Mox64f* src, Mox64f* dst, int len) {
  // Four doubles fill a register, so here len must be a multiple of 4.
  for (int i = 0; i < len; i += 4) _mm256_storeu_pd(dst + i, Function(_mm256_loadu_pd(src + i)));
}

template <int Length>
void exp32f(Race& race) {
  // Within 80 of zero the results stay finite and normal: a float exponential overflows just above
  // 88.
  const Array<Mox32f> src(test::uniformSignal<Mox32f>(Length, -80, 80, 1)), dst(Length);
  race([&] { moxsExp_32f(src, dst, Length); },
       [&] { sleefOver<Sleef_expf8_u10avx>(src, dst, Length); });
}

template <int Length>
void exp64f(Race& race) {
  // A double overflows just above 709, so 700 keeps clear of it.
  const Array<Mox64f> src(test::uniformSignal<Mox64f>(Length, -700, 700, 1)), dst(Length);
  race([&] { moxsExp_64f(src, dst, Length); },
       [&] { sleefOver<Sleef_expd4_u10avx>(src, dst, Length); });
}

void ln32f(Race& race) {
  // The inputs are positive, so zeros and negative numbers play no part in the time.
  const Array<Mox32f> src(test::uniformSignal<Mox32f>(kLength, 1e-3, 1e3, 1)), dst(kLength);
  race([&] { moxsLn_32f(src, dst, kLength); },
       [&] { sleefOver<Sleef_logf8_u10avx>(src, dst, kLength); });
}

const Row kRows[] = {
    {"Exp_32f/2048", "SLEEF u10 AVX", 1.0, exp32f<kLength>},
    {"Exp_32f/64", "SLEEF u10 AVX", 1.0, exp32f<64>},
    {"Exp_64f/2048", "SLEEF u10 AVX", 1.0, exp64f<kLength>},
    {"Exp_64f/64", "SLEEF u10 AVX", 1.0, exp64f<64>},
    {"Ln_32f/2048", "SLEEF u10 AVX", 1.0, ln32f},
};

}  // namespace
}  // namespace mox::bench
