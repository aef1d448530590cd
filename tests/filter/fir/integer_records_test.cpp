// The records with integer taps on 16-bit data: sizes, the reduction of the taps, access, and
// filtering by blocks, single samples and streams against sums wrapped modulo 2^32 and scaled
// exactly.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "mox/fir.h"
#include "mox/fir_integer.h"
#include "support/allocations.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// The order is fixed by the stream tests, which cast the same number, 0 to 2, to this type and to
// the library's rounding mode. Down takes the floor of every fraction, not only of halves; Even
// and Away differ from each other only when the remainder is half.
enum class Tie { Down, Even, Away };

// The exact value of sum * 2^shift (shift clamped to [-31, 31]), rounded by `tie`, saturated.
Mox16s reference(uint32_t wrapped, int64_t shift, Tie tie = Tie::Even) {
  // The caller passes a 64-bit difference of factors, so the clamp sees its true value. At the
  // upper limit the product is at most 2^31 * 2^31 = 2^62, which fits in int64_t.
  const int s = static_cast<int>(std::clamp<int64_t>(shift, -31, 31));
  // Reads the wrapped sum as a signed 32-bit number: 0xFFFFFFFF is -1.
  const int64_t x = static_cast<int32_t>(wrapped);
  int64_t v;
  if (s >= 0) {
    v = x * (int64_t{1} << s);
  } else {
    const int64_t d = int64_t{1} << -s;
    // Division in C++ cuts toward zero, so negative values are moved down by d - 1 first to get
    // the floor, and rest always ends in [0, d). For x = -5 and d = 2: (-5 - 1) / 2 = -3 and rest
    // = 1. That is a tie: Down keeps -3, Even sees an odd floor and goes up to -2, Away keeps -3
    // because x is negative. For x = 5 the floor is 2, which Down and Even keep and Away raises to
    // 3.
    const int64_t floor = (x >= 0 ? x : x - (d - 1)) / d, rest = x - floor * d;
    const bool up = tie == Tie::Down   ? false
                    : 2 * rest != d    ? 2 * rest > d
                    : tie == Tie::Even ? (floor & 1) != 0
                                       : x >= 0;
    v = floor + up;
  }
  return static_cast<Mox16s>(std::clamp<int64_t>(v, -32768, 32767));
}

// Real or complex samples as (re, im) with im 0 for real data.
struct Wide {
  // Unsigned on purpose: these sums are meant to wrap modulo 2^32, and overflow of signed integers
  // would be undefined.
  uint32_t re = 0, im = 0;
};

// The filter of taps (natural order, integer parts) over the signal x: output i.
template <class Tap, class Sample>
Wide convolution(const std::vector<Tap>& taps, const std::vector<Sample>& x, int i) {
  // The loop ends at the start of x, so a caller that wants older samples in the sum must put them
  // in front of the signal and move i by their number. The tests do so with the reversed delay
  // line.
  Wide sum;
  for (int j = 0; j < int(taps.size()) && j <= i; ++j) {
    if constexpr (isComplex<Sample>) {
      // Converting a negative number to uint32_t adds 2^32, and products and differences stay
      // right modulo 2^32: -1 * 3 becomes 2^32 - 3, which reads back as -3.
      const auto tr = uint32_t(taps[j].re), ti = uint32_t(taps[j].im);
      const auto xr = uint32_t(x[i - j].re), xi = uint32_t(x[i - j].im);
      sum.re += tr * xr - ti * xi;
      sum.im += tr * xi + ti * xr;
    } else {
      sum.re += uint32_t(taps[j]) * uint32_t(x[i - j]);
    }
  }
  return sum;
}

// Applies one shift to both parts and uses the default rule, halves to even, which is the one for
// records that keep a delay line. The streams call reference directly because they choose their
// rule.
template <class Sample>
bool equal(Sample y, Wide sum, int64_t shift) {
  if constexpr (isComplex<Sample>)
    return y.re == reference(sum.re, shift) && y.im == reference(sum.im, shift);
  else
    return y == reference(sum.re, shift);
}

// What a test needs of one record type.
struct Real32 {
  using Tap = Mox32s;
  using Sample = Mox16s;
  using State = MoxsFIRState32s_16s;
  static constexpr auto size = moxsFIRGetStateSize32s_16s;
  static constexpr auto init = moxsFIRInit32s_16s;
  static constexpr auto initAlloc = moxsFIRInitAlloc32s_16s;
  static constexpr auto release = moxsFIRFree32s_16s;
  static constexpr auto getTaps = moxsFIRGetTaps32s_16s;
  static constexpr auto setTaps = moxsFIRSetTaps32s_16s;
  static constexpr auto getLine = moxsFIRGetDlyLine32s_16s;
  static constexpr auto setLine = moxsFIRSetDlyLine32s_16s;
  static constexpr auto one = moxsFIROne32s_16s_Sfs;
  static constexpr auto block = moxsFIR32s_16s_Sfs;
  static constexpr auto blockInPlace = moxsFIR32s_16s_ISfs;
  // Takes taps from the full 32-bit range, so filters built from them usually have their taps
  // reduced. The tests therefore read the stored taps back instead of using these.
  static Tap tap(Random& r) { return Mox32s(r.bits()); }
};
struct Complex32 {
  using Tap = Mox32sc;
  using Sample = Mox16sc;
  using State = MoxsFIRState32sc_16sc;
  static constexpr auto size = moxsFIRGetStateSize32sc_16sc;
  static constexpr auto init = moxsFIRInit32sc_16sc;
  static constexpr auto initAlloc = moxsFIRInitAlloc32sc_16sc;
  static constexpr auto release = moxsFIRFree32sc_16sc;
  static constexpr auto getTaps = moxsFIRGetTaps32sc_16sc;
  static constexpr auto setTaps = moxsFIRSetTaps32sc_16sc;
  static constexpr auto getLine = moxsFIRGetDlyLine32sc_16sc;
  static constexpr auto setLine = moxsFIRSetDlyLine32sc_16sc;
  static constexpr auto one = moxsFIROne32sc_16sc_Sfs;
  static constexpr auto block = moxsFIR32sc_16sc_Sfs;
  static constexpr auto blockInPlace = moxsFIR32sc_16sc_ISfs;
  // The parts come from two separate draws, and braces fix their order from left to right, so a
  // run repeats with the same Random. The shift by 40 leaves at most 24 bits of a 64-bit draw, so
  // the imaginary part is usually much smaller than the real one.
  static Tap tap(Random& r) { return {Mox32s(r.bits()), Mox32s(r.bits() >> 40)}; }
};
// Taps and samples have the same type here, so passing one for the other would compile; the order
// of arguments in the calls is what keeps them apart.
struct Real16 {
  using Tap = Mox16s;
  using Sample = Mox16s;
  using State = MoxsFIRState_16s;
  static constexpr auto size = moxsFIRGetStateSize_16s;
  static constexpr auto init = moxsFIRInit_16s;
  static constexpr auto initAlloc = moxsFIRInitAlloc_16s;
  static constexpr auto release = moxsFIRFree_16s;
  static constexpr auto getTaps = moxsFIRGetTaps_16s;
  static constexpr auto setTaps = moxsFIRSetTaps_16s;
  static constexpr auto getLine = moxsFIRGetDlyLine_16s;
  static constexpr auto setLine = moxsFIRSetDlyLine_16s;
  static constexpr auto one = moxsFIROne_16s_Sfs;
  static constexpr auto block = moxsFIR_16s_Sfs;
  static constexpr auto blockInPlace = moxsFIR_16s_ISfs;
  static Tap tap(Random& r) { return Mox16s(r.bits()); }
};

template <class T>
class IntegerRecord : public ::testing::Test {};
using Types = ::testing::Types<Real32, Complex32, Real16>;
TYPED_TEST_SUITE(IntegerRecord, Types);

// Covers the whole 16-bit range, -32768 included. The type appears only in the result, so callers
// have to name it.
template <class Sample>
Sample sampleOf(Random& random) {
  if constexpr (isComplex<Sample>)
    return {Mox16s(random.bits()), Mox16s(random.bits())};
  else
    return Mox16s(random.bits());
}

