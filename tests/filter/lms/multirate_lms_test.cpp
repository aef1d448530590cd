/*
 * Runs the multirate LMS filters for 16-bit real and complex samples beside a plain model and
 * compares outputs, taps and delay line. MultirateOps lets expectModel be written once for both
 * sample types, MultirateRecord owns a library state for the length of a scope, and MultirateModel
 * holds what that state should contain. Taps and line carry over from call to call, so a push, an
 * update or a new mu has to reach both sides in the same order. The other tests use numbers worked
 * by hand for rounding, wrapping, tap order, argument checks and failed allocations.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "mox/lms.h"
#include "support/allocations.h"
#include "support/guarded.h"
#include "support/signals.h"

// Complex elements compare part by part; gtest finds these beside the types.
template <class T>
requires mox::isComplex<T>
static bool operator==(const T& a, const T& b) { return a.re == b.re && a.im == b.im; }
template <class T>
requires mox::isComplex<T>
static std::ostream& operator<<(std::ostream& out, const T& value) {
  return out << "(" << value.re << ", " << value.im << ")";
}

namespace mox::test {
namespace {

// The exports of one element type, by the same names.
template <class Sample>
struct MultirateOps;
// expectModel and MultirateRecord reach the exports only through these names, so an entry added
// here for use there needs its twin in the Mox16sc specialisation.
template <>
struct MultirateOps<Mox16s> {
  using State = MoxsFIRLMSMRState32s_16s;
  using Tap = Mox32s;
  static constexpr auto initAlloc = moxsFIRLMSMRInitAlloc32s_16s;
  static constexpr auto free = moxsFIRLMSMRFree32s_16s;
  static constexpr auto setTaps = moxsFIRLMSMRSetTaps32s_16s;
  static constexpr auto getTaps = moxsFIRLMSMRGetTaps32s_16s;
  static constexpr auto getTapsPointer = moxsFIRLMSMRGetTapsPointer32s_16s;
  static constexpr auto setMu = moxsFIRLMSMRSetMu32s_16s;
  static constexpr auto setDlyLine = moxsFIRLMSMRSetDlyLine32s_16s;
  static constexpr auto getDlyLine = moxsFIRLMSMRGetDlyLine32s_16s;
  static constexpr auto getDlyVal = moxsFIRLMSMRGetDlyVal32s_16s;
  static constexpr auto putVal = moxsFIRLMSMRPutVal32s_16s;
  static constexpr auto one = moxsFIRLMSMROne32s_16s;
  static constexpr auto oneVal = moxsFIRLMSMROneVal32s_16s;
  static constexpr auto updateTaps = moxsFIRLMSMRUpdateTaps32s_16s;
};
template <>
struct MultirateOps<Mox16sc> {
  using State = MoxsFIRLMSMRState32sc_16sc;
  using Tap = Mox32sc;
  static constexpr auto initAlloc = moxsFIRLMSMRInitAlloc32sc_16sc;
  static constexpr auto free = moxsFIRLMSMRFree32sc_16sc;
  static constexpr auto setTaps = moxsFIRLMSMRSetTaps32sc_16sc;
  static constexpr auto getTaps = moxsFIRLMSMRGetTaps32sc_16sc;
  static constexpr auto getTapsPointer = moxsFIRLMSMRGetTapsPointer32sc_16sc;
  static constexpr auto setMu = moxsFIRLMSMRSetMu32sc_16sc;
  static constexpr auto setDlyLine = moxsFIRLMSMRSetDlyLine32sc_16sc;
  static constexpr auto getDlyLine = moxsFIRLMSMRGetDlyLine32sc_16sc;
  static constexpr auto getDlyVal = moxsFIRLMSMRGetDlyVal32sc_16sc;
  static constexpr auto putVal = moxsFIRLMSMRPutVal32sc_16sc;
  static constexpr auto one = moxsFIRLMSMROne32sc_16sc;
  static constexpr auto oneVal = moxsFIRLMSMROneVal32sc_16sc;
  static constexpr auto updateTaps = moxsFIRLMSMRUpdateTaps32sc_16sc;
};

// Products and sums modulo 2^32.
uint32_t wrapped(int64_t value) { return static_cast<uint32_t>(value); }
// Puts the 32-bit pattern back into signed form: 2^31 becomes INT_MIN. Sums are kept unsigned
// until this point because signed overflow would be undefined.
Mox32s asSigned(uint32_t value) { return static_cast<Mox32s>(value); }
// The upper 16 bits of a tap, rounded toward minus infinity.
int64_t high(Mox32s tap) { return static_cast<int64_t>(std::floor(tap / 65536.0)); }
// e mu / 2^15, halves up, modulo 2^32.
int64_t scaled(Mox32s e, Mox32s mu) {
  // The product is formed in 64 bits and cut to 32 only after the rounding term is in, so a large
  // e mu wraps before the division. With mu = 16384, e = 3 gives 49152 + 16384 = 65536 and so 2,
  // while e = -3 gives -32768 and so -1.
  const Mox32s t = asSigned(wrapped(int64_t{e} * mu + 16384));
  return static_cast<int64_t>(std::floor(t / 32768.0));
}

// The filter as its definition says: taps in natural order, and the line as stored with the
// position of its oldest sample.
template <class Sample>
struct MultirateModel {
  using Tap = typename MultirateOps<Sample>::Tap;
  // dlyLen is tapsLen * step + updateDelay. The farthest sample an update reads lies updateDelay +
  // (tapsLen - 1) * step back, which is dlyLen - step, so before() stays inside the line and its
  // modulo operand does not go negative. The order of the members matters, since expectModel fills
  // them by position.
  int tapsLen, step, updateDelay, dlyLen, index;
  Mox32s mu;
  std::vector<Tap> taps;
  std::vector<Sample> line;

  // The sample m places before the newest.
  const Sample& before(int m) const { return line[(index + dlyLen - 1 - m) % dlyLen]; }

  // The new sample replaces the oldest one, and the next slot then holds the oldest. With dlyLen 1
  // the index stays 0 and the only slot is overwritten.
  void push(Sample x) {
    line[index] = x;
    index = (index + 1) % dlyLen;
  }

  // Tap j weights the sample j * step places back, whatever updateDelay is. Just the upper half of
  // a tap counts here, though update() changes all 32 bits, so small corrections can build up in
  // the lower half before they show in an output.
  Tap output() const {
    uint32_t re = 0, im = 0;
    for (int j = 0; j < tapsLen; ++j) {
      const Sample& x = before(j * step);
      if constexpr (isComplex<Sample>) {
        const int64_t a = high(taps[j].re), b = high(taps[j].im);
        // The plain complex product (a + bi)(x.re + i x.im), without conjugation. Both parts wrap
        // on their own, and since the sums are modulo 2^32 the order of the terms does not change
        // the result.
        re += wrapped(a * x.re - b * x.im);
        im += wrapped(a * x.im + b * x.re);
      } else {
        re += wrapped(high(taps[j]) * x);
      }
    }
    if constexpr (isComplex<Sample>)
      return {asSigned(re), asSigned(im)};
    else
      return asSigned(re);
  }

  // Tap j is corrected with the sample updateDelay places older than the one it weights in
  // output(), so an error that arrives updateDelay samples late still meets the samples it came
  // from.
  void update(Tap e) {
    for (int j = 0; j < tapsLen; ++j) {
      const Sample& x = before(updateDelay + j * step);
      if constexpr (isComplex<Sample>) {
        const int64_t gRe = scaled(e.re, mu), gIm = scaled(e.im, mu);
        // Adds g times the conjugate of x, unlike the product in output(). The sum is taken in 64
        // bits and wraps instead of saturating.
        taps[j].re = asSigned(wrapped(taps[j].re + gRe * x.re + gIm * x.im));
        taps[j].im = asSigned(wrapped(taps[j].im + gIm * x.re - gRe * x.im));
      } else {
        taps[j] = asSigned(wrapped(taps[j] + scaled(e, mu) * x));
      }
    }
  }
};

template <class Sample>
struct MultirateRecord {
  using Ops = MultirateOps<Sample>;
  // The sizes of the vectors are the caller's duty: line is either empty, which passes null, or
  // holds taps.size() * step + updateDelay samples, because its length is not handed to the
  // library. A failed initAlloc is reported but does not stop the test.
  MultirateRecord(const std::vector<typename Ops::Tap>& taps, const std::vector<Sample>& line,
                  int index, int step, int updateDelay, int mu) {
    EXPECT_EQ(
        Ops::initAlloc(&state, taps.empty() ? nullptr : taps.data(), static_cast<int>(taps.size()),
                       line.empty() ? nullptr : line.data(), index, step, updateDelay, mu),
        moxStatusOk);
  }
  // The release is itself a check: a state that a test has damaged so that free refuses it fails
  // here.
  ~MultirateRecord() { EXPECT_EQ(Ops::free(state), moxStatusOk); }
  typename Ops::State* state = nullptr;
};

struct MultirateShape {
  int tapsLen, step, updateDelay;
};

template <class Sample>
void expectModel() {
  using Ops = MultirateOps<Sample>;
  using Tap = typename Ops::Tap;
  // The line lengths run from 1, where newest and oldest share a slot, to 40 * 5 + 7 = 207. A run
  // pushes 100 samples, so the short lines go round many times, while the longest still holds part
  // of its initial contents at the end.
  const MultirateShape shapes[] = {{1, 1, 0},  {2, 3, 1},  {5, 1, 0},  {8, 2, 3},  {9, 1, 4},
                                   {16, 3, 0}, {17, 2, 1}, {33, 1, 2}, {40, 5, 7}, {4, 7, 0}};
  Random random(9);
  for (const MultirateShape& s : shapes) {
    SCOPED_TRACE(testing::Message()
                 << "L " << s.tapsLen << " step " << s.step << " delay " << s.updateDelay);
    // The starting index may fall anywhere in the line, so the initial samples are usually already
    // split across its end.
    const int D = s.tapsLen * s.step + s.updateDelay, index = random.below(D);
    MultirateModel<Sample> model{s.tapsLen,
                                 s.step,
                                 s.updateDelay,
                                 D,
                                 index,
                                 12000,
                                 randomSignal<Tap>(s.tapsLen, 1),
                                 randomSignal<Sample>(D, 2)};
    // Built from the model's own taps, line, index and mu, so that both sides start equal and a
    // later difference comes from a call in the loop.
    MultirateRecord<Sample> record(model.taps, model.line, index, s.step, s.updateDelay, model.mu);
    const auto samples = randomSignal<Sample>(200, 3);
    const auto errors = randomSignal<Tap>(200, 4);
    for (int n = 0; n < 200; ++n) {
      Tap y{}, expected{};
      // Four steps form a cycle: push alone, push and filter, update, new mu. A mu set at step n
      // is therefore first used by the update at n + 3.
      switch (n % 4) {
        case 0:
          ASSERT_EQ(Ops::putVal(samples[n], record.state), moxStatusOk);
          model.push(samples[n]);
          break;
        case 1:
          // oneVal stores the sample before it filters, so the model pushes first as well. The
          // call to one that follows pushes nothing and has to repeat the same output.
          ASSERT_EQ(Ops::oneVal(samples[n], &y, record.state), moxStatusOk);
          model.push(samples[n]);
          ASSERT_EQ(y, model.output()) << n;
          ASSERT_EQ(Ops::one(&expected, record.state), moxStatusOk);
          ASSERT_EQ(expected, y) << n;
          break;
        case 2: {
          // Small errors keep g within 16 bits, large ones take it far beyond.
          Tap e = errors[n];
          // The remainder keeps the sign, so e lies within -2999 .. 2999. These steps follow the n
          // * 517 settings of mu, at most 191 * 517 = 98747, or the initial 12000, which keeps g
          // near 9000 at most.
          if (n % 8 == 2) {
            if constexpr (isComplex<Sample>)
              e = {e.re % 3000, e.im % 3000};
            else
              e %= 3000;
          }
          ASSERT_EQ(Ops::updateTaps(e, record.state), moxStatusOk);
          model.update(e);
          std::vector<Tap> taps(s.tapsLen);
          // getTaps returns natural order, as the model keeps it, whereas getTapsPointer shows the
          // stored, reversed order.
          ASSERT_EQ(Ops::getTaps(record.state, taps.data()), moxStatusOk);
          ASSERT_EQ(taps, model.taps) << n;
          break;
        }
        default:
          // Alternates a mu next to INT_MIN, whose products with e overflow 32 bits, with a
          // moderate one: step 3 sets INT_MIN + 3 and step 7 sets 3619.
          model.mu = n % 8 == 3 ? INT_MIN + n : n * 517;
          ASSERT_EQ(Ops::setMu(record.state, model.mu), moxStatusOk);
      }
    }
    std::vector<Sample> line(D);
    // Starts at an index no line can have, so a call that leaves it unwritten is caught.
    int lineIndex = -1;
    ASSERT_EQ(Ops::getDlyLine(record.state, line.data(), &lineIndex), moxStatusOk);
    // Compares slot by slot, without rotation: the library has to report the same physical layout
    // as the model, not just the same sequence of samples.
    EXPECT_EQ(line, model.line);
    EXPECT_EQ(lineIndex, model.index);
    // From the first sample of the output's window on, round the line.
    for (int i = 0; i < D; ++i) {
      // With 2 taps, step 3 and delay 1 the line has 7 samples: i = 0 is 3 places back, i = 3 is
      // the newest, i = 4 wraps to the oldest at 6 back, and i = 6 ends at 4 back.
      Sample value{};
      ASSERT_EQ(Ops::getDlyVal(record.state, &value, i), moxStatusOk);
      EXPECT_EQ(value, model.before(((s.tapsLen - 1) * s.step - i + D) % D)) << i;
    }
  }
}

TEST(LMSMultirate, MatchesTheModel) {
  expectModel<Mox16s>();
  expectModel<Mox16sc>();
}

// One tap weighting one sample: the output and the tap after one update with e.
struct OneTapCase {
  Mox32s tap, mu;
  Mox16s x;
  // y is taken before the update and so depends on tap, not on tapAfter.
  Mox32s y, e, tapAfter;
};

TEST(LMSMultirate, OneTapCases) {
  const OneTapCase cases[] = {
      {65535, 0, 1000, 0, 0, 65535},           // the lower half never reaches the output
      {-1, 0, 1000, -1000, 0, -1},             // the upper half of -1 is -1
      {65536, 0, 1000, 1000, 0, 65536},        //
      {0, 16384, 1, 0, 1, 1},                  // e mu = 16384 gives g = 1
      {0, 16384, 1, 0, -1, 0},                 // -16384 gives 0
      {0, 16384, 1, 0, 3, 2},                  // 49152 gives 2
      {0, 16384, 1, 0, -3, -1},                // -49152 gives -1
      {INT_MAX, 32768, 1, 32767, 1, INT_MIN},  // taps wrap
      {0, 32768, -3, 0, 40000, -120000},       // g beyond 16 bits
  };
  for (const OneTapCase& c : cases) {
    // One tap, step 1 and no delay give a line of one slot. The sample c.x replaces the 0 there
    // and serves both the output and the update.
    MultirateRecord<Mox16s> record({c.tap}, {0}, 0, 1, 0, c.mu);
    Mox32s y = 7;
    ASSERT_EQ(moxsFIRLMSMROneVal32s_16s(c.x, &y, record.state), moxStatusOk);
    EXPECT_EQ(y, c.y) << c.tap;
    ASSERT_EQ(moxsFIRLMSMRUpdateTaps32s_16s(c.e, record.state), moxStatusOk);
    Mox32s tap = 0;
    ASSERT_EQ(moxsFIRLMSMRGetTaps32s_16s(record.state, &tap), moxStatusOk);
    EXPECT_EQ(tap, c.tapAfter) << c.tap << " " << c.e;
  }
}

TEST(LMSMultirate, SumsWrap) {
  // The upper half of INT_MIN is -32768, so each product is 2^30. Two make 2^31, which wraps to
  // INT_MIN, three make 3 * 2^30 - 2^32 = -2^30, and sixteen make 2^34, which is 0 modulo 2^32.
  for (const auto& [count, y] :
       {std::pair{2, INT_MIN}, std::pair{3, -(1 << 30)}, std::pair{16, 0}}) {
    MultirateRecord<Mox16s> record(std::vector<Mox32s>(count, INT_MIN),
                                   std::vector<Mox16s>(count, -32768), 0, 1, 0, 0);
    Mox32s out = 7;
    ASSERT_EQ(moxsFIRLMSMROne32s_16s(&out, record.state), moxStatusOk);
    EXPECT_EQ(out, y) << count;
  }
  // Complex: coefficients (1, 2) times (3, 4) is (-5, 10); a zero tap adapted with e = (5, 6)
  // and the sample (3, 4) becomes (5, 6) (3, -4) = (39, -2).
  MultirateRecord<Mox16sc> record({{65536, 131072}}, {{3, 4}}, 0, 1, 0, 32768);
  Mox32sc y{};
  ASSERT_EQ(moxsFIRLMSMROne32sc_16sc(&y, record.state), moxStatusOk);
  EXPECT_EQ(y, (Mox32sc{-5, 10}));
  // Clears the tap first, so that the value read back is the correction alone. With mu = 32768 the
  // scaling returns e itself, hence g = (5, 6).
  const Mox32sc zero[1] = {{0, 0}};
  ASSERT_EQ(moxsFIRLMSMRSetTaps32sc_16sc(record.state, zero), moxStatusOk);
  ASSERT_EQ(moxsFIRLMSMRUpdateTaps32sc_16sc({5, 6}, record.state), moxStatusOk);
  Mox32sc* taps = nullptr;
  ASSERT_EQ(moxsFIRLMSMRGetTapsPointer32sc_16sc(record.state, &taps), moxStatusOk);
  EXPECT_EQ(taps[0], (Mox32sc{39, -2}));
}

TEST(LMSMultirate, TapsPointerAndLine) {
  // The record's own taps, last tap first; a write changes the filter at once.
  MultirateRecord<Mox16s> record({1 << 16, 2 << 16, 3 << 16}, {}, 0, 2, 1, 0);
  // Points into the record, which keeps ownership: it is not to be freed and must not be used
  // after the record is gone.
  Mox32s* taps = nullptr;
  ASSERT_EQ(moxsFIRLMSMRGetTapsPointer32s_16s(record.state, &taps), moxStatusOk);
  EXPECT_EQ(taps[0], 3 << 16);
  // dlyLen 7: samples 1 .. 7 pushed, the newest 7; taps 1, 2, 3 weight 7, 5, 3.
  for (Mox16s x = 1; x <= 7; ++x) ASSERT_EQ(moxsFIRLMSMRPutVal32s_16s(x, record.state), 0);
  Mox32s y = 0;
  ASSERT_EQ(moxsFIRLMSMROne32s_16s(&y, record.state), moxStatusOk);
  EXPECT_EQ(y, 1 * 7 + 2 * 5 + 3 * 3);
  // Removes the third tap's share of 9 by a direct write, with no setTaps call to announce it.
  taps[0] = 0;
  ASSERT_EQ(moxsFIRLMSMROne32s_16s(&y, record.state), moxStatusOk);
  EXPECT_EQ(y, 1 * 7 + 2 * 5);
  Mox16s first = 0;
  ASSERT_EQ(moxsFIRLMSMRGetDlyVal32s_16s(record.state, &first, 0), moxStatusOk);
  EXPECT_EQ(first, 3);  // the sample that the last tap weights
  // A null line clears both halves; a null taps array clears the taps.
  ASSERT_EQ(moxsFIRLMSMRSetDlyLine32s_16s(record.state, nullptr, 6), moxStatusOk);
  // The taps are still non-zero here, so an output of 0 can only come from the cleared line.
  ASSERT_EQ(moxsFIRLMSMROne32s_16s(&y, record.state), moxStatusOk);
  EXPECT_EQ(y, 0);
  const std::vector<Mox16s> line = {1, 2, 3, 4, 5, 6, 7};
  // Index 3 names the oldest slot, so the newest sample sits in slot 2, two back is slot 0, and
  // four back wraps to slot 5, whose 6 meets the tap zeroed above.
  ASSERT_EQ(moxsFIRLMSMRSetDlyLine32s_16s(record.state, line.data(), 3), moxStatusOk);
  ASSERT_EQ(moxsFIRLMSMROne32s_16s(&y, record.state), moxStatusOk);
  EXPECT_EQ(y, 1 * 3 + 2 * 1);  // newest 3, then 1 and 6
  ASSERT_EQ(moxsFIRLMSMRSetTaps32s_16s(record.state, nullptr), moxStatusOk);
  ASSERT_EQ(moxsFIRLMSMROne32s_16s(&y, record.state), moxStatusOk);
  EXPECT_EQ(y, 0);
}

TEST(LMSMultirate, RejectsBadArgumentsInOrder) {
  MoxsFIRLMSMRState32s_16s* state = nullptr;
  const Mox32s taps[2] = {1, 2};
  EXPECT_EQ(moxsFIRLMSMRInitAlloc32s_16s(nullptr, taps, 2, nullptr, 0, 1, 0, 0),
            moxStatusNullPointer);
  {
    AllocationWatch watch;
    // Line lengths that would go wrong in 32 bits are among these: 65536 * 65536 wraps to 0, 2 *
    // INT_MAX to -2, and 1 + INT_MAX to INT_MIN. The case {2, 7, 3, 1} has a line of 7, so its
    // index is one too far.
    struct Case {
      int tapsLen, index, step, updateDelay;
    } bad[] = {{0, 0, 1, 0},         {2, 0, 0, 0},       {2, 0, 1, -1},
               {2, -1, 1, 0},        {2, 7, 3, 1},       {1 << 20, 0, 1 << 10, 0},
               {65536, 0, 65536, 0}, {2, 0, INT_MAX, 0}, {1, 0, 1, INT_MAX}};
    for (const Case& c : bad)
      EXPECT_EQ(moxsFIRLMSMRInitAlloc32s_16s(&state, taps, c.tapsLen, nullptr, c.index, c.step,
                                             c.updateDelay, 0),
                moxStatusBadLength)
          << c.tapsLen << " " << c.index << " " << c.step << " " << c.updateDelay;
    // A line of 2^31 - 2 samples passes, but its record cannot be had.
    MoxsFIRLMSMRState32sc_16sc* big = nullptr;
    // The line here has 2^30 - 1 samples and is stored twice, which just fits an int. The 2^30
    // samples of the case 1 << 20 by 1 << 10 would double to 2^31 and are refused as a length.
    EXPECT_EQ(moxsFIRLMSMRInitAlloc32sc_16sc(&big, nullptr, 1, nullptr, 0, 1, INT_MAX / 2 - 1, 0),
              moxStatusAllocFailed);
    EXPECT_EQ(big, nullptr);
    // Both kinds of refusal have to come before memory is even requested.
    EXPECT_EQ(watch.attempts(), 0);
  }
  EXPECT_EQ(state, nullptr);
  // dlyLen 7: index 6 is the last accepted.
  MultirateRecord<Mox16s> record({1, 2}, {}, 6, 3, 1, 0);
  MultirateRecord<Mox16sc> other({{1, 2}}, {}, 0, 1, 0, 0);
  // A valid state of the other sample type, so that only the identifier stored in it can tell the
  // calls that it is wrong.
  auto* foreign = reinterpret_cast<MoxsFIRLMSMRState32s_16s*>(other.state);
  // The sevens are marks: the checks at the end of the test find them unchanged if no rejected
  // call wrote to its outputs.
  Mox32s y = 7, tapsOut[2] = {7, 7}, *pointer = nullptr;
  Mox16s value = 7, line[7] = {};
  int index = 7;
  EXPECT_EQ(moxsFIRLMSMROne32s_16s(nullptr, record.state), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRLMSMROne32s_16s(&y, foreign), moxStatusBadStateId);
  EXPECT_EQ(moxsFIRLMSMROneVal32s_16s(1, &y, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRLMSMROneVal32s_16s(1, &y, foreign), moxStatusBadStateId);
  EXPECT_EQ(moxsFIRLMSMRPutVal32s_16s(1, foreign), moxStatusBadStateId);
  EXPECT_EQ(moxsFIRLMSMRUpdateTaps32s_16s(1, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRLMSMRUpdateTaps32s_16s(1, foreign), moxStatusBadStateId);
  EXPECT_EQ(moxsFIRLMSMRGetTaps32s_16s(record.state, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRLMSMRGetTaps32s_16s(foreign, tapsOut), moxStatusBadStateId);
  EXPECT_EQ(moxsFIRLMSMRGetTapsPointer32s_16s(record.state, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRLMSMRGetTapsPointer32s_16s(foreign, &pointer), moxStatusBadStateId);
  EXPECT_EQ(moxsFIRLMSMRSetTaps32s_16s(foreign, taps), moxStatusBadStateId);
  EXPECT_EQ(moxsFIRLMSMRSetMu32s_16s(nullptr, 1), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRLMSMRSetMu32s_16s(foreign, 1), moxStatusBadStateId);
  EXPECT_EQ(moxsFIRLMSMRGetDlyLine32s_16s(record.state, line, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRLMSMRGetDlyLine32s_16s(foreign, line, &index), moxStatusBadStateId);
  EXPECT_EQ(moxsFIRLMSMRSetDlyLine32s_16s(nullptr, line, 0), moxStatusNullPointer);
  // Index 99 is out of range as well, so this result shows that the state is checked before the
  // index.
  EXPECT_EQ(moxsFIRLMSMRSetDlyLine32s_16s(foreign, line, 99), moxStatusBadStateId);
  for (const int bad : {-1, 7, INT_MAX})
    EXPECT_EQ(moxsFIRLMSMRSetDlyLine32s_16s(record.state, line, bad), moxStatusBadLength);
  EXPECT_EQ(moxsFIRLMSMRGetDlyVal32s_16s(record.state, nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRLMSMRGetDlyVal32s_16s(foreign, &value, 0), moxStatusBadStateId);
  // The same range as for setDlyLine, but reported as a bad argument instead of a bad length.
  for (const int bad : {-1, 7})
    EXPECT_EQ(moxsFIRLMSMRGetDlyVal32s_16s(record.state, &value, bad), moxStatusBadArgument);
  EXPECT_EQ(moxsFIRLMSMRFree32s_16s(nullptr), moxStatusNullPointer);
  // The refusal must leave the state whole, because the destructor of other still frees it and
  // expects success.
  EXPECT_EQ(moxsFIRLMSMRFree32s_16s(foreign), moxStatusBadStateId);
  EXPECT_EQ(y, 7);
  EXPECT_EQ(tapsOut[0], 7);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(index, 7);
  EXPECT_EQ(moxsFIRLMSMRGetDlyLine32s_16s(record.state, line, &index), moxStatusOk);
  // The rejected calls, the pushes and the bad setDlyLine indices among them, have not moved the
  // line from its initial index.
  EXPECT_EQ(index, 6);
}

TEST(LMSMultirate, HandlesAllocationFailures) {
  expectAllocationFailuresHandled([] {
    MoxsFIRLMSMRState32sc_16sc* state = nullptr;
    const MoxStatus status =
        moxsFIRLMSMRInitAlloc32sc_16sc(&state, nullptr, 5, nullptr, 0, 2, 3, 1);
    if (status == moxStatusOk) moxsFIRLMSMRFree32sc_16sc(state);
    // Holds in both directions: a failure leaves null, a success a pointer. The free above
    // receives the pointer by value, so state is still non-null after it and is only compared
    // here.
    EXPECT_EQ(state == nullptr, status != moxStatusOk);
    return status;
  });
}

}  // namespace
}  // namespace mox::test
