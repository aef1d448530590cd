// The multi-rate FIR records: their sizes, blocks against the defining sums, taps and delay lines,
// and the arguments they refuse.
#include "filter/fir/multi_rate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace mox::test::fir_multi_rate {
namespace {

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

}  // namespace
}  // namespace mox::test::fir_multi_rate
