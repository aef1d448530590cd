// Records whose family tests do not fail their allocations: each failure must give
// moxStatusAllocFailed, and no run may leak.
#include <gtest/gtest.h>

#include <vector>

#include "mox/dct.h"
#include "mox/wavelet.h"
#include "support/allocations.h"

namespace mox::test {
namespace {

template <class State, class... Parameter, class... Argument>
void expectInitAllocHandled(MoxStatus(MOX_CALL* initAlloc)(State**, Parameter...),
                            MoxStatus(MOX_CALL* release)(State*), Argument... arguments) {
  expectAllocationFailuresHandled([&] {
    State* state = nullptr;
    const MoxStatus status = initAlloc(&state, arguments...);
    if (status == moxStatusOk) release(state);
    return status;
  });
}

TEST(InitAllocFailures, DCT) {
  for (const int len : {1, 8, 12, 1000, 1024}) {
    SCOPED_TRACE(len);
    expectInitAllocHandled(moxsDCTFwdInitAlloc_16s, moxsDCTFwdFree_16s, len, moxHintNone);
    expectInitAllocHandled(moxsDCTFwdInitAlloc_32f, moxsDCTFwdFree_32f, len, moxHintNone);
    expectInitAllocHandled(moxsDCTFwdInitAlloc_64f, moxsDCTFwdFree_64f, len, moxHintNone);
    expectInitAllocHandled(moxsDCTInvInitAlloc_16s, moxsDCTInvFree_16s, len, moxHintNone);
    expectInitAllocHandled(moxsDCTInvInitAlloc_32f, moxsDCTInvFree_32f, len, moxHintNone);
    expectInitAllocHandled(moxsDCTInvInitAlloc_64f, moxsDCTInvFree_64f, len, moxHintNone);
  }
}

// Without a work buffer, a call allocates its own.
TEST(InitAllocFailures, DCTWithoutBuffer) {
  for (const int len : {12, 1000, 1024}) {
    SCOPED_TRACE(len);
    MoxsDCTFwdState_32f* forward = nullptr;
    MoxsDCTInvState_64f* inverse = nullptr;
    ASSERT_EQ(moxsDCTFwdInitAlloc_32f(&forward, len, moxHintNone), moxStatusOk);
    ASSERT_EQ(moxsDCTInvInitAlloc_64f(&inverse, len, moxHintNone), moxStatusOk);
    std::vector<Mox32f> src(len, 1.0f), dst(len);
    std::vector<Mox64f> src64(len, 1.0), dst64(len);
    expectAllocationFailuresHandled(
        [&] { return moxsDCTFwd_32f(src.data(), dst.data(), forward, nullptr); });
    expectAllocationFailuresHandled(
        [&] { return moxsDCTInv_64f(src64.data(), dst64.data(), inverse, nullptr); });
    moxsDCTFwdFree_32f(forward);
    moxsDCTInvFree_64f(inverse);
  }
}

TEST(InitAllocFailures, Wavelet) {
  const Mox32f low[] = {0.5f, 0.5f, 0.25f, 0.125f};
  const Mox32f high[] = {0.5f, -0.5f, 0.25f};
  const auto taps = [&](auto initAlloc, auto release) {
    expectInitAllocHandled(initAlloc, release, low, 4, 1, high, 3, 0);
  };
  taps(moxsWTFwdInitAlloc_32f, moxsWTFwdFree_32f);
  taps(moxsWTFwdInitAlloc_8u32f, moxsWTFwdFree_8u32f);
  taps(moxsWTFwdInitAlloc_8s32f, moxsWTFwdFree_8s32f);
  taps(moxsWTFwdInitAlloc_16u32f, moxsWTFwdFree_16u32f);
  taps(moxsWTFwdInitAlloc_16s32f, moxsWTFwdFree_16s32f);
  taps(moxsWTInvInitAlloc_32f, moxsWTInvFree_32f);
  taps(moxsWTInvInitAlloc_32f8u, moxsWTInvFree_32f8u);
  taps(moxsWTInvInitAlloc_32f8s, moxsWTInvFree_32f8s);
  taps(moxsWTInvInitAlloc_32f16u, moxsWTInvFree_32f16u);
  taps(moxsWTInvInitAlloc_32f16s, moxsWTInvFree_32f16s);
}

}  // namespace
}  // namespace mox::test
