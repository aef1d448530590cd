// Kaiser windows: w(n) = I0(beta(n)) / I0(B), beta(n) = |alpha sqrt((N - 1 - n) n)|, with I0 from
// polynomial approximations; one coefficient set for the 16-bit and 32-bit forms, another for 64f
// and 64fc.
#include <bit>
#include <cmath>
#include <cstdint>

#include "filter/window/window_driver.h"
#include "frame/checks.h"
#include "kernels/reciprocal_estimate.h"
#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"
#include "mox/elementary.h"
#include "mox/windows.h"

using namespace mox;

namespace {

double expOf(double x) {
  double result = 0;
  moxsExp_64f(&x, &result, 1);
  return result;
}

// The set of the 16-bit and 32-bit forms: below 3.75 a polynomial in (x / 3.75)^2, above it
// e^x / sqrt(x) times a polynomial in 3.75 / x. Horner's rule from the innermost bracket, in R,
// with the constants held in Constant (the kernels' double steps keep them in float).
template <class R, class Constant = R>
R smallBessel(R x) {
  const auto c = [](double v) { return R(Constant(v)); };
  const R t = x * c(0.26666666666666666), y = t * t;
  return R(1) + y * (c(3.5156229) +
                     y * (c(3.0899424) +
                          y * (c(1.2067492) +
                               y * (c(0.2659732) + y * (c(0.0360768) + y * c(0.0045813))))));
}

template <class R, class Constant = R>
R largeBesselFactor(R u) {
  const auto c = [](double v) { return R(Constant(v)); };
  return c(0.39894228) +
         u * (c(0.01328592) +
              u * (c(0.00225319) +
                   u * (c(-0.00157565) +
                        u * (c(0.00916281) +
                             u * (c(-0.02057706) +
                                  u * (c(0.02635537) +
                                       u * (c(-0.01647633) + u * c(0.00392377))))))));
}

// In double, e^x from the library's exponential.
double besselOf(double x) {
  if (x < 3.75) return smallBessel(x);
  return largeBesselFactor(3.75 / x) * (expOf(x) / std::sqrt(x));
}

// In float, for a float or eight lanes: e^x by 2^k e^r, r = x - k ln 2 (ln 2 in two parts), e^r by
// the (3, 3) Pade approximant. The quotients and the root are the processor's estimates refined
// once. NaN takes the large branch; lanes of the small one compute it from 1.
template <class V>
MOX_INLINE V floatBesselOf(V x) {
  const auto small = x < 3.75f;
  const V large = select(small, V(1.0f), x);
  const V p = largeBesselFactor(refinedReciprocal(large) * 3.75f);
  const V k = (large * 1.44269502f + 12582912.0f) - 12582912.0f;
  const V r = (large - k * 0.693359375f) + k * 0.000212194442f;
  const V r2 = r * r, even = (r2 + 10.0f) * 12.0f, odd = r * (r2 + 60.0f);
  const V powerOfTwo = bitCast<Mox32f>((convert<Mox32s>(k) + 127) << 23);
  const V e = (even + odd) * refinedReciprocal(even - odd) * powerOfTwo;
  return select(small, smallBessel(x), (refinedReciprocalSqrt(large) * e) * p);
}

// The set of 64f and 64fc: below 4 a polynomial in (x / 4)^2, above it e^x / sqrt(x) times a
// polynomial in 4 / x.
double wideSmallBessel(double x) {
  const double y = (x * 0.25) * (x * 0.25);
  return 0.9999999985 +
         y * (4.0000001935 +
              y * (3.9999959541 +
                   y * (1.777809969 +
                        y * (0.4443189384 +
                             y * (0.0713758187 + y * (0.0075942968 + y * 0.0008267816))))));
}

double wideLargeFactor(double t) {
  constexpr double kCoefficients[] = {0.3989422809, 0.0124667783,  0.0017623668, 0.00026,
                                      0.0022585672, -0.0128314822, 0.0495811118, -0.1209940805,
                                      0.1895476618, -0.1867783276, 0.1113315511, -0.0366694767,
                                      0.0051246015};
  double p = kCoefficients[12];
  for (int i = 11; i >= 0; --i) p = p * t + kCoefficients[i];
  return p;
}

double wideNormaliser(double b) {
  if (b < 4) return 1 / wideSmallBessel(b);
  return 1 / (wideLargeFactor(4 / b) * (expOf(b) / std::sqrt(b)));
}

// e^x by 2^k e^r with a two-part ln 2 and a rational e^r.
double wideExp(double x) {
  const double k = (x * 1.4426950408889634 + 4503599627370496.0) - 4503599627370496.0;
  const double hi = x - k * 0.6931471803691238, lo = k * 1.9082149292705877e-10;
  const double r = hi - lo, z = r * r;
  const double c = r - z * (0.16666666666666602 +
                            z * (-0.0027777777777015593 +
                                 z * (6.613756321437934e-5 +
                                      z * (-1.6533902205465252e-6 + z * 4.1381367970572385e-8))));
  return std::ldexp(1 - ((lo - r * c / (2 - c)) - hi), static_cast<int>(k));
}

double wideBesselOf(double x) {
  if (x < 4) return wideSmallBessel(x);
  return (wideExp(x) / std::sqrt(x)) * wideLargeFactor(4 / x);
}

// Null pointers, the length, then B = |alpha| (N - 1) / 2 in double against the limit.
template <class T>
MoxStatus checkKaiser(const T* src, T* dst, int len, double alpha, double limit) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  if (std::fabs(alpha) * (len - 1) * 0.5 > limit) return moxStatusKaiserAlphaTooLarge;
  return moxStatusOk;
}

