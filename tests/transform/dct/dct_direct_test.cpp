/*
 * Checks the DCT computed straight from a cosine table, for short lengths that are not powers of
 * two. expectDirect builds the table and the norms once per length and hands both to each call in
 * either direction. The norms also have a test of their own.
 */
#include "transform/dct/dct_direct.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dct_reference.h"

namespace mox::test {
namespace {

template <class T>
void expectDirect(std::initializer_list<int> lengths, double tolerance) {
  for (const int n : lengths) {
    SCOPED_TRACE(testing::Message() << "length " << n);
    // The definition's angle pi (2i + 1) k / 2n repeats when (2i + 1) k grows by 4n, hence 4n
    // entries, 12 for length 3.
    std::vector<T> table(4 * n);
    dctCosTable(table.data(), n);
    const DctNorms<T> norms = dctNorms<T>(n);
    const auto x = uniformSignal<T>(n, -1, 1, n);
    const std::vector<long double> wide(x.begin(), x.end());
    const Guarded<T> src(x);
    // All the calls share work, so none may count on what it holds at entry.
    Guarded<T> forward(n), back(n), work(n);
    dctFwdDirect<T>(src, forward, n, table.data(), work, norms);
    EXPECT_TRUE(nearPeak(forward, definedDct(wide, true), tolerance));
    dctInvDirect<T>(src, back, n, table.data(), work, norms);
    EXPECT_TRUE(nearPeak(back, definedDct(wide, false), tolerance));

    std::vector<T> inPlace = x;
    dctFwdDirect<T>(inPlace.data(), inPlace.data(), n, table.data(), work, norms);
    EXPECT_TRUE(sameValues(inPlace, forward.values()));
    dctInvDirect<T>(inPlace.data(), inPlace.data(), n, table.data(), work, norms);
    EXPECT_TRUE(nearPeak(inPlace, wide, tolerance));

    // A constant has only the first coefficient, sqrt(N).
    const std::vector<T> ones(n, T(1));
    dctFwdDirect<T>(ones.data(), forward, n, table.data(), work, norms);
    std::vector<long double> spike(n);
    // For n = 9, nine ones times the norm 1/3 give 3, and the other entries stay zero.
    spike[0] = std::sqrt((long double)n);
    EXPECT_TRUE(nearPeak(forward, spike, tolerance));
  }
}

TEST(DCTDirect, AgreesWithTheDefinitionAndUndoesItself) {
  expectDirect<Mox32f>({3, 5, 6, 7, 9, 12, 20, 33, 35}, 2e-6);
  expectDirect<Mox64f>({3, 5, 6, 7, 9, 12, 20, 35, 45}, 1e-14);
}

TEST(DCTDirect, NormsAreTheScalesOfTheOrthonormalTransform) {
  for (const int n : {3, 6, 35}) {
    const auto single = dctNorms<Mox32f>(n);
    EXPECT_NEAR(single.norm0, 1 / std::sqrt(double(n)), 2e-7);
    EXPECT_EQ(single.normK, float(std::sqrt(2.0) / std::sqrt(double(n))));
    const auto twice = dctNorms<Mox64f>(n);
    EXPECT_EQ(twice.norm0, 1.0 / std::sqrt(double(n)));
    // The expected value is the product of the rounded norm0 and the root of two; computing sqrt(2
    // / n) directly could differ in the last bit.
    EXPECT_EQ(twice.normK, twice.norm0 * 1.4142135623730951);
  }
}

}  // namespace
}  // namespace mox::test
