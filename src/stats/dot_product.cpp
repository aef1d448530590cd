// Dot products.
#include <functional>

#include "frame/checks.h"
#include "frame/fp_control.h"
#include "mox/stats.h"
#include "stats/exact_sums.h"
#include "stats/finishers.h"
#include "stats/float_sums.h"
#include "stats/single_dot_product.h"

using namespace mox;

namespace {

// ---- Floating point ----

// x * y in precision Acc; a real x multiplies both parts of a complex y.
template <class Acc, class X, class Y>
MOX_INLINE auto realProducts(X x, Y y) {
  const auto wideX = convert<Acc>(x);
  if constexpr (Y::kLanes == 2 * X::kLanes)
    return interleave(wideX, wideX) * convert<Acc>(y);
  else
    return wideX * convert<Acc>(y);
}

template <class Acc>
constexpr auto realTimes =
    [](auto total, auto x, auto y) { return total + realProducts<Acc>(x, y); };

// The lanes of sum(a * b) in precision Acc: Ways accumulators of Step elements, grouped as
// reduce's Pad and Group say. A real a multiplies both parts of a complex b; complex operands give
// the lanes of a.re * b and of a.im * b, which complexProductOf joins.
template <class Acc, int Step, int Ways, Padding Pad = Padding::Zeros,
          Grouping Group = Grouping::JoinThenRest, class T1, class T2>
MOX_INLINE auto productLanes(const T1* a, const T2* b, size_t len) {
  using V = decltype(convert<Acc>(loadElements<Step>(b)));
  if constexpr (isComplex<T1>) {
    const auto accumulate = [](LanePair<V> total, auto x, auto y) {
      const V wideX = convert<Acc>(x), wideY = convert<Acc>(y);
      return total + LanePair<V>{duplicateEven(wideX) * wideY, duplicateOdd(wideX) * wideY};
    };
    const LanePair<V> zero = {Acc(0), Acc(0)};
    return reduce<Pad, Step, Ways, Group>(len, zero, accumulate, std::plus(), a, b);
  } else {
    return reduce<Pad, Step, Ways, Group>(len, V(Acc(0)), realTimes<Acc>, std::plus(), a, b);
  }
}

// re = sum(a.re b.re) - sum(a.im b.im), im = sum(a.re b.im) + sum(a.im b.re), pair by pair,
// then the complex partial sums added in halves.
template <class V>
MOX_INLINE auto complexProductOf(LanePair<V> lanes) {
  return foldToPair(subtractAdd(lanes.first, swapPairs(lanes.second)));
}

template <class Dst, class V>
MOX_INLINE Dst complexOf(V pair) {
  return {static_cast<PartOf<Dst>>(pair[0]), static_cast<PartOf<Dst>>(pair[1])};
}

// One sum each of RR, RI, IR and II in double, in index order: the two elements of a step are
// added one after the other.
template <class T>
MOX_INLINE Mox64fc orderedComplexProduct(const T* a, const T* b, size_t len) {
  using V = Vec<Mox64f, 2>;
  const auto accumulate = [](LanePair<V> total, auto x, auto y) {
    const auto wideX = convert<Mox64f>(x), wideY = convert<Mox64f>(y);
    const auto add = [&](V u, V v) {
      total = total + LanePair<V>{duplicateEven(u) * v, duplicateOdd(u) * v};
    };
    add(lowHalf(wideX), lowHalf(wideY));
    add(highHalf(wideX), highHalf(wideY));
    return total;
  };
  const LanePair<V> zero = {0.0, 0.0};
  const auto sums = reduce<Padding::Zeros, 2, 1>(len, zero, accumulate, std::plus(), a, b);
  return complexOf<Mox64fc>(complexProductOf(sums));
}

// 64f: V0 to V3 of two lanes take elements 2i and 2i + 1 of each block of 8, the rest in pairs
// into V0; T = (V0 + V1) + (V2 + V3), then T0 + T1.
Mox64f doubleProduct(const Mox64f* a, const Mox64f* b, size_t len) {
  return sumOfLanes(productLanes<Mox64f, 2, 4, Padding::Zeros, Grouping::RestThenPairs>(a, b, len));
}

// 32f in double: W0 to W3 of four lanes take the blocks of 16, then one block of 8 goes into W0
// and W1, groups of 4 into W0, and the last elements one by one into W0[0];
// T = W1 + (W3 + (W0 + W2)), then (T0 + T1) + (T2 + T3).
Mox64f doubleProduct(const Mox32f* a, const Mox32f* b, size_t len) {
  using W = Vec<Mox64f, 4>;
  W w[4] = {0.0, 0.0, 0.0, 0.0};
  size_t i = 0;
  const auto take = [&](int into, size_t at) {
    w[into] = realTimes<Mox64f>(w[into], loadElements<4>(a + at), loadElements<4>(b + at));
  };
  for (; len - i >= 16; i += 16) unroll<4>([&](int k) { take(k, i + 4 * k); });
  if (len - i >= 8) take(0, i), take(1, i + 4), i += 8;
  if (len - i >= 4) take(0, i), i += 4;
  w[0] = reduce<Padding::ZeroSingles, 4, 1>(len - i, w[0], realTimes<Mox64f>, std::plus(), a + i,
                                            b + i);
  const W t = w[1] + (w[3] + (w[0] + w[2]));
  return (t[0] + t[1]) + (t[2] + t[3]);
}

// 32f by 32fc: P0 to P3 take element k of each block of 12 into P(k mod 4), every later element
// into P0; then (P0 + P2) + (P1 + P3).
Mox32fc singleProduct(const Mox32f* a, const Mox32fc* b, size_t len) {
  const size_t whole = len - len % 12;
  auto p = productLanes<Mox32f, 4, 1>(a, b, whole);
  if (whole < len) {
    // Each last element goes into the first pair of lanes, one by one; the other lanes take what
    // its zero padding gives them, + (+0), once. The pair runs twice over in a 128-bit register,
    // so that its upper lanes compute what the lower ones do and raise no other flag.
    const auto pairOf = [](const void* at) {
      return _mm_castpd_ps(_mm_loaddup_pd(static_cast<const double*>(at)));
    };
    __m128 pair = _mm_castpd_ps(_mm_movedup_pd(_mm_castps_pd(lowHalf(p))));
    for (size_t i = whole; i < len; ++i)
      pair = _mm_add_ps(pair, _mm_mul_ps(_mm_set1_ps(a[i]), pairOf(b + i)));
    p = _mm256_blend_ps(p + 0.0f, _mm256_castps128_ps256(pair), 0b11);
  }
  return complexOf<Mox32fc>(foldToPair(p));
}

// 32f by 32fc in double: complex sums A and B take elements 0 and 2, and 1 and 3, of each block
// of 4, in order; the last elements go into B; then A + B.
Mox64fc doubleProduct(const Mox32f* a, const Mox32fc* b, size_t len) {
  using V = Vec<Mox64f, 4>;  // A, B
  const auto accumulate = [](V total, auto x, auto y) {
    const auto products = realProducts<Mox64f>(x, y);
    return (total + lowHalf(products)) + highHalf(products);
  };
  const size_t whole = len - len % 4;
  Mox64fc sums[2];
  reduce<Padding::Zeros, 4, 1>(whole, V(0.0), accumulate, std::plus(), a, b).store(partsOf(sums));
  for (size_t i = whole; i < len; ++i) {
    sums[1].re += Mox64f{a[i]} * b[i].re;
    sums[1].im += Mox64f{a[i]} * b[i].im;
  }
  return {sums[0].re + sums[1].re, sums[0].im + sums[1].im};
}

// 64f by 64fc: S0 to S3 take element k of each block of 4 into Sk, the last elements into S0;
// then (S0 + S1) + (S2 + S3).
Mox64fc doubleProduct(const Mox64f* a, const Mox64fc* b, size_t len) {
  const auto s = productLanes<Mox64f, 4, 1, Padding::ZeroSingles>(a, b, len);
  return complexOf<Mox64fc>(foldToPair(lowHalf(s)) + foldToPair(highHalf(s)));
}

// ---- Exact 16-bit sums ----

// sum(a * b) of 16-bit vectors. A pair sum of multiplyAddPairs reaches 2^31, which 32 bits read
// as -2^31: every pair sum is taken less 1, which fits, and the count of pairs added back.
Mox64s exactProduct(const Mox16s* a, const Mox16s* b, size_t len) {
  constexpr int kStep = defaultStep<Mox16s>;
  const auto biasedPairs = [](Vec<Mox16s, kStep> x, Vec<Mox16s, kStep> y) {
    return convert<Mox64s>(multiplyAddPairs(x, y) - Mox32s{1});
  };
  const Mox64s biased = sumOfLanes(exactTotal(len, Vec<Mox64s, kStep / 2>(0), biasedPairs, a, b));
  const Mox64s steps = static_cast<Mox64s>((len + kStep - 1) / kStep);
  return biased + steps * (kStep / 2);
}

// The exact products as 64-bit lanes, re and im in turn.
Mox64sc exactProduct(const Mox16s* a, const Mox16sc* b, size_t len) {
  const auto products = [](auto x, auto y) {
    return convert<Mox64s>(multiplyWide(interleave(x, x), y));
  };
  const auto [re, im] = evenAndOddSums(exactTotal(len, Vec<Mox64s, 16>(0), products, a, b));
  return {re, im};
}

// The complex products by pair sums: re = a.re b.re + (-a.im - 1) b.im + b.im, since -a.im may
// not exist, and im = a.im b.re + a.re b.im. Each pair sum is taken less 1, as above.
Mox64sc exactProduct(const Mox16sc* a, const Mox16sc* b, size_t len) {
  constexpr int kStep = defaultStep<Mox16sc>;
  using V = Vec<Mox16s, 2 * kStep>;
  const auto biasedProducts = [](V x, V y) {
    const auto re = multiplyAddPairs(x ^ broadcast<V>(Mox16sc{0, -1}), y) - Mox32s{1};
    const auto im = multiplyAddPairs(swapPairs(x), y) - Mox32s{1};
    const auto imaginaryOfY = bitCast<Mox32s>(y) >> 16;
    return convert<Mox64s>(interleave(re, im)) +
           convert<Mox64s>(interleave(imaginaryOfY, decltype(re)(0)));
  };
  const auto [re, im] =
      evenAndOddSums(exactTotal(len, Vec<Mox64s, 2 * kStep>(0), biasedProducts, a, b));
  const Mox64s bias = static_cast<Mox64s>((len + kStep - 1) / kStep) * kStep;
  return {re + bias, im + bias};
}

// ---- 32-bit integers, in double precision and round to nearest ----

Mox64f product(Mox64f x, Mox64f y) { return x * y; }

// Partial sums A0 A1 B0 B1: blocks of Block elements while Keep remain, pairs of elements into A
// and B in turn, the rest into A0; joined as (A0 + B0) + (A1 + B1).
template <size_t Block, size_t Keep, class T1, class T2>
Mox64f pairedSum(const T1* a, const T2* b, size_t len) {
  Mox64f a0 = 0, a1 = 0, b0 = 0, b1 = 0;
  size_t i = 0;
  for (; len - i >= Keep; i += Block) {
    for (size_t k = 0; k < Block; k += 4) {
      a0 += product(a[i + k], b[i + k]);
      a1 += product(a[i + k + 1], b[i + k + 1]);
      if (k + 2 < Block) {
        b0 += product(a[i + k + 2], b[i + k + 2]);
        b1 += product(a[i + k + 3], b[i + k + 3]);
      }
    }
  }
  for (; i < len; ++i) a0 += product(a[i], b[i]);
  return (a0 + b0) + (a1 + b1);
}

// 32s: blocks of 6 while 12 remain. 16s by 32s: blocks of 8 while 8 remain.
Mox64f scaledSum(const Mox32s* a, const Mox32s* b, size_t len) {
  return pairedSum<6, 12>(a, b, len);
}
Mox64f scaledSum(const Mox16s* a, const Mox32s* b, size_t len) {
  return pairedSum<8, 8>(a, b, len);
}

// Complex partial sums A and B: blocks of 4 while 8 remain, elements 0 and 2 into A, 1 and 3 into
// B, the rest into A.
LanePair<Mox64f> scaledSum(const Mox32s* a, const Mox32sc* b, size_t len) {
  Mox64fc sumA = {0, 0}, sumB = {0, 0};
  size_t i = 0;
  const auto add = [&](Mox64fc& to, size_t k) {
    to.re += product(a[k], b[k].re);
    to.im += product(a[k], b[k].im);
  };
  for (; len - i >= 8; i += 4) {
    add(sumA, i);
    add(sumB, i + 1);
    add(sumA, i + 2);
    add(sumB, i + 3);
  }
  for (; i < len; ++i) add(sumA, i);
  return {sumA.re + sumB.re, sumA.im + sumB.im};
}

// One sum each of a.re b.re, a.re b.im, a.im b.re and a.im b.im.
LanePair<Mox64f> scaledSum(const Mox32sc* a, const Mox32sc* b, size_t len) {
  Mox64f rr = 0, ri = 0, ir = 0, ii = 0;
  for (size_t i = 0; i < len; ++i) {
    rr += product(a[i].re, b[i].re);
    ri += product(a[i].re, b[i].im);
    ir += product(a[i].im, b[i].re);
    ii += product(a[i].im, b[i].im);
  }
  return {rr - ii, ri + ir};
}

Mox32s roundedScaled(Mox64f value, Mox64f factor) {
  return roundTo<Mox32s, Rounding::NearestEven>(value * factor);
}

template <class Dst, class T1, class T2>
MoxStatus scaledProduct(const T1* src1, const T2* src2, int len, Dst* dp, int scaleFactor) {
  if (const auto error = checkArrays(len, src1, src2, dp)) return error;
  const Mox64f factor = powerOfTwo<Mox64f>(-std::clamp(scaleFactor, -31, 93));
  // The products and sums are rounded to nearest, whatever the caller's mode.
  withRounding(mxcsr::kNearest, [&] {
    const auto sum = scaledSum(src1, src2, len);
    if constexpr (isComplex<Dst>)
      *dp = {roundedScaled(sum.first, factor), roundedScaled(sum.second, factor)};
    else
      *dp = roundedScaled(sum, factor);
  });
  return moxStatusOk;
}

// The forms on an exact 16-bit sum: stored, rounded to float, or scaled.
template <class Dst, class T1, class T2>
MoxStatus exactForm(const T1* src1, const T2* src2, int len, Dst* dp, int scaleFactor = 0) {
  if (const auto error = checkArrays(len, src1, src2, dp)) return error;
  const auto exact = exactProduct(src1, src2, len);
  const auto finish = [=](Mox64s part) {
    using Part = PartOf<Dst>;
    if constexpr (std::is_same_v<Part, Mox64s>)
      return part;
    else if constexpr (isFloat<Part>)
      return toFloatInCurrentMode(part);
    else
      return scaled<Part>(part, scaleFactor);
  };
  if constexpr (isComplex<Dst>)
    *dp = {finish(exact.re), finish(exact.im)};
  else
    *dp = finish(exact);
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsDotProd_16s64s(const Mox16s* src1, const Mox16s* src2, int len, Mox64s* dp) {
  return exactForm(src1, src2, len, dp);
}

MoxStatus MOX_CALL moxsDotProd_16s16sc64sc(const Mox16s* src1, const Mox16sc* src2, int len,
                                           Mox64sc* dp) {
  return exactForm(src1, src2, len, dp);
}

MoxStatus MOX_CALL moxsDotProd_16sc64sc(const Mox16sc* src1, const Mox16sc* src2, int len,
                                        Mox64sc* dp) {
  return exactForm(src1, src2, len, dp);
}

MoxStatus MOX_CALL moxsDotProd_16s32f(const Mox16s* src1, const Mox16s* src2, int len, Mox32f* dp) {
  return exactForm(src1, src2, len, dp);
}

MoxStatus MOX_CALL moxsDotProd_16s16sc32fc(const Mox16s* src1, const Mox16sc* src2, int len,
                                           Mox32fc* dp) {
  return exactForm(src1, src2, len, dp);
}

MoxStatus MOX_CALL moxsDotProd_16sc32fc(const Mox16sc* src1, const Mox16sc* src2, int len,
                                        Mox32fc* dp) {
  return exactForm(src1, src2, len, dp);
}

MoxStatus MOX_CALL moxsDotProd_16s32s_Sfs(const Mox16s* src1, const Mox16s* src2, int len,
                                          Mox32s* dp, int scaleFactor) {
  return exactForm(src1, src2, len, dp, scaleFactor);
}

MoxStatus MOX_CALL moxsDotProd_16s_Sfs(const Mox16s* src1, const Mox16s* src2, int len, Mox16s* dp,
                                       int scaleFactor) {
  return exactForm(src1, src2, len, dp, scaleFactor);
}

MoxStatus MOX_CALL moxsDotProd_16s16sc32sc_Sfs(const Mox16s* src1, const Mox16sc* src2, int len,
                                               Mox32sc* dp, int scaleFactor) {
  return exactForm(src1, src2, len, dp, scaleFactor);
}

MoxStatus MOX_CALL moxsDotProd_16s16sc_Sfs(const Mox16s* src1, const Mox16sc* src2, int len,
                                           Mox16sc* dp, int scaleFactor) {
  return exactForm(src1, src2, len, dp, scaleFactor);
}

MoxStatus MOX_CALL moxsDotProd_16sc32sc_Sfs(const Mox16sc* src1, const Mox16sc* src2, int len,
                                            Mox32sc* dp, int scaleFactor) {
  return exactForm(src1, src2, len, dp, scaleFactor);
}

MoxStatus MOX_CALL moxsDotProd_16sc_Sfs(const Mox16sc* src1, const Mox16sc* src2, int len,
                                        Mox16sc* dp, int scaleFactor) {
  return exactForm(src1, src2, len, dp, scaleFactor);
}

MoxStatus MOX_CALL moxsDotProd_16s32s32s_Sfs(const Mox16s* src1, const Mox32s* src2, int len,
                                             Mox32s* dp, int scaleFactor) {
  return scaledProduct(src1, src2, len, dp, scaleFactor);
}

MoxStatus MOX_CALL moxsDotProd_32s_Sfs(const Mox32s* src1, const Mox32s* src2, int len, Mox32s* dp,
                                       int scaleFactor) {
  return scaledProduct(src1, src2, len, dp, scaleFactor);
}

MoxStatus MOX_CALL moxsDotProd_32s32sc_Sfs(const Mox32s* src1, const Mox32sc* src2, int len,
                                           Mox32sc* dp, int scaleFactor) {
  return scaledProduct(src1, src2, len, dp, scaleFactor);
}

MoxStatus MOX_CALL moxsDotProd_32sc_Sfs(const Mox32sc* src1, const Mox32sc* src2, int len,
                                        Mox32sc* dp, int scaleFactor) {
  return scaledProduct(src1, src2, len, dp, scaleFactor);
}

MoxStatus MOX_CALL moxsDotProd_32f(const Mox32f* src1, const Mox32f* src2, int len, Mox32f* dp) {
  if (const auto error = checkArrays(len, src1, src2, dp)) return error;
  *dp = singleDotProduct(src1, src2, len);
  return moxStatusOk;
}

// At a cache line, so that its one-chain loop lies in one line: across two, 20% slower at 1024.
[[gnu::aligned(64)]] MoxStatus MOX_CALL moxsDotProd_32f32fc(const Mox32f* src1, const Mox32fc* src2,
                                                            int len, Mox32fc* dp) {
  if (const auto error = checkArrays(len, src1, src2, dp)) return error;
  *dp = singleProduct(src1, src2, len);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsDotProd_32fc(const Mox32fc* src1, const Mox32fc* src2, int len,
                                    Mox32fc* dp) {
  if (const auto error = checkArrays(len, src1, src2, dp)) return error;
  *dp = complexOf<Mox32fc>(complexProductOf(productLanes<Mox32f, 2, 1>(src1, src2, len)));
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsDotProd_32f64f(const Mox32f* src1, const Mox32f* src2, int len, Mox64f* dp) {
  if (const auto error = checkArrays(len, src1, src2, dp)) return error;
  *dp = doubleProduct(src1, src2, len);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsDotProd_32f32fc64fc(const Mox32f* src1, const Mox32fc* src2, int len,
                                           Mox64fc* dp) {
  if (const auto error = checkArrays(len, src1, src2, dp)) return error;
  *dp = doubleProduct(src1, src2, len);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsDotProd_32fc64fc(const Mox32fc* src1, const Mox32fc* src2, int len,
                                        Mox64fc* dp) {
  if (const auto error = checkArrays(len, src1, src2, dp)) return error;
  *dp = orderedComplexProduct(src1, src2, len);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsDotProd_64f(const Mox64f* src1, const Mox64f* src2, int len, Mox64f* dp) {
  if (const auto error = checkArrays(len, src1, src2, dp)) return error;
  *dp = doubleProduct(src1, src2, len);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsDotProd_64f64fc(const Mox64f* src1, const Mox64fc* src2, int len,
                                       Mox64fc* dp) {
  if (const auto error = checkArrays(len, src1, src2, dp)) return error;
  *dp = doubleProduct(src1, src2, len);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsDotProd_64fc(const Mox64fc* src1, const Mox64fc* src2, int len,
                                    Mox64fc* dp) {
  if (const auto error = checkArrays(len, src1, src2, dp)) return error;
  *dp = orderedComplexProduct(src1, src2, len);
  return moxStatusOk;
}
