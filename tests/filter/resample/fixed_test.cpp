/*
 * Tests the resampler for a fixed ratio of two integer rates: size query, filter design, copies of
 * filter rows, and the run. Fixed queries the size, allots a guarded buffer of that length and
 * designs the record there; rowsOf reads its taps back as doubles. The design is checked against
 * kaiserSinc, but the run against expectedRun, which uses the record's own taps, so that design
 * errors stay apart from run errors. Here u and d are the output and input rates over their
 * greatest common divisor, H is half the reported filter length, and positions count in 1/u of an
 * input sample.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

#include "any_address.h"
#include "kaiser_reference.h"
#include "mox/resample.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

using State32f = MoxsResamplePolyphaseFixedState_32f;
using State16s = MoxsResamplePolyphaseFixedState_16s;

// The answers of a size query. They start at -1 so that a value the query left alone cannot pass
// for a real one.
struct Sizes {
  int size = -1, filterLen = -1, phases = -1;
};

// Picks the query by data type and records a test failure unless it succeeds. It uses EXPECT
// because ASSERT needs a function that returns void.
Sizes sizesOf(int inRate, int outRate, int filterLen, bool data16s, MoxHint hint) {
  Sizes s;
  const auto status = data16s
                          ? moxsResamplePolyphaseFixedGetSize_16s(
                                inRate, outRate, filterLen, &s.size, &s.filterLen, &s.phases, hint)
                          : moxsResamplePolyphaseFixedGetSize_32f(
                                inRate, outRate, filterLen, &s.size, &s.filterLen, &s.phases, hint);
  EXPECT_EQ(status, moxStatusOk);
  return s;
}

// A record in exactly the reported bytes, ending at a guard page.
template <class T>
struct Fixed {
  using State = std::conditional_t<std::is_same_v<T, Mox32f>, State32f, State16s>;

  // The query and the init must get the same rates, length and hint: the hint decides whether a
  // 16-bit record holds float or 16-bit rows, and with that its size.
  Fixed(int inRate, int outRate, int filterLen, float rollOff, float alpha, MoxHint hint)
      : sizes(sizesOf(inRate, outRate, filterLen, std::is_same_v<T, Mox16s>, hint)),
        bytes(sizes.size, {Placement::AtEnd, 0}) {
    // This is a plain conditional, so both arms are compiled for either T. That is why the casts
    // name State32f and State16s instead of State.
    const auto status =
        std::is_same_v<T, Mox32f>
            ? moxsResamplePolyphaseFixedInit_32f(inRate, outRate, filterLen, rollOff, alpha,
                                                 reinterpret_cast<State32f*>(bytes.data()), hint)
            : moxsResamplePolyphaseFixedInit_16s(inRate, outRate, filterLen, rollOff, alpha,
                                                 reinterpret_cast<State16s*>(bytes.data()), hint);
    EXPECT_EQ(status, moxStatusOk);
  }
  // Gives a mutable pointer even from a const Fixed, so a test can set rows in a record that it
  // declares const.
  State* state() const { return reinterpret_cast<State*>(bytes.data()); }

  // Must stay declared before bytes: members are initialised in order of declaration, and bytes
  // takes its length from sizes.size.
  Sizes sizes;
  Guarded<Mox8u> bytes;
};

// Row p of a record as the filter's taps in double: float rows, or 16-bit ones over 16384.
struct Rows {
  // H. Phase 0 uses 2H + 1 taps and the other phases 2H, both stored in rows of 2H + 4 elements.
  int halfLen;
  std::vector<std::vector<double>> taps;
};

// Copies the rows out through the library's getter, so the result outlives the record. floatTaps
// has to match what the record holds, not T: a 16-bit record made with the accurate hint has float
// rows and needs the float getter, hence the cast of its state.
template <class T>
Rows rowsOf(const Fixed<T>& fixed, bool floatTaps) {
  // The reported length is used, not the requested one, as the query may round it up: a request
  // for 1 is reported as 4, which gives H = 2 and rows of 8. A step of 2H + 4 also fetches the
  // spare elements behind the taps.
  const int phases = fixed.sizes.phases, halfLen = fixed.sizes.filterLen / 2,
            step = 2 * halfLen + 4;
  Rows rows{halfLen, {}};
  if (floatTaps) {
    std::vector<Mox32f> all(phases * step);
    EXPECT_EQ(moxsResamplePolyphaseGetFixedFilter_32f(
                  all.data(), step, phases, reinterpret_cast<const State32f*>(fixed.state())),
              moxStatusOk);
    for (int p = 0; p < phases; ++p) rows.taps.emplace_back(&all[p * step], &all[p * step + step]);
  } else {
    std::vector<Mox16s> all(phases * step);
    EXPECT_EQ(moxsResamplePolyphaseGetFixedFilter_16s(
                  all.data(), step, phases, reinterpret_cast<const State16s*>(fixed.state())),
              moxStatusOk);
    for (int p = 0; p < phases; ++p) {
      rows.taps.emplace_back();
      // 16384 stands for 1.0, so a stored 8192 becomes 0.5. Dividing by a power of two is exact in
      // double, which lets expectRun get the integer sums back.
      for (int i = 0; i < step; ++i) rows.taps.back().push_back(all[p * step + i] / 16384.0);
    }
  }
  return rows;
}

// For 3:2 and length 8, u = 2, H = 4 and n = H * u + 1 = 9. The float size is then 4 * 4 + 2 * 8 +
// 4 * 2 * 12 + 8 * 9 + 36 = 236, and the 16-bit one 4 * 4 + 2 * 8 + 2 * 2 * 16 + 10 * 9 + 42 =
// 228. The 4 and 8 in the first two terms are u + 1 = 3 rounded up to multiples of 4 and 8.
TEST(ResampleFixed, SizesFollowTheFormulas) {
  const struct {
    int inRate, outRate, filterLen;
    int size32f, size16s, filterLen16s, phases;
  } cases[] = {
      {3, 2, 8, 236, 228, 8, 2},
      // 6:4 is 3:2.
      {6, 4, 8, 236, 228, 8, 2},
      // 1 to 4 all give L = 4.
      {5, 5, 1, 4 * 4 + 2 * 8 + 4 * 8 + 8 * 3 + 36, 4 * 4 + 2 * 8 + 2 * 8 + 10 * 3 + 42, 4, 1},
      {7, 7, 4, 124, 120, 4, 1},
      // u = 147, H = 12: n = 1765.
      {160, 147, 24, 4 * 148 + 2 * 152 + 4 * 147 * 28 + 8 * 1765 + 36,
       4 * 148 + 2 * 152 + 2 * 147 * 32 + 10 * 1765 + 42, 24, 147},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inRate << ":" << c.outRate << " len " << c.filterLen);
    // The hint must not change the float answers; for 16-bit data only the accurate one does.
    for (const MoxHint hint : {moxHintNone, moxHintFast, moxHintAccurate}) {
      const Sizes s32 = sizesOf(c.inRate, c.outRate, c.filterLen, false, hint);
      EXPECT_EQ(s32.size, c.size32f);
      EXPECT_EQ(s32.filterLen, c.filterLen16s);
      EXPECT_EQ(s32.phases, c.phases);
      const Sizes s16 = sizesOf(c.inRate, c.outRate, c.filterLen, true, hint);
      // With the accurate hint a 16-bit record keeps float rows, so it takes the float record's
      // size.
      EXPECT_EQ(s16.size, hint == moxHintAccurate ? c.size32f : c.size16s);
      EXPECT_EQ(s16.phases, c.phases);
    }
  }
}

// Also pins the order of the checks: a null pointer is reported ahead of a bad rate.
TEST(ResampleFixed, SizeErrorsWriteNothing) {
  // Shared by all the calls below. Since no failing call may write, the -1 values have to last to
  // the end of the test.
  int size = -1, len = -1, phases = -1;
  const auto expectStatus = [&](MoxStatus expected, int inRate, int outRate, int filterLen,
                                bool sizePtr = true, bool lenPtr = true, bool phasesPtr = true) {
    for (const bool data16s : {false, true}) {
      // Null is passed for one output at a time, while the other two still point at variables that
      // must keep their -1.
      auto* a = sizePtr ? &size : nullptr;
      auto* b = lenPtr ? &len : nullptr;
      auto* c = phasesPtr ? &phases : nullptr;
      EXPECT_EQ(data16s ? moxsResamplePolyphaseFixedGetSize_16s(inRate, outRate, filterLen, a, b, c,
                                                                moxHintNone)
                        : moxsResamplePolyphaseFixedGetSize_32f(inRate, outRate, filterLen, a, b, c,
                                                                moxHintNone),
                expected);
      EXPECT_EQ(size, -1);
      EXPECT_EQ(len, -1);
      EXPECT_EQ(phases, -1);
    }
  };
  expectStatus(moxStatusNullPointer, 3, 2, 8, false);
  expectStatus(moxStatusNullPointer, 3, 2, 8, true, false);
  // The input rate of 0 is wrong as well, but the null pointer wins.
  expectStatus(moxStatusNullPointer, 0, 2, 8, true, true, false);
  expectStatus(moxStatusBadLength, 0, 2, 8);
  expectStatus(moxStatusBadLength, 3, -1, 8);
  expectStatus(moxStatusBadLength, 3, 2, 0);
  expectStatus(moxStatusBadArgument, 1, 1, INT_MAX);
  expectStatus(moxStatusBadArgument, 1, INT_MAX, 8);
  // Here u = 2^20 and H = 256, so n = 268435457. The term 8 * n of the float size is 2147483656,
  // already past the largest int, and the 16-bit size has 10 * n.
  expectStatus(moxStatusBadArgument, 1, 1 << 20, 512);
}

// Taps of every phase against the design formula, also the spare elements, with the record in
// exactly its reported bytes; 16-bit records leave their last 12 bytes alone.
TEST(ResampleFixed, InitDesignsThePhases) {
  const struct {
    int inRate, outRate, filterLen;
    float rollOff, alpha;
  } cases[] = {{1, 1, 8, 1.0f, 1.0f},    {3, 2, 8, 0.9f, 5.0f},  {2, 3, 16, 0.95f, 9.0f},
               {160, 147, 24, 0.9f, 10}, {1, 5, 13, 0.8f, 4.0f}, {5, 1, 12, 0.5f, 2.0f},
               {6, 4, 2, 1.0f, 3.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inRate << ":" << c.outRate << " len " << c.filterLen);
    // The rates are reduced first, so 6:4 has u = 2 and d = 3, just like 3:2, and the number of
    // phases is u.
    const int g = std::gcd(c.inRate, c.outRate), u = c.outRate / g, d = c.inRate / g;
    // Kind 0 is a float record, 1 a 16-bit record with float rows, and 2 a 16-bit record with
    // 16-bit rows.
    for (const int kind : {0, 1, 2}) {
      const MoxHint hint = kind == 2 ? moxHintFast : moxHintAccurate;
      const bool floatTaps = kind != 2;
      // Holds a single Rows. The two branches build records of different types, which end with
      // their branch, and leave just the copied taps here.
      std::vector<Rows> rows;
      if (kind == 0) {
        const Fixed<Mox32f> fixed(c.inRate, c.outRate, c.filterLen, c.rollOff, c.alpha,
                                  moxHintNone);
        rows.push_back(rowsOf(fixed, true));
      } else {
        const Fixed<Mox16s> fixed(c.inRate, c.outRate, c.filterLen, c.rollOff, c.alpha, hint);
        rows.push_back(rowsOf(fixed, floatTaps));
        if (!floatTaps) {
          const auto* end = fixed.bytes.data() + fixed.sizes.size;
          for (int b = 1; b <= 12; ++b) EXPECT_EQ(end[-b], GuardedBytes::kFill) << b;
        }
      }
      const int halfLen = rows[0].halfLen;
      // The period is the larger of u and d: when the rate goes down, the sinc is stretched to the
      // output's spacing. For 3:2 and length 8 that is period 3 and the points 0 to 8, since H * u
      // = 8.
      const auto h = kaiserSinc(std::max(u, d), int64_t{halfLen} * u, c.rollOff, c.alpha);
      // A 16-bit tap may be off by half a unit of 1/16384 from rounding; the rest is slack for the
      // reference's own arithmetic.
      const double tolerance = floatTaps ? 1e-7 : 0.5 / 16384 + 1e-12;
      for (int p = 0; p < u; ++p) {
        const auto& taps = rows[0].taps[p];
        const int count = p == 0 ? 2 * halfLen + 1 : 2 * halfLen;
        for (int i = 0; i < 2 * halfLen + 4; ++i) {
          // The distance of tap i from the output, in 1/u of a sample. With u = 2 and H = 4, phase
          // 1 runs 7, 5, 3, 1, -1, -3, -5, -7, and phase 0 runs from 8 down to -8 in steps of 2.
          // The filter is even, so the absolute value indexes h.
          const int64_t position =
              p == 0 ? int64_t{halfLen - i} * u : p + int64_t{halfLen - 1 - i} * u;
          // The test on count comes first because the spare elements have positions beyond the end
          // of h. Their expected value is zero.
          const double expected = i < count ? double(h[std::abs(position)]) : 0.0;
          EXPECT_NEAR(taps[i], expected, tolerance) << "phase " << p << " tap " << i;
        }
      }
      // Phase 0 is symmetric; with u >= d, its taps sum to about 1.
      const auto& centre = rows[0].taps[0];
      // Compared exactly: taps i and 2H - i lie at the same distance from the centre, so they must
      // be the same stored value.
      for (int i = 0; i < halfLen; ++i) EXPECT_EQ(centre[i], centre[2 * halfLen - i]);
      // With u >= d the period is u, and the taps of phase 0 are just the points that kaiserSinc
      // scales to a sum of 1. With u < d they lie closer than the period and add up to more, which
      // the factor u / d of the run makes up for.
      if (u >= d) {
        const double sum = std::accumulate(centre.begin(), centre.end(), 0.0);
        // Each of the 2H + 1 rounded taps may be off by half a unit, H + 0.5 units in total, which
        // is within the 2H allowed.
        EXPECT_NEAR(sum, 1.0, floatTaps ? 1e-6 : 2.0 * halfLen / 16384);
      }
    }
  }
}

TEST(ResampleFixed, InitErrorsWriteNothing) {
  // The float size is the larger of the two here, 236 against 228, so one buffer length serves
  // both inits.
  const Sizes s = sizesOf(3, 2, 8, false, moxHintNone);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Rows with more than one fault pin the order: a filter length of 0 with rollOff and alpha 0 is
  // a bad length, not a bad argument. 1.0000001f is the next float above 1, so it tests the upper
  // limit of rollOff as closely as float allows.
  const struct {
    MoxStatus expected;
    int inRate, outRate, filterLen;
    float rollOff, alpha;
  } cases[] = {
      {moxStatusBadLength, 0, 2, 8, 0.9f, 5},
      {moxStatusBadLength, 3, 0, 8, 0.9f, 5},
      {moxStatusBadLength, 3, 2, -4, 0.9f, 5},
      {moxStatusBadLength, 3, 2, 0, 0, 0},
      {moxStatusBadArgument, 3, 2, 8, 0, 5},
      {moxStatusBadArgument, 3, 2, 8, 1.0000001f, 5},
      {moxStatusBadArgument, 3, 2, 8, nan, 5},
      {moxStatusBadArgument, 3, 2, 8, -1, 5},
      {moxStatusBadArgument, 3, 2, 8, 0.9f, 0.999f},
      {moxStatusBadArgument, 3, 2, 8, 0.9f, nan},
      {moxStatusBadArgument, 3, 2, 8, 0.9f, 720},
      {moxStatusBadArgument, 1, 1 << 20, 512, 0.9f, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inRate << ":" << c.outRate << " len " << c.filterLen
                                    << " rollOff " << c.rollOff << " alpha " << c.alpha);
    for (const MoxHint hint : {moxHintNone, moxHintAccurate}) {
      // Sized for 3:2 and length 8 even where a case asks for more, which is enough because a
      // refused init must not write a byte.
      const Guarded<Mox8u> record(s.size);
      EXPECT_EQ(
          moxsResamplePolyphaseFixedInit_32f(c.inRate, c.outRate, c.filterLen, c.rollOff, c.alpha,
                                             reinterpret_cast<State32f*>(record.data()), hint),
          c.expected);
      EXPECT_EQ(
          moxsResamplePolyphaseFixedInit_16s(c.inRate, c.outRate, c.filterLen, c.rollOff, c.alpha,
                                             reinterpret_cast<State16s*>(record.data()), hint),
          c.expected);
      // Covers both inits above, which were given the same buffer.
      EXPECT_TRUE(record.untouched());
    }
  }
  EXPECT_EQ(moxsResamplePolyphaseFixedInit_32f(3, 2, 8, 0.9f, 5, nullptr, moxHintNone),
            moxStatusNullPointer);
  // The rate, rollOff and alpha are wrong too, but the null state is reported first.
  EXPECT_EQ(moxsResamplePolyphaseFixedInit_16s(0, 2, 8, 0, 0, nullptr, moxHintNone),
            moxStatusNullPointer);
  // The largest accepted alpha and rollOff.
  const Guarded<Mox8u> record(s.size);
  EXPECT_EQ(moxsResamplePolyphaseFixedInit_32f(
                3, 2, 8, 1.0f, 700, reinterpret_cast<State32f*>(record.data()), moxHintNone),
            moxStatusOk);
}

// Row copies: min(2H + 4, step) elements a row, the rest of each row untouched, rows at the
// record's own distance whatever the caller's step (16-bit rows are 2H + 8 apart when 2H is a
// multiple of 8).
TEST(ResampleFixed, FilterRowsCopyOutAndIn) {
  for (const MoxHint hint : {moxHintFast, moxHintAccurate}) {
    SCOPED_TRACE(testing::Message() << "hint " << hint);
    // H = 4: 16-bit rows of 16, copies of 12.
    const Fixed<Mox16s> fixed(2, 3, 8, 0.9f, 5, hint);
    const Fixed<Mox32f> fixed32(2, 3, 8, 0.9f, 5, hint);
    const int phases = 3;
    // Steps below, at and above the 12 elements of a row copy.
    for (const int step : {1, 5, 9, 12, 13, 20}) {
      SCOPED_TRACE(testing::Message() << "step " << step);
      const int copied = std::min(12, step);
      std::vector<Mox16s> rows(phases * step);
      // Distinct values, so an element taken from the wrong row or column shows up.
      for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<Mox16s>(1000 + i);
      const Guarded<Mox16s> src(rows);
      // The record is reused for the next step, though nothing carries over: the get below reads
      // back just the elements that this set wrote. With the accurate hint these are 16-bit units
      // laid over the front of the float rows.
      ASSERT_EQ(moxsResamplePolyphaseSetFixedFilter_16s(src, step, phases, fixed.state()),
                moxStatusOk);
      Guarded<Mox16s> out(phases * step);
      // -7 is not among the values set, so it marks elements that the getter must leave alone. At
      // step 13 that is the last element of each row.
      std::fill(out.begin(), out.end(), Mox16s{-7});
      ASSERT_EQ(moxsResamplePolyphaseGetFixedFilter_16s(out, step, phases, fixed.state()),
                moxStatusOk);
      for (int r = 0; r < phases; ++r)
        for (int i = 0; i < step; ++i)
          EXPECT_EQ(out[r * step + i], i < copied ? rows[r * step + i] : Mox16s{-7})
              << "row " << r << " element " << i;

      std::vector<Mox32f> floats(phases * step);
      for (size_t i = 0; i < floats.size(); ++i) floats[i] = 0.5f + static_cast<float>(i);
      const Guarded<Mox32f> src32(floats, {Placement::AtStart, 1});
      ASSERT_EQ(moxsResamplePolyphaseSetFixedFilter_32f(src32, step, phases, fixed32.state()),
                moxStatusOk);
      Guarded<Mox32f> out32(phases * step);
      std::fill(out32.begin(), out32.end(), -7.0f);
      ASSERT_EQ(moxsResamplePolyphaseGetFixedFilter_32f(out32, step, phases, fixed32.state()),
                moxStatusOk);
      for (int r = 0; r < phases; ++r)
        for (int i = 0; i < step; ++i)
          EXPECT_EQ(out32[r * step + i], i < copied ? floats[r * step + i] : -7.0f)
              << "row " << r << " element " << i;
    }
  }
  // The run takes the rows that were set: each a unit impulse on src[c] gives src[c].
  const Fixed<Mox16s> fixed(2, 3, 8, 0.9f, 5, moxHintFast);  // u = 3, d = 2, H = 4
  std::vector<Mox16s> impulses(3 * 12);
  // 16384 is a tap of 1.0. In phase 0 the input c lies under tap H = 4, while the other phases
  // start one sample later and have it under tap 3.
  impulses[4] = impulses[12 + 3] = impulses[24 + 3] = 16384;
  ASSERT_EQ(moxsResamplePolyphaseSetFixedFilter_16s(impulses.data(), 12, 3, fixed.state()),
            moxStatusOk);
  // The run starts at 4 and takes 32 samples, so the last one it can read is 4 + 32 + 4 - 1 = 39.
  const auto x = randomSignal<Mox16s>(40, 3);
  Mox16s y[60];
  double t = 4;
  int outLen = 0;
  ASSERT_EQ(moxsResamplePolyphaseFixed_16s(x.data(), 32, y, 1, &t, &outLen, fixed.state()),
            moxStatusOk);
  ASSERT_EQ(outLen, 48);
  // Positions count in thirds from 4 * 3 = 12 in steps of 2. Output 1 is at 14, which is sample 4
  // and phase 2; output 2 is at 16, which is sample 5 and phase 1.
  for (int k = 0; k < outLen; ++k) EXPECT_EQ(y[k], x[(12 + 2 * k) / 3]) << k;
  // On a record with float rows, the 16-bit forms move the floats' bytes.
  const Fixed<Mox16s> accurate(3, 2, 8, 0.9f, 5, moxHintAccurate);
  // Float rows are 12 floats long, but a 16-bit copy still moves 12 units a row.
  std::vector<Mox32f> floats(2 * 12);
  ASSERT_EQ(moxsResamplePolyphaseGetFixedFilter_32f(
                floats.data(), 12, 2, reinterpret_cast<const State32f*>(accurate.state())),
            moxStatusOk);
  std::vector<Mox16s> units(2 * 24);
  ASSERT_EQ(moxsResamplePolyphaseGetFixedFilter_16s(units.data(), 24, 2, accurate.state()),
            moxStatusOk);
  // 12 units are 24 bytes, the first 6 floats of the row. The other 12 units of each output row
  // lie beyond what is copied.
  for (int r = 0; r < 2; ++r)
    EXPECT_EQ(std::memcmp(&units[r * 24], &floats[r * 12], 12 * sizeof(Mox16s)), 0) << r;
}

TEST(ResampleFixed, FilterRowErrorsWriteNothing) {
  const Fixed<Mox32f> fixed(2, 3, 8, 0.9f, 5, moxHintNone);
  const Fixed<Mox16s> fixed16(2, 3, 8, 0.9f, 5, moxHintNone);
  // Copies of the whole records, as the setters must leave them alone when they fail.
  const std::vector<Mox8u> record(fixed.bytes.begin(), fixed.bytes.end());
  const std::vector<Mox8u> record16(fixed16.bytes.begin(), fixed16.bytes.end());
  // These records have 3 phases, so a height of 4 asks for a row that does not exist. The step of
  // 1 with a height of INT_MAX shows that the height is refused for itself, not just for a large
  // product.
  const struct {
    MoxStatus expected;
    int step, height;
    bool nullArray, nullState;
  } cases[] = {
      {moxStatusNullPointer, 12, 3, true, false}, {moxStatusNullPointer, 12, 3, false, true},
      {moxStatusBadLength, 0, 3, false, false},   {moxStatusBadLength, 12, 0, false, false},
      {moxStatusBadLength, 12, 4, false, false},  {moxStatusBadLength, 1, INT_MAX, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " height " << c.height);
    // Room for 4 rows of 12, the largest block that a case describes apart from the INT_MAX one.
    Guarded<Mox32f> rows(48);
    Guarded<Mox16s> rows16(48);
    auto* state = c.nullState ? nullptr : fixed.state();
    auto* state16 = c.nullState ? nullptr : fixed16.state();
    EXPECT_EQ(moxsResamplePolyphaseGetFixedFilter_32f(c.nullArray ? nullptr : rows.data(), c.step,
                                                      c.height, state),
              c.expected);
    EXPECT_EQ(moxsResamplePolyphaseGetFixedFilter_16s(c.nullArray ? nullptr : rows16.data(), c.step,
                                                      c.height, state16),
              c.expected);
    EXPECT_EQ(moxsResamplePolyphaseSetFixedFilter_32f(c.nullArray ? nullptr : rows.data(), c.step,
                                                      c.height, state),
              c.expected);
    EXPECT_EQ(moxsResamplePolyphaseSetFixedFilter_16s(c.nullArray ? nullptr : rows16.data(), c.step,
                                                      c.height, state16),
              c.expected);
    EXPECT_TRUE(rows.untouched());
    EXPECT_TRUE(rows16.untouched());
    // Of the four calls above, the two setters are the ones that could have changed the record.
    EXPECT_TRUE(std::equal(record.begin(), record.end(), fixed.bytes.begin()));
    EXPECT_TRUE(std::equal(record16.begin(), record16.end(), fixed16.bytes.begin()));
  }
}

// ---- The run ----

// What the run must give, from the record's own rows.
struct Expected {
  // Taken before the factor and norm, which expectRun applies.
  std::vector<long double> sums;  // the dot products, exact
  std::vector<int> phases;
  int64_t lowest = 0, highest = 0;  // the input indices read
  double time = 0;
};

// Repeats the run in integer positions t = c * u + p, where c is the input sample and p the phase.
// x[offset] is the sample that the run sees as src[0], so c may be less than H as long as offset
// makes up for it.
template <class T>
Expected expectedRun(const Rows& rows, int u, int d, const std::vector<T>& x, int offset, int len,
                     double time) {
  Expected e;
  const int halfLen = rows.halfLen;
  const auto whole = static_cast<int64_t>(time);
  const double fraction = time - whole;
  // Rounds to the nearest phase and may give u itself, which then carries into the next sample.
  // With u = 3, the time 2.5 gives phase 2 and t = 8, while 3.9 gives 3 and t = 12, which is
  // sample 4 and phase 0.
  const auto phase0 = static_cast<int64_t>(std::floor(u * fraction + 0.5));
  e.lowest = INT64_MAX;
  e.highest = INT64_MIN;
  int64_t k = 0;
  // Outputs go on while they lie before sample whole + len. The bound uses the whole part of the
  // time, so a fraction does not extend the block.
  for (int64_t t = whole * u + phase0; t < int64_t{u} * (len + whole); t += d, ++k) {
    // Both kinds of phase end at sample c + H. Phase 0 has one tap more and so starts one sample
    // earlier.
    const int64_t c = t / u, p = t % u, b = p == 0 ? c - halfLen : c - halfLen + 1;
    const int count = p == 0 ? 2 * halfLen + 1 : 2 * halfLen;
    long double sum = 0;
    for (int i = 0; i < count; ++i)
      sum += static_cast<long double>(rows.taps[p][i]) * x[offset + b + i];
    e.sums.push_back(sum);
    e.phases.push_back(static_cast<int>(p));
    e.lowest = std::min(e.lowest, b);
    e.highest = std::max(e.highest, b + count - 1);
  }
  // The fraction is added back unrounded, so the choice of a phase does not shift the time. For
  // 2.5 with u = 3, d = 2 and 4 samples there are 5 outputs, and the time is 0.5 + (6 + 10) / 3.
  // The block without outputs in RunEdgesOfTheTime follows another rule: there the time moves to
  // the next sample.
  e.time = fraction + static_cast<double>(whole * u + k * d) / u;
  return e;
}

// Runs one record over a guarded source that holds just the samples it may read, and compares
// with the exact sums: 16-bit taps bit for bit, float sums within their rounding.
template <class T>
void expectRun(int inRate, int outRate, int filterLen, MoxHint hint, double time, int len,
               float norm = 1) {
  SCOPED_TRACE(testing::Message() << inRate << ":" << outRate << " len " << filterLen << " hint "
                                  << hint << " time " << time << " len " << len);
  const int g = std::gcd(inRate, outRate), u = outRate / g, d = inRate / g;
  const Fixed<T> fixed(inRate, outRate, filterLen, 0.9f, 6, hint);
  // The data type alone does not tell which rows are stored; the accurate hint gives float rows to
  // 16-bit data too.
  const bool floatTaps = std::is_same_v<T, Mox32f> || hint == moxHintAccurate;
  const Rows rows = rowsOf(fixed, floatTaps);
  const int halfLen = rows.halfLen;
  // src[0] is x[offset], and floor(time) - H is the first index that the caller keeps.
  const auto whole = static_cast<int64_t>(time);
  // Samples needed ahead of src[0] when the run starts closer than H to it. For time 2.5 and H = 4
  // this is 2; from time H on it is 0.
  const int offset = static_cast<int>(halfLen - std::min<int64_t>(whole, halfLen));
  const int count = static_cast<int>(offset + whole + len + halfLen);
  std::vector<T> x = randomSignal<T>(count, len + 11);
  // Scaled up to 1000, the bound on the samples that the float tolerance below uses.
  if constexpr (std::is_same_v<T, Mox32f>)
    for (auto& value : x) value *= 1000;
  const Expected e = expectedRun(rows, u, d, x, offset, len, time);
  // Without outputs, lowest and highest still hold their starting extremes and say nothing.
  if (!e.sums.empty()) {
    EXPECT_GE(e.lowest, whole - halfLen);
    EXPECT_LE(e.highest, whole + len + halfLen - 1);
  }
  // The first sample that the run may read, as an index into x. For time 13.25 and H = 12 it is 1,
  // so x[0] is left out of the guarded copy.
  const int first = static_cast<int>(offset + whole - halfLen);
  const Guarded<T> src(x.data() + first, x.size() - first);
  // Just as long as the expected outputs, so that one output too many falls outside the buffer.
  Guarded<T> dst(e.sums.size());
  double t = time;
  int outLen = -1;
  MoxStatus status;
  if constexpr (std::is_same_v<T, Mox32f>)
    status = moxsResamplePolyphaseFixed_32f(src.data() - first + offset, len, dst, norm, &t,
                                            &outLen, fixed.state());
  else
    status = moxsResamplePolyphaseFixed_16s(src.data() - first + offset, len, dst, norm, &t,
                                            &outLen, fixed.state());
  ASSERT_EQ(status, moxStatusOk);
  ASSERT_EQ(outLen, static_cast<int>(e.sums.size()));
  // Compared exactly, so expectedRun must form the time with the same rounding as the run.
  EXPECT_EQ(t, e.time);
  // When the rate goes down, the taps add up to about d / u, and u / d brings the level back. When
  // it goes up, the factor is 1.
  const double factor = std::min(double(u) / d, 1.0) * norm;
  for (size_t k = 0; k < e.sums.size(); ++k) {
    const long double y = e.sums[k] * factor;
    if constexpr (std::is_same_v<T, Mox32f>) {
      long double magnitude = 0;
      for (double tap : rows.taps[e.phases[k]]) magnitude += std::fabs(tap) * 1000;
      const double scale = double(magnitude) * std::fabs(factor);
      // 6e-8 is about 2^-24, the relative rounding of a float. The accurate run is held to one
      // such rounding of the result and a tiny error of the sum; the other may round at each step
      // of its sum, so its bound grows with the number of taps.
      const double tolerance = hint == moxHintAccurate
                                   ? 6e-8 * std::fabs(double(y)) + 1e-13 * scale
                                   : 6e-8 * (std::fabs(double(y)) + (2 * halfLen + 3) * scale);
      EXPECT_NEAR(dst[k], double(y), tolerance) << "output " << k;
    } else if (floatTaps) {
      // Float taps feed a 16-bit output, so the sum can fall on either side of a half; one unit is
      // allowed.
      EXPECT_NEAR(dst[k], std::clamp<long double>(std::round(y), -32768, 32767), 1)
          << "output " << k;
    } else {
      // 16384 times the taps, summed exactly: the run's double product, rounded away from zero.
      const double exact = static_cast<double>(static_cast<long long>(e.sums[k] * 16384));
      // The three factors are multiplied with each other before the sum comes in. The result is
      // compared bit for bit, and another order could round differently.
      const double scaled = exact * (std::min(double(u) / d, 1.0) * 0x1p-14 * norm);
      // Limits first, then rounds halves away from zero: 2.5 becomes trunc(3.0) = 3, and -2.5
      // becomes trunc(-3.0) = -3.
      const double expected = scaled > 32767    ? 32767
                              : scaled < -32768 ? -32768
                              : scaled >= 0     ? std::trunc(scaled + 0.5)
                                                : std::trunc(scaled - 0.5);
      EXPECT_EQ(dst[k], expected) << "output " << k;
    }
  }
}

// Starts before H, at H and beyond it, with fractions that fall on, between and just short of a
// phase. 44100:48000 reduces to 147:160. In the 70000:1 case the outputs are at samples 2, 70002,
// 140002 and 210002, the last one just inside the end at 210003.
TEST(ResampleFixed, RunFollowsThePositions) {
  const struct {
    int inRate, outRate, filterLen;
    double time;
    int len;
  } cases[] = {
      {1, 1, 8, 4, 50},
      {3, 2, 8, 4.0, 6},
      {2, 3, 8, 2.5, 4},
      {2, 3, 8, 4.9, 40},
      {3, 2, 16, 8.999, 41},
      {160, 147, 24, 12, 400},
      {147, 160, 24, 13.25, 333},
      {1, 7, 12, 6, 20},
      {9, 1, 12, 6.5, 200},
      {44100, 48000, 16, 8, 1000},
      // Steps of 70000 samples, beyond the range of a 16-bit step table.
      {70000, 1, 4, 2, 210001},
  };
  for (const auto& c : cases) {
    for (const MoxHint hint : {moxHintFast, moxHintAccurate}) {
      expectRun<Mox32f>(c.inRate, c.outRate, c.filterLen, hint, c.time, c.len);
      expectRun<Mox16s>(c.inRate, c.outRate, c.filterLen, hint, c.time, c.len);
    }
  }
  // norm scales, and a negative one inverts.
  expectRun<Mox32f>(3, 2, 8, moxHintNone, 4, 30, -2.5f);
  // Negative results take the other branch of the rounding in expectRun.
  expectRun<Mox16s>(3, 2, 8, moxHintNone, 4, 30, -0.75f);
  // A norm of 3 makes saturation more likely, which expectRun covers by clamping its value.
  expectRun<Mox16s>(3, 2, 8, moxHintAccurate, 4, 30, 3.0f);
}

// 16-bit taps sum each pair in 32 bits: two products of 2^30 wrap to -2^31, which saturates.
TEST(ResampleFixed, RunWrapsPairsOfLowestProducts) {
  const Fixed<Mox16s> fixed(1, 1, 4, 0.9f, 5, moxHintFast);  // one phase of 5 taps, H = 2
  const Mox16s taps[] = {-32768, -32768, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(moxsResamplePolyphaseSetFixedFilter_16s(taps, 8, 1, fixed.state()), moxStatusOk);
  // Starting at 2 with H = 2, the 4 outputs read all 8 samples, from x[0] to x[7].
  const std::vector<Mox16s> x(8, Mox16s{-32768});
  Mox16s y[4];
  double t = 2;
  int outLen = 0;
  ASSERT_EQ(moxsResamplePolyphaseFixed_16s(x.data(), 4, y, 1, &t, &outLen, fixed.state()),
            moxStatusOk);
  ASSERT_EQ(outLen, 4);
  // -2^31 times 2^-14 is -131072, which is limited to -32768. A sum that did not wrap would give
  // 32767 instead.
  for (const Mox16s value : y) EXPECT_EQ(value, -32768);
}

TEST(ResampleFixed, RunEdgesOfTheTime) {
  const Fixed<Mox32f> fixed(2, 3, 8, 0.9f, 6, moxHintNone);  // u = 3, d = 2, H = 4
  std::vector<Mox32f> x(64, 1.0f);
  Mox32f dst[64];
  // src[0] is x[8] because the times below go down to 2.5, where the first output reads from 2 - 4
  // + 1 = -1.
  const auto call = [&](double time, int len, int& outLen) {
    double t = time;
    EXPECT_EQ(moxsResamplePolyphaseFixed_32f(x.data() + 8, len, dst, 1, &t, &outLen, fixed.state()),
              moxStatusOk);
    return t;
  };
  int outLen = -1;
  // 2.5: phase 2 first, then 1, 0, 2, 1.
  EXPECT_NEAR(call(2.5, 4, outLen), 0.5 + 16.0 / 3, 1e-15);
  // In thirds, the outputs are at 8, 10, 12, 14 and 16, before the end at 18.
  EXPECT_EQ(outLen, 5);
  // A fraction that rounds to phase u: the first output is phase 0 of the next sample, and with
  // len 1 there is none; the time moves on to that sample.
  EXPECT_EQ(call(3.9, 1, outLen), 4.0);
  EXPECT_EQ(outLen, 0);
  // With a second sample the end is at 15 thirds, so the outputs at 12 and 14 fit, and the time
  // moves on by 4 thirds from 3.9.
  EXPECT_NEAR(call(3.9, 2, outLen), 0.9 + 13.0 / 3, 1e-15);
  EXPECT_EQ(outLen, 2);
  // A constant comes out near 1, and norm 0 gives zeros.
  EXPECT_NEAR(dst[0], 1.0f, 1e-6);
  double t = 4;
  ASSERT_EQ(moxsResamplePolyphaseFixed_32f(x.data() + 8, 10, dst, 0, &t, &outLen, fixed.state()),
            moxStatusOk);
  for (int k = 0; k < outLen; ++k) EXPECT_EQ(dst[k], 0.0f);
}

// A signal in two calls, the buffer moved on between them, as in one.
TEST(ResampleFixed, RunContinuesAcrossCalls) {
  for (const MoxHint hint : {moxHintFast, moxHintAccurate}) {
    const Fixed<Mox16s> fixed(147, 160, 24, 0.9f, 6, hint);  // H = 12
    // 2 * 500 samples plus H on both sides: the last one read is 12 + 1000 + 12 - 1 = 1023.
    const auto x = randomSignal<Mox16s>(2 * 500 + 24, 5);
    std::vector<Mox16s> once(2000), twice(2000);
    double t = 12;
    int first = 0, second = 0, all = 0;
    ASSERT_EQ(
        moxsResamplePolyphaseFixed_16s(x.data(), 1000, once.data(), 1, &t, &all, fixed.state()),
        moxStatusOk);
    t = 12;
    ASSERT_EQ(
        moxsResamplePolyphaseFixed_16s(x.data(), 500, twice.data(), 1, &t, &first, fixed.state()),
        moxStatusOk);
    // The source moves on by 500 samples, so the time has to go back by as much to mean the same
    // point of the signal. The fraction may carry a rounding error, but picking the nearest phase
    // finds the right one again.
    t -= 500;
    ASSERT_EQ(moxsResamplePolyphaseFixed_16s(x.data() + 500, 500, twice.data() + first, 1, &t,
                                             &second, fixed.state()),
              moxStatusOk);
    // Must hold before the comparison below, which cuts both vectors to this length.
    ASSERT_EQ(first + second, all);
    EXPECT_TRUE(sameValues(std::vector<Mox16s>(twice.begin(), twice.begin() + all),
                           std::vector<Mox16s>(once.begin(), once.begin() + all)));
  }
}

// Blocks of one sample whose time rounds up to the next sample still move on: the outputs are
// those of one call, not lost to a time that stays put.
TEST(ResampleFixed, RunOfSingleSamplesMovesOn) {
  const Fixed<Mox32f> fixed(35, 6, 60, 0.9f, 6, moxHintNone);  // u = 6, d = 35, H = 30
  const auto x = randomSignal<Mox32f>(400, 6);
  // The fraction times 6 rounds to 6, so the first output belongs to sample 31. A block of sample
  // 30 alone has no output, and its time must still go on to 31.
  const double start = 30 + 0.99999999999998;
  std::vector<Mox32f> once(100), stream(100);
  double t = start;
  int all = 0;
  ASSERT_EQ(moxsResamplePolyphaseFixed_32f(x.data(), 300, once.data(), 1, &t, &all, fixed.state()),
            moxStatusOk);
  // Each block is the sample at the time; the stream ends where the long call's block does.
  t = start;
  int total = 0;
  // i + t is the time in the whole signal, and 330 is where the long call ends, 30 + 300. The
  // bound on i ends the loop even if the time stops advancing.
  for (int i = 0; i < 1000 && i + t < 330; ++i) {
    int count = 0;
    ASSERT_EQ(moxsResamplePolyphaseFixed_32f(x.data() + i, 1, stream.data() + total, 1, &t, &count,
                                             fixed.state()),
              moxStatusOk);
    total += count;
    // The source moves by one sample each round, whether or not the block gave an output.
    t -= 1;
  }
  ASSERT_EQ(total, all);
  EXPECT_TRUE(sameValues(std::vector<Mox32f>(stream.begin(), stream.begin() + all),
                         std::vector<Mox32f>(once.begin(), once.begin() + all)));
}

// Records and outputs do not depend on the address of the record.
TEST(ResampleFixed, RecordsWorkAtAnyAddress) {
  // The run starts at 12 and takes 270 samples, so the last one read is x[293]. It gives 294
  // outputs, within the 300 passed to the helper.
  const auto x = randomSignal<Mox16s>(300, 4);
  for (const MoxHint hint : {moxHintFast, moxHintAccurate}) {
    SCOPED_TRACE(testing::Message() << "hint " << hint);
    expectSameAtAnyAddress<Mox16s>(
        sizesOf(147, 160, 24, true, hint).size, 300,
        [&](Mox8u* bytes) {
          return moxsResamplePolyphaseFixedInit_16s(147, 160, 24, 0.9f, 6,
                                                    reinterpret_cast<State16s*>(bytes), hint);
        },
        [&](Mox8u* bytes, Mox16s* y) {
          double t = 12;
          int outLen = 0;
          return moxsResamplePolyphaseFixed_16s(x.data(), 270, y, 1, &t, &outLen,
                                                reinterpret_cast<State16s*>(bytes));
        });
  }
}

// Pins the order of the checks too: a null time comes ahead of a length of 0, and a length of -3
// ahead of a time that is not a number.
TEST(ResampleFixed, RunErrorsWriteNothing) {
  // One input sample gives 4096 outputs, so 1 << 19 samples would give 2^31, one more than an int
  // can hold.
  const Fixed<Mox32f> fixed(1, 4096, 4, 0.9f, 6, moxHintNone);
  const Fixed<Mox16s> fixed16(1, 4096, 4, 0.9f, 6, moxHintNone);
  std::vector<Mox32f> x(64);
  std::vector<Mox16s> x16(64);
  const struct {
    MoxStatus expected;
    double time;
    int len;
    int nulls;  // which pointer is null: 1 state, 2 src, 3 dst, 4 outLen, 5 time
  } cases[] = {
      {moxStatusNullPointer, 2, 4, 1},
      {moxStatusNullPointer, 2, 4, 2},
      {moxStatusNullPointer, 2, 4, 3},
      {moxStatusNullPointer, 2, 4, 4},
      {moxStatusNullPointer, 2, 0, 5},
      {moxStatusBadLength, 2, 0, 0},
      {moxStatusBadLength, std::nan(""), -3, 0},
      {moxStatusBadArgument, std::nan(""), 4, 0},
      {moxStatusBadArgument, -0.5, 4, 0},
      {moxStatusBadArgument, 0x1p31, 4, 0},
      {moxStatusBadArgument, std::numeric_limits<double>::infinity(), 4, 0},
      // 4096 outputs an input: more than 2^31 - 1 outputs.
      {moxStatusBadArgument, 2, 1 << 19, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "time " << c.time << " len " << c.len << " null " << c.nulls);
    // Far less than the 4 * 4096 outputs that 4 samples would give, which is enough for calls that
    // must stop before the first output.
    Guarded<Mox32f> dst(8);
    Guarded<Mox16s> dst16(8);
    double time = c.time;
    int outLen = -1;
    EXPECT_EQ(moxsResamplePolyphaseFixed_32f(
                  c.nulls == 2 ? nullptr : x.data() + 4, c.len, c.nulls == 3 ? nullptr : dst.data(),
                  1, c.nulls == 5 ? nullptr : &time, c.nulls == 4 ? nullptr : &outLen,
                  c.nulls == 1 ? nullptr : fixed.state()),
              c.expected);
    EXPECT_EQ(moxsResamplePolyphaseFixed_16s(
                  c.nulls == 2 ? nullptr : x16.data() + 4, c.len,
                  c.nulls == 3 ? nullptr : dst16.data(), 1, c.nulls == 5 ? nullptr : &time,
                  c.nulls == 4 ? nullptr : &outLen, c.nulls == 1 ? nullptr : fixed16.state()),
              c.expected);
    EXPECT_TRUE(dst.untouched());
    EXPECT_TRUE(dst16.untouched());
    EXPECT_EQ(outLen, -1);
    // Not-a-number never equals itself, so that case needs a check of its own to show that the
    // time was left alone.
    EXPECT_TRUE(std::isnan(c.time) ? std::isnan(time) : time == c.time);
  }
}

}  // namespace
}  // namespace mox::test
