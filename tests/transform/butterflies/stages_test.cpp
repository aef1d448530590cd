// The twiddle stages of every specialised radix, on the defining sum, on single columns and on a
// literal model of the even radices.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <utility>

#include "frame/fp_control.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/butterflies/column_model.h"
#include "transform/butterflies/pass_fixtures.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

template <class T, int R, Direction D>
void expectTwiddleStage(int length, int blocks) {
  const int sign = D == Direction::Fwd ? -1 : 1;
  SCOPED_TRACE(testing::Message() << R << " points, sign " << sign << ", L " << length << ", "
                                  << blocks << " blocks");
  const int group = groupOf<T>(length);
  const int realBlocks = std::max(blocks, 1);
  const size_t n = size_t(R) * length * realBlocks;
  const auto x = randomSignal<Cx<T>>(n, R * length + blocks);
  const std::vector<T> table = stageTable<T>(R, length);
  Guarded<Cx<T>> src(x), dst(n), inPlace(x);
  twiddleStage<R, D>(reinterpret_cast<const T*>(src.data()), scalars(dst), length, blocks,
                     table.data());
  twiddleStage<R, D>(scalars(inPlace), scalars(inPlace), length, blocks, table.data());
  EXPECT_TRUE(sameValues(inPlace, dst));
  const int groupOut = blocks > 0 ? group : 0;
  for (int b = 0; b < realBlocks; ++b)
    for (int j = 0; j < length; ++j) {
      std::vector<ExactComplex> column(R);
      std::vector<Cx<T>> result(R);
      const size_t first = size_t(b) * R * length + j;
      for (int m = 0; m < R; ++m) {
        const Cx<T> point =
            elementOf(reinterpret_cast<const T*>(src.data()), first + size_t(m) * length, group);
        column[m] = {point.re, point.im};
        if (m == 0 || (length % 2 == 1 && j == 0)) continue;
        // The factor as stored: T(m, j), conjugated for the inverse.
        const long double angle = -2 * std::numbers::pi_v<long double> * m * j / (R * length);
        const ExactComplex w{static_cast<T>(std::cos(angle)), static_cast<T>(std::sin(angle))};
        column[m] *= sign < 0 ? w : std::conj(w);
      }
      for (int k = 0; k < R; ++k)
        result[k] = elementOf(scalars(dst), first + size_t(k) * length, groupOut);
      EXPECT_TRUE(nearPeak(result, exactDft(column, sign), kTransformTolerance<T>));
    }
}

TEST(Butterflies, TwiddleStageCombinesSubTransforms) {
  forEachRadix(AllRadices(), [](auto r) {
    for (const Direction d : {Direction::Fwd, Direction::Inv}) {
      auto run = [&](auto type, int length, int blocks) {
        using T = decltype(type);
        if (d == Direction::Fwd)
          expectTwiddleStage<T, r, Direction::Fwd>(length, blocks);
        else
          expectTwiddleStage<T, r, Direction::Inv>(length, blocks);
      };
      // Blocked lengths with and without a half vector left, pairs, odd lengths; the last stage.
      for (const int length : {12, 8, 4, 6, 5, 9, 1})
        for (const int blocks : {1, 3}) run(Mox32f{}, length, blocks);
      for (const int length : {6, 4, 2, 5, 3, 1})
        for (const int blocks : {1, 2}) run(Mox64f{}, length, blocks);
      run(Mox32f{}, 12, 0), run(Mox32f{}, 4, 0), run(Mox64f{}, 6, 0), run(Mox64f{}, 2, 0);
    }
  });
}

