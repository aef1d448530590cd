/*
 * Checks the 16-bit integer DCT, whose results are divided by 2 to the power of a scale factor,
 * rounded and saturated. expectScaledDct drives either direction through a table of its functions
 * and allows a difference of one from the exactly scaled definition. Small cases with results
 * known by hand then pin rounding and saturation, a single sample gets its own test because it
 * rounds ties differently, and the last test fixes the order of the argument checks.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "mox/dct.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/reference.h"
#include "support/signals.h"
#include "transform/dct_reference.h"

namespace mox::test {
namespace {

// The transforms take the scale factor between the record and the buffer. As every signature
// differs, a misplaced entry in the tables below does not compile.
template <class State>
struct Forms {
  MoxStatus(MOX_CALL* getSize)(int, MoxHint, int*, int*, int*);
  MoxStatus(MOX_CALL* init)(State**, int, MoxHint, Mox8u*, Mox8u*);
  MoxStatus(MOX_CALL* initAlloc)(State**, int, MoxHint);
  MoxStatus(MOX_CALL* free)(State*);
  MoxStatus(MOX_CALL* bufSize)(const State*, int*);
  MoxStatus(MOX_CALL* transform)(const Mox16s*, Mox16s*, const State*, int, Mox8u*);
  MoxStatus(MOX_CALL* inPlace)(Mox16s*, const State*, int, Mox8u*);
};

const Forms<MoxsDCTFwdState_16s> kFwd = {
    moxsDCTFwdGetSize_16s,    moxsDCTFwdInit_16s, moxsDCTFwdInitAlloc_16s, moxsDCTFwdFree_16s,
    moxsDCTFwdGetBufSize_16s, moxsDCTFwd_16s_Sfs, moxsDCTFwd_16s_ISfs};
const Forms<MoxsDCTInvState_16s> kInv = {
    moxsDCTInvGetSize_16s,    moxsDCTInvInit_16s, moxsDCTInvInitAlloc_16s, moxsDCTInvFree_16s,
    moxsDCTInvGetBufSize_16s, moxsDCTInv_16s_Sfs, moxsDCTInv_16s_ISfs};

// Results within one of the exactly scaled definition: the 32f transform rounds first.
template <class State>
void expectScaledDct(const Forms<State>& forms, bool forward) {
  // Length 1 is left out, since it rounds ties upward and has a test of its own.
  for (const int n : {2, 3, 4, 8, 16, 36, 37, 64, 100}) {
    // A negative factor multiplies: -3 scales by 8, which can drive large coefficients into
    // saturation, while 9 divides by 512.
    for (const int sf : {-3, 0, 2, 9}) {
      SCOPED_TRACE(testing::Message() << "length " << n << ", scale factor " << sf);
      int specSize = 0, initSize = 0, bufSize = 0;
      ASSERT_EQ(forms.getSize(n, moxHintNone, &specSize, &initSize, &bufSize), moxStatusOk);
      Guarded<Mox8u> spec(specSize), init(std::max(initSize, 1)), buffer(bufSize);
      State* state = nullptr;
      ASSERT_EQ(forms.init(&state, n, moxHintNone, spec, initSize ? init.data() : nullptr), 0);
      int reported = -1;
      ASSERT_EQ(forms.bufSize(state, &reported), moxStatusOk);
      EXPECT_EQ(reported, bufSize);
      const auto x = uniformSignal<Mox16s>(n, -3000, 3000, n);
      std::vector<double> expected;
      // The definition is evaluated on the integers themselves, and scaling comes last, so the
      // expected values carry no single-precision rounding.
      for (const long double v : definedDct(x, forward))
        expected.push_back(scaledExactly<Mox16s>(v, sf));
      const Guarded<Mox16s> src(x);
      Guarded<Mox16s> dst(n);
      ASSERT_EQ(forms.transform(src, dst, state, sf, buffer), moxStatusOk);
      EXPECT_TRUE(nearValues(dst, expected, 1));
      std::vector<Mox16s> inPlace = x;
      // No buffer is given, so the function must provide its own work memory and still match the
      // buffered call exactly.
      ASSERT_EQ(forms.inPlace(inPlace.data(), state, sf, nullptr), moxStatusOk);
      EXPECT_TRUE(sameValues(inPlace, dst.values()));
      EXPECT_EQ(forms.free(state), moxStatusOk);
      // The record lies in spec, which is still alive, so the second free can read it and refuse.
      EXPECT_EQ(forms.free(state), moxStatusBadStateId);
    }
  }
}

TEST(DCT16s, FollowsTheScaledDefinition) {
  expectScaledDct(kFwd, true);
  expectScaledDct(kInv, false);
}

TEST(DCT16s, ExactCasesRoundAndSaturate) {
  MoxsDCTFwdState_16s* forward = nullptr;
  MoxsDCTInvState_16s* inverse = nullptr;
  ASSERT_EQ(moxsDCTFwdInitAlloc_16s(&forward, 4, moxHintNone), moxStatusOk);
  ASSERT_EQ(moxsDCTInvInitAlloc_16s(&inverse, 4, moxHintNone), moxStatusOk);
  // The first coefficient is 400 / sqrt(4) = 200 and the others cancel to zero. Going back, 200 /
  // sqrt(4) gives 100 for each sample.
  Mox16s x[4] = {100, 100, 100, 100};
  ASSERT_EQ(moxsDCTFwd_16s_ISfs(x, forward, 0, nullptr), moxStatusOk);
  EXPECT_TRUE(sameValues(x, std::vector<Mox16s>{200, 0, 0, 0}));
  ASSERT_EQ(moxsDCTInv_16s_ISfs(x, inverse, 0, nullptr), moxStatusOk);
  EXPECT_TRUE(sameValues(x, std::vector<Mox16s>{100, 100, 100, 100}));
  const Mox16s loud[4] = {32767, 32767, 32767, 32767};
  // The first coefficient would be 4 * 32767 / 2 = 65534, so it must stop at 32767 instead of
  // wrapping to a negative value.
  ASSERT_EQ(moxsDCTFwd_16s_Sfs(loud, x, forward, 0, nullptr), moxStatusOk);
  EXPECT_EQ(x[0], 32767);
  // 200 / 2^4 = 12.5 goes to the even 12.
  const Mox16s hundreds[4] = {100, 100, 100, 100};
  ASSERT_EQ(moxsDCTFwd_16s_Sfs(hundreds, x, forward, 4, nullptr), moxStatusOk);
  EXPECT_EQ(x[0], 12);
  EXPECT_EQ(moxsDCTFwdFree_16s(forward), moxStatusOk);
  EXPECT_EQ(moxsDCTInvFree_16s(inverse), moxStatusOk);
}

TEST(DCT16s, OneSampleRoundsTiesUpward) {
  MoxsDCTFwdState_16s* state = nullptr;
  ASSERT_EQ(moxsDCTFwdInitAlloc_16s(&state, 1, moxHintNone), moxStatusOk);
  // The transform of one sample is the sample itself, which leaves just the scaling to test. Ties
  // go up: 5 / 2 = 2.5 gives 3, -5 / 2 = -2.5 gives -2, and -32768 / 2^16 = -0.5 gives 0. INT_MIN
  // has no positive counterpart in int, so code that negates the factor to get a shift must treat
  // it apart; zero stays zero there while -3 saturates.
  const struct {
    Mox16s sample;
    int sf;
    Mox16s result;
  } cases[] = {{5, 1, 3},       {-5, 1, -2},           {7, 0, 7},           {20000, -1, 32767},
               {-32768, 16, 0}, {32767, 16, 0},        {1, -16, 32767},     {-1, -16, -32768},
               {0, INT_MIN, 0}, {-3, INT_MIN, -32768}, {12345, INT_MAX, 0}, {-32768, 15, -1}};
  for (const auto& c : cases) {
    Mox16s result = 0;
    ASSERT_EQ(moxsDCTFwd_16s_Sfs(&c.sample, &result, state, c.sf, nullptr), moxStatusOk);
    EXPECT_EQ(result, c.result) << c.sample << " at " << c.sf;
  }
  // The size starts at -1, so reading 0 shows that the function stored it: one sample needs no
  // work memory.
  int size = -1;
  EXPECT_EQ(moxsDCTFwdGetBufSize_16s(state, &size), moxStatusOk);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(moxsDCTFwdFree_16s(state), moxStatusOk);
}

TEST(DCT16s, RefusesBadArgumentsInOrder) {
  MoxsDCTInvState_16s* state = nullptr;
  ASSERT_EQ(moxsDCTInvInitAlloc_16s(&state, 6, moxHintNone), moxStatusOk);
  Mox16s data[6] = {};
  const auto* forward = reinterpret_cast<const MoxsDCTFwdState_16s*>(state);
  EXPECT_EQ(moxsDCTInv_16s_Sfs(data, data, nullptr, 0, nullptr), moxStatusNullPointer);
  // Here the wrong record is reported before the null source, the reverse of the floating-point
  // functions, which check the pointers first.
  EXPECT_EQ(moxsDCTFwd_16s_Sfs(nullptr, data, forward, 0, nullptr), moxStatusBadStateId);
  EXPECT_EQ(moxsDCTInv_16s_Sfs(nullptr, data, state, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDCTInv_16s_Sfs(data, nullptr, state, 0, nullptr), moxStatusNullPointer);
  // The record must survive this refusal, as the matching free below still has to succeed.
  EXPECT_EQ(moxsDCTFwdFree_16s(const_cast<MoxsDCTFwdState_16s*>(forward)), moxStatusBadStateId);
  EXPECT_EQ(moxsDCTInvFree_16s(state), moxStatusOk);
  Mox8u memory[128];
  // The three calls fix the order of the checks: the null state pointer wins over the bad length,
  // the bad length over the null memory, and the null memory is reported once the length is good.
  EXPECT_EQ(moxsDCTInvInit_16s(nullptr, 0, moxHintNone, memory, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDCTInvInit_16s(&state, 0, moxHintNone, nullptr, nullptr), moxStatusBadLength);
  EXPECT_EQ(moxsDCTInvInit_16s(&state, 1, moxHintNone, nullptr, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDCTInvInitAlloc_16s(&state, 0x2000001, moxHintNone), moxStatusBadLength);
}

}  // namespace
}  // namespace mox::test
