// A caller's taps factor at the top of the int range, grown by the shift that brings the taps into
// 16 bits: the factor stays at INT_MAX and the outputs saturate by sign.
#include <climits>

#include <gtest/gtest.h>

#include "mox/fir.h"
#include "mox/fir_integer.h"
#include "support/guarded.h"

namespace mox::test {
namespace {

TEST(IntegerTapsFactor, StaysAtTheLargestInt) {
  const Mox32s wide[1] = {40000};     // shifted by 1
  const Mox16s narrow[1] = {-32768};  // halved
  MoxsFIRState32s_16s* real = nullptr;
  MoxsFIRMRState32s_16s* multi = nullptr;
  MoxsFIRState_16s* short16 = nullptr;
  ASSERT_EQ(moxsFIRInitAlloc32s_16s(&real, Guarded(wide, 1), 1, INT_MAX, nullptr), moxStatusOk);
  ASSERT_EQ(moxsFIRMRInitAlloc32s_16s(&multi, Guarded(wide, 1), 1, INT_MAX, 1, 0, 1, 0, nullptr),
            moxStatusOk);
  ASSERT_EQ(moxsFIRInitAlloc_16s(&short16, Guarded(narrow, 1), 1, INT_MAX, nullptr), moxStatusOk);
  Mox32s taps32 = 0;
  Mox16s taps16 = 0;
  int factor = 0;
  ASSERT_EQ(moxsFIRGetTaps32s_16s(real, &taps32, &factor), moxStatusOk);
  EXPECT_EQ(taps32, 20000);
  EXPECT_EQ(factor, INT_MAX);
  ASSERT_EQ(moxsFIRGetTaps32s_16s(multi, &taps32, &factor), moxStatusOk);
  EXPECT_EQ(factor, INT_MAX);
  ASSERT_EQ(moxsFIRGetTaps_16s(short16, &taps16, &factor), moxStatusOk);
  EXPECT_EQ(taps16, -16384);
  EXPECT_EQ(factor, INT_MAX);

  const Mox16s src[2] = {1, -1};
  Mox16s out[2] = {};
  ASSERT_EQ(moxsFIR32s_16s_Sfs(src, out, 2, real, 0), moxStatusOk);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -32768);
  ASSERT_EQ(moxsFIR32s_16s_Sfs(src, out, 2, multi, 0), moxStatusOk);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -32768);
  ASSERT_EQ(moxsFIR_16s_Sfs(src, out, 2, short16, 0), moxStatusOk);
  EXPECT_EQ(out[0], -32768);
  EXPECT_EQ(out[1], 32767);
  moxsFIRFree32s_16s(real);
  moxsFIRFree32s_16s(multi);
  moxsFIRFree_16s(short16);
}

}  // namespace
}  // namespace mox::test
