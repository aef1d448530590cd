/*
 * Checks the fixed-length DCT kernels of 1, 2, 4 and 8 points against the definition, in place
 * against out of place, and the inverse against the forward. A last test pins the single-precision
 * constants that they are built from.
 */
#include "transform/dct/dct_codelets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/compare.h"
#include "support/signals.h"
#include "transform/dct_reference.h"

namespace mox::test {
namespace {

// The orthonormal DCT-II, or DCT-III, by its definition.
template <class T>
void expectCodelets(double tolerance) {
  for (const int n : {1, 2, 4, 8}) {
    SCOPED_TRACE(testing::Message() << "length " << n);
    const auto x = uniformSignal<T>(n, -1, 1, n);
    const std::vector<long double> wide(x.begin(), x.end());
    std::vector<T> forward(n), back(n), inPlace = x;
    dctCodelet<DctDirection::Fwd>(x.data(), forward.data(), n);
    EXPECT_TRUE(nearPeak(forward, definedDct(wide, true), tolerance));
    // Source and destination are the same array here, so a kernel that stored a result before
    // loading all it needs would differ from the run above.
    dctCodelet<DctDirection::Fwd>(inPlace.data(), inPlace.data(), n);
    EXPECT_TRUE(sameValues(inPlace, forward));

    dctCodelet<DctDirection::Inv>(x.data(), back.data(), n);
    EXPECT_TRUE(nearPeak(back, definedDct(wide, false), tolerance));
    inPlace = x;
    dctCodelet<DctDirection::Inv>(inPlace.data(), inPlace.data(), n);
    EXPECT_TRUE(sameValues(inPlace, back));

    // The transform is orthonormal, so the inverse returns the input with no factor of n left to
    // divide out.
    dctCodelet<DctDirection::Inv>(forward.data(), back.data(), n);
    EXPECT_TRUE(nearPeak(back, wide, tolerance));
  }
}

TEST(DCTCodelet, AgreesWithTheDefinitionAndUndoesItself) {
  expectCodelets<Mox32f>(1e-6);
  expectCodelets<Mox64f>(1e-14);
}

TEST(DCTCodelet, SinglePrecisionConstantsAreTheRoundedClosedForms) {
  using C = DctCodeletConstants<Mox32f>;
  // The two arrays are paired by position, so a constant added here needs its value at the same
  // place below.
  const float constants[] = {C::k2, C::a1, C::a3, C::b0, C::b1, C::b3,
                             C::r2, C::e1, C::e7, C::e3, C::e5};
  const float expected[] = {0.70710677f,  0.6532815f,  0.27059805f, 0.35355338f,
                            0.46193975f,  0.19134171f, 1.4142135f,  0.34675997f,
                            0.068974845f, 0.2939689f,  0.19642374f};
  EXPECT_TRUE(sameValues(constants, expected));
}

}  // namespace
}  // namespace mox::test