// A signal filtered in pieces of many sizes, by blocks out of place and in place and by single
// samples, continues one convolution with the record's stored taps, which wrap the sums.
TYPED_TEST(IntegerRecord, ContinuesTheWrappedConvolution) {
  using P = TypeParam;
  using Sample = typename P::Sample;
  Random random(11);
  // The lengths lie on and around multiples of 8 and 16 and include filters shorter than 8 taps as
  // well as odd ones.
  for (int L : {1, 2, 3, 7, 8, 9, 16, 17, 48, 131}) {
    std::vector<typename P::Tap> taps(L);
    for (auto& t : taps) t = P::tap(random);
    const int tapsFactor = random.below(20) - 10;
    std::vector<Sample> history(L);
    for (auto& s : history) s = sampleOf<Sample>(random);
    int size = 0;
    ASSERT_EQ(P::size(L, &size), moxStatusOk);
    const Guarded<Mox8u> buffer(size);
    typename P::State* state = nullptr;
    // The guarded copies of taps and history are temporaries that die with this statement, so the
    // record must have taken its own copy of both for the later steps to be right.
    ASSERT_EQ(P::init(&state, Guarded(taps), L, tapsFactor, Guarded(history), buffer), moxStatusOk);
    // The reference sees the history (newest first) before the signal.
    std::vector<typename P::Tap> stored(L);
    int factor = 0;
    // Initialization may shift the taps right and raise the factor to match. The wrapped sums
    // depend on the shifted taps, so the reference has to use what the record stored; sums of the
    // caller's taps would wrap and lose bits in other places.
    ASSERT_EQ(P::getTaps(state, stored.data(), &factor), moxStatusOk);
    // With the reversed history in front, input i is x[L + i], and the sums of the first outputs
    // reach back into the history without a special case.
    std::vector<Sample> x(history.rbegin(), history.rend());
    const int start = L;
    const int n = 3 * L + 9000;
    for (int i = 0; i < n; ++i) x.push_back(sampleOf<Sample>(random));
    for (int done = 0, piece = 0; done < n; ++piece) {
      // Every fifth piece asks for 4500 samples, cut to what is left, and the others are short. As
      // the kind of call repeats every four pieces, piece 4 goes through the block function and
      // piece 9 through the in-place one, so both meet a long call as well as short ones.
      const int count = std::min(n - done, piece % 5 == 4 ? 4500 : 1 + random.below(2 * L + 20));
      // A new scale factor for each piece shows that it acts on the outputs only. The line must
      // keep raw inputs, or the next piece would begin from scaled history.
      const int scaleFactor = random.below(40) - 20;
      // A copy of the inputs, because the in-place call overwrites it with outputs. The reference
      // and the later pieces still need the original x.
      const Guarded<Sample> src(x.data() + start + done, count);
      const Guarded<Sample> dst(count);
      switch (piece % 4) {
        case 0: ASSERT_EQ(P::block(src, dst, count, state, scaleFactor), moxStatusOk); break;
        case 1: ASSERT_EQ(P::blockInPlace(src, count, state, scaleFactor), moxStatusOk); break;
        // Remainders 2 and 3 both come here, so half of the pieces go sample by sample.
        default:
          for (int i = 0; i < count; ++i)
            ASSERT_EQ(P::one(src[i], dst + i, state, scaleFactor), moxStatusOk);
      }
      const Sample* y = piece % 4 == 1 ? src.data() : dst.data();
      // The index counts from the start of x, not of the piece, so a line left wrong by an earlier
      // piece shows in the first outputs of this one. The shift is the stored factor minus the
      // scale factor.
      for (int i = 0; i < count; ++i)
        ASSERT_TRUE(
            equal(y[i], convolution(stored, x, start + done + i), int64_t{factor} - scaleFactor))
            << L << " " << piece << " " << i;
      done += count;
    }
    // The line holds the L newest inputs, newest first.
    const Guarded<Sample> line(L);
    ASSERT_EQ(P::getLine(state, line), moxStatusOk);
    // Bytes are compared so that real and complex samples need no separate operators.
    for (int k = 0; k < L; ++k)
      ASSERT_EQ(std::memcmp(&line[k], &x[x.size() - 1 - k], sizeof(Sample)), 0);
    EXPECT_EQ(P::release(state), moxStatusOk);
  }
}

// Filters too long for the work buffer go in place through the delay area.
TYPED_TEST(IntegerRecord, FiltersLongFiltersInPlace) {
  using P = TypeParam;
  using Sample = typename P::Sample;
  if (kEmulated) GTEST_SKIP() << "slow on the emulator";
  Random random(17);
  // The filter is longer than both calls together: 1400 inputs against at least 4100 taps. Most of
  // the line is thus still the initial zeros at the end, and old samples have to survive both
  // calls.
  const int L = isComplex<Sample> ? 4100 : 8300, n = 700;
  std::vector<typename P::Tap> taps(L);
  for (auto& t : taps) t = P::tap(random);
  typename P::State* state = nullptr;
  ASSERT_EQ(P::initAlloc(&state, Guarded(taps), L, 0, nullptr), moxStatusOk);
  std::vector<typename P::Tap> stored(L);
  int factor = 0;
  ASSERT_EQ(P::getTaps(state, stored.data(), &factor), moxStatusOk);
  // The record starts from a null line, so the reference signal begins with L zeros in the place
  // of the history.
  std::vector<Sample> x(L, Sample{});
  for (int i = 0; i < 2 * n; ++i) x.push_back(sampleOf<Sample>(random));
  // The second half is right only if the first call saved its inputs before the outputs replaced
  // them in the same memory.
  for (int half = 0; half < 2; ++half) {
    const Guarded<Sample> srcDst(x.data() + L + half * n, n);
    ASSERT_EQ(P::blockInPlace(srcDst, n, state, 3), moxStatusOk);
    for (int i = 0; i < n; ++i)
      ASSERT_TRUE(equal(srcDst[i], convolution(stored, x, L + half * n + i), factor - 3)) << i;
  }
  EXPECT_EQ(P::release(state), moxStatusOk);
}

