#include "transform/dft/mixed_radix.h"

#include <limits>
#include <numbers>
#include <vector>

#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft/mixed_radix_transforms.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

// A plan of the driver's own: the shape and its tables.
template <class T>
struct Plan {
  int n;
  MixedRadixShape shape{};
  std::vector<std::vector<T>> twiddleStore;
  std::vector<const T*> twiddles;
  std::vector<std::vector<Complex<T>>> genericStore;
  std::vector<const Complex<T>*> genericTables;
  std::vector<Mox32u> offsets;
  int64_t workBytes;

  explicit Plan(int length) : n(length) {
    const Precision precision = sizeof(T) == 4 ? Precision::Single : Precision::Double;
    EXPECT_TRUE(mixedRadixShape(n, precision, false, shape));
    std::vector<Complex<T>> roots(n);
    fillRootTable(n, roots.data());
    workBytes = mixedRadixWorkBytes(n, precision, shape);
    std::vector<T*> writable;
    std::vector<Complex<T>*> writableGeneric;
    for (int k = 0; k <= shape.stageCount; ++k) {
      const int radix = k < shape.stageCount ? shape.stages[k].radix : shape.firstPassLen;
      twiddleStore.emplace_back(2 * size_t(n));
      writable.push_back(twiddleStore.back().data());
      twiddles.push_back(writable.back());
      genericStore.emplace_back(isGenericRadix(radix) ? 2 * radix : 0);
      writableGeneric.push_back(isGenericRadix(radix) ? genericStore.back().data() : nullptr);
      genericTables.push_back(writableGeneric.back());
    }
    offsets.resize(firstPassOffsetCount(shape));
    fillMixedRadixTables(shape, roots.data(), n, 1, writable.data(), writableGeneric.data(),
                         offsets.data());
  }

  MixedRadixTables<T> tables() const {
    return {&shape, twiddles.data(), genericTables.data(), offsets.data()};
  }

  // depthFirst: the driver's threshold in values, 0 for its own.
  template <Direction D>
  void run(const T* src, T* dst, T* work, int depthFirst = 0) const {
    mixedRadixTransform<T, D>(n, tables(), src, dst, work, depthFirst);
  }
  template <Direction D>
  void runSplit(const T* srcRe, const T* srcIm, T* dstRe, T* dstIm, T* work,
                int depthFirst = 0) const {
    splitMixedRadixTransform<T, D>(n, tables(), srcRe, srcIm, dstRe, dstIm, work, depthFirst);
  }
};

// The defining sum, with the n roots computed once.
template <class E>
std::vector<ExactComplex> definingSum(const std::vector<E>& x, int sign) {
  const size_t n = x.size();
  std::vector<ExactComplex> roots(n), sums(n);
  for (size_t k = 0; k < n; ++k)
    roots[k] = std::polar(1.0L, sign * 2 * std::numbers::pi_v<long double> * k / n);
  for (size_t k = 0; k < n; ++k)
    for (size_t i = 0; i < n; ++i) sums[k] += ExactComplex(x[i].re, x[i].im) * roots[i * k % n];
  return sums;
}

template <class T, Direction D>
void expectTransform(int n) {
  const int sign = D == Direction::Fwd ? -1 : 1;
  SCOPED_TRACE(testing::Message() << n << " points, " << sizeof(T) * 8 << " bits, sign " << sign);
  const Plan<T> plan(n);
  const auto x = randomSignal<ComplexOf<T>>(n, n);
  // A work buffer of exactly the plan's size, whose end faces a guard.
  Guarded<ComplexOf<T>> src(x), dst(n), inPlace(x);
  Guarded<Mox8u> work(plan.workBytes);
  plan.template run<D>(reinterpret_cast<const T*>(src.data()), reinterpret_cast<T*>(dst.data()),
                       reinterpret_cast<T*>(work.data()));
  EXPECT_TRUE(nearPeak(dst, definingSum(x, sign), kTransformTolerance<T>));
  EXPECT_TRUE(sameValues(src, x));
  T* data = reinterpret_cast<T*>(inPlace.data());
  plan.template run<D>(data, data, reinterpret_cast<T*>(work.data()));
  EXPECT_TRUE(sameValues(inPlace, dst));
  // Rows run depth first below every stage longer than 40 values give the same bits, interleaved
  // and split (a generic first pass keeps the planner's threshold).
  Guarded<ComplexOf<T>> deep(n);
  plan.template run<D>(reinterpret_cast<const T*>(src.data()), reinterpret_cast<T*>(deep.data()),
                       reinterpret_cast<T*>(work.data()), 40);
  EXPECT_TRUE(sameValues(deep, dst));
  std::vector<T> re, im;
  for (const auto& z : x) re.push_back(z.re), im.push_back(z.im);
  Guarded<T> srcRe(re), srcIm(im), dstRe(n), dstIm(n);
  Guarded<Mox8u> splitWork(plan.workBytes);
  plan.template runSplit<D>(srcRe.data(), srcIm.data(), dstRe.data(), dstIm.data(),
                            reinterpret_cast<T*>(splitWork.data()), 40);
  for (int i = 0; i < n; ++i) re[i] = dst[i].re, im[i] = dst[i].im;
  EXPECT_TRUE(sameValues(dstRe, re));
  EXPECT_TRUE(sameValues(dstIm, im));
}

