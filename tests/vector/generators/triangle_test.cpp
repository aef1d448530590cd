/*
 * Checks the triangle generators against a wave evaluated in long double from its two straight
 * edges. One helper evaluates a point, a second builds whole vectors from it, and a third runs a
 * direct form over many shapes and compares. The tests after that pin exact values, the sawtooth
 * limit, the order of the argument checks and the Q15 forms. Mind the argument order: the direct
 * floating-point forms take the asymmetry before the phase, the Q15 forms the phase before the
 * asymmetry.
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

constexpr double kPi = 3.141592653589793;
constexpr long double kExactPi = 3.14159265358979323846264338327950288L;

// The wave at phase theta, from its definition.
long double triangleAt(long double theta, double magn, double asym) {
  // The two edge lengths add up to 2 pi, and the asymmetry moves length from one to the other; at
  // 0 both are pi.
  const long double falling = kExactPi + asym, rising = kExactPi - asym;
  // Taking off whole turns with floor brings theta into one period starting at 0, for negative
  // angles as well.
  theta -= std::floor(theta / (2 * kExactPi)) * 2 * kExactPi;
  // Without a falling edge the next line would divide 0 by 0 at theta 0. The wave then climbs from
  // -magn to magn over the whole period.
  if (falling == 0) return magn * (theta / kExactPi - 1);
  // For magn 4, asymmetry 0 and theta pi/4 this gives 4 * (1 - 0.5) = 2.
  if (theta <= falling) return magn * (1 - 2 * theta / falling);
  return magn * (-1 + 2 * (theta - falling) / rising);
}

template <class T>
std::vector<T> idealTriangle(size_t count, double magn, double rFreq, double asym, double phase) {
  std::vector<T> wave(count);
  for (size_t n = 0; n < count; ++n) {
    const long double theta = phase + 2 * kExactPi * rFreq * n;
    if constexpr (isComplex<T>) {
      // The shift is the falling edge plus half the rising one, so at phase 0 the imaginary part
      // starts at zero and climbs while the real part starts at its top, as a sine does beside a
      // cosine.
      const long double shifted = theta + (3 * kExactPi + asym) / 2;
      wave[n] = {PartOf<T>(triangleAt(theta, magn, asym)),
                 PartOf<T>(triangleAt(shifted, magn, asym))};
    } else {
      wave[n] = T(triangleAt(theta, magn, asym));
    }
  }
  return wave;
}

// Runs one direct form over every shape and length from a fresh phase. The error is absolute, in
// units of the output, and does not scale with magn.
template <class T, class Real, class Magn>
void expectTriangles(MoxStatus(MOX_CALL* triangle)(T*, int, Magn, Real, Real, Real*), Magn magn,
                     double error) {
  struct Shape {
    double rFreq, asym, phase;
  };
  // Around the threshold of the phase-driven path, and edges nearly as steep as a step.
  const Shape shapes[] = {{0.125, 0, 0},      {0.01, 1.0, 2.0},    {0.1, -2.5, 6.0},
                          {0.1399, 0.3, 1.0}, {0.14, 0.3, 1.0},    {0.1099, -0.7, 4.0},
                          {0.11, -0.7, 4.0},  {0.4999, -3.1, 0.5}, {0.37, 3.1, 3.0},
                          {0.49, -3.13, 0},   {0.0, 1.5, 5.0}};
  for (const int len : {1, 2, 3, 8, 17, 100, 1001}) {
    for (const Shape& s : shapes) {
      SCOPED_TRACE(testing::Message() << "len " << len << ", rFreq " << s.rFreq << ", asym "
                                      << s.asym << ", phase " << s.phase);
      // The shape is rounded to the generator's precision first, and the expected wave is built
      // from the rounded values, so the conversion does not count as an error.
      const Real rFreq = Real(s.rFreq), asym = Real(s.asym), phase0 = Real(s.phase);
      Real phase = phase0;
      Guarded<T> dst(len, {Placement::AtStart, 1});
      ASSERT_EQ(triangle(dst, len, magn, rFreq, asym, &phase), moxStatusOk);
      ASSERT_TRUE(nearValues(dst, idealTriangle<T>(len, magn, rFreq, asym, phase0), error));
      // The phase moves on by whole turns, up to rounding at 0 and 2 pi.
      const long double turns = (long double)rFreq * len + (phase0 - phase) / (2 * kExactPi);
      EXPECT_NEAR(turns, std::round(turns), 1e-6);
    }
  }
}

TEST(Triangle, FollowsTheWaveOnEveryPath) {
  expectTriangles<Mox64f, Mox64f, Mox64f>(moxsTriangle_Direct_64f, 3.0, 1e-9);
  expectTriangles<Mox64fc, Mox64f, Mox64f>(moxsTriangle_Direct_64fc, 1e4, 1e-6);
  expectTriangles<Mox32f, Mox32f, Mox32f>(moxsTriangle_Direct_32f, 2.0f, 2e-5);
  expectTriangles<Mox32fc, Mox32f, Mox32f>(moxsTriangle_Direct_32fc, 0.5f, 1e-5);
  // Truncation toward zero is within a unit.
  expectTriangles<Mox16s, Mox32f, Mox16s>(moxsTriangle_Direct_16s, 32767, 1.01);
  // Both the output and the expected wave are truncated, so a tiny difference next to a whole
  // number shows up as one full unit; the bound of 1.01 lets that through but not two.
  expectTriangles<Mox16sc, Mox32f, Mox16s>(moxsTriangle_Direct_16sc, 1000, 1.01);
}

TEST(Triangle, SymmetricWaveHitsItsCorners) {
  Guarded<Mox64f> dst(9);
  double phase = 0;
  ASSERT_EQ(moxsTriangle_Direct_64f(dst, 9, 4, 0.125, 0, &phase), moxStatusOk);
  // At 0.125 turns a sample the period is eight samples: the top falls on samples 0 and 8, the
  // bottom on 4, and each step is 2.
  EXPECT_TRUE(sameValues(dst, std::vector<double>{4, 2, 0, -2, -4, -2, 0, 2, 4}));
  // Nine samples make 1.125 turns, so an eighth of a turn, about 0.785, is left.
  EXPECT_DOUBLE_EQ(phase, 0.125 * 9 * 2 * kPi - 2 * kPi);

  // Without frequency the value stays, and so does the phase.
  Guarded<Mox32f> flat(5);
  float phase32f = 1.0f;
  ASSERT_EQ(moxsTriangle_Direct_32f(flat, 5, 2, 0, 0, &phase32f), moxStatusOk);
  for (const float value : flat) EXPECT_EQ(value, float(2 * (1 - 2 / kPi)));
  EXPECT_EQ(phase32f, 1.0f);
}

// The imaginary wave starts a quarter of the way round from the bottom, phase + (2 pi + P) / 2,
// where P = pi + asym is formed first; on the running and the phase-driven paths alike.
TEST(Triangle, ImaginaryWaveStartsFromTheFallingEdgeLength) {
  const double asym = -1.1404067137878553, pi = 3.141592653589793, twoPi = 2 * pi;
  const double falling = pi + asym, rising = pi - asym;
  // The numbers for this shape: falling is 2.00119, rising 4.28200 and start 4.44219, so the first
  // imaginary value is (4.44219 - 2.00119) * 2 / 4.28200 - 1 = 0.14012.
  const double start = 0.3 + (twoPi + falling) * 0.5;
  Mox64fc wave[2];
  double phase = 0.3;
  ASSERT_EQ(moxsTriangle_Direct_64fc(wave, 2, 1, 0.05, asym, &phase), moxStatusOk);
  EXPECT_EQ(wave[0].im, 0.14012145928163644);
  // One step of 0.05 turns climbs 0.314159 * 2 / 4.28200 = 0.14673 along the same edge.
  EXPECT_EQ(wave[1].im, 0.28685630831145986);
  EXPECT_EQ(wave[0].im, 1 * ((start - falling) * 2.0 / rising + (-1.0)));
  // From rFreq 0.11 the imaginary part is the wave evaluated at that phase.
  phase = 0.3;
  ASSERT_EQ(moxsTriangle_Direct_64fc(wave, 1, 1, 0.2, asym, &phase), moxStatusOk);
  // This is the same line written as slope times phase plus offset. The two ways agree in algebra
  // but can round apart, so each path is held to its own formula.
  EXPECT_EQ(wave[0].im, ((1.0 + 1.0) / rising) * start + (-1.0 * (twoPi + falling) / rising));
}

TEST(Triangle, AsymmetryOfMinusPiGivesTheSawtooth) {
  constexpr int kLength = 40;
  // At -pi the falling edge vanishes: every period is a single climb from -2 to 2 followed by a
  // drop.
  for (const double rFreq : {0.1, 0.05}) {
    Guarded<Mox64f> real(kLength);
    Guarded<Mox64fc> complex(kLength);
    double phase = 0.3, phaseC = 0.3;
    ASSERT_EQ(moxsTriangle_Direct_64f(real, kLength, 2, rFreq, -kPi, &phase), moxStatusOk);
    ASSERT_EQ(moxsTriangle_Direct_64fc(complex, kLength, 2, rFreq, -kPi, &phaseC), moxStatusOk);
    EXPECT_TRUE(nearValues(real, idealTriangle<Mox64f>(kLength, 2, rFreq, -kPi, 0.3), 1e-12));
    EXPECT_TRUE(nearValues(complex, idealTriangle<Mox64fc>(kLength, 2, rFreq, -kPi, 0.3), 1e-12));
    // The real and the complex form must move the phase on identically, to the last bit.
    EXPECT_EQ(phase, phaseC);
  }
}

TEST(Triangle, DirectFormsCheckParametersBeforeTheArrays) {
  const float nan = std::nanf("");
  Guarded<Mox32f> dst(4);
  float phase = 1;
  struct Case {
    float* pPhase;
    float magn, rFreq, asym, phase;
    Mox32f* dst;
    int len;
    MoxStatus expected;
  };
  const float minusPi = -3.14159265f;  // below -pi in double
  // The rows that break several rules show the order of the checks: phase pointer, magnitude,
  // frequency, asymmetry, phase value, array pointer, length.
  const Case cases[] = {
      {nullptr, 0, -1, 9, -1, nullptr, 0, moxStatusNullPointer},
      {&phase, 0, -1, 9, -1, nullptr, 0, moxStatusBadTriangleMagn},
      {&phase, nan, 0.1f, 0, 1, dst, 4, moxStatusBadTriangleMagn},
      {&phase, 1, 0.5f, 9, -1, nullptr, 0, moxStatusBadTriangleFreq},
      {&phase, 1, nan, 0, 1, dst, 4, moxStatusBadTriangleFreq},
      {&phase, 1, 0.1f, minusPi, -1, nullptr, 0, moxStatusBadTriangleAsym},
      {&phase, 1, 0.1f, 3.1415927f, 1, dst, 4, moxStatusBadTriangleAsym},
      {&phase, 1, 0.1f, nan, 1, dst, 4, moxStatusBadTriangleAsym},
      {&phase, 1, 0.1f, 0, -1e-30f, nullptr, 0, moxStatusBadTrianglePhase},
      {&phase, 1, 0.1f, 0, 6.2831855f, dst, 4, moxStatusBadTrianglePhase},
      {&phase, 1, 0.1f, 0, nan, dst, 4, moxStatusBadTrianglePhase},
      {&phase, 1, 0.1f, 0, 1, nullptr, 0, moxStatusNullPointer},
      {&phase, 1, 0.1f, 0, 1, dst, 0, moxStatusBadLength},
  };
  for (const Case& c : cases) {
    phase = c.phase;
    EXPECT_EQ(moxsTriangle_Direct_32f(c.dst, c.len, c.magn, c.rFreq, c.asym, c.pPhase), c.expected);
    // A refused call must not move the phase; NaN needs isnan because it never compares equal.
    EXPECT_TRUE(std::isnan(c.phase) ? std::isnan(phase) : phase == c.phase);
  }
  EXPECT_TRUE(dst.untouched());

  Mox16s z[1];
  float phase16 = 0;
  EXPECT_EQ(moxsTriangle_Direct_16s(z, 1, 0, 0.1f, 0, &phase16), moxStatusBadTriangleMagn);
  double phase64 = 0;
  Mox64f d[1];
  // The asymmetry range is half open: pi is refused and -pi, the sawtooth, is accepted.
  EXPECT_EQ(moxsTriangle_Direct_64f(d, 1, 1, 0.1, kPi, &phase64), moxStatusBadTriangleAsym);
  EXPECT_EQ(moxsTriangle_Direct_64f(d, 1, 1, 0.1, -kPi, &phase64), moxStatusOk);
}

TEST(TriangleQ15, RecordContinuesAndRoundsHalfAway) {
  Guarded<Mox8u> record(136, {Placement::AtStart, 1});
  auto* state = reinterpret_cast<MoxsTriangleState_16s*>(record.data());
  const Mox16s magn = 20000, rFreq = 1000;
  const int phase = 70000, asym = -40000;
  ASSERT_EQ(moxsTriangleInitQ15_16s(state, magn, rFreq, phase, asym), moxStatusOk);
  Guarded<Mox16s> first(100), second(100);
  ASSERT_EQ(moxsTriangleQ15_16s(first, 100, state), moxStatusOk);
  ASSERT_EQ(moxsTriangleQ15_16s(second, 100, state), moxStatusOk);
  std::vector<Mox16s> all = first.values();
  all.insert(all.end(), second.begin(), second.end());
  const auto ideal =
      idealTriangle<double>(200, magn, rFreq * 0x1p-15, asym * 0x1p-15, phase * 0x1p-15);
  // The ideal wave is kept in double without rounding, so half a unit is the most that rounding to
  // nearest can add; the remainder covers arithmetic error.
  EXPECT_TRUE(nearValues(all, ideal, 0.5 + 1e-6));

  std::vector<Mox16s> once(200);
  MoxsTriangleState_16s* allocated = nullptr;
  ASSERT_EQ(moxsTriangleInitAllocQ15_16s(&allocated, magn, rFreq, phase, asym), moxStatusOk);
  // A second record with the same parameters gives all 200 samples in one call, which must equal
  // the two calls of 100 above.
  ASSERT_EQ(moxsTriangleQ15_16s(once.data(), 200, allocated), moxStatusOk);
  EXPECT_EQ(once, all);
  EXPECT_EQ(moxsTriangleFree(allocated), moxStatusOk);

  // The Direct form truncates: at phase 0 the wave 10 * (1 - 2 theta / pi) passes 2.7 where
  // theta = 0.365 pi.
  const auto bytes = record.values();
  EXPECT_EQ(moxsTriangleFree(state), moxStatusOk);
  EXPECT_EQ(record.values(), bytes);
  const Mox16s step = 5980;  // rFreq * 2^15 for a phase step of about 0.365 pi
  Mox16s rounded[2], truncated[2];
  // The record can be initialised again after the free call because its memory still belongs to
  // the test.
  ASSERT_EQ(moxsTriangleInitQ15_16s(state, 10, step, 0, 0), moxStatusOk);
  ASSERT_EQ(moxsTriangleQ15_16s(rounded, 2, state), moxStatusOk);
  ASSERT_EQ(moxsTriangleQ15_Direct_16s(truncated, 2, 10, step, 0, 0), moxStatusOk);
  const long double value = triangleAt(2 * kExactPi * step * 0x1p-15, 10, 0);
  // Sample 1 is about 2.7002, which rounds to 3 and truncates to 2. With a fraction below one half
  // both would give the same number and the two checks below could not tell the forms apart.
  ASSERT_GT(value - std::floor(value), 0.5);
  EXPECT_EQ(rounded[1], Mox16s(std::round(value)));
  EXPECT_EQ(truncated[1], Mox16s(std::trunc(value)));
}

TEST(TriangleQ15, DirectFormMatchesTheSinglePrecisionForm) {
  for (const int len : kLengths) {
    Guarded<Mox16s> q15(len), direct(len);
    ASSERT_EQ(moxsTriangleQ15_Direct_16s(q15, len, 30000, 16383, 205886, -102943), moxStatusOk);
    // Division by 2^15 is exact in single precision for these integers, so both forms start from
    // the same values and their outputs can be compared without a tolerance.
    float phase = 205886 * 0x1p-15f;
    ASSERT_EQ(
        moxsTriangle_Direct_16s(direct, len, 30000, 16383 * 0x1p-15f, -102943 * 0x1p-15f, &phase),
        moxStatusOk);
    EXPECT_TRUE(sameValues(q15, direct));
  }
}

TEST(TriangleQ15, RefusesBadArgumentsAndHandlesAllocation) {
  int size = 0;
  EXPECT_EQ(moxsTriangleGetStateSizeQ15_16s(&size), moxStatusOk);
  EXPECT_EQ(size, 136);
  EXPECT_EQ(moxsTriangleGetStateSizeQ15_16s(nullptr), moxStatusNullPointer);
  struct Case {
    Mox16s magn, rFreq;
    int phase, asym;
    MoxStatus expected;
  };
  // These forms check the phase before the asymmetry, as the row with phase -1 and asymmetry
  // 999999 shows; the direct floating-point forms do it the other way round. The accepted
  // asymmetry runs from -102943 to 102943.
  const Case cases[] = {
      {0, -1, -1, 999999, moxStatusBadTriangleMagn}, {1, -1, -1, 999999, moxStatusBadTriangleFreq},
      {1, 16384, 0, 0, moxStatusBadTriangleFreq},    {1, 0, -1, 999999, moxStatusBadTrianglePhase},
      {1, 0, 205887, 0, moxStatusBadTrianglePhase},  {1, 0, 0, -102944, moxStatusBadTriangleAsym},
      {1, 0, 0, 102944, moxStatusBadTriangleAsym},   {1, 16383, 205886, 102943, moxStatusOk}};
  Guarded<Mox8u> record(136);
  auto* state = reinterpret_cast<MoxsTriangleState_16s*>(record.data());
  MoxsTriangleState_16s* allocated = nullptr;
  Guarded<Mox16s> dst(2);
  for (const Case& c : cases) {
    EXPECT_EQ(moxsTriangleInitQ15_16s(nullptr, c.magn, c.rFreq, c.phase, c.asym),
              moxStatusNullPointer);
    EXPECT_EQ(moxsTriangleInitAllocQ15_16s(nullptr, c.magn, c.rFreq, c.phase, c.asym),
              moxStatusNullPointer);
    EXPECT_EQ(moxsTriangleInitQ15_16s(state, c.magn, c.rFreq, c.phase, c.asym), c.expected);
    EXPECT_EQ(moxsTriangleInitAllocQ15_16s(&allocated, c.magn, c.rFreq, c.phase, c.asym),
              c.expected);
    if (c.expected == moxStatusOk) {
      EXPECT_EQ(moxsTriangleFree(allocated), moxStatusOk);
    } else {
      EXPECT_EQ(allocated, nullptr);
      EXPECT_EQ(moxsTriangleQ15_Direct_16s(dst, 2, c.magn, c.rFreq, c.phase, c.asym), c.expected);
      // A null array or a zero length is reported before any bad wave parameter.
      EXPECT_EQ(moxsTriangleQ15_Direct_16s(nullptr, 2, c.magn, c.rFreq, c.phase, c.asym),
                moxStatusNullPointer);
      EXPECT_EQ(moxsTriangleQ15_Direct_16s(dst, 0, c.magn, c.rFreq, c.phase, c.asym),
                moxStatusBadLength);
    }
  }
  EXPECT_TRUE(dst.untouched());
  EXPECT_EQ(moxsTriangleQ15_16s(nullptr, 2, state), moxStatusNullPointer);
  EXPECT_EQ(moxsTriangleQ15_16s(dst, 2, nullptr), moxStatusNullPointer);
  // A negative length gets the same status as zero.
  EXPECT_EQ(moxsTriangleQ15_16s(dst, -3, state), moxStatusBadLength);
  EXPECT_EQ(moxsTriangleFree(nullptr), moxStatusNullPointer);
  // The damaged bit is in the fourth byte this time, and both calls must still refuse the record.
  record[3] ^= 0x40;
  EXPECT_EQ(moxsTriangleQ15_16s(dst, 2, state), moxStatusBadStateId);
  EXPECT_EQ(moxsTriangleFree(state), moxStatusBadStateId);
  EXPECT_TRUE(dst.untouched());

  // A failed allocation must leave the pointer null and return its error; on success the record is
  // used once and freed.
  expectAllocationFailuresHandled([] {
    MoxsTriangleState_16s* triangle = nullptr;
    if (const auto error = moxsTriangleInitAllocQ15_16s(&triangle, 100, 10, 0, 0)) {
      EXPECT_EQ(triangle, nullptr);
      return error;
    }
    Mox16s samples[5];
    EXPECT_EQ(moxsTriangleQ15_16s(samples, 5, triangle), moxStatusOk);
    return moxsTriangleFree(triangle);
  });
}

}  // namespace
}  // namespace mox::test
