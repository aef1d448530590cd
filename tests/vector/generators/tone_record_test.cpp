/*
 * Plants a sample count just short of 2^31 in a live Q15 tone record and checks the samples and
 * the stored count on both sides of that boundary.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frame/block.h"
#include "mox/generators.h"
#include "vector/generators/record.h"
#include "vector/generators/tone_record.h"

namespace mox::test {
namespace {

TEST(ToneQ15, CountsSamplesPast2To31) {
  alignas(8) Mox8u memory[kToneSize];
  auto* state = reinterpret_cast<MoxsToneState_16s*>(memory);
  ASSERT_EQ(moxsToneInitQ15_16s(state, 20000, 777, 100), moxStatusOk);
  Mox16s dst[20];
  ASSERT_EQ(moxsToneQ15_16s(dst, 1, state), moxStatusOk);
  auto record = loadRecord<ToneRecord>(memory);
  // Ten samples fall below 2^31 and ten from it on, so a count cut to 32 bits would spoil the
  // second half.
  const int64_t first = (int64_t{1} << 31) - 10;
  record.sampleCount = first;
  storeRecord(memory, record);

  ASSERT_EQ(moxsToneQ15_16s(dst, 20, state), moxStatusOk);
  for (int i = 0; i < 20; ++i) {
    const double angle = double(first + i) * (777 * 0x1p-15 * 6.283185307179586) + 100 * 0x1p-15;
    EXPECT_EQ(dst[i], std::round(20000 * std::cos(angle))) << "sample " << first + i;
  }
  EXPECT_EQ(loadRecord<ToneRecord>(memory).sampleCount, first + 20);
}

}  // namespace
}  // namespace mox::test