TEST(MixedRadix, TransformsOfEveryShape) {
  // Single stages, first passes of 2 to 16, blocked and natural orders, odd lengths, a radix-4
  // stage, and rows run depth first (generic first passes above 2000 points in 32f, 500 in 64f).
  // Generic radices: stages blocked and not (single precision in groups of four and of eight, on
  // sub-transforms of 8 to 40 values), shared tables, generic first passes.
  for (const int n : {18,
                      20,
                      22,
                      26,
                      44,
                      48,
                      52,
                      60,
                      90,
                      96,
                      105,
                      343,
                      360,
                      1000,
                      1536,
                      2100,
                      2 * 3 * 5 * 7 * 11,
                      4 * 13 * 13 * 3,
                      51,
                      68,
                      38,
                      102,
                      596,
                      667,
                      969,
                      1156,
                      136,
                      272,
                      408,
                      544,
                      760})
    for (const Direction d : {Direction::Fwd, Direction::Inv}) {
      if (d == Direction::Fwd) {
        expectTransform<Mox32f, Direction::Fwd>(n);
        expectTransform<Mox64f, Direction::Fwd>(n);
      } else {
        expectTransform<Mox32f, Direction::Inv>(n);
        expectTransform<Mox64f, Direction::Inv>(n);
      }
    }
}

// Double-precision first passes of radix 8 and 16 take the columns of a block in pairs, by forms
// of their own, and the last of an odd count alone: each column is its DFT either way.
TEST(MixedRadix, PairedAndLoneColumnsOfDoubleFirstPasses) {
  auto check = [](auto radix, auto direction) {
    constexpr int R = decltype(radix)::value;
    constexpr Direction D = decltype(direction)::value;
    const int count = 3, blocks = 3, n = R * count * blocks;
    SCOPED_TRACE(testing::Message()
                 << "radix " << R << ", sign " << (D == Direction::Fwd ? -1 : 1));
    const auto x = randomSignal<Mox64fc>(n, R);
    // Block b starts at element b of the input; its column j reads points j 3 + m 9 from there.
    const Mox32u offsets[] = {0, 1, 2};
    std::vector<Mox64fc> out(n);
    firstPass<R, D, Mox64f>(&x[0].re, blocks, &out[0].re, count, blocks, offsets);
    for (int b = 0; b < blocks; ++b)
      for (int j = 0; j < count; ++j) {
        std::vector<Mox64fc> column, result;
        for (int m = 0; m < R; ++m) column.push_back(x[b + blocks * (j + count * m)]);
        // The output is in quads: four re, then four im.
        const Mox64f* at = &out[(b * count + j) * R].re;
        for (int k = 0; k < R; ++k)
          result.push_back({at[8 * (k / 4) + k % 4], at[8 * (k / 4) + k % 4 + 4]});
        EXPECT_TRUE(nearPeak(result, definingSum(column, D == Direction::Fwd ? -1 : 1), 1e-15))
            << b << " " << j;
      }
  };
  using Fwd = std::integral_constant<Direction, Direction::Fwd>;
  using Inv = std::integral_constant<Direction, Direction::Inv>;
  check(std::integral_constant<int, 8>(), Fwd());
  check(std::integral_constant<int, 8>(), Inv());
  check(std::integral_constant<int, 16>(), Fwd());
  check(std::integral_constant<int, 16>(), Inv());

  // The paired forward form multiplies by the real constants alone, the lone form by (1, 0) in
  // full: an infinity at x_1 gives X_0 = (inf, 0) in a pair, a NaN part alone.
  const double inf = std::numeric_limits<double>::infinity();
  for (const int count : {2, 1}) {
    std::vector<Mox64fc> x(8 * count), out(8 * count);
    x[count] = {inf, 0};
    const Mox32u zero[] = {0};
    firstPass<8, Direction::Fwd, Mox64f>(&x[0].re, 1, &out[0].re, count, 1, zero);
    EXPECT_EQ(out[0].re, inf) << count;
    EXPECT_EQ(std::isnan(out[2].re), count == 1) << count;  // im X_0, in quads
  }
}

