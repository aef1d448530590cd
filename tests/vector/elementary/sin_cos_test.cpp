#include "vector/elementary/sin_cos.h"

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
  bool sine;
  int variant;
};

const Variant<Mox32f> kVariants32[] = {
    {"sin 32f V0", ownsVecSin_32f_V0, true, 0},  {"sin 32f V1", ownsVecSin_32f_V1, true, 1},
    {"sin 32f V2", ownsVecSin_32f_V2, true, 2},  {"cos 32f V0", ownsVecCos_32f_V0, false, 0},
    {"cos 32f V1", ownsVecCos_32f_V1, false, 1}, {"cos 32f V2", ownsVecCos_32f_V2, false, 2},
};
const Variant<Mox64f> kVariants64[] = {
    {"sin 64f V1", ownsVecSin_64f_V1, true, 1},
    {"cos 64f V1", ownsVecCos_64f_V1, false, 1},
};

template <class T>
std::vector<T> inputs(double low, double high, size_t count, uint64_t seed) {
  return uniformSignal<T>(count, low, high, seed);
}

// The largest error in ulp, or absolutely, over `values`.
template <class T>
std::pair<double, double> worst(const Variant<T>& v, const std::vector<T>& values) {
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
    EXPECT_LE(worst(v, inputs<Mox64f>(-65568, 65568, 20000, 1)).first, 0.6);
    EXPECT_LE(worst(v, inputs<Mox64f>(-4, 4, 20000, 2)).first, 0.6);
    EXPECT_LE(worst(v, inputs<Mox64f>(0, std::numbers::pi / 4, 20000, 3)).first, 0.6);
    EXPECT_LE(worst(v, inputs<Mox64f>(-3e7, 3e7, 20000, 4)).first, 0.6);
  }
}

}  // namespace
}  // namespace mox::test
