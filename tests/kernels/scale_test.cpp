#include "kernels/scale.h"

#include "kernels/loops.h"
#include "support/elementwise.h"
#include "support/reference.h"

namespace mox::test {
namespace {

// Vectors and scalars, over the whole range of Exact or with some bits to spare.
template <class Dst, class Exact, int SpareBits = 0>
void expectRule() {
  auto exact = randomSignal<Exact>(500);
  for (Exact& value : exact) value >>= SpareBits;
  for (const int scaleFactor : kScaleFactors) {
    std::vector<Dst> expected, scalars, vectors(exact.size());
    for (const Exact value : exact) {
      expected.push_back(scaledExactly<Dst>(value, scaleFactor));
      scalars.push_back(scaled<Dst>(value, scaleFactor));
    }
    withScale<Dst, std::numeric_limits<Exact>::digits - SpareBits>(
        scaleFactor, [&](auto scale) { map(vectors.data(), exact.size(), scale, exact.data()); });
    EXPECT_TRUE(sameValues(scalars, expected)) << "scale factor " << scaleFactor;
    EXPECT_TRUE(sameValues(vectors, expected)) << "scale factor " << scaleFactor;
  }
}

TEST(Scale, FollowsTheRuleForEveryFactor) {
  expectRule<Mox8u, Mox16s, 1>();
  expectRule<Mox8u, Mox16u>();
  expectRule<Mox8s, Mox32s>();
  expectRule<Mox16s, Mox32s, 1>();
  expectRule<Mox16u, Mox32u>();
  expectRule<Mox32s, Mox32s>();
  expectRule<Mox32s, Mox64s, 1>();
  expectRule<Mox64s, Mox64s>();
  expectRule<Mox64u, Mox64u>();
}

// Whole numbers of up to 34 bits in double lanes, as the 32-bit sums and differences carry them.
template <class Dst>
void expectRuleOnDoubles() {
  std::vector<double> exact;
  for (const Mox64s value : randomSignal<Mox64s>(500)) exact.push_back(double(value >> 30));
  for (const int scaleFactor : kScaleFactors) {
    std::vector<Dst> expected, vectors(exact.size());
    for (const double value : exact) expected.push_back(scaledExactly<Dst>(value, scaleFactor));
    withScale<Dst, 33>(scaleFactor,
                       [&](auto scale) { map(vectors.data(), exact.size(), scale, exact.data()); });
    EXPECT_TRUE(sameValues(vectors, expected)) << "scale factor " << scaleFactor;
  }
}

TEST(Scale, FollowsTheRuleOnDoubleLanes) {
  expectRuleOnDoubles<Mox32s>();
  expectRuleOnDoubles<Mox16s>();
}

TEST(Scale, PowersOfTwoAreExactOverTheWholeRange) {
  for (int exponent = -1100; exponent <= 1100; ++exponent) {
    const long double power = std::ldexp(1.0L, exponent);
    EXPECT_EQ(powerOfTwo<float>(exponent), static_cast<float>(power));
    EXPECT_EQ(powerOfTwo<double>(exponent), static_cast<double>(power));
  }
}

}  // namespace
}  // namespace mox::test
