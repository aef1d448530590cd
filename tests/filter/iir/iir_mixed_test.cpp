#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "filter/iir/direct_form_i_reference.h"
#include "mox/iir.h"
#include "pieces.h"
#include "support/allocations.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// The functions of one pair of taps and data types.
template <class Taps, class Data, class State>
struct Pair {
  MoxStatus(MOX_CALL* getStateSize)(int, int*);
  MoxStatus(MOX_CALL* getStateSizeBiQuad)(int, int*);
  // The fourth argument is the delay line. Where it is null, the tests expect the outputs of a
  // filter that starts from zeros.
  MoxStatus(MOX_CALL* init)(State**, const Taps*, int, const Taps*, Mox8u*);
  MoxStatus(MOX_CALL* initBiQuad)(State**, const Taps*, int, const Taps*, Mox8u*);
  MoxStatus(MOX_CALL* initAlloc)(State**, const Taps*, int, const Taps*);
  MoxStatus(MOX_CALL* free)(State*);
  MoxStatus(MOX_CALL* getDlyLine)(const State*, Taps*);
  MoxStatus(MOX_CALL* filter)(const Data*, Data*, int, State*, int);
  MoxStatus(MOX_CALL* filterInPlace)(Data*, int, State*, int);
  MoxStatus(MOX_CALL* one)(Data, Data*, State*, int);
  double error;  // relative to the largest output
  int sizes[2];  // of order 1 and of one section
};

// The floating-point output pair has no scale factor; these carry one that must be 0.
MoxStatus MOX_CALL filter64f32f(const Mox32f* src, Mox32f* dst, int len, MoxsIIRState64f_32f* s,
                                int) {
  return moxsIIR64f_32f(src, dst, len, s);
}
MoxStatus MOX_CALL filter64f32fInPlace(Mox32f* srcDst, int len, MoxsIIRState64f_32f* s, int) {
  return moxsIIR64f_32f_I(srcDst, len, s);
}
MoxStatus MOX_CALL one64f32f(Mox32f src, Mox32f* dst, MoxsIIRState64f_32f* s, int) {
  return moxsIIROne64f_32f(src, dst, s);
}

// Filled by position. Neighbours such as the two size functions or the two init functions share a
// type, so a swap would compile and show up only in the sizes or the outputs.
const Pair<Mox32f, Mox16s, MoxsIIRState32f_16s> k32f16s{moxsIIRGetStateSize32f_16s,
                                                        moxsIIRGetStateSize32f_BiQuad_16s,
                                                        moxsIIRInit32f_16s,
                                                        moxsIIRInit32f_BiQuad_16s,
                                                        moxsIIRInitAlloc32f_16s,
                                                        moxsIIRFree32f_16s,
                                                        moxsIIRGetDlyLine32f_16s,
                                                        moxsIIR32f_16s_Sfs,
                                                        moxsIIR32f_16s_ISfs,
                                                        moxsIIROne32f_16s_Sfs,
                                                        2e-5,
                                                        {8440, 8520}};
// The record is the one for integer taps, but the init functions chosen here take float taps, so
// that the same template can drive it. Integer taps have a test of their own below.
const Pair<Mox32f, Mox16s, MoxsIIRState32s_16s> k32s16s{moxsIIRGetStateSize32s_16s32f,
                                                        moxsIIRGetStateSize32s_BiQuad_16s32f,
                                                        moxsIIRInit32s_16s32f,
                                                        moxsIIRInit32s_BiQuad_16s32f,
                                                        moxsIIRInitAlloc32s_16s32f,
                                                        moxsIIRFree32s_16s,
                                                        moxsIIRGetDlyLine32s_16s,
                                                        moxsIIR32s_16s_Sfs,
                                                        moxsIIR32s_16s_ISfs,
                                                        moxsIIROne32s_16s_Sfs,
                                                        2e-5,
                                                        {8440, 8520}};
// The filter works on double taps, but its outputs are stored as float, which by itself costs a
// relative error of about 6e-8. That is why the bound is far wider than the 1e-12 of the integer
// outputs with double taps.
const Pair<Mox64f, Mox32f, MoxsIIRState64f_32f> k64f32f{moxsIIRGetStateSize64f_32f,
                                                        moxsIIRGetStateSize64f_BiQuad_32f,
                                                        moxsIIRInit64f_32f,
                                                        moxsIIRInit64f_BiQuad_32f,
                                                        moxsIIRInitAlloc64f_32f,
                                                        moxsIIRFree64f_32f,
                                                        moxsIIRGetDlyLine64f_32f,
                                                        filter64f32f,
                                                        filter64f32fInPlace,
                                                        one64f32f,
                                                        2e-7,
                                                        {16672, 16784}};
const Pair<Mox64f, Mox32s, MoxsIIRState64f_32s> k64f32s{moxsIIRGetStateSize64f_32s,
                                                        moxsIIRGetStateSize64f_BiQuad_32s,
                                                        moxsIIRInit64f_32s,
                                                        moxsIIRInit64f_BiQuad_32s,
                                                        moxsIIRInitAlloc64f_32s,
                                                        moxsIIRFree64f_32s,
                                                        moxsIIRGetDlyLine64f_32s,
                                                        moxsIIR64f_32s_Sfs,
                                                        moxsIIR64f_32s_ISfs,
                                                        moxsIIROne64f_32s_Sfs,
                                                        1e-12,
                                                        {16672, 16784}};
