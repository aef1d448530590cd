// The 16-bit DFT plans against the exact transform of their integer input, scaled.
#include <algorithm>
#include <cmath>
#include <vector>

#include "mox/dft.h"
#include "support/allocations.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

// Checks the 16-bit DFT functions by computing a long double reference, scaling and saturating it
// without rounding, and allowing for the rounding in the tolerance. Complex interleaved, complex
// split and real plans are covered, the real ones in three packings. The accuracy tests first run
// out of place with a null work buffer, then in place with a supplied one, and require bit-equal
// results and no allocation in the second run. Other tests pin down ties and saturation, the
// statuses for bad arguments and oversized lengths, and the release of memory when allocations
// fail.
long double saturated(long double v) { return std::clamp(v, -32768.0L, 32767.0L); }

// The exact values times factor 2^-scaleFactor, saturated.
std::vector<long double> scaled(const std::vector<long double>& values, long double factor,
                                int scaleFactor) {
  std::vector<long double> out;
  // A positive scaleFactor divides and a negative one multiplies: with factor 1, the value 100
  // becomes 12.5 for 3 and 400 for -2. Clamping comes last, so 40000 at scale factor 0 is expected
  // as 32767. Fractions stay, because nearScaled allows for the rounding.
  for (const long double v : values) out.push_back(saturated(std::ldexp(v * factor, -scaleFactor)));
  return out;
}

// Within one unit of the rounding plus the single-precision error of a transform of this peak.
testing::AssertionResult nearScaled(const Mox16s* actual, const std::vector<long double>& expected,
                                    long double peak) {
  std::vector<long double> got(actual, actual + expected.size());
  // Half a unit covers rounding to an integer, and the second term grows with the peak: at a peak
  // of 32767 the tolerance is about 0.5 + 0.33 = 0.83. The peak is passed in because a caller may
  // compare only a part of the spectrum.
  return nearValues(got, expected, 0.5 + 1e-5 * static_cast<double>(peak));
}

// Takes magnitudes, so a lone -32768 gives 32768; an empty list gives 0.
long double peakOf(const std::vector<long double>& values) {
  long double peak = 0;
  for (const long double v : values) peak = std::max(peak, std::fabs(v));
  return peak;
}

