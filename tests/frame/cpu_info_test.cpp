#include "frame/cpu_info.h"

#include <gtest/gtest.h>

#include <limits>

#include "frame/fp_control.h"

namespace mox::test {
namespace {

TEST(CpuInfo, AgreesWithTheCompilersProbe) {
  ASSERT_TRUE(ownCpuidSupported());
  EXPECT_GE(ownGetMaxCpuidLeaf(), 1u);
  EXPECT_EQ(ownHasCpuFeature(CpuFeature::Sse2), __builtin_cpu_supports("sse2") != 0);
  EXPECT_EQ(ownHasCpuFeature(CpuFeature::Sse3), __builtin_cpu_supports("sse3") != 0);
  EXPECT_EQ(ownHasCpuFeature(CpuFeature::Ssse3), __builtin_cpu_supports("ssse3") != 0);
  EXPECT_EQ(ownHasCpuFeature(CpuFeature::Sse41), __builtin_cpu_supports("sse4.1") != 0);
  EXPECT_EQ(ownHasCpuFeature(CpuFeature::Sse42), __builtin_cpu_supports("sse4.2") != 0);
  EXPECT_TRUE(ownHasCpuFeature(CpuFeature::Avx)) << "the library's baseline";
  EXPECT_GE(ownGetCoresPerPackage(), 1);

  CpuInfo info;
  ownGetCpuInfo(&info);
  EXPECT_TRUE(info.sse && info.sse2 && info.avx);
  EXPECT_GE(info.family, 3);
  EXPECT_EQ(info.featuresEcx >> 28 & 1, 1u);

  const bool intel = ownIsCpuVendor("GenuineIntel"), amd = ownIsCpuVendor("AuthenticAMD");
  EXPECT_FALSE(intel && amd);
  EXPECT_FALSE(ownIsCpuVendor("NoSuchVendor"));

  const uint64_t before = ownReadTimeStampCounter();
  EXPECT_GE(ownReadTimeStampCounter(), before);
}

TEST(CpuInfo, CacheSizeByLeaf2Descriptors) {
  const uint32_t table[] = {0x4D, 16 << 20, 0x2C, 32 << 10, 0x49, 4 << 20, 0, 0};
  struct Case {
    uint32_t leaf2[4];
    int size;
  };
  const Case cases[] = {
      {{0x00004901, 0, 0, 0x2C000000}, 32 << 10},  // the first in table order wins
      {{0x00002C01, 0, 0, 0x0000004D}, 16 << 20},
      {{0x00000001, 0x8000004D, 0, 0x2C}, 32 << 10},  // bit 31: no descriptors
      {{0x4D000002, 0, 0, 0}, -1},                    // two rounds
      {{0x01000001, 0x00000001, 0, 0}, -1},           // the round count is no descriptor
  };
  for (const Case& c : cases) EXPECT_EQ(cacheSizeByDescriptor(c.leaf2, table), c.size);
  const uint32_t empty[] = {0, 0};
  EXPECT_EQ(ownGetCacheSizeByDescriptor(empty), -1);
}

TEST(CpuInfo, MxcsrDefaultMasksAllAndRoundsToNearest) {
  const uint32_t original = ownSetMxcsrMasked(mxcsr::kTowardZero, mxcsr::kRounding);
  EXPECT_EQ(ownSetMxcsrDefault(), original | mxcsr::kTowardZero);
  EXPECT_EQ(ownGetMxcsr(), 0x1F80u);
  ownRestoreMxcsr(original);
  EXPECT_TRUE(ownHasDenormalsAreZero());
}

TEST(CpuInfo, X87ControlWordAsFlags) {
  const uint32_t original = ownGetFpuControl();
  EXPECT_EQ(ownSetFpuControlMasked(x87::kTowardZero, x87::kRounding), original);
  EXPECT_EQ(ownGetFpuControl(), (original & ~x87::kRounding) | x87::kTowardZero);

  // All masks set, double precision, rounding down, projective infinity.
  ownRestoreFpuControl(0x067F);
  const uint32_t allMasks = fpuFlags::kInexact | fpuFlags::kUnderflow | fpuFlags::kOverflow |
                            fpuFlags::kZeroDivide | fpuFlags::kInvalid | fpuFlags::kDenormal;
  EXPECT_EQ(ownGetFpuControlFlags(0, 0), allMasks | fpuFlags::kPrecision53 | fpuFlags::kRoundDown);
  const uint32_t changed = fpuFlags::kRoundTowardZero | fpuFlags::kPrecision24 | fpuFlags::kAffine;
  const uint32_t fields =
      fpuFlags::kRoundTowardZero | fpuFlags::kPrecision24 | fpuFlags::kPrecision53;
  EXPECT_EQ(
      ownGetFpuControlFlags(changed | fpuFlags::kInvalid, fields | fpuFlags::kAffine | allMasks),
      changed | fpuFlags::kInvalid);
  EXPECT_EQ(ownGetFpuControl(), 0x1C41u);
  ownRestoreFpuControl(original);
}

TEST(CpuInfo, X87ExceptionsAsFlags) {
  ownGetFpuStatusClear();
  const volatile long double zero = 0;
  const volatile long double quotient = 1 / zero;
  (void)quotient;
  EXPECT_EQ(ownGetFpuStatus() & 0x3F, 0x04u);
  EXPECT_EQ(ownGetFpuExceptions(), fpuFlags::kZeroDivide);
  EXPECT_EQ(ownGetFpuExceptionsClear(), fpuFlags::kZeroDivide);
  EXPECT_EQ(ownGetFpuExceptions(), 0u);
}

TEST(CpuInfo, FiniteDoubles) {
  using Limits = std::numeric_limits<double>;
  for (const double value : {0.0, -Limits::max(), Limits::denorm_min()}) {
    EXPECT_EQ(ownIsFinite_64f(value), 1);
  }
  for (const double value : {Limits::infinity(), -Limits::infinity(), Limits::quiet_NaN()}) {
    EXPECT_EQ(ownIsFinite_64f(value), 0);
  }
}

}  // namespace
}  // namespace mox::test
