// The largest orders, whose rows are split once more: the factor applies after every row of the
// deepest level, so that nothing overflows on the way. Each case needs 1.5 GiB and is skipped where
// that memory cannot be had.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <new>

#include "mox/fft.h"

namespace mox::test {
namespace {

TEST(LargeFFT, ScalesEveryRowOfTheNestedLevel32f) {
  constexpr int kOrder = 27;
  constexpr size_t kN = size_t{1} << kOrder;
  MoxsFFTState_C_32fc* state = nullptr;
  if (moxsFFTInitAlloc_C_32fc(&state, kOrder, moxFFTScaleSqrt, moxHintNone) != moxStatusOk)
    GTEST_SKIP() << "no memory for the record";
  std::unique_ptr<Mox32fc[]> data(new (std::nothrow) Mox32fc[kN]);
  if (!data) {
    moxsFFTFree_C_32fc(state);
    GTEST_SKIP() << "no memory for the data";
  }
  for (size_t i = 0; i < kN; ++i) data[i] = {std::ldexp(1.0f, 111), std::ldexp(1.0f, 111)};
  ASSERT_EQ(moxsFFTFwd_CToC_32fc_I(data.get(), state, nullptr), moxStatusOk);
  EXPECT_EQ(data[0].re, 3.00769956312547e37f);
  EXPECT_EQ(data[0].im, 3.00769956312547e37f);
  size_t others = 0;
  for (size_t i = 1; i < kN; ++i) others += data[i].re != 0 || data[i].im != 0;
  EXPECT_EQ(others, 0u);
  moxsFFTFree_C_32fc(state);
}

TEST(LargeFFT, ScalesEveryRowOfTheNestedLevel64f) {
  constexpr int kOrder = 26;
  constexpr size_t kN = size_t{1} << kOrder;
  MoxsFFTState_C_64f* state = nullptr;
  if (moxsFFTInitAlloc_C_64f(&state, kOrder, moxFFTScaleSqrt, moxHintNone) != moxStatusOk)
    GTEST_SKIP() << "no memory for the record";
  std::unique_ptr<Mox64f[]> re(new (std::nothrow) Mox64f[kN]), im(new (std::nothrow) Mox64f[kN]);
  if (!re || !im) {
    moxsFFTFree_C_64f(state);
    GTEST_SKIP() << "no memory for the data";
  }
  for (size_t i = 0; i < kN; ++i) re[i] = std::ldexp(1.0, 1007), im[i] = 0;
  ASSERT_EQ(moxsFFTFwd_CToC_64f_I(re.get(), im.get(), state, nullptr), moxStatusOk);
  EXPECT_EQ(re[0], 1.1235582092889474e307);
  size_t others = im[0] != 0;
  for (size_t i = 1; i < kN; ++i) others += re[i] != 0 || im[i] != 0;
  EXPECT_EQ(others, 0u);
  moxsFFTFree_C_64f(state);
}

}  // namespace
}  // namespace mox::test