const Pair<Mox64f, Mox16s, MoxsIIRState64f_16s> k64f16s{moxsIIRGetStateSize64f_16s,
                                                        moxsIIRGetStateSize64f_BiQuad_16s,
                                                        moxsIIRInit64f_16s,
                                                        moxsIIRInit64f_BiQuad_16s,
                                                        moxsIIRInitAlloc64f_16s,
                                                        moxsIIRFree64f_16s,
                                                        moxsIIRGetDlyLine64f_16s,
                                                        moxsIIR64f_16s_Sfs,
                                                        moxsIIR64f_16s_ISfs,
                                                        moxsIIROne64f_16s_Sfs,
                                                        1e-12,
                                                        {16672, 16784}};

// value * 2^-scaleFactor, to nearest with ties to even, saturated; exactly for these magnitudes.
template <class Data>
long double stored(long double value, int scaleFactor) {
  if constexpr (std::is_floating_point_v<Data>) {
    return Data(value);
  } else {
    // Has to come first: clamp leaves a NaN as it is, and converting it to an integer has no
    // defined result. The expected value differs by width, the lowest for 16 bits and the highest
    // for 32.
    if (std::isnan(value)) return sizeof(Data) == 2 ? -32768 : 2147483647;
    // Negated in 64 bits because -INT_MIN does not fit an int. The limit of 20000 changes no
    // result: a non-zero value of this size is far past saturation or far below one half by then,
    // and zero stays zero.
    const int exponent = int(std::clamp(-int64_t{scaleFactor}, int64_t{-20000}, int64_t{20000}));
    const long double scaled = std::ldexp(value, exponent);
    const long double low = std::numeric_limits<Data>::lowest(),
                      high = std::numeric_limits<Data>::max();
    // The clamp comes before the rounding and also takes in an infinity from ldexp. With scale
    // factor 1, 5 becomes 2.5 and gives 2, and 7 becomes 3.5 and gives 4, provided the default
    // rounding mode is set.
    return std::nearbyint(std::clamp(scaled, low, high));
  }
}

// Sections b0 b1 b2 a0 a1 a2, stable, with a gain that keeps outputs near the inputs' range.
template <class Taps>
std::vector<Taps> randomSections(int sections, uint64_t seed) {
  Random random(seed);
  std::vector<Taps> taps;
  for (int s = 0; s < sections; ++s) {
    // A conjugate pair of poles with radius r and the given angle has the denominator 1, -2 r
    // cos(angle), r^2. With r at most 0.9 both lie inside the unit circle. a0 is 1 here, so these
    // taps do not exercise the division by it.
    const double r = random.between(0.3, 0.9), angle = random.between(0, std::numbers::pi);
    taps.insert(taps.end(),
                {Taps(random.between(0.1, 0.4)), Taps(random.between(-0.3, 0.3)),
                 Taps(random.between(-0.3, 0.3)), 1, Taps(-2 * r * std::cos(angle)), Taps(r * r)});
  }
  return taps;
}

// The exact transposed direct form II over the sections, for widened samples.
template <class Taps>
std::vector<long double> exactSections(const std::vector<Taps>& taps, int sections, int order,
                                       std::vector<long double>& state,
                                       const std::vector<long double>& x) {
  // Starts as a copy of the input and is replaced sample by sample, so a section reads its input
  // from, and leaves its output in, the same variable.
  std::vector<long double> y = x;
  const int given = 2 * order + 2;
  for (auto& value : y) {
    for (int s = 0; s < sections; ++s) {
      const Taps* t = taps.data() + given * s;
      long double* z = state.data() + order * s;
      // Uses z[0] from the previous sample, so it has to precede the update. The state belongs to
      // the caller and holds the final delay line when the function returns.
      const long double a0 = t[order + 1], in = value, out = t[0] / a0 * in + z[0];
      // Rising k lets z[k] read the old z[k + 1]. For order 2 the second step adds 0, as there is
      // no third element.
      for (int k = 0; k < order; ++k)
        z[k] = t[k + 1] / a0 * in - t[order + 2 + k] / a0 * out + (k + 1 < order ? z[k + 1] : 0);
      value = out;
    }
  }
  return y;
}