TEST(IntegerDft, ComplexAgainstTheExactTransform) {
  for (const int n : {2, 3, 16, 17, 100, 97, 1024}) {
    for (const int flag : {moxFFTScaleFwd, moxFFTScaleInv}) {
      SCOPED_TRACE(testing::Message() << n << " points, flag " << flag);
      auto x = randomSignal<Mox16sc>(n, n);
      std::vector<Mox16s> re, im;
      // The split arrays hold the same samples as x, so one exact transform serves both plans.
      for (const Mox16sc& z : x) re.push_back(z.re), im.push_back(z.im);
      MoxsDFTState_C_16sc* state = nullptr;
      MoxsDFTState_C_16s* split = nullptr;
      ASSERT_EQ(moxsDFTInitAlloc_C_16sc(&state, n, flag, moxHintNone), moxStatusOk);
      ASSERT_EQ(moxsDFTInitAlloc_C_16s(&split, n, flag, moxHintNone), moxStatusOk);
      int work = 0, splitWork = 0;
      ASSERT_EQ(moxsDFTGetBufSize_C_16sc(state, &work), moxStatusOk);
      ASSERT_EQ(moxsDFTGetBufSize_C_16s(split, &splitWork), moxStatusOk);
      // The three extra bytes let the calls start at data() + 3 and still have exactly the
      // reported size up to the end of the buffer.
      Guarded<Mox8u> buffer(work + 3), splitBuffer(splitWork + 3);
      for (const int sign : {-1, 1}) {
        // True when the plan's flag names the direction being run. With moxFFTScaleFwd, sign -1
        // gives true == true and the factor 1/n, while sign 1 gives false == true and the factor
        // 1.
        const bool scales = (sign < 0) == (flag == moxFFTScaleFwd);
        const auto exact = partsOf(exactDft(x, sign));
        for (const int scaleFactor : {-2, 0, 3}) {
          SCOPED_TRACE(testing::Message() << "sign " << sign << ", scale factor " << scaleFactor);
          const auto expected = scaled(exact, scales ? 1.0L / n : 1, scaleFactor);
          Guarded<Mox16sc> src(x), dst(n), inPlace(x);
          const auto run = sign < 0 ? moxsDFTFwd_CToC_16sc_Sfs : moxsDFTInv_CToC_16sc_Sfs;
          ASSERT_EQ(run(src, dst, state, scaleFactor, nullptr), moxStatusOk);
          // The complex output is read as 2n consecutive 16-bit values, re before im, which is the
          // order of `expected`.
          EXPECT_TRUE(nearScaled(&dst.data()->re, expected, peakOf(expected)));
          // Created after the run with the null buffer, so that it counts only the call that
          // brings its own work memory.
          const AllocationWatch watch;
          ASSERT_EQ(run(inPlace, inPlace, state, scaleFactor, buffer.data() + 3), moxStatusOk);
          EXPECT_EQ(watch.attempts(), 0);
          EXPECT_TRUE(sameValues(inPlace, dst));

          const auto runSplit = sign < 0 ? moxsDFTFwd_CToC_16s_Sfs : moxsDFTInv_CToC_16s_Sfs;
          Guarded<Mox16s> srcRe(re), srcIm(im), dstRe(n), dstIm(n);
          ASSERT_EQ(runSplit(srcRe, srcIm, dstRe, dstIm, split, scaleFactor, nullptr), moxStatusOk);
          std::vector<long double> expectedRe, expectedIm;
          for (int i = 0; i < n; ++i)
            expectedRe.push_back(expected[2 * i]), expectedIm.push_back(expected[2 * i + 1]);
          // Each half is held to the peak of the whole spectrum, since the transform's error
          // follows the whole signal even where one half happens to be small.
          EXPECT_TRUE(nearScaled(dstRe, expectedRe, peakOf(expected)));
          EXPECT_TRUE(nearScaled(dstIm, expectedIm, peakOf(expected)));
          // This overwrites srcRe and srcIm, which is why they are built anew from re and im for
          // each scale factor.
          ASSERT_EQ(
              runSplit(srcRe, srcIm, srcRe, srcIm, split, scaleFactor, splitBuffer.data() + 3),
              moxStatusOk);
          EXPECT_TRUE(sameValues(srcRe, dstRe));
          EXPECT_TRUE(sameValues(srcIm, dstIm));
        }
      }
      EXPECT_EQ(moxsDFTFree_C_16sc(state), moxStatusOk);
      EXPECT_EQ(moxsDFTFree_C_16s(split), moxStatusOk);
    }
  }
}