// A stage in natural order against its columns taken one at a time, value for value: short lengths
// that leave columns to run across the blocks, block counts that do and do not fill the lanes (and
// in single precision the four blocks of a pair of columns), in place and not. Column 0 of an odd L
// has NaN for factors: it must stay unmultiplied, with its infinities, NaNs and negative zeros.
// (The sign of a NaN may differ, as it does between the scalar and the vector compilation of the
// same arithmetic.)
template <class T, int R, Direction D>
void expectStageAcrossBlocks(int length, int blocks) {
  SCOPED_TRACE(testing::Message() << R << " points, "
                                  << (D == Direction::Fwd ? "forward" : "inverse") << ", L "
                                  << length << ", " << blocks << " blocks");
  const size_t span = size_t(R) * length, n = span * blocks;
  auto x = randomSignal<Cx<T>>(n, 11 * R + length + blocks);
  const T specials[] = {std::numeric_limits<T>::infinity(), -std::numeric_limits<T>::infinity(),
                        std::numeric_limits<T>::quiet_NaN(), T(-0.0)};
  for (size_t i = 0; i < n; i += 7) x[i].re = specials[i % 4];
  // Block 1 all negative zeros: only products and sums of zeros make its signs.
  for (size_t i = span; i < 2 * span; ++i) x[i] = {T(-0.0), T(-0.0)};
  const std::vector<T> table = stageTable<T>(R, length);
  Guarded<Cx<T>> src(x), want(n), got(n), inPlace(x);
  for (int b = 0; b < blocks; ++b)
    for (int j = 0; j < length; ++j)
      butterfly::naturalColumn<R, D>(reinterpret_cast<const T*>(src.data()) + 2 * b * span,
                                     butterfly::NaturalSink<T>{scalars(want) + 2 * b * span},
                                     length, table.data(), j);
  twiddleStage<R, D>(reinterpret_cast<const T*>(src.data()), scalars(got), length, blocks,
                     table.data());
  twiddleStage<R, D>(scalars(inPlace), scalars(inPlace), length, blocks, table.data());
  EXPECT_TRUE(sameValues(got, want));
  EXPECT_TRUE(sameValues(inPlace, want));
}

TEST(Butterflies, ShortStagesAcrossBlocksGiveTheValuesOfSingleColumns) {
  forEachRadix(AllRadices(), [](auto r) {
    auto both = [&]<Direction D>() {
      for (const int length : {1, 2, 3, 5, 6, 7, 9, 15})
        for (const int blocks : {2, 3, 5, 8, 11, 17})
          expectStageAcrossBlocks<Mox32f, r, D>(length, blocks);
      for (const int length : {1, 3, 5, 7, 11})
        for (const int blocks : {2, 3, 4, 7, 9})
          expectStageAcrossBlocks<Mox64f, r, D>(length, blocks);
    };
    both.template operator()<Direction::Fwd>();
    both.template operator()<Direction::Inv>();
  });
}

TEST(Butterflies, LastStageStoresTheBlockedResultInNaturalOrder) {
  const int length = 12;
  const auto x = randomSignal<Cx<Mox32f>>(5 * length, 7);
  const auto table = stageTable<Mox32f>(5, length);
  Guarded<Cx<Mox32f>> src(x), natural(x.size()), blocked(x.size());
  twiddleStage<5, Direction::Fwd>(reinterpret_cast<const Mox32f*>(src.data()), scalars(natural),
                                  length, 0, table.data());
  twiddleStage<5, Direction::Fwd>(reinterpret_cast<const Mox32f*>(src.data()), scalars(blocked),
                                  length, 1, table.data());
  std::vector<Cx<Mox32f>> unblocked(x.size());
  for (size_t i = 0; i < x.size(); ++i)
    unblocked[i] = elementOf(scalars(blocked), i, groupOf<Mox32f>(length));
  EXPECT_TRUE(sameValues(natural, unblocked));
}