// Checks one pair from its reported sizes through filtering to the delay line, for order 2 and for
// three sections, and for integer data with scale factors 0, 2 and -1. A fresh record is built for
// each combination, so no history leaks from one to the next.
template <class Taps, class Data, class State>
void expectPair(const Pair<Taps, Data, State>& pair) {
  int size = 0;
  EXPECT_EQ(pair.getStateSize(1, &size), moxStatusOk);
  EXPECT_EQ(size, pair.sizes[0]);
  EXPECT_EQ(pair.getStateSizeBiQuad(1, &size), moxStatusOk);
  EXPECT_EQ(size, pair.sizes[1]);
  EXPECT_EQ(pair.getStateSize(0, &size), moxStatusBadFilterOrder);

  // A cascade of 3 sections and the same filter of order 2 taken from its first section.
  const auto sections = randomSections<Taps>(3, 11);
  const std::vector<Taps> arbitrary(sections.begin(), sections.begin() + 6);
  const auto signal = randomSignal<Data>(2500, 12);
  for (const bool biquad : {false, true}) {
    for (const int scaleFactor : {0, 2, -1}) {
      if (std::is_floating_point_v<Data> && scaleFactor != 0) continue;
      SCOPED_TRACE(testing::Message()
                   << (biquad ? "biquads" : "order 2") << ", scale " << scaleFactor);
      // The init and size functions count sections for a cascade but the order for a single
      // filter, so 3 and 2 mean different things here.
      const int count = biquad ? 3 : 2;
      ASSERT_EQ((biquad ? pair.getStateSizeBiQuad : pair.getStateSize)(count, &size), moxStatusOk);
      Guarded<Mox8u> buffer(size, {Placement::AtStart, 1});
      State* state = nullptr;
      const auto& taps = biquad ? sections : arbitrary;
      ASSERT_EQ((biquad ? pair.initBiQuad : pair.init)(&state, taps.data(), count, nullptr, buffer),
                moxStatusOk);
      // Zeros, to match the null delay line given to init: two values a section, 6 for the cascade
      // and 2 for the single filter.
      std::vector<long double> exactState(biquad ? 6 : 2);
      const auto expected =
          exactSections(taps, biquad ? 3 : 1, 2, exactState, {signal.begin(), signal.end()});
      long double peak = 0;
      // The unscaled peak is the reference for the error bound; the scaling is applied where the
      // tolerance is formed.
      for (const long double value : expected) peak = std::max(peak, std::fabs(value));
      // Pieces that go step by step, in passes, and over the end of a work buffer.
      const std::vector<Data> got = filterInPieces(
          signal, {1, 3, 1030, 12, 1454},
          [&](Data x, Data* y) { return pair.one(x, y, state, scaleFactor); },
          [&](Data* x, int n) { return pair.filterInPlace(x, n, state, scaleFactor); },
          [&](const Data* x, Data* y, int n) { return pair.filter(x, y, n, state, scaleFactor); });
      // The pieces add up to 2500, the length of the signal, so nothing may be missing or left
      // over before the values are compared.
      ASSERT_EQ(got.size(), signal.size());
      std::vector<long double> want;
      for (const long double value : expected) want.push_back(stored<Data>(value, scaleFactor));
      // Rounding may move a value that lies near a half by one.
      const double allowed = std::is_floating_point_v<Data>
                                 ? double(pair.error * peak)
                                 : 1 + std::ldexp(double(pair.error * peak), -scaleFactor);
      EXPECT_TRUE(nearValues(got, want, allowed));
      std::vector<Taps> line(exactState.size());
      ASSERT_EQ(pair.getDlyLine(state, line.data()), moxStatusOk);
      // The delay line is compared unscaled whatever the scale factor was: the factor belongs to
      // the stored output and must not reach the history.
      EXPECT_TRUE(nearValues(line, exactState, double(pair.error * peak)));
      EXPECT_EQ(pair.free(state), moxStatusOk);
    }
  }
}

TEST(IirMixed, FollowsTheRecurrenceAndStoresByTheScaleRule) {
  expectPair(k32f16s);
  expectPair(k32s16s);
  expectPair(k64f32f);
  expectPair(k64f32s);
  expectPair(k64f16s);
}

// An identity filter, b0 = 1, shows the store rule alone.
template <class Taps, class Data, class State>
void expectStoreRule(const Pair<Taps, Data, State>& pair, Taps b0 = 1) {
  // Order 1 with b1 = a1 = 0, so for finite values the delay line stays zero and an output depends
  // on its own input alone. One state can therefore serve all the cases in turn.
  const Taps taps[] = {b0, 0, 1, 0};
  std::vector<unsigned char> buffer(20000);
  State* state = nullptr;
  ASSERT_EQ(pair.init(&state, taps, 1, nullptr, buffer.data()), moxStatusOk);
  const long double high = std::numeric_limits<Data>::max(),
                    low = std::numeric_limits<Data>::lowest();
  // 3, 5 and -3 at scale 1 are ties and give 2, 2 and -2. The largest and lowest values at scale
  // -1 have to saturate. The factors near INT_MIN and INT_MAX would overflow if negated or added
  // carelessly, and 0 has to stay 0 even there. Large positive factors bring the result down to 0.
  const struct {
    long double in;
    int scaleFactor;
  } cases[] = {{3, 1},     {5, 1},        {-3, 1},       {high, -1},   {low, -1},
               {high, 1},  {7, -INT_MAX}, {-7, INT_MIN}, {0, INT_MIN}, {0, INT_MAX},
               {high, 40}, {-1, 1074},    {high, 2000},  {1, -40},     {-1, -3000}};
  for (const auto& c : cases) {
    const Data in = Data(c.in);
    // No case has 1 as its result, so an output that was never written does not pass.
    Data out = 1;
    ASSERT_EQ(pair.one(in, &out, state, c.scaleFactor), moxStatusOk);
    EXPECT_EQ(out, stored<Data>(b0 * in, c.scaleFactor)) << c.in << " " << c.scaleFactor;
    Guarded<Data> src(&in, 1), dst(9);
    const std::vector<Data> many(9, in);
    // Nine equal samples take the block function through the same case, and its results have to
    // equal that of the single-sample call.
    Guarded<Data> block(many);
    ASSERT_EQ(pair.filterInPlace(block, 9, state, c.scaleFactor), moxStatusOk);
    for (const Data value : block) EXPECT_EQ(value, out);
  }
}