TEST(IntegerDft, RealAgainstTheExactTransform) {
  using Transform =
      MoxStatus(MOX_CALL*)(const Mox16s*, Mox16s*, const MoxsDFTState_R_16s*, int, Mox8u*);
  // The index p below selects the packing in both arrays: 0 is Perm, 1 is Pack, 2 is CCS. The
  // branches on p depend on this order.
  const Transform forward[] = {moxsDFTFwd_RToPerm_16s_Sfs, moxsDFTFwd_RToPack_16s_Sfs,
                               moxsDFTFwd_RToCCS_16s_Sfs};
  const Transform inverse[] = {moxsDFTInv_PermToR_16s_Sfs, moxsDFTInv_PackToR_16s_Sfs,
                               moxsDFTInv_CCSToR_16s_Sfs};
  for (const int n : {2, 3, 16, 18, 45, 100, 97, 512}) {
    SCOPED_TRACE(testing::Message() << n << " points");
    const auto x = randomSignal<Mox16s>(n, n);
    const auto perm = permOf(exactDft(x, -1));
    const auto y = randomSignal<Mox16s>(n, n + 1);
    // y is random data taken as a Perm spectrum, so the inverse is checked independently of what
    // the forward transform produced.
    const auto back = realPartsOf(exactDft(spectrumOfPerm(y), 1));
    MoxsDFTState_R_16s* state = nullptr;
    ASSERT_EQ(moxsDFTInitAlloc_R_16s(&state, n, moxFFTScaleFwd, moxHintNone), moxStatusOk);
    int work = 0;
    ASSERT_EQ(moxsDFTGetBufSize_R_16s(state, &work), moxStatusOk);
    for (int p = 0; p < 3; ++p) {
      SCOPED_TRACE(testing::Message() << "packing " << p);
      const int scaleFactor = -1;
      // The reference starts in Perm order and is rearranged for the other packings. For n = 4,
      // Perm is R0 R2 R1 I1 and Pack is R0 R1 I1 R2; for odd n the two are the same.
      std::vector<long double> expected = scaled(perm, 1.0L / n, scaleFactor);
      // Pack moves R_(N/2) to the end; CCS adds the zero imaginary parts.
      if (p == 1 && n % 2 == 0)
        std::rotate(expected.begin() + 1, expected.begin() + 2, expected.end());
      // For n = 4 the steps give R0 0 R2 R1 I1, then R0 0 R1 I1 R2 0, which is n + 2 values. For n
      // = 3 there is no middle term, and R0 0 R1 I1 has n + 1.
      if (p == 2) {
        expected.insert(expected.begin() + 1, 0);
        if (n % 2 == 0) {
          const long double middle = expected[2];
          expected.erase(expected.begin() + 2);
          expected.insert(expected.end(), {middle, 0});
        }
      }
      Guarded<Mox16s> src(x), dst(expected.size());
      ASSERT_EQ(forward[p](src, dst, state, scaleFactor, nullptr), moxStatusOk);
      EXPECT_TRUE(nearScaled(dst, expected, peakOf(expected)));
      // In place in a work buffer of exactly the reported size, at an odd address.
      std::vector<Mox16s> room(x);
      // CCS output is longer than the n input samples, so an in-place call needs the array
      // enlarged first.
      room.resize(expected.size());
      Guarded<Mox16s> inPlace(room);
      Guarded<Mox8u> buffer(work + 3);
      const AllocationWatch watch;
      ASSERT_EQ(forward[p](inPlace, inPlace, state, scaleFactor, buffer.data() + 3), moxStatusOk);
      EXPECT_EQ(watch.attempts(), 0);
      EXPECT_TRUE(sameValues(inPlace, dst));

      // The inverse of the spectrum y in the same packing.
      std::vector<Mox16s> input(y);
      if (p == 1 && n % 2 == 0) std::rotate(input.begin() + 1, input.begin() + 2, input.end());
      if (p == 2) {
        // 99 stands where CCS keeps the zero imaginary parts. The expected samples come from y
        // alone, so the inverse has to ignore these slots to pass.
        input.insert(input.begin() + 1, 99);
        if (n % 2 == 0) {
          const Mox16s middle = input[2];
          input.erase(input.begin() + 2);
          input.insert(input.end(), {middle, 99});
        }
      }
      // The plan was made with moxFFTScaleFwd, so the inverse has factor 1 and only the scale
      // factor 4 applies, a division by 16.
      const auto samples = scaled(back, 1, 4);
      Guarded<Mox16s> spectrum(input), out(n);
      ASSERT_EQ(inverse[p](spectrum, out, state, 4, nullptr), moxStatusOk);
      EXPECT_TRUE(nearScaled(out, samples, peakOf(samples)));
    }
    EXPECT_EQ(moxsDFTFree_R_16s(state), moxStatusOk);
  }
}

TEST(IntegerDft, OnePointRoundsHalvesUpward) {
  MoxsDFTState_C_16sc* state = nullptr;
  // Any flag is accepted for one point, and no work buffer is needed.
  ASSERT_EQ(moxsDFTInitAlloc_C_16sc(&state, 1, 77, moxHintNone), moxStatusOk);
  // Starts at -1 so that the 0 expected below must have been written by the call.
  int work = -1;
  ASSERT_EQ(moxsDFTGetBufSize_C_16sc(state, &work), moxStatusOk);
  EXPECT_EQ(work, 0);
  const Mox16sc x{3, -3};
  Mox16sc y{};
  // Scale factor 1 halves the input: 1.5 becomes 2 and -1.5 becomes -1. Ties to even would turn
  // the latter into -2.
  ASSERT_EQ(moxsDFTFwd_CToC_16sc_Sfs(&x, &y, state, 1, nullptr), moxStatusOk);
  EXPECT_EQ(y.re, 2);
  EXPECT_EQ(y.im, -1);
  moxsDFTFree_C_16sc(state);

  MoxsDFTState_R_16s* real = nullptr;
  ASSERT_EQ(moxsDFTInitAlloc_R_16s(&real, 1, 0, moxHintNone), moxStatusOk);
  const Mox16s sample = 5;
  // One point in CCS takes two values; the nonzero fill shows that the imaginary zero is really
  // stored.
  Mox16s ccs[2] = {9, 9};
  ASSERT_EQ(moxsDFTFwd_RToCCS_16s_Sfs(&sample, ccs, real, 1, nullptr), moxStatusOk);
  // 5 / 2 = 2.5 goes up to 3, unlike the 2.5 of the two-point test, which goes to 2.
  EXPECT_EQ(ccs[0], 3);
  EXPECT_EQ(ccs[1], 0);
  moxsDFTFree_R_16s(real);
}