TYPED_TEST(IntegerRecord, GivesBackItsLineAndTapsAndChecksItsArguments) {
  using P = TypeParam;
  using Sample = typename P::Sample;
  Random random(3);
  const int L = 5;
  std::vector<typename P::Tap> taps(L);
  for (auto& t : taps) t = P::tap(random);
  typename P::State* state = nullptr;
  ASSERT_EQ(P::initAlloc(&state, Guarded(taps), L, 0, nullptr), moxStatusOk);
  std::vector<Sample> line(L);
  for (auto& s : line) s = sampleOf<Sample>(random);
  ASSERT_EQ(P::setLine(state, Guarded(line)), moxStatusOk);
  const Guarded<Sample> back(L);
  ASSERT_EQ(P::getLine(state, back), moxStatusOk);
  EXPECT_EQ(std::memcmp(back.data(), line.data(), L * sizeof(Sample)), 0);
  // The line holds random samples at this point, so the zeros read back must come from this call
  // and not from the construction.
  ASSERT_EQ(P::setLine(state, nullptr), moxStatusOk);
  ASSERT_EQ(P::getLine(state, back), moxStatusOk);
  const Sample zero{};
  for (int k = 0; k < L; ++k) EXPECT_EQ(std::memcmp(&back[k], &zero, sizeof(Sample)), 0);

  // Replacing the taps keeps the line; the new taps are reduced as the constructor does it.
  std::vector<typename P::Tap> small(L);
  for (int k = 0; k < L; ++k) std::memset(&small[k], 0, sizeof(small[k]));
  // Sets one byte only, which works for all tap types alike; on a little-endian machine the first
  // part becomes 1. Such small taps need no shift, so both the taps and the factor of 3 must come
  // back unchanged.
  std::memset(&small[0], 1, 1);
  ASSERT_EQ(P::setTaps(Guarded(small), state, 3), moxStatusOk);
  std::vector<typename P::Tap> out(L);
  int factor = 0;
  ASSERT_EQ(P::getTaps(state, out.data(), &factor), moxStatusOk);
  EXPECT_EQ(std::memcmp(out.data(), small.data(), L * sizeof(small[0])), 0);
  EXPECT_EQ(factor, 3);

  // Checks: pointers, then lengths; identifiers of other records.
  const Guarded<Sample> dst(4), src(4);
  int size = 0;
  EXPECT_EQ(P::size(1, nullptr), moxStatusNullPointer);
  EXPECT_EQ(P::size(0, &size), moxStatusBadTapsLength);
  // By the size formulas a record takes at least 16 bytes per tap, and 16 * 536870911 is far above
  // what an int can report.
  EXPECT_EQ(P::size(INT_MAX / 4, &size), moxStatusAllocFailed);
  // Holds the address of the live record, so a constructor that wrote to its output before failing
  // would be caught by the comparison below. This differs from the multi-rate constructors, which
  // set the address to null in some failures.
  typename P::State* untouched = state;
  EXPECT_EQ(P::initAlloc(&untouched, Guarded(taps), 0, 0, nullptr), moxStatusBadTapsLength);
  EXPECT_EQ(P::initAlloc(&untouched, nullptr, L, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(P::initAlloc(&untouched, Guarded(taps), INT_MAX / 4, 0, nullptr), moxStatusAllocFailed);
  EXPECT_EQ(P::init(&untouched, Guarded(taps), L, 0, nullptr, nullptr), moxStatusNullPointer);
  EXPECT_EQ(untouched, state);
  EXPECT_EQ(P::block(nullptr, dst, 4, state, 0), moxStatusNullPointer);
  EXPECT_EQ(P::block(src, dst, 0, state, 0), moxStatusBadLength);
  EXPECT_EQ(P::block(src, dst, 4, nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(P::blockInPlace(dst, 0, state, 0), moxStatusBadLength);
  EXPECT_EQ(P::one(Sample{}, nullptr, state, 0), moxStatusNullPointer);
  // None of the refused calls may have written an output, not even those whose only fault was the
  // length or the state.
  EXPECT_TRUE(dst.untouched());
  // A record of another kind: a 32f record is refused by all.
  MoxsFIRState_32f* other = nullptr;
  const Mox32f tap = 1;
  ASSERT_EQ(moxsFIRInitAlloc_32f(&other, &tap, 1, nullptr), moxStatusOk);
  // The cast gets the foreign record past the type system. The expected status shows that each
  // function compares the identifier in the record before it uses the rest, whose layout belongs
  // to another type.
  auto* wrong = reinterpret_cast<typename P::State*>(other);
  EXPECT_EQ(P::block(src, dst, 4, wrong, 0), moxStatusBadStateId);
  EXPECT_EQ(P::blockInPlace(dst, 4, wrong, 0), moxStatusBadStateId);
  EXPECT_EQ(P::one(Sample{}, dst, wrong, 0), moxStatusBadStateId);
  EXPECT_EQ(P::getLine(wrong, dst), moxStatusBadStateId);
  EXPECT_EQ(P::setLine(wrong, nullptr), moxStatusBadStateId);
  EXPECT_EQ(P::getTaps(wrong, out.data(), &factor), moxStatusBadStateId);
  EXPECT_EQ(P::setTaps(out.data(), wrong, 0), moxStatusBadStateId);
  EXPECT_EQ(P::release(wrong), moxStatusBadStateId);
  EXPECT_TRUE(dst.untouched());
  // Works only because the refused release above left the record intact.
  EXPECT_EQ(moxsFIRFree_32f(other), moxStatusOk);
  EXPECT_EQ(P::release(state), moxStatusOk);
}

TEST(IntegerRecordSize, FollowsTheFormulas) {
  // Rounds up to a multiple of 16: 1 becomes 16, 16 stays and 17 becomes 32.
  const auto al16 = [](int x) { return (x + 15) & ~15; };
  for (int L : {1, 2, 5, 16, 17, 64, 100, 1001}) {
    // L + 4 rounded up to a multiple of 8: L = 1 gives 8 and L = 5 gives 16.
    const int R = (L + 11) & ~7;
    int real32 = 0, real32f = 0, complex32 = 0, complex32f = 0, real16 = 0, stream = 0;
    ASSERT_EQ(moxsFIRGetStateSize32s_16s(L, &real32), moxStatusOk);
    ASSERT_EQ(moxsFIRGetStateSize32s_16s32f(L, &real32f), moxStatusOk);
    ASSERT_EQ(moxsFIRGetStateSize32sc_16sc(L, &complex32), moxStatusOk);
    ASSERT_EQ(moxsFIRGetStateSize32sc_16sc32fc(L, &complex32f), moxStatusOk);
    ASSERT_EQ(moxsFIRGetStateSize_16s(L, &real16), moxStatusOk);
    ASSERT_EQ(moxsFIRStreamGetStateSize_16s(L, &stream), moxStatusOk);
    // For L = 1 this is al16(4) + al16(28) + 64 + 16992 = 16 + 32 + 64 + 16992 = 17104, the number
    // checked on its own below.
    EXPECT_EQ(real32, al16(4 * L) + al16(2 * (R + 2 * L + 4)) + 8 * R + 16992);
    EXPECT_EQ(real32f, real32);
    EXPECT_EQ(complex32, al16(12 * L + 16) + 16 * L + al16(8 * L) + 16992);
    EXPECT_EQ(complex32f, complex32);
    EXPECT_EQ(real16, al16(2 * L) + al16(2 * (R + 2 * L + 4)) + 8 * R + 16992);
    // Only lengths 16 and 64 have an extra table. For L = 16 the sum is 32 + 384 + 96 = 512; for
    // 17 it is 48 + 96 = 144, so a longer filter can need a smaller record.
    EXPECT_EQ(stream, al16(2 * L) + (L == 64 ? 1136 : L == 16 ? 384 : 0) + 96);
  }
  int size = 0;
  ASSERT_EQ(moxsFIRGetStateSize32s_16s(1, &size), moxStatusOk);
  EXPECT_EQ(size, 17104);
}

// The stored taps and factor that each rule makes of the caller's taps.
TEST(IntegerRecordTaps, AreReducedByEachRule) {
  struct Integer {
    std::vector<Mox32s> taps;
    int tapsFactor;
    std::vector<Mox32s> stored;
    int factor;
  };
  // The taps are shifted right together until the largest magnitude is at most 32766, and the
  // factor grows by the same count. The shift rounds down: -40001 becomes -20001 and -3 becomes
  // -2. For INT_MIN a shift of 16 leaves 32768, still too large, so 17 is needed; it gives -16384,
  // turns 1 << 17 into 1 and leaves -1 at -1. Magnitudes of 32766 pass as they are, and the factor
  // stays -4.
  const Integer integers[] = {
      {{1, 2, 3}, 0, {1, 2, 3}, 0},
      {{40000, -40001}, 2, {20000, -20001}, 3},
      {{40000, 1}, 0, {20000, 0}, 1},
      {{32767, -3}, 0, {16383, -2}, 1},  // the limit is 32766
      {{32766, -32766}, -4, {32766, -32766}, -4},
      {{INT_MIN, 1 << 17, -1}, 0, {-16384, 1, -1}, 17},
  };
  for (const Integer& c : integers) {
    const int L = int(c.taps.size());
    MoxsFIRState32s_16s* state = nullptr;
    ASSERT_EQ(moxsFIRInitAlloc32s_16s(&state, c.taps.data(), L, c.tapsFactor, nullptr),
              moxStatusOk);
    std::vector<Mox32s> stored(L);
    // No case expects 99, so a call that left the factor unwritten would be noticed.
    int factor = 99;
    ASSERT_EQ(moxsFIRGetTaps32s_16s(state, stored.data(), &factor), moxStatusOk);
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(factor, c.factor);
    // The complex record weighs every part alone.
    std::vector<Mox32sc> complexTaps(L);
    // The imaginary parts repeat the real test and the real parts are half as large, so the
    // imaginary parts set the shift and the factor must match the real record's. The real parts
    // then have to follow by the same count, although they might have fitted with a smaller one.
    for (int k = 0; k < L; ++k) complexTaps[k] = {c.taps[k] >> 1, c.taps[k]};
    MoxsFIRState32sc_16sc* complexState = nullptr;
    ASSERT_EQ(
        moxsFIRInitAlloc32sc_16sc(&complexState, complexTaps.data(), L, c.tapsFactor, nullptr),
        moxStatusOk);
    std::vector<Mox32sc> complexStored(L);
    ASSERT_EQ(moxsFIRGetTaps32sc_16sc(complexState, complexStored.data(), &factor), moxStatusOk);
    EXPECT_EQ(factor, c.factor);
    for (int k = 0; k < L; ++k) {
      EXPECT_EQ(complexStored[k].im, c.stored[k]);
      EXPECT_EQ(complexStored[k].re, (c.taps[k] >> 1) >> (c.factor - c.tapsFactor));
    }
    moxsFIRFree32s_16s(state);
    moxsFIRFree32sc_16sc(complexState);
  }
  // 16-bit taps: halved only for a tap of -32768.
  for (auto [tap, stored, factor] : {std::tuple{Mox16s{3}, Mox16s{1}, 1},
                                     {Mox16s{-3}, Mox16s{-2}, 1},
                                     {Mox16s{32767}, Mox16s{16383}, 1}}) {
    // The second tap is what forces the shift: with it 32767 becomes 16383 and -3 becomes -2,
    // although both would fit unshifted.
    const Mox16s taps[2] = {tap, -32768};
    MoxsFIRState_16s* state = nullptr;
    ASSERT_EQ(moxsFIRInitAlloc_16s(&state, taps, 2, 0, nullptr), moxStatusOk);
    Mox16s out[2];
    int f = 0;
    ASSERT_EQ(moxsFIRGetTaps_16s(state, out, &f), moxStatusOk);
    EXPECT_EQ(out[0], stored);
    EXPECT_EQ(out[1], -16384);
    EXPECT_EQ(f, factor);
    // Without a tap of -32768 nothing is shifted, and 32767 stays, one above the limit for 32-bit
    // taps. The factor becomes the given 5 and does not build on the 1 from the first taps.
    const Mox16s kept[2] = {tap, 32767};
    ASSERT_EQ(moxsFIRSetTaps_16s(kept, state, 5), moxStatusOk);
    ASSERT_EQ(moxsFIRGetTaps_16s(state, out, &f), moxStatusOk);
    EXPECT_EQ(out[0], tap);
    EXPECT_EQ(f, 5);
    moxsFIRFree_16s(state);
  }
  // Floating-point taps: the factor from the largest magnitude, halves away from zero.
  struct Float {
    float largest;
    int factor;
  };
  // The factor is the exponent that brings the largest magnitude to the top of the 16-bit range:
  // 1000 * 2^5 = 32000 gives -5, 40000 / 2 gives 1, 70000 / 4 = 17500 gives 2 and 1e12 / 2^25,
  // about 29802, gives 25. The step lies at 16383.5: that value stays at factor 0, while 16383.4
  // is doubled to 32766.8 and gets -1. A largest value of 0 gives -33.
  for (const Float& c : {Float{32767, 0}, Float{16383.5f, 0}, Float{16383.4f, -1}, Float{1000, -5},
                         Float{40000, 1}, Float{0, -33}, Float{-70000, 2}, Float{1e12f, 25}}) {
    const float taps[3] = {c.largest, 2.5f, -2.5f};
    MoxsFIRState32s_16s* state = nullptr;
    // For a largest value of 0 only one tap is passed; otherwise the 2.5 behind it would be the
    // largest and set the factor.
    ASSERT_EQ(moxsFIRInitAlloc32s_16s32f(&state, taps, c.largest ? 3 : 1, nullptr), moxStatusOk);
    Mox32s stored[3];
    int factor = 99;
    ASSERT_EQ(moxsFIRGetTaps32s_16s(state, stored, &factor), moxStatusOk);
    EXPECT_EQ(factor, c.factor) << c.largest;
    // Only at factor 0 are the two small taps rounded without scaling, so only there do 2.5 and
    // -2.5 show the rule for halves.
    if (c.factor == 0) {
      EXPECT_EQ(stored[1], 3);
      EXPECT_EQ(stored[2], -3);
    }
    moxsFIRFree32s_16s(state);
  }
  const float taps[2] = {0.3f, -0.7f};
  MoxsFIRState32s_16s* state = nullptr;
  ASSERT_EQ(moxsFIRInitAlloc32s_16s32f(&state, taps, 2, nullptr), moxStatusOk);
  float back[2];
  ASSERT_EQ(moxsFIRGetTaps32s_16s32f(state, back), moxStatusOk);
  // The largest magnitude 0.7 allows a scale of 2^15: 0.3 becomes 9830.4 and is stored as 9830,
  // and -0.7 becomes -22937.6 and is stored as -22938. The floating-point getter returns these
  // rounded values scaled back, not the numbers the caller gave.
  EXPECT_EQ(back[0], 9830 * 0x1p-15f);
  EXPECT_EQ(back[1], -22938 * 0x1p-15f);
  // Beyond the exponent limit the taps saturate, and NaN gives 0.
  const float wild[3] = {1e30f, -1e30f, NAN};
  // The factor stops at 33, and 1e30 / 2^33 is still about 1e20, so both large taps are cut. The
  // limits are symmetric: the negative one ends at -32767, not -32768.
  ASSERT_EQ(moxsFIRSetTaps32s_16s32f(wild, state), moxStatusOk);
  Mox32s stored[3];
  int factor = 0;
  ASSERT_EQ(moxsFIRGetTaps32s_16s(state, stored, &factor), moxStatusOk);
  EXPECT_EQ(factor, 33);
  EXPECT_EQ(stored[0], 32767);
  EXPECT_EQ(stored[1], -32767);
  moxsFIRFree32s_16s(state);
  // Complex floating-point taps weigh the parts alone.
  const Mox32fc complexTaps[2] = {{30000, 30000}, {-0.5f, 1}};
  MoxsFIRState32sc_16sc* complexState = nullptr;
  ASSERT_EQ(moxsFIRInitAlloc32sc_16sc32fc(&complexState, complexTaps, 2, nullptr), moxStatusOk);
  Mox32sc complexStored[2];
  ASSERT_EQ(moxsFIRGetTaps32sc_16sc(complexState, complexStored, &factor), moxStatusOk);
  EXPECT_EQ(factor, 0);
  EXPECT_EQ(complexStored[1].re, -1);
  EXPECT_EQ(complexStored[1].im, 1);
  Mox32fc complexBack[2];
  ASSERT_EQ(moxsFIRGetTaps32sc_16sc32fc(complexState, complexBack), moxStatusOk);
  EXPECT_EQ(complexBack[0].re, 30000);
  moxsFIRFree32sc_16sc(complexState);
}

TEST(IntegerRecordOne, ScalesWithTheClampedShift) {
  struct Case {
    Mox32s tap;
    Mox16s x;
    int tapsFactor, scaleFactor;
    Mox16s expected;
  };
  // The shift is the taps factor minus the scale factor. At -1 the values 0.5, 1.5, 2.5 and -2.5
  // become 0, 2, 2 and -2. A shift of 40 is cut to 31, and even a tap of 1 then saturates. Scale
  // factor 128 is cut to -31 and brings -8000 to 0. INT_MAX minus INT_MIN does not fit in 32 bits,
  // so the difference has to be taken in a wider type before it is limited.
  for (const Case& c :
       {Case{1, 1, 0, 1, 0}, Case{3, 1, 0, 1, 2}, Case{5, 1, 0, 1, 2}, Case{-5, 1, 0, 1, -2},
        Case{10000, 1, 0, -2, 32767}, Case{4096, 1, 20, 0, 32767}, Case{1, 1, 0, -40, 32767},
        Case{-8000, 1, 0, 128, 0}, Case{8000, 1, INT_MAX, INT_MIN, 32767}}) {
    MoxsFIRState32s_16s* state = nullptr;
    ASSERT_EQ(moxsFIRInitAlloc32s_16s(&state, &c.tap, 1, c.tapsFactor, nullptr), moxStatusOk);
    Mox16s y = 0;
    ASSERT_EQ(moxsFIROne32s_16s_Sfs(c.x, &y, state, c.scaleFactor), moxStatusOk);
    EXPECT_EQ(y, c.expected) << c.tap << " " << c.tapsFactor << " " << c.scaleFactor;
    moxsFIRFree32s_16s(state);
  }
}

// Streams: the source holds the history before the block; each rounding mode of a right shift.
TEST(IntegerStream, FiltersTheSourceWithItsRoundingMode) {
  Random random(5);
  for (int L : {1, 3, 16, 17, 64}) {
    for (int mode : {0, 1, 2}) {
      std::vector<Mox16s> taps(L);
      for (auto& t : taps) t = Mox16s(random.bits());
      // Forces the shift of the taps by one, so the factor must be the given 2 plus 1 for every
      // length, whatever the random taps are.
      taps[0] = -32768;
      int size = 0;
      ASSERT_EQ(moxsFIRStreamGetStateSize_16s(L, &size), moxStatusOk);
      const Guarded<Mox8u> buffer(size);
      MoxsFIRStreamState_16s* state = nullptr;
      ASSERT_EQ(moxsFIRStreamInit_16s(&state, Guarded(taps), L, 2, MoxRoundMode(mode), buffer),
                moxStatusOk);
      // Has room for the longest filter in the list, 64 taps; a longer length there needs a larger
      // array.
      Mox16s stored[64];
      int factor = 0;
      ASSERT_EQ(moxsFIRGetTaps_16s(state, stored, &factor), moxStatusOk);
      EXPECT_EQ(factor, 3);
      const std::vector<Mox16s> storedTaps(stored, stored + L);
      const int n = 37;
      // The first L - 1 samples serve only as history, so the newest sample of output m is x[m + L
      // - 1]. The source must be that much longer than the output.
      std::vector<Mox16s> x(n + L - 1);
      for (auto& s : x) s = Mox16s(random.bits());
      // The same source goes through one record four times. Each pass must give the same sums,
      // since a stream takes its history from the source and carries nothing from call to call.
      // The shifts are 0, -2, -17 and 5, so exact, rounded and saturated outputs all occur.
      for (int scaleFactor : {3, 5, 20, -2}) {
        const Guarded<Mox16s> src(x), dst(n);
        ASSERT_EQ(moxsFIR_16s_Sfs(src, dst, n, state, scaleFactor), moxStatusOk);
        for (int m = 0; m < n; ++m) {
          const Wide sum = convolution(storedTaps, x, m + L - 1);
          ASSERT_EQ(dst[m], reference(sum.re, 3 - scaleFactor, Tie(mode))) << L << " " << m;
        }
      }
      // A stream has no delay line and its taps cannot be replaced, so these calls refuse it,
      // while the getter of the taps and the release accept it.
      EXPECT_EQ(moxsFIR_16s_ISfs(x.data(), n, state, 0), moxStatusBadStateId);
      EXPECT_EQ(moxsFIRSetTaps_16s(taps.data(), state, 0), moxStatusBadStateId);
      EXPECT_EQ(moxsFIRGetDlyLine_16s(state, x.data()), moxStatusBadStateId);
      EXPECT_EQ(moxsFIRFree_16s(state), moxStatusOk);
    }
  }
  // r = 1 on -5, -3, 3, 5: down, to even, away.
  const Mox16s one = 1;
  const Mox16s src[4] = {-5, -3, 3, 5};
  const Mox16s expected[3][4] = {{-3, -2, 1, 2}, {-2, -2, 2, 2}, {-3, -2, 2, 3}};
  for (int mode : {0, 1, 2}) {
    MoxsFIRStreamState_16s* state = nullptr;
    ASSERT_EQ(moxsFIRStreamInitAlloc_16s(&state, &one, 1, 0, MoxRoundMode(mode)), moxStatusOk);
    Mox16s dst[4];
    ASSERT_EQ(moxsFIR_16s_Sfs(src, dst, 4, state, 1), moxStatusOk);
    EXPECT_TRUE(std::equal(dst, dst + 4, expected[mode])) << mode;
    moxsFIRFree_16s(state);
  }
  MoxsFIRStreamState_16s* state = nullptr;
  Mox8u buffer[256];
  EXPECT_EQ(moxsFIRStreamInit_16s(&state, &one, 1, 0, MoxRoundMode(3), buffer),
            moxStatusBadRoundMode);
  EXPECT_EQ(moxsFIRStreamInitAlloc_16s(&state, &one, 1, 0, MoxRoundMode(-1)),
            moxStatusBadRoundMode);
  // The state was null before both calls and must still be null, so neither may hand out a partly
  // built record.
  EXPECT_EQ(state, nullptr);
}

// 'FI21' records from 32-bit taps, in exactly the reported bytes, with either taps writer.
TEST(IntegerRecord32s, BuildsCompactRecordsThatTheOtherFormsUse) {
  const auto al16 = [](int x) { return (x + 15) & ~15; };
  Random random(8);
  for (int L : {1, 2, 7, 31, 32, 70}) {
    int size = 0;
    ASSERT_EQ(moxsFIRGetStateSize_32s(L, &size), moxStatusOk);
    // The buffers below have just this many bytes, so the formula and the builder have to agree.
    // For L = 1 it is 5 * 16 + 64 + 160 + 33775 = 34079.
    EXPECT_EQ(size, 5 * al16(8 * L) + al16(24 * L + 32) + 160 + 33775);
    std::vector<Mox32s> taps(L), line(L);
    for (auto& t : taps) t = Mox32s(random.bits() >> 50) - 4096;
    for (auto& s : line) s = Mox32s(random.bits() >> 40);
    for (Placement placement : kPlacements) {
      const Guarded<Mox8u> buffer(size, placement);
      MoxsFIRState64f_32s* state = nullptr;
      ASSERT_EQ(moxsFIRInit_32s(&state, Guarded(taps), L, Guarded(line), buffer), moxStatusOk);
      MoxsFIRState64f_32s* allocated = nullptr;
      // Builds a second record from the same taps and line in allocated memory. From here on the
      // two are driven by differently named functions and must stay in step.
      ASSERT_EQ(moxsFIRInitAlloc_32s(&allocated, Guarded(taps), L, Guarded(line)), moxStatusOk);
      std::vector<Mox32s> back(L);
      ASSERT_EQ(moxsFIRGetTaps_32s(state, back.data()), moxStatusOk);
      EXPECT_EQ(back, taps);
      // Reads the line with the getter of the 64f form, although the record was built by the 32s
      // form; the taps of the other record were read with the 32s getter.
      ASSERT_EQ(moxsFIRGetDlyLine64f_32s(allocated, back.data()), moxStatusOk);
      EXPECT_EQ(back, line);
      // Both taps writers, then steps against the exact sums.
      std::vector<Mox64f> wide(L);
      // Small whole numbers, so both taps writers can store the same values without rounding.
      for (auto& t : wide) t = double(Mox32s(random.bits() >> 52) - 2048);
      ASSERT_EQ(moxsFIRSetTaps64f_32s(Guarded(wide), state), moxStatusOk);
      std::vector<Mox32s> narrow(L);
      for (int k = 0; k < L; ++k) narrow[k] = Mox32s(wide[k]);
      ASSERT_EQ(moxsFIRSetTaps_32s(Guarded(narrow), allocated), moxStatusOk);
      std::vector<Mox32s> x(line.rbegin(), line.rend());
      for (int i = 0; i < 2 * L + 3; ++i) {
        const Mox32s input = Mox32s(random.bits() >> 44);
        x.push_back(input);
        // Taps of at most 2048 in magnitude, samples of at most 24 bits and 70 taps keep the sums
        // below 2^42. A double holds such sums exactly, which is why the outputs are compared with
        // no tolerance after the clamp.
        int64_t sum = 0;
        for (int k = 0; k < L; ++k) sum += int64_t{narrow[k]} * x[x.size() - 1 - k];
        Mox32s y = 0, z = 0;
        ASSERT_EQ(moxsFIROne_32s_Sfs(input, &y, state, 0), moxStatusOk);
        ASSERT_EQ(moxsFIROne64f_32s_Sfs(input, &z, allocated, 0), moxStatusOk);
        ASSERT_EQ(y, std::clamp<int64_t>(sum, INT_MIN, INT_MAX)) << L << " " << i;
        ASSERT_EQ(z, y);
      }
      EXPECT_EQ(moxsFIRFree_32s(state), moxStatusOk);
      EXPECT_EQ(moxsFIRFree64f_32s(allocated), moxStatusOk);
    }
  }
  // Taps beyond 32 bits saturate, NaN gives 0, the rest truncates.
  MoxsFIRState64f_32s* state = nullptr;
  const Mox32s one = 1;
  ASSERT_EQ(moxsFIRInitAlloc_32s(&state, &one, 1, nullptr), moxStatusOk);
  EXPECT_EQ(moxsFIRGetTaps_32s(state, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsFIRSetTaps_32s(nullptr, state), moxStatusNullPointer);
  moxsFIRFree_32s(state);
  // The conversion to 32 bits happens where the taps are read as integers: -2.7 gives -2, cut
  // toward zero rather than rounded to -3.
  const Mox64f wild[4] = {1e12, -1e12, NAN, -2.7};
  ASSERT_EQ(moxsFIRInitAlloc64f_32s(&state, wild, 4, nullptr), moxStatusOk);
  Mox32s back[4];
  ASSERT_EQ(moxsFIRGetTaps_32s(state, back), moxStatusOk);
  EXPECT_EQ(back[0], INT_MAX);
  EXPECT_EQ(back[1], INT_MIN);
  EXPECT_EQ(back[2], 0);
  EXPECT_EQ(back[3], -2);
  moxsFIRFree_32s(state);
  MoxsFIRState_32f* other = nullptr;
  const Mox32f tap = 1;
  ASSERT_EQ(moxsFIRInitAlloc_32f(&other, &tap, 1, nullptr), moxStatusOk);
  EXPECT_EQ(moxsFIRFree_32s(reinterpret_cast<MoxsFIRState64f_32s*>(other)), moxStatusBadStateId);
  moxsFIRFree_32f(other);
}

// ---- Multi-rate records ----

struct Shape {
  // Phases are counted from 0 and stay below their factor; the constructors refuse a phase equal
  // to its factor or below zero.
  int up, down, upPhase, downPhase, tapsLen;
};
// Around the periods, taps shorter than the up factor, and phases.
constexpr Shape kShapes[] = {{1, 1, 0, 0, 5}, {2, 3, 0, 0, 5},  {3, 2, 1, 0, 5},
                             {3, 2, 1, 1, 7}, {8, 1, 0, 0, 9},  {1, 4, 0, 3, 32},
                             {5, 2, 4, 1, 3}, {2, 5, 1, 4, 64}, {7, 3, 6, 2, 40}};

// Output m of the up-sampled, filtered and down-sampled signal: x[n] sits at position
// n up + upPhase, and x holds the P history samples first (x[P + n] is input n).
template <class Tap, class Sample>
Wide multiRateOutput(const std::vector<Tap>& taps, const std::vector<Sample>& x, int P,
                     const Shape& s, int64_t m) {
  Wide sum;
  // The output position is on the up-sampled time axis. Take up 3, down 2, upPhase 1 and downPhase
  // 0: output 1 lies at position 2. Tap 0 meets g = 1, where no sample sits, and tap 1 meets g =
  // 0, which is input 0. Tap 4 meets g = -3, one sample back, which is the newest of the history
  // at x[P - 1].
  const int64_t position = m * s.down + s.downPhase;
  for (int i = 0; i < s.tapsLen; ++i) {
    const int64_t g = position - i - s.upPhase;
    // The remainder of a negative g is zero or negative, so the test against zero holds on both
    // sides of the start, and the division after it has no fraction to cut.
    if (g % s.up != 0) continue;
    const int64_t n = g / s.up + P;
    if (n < 0) continue;
    if constexpr (isComplex<Sample>) {
      const auto tr = uint32_t(taps[i].re), ti = uint32_t(taps[i].im);
      const auto xr = uint32_t(x[n].re), xi = uint32_t(x[n].im);
      sum.re += tr * xr - ti * xi;
      sum.im += tr * xi + ti * xr;
    } else {
      sum.re += uint32_t(taps[i]) * uint32_t(x[n]);
    }
  }
  return sum;
}

// The derived types hide only the functions that need the two factors and phases. Everything else
// comes from the single-rate type, so the same block, line, taps and release functions must
// recognise both kinds of record.
struct Real32MR : Real32 {
  static constexpr auto size = moxsFIRMRGetStateSize32s_16s;
  static constexpr auto init = moxsFIRMRInit32s_16s;
  static constexpr auto initAlloc = moxsFIRMRInitAlloc32s_16s;
};
struct Complex32MR : Complex32 {
  static constexpr auto size = moxsFIRMRGetStateSize32sc_16sc;
  static constexpr auto init = moxsFIRMRInit32sc_16sc;
  static constexpr auto initAlloc = moxsFIRMRInitAlloc32sc_16sc;
};
struct Real16MR : Real16 {
  static constexpr auto size = moxsFIRMRGetStateSize_16s;
  static constexpr auto init = moxsFIRMRInit_16s;
  static constexpr auto initAlloc = moxsFIRMRInitAlloc_16s;
};

template <class T>
class IntegerMultiRate : public ::testing::Test {};
using MultiRateTypes = ::testing::Types<Real32MR, Complex32MR, Real16MR>;
TYPED_TEST_SUITE(IntegerMultiRate, MultiRateTypes);

// Calls of many sizes, in place and not, continue one multi-rate filter of the stored taps.
TYPED_TEST(IntegerMultiRate, ContinuesTheWrappedFilter) {
  using P = TypeParam;
  using Sample = typename P::Sample;
  Random random(21);
  for (const Shape& s : kShapes) {
    // The line holds input samples, not up-sampled positions, so its length is the tap count
    // divided by the up factor and rounded up: 5 taps at up 2 need 3 samples.
    const int L = s.tapsLen, history = (L + s.up - 1) / s.up;
    std::vector<typename P::Tap> taps(L);
    for (auto& t : taps) t = P::tap(random);
    std::vector<Sample> line(history);
    for (auto& x : line) x = sampleOf<Sample>(random);
    int size = 0;
    ASSERT_EQ(P::size(L, s.up, s.down, &size), moxStatusOk);
    const Guarded<Mox8u> buffer(size);
    typename P::State* state = nullptr;
    const int tapsFactor = random.below(10) - 5;
    ASSERT_EQ(P::init(&state, Guarded(taps), L, tapsFactor, s.up, s.upPhase, s.down, s.downPhase,
                      Guarded(line), buffer),
              moxStatusOk);
    std::vector<typename P::Tap> stored(L);
    int factor = 0;
    ASSERT_EQ(P::getTaps(state, stored.data(), &factor), moxStatusOk);
    std::vector<Sample> x(line.rbegin(), line.rend());
    // Counts outputs over all pieces, because the reference places each output by its number since
    // the start. Counting from 0 in every piece would fit only the first.
    int64_t outputs = 0;
    for (int piece = 0; piece < 12; ++piece) {
      const int numIters = piece % 3 == 2 ? 40 + random.below(30) : 1 + random.below(4);
      // One iteration reads as many samples as the down factor and writes as many as the up
      // factor, so after whole iterations the phases are back where they began.
      const int inputs = numIters * s.down, count = numIters * s.up;
      for (int i = 0; i < inputs; ++i) x.push_back(sampleOf<Sample>(random));
      // Taken after the samples are appended, since push_back may move the vector's memory.
      const Sample* in = x.data() + x.size() - inputs;
      const int scaleFactor = random.below(20) - 10;
      const Guarded<Sample> src(in, inputs), dst(count);
      const bool inPlace = piece % 2;
      // In place, one buffer holds both signals and must be as long as the longer one: four
      // iterations at 3:2 read 8 samples and write 12. Inputs not yet read could then lie under
      // the outputs.
      std::vector<Sample> both(std::max(inputs, count));
      std::copy(in, in + inputs, both.begin());
      const Guarded<Sample> srcDst(both);
      if (inPlace)
        ASSERT_EQ(P::blockInPlace(srcDst, numIters, state, scaleFactor), moxStatusOk);
      else
        ASSERT_EQ(P::block(src, dst, numIters, state, scaleFactor), moxStatusOk);
      for (int o = 0; o < count; ++o) {
        const Sample y = (inPlace ? srcDst : dst)[o];
        ASSERT_TRUE(equal(y, multiRateOutput(stored, x, history, s, outputs + o),
                          int64_t{factor} - scaleFactor))
            << s.up << ":" << s.down << " L " << L << " piece " << piece << " output " << o;
      }
      outputs += count;
    }
    const Guarded<Sample> newest(history);
    ASSERT_EQ(P::getLine(state, newest), moxStatusOk);
    for (int k = 0; k < history; ++k)
      ASSERT_EQ(std::memcmp(&newest[k], &x[x.size() - 1 - k], sizeof(Sample)), 0);
    // A single step cannot carry out a change of rate, so multi-rate records are refused there,
    // although the record type passes the compiler.
    EXPECT_EQ(P::one(Sample{}, newest, state, 0), moxStatusBadStateId);
    // New taps keep the line, and fit the record that the size of integer taps holds.
    ASSERT_EQ(P::setTaps(Guarded(taps), state, tapsFactor), moxStatusOk);
    ASSERT_EQ(P::getLine(state, newest), moxStatusOk);
    ASSERT_EQ(std::memcmp(&newest[0], &x.back(), sizeof(Sample)), 0);
    // The branch has to be chosen at compile time, since each writer of floating-point taps
    // accepts only its own record type. 0.25 is stored as 16384 with factor -16, and 16384 * 2^-16
    // is 0.25 again; -0.5 is stored as -16384 with factor -15.
    if constexpr (std::is_same_v<P, Real32MR>) {
      std::vector<float> floats(L, 0.25f);
      ASSERT_EQ(moxsFIRSetTaps32s_16s32f(Guarded(floats), state), moxStatusOk);
      ASSERT_EQ(moxsFIRGetTaps32s_16s(state, stored.data(), &factor), moxStatusOk);
      EXPECT_EQ(factor, -16);
      EXPECT_EQ(stored[0], 32768 >> 1);
    } else if constexpr (std::is_same_v<P, Complex32MR>) {
      std::vector<Mox32fc> floats(L, {0.25f, -0.5f});
      ASSERT_EQ(moxsFIRSetTaps32sc_16sc32fc(Guarded(floats), state), moxStatusOk);
      ASSERT_EQ(moxsFIRGetTaps32sc_16sc(state, stored.data(), &factor), moxStatusOk);
      EXPECT_EQ(factor, -15);
      EXPECT_EQ(stored[0].im, -32768 >> 1);
    }
    EXPECT_EQ(P::release(state), moxStatusOk);
  }
}

TYPED_TEST(IntegerMultiRate, ChecksItsArgumentsInOrder) {
  using P = TypeParam;
  using Sample = typename P::Sample;
  std::vector<typename P::Tap> taps(5);
  const Guarded<typename P::Tap> g(taps);
  int size = 0;
  EXPECT_EQ(P::size(5, 1, 1, nullptr), moxStatusNullPointer);
  // Both the length and the up factor are wrong, and the length must be the one reported.
  EXPECT_EQ(P::size(0, 0, 1, &size), moxStatusBadTapsLength);
  EXPECT_EQ(P::size(5, 0, 1, &size), moxStatusBadMRFactor);
  EXPECT_EQ(P::size(5, 1, 0, &size), moxStatusBadMRFactor);
  EXPECT_EQ(P::size(INT_MAX / 2, 1, 1, &size), moxStatusAllocFailed);
  typename P::State* state = nullptr;
  EXPECT_EQ(P::initAlloc(&state, nullptr, 5, 0, 1, 0, 1, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(P::initAlloc(&state, g, 0, 0, 0, 0, 1, 0, nullptr), moxStatusBadTapsLength);
  EXPECT_EQ(P::initAlloc(&state, g, 5, 0, 0, 0, 1, 0, nullptr), moxStatusBadMRFactor);
  // A phase equal to its factor is the first value out of range. The next call covers the other
  // end with a down phase of -1.
  EXPECT_EQ(P::initAlloc(&state, g, 5, 0, 2, 2, 1, 0, nullptr), moxStatusBadMRPhase);
  EXPECT_EQ(P::initAlloc(&state, g, 5, 0, 2, 0, 3, -1, nullptr), moxStatusBadMRPhase);
  // A construction that fails for its size leaves a null address.
  alignas(64) static unsigned char elsewhere[64];
  // A non-null start value is needed to tell whether the failing call wrote null or left the
  // pointer as it was.
  state = reinterpret_cast<typename P::State*>(elsewhere);
  EXPECT_EQ(P::initAlloc(&state, g, 5, 0, 1 << 16, 0, 1 << 14, 0, nullptr), moxStatusAllocFailed);
  EXPECT_EQ(state, nullptr);
  state = reinterpret_cast<typename P::State*>(elsewhere);
  // Only 64 bytes are there, so the call must refuse before it builds anything in them.
  std::vector<Mox8u> memory(64);
  EXPECT_EQ(P::init(&state, g, 5, 0, 1 << 16, 0, 1 << 14, 0, nullptr, memory.data()),
            moxStatusAllocFailed);
  EXPECT_EQ(state, nullptr);
  EXPECT_EQ(P::init(&state, g, 5, 0, 1, 0, 1, 0, nullptr, nullptr), moxStatusNullPointer);
  EXPECT_EQ(state, nullptr);
  ASSERT_EQ(P::initAlloc(&state, g, 5, 0, 2, 1, 3, 2, nullptr), moxStatusOk);
  const Guarded<Sample> src(6), dst(4);
  EXPECT_EQ(P::block(src, dst, 0, state, 0), moxStatusBadLength);
  // The iteration count alone fits in an int, but three inputs per iteration do not. The product
  // has to be refused before it is used as a length.
  EXPECT_EQ(P::block(src, dst, INT_MAX / 2, state, 0), moxStatusBadLength);
  EXPECT_EQ(P::blockInPlace(dst, INT_MAX / 2, state, 0), moxStatusBadLength);
  EXPECT_TRUE(dst.untouched());
  {
    // The in-place call needs temporary memory and must report when it gets none, with the samples
    // as they were. The braces end the watch before the record is released.
    AllocationWatch failing(0);
    EXPECT_EQ(P::blockInPlace(dst, 2, state, 0), moxStatusAllocFailed);
  }
  EXPECT_TRUE(dst.untouched());
  EXPECT_EQ(P::release(state), moxStatusOk);
}

TEST(IntegerMultiRateSize, FollowsTheFormulas) {
  const auto al16 = [](int64_t x) { return (x + 15) & ~int64_t{15}; };
  for (const Shape& s : kShapes) {
    const int64_t L = s.tapsLen, U = s.up, N = s.down, P = (L + U - 1) / U;
    // D ends as the smallest multiple of the up factor that is not below 3N + L.
    int64_t D = 3 * N + L;
    while (D % U) ++D;
    // The smallest multiple of 4N that is greater than P: for N = 1, P = 5 gives 8, and P = 4
    // gives 8 as well.
    const int64_t X = 4 * N * ((P + 4 * N) / (4 * N));
    // The two differ in how P is rounded up, to a multiple of 4 for real taps and of 2 for complex
    // ones.
    const int64_t M11 = std::max(D, U * ((P + 3) & ~3)), M12 = std::max(D, U * ((P + 1) & ~1));
    int real32 = 0, real32f = 0, complex32 = 0, complex32f = 0, real16 = 0, stream = 0;
    ASSERT_EQ(moxsFIRMRGetStateSize32s_16s(s.tapsLen, s.up, s.down, &real32), moxStatusOk);
    ASSERT_EQ(moxsFIRMRGetStateSize32s_16s32f(s.tapsLen, s.up, s.down, &real32f), moxStatusOk);
    ASSERT_EQ(moxsFIRMRGetStateSize32sc_16sc(s.tapsLen, s.up, s.down, &complex32), moxStatusOk);
    ASSERT_EQ(moxsFIRMRGetStateSize32sc_16sc32fc(s.tapsLen, s.up, s.down, &complex32f),
              moxStatusOk);
    ASSERT_EQ(moxsFIRMRGetStateSize_16s(s.tapsLen, s.up, s.down, &real16), moxStatusOk);
    ASSERT_EQ(moxsFIRMRStreamGetStateSize_16s(s.tapsLen, s.up, s.down, &stream), moxStatusOk);
    // For the first shape, 1:1 with 5 taps, D, X and M11 are all 8 and P is 5, so the sum is 32 +
    // 32 + 256 + 64 + 32 + 96 = 512. The floating-point form then adds 4 * 5 + 16 and gives 548,
    // unlike the single-rate records, whose two sizes are equal.
    const int64_t expected32 =
        al16(4 * L) + (16 * U + 16) + 32 * M11 + al16(8 * M11) + al16(2 * (P + X) + 4) + 96;
    EXPECT_EQ(real32, expected32);
    EXPECT_EQ(real32f, expected32 + 4 * L + 16);
    const int64_t expectedC = al16(8 * L) + (16 * U + 16) + 64 * M12 + al16(4 * (P + X) + 8) + 96;
    EXPECT_EQ(complex32, expectedC);
    EXPECT_EQ(complex32f, expectedC + 8 * L + 16);
    // The 16-bit record also counts 4 bytes per tap, twice the size of its taps, but uses D where
    // the 32-bit record uses M11.
    EXPECT_EQ(real16,
              al16(4 * L) + (16 * U + 16) + 32 * D + al16(8 * D) + al16(2 * (P + X) + 4) + 96);
    int64_t T = al16(8 * D);
    // One shape in the list, 2:5 with 64 taps, has a larger table. There D is 80, so the general
    // rule would give only 640.
    if (U == 2 && N == 5 && L == 64) T = std::max<int64_t>(T, 1312);
    EXPECT_EQ(stream, al16(2 * L) + (16 * U + 16) + 32 * D + al16(2 * (P + X) + 4) + T + 96);
  }
}

// Multi-rate streams: the source holds every sample that the windows reach, from position
// upPhase on, and output o is the filter at position downPhase + o down + tapsLen - 1.
TEST(IntegerMultiRateStream, FiltersTheSource) {
  Random random(13);
  for (const Shape& s : kShapes) {
    for (int mode : {0, 1, 2}) {
      const int L = s.tapsLen;
      std::vector<Mox16s> taps(L);
      for (auto& t : taps) t = Mox16s(random.bits());
      MoxsFIRMRStreamState_16s* state = nullptr;
      int size = 0;
      ASSERT_EQ(moxsFIRMRStreamGetStateSize_16s(L, s.up, s.down, &size), moxStatusOk);
      const Guarded<Mox8u> buffer(size);
      ASSERT_EQ(moxsFIRMRStreamInit_16s(&state, Guarded(taps), L, 1, s.up, s.upPhase, s.down,
                                        s.downPhase, MoxRoundMode(mode), buffer),
                moxStatusOk);
      const int numIters = 9, outputs = numIters * s.up;
      // The highest position that a window reaches, counted from the first sample. For 3:2 with
      // upPhase 1 and 5 taps there are 27 outputs, so last is 52 + 4 - 1 = 55 and the source needs
      // 55 / 3 + 1 = 19 samples. One sample is kept when no window reaches the source.
      const int64_t last = (s.downPhase + int64_t{s.down} * (outputs - 1) + L - 1 - s.upPhase);
      const int count = last < 0 ? 1 : int(last / s.up) + 1;
      std::vector<Mox16s> x(count);
      for (auto& v : x) v = Mox16s(random.bits());
      const Guarded<Mox16s> src(x), dst(outputs);
      const int scaleFactor = 4;
      ASSERT_EQ(moxsFIR_16s_Sfs(src, dst, numIters, state, scaleFactor), moxStatusOk);
      for (int o = 0; o < outputs; ++o) {
        uint32_t sum = 0;
        for (int j = 0; j < L; ++j) {
          // Here j runs from the oldest position of the window, so the taps are read backwards and
          // tap 0 meets the newest sample. Positions before the first sample count as zero,
          // because a stream has no history of its own.
          const int64_t g = s.downPhase + int64_t{s.down} * o + j - s.upPhase;
          if (g >= 0 && g % s.up == 0) sum += uint32_t(taps[L - 1 - j] * x[g / s.up]);
        }
        ASSERT_EQ(dst[o], reference(sum, 1 - scaleFactor, Tie(mode))) << o;
      }
      EXPECT_EQ(moxsFIR_16s_ISfs(dst, 1, state, 0), moxStatusBadStateId);
      EXPECT_EQ(moxsFIRFree_16s(state), moxStatusOk);
    }
  }
  MoxsFIRMRStreamState_16s* state = nullptr;
  const Mox16s one = 1;
  // Phase and rounding mode are both wrong, and the phase is reported. With a valid phase the next
  // call gets as far as the mode.
  EXPECT_EQ(moxsFIRMRStreamInitAlloc_16s(&state, &one, 1, 0, 2, 2, 1, 0, MoxRoundMode(7)),
            moxStatusBadMRPhase);
  EXPECT_EQ(moxsFIRMRStreamInitAlloc_16s(&state, &one, 1, 0, 2, 1, 1, 0, MoxRoundMode(7)),
            moxStatusBadRoundMode);
  EXPECT_EQ(state, nullptr);
}

// Floating-point taps: the exponent stops at 32, and then the rule of 32-bit taps applies.
TEST(IntegerMultiRateTaps, ReduceFloatingPointTapsTwice) {
  // The first step scales as for single-rate records, and the second shifts by one if a stored tap
  // is above 32766. So 32767 becomes 16383 with factor 1. 16383.4 is first doubled to 32767 with
  // factor -1 and then halved back to 16383 with factor 0. 1000 stops after the first step at
  // 32000.
  for (auto [largest, factor, stored] : {std::tuple{32767.0f, 1, 16383},
                                         {0.0f, -32, 0},
                                         {1000.0f, -5, 32000},
                                         {16383.4f, 0, 16383}}) {
    const float taps[2] = {largest, 0};
    MoxsFIRMRState32s_16s* state = nullptr;
    ASSERT_EQ(moxsFIRMRInitAlloc32s_16s32f(&state, taps, 2, 2, 0, 1, 0, nullptr), moxStatusOk);
    Mox32s back[2];
    int f = 0;
    ASSERT_EQ(moxsFIRGetTaps32s_16s(state, back, &f), moxStatusOk);
    EXPECT_EQ(f, factor) << largest;
    EXPECT_EQ(back[0], stored) << largest;
    moxsFIRFree32s_16s(state);
  }
  // The floating-point forms test the lengths and factors before the taps.
  MoxsFIRMRState32s_16s* state = nullptr;
  // The taps are null too, yet the length is what must be reported. In the next call even the
  // address for the state is null, and the up factor of 0 comes first.
  EXPECT_EQ(moxsFIRMRInitAlloc32s_16s32f(&state, nullptr, 0, 1, 0, 1, 0, nullptr),
            moxStatusBadTapsLength);
  EXPECT_EQ(moxsFIRMRInitAlloc32sc_16sc32fc(nullptr, nullptr, 3, 0, 0, 1, 0, nullptr),
            moxStatusBadMRFactor);
}

TEST(IntegerRecordAllocation, FailsCleanly) {
  const Mox16s taps[3] = {1, 2, 3};
  // The record is released only when the construction succeeded. On failure there is nothing for
  // the caller to free, and the status goes back to the helper for its check.
  expectAllocationFailuresHandled([&] {
    MoxsFIRState_16s* state = nullptr;
    const MoxStatus status = moxsFIRInitAlloc_16s(&state, taps, 3, 0, nullptr);
    if (status == moxStatusOk) moxsFIRFree_16s(state);
    return status;
  });
}

}  // namespace
}  // namespace mox::test