// The pair with float output is left out, having no scale factor to test.
TEST(IirMixed, ScalesRoundsAndSaturatesForEveryScaleFactor) {
  expectStoreRule(k32f16s);
  expectStoreRule(k64f32s);
  expectStoreRule(k64f16s);
  // A NaN output: -32768 in 16 bits, 2147483647 in 32.
  for (const int scaleFactor : {0, 3}) {
    std::vector<unsigned char> buffer(20000);
    MoxsIIRState64f_32s* state = nullptr;
    // A NaN in b0 makes the product NaN for any input, so each of the nine outputs shows the
    // conversion of a NaN, at a scale factor of 0 as well as 3.
    const double taps[] = {NAN, 0, 1, 0};
    ASSERT_EQ(moxsIIRInit64f_32s(&state, taps, 1, nullptr, buffer.data()), moxStatusOk);
    Mox32s wide[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_EQ(moxsIIR64f_32s_ISfs(wide, 9, state, scaleFactor), moxStatusOk);
    for (const Mox32s value : wide) EXPECT_EQ(value, INT_MAX);
    MoxsIIRState32f_16s* narrowState = nullptr;
    const float narrowTaps[] = {NAN, 0, 1, 0};
    // Reuses the buffer of the first record, which is not used again.
    ASSERT_EQ(moxsIIRInit32f_16s(&narrowState, narrowTaps, 1, nullptr, buffer.data()), moxStatusOk);
    Mox16s narrow[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_EQ(moxsIIR32f_16s_ISfs(narrow, 9, narrowState, scaleFactor), moxStatusOk);
    for (const Mox16s value : narrow) EXPECT_EQ(value, -32768);
  }
}

TEST(IirMixed, IntegerTapsBecomeFloatTaps) {
  // Scale factor 1 halves the taps: 2, 4, 8, 16 become 1, 2, 4, 8, which a float holds exactly.
  // The outputs of the two records may therefore be compared without a tolerance.
  const Mox32s integer[] = {2, 4, 8, 16};
  const float floats[] = {1, 2, 4, 8};
  std::vector<unsigned char> a(20000), b(20000);
  MoxsIIRState32s_16s *fromIntegers = nullptr, *fromFloats = nullptr;
  ASSERT_EQ(moxsIIRInit32s_16s(&fromIntegers, integer, 1, 1, nullptr, a.data()), moxStatusOk);
  ASSERT_EQ(moxsIIRInit32s_16s32f(&fromFloats, floats, 1, nullptr, b.data()), moxStatusOk);
  const auto signal = randomSignal<Mox16s>(100, 3);
  std::vector<Mox16s> x(100), y(100);
  ASSERT_EQ(moxsIIR32s_16s_Sfs(signal.data(), x.data(), 100, fromIntegers, 0), moxStatusOk);
  ASSERT_EQ(moxsIIR32s_16s_Sfs(signal.data(), y.data(), 100, fromFloats, 0), moxStatusOk);
  EXPECT_TRUE(sameValues(x, y));

  // A zero a0 among integer taps, a record of another pair, and failed allocations.
  const Mox32s zeroA0[] = {2, 4, 0, 16};
  MoxsIIRState32s_16s* state = nullptr;
  // For order 1 the taps are b0 b1 a0 a1, so the zero at index 2 is a0. Both ways of giving taps,
  // init and setTaps, have to refuse it.
  EXPECT_EQ(moxsIIRInit32s_16s(&state, zeroA0, 1, 0, nullptr, a.data()), moxStatusDivByZero);
  EXPECT_EQ(moxsIIRSetTaps32s_16s(zeroA0, fromIntegers, 0), moxStatusDivByZero);
  EXPECT_EQ(moxsIIRInit32s_16s(&state, integer, 0, 0, nullptr, a.data()), moxStatusBadFilterOrder);
  // The order is bad as well, which fixes that null pointers are checked first.
  EXPECT_EQ(moxsIIRInit32s_16s(&state, nullptr, 0, 0, nullptr, a.data()), moxStatusNullPointer);
  EXPECT_EQ(state, nullptr);
  // Both records are for 16-bit data and differ in their kind of taps; the function still has to
  // tell them apart by what the record says.
  EXPECT_EQ(moxsIIR32f_16s_Sfs(signal.data(), x.data(), 100,
                               reinterpret_cast<MoxsIIRState32f_16s*>(fromIntegers), 0),
            moxStatusBadStateId);
  const Mox32s sections[] = {1, 2, 1, 4, -2, 1, 3, 0, -3, 8, 1, 2};
  // The lambda frees the record it allocated before it goes on, and passes on the first status
  // that is not Ok, so it can be run repeatedly and an error inside is not hidden by a later
  // success.
  expectAllocationFailuresHandled([&] {
    MoxsIIRState32s_16s* allocated = nullptr;
    MoxStatus status = moxsIIRInitAlloc32s_BiQuad_16s(&allocated, sections, 2, 3, nullptr);
    if (status == moxStatusOk) {
      status = moxsIIRSetTaps32s_16s(sections, allocated, 2);
      EXPECT_EQ(moxsIIRFree32s_16s(allocated), moxStatusOk);
    }
    // Writes over the buffer that held the record of fromIntegers, which has no use after this
    // point.
    if (status == moxStatusOk)
      status = moxsIIRInit32s_BiQuad_16s(&state, sections, 2, 5, nullptr, a.data());
    return status;
  });
}

}  // namespace
}  // namespace mox::test

