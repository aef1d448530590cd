/*
 * Compares the tone generators with three kinds of expectation: the cosine in long double within a
 * tolerance, the recurrence in double without one, and single samples worked out on the spot.
 * Helpers build the expected vector, and the tests fill a destination and compare the two. In the
 * direct floating-point forms the caller's phase is both input and output, so its value after the
 * call is checked as well. The Q15 tests at the end use a record, which carries the position from
 * one call to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mox/generators.h"
#include "support/allocations.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr long double kExactPi = 3.14159265358979323846264338327950288L;
constexpr MoxHint kHints[] = {moxHintNone, moxHintFast, moxHintAccurate};

// magn * cos(2 pi f n + phase), and sin for the imaginary part, in long double.
template <class T>
std::vector<T> idealTone(size_t count, double magn, double rFreq, double phase) {
  std::vector<T> tone(count);
  for (size_t n = 0; n < count; ++n) {
    // rFreq comes in as the generator received it, already rounded to its own precision, so a tone
    // at 0.1f is followed at 0.1f and not at 0.1, and the error does not grow with n.
    const long double angle = 2 * kExactPi * rFreq * n + phase;
    if constexpr (isComplex<T>)
      tone[n] = {PartOf<T>(magn * std::cos(angle)), PartOf<T>(magn * std::sin(angle))};
    else
      tone[n] = T(magn * std::cos(angle));
  }
  return tone;
}

// Runs one generator over hints, lengths and frequencies, each time from a fresh phase of 1.25.
// Both errors are relative to magn: 1e-3 with magn 1000 allows one unit.
template <class T, class Real, class Magn>
void expectTones(MoxStatus(MOX_CALL* tone)(T*, int, Magn, Real, Real*, MoxHint), Magn magn,
                 double accurateError, double fastError) {
  // A real tone takes frequencies below 0.5 and a complex one below 1, so 0.9 is tried on the
  // complex forms and 0.3 stands in for it on the real ones.
  const double frequencies[] = {0.0, 0.01, 0.1234, 0.25, 0.4999, isComplex<T> ? 0.9 : 0.3};
  for (const MoxHint hint : kHints) {
    // The lengths step over 1024 and 2048, where the fast path starts a new block, and the short
    // ones end before or just after the directly computed samples.
    for (const int len : {1, 2, 3, 4, 5, 8, 9, 16, 17, 33, 1023, 1024, 1025, 2049, 3000}) {
      for (const double f : frequencies) {
        SCOPED_TRACE(testing::Message() << "hint " << hint << ", len " << len << ", f " << f);
        const Real rFreq = Real(f), phase0 = Real(1.25);
        Real phase = phase0;
        Guarded<T> dst(len, {Placement::AtStart, 1});
        ASSERT_EQ(tone(dst, len, magn, rFreq, &phase, hint), moxStatusOk);
        // Near half the sampling rate the recurrences lose more.
        const double error =
            (hint == moxHintFast ? fastError : accurateError) * (f > 0.45 ? 100 : 1);
        ASSERT_TRUE(nearValues(dst, idealTone<T>(len, magn, rFreq, phase0), magn * error));
        // The phase must come back as the fraction of a turn that is left. With f 0.25 and len 5
        // the tone makes 1.25 turns, the start adds 0.199, and 0.449 of a turn remains, which is
        // 2.82 radians.
        const long double turns = (long double)rFreq * len + phase0 / (2 * kExactPi);
        EXPECT_NEAR(phase, (turns - std::floor(turns)) * 2 * kExactPi, 1e-5);
      }
    }
  }
}

TEST(Tone, FollowsTheCosineOnEveryPath) {
  // The last two arguments are the relative errors for the accurate and the fast path; in single
  // precision the fast one is allowed 200 times as much.
  expectTones<Mox64f, Mox64f, Mox64f>(moxsTone_Direct_64f, 2.5, 1e-11, 1e-11);
  expectTones<Mox64fc, Mox64f, Mox64f>(moxsTone_Direct_64fc, 1e3, 1e-11, 1e-11);
  expectTones<Mox32f, Mox32f, Mox32f>(moxsTone_Direct_32f, 1.5f, 1e-6, 2e-4);
  expectTones<Mox32fc, Mox32f, Mox32f>(moxsTone_Direct_32fc, 0.75f, 1e-6, 2e-4);
  // Truncation and rounding are each within a unit.
  expectTones<Mox16s, Mox32f, Mox16s>(moxsTone_Direct_16s, 30000, 1.0 / 30000, 1.0 / 30000 + 2e-4);
  // With magn 1000 the bounds come to 1 and 1.2 units; with 30000 above they come to 1 and 7.
  expectTones<Mox16sc, Mox32f, Mox16s>(moxsTone_Direct_16sc, 1000, 1e-3, 1.2e-3);
}

// The accurate path as it is defined: exact samples 0 and 1, then y[n] = c y[n-2] - y[n-4] in
// pairs with c = c2^2 - 2, after y2 and y3 from c2 = 2 cos w.
std::vector<double> accurateRecurrence(int len, double magn, double w, double phase) {
  // Samples 2 and 3 are written whatever len is, so the vector holds at least four and is cut back
  // to len at the end.
  std::vector<double> y(std::max(len, 4));
  // c equals 2 cos 2w, which lets even and odd samples advance apart. For w of 60 degrees, magn 1
  // and phase 0, c2 is 1 and c is -1: the samples run 1, 0.5, -0.5, -1, and y[4] = -1 * -0.5 - 1 =
  // -0.5, the cosine of 240 degrees. Keep the order of the operations, because the results are
  // compared without a tolerance.
  const double c2 = std::cos(w) + std::cos(w), c = c2 * c2 - 2.0;
  y[0] = magn * std::cos(phase);
  y[1] = magn * std::cos(phase + w);
  y[2] = c2 * y[1] - y[0];
  y[3] = c2 * y[2] - y[1];
  for (int n = 4; n < len; ++n) y[n] = c * y[n - 2] - y[n - 4];
  y.resize(len);
  return y;
}

TEST(Tone, AccuratePathIsTheDoubleRecurrence) {
  for (const int len : kLengths) {
    for (const double f : {0.0, 0.05, 0.3, 0.4999}) {
      const double w = f * kTwoPi;
      const auto expected = accurateRecurrence(len, 1.0, w, 0.5);
      Guarded<Mox64f> dst(len);
      double phase = 0.5;
      ASSERT_EQ(moxsTone_Direct_64f(dst, len, 1.0, f, &phase, moxHintAccurate), moxStatusOk);
      EXPECT_TRUE(sameValues(dst, expected));

      std::vector<Mox16s> truncated;
      // The 16-bit form is expected to run the same recurrence in double and truncate on output,
      // so truncation never feeds back into later samples. The frequency passes through float
      // first, as it does in the call.
      for (const double y : accurateRecurrence(len, 1234, double(float(f)) * kTwoPi, 0.5))
        truncated.push_back(static_cast<Mox16s>(y));
      Guarded<Mox16s> dst16s(len);
      float phase32f = 0.5f;
      ASSERT_EQ(moxsTone_Direct_16s(dst16s, len, 1234, float(f), &phase32f, moxHintNone),
                moxStatusOk);
      EXPECT_TRUE(sameValues(dst16s, truncated));
    }
  }
}

TEST(Tone, FastBlocksRestartFromExactValues) {
  constexpr int kLength = 5000;
  // w is formed from the float frequency widened to double, since that is what the
  // single-precision form is given; using f itself would shift the late samples.
  const double f = 0.0123, phase0 = 2.0, w = double(float(f)) * kTwoPi;
  Guarded<Mox32f> dst(kLength);
  float phase = phase0;
  ASSERT_EQ(moxsTone_Direct_32f(dst, kLength, 3.0f, float(f), &phase, moxHintFast), moxStatusOk);
  // The 5000 samples make four full blocks of 1024 and a last one of 904. The first two samples of
  // each block must equal the cosine computed in double and rounded once, with no drift from the
  // block before.
  for (const int first : {0, 1024, 2048, 3072, 4096}) {
    EXPECT_EQ(dst[first], float(3.0 * std::cos(first * w + phase0)));
    EXPECT_EQ(dst[first + 1], float(3.0 * std::cos((first + 1) * w + phase0)));
  }

  Guarded<Mox64fc> complex(kLength);
  double phase64f = phase0;
  ASSERT_EQ(moxsTone_Direct_64fc(complex, kLength, 1.0, f, &phase64f, moxHintFast), moxStatusOk);
  // f * kTwoPi is multiplied out before the index, because another grouping could round
  // differently and these are exact comparisons.
  EXPECT_EQ(complex[2048].re, std::cos(2048 * (f * kTwoPi) + phase0));
  EXPECT_EQ(complex[2048].im, std::sin(2048 * (f * kTwoPi) + phase0));
}

TEST(Tone, Fast16BitTruncatesSeedsAndRoundsTheRest) {
  constexpr int kLength = 2100;
  Guarded<Mox16s> dst(kLength);
  float phase = 0;
  ASSERT_EQ(moxsTone_Direct_16s(dst, kLength, 32767, 0.1f, &phase, moxHintFast), moxStatusOk);
  const double w = double(0.1f) * kTwoPi;
  // Seeds are truncated toward zero.
  EXPECT_EQ(dst[0], 32767);
  EXPECT_EQ(dst[1], Mox16s(32767 * std::cos(w)));
  // This sample tells truncation from rounding. 1025 steps of 0.1f make 102.5000015 turns, so the
  // value is about -32766.9999985, which truncates to -32766 where rounding would give -32767.
  EXPECT_EQ(dst[1024 + 1], Mox16s(32767 * std::cos(1025 * w)));
  // The recurrence rounds to nearest and saturates, so no sample wraps.
  for (int n = 0; n < kLength; ++n)
    ASSERT_NEAR(dst[n], 32767 * std::cos(n * w), 3) << "sample " << n;
}

TEST(Tone, PhaseMovesOnAndWrapsToZero) {
  Mox64f dst[8];
  double phase = 0;
  // Four steps of a quarter turn make one whole turn, and the phase must come back as exactly 0,
  // not as 2 pi.
  ASSERT_EQ(moxsTone_Direct_64f(dst, 4, 1, 0.25, &phase, moxHintNone), moxStatusOk);
  EXPECT_EQ(phase, 0) << "2 pi";
  phase = 1;
  ASSERT_EQ(moxsTone_Direct_64f(dst, 8, 2, 0, &phase, moxHintFast), moxStatusOk);
  EXPECT_EQ(phase, 1);
  for (const double value : dst) EXPECT_EQ(value, 2 * std::cos(1.0));

  // Just below 2 pi in double, 2 pi once rounded to single precision.
  Mox32f single[1];
  float phase32f = 6.2831850f;
  const float rFreq = 4.3e-8f;
  // The sum is about 6.28318528, still below 2 pi, but the nearest float is 6.2831855, which the
  // next call would refuse as a phase. Hence 0 has to be stored.
  ASSERT_LT(double(phase32f) + rFreq * kTwoPi, kTwoPi);
  ASSERT_EQ(moxsTone_Direct_32f(single, 1, 1, rFreq, &phase32f, moxHintNone), moxStatusOk);
  EXPECT_EQ(phase32f, 0);

  // len 1 writes magn cos(phase) only, and the phase still moves on.
  Guarded<Mox32fc> one(1);
  phase32f = 0.5f;
  ASSERT_EQ(moxsTone_Direct_32fc(one, 1, 2, 0.75f, &phase32f, moxHintFast), moxStatusOk);
  EXPECT_EQ(one[0].re, float(2 * std::cos(0.5)));
  EXPECT_EQ(one[0].im, float(2 * std::sin(0.5)));
  // Half a radian and three quarters of a turn make 5.21, which is below 2 pi, so nothing is taken
  // off.
  EXPECT_FLOAT_EQ(phase32f, float(0.5 + 0.75 * kTwoPi));
}

TEST(Tone, DirectFormsCheckParametersBeforeTheArrays) {
  const float nan = std::nanf("");
  Guarded<Mox32f> dst(4);
  float phase = 1;
  struct Case {
    float* pPhase;
    float magn, rFreq, phase;
    Mox32f* dst;
    int len;
    MoxStatus expected;
  };
  // Several rows break more than one rule, and the expected status names the first check that
  // fails: phase pointer, magnitude, frequency, phase value, array pointer, then length.
  const Case cases[] = {
      {nullptr, 0, -1, -1, nullptr, 0, moxStatusNullPointer},
      {&phase, 0, -1, -1, nullptr, 0, moxStatusBadToneMagn},
      {&phase, nan, 0.1f, 1, dst, 4, moxStatusBadToneMagn},
      {&phase, 1, -1e-30f, -1, nullptr, 0, moxStatusBadToneFreq},
      {&phase, 1, 0.5f, 1, dst, 4, moxStatusBadToneFreq},
      {&phase, 1, nan, 1, dst, 4, moxStatusBadToneFreq},
      {&phase, 1, 0.1f, -0.0f - 1e-30f, nullptr, 0, moxStatusBadTonePhase},
      {&phase, 1, 0.1f, 6.2831855f, dst, 4, moxStatusBadTonePhase},
      {&phase, 1, 0.1f, nan, dst, 4, moxStatusBadTonePhase},
      {&phase, 1, 0.1f, 1, nullptr, 0, moxStatusNullPointer},
      {&phase, 1, 0.1f, 1, dst, 0, moxStatusBadLength},
  };
  for (const Case& c : cases) {
    phase = c.phase;
    EXPECT_EQ(moxsTone_Direct_32f(c.dst, c.len, c.magn, c.rFreq, c.pPhase, moxHintNone),
              c.expected);
    // A refused call leaves the caller's phase as it was. NaN is unequal to itself and needs its
    // own test.
    EXPECT_TRUE(std::isnan(c.phase) ? std::isnan(phase) : phase == c.phase);
  }
  EXPECT_TRUE(dst.untouched());

  Mox16sc z[1];
  float phase16 = 0;
  EXPECT_EQ(moxsTone_Direct_16sc(z, 1, 0, 0.1f, &phase16, moxHintNone), moxStatusBadToneMagn);
  // The complex form accepts 0.99 and refuses 1.0, where the real form above already refuses 0.5.
  EXPECT_EQ(moxsTone_Direct_16sc(z, 1, 1, 0.99f, &phase16, moxHintNone), moxStatusOk);
  EXPECT_EQ(moxsTone_Direct_16sc(z, 1, 1, 1.0f, &phase16, moxHintNone), moxStatusBadToneFreq);
  double phase64 = 0;
  Mox64f d[1];
  EXPECT_EQ(moxsTone_Direct_64f(d, 1, 1e-300, 0.4999999, &phase64, moxHintNone), moxStatusOk);
  // The magnitude must be greater than zero, so -0.0 is refused while 1e-300 is accepted.
  EXPECT_EQ(moxsTone_Direct_64f(d, 1, -0.0, 0.1, &phase64, moxHintNone), moxStatusBadToneMagn);
  // The phase range is half open: 2 pi itself is outside it.
  phase64 = kTwoPi;
  EXPECT_EQ(moxsTone_Direct_64f(d, 1, 1, 0.1, &phase64, moxHintNone), moxStatusBadTonePhase);
}

// The Q15 tone from its definition: halves round away from zero.
std::vector<Mox16s> q15Tone(int64_t first, int count, Mox16s magn, Mox16s rFreq, int phase) {
  std::vector<Mox16s> tone;
  for (int64_t n = first; n < first + count; ++n) {
    // Frequency, in turns per sample, and phase, in radians, are both scaled by 2^15. A phase of
    // 205886 is about 6.28314. Each sample comes from its absolute index, so any stretch of a
    // longer tone can be produced by choosing first.
    const double y =
        std::cos(double(n) * (rFreq * 0x1p-15 * kTwoPi) + phase * 0x1p-15) * double(magn);
    tone.push_back(static_cast<Mox16s>(std::round(y)));
  }
  return tone;
}

TEST(ToneQ15, RecordContinuesAndDirectFormStartsAtZero) {
  Guarded<Mox8u> record(48, {Placement::AtStart, 1});
  auto* state = reinterpret_cast<MoxsToneState_16s*>(record.data());
  ASSERT_EQ(moxsToneInitQ15_16s(state, 12000, 1000, 5000), moxStatusOk);
  Guarded<Mox16s> first(100), second(100);
  ASSERT_EQ(moxsToneQ15_16s(first, 100, state), moxStatusOk);
  ASSERT_EQ(moxsToneQ15_16s(second, 100, state), moxStatusOk);
  // Two calls of 100 must read like one of 200, which holds if the record counts the samples
  // already given out.
  std::vector<Mox16s> all = first.values();
  all.insert(all.end(), second.begin(), second.end());
  EXPECT_TRUE(sameValues(all, q15Tone(0, 200, 12000, 1000, 5000)));

  // Free leaves a record in the caller's memory alone.
  const auto bytes = record.values();
  EXPECT_EQ(moxsToneFree(state), moxStatusOk);
  EXPECT_EQ(record.values(), bytes);

  // The direct form has no record and starts at sample 0 in every call; the arguments are the
  // largest it accepts.
  for (const int len : kLengths) {
    Guarded<Mox16s> dst(len);
    ASSERT_EQ(moxsToneQ15_Direct_16s(dst, len, 32767, 16383, 205886), moxStatusOk);
    EXPECT_TRUE(sameValues(dst, q15Tone(0, len, 32767, 16383, 205886)));
  }
}

TEST(ToneQ15, RefusesBadArgumentsAndHandlesAllocation) {
  Guarded<Mox8u> record(48);
  auto* state = reinterpret_cast<MoxsToneState_16s*>(record.data());
  int size = 0;
  EXPECT_EQ(moxsToneGetStateSizeQ15_16s(&size), moxStatusOk);
  EXPECT_EQ(size, 48);
  EXPECT_EQ(moxsToneGetStateSizeQ15_16s(nullptr), moxStatusNullPointer);
  struct Case {
    Mox16s magn, rFreq;
    int phase;
    MoxStatus expected;
  };
  const Case cases[] = {{0, -1, -1, moxStatusBadToneMagn},     {1, -1, -1, moxStatusBadToneFreq},
                        {1, 16384, 0, moxStatusBadToneFreq},   {1, 0, -1, moxStatusBadTonePhase},
                        {1, 0, 205887, moxStatusBadTonePhase}, {1, 16383, 205886, moxStatusOk}};
  MoxsToneState_16s* allocated = nullptr;
  Guarded<Mox16s> dst(2);
  // The accepted row has to stay last: moxsToneFree cannot reset the caller's pointer, and the
  // refused rows expect allocated to be null.
  for (const Case& c : cases) {
    EXPECT_EQ(moxsToneInitQ15_16s(nullptr, c.magn, c.rFreq, c.phase), moxStatusNullPointer);
    EXPECT_EQ(moxsToneInitAllocQ15_16s(nullptr, c.magn, c.rFreq, c.phase), moxStatusNullPointer);
    EXPECT_EQ(moxsToneInitQ15_16s(state, c.magn, c.rFreq, c.phase), c.expected);
    EXPECT_EQ(moxsToneInitAllocQ15_16s(&allocated, c.magn, c.rFreq, c.phase), c.expected);
    if (c.expected == moxStatusOk) {
      EXPECT_EQ(moxsToneFree(allocated), moxStatusOk);
    } else {
      EXPECT_EQ(allocated, nullptr);
      EXPECT_EQ(moxsToneQ15_Direct_16s(dst, 2, c.magn, c.rFreq, c.phase), c.expected);
      // Here the array pointer and the length are checked before the tone's parameters, the
      // opposite of the direct floating-point forms.
      EXPECT_EQ(moxsToneQ15_Direct_16s(nullptr, 2, c.magn, c.rFreq, c.phase), moxStatusNullPointer);
      EXPECT_EQ(moxsToneQ15_Direct_16s(dst, 0, c.magn, c.rFreq, c.phase), moxStatusBadLength);
    }
  }
  EXPECT_TRUE(dst.untouched());

  EXPECT_EQ(moxsToneQ15_16s(nullptr, 2, state), moxStatusNullPointer);
  EXPECT_EQ(moxsToneQ15_16s(dst, 2, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsToneQ15_16s(dst, 0, state), moxStatusBadLength);
  EXPECT_EQ(moxsToneFree(nullptr), moxStatusNullPointer);
  // One flipped bit in the first byte spoils the record's id, and both the generator and the free
  // call must then refuse it. The calls above need it intact, so this comes after them.
  record[0] ^= 1;
  EXPECT_EQ(moxsToneQ15_16s(dst, 2, state), moxStatusBadStateId);
  EXPECT_EQ(moxsToneFree(state), moxStatusBadStateId);
  EXPECT_TRUE(dst.untouched());

  // The callback hands back the allocation error after checking that no pointer was stored;
  // otherwise it uses the tone and frees it, so neither way leaves memory behind.
  expectAllocationFailuresHandled([] {
    MoxsToneState_16s* tone = nullptr;
    if (const auto error = moxsToneInitAllocQ15_16s(&tone, 100, 10, 0)) {
      EXPECT_EQ(tone, nullptr);
      return error;
    }
    Mox16s samples[5];
    EXPECT_EQ(moxsToneQ15_16s(samples, 5, tone), moxStatusOk);
    return moxsToneFree(tone);
  });
}

}  // namespace
}  // namespace mox::test
