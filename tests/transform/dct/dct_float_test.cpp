#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mox/dct.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dct_reference.h"

namespace mox::test {
namespace {

template <class T, class State>
struct Forms {
  MoxStatus(MOX_CALL* getSize)(int, MoxHint, int*, int*, int*);
  MoxStatus(MOX_CALL* init)(State**, int, MoxHint, Mox8u*, Mox8u*);
  MoxStatus(MOX_CALL* initAlloc)(State**, int, MoxHint);
  MoxStatus(MOX_CALL* free)(State*);
  MoxStatus(MOX_CALL* bufSize)(const State*, int*);
  MoxStatus(MOX_CALL* transform)(const T*, T*, const State*, Mox8u*);
  MoxStatus(MOX_CALL* inPlace)(T*, const State*, Mox8u*);
};

const Forms<Mox32f, MoxsDCTFwdState_32f> kFwd32 = {
    moxsDCTFwdGetSize_32f,    moxsDCTFwdInit_32f, moxsDCTFwdInitAlloc_32f, moxsDCTFwdFree_32f,
    moxsDCTFwdGetBufSize_32f, moxsDCTFwd_32f,     moxsDCTFwd_32f_I};
const Forms<Mox32f, MoxsDCTInvState_32f> kInv32 = {
    moxsDCTInvGetSize_32f,    moxsDCTInvInit_32f, moxsDCTInvInitAlloc_32f, moxsDCTInvFree_32f,
    moxsDCTInvGetBufSize_32f, moxsDCTInv_32f,     moxsDCTInv_32f_I};
const Forms<Mox64f, MoxsDCTFwdState_64f> kFwd64 = {
    moxsDCTFwdGetSize_64f,    moxsDCTFwdInit_64f, moxsDCTFwdInitAlloc_64f, moxsDCTFwdFree_64f,
    moxsDCTFwdGetBufSize_64f, moxsDCTFwd_64f,     moxsDCTFwd_64f_I};
const Forms<Mox64f, MoxsDCTInvState_64f> kInv64 = {
    moxsDCTInvGetSize_64f,    moxsDCTInvInit_64f, moxsDCTInvInitAlloc_64f, moxsDCTInvFree_64f,
    moxsDCTInvGetBufSize_64f, moxsDCTInv_64f,     moxsDCTInv_64f_I};

// Builds the record in caller memory and by InitAlloc, and compares every way of calling it with
// the definition.
template <class T, class State>
void expectDct(const Forms<T, State>& forms, bool forward, int n, double tolerance) {
  SCOPED_TRACE(testing::Message() << "length " << n);
  int specSize = 0, initSize = 0, bufSize = 0;
  ASSERT_EQ(forms.getSize(n, moxHintNone, &specSize, &initSize, &bufSize), moxStatusOk);
  Guarded<Mox8u> spec(specSize), init(std::max(initSize, 1)), buffer(std::max(bufSize, 1));
  State* state = nullptr;
  ASSERT_EQ(forms.init(&state, n, moxHintFast, spec, initSize ? init.data() : nullptr),
            moxStatusOk);
  int reported = -1;
  ASSERT_EQ(forms.bufSize(state, &reported), moxStatusOk);
  EXPECT_EQ(reported, bufSize);

  const auto x = uniformSignal<T>(n, -1, 1, n);
  const auto expected = definedDct(std::vector<long double>(x.begin(), x.end()), forward);
  const Guarded<T> src(x);
  Guarded<T> dst(n);
  ASSERT_EQ(forms.transform(src, dst, state, buffer), moxStatusOk);
  EXPECT_TRUE(nearPeak(dst, expected, tolerance));
  std::vector<T> inPlace = x;
  ASSERT_EQ(forms.inPlace(inPlace.data(), state, nullptr), moxStatusOk);
  EXPECT_TRUE(sameValues(inPlace, dst.values()));
  EXPECT_EQ(forms.free(state), moxStatusOk);
  EXPECT_EQ(forms.free(state), moxStatusBadStateId);
  EXPECT_EQ(forms.transform(src, dst, state, buffer), moxStatusBadStateId);

  ASSERT_EQ(forms.initAlloc(&state, n, moxHintNone), moxStatusOk);
  Guarded<T> again(n);
  ASSERT_EQ(forms.transform(src, again, state, nullptr), moxStatusOk);
  EXPECT_TRUE(sameValues(again, dst.values()));
  EXPECT_EQ(forms.free(state), moxStatusOk);
}

constexpr int kDctLengths[] = {1, 2, 3, 4, 5, 6, 8, 16, 35, 36, 37, 45, 46, 47, 50, 64, 100, 1024};

TEST(DCT, BothDirectionsFollowTheDefinitionOnEveryPath) {
  for (const int n : kDctLengths) {
    expectDct(kFwd32, true, n, 2e-6 * (1 + std::log2(double(n))));
    expectDct(kInv32, false, n, 2e-6 * (1 + std::log2(double(n))));
    expectDct(kFwd64, true, n, 1e-14 * (1 + std::log2(double(n))));
    expectDct(kInv64, false, n, 1e-14 * (1 + std::log2(double(n))));
  }
}

TEST(DCT, InverseUndoesForward) {
  for (const int n : {8, 36, 40, 1024}) {
    MoxsDCTFwdState_32f* forward = nullptr;
    MoxsDCTInvState_32f* inverse = nullptr;
    ASSERT_EQ(moxsDCTFwdInitAlloc_32f(&forward, n, moxHintNone), moxStatusOk);
    ASSERT_EQ(moxsDCTInvInitAlloc_32f(&inverse, n, moxHintNone), moxStatusOk);
    const auto x = uniformSignal<float>(n, -1, 1, 3);
    std::vector<float> y = x;
    ASSERT_EQ(moxsDCTFwd_32f_I(y.data(), forward, nullptr), moxStatusOk);
    ASSERT_EQ(moxsDCTInv_32f_I(y.data(), inverse, nullptr), moxStatusOk);
    EXPECT_TRUE(nearPeak(y, x, 1e-5));
    EXPECT_EQ(moxsDCTFwdFree_32f(forward), moxStatusOk);
    EXPECT_EQ(moxsDCTInvFree_32f(inverse), moxStatusOk);
  }
}

TEST(DCT, RefusesBadArgumentsInOrder) {
  MoxsDCTFwdState_32f* forward = nullptr;
  ASSERT_EQ(moxsDCTFwdInitAlloc_32f(&forward, 36, moxHintNone), moxStatusOk);
  const float src[36] = {};
  float dst[36];
  const auto* inverse = reinterpret_cast<const MoxsDCTInvState_32f*>(forward);
  EXPECT_EQ(moxsDCTInv_32f(src, dst, nullptr, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDCTInv_32f(nullptr, dst, inverse, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDCTInv_32f(src, nullptr, inverse, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDCTInv_32f(src, dst, inverse, nullptr), moxStatusBadStateId);
  EXPECT_EQ(moxsDCTFwd_64f_I(reinterpret_cast<double*>(dst),
                             reinterpret_cast<const MoxsDCTFwdState_64f*>(forward), nullptr),
            moxStatusBadStateId);
  int size = 0;
  EXPECT_EQ(moxsDCTFwdGetBufSize_32f(forward, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDCTInvGetBufSize_32f(inverse, &size), moxStatusBadStateId);
  EXPECT_EQ(moxsDCTInvFree_32f(const_cast<MoxsDCTInvState_32f*>(inverse)), moxStatusBadStateId);
  EXPECT_EQ(moxsDCTFwdFree_32f(forward), moxStatusOk);

  Mox8u memory[256];
  EXPECT_EQ(moxsDCTFwdInit_32f(&forward, 0, moxHintNone, nullptr, nullptr), moxStatusBadLength);
  EXPECT_EQ(moxsDCTFwdInit_32f(nullptr, 4, moxHintNone, memory, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDCTFwdInit_32f(&forward, 4, moxHintNone, nullptr, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDCTFwdInit_32f(&forward, 1 << 28, moxHintNone, memory, nullptr),
            moxStatusBadLength);
  EXPECT_EQ(moxsDCTFwdInitAlloc_64f(nullptr, 8, moxHintNone), moxStatusNullPointer);
  EXPECT_EQ(moxsDCTFwdInitAlloc_64f(reinterpret_cast<MoxsDCTFwdState_64f**>(&forward), 0x1000001,
                                    moxHintNone),
            moxStatusBadLength);
}

}  // namespace
}  // namespace mox::test
