/*
 * Checks the sine and cosine kernels, three variants each in single and double precision, by
 * running every test body over a table of kernels. Errors are measured against the long double
 * sinCosReference, which holds below 2^25; larger arguments are checked against literal values and
 * by symmetry. Further tests fix exact bit patterns for special elements, for a lookup table and
 * for inputs where the variants differ by a rounding.
 */
#include "vector/elementary/sin_cos.h"
#include "vector/elementary/sin_cos_tables.h"

#include "mox/status.h"
#include "vector/elementary/vec_kernel.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <vector>

#include "frame/fp_control.h"
#include "gtest/gtest.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "vector/elementary/references.h"

namespace mox::test {
namespace {

template <class T>
using Kernel = int (*)(const T*, T*, int);

template <class T>
struct Variant {
  const char* name;
  Kernel<T> kernel;
  // Selects the sine or cosine reference, and whether a negated input must negate the result.
  bool sine;
  // Selects the error bound: variants 0 and 1 are held to units in the last place, variant 2 to an
  // absolute error in its ordinary range.
  int variant;
};

const Variant<Mox32f> kVariants32[] = {
    {"sin 32f V0", ownsVecSin_32f_V0, true, 0},  {"sin 32f V1", ownsVecSin_32f_V1, true, 1},
    {"sin 32f V2", ownsVecSin_32f_V2, true, 2},  {"cos 32f V0", ownsVecCos_32f_V0, false, 0},
    {"cos 32f V1", ownsVecCos_32f_V1, false, 1}, {"cos 32f V2", ownsVecCos_32f_V2, false, 2},
};
const Variant<Mox64f> kVariants64[] = {
    {"sin 64f V0", ownsVecSin_64f_V0, true, 0},  {"sin 64f V1", ownsVecSin_64f_V1, true, 1},
    {"sin 64f V2", ownsVecSin_64f_V2, true, 2},  {"cos 64f V0", ownsVecCos_64f_V0, false, 0},
    {"cos 64f V1", ownsVecCos_64f_V1, false, 1}, {"cos 64f V2", ownsVecCos_64f_V2, false, 2},
};

template <class T>
std::vector<T> inputs(double low, double high, size_t count, uint64_t seed) {
  return uniformSignal<T>(count, low, high, seed);
}

// The largest error in ulp, or absolutely, over `values`.
template <class T>
std::pair<double, double> worst(const Variant<T>& v, const std::vector<T>& values) {
  // Both maxima are returned because they answer different questions: near a zero of the function
  // a tiny absolute error can be many units in the last place. The inputs must stay below 2^25 in
  // magnitude, the limit of the reference.
  const Guarded<T> src(values), dst(values.size());
  EXPECT_EQ(v.kernel(src, dst, static_cast<int>(values.size())), 0);
  double ulps = 0, absolute = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    const long double exact = sinCosReference(v.sine, values[i]);
    ulps = std::max(ulps, ulpsOff<T>(dst[i], exact));
    absolute = std::max(absolute, static_cast<double>(std::fabs(dst[i] - exact)));
  }
  return {ulps, absolute};
}

TEST(SinCos32f, StayWithinTheirErrors) {
  for (const auto& v : kVariants32) {
    SCOPED_TRACE(v.name);
    const auto [shortUlps, shortAbsolute] = worst(v, inputs<Mox32f>(-10000, 10000, 20000, 1));
    // A separate sample near zero is needed because only about 8 of 20000 values spread over
    // -10000 to 10000 fall between -4 and 4.
    const auto [smallUlps, smallAbsolute] = worst(v, inputs<Mox32f>(-4, 4, 20000, 2));
    if (v.variant == 2) {
      EXPECT_LE(std::max(shortAbsolute, smallAbsolute), 1.5e-4);
    } else {
      EXPECT_LE(std::max(shortUlps, smallUlps), v.variant == 0 ? 2.5 : 1.0);
    }
    // Beyond 10000 every variant takes the exact reduction.
    EXPECT_LE(worst(v, inputs<Mox32f>(10000.001, 3e7, 20000, 3)).first, 0.6);
  }
}

TEST(SinCos64f, StayWithinTheirErrors) {
  for (const auto& v : kVariants64) {
    SCOPED_TRACE(v.name);
    // The interval on which the ordinary bounds must hold depends on the variant and, outside
    // variant 1, on sine or cosine.
    const double range = v.variant == 1 ? 65536 : v.sine ? 0x1p24 : 0x1p23 - 2;
    const auto [ulps, absolute] = worst(v, inputs<Mox64f>(-range, range, 20000, 1));
    const auto [smallUlps, smallAbsolute] = worst(v, inputs<Mox64f>(-4, 4, 20000, 2));
    const auto [twiddleUlps, twiddleAbsolute] =
        worst(v, inputs<Mox64f>(0, std::numbers::pi / 4, 20000, 3));
    if (v.variant == 2) {
      EXPECT_LE(std::max({absolute, smallAbsolute, twiddleAbsolute}), 7e-9);
    } else {
      EXPECT_LE(std::max({ulps, smallUlps, twiddleUlps}),
                v.variant == 0 ? 4.0 : 0.6);  // "about 3 ulp"
    }
    // Beyond the ordinary range: the exact reduction, or the scalar routine of variant 2.
    EXPECT_LE(worst(v, inputs<Mox64f>(0x1p24, 0x1p25 - 1, 5000, 4)).first,
              v.variant == 2 ? 2.5 : 0.6);
  }
}

TEST(SinCos64f, LargeArgumentsAsSpecified) {
  // Arguments such as 1e22 are far beyond the reference, so the results are literals. A NAN marks
  // a cosine with no expected value, which the loop skips. 16777216.000000004 is the first double
  // above 2^24.
  const struct {
    double x, sin, cos;
  } cases[] = {{1e22, -0.8522008497671888, 0.523214785395139},
               {DBL_MAX, 0.004961954789184062, -0.9999876894265599},
               {0x1p30, -0.6173264150460421, NAN},
               {16777216.000000004, -0.7795636708845428, NAN},
               {123456789, 0.9901147518020355, NAN},
               {0x1p40, -0.40570501153282873, -0.914004071991557}};
  for (const auto& v : kVariants64) {
    SCOPED_TRACE(v.name);
    for (const auto& c : cases) {
      const double expected = v.sine ? c.sin : c.cos;
      if (std::isnan(expected)) continue;
      // Negating x must negate the sine and leave the cosine as it is, so one literal serves both
      // signs.
      for (const double sign : {1.0, -1.0}) {
        const double x = sign * c.x;
        double y = 0;
        ASSERT_EQ(v.kernel(&x, &y, 1), 0);
        EXPECT_NEAR(y, v.sine ? sign * expected : expected, 4.5e-16) << x;
      }
    }
  }
}

TEST(SinCosKernels, SpecialElementsAndTheFrame) {
  for (const auto& v : kVariants64) {
    SCOPED_TRACE(v.name);
    std::vector<Mox64f> x(19, 0.5);
    x[3] = INFINITY;
    // The result must keep the sign and payload of this NaN and set only the quiet bit:
    // 0xFFF0...0123 becomes 0xFFF8...0123.
    x[9] = std::bit_cast<double>(0xFFF0000000000123u);  // a signalling NaN
    x[17] = -INFINITY;
    std::vector<Mox64f> y(19);
    // The domain error does not stop the kernel: the ordinary elements before and after the
    // special ones still get results. Infinities of either sign give the same NaN, with its sign
    // bit set.
    EXPECT_EQ(v.kernel(x.data(), y.data(), 19), moxVecErrDomain);
    EXPECT_EQ(std::bit_cast<uint64_t>(y[3]), 0xFFF8000000000000u);
    EXPECT_EQ(std::bit_cast<uint64_t>(y[9]), 0xFFF8000000000123u);
    EXPECT_EQ(std::bit_cast<uint64_t>(y[17]), 0xFFF8000000000000u);
    // Both elements are 0.5, so the first and the last must agree although they sit at different
    // places among the special elements.
    EXPECT_EQ(y[0], y[18]);
    // With null pointers and a zero length together, the length error is the one reported.
    EXPECT_EQ(v.kernel(nullptr, nullptr, 0), moxStatusBadLength);
    EXPECT_EQ(v.kernel(x.data(), nullptr, 1), moxStatusNullPointer);
    // In place, and zeros of both signs.
    std::vector<Mox64f> inPlace = x;
    v.kernel(inPlace.data(), inPlace.data(), 19);
    // Bits are compared because a NaN never equals itself.
    for (int i = 0; i < 19; ++i)
      EXPECT_EQ(std::bit_cast<uint64_t>(inPlace[i]), std::bit_cast<uint64_t>(y[i]));
    // sin(-0) must be -0, which a plain comparison cannot tell from +0, hence the bit patterns
    // below.
    const double zeros[] = {0.0, -0.0};
    double z[2];
    v.kernel(zeros, z, 2);
    EXPECT_EQ(std::bit_cast<uint64_t>(z[0]), v.sine ? 0u : std::bit_cast<uint64_t>(1.0));
    EXPECT_EQ(std::bit_cast<uint64_t>(z[1]),
              v.sine ? 0x8000000000000000u : std::bit_cast<uint64_t>(1.0));
  }
  for (const auto& v : kVariants32) {
    SCOPED_TRACE(v.name);
    std::vector<Mox32f> x(17, 2.0f);
    x[5] = -INFINITY;
    x[11] = std::bit_cast<float>(0x7F800123u);
    std::vector<Mox32f> y(17);
    EXPECT_EQ(v.kernel(x.data(), y.data(), 17), moxVecErrDomain);
    EXPECT_EQ(std::bit_cast<uint32_t>(y[5]), 0xFFC00000u);
    EXPECT_EQ(std::bit_cast<uint32_t>(y[11]), 0x7FC00123u);
    EXPECT_EQ(y[0], y[16]);  // a block and the tail agree
    // A block with one large element: the others as without it.
    x[5] = 1e30f;
    x[11] = 2.0f;
    EXPECT_EQ(v.kernel(x.data(), y.data(), 17), 0);
    EXPECT_EQ(y[0], y[6]);
    const float zeros[] = {0.0f, -0.0f};
    float z[2];
    v.kernel(zeros, z, 2);
    EXPECT_EQ(std::bit_cast<uint32_t>(z[1]), v.sine ? 0x80000000u : std::bit_cast<uint32_t>(1.0f));
  }
}

TEST(SinCos32f, CheckValues) {
  // The floats nearest to the sine and cosine, as the variants promise them.
  const struct {
    uint32_t x, sin, cos;
    bool allVariants;
  } cases[] = {{0x461C4001, 0xbe9cf359, 0xbf73acdd, true},    // just above 10000
               {0x7F7FFFFF, 0xbf0599b3, 0x3f5a5f96, true},    // the largest float
               {0x4B800000, 0xbf47917c, 0x3f2056b4, true},    // 2^24
               {0x461C4000, 0xbe9c797d, 0xbf73c074, false},   // 10000
               {0x40490FDB, 0xb3bbbd2e, 0xbf800000, false}};  // the float nearest pi
  for (const auto& v : kVariants32) {
    SCOPED_TRACE(v.name);
    for (const auto& c : cases) {
      // Variant 2 promises only an absolute error up to 10000, so the exact floats at 10000 and
      // near pi are not asked of it.
      if (v.variant == 2 && !c.allVariants) continue;
      const float x = std::bit_cast<float>(c.x);
      float y = 0;
      v.kernel(&x, &y, 1);
      EXPECT_EQ(std::bit_cast<uint32_t>(y), v.sine ? c.sin : c.cos) << std::hex << c.x;
    }
  }
}

// The large-argument table: the power of two of each entry, with the sign of its cosine, by the
// runs of entries that share it, and the cosine that the power and its remainder make.
TEST(SinCos32f, LargeArgumentTable) {
  // The power changes where the cosine crosses the geometric middle of two powers. Entry 32 has
  // cosine 0.7071, stored as 1 with remainder -0.2929; entry 33 has 0.6895, stored as 0.5 with
  // remainder 0.1895.
  const struct {
    int first, last, exponent;
  } runs[] = {{0, 32, 0},     {33, 49, -1},   {50, 56, -2},   {57, 60, -3},   {61, 62, -4},
              {63, 63, -5},   {65, 65, -5},   {66, 67, -4},   {68, 71, -3},   {72, 78, -2},
              {79, 95, -1},   {96, 160, 0},   {161, 177, -1}, {178, 184, -2}, {185, 188, -3},
              {189, 190, -4}, {191, 191, -5}, {193, 193, -5}, {194, 195, -4}, {196, 199, -3},
              {200, 206, -2}, {207, 223, -1}, {224, 255, 0}};
  int covered = 0;
  for (const auto& run : runs) {
    for (int j = run.first; j <= run.last; ++j, ++covered) {
      const long double a = 2 * std::numbers::pi_v<long double> * j / 256;
      const auto& point = kSinTable256[j];
      EXPECT_EQ(point.v3, std::copysign(std::ldexp(1.0f, run.exponent), std::cos(a))) << j;
      EXPECT_EQ(point.v0, static_cast<float>(std::cos(a) - point.v3)) << j;
    }
  }
  // 254 entries plus the two below make 256. At 64 and 192 the cosine is zero, so no power of two
  // fits and v3 is 0.
  EXPECT_EQ(covered, 254);
  EXPECT_EQ(kSinTable256[64].v3, 0.0f);
  EXPECT_EQ(kSinTable256[192].v3, 0.0f);
}

// Sines are odd everywhere; cosines even where the reduction takes x's sign off exactly.
template <class T>
void expectSymmetry(const Variant<T>& v, const std::vector<T>& x) {
  std::vector<T> negated(x.size()), y(x.size()), z(x.size());
  for (size_t i = 0; i < x.size(); ++i) negated[i] = -x[i];
  v.kernel(x.data(), y.data(), static_cast<int>(x.size()));
  v.kernel(negated.data(), z.data(), static_cast<int>(x.size()));
  for (size_t i = 0; i < x.size(); ++i) ASSERT_EQ(v.sine ? -z[i] : z[i], y[i]) << x[i];
}

TEST(SinCos, Symmetry) {
  const auto small32 = inputs<Mox32f>(0, 10000, 5000, 1);
  std::vector<Mox32f> large32;
  // The exponents run from 14 to 126, so the values lie above 10000 and stay finite.
  for (int i = 0; i < 5000; ++i) large32.push_back(std::ldexp(1.0f + i / 5000.0f, 14 + i % 113));
  for (const auto& v : kVariants32) {
    SCOPED_TRACE(v.name);
    // Cosines are left out because their ordinary reduction can round x and -x differently;
    // OrderOfOperations has such a pair near 21.99.
    if (v.sine) expectSymmetry(v, small32);
    expectSymmetry(v, large32);
  }
  const auto small64 = inputs<Mox64f>(0, 60000, 5000, 3);
  std::vector<Mox64f> large64;
  // The exponents run from 27 to 1016, beyond the ordinary ranges and below overflow.
  for (int i = 0; i < 5000; ++i) large64.push_back(std::ldexp(1.0 + i / 5000.0, 27 + i % 990));
  for (const auto& v : kVariants64) {
    SCOPED_TRACE(v.name);
    // The small inputs end at 60000, inside the 65536 range of variant 1, whose cosine must be
    // exactly even there.
    if (v.sine || v.variant == 1) expectSymmetry(v, small64);
    if (v.sine || v.variant != 2) expectSymmetry(v, large64);
  }
}

// Values that show the order of the operations of each variant.
TEST(SinCos, OrderOfOperations) {
  // Returns the bits, so that a difference of one unit shows, as between the two cosines of 5
  // below.
  const auto one32 = [](Kernel<Mox32f> kernel, float x) {
    float y = 0;
    kernel(&x, &y, 1);
    return std::bit_cast<uint32_t>(y);
  };
  EXPECT_EQ(one32(ownsVecCos_32f_V1, 5.0f), 0x3e913c2cu);
  EXPECT_EQ(one32(ownsVecCos_32f_V0, 5.0f), 0x3e913c2bu);
  // This argument is close to 7 pi, where the cosine is -1. The two signs of x end one unit apart,
  // which fixes the rounding of variant 0.
  EXPECT_EQ(one32(ownsVecCos_32f_V0, 21.99114990234375f), 0xBF7FFFFFu);
  EXPECT_EQ(one32(ownsVecCos_32f_V0, -21.99114990234375f), 0xBF800000u);
  const float tiny = 0x1p-13f;
  EXPECT_EQ(one32(ownsVecSin_32f_V0, tiny), std::bit_cast<uint32_t>(tiny));
  EXPECT_EQ(one32(ownsVecSin_32f_V1, tiny), std::bit_cast<uint32_t>(tiny));
  // Variant 2 scales a tiny argument by about 0.999885 where the others return it unchanged. The
  // absolute error is only about 1.4e-8.
  EXPECT_EQ(one32(ownsVecSin_32f_V2, tiny),
            std::bit_cast<uint32_t>(std::bit_cast<float>(0x3F7FF87Cu) * tiny));
  const auto one64 = [](Kernel<Mox64f> kernel, double x) {
    double y = 0;
    kernel(&x, &y, 1);
    return y;
  };
  // The true value is 1 - 5e-17, which rounds to 1. Variant 0 is expected to give the next double
  // below.
  EXPECT_EQ(one64(ownsVecCos_64f_V1, 1e-8), 1.0);
  EXPECT_EQ(one64(ownsVecCos_64f_V0, 1e-8), 0.9999999999999999);
  for (const auto kernel : {ownsVecSin_64f_V0, ownsVecSin_64f_V1, ownsVecSin_64f_V2})
    EXPECT_EQ(one64(kernel, 1e-9), 1e-9);
}

}  // namespace
}  // namespace mox::test
