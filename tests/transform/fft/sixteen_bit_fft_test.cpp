/*
 * Checks the 16-bit FFT functions through their results: reported sizes, rounding, saturation,
 * accuracy and status codes. Expected values are either worked out by hand, where a tie or a limit
 * matters, or taken from an exact transform and compared within a few units. A state is made by
 * InitAlloc, or by Init in the caller's memory, then used and given to the Free of its own type.
 * The scaling flag given at creation and the scale factor given to the transform act together on
 * the output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "mox/fft.h"
#include "support/allocations.h"
#include "support/guarded.h"
#include "support/reference.h"
#include "support/signals.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

// One row of expected sizes. The function pointer lets the complex, split and real forms share a
// table, since their size functions have one signature.
struct SizeCase {
  MoxStatus(MOX_CALL* getSize)(int, int, MoxHint, int*, int*, int*);
  int order;
  MoxHint hint;
  int spec, init, buf;
};

TEST(SixteenBitFFT, SizesFollowThePath) {
  // Order and hint both choose the path. Without a hint, orders 1 and 3 report 256 and 128 for
  // spec and init, and order 4 reports 280 and 64. The accurate hint gives order 1 those same 280
  // and 64.
  const SizeCase cases[] = {
      {moxsFFTGetSize_C_16sc, 0, moxHintNone, 116, 0, 0},
      {moxsFFTGetSize_C_16sc, 1, moxHintNone, 256, 128, 80},
      {moxsFFTGetSize_C_16sc, 3, moxHintNone, 256, 128, 128},
      {moxsFFTGetSize_C_16sc, 4, moxHintNone, 280, 64, 192},
      {moxsFFTGetSize_C_16sc, 1, moxHintAccurate, 280, 64, 80},
      {moxsFFTGetSize_C_16s, 3, moxHintFast, 256, 128, 160},
      {moxsFFTGetSize_R_16s, 2, moxHintNone, 320, 128, 88},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "order " << c.order);
    int spec, init, buf;
    // The assertion must be fatal, because the three sizes are uninitialised and are compared
    // right after it.
    ASSERT_EQ(c.getSize(c.order, moxFFTScaleFwd, c.hint, &spec, &init, &buf), 0);
    EXPECT_EQ(spec, c.spec);
    EXPECT_EQ(init, c.init);
    EXPECT_EQ(buf, c.buf);
  }
  int spec, init, buf;
  // The work of these orders would pass 2^31 - 1 bytes.
  EXPECT_EQ(moxsFFTGetSize_C_16sc(28, 1, moxHintNone, &spec, &init, &buf), moxStatusBadFFTOrder);
  // The real form is tested one order higher: 2^29 real samples take as many bytes as 2^28 complex
  // ones.
  EXPECT_EQ(moxsFFTGetSize_R_16s(29, 1, moxHintNone, &spec, &init, &buf), moxStatusBadFFTOrder);
  MoxsFFTState_C_16sc* state = nullptr;
  EXPECT_EQ(moxsFFTInitAlloc_C_16sc(&state, 28, 1, moxHintNone), moxStatusBadFFTOrder);
  EXPECT_EQ(moxsFFTInitAlloc_C_16sc(&state, 2, 7, moxHintNone), moxStatusBadScalingFlag);
  std::vector<Mox8u> memory(512);
  // Order 1 needs 128 bytes of init memory, so a null pointer for it is refused. The state is
  // still null after this and the two failures before it.
  EXPECT_EQ(moxsFFTInit_C_16sc(&state, 1, 1, moxHintNone, memory.data(), nullptr),
            moxStatusNullPointer);
  EXPECT_EQ(state, nullptr);
  // Order 0 reports an init size of 0, so here the same null pointer is accepted.
  ASSERT_EQ(moxsFFTInit_C_16sc(&state, 0, 1, moxHintNone, memory.data(), nullptr), moxStatusOk);
  EXPECT_EQ(moxsFFTFree_C_16sc(state), moxStatusOk);
}

// Runs one forward transform from creation to release and returns the output. The checks are
// EXPECT because fatal gtest assertions can't be used in a function that returns a value.
std::vector<Mox16sc> forward16sc(int order, int flag, MoxHint hint, const std::vector<Mox16sc>& x,
                                 int scaleFactor) {
  MoxsFFTState_C_16sc* state = nullptr;
  EXPECT_EQ(moxsFFTInitAlloc_C_16sc(&state, order, flag, hint), 0);
  Guarded<Mox16sc> dst(x.size());
  EXPECT_EQ(moxsFFTFwd_CToC_16sc_Sfs(Guarded<Mox16sc>(x), dst, state, scaleFactor, nullptr), 0);
  EXPECT_EQ(moxsFFTFree_C_16sc(state), 0);
  return dst.values();
}

TEST(SixteenBitFFT, TheFixedPointRoadRoundsTiesUpward) {
  // A scale factor of 1 halves the point: 1.5 becomes 2 and -1.5 becomes -1, so both ties go up
  // and not away from zero.
  const auto point = forward16sc(0, moxFFTScaleNone, moxHintNone, {{3, -3}}, 1);
  EXPECT_EQ(point[0].re, 2);
  EXPECT_EQ(point[0].im, -1);
  std::vector<Mox16sc> impulse(4);
  impulse[0] = {1, 0};
  // Each output of a unit impulse is 1 before scaling. Divided by 4 it is 0.25 and rounds to 0.
  for (const auto& value : forward16sc(2, moxFFTScaleFwd, moxHintNone, impulse, 0))
    EXPECT_EQ(value.re, 0);
  for (const auto& value : forward16sc(2, moxFFTScaleNone, moxHintNone, impulse, 0))
    EXPECT_EQ(value.re, 1);
  // Shrinking keeps the impulse at index 0, so with length 2 the scaled outputs are exactly 0.5, a
  // tie.
  impulse.resize(2);
  for (const auto& value : forward16sc(1, moxFFTScaleFwd, moxHintNone, impulse, 0))
    EXPECT_EQ(value.re, 1);
  // The accurate hint takes the same 0.5 to 0, so the hint decides how a tie is rounded.
  for (const auto& value : forward16sc(1, moxFFTScaleFwd, moxHintAccurate, impulse, 0))
    EXPECT_EQ(value.re, 0);
  const std::vector<Mox16sc> full(8, Mox16sc{32767, 0});
  // The first bin is 8 * 32767 = 262136, which saturates. With a scale factor of 3 it is divided
  // by 8 first and gives 32767 exactly.
  EXPECT_EQ(forward16sc(3, moxFFTScaleNone, moxHintNone, full, 0)[0].re, 32767);
  EXPECT_EQ(forward16sc(3, moxFFTScaleNone, moxHintNone, full, 3)[0].re, 32767);
}

// Both roads give the transform to within a unit or two of the 16-bit result.
TEST(SixteenBitFFT, EveryFormTransformsOnBothRoads) {
  for (const int order : {1, 2, 3, 4, 6}) {
    for (const MoxHint hint : {moxHintNone, moxHintAccurate}) {
      SCOPED_TRACE(testing::Message() << "order " << order << ", hint " << hint);
      const size_t n = size_t{1} << order;
      auto x = randomSignal<Mox16sc>(n, order);
      // Parts of at most 4096 leave headroom: a scaled bin stays below 4096 * sqrt(2), and four
      // times that is about 23170, still within 16 bits.
      for (auto& value : x) value.re /= 8, value.im /= 8;
      const auto exact = exactFft(x, -1, 1.0L / n);
      // The scale factor -2 multiplies by 4, hence the factor 4 on the exact values below.
      const auto out = forward16sc(order, moxFFTScaleFwd, hint, x, -2);
      for (size_t k = 0; k < n; ++k) {
        EXPECT_NEAR(out[k].re, saturated<Mox16s>(exact[k].real() * 4), 3) << k;
        EXPECT_NEAR(out[k].im, saturated<Mox16s>(exact[k].imag() * 4), 3) << k;
      }
      MoxsFFTState_C_16s* split = nullptr;
      ASSERT_EQ(moxsFFTInitAlloc_C_16s(&split, order, moxFFTScaleInv, hint), 0);
      Guarded<Mox16s> re(n), im(n);
      for (size_t i = 0; i < n; ++i) re[i] = x[i].re, im[i] = x[i].im;
      ASSERT_EQ(moxsFFTInv_CToC_16s_ISfs(re, im, split, -2, nullptr), 0);
      const auto inverse = exactFft(x, 1, 1.0L / n);
      for (size_t k = 0; k < n; ++k) {
        EXPECT_NEAR(re[k], saturated<Mox16s>(inverse[k].real() * 4), 3) << k;
        EXPECT_NEAR(im[k], saturated<Mox16s>(inverse[k].imag() * 4), 3) << k;
      }
      EXPECT_EQ(moxsFFTFree_C_16s(split), 0);

      MoxsFFTState_R_16s* real = nullptr;
      ASSERT_EQ(moxsFFTInitAlloc_R_16s(&real, order, moxFFTScaleNone, hint), 0);
      std::vector<Mox16s> signal(n);
      for (size_t i = 0; i < n; ++i) signal[i] = x[i].re;
      const auto spectrum = exactFft(signal, -1);
      // The CCS layout holds n / 2 + 1 complex bins, which makes n + 2 values.
      Guarded<Mox16s> ccs(n + 2);
      ASSERT_EQ(moxsFFTFwd_RToCCS_16s_Sfs(Guarded<Mox16s>(signal), ccs, real, order, nullptr), 0);
      for (size_t k = 0; k <= n / 2; ++k) {
        EXPECT_NEAR(ccs[2 * k], std::ldexp(spectrum[k].real(), -order), 2) << k;
        EXPECT_NEAR(ccs[2 * k + 1], std::ldexp(spectrum[k].imag(), -order), 2) << k;
      }
      Guarded<Mox16s> back(n);
      ASSERT_EQ(moxsFFTInv_CCSToR_16s_Sfs(ccs, back, real, 0, nullptr), 0);
      // The forward call divided by n and the inverse doesn't scale, so the signal itself comes
      // back. Rounding errors of the n stored values add up on the way, so the bound grows with n:
      // 18 for n = 64.
      const size_t bound = 2 + n / 4;
      for (size_t i = 0; i < n; ++i) EXPECT_NEAR(back[i], signal[i], bound) << i;
      Guarded<Mox16s> pack(signal), perm(signal);
      ASSERT_EQ(moxsFFTFwd_RToPack_16s_ISfs(pack, real, order, nullptr), 0);
      ASSERT_EQ(moxsFFTFwd_RToPerm_16s_ISfs(perm, real, order, nullptr), 0);
      // The real bin n / 2 is stored last in Pack and second in Perm.
      EXPECT_EQ(pack[n - 1], perm[1]);
      ASSERT_EQ(moxsFFTInv_PackToR_16s_ISfs(pack, real, 0, nullptr), 0);
      ASSERT_EQ(moxsFFTInv_PermToR_16s_ISfs(perm, real, 0, nullptr), 0);
      EXPECT_TRUE(sameValues(pack, perm));
      EXPECT_EQ(moxsFFTFree_R_16s(real), 0);
    }
  }
}

// The fixed-point real inverse used to wrap at order 3, and the narrowing to flip signs.
TEST(SixteenBitFFT, LargeFixedPointValuesSaturate) {
  MoxsFFTState_R_16s* state = nullptr;
  ASSERT_EQ(moxsFFTInitAlloc_R_16s(&state, 3, moxFFTScaleInv, moxHintNone), 0);
  const Mox16s m = 32767;
  // Output 1 sums to about 1.207 * 32767 = 39553 after the division by 8, past the 16-bit range,
  // so it must come out as 32767.
  const std::vector<Mox16s> perm = {m, -m, m, -m, 0, -m, -m, -m};
  Guarded<Mox16s> out(8);
  ASSERT_EQ(moxsFFTInv_PermToR_16s_Sfs(Guarded<Mox16s>(perm), out, state, 0, nullptr), 0);
  const auto exact = realPartsOf(exactDft(spectrumOfPerm(perm), 1, 1.0L / 8));
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[i], saturated<Mox16s>(exact[i]), 2) << i;
  EXPECT_EQ(moxsFFTFree_R_16s(state), 0);

  ASSERT_EQ(moxsFFTInitAlloc_R_16s(&state, 3, moxFFTScaleNone, moxHintNone), 0);
  Guarded<Mox16s> spectrum(8);
  // The first bin is 8 * 32767 / 16 = 16383.5, a tie that rounds up to 16384.
  ASSERT_EQ(moxsFFTFwd_RToPerm_16s_Sfs(Guarded<Mox16s>(std::vector<Mox16s>(8, m)), spectrum, state,
                                       4, nullptr),
            0);
  EXPECT_EQ(spectrum[0], 16384);
  EXPECT_EQ(moxsFFTFree_R_16s(state), 0);
}

TEST(SixteenBitFFT, OrderZeroAndTheChecks) {
  MoxsFFTState_R_16s* state = nullptr;
  ASSERT_EQ(moxsFFTInitAlloc_R_16s(&state, 0, moxFFTScaleNone, moxHintNone), 0);
  // The 7s make a written 0 distinguishable from an element left alone.
  Mox16s ccs[2] = {7, 7}, one[1] = {7};
  const Mox16s x[1] = {-5};
  EXPECT_EQ(moxsFFTFwd_RToCCS_16s_Sfs(x, ccs, state, 1, nullptr), 0);
  // -5 halved is -2.5, and the tie goes up to -2.
  EXPECT_EQ(ccs[0], -2);
  EXPECT_EQ(ccs[1], 0);
  EXPECT_EQ(moxsFFTFwd_RToPack_16s_Sfs(x, one, state, 0, nullptr), 0);
  EXPECT_EQ(one[0], -5);
  EXPECT_EQ(moxsFFTFwd_RToPerm_16s_Sfs(x, nullptr, state, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFFTFwd_RToPerm_16s_Sfs(x, one, nullptr, 0, nullptr), moxStatusNullPointer);
  // The data pointers are null too, yet the status names the state: its type is checked before
  // them.
  EXPECT_EQ(moxsFFTFwd_CToC_16s_Sfs(nullptr, nullptr, nullptr, nullptr,
                                    reinterpret_cast<const MoxsFFTState_C_16s*>(state), 0, nullptr),
            moxStatusBadStateId);
  EXPECT_EQ(moxsFFTFree_R_16s(state), 0);
  expectAllocationFailuresHandled([] {
    MoxsFFTState_C_16s* split = nullptr;
    const MoxStatus status = moxsFFTInitAlloc_C_16s(&split, 3, moxFFTScaleNone, moxHintNone);
    if (status) return status;
    Mox16s re[8] = {}, im[8] = {};
    // The state is released before the status is returned, so a failing transform leaves nothing
    // allocated.
    const MoxStatus transform = moxsFFTFwd_CToC_16s_ISfs(re, im, split, 0, nullptr);
    moxsFFTFree_C_16s(split);
    return transform;
  });
}

}  // namespace
}  // namespace mox::test