namespace mox::test {
namespace {

TEST(IirMixed, DirectFormIOf32sDataKeepsItsHistoryInDouble) {
  int size = 0;
  EXPECT_EQ(moxsIIRGetStateSize64f_BiQuad_DF1_32s(1, &size), moxStatusOk);
  EXPECT_EQ(size, 16816);
  EXPECT_EQ(moxsIIRGetStateSize64f_BiQuad_DF1_32s(0, &size), moxStatusBadFilterOrder);

  const auto taps = randomSections<double>(3, 21);
  ASSERT_EQ(moxsIIRGetStateSize64f_BiQuad_DF1_32s(3, &size), moxStatusOk);
  Guarded<Mox8u> buffer(size, {Placement::AtStart, 1});
  // Four values a section: the last two inputs and then the last two outputs, the older one first
  // in both pairs. INT_MAX and INT_MIN check that the extremes survive the way into the record and
  // back.
  const std::vector<Mox32s> line = {5, -7, 100, -200, 1, 2, 3, 4, INT_MAX, INT_MIN, 0, 9};
  MoxsIIRState64f_32s* state = nullptr;
  ASSERT_EQ(moxsIIRInit64f_BiQuad_DF1_32s(&state, taps.data(), 3, line.data(), buffer),
            moxStatusOk);
  std::vector<Mox32s> kept(12);
  ASSERT_EQ(moxsIIRGetDlyLine64f_DF1_32s(state, kept.data()), moxStatusOk);
  EXPECT_TRUE(sameValues(kept, line));

  // Begins as the same line given to init. After the reference has run it is taken as the final
  // history, for the comparison at the end.
  std::vector<long double> history(line.begin(), line.end());
  const auto signal = randomSignal<Mox32s>(2100, 22);
  const auto expected = exactDirectFormI(taps, history, signal);
  std::vector<Mox32s> got;
  size_t done = 0;
  // The pieces add up to the 2100 samples of the signal, and the record has to carry the history
  // across the four seams between them.
  for (const int piece : {1, 2, 5, 300, 1792}) {
    Guarded<Mox32s> src(signal.data() + done, piece), dst(piece);
    ASSERT_EQ(moxsIIR64f_32s_Sfs(src, dst, piece, state, 1), moxStatusOk);
    got.insert(got.end(), dst.begin(), dst.end());
    done += piece;
  }
  std::vector<long double> want;
  for (const long double value : expected) want.push_back(stored<Mox32s>(value, 1));
  // One unit for rounding plus a relative 1e-9 of full scale, about 3.1 units in all.
  EXPECT_TRUE(nearValues(got, want, 1 + 1e-9 * 2147483647.0));
  ASSERT_EQ(moxsIIRGetDlyLine64f_DF1_32s(state, kept.data()), moxStatusOk);
  // Index 1 is the newest input of the first section, which is the last sample of the signal,
  // unscaled.
  EXPECT_EQ(kept[1], signal.back());
  std::vector<long double> roundedHistory;
  // The outputs above were stored with scale factor 1, yet the history is rounded with 0, because
  // it keeps the values from before the output scale.
  for (const long double value : history) roundedHistory.push_back(stored<Mox32s>(value, 0));
  EXPECT_TRUE(nearValues(kept, roundedHistory, 1));

  // Which functions take it, and which refuse it.
  Mox32s one = 0;
  std::vector<double> wide(6);
  // The single-sample function and the delay line in double belong to the other form, so they
  // refuse this record, although it has the same C type. setTaps and free accept it.
  EXPECT_EQ(moxsIIROne64f_32s_Sfs(1, &one, state, 0), moxStatusBadStateId);
  EXPECT_EQ(moxsIIRGetDlyLine64f_32s(state, wide.data()), moxStatusBadStateId);
  std::vector<double> bad = taps;
  // The a0 of the second section. The refusal is followed by a valid call on the same record.
  bad[9] = 0;
  EXPECT_EQ(moxsIIRSetTaps64f_32s(bad.data(), state), moxStatusDivByZero);
  EXPECT_EQ(moxsIIRSetTaps64f_32s(taps.data(), state), moxStatusOk);
  // A null line sets the history to zeros, as the next comparison shows.
  ASSERT_EQ(moxsIIRSetDlyLine64f_DF1_32s(state, nullptr), moxStatusOk);
  ASSERT_EQ(moxsIIRGetDlyLine64f_DF1_32s(state, kept.data()), moxStatusOk);
  EXPECT_TRUE(sameValues(kept, std::vector<Mox32s>(12)));
  EXPECT_EQ(moxsIIRFree64f_32s(state), moxStatusOk);
}

// The history is read back ties to even in every rounding mode of the caller.
TEST(IirMixed, DirectFormIHistoryReadsBackTiesToEvenInEveryMode) {
  // A plain gain of one half without feedback, so odd inputs leave exact ties in the output
  // history.
  const std::vector<double> half = {0.5, 0, 0, 1, 0, 0};
  MoxsIIRState64f_32s* state = nullptr;
  ASSERT_EQ(moxsIIRInitAlloc64f_BiQuad_DF1_32s(&state, half.data(), 1, nullptr), moxStatusOk);
  const Mox32s src[] = {-5, 7}, wantTail[] = {-2, 4};
  Mox32s dst[2];
  // Gives -2.5 and 3.5. The record has to keep them unrounded, since the rounding under test takes
  // place when the line is read.
  ASSERT_EQ(moxsIIR64f_32s_Sfs(src, dst, 2, state, 0), moxStatusOk);
  const int saved = std::fegetround();
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(std::fesetround(mode), 0);
    // Filled with a value that is not among the expected ones, so that an element left unwritten
    // is noticed.
    Mox32s line[4] = {1, 1, 1, 1};
    const MoxStatus status = moxsIIRGetDlyLine64f_DF1_32s(state, line);
    // Restored before the result is examined, and the status was saved for that reason: the test
    // macros should not run in a foreign rounding mode, and a failure must not leave it set for
    // later tests.
    std::fesetround(saved);
    EXPECT_EQ(status, moxStatusOk);
    EXPECT_EQ(line[0], -5);
    EXPECT_EQ(line[1], 7);
    // The tie goes to the even -2, where rounding downward would give -3.
    EXPECT_EQ(line[2], wantTail[0]);  // -2.5
    // The tie goes to the even 4, where rounding downward or toward zero would give 3.
    EXPECT_EQ(line[3], wantTail[1]);  // 3.5
  }
  // 2.5 covers the tie the first signal lacks, a positive one whose even neighbour is below:
  // rounding upward would give 3.
  const Mox32s five[] = {5, 5};
  ASSERT_EQ(moxsIIR64f_32s_Sfs(five, dst, 2, state, 0), moxStatusOk);
  for (const int mode : {FE_UPWARD, FE_DOWNWARD}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    Mox32s line[4];
    const MoxStatus status = moxsIIRGetDlyLine64f_DF1_32s(state, line);
    std::fesetround(saved);
    EXPECT_EQ(status, moxStatusOk);
    EXPECT_EQ(line[3], 2);  // 2.5
  }
  EXPECT_EQ(moxsIIRFree64f_32s(state), moxStatusOk);
}

// Channels in pairs keep the last inputs and outputs of every section, as a lone channel and the
// single-channel form do, also where no feedback tap weights them.
TEST(IirMixed, PairedDirectFormIChannelsKeepTheTrueHistory) {
  constexpr int kLen = 50;
  // b0 b1 b2 a0 a1 a2 a section; the last section has a2 = 0, or a1 = a2 = 0.
  const std::vector<double> lastA2Zero = {0.5, 0.25, 0.125, 1, -0.5, 0.25, 1, 0.5, 0.25, 1, 0.5, 0};
  const std::vector<double> noFeedback = {0.5, 0.25, 0.125, 1, -0.5, 0.25, 1, 0.5, 0.25, 1, 0, 0};
  // Channels 0 and 1 differ in their feedback, so a pair has to deal with two kinds of taps at
  // once. The third channel has no partner.
  const std::vector<double>* kinds[] = {&lastA2Zero, &noFeedback, &lastA2Zero};
  std::vector<MoxsIIRState64f_32s*> states(3), twins(3);
  for (int c = 0; c < 3; ++c) {
    ASSERT_EQ(moxsIIRInitAlloc64f_BiQuad_DF1_32s(&states[c], kinds[c]->data(), 2, nullptr),
              moxStatusOk);
    ASSERT_EQ(moxsIIRInitAlloc64f_BiQuad_DF1_32s(&twins[c], kinds[c]->data(), 2, nullptr),
              moxStatusOk);
  }
  std::vector<std::vector<Mox32s>> data, alone;
  std::vector<Mox32s*> channels;
  const int scales[] = {0, 0, 0};
  for (int c = 0; c < 3; ++c) {
    data.push_back(randomSignal<Mox32s>(kLen, 60 + c));
    // A steady input would be amplified about 1.36 or 2.04 times by these cascades. The smaller
    // input leaves headroom, as a saturated output would no longer equal the value kept in the
    // history.
    for (Mox32s& value : data.back()) value /= 4;
    alone.push_back(data.back());
    // These pointers outlive later push_backs: when the outer vector grows, the inner vectors are
    // moved and keep their storage.
    channels.push_back(data.back().data());
  }
  ASSERT_EQ(moxsIIR64f_32s_IPSfs(channels.data(), kLen, 3, states.data(), scales), moxStatusOk);
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    // The twin runs through the single-channel function with the same taps and input, so its data
    // and history are the reference for the channel that went through the joint call.
    ASSERT_EQ(moxsIIR64f_32s_ISfs(alone[c].data(), kLen, twins[c], 0), moxStatusOk);
    EXPECT_TRUE(sameValues(data[c], alone[c]));
    std::vector<Mox32s> paired(8), single(8);
    ASSERT_EQ(moxsIIRGetDlyLine64f_DF1_32s(states[c], paired.data()), moxStatusOk);
    ASSERT_EQ(moxsIIRGetDlyLine64f_DF1_32s(twins[c], single.data()), moxStatusOk);
    // Indices 6 and 7 are the last two outputs of the second section, hence of the filter. With
    // scale factor 0 they equal the last two stored samples.
    EXPECT_EQ(single[6], alone[c][kLen - 2]);
    EXPECT_EQ(single[7], alone[c][kLen - 1]);
    EXPECT_TRUE(sameValues(paired, single));
  }
  // The next call goes on as the twin's does.
  for (int c = 0; c < 3; ++c) data[c] = alone[c] = randomSignal<Mox32s>(kLen, 70 + c);
  ASSERT_EQ(moxsIIR64f_32s_IPSfs(channels.data(), kLen, 3, states.data(), scales), moxStatusOk);
  for (int c = 0; c < 3; ++c) {
    ASSERT_EQ(moxsIIR64f_32s_ISfs(alone[c].data(), kLen, twins[c], 0), moxStatusOk);
    EXPECT_TRUE(sameValues(data[c], alone[c]));
    EXPECT_EQ(moxsIIRFree64f_32s(states[c]), moxStatusOk);
    EXPECT_EQ(moxsIIRFree64f_32s(twins[c]), moxStatusOk);
  }
}

