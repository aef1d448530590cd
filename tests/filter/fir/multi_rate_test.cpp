#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "mox/fir.h"
#include "mox/fir_integer.h"
#include "support/allocations.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

template <class TapType, class DataType, class StateType, auto GetSize, auto Init, auto InitAlloc,
          auto Free, auto GetTaps, auto SetTaps, auto GetDlyLine, auto SetDlyLine>
struct Kind {
  using Tap = TapType;
  using Data = DataType;
  using State = StateType;
  static constexpr auto getSize = GetSize;
  static constexpr auto init = Init;
  static constexpr auto initAlloc = InitAlloc;
  static constexpr auto release = Free;
  static constexpr auto getTaps = GetTaps;
  static constexpr auto setTaps = SetTaps;
  static constexpr auto getDlyLine = GetDlyLine;
  static constexpr auto setDlyLine = SetDlyLine;
};

#define MOX_MR_KIND(Suffix, Tap, Data)                                                          \
  Kind<Tap, Data, MoxsFIRMRState##Suffix, moxsFIRMRGetStateSize##Suffix, moxsFIRMRInit##Suffix, \
       moxsFIRMRInitAlloc##Suffix, moxsFIRFree##Suffix, moxsFIRGetTaps##Suffix,                 \
       moxsFIRSetTaps##Suffix, moxsFIRGetDlyLine##Suffix, moxsFIRSetDlyLine##Suffix>

using Mr32f = MOX_MR_KIND(_32f, Mox32f, Mox32f);
using Mr32fc = MOX_MR_KIND(_32fc, Mox32fc, Mox32fc);
using Mr64f = MOX_MR_KIND(_64f, Mox64f, Mox64f);
using Mr64fc = MOX_MR_KIND(_64fc, Mox64fc, Mox64fc);
using Mr64f32f = MOX_MR_KIND(64f_32f, Mox64f, Mox32f);
using Mr64fc32fc = MOX_MR_KIND(64fc_32fc, Mox64fc, Mox32fc);
using Mr32f16s = MOX_MR_KIND(32f_16s, Mox32f, Mox16s);
using Mr32fc16sc = MOX_MR_KIND(32fc_16sc, Mox32fc, Mox16sc);
using Mr64f16s = MOX_MR_KIND(64f_16s, Mox64f, Mox16s);
using Mr64f32s = MOX_MR_KIND(64f_32s, Mox64f, Mox32s);
using Mr64fc16sc = MOX_MR_KIND(64fc_16sc, Mox64fc, Mox16sc);
using Mr64fc32sc = MOX_MR_KIND(64fc_32sc, Mox64fc, Mox32sc);
#undef MOX_MR_KIND

// The block exports of the pairs with floating-point data.
template <class State>
struct Blocks;
#define MOX_MR_BLOCKS(State, Block, InPlace, One) \
  template <>                                     \
  struct Blocks<State> {                          \
    static constexpr auto block = Block;          \
    static constexpr auto inPlace = InPlace;      \
    static constexpr auto one = One;              \
  }
MOX_MR_BLOCKS(MoxsFIRState_32f, moxsFIR_32f, moxsFIR_32f_I, moxsFIROne_32f);
MOX_MR_BLOCKS(MoxsFIRState_32fc, moxsFIR_32fc, moxsFIR_32fc_I, moxsFIROne_32fc);
MOX_MR_BLOCKS(MoxsFIRState_64f, moxsFIR_64f, moxsFIR_64f_I, moxsFIROne_64f);
MOX_MR_BLOCKS(MoxsFIRState_64fc, moxsFIR_64fc, moxsFIR_64fc_I, moxsFIROne_64fc);
MOX_MR_BLOCKS(MoxsFIRState64f_32f, moxsFIR64f_32f, moxsFIR64f_32f_I, moxsFIROne64f_32f);
MOX_MR_BLOCKS(MoxsFIRState64fc_32fc, moxsFIR64fc_32fc, moxsFIR64fc_32fc_I, moxsFIROne64fc_32fc);
#undef MOX_MR_BLOCKS

struct Factors {
  int tapsLen, up, upPhase, down, downPhase;
};

std::ostream& operator<<(std::ostream& out, const Factors& f) {
  return out << f.tapsLen << " taps, up " << f.up << " phase " << f.upPhase << ", down " << f.down
             << " phase " << f.downPhase;
}

// Every arrangement, phases, fewer taps than phases, rows of 1 to 3 and long ones.
constexpr Factors kFactors[] = {
    {7, 3, 0, 2, 0}, {16, 2, 0, 3, 0},   {4, 3, 2, 4, 3},  {1, 5, 4, 1, 0},  {6, 1, 0, 2, 1},
    {9, 2, 1, 7, 5}, {64, 1, 0, 4, 0},   {3, 1, 0, 2, 1},  {33, 4, 3, 3, 2}, {50, 5, 2, 2, 1},
    {2, 7, 6, 3, 0}, {100, 3, 1, 10, 9}, {24, 1, 0, 1, 0}, {5, 2, 1, 2, 0},
};

int phaseTaps(const Factors& f) { return (f.tapsLen + f.up - 1) / f.up; }

// The defining sum, exactly: y[n] = sum of h[k] * x_up[n * down + downPhase - k], where x holds the
// history (oldest first) and then the inputs, and x_up places input m of the history-extended
// signal at (m - history) * up + upPhase. Also the sum of magnitudes of the products.
template <class Tap, class Data>
void definingSums(const std::vector<Tap>& taps, const std::vector<Data>& x, int history,
                  const Factors& f, int outputs, std::vector<ExactComplex>& y,
                  std::vector<long double>& magnitude) {
  y.assign(outputs, 0);
  magnitude.assign(outputs, 0);
  for (int n = 0; n < outputs; ++n) {
    const int64_t position = int64_t{n} * f.down + f.downPhase;
    for (int k = 0; k < f.tapsLen; ++k) {
      const int64_t at = position - k - f.upPhase;
      if (at % f.up != 0) continue;
      const int64_t m = at / f.up + history;
      if (m < 0 || m >= int64_t(x.size())) continue;
      ExactComplex h, s;
      if constexpr (isComplex<Tap>)
        h = {taps[k].re, taps[k].im};
      else
        h = taps[k];
      if constexpr (isComplex<Data>)
        s = {static_cast<long double>(x[m].re), static_cast<long double>(x[m].im)};
      else
        s = static_cast<long double>(x[m]);
      y[n] += h * s;
      magnitude[n] += std::abs(h) * std::abs(s);
    }
  }
}

template <class Data>
ExactComplex exactOf(const Data& v) {
  if constexpr (isComplex<Data>)
    return {static_cast<long double>(v.re), static_cast<long double>(v.im)};
  else
    return static_cast<long double>(v);
}

template <class K>
class FirMultiRate : public testing::Test {};
using AllKinds = testing::Types<Mr32f, Mr32fc, Mr64f, Mr64fc, Mr64f32f, Mr64fc32fc, Mr32f16s,
                                Mr32fc16sc, Mr64f16s, Mr64f32s, Mr64fc16sc, Mr64fc32sc>;
TYPED_TEST_SUITE(FirMultiRate, AllKinds);

template <class K>
class FirMultiRateBlocks : public testing::Test {};
using FloatKinds = testing::Types<Mr32f, Mr32fc, Mr64f, Mr64fc, Mr64f32f, Mr64fc32fc>;
TYPED_TEST_SUITE(FirMultiRateBlocks, FloatKinds);