// Float alpha: 16s, 16sc (also Q15, whose double alpha is rounded), 32f, 32fc. Group is the number
// of pairs that the float weights take at once, the pairs left taking double ones (0: all float).
// B comes from alpha (N - 1) in float, or for Q15 from the double alpha.
template <int Group, class T>
MoxStatus floatKaiser(const T* src, T* dst, int len, float alpha, double wideAlpha, double limit,
                      bool wideB = false) {
  if (const auto error = checkKaiser(src, dst, len, wideAlpha, limit)) return error;
  if (len == 1) {
    dst[0] = src[0];
    return moxStatusOk;
  }
  const double b = wideB
                       ? std::fabs(wideAlpha * (len - 1) * 0.5)
                       : std::fabs(static_cast<double>(alpha * static_cast<float>(len - 1)) * 0.5);
  const double normaliser = 1 / besselOf(b);
  // The pairs left after the float groups: in double from the float alpha, with the float
  // constants, and I0 = (e^x P(u)) / sqrt(x).
  const auto wideWeight = [&](int pair, double scale) {
    const double k = pair;
    const double x = std::fabs(alpha * std::sqrt(((len - 1) - k) * k));
    const double bessel =
        static_cast<float>(x) < 3.75f
            ? smallBessel<double, float>(x)
            : (expOf(x) * largeBesselFactor<double, float>(3.75 / x)) / std::sqrt(x);
    return bessel * scale;
  };
  int restPair = 0;
  // Where the float exponential of the largest argument, that of the last pair, would need 2^128,
  // every weight is taken in double instead.
  const int lastPairIndex = len / 2 - 1;
  const float lastPair = static_cast<float>(lastPairIndex), m = static_cast<float>(len - 1);
  const float largest = std::fabs(std::sqrt((m - lastPair) * lastPair) * alpha);
  if ((largest * 1.44269502f + 12582912.0f) - 12582912.0f >= 128.0f) {
    applyWindow<Mox64f>(src, dst, len, [&] { return wideWeight(restPair++, normaliser); });
    return moxStatusOk;
  }
  // Eight float weights at a time, in lanes.
  const float norm = static_cast<float>(normaliser), last = static_cast<float>(len - 1);
  using V = Vec<Mox32f, 8>;
  float block[8];
  int nextPair = 0, used = 8;
  const auto floatWeight = [&] {
    if (used == 8) {
      const V k = generate<V>([&](int lane) { return static_cast<float>(nextPair + lane); });
      (floatBesselOf(abs(sqrt((V(last) - k) * k) * alpha)) * norm).store(block);
      nextPair += 8;
      used = 0;
    }
    return block[used++];
  };
  const int half = len / 2;
  const int mainPairs = Group ? half - half % Group : half;
  restPair = mainPairs;
  applyWindow(src, dst, len, WindowRuns<Mox32f, Mox64f>{mainPairs}, floatWeight,
              [&] { return wideWeight(restPair++, norm); });
  return moxStatusOk;
}

