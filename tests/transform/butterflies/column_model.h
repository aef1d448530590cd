// The literal model of the odd radices' column DFTs as the passes state them, in each form: the
// products by the signed sine constants, their sums and zero signs, evaluated one IEEE operation
// at a time under the calling thread's rounding.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "frame/fp_control.h"
#include "support/signals.h"
#include "transform/butterflies/pass_fixtures.h"

namespace mox::test {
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

// The radix-4 stage on its twiddled column t: a = t_0 + t_2, b = t_0 - t_2, c = t_1 + t_3,
// e = t_1 - t_3; rows 0 and 2 a + c and a - c, rows 1 and 3 b - i e and b + i e forward, b + i e
// and b - i e inverse.
template <class T>
std::vector<Z<T>> radix4StageModel(Direction d, const std::vector<Z<T>>& t) {
  const Z<T> a{t[0].re + t[2].re, t[0].im + t[2].im}, b{t[0].re - t[2].re, t[0].im - t[2].im};
  const Z<T> c{t[1].re + t[3].re, t[1].im + t[3].im}, e{t[1].re - t[3].re, t[1].im - t[3].im};
  const Z<T> plusI{b.re - e.im, b.im + e.re}, minusI{b.re + e.im, b.im - e.re};
  const bool forward = d == Direction::Fwd;
  return {{a.re + c.re, a.im + c.im},
          forward ? minusI : plusI,
          {a.re - c.re, a.im - c.im},
          forward ? plusI : minusI};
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

}  // namespace mox::test
