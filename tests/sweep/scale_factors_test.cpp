// The _Sfs exports outside the table, at extreme scale factors: no stall, no undefined behaviour,
// no access outside their arrays.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "mox/add.h"
#include "mox/complex.h"
#include "mox/convolution.h"
#include "mox/dct.h"
#include "mox/fft.h"
#include "mox/hilbert.h"
#include "support/guarded.h"

namespace mox::test {
namespace {

// Calls scaled integer functions with factors at the limits of int, where negating or adding one
// can overflow, and around 32, where a shift of a 32-bit value stops being defined. Both tests
// fill sources with ramp(), take fresh guarded destinations for each factor and require a status
// of at least 0. Warnings, which are positive, therefore pass, and the output values are not
// compared.
constexpr int kScaleFactors[] = {INT_MIN, INT_MIN + 1, -1000, -33, -32,  -1,          0,
                                 1,       31,          32,    33,  1000, INT_MAX - 1, INT_MAX};

// Fills a guarded array with a repeatable pattern from -100 to 99, starting -100, -3, 94. T must
// be signed, or a complex type with signed parts; a complex element gets the negated value as its
// imaginary part.
template <class T>
Guarded<T> ramp(size_t count, Placement placement = {}) {
  Guarded<T> values(count, placement);
  for (size_t i = 0; i < count; ++i) {
    const int value = static_cast<int>(i * 97 % 200) - 100;
    if constexpr (std::is_arithmetic_v<T>)
      values[i] = static_cast<T>(value);
    else
      values[i] = {static_cast<decltype(T::re)>(value), static_cast<decltype(T::im)>(-value)};
  }
  return values;
}

TEST(ExtremeScaleFactors, ElementsAndCorrelations) {
  const Guarded<Mox16s> src = ramp<Mox16s>(70), other = ramp<Mox16s>(9, kPlacements[1]);
  for (const int scale : kScaleFactors) {
    SCOPED_TRACE(scale);
    // Each destination has exactly the length passed to its call; a full convolution of 70 and 9
    // values has 70 + 9 - 1 = 78.
    Guarded<Mox16s> dst(70), conv(78), cross(20), autoCorr(10);
    Guarded<Mox16sc> cartesian(70);
    EXPECT_GE(moxsNormalize_16s_Sfs(src, dst, 70, 1, 3, scale), 0);
    EXPECT_GE(moxsPolarToCart_16sc_Sfs(src, src, cartesian, 70, scale, scale), 0);
    // This call takes two scale factors. With the first at 0, the second is also tried alone, so
    // an early exit on the first cannot hide it.
    EXPECT_GE(moxsPolarToCart_16sc_Sfs(src, src, cartesian, 70, 0, scale), 0);
    EXPECT_GE(moxsConv_16s_Sfs(src, 70, other, 9, conv, scale), 0);
    EXPECT_GE(moxsCrossCorr_16s_Sfs(src, 70, other, 9, cross, 20, -5, scale), 0);
    EXPECT_GE(moxsAutoCorr_16s_Sfs(src, 70, autoCorr, 10, scale), 0);
  }
}

TEST(ExtremeScaleFactors, Transforms) {
  MoxsFFTState_C_16sc* complex = nullptr;
  MoxsFFTState_R_32s* real = nullptr;
  MoxsHilbertState_16s16sc* hilbert = nullptr;
  // Order 6 means 2^6 = 64 points, the length of all arrays below. ASSERT ends the test here,
  // because the later calls need a valid state.
  ASSERT_EQ(moxsFFTInitAlloc_C_16sc(&complex, 6, moxFFTScaleNone, moxHintNone), moxStatusOk);
  ASSERT_EQ(moxsFFTInitAlloc_R_32s(&real, 6, moxFFTScaleNone, moxHintNone), moxStatusOk);
  ASSERT_EQ(moxsHilbertInitAlloc_16s16sc(&hilbert, 64, moxHintNone), moxStatusOk);
  int complexBytes = 0, realBytes = 0;
  // The buffer size depends on the state, so it can be asked for only after initialisation.
  ASSERT_EQ(moxsFFTGetBufSize_C_16sc(complex, &complexBytes), moxStatusOk);
  ASSERT_EQ(moxsFFTGetBufSize_R_32s(real, &realBytes), moxStatusOk);
  const Guarded<Mox16sc> src16sc = ramp<Mox16sc>(64);
  const Guarded<Mox32s> src32s = ramp<Mox32s>(64);
  const Guarded<Mox16s> src16s = ramp<Mox16s>(64);
  for (const int scale : kScaleFactors) {
    SCOPED_TRACE(scale);
    Guarded<Mox16sc> dst16sc(64), analytic(64);
    Guarded<Mox32s> dst32s(64);
    Guarded<Mox8u> complexBuffer(complexBytes), realBuffer(realBytes);
    EXPECT_GE(moxsFFTFwd_CToC_16sc_Sfs(src16sc, dst16sc, complex, scale, complexBuffer), 0);
    // Pack format fits a real transform of 64 points into 64 values, without the two extra ones of
    // CCS.
    EXPECT_GE(moxsFFTFwd_RToPack_32s_Sfs(src32s, dst32s, real, scale, realBuffer), 0);
    EXPECT_GE(moxsHilbert_16s16sc_Sfs(src16s, analytic, hilbert, scale), 0);
  }
  moxsFFTFree_C_16sc(complex);
  moxsFFTFree_R_32s(real);
  moxsHilbertFree_16s16sc(hilbert);

  // One length that is not a power of two and one that is.
  for (const int len : {12, 64}) {
    MoxsDCTFwdState_16s* dct = nullptr;
    ASSERT_EQ(moxsDCTFwdInitAlloc_16s(&dct, len, moxHintNone), moxStatusOk);
    int bytes = 0;
    ASSERT_EQ(moxsDCTFwdGetBufSize_16s(dct, &bytes), moxStatusOk);
    const Guarded<Mox16s> src = ramp<Mox16s>(len);
    for (const int scale : kScaleFactors) {
      SCOPED_TRACE(scale);
      Guarded<Mox16s> dst(len);
      Guarded<Mox8u> buffer(bytes);
      EXPECT_GE(moxsDCTFwd_16s_Sfs(src, dst, dct, scale, buffer), 0);
    }
    moxsDCTFwdFree_16s(dct);
  }
}

}  // namespace
}  // namespace mox::test
