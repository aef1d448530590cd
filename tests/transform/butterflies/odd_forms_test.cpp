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
#include "transform/butterflies/stage_layout.h"

namespace mox::test {
namespace {

// The forms, as the passes state them, with s_n the magnitude of sin(2 pi k m / r), each term
// added or subtracted by the sign of that sine, S = the sum of s_n d_k and T = that of -s_n d_k:
//   kernel A    forward X_m = A + Q, X_(r-m) = A - Q, Q = (S.im, T.re)
//   reversed A  inverse X_m = A - Q, X_(r-m) = A + Q
//   block       forward X_m = (A.re - T.im, T.re + A.im), X_(r-m) = (T.im + A.re, A.im - T.re)
//   minus i S   forward X_m = A - i S, X_(r-m) = A + i S
//   plus i S    inverse X_m = A + i S, X_(r-m) = A - i S
enum class Form { KernelA, ReversedA, Block, MinusIS, PlusIS };

template <class T>
struct Z {
  T re, im;
};

// cos(2 pi n / r) and sin(2 pi n / r), n = 1 .. (r - 1) / 2, as the Parts give them: the nearest
// floats; the doubles of the double angle (2 pi n) / r, radix 3 exactly -1/2 and sqrt(3)/2.
template <class T>
void constants(int r, std::vector<T>& c, std::vector<T>& s) {
  struct Row {
    int r;
    double c[6], s[6];
  };
  static const Row kDoubles[] = {
      {3, {-0.5}, {0.8660254037844386}},
      {5, {0.30901699437494745, -0.8090169943749473}, {0.9510565162951535, 0.5877852522924732}},
      {7,
       {0.6234898018587336, -0.22252093395631434, -0.900968867902419},
       {0.7818314824680298, 0.9749279121818236, 0.43388373911755823}},
      {11,
       {0.8412535328311812, 0.41541501300188644, -0.142314838273285, -0.654860733945285,
        -0.9594929736144974},
       {0.5406408174555976, 0.9096319953545183, 0.9898214418809328, 0.7557495743542583,
        0.28173255684142967}},
      {13,
       {0.8854560256532099, 0.5680647467311559, 0.120536680255323, -0.35460488704253545,
        -0.7485107481711012, -0.970941817426052},
       {0.4647231720437685, 0.8229838658936564, 0.992708874098054, 0.9350162426854148,
        0.6631226582407952, 0.23931566428755768}},
  };
  const int h = (r - 1) / 2;
  c.assign(h + 1, 1), s.assign(h + 1, 0);
  for (int n = 1; n <= h; ++n) {
    if constexpr (sizeof(T) == 4) {
      const long double angle = 2 * std::numbers::pi_v<long double> * n / r;
      c[n] = static_cast<float>(std::cos(angle)), s[n] = static_cast<float>(std::sin(angle));
    } else {
      for (const Row& row : kDoubles)
        if (row.r == r) c[n] = row.c[n - 1], s[n] = row.s[n - 1];
    }
  }
}

// The r-point DFT of one column in the form f (forward for kernel A, block and minus i S).
template <class T>
std::vector<Z<T>> columnModel(Form f, const std::vector<Z<T>>& x) {
  const int r = static_cast<int>(x.size()), h = (r - 1) / 2;
  std::vector<T> c, s;
  constants<T>(r, c, s);
  std::vector<Z<T>> sum(h + 1), diff(h + 1), X(r);
  for (int k = 1; k <= h; ++k) {
    sum[k] = {x[k].re + x[r - k].re, x[k].im + x[r - k].im};
    diff[k] = {x[k].re - x[r - k].re, x[k].im - x[r - k].im};
  }
  Z<T> total = sum[1];
  for (int k = 2; k <= h; ++k) total = {total.re + sum[k].re, total.im + sum[k].im};
  X[0] = {x[0].re + total.re, x[0].im + total.im};
  for (int m = 1; m <= h; ++m) {
    Z<T> p{0, 0};
    // sine: the sum over one part of the differences by +s_n or by -s_n, signed by each term.
    auto sine = [&](bool imaginaryPart, T sign) {
      T acc = 0;
      for (int k = 1; k <= h; ++k) {
        const int e = k * m % r, n = 2 * e < r ? e : r - e;
        const T product = (imaginaryPart ? diff[k].im : diff[k].re) * (sign * s[n]);
        acc = k == 1 ? product : 2 * e < r ? acc + product : acc - product;
      }
      return acc;
    };
    for (int k = 1; k <= h; ++k) {
      const int e = k * m % r, n = 2 * e < r ? e : r - e;
      const Z<T> term{sum[k].re * c[n], sum[k].im * c[n]};
      p = k == 1 ? term : Z<T>{p.re + term.re, p.im + term.im};
    }
    const Z<T> a{x[0].re + p.re, x[0].im + p.im};
    const T sIm = sine(true, 1), sRe = sine(false, 1), tIm = sine(true, -1), tRe = sine(false, -1);
    Z<T>& up = X[m];
    Z<T>& down = X[r - m];
    switch (f) {
      case Form::KernelA: up = {a.re + sIm, a.im + tRe}, down = {a.re - sIm, a.im - tRe}; break;
      case Form::ReversedA: up = {a.re - sIm, a.im - tRe}, down = {a.re + sIm, a.im + tRe}; break;
      case Form::Block: up = {a.re - tIm, tRe + a.im}, down = {tIm + a.re, a.im - tRe}; break;
      case Form::MinusIS: up = {a.re + sIm, a.im - sRe}, down = {a.re - sIm, a.im + sRe}; break;
      case Form::PlusIS: up = {a.re - sIm, a.im + sRe}, down = {a.re + sIm, a.im - sRe}; break;
    }
  }
  return X;
}

// The form of each pass: single-precision split data take -+ i S; double precision kernel A
// forward and +i S inverse; interleaved single precision kernel A in the first pass, the block
// form in the forward stages on blocked data (but for the four-column steps of radix 5) and kernel
// A on natural data, the reversed kernel A in every inverse pass.
template <class T>
Form firstPassForm(Direction d, bool split) {
  const bool fwd = d == Direction::Fwd;
  if (sizeof(T) == 8) return fwd ? Form::KernelA : Form::PlusIS;
  if (split) return fwd ? Form::MinusIS : Form::PlusIS;
  return fwd ? Form::KernelA : Form::ReversedA;
}
template <class T>
Form stageForm(int r, Direction d, bool split, bool blocked, bool lastFourOfFive) {
  const bool fwd = d == Direction::Fwd;
  if (sizeof(T) == 8) return fwd ? Form::KernelA : Form::PlusIS;
  if (split) return fwd ? Form::MinusIS : Form::PlusIS;
  if (!fwd) return Form::ReversedA;
  return blocked && !(r == 5 && lastFourOfFive) ? Form::Block : Form::KernelA;
}

// Parts mostly zeros of both signs, the others small values whose sums cancel exactly.
template <class T>
std::vector<Cx<T>> zerosSignal(size_t n, uint64_t seed) {
  Random random(seed);
  constexpr T kValues[] = {1, -1, 0.5, 2, -0.25, 0.1f};
  return signalFrom<Cx<T>>(n, [&] {
    return random.below(4) > 0 ? (random.below(2) ? T(-0.0) : T(+0.0)) : kValues[random.below(6)];
  });
}

constexpr uint32_t kRoundings[] = {mxcsr::kNearest, mxcsr::kDown, mxcsr::kUp, mxcsr::kTowardZero};

template <class T>
bool sameBits(Cx<T> a, Z<T> b) {
  return std::bit_cast<std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>(a.re) ==
             std::bit_cast<std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>(b.re) &&
         std::bit_cast<std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>(a.im) ==
             std::bit_cast<std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>(b.im);
}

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
  const bool blocked = length % kGroup<T> == 0;
  const size_t n = size_t(R) * length;
  const auto x = zerosSignal<T>(n, seed);
  auto factor = [&](int m, int j) {
    if (unit) return Cx<T>{1, 0};
    const long double angle = -2 * std::numbers::pi_v<long double> * m * j / (R * length);
    return Cx<T>{static_cast<T>(std::cos(angle)), static_cast<T>(std::sin(angle))};
  };
  const std::vector<T> table = stageTableOf<T>(R, length, factor);
  Guarded<Cx<T>> src(n), stage(n);
  for (size_t i = 0; i < n; ++i) setElement(scalars(src), i, blocked, x[i]);
  Guarded<T> re(n), im(n);
  withRounding(rounding, [&] {
    twiddleStage<R, D>(scalars(src), scalars(stage), length, blocks, table.data());
    splitLastStage<R, D>(scalars(src), re.data(), im.data(), length, table.data());
  });
  const bool blockedOut = blocked && blocks > 0;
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
        const Cx<T> got = isSplit ? Cx<T>{re[i], im[i]} : elementOf(scalars(stage), i, blockedOut);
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
          // Blocked with eight-column steps and a four-column one, blocked by four alone, the
          // last stage of a blocked transform; pairs, odd lengths, one column.
          for (const auto& [length, blocks] :
               {std::pair{16, 1}, {12, 1}, {4, 1}, {12, 0}, {6, 1}, {5, 1}, {9, 1}, {1, 1}}) {
            both.template operator()<Mox32f, Direction::Fwd>(length, blocks);
            both.template operator()<Mox32f, Direction::Inv>(length, blocks);
          }
          for (const auto& [length, blocks] : {std::pair{6, 1}, {4, 0}, {2, 1}, {5, 1}, {3, 1}}) {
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
  const bool blocked = length % 4 == 0;
  const size_t n = size_t(R) * length;
  const auto table = stageTableOf<Mox32f>(R, length, [](int, int) { return Cx<Mox32f>{1, 0}; });
  Guarded<Cx<Mox32f>> src(n), dst(n);
  for (size_t i = 0; i < n; ++i) setElement(scalars(src), i, blocked, Cx<Mox32f>{0, 0});
  for (int m = 0; m < R; ++m) setElement(scalars(src), size_t(m) * length, blocked, x[m]);
  withRounding(rounding, [&] {
    twiddleStage<R, Direction::Fwd>(scalars(src), scalars(dst), length, blocks, table.data());
  });
  std::vector<Cx<Mox32f>> out(R);
  for (int k = 0; k < R; ++k)
    out[k] = elementOf(scalars(dst), size_t(k) * length, blocked && blocks > 0);
  return out;
}

// Radix 13 with S_1.im cancelling to +0 and P_1.re = -0: the block form gives X_1.re = -0 and
// X_12.re = +0, the interleaved form the opposite; all else agrees.
TEST(OddForms, Radix13ZerosOfTheTwoForms) {
  const float s1 = 0.464723170f, s2 = 0.822983861f;
  std::vector<Cx<Mox32f>> x(13, Cx<Mox32f>{+0.0f, +0.0f});
  x[0] = {-0.0f, 0.5f}, x[1] = {-0.0f, s2}, x[11] = {-0.0f, s1};
  for (const int m : {2, 3, 10, 12}) x[m] = {-0.0f, +0.0f};
  struct Case {
    int length, blocks;
    bool block;
  };
  const auto reference = stageColumn0<13>(8, 0, x);
  for (const Case c :
       {Case{8, 0, true}, {4, 1, true}, {6, 1, false}, {2, 1, false}, {3, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "L " << c.length << ", " << c.blocks << " blocks");
    const auto X = stageColumn0<13>(c.length, c.blocks, x);
    EXPECT_EQ(std::signbit(X[1].re), c.block);
    EXPECT_EQ(std::signbit(X[12].re), !c.block);
    EXPECT_EQ(X[1].re, 0);
    EXPECT_EQ(X[12].re, 0);
    for (int k = 2; k < 12; ++k) {
      EXPECT_EQ(std::bit_cast<uint32_t>(X[k].re), std::bit_cast<uint32_t>(reference[k].re)) << k;
      EXPECT_EQ(std::bit_cast<uint32_t>(X[k].im), std::bit_cast<uint32_t>(reference[k].im)) << k;
    }
  }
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
