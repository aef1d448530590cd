/*
 * Checks integer ln and 10 log10 with a scale factor s, by which results are multiplied by 2^-s,
 * in place and out of place. Literal spot values come first, then long double logarithms run over
 * many inputs, then modelLn, a scalar model of the float kernel whose output must match exactly at
 * negative s. At s of 0 and up the results are whole-number ladders, tested around their steps.
 * The last test covers the statuses for zero and negative elements.
 */
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <vector>

#include "mox/elementary.h"
#include "support/elementwise.h"
#include "support/guarded.h"
#include "support/reference.h"
#include "vector/elementary/references.h"

namespace mox::test {
namespace {

// Runs a function on a single element and drops its status, so tests that care about the status
// call the function directly.
template <class Src, class Dst>
Dst one(MoxStatus(MOX_CALL* ln)(const Src*, Dst*, int, int), Src x, int s) {
  Dst y = 0;
  ln(&x, &y, 1, s);
  return y;
}

Mox16s narrow(Mox32s x, int s) { return one(moxsLn_32s16s_Sfs, x, s); }

TEST(LnIntegers, SpotValuesOfTheLaddersAndTheKernel) {
  // For 32-bit sources a positive s shifts the already rounded logarithm: ln 33 = 3.497 rounds to
  // 3, and 3 >> 1 = 1, where rounding 1.748 once would give 2. At the other end results stop at
  // 2147483520, the largest float below 2^31. ln 1 is 0, so it stays 0 even at s = -200.
  const struct {
    int32_t x;
    int s;
    int32_t ln, decibels;
  } cases[] = {
      {4, 0, 1, 6},
      {5, 0, 2, 7},
      {1, 0, 0, 0},
      {7, 0, 2, 9},
      {14, 0, 3, 11},
      {15, 0, 3, 12},
      {22, 0, 3, 12},
      {23, 0, 3, 14},
      {1778279411, 0, 21, 93},
      {33, 1, 1, 7},
      {2147483647, 40, 0, 0},
      {2147483647, -28, 2147483520, 2147483520},
      {1, -1, 0, 0},
      {2, -1, 1, 6},
      {3, -1, 2, 10},
      {10, -1, 5, 20},
      {100, -1, 9, 40},
      {1000, -1, 14, 60},
      {2147483647, -1, 43, 187},
      {2, -10, 710, 3083},
      {3, -10, 1125, 4886},
      {10, -10, 2358, 10240},
      {2147483647, -10, 22003, 95559},
      {2, -20, 726818, 3156528},
      {3, -31, 2147483520, 2147483520},
      {1, -200, 0, 0},
      {2, -200, 2147483520, 2147483520},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " at " << c.s);
    EXPECT_EQ(one(moxsLn_32s_Sfs, c.x, c.s), c.ln);
    EXPECT_EQ(one(moxs10Log10_32s_Sfs, c.x, c.s), c.decibels);
  }
  // ln 2 times 2^31 is about 1.49e9 and still fits, while ln 3 at the same scale saturates.
  // Multiplying by a power of two is exact, so the expected value is the float nearest ln 2,
  // scaled.
  EXPECT_EQ(one(moxsLn_32s_Sfs, 2, -31), static_cast<int32_t>(0x1p31f * 0.69314718f));
  EXPECT_EQ(narrow(1, -20), 0);
  EXPECT_EQ(narrow(2, -20), 32767);
  EXPECT_EQ(narrow(2, -15), 22713);
  EXPECT_EQ(narrow(2, -13), 5678);
  // 16-bit sources round once, after scaling: ln 20 / 2 = 1.498 gives 1 and ln 21 / 2 = 1.522
  // gives 2, though both logarithms round to 3 beforehand. Likewise 8103 and 8104 lie on either
  // side of e^9, where the half passes 4.5.
  const struct {
    int16_t x;
    int s;
    int16_t y;
  } shorts[] = {{20, 1, 1},      {21, 1, 2},      {7, -14, 31882}, {8, -14, 32767},
                {2, -15, 22713}, {3, -15, 32767}, {1, -16, 0},     {2, -16, 32767},
                {1, -13, 0},     {2, -13, 5678},  {3, -13, 9000},  {32767, -13, 32767},
                {8103, 1, 4},    {8104, 1, 5},    {2981, 4, 1}};
  for (const auto& c : shorts)
    EXPECT_EQ(one(moxsLn_16s_Sfs, c.x, c.s), c.y) << c.x << " at " << c.s;
}

TEST(LnIntegers, FollowTheLogarithmAtEveryScale) {
  auto values = randomSignal<Mox32s>(300, 1);
  // Adding 1 before negating keeps the lowest integer from overflowing: it becomes 2147483647. A
  // -1 becomes 0, which the next loop turns into 1, so every input has a logarithm.
  for (auto& x : values) x = x < 0 ? -(x + 1) : x;
  for (auto& x : values) x = x == 0 ? 1 : x;
  for (int x = 1; x < 100; ++x) values.push_back(x);
  for (const int s : {0, 1, 3, 5, 31, 32}) {
    SCOPED_TRACE(s);
    expectMap<Mox32s>(
        withLast(moxsLn_32s_Sfs, s),
        [s](Mox32s x) {
          // Round first, then shift. Shifting a 32-bit value by 32 is undefined, so the count
          // stops at 31, which already turns these small results into 0.
          return static_cast<Mox32s>(std::nearbyint(std::log(static_cast<long double>(x)))) >>
                 std::min(s, 31);
        },
        values);
  }
  // With a negative s the logarithm is scaled before it is rounded, and the results carry only
  // float precision, hence the tolerance.
  for (const int s : {-1, -5, -12, -20}) {
    SCOPED_TRACE(s);
    const auto reference = [s](Mox32s x) {
      return saturated<Mox32s>(
          std::nearbyint(std::ldexp(std::log(static_cast<long double>(x)), -s)));
    };
    expectMapNear<Mox32s>({1, 1e-6}, withLast(moxsLn_32s_Sfs, s), reference, values);
    expectMapInPlaceNear<Mox32s>({1, 1e-6}, withLast(moxsLn_32s_ISfs, s), reference, values);
    const auto decibels = [s](Mox32s x) {
      return saturated<Mox32s>(
          std::nearbyint(std::ldexp(10 * std::log10(static_cast<long double>(x)), -s)));
    };
    expectMapNear<Mox32s>({1, 1e-6}, withLast(moxs10Log10_32s_Sfs, s), decibels, values);
    expectMapInPlaceNear<Mox32s>({1, 1e-6}, withLast(moxs10Log10_32s_ISfs, s), decibels, values);
  }
  std::vector<Mox16s> shorts;
  for (int x = 1; x <= 32767; x += 37) shorts.push_back(static_cast<Mox16s>(x));
  for (const int s : {-16, -15, -14, -13, -7, -1, 0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE(s);
    const auto reference = [s](Mox16s x) {
      return saturated<Mox16s>(
          std::nearbyint(std::ldexp(std::log(static_cast<long double>(x)), -s)));
    };
    // Scales from -13 to -1 get a tolerance of 1. The scales on either side, -16 to -14 and 0 to
    // 5, must match the reference exactly.
    expectMapNear<Mox16s>({s < 0 && s > -14 ? 1.0 : 0.0, 0}, withLast(moxsLn_16s_Sfs, s), reference,
                          shorts);
    expectMapInPlaceNear<Mox16s>({s < 0 && s > -14 ? 1.0 : 0.0, 0}, withLast(moxsLn_16s_ISfs, s),
                                 reference, shorts);
  }
}

// The stated steps of the single-precision kernel, literally, for arrays at a 64-byte boundary:
// chunks of `chunk` elements; in a chunk of 32 or more, the blocks of 8 from its start share a
// division between elements i and i + 4, and the rest divide on their own.
template <class Src, class Dst>
std::vector<Dst> modelLn(const std::vector<Src>& x, float k, int chunk) {
  // The value is split into m * 2^e, ln m comes from a polynomial in (m - 1) / (m + 1), and e ln 2
  // is added, with the scale k already inside both terms. Any regrouping of the float operations
  // can change the last bit and break the exact comparisons.
  const int len = static_cast<int>(x.size());
  struct Split {
    float m, e;
  };
  const auto split = [](Src v) {
    const auto bits = std::bit_cast<uint32_t>(static_cast<float>(v));
    // The subtraction makes e0 the exponent for a mantissa in [0.5, 1). For v = 3 the difference
    // is 0x01400000, so e0 = 2; its mantissa bits are above the limit, so m = 0.75 and e = 2.
    const int e0 = static_cast<int32_t>(bits - 0x3F000000u) >> 23;
    const uint32_t mant = bits & 0x7FFFFF;
    // The limit is the fraction of the square root of 2. Below it m is taken from [1, 2) and the
    // exponent drops by one, which keeps m between about 0.707 and 1.414, close to 1 where the
    // polynomial is accurate.
    if (mant < 0x3504F2) return Split{std::bit_cast<float>(mant | 0x3F800000u), float(e0 - 1)};
    return Split{std::bit_cast<float>(mant | 0x3F000000u), float(e0)};
  };
  const float kl = k * 0.69314718f;
  std::vector<Dst> y(len);
  for (int start = 0; start < len; start += chunk) {
    const int count = std::min(chunk, len - start);
    // For example, 39 elements have 32 shared and 7 on their own. With chunks of 256, a length of
    // 287 leaves a second chunk of 31, which shares nothing, and 288 leaves one of 32, which
    // shares throughout.
    const int shared = count >= 32 ? count - count % 8 : 0;
    for (int i = start; i < start + count; ++i) {
      const auto [m, e] = split(x[i]);
      float s = (m - 1) / (m + 1);
      if (i - start < shared) {
        // The partner is found from i % 8, not from the chunk start, so chunk must be a multiple
        // of 8. The quotient is mathematically the same as above but is rounded in different
        // places.
        const float other = split(x[i % 8 < 4 ? i + 4 : i - 4]).m + 1;
        const float d = 1 / ((m + 1) * other);
        s = ((m - 1) * other) * d;
      }
      const float z = s * s;
      const float q =
          (((0.23762456f * z + 0.28525382f) * z + 0.40000597f) * z + 0.66666663f) * z + 2.0f;
      // The clamp comes before the conversion, so lrint gets a value that fits in 32 bits.
      const float v = std::clamp(q * (s * k) + e * kl, -2147483520.0f, 2147483520.0f);
      // Zero and negative elements also run through the arithmetic, and their result is replaced
      // here.
      const long r = x[i] > 0 ? std::lrint(v) : lowestOf<Dst>;
      y[i] = static_cast<Dst>(std::clamp<long>(r, lowestOf<Dst>, highestOf<Dst>));
    }
  }
  return y;
}

TEST(LnIntegers, TheKernelTakesTheStatedStepsBitForBit) {
  // Elements 0 and 4, and 1 and 5, share a division that puts the result one unit from the one
  // of their own.
  std::vector<Mox32s> pair(32, 1);
  pair[0] = 7;
  pair[4] = 5;
  std::vector<Mox32s> y(32);
  ASSERT_EQ(moxsLn_32s_Sfs(pair.data(), y.data(), 32, -30), moxStatusOk);
  EXPECT_EQ(y[0], 2089405184);
  std::vector<Mox16s> shortPair(32, 1);
  // ln 22626 * 1024 is about 10267.4995, within one float step of 10267.5, so a difference of one
  // unit decides between 10267 and 10268.
  shortPair[1] = 22626;
  shortPair[5] = 22630;
  std::vector<Mox16s> z(32);
  ASSERT_EQ(moxsLn_16s_Sfs(shortPair.data(), z.data(), 32, -10), moxStatusOk);
  EXPECT_EQ(z[1], 10268);

  auto wide = randomSignal<Mox32s>(600, 7);
  // Every third element becomes a value from -4 to 4, which brings in zeros and negatives. The
  // others are shifted by varying counts to spread their magnitudes.
  for (int i = 0; i < 600; ++i) wide[i] = i % 3 ? wide[i] >> (i % 29) : wide[i] % 5;
  std::vector<Mox16s> shorts(600);
  for (int i = 0; i < 600; ++i) shorts[i] = static_cast<Mox16s>(wide[i] >> 15);
  // The lengths fall on either side of 32 and of the 256 boundary. 140 also tells chunks of 128
  // from chunks of 256: the former leave 12 elements that divide on their own.
  for (const int len : {1, 31, 32, 39, 140, 256, 263, 287, 288, 300, 600}) {
    const std::vector<Mox32s> x(wide.begin(), wide.begin() + len);
    const std::vector<Mox16s> h(shorts.begin(), shorts.begin() + len);
    for (const int s : {-1, -7, -13, -20, -30}) {
      SCOPED_TRACE(testing::Message() << "len " << len << ", scale factor " << s);
      const float k = std::ldexp(1.0f, -s);
      for (const Placement placement : kPlacements) {
        SCOPED_TRACE(placement);
        const Guarded<Mox32s> src(x, placement);
        Guarded<Mox32s> dst(len, placement), in(x, placement);
        moxsLn_32s_Sfs(src, dst, len, s);
        moxsLn_32s_ISfs(in, len, s);
        EXPECT_EQ(dst.values(), (modelLn<Mox32s, Mox32s>(x, k, 256)));
        EXPECT_EQ(in.values(), (modelLn<Mox32s, Mox32s>(x, k, 256)));
        // 4.3429446 is 10 / ln 10, so decibels are the same kernel with a larger k.
        const auto decibels = modelLn<Mox32s, Mox32s>(x, k * 4.3429446f, 256);
        moxs10Log10_32s_Sfs(src, dst, len, s);
        EXPECT_EQ(dst.values(), decibels);
        Guarded<Mox32s> same(x, placement);
        moxs10Log10_32s_ISfs(same, len, s);
        EXPECT_EQ(same.values(), decibels);
        // The 16-bit results are compared with the model only down to the scales named here and
        // below; of the list above, -1, -7 and -13 get that far.
        if (s < -14) continue;
        Guarded<Mox16s> narrow(len, placement), shortDst(len, placement), shortIn(h, placement);
        const Guarded<Mox16s> shortSrc(h, placement);
        moxsLn_32s16s_Sfs(src, narrow, len, s);
        EXPECT_EQ(narrow.values(), (modelLn<Mox32s, Mox16s>(x, k, 256)));
        if (s < -13) continue;
        moxsLn_16s_Sfs(shortSrc, shortDst, len, s);
        EXPECT_EQ(shortDst.values(), (modelLn<Mox16s, Mox16s>(h, k, 256)));
        moxsLn_16s_ISfs(shortIn, len, s);
        // The 16-bit in-place form works in chunks of 128, unlike the other forms, so the sharing
        // of divisions differs near chunk ends.
        EXPECT_EQ(shortIn.values(), (modelLn<Mox16s, Mox16s>(h, k, 128)));
      }
    }
  }
}

// From scale factor 0 up the results are ladders: every 16-bit value, and the 32-bit values on
// either side of each step, against the logarithm.
TEST(LnIntegers, LaddersStepWhereTheRoundedLogarithmDoes) {
  std::vector<Mox16s> shorts;
  // The counter is an int because a 16-bit one could never pass 32767 to end the loop.
  for (int x = -2; x <= 32767; ++x) shorts.push_back(static_cast<Mox16s>(x));
  for (const int s : {0, 1, 2, 3, 4, 5, 6, 40}) {
    SCOPED_TRACE(s);
    expectMap<Mox16s>(
        withLast(moxsLn_16s_Sfs, s),
        [s](Mox16s x) -> Mox16s {
          if (x <= 0) return -32768;
          return static_cast<Mox16s>(std::nearbyint(std::ldexp(std::log((long double)x), -s)));
        },
        shorts);
  }
  std::vector<Mox32s> steps = {1, 2, 3, 2147483647};
  for (int k = 1; k <= 20; ++k) {
    // The rounded logarithm goes from k to k + 1 at the first integer above e^(k + 0.5). For k = 1
    // that is 4.48, so 4, 5 and 6 are tested. k = 20 is the last step within 32 bits.
    const auto step = static_cast<Mox32s>(std::ceil(std::exp(k + 0.5L)));
    steps.insert(steps.end(), {step - 1, step, step + 1});
  }
  for (const int s : {0, 2, 4}) {
    const auto reference = [s](Mox32s x) {
      return static_cast<Mox32s>(std::nearbyint(std::log(static_cast<long double>(x)))) >> s;
    };
    expectMap<Mox32s>(withLast(moxsLn_32s_Sfs, s), reference, steps);
    expectMap<Mox16s>(
        withLast(moxsLn_32s16s_Sfs, s), [&](Mox32s x) { return Mox16s(reference(x)); }, steps);
  }
}

TEST(LnIntegers, TheFirstZeroOrNegativeElementDecides) {
  for (const int s : {0, 3, -1, -20, -40, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(s);
    std::vector<Mox32s> x(300, 5);
    x[0] = 0;
    x[200] = -3;
    std::vector<Mox32s> y(300);
    EXPECT_EQ(moxsLn_32s_Sfs(x.data(), y.data(), 300, s), moxStatusWarnLogOfZero);
    EXPECT_EQ(y[0], INT32_MIN);
    EXPECT_EQ(y[200], INT32_MIN);
    EXPECT_EQ(moxs10Log10_32s_Sfs(x.data(), y.data(), 300, s), moxStatusWarnLogOfZero);
    // The calls so far left x intact, so swapping puts the negative element first and the status
    // must change with it. The in-place call comes last because it overwrites x.
    std::swap(x[0], x[200]);
    EXPECT_EQ(moxs10Log10_32s_ISfs(x.data(), 300, s), moxStatusWarnLogOfNegative);
    const Mox16s shorts[] = {3, -1, 0};
    Mox16s z[3];
    EXPECT_EQ(moxsLn_16s_Sfs(shorts, z, 3, s), moxStatusWarnLogOfNegative);
    EXPECT_EQ(z[2], -32768);
    const Mox32s wide[] = {3, 0, -1};
    EXPECT_EQ(moxsLn_32s16s_Sfs(wide, z, 3, s), moxStatusWarnLogOfZero);
    EXPECT_EQ(z[1], -32768);
  }
}

}  // namespace
}  // namespace mox::test
