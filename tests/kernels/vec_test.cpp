/*
 * Holds the vector operations to plain scalar code, lane by lane. Most helpers hand expectLanes an
 * operation on vectors and a reference on single elements; it runs the first over whole arrays
 * through map, the second in a loop, and compares the two results. expectLaneOrder works without
 * it, on vectors filled with their own lane numbers, so a misplaced lane shows as a wrong number.
 * The tests themselves just pick the types and widths.
 */
#include "kernels/complex.h"
#include "kernels/loops.h"
#include "kernels/vec_convert.h"
#include "support/elementwise.h"
#include "support/reference.h"

namespace mox::test {
namespace {

// `operation` on vectors must equal `reference` on each element.
template <class Dst, class Operation, class Reference, class... Src>
void expectLanes(Operation operation, Reference reference, const std::vector<Src>&... src) {
  // The shortest source sets the length, so neither map nor the loop reads past the end of one.
  std::vector<Dst> actual(std::min({src.size()...})), expected;
  map(actual.data(), actual.size(), operation, src.data()...);
  for (size_t i = 0; i < actual.size(); ++i) expected.push_back(reference(src[i]...));
  EXPECT_TRUE(sameValues(actual, expected)) << __PRETTY_FUNCTION__;
}

template <class From, class... To>
void expectConversions() {
  // Casting a floating value that the target can't hold is undefined in C++, so floating sources
  // stay between 0 and 127, which fits the 8-bit types too.
  const auto x = isFloat<From> ? uniformSignal<From>(100, 0, 127) : randomSignal<From>(100);
  (expectLanes<To>([](auto v) { return convert<To>(v); }, [](From v) { return To(v); }, x), ...);
}

// The inner pack expands in full for each T, so the eight types of the test give 64 pairs,
// same-type ones included.
template <class... T>
void expectAllConversions() {
  (expectConversions<T, T...>(), ...);
}

TEST(Vec, ConvertsLikeACast) {
  expectAllConversions<Mox8u, Mox8s, Mox16s, Mox32u, Mox32s, Mox64s, Mox32f, Mox64f>();
}

template <class To, class From>
void expectRounding() {
  // Ties tell the modes apart: 2.5 gives 2 to even, 2 toward zero and 3 away from zero. The value
  // just below 0.5 must become 0, but adding 0.5 and truncating would make it 1.
  std::vector<From> x = {
      0.5,   1.5,      2.5,      -0.5,   -2.5,    std::nextafter(From(0.5), From(0)),
      254.5, 32767.5,  -32768.5, 0x1p31, -0x1p31, 1e30,
      -1e30, INFINITY, NAN};
  const auto expect = [&x](auto operation, auto rounded) {
    const auto reference = [=](From v) {
      return std::isnan(v) ? lowestOf<To> : saturated<To>(rounded(v));
    };
    expectLanes<To>(operation, reference, x);
    // The same generic lambda is called with plain scalars here, so scalar and vector forms of
    // roundTo must agree.
    for (const From v : x) EXPECT_EQ(operation(v), reference(v));
  };
  expect([](auto v) { return roundTo<To>(v); }, [](From v) { return std::nearbyint(v); });
  expect([](auto v) { return roundTo<To, Rounding::TowardZero>(v); },
         [](From v) { return std::trunc(v); });
  expect([](auto v) { return roundTo<To, Rounding::NearestAway>(v); },
         [](From v) { return std::round(v); });
}

TEST(Vec, RoundsAndSaturates) {
  expectRounding<Mox8u, Mox32f>();
  expectRounding<Mox16s, Mox32f>();
  expectRounding<Mox32s, Mox32f>();
  expectRounding<Mox16u, Mox64f>();
  expectRounding<Mox32s, Mox64f>();
}

template <class T>
void expectWideProducts() {
  // The reference takes its parameters as Wider<T>, so the elements are widened before they are
  // multiplied; -32768 squared is 2^30 and needs that width.
  expectLanes<Wider<T>>([](auto a, auto b) { return multiplyWide(a, b); },
                        [](Wider<T> a, Wider<T> b) { return a * b; }, randomSignal<T>(100, 1),
                        randomSignal<T>(100, 2));
}

TEST(Vec, WideProductsAreExact) {
  expectWideProducts<Mox16s>();
  expectWideProducts<Mox16u>();
  expectWideProducts<Mox32s>();
  expectWideProducts<Mox32u>();
}

template <class T>
void expectComplexProducts() {
  const auto a = randomSignal<T>(50, 1), b = randomSignal<T>(50, 2);
  const auto product = [](T x, T y) {
    return T{x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re};
  };
  expectLanes<T>([](auto x, auto y) { return multiplyInterleaved(x, y); }, product, a, b);
  expectLanes<T>([](auto x, auto y) { return interleave(deinterleave(x) * deinterleave(y)); },
                 product, a, b);
  expectLanes<T>([](auto x) { return conjInterleaved(x); }, [](T x) { return T{x.re, -x.im}; }, a);
}

TEST(Vec, SplitAndInterleavedProductsAgree) {
  expectComplexProducts<Mox32fc>();
  expectComplexProducts<Mox64fc>();
}

template <class V>
void expectLaneOrder() {
  constexpr int kLanes = laneCount<V>;
  const V index = generate<V>([](int lane) { return lane; });
  EXPECT_TRUE(all(reverse(index) == generate<V>([](int lane) { return kLanes - 1 - lane; })));
  // With four lanes, reverse gives 3 2 1 0 and swapping neighbours gives 2 3 0 1: pairs change
  // places but keep their inner order.
  EXPECT_TRUE(all(reverse<2>(index) == swapPairs(reverse(index))));
  EXPECT_TRUE(all(evenLanes(interleave(index, -index)) == index));
  EXPECT_TRUE(all(oddLanes(interleave(-index, index)) == index));
  // Interleaving gives 0 0 1 1 2 2 3 3 for four lanes; position 5 lies in the upper half and holds
  // 2.
  EXPECT_EQ(interleave(index, index)[2 * kLanes - 3], kLanes - 2);
  // Just the last two lanes pass the comparison, so four lanes give the mask 1100 in binary.
  EXPECT_EQ(topBits(index >= LaneOf<V>(kLanes - 2)), 3u << (kLanes - 2));
  EXPECT_EQ(sumOfLanes(abs(-index)), kLanes * (kLanes - 1) / 2);
}

TEST(Vec, ShufflesKeepTheOrderOfLanesAcrossRegisters) {
  expectLaneOrder<Vec<Mox8s>>();
  expectLaneOrder<Vec<Mox16s, 16>>();
  expectLaneOrder<Vec<Mox64s>>();
  expectLaneOrder<Vec<Mox32f, 4>>();
  expectLaneOrder<Vec<Mox32f, 16>>();
  expectLaneOrder<Vec<Mox64f>>();
}

}  // namespace
}  // namespace mox::test
