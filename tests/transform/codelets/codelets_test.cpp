/*
 * Checks the codelets of 1 to 16 points that the forward and inverse tables hold, at index length
 * minus one, in single and double precision. Complex members, split and interleaved, and real
 * members are run through the helpers of the checks header, out of place and in place, plain and
 * scaled. Accuracy is judged against a directly summed DFT; finer points, such as the order of
 * sums, the place of the factor and the handling of NaNs and infinities, are judged by exact
 * comparison between runs or with stated values. The last test hands each length to the
 * scalar-step check, bit for bit.
 */
#include "transform/codelets/codelets.h"

#include <bit>
#include <cmath>
#include <limits>

#include "frame/fp_control.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/codelets/codelet_checks.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

// Every complex member of one precision, through its table.
template <class T>
void expectComplexMembersTransform() {
  for (const Direction direction : {Direction::Fwd, Direction::Inv}) {
    const auto& table =
        direction == Direction::Fwd ? ownsDFTCodeletTable_Fwd<T> : ownsDFTCodeletTable_Inv<T>;
    const int sign = direction == Direction::Fwd ? -1 : 1;
    for (int n = 1; n <= 16; ++n) {
      SCOPED_TRACE(testing::Message() << n << " points, sign " << sign);
      const auto x = randomSignal<Cx<T>>(n, n);
      // The factor is rounded to T before both the member and the reference receive it, so the
      // error of writing 0.37 in binary does not count against the tolerance.
      const T factor = static_cast<T>(0.37);
      const auto plain = exactDft(x, sign), scaled = exactDft(x, sign, factor);
      const double tolerance = kTransformTolerance<T>;

      const auto split = runSplit<T>(table.split[n - 1], x, false);
      EXPECT_TRUE(nearPeak(split, plain, tolerance));
      // In place, source and destination are the same arrays, so a member that stores an output
      // over an input it has yet to load gives other values here.
      EXPECT_TRUE(sameValues(runSplit<T>(table.split[n - 1], x, true), split));
      const auto splitScaled = runSplit<T>(table.splitScaled[n - 1], x, false, factor);
      EXPECT_TRUE(nearPeak(splitScaled, scaled, tolerance));
      EXPECT_TRUE(sameValues(runSplit<T>(table.splitScaled[n - 1], x, true, factor), splitScaled));
      // Scaled split members of 10 points associate their odd half the other way.
      if (n != 10) {
        EXPECT_TRUE(sameValues(runSplit<T>(table.splitScaled[n - 1], x, false, T(1)), split));
      }

      const auto interleaved = runOne(table.interleaved[n - 1], x, false);
      EXPECT_TRUE(nearPeak(interleaved, plain, tolerance));
      EXPECT_TRUE(sameValues(runOne(table.interleaved[n - 1], x, true), interleaved));
      const auto interleavedScaled = runOne(table.interleavedScaled[n - 1], x, false, factor);
      EXPECT_TRUE(nearPeak(interleavedScaled, scaled, tolerance));
      EXPECT_TRUE(
          sameValues(runOne(table.interleavedScaled[n - 1], x, true, factor), interleavedScaled));
      // Multiplying by 1 changes no value, so wherever the member applies its factor it must agree
      // with the plain one; the interleaved form needs no exception at 10 points.
      EXPECT_TRUE(sameValues(runOne(table.interleavedScaled[n - 1], x, false, T(1)), interleaved));

      // Sums associate alike in both forms but at 5, 7, 10, 11 and the free 13 to 15 points.
      if (n <= 4 || n == 6 || n == 8 || n == 9 || n == 12 || n == 16) {
        EXPECT_TRUE(sameValues(interleaved, split));
      }
    }
  }
}

TEST(Codelets, ComplexMembersGiveTheDftInEveryForm) {
  expectComplexMembersTransform<Mox32f>();
  expectComplexMembersTransform<Mox64f>();
}