// Records in caller memory of exactly the reported size, at any offset, and allocated ones filter
// one signal in blocks of any number of periods, in place or not, as the defining sum says.
TYPED_TEST(FirMultiRateBlocks, BlocksFollowTheDefiningSum) {
  using K = TypeParam;
  using B = Blocks<typename K::State>;
  using Tap = typename K::Tap;
  using Data = typename K::Data;
  // Sums in the taps' precision, rounded once to the data's.
  const long double sumError = sizeof(PartOf<Tap>) == 4 ? 1e-5 : 1e-13;
  const long double roundingError = sizeof(PartOf<Data>) == 4 ? 0x1p-23 : 0;
  for (const Factors& f : kFactors) {
    SCOPED_TRACE(testing::Message() << f);
    const int history = phaseTaps(f);
    const auto taps = randomSignal<Tap>(f.tapsLen, f.tapsLen);
    const auto line = randomSignal<Data>(history, 7);
    const int iterations = kEmulated ? 300 : 1500;
    std::vector<Data> x(line.rbegin(), line.rend());
    const auto signal = randomSignal<Data>(int64_t{iterations} * f.down, 3);
    x.insert(x.end(), signal.begin(), signal.end());
    std::vector<ExactComplex> expected;
    std::vector<long double> magnitude;
    definingSums(taps, x, history, f, iterations * f.up, expected, magnitude);
    int size = 0;
    ASSERT_EQ(K::getSize(f.tapsLen, f.up, f.down, &size), moxStatusOk);
    for (const bool allocated : {false, true}) {
      const Guarded<Mox8u> buffer(size, kPlacements[f.tapsLen % 4]);
      typename K::State* state = nullptr;
      if (allocated)
        ASSERT_EQ(K::initAlloc(&state, taps.data(), f.tapsLen, f.up, f.upPhase, f.down, f.downPhase,
                               line.data()),
                  moxStatusOk);
      else
        ASSERT_EQ(K::init(&state, taps.data(), f.tapsLen, f.up, f.upPhase, f.down, f.downPhase,
                          line.data(), buffer),
                  moxStatusOk);
      Random random(f.tapsLen + allocated);
      std::vector<Data> y(int64_t{iterations} * f.up);
      for (int done = 0; done < iterations;) {
        const int n =
            std::min(iterations - done, 1 + random.below(random.below(2) ? 5 : iterations / 2));
        const int64_t nIn = int64_t{n} * f.down, nOut = int64_t{n} * f.up;
        const Data* in = &signal[int64_t{done} * f.down];
        if (random.below(2)) {
          // In place, in an array of the larger count.
          const Guarded<Data> both(std::max(nIn, nOut), kPlacements[random.below(4)]);
          std::copy(in, in + nIn, both.begin());
          ASSERT_EQ(B::inPlace(both, n, state), moxStatusOk);
          std::copy(both.begin(), both.begin() + nOut, &y[int64_t{done} * f.up]);
        } else {
          const Guarded<Data> src(in, nIn, kPlacements[random.below(4)]);
          const Guarded<Data> dst(nOut, kPlacements[random.below(4)]);
          ASSERT_EQ(B::block(src, dst, n, state), moxStatusOk);
          std::copy(dst.begin(), dst.end(), &y[int64_t{done} * f.up]);
        }
        done += n;
        // The delay line holds the newest inputs, newest first.
        const Guarded<Data> got(history);
        ASSERT_EQ(K::getDlyLine(state, got), moxStatusOk);
        for (int k = 0; k < history; ++k)
          ASSERT_EQ(exactOf(got[k]), exactOf(x[int64_t{done} * f.down + history - 1 - k])) << k;
      }
      for (size_t n = 0; n < y.size(); ++n)
        ASSERT_LE(std::abs(exactOf(y[n]) - expected[n]),
                  sumError * magnitude[n] + roundingError * std::abs(expected[n]))
            << "output " << n;
      EXPECT_EQ(K::release(state), moxStatusOk);
    }
  }
}

