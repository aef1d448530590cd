#include "frame/fp_control.h"

#include <gtest/gtest.h>

#include <limits>

namespace mox::test {
namespace {

constexpr uint32_t kInexactFlag = 0x20;

TEST(FpControl, ScopeSetsTheRoundingAndKeepsRaisedFlags) {
  const uint32_t saved = ownSetMxcsrMasked(0, mxcsr::kFlags);
  const volatile float three = 3;
  const auto third = [&] { return 1 / three; };
  EXPECT_LT(withRounding(mxcsr::kDown, third), withRounding(mxcsr::kUp, third));
  EXPECT_EQ(ownGetMxcsr(), (saved & ~mxcsr::kFlags) | kInexactFlag);
  ownRestoreMxcsr(saved);
}

TEST(FpControl, SavedWordRestoresTheRoundingAndKeepsRaisedFlags) {
  const uint32_t original = ownSetMxcsrMasked(mxcsr::kUp, mxcsr::kRounding | mxcsr::kFlags);
  const uint32_t saved = ownSetMxcsrRounding(mxcsr::kTowardZero);
  EXPECT_EQ(ownSetMxcsrMasked(kInexactFlag, kInexactFlag), saved | mxcsr::kTowardZero);
  ownSetMxcsrRounding(saved);
  EXPECT_EQ(ownGetMxcsr(), saved | kInexactFlag);
  ownRestoreMxcsr(original);
}

// Each field is told apart, and the word comes back as it was, with no flag raised.
TEST(FpControl, TellsTheRoundingFieldWithoutRaisingFlags) {
  const uint32_t original = ownGetMxcsr();
  for (const uint32_t field : {mxcsr::kNearest, mxcsr::kDown, mxcsr::kUp, mxcsr::kTowardZero}) {
    for (const uint32_t others : {0x1F80u, 0x9FC0u}) {
      ownRestoreMxcsr(others | field);
      EXPECT_EQ(ownMxcsrRounding(), field);
      EXPECT_EQ(ownGetMxcsr(), others | field);
    }
  }
  ownRestoreMxcsr(original);
}

TEST(FpControl, ScopeSetsTheX87Precision) {
  const uint32_t before = ownGetFpuControl();
  const volatile long double tiny = 0x1p-60L;
  const auto keepsTiny = [&] { return 1 + tiny > 1; };
  EXPECT_TRUE(withX87Control(x87::kExtendedPrecision, x87::kPrecision, keepsTiny));
  EXPECT_FALSE(withX87Control(x87::kDoublePrecision, x87::kPrecision, keepsTiny));
  EXPECT_EQ(ownGetFpuControl(), before);
}

TEST(FpControl, TellsNaNFromInfinity) {
  using Limits = std::numeric_limits<double>;
  for (const double nan :
       {Limits::quiet_NaN(), -Limits::signaling_NaN(), std::bit_cast<double>(0x7FF0000000000001)}) {
    EXPECT_TRUE(ownIsNaN_64f(nan));
  }
  for (const double number : {Limits::infinity(), -Limits::infinity(), Limits::max(), -0.0}) {
    EXPECT_FALSE(ownIsNaN_64f(number));
  }
}

}  // namespace
}  // namespace mox::test