// Runs the real members forward and then back, feeding the inverse with what the forward member
// wrote, so both must agree on the Perm layout. Neither direction divides by n: the plain round
// trip gives n times the signal.
template <class T>
void expectRealMembersTransform() {
  for (int n = 1; n <= 16; ++n) {
    SCOPED_TRACE(testing::Message() << n << " points");
    const T factor = static_cast<T>(0.37);
    const double tolerance = kTransformTolerance<T>;
    const auto x = randomSignal<T>(n, n);
    const auto forward = ownsDFTCodeletTable_Fwd<T>.real[n - 1];
    const auto forwardScaled = ownsDFTCodeletTable_Fwd<T>.realScaled[n - 1];
    const auto perm = runOne(forward, x, false);
    EXPECT_TRUE(nearPeak(perm, permOf(exactDft(x, -1)), tolerance));
    EXPECT_TRUE(sameValues(runOne(forward, x, true), perm));
    const auto permScaled = runOne(forwardScaled, x, false, factor);
    EXPECT_TRUE(nearPeak(permScaled, permOf(exactDft(x, -1, factor)), tolerance));
    EXPECT_TRUE(sameValues(runOne(forwardScaled, x, true, factor), permScaled));

    const auto inverse = ownsDFTCodeletTable_Inv<T>.real[n - 1];
    const auto inverseScaled = ownsDFTCodeletTable_Inv<T>.realScaled[n - 1];
    // The reference for the inverse starts from the computed perm, not from the exact spectrum, so
    // the rounding errors of the forward member are not charged to the inverse.
    const auto spectrum = spectrumOfPerm(perm);
    const auto signal = runOne(inverse, perm, false);
    EXPECT_TRUE(nearPeak(signal, realPartsOf(exactDft(spectrum, 1)), tolerance));
    EXPECT_TRUE(sameValues(runOne(inverse, perm, true), signal));
    const auto signalScaled = runOne(inverseScaled, perm, false, factor);
    EXPECT_TRUE(nearPeak(signalScaled, realPartsOf(exactDft(spectrum, 1, factor)), tolerance));
    EXPECT_TRUE(sameValues(runOne(inverseScaled, perm, true, factor), signalScaled));
    // Finite values times 0 are zeros, so no tolerance is needed; an output that missed its factor
    // would show.
    EXPECT_TRUE(nearValues(runOne(forwardScaled, x, false, T(0)), std::vector<T>(n), 0));
  }
}

TEST(Codelets, RealMembersGiveThePermSpectrumAndBack) {
  expectRealMembersTransform<Mox32f>();
  expectRealMembersTransform<Mox64f>();
  // Shows the layout in numbers: X_0 = 10, X_2 = 1 - 2 + 3 - 4 = -2 and X_1 = (1 - 3) + (4 - 2)i =
  // -2 + 2i, stored as X_0, X_2, Re X_1, Im X_1.
  const std::vector<Mox32f> ramp = {1, 2, 3, 4};
  EXPECT_TRUE(sameValues(runOne(ownsDFTCodeletTable_Fwd<Mox32f>.real[3], ramp, false),
                         std::vector<Mox32f>{10, -2, -2, 2}));
  // The two-point perm {3, -1} belongs to the signal {1, 2}; the inverse gives 3 - 1 = 2 and 3 + 1
  // = 4, twice that signal.
  EXPECT_TRUE(
      sameValues(runOne(ownsDFTCodeletTable_Inv<Mox64f>.real[1], std::vector<Mox64f>{3, -1}, false),
                 std::vector<Mox64f>{2, 4}));
}

// With one or two points the only factors are 1 and -1, which are the same for either sign of the
// exponent, so one function serves both directions. The comparison is of the function pointers
// themselves.
TEST(Codelets, InverseRowsHoldTheForwardMembersOfOneAndTwoPoints) {
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(ownsDFTCodeletTable_Inv<Mox32f>.split[n - 1],
              ownsDFTCodeletTable_Fwd<Mox32f>.split[n - 1]);
    EXPECT_EQ(ownsDFTCodeletTable_Inv<Mox64f>.interleavedScaled[n - 1],
              ownsDFTCodeletTable_Fwd<Mox64f>.interleavedScaled[n - 1]);
    EXPECT_EQ(ownsDFTCodeletTable_Inv<Mox32f>.realScaled[n - 1],
              ownsDFTCodeletTable_Fwd<Mox32f>.realScaled[n - 1]);
  }
}