template <class T>
MoxStatus wideKaiser(const T* src, T* dst, int len, double alpha) {
  if (const auto error = checkKaiser(src, dst, len, alpha, 308)) return error;
  if (len == 1) {
    dst[0] = src[0];
    return moxStatusOk;
  }
  const double norm = wideNormaliser(std::fabs(alpha * (len - 1) * 0.5));
  int pair = 0;
  applyWindow<Mox64f>(src, dst, len, [&] {
    const double k = pair++;
    return wideBesselOf(std::fabs(std::sqrt(((len - 1) - k) * k) * alpha)) * norm;
  });
  return moxStatusOk;
}

double alphaOfQ15(int alphaQ15) { return alphaQ15 * 0x1p-15; }

template <class T>
MoxStatus shortKaiser(const T* src, T* dst, int len, float alpha) {
  return floatKaiser < isComplex<T> ? 2 : 4 > (src, dst, len, alpha, alpha, 308);
}

template <class T>
MoxStatus shortKaiserQ15(const T* src, T* dst, int len, int alphaQ15) {
  const double alpha = alphaOfQ15(alphaQ15);
  return floatKaiser < isComplex<T>
             ? 2
             : 4 > (src, dst, len, static_cast<float>(alpha), alpha, 308, true);
}

}  // namespace

MoxStatus MOX_CALL moxsWinKaiser_16s(const Mox16s* src, Mox16s* dst, int len, Mox32f alpha) {
  return shortKaiser(src, dst, len, alpha);
}
MoxStatus MOX_CALL moxsWinKaiser_16s_I(Mox16s* srcDst, int len, Mox32f alpha) {
  return shortKaiser(srcDst, srcDst, len, alpha);
}
MoxStatus MOX_CALL moxsWinKaiser_16sc(const Mox16sc* src, Mox16sc* dst, int len, Mox32f alpha) {
  return shortKaiser(src, dst, len, alpha);
}
MoxStatus MOX_CALL moxsWinKaiser_16sc_I(Mox16sc* srcDst, int len, Mox32f alpha) {
  return shortKaiser(srcDst, srcDst, len, alpha);
}
MoxStatus MOX_CALL moxsWinKaiser_32f(const Mox32f* src, Mox32f* dst, int len, Mox32f alpha) {
  return floatKaiser<0>(src, dst, len, alpha, alpha, 38);
}
MoxStatus MOX_CALL moxsWinKaiser_32f_I(Mox32f* srcDst, int len, Mox32f alpha) {
  return floatKaiser<0>(srcDst, srcDst, len, alpha, alpha, 38);
}
MoxStatus MOX_CALL moxsWinKaiser_32fc(const Mox32fc* src, Mox32fc* dst, int len, Mox32f alpha) {
  return floatKaiser<2>(src, dst, len, alpha, alpha, 38);
}
MoxStatus MOX_CALL moxsWinKaiser_32fc_I(Mox32fc* srcDst, int len, Mox32f alpha) {
  return floatKaiser<2>(srcDst, srcDst, len, alpha, alpha, 38);
}
MoxStatus MOX_CALL moxsWinKaiser_64f(const Mox64f* src, Mox64f* dst, int len, Mox64f alpha) {
  return wideKaiser(src, dst, len, alpha);
}
MoxStatus MOX_CALL moxsWinKaiser_64f_I(Mox64f* srcDst, int len, Mox64f alpha) {
  return wideKaiser(srcDst, srcDst, len, alpha);
}
MoxStatus MOX_CALL moxsWinKaiser_64fc(const Mox64fc* src, Mox64fc* dst, int len, Mox64f alpha) {
  return wideKaiser(src, dst, len, alpha);
}
MoxStatus MOX_CALL moxsWinKaiser_64fc_I(Mox64fc* srcDst, int len, Mox64f alpha) {
  return wideKaiser(srcDst, srcDst, len, alpha);
}
MoxStatus MOX_CALL moxsWinKaiserQ15_16s(const Mox16s* src, Mox16s* dst, int len, int alphaQ15) {
  return shortKaiserQ15(src, dst, len, alphaQ15);
}
MoxStatus MOX_CALL moxsWinKaiserQ15_16s_I(Mox16s* srcDst, int len, int alphaQ15) {
  return shortKaiserQ15(srcDst, srcDst, len, alphaQ15);
}
MoxStatus MOX_CALL moxsWinKaiserQ15_16sc(const Mox16sc* src, Mox16sc* dst, int len, int alphaQ15) {
  return shortKaiserQ15(src, dst, len, alphaQ15);
}
MoxStatus MOX_CALL moxsWinKaiserQ15_16sc_I(Mox16sc* srcDst, int len, int alphaQ15) {
  return shortKaiserQ15(srcDst, srcDst, len, alphaQ15);
}
