/*
 * Checks the multi-rate FIR functions that take taps, factors and delay line with every call,
 * rather than a prepared record. A Family names the types, the order of summation and the two
 * exports of one variant, and the typed tests run over the list of families. The expected values
 * come from reference, which collects the products of each output, adds them through orderedSum in
 * the family's order and converts the result with outputPart. Because the order of additions is
 * modelled too, outputs are compared with sameValues and no tolerance is given. Further tests
 * cover signals cut into several calls, refused arguments, long up-sampled axes and extreme scale
 * factors.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "mox/multirate.h"
#include "support/allocations.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// A sum order: stages of {terms, groups}, then singles; where `singlyBelow16`, fewer than 16 terms
// are all added singly.
struct Stage {
  // A stage takes whole blocks of this many terms, spread over `groups` sets of lanes; 0 terms
  // means that there is no such stage.
  int terms = 0, groups = 1;
};
// All members are public and of plain types, which lets an Order be a template argument of Family.
struct Order {
  bool singlyBelow16 = false;
  Stage first, second;
};

// Selects both the argument list of the exports and the last conversion: a plain cast for Rounded,
// a scaled sum rounded away from zero for Scaled, and a 32-bit modular sum shifted with ties to
// even for IntegerTaps.
enum class Kind { Rounded, Scaled, IntegerTaps };

// Where HasDirect is set, outputs from time max(up, tapsLen) on are summed in DirectOrder and the
// earlier ones in WalkOrder; otherwise WalkOrder holds for the whole call and DirectOrder is left
// empty.
template <class TapType, class SampleType, class SumType, int LanesCount, Order WalkOrder,
          Order DirectOrder, bool HasDirect, Kind KindOf, auto Function, auto InPlace>
struct Family {
  using Tap = TapType;
  using Sample = SampleType;
  using Sum = SumType;  // a part of the sum
  using Product = std::conditional_t<isFloat<PartOf<Tap>>, PartOf<Tap>, uint32_t>;
  // The number of sums kept side by side within one group.
  static constexpr int kLanes = LanesCount;
  static constexpr Order kWalk = WalkOrder, kDirect = DirectOrder;
  static constexpr bool kHasDirect = HasDirect;
  static constexpr Kind kKind = KindOf;

  struct Args {
    // The two factors come last with defaults, so a braced list can stop after downPhase. Rounded
    // families pass on neither, and Scaled ones only scaleFactor.
    int numIters, tapsLen, up, upPhase, down, downPhase, scaleFactor = 0, tapsFactor = 0;
  };
  // src holds numIters * down samples and dst receives numIters * up. line holds the ceiling of
  // tapsLen / up past samples, newest first, and is updated by the call.
  static MoxStatus run(const Sample* src, Sample* dst, const Tap* taps, Sample* line, Args a) {
    // The three forms take 10, 11 and 12 arguments, so the branches that do not apply must be
    // discarded at compile time.
    if constexpr (KindOf == Kind::Rounded)
      return Function(src, dst, a.numIters, taps, a.tapsLen, a.up, a.upPhase, a.down, a.downPhase,
                      line);
    else if constexpr (KindOf == Kind::Scaled)
      return Function(src, dst, a.numIters, taps, a.tapsLen, a.up, a.upPhase, a.down, a.downPhase,
                      line, a.scaleFactor);
    else
      return Function(src, dst, a.numIters, taps, a.tapsLen, a.tapsFactor, a.up, a.upPhase, a.down,
                      a.downPhase, line, a.scaleFactor);
  }
  // srcDst needs room for the larger of the input and output counts.
  static MoxStatus runInPlace(Sample* srcDst, const Tap* taps, Sample* line, Args a) {
    if constexpr (KindOf == Kind::Rounded)
      return InPlace(srcDst, a.numIters, taps, a.tapsLen, a.up, a.upPhase, a.down, a.downPhase,
                     line);
    else if constexpr (KindOf == Kind::Scaled)
      return InPlace(srcDst, a.numIters, taps, a.tapsLen, a.up, a.upPhase, a.down, a.downPhase,
                     line, a.scaleFactor);
    else
      return InPlace(srcDst, a.numIters, taps, a.tapsLen, a.tapsFactor, a.up, a.upPhase, a.down,
                     a.downPhase, line, a.scaleFactor);
  }
};

// Named as terms x groups: s16x2 takes 16 terms at a time over 2 groups of lanes.
constexpr Stage s16x2{16, 2}, s16x4{16, 4}, s8x2{8, 2}, s8x1{8, 1}, s4x1{4, 1};
constexpr Order plain(Stage first = {}, Stage second = {}) { return {false, first, second}; }
// Differs from plain only for short sums: 12 terms under lead(s16x2, s4x1) are added one by one,
// whereas plain(s16x2, s4x1) would take them as three blocks of four.
constexpr Order lead(Stage first, Stage second = {}) { return {true, first, second}; }

using Mr32f = Family<Mox32f, Mox32f, double, 4, lead(s16x2, s4x1), plain(s16x2), true,
                     Kind::Rounded, moxsFIRMR_Direct_32f, moxsFIRMR_Direct_32f_I>;
using Mr32fc = Family<Mox32fc, Mox32fc, double, 4, plain(s16x2, s4x1), plain(s8x2), true,
                      Kind::Rounded, moxsFIRMR_Direct_32fc, moxsFIRMR_Direct_32fc_I>;
using Mr64f = Family<Mox64f, Mox64f, double, 4, lead(s16x4), plain(s16x4), true, Kind::Rounded,
                     moxsFIRMR_Direct_64f, moxsFIRMR_Direct_64f_I>;
using Mr64fc = Family<Mox64fc, Mox64fc, double, 4, plain(s4x1), plain(s4x1), true, Kind::Rounded,
                      moxsFIRMR_Direct_64fc, moxsFIRMR_Direct_64fc_I>;
using Mr64f32f = Family<Mox64f, Mox32f, double, 4, lead(s16x4), plain(s16x4), true, Kind::Rounded,
                        moxsFIRMR64f_Direct_32f, moxsFIRMR64f_Direct_32f_I>;
using Mr64fc32fc = Family<Mox64fc, Mox32fc, double, 4, plain(s4x1), plain(s4x1), true,
                          Kind::Rounded, moxsFIRMR64fc_Direct_32fc, moxsFIRMR64fc_Direct_32fc_I>;
using Mr32f16s = Family<Mox32f, Mox16s, float, 8, lead(s16x2), Order{}, false, Kind::Scaled,
                        moxsFIRMR32f_Direct_16s_Sfs, moxsFIRMR32f_Direct_16s_ISfs>;
using Mr32fc16sc = Family<Mox32fc, Mox16sc, float, 8, plain(s8x1), Order{}, false, Kind::Scaled,
                          moxsFIRMR32fc_Direct_16sc_Sfs, moxsFIRMR32fc_Direct_16sc_ISfs>;
using Mr64f16s = Family<Mox64f, Mox16s, double, 4, plain(s16x4), Order{}, false, Kind::Scaled,
                        moxsFIRMR64f_Direct_16s_Sfs, moxsFIRMR64f_Direct_16s_ISfs>;
using Mr64f32s = Family<Mox64f, Mox32s, double, 4, lead(s16x4), Order{}, false, Kind::Scaled,
                        moxsFIRMR64f_Direct_32s_Sfs, moxsFIRMR64f_Direct_32s_ISfs>;
using Mr64fc16sc =
    Family<Mox64fc, Mox16sc, double, 4, plain(s8x2, s4x1), Order{}, false, Kind::Scaled,
           moxsFIRMR64fc_Direct_16sc_Sfs, moxsFIRMR64fc_Direct_16sc_ISfs>;
using Mr64fc32sc = Family<Mox64fc, Mox32sc, double, 4, plain(s4x1), Order{}, false, Kind::Scaled,
                          moxsFIRMR64fc_Direct_32sc_Sfs, moxsFIRMR64fc_Direct_32sc_ISfs>;
// Sums modulo 2^32 have no order.
using Mr32s16s = Family<Mox32s, Mox16s, uint32_t, 1, plain(), Order{}, false, Kind::IntegerTaps,
                        moxsFIRMR32s_Direct_16s_Sfs, moxsFIRMR32s_Direct_16s_ISfs>;
using Mr32sc16sc = Family<Mox32sc, Mox16sc, uint32_t, 1, plain(), Order{}, false, Kind::IntegerTaps,
                          moxsFIRMR32sc_Direct_16sc_Sfs, moxsFIRMR32sc_Direct_16sc_ISfs>;

// The parts of one term, in the precision of the sum.
template <class Sum>
struct Term {
  // For real samples im stays 0.
  Sum re = 0, im = 0;
};

// Multiplies in the precision of the taps and only then converts to that of the sum. For Mr32f
// each product is thus rounded to float before it enters a double sum, and multiplying in double
// would give other last bits.
template <class F>
Term<typename F::Sum> product(typename F::Tap t, typename F::Sample x) {
  using P = typename F::Product;
  using S = typename F::Sum;
  // Integers become residues modulo 2^32, so -5 turns into 4294967291; unsigned products and sums
  // then wrap with defined results where signed ones could overflow.
  const auto part = [](auto v) {
    if constexpr (isFloat<P>)
      return P(v);
    else
      return P(int64_t(v));
  };
  if constexpr (isComplex<typename F::Sample>) {
    const P tr = part(t.re), ti = part(t.im), xr = part(x.re), xi = part(x.im);
    // The two products of a part are combined in P as well, so a complex term enters the sum as
    // one already rounded value.
    const P re = xr * tr - xi * ti, im = xr * ti + xi * tr;
    return {S(re), S(im)};
  } else {
    return {S(part(x) * part(t)), 0};
  }
}

// Adds the terms in `order`, one part at a time, lane by lane.
template <class F>
typename F::Sum orderedSum(const std::vector<typename F::Sum>& terms, Order order) {
  using S = typename F::Sum;
  const int c = terms.size(), W = F::kLanes;
  S sum = 0;
  // Terms used so far, shared by both stages and the closing singles. For 43 terms under
  // lead(s16x2, s4x1) the first stage takes 32, the second 8, and 3 are left as singles.
  int k = 0;
  // The single terms up to the line's first 32-byte boundary: none for a line on one, which is
  // the order wherever the line lies.
  if (order.singlyBelow16 && c < 16) {
    for (const S term : terms) sum += term;
    return sum;
  }
  for (const Stage stage : {order.first, order.second}) {
    // Without the test for 0 terms the block loop would never advance. A stage that cannot fill
    // one block is passed over and leaves the sum as it is.
    if (stage.terms == 0 || c - k < stage.terms) continue;
    std::vector<std::vector<S>> lanes(stage.groups, std::vector<S>(W, 0));
    // The sum so far starts off lane 0 instead of being added at the end, which could round
    // differently.
    lanes[0][0] = sum;
    // i counts the terms of this stage. With 4 lanes and 2 groups, term 5 goes to group 1, lane 1,
    // and term 9 to group 0, lane 1. The stages in use hold a multiple of lanes times groups, so
    // each block starts again at the first lane.
    for (int i = 0; c - k >= stage.terms; k += stage.terms)
      for (int b = 0; b < stage.terms; ++b, ++i) lanes[i / W % stage.groups][i % W] += terms[k + b];
    std::vector<S> joined(W);
    for (int l = 0; l < W; ++l) {
      // Groups are joined lane by lane, four of them pairwise. Only 1, 2 and 4 groups are handled;
      // another count needs its own line here, or joined stays 0.
      if (stage.groups == 1) joined[l] = lanes[0][l];
      if (stage.groups == 2) joined[l] = lanes[0][l] + lanes[1][l];
      if (stage.groups == 4) joined[l] = (lanes[0][l] + lanes[1][l]) + (lanes[2][l] + lanes[3][l]);
    }
    // Folds the upper half onto the lower until one value is left. Four lanes give (l0 + l2) + (l1
    // + l3); eight give ((l0 + l4) + (l2 + l6)) + ((l1 + l5) + (l3 + l7)).
    for (int half = W / 2; half >= 1; half /= 2)
      for (int l = 0; l < half; ++l) joined[l] += joined[l + half];
    sum = joined[0];
  }
  // What no stage took is added singly, which is the whole sum where the order has no stages.
  for (; k < c; ++k) sum += terms[k];
  return sum;
}

// Rounds halves away from zero and saturates: 2.5 becomes 3 and -2.5 becomes -3.
template <class Part>
Part roundedAway(long double v) {
  // NaN is the one value unequal to itself. It would pass both range tests below and reach a cast
  // that is undefined for it.
  if (v != v) return 0;
  // The limits are tested before the cast, since converting an out-of-range value to an integer is
  // undefined. Below the upper limit, adding 0.5 and truncating cannot exceed it.
  if (v <= lowestOf<Part>) return lowestOf<Part>;
  if (v >= highestOf<Part>) return highestOf<Part>;
  return static_cast<Part>(v < 0 ? v - 0.5L : v + 0.5L);
}

// sum * 2^shift of a sum modulo 2^32, exponent clamped to [-31, 31], halves to even, saturated.
Mox16s shifted(uint32_t sum, long long shift) {
  // Clamped while still 64 bits wide, so the later narrowing to int keeps the value. At 31 each
  // nonzero sum already saturates; at -31 a sum of 2^30 gives 0.5, which rounds to 0.
  shift = std::clamp(shift, -31LL, 31LL);
  // The residue is read as a signed number again: 4294963200 stands for -4096.
  const long double v = static_cast<int32_t>(sum) * std::ldexp(1.0L, int(shift));
  const long double nearest = std::nearbyint(v);  // ties to even
  return static_cast<Mox16s>(std::clamp<long double>(nearest, -32768, 32767));
}

// A positive scaleFactor divides: a sum of 300 with factor 1 gives 150. For integer taps
// tapsFactor counts the other way, and the difference is taken in 64 bits because INT_MIN -
// INT_MAX does not fit an int.
template <class F>
PartOf<typename F::Sample> outputPart(typename F::Sum sum, const typename F::Args& a) {
  using Part = PartOf<typename F::Sample>;
  if constexpr (F::kKind == Kind::Rounded)
    return static_cast<Part>(sum);
  else if constexpr (F::kKind == Kind::Scaled)
    return roundedAway<Part>(static_cast<long double>(sum) * std::ldexp(1.0L, -a.scaleFactor));
  else
    return shifted(sum, (long long)a.tapsFactor - a.scaleFactor);
}

// Output j by the definition: the up-sampled signal filtered at t, the terms in rising tap order.
template <class F>
std::vector<typename F::Sample> reference(const std::vector<typename F::Tap>& taps,
                                          const std::vector<typename F::Sample>& history,
                                          const std::vector<typename F::Sample>& x,
                                          const typename F::Args& a) {
  using Sample = typename F::Sample;
  using S = typename F::Sum;
  const int64_t outputs = int64_t{a.numIters} * a.up, R = history.size();
  // The time on the up-sampled axis at which families with a direct part change their order.
  const int64_t reach = std::max(a.up, a.tapsLen);
  std::vector<Sample> y(outputs);
  for (int64_t j = 0; j < outputs; ++j) {
    const int64_t t = a.downPhase + j * a.down;
    std::vector<S> re, im;
    for (int n = 0; n < a.tapsLen; ++n) {
      // For 10 taps, up 3, upPhase 2 and downPhase 1, output 0 has t = 1 and at = -1 - n. Taps 2,
      // 5 and 8 then meet inputs -1, -2 and -3, which are history[0], history[1] and history[2].
      const int64_t at = t - n - a.upPhase;
      if (((at % a.up) + a.up) % a.up != 0) continue;
      // Rounds down for negative times too: at = -3 with up 3 gives -5 / 3 = -1.
      const int64_t i = (at >= 0 ? at : at - (a.up - 1)) / a.up;
      // Confirms that the ceiling of tapsLen / up history samples is enough for the lowest input
      // reached.
      EXPECT_GE(i, -R);
      const Sample s = i >= 0 ? x[i] : history[-1 - i];
      const Term<S> term = product<F>(taps[n], s);
      re.push_back(term.re);
      im.push_back(term.im);
    }
    // The first output time at or after max(up, tapsLen) starts the direct part.
    const bool walk = !F::kHasDirect || t < reach;
    // t counts from the start of the call, so the same output of a longer signal can fall under
    // either order, depending on where the call began.
    const Order order = walk ? F::kWalk : F::kDirect;
    partsOf(&y[j])[0] = outputPart<F>(orderedSum<F>(re, order), a);
    if constexpr (isComplex<Sample>) partsOf(&y[j])[1] = outputPart<F>(orderedSum<F>(im, order), a);
  }
  return y;
}

// Places a line of R elements at `offset` bytes from a 64-byte boundary.
template <class Sample>
struct PlacedLine {
  // Owns the storage that line points into. A copy of the struct would keep pointing into the
  // original's bytes, so it is used in place.
  std::vector<unsigned char> bytes;
  Sample* line;
  PlacedLine(const std::vector<Sample>& values, size_t offset)
      : bytes(values.size() * sizeof(Sample) + 192) {
    auto base = reinterpret_cast<uintptr_t>(bytes.data());
    // Rounds up to a multiple of 64 before the offset is applied: address 130 with offset 24
    // becomes 216. The 192 spare bytes cover the up to 63 lost here plus the small offsets in use.
    base = (base + 63) / 64 * 64 + offset;
    line = reinterpret_cast<Sample*>(base);
    std::memcpy(line, values.data(), values.size() * sizeof(Sample));
  }
};

// Integer samples stay small enough for the modular sums not to wrap. With taps up to 40, the
// longest phase below has 2100 taps, so a complex part reaches at most 2100 * 2 * 40 * 3000 =
// 504000000, under 2^31.
template <class Sample>
std::vector<Sample> testSignal(size_t count, uint64_t seed) {
  if constexpr (isFloat<PartOf<Sample>>)
    return randomSignal<Sample>(count, seed);
  else
    return uniformSignal<Sample>(count, -3000, 3000, seed);
}

template <class F>
class MultiRateDirect : public testing::Test {};
using Families =
    testing::Types<Mr32f, Mr32fc, Mr64f, Mr64fc, Mr64f32f, Mr64fc32fc, Mr32f16s, Mr32fc16sc,
                   Mr64f16s, Mr64f32s, Mr64fc16sc, Mr64fc32sc, Mr32s16s, Mr32sc16sc>;
// A new family is tested only once it is in this list.
TYPED_TEST_SUITE(MultiRateDirect, Families);

// {tapsLen, up, upPhase, down, downPhase, numIters}
constexpr int kCases[][6] = {
    {1, 1, 0, 1, 0, 9},
    {5, 1, 0, 1, 0, 40},
    {40, 1, 0, 1, 0, 100},
    {3, 4, 1, 1, 0, 10},
    {10, 3, 2, 2, 1, 30},
    {37, 2, 1, 3, 2, 60},
    {64, 1, 0, 2, 1, 70},
    {70, 3, 0, 1, 0, 40},
    {100, 1, 0, 4, 3, 50},
    {19, 1, 0, 1, 0, 7},
    {33, 5, 4, 7, 6, 2},
    {20, 2, 0, 1, 0, 3},
    {50, 1, 0, 1, 0, 200},
    {8, 3, 1, 40, 39, 5},
    {129, 2, 1, 1, 0, 90},
    {2, 7, 3, 2, 1, 12},
    {48, 1, 0, 100, 60, 3},
    {90, 1, 0, 1, 0, 300},
    // taps of a phase gathered where their table would not fit on the stack
    {1100, 3, 2, 2, 1, 4},
    {4200, 2, 1, 1, 0, 3},
};

// Checks three results of each call: the outputs, the delay line left behind, and the same outputs
// from the in-place form.
TYPED_TEST(MultiRateDirect, MatchesTheDefinitionInTheStatedOrder) {
  using F = TypeParam;
  using Tap = typename F::Tap;
  using Sample = typename F::Sample;
  int seed = 1;
  for (const auto& c : kCases) {
    // A row of kCases ends with numIters, whereas Args begins with it.
    typename F::Args a{c[5], c[0], c[1], c[2], c[3], c[4]};
    a.scaleFactor = F::kKind == Kind::Rounded ? 0 : seed % 3 - 1 + (isFloat<PartOf<Tap>> ? 0 : 9);
    a.tapsFactor = 2;
    const int R = (a.tapsLen + a.up - 1) / a.up;
    // The row {10, 3, 2, 2, 1, 30} reads 60 inputs and writes 90 outputs.
    const int inputs = a.numIters * a.down, outputs = a.numIters * a.up;
    // Only the chosen branch advances seed, so taps, history and inputs each take one seed of
    // their own.
    const auto taps = isFloat<PartOf<Tap>> ? randomSignal<Tap>(a.tapsLen, ++seed)
                                           : uniformSignal<Tap>(a.tapsLen, -40, 40, ++seed);
    const auto history = testSignal<Sample>(R, ++seed);
    const auto x = testSignal<Sample>(inputs, ++seed);
    // The model knows nothing of the offset, so the results must be the same wherever the line
    // lies, including one sample, 24 bytes and a single byte past the boundary.
    for (const size_t offset : {size_t(0), sizeof(Sample), size_t(24), size_t(1)}) {
      // Placed afresh for each offset, because the call overwrites the line.
      PlacedLine<Sample> placed(history, offset);
      const Guarded<Sample> src(x, kPlacements[seed % 4]);
      const Guarded<Tap> guardedTaps(taps, kPlacements[(seed + 1) % 4]);
      Guarded<Sample> dst(outputs, kPlacements[(seed + 2) % 4]);
      const auto expected = reference<F>(taps, history, x, a);
      ASSERT_EQ(F::run(src, dst, guardedTaps, placed.line, a), moxStatusOk);
      EXPECT_TRUE(sameValues(dst, expected))
          << a.tapsLen << " taps, " << a.up << ":" << a.down << " phases " << a.upPhase << ","
          << a.downPhase << ", " << a.numIters << " iterations, line offset " << offset;
      // Newest inputs first, then the older line.
      std::vector<Sample> line(R);
      // With 10 line samples and 3 inputs, line[0] to line[2] are x[2], x[1] and x[0], and line[3]
      // is the former history[0].
      for (int k = 0; k < R; ++k) line[k] = k < inputs ? x[inputs - 1 - k] : history[k - inputs];
      EXPECT_TRUE(sameValues(std::vector<Sample>(placed.line, placed.line + R), line));

      // In place: the same outputs; beyond them the inputs stay.
      PlacedLine<Sample> again(history, offset);
      // Sized for whichever is longer, as the inputs are read from the array that receives the
      // outputs.
      std::vector<Sample> inPlace(std::max(inputs, outputs));
      std::copy(x.begin(), x.end(), inPlace.begin());
      const Guarded<Sample> srcDst(inPlace, kPlacements[seed % 4]);
      ASSERT_EQ(F::runInPlace(srcDst, guardedTaps, again.line, a), moxStatusOk);
      EXPECT_TRUE(sameValues(std::vector<Sample>(srcDst.begin(), srcDst.begin() + outputs),
                             std::vector<Sample>(dst.begin(), dst.end())));
      // 70 iterations of 1:2 read 140 samples and write 70, so elements 70 to 139 must still hold
      // their inputs.
      if (inputs > outputs) {
        EXPECT_TRUE(sameValues(std::vector<Sample>(srcDst.begin() + outputs, srcDst.end()),
                               std::vector<Sample>(x.begin() + outputs, x.end())));
      }
    }
  }
}

// The walk of the integer forms does not depend on where a call starts.
TYPED_TEST(MultiRateDirect, IntegerFormsContinueASignalExactly) {
  using F = TypeParam;
  using Tap = typename F::Tap;
  using Sample = typename F::Sample;
  // The direct part begins at a time counted from the start of each call, so cutting the signal
  // changes the order in which some outputs are summed.
  if (F::kHasDirect) GTEST_SKIP() << "cut calls differ in the last bits near T0";
  // numIters is filled in before each call. 45 taps at up 3 need a line of 15, the R below.
  typename F::Args a{0, 45, 3, 1, 2, 0};
  const auto taps = isFloat<PartOf<Tap>> ? randomSignal<Tap>(a.tapsLen, 5)
                                         : uniformSignal<Tap>(a.tapsLen, -3000, 3000, 5);
  const int total = 40, R = 15;
  const auto x = testSignal<Sample>(total * a.down, 6);
  // Both lines start at zero, so the whole run and the cut run begin from the same state.
  std::vector<Sample> whole(total * a.up), cut(total * a.up), line(R), line2(R);
  a.numIters = total;
  ASSERT_EQ(F::run(x.data(), whole.data(), taps.data(), line.data(), a), moxStatusOk);
  // The calls take 1, 4, 7, 10, 13 and finally the remaining 5 iterations. The step uses the
  // numIters set in the body, not n.
  for (int done = 0, n = 1; done < total; done += a.numIters, n += 3) {
    a.numIters = std::min(n, total - done);
    // Per iteration src moves on by down and dst by up, while line2 carries the past samples from
    // one call to the next.
    ASSERT_EQ(F::run(&x[done * a.down], &cut[done * a.up], taps.data(), line2.data(), a),
              moxStatusOk);
  }
  EXPECT_TRUE(sameValues(cut, whole));
  EXPECT_TRUE(sameValues(line2, line));
}

// Most rows break two rules at once, and the expected status tells which is tested first: src and
// dst, numIters, the taps pointer, tapsLen, the factors, the phases, then the line pointer.
TYPED_TEST(MultiRateDirect, RefusesBadArgumentsInOrderAndWritesNothing) {
  using F = TypeParam;
  using Tap = typename F::Tap;
  using Sample = typename F::Sample;
  const Guarded<Sample> src(testSignal<Sample>(8, 1)), dst(8), line(4);
  const Guarded<Tap> taps(4);
  Sample* const none = nullptr;
  using A = typename F::Args;
  // In the order of Args: 2 iterations of 4 taps, up 2 phase 1, down 2 phase 1. That makes 4
  // inputs, 4 outputs and a line of 2, within the arrays here.
  const A good{2, 4, 2, 1, 2, 1};
  // Changes a copy, so each row departs from good only in what it names.
  const auto with = [&](auto change) {
    A a = good;
    change(a);
    return a;
  };
  struct Case {
    const Sample* src;
    Sample* dst;
    const Tap* taps;
    Sample* line;
    A args;
    MoxStatus status;
  };
  const Case cases[] = {
      {none, dst, taps, line, good, moxStatusNullPointer},
      {src, none, taps, line, good, moxStatusNullPointer},
      {src, dst, nullptr, line, with([](A& a) { a.numIters = 0; }), moxStatusBadLength},
      {src, dst, nullptr, line, with([](A& a) { a.tapsLen = 0; }), moxStatusNullPointer},
      {src, dst, taps, line, with([](A& a) {
         a.tapsLen = 0;
         a.up = 0;
       }),
       moxStatusBadTapsLength},
      {src, dst, taps, line, with([](A& a) {
         a.up = 0;
         a.upPhase = 5;
       }),
       moxStatusBadMRFactor},
      {src, dst, taps, line, with([](A& a) { a.down = -1; }), moxStatusBadMRFactor},
      {src, dst, taps, nullptr, with([](A& a) { a.upPhase = 2; }), moxStatusBadMRPhase},
      {src, dst, taps, nullptr, with([](A& a) { a.downPhase = -1; }), moxStatusBadMRPhase},
      {src, dst, taps, nullptr, good, moxStatusNullPointer},
      // numIters * up or numIters * down beyond int
      {src, dst, taps, line, with([](A& a) {
         // 2^16 * 2^15 = 2^31, one more than the largest int.
         a.numIters = 1 << 16;
         a.up = 1 << 15;
       }),
       moxStatusBadLength},
      {src, dst, taps, line, with([](A& a) {
         // 3 * 2^30 is beyond int on the input side, while numIters * up stays at 6.
         a.numIters = 3;
         a.down = 1 << 30;
       }),
       moxStatusBadLength},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(F::run(c.src, c.dst, c.taps, c.line, c.args), c.status);
    // The in-place form has a single array, so a null src or dst in the table becomes a null
    // srcDst.
    Sample* srcDst = c.src && c.dst ? dst.data() : nullptr;
    EXPECT_EQ(F::runInPlace(srcDst, c.taps, c.line, c.args), c.status);
  }
  // Tested after all rows; dst served as the array of both forms.
  EXPECT_TRUE(dst.untouched());
  EXPECT_TRUE(line.untouched());
  // The temporary copy of the in-place forms.
  std::vector<Sample> srcDst(8), history(2);
  expectAllocationFailuresHandled(
      [&] { return F::runInPlace(srcDst.data(), taps, history.data(), good); });
}

// 30000:29999 for 3 iterations passes 2^31 steps of the up-sampled axis.
TEST(MultiRateDirect, FiltersBeyondTwoToThe31Steps) {
  // 3 * 30000 * 29999 = 2699910000, above 2^31 = 2147483648, while the input and output counts
  // stay below 90001. With 3 taps at up 30000 the line is one sample long.
  const int up = 30000, down = 29999, numIters = 3, L = 3;
  const std::vector<Mox32f> taps{1, 2, 4};
  std::vector<Mox32f> x(numIters * down), y(numIters * up), line(1, 0.5f);
  // Small whole numbers keep the products with 1, 2 and 4 exact in float, so the outputs can be
  // compared for equality.
  for (size_t i = 0; i < x.size(); ++i) x[i] = float(i % 1000);
  ASSERT_EQ(moxsFIRMR_Direct_32f(x.data(), y.data(), numIters, taps.data(), L, up, 1, down, 7,
                                 line.data()),
            moxStatusOk);
  for (int64_t j = 0; j < numIters * up; ++j) {
    const int64_t t = 7 + j * down, at = t - 1;
    // With fewer taps than up, at most one tap meets an input, so an output is a single product or
    // 0. For j = 5, at = 150001 gives p = 1 and m = 5, hence 2 * x[5] = 10.
    const int64_t p = at % up, m = at / up;
    const float expected = p < L ? taps[p] * (m >= 0 ? x[m] : 0.5f) : 0.0f;
    ASSERT_EQ(y[j], expected) << j;
  }
}

// The scale of floating-point taps is the true power, and integer taps shift in 64 bits.
TEST(MultiRateDirect, ScalesByTheTruePowerAndShiftsWithoutLoss) {
  // One tap of 1 leaves just the scaling: each output is its input times 2^-scaleFactor, and the
  // line never enters the sum.
  const Mox32f taps32f[] = {1.0f};
  const Mox16s x[] = {3, -5, 100};
  Mox16s y[3], line[1] = {0};
  // Factor 1 shows halves going away from zero, as -2.5 becomes -3. At -128 the multiplier 2^128
  // is beyond the range of float, and INT_MIN cannot be negated as an int.
  struct {
    int scaleFactor;
    Mox16s expected[3];
  } const floatCases[] = {
      {128, {0, 0, 0}},    {-128, {32767, -32768, 32767}},    {1, {2, -3, 50}},
      {-1, {6, -10, 200}}, {INT_MIN, {32767, -32768, 32767}}, {INT_MAX, {0, 0, 0}}};
  for (const auto& c : floatCases) {
    ASSERT_EQ(moxsFIRMR32f_Direct_16s_Sfs(x, y, 3, taps32f, 1, 1, 0, 1, 0, line, c.scaleFactor),
              moxStatusOk);
    EXPECT_TRUE(sameValues(y, c.expected)) << c.scaleFactor;
  }
  // The products are 4096, -4096 and 12288.
  const Mox32s taps32s[] = {4096};
  const Mox16s one[] = {1, -1, 3};
  // With tapsFactor 20 the first result is 2^32, which has to saturate and would be 0 if the shift
  // wrapped in 32 bits. The last two rows have a difference of factors that does not fit an int.
  struct {
    int tapsFactor, scaleFactor;
    Mox16s expected[3];
  } const integerCases[] = {{20, 0, {32767, -32768, 32767}},
                            {0, 13, {0, -0, 2}},  // 4096 / 8192 = 0.5 to even, 12288 / 8192
                            {0, 12, {1, -1, 3}},
                            {INT_MIN, INT_MAX, {0, 0, 0}},
                            {INT_MAX, INT_MIN, {32767, -32768, 32767}}};
  for (const auto& c : integerCases) {
    ASSERT_EQ(moxsFIRMR32s_Direct_16s_Sfs(one, y, 3, taps32s, 1, c.tapsFactor, 1, 0, 1, 0, line,
                                          c.scaleFactor),
              moxStatusOk);
    EXPECT_TRUE(sameValues(y, c.expected)) << c.tapsFactor << " " << c.scaleFactor;
  }
}

}  // namespace
}  // namespace mox::test