TEST(Codelets, OnePointCopiesBits) {
  // This NaN has its quiet bit clear. Arithmetic on it would set that bit, so finding the pattern
  // unchanged shows that the value was only moved.
  const Mox32fc signalling = {std::bit_cast<Mox32f>(0x7F800001), -0.0f};
  const auto copy =
      runOne(ownsDFTCodeletTable_Fwd<Mox32f>.interleaved[0], std::vector{signalling}, false);
  EXPECT_EQ(std::bit_cast<uint32_t>(copy[0].re), 0x7F800001u);
  // The sign bit is read directly because -0.0 == 0.0 would hide a lost sign.
  EXPECT_TRUE(std::signbit(copy[0].im));
}

// An impulse at 1 gives (c_k, -s_k) forward: the stored constants, some of them a few units in the
// last place from the correctly rounded values.
TEST(Codelets, StoredConstantsShowInTheImpulseResponse) {
  std::vector<Mox64fc> impulse(11);
  impulse[1] = {1, 0};
  const auto x11 = runOne(ownsDFTCodeletTable_Fwd<Mox64f>.interleaved[10], impulse, false);
  EXPECT_EQ(x11[3].re, -0.142314838273285);
  EXPECT_EQ(x11[3].im, -0.9898214418809328);
  std::vector<Mox64fc> pair(11);
  // Points 3 and 8 = 11 - 3 form a symmetric pair: their sines cancel and X_k = 2 cos(6 pi k /
  // 11), the same at k = 1 and k = 10 and exactly double the constant seen above.
  pair[3] = pair[8] = {1, 0};
  const auto sum = runSplit<Mox64f>(ownsDFTCodeletTable_Fwd<Mox64f>.split[10], pair, false);
  EXPECT_EQ(sum[0].re, 2);
  EXPECT_EQ(sum[1].re, -0.28462967654657);
  EXPECT_EQ(sum[10].re, -0.28462967654657);

  std::vector<Mox32fc> impulse8(8);
  impulse8[1] = {1, 0};
  // In the inverse direction the impulse gives (c_k, +s_k), so both parts of X_1 are positive.
  const auto x8 = runOne(ownsDFTCodeletTable_Inv<Mox32f>.interleaved[7], impulse8, false);
  EXPECT_EQ(x8[1].re, 0.70710677f);
  EXPECT_EQ(x8[1].im, 0.70710677f);
  std::vector<Mox64fc> impulse13(13);
  impulse13[1] = {1, 0};
  const auto x13 = runOne(ownsDFTCodeletTable_Fwd<Mox64f>.interleaved[12], impulse13, false);
  EXPECT_EQ(x13[2].re, 0.5680647467311559);
  EXPECT_EQ(x13[6].im, -0.23931566428755768);
}

// Split members add the centre of a symmetric-pair transform first, interleaved ones last.
TEST(Codelets, CentreEntersFirstInSplitAndLastInInterleavedMembers) {
  for (const int n : {5, 7, 11}) {
    SCOPED_TRACE(n);
    std::vector<Mox32fc> x(n);
    x[0] = {1, 0};
    // 2^-24 is half the spacing of floats just above 1, and the two points fall in different pairs
    // from 5 points on. Centre first, 1 + 2^-24 ties back to 1 twice; centre last, the pairs first
    // make 2^-23, which survives the addition to 1.
    x[1] = x[2] = {0x1p-24f, 0};
    const auto split = runSplit<Mox32f>(ownsDFTCodeletTable_Fwd<Mox32f>.split[n - 1], x, false);
    const auto interleaved = runOne(ownsDFTCodeletTable_Fwd<Mox32f>.interleaved[n - 1], x, false);
    EXPECT_EQ(split[0].re, 1.0f);
    EXPECT_EQ(interleaved[0].re, 1.0f + 0x1p-23f);
  }
}