// Two paired channels of one section filter in two calls; the history read between them holds the
// last two inputs and outputs, and records built from it go on as one call of the whole signal.
TEST(IirMixed, PairedDirectFormIHistoryRebuildsTheFilter) {
  constexpr int kHalf = 50;
  // 1e-17 is not zero but too small to matter in the output. It separates a decision made on
  // whether a tap is zero from the effect of the tap, and the history has to be right in either
  // case.
  const double feedback[][2] = {{0, 0}, {0.5, 0}, {0.5, 1e-17}, {1e-17, 0}};
  for (const auto& [a1, a2] : feedback) {
    SCOPED_TRACE(testing::Message() << "a1 " << a1 << ", a2 " << a2);
    // b0 b1 b2 a0 a1 a2 of one section, so a delay line has four values.
    const std::vector<double> taps = {1, 0.5, 0.25, 1, a1, a2};
    std::vector<MoxsIIRState64f_32s*> halves(2), wholes(2), rebuilt(2);
    std::vector<std::vector<Mox32s>> signal, whole, split;
    for (int c = 0; c < 2; ++c) {
      ASSERT_EQ(moxsIIRInitAlloc64f_BiQuad_DF1_32s(&halves[c], taps.data(), 1, nullptr), 0);
      ASSERT_EQ(moxsIIRInitAlloc64f_BiQuad_DF1_32s(&wholes[c], taps.data(), 1, nullptr), 0);
      signal.push_back(randomSignal<Mox32s>(2 * kHalf, 80 + c));
      // The numerator taps add up to 1.75, so an eighth of the range keeps the outputs, and with
      // them the history, away from saturation.
      for (Mox32s& value : signal.back()) value /= 8;
      whole.push_back(std::vector<Mox32s>(2 * kHalf));
      split.push_back(std::vector<Mox32s>(2 * kHalf));
    }
    const int scales[] = {0, 0};
    // Collects the addresses of both channels from a given sample on. The returned vector is a
    // temporary, which lives until the end of the call it is passed to, so data() stays valid that
    // long.
    const auto pointers = [](auto& vectors, int offset) {
      return std::vector<decltype(vectors[0].data())>{vectors[0].data() + offset,
                                                      vectors[1].data() + offset};
    };
    ASSERT_EQ(moxsIIR64f_32s_PSfs(pointers(signal, 0).data(), pointers(whole, 0).data(), 2 * kHalf,
                                  2, wholes.data(), scales),
              moxStatusOk);
    ASSERT_EQ(moxsIIR64f_32s_PSfs(pointers(signal, 0).data(), pointers(split, 0).data(), kHalf, 2,
                                  halves.data(), scales),
              moxStatusOk);
    for (int c = 0; c < 2; ++c) {
      std::vector<Mox32s> line(4);
      ASSERT_EQ(moxsIIRGetDlyLine64f_DF1_32s(halves[c], line.data()), moxStatusOk);
      // The samples 48 and 49 of input and output, the older one first. As the scale factor is 0,
      // the stored outputs are the rounded history.
      const std::vector<Mox32s> want = {signal[c][kHalf - 2], signal[c][kHalf - 1],
                                        split[c][kHalf - 2], split[c][kHalf - 1]};
      EXPECT_TRUE(sameValues(line, want));
      // The line that was read goes straight back in as the start of a new record, which then
      // filters the second half in place of the old one.
      ASSERT_EQ(moxsIIRInitAlloc64f_BiQuad_DF1_32s(&rebuilt[c], taps.data(), 1, line.data()), 0);
    }
    ASSERT_EQ(moxsIIR64f_32s_PSfs(pointers(signal, kHalf).data(), pointers(split, kHalf).data(),
                                  kHalf, 2, rebuilt.data(), scales),
              moxStatusOk);
    for (int c = 0; c < 2; ++c) {
      // The rebuilt history holds the outputs rounded: without feedback that changes nothing.
      const std::vector<long double> want(whole[c].begin(), whole[c].end());
      // Rounding shifts a kept output by at most one half, and the feedback of 0.5 halves that
      // with each sample, so the outputs differ by one unit at most. The same tolerance is given
      // for the tiny taps.
      EXPECT_TRUE(nearValues(split[c], want, a1 == 0 && a2 == 0 ? 0 : 1));
      EXPECT_EQ(moxsIIRFree64f_32s(halves[c]), moxStatusOk);
      EXPECT_EQ(moxsIIRFree64f_32s(wholes[c]), moxStatusOk);
      EXPECT_EQ(moxsIIRFree64f_32s(rebuilt[c]), moxStatusOk);
    }
  }
}