TEST(IntegerDft, TwoPointsSaturateAndTiesGoToEven) {
  MoxsDFTState_C_16sc* state = nullptr;
  ASSERT_EQ(moxsDFTInitAlloc_C_16sc(&state, 2, moxFFTScaleNone, moxHintNone), moxStatusOk);
  const Mox16sc x[] = {{32767, 3}, {32767, -2}};
  Mox16sc y[2];
  ASSERT_EQ(moxsDFTFwd_CToC_16sc_Sfs(x, y, state, 0, nullptr), moxStatusOk);
  // The sum 65534 exceeds the 16-bit range and is clamped. The imaginary parts are 3 - 2 = 1 and 3
  // + 2 = 5, which scale factor 1 then turns into the ties 0.5 and 2.5.
  EXPECT_EQ(y[0].re, 32767);
  EXPECT_EQ(y[0].im, 1);
  EXPECT_EQ(y[1].im, 5);
  ASSERT_EQ(moxsDFTFwd_CToC_16sc_Sfs(x, y, state, 1, nullptr), moxStatusOk);
  EXPECT_EQ(y[0].im, 0);  // 0.5 and 2.5 to even
  EXPECT_EQ(y[1].im, 2);
  moxsDFTFree_C_16sc(state);
}

TEST(IntegerDft, BadArguments) {
  {
    const AllocationWatch watch;
    MoxsDFTState_C_16sc* state = nullptr;
    EXPECT_EQ(moxsDFTInitAlloc_C_16sc(&state, 100, 3, moxHintNone), moxStatusBadScalingFlag);
    EXPECT_EQ(moxsDFTInitAlloc_C_16sc(&state, 0, moxFFTScaleNone, moxHintNone), moxStatusBadLength);
    EXPECT_EQ(moxsDFTInitAlloc_C_16sc(nullptr, 8, moxFFTScaleNone, moxHintNone),
              moxStatusNullPointer);
    EXPECT_EQ(state, nullptr);
    // Counts what is still allocated, so a refused call may allocate as long as it gives
    // everything back.
    EXPECT_EQ(watch.liveBlocks(), 0);
  }
  MoxsDFTState_C_16sc* complex = nullptr;
  MoxsDFTState_R_16s* real = nullptr;
  ASSERT_EQ(moxsDFTInitAlloc_C_16sc(&complex, 8, moxFFTScaleNone, moxHintNone), moxStatusOk);
  ASSERT_EQ(moxsDFTInitAlloc_R_16s(&real, 8, moxFFTScaleNone, moxHintNone), moxStatusOk);
  // A live state of another kind, so the functions have to notice the mismatch from the state's
  // contents.
  auto* wrong = reinterpret_cast<MoxsDFTState_R_16s*>(complex);
  Guarded<Mox16s> src(10), dst(10);
  // Both data pointers are null as well, which fixes the order of the checks: the state's id is
  // reported before missing arrays.
  EXPECT_EQ(moxsDFTFwd_RToCCS_16s_Sfs(nullptr, nullptr, wrong, 0, nullptr), moxStatusBadStateId);
  EXPECT_EQ(moxsDFTFwd_RToCCS_16s_Sfs(src, dst, nullptr, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDFTInv_CCSToR_16s_Sfs(src, nullptr, real, 0, nullptr), moxStatusNullPointer);
  EXPECT_TRUE(dst.untouched());
  int cell = 0;
  EXPECT_EQ(moxsDFTGetBufSize_R_16s(wrong, &cell), moxStatusBadStateId);
  EXPECT_EQ(moxsDFTGetBufSize_R_16s(real, nullptr), moxStatusNullPointer);
  // A refused free must leave the state alone, because `complex` is used again below and freed
  // through its own function at the end.
  EXPECT_EQ(moxsDFTFree_R_16s(wrong), moxStatusBadStateId);
  ASSERT_EQ(moxsDFTGetBufSize_R_16s(real, &cell), moxStatusOk);
  // An exact figure, 32 + 72 = 104 bytes, so a change to the work layout has to be carried over
  // here.
  EXPECT_EQ(cell, 4 * 8 + 72);  // the 8-point real codelet needs no inner work
  EXPECT_EQ(moxsDFTFree_R_16s(real), moxStatusOk);

  MoxsDFTState_C_16s* split = nullptr;
  ASSERT_EQ(moxsDFTInitAlloc_C_16s(&split, 8, moxFFTScaleNone, moxHintNone), moxStatusOk);
  EXPECT_EQ(moxsDFTFwd_CToC_16s_Sfs(nullptr, nullptr, nullptr, nullptr,
                                    reinterpret_cast<MoxsDFTState_C_16s*>(complex), 0, nullptr),
            moxStatusBadStateId);
  // Each round nulls one of the four arrays, so every pointer is shown to be checked by itself.
  for (int missing = 0; missing < 4; ++missing) {
    Mox16s* arrays[] = {src, src, dst, dst};
    arrays[missing] = nullptr;
    EXPECT_EQ(
        moxsDFTInv_CToC_16s_Sfs(arrays[0], arrays[1], arrays[2], arrays[3], split, 0, nullptr),
        moxStatusNullPointer);
  }
  EXPECT_TRUE(dst.untouched());
  EXPECT_EQ(moxsDFTFree_C_16s(split), moxStatusOk);
  EXPECT_EQ(moxsDFTFree_C_16sc(complex), moxStatusOk);
}

TEST(IntegerDft, WorkSizesBeyondAnIntRefuseTheLength) {
  // The 32f copy alone passes 2^31 - 1 bytes at these lengths, whose 32f plans exist: refused
  // before anything is allocated. The 32f plan's own statuses come first.
  struct Case {
    // kind picks the plan: 0 is interleaved complex, 1 is split complex, 2 is real.
    int kind, n, flag;
    MoxStatus status;
  };
  // A complex point takes 8 bytes in 32f and a real one 4, so 2^28 and 2^29 points both come to
  // 2^31 bytes, one more than an int holds. The last length is 2^29 - 17, whose copy of 2147483580
  // bytes still fits, so that case covers the bytes needed on top of the copy.
  for (const Case c : {Case{0, 1 << 28, moxFFTScaleNone, moxStatusBadLength},
                       Case{1, 1 << 28, moxFFTScaleFwd, moxStatusBadLength},
                       Case{2, 1 << 29, moxFFTScaleSqrt, moxStatusBadLength},
                       Case{1, 1 << 28, 3, moxStatusBadScalingFlag},
                       Case{1, 1 << 30, moxFFTScaleNone, moxStatusBadFFTOrder},
                       Case{2, 536870895, moxFFTScaleNone, moxStatusBadLength}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.n << " points");
    MoxsDFTState_C_16sc* complex = nullptr;
    MoxsDFTState_C_16s* split = nullptr;
    MoxsDFTState_R_16s* real = nullptr;
    const AllocationWatch watch;
    EXPECT_EQ(c.kind == 0   ? moxsDFTInitAlloc_C_16sc(&complex, c.n, c.flag, moxHintNone)
              : c.kind == 1 ? moxsDFTInitAlloc_C_16s(&split, c.n, c.flag, moxHintNone)
                            : moxsDFTInitAlloc_R_16s(&real, c.n, c.flag, moxHintNone),
              c.status);
    EXPECT_EQ(watch.attempts(), 0);
    EXPECT_EQ(complex, nullptr);
    EXPECT_EQ(split, nullptr);
    EXPECT_EQ(real, nullptr);
  }
}

TEST(IntegerDft, AllocationsAreReleasedOnEveryPath) {
  for (const int n : {12, 97, 360}) {
    SCOPED_TRACE(n);
    expectAllocationFailuresHandled([n] {
      MoxsDFTState_R_16s* state = nullptr;
      const MoxStatus status = moxsDFTInitAlloc_R_16s(&state, n, moxFFTScaleInv, moxHintNone);
      // A nonzero status means that no plan was made, so there is nothing to free on this path.
      if (status) return status;
      // n + 2 values hold the CCS spectrum for even n, and leave one to spare for 97.
      std::vector<Mox16s> data(n + 2);
      const MoxStatus transform =
          moxsDFTInv_CCSToR_16s_Sfs(data.data(), data.data(), state, 0, nullptr);
      // The plan is freed before the transform's status is returned, so a failed transform does
      // not leak it.
      moxsDFTFree_R_16s(state);
      return transform;
    });
  }
}

}  // namespace
}  // namespace mox::test
