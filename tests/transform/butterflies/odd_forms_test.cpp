// The odd radices of every pass against a literal model of the form that each pass states for its
// sine terms, bit for bit, zeros included, in every rounding mode: inputs whose sums cancel to
// zeros of both signs tell the forms apart, and directed rounding tells apart a product by -s from
// the negated product by s.
#include <bit>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "frame/fp_control.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/butterflies/column_model.h"

namespace mox::test {
namespace {

// First passes of interleaved and of split input: every column in the form of its pass.
template <class T, int R, Direction D>
void expectFirstPassForms(int count, uint64_t seed, uint32_t rounding) {
  SCOPED_TRACE(testing::Message() << R << " points, " << sizeof(T) * 8 << " bits, "
                                  << (D == Direction::Fwd ? "forward" : "inverse") << ", count "
                                  << count << ", rounding " << (rounding >> 13));
  const size_t n = size_t(count) * R;
  const auto x = zerosSignal<T>(n, seed);
  std::vector<T> re, im;
  for (const auto& z : x) re.push_back(z.re), im.push_back(z.im);
  Guarded<Cx<T>> src(x), interleaved(n), split(n);
  Guarded<T> srcRe(re), srcIm(im);
  const Mox32u offsets[] = {0};
  withRounding(rounding, [&] {
    firstPass<R, D>(reinterpret_cast<const T*>(src.data()), 1, scalars(interleaved), count, 1,
                    offsets);
    splitFirstPass<R, D>(srcRe.data(), srcIm.data(), 1, scalars(split), count, 1, offsets);
  });
  int failures = 0;
  for (const bool isSplit : {false, true})
    for (int j = 0; j < count; ++j) {
      std::vector<Z<T>> column(R);
      for (int m = 0; m < R; ++m) column[m] = {x[j + m * count].re, x[j + m * count].im};
      std::vector<Z<T>> want;
      withRounding(rounding, [&] { want = columnModel(firstPassForm<T>(D, isSplit), column); });
      const Guarded<Cx<T>>& got = isSplit ? split : interleaved;
      for (int k = 0; k < R; ++k)
        if (!sameBits(got[size_t(j) * R + k], want[k]) && failures++ < 4)
          ADD_FAILURE() << (isSplit ? "split" : "interleaved") << " column " << j << ", X_" << k
                        << " = (" << got[size_t(j) * R + k].re << ", " << got[size_t(j) * R + k].im
                        << ") for (" << want[k].re << ", " << want[k].im << ")";
    }
}

// Twiddle stages and split last stages: every column, after its stated twiddle products, in the
// form of its pass and step. unit: every factor 1 + 0i, as the Parts' edge cases take them.
template <class T, int R, Direction D>
void expectStageForms(int length, int blocks, bool unit, uint64_t seed, uint32_t rounding) {
  SCOPED_TRACE(testing::Message() << R << " points, " << sizeof(T) * 8 << " bits, "
                                  << (D == Direction::Fwd ? "forward" : "inverse") << ", L "
                                  << length << ", " << blocks << " blocks, unit " << unit
                                  << ", rounding " << (rounding >> 13));
  const int group = groupOf<T>(length);
  const bool blocked = group != 0;
  const size_t n = size_t(R) * length;
  const auto x = zerosSignal<T>(n, seed);
  auto factor = [&](int m, int j) {
    if (unit) return Cx<T>{1, 0};
    const long double angle = -2 * std::numbers::pi_v<long double> * m * j / (R * length);
    return Cx<T>{static_cast<T>(std::cos(angle)), static_cast<T>(std::sin(angle))};
  };
  const std::vector<T> table = stageTableOf<T>(R, length, factor);
  Guarded<Cx<T>> src(n), stage(n);
  for (size_t i = 0; i < n; ++i) setElement(scalars(src), i, group, x[i]);
  Guarded<T> re(n), im(n);
  withRounding(rounding, [&] {
    twiddleStage<R, D>(scalars(src), scalars(stage), length, blocks, table.data());
    splitLastStage<R, D>(scalars(src), re.data(), im.data(), length, table.data());
  });
  const int groupOut = blocks > 0 ? group : 0;
  // The steps of eight columns (32f) cover the blocked columns below 8 floor(L / 8).
  const int eightColumns = sizeof(T) == 4 ? length / 8 * 8 : length;
  int failures = 0;
  for (const bool isSplit : {false, true})
    for (int j = 0; j < length; ++j) {
      std::vector<Z<T>> column(R);
      std::vector<Z<T>> want;
      withRounding(rounding, [&] {
        for (int m = 0; m < R; ++m) {
          const Cx<T> v = x[j + size_t(m) * length];
          if (m == 0 || (length % 2 == 1 && j == 0)) {
            column[m] = {v.re, v.im};
            continue;
          }
          const Cx<T> w = factor(m, j);
          column[m] = D == Direction::Fwd
                          ? Z<T>{v.re * w.re - v.im * w.im, v.re * w.im + v.im * w.re}
                          : Z<T>{v.re * w.re + v.im * w.im, w.re * v.im - v.re * w.im};
        }
        want = columnModel(stageForm<T>(R, D, isSplit, blocked, j >= eightColumns), column);
      });
      for (int k = 0; k < R; ++k) {
        const size_t i = j + size_t(k) * length;
        const Cx<T> got = isSplit ? Cx<T>{re[i], im[i]} : elementOf(scalars(stage), i, groupOut);
        if (!sameBits(got, want[k]) && failures++ < 4)
          ADD_FAILURE() << (isSplit ? "split" : "stage") << " column " << j << ", X_" << k << " = ("
                        << got.re << ", " << got.im << ") for (" << want[k].re << ", " << want[k].im
                        << ")";
      }
    }
}

template <class F>
void forEachOddRadix(F f) {
  f(std::integral_constant<int, 3>()), f(std::integral_constant<int, 5>());
  f(std::integral_constant<int, 7>()), f(std::integral_constant<int, 11>());
  f(std::integral_constant<int, 13>());
}

TEST(OddForms, FirstPassesInTheirStatedForms) {
  forEachOddRadix([](auto r) {
    for (const uint32_t rounding : kRoundings)
      for (uint64_t seed = 1; seed <= 4; ++seed)
        for (const int count : {1, 3, 9}) {
          expectFirstPassForms<Mox32f, r, Direction::Fwd>(count, seed, rounding);
          expectFirstPassForms<Mox32f, r, Direction::Inv>(count, seed, rounding);
          expectFirstPassForms<Mox64f, r, Direction::Fwd>(count, seed, rounding);
          expectFirstPassForms<Mox64f, r, Direction::Inv>(count, seed, rounding);
        }
  });
}

TEST(OddForms, StagesInTheirStatedForms) {
  forEachOddRadix([](auto r) {
    for (const uint32_t rounding : kRoundings)
      for (uint64_t seed = 1; seed <= 3; ++seed)
        for (const bool unit : {true, false}) {
          auto both = [&]<class T, Direction D>(int length, int blocks) {
            expectStageForms<T, r, D>(length, blocks, unit, seed, rounding);
          };
          // Blocked by eight, by four with an eight-column step and a four-column one, by four
          // alone, the last stage of a blocked transform, one group step of eight into natural
          // order; pairs, the two-column form, odd lengths (the radix-3 member's own 3 and 5),
          // one column.
          for (const auto& [length, blocks] : {std::pair{16, 1},
                                               {12, 1},
                                               {4, 1},
                                               {12, 0},
                                               {8, 0},
                                               {6, 1},
                                               {2, 1},
                                               {5, 1},
                                               {3, 1},
                                               {9, 1},
                                               {1, 1}}) {
            both.template operator()<Mox32f, Direction::Fwd>(length, blocks);
            both.template operator()<Mox32f, Direction::Inv>(length, blocks);
          }
          for (const auto& [length, blocks] :
               {std::pair{6, 1}, {4, 0}, {2, 1}, {5, 1}, {9, 1}, {3, 1}}) {
            both.template operator()<Mox64f, Direction::Fwd>(length, blocks);
            both.template operator()<Mox64f, Direction::Inv>(length, blocks);
          }
        }
  });
}

// Column 0 of a radix-R stage of sub-length L and `blocks` blocks with unit factors, in single
// precision: the R outputs for the inputs x under the rounding mode.
template <int R>
std::vector<Cx<Mox32f>> stageColumn0(int length, int blocks, const std::vector<Cx<Mox32f>>& x,
                                     uint32_t rounding = mxcsr::kNearest) {
  const int group = groupOf<Mox32f>(length);
  const size_t n = size_t(R) * length;
  const auto table = stageTableOf<Mox32f>(R, length, [](int, int) { return Cx<Mox32f>{1, 0}; });
  Guarded<Cx<Mox32f>> src(n), dst(n);
  for (size_t i = 0; i < n; ++i) setElement(scalars(src), i, group, Cx<Mox32f>{0, 0});
  for (int m = 0; m < R; ++m) setElement(scalars(src), size_t(m) * length, group, x[m]);
  withRounding(rounding, [&] {
    twiddleStage<R, Direction::Fwd>(scalars(src), scalars(dst), length, blocks, table.data());
  });
  std::vector<Cx<Mox32f>> out(R);
  for (int k = 0; k < R; ++k)
    out[k] = elementOf(scalars(dst), size_t(k) * length, blocks > 0 ? group : 0);
  return out;
}

// The edge cases of the zeros of the two forms: a sine sum of real parts cancels to +0 with
// P_k.re = -0, so the block form (eight-column steps, radix 7 to 13 also their groups of four)
// gives X_k.re = -0 and X_(r-k).re = +0, the interleaved form and radix 5's joined four columns the
// opposite; all else agrees. pairs: the rows of x with their values, the others +0.
struct ZerosCase {
  std::vector<std::pair<int, Cx<Mox32f>>> rows;
  int k;
};
template <int R>
void expectZerosOfTheTwoForms(const ZerosCase& zc) {
  std::vector<Cx<Mox32f>> x(R, Cx<Mox32f>{+0.0f, +0.0f});
  for (const auto& [m, v] : zc.rows) x[m] = v;
  struct Case {
    int length, blocks;
    bool block;
  };
  const auto reference = stageColumn0<R>(8, 0, x);
  for (const Case c : {Case{8, 0, true},
                       {8, 1, true},
                       {4, 1, R != 5},
                       {6, 1, false},
                       {2, 1, false},
                       {3, 1, false},
                       {5, 1, false}}) {
    SCOPED_TRACE(testing::Message() << R << " points, X_" << zc.k << ", L " << c.length << ", "
                                    << c.blocks << " blocks");
    const auto X = stageColumn0<R>(c.length, c.blocks, x);
    EXPECT_EQ(X[zc.k].re, 0);
    EXPECT_EQ(X[R - zc.k].re, 0);
    EXPECT_EQ(std::signbit(X[zc.k].re), c.block);
    EXPECT_EQ(std::signbit(X[R - zc.k].re), !c.block);
    for (int k = 0; k < R; ++k) {
      if (k != zc.k && k != R - zc.k) {
        EXPECT_EQ(std::bit_cast<uint32_t>(X[k].re), std::bit_cast<uint32_t>(reference[k].re)) << k;
      }
      EXPECT_EQ(std::bit_cast<uint32_t>(X[k].im), std::bit_cast<uint32_t>(reference[k].im)) << k;
    }
  }
}

TEST(OddForms, ZerosOfTheTwoForms) {
  auto sine = [](int k, int r) {
    return static_cast<float>(std::sin(2 * std::numbers::pi_v<long double> * k / r));
  };
  const Cx<Mox32f> minus{-0.0f, +0.0f};
  expectZerosOfTheTwoForms<5>(
      {{{0, minus}, {1, {-0.0f, sine(2, 5)}}, {2, {+0.0f, -sine(1, 5)}}, {4, minus}}, 1});
  expectZerosOfTheTwoForms<5>({{{0, minus}, {2, minus}, {3, minus}}, 2});
  expectZerosOfTheTwoForms<7>({{{0, minus}, {3, minus}, {4, minus}}, 2});
  expectZerosOfTheTwoForms<11>({{{0, {-0.0f, 0.5f}},
                                 {1, {-0.0f, sine(2, 11)}},
                                 {9, {-0.0f, sine(1, 11)}},
                                 {2, minus},
                                 {10, minus}},
                                1});
  expectZerosOfTheTwoForms<13>({{{0, {-0.0f, 0.5f}},
                                 {1, {-0.0f, sine(2, 13)}},
                                 {11, {-0.0f, sine(1, 13)}},
                                 {2, minus},
                                 {3, minus},
                                 {10, minus},
                                 {12, minus}},
                                1});
}

// Radix 3 under upward rounding, x_1 = (0.1, 0.1): the products by -s_1 round up, where a negated
// product by s_1 would round down.
TEST(OddForms, Radix3ProductsByMinusSineUnderUpwardRounding) {
  std::vector<Cx<Mox32f>> x(3, Cx<Mox32f>{0, 0});
  x[1] = {0.1f, 0.1f};
  const auto block = stageColumn0<3>(4, 1, x, mxcsr::kUp);
  EXPECT_EQ(std::bit_cast<uint32_t>(block[1].re), 0x3d15ec8bu);
  EXPECT_EQ(std::bit_cast<uint32_t>(block[2].im), 0x3d15ec8bu);
  const auto interleaved = stageColumn0<3>(2, 1, x, mxcsr::kUp);
  EXPECT_EQ(std::bit_cast<uint32_t>(interleaved[2].im), 0x3d15ec8bu);
}

}  // namespace
}  // namespace mox::test
