/*
 * Compares the integer FFTs with a long double reference and checks which argument error wins when
 * several apply. Two scalings combine in each transform: the flag given at init decides whether
 * the forward or the inverse direction divides by n, and the scale factor of the call then
 * multiplies by 2^-scaleFactor. Random inputs are shifted right first to leave headroom in 32
 * bits. Round trips work only when the two scalings of both directions cancel out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "mox/fft.h"
#include "support/guarded.h"
#include "support/reference.h"
#include "support/signals.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

// Integer results of the exact transform times 2^-scaleFactor, to within one unit: the inner
// transform's rounding may move a value across a half.
template <class Dst>
testing::AssertionResult withinOne(const std::vector<Dst>& actual,
                                   const std::vector<long double>& exact, int scaleFactor) {
  // The length of exact governs the loop, so actual must have at least as many elements, and extra
  // ones are not looked at.
  for (size_t i = 0; i < exact.size(); ++i) {
    const long double expected = scaledExactly<Mox32s>(exact[i], scaleFactor);
    // The expected value is limited to the range of Dst, so a saturated result counts as correct:
    // 40000 is compared as 32767 when Dst is Mox16s.
    const long double bounded = std::clamp<long double>(expected, lowestOf<Dst>, highestOf<Dst>);
    if (std::fabs(static_cast<long double>(actual[i]) - bounded) > 1)
      return testing::AssertionFailure()
             << "element " << i << " is " << actual[i] << ", expected " << bounded;
  }
  return testing::AssertionSuccess();
}

TEST(IntegerFFT, SizesAndTheRefusedTopOrders) {
  int spec, init, buf;
  EXPECT_EQ(moxsFFTGetSize_C_32s(0, 1, moxHintNone, &spec, &init, &buf), 0);
  EXPECT_EQ(spec, 288);
  EXPECT_EQ(init, 0);
  EXPECT_EQ(buf, 80);
  EXPECT_EQ(moxsFFTGetSize_R_32s(0, 1, moxHintNone, &spec, &init, &buf), 0);
  EXPECT_EQ(spec, 288);
  EXPECT_EQ(init, 0);
  EXPECT_EQ(buf, 88);
  EXPECT_EQ(moxsFFTGetSize_R_16s32s(0, 1, moxHintNone, &spec, &init, &buf), 0);
  EXPECT_EQ(spec, 280);
  EXPECT_EQ(init, 0);
  EXPECT_EQ(buf, 76);
  EXPECT_EQ(moxsFFTGetSize_C_32sc(11, 1, moxHintNone, &spec, &init, &buf), 0);
  EXPECT_EQ(spec, 35264);
  EXPECT_EQ(init, 4288);
  EXPECT_EQ(buf, 65664);
  // The work size of these orders passes 2^31 - 1.
  EXPECT_EQ(moxsFFTGetSize_C_32sc(27, 1, moxHintNone, &spec, &init, &buf), moxStatusBadFFTOrder);
  EXPECT_EQ(moxsFFTGetSize_R_32s(28, 1, moxHintNone, &spec, &init, &buf), moxStatusBadFFTOrder);
  EXPECT_EQ(moxsFFTGetSize_R_16s32s(29, 1, moxHintNone, &spec, &init, &buf), moxStatusBadFFTOrder);
  // Order 27 with the bad flag 3 reports the flag, so this upper limit is tested after the flag.
  // Order 31 in the next test is refused even before the null check.
  EXPECT_EQ(moxsFFTGetSize_C_32sc(27, 3, moxHintNone, &spec, &init, &buf), moxStatusBadScalingFlag);
  MoxsFFTState_C_32sc* state = nullptr;
  EXPECT_EQ(moxsFFTInitAlloc_C_32sc(&state, 27, 1, moxHintNone), moxStatusBadFFTOrder);
}

// The order first, then a null cell, then the flag; nothing is written when a check fails.
TEST(IntegerFFT, SizeQueriesCheckTheCellsBeforeTheFlag) {
  using Query = MoxStatus(MOX_CALL*)(int, int, MoxHint, int*, int*, int*);
  for (const Query query : {Query{moxsFFTGetSize_C_32s}, Query{moxsFFTGetSize_C_32sc},
                            Query{moxsFFTGetSize_R_32s}, Query{moxsFFTGetSize_R_16s32s}}) {
    for (const int flag : {1, 3}) {
      // Each of the three cells is null in turn. Order 5 is valid, so the null is reported even
      // with the bad flag 3; orders 31 and -1 are reported in spite of the null.
      for (int null = 0; null < 3; ++null) {
        int cells[3] = {-7, -7, -7};
        int* pointers[3] = {&cells[0], &cells[1], &cells[2]};
        pointers[null] = nullptr;
        EXPECT_EQ(query(5, flag, moxHintNone, pointers[0], pointers[1], pointers[2]),
                  moxStatusNullPointer);
        EXPECT_EQ(query(31, flag, moxHintNone, pointers[0], pointers[1], pointers[2]),
                  moxStatusBadFFTOrder);
        EXPECT_EQ(query(-1, flag, moxHintNone, pointers[0], pointers[1], pointers[2]),
                  moxStatusBadFFTOrder);
        for (const int cell : cells) EXPECT_EQ(cell, -7);
      }
    }
  }
}

TEST(IntegerFFT, RefusedTopOrdersBuildNothing) {
  MoxsFFTState_C_32sc* state = nullptr;
  std::vector<Mox8u> memory(1024);
  // The buffer has 1024 bytes, while order 11 alone already asks for 35264. The refusal has to
  // come before any table is built, or the init would write past the end.
  EXPECT_EQ(moxsFFTInit_C_32sc(&state, 27, 1, moxHintNone, memory.data(), nullptr),
            moxStatusBadFFTOrder);
  EXPECT_EQ(moxsFFTInit_C_32sc(&state, 28, 1, moxHintNone, memory.data(), nullptr),
            moxStatusBadFFTOrder);
  EXPECT_EQ(state, nullptr);
}

TEST(IntegerFFT, ComplexTransformsScaleRoundAndSaturate) {
  for (const int order : {0, 1, 3, 6, 9}) {
    for (const int scaleFactor : {-2, 0, 3, 12}) {
      SCOPED_TRACE(testing::Message() << "order " << order << ", scale factor " << scaleFactor);
      const size_t n = size_t{1} << order;
      MoxsFFTState_C_32sc* interleaved = nullptr;
      MoxsFFTState_C_32s* split = nullptr;
      // The two states differ in their flag: the forward transform runs unscaled, while the split
      // state makes the inverse divide by n, which the reference repeats with its factor 1.0L / n.
      ASSERT_EQ(moxsFFTInitAlloc_C_32sc(&interleaved, order, moxFFTScaleNone, moxHintNone), 0);
      ASSERT_EQ(moxsFFTInitAlloc_C_32s(&split, order, moxFFTScaleInv, moxHintNone), 0);
      auto x = randomSignal<Mox32sc>(n, order);
      // Each part now lies between -2^23 and 2^23 - 1, which leaves room for the sums over up to
      // 512 points.
      for (auto& value : x) value.re >>= 8, value.im >>= 8;
      const Guarded<Mox32sc> src(x);
      Guarded<Mox32sc> dst(n);
      ASSERT_EQ(moxsFFTFwd_CToC_32sc_Sfs(src, dst, interleaved, scaleFactor, nullptr), 0);
      const auto exact = partsOf(exactFft(x, -1));
      std::vector<Mox32s> parts(2 * n);
      // One Mox32sc is two 32-bit parts, so n values fill the 2 * n integers exactly, in the order
      // re, im.
      std::memcpy(parts.data(), dst.data(), 8 * n);
      EXPECT_TRUE(withinOne(parts, exact, scaleFactor));

      Guarded<Mox32s> re(n), im(n);
      // The inverse works in place, so it gets copies, and x stays unchanged for the reference
      // transform.
      for (size_t i = 0; i < n; ++i) re[i] = x[i].re, im[i] = x[i].im;
      ASSERT_EQ(moxsFFTInv_CToC_32s_ISfs(re, im, split, scaleFactor, nullptr), 0);
      const auto inverse = exactFft(x, 1, 1.0L / n);
      for (size_t i = 0; i < n; ++i) parts[2 * i] = re[i], parts[2 * i + 1] = im[i];
      EXPECT_TRUE(withinOne(parts, partsOf(inverse), scaleFactor));
      EXPECT_EQ(moxsFFTFree_C_32sc(interleaved), 0);
      EXPECT_EQ(moxsFFTFree_C_32s(split), 0);
    }
  }
}

TEST(IntegerFFT, RealTransformsInEveryLayout) {
  for (const int order : {0, 1, 2, 5, 8}) {
    SCOPED_TRACE(testing::Message() << "order " << order);
    const size_t n = size_t{1} << order;
    MoxsFFTState_R_32s* state = nullptr;
    MoxsFFTState_R_16s32s* mixed = nullptr;
    ASSERT_EQ(moxsFFTInitAlloc_R_32s(&state, order, moxFFTScaleFwd, moxHintNone), 0);
    ASSERT_EQ(moxsFFTInitAlloc_R_16s32s(&mixed, order, moxFFTScaleNone, moxHintNone), 0);
    auto x = randomSignal<Mox32s>(n, 7);
    // Values now lie within 2^27 in magnitude. The forward transform divides by n, so its results
    // stay within that bound too, and the later factor of 16 still fits in 32 bits.
    for (auto& value : x) value >>= 4;
    const auto spectrum = exactFft(x, -1, 1.0L / n);
    std::vector<long double> ccs;
    // Builds the CCS layout of n / 2 + 1 pairs. For n = 4 that is re0, 0, re1, im1, re2, 0; the
    // imaginary parts of the first and middle terms are set to an exact 0 because the spectrum of
    // a real signal has none there.
    for (size_t k = 0; k <= n / 2; ++k)
      ccs.insert(ccs.end(), {spectrum[k].real(), k == 0 || 2 * k == n ? 0 : spectrum[k].imag()});
    if (n == 1) ccs.resize(2);
    const Guarded<Mox32s> src(x);
    Guarded<Mox32s> dst(ccs.size());
    // Scale factor -4 multiplies by 16 and keeps four more bits of the spectrum. The inverse below
    // uses 4 to divide them out again, and since the forward direction has already divided by n,
    // the signal returns at its own size.
    ASSERT_EQ(moxsFFTFwd_RToCCS_32s_Sfs(src, dst, state, -4, nullptr), 0);
    std::vector<long double> scaledCcs = ccs;
    EXPECT_TRUE(withinOne(dst.values(), scaledCcs, -4));
    Guarded<Mox32s> back(n);
    ASSERT_EQ(moxsFFTInv_CCSToR_32s_Sfs(dst, back, state, 4, nullptr), 0);
    std::vector<long double> signal(x.begin(), x.end());
    EXPECT_TRUE(withinOne(back.values(), signal, 0));

    Guarded<Mox32s> perm(x), pack(x);
    ASSERT_EQ(moxsFFTFwd_RToPerm_32s_ISfs(perm, state, 0, nullptr), 0);
    ASSERT_EQ(moxsFFTFwd_RToPack_32s_ISfs(pack, state, 0, nullptr), 0);
    // Pack keeps the real middle term in its last element and Perm keeps it at index 1. With n = 1
    // there is no such term, and perm[1] would be out of range.
    if (n > 1) {
      EXPECT_EQ(pack[n - 1], perm[1]);
    }
    ASSERT_EQ(moxsFFTInv_PackToR_32s_ISfs(pack, state, 0, nullptr), 0);
    ASSERT_EQ(moxsFFTInv_PermToR_32s_ISfs(perm, state, 0, nullptr), 0);
    // The two inverses are compared with each other and not with x, as rounding at scale factor 0
    // has already cost the spectrum its fractions.
    EXPECT_TRUE(sameValues(pack, perm));

    std::vector<Mox16s> samples(n);
    // After the earlier shift by 4, these samples lie between -2048 and 2047, so the cast loses
    // nothing.
    for (size_t i = 0; i < n; ++i) samples[i] = static_cast<Mox16s>(x[i] >> 16);
    Guarded<Mox32s> spectrum16(ccs.size());
    ASSERT_EQ(moxsFFTFwd_RToCCS_16s32s_Sfs(Guarded<Mox16s>(samples), spectrum16, mixed, 0, nullptr),
              0);
    Guarded<Mox16s> restored(n);
    // This state has no scaling of its own, so the scale factor supplies the 1/n: order 8 divides
    // by 2^8 = 256 points.
    ASSERT_EQ(moxsFFTInv_CCSToR_32s16s_Sfs(spectrum16, restored, mixed, order, nullptr), 0);
    std::vector<long double> expected(samples.begin(), samples.end());
    EXPECT_TRUE(withinOne(restored.values(), expected, 0));
    EXPECT_EQ(moxsFFTFree_R_32s(state), 0);
    EXPECT_EQ(moxsFFTFree_R_16s32s(mixed), 0);
  }
}

TEST(IntegerFFT, ChecksComeInTheirOrder) {
  MoxsFFTState_C_32sc* state = nullptr;
  ASSERT_EQ(moxsFFTInitAlloc_C_32sc(&state, 2, moxFFTScaleNone, moxHintNone), 0);
  Mox32sc data[4] = {};
  EXPECT_EQ(moxsFFTFwd_CToC_32sc_Sfs(data, data, nullptr, 0, nullptr), moxStatusNullPointer);
  // All data pointers are null here, yet the wrong kind of record is reported, so the id is
  // checked before the data. A null state, as in the call above, gives the null status instead.
  EXPECT_EQ(moxsFFTFwd_CToC_32s_Sfs(nullptr, nullptr, nullptr, nullptr,
                                    reinterpret_cast<const MoxsFFTState_C_32s*>(state), 0, nullptr),
            moxStatusBadStateId);
  EXPECT_EQ(moxsFFTFwd_CToC_32sc_Sfs(data, nullptr, state, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFFTFree_C_32sc(state), 0);
}

}  // namespace
}  // namespace mox::test
