// Stream records with 16-bit taps: constructors refuse sizes from 2^31 - 1 bytes before they read
// a tap or write a byte, and a block may be filtered over its own source.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "mox/fir.h"
#include "mox/fir_integer.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

TEST(IntegerStreamSize, RefusesRecordsFromTwoGigabytes) {
  constexpr int kHuge = 1 << 30;  // 2 bytes a tap: 2^31 bytes of taps alone
  const Mox16s tapValues[3] = {1, 2, 3};
  const Guarded<Mox16s> taps(tapValues, 3);
  Guarded<Mox8u> buffer(64);
  MoxsFIRStreamState_16s* const unset = reinterpret_cast<MoxsFIRStreamState_16s*>(&buffer);
  int size = -1;
  EXPECT_EQ(moxsFIRStreamGetStateSize_16s(kHuge, &size), moxStatusAllocFailed);
  EXPECT_EQ(size, -1);
  MoxsFIRStreamState_16s* state = unset;
  // The size comes before the rounding mode, so a bad mode does not hide it.
  for (const MoxRoundMode mode : {MoxRoundMode(1), MoxRoundMode(3)}) {
    EXPECT_EQ(moxsFIRStreamInit_16s(&state, taps, kHuge, 0, mode, buffer), moxStatusAllocFailed);
    EXPECT_EQ(moxsFIRStreamInitAlloc_16s(&state, taps, kHuge, 0, mode), moxStatusAllocFailed);
  }
  EXPECT_EQ(moxsFIRMRStreamInit_16s(&state, taps, kHuge, 0, 1, 0, 1, 0, MoxRoundMode(1), buffer),
            moxStatusAllocFailed);
  EXPECT_EQ(moxsFIRMRStreamInitAlloc_16s(&state, taps, kHuge, 0, 1, 0, 1, 0, MoxRoundMode(1)),
            moxStatusAllocFailed);
  EXPECT_EQ(state, unset);
  EXPECT_TRUE(buffer.untouched());

  // Just below the limit the query still answers.
  constexpr int kLargest = (1 << 30) - 64;
  ASSERT_EQ(moxsFIRStreamGetStateSize_16s(kLargest, &size), moxStatusOk);
  EXPECT_EQ(size, 2 * kLargest + 96);
}

// Output m reads src[m .. m + L - 1] and only then is written over src[m].
TEST(IntegerStream, FiltersOverItsOwnSource) {
  Random random(11);
  for (int L : {1, 5, 16, 64}) {
    std::vector<Mox16s> taps(L);
    for (auto& t : taps) t = Mox16s(random.bits());
    MoxsFIRStreamState_16s* state = nullptr;
    ASSERT_EQ(moxsFIRStreamInitAlloc_16s(&state, taps.data(), L, 3, MoxRoundMode(2)), moxStatusOk);
    const int n = 45;
    std::vector<Mox16s> x(n + L - 1);
    for (auto& s : x) s = Mox16s(random.bits());
    const Guarded<Mox16s> src(x), dst(n), same(x);
    ASSERT_EQ(moxsFIR_16s_Sfs(src, dst, n, state, 6), moxStatusOk);
    ASSERT_EQ(moxsFIR_16s_Sfs(same, same, n, state, 6), moxStatusOk);
    EXPECT_TRUE(std::equal(dst.begin(), dst.begin() + n, same.begin())) << L;
    moxsFIRFree_16s(state);
  }
}

}  // namespace
}  // namespace mox::test