// The stages of radix 2 and 4 that no plan makes (a radix-2 stage, a final radix-4 stage) on
// blocked data: several blocks with the same factors, and the final form in natural order.
template <int R, class T>
void expectStage(int length) {
  SCOPED_TRACE(testing::Message() << "radix " << R << ", L " << length << ", " << sizeof(T) * 8);
  const int G = groupOf<T>(length);
  const int n = R * length, blocks = 3;
  std::vector<Complex<T>> roots(n);
  fillRootTable(n, roots.data());
  std::vector<T> table(2 * size_t(n));
  fillStageTwiddles(R, length, 1, roots.data(), table.data());
  const auto x = randomSignal<ComplexOf<T>>(n * blocks, length);
  // Element i of the blocked order: re at 2i - i % G, im G later.
  std::vector<T> blocked(2 * size_t(n) * blocks);
  for (int i = 0; i < n * blocks; ++i) {
    blocked[2 * i - i % G] = x[i].re;
    blocked[2 * i - i % G + G] = x[i].im;
  }
  std::vector<T> out(blocked.size()), last(2 * size_t(n));
  twiddleStage<R, Direction::Fwd, T>(blocked.data(), out.data(), length, blocks, table.data());
  twiddleStage<R, Direction::Fwd, T>(blocked.data(), last.data(), length, 0, table.data());
  for (int b = 0; b < blocks; ++b) {
    std::vector<ExactComplex> expected(n);
    std::vector<ComplexOf<T>> actual(n);
    for (int j = 0; j < length; ++j)
      for (int k = 0; k < R; ++k) {
        for (int m = 0; m < R; ++m) {
          const ComplexOf<T> v = x[b * n + m * length + j];
          const Complex<T> t = roots[m * j];
          expected[k * length + j] +=
              ExactComplex(v.re, v.im) * ExactComplex(t.re, t.im) *
              std::polar(1.0L, -2 * std::numbers::pi_v<long double> * m * k / R);
        }
        const int i = b * n + k * length + j;
        actual[k * length + j] = {out[2 * i - i % G], out[2 * i - i % G + G]};
      }
    EXPECT_TRUE(nearPeak(actual, expected, kTransformTolerance<T>)) << b;
    if (b == 0)
      for (int i = 0; i < n; ++i) {
        EXPECT_EQ(last[2 * i], actual[i].re) << i;
        EXPECT_EQ(last[2 * i + 1], actual[i].im) << i;
      }
  }
}

TEST(MixedRadix, StagesOfRadixTwoAndFour) {
  expectStage<2, Mox32f>(4);
  expectStage<2, Mox32f>(24);
  expectStage<2, Mox64f>(2);
  expectStage<2, Mox64f>(10);
  expectStage<4, Mox32f>(8);
  expectStage<4, Mox64f>(6);
}

TEST(MixedRadix, RootTableIsExactBySymmetry) {
  for (const int n : {17, 18, 20, 60, 1000, 1001}) {
    std::vector<Complex<Mox64f>> roots(n);
    fillRootTable(n, roots.data());
    EXPECT_EQ(roots[0].re, 1.0);
    EXPECT_TRUE(std::signbit(roots[0].im));
    for (int k = 1; k < n; ++k) {
      const long double angle = 2 * std::numbers::pi_v<long double> * k / n;
      EXPECT_NEAR(roots[k].re, std::cos(angle), 1e-15) << n << " " << k;
      EXPECT_NEAR(roots[k].im, -std::sin(angle), 1e-15) << n << " " << k;
      EXPECT_EQ(roots[k].re, roots[n - k].re);
      EXPECT_EQ(roots[k].im, -roots[n - k].im);
    }
  }
}

}  // namespace
}  // namespace mox::test