// The twiddle stages of radix 2 and 4 and their split last stages against a literal model, bit for
// bit in every rounding mode, on data that cancels to zeros of both signs and on random data, with
// random factors: t_m = x_m w(m, j) (the conjugate inverse), then a + b and a - b, or the 4-point
// transform. Blocked data in groups of eight, four and two; several blocks, and the final stage
// into natural order.
template <class T, int R, Direction D>
void expectEvenStage(int length, int blocks, uint64_t seed, uint32_t rounding) {
  SCOPED_TRACE(testing::Message() << R << " points, " << sizeof(T) * 8 << " bits, "
                                  << (D == Direction::Fwd ? "forward" : "inverse") << ", L "
                                  << length << ", " << blocks << " blocks, seed " << seed
                                  << ", rounding " << (rounding >> 13));
  const int group = groupOf<T>(length), count = std::max(blocks, 1);
  const size_t n = size_t(R) * length * count;
  const auto x = seed % 2 ? zerosSignal<T>(n, seed) : randomSignal<Cx<T>>(n, seed);
  const auto w = randomSignal<Cx<T>>(n, seed + 1);
  const auto factor = [&](int m, int j) { return w[size_t(m) * length + j]; };
  const std::vector<T> table = stageTableOf<T>(R, length, factor);
  Guarded<Cx<T>> src(n), stage(n);
  for (size_t i = 0; i < n; ++i) setElement(scalars(src), i, group, x[i]);
  const size_t oneBlock = size_t(R) * length;
  Guarded<T> re(oneBlock), im(oneBlock);
  withRounding(rounding, [&] {
    twiddleStage<R, D>(scalars(src), scalars(stage), length, blocks, table.data());
    splitLastStage<R, D>(scalars(src), re.data(), im.data(), length, table.data());
  });
  int failures = 0;
  for (int b = 0; b < count; ++b)
    for (int j = 0; j < length; ++j) {
      std::vector<Z<T>> t(R), want;
      withRounding(rounding, [&] {
        for (int m = 0; m < R; ++m) {
          const Cx<T> v = x[(size_t(b) * R + m) * length + j], f = factor(m, j);
          if (m == 0)
            t[m] = {v.re, v.im};
          else if (D == Direction::Fwd)
            t[m] = {v.re * f.re - v.im * f.im, v.im * f.re + v.re * f.im};
          else
            t[m] = {v.re * f.re + v.im * f.im, v.im * f.re - v.re * f.im};
        }
        want = R == 4 ? radix4StageModel<T>(D, t)
                      : std::vector<Z<T>>{{t[0].re + t[1].re, t[0].im + t[1].im},
                                          {t[0].re - t[1].re, t[0].im - t[1].im}};
      });
      for (int k = 0; k < R; ++k) {
        const size_t i = (size_t(b) * R + k) * length + j;
        std::vector<Cx<T>> got = {elementOf(scalars(stage), i, blocks > 0 ? group : 0)};
        if (b == 0) got.push_back({re[i], im[i]});
        for (const Cx<T> z : got)
          if (!sameBits(z, want[k]) && failures++ < 4)
            ADD_FAILURE() << "block " << b << ", column " << j << ", X_" << k << " = (" << z.re
                          << ", " << z.im << ") for (" << want[k].re << ", " << want[k].im << ")";
      }
    }
}

TEST(Butterflies, EvenStagesGiveTheStatedBits) {
  for (const uint32_t rounding : kRoundings)
    for (const uint64_t seed : {1, 2, 3})
      for (const int blocks : {2, 0}) {
        for (const int length : {8, 16, 24}) {
          expectEvenStage<Mox32f, 4, Direction::Fwd>(length, blocks, seed, rounding);
          expectEvenStage<Mox32f, 4, Direction::Inv>(length, blocks, seed, rounding);
        }
        for (const int length : {4, 8, 12}) {
          expectEvenStage<Mox32f, 2, Direction::Fwd>(length, blocks, seed, rounding);
          expectEvenStage<Mox32f, 2, Direction::Inv>(length, blocks, seed, rounding);
        }
        for (const int length : {2, 4, 6, 8}) {
          expectEvenStage<Mox64f, 4, Direction::Fwd>(length, blocks, seed, rounding);
          expectEvenStage<Mox64f, 4, Direction::Inv>(length, blocks, seed, rounding);
          expectEvenStage<Mox64f, 2, Direction::Fwd>(length, blocks, seed, rounding);
          expectEvenStage<Mox64f, 2, Direction::Inv>(length, blocks, seed, rounding);
        }
      }
}

}  // namespace
}  // namespace mox::test
