/*
 * Compares the one-dimensional convolutions of 32-bit, 64-bit and scaled 16-bit samples with sums
 * recomputed in long double, and checks the buffer sizes they report. Most tests draw two signals,
 * pass them through run, which places operands and output in guarded arrays, and hand the result
 * to nearConvolution or to an exact comparison. The lengths lie on both sides of the limits where
 * the direct sums give way to one transform or to blocks of transforms. The buffer form needs its
 * size query first, with the same lengths and algType, and is then held against the plain form.
 * Failing calls must leave outputs and buffers untouched.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "convolution_reference.h"
#include "mox/convolution.h"
#include "mox/fft.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/reference.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// Each output within a few roundings of the largest sum of magnitudes, which bounds the errors of
// the transforms too.
template <class T>
testing::AssertionResult nearConvolution(const std::vector<T>& y, const std::vector<T>& a,
                                         const std::vector<T>& b, double epsilons) {
  // The exact sums and the sums of magnitudes have the same length, one entry per output, so one
  // index serves both.
  const auto exact = exactConvolution(a.data(), a.size(), b.data(), b.size());
  const auto scale = convolutionMagnitudes(a.data(), a.size(), b.data(), b.size());
  const long double eps = std::numeric_limits<T>::epsilon();
  // One bound serves all outputs, because a transform spreads the rounding error of its large
  // terms over its small outputs too. A bound per output would fail where the products are few or
  // small.
  long double peak = 0;
  for (const long double value : scale) peak = std::max(peak, value);
  // The comparison is negated so that a NaN in y counts as a failure.
  for (size_t n = 0; n < exact.size(); ++n)
    if (!(std::fabs(y[n] - exact[n]) <= epsilons * eps * peak))
      return testing::AssertionFailure() << "output " << n << ": " << y[n] << " for " << exact[n];
  return testing::AssertionSuccess();
}

// Calls conv on guarded copies of a and b and returns its a.size() + b.size() - 1 outputs. conv
// takes only the two operands, their lengths and the destination, so calls with more parameters
// come wrapped in a lambda. A bad status is recorded without ending the test.
template <class T, class Conv>
std::vector<T> run(Conv conv, const std::vector<T>& a, const std::vector<T>& b,
                   Placement placement = {}) {
  // Operands and output share one placement, so a single argument moves all three arrays.
  const Guarded<T> ga(a, placement), gb(b, placement);
  Guarded<T> y(a.size() + b.size() - 1, placement);
  EXPECT_EQ(
      conv(ga.data(), static_cast<int>(a.size()), gb.data(), static_cast<int>(b.size()), y.data()),
      moxStatusOk);
  return y.values();
}

// Direct shapes, both FFT shapes and their thresholds: T = 511 or M = 63 is direct, L = 3M - 1
// one transform, L = 3M blocks, and the blocks that end with a short input.
constexpr int kShapes[][2] = {{1, 1},     {448, 64},   {449, 64},   {300, 212}, {300, 213},
                              {191, 64},  {192, 64},   {1000, 100}, {5000, 63}, {4097, 10},
                              {700, 700}, {2000, 513}, {70, 9000}};

// Runs every shape twice, the second time with the operands exchanged. The exchanged call must
// agree bit for bit and not just within the tolerance.
template <class T, class Conv>
void checkShapes(Conv conv, double epsilons) {
  // The pairs differ by one sample around a limit: 448 + 64 - 1 = 511 outputs against 512 for 449,
  // and 191 = 3 * 64 - 1 against 192 = 3 * 64.
  for (const auto& [len1, len2] : kShapes) {
    SCOPED_TRACE(testing::Message() << len1 << " x " << len2);
    // Different seeds keep the operands distinct, so a mix-up of the two can show.
    const auto a = randomSignal<T>(len1, 1), b = randomSignal<T>(len2, 2);
    const auto y = run<T>(conv, a, b);
    EXPECT_TRUE(nearConvolution(y, a, b, epsilons));
    EXPECT_TRUE(sameValues(run<T>(conv, b, a), y)) << "the longer operand is taken first";
  }
}

TEST(Conv, SinglePrecisionFollowsTheExactSums) { checkShapes<Mox32f>(moxsConv_32f, 64); }

TEST(Conv, DoublePrecisionFollowsTheExactSums) { checkShapes<Mox64f>(moxsConv_64f, 64); }

TEST(Conv, TouchesOnlyItsArraysAtAnyAlignment) {
  for (const Placement placement : kPlacements) {
    SCOPED_TRACE(placement);
    // 37 x 11 gives 47 outputs and stays direct, while 600 x 100 is long enough for blocks of
    // transforms, so both kinds of path meet every placement.
    for (const auto& [len1, len2] : {std::pair{37, 11}, std::pair{600, 100}}) {
      const auto a = randomSignal<Mox32f>(len1, 3), b = randomSignal<Mox32f>(len2, 4);
      EXPECT_TRUE(nearConvolution(run<Mox32f>(moxsConv_32f, a, b, placement), a, b, 64));
      const auto c = randomSignal<Mox64f>(len1, 3), d = randomSignal<Mox64f>(len2, 4);
      EXPECT_TRUE(nearConvolution(run<Mox64f>(moxsConv_64f, c, d, placement), c, d, 64));
    }
  }
}

// Small integers: the direct paths are exact, chunks included.
TEST(Conv, DirectSumsOfIntegersAreExact) {
  for (const auto& [len1, len2] : {std::pair{4097, 10}, std::pair{10, 8200}, std::pair{300, 63}}) {
    std::vector<Mox64f> a(len1), b(len2);
    // The values lie in -100 to 100 and, below, in -30 to 30. A sum has at most 63 products of at
    // most 3000, so 189000, far below the 2^24 up to which a float holds every integer. The
    // largest index product, 8199 * 104729, still fits an int.
    for (int i = 0; i < len1; ++i) a[i] = (i * 7919 % 201) - 100;
    for (int i = 0; i < len2; ++i) b[i] = (i * 104729 % 61) - 30;
    const auto exact = exactConvolution(a.data(), len1, b.data(), len2);
    EXPECT_TRUE(sameValues(run<Mox64f>(moxsConv_64f, a, b), exact));
    const std::vector<Mox32f> af(a.begin(), a.end()), bf(b.begin(), b.end());
    EXPECT_TRUE(sameValues(run<Mox32f>(moxsConv_32f, af, bf), exact));
  }
}

TEST(Conv, BadArgumentsWriteNothing) {
  Guarded<Mox32f> x(4), y(7);
  Guarded<Mox64f> u(4), v(7);
  // The third case has both a null destination and a zero length and expects the pointer status,
  // which fixes the order of the two checks.
  const struct {
    bool nullSrc1, nullSrc2, nullDst;
    int len1, len2;
    MoxStatus status;
  } kCases[] = {
      {true, false, false, 4, 4, moxStatusNullPointer},
      {false, true, false, 4, 4, moxStatusNullPointer},
      {false, false, true, 0, 4, moxStatusNullPointer},
      {false, false, false, 0, 4, moxStatusBadLength},
      {false, false, false, 4, -1, moxStatusBadLength},
  };
  // x stands for both operands, since a rejected call has no reason to tell them apart.
  for (const auto& c : kCases) {
    EXPECT_EQ(moxsConv_32f(c.nullSrc1 ? nullptr : x.data(), c.len1, c.nullSrc2 ? nullptr : x.data(),
                           c.len2, c.nullDst ? nullptr : y.data()),
              c.status);
    EXPECT_EQ(moxsConv_64f(c.nullSrc1 ? nullptr : u.data(), c.len1, c.nullSrc2 ? nullptr : u.data(),
                           c.len2, c.nullDst ? nullptr : v.data()),
              c.status);
  }
  EXPECT_TRUE(y.untouched());
  EXPECT_TRUE(v.untouched());
}

// The size that the layout of the buffer gives: the record's three areas and the two arrays, each
// rounded up to 64 bytes, and 64 for the alignment of the buffer.
int expectedBufferSize(MoxDataType type, int order) {
  // The sizes come from the library's own query for the real transform, so the expectation follows
  // the record's layout instead of repeating its numbers.
  int spec = 0, init = 0, work = 0;
  const auto sizes = type == moxData32f ? moxsFFTGetSize_R_32f : moxsFFTGetSize_R_64f;
  EXPECT_EQ(sizes(order, moxFFTScaleInv, moxHintNone, &spec, &init, &work), moxStatusOk);
  const auto up = [](int64_t bytes) { return (bytes + 63) / 64 * 64; };
  const int element = type == moxData32f ? 4 : 8;
  // The shift applies to 2 * element, and the two arrays are rounded together: order 0 with 4-byte
  // elements gives 8 bytes, so 64.
  return static_cast<int>(up(spec) + up(init) + up(work) + up(int64_t{2} * element << order) + 64);
}

TEST(ConvolveGetBufferSize, FollowsThePathAndTheOrder) {
  // Bits above the low byte of algType do not change the path: 0x102 acts as 2, and 0x300 and
  // 0x10000 act as 0. 5 x 1 has 5 outputs but reports order 2, a transform of length 4, so the
  // long operand is taken in blocks.
  const struct {
    int len1, len2, algType, order;  // order -1: the direct path
  } kCases[] = {
      {511, 1, 0, -1},         {448, 64, 0, -1},  {449, 64, 0, 8},     {300, 212, 0, -1},
      {300, 213, 0, 9},        {1000, 100, 0, 9}, {100, 1000, 0, 9},   {1, 1, 2, 0},
      {1, 1, 0x102, 0},        {5, 1, 2, 2},      {9000, 9000, 1, -1}, {1000, 100, 0x300, 9},
      {1000, 100, 0x10000, 9}, {190, 64, 2, 8},   {191, 64, 2, 8},     {192, 64, 2, 8},
  };
  for (const auto& c : kCases)
    for (const MoxDataType type : {moxData32f, moxData64f}) {
      SCOPED_TRACE(testing::Message()
                   << c.len1 << " x " << c.len2 << ", " << c.algType << ", " << type);
      int size = -1;
      ASSERT_EQ(moxsConvolveGetBufferSize(c.len1, c.len2, type, c.algType, &size), moxStatusOk);
      // The direct path reports 64 bytes for both types.
      EXPECT_EQ(size, c.order < 0 ? 64 : expectedBufferSize(type, c.order));
    }
}

// The worked figures, with the record sizes of the real transforms of orders 0 and 9.
TEST(ConvolveGetBufferSize, WorkedFigures) {
  // For 1 x 1 the arrays take 64 bytes and the alignment another 64, which leaves 192 of the 320
  // for the record's areas.
  const struct {
    int len1, len2, algType;
    MoxDataType type;
    int bytes;
  } kCases[] = {{1000, 100, 0, moxData32f, 10944},
                {1000, 100, 0, moxData64f, 21184},
                {1, 1, 2, moxData32f, 320},
                {1, 1, 2, moxData64f, 320}};
  for (const auto& c : kCases) {
    int size = -1;
    ASSERT_EQ(moxsConvolveGetBufferSize(c.len1, c.len2, c.type, c.algType, &size), moxStatusOk);
    EXPECT_EQ(size, c.bytes) << c.len1 << " x " << c.len2 << ", " << c.type;
  }
}

TEST(ConvolveGetBufferSize, RejectsInOrder) {
  // The starting value -1 tells whether a failing query wrote its result. Pointer, length and
  // algorithm failures leave it, while later ones store 0.
  int size = -1;
  EXPECT_EQ(moxsConvolveGetBufferSize(0, 5, moxData32f, 0, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsConvolveGetBufferSize(0, 5, moxData32f, 3, &size), moxStatusBadLength);
  EXPECT_EQ(moxsConvolveGetBufferSize(5, 5, static_cast<MoxDataType>(14), 3, &size),
            moxStatusBadAlgType);
  EXPECT_EQ(size, -1);
  // A bad data type is found after the algorithm code has passed, and by then the size has been
  // set to 0.
  for (const int type : {14, 20, 0}) {
    size = -1;
    EXPECT_EQ(moxsConvolveGetBufferSize(5, 5, static_cast<MoxDataType>(type), 1, &size),
              moxStatusBadDataType);
    EXPECT_EQ(size, 0);
  }
  // Lengths whose sum passes 2^31 ask for an order beyond every record; the largest orders that
  // a record has would need more than 2^31 - 1 bytes, which no int reports.
  for (const MoxDataType type : {moxData32f, moxData64f}) {
    size = -1;
    EXPECT_EQ(moxsConvolveGetBufferSize(INT_MAX, INT_MAX, type, 0, &size), moxStatusBadFFTOrder);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(moxsConvolveGetBufferSize(INT_MAX, 1 << 30, type, 2, &size), moxStatusBadFFTOrder);
    // Two operands of half samples give 2^(maxOrder - 1) - 1 outputs, so a transform of order
    // maxOrder - 1. For 32f that is order 28, whose two arrays alone take 2 * 4 * 2^28 = 2^31
    // bytes.
    const int maxOrder = type == moxData32f ? 29 : 28;
    int spec = 0, init = 0, work = 0;
    const auto sizes = type == moxData32f ? moxsFFTGetSize_R_32f : moxsFFTGetSize_R_64f;
    // The length status can be expected only where the record of that order has a size to report,
    // so the case is skipped when its query fails.
    if (sizes(maxOrder - 1, moxFFTScaleInv, moxHintNone, &spec, &init, &work) == moxStatusOk) {
      size = -1;
      const int half = 1 << (maxOrder - 2);
      EXPECT_EQ(moxsConvolveGetBufferSize(half, half, type, 2, &size), moxStatusBadLength);
      EXPECT_EQ(size, 0);
    }
  }
}

// Every path of the buffer form equals the older form on its path, in every placement, and never
// writes beyond the reported size.
TEST(Convolve, MatchesConvOnEveryPath) {
  // The pairs include a shorter first operand, 64 x 1000, and lengths at which algType 0 goes
  // direct as well as to the transforms.
  for (const auto& [len1, len2] : {std::pair{1, 1}, std::pair{5, 1}, std::pair{449, 64},
                                   std::pair{300, 213}, std::pair{64, 1000}, std::pair{37, 11}}) {
    for (const int algType : {0, 1, 2, 0x102}) {
      SCOPED_TRACE(testing::Message() << len1 << " x " << len2 << ", " << algType);
      const auto a32 = randomSignal<Mox32f>(len1, 5), b32 = randomSignal<Mox32f>(len2, 6);
      const auto a64 = randomSignal<Mox64f>(len1, 5), b64 = randomSignal<Mox64f>(len2, 6);
      int bytes32 = 0, bytes64 = 0;
      ASSERT_EQ(moxsConvolveGetBufferSize(len1, len2, moxData32f, algType, &bytes32), moxStatusOk);
      ASSERT_EQ(moxsConvolveGetBufferSize(len1, len2, moxData64f, algType, &bytes64), moxStatusOk);
      for (const Placement placement : kPlacements) {
        // Each buffer has exactly the reported bytes, so a write past them would leave its array.
        const Guarded<Mox8u> buffer32(bytes32, placement), buffer64(bytes64, placement);
        // The lambda takes the five arguments that run supplies and appends algType and the
        // buffer.
        const auto y32 =
            run<Mox32f>([&](auto... args) { return moxsConvolve_32f(args..., algType, buffer32); },
                        a32, b32, placement);
        const auto y64 =
            run<Mox64f>([&](auto... args) { return moxsConvolve_64f(args..., algType, buffer64); },
                        a64, b64, placement);
        EXPECT_TRUE(nearConvolution(y32, a32, b32, 64));
        EXPECT_TRUE(nearConvolution(y64, a64, b64, 64));
        // With algType 0, a reported size of 64 means that the direct path was chosen. The 32f
        // size answers for both types, because the choice depends on the lengths.
        if ((algType & 0xff) == 1 || (algType == 0 && bytes32 == 64)) {
          EXPECT_TRUE(buffer32.untouched()) << "the direct path leaves the buffer alone";
          EXPECT_TRUE(buffer64.untouched());
        }
        // With algType 0 both interfaces must pick the same path, so they are compared bit for
        // bit. The forced paths may differ from the plain form's choice and are held to the
        // tolerance only.
        if (algType == 0) {
          // The grouping of the double-precision direct path follows the destination's address.
          EXPECT_TRUE(sameValues(y32, run<Mox32f>(moxsConv_32f, a32, b32, placement)));
          EXPECT_TRUE(sameValues(y64, run<Mox64f>(moxsConv_64f, a64, b64, placement)));
        }
      }
    }
  }
}

TEST(Convolve, RejectsInOrderAndWritesNothing) {
  Guarded<Mox32f> x(4), y(7);
  Guarded<Mox64f> u(4), v(7);
  Guarded<Mox8u> buffer(64);
  // A null buffer is refused even for algType 1, which leaves the buffer alone.
  EXPECT_EQ(moxsConvolve_32f(x, 4, x, 4, y, 1, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsConvolve_64f(u, 4, u, 4, v, 1, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsConvolve_32f(nullptr, 0, x, 4, y, 3, buffer), moxStatusNullPointer);
  EXPECT_EQ(moxsConvolve_32f(x, 0, x, 4, y, 3, buffer), moxStatusBadLength);
  EXPECT_EQ(moxsConvolve_64f(u, 4, u, -4, v, 3, buffer), moxStatusBadLength);
  EXPECT_EQ(moxsConvolve_32f(x, 4, x, 4, y, 3, buffer), moxStatusBadAlgType);
  EXPECT_EQ(moxsConvolve_64f(u, 4, u, 4, v, 0xff, buffer), moxStatusBadAlgType);
  // Orders beyond the record and buffers beyond 2^31 - 1 bytes fail before the buffer is used.
  const Guarded<Mox32f> one(1);
  // The arrays are far shorter than the lengths claim, so these calls must fail before they read a
  // sample.
  EXPECT_EQ(moxsConvolve_32f(one, INT_MAX, one, 1 << 30, y, 2, buffer), moxStatusBadFFTOrder);
  EXPECT_EQ(moxsConvolve_64f(u, 1 << 30, u, INT_MAX, v, 0, buffer), moxStatusBadFFTOrder);
  EXPECT_TRUE(y.untouched());
  EXPECT_TRUE(v.untouched());
  EXPECT_TRUE(buffer.untouched());
}

// Samples below 31 in magnitude keep every direct single-precision sum exact, so each output is
// the exact sum scaled, ties to even, and saturated; the transforms come within one. The shapes
// cover chunks, a last chunk shorter than the other operand and both FFT shapes.
TEST(Conv16s, ScalesTheExactSums) {
  const int kShapes16[][2] = {{1, 1},    {4097, 10}, {10, 4097},  {4100, 63}, {8192, 63},
                              {449, 64}, {300, 213}, {1000, 100}, {37, 11}};
  for (const auto& [len1, len2] : kShapes16) {
    const auto a = uniformSignal<Mox16s>(len1, -30, 31, 7),
               b = uniformSignal<Mox16s>(len2, -30, 31, 8);
    const auto exact = exactConvolution(a.data(), len1, b.data(), len2);
    // The result is the sum divided by 2^scaleFactor. With -9 it is multiplied by 512, so sums
    // from 64 upwards saturate.
    for (const int scaleFactor : {0, 1, 4, -1, -9}) {
      SCOPED_TRACE(testing::Message() << len1 << " x " << len2 << ", scale " << scaleFactor);
      std::vector<Mox16s> expected(exact.size());
      for (size_t n = 0; n < exact.size(); ++n)
        expected[n] = scaledExactly<Mox16s>(exact[n], scaleFactor);
      const auto y =
          run<Mox16s>([&](auto... args) { return moxsConv_16s_Sfs(args..., scaleFactor); }, a, b);
      // This repeats the library's rule: direct below 512 outputs or when the shorter operand has
      // fewer than 64 samples. It decides whether equality or a difference of one is asked for.
      const bool direct = len1 + len2 - 1 < 512 || std::min(len1, len2) < 64;
      if (direct) {
        EXPECT_EQ(y, expected);
      }
      for (size_t n = 0; n < y.size() && !direct; ++n) EXPECT_NEAR(y[n], expected[n], 1) << n;
    }
  }
}

TEST(Conv16s, RoundsTiesToEvenAndSaturates) {
  const std::vector<Mox16s> three = {3}, one = {1}, big = {20000};
  // 3 / 2 = 1.5 lies between 1 and 2 and goes to the even 2. Below, 20000 * 2 = 40000 saturates at
  // 32767.
  EXPECT_EQ(run<Mox16s>([](auto... args) { return moxsConv_16s_Sfs(args..., 1); }, three, one),
            std::vector<Mox16s>{2});
  EXPECT_EQ(run<Mox16s>([](auto... args) { return moxsConv_16s_Sfs(args..., -1); }, big, one),
            std::vector<Mox16s>{32767});
  // Full-scale samples: the single-precision sums are close, and a large scale factor hides it.
  const auto a = randomSignal<Mox16s>(700, 9), b = randomSignal<Mox16s>(90, 10);
  const auto exact = exactConvolution(a.data(), a.size(), b.data(), b.size());
  // A sum has at most 90 products of at most 2^30. Divided by 2^24 that is at most 90 * 64 = 5760,
  // so nothing saturates and rounding alone is measured.
  const auto y = run<Mox16s>([](auto... args) { return moxsConv_16s_Sfs(args..., 24); }, a, b);
  for (size_t n = 0; n < exact.size(); ++n) EXPECT_NEAR(y[n], std::ldexp(exact[n], -24), 1.0) << n;
  Guarded<Mox16s> x(4), dst(7);
  EXPECT_EQ(moxsConv_16s_Sfs(nullptr, 4, x, 4, dst, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsConv_16s_Sfs(x, 4, x, 0, dst, 0), moxStatusBadLength);
  EXPECT_TRUE(dst.untouched());
}

}  // namespace
}  // namespace mox::test