// The stated sizes of each arrangement and taps type, and what the real-taps queries do at 1:1.
TEST(FirMultiRateSizes, ReportTheStatedSizes) {
  struct Case {
    int tapsLen, up, down, size32f, size64f, size32fc, size64fc;
  };
  const Case cases[] = {
      {16, 2, 3, 17168, 34176, 0, 0},         // long taps
      {4, 3, 4, 17007, 33823, 34399, 68607},  // polyphase
      {9, 2, 7, 17280, 34431, 0, 0},          // 3/10: long in single precision, short in double
      {6, 1, 2, 16847, 33503, 0, 0},          // 1/2: decimating
      {7, 1, 2, 16880, 33600, 0, 0},          // long taps
      {5, 1, 1, 0, 0, 33631, 67087},          // complex records stay multi-rate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tapsLen << " taps, " << c.up << " up, " << c.down);
    int size = 0;
    const auto expect = [&](auto query, int stated) {
      if (!stated) return;
      size = 0;
      ASSERT_EQ(query(c.tapsLen, c.up, c.down, &size), moxStatusOk);
      EXPECT_EQ(size, stated);
    };
    expect(moxsFIRMRGetStateSize_32f, c.size32f);
    expect(moxsFIRMRGetStateSize32f_16s, c.size32f);
    expect(moxsFIRMRGetStateSize_64f, c.size64f);
    expect(moxsFIRMRGetStateSize64f_32f, c.size64f);
    expect(moxsFIRMRGetStateSize64f_32s, c.size64f);
    expect(moxsFIRMRGetStateSize64f_16s, c.size64f);
    expect(moxsFIRMRGetStateSize_32fc, c.size32fc);
    expect(moxsFIRMRGetStateSize32fc_16sc, c.size32fc);
    expect(moxsFIRMRGetStateSize_64fc, c.size64fc);
    expect(moxsFIRMRGetStateSize64fc_16sc, c.size64fc);
    expect(moxsFIRMRGetStateSize64fc_32fc, c.size64fc);
  }
  int single = 0, size = 0;
  ASSERT_EQ(moxsFIRGetStateSize_32f(5, &single), moxStatusOk);
  ASSERT_EQ(moxsFIRMRGetStateSize_32f(5, 1, 1, &size), moxStatusOk);
  EXPECT_EQ(size, single);
  ASSERT_EQ(moxsFIRGetStateSize64fc_32sc(5, &single), moxStatusOk);
  ASSERT_EQ(moxsFIRMRGetStateSize64fc_32sc(5, 1, 1, &size), moxStatusOk);
  EXPECT_EQ(size, single);
  ASSERT_EQ(moxsFIRMRGetStateSize64fc_32sc(4, 3, 4, &size), moxStatusOk);
  EXPECT_EQ(size, 68607);

  size = 7;
  EXPECT_EQ(moxsFIRMRGetStateSize_32f(0, 1, 1, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRMRGetStateSize_32f(0, 0, 1, &size), moxStatusBadTapsLength);
  EXPECT_EQ(moxsFIRMRGetStateSize_32f(1, 1, 0, &size), moxStatusBadMRFactor);
  EXPECT_EQ(moxsFIRMRGetStateSize_64fc(1, 0, 1, &size), moxStatusBadMRFactor);
  // Sizes from 2^31 - 1 bytes are refused, not wrapped.
  EXPECT_EQ(moxsFIRMRGetStateSize_32f(1, 1, INT_MAX, &size), moxStatusAllocFailed);
  EXPECT_EQ(moxsFIRMRGetStateSize_64fc(1 << 28, 2, 1, &size), moxStatusAllocFailed);
  EXPECT_EQ(moxsFIRMRGetStateSize_64f(INT_MAX, INT_MAX, INT_MAX, &size), moxStatusAllocFailed);
  EXPECT_EQ(size, 7);
}

// The example of a fresh record: 7 taps, 3 up, 2 down.
TEST(FirMultiRate32f, FirstOutputsMeetTheirTaps) {
  const Mox32f h[] = {1, 2, 4, 8, 16, 32, 64};
  const Mox32f x[] = {1, 1000, 100000, 0, 0, 0, 0, 0};
  MoxsFIRMRState_32f* state = nullptr;
  ASSERT_EQ(moxsFIRMRInitAlloc_32f(&state, h, 7, 3, 0, 2, 0, nullptr), moxStatusOk);
  Mox32f y[12];
  ASSERT_EQ(moxsFIR_32f(x, y, 4, state), moxStatusOk);
  EXPECT_EQ(y[0], h[0] * x[0]);
  EXPECT_EQ(y[1], h[2] * x[0]);
  EXPECT_EQ(y[2], h[1] * x[1] + h[4] * x[0]);
  EXPECT_EQ(y[3], h[0] * x[2] + h[3] * x[1] + h[6] * x[0]);
  moxsFIRFree_32f(state);
}

// Single-precision rows of 1 to 3 taps sum in double in whole cycles: 1e40 - 1e40 + 1 is 1. The
// per-output loop sums in single precision.
TEST(FirMultiRate32f, ShortRowsSumInDoubleInWholeCycles) {
  const Mox32f taps[] = {1, 1e10f, 1e10f};  // natural order: meets the newest input first
  MoxsFIRMRState_32f* state = nullptr;
  ASSERT_EQ(moxsFIRMRInitAlloc_32f(&state, taps, 3, 1, 0, 2, 1, nullptr), moxStatusOk);
  // Output n reads inputs 2n - 1, 2n, 2n + 1.
  std::vector<Mox32f> x(8, 0), y(4);
  x[1] = 1e30f;
  x[2] = -1e30f;
  x[3] = 1;
  ASSERT_EQ(moxsFIR_32f(x.data(), y.data(), 4, state), moxStatusOk);
  EXPECT_EQ(y[0], 1e30f);
  EXPECT_EQ(y[1], 1);
  EXPECT_EQ(y[2], 1e10f);
  // Five outputs: the fifth, with the same sum, is the per-output loop's, whose products overflow.
  ASSERT_EQ(moxsFIRSetDlyLine_32f(state, nullptr), moxStatusOk);
  std::vector<Mox32f> u(10, 0), v(5);
  u[1] = u[7] = 1e30f;
  u[2] = u[8] = -1e30f;
  u[3] = u[9] = 1;
  ASSERT_EQ(moxsFIR_32f(u.data(), v.data(), 5, state), moxStatusOk);
  EXPECT_EQ(v[1], 1);
  EXPECT_TRUE(std::isnan(v[4]));
  // A call longer than the record's room: the head (outputs 0 to 3) and the cycles from the source
  // sum in double, the last whole cycle (outputs 16 to 19) goes through the per-output loop.
  ASSERT_EQ(moxsFIRSetDlyLine_32f(state, nullptr), moxStatusOk);
  std::vector<Mox32f> w(40, 0), out(20);
  for (const int n : {1, 14, 18}) {
    w[2 * n - 1] = 1e30f;
    w[2 * n] = -1e30f;
    w[2 * n + 1] = 1;
  }
  ASSERT_EQ(moxsFIR_32f(w.data(), out.data(), 20, state), moxStatusOk);
  EXPECT_EQ(out[1], 1);
  EXPECT_EQ(out[14], 1);
  EXPECT_TRUE(std::isnan(out[18]));
  moxsFIRFree_32f(state);
}

// 64f taps on 32f data: the double sums go to single precision as they are, so beyond its range to
// infinity (the single-rate record clamps instead), in whole cycles and in the per-output loop.
TEST(FirMultiRate64f32f, OverflowGoesToInfinity) {
  const Mox64f taps[] = {1e30, 1e30};
  MoxsFIRMRState64f_32f* state = nullptr;
  ASSERT_EQ(moxsFIRMRInitAlloc64f_32f(&state, taps, 2, 2, 0, 1, 0, nullptr), moxStatusOk);
  const Mox32f x[] = {1e30f, -1e30f, 1e30f, -1e30f, 1e30f};
  Mox32f y[10];
  ASSERT_EQ(moxsFIR64f_32f(x, y, 5, state), moxStatusOk);
  for (int n = 0; n < 10; ++n)
    EXPECT_EQ(y[n], n % 4 < 2 ? std::numeric_limits<Mox32f>::infinity()
                              : -std::numeric_limits<Mox32f>::infinity())
        << n;
  moxsFIRFree64f_32f(state);
}

// No output depends on a sample outside its own phase's inputs, or on anything past the stream:
// a NaN reaches exactly the outputs whose sums hold it, and no later call after SetDlyLine.
TYPED_TEST(FirMultiRateBlocks, NonFiniteInputsReachOnlyTheirOutputs) {
  using K = TypeParam;
  using B = Blocks<typename K::State>;
  using Tap = typename K::Tap;
  using Data = typename K::Data;
  for (const Factors& f : kFactors) {
    SCOPED_TRACE(testing::Message() << f);
    const auto taps = uniformSignal<Tap>(f.tapsLen, 0.5, 1, 2);
    const int iterations = 40;
    auto x = randomSignal<Data>(iterations * f.down, 3);
    const int poisoned = x.size() / 2;
    partsOf(&x[poisoned])[0] = std::numeric_limits<PartOf<Data>>::quiet_NaN();
    std::vector<ExactComplex> expected;
    std::vector<long double> magnitude;
    const int history = phaseTaps(f);
    std::vector<Data> stream(history);
    stream.insert(stream.end(), x.begin(), x.end());
    definingSums(taps, stream, history, f, iterations * f.up, expected, magnitude);
    typename K::State* state = nullptr;
    ASSERT_EQ(
        K::initAlloc(&state, taps.data(), f.tapsLen, f.up, f.upPhase, f.down, f.downPhase, nullptr),
        moxStatusOk);
    std::vector<Data> y(iterations * f.up);
    ASSERT_EQ(B::block(x.data(), y.data(), iterations, state), moxStatusOk);
    for (size_t n = 0; n < y.size(); ++n) {
      const bool nan = std::isnan(std::abs(expected[n]));
      EXPECT_EQ(std::isnan(std::abs(exactOf(y[n]))), nan) << "output " << n;
    }
    // The NaN may lie in the record's buffers; a cleared line and a fresh call see none of it.
    ASSERT_EQ(K::setDlyLine(state, nullptr), moxStatusOk);
    const auto clean = randomSignal<Data>(4 * f.down, 4);
    std::vector<Data> z(4 * f.up);
    ASSERT_EQ(B::block(clean.data(), z.data(), 4, state), moxStatusOk);
    for (const Data& v : z) EXPECT_FALSE(std::isnan(std::abs(exactOf(v))));
    // A NaN that a buffered call left in the record right behind the next call's inputs: the
    // windows of the short phases end at their newest input, so none reaches it.
    auto stale = randomSignal<Data>(4 * f.down, 5);
    partsOf(&stale[3 * f.down])[0] = std::numeric_limits<PartOf<Data>>::quiet_NaN();
    ASSERT_EQ(B::block(stale.data(), z.data(), 4, state), moxStatusOk);
    ASSERT_EQ(K::setDlyLine(state, nullptr), moxStatusOk);
    ASSERT_EQ(B::block(clean.data(), z.data(), 3, state), moxStatusOk);
    for (int n = 0; n < 3 * f.up; ++n) EXPECT_FALSE(std::isnan(std::abs(exactOf(z[n])))) << n;
    K::release(state);
  }
}

// Taps and delay lines go out and in in the caller's order; new taps keep the history. The last
// two records have 3 * downFactor + tapsLen far beyond what the allocated work area could stage.
TYPED_TEST(FirMultiRate, TapsAndDelayLinesRoundTrip) {
  using K = TypeParam;
  using Tap = typename K::Tap;
  using Data = typename K::Data;
  for (const Factors& f : {Factors{16, 2, 1, 3, 2}, Factors{6, 1, 0, 2, 1}, Factors{4, 3, 2, 4, 3},
                           Factors{64, 1, 0, 1000, 7}, Factors{2100, 2, 1, 3, 0}}) {
    SCOPED_TRACE(testing::Message() << f);
    const int history = phaseTaps(f);
    const auto taps = randomSignal<Tap>(f.tapsLen, 1), newTaps = randomSignal<Tap>(f.tapsLen, 2);
    const auto line = randomSignal<Data>(history, 3), newLine = randomSignal<Data>(history, 4);
    typename K::State* state = nullptr;
    ASSERT_EQ(K::initAlloc(&state, taps.data(), f.tapsLen, f.up, f.upPhase, f.down, f.downPhase,
                           line.data()),
              moxStatusOk);
    const Guarded<Tap> gotTaps(f.tapsLen);
    const Guarded<Data> gotLine(history);
    ASSERT_EQ(K::getTaps(state, gotTaps), moxStatusOk);
    EXPECT_TRUE(sameValues(gotTaps, taps));
    ASSERT_EQ(K::getDlyLine(state, gotLine), moxStatusOk);
    EXPECT_TRUE(sameValues(gotLine, line));
    ASSERT_EQ(K::setTaps(newTaps.data(), state), moxStatusOk);
    ASSERT_EQ(K::getTaps(state, gotTaps), moxStatusOk);
    EXPECT_TRUE(sameValues(gotTaps, newTaps));
    ASSERT_EQ(K::getDlyLine(state, gotLine), moxStatusOk);
    EXPECT_TRUE(sameValues(gotLine, line));
    ASSERT_EQ(K::setDlyLine(state, newLine.data()), moxStatusOk);
    ASSERT_EQ(K::getDlyLine(state, gotLine), moxStatusOk);
    EXPECT_TRUE(sameValues(gotLine, newLine));
    ASSERT_EQ(K::setDlyLine(state, nullptr), moxStatusOk);
    ASSERT_EQ(K::getDlyLine(state, gotLine), moxStatusOk);
    EXPECT_TRUE(sameValues(gotLine, std::vector<Data>(history)));
    if constexpr (requires { Blocks<typename K::State>::block; }) {
      // Filtering, new taps, more filtering: the second block is that of a fresh record with the
      // new taps and the history that the first block left.
      using B = Blocks<typename K::State>;
      const auto x = randomSignal<Data>(40 * f.down, 5);
      std::vector<Data> y(40 * f.up), z(40 * f.up);
      ASSERT_EQ(B::block(x.data(), y.data(), 20, state), moxStatusOk);
      ASSERT_EQ(K::setTaps(newTaps.data(), state), moxStatusOk);
      ASSERT_EQ(K::getDlyLine(state, gotLine), moxStatusOk);
      typename K::State* fresh = nullptr;
      ASSERT_EQ(K::initAlloc(&fresh, newTaps.data(), f.tapsLen, f.up, f.upPhase, f.down,
                             f.downPhase, gotLine.data()),
                moxStatusOk);
      ASSERT_EQ(B::block(&x[20 * f.down], y.data(), 20, state), moxStatusOk);
      ASSERT_EQ(B::block(&x[20 * f.down], z.data(), 20, fresh), moxStatusOk);
      EXPECT_TRUE(sameValues(y, z));
      K::release(fresh);
    }
    EXPECT_EQ(K::release(state), moxStatusOk);
  }
}

// Replacing the taps by the same taps changes no byte of a record.
TYPED_TEST(FirMultiRate, SameTapsLeaveTheRecordAsItWas) {
  using K = TypeParam;
  using Tap = typename K::Tap;
  for (const Factors& f :
       {Factors{16, 2, 1, 3, 2}, Factors{6, 1, 0, 2, 1}, Factors{2, 7, 6, 3, 0}}) {
    const auto taps = randomSignal<Tap>(f.tapsLen, 1);
    const auto line = randomSignal<typename K::Data>(phaseTaps(f), 2);
    int size = 0;
    ASSERT_EQ(K::getSize(f.tapsLen, f.up, f.down, &size), moxStatusOk);
    const Guarded<Mox8u> buffer(size);
    typename K::State* state = nullptr;
    ASSERT_EQ(K::init(&state, taps.data(), f.tapsLen, f.up, f.upPhase, f.down, f.downPhase,
                      line.data(), buffer),
              moxStatusOk);
    const auto before = buffer.values();
    ASSERT_EQ(K::setTaps(taps.data(), state), moxStatusOk);
    EXPECT_TRUE(buffer.values() == before);
  }
}

TYPED_TEST(FirMultiRate, RefusesBadArguments) {
  using K = TypeParam;
  using Tap = typename K::Tap;
  using Data = typename K::Data;
  const auto taps = randomSignal<Tap>(4, 1);
  int size = 0;
  ASSERT_EQ(K::getSize(4, 3, 4, &size), moxStatusOk);
  const Guarded<Mox8u> buffer(size);
  typename K::State* state = nullptr;
  const Tap* t = taps.data();
  EXPECT_EQ(K::init(nullptr, t, 0, 3, 0, 4, 0, nullptr, buffer), moxStatusNullPointer);
  EXPECT_EQ(K::init(&state, nullptr, 4, 3, 0, 4, 0, nullptr, buffer), moxStatusNullPointer);
  EXPECT_EQ(K::init(&state, t, 4, 3, 0, 4, 0, nullptr, nullptr), moxStatusNullPointer);
  EXPECT_EQ(K::init(&state, t, 0, 0, 0, 4, 0, nullptr, buffer), moxStatusBadTapsLength);
  EXPECT_EQ(K::init(&state, t, 4, 0, -1, 4, 0, nullptr, buffer), moxStatusBadMRFactor);
  EXPECT_EQ(K::init(&state, t, 4, 3, 0, 0, 0, nullptr, buffer), moxStatusBadMRFactor);
  EXPECT_EQ(K::init(&state, t, 4, 3, 3, 4, 0, nullptr, buffer), moxStatusBadMRPhase);
  EXPECT_EQ(K::init(&state, t, 4, 3, 0, 4, -1, nullptr, buffer), moxStatusBadMRPhase);
  EXPECT_EQ(K::initAlloc(nullptr, t, 4, 3, 0, 4, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(K::initAlloc(&state, nullptr, 4, 3, 0, 4, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(K::initAlloc(&state, t, 0, 3, 0, 4, 0, nullptr), moxStatusBadTapsLength);
  EXPECT_EQ(K::initAlloc(&state, t, 4, 3, 0, 0, 0, nullptr), moxStatusBadMRFactor);
  EXPECT_EQ(K::initAlloc(&state, t, 4, 3, 0, 4, 4, nullptr), moxStatusBadMRPhase);
  // An argument error leaves the caller's address; up-sampled positions from 2^31 - 1 on are
  // refused before the buffer is written, and leave a null address.
  alignas(64) static unsigned char elsewhere[64];
  auto* const marker = reinterpret_cast<typename K::State*>(elsewhere);
  state = marker;
  EXPECT_EQ(K::init(&state, t, 4, 3, 0, 4, 4, nullptr, buffer), moxStatusBadMRPhase);
  EXPECT_EQ(K::initAlloc(&state, t, 4, 3, 3, 4, 0, nullptr), moxStatusBadMRPhase);
  EXPECT_EQ(state, marker);
  EXPECT_EQ(K::init(&state, t, 1, 23171, 0, 23171, 0, nullptr, buffer), moxStatusAllocFailed);
  EXPECT_EQ(state, nullptr);
  state = marker;
  EXPECT_EQ(K::initAlloc(&state, t, 1, 23171, 0, 23171, 0, nullptr), moxStatusAllocFailed);
  EXPECT_EQ(state, nullptr);
  EXPECT_TRUE(buffer.untouched());
  expectAllocationFailuresHandled([&] {
    typename K::State* allocated = marker;
    const MoxStatus status = K::initAlloc(&allocated, t, 4, 3, 0, 4, 0, nullptr);
    if (status == moxStatusOk) return K::release(allocated);
    EXPECT_EQ(allocated, nullptr);
    return status;
  });

  ASSERT_EQ(K::init(&state, t, 4, 3, 0, 4, 0, nullptr, buffer), moxStatusOk);
  Tap tapOut[4];
  Data lineOut[2];
  EXPECT_EQ(K::getTaps(state, nullptr), moxStatusNullPointer);
  EXPECT_EQ(K::getDlyLine(state, nullptr), moxStatusNullPointer);
  EXPECT_EQ(K::setTaps(nullptr, state), moxStatusNullPointer);
  // A record of another pair.
  MoxsFIRMRState_64fc* other64fc = nullptr;
  MoxsFIRMRState_32f* other32f = nullptr;
  const Mox64fc tap64fc = {1, 0};
  const Mox32f tap32f = 1;
  typename K::State* stranger = nullptr;
  if constexpr (std::is_same_v<K, Mr64fc>) {
    ASSERT_EQ(moxsFIRMRInitAlloc_32f(&other32f, &tap32f, 1, 2, 0, 1, 0, nullptr), moxStatusOk);
    stranger = reinterpret_cast<typename K::State*>(other32f);
  } else {
    ASSERT_EQ(moxsFIRMRInitAlloc_64fc(&other64fc, &tap64fc, 1, 2, 0, 1, 0, nullptr), moxStatusOk);
    stranger = reinterpret_cast<typename K::State*>(other64fc);
  }
  EXPECT_EQ(K::getTaps(stranger, tapOut), moxStatusBadStateId);
  EXPECT_EQ(K::setTaps(tapOut, stranger), moxStatusBadStateId);
  EXPECT_EQ(K::getDlyLine(stranger, lineOut), moxStatusBadStateId);
  EXPECT_EQ(K::setDlyLine(stranger, lineOut), moxStatusBadStateId);
  EXPECT_EQ(K::release(stranger), moxStatusBadStateId);
  if constexpr (requires { Blocks<typename K::State>::block; }) {
    using B = Blocks<typename K::State>;
    const Guarded<Data> x(randomSignal<Data>(8, 2)), y(6);
    Data one{};
    EXPECT_EQ(B::block(x, y, 2, stranger), moxStatusBadStateId);
    EXPECT_EQ(B::one(x[0], &one, state), moxStatusBadStateId);
    // Periods whose inputs or outputs pass 2^31 - 1.
    EXPECT_EQ(B::block(x, y, INT_MAX / 3, state), moxStatusBadLength);
    EXPECT_EQ(B::inPlace(y, INT_MAX / 4 + 1, state), moxStatusBadLength);
    EXPECT_TRUE(y.untouched());
    // In place with up-sampling: the copy of the input is the only allocation.
    const auto z = randomSignal<Data>(12, 6);
    typename K::State* up = nullptr;
    ASSERT_EQ(K::initAlloc(&up, t, 4, 3, 0, 2, 0, nullptr), moxStatusOk);
    expectAllocationFailuresHandled([&] {
      std::vector<Data> w = z;
      const MoxStatus status = B::inPlace(w.data(), 4, up);
      if (status != moxStatusOk) {
        EXPECT_TRUE(sameValues(w, z));
      }
      return status;
    });
    K::release(up);
  }
  if (other32f) moxsFIRFree_32f(other32f);
  if (other64fc) moxsFIRFree_64fc(other64fc);
  // Free leaves a record in caller memory usable.
  EXPECT_EQ(K::release(state), moxStatusOk);
  EXPECT_EQ(K::getTaps(state, tapOut), moxStatusOk);
}

// At 1:1 the real-taps pairs and 64fc_32sc build single-rate records, which FIROne takes; the
// other complex pairs build multi-rate records.
TEST(FirMultiRate, UnitFactorsBuildTheRecordsOfTheirPairs) {
  const Mox32f taps32f[] = {1, 2, 3};
  MoxsFIRMRState_32f* real = nullptr;
  ASSERT_EQ(moxsFIRMRInitAlloc_32f(&real, taps32f, 3, 1, 0, 1, 0, nullptr), moxStatusOk);
  Mox32f y = 0;
  EXPECT_EQ(moxsFIROne_32f(5, &y, real), moxStatusOk);
  EXPECT_EQ(y, 5);
  moxsFIRFree_32f(real);
  const Mox32fc taps32fc[] = {{1, 0}, {2, 0}};
  MoxsFIRMRState_32fc* complex = nullptr;
  ASSERT_EQ(moxsFIRMRInitAlloc_32fc(&complex, taps32fc, 2, 1, 0, 1, 0, nullptr), moxStatusOk);
  Mox32fc z{};
  EXPECT_EQ(moxsFIROne_32fc({1, 1}, &z, complex), moxStatusBadStateId);
  const Mox32fc x[] = {{1, 2}, {3, 4}};
  Mox32fc w[2];
  ASSERT_EQ(moxsFIR_32fc(x, w, 2, complex), moxStatusOk);
  EXPECT_TRUE(sameValues(w, std::vector<Mox32fc>{{1, 2}, {5, 8}}));
  moxsFIRFree_32fc(complex);
  const Mox64fc taps64fc[] = {{1, 0}};
  MoxsFIRMRState64fc_32sc* single = nullptr;
  ASSERT_EQ(moxsFIRMRInitAlloc64fc_32sc(&single, taps64fc, 1, 1, 0, 1, 0, nullptr), moxStatusOk);
  Mox32sc s{};
  EXPECT_EQ(moxsFIROne64fc_32sc_Sfs({3, 4}, &s, single, 0), moxStatusOk);
  EXPECT_EQ(s.re, 3);
  moxsFIRFree64fc_32sc(single);
}

// The exports of 32s taps take the single-rate record of 64f taps on 32s data only.
TEST(FirMultiRate, ExportsOf32sTapsRefuseTheMultiRateRecord) {
  const Mox64f taps[] = {1, 2, 3};
  MoxsFIRMRState64f_32s* state = nullptr;
  ASSERT_EQ(moxsFIRMRInitAlloc64f_32s(&state, taps, 3, 2, 0, 3, 0, nullptr), moxStatusOk);
  Mox32s got[3] = {};
  EXPECT_EQ(moxsFIRFree_32s(state), moxStatusBadStateId);
  EXPECT_EQ(moxsFIRGetTaps_32s(state, got), moxStatusBadStateId);
  EXPECT_EQ(moxsFIRSetTaps_32s(got, state), moxStatusBadStateId);
  EXPECT_EQ(moxsFIRFree64f_32s(state), moxStatusOk);
}

// In place with more than 4096 up-sampled outputs a period and no up-sampling, the input is copied
// instead of chunked: the outputs are those of the out-of-place call.
TEST(FirMultiRate32f, InPlaceWithFactorsAbove4096) {
  const auto taps = randomSignal<Mox32f>(5000, 1);
  MoxsFIRMRState_32f *a = nullptr, *b = nullptr;
  ASSERT_EQ(moxsFIRMRInitAlloc_32f(&a, taps.data(), 5000, 5000, 1, 5001, 3, nullptr), moxStatusOk);
  ASSERT_EQ(moxsFIRMRInitAlloc_32f(&b, taps.data(), 5000, 5000, 1, 5001, 3, nullptr), moxStatusOk);
  const auto x = randomSignal<Mox32f>(2 * 5001, 2);
  std::vector<Mox32f> y(2 * 5000), z(x);
  ASSERT_EQ(moxsFIR_32f(x.data(), y.data(), 2, a), moxStatusOk);
  ASSERT_EQ(moxsFIR_32f_I(z.data(), 2, b), moxStatusOk);
  z.resize(y.size());
  EXPECT_TRUE(sameValues(z, y));
  moxsFIRFree_32f(a);
  moxsFIRFree_32f(b);
}

// In place without up-sampling, long calls go in chunks of 4096 outputs through the record: the
// delay line is that of one out-of-place call, and the outputs differ at most in the grouping of
// the sums of the outputs at the ends of chunks.
TEST(FirMultiRate64f, InPlaceChunksContinueOneSignal) {
  for (const Factors& f : {Factors{16, 2, 1, 3, 0}, Factors{40, 1, 0, 3, 2}}) {
    SCOPED_TRACE(testing::Message() << f);
    const auto taps = randomSignal<Mox64f>(f.tapsLen, 1);
    const int iterations = 5000;
    const auto x = randomSignal<Mox64f>(iterations * f.down, 2);
    MoxsFIRMRState_64f *a = nullptr, *b = nullptr;
    ASSERT_EQ(moxsFIRMRInitAlloc_64f(&a, taps.data(), f.tapsLen, f.up, f.upPhase, f.down,
                                     f.downPhase, nullptr),
              moxStatusOk);
    ASSERT_EQ(moxsFIRMRInitAlloc_64f(&b, taps.data(), f.tapsLen, f.up, f.upPhase, f.down,
                                     f.downPhase, nullptr),
              moxStatusOk);
    std::vector<Mox64f> y(iterations * f.up), z(x);
    ASSERT_EQ(moxsFIR_64f(x.data(), y.data(), iterations, a), moxStatusOk);
    ASSERT_EQ(moxsFIR_64f_I(z.data(), iterations, b), moxStatusOk);
    z.resize(y.size());
    EXPECT_TRUE(nearPeak(z, y, 1e-15));
    const int history = phaseTaps(f);
    std::vector<Mox64f> lineA(history), lineB(history);
    ASSERT_EQ(moxsFIRGetDlyLine_64f(a, lineA.data()), moxStatusOk);
    ASSERT_EQ(moxsFIRGetDlyLine_64f(b, lineB.data()), moxStatusOk);
    EXPECT_TRUE(sameValues(lineA, lineB));
    moxsFIRFree_64f(a);
    moxsFIRFree_64f(b);
  }
}

// Random factors, phases and taps, and small integers, whose sums are exact in any order: three
// calls, the middle one in place, give exactly the defining sums.
TEST(FirMultiRate32f, RandomFiltersGiveTheDefiningSums) {
  Random random(99);
  for (int c = 0; c < (kEmulated ? 100 : 1000); ++c) {
    Factors f{};
    f.up = 1 + random.below(random.below(2) ? 4 : 12);
    f.down = 1 + random.below(random.below(2) ? 4 : 12);
    f.tapsLen = 1 + random.below(random.below(2) ? 8 : 70);
    f.upPhase = random.below(f.up);
    f.downPhase = random.below(f.down);
    if (f.up == 1 && f.down == 1) continue;
    SCOPED_TRACE(testing::Message() << f);
    const auto small = [](std::vector<Mox32f> v) {
      for (Mox32f& value : v) value = std::floor(value);
      return v;
    };
    const auto taps = small(uniformSignal<Mox32f>(f.tapsLen, -4, 4, c));
    const int n = 1 + random.below(60);
    const auto signal = small(uniformSignal<Mox32f>(3 * n * f.down, -4, 4, c + 1));
    std::vector<Mox32f> x(phaseTaps(f));
    x.insert(x.end(), signal.begin(), signal.end());
    std::vector<ExactComplex> expected;
    std::vector<long double> magnitude;
    definingSums(taps, x, phaseTaps(f), f, 3 * n * f.up, expected, magnitude);
    MoxsFIRMRState_32f* state = nullptr;
    ASSERT_EQ(moxsFIRMRInitAlloc_32f(&state, taps.data(), f.tapsLen, f.up, f.upPhase, f.down,
                                     f.downPhase, nullptr),
              moxStatusOk);
    for (int call = 0; call < 3; ++call) {
      const Mox32f* in = &signal[call * n * f.down];
      const Guarded<Mox32f> src(in, n * f.down, kPlacements[1]), dst(n * f.up);
      const Guarded<Mox32f> both(std::max(n * f.up, n * f.down), kPlacements[1]);
      std::copy(in, in + n * f.down, both.begin());
      const bool inPlace = call == 1;
      ASSERT_EQ(inPlace ? moxsFIR_32f_I(both, n, state) : moxsFIR_32f(src, dst, n, state),
                moxStatusOk);
      for (int i = 0; i < n * f.up; ++i)
        ASSERT_EQ((inPlace ? both : dst)[i], expected[call * n * f.up + i].real()) << i;
    }
    moxsFIRFree_32f(state);
  }
}

// ---- The cycle kernels' groupings, written out product by product ----

enum class Grouping {
  FourLanes,
  FourLanesPairApart,
  TwoLanes,
  OneSum,
  SplitParts,
  EvenOddLanes,
  EvenOddSampleLanes,
  EvenOddPairedLanes,
  LongSinglePair,
  LongSingles,
  LongTriple,
  LongPairSingle,
};

// The products of one output's row positions 0 .. count - 1, grouped over a row of rowLen.
template <class S>
S groupedSum(const std::vector<S>& p, int rowLen, Grouping g) {
  const int count = int(p.size());
  if (g == Grouping::OneSum) {
    S sum = count ? p[0] : S(0);
    for (int k = 1; k < count; ++k) sum += p[k];
    return sum;
  }
  if (g == Grouping::TwoLanes) {
    S l[2] = {p[0], p[1]};
    for (int k = 2; k < count; ++k) l[k % 2] += p[k];
    return l[0] + l[1];
  }
  S l[4] = {};
  const int blocked = rowLen - rowLen % 4;
  for (int k = 0; k < count; ++k)
    l[k < blocked ? k % 4 : k - blocked == 1 ? (g == Grouping::FourLanes ? 1 : 2) : 0] += p[k];
  return (l[0] + l[2]) + (l[1] + l[3]);
}

// Long taps: the products at the groupLen positions of the output's group (zero outside its
// window), lane += ((p0 + p1) + (p2 + p3)) from +0 for each four from the start, then the last
// groupLen mod 4 by the member's rule.
template <class S>
S longTapsSum(const std::vector<S>& p, Grouping g) {
  const int groupLen = int(p.size()), quads = groupLen - groupLen % 4;
  S lane = 0;
  for (int t = 0; t < quads; t += 4) lane += (p[t] + p[t + 1]) + (p[t + 2] + p[t + 3]);
  const S* r = p.data() + quads;
  switch (groupLen - quads) {
    case 3:
      if (g == Grouping::LongSinglePair) {
        lane += r[0];
        lane += r[1] + r[2];
      } else if (g == Grouping::LongSingles) {
        lane += r[0];
        lane += r[1];
        lane += r[2];
      } else if (g == Grouping::LongTriple) {
        lane += (r[0] + r[1]) + r[2];
      } else {
        lane += r[0] + r[1];
        lane += r[2];
      }
      break;
    case 2:
      if (g == Grouping::LongSingles) {
        lane += r[0];
        lane += r[1];
      } else {
        lane += r[0] + r[1];
      }
      break;
    case 1: lane += r[0]; break;
  }
  return lane;
}

// The sums, in the taps' precision, of outputs n = 0 .. 4 up cycles - 1 of a fresh record's
// first call: output n reads inputs m from ceil((n d + downPhase - (L - 1) - upPhase) / u) while
// m u + upPhase <= n d + downPhase, input m with tap h[n d + downPhase - m u - upPhase]; inputs
// before 0 come from the delay line.
template <class Tap, class Data>
std::vector<std::pair<PartOf<Tap>, PartOf<Tap>>> cycleSums(const std::vector<Tap>& h,
                                                           const std::vector<Data>& line,
                                                           const std::vector<Data>& x,
                                                           const Factors& f, Grouping g,
                                                           int cycles) {
  using S = PartOf<Tap>;
  const int len = int(h.size()), rowLen = (len + f.up - 1) / f.up;
  const auto firstInput = [&](int n) {
    return int(std::ceil(double(n * f.down + f.downPhase - (len - 1) - f.upPhase) / f.up));
  };
  std::vector<std::pair<S, S>> y;
  for (int n = 0; n < 4 * f.up * cycles; ++n) {
    const int t = n * f.down + f.downPhase, first = firstInput(n);
    std::vector<S> re, reI, im, imI;  // real taps: re alone
    for (int m = first; m * f.up + f.upPhase <= t; ++m) {
      const Tap tap = h[t - m * f.up - f.upPhase];
      const Data sample = m < 0 ? line[-1 - m] : x[m];
      if constexpr (isComplex<Tap>) {
        re.push_back(S(sample.re) * tap.re);
        reI.push_back(S(sample.im) * -tap.im);
        im.push_back(S(sample.re) * tap.im);
        imI.push_back(S(sample.im) * tap.re);
      } else {
        re.push_back(S(sample) * tap);
      }
    }
    if constexpr (isComplex<Tap>) {
      const int count = int(re.size());
      S lr[4] = {}, li[4] = {};
      if (g == Grouping::SplitParts) {
        for (int k = 0; k < count; ++k)
          lr[0] += re[k], lr[1] += reI[k], li[0] += im[k], li[1] += imI[k];
        y.push_back({lr[0] + lr[1], li[0] + li[1]});
        continue;
      }
      if (g == Grouping::EvenOddLanes) {
        for (int k = 0; k < count; ++k) {
          const int to = k % 2 || (rowLen % 2 && k == rowLen - 1) ? 2 : 0;
          lr[to] += re[k], lr[to + 1] += reI[k];
          li[2 * (k % 2)] += im[k], li[2 * (k % 2) + 1] += imI[k];
        }
      } else {
        // Lanes (xr, xi) of even positions and of odd ones, a pair at a time; Paired adds two
        // pairs together first, the second holding at least one position.
        const auto pairTerms = [&](int k, int lane) -> std::pair<S, S> {
          const auto at = [&](const std::vector<S>& v, int j) { return j < count ? v[j] : S(0); };
          const int j = k + lane / 2;
          return lane % 2 ? std::pair{at(reI, j), at(imI, j)} : std::pair{at(re, j), at(im, j)};
        };
        int k = 0;
        if (g == Grouping::EvenOddPairedLanes)
          for (; k + 2 < count; k += 4)
            for (int lane = 0; lane < 4; ++lane) {
              lr[lane] += pairTerms(k, lane).first + pairTerms(k + 2, lane).first;
              li[lane] += pairTerms(k, lane).second + pairTerms(k + 2, lane).second;
            }
        for (; k < count; k += 2)
          for (int lane = 0; lane < 4; ++lane) {
            lr[lane] += pairTerms(k, lane).first;
            li[lane] += pairTerms(k, lane).second;
          }
      }
      y.push_back({(lr[0] + lr[2]) + (lr[1] + lr[3]), (li[0] + li[2]) + (li[1] + li[3])});
    } else if (g >= Grouping::LongSinglePair) {
      // Output n's group is outputs 4 (n / 4) to 4 (n / 4) + 3, from the first input of the first.
      const int groupLen = (3 * f.down + len + f.up - 1) / f.up;
      const int offset = first - firstInput(n / 4 * 4);
      std::vector<S> inGroup(groupLen, S(0));
      for (size_t k = 0; k < re.size(); ++k) inGroup[offset + k] = re[k];
      y.push_back({longTapsSum(inGroup, g), S(0)});
    } else {
      y.push_back({groupedSum(re, rowLen, g), S(0)});
    }
  }
  return y;
}

// The block exports of the pairs with integer data.
template <class State>
struct ScaledBlocks;
#define MOX_MR_SCALED(State, Block)      \
  template <>                            \
  struct ScaledBlocks<State> {           \
    static constexpr auto block = Block; \
  }
MOX_MR_SCALED(MoxsFIRState32f_16s, moxsFIR32f_16s_Sfs);
MOX_MR_SCALED(MoxsFIRState32fc_16sc, moxsFIR32fc_16sc_Sfs);
MOX_MR_SCALED(MoxsFIRState64f_16s, moxsFIR64f_16s_Sfs);
MOX_MR_SCALED(MoxsFIRState64f_32s, moxsFIR64f_32s_Sfs);
MOX_MR_SCALED(MoxsFIRState64fc_16sc, moxsFIR64fc_16sc_Sfs);
MOX_MR_SCALED(MoxsFIRState64fc_32sc, moxsFIR64fc_32sc_Sfs);
#undef MOX_MR_SCALED

// Integer data: taps whose large ones pair up within each phase (positions 0 and 2, 3 and 5 of
// every eight where the phase has them, for an odd seed one later), B with -B, small ones between,
// over a stream of period 2, so that the large products cancel exactly in every window and each
// grouping leaves its own rounding in the output. The large taps are 2^24 (single) or 2^50 (double)
// times [1, 2), the samples 2^13 to 2^14 in magnitude.
template <class Tap>
std::vector<Tap> pairingTaps(const Factors& f, uint64_t seed) {
  using S = PartOf<Tap>;
  Random random(seed);
  const double large = sizeof(S) == 4 ? 0x1p24 : 0x1p50;
  std::vector<Tap> h(f.tapsLen);
  for (Tap& tap : h)
    for (int part = 0; part < partCount<Tap>; ++part)
      partsOf(&tap)[part] = S(random.between(-16, 16));
  for (int phase = 0; phase < std::min(f.up, f.tapsLen); ++phase) {
    const int count = (f.tapsLen - phase + f.up - 1) / f.up;
    const auto pair = [&](int i, int j) {
      for (int part = 0; part < partCount<Tap>; ++part) {
        const S big = S(large * random.between(1, 2) * (random.below(2) ? 1 : -1));
        partsOf(&h[phase + i * f.up])[part] = big;
        partsOf(&h[phase + j * f.up])[part] = -big;
      }
    };
    const int shift = seed % 2;
    for (int block = 0; block < count; block += 8) {
      if (block + shift + 2 < count)
        pair(block + shift, block + shift + 2);
      else if (block + 2 < count)
        pair(block, block + 2);
      if (block + shift + 5 < count) pair(block + shift + 3, block + shift + 5);
    }
  }
  return h;
}

// Stream samples m = -history .. count - 1 of period 2: a for even m, b for odd m.
template <class Data>
void periodTwoStream(int history, int count, uint64_t seed, std::vector<Data>& line,
                     std::vector<Data>& x) {
  Random random(seed);
  Data ab[2];
  for (Data& v : ab)
    for (int part = 0; part < partCount<Data>; ++part)
      partsOf(&v)[part] =
          PartOf<Data>(((1 << 13) + random.below(1 << 13)) * (random.below(2) ? 1 : -1));
  line.resize(history);
  for (int i = 0; i < history; ++i) line[i] = ab[(i + 1) % 2];  // stream index -1 - i
  x.resize(count);
  for (int m = 0; m < count; ++m) x[m] = ab[m % 2];
}

// The cycle outputs of integer data: the sum times 2^-scaleFactor, rounded to even, saturated.
template <class Part, class S>
Part scaledCycle(S sum, int scaleFactor) {
  const long double v = std::nearbyint(std::ldexp(static_cast<long double>(sum), -scaleFactor));
  return Part(std::clamp<long double>(v, std::numeric_limits<Part>::min(),
                                      std::numeric_limits<Part>::max()));
}

template <class K>
void expectCyclesOf(const Factors& f, Grouping g, int cycles, int seed) {
  using Tap = typename K::Tap;
  using Data = typename K::Data;
  using DataPart = PartOf<Data>;
  constexpr bool kFloatData = std::is_floating_point_v<DataPart>;
  SCOPED_TRACE(testing::Message() << f << ", " << cycles << " cycles, seed " << seed);
  const int history = phaseTaps(f), iterations = 4 * cycles;
  std::vector<Tap> h;
  std::vector<Data> line, x;
  if constexpr (kFloatData) {
    h = cancellingSignal<Tap>(f.tapsLen, f.tapsLen);
    line = cancellingSignal<Data>(history, 5);
    x = cancellingSignal<Data>(iterations * f.down, 6);
  } else {
    h = pairingTaps<Tap>(f, f.tapsLen + 100 * seed);
    periodTwoStream(history, iterations * f.down, 7 + seed, line, x);
  }
  const int scaleFactor = sizeof(DataPart) == 2 ? 8 : 0;
  std::vector<Data> want;
  for (const auto& [re, im] : cycleSums(h, line, x, f, g, cycles)) {
    if constexpr (kFloatData && isComplex<Data>)
      want.push_back({DataPart(re), DataPart(im)});
    else if constexpr (kFloatData)
      want.push_back(Data(re));
    else if constexpr (isComplex<Data>)
      want.push_back(
          {scaledCycle<DataPart>(re, scaleFactor), scaledCycle<DataPart>(im, scaleFactor)});
    else
      want.push_back(scaledCycle<DataPart>(re, scaleFactor));
  }
  for (const Placement placement : kPlacements) {
    SCOPED_TRACE(testing::Message() << placement);
    typename K::State* state = nullptr;
    ASSERT_EQ(K::initAlloc(&state, h.data(), f.tapsLen, f.up, f.upPhase, f.down, f.downPhase,
                           line.data()),
              moxStatusOk);
    const Guarded<Data> src(x, placement);
    Guarded<Data> dst(iterations * f.up, placement);
    if constexpr (kFloatData)
      ASSERT_EQ(Blocks<typename K::State>::block(src, dst, iterations, state), moxStatusOk);
    else
      ASSERT_EQ(ScaledBlocks<typename K::State>::block(src, dst, iterations, state, scaleFactor),
                moxStatusOk);
    EXPECT_TRUE(sameValues(std::vector<Data>(dst.begin(), dst.end()), want));
    EXPECT_EQ(K::release(state), moxStatusOk);
  }
}

// One call of 4 cycles periods from a fresh record, all through the cycle kernel, against the
// model, at every placement of the arrays. Integer data, whose windows repeat, take three sets of
// taps.
template <class K>
void expectCycles(const Factors& f, Grouping g, int cycles = 1) {
  for (int seed = 0; seed < (std::is_floating_point_v<PartOf<typename K::Data>> ? 1 : 3); ++seed)
    expectCyclesOf<K>(f, g, cycles, seed);
}

TEST(FirMultiRateCycles, EachMemberGroupsItsSumsAsStated) {
  using G = Grouping;
  // Decimating rows of 13 and 11; polyphase rows of 6, 8 (a phase of 7) and 5; rows of 2 and 3.
  for (const Factors& f :
       {Factors{13, 1, 0, 5, 2}, Factors{11, 1, 0, 4, 0}, Factors{11, 2, 1, 9, 3},
        Factors{15, 2, 0, 12, 5}, Factors{15, 3, 2, 13, 1}, Factors{3, 1, 0, 2, 1},
        Factors{5, 3, 1, 4, 2}}) {
    const bool shortRows = phaseTaps(f) < 4;
    if (!shortRows) {
      expectCycles<Mr32f>(f, G::FourLanes);
      expectCycles<Mr64f>(f, f.up == 1 ? G::TwoLanes : G::FourLanesPairApart);
      expectCycles<Mr64f32f>(f, f.up == 1 ? G::TwoLanes : G::FourLanes);
    }
    // Integer data: four lanes, 64f taps decimating in two; short rows in one sum in the taps'
    // precision, also for 32f taps.
    expectCycles<Mr32f16s>(f, shortRows ? G::OneSum : G::FourLanes);
    for (const Grouping g : {shortRows ? G::OneSum : f.up == 1 ? G::TwoLanes : G::FourLanes}) {
      expectCycles<Mr64f16s>(f, g);
      expectCycles<Mr64f32s>(f, g);
    }
  }
  // 64f taps on 32f data: rows of 4 to 7 in one sum.
  expectCycles<Mr64f32f>({6, 1, 0, 2, 1}, G::OneSum);
  expectCycles<Mr64f>({3, 1, 0, 2, 1}, G::OneSum);
  // Complex rows of 7, 9 (and 8) and 12 (and 11), and of 4 and 9 without up-sampling.
  for (const Factors& f :
       {Factors{7, 1, 0, 2, 1}, Factors{9, 2, 1, 3, 0}, Factors{12, 3, 0, 2, 1},
        Factors{4, 1, 0, 3, 1}, Factors{9, 1, 0, 4, 3}, Factors{11, 1, 0, 2, 0}}) {
    expectCycles<Mr32fc>(f, G::EvenOddLanes);
    expectCycles<Mr64fc>(f, G::SplitParts);
    expectCycles<Mr64fc32fc>(f, G::SplitParts);
    expectCycles<Mr32fc16sc>(
        f, f.up == 1 && phaseTaps(f) >= 8 ? G::EvenOddPairedLanes : G::EvenOddSampleLanes);
    expectCycles<Mr64fc16sc>(f, G::SplitParts);
    expectCycles<Mr64fc32sc>(f, G::SplitParts);
  }
  // Long taps: groups of 70, 67, 53, 25, 19, 21 and 792 positions, over five cycles (fewer where
  // the record buffers no more), so that cycles go in fours, twos and alone, and those of the
  // last go one at a time through the widened samples of double sums.
  for (const auto& [f, cycles] :
       {std::pair{Factors{64, 1, 0, 2, 0}, 5}, std::pair{Factors{61, 1, 0, 2, 1}, 5},
        std::pair{Factors{100, 2, 1, 2, 1}, 5}, std::pair{Factors{40, 2, 1, 3, 0}, 3},
        std::pair{Factors{13, 1, 0, 2, 0}, 3}, std::pair{Factors{50, 3, 2, 4, 1}, 2},
        std::pair{Factors{600, 1, 0, 64, 3}, 4}}) {
    const int groupLen = (3 * f.down + f.tapsLen + f.up - 1) / f.up;
    expectCycles<Mr32f>(f, G::LongSinglePair, cycles);
    expectCycles<Mr64f>(f, G::LongTriple, cycles);
    expectCycles<Mr64f32f>(f, groupLen >= 32 ? G::LongPairSingle : G::OneSum, cycles);
    expectCycles<Mr32f16s>(f, G::LongSingles, cycles);
    expectCycles<Mr64f16s>(f, G::LongTriple, cycles);
    expectCycles<Mr64f32s>(f, G::LongTriple, cycles);
  }
}

}  // namespace
}  // namespace mox::test