TEST(IirMixed, ChannelsOf32sDataTakeTheirOwnScaleFactors) {
  constexpr int kLen = 1500;
  const auto sections = randomSections<double>(2, 31);
  const std::vector<double> arbitrary(sections.begin(), sections.begin() + 6);
  // 0 is a single filter of order 2, 1 a cascade in the ordinary biquad form and 2 the same
  // cascade in direct form I. All three use the same record type and the same channel function.
  for (const int kind : {0, 1, 2}) {
    SCOPED_TRACE(kind);
    std::vector<MoxsIIRState64f_32s*> states(3), twins(3);
    for (auto* list : {&states, &twins}) {
      // A reference to the pointer, so that the init call stores the new record in the vector
      // itself.
      for (auto*& state : *list) {
        const MoxStatus status =
            kind == 0   ? moxsIIRInitAlloc64f_32s(&state, arbitrary.data(), 2, nullptr)
            : kind == 1 ? moxsIIRInitAlloc64f_BiQuad_32s(&state, sections.data(), 2, nullptr)
                        : moxsIIRInitAlloc64f_BiQuad_DF1_32s(&state, sections.data(), 2, nullptr);
        ASSERT_EQ(status, moxStatusOk);
      }
    }
    std::vector<std::vector<Mox32s>> data, alone;
    std::vector<Mox32s*> channels;
    // Different for each channel: as it is, divided by 8, and multiplied by 4. A factor applied to
    // the wrong channel would make it differ from its twin.
    const int scales[] = {0, 3, -2};
    for (int c = 0; c < 3; ++c) {
      data.push_back(randomSignal<Mox32s>(kLen, 40 + c));
      alone.push_back(data.back());
      channels.push_back(data.back().data());
    }
    ASSERT_EQ(moxsIIR64f_32s_IPSfs(channels.data(), kLen, 3, states.data(), scales), moxStatusOk);
    for (int c = 0; c < 3; ++c) {
      ASSERT_EQ(moxsIIR64f_32s_ISfs(alone[c].data(), kLen, twins[c], scales[c]), moxStatusOk);
      EXPECT_TRUE(sameValues(data[c], alone[c]));
    }
    // A null scale table, no channel, and a record of another kind in the second channel.
    EXPECT_EQ(moxsIIR64f_32s_IPSfs(channels.data(), kLen, 3, states.data(), nullptr),
              moxStatusNullPointer);
    EXPECT_EQ(moxsIIR64f_32s_IPSfs(channels.data(), kLen, 0, states.data(), scales),
              moxStatusBadChannel);
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(moxsIIRFree64f_32s(states[c]), moxStatusOk);
      EXPECT_EQ(moxsIIRFree64f_32s(twins[c]), moxStatusOk);
    }
  }
  // Records of two kinds: biquad channels go in pairs, both checked before either is filtered,
  // so a refused fourth channel leaves the third as it was; arbitrary-order channels go one by one.
  MoxsIIRState64f_32s *biquad = nullptr, *directFormI = nullptr, *single = nullptr;
  ASSERT_EQ(moxsIIRInitAlloc64f_BiQuad_32s(&biquad, sections.data(), 2, nullptr), moxStatusOk);
  ASSERT_EQ(moxsIIRInitAlloc64f_BiQuad_DF1_32s(&directFormI, sections.data(), 2, nullptr),
            moxStatusOk);
  ASSERT_EQ(moxsIIRInitAlloc64f_32s(&single, arbitrary.data(), 2, nullptr), moxStatusOk);
  // Constant lines make it plain which channels a failed call has reached: one that still equals
  // this vector was not filtered.
  const std::vector<Mox32s> unchanged(kLen, 1000);
  std::vector<std::vector<Mox32s>> lines(4, unchanged);
  Mox32s* channels[] = {lines[0].data(), lines[1].data(), lines[2].data(), lines[3].data()};
  const int scales[] = {0, 0, 0, 0};
  // The same record stands in three places. Its history runs on from one channel to the next,
  // which does no harm here, as the test asks only whether a line has changed.
  MoxsIIRState64f_32s* paired[] = {biquad, biquad, biquad, directFormI};
  EXPECT_EQ(moxsIIR64f_32s_IPSfs(channels, kLen, 4, paired, scales), moxStatusBadStateId);
  EXPECT_NE(lines[0], unchanged);
  EXPECT_NE(lines[1], unchanged);
  EXPECT_EQ(lines[2], unchanged);
  EXPECT_EQ(lines[3], unchanged);
  // The vectors already have this length, so the assignment refills their storage and the
  // addresses in channels stay valid.
  lines.assign(4, unchanged);
  // Here channel 2 is filtered before channel 3 is looked at, so the refusal comes after three
  // finished channels instead of two.
  MoxsIIRState64f_32s* oneByOne[] = {single, single, single, biquad};
  EXPECT_EQ(moxsIIR64f_32s_IPSfs(channels, kLen, 4, oneByOne, scales), moxStatusBadStateId);
  EXPECT_NE(lines[2], unchanged);
  EXPECT_EQ(lines[3], unchanged);
  // Each channel of a pair is checked in turn, the lower first: a third channel of another kind
  // comes before a null fourth one.
  lines.assign(4, unchanged);
  Mox32s* nullFourth[] = {lines[0].data(), lines[1].data(), lines[2].data(), nullptr};
  // Channel 2 has the wrong kind of record and channel 3 a null pointer. The status tells which
  // was found first, and neither channel of the first pair is affected by the error.
  MoxsIIRState64f_32s* otherThird[] = {biquad, biquad, directFormI, biquad};
  EXPECT_EQ(moxsIIR64f_32s_IPSfs(nullFourth, kLen, 4, otherThird, scales), moxStatusBadStateId);
  EXPECT_NE(lines[1], unchanged);
  EXPECT_EQ(lines[2], unchanged);
  // Direct-form-I channels of one sample go one at a time: channel 0 is filtered before the null
  // source of channel 1 stops the call.
  MoxsIIRState64f_32s* twin = nullptr;
  // A second record of the same kind, so that the two channels could form a pair and just the
  // length of one sample keeps them apart.
  ASSERT_EQ(moxsIIRInitAlloc64f_BiQuad_DF1_32s(&twin, sections.data(), 2, nullptr), moxStatusOk);
  lines.assign(4, unchanged);
  const Mox32s* sources[] = {lines[0].data(), nullptr};
  Mox32s* outputs[] = {lines[2].data(), lines[3].data()};
  MoxsIIRState64f_32s* pair[] = {directFormI, twin};
  EXPECT_EQ(moxsIIR64f_32s_PSfs(sources, outputs, 1, 2, pair, scales), moxStatusNullPointer);
  // The output of channel 0 was written although the call as a whole returned an error, so a
  // caller cannot take an error status to mean that nothing was changed.
  EXPECT_NE(lines[2][0], 1000);
  EXPECT_EQ(lines[3], unchanged);
  EXPECT_EQ(moxsIIRFree64f_32s(twin), moxStatusOk);
  // Freed once each, however many channels the record stood for in the calls above.
  EXPECT_EQ(moxsIIRFree64f_32s(biquad), moxStatusOk);
  EXPECT_EQ(moxsIIRFree64f_32s(directFormI), moxStatusOk);
  EXPECT_EQ(moxsIIRFree64f_32s(single), moxStatusOk);
}

}  // namespace
}  // namespace mox::test