// Members that scale their outputs give exactly the plain result times the factor, rounded once.
template <class T>
void expectOutputScaling(bool interleaved, std::initializer_list<int> lengths) {
  // The factor must not be a power of two: that would scale without rounding and give the same
  // values whether applied to inputs or outputs.
  const T factor = static_cast<T>(0.1);
  for (const Direction direction : {Direction::Fwd, Direction::Inv}) {
    const auto& table =
        direction == Direction::Fwd ? ownsDFTCodeletTable_Fwd<T> : ownsDFTCodeletTable_Inv<T>;
    for (const int n : lengths) {
      SCOPED_TRACE(testing::Message() << n << " points");
      const auto x = randomSignal<Cx<T>>(n, 3);
      auto plain = interleaved ? runOne(table.interleaved[n - 1], x, false)
                               : runSplit<T>(table.split[n - 1], x, false);
      for (auto& value : plain) value = {value.re * factor, value.im * factor};
      const auto scaled = interleaved ? runOne(table.interleavedScaled[n - 1], x, false, factor)
                                      : runSplit<T>(table.splitScaled[n - 1], x, false, factor);
      EXPECT_TRUE(sameValues(scaled, plain));
    }
  }
}

// A length absent from a list is not claimed to scale its outputs; its scaled member is still held
// to the DFT within tolerance by the test of the complex members. A change of policy for a length
// must be matched here.
TEST(Codelets, FactorAppliesToOutputsWhereThePolicySaysSo) {
  expectOutputScaling<Mox32f>(true, {1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 15, 16});
  expectOutputScaling<Mox64f>(true, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15});
  expectOutputScaling<Mox32f>(false, {1, 2, 8, 16});
  expectOutputScaling<Mox64f>(false, {1, 2, 8});
}

// The interleaved 64-bit 16-point members leave column 0 of the twiddle stage unmultiplied, so an
// infinity does not meet a zero there.
TEST(Codelets, SixteenPointsCarryAnInfinityAsTheFormsSay) {
  const Mox64f inf = std::numeric_limits<Mox64f>::infinity();
  std::vector<Mox64fc> x(16);
  // Only x_0 is nonzero and its factor is 1 in each sum, so mathematically each output is (inf,
  // 0); a NaN arises where a member multiplies the infinity by a zero part of a factor.
  x[0] = {inf, 0};
  const auto interleaved = runOne(ownsDFTCodeletTable_Fwd<Mox64f>.interleaved[15], x, false);
  const auto split = runSplit<Mox64f>(ownsDFTCodeletTable_Fwd<Mox64f>.split[15], x, false);
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(interleaved[k].re, inf);
    EXPECT_EQ(interleaved[k].im, 0);
    EXPECT_EQ(split[k].re, inf);
    EXPECT_EQ(std::isnan(split[k].im), k % 4 != 0) << k;
  }
}

TEST(Codelets, ComplexMembersGiveTheBitsOfTheirScalarSteps) {
  // The members of 1 and 2 points in the inverse rows are the forward ones.
  for (const uint32_t rounding : {mxcsr::kNearest, mxcsr::kDown, mxcsr::kUp, mxcsr::kTowardZero})
    for (uint64_t seed = 1; seed <= 3; ++seed)
      unroll<16>([&](auto i) {
        // The index arrives as a compile-time constant from 0 to 15, so N can be a template
        // argument.
        constexpr int N = i + 1;
        // The checks header declares inverse instances extern from 3 points only; below that the
        // forward check simply runs again.
        constexpr Direction kInv = N <= 2 ? Direction::Fwd : Direction::Inv;
        expectPackedMemberIsScalarSteps<Mox32f, N, Direction::Fwd, false>(rounding, seed);
        expectPackedMemberIsScalarSteps<Mox32f, N, Direction::Fwd, true>(rounding, seed);
        expectPackedMemberIsScalarSteps<Mox32f, N, kInv, false>(rounding, seed);
        expectPackedMemberIsScalarSteps<Mox32f, N, kInv, true>(rounding, seed);
        expectPackedMemberIsScalarSteps<Mox64f, N, Direction::Fwd, false>(rounding, seed);
        expectPackedMemberIsScalarSteps<Mox64f, N, Direction::Fwd, true>(rounding, seed);
        expectPackedMemberIsScalarSteps<Mox64f, N, kInv, false>(rounding, seed);
        expectPackedMemberIsScalarSteps<Mox64f, N, kInv, true>(rounding, seed);
      });
}

}  // namespace
}  // namespace mox::test
