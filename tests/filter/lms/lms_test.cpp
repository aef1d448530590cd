/*
 * Checks the FIR LMS filters against reference models that recompute each output from the
 * definition, and against values worked out by hand. Record tests build a record from taps and a
 * delay line, run the filter whole or in pieces, read taps and line back, and free the record when
 * its scope ends. The templates run the same check on Mox32f and Mox16s samples by looking up the
 * matching functions in RecordOps. The single-sample functions keep no record, so their tests pass
 * taps, a doubled line and an index that carry the state from call to call. The Q15 form has its
 * own model, because its step is divided by the window's energy.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "mox/lms.h"
#include "support/allocations.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// The filter as its definition says, in long double: taps in natural order (tap j weights the
// sample j places before the newest), the samples in time order.
struct LmsModel {
  // The history starts with the L samples of the line and only grows, so the newest sample always
  // has at least L - 1 others before it and step() needs no bounds check.
  std::vector<long double> taps, history;

  // From the caller's taps and a line as stored whose oldest sample is at `index`.
  template <class Sample>
  LmsModel(const std::vector<Mox32f>& callersTaps, const std::vector<Sample>& line, int index)
      : taps(callersTaps.begin(), callersTaps.end()) {
    const int L = static_cast<int>(line.size());
    // Unrolls the circular line into time order: with L = 3 and index 2 the samples are taken from
    // places 2, 0, 1.
    for (int i = 0; i < L; ++i) history.push_back(line[(index + i) % L]);
  }

  // Takes the step already doubled, so callers pass 2 * mu. The new sample joins the history first
  // because it belongs to its own window.
  long double step(long double x, long double ref, long double twoMu) {
    history.push_back(x);
    const size_t newest = history.size() - 1;
    long double y = 0;
    for (size_t j = 0; j < taps.size(); ++j) y += taps[j] * history[newest - j];
    // The error uses the output of the old taps, so y must be complete before any tap changes.
    // With tap 0.5, x = 4, ref = 0 and twoMu = 0.5, y is 2, g is -1 and the tap becomes 0.5 - 4 =
    // -3.5.
    const long double g = twoMu * (ref - y);
    for (size_t j = 0; j < taps.size(); ++j) taps[j] += g * history[newest - j];
    return y;
  }

  // The last L samples, oldest first.
  std::vector<long double> lastSamples() const {
    return {history.end() - static_cast<long>(taps.size()), history.end()};
  }
};

// Rounds first and clamps after. In the default rounding mode nearbyint takes ties to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
Mox16s roundedOutput(long double y) {
  return static_cast<Mox16s>(std::max(-32768.0L, std::min(32767.0L, std::nearbyint(y))));
}

// The number of taps, the number of source samples, and the place of the oldest sample in the
// initial line, which must lie in 0 to tapsLen - 1.
struct Shape {
  int tapsLen, len, index;
};
// Around the vector widths, the window's move from the line to the source, the chunks of the
// Mox16s record and its circular form from 80 taps on.
const Shape kShapes[] = {{1, 1, 0},   {1, 5, 0},     {3, 2, 2},     {8, 8, 7},
                         {13, 12, 5}, {13, 14, 0},   {17, 30, 16},  {24, 40, 3},
                         {32, 40, 9}, {79, 2050, 3}, {80, 100, 79}, {100, 7, 42}};

// Each shape with arrays at every placement.
std::vector<std::pair<Shape, Placement>> shapesAndPlacements() {
  std::vector<std::pair<Shape, Placement>> all;
  for (const Shape& s : kShapes)
    for (const Placement& placement : kPlacements) all.emplace_back(s, placement);
  return all;
}

// Maps a sample type and its state type to the library functions that serve them. The primary
// template has no body, so a pair without a specialisation fails to compile instead of calling the
// wrong functions.
template <class Sample, class State>
struct RecordOps;
template <>
struct RecordOps<Mox32f, MoxsFIRLMSState_32f> {
  static constexpr auto initAlloc = moxsFIRLMSInitAlloc_32f;
  static constexpr auto filter = moxsFIRLMS_32f;
  static constexpr auto getTaps = moxsFIRLMSGetTaps_32f;
  static constexpr auto getDlyLine = moxsFIRLMSGetDlyLine_32f;
  static constexpr auto setDlyLine = moxsFIRLMSSetDlyLine_32f;
  static constexpr auto free = moxsFIRLMSFree_32f;
};
template <>
struct RecordOps<Mox16s, MoxsFIRLMSState32f_16s> {
  static constexpr auto initAlloc = moxsFIRLMSInitAlloc32f_16s;
  static constexpr auto filter = moxsFIRLMS32f_16s;
  static constexpr auto getTaps = moxsFIRLMSGetTaps32f_16s;
  static constexpr auto getDlyLine = moxsFIRLMSGetDlyLine32f_16s;
  static constexpr auto setDlyLine = moxsFIRLMSSetDlyLine32f_16s;
  static constexpr auto free = moxsFIRLMSFree32f_16s;
};

// Every type but Mox32f falls to the 16-bit state here. An unsupported sample type is stopped one
// step later, in Ops, where RecordOps has no such pair.
template <class Sample>
using StateFor =
    std::conditional_t<std::is_same_v<Sample, Mox32f>, MoxsFIRLMSState_32f, MoxsFIRLMSState32f_16s>;
template <class Sample>
using Ops = RecordOps<Sample, StateFor<Sample>>;

// An allocated record, freed at the end of the scope.
template <class Sample>
struct Record {
  // The line needs as many samples as there are taps, since only the tap count is passed on. The
  // check is an EXPECT because the fatal ASSERT macros return from the function, which a
  // constructor does not allow.
  Record(const std::vector<Mox32f>& taps, const std::vector<Sample>& line, int index) {
    EXPECT_EQ(Ops<Sample>::initAlloc(&state, taps.data(), static_cast<int>(taps.size()),
                                     line.data(), index),
              moxStatusOk);
  }
  // Freeing is itself checked, so a test also fails if its record is no longer accepted as valid
  // at the end of the scope.
  ~Record() { EXPECT_EQ(Ops<Sample>::free(state), moxStatusOk); }
  StateFor<Sample>* state = nullptr;
};

// Turns the model's exact output into what the filter should store: unchanged for floats, rounded
// and saturated for 16-bit samples.
template <class Sample>
long double outputOf(long double y) {
  if constexpr (std::is_same_v<Sample, Mox32f>)
    return y;
  else
    return roundedOutput(y);
}

// With a step of 0 the taps must stay as given and the references must not matter, so the filter
// gets real references while the model gets 0 for both.
template <class Sample>
void expectPlainFilter() {
  for (const auto& [s, placement] : shapesAndPlacements()) {
    SCOPED_TRACE(testing::Message() << "L " << s.tapsLen << " len " << s.len << " index " << s.index
                                    << " " << placement);
    const auto taps = wholeSignal<Mox32f>(s.tapsLen, 7, 1);
    const auto line = wholeSignal<Sample>(s.tapsLen, 100, 2);
    const Guarded<Sample> src(wholeSignal<Sample>(s.len, 100, 3), placement);
    const Guarded<Sample> ref(wholeSignal<Sample>(s.len, 100, 4), placement), dst(s.len, placement);
    // The record and the model start from the same taps, line and index. Any later difference
    // therefore comes from the filtering.
    Record<Sample> record(taps, line, s.index);
    LmsModel model(taps, line, s.index);
    std::vector<long double> expected;
    for (int n = 0; n < s.len; ++n) expected.push_back(outputOf<Sample>(model.step(src[n], 0, 0)));
    ASSERT_EQ(Ops<Sample>::filter(src, ref, dst, s.len, 0.0f, record.state), moxStatusOk);
    EXPECT_TRUE(sameValues(dst, expected));

    std::vector<Mox32f> tapsAfter(s.tapsLen);
    std::vector<Sample> lineAfter(s.tapsLen);
    // An index of -1 can never be the expected one, so a call that leaves it unwritten fails the
    // check.
    int index = -1;
    EXPECT_EQ(Ops<Sample>::getTaps(record.state, tapsAfter.data()), moxStatusOk);
    EXPECT_TRUE(sameValues(tapsAfter, taps));
    EXPECT_EQ(Ops<Sample>::getDlyLine(record.state, lineAfter.data(), &index), moxStatusOk);
    // The last L inputs oldest first and index 0, or for Mox16s from 80 taps a circular line.
    const bool circular = !std::is_same_v<Sample, Mox32f> && s.tapsLen >= 80;
    // The circular form advances the index by one place per sample: L = 80, len = 100 and index 79
    // give 179 % 80 = 19.
    const int expectedIndex = circular ? (s.index + s.len) % s.tapsLen : 0;
    EXPECT_EQ(index, expectedIndex);
    std::vector<long double> inTimeOrder;
    // Reading from the returned index on puts both layouts in time order, so one comparison with
    // the model serves them both.
    for (int i = 0; i < s.tapsLen; ++i) inTimeOrder.push_back(lineAfter[(index + i) % s.tapsLen]);
    EXPECT_TRUE(sameValues(inTimeOrder, model.lastSamples()));
  }
}

TEST(LMS, WithoutStepIsAPlainFilter) {
  expectPlainFilter<Mox32f>();
  expectPlainFilter<Mox16s>();
}

TEST(LMS, AdaptsAsTheStepSays) {
  // L = 1, tap 0.5, samples 4 and 4, references 0, mu 0.25: y = 2, the tap -3.5, then y = -14
  // and the tap 24.5.
  for (const int pieces : {1, 2}) {
    // The first round filters both samples in one call, the second in two calls of one sample, so
    // the adapted tap must carry over inside a block and between calls alike. The first error is
    // -2, which moves the tap by 2 * 0.25 * -2 * 4 = -4. The second is 14, which moves it by 28.
    Record<Mox32f> record({0.5f}, {0.0f}, 0);
    const Guarded<Mox32f> src(std::vector<Mox32f>{4, 4}), ref(2), dst(2);
    std::fill(ref.begin(), ref.end(), 0.0f);
    for (int i = 0; i < 2; i += 2 / pieces)
      ASSERT_EQ(moxsFIRLMS_32f(src + i, ref + i, dst + i, 2 / pieces, 0.25f, record.state),
                moxStatusOk);
    EXPECT_TRUE(sameValues(dst, std::vector<Mox32f>{2, -14}));
    Mox32f tap = 0;
    EXPECT_EQ(moxsFIRLMSGetTaps_32f(record.state, &tap), moxStatusOk);
    EXPECT_EQ(tap, 24.5f);
  }
  // The single-sample form keeps each sample twice, so one tap needs a line of two. The sample 4
  // must land in both places, and the index wraps from 0 back to 0.
  Mox32f tap = 0.5f, line[2] = {0, 0}, y = 0;
  int index = 0;
  EXPECT_EQ(moxsFIRLMSOne_Direct_32f(4, 0, &y, &tap, 1, 0.25f, line, &index), moxStatusOk);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(tap, -3.5f);
  EXPECT_EQ(line[0], 4);
  EXPECT_EQ(line[1], 4);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(moxsFIRLMSOne_Direct_32f(4, 0, &y, &tap, 1, 0.25f, line, &index), moxStatusOk);
  EXPECT_EQ(y, -14);
}

// A record call, in pieces, against the single-sample form on a doubled copy of the same line:
// the same step on the same windows gives the same bits. Both follow the definition closely.
template <class Sample>
void expectBlocksMatchSingleSteps(Mox32f mu, double tolerance) {
  // Two comparisons of different strength: the record against the single-sample function is exact,
  // and the record against the model allows for rounding that builds up in the adapted taps.
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(testing::Message()
                 << "L " << s.tapsLen << " len " << s.len << " index " << s.index);
    const int L = s.tapsLen;
    std::vector<Mox32f> taps = uniformSignal<Mox32f>(L, -0.5, 0.5, 5);
    std::vector<Sample> line, src, ref;
    if constexpr (std::is_same_v<Sample, Mox32f>) {
      line = uniformSignal<Mox32f>(L, -1, 1, 6);
      src = uniformSignal<Mox32f>(s.len, -1, 1, 7);
      ref = uniformSignal<Mox32f>(s.len, -1, 1, 8);
    } else {
      line = wholeSignal<Sample>(L, 100, 6);
      src = wholeSignal<Sample>(s.len, 100, 7);
      ref = wholeSignal<Sample>(s.len, 100, 8);
    }
    const Guarded<Sample> gSrc(src), gRef(ref), dst(s.len);
    Record<Sample> record(taps, line, s.index);
    for (int start = 0; start < s.len;) {
      // Piece lengths vary with the position: from 0 they run 1, 2, 4, 8, 16, 32, 27, and the last
      // is cut to what remains. This carries the state across calls of many sizes.
      const int piece = std::min(s.len - start, 1 + start % 37);
      ASSERT_EQ(
          Ops<Sample>::filter(gSrc + start, gRef + start, dst + start, piece, mu, record.state),
          moxStatusOk);
      start += piece;
    }

    // The record takes taps in natural order, newest sample first, while the single-sample
    // function wants them oldest first, so they are reversed here and turned back for the final
    // comparison.
    std::vector<Mox32f> oneTaps(taps.rbegin(), taps.rend());  // window order
    // Two copies of the line end to end let a window that starts at any index below L be read as L
    // consecutive samples, with no wrap.
    std::vector<Sample> doubled(line);
    doubled.insert(doubled.end(), line.begin(), line.end());
    int index = s.index;
    std::vector<Sample> oneDst(s.len);
    LmsModel model(taps, line, s.index);
    std::vector<long double> modelDst;
    for (int n = 0; n < s.len; ++n) {
      MoxStatus status;
      if constexpr (std::is_same_v<Sample, Mox32f>)
        status = moxsFIRLMSOne_Direct_32f(src[n], ref[n], &oneDst[n], oneTaps.data(), L, mu,
                                          doubled.data(), &index);
      else
        status = moxsFIRLMSOne_Direct32f_16s(src[n], ref[n], &oneDst[n], oneTaps.data(), L, mu,
                                             doubled.data(), &index);
      ASSERT_EQ(status, moxStatusOk);
      // The model wants the doubled step, while the library functions take mu itself.
      modelDst.push_back(outputOf<Sample>(model.step(src[n], ref[n], 2.0L * mu)));
    }
    EXPECT_TRUE(sameValues(dst, oneDst));
    EXPECT_TRUE(nearValues(dst, modelDst, tolerance));
    std::vector<Mox32f> tapsAfter(L);
    EXPECT_EQ(Ops<Sample>::getTaps(record.state, tapsAfter.data()), moxStatusOk);
    // Outputs alone would not show the update made after the last sample. The taps do.
    EXPECT_TRUE(sameValues(tapsAfter, std::vector<Mox32f>(oneTaps.rbegin(), oneTaps.rend())));
  }
}

TEST(LMS, BlocksMatchSingleSteps) {
  expectBlocksMatchSingleSteps<Mox32f>(0.01f, 1e-4);
  // 16-bit samples need a small step; outputs may round the other way.
  expectBlocksMatchSingleSteps<Mox16s>(1e-7f, 1);
}

TEST(LMS, LaterSamplesChangeNoEarlierOutput) {
  // The window of an output ends at its own sample, whatever follows it in the source.
  for (const int L : {3, 11, 30, 40}) {
    std::vector<Mox32f> src = uniformSignal<Mox32f>(60, -1, 1, 1);
    const Guarded<Mox32f> ref(uniformSignal<Mox32f>(60, -1, 1, 2)), dst(60), clean(60);
    Record<Mox32f> a(std::vector<Mox32f>(L, 0.25f), std::vector<Mox32f>(L), 0);
    Record<Mox32f> b(std::vector<Mox32f>(L, 0.25f), std::vector<Mox32f>(L), 0);
    const Guarded<Mox32f> plain(src);
    // The order matters: plain is built before the two bad samples go in, poisoned after. Infinity
    // and NaN are telling values, because even a product with a zero weight turns them into NaN
    // and would show up in an output that read too far ahead.
    src[50] = INFINITY;
    src[51] = NAN;
    const Guarded<Mox32f> poisoned(src);
    ASSERT_EQ(moxsFIRLMS_32f(plain, ref, clean, 60, 0.01f, a.state), moxStatusOk);
    ASSERT_EQ(moxsFIRLMS_32f(poisoned, ref, dst, 60, 0.01f, b.state), moxStatusOk);
    // Only outputs 0 to 49 can be compared. From sample 50 on the bad values are inside the window
    // and spread into the taps.
    EXPECT_TRUE(sameValues(std::vector<Mox32f>(dst.begin(), dst.begin() + 50),
                           std::vector<Mox32f>(clean.begin(), clean.begin() + 50)))
        << L;
  }
}

TEST(LMS, ReferenceMayBeTheDestination) {
  const auto taps = uniformSignal<Mox32f>(9, -0.5, 0.5, 1);
  const auto line = uniformSignal<Mox32f>(9, -1, 1, 2);
  const Guarded<Mox32f> src(uniformSignal<Mox32f>(40, -1, 1, 3));
  const Guarded<Mox32f> ref(uniformSignal<Mox32f>(40, -1, 1, 4)), dst(40);
  Record<Mox32f> apart(taps, line, 4), together(taps, line, 4);
  // The call with separate arrays must come first, since the second one overwrites the references.
  // In that call each reference has to be read before the output at the same place is stored.
  ASSERT_EQ(moxsFIRLMS_32f(src, ref, dst, 40, 0.05f, apart.state), moxStatusOk);
  ASSERT_EQ(moxsFIRLMS_32f(src, ref, ref, 40, 0.05f, together.state), moxStatusOk);
  EXPECT_TRUE(sameValues(ref, dst));
}

TEST(LMS, SixteenBitOutputsRoundToEvenAndSaturate) {
  // With one tap and a step of 0 the output is simply tap * src. The products 2.5, 3.5 and -2.5
  // test the ties, and 40000 the saturation. The product 3e9 is also too large for a 32-bit
  // integer, so the clamp must hold there too.
  struct Case {
    Mox32f tap;
    Mox16s src, y;
  } cases[] = {{0.5f, 5, 2},          {0.5f, 7, 4},           {0.5f, -5, -2},
               {2.0f, 20000, 32767},  {-2.0f, 20000, -32768}, {1e5f, 30000, 32767},
               {-1e5f, 30000, -32768}};
  for (const Case& c : cases) {
    Mox32f tap = c.tap;
    Mox16s line[2] = {0, 0}, y = 0;
    int index = 0;
    EXPECT_EQ(moxsFIRLMSOne_Direct32f_16s(c.src, 0, &y, &tap, 1, 0.0f, line, &index), moxStatusOk);
    EXPECT_EQ(y, c.y) << c.tap << " " << c.src;
  }
}

TEST(LMS, SetsTheLineAndGivesItBack) {
  const std::vector<Mox32f> taps = {1, 2, 3, 4, 5};
  Record<Mox16s> record(taps, {1, 2, 3, 4, 5}, 3);
  // With index 1 the oldest sample is 8, the one that drops out when the next sample arrives. The
  // new line and index replace those the record was made with.
  const std::vector<Mox16s> line = {-7, 8, 32767, -32768, 0};
  ASSERT_EQ(moxsFIRLMSSetDlyLine32f_16s(record.state, line.data(), 1), moxStatusOk);
  Mox16s lineAfter[5];
  int index = -1;
  ASSERT_EQ(moxsFIRLMSGetDlyLine32f_16s(record.state, lineAfter, &index), moxStatusOk);
  EXPECT_TRUE(sameValues(std::vector<Mox16s>(lineAfter, lineAfter + 5), line));
  // No sample has been filtered since the line was set, so it comes back as stored, with its own
  // index and not 0.
  EXPECT_EQ(index, 1);
  // The window of the next output: line[2], line[3], line[4], line[0] and the new sample.
  const Mox16s src = 3, ref = 0;
  Mox16s dst = 0;
  ASSERT_EQ(moxsFIRLMS32f_16s(&src, &ref, &dst, 1, 0.0f, record.state), moxStatusOk);
  // The sum is 3 - 14 + 0 - 131072 + 163835 = 32752, just inside the 16-bit range, so saturation
  // cannot hide a wrong window.
  EXPECT_EQ(dst, roundedOutput(1 * 3 + 2 * -7 + 3 * 0 + 4 * -32768.0L + 5 * 32767));
  // A null line is valid here and clears the stored samples to zeros.
  ASSERT_EQ(moxsFIRLMSSetDlyLine32f_16s(record.state, nullptr, 0), moxStatusOk);
  ASSERT_EQ(moxsFIRLMSGetDlyLine32f_16s(record.state, lineAfter, &index), moxStatusOk);
  EXPECT_TRUE(sameValues(std::vector<Mox16s>(lineAfter, lineAfter + 5), std::vector<Mox16s>(5)));
  // A null taps array gives zeros.
  MoxsFIRLMSState_32f* zeros = nullptr;
  ASSERT_EQ(moxsFIRLMSInitAlloc_32f(&zeros, nullptr, 3, nullptr, 0), moxStatusOk);
  // Starts from ones so that the zeros checked below must have been written by the call.
  Mox32f tapsAfter[3] = {1, 1, 1};
  EXPECT_EQ(moxsFIRLMSGetTaps_32f(zeros, tapsAfter), moxStatusOk);
  EXPECT_TRUE(sameValues(std::vector<Mox32f>(tapsAfter, tapsAfter + 3), std::vector<Mox32f>(3)));
  EXPECT_EQ(moxsFIRLMSFree_32f(zeros), moxStatusOk);
}

TEST(LMS, RejectsBadArgumentsInOrder) {
  MoxsFIRLMSState_32f* state = nullptr;
  const Mox32f taps[4] = {1, 2, 3, 4};
  EXPECT_EQ(moxsFIRLMSInitAlloc_32f(nullptr, taps, 4, nullptr, 0), moxStatusNullPointer);
  // Both the length and the index are bad, and the length must be the one reported.
  EXPECT_EQ(moxsFIRLMSInitAlloc_32f(&state, taps, 0, nullptr, -1), moxStatusBadLength);
  // The index is checked even when the line is null. With 4 taps the valid range is 0 to 3, so 4
  // is the first value past the end.
  EXPECT_EQ(moxsFIRLMSInitAlloc_32f(&state, taps, 4, nullptr, 4), moxStatusBadDelayIndex);
  EXPECT_EQ(moxsFIRLMSInitAlloc_32f(&state, taps, 4, nullptr, -1), moxStatusBadDelayIndex);
  {
    // From 2^31 - 1 bytes, without trying to allocate.
    AllocationWatch watch;
    MoxsFIRLMSState32f_16s* big = nullptr;
    // INT_MAX / 32 is 67108863 taps. The size alone must lead to the refusal, which is why the
    // watch has to count no attempts.
    EXPECT_EQ(moxsFIRLMSInitAlloc_32f(&state, nullptr, INT_MAX / 32, nullptr, 0),
              moxStatusAllocFailed);
    EXPECT_EQ(moxsFIRLMSInitAlloc32f_16s(&big, nullptr, INT_MAX / 32, nullptr, 0),
              moxStatusAllocFailed);
    EXPECT_EQ(watch.attempts(), 0);
    EXPECT_EQ(big, nullptr);
  }
  EXPECT_EQ(state, nullptr);

  Record<Mox32f> record({1, 2, 3, 4}, {0, 0, 0, 0}, 0);
  Record<Mox16s> other({1, 2, 3, 4}, {0, 0, 0, 0}, 0);
  // A live record of the other sample type, passed under the wrong pointer type. The functions
  // must recognise it and return moxStatusBadStateId.
  auto* foreign = reinterpret_cast<MoxsFIRLMSState_32f*>(other.state);
  const Guarded<Mox32f> src(3), ref(3), dst(3);
  Mox32f lineOut[4];
  int index = 0;
  EXPECT_EQ(moxsFIRLMS_32f(src, ref, dst, 3, 0.1f, nullptr), moxStatusNullPointer);
  // Each of these calls combines faults to fix the order of the checks: a null pointer wins over
  // length 0, and length 0 wins over a foreign record.
  EXPECT_EQ(moxsFIRLMS_32f(nullptr, ref, dst, 0, 0.1f, record.state), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRLMS_32f(src, ref, dst, 0, 0.1f, foreign), moxStatusBadLength);
  EXPECT_EQ(moxsFIRLMS_32f(src, ref, dst, 3, 0.1f, foreign), moxStatusBadStateId);
  // None of the refused calls above may have written to the destination.
  EXPECT_TRUE(dst.untouched());
  EXPECT_EQ(moxsFIRLMSFree_32f(nullptr), moxStatusNullPointer);
  // The refusal must also leave the record alive, because other still owns it and frees it with
  // the right function at the end of the test.
  EXPECT_EQ(moxsFIRLMSFree_32f(foreign), moxStatusBadStateId);
  EXPECT_EQ(moxsFIRLMSGetTaps_32f(record.state, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRLMSGetTaps_32f(foreign, lineOut), moxStatusBadStateId);
  EXPECT_EQ(moxsFIRLMSGetDlyLine_32f(record.state, lineOut, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRLMSGetDlyLine_32f(foreign, lineOut, &index), moxStatusBadStateId);
  EXPECT_EQ(moxsFIRLMSSetDlyLine_32f(nullptr, nullptr, 0), moxStatusNullPointer);
  // Index 9 is out of range for 4 taps as well, so the record's type must be checked before the
  // index.
  EXPECT_EQ(moxsFIRLMSSetDlyLine_32f(foreign, nullptr, 9), moxStatusBadStateId);
  const Mox32f newLine[4] = {9, 9, 9, 9};
  for (const int bad : {-1, 4, INT_MAX})
    EXPECT_EQ(moxsFIRLMSSetDlyLine_32f(record.state, newLine, bad), moxStatusBadDelayIndex);
  EXPECT_EQ(moxsFIRLMSGetDlyLine_32f(record.state, lineOut, &index), moxStatusOk);
  // The line still holds its initial zeros, so the refused calls stored none of the nines.
  EXPECT_TRUE(sameValues(std::vector<Mox32f>(lineOut, lineOut + 4), std::vector<Mox32f>(4)));

  // The outputs start at 7 so that a write by a refused call shows in the checks at the end. The
  // lines have 4 places because they hold 2 samples twice.
  Mox32f oneTaps[2] = {1, 1}, line[4] = {}, y = 7;
  Mox16s line16[4] = {}, y16 = 7;
  Mox32s q15Taps[2] = {1, 1};
  index = 0;
  EXPECT_EQ(moxsFIRLMSOne_Direct_32f(1, 1, nullptr, oneTaps, 2, 0.1f, line, &index),
            moxStatusNullPointer);
  EXPECT_EQ(moxsFIRLMSOne_Direct_32f(1, 1, &y, oneTaps, 2, 0.1f, line, nullptr),
            moxStatusNullPointer);
  EXPECT_EQ(moxsFIRLMSOne_Direct_32f(1, 1, &y, oneTaps, 0, 0.1f, line, &index), moxStatusBadLength);
  for (const int bad : {-1, 2}) {
    index = bad;
    EXPECT_EQ(moxsFIRLMSOne_Direct_32f(1, 1, &y, oneTaps, 2, 0.1f, line, &index),
              moxStatusBadDelayIndex);
    EXPECT_EQ(moxsFIRLMSOne_Direct32f_16s(1, 1, &y16, oneTaps, 2, 0.1f, line16, &index),
              moxStatusBadDelayIndex);
    EXPECT_EQ(moxsFIRLMSOne_DirectQ15_16s(1, 1, &y16, q15Taps, 2, 1, line16, &index),
              moxStatusBadDelayIndex);
  }
  // The loop last set the index to 2, which is out of range for 2 taps, yet the null taps must be
  // reported first.
  EXPECT_EQ(moxsFIRLMSOne_DirectQ15_16s(1, 1, &y16, nullptr, 2, 1, line16, &index),
            moxStatusNullPointer);
  EXPECT_EQ(y, 7);
  EXPECT_EQ(y16, 7);
  EXPECT_EQ(oneTaps[0], 1);
  EXPECT_EQ(q15Taps[0], 1);
}

TEST(LMS, HandlesAllocationFailures) {
  expectAllocationFailuresHandled([] {
    // Returns the status of the allocation and frees the record only on success, when there is one
    // to free.
    MoxsFIRLMSState32f_16s* state = nullptr;
    const MoxStatus status = moxsFIRLMSInitAlloc32f_16s(&state, nullptr, 20, nullptr, 3);
    if (status == moxStatusOk) moxsFIRLMSFree32f_16s(state);
    return status;
  });
}

// ---- Q15 ----

// The normalised step in double precision, from exact integer sums.
struct Q15Model {
  // Taps are in Q15, where 32768 stands for 1.0, but are stored in 32 bits and may go well beyond
  // it.
  std::vector<Mox32s> taps;  // window order
  std::vector<Mox16s> line;  // doubled
  int index;

  Mox16s step(Mox16s src, Mox16s ref, Mox32s mu) {
    const int L = static_cast<int>(taps.size());
    // Writing both copies keeps the window contiguous. With L = 3 and index 2 the sample goes to
    // places 2 and 5, the index becomes 0, and the window is places 0 to 2, ending at the new
    // sample.
    line[index] = line[index + L] = src;
    index = (index + 1) % L;
    int64_t acc = 0, energy = 0;
    for (int i = 0; i < L; ++i) {
      acc += int64_t{taps[i]} * line[index + i];
      energy += int64_t{line[index + i]} * line[index + i];
    }
    // An all-zero window would mean a division by zero below. The taps stay as they are, but the
    // sample is already stored and the index already advanced.
    if (energy == 0) return 0;
    const double y = static_cast<double>(acc) / 32768;
    // The order of operations is part of the model: the tests compare bit for bit, and dividing by
    // the energy instead of multiplying by its reciprocal could change the last bit. The error
    // uses y before it is rounded for output.
    const double g = (mu * (ref - y)) * (1.0 / static_cast<double>(energy));
    for (int i = 0; i < L; ++i) {
      const double v = taps[i] + line[index + i] * g;
      // Clamps while still in double, since converting a value outside the range of Mox32s is
      // undefined.
      taps[i] =
          static_cast<Mox32s>(std::max(-2147483648.0, std::min(2147483647.0, std::nearbyint(v))));
    }
    return roundedOutput(y);
  }
};

TEST(LMSQ15, FollowsTheNormalisedStep) {
  Mox32s tap = 0;
  Mox16s line[2] = {}, y = 7;
  int index = 0;
  // The first output is 0 and the tap becomes 1.0; then the output is 100 and the error 0.
  EXPECT_EQ(moxsFIRLMSOne_DirectQ15_16s(100, 100, &y, &tap, 1, 32768, line, &index), moxStatusOk);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(tap, 32768);
  EXPECT_EQ(moxsFIRLMSOne_DirectQ15_16s(100, 100, &y, &tap, 1, 32768, line, &index), moxStatusOk);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(tap, 32768);

  // An all-zero window gives 0, keeps the taps and advances the index.
  Mox32s taps[3] = {5, 6, 7};
  Mox16s zeros[6] = {}, out = 9;
  index = 2;
  // The reference of 1000 leaves a large error, but with no energy in the window there is nothing
  // to adapt to. The index wraps from 2 to 0.
  EXPECT_EQ(moxsFIRLMSOne_DirectQ15_16s(0, 1000, &out, taps, 3, 32768, zeros, &index), moxStatusOk);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(taps[0], 5);
  EXPECT_EQ(taps[2], 7);

  // Taps saturate to Mox32s.
  const Mox32s M = INT_MAX;
  for (const Mox16s ref : {2000, -2000}) {
    // The two taps cancel, so y is 0, and with an energy of 2 and mu = 2 the move equals the
    // reference. For 2000 the first tap would reach M + 1000 and stops at M, while the second
    // becomes -(M - 3000). For -2000 the second one saturates, at INT_MIN.
    Mox32s pair[2] = {M - 1000, -(M - 1000)};
    Mox16s ones[4] = {1, 1, 1, 1};
    index = 0;
    EXPECT_EQ(moxsFIRLMSOne_DirectQ15_16s(1, ref, &out, pair, 2, 2, ones, &index), moxStatusOk);
    EXPECT_EQ(out, 0);
    if (ref > 0) {
      EXPECT_EQ(pair[0], M);
      EXPECT_EQ(pair[1], -(M - 3000));
    } else {
      EXPECT_EQ(pair[0], M - 3000);
      EXPECT_EQ(pair[1], INT_MIN);
    }
  }
}

TEST(LMSQ15, MatchesTheModelBitForBit) {
  for (const int L : {1, 2, 7, 15, 16, 17, 128, 129}) {
    // The line starts as zeros and the index in the middle, so the index wraps within the 300
    // samples for every length listed.
    Q15Model model{uniformSignal<Mox32s>(L, -40000, 40000, L), std::vector<Mox16s>(2 * L), L / 2};
    // The function works on copies, so it and the model start equal and then evolve apart from
    // each other.
    std::vector<Mox32s> taps = model.taps;
    std::vector<Mox16s> line = model.line;
    int index = model.index;
    const auto src = randomSignal<Mox16s>(300, 2), ref = randomSignal<Mox16s>(300, 3);
    for (int n = 0; n < 300; ++n) {
      Mox16s y = 0;
      // Every third sample uses a step above 1.0 (40000 / 32768 is about 1.22), the others a small
      // one of about 0.09.
      const Mox32s mu = n % 3 ? 3000 : 40000;
      ASSERT_EQ(
          moxsFIRLMSOne_DirectQ15_16s(src[n], ref[n], &y, taps.data(), L, mu, line.data(), &index),
          moxStatusOk);
      ASSERT_EQ(y, model.step(src[n], ref[n], mu)) << "L " << L << " n " << n;
      // Comparing the taps after each sample stops the test at the first one where they differ,
      // before the error spreads.
      ASSERT_EQ(taps, model.taps) << "L " << L << " n " << n;
    }
    EXPECT_EQ(line, model.line);
    EXPECT_EQ(index, model.index);
  }
}

}  // namespace
}  // namespace mox::test
