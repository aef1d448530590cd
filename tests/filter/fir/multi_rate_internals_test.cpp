/*
 * Overwrites the arrangement word inside multi-rate FIR state records and checks how the filter
 * calls respond. The real-taps record must refuse each bad value, keep its delay line and filter
 * again once the word is restored. The complex-taps record is compared with an unaltered twin.
 */
#include <vector>

#include "filter/fir/multi_rate_record.h"
#include "mox/fir.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// A real-taps record whose arrangement word holds no arrangement is refused, with nothing written;
// a complex-taps record has one arrangement and never reads the word.
TEST(FirMultiRateInternals, ArrangementWordIsCheckedForRealTapsOnly) {
  const auto taps = randomSignal<Mox32f>(7, 1);
  const auto x = randomSignal<Mox32f>(8, 2);
  MoxsFIRMRState_32f* state = nullptr;
  ASSERT_EQ(moxsFIRMRInitAlloc_32f(&state, taps.data(), 7, 3, 0, 2, 0, x.data()), moxStatusOk);
  auto* record = multiRateRecordOf<Mox32f, Mox32f>(state);
  ASSERT_NE(record, nullptr);
  const int32_t mode = record->header.mode;
  // ceil(7 taps / up factor 3) = 3 delay-line elements, read before any corruption as the
  // reference for each refused call.
  std::vector<Mox32f> line(3), after(3);
  ASSERT_EQ(moxsFIRGetDlyLine_32f(state, line.data()), moxStatusOk);
  // In place, the array holds the 12 outputs.
  std::vector<Mox32f> padded(x);
  // 4 iterations take 4 * 2 = 8 inputs and give 4 * 3 = 12 outputs, so four zeros follow the
  // inputs.
  padded.resize(12);
  for (const int32_t corrupt : {0, 4, -1}) {
    record->header.mode = corrupt;
    const Guarded<Mox32f> src(x), dst(12), both(padded);
    EXPECT_EQ(moxsFIR_32f(src, dst, 4, state), moxStatusBadStateId) << corrupt;
    EXPECT_EQ(moxsFIR_32f_I(both, 4, state), moxStatusBadStateId) << corrupt;
    EXPECT_TRUE(dst.untouched());
    EXPECT_TRUE(sameValues(both, padded));
    // Read with the bad word still in place, after both refusals, so a shift by either call would
    // show.
    ASSERT_EQ(moxsFIRGetDlyLine_32f(state, after.data()), moxStatusOk);
    EXPECT_TRUE(sameValues(after, line));
  }
  record->header.mode = mode;
  std::vector<Mox32f> y(12);
  EXPECT_EQ(moxsFIR_32f(x.data(), y.data(), 4, state), moxStatusOk);
  moxsFIRFree_32f(state);

  const auto complexTaps = randomSignal<Mox32fc>(7, 3);
  const auto z = randomSignal<Mox32fc>(8, 4);
  MoxsFIRMRState_32fc *a = nullptr, *b = nullptr;
  ASSERT_EQ(moxsFIRMRInitAlloc_32fc(&a, complexTaps.data(), 7, 3, 0, 2, 0, nullptr), moxStatusOk);
  ASSERT_EQ(moxsFIRMRInitAlloc_32fc(&b, complexTaps.data(), 7, 3, 0, 2, 0, nullptr), moxStatusOk);
  // 4 is among the values refused above; both states start alike, so only this word could make the
  // outputs differ.
  multiRateRecordOf<Mox32fc, Mox32fc>(b)->header.mode = 4;
  std::vector<Mox32fc> ya(12), yb(12);
  ASSERT_EQ(moxsFIR_32fc(z.data(), ya.data(), 4, a), moxStatusOk);
  ASSERT_EQ(moxsFIR_32fc(z.data(), yb.data(), 4, b), moxStatusOk);
  EXPECT_TRUE(sameValues(ya, yb));
  moxsFIRFree_32fc(a);
  moxsFIRFree_32fc(b);
}

}  // namespace
}  // namespace mox::test
