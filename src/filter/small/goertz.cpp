// Goertz transforms: the spectrum at one or two relative frequencies.
//
// Single precision (16s, 16sc, 32f, 32fc) sums x[n] e^(-j w n) in first-order recursions, four
// lanes for one frequency and two for each of two, run backward from the end of the vector. Double
// precision runs the second-order recursion, whose result carries the factor e^(j w len).
#include <algorithm>
#include <cmath>

#include "frame/checks.h"
#include "frame/fp_control.h"
#include "kernels/element.h"
#include "mox/small_filters.h"

using namespace mox;

namespace {

struct Complex32 {
  float re, im;
};

Complex32 operator+(Complex32 a, Complex32 b) { return {a.re + b.re, a.im + b.im}; }

// e^(-j t w) for t = 1 .. 4, each from double and rounded once.
struct Twiddles {
  float c[5], s[5];
  explicit Twiddles(float frequency) {
    const double w = 6.283185307179586 * frequency, c1 = std::cos(w), s1 = std::sin(w);
    const double c2 = c1 * (2 * c1) - 1, s2 = (2 * c1) * s1;
    const double values[4][2] = {{c1, s1},
                                 {c2, s2},
                                 {((4 * c1) * c1 - 3) * c1, (3 - (4 * s1) * s1) * s1},
                                 {c2 * (2 * c2) - 1, (2 * c2) * s2}};
    for (int t = 1; t <= 4; ++t) {
      c[t] = static_cast<float>(values[t - 1][0]);
      s[t] = static_cast<float>(values[t - 1][1]);
    }
  }
  // a e^(-j t w)
  Complex32 rotate(Complex32 a, int t) const {
    return {a.re * c[t] + a.im * s[t], a.im * c[t] - a.re * s[t]};
  }
  // a e^(-j t w) + u, the step of a lane that holds every t-th sample.
  Complex32 step(Complex32 a, Complex32 u, int t) const {
    return {(u.re + a.re * c[t]) + a.im * s[t], (u.im + a.im * c[t]) - a.re * s[t]};
  }
};

// Real samples may carry a small imaginary part, which keeps the sums of the real forms as they
// have always been.
constexpr float kOffset = 1e-7f;

template <class T>
Complex32 sampleOf(const T& x, float offset) {
  if constexpr (isComplex<T>)
    return {static_cast<float>(x.re), static_cast<float>(x.im)};
  else
    return {static_cast<float>(x), offset};
}

// One frequency, four lanes. `leadingOffset` says whether the len mod 4 leading samples carry the
// offset too (32f, except x[0] of an odd length), or enter as they are (16s).
template <class T>
Complex32 ownsGoertz(const T* x, int len, const Twiddles& w, bool offsetLeading) {
  const int r = len % 4;
  const float offset = isComplex<T> ? 0 : kOffset;
  Complex32 a[4] = {};
  for (int b = len - 4; b >= r; b -= 4)
    for (int k = 0; k < 4; ++k) a[k] = w.step(a[k], sampleOf(x[b + k], offset), 4);
  const auto lead = [&](int n) {
    return sampleOf(x[n], offsetLeading && !(n == 0 && len % 2) ? offset : 0);
  };
  switch (r) {
    case 0: return (a[0] + w.rotate(a[2], 2)) + (w.rotate(a[1], 1) + w.rotate(a[3], 3));
    case 1:
      return ((w.rotate(a[0], 1) + w.rotate(a[2], 3)) + (w.rotate(a[1], 2) + w.rotate(a[3], 4))) +
             lead(0);
    case 2: {
      const Complex32 b2 = w.step(a[2], lead(0), 4), b3 = w.step(a[3], lead(1), 4);
      return (w.rotate(a[0], 2) + b2) + (w.rotate(a[1], 3) + w.rotate(b3, 1));
    }
    default: {
      const Complex32 b2 = w.step(a[2], lead(1), 4), b3 = w.step(a[3], lead(2), 4);
      return (w.rotate(a[0], 3) + w.rotate(b2, 1)) + (w.step(a[1], lead(0), 4) + w.rotate(b3, 2));
    }
  }
}

// Two frequencies, two lanes each; real samples carry the offset except x[0] of an odd length.
template <class T>
void ownsGoertzTwo(const T* x, int len, const Twiddles (&w)[2], Complex32 (&result)[2]) {
  const int r = len % 2;
  const float offset = isComplex<T> ? 0 : kOffset;
  Complex32 a[2][2] = {};
  for (int b = len - 2; b >= r; b -= 2)
    for (int f = 0; f < 2; ++f)
      for (int k = 0; k < 2; ++k) a[f][k] = w[f].step(a[f][k], sampleOf(x[b + k], offset), 2);
  for (int f = 0; f < 2; ++f) {
    result[f] = r ? (w[f].rotate(a[f][0], 1) + w[f].rotate(a[f][1], 2)) + sampleOf(x[0], 0)
                  : a[f][0] + w[f].rotate(a[f][1], 1);
  }
}

// A part times 2^-scaleFactor in float, clamped (NaN gives 32767) and rounded to nearest even.
Mox16sc toShort(Complex32 y, int scaleFactor) {
  const float scale = std::ldexp(1.0f, -std::clamp(scaleFactor, -127, 126));
  const auto part = [scale](float v) {
    v *= scale;
    v = v <= 32767.0f ? v : 32767.0f;
    return std::max(v, -32768.0f);
  };
  const float re = part(y.re), im = part(y.im);
  return withRounding(mxcsr::kNearest, [=] {
    return Mox16sc{static_cast<Mox16s>(std::nearbyint(re)),
                   static_cast<Mox16s>(std::nearbyint(im))};
  });
}

bool badFrequency(double f) { return f < 0 || f >= 1; }

template <class T, class Result>
MoxStatus goertzSingle(const T* src, int len, Result* val, float frequency, int scaleFactor = 0) {
  if (const auto error = checkArrays(len, src, val)) return error;
  if (badFrequency(frequency)) return moxStatusBadRelFreq;
  const Complex32 y = ownsGoertz(src, len, Twiddles(frequency), std::is_same_v<T, Mox32f>);
  if constexpr (std::is_same_v<Result, Mox16sc>)
    *val = toShort(y, scaleFactor);
  else
    *val = {y.re, y.im};
  return moxStatusOk;
}

template <class T, class Result>
MoxStatus goertzPair(const T* src, int len, Result* val, const Mox32f* frequency,
                     int scaleFactor = 0) {
  if (anyNull(src, val, frequency)) return moxStatusNullPointer;
  if (len < 1) return moxStatusBadLength;
  if (badFrequency(frequency[0]) || badFrequency(frequency[1])) return moxStatusBadRelFreq;
  const Twiddles w[2] = {Twiddles(frequency[0]), Twiddles(frequency[1])};
  Complex32 y[2];
  ownsGoertzTwo(src, len, w, y);
  for (int f = 0; f < 2; ++f) {
    if constexpr (std::is_same_v<Result, Mox16sc>)
      val[f] = toShort(y[f], scaleFactor);
    else
      val[f] = {y[f].re, y[f].im};
  }
  return moxStatusOk;
}

// t = x[n] - s2; s2 = s1; s1 = s1 (2c) + t, for each part; the result s1 e^(jw) - s2.
template <int Frequencies, class T>
MoxStatus goertzWide(const T* src, int len, Mox64fc* val, const Mox64f* frequency) {
  if (anyNull(src, val, frequency)) return moxStatusNullPointer;
  if (len < 1) return moxStatusBadLength;
  for (int f = 0; f < Frequencies; ++f)
    if (badFrequency(frequency[f])) return moxStatusBadRelFreq;
  constexpr int kParts = partCount<T>;
  double c[Frequencies], s[Frequencies], s1[Frequencies][kParts] = {}, s2[Frequencies][kParts] = {};
  for (int f = 0; f < Frequencies; ++f) {
    const double w = 6.283185307179586 * frequency[f];
    c[f] = std::cos(w);
    s[f] = std::sin(w);
  }
  const PartOf<T>* x = partsOf(src);
  for (int n = 0; n < len; ++n) {
    for (int f = 0; f < Frequencies; ++f) {
      for (int p = 0; p < kParts; ++p) {
        const double t = x[n * kParts + p] - s2[f][p];
        s2[f][p] = s1[f][p];
        s1[f][p] = s1[f][p] * (2 * c[f]) + t;
      }
    }
  }
  for (int f = 0; f < Frequencies; ++f) {
    if constexpr (isComplex<T>)
      val[f] = {(s1[f][0] * c[f] - s2[f][0]) - s1[f][1] * s[f],
                (s1[f][1] * c[f] - s2[f][1]) + s1[f][0] * s[f]};
    else
      val[f] = {s1[f][0] * c[f] - s2[f][0], s1[f][0] * s[f]};
  }
  return moxStatusOk;
}

Mox32f frequencyOfQ15(Mox16s q) { return static_cast<Mox32f>(q * 0x1p-15); }

}  // namespace

MoxStatus MOX_CALL moxsGoertz_32f(const Mox32f* pSrc, int len, Mox32fc* pVal, Mox32f rFreq) {
  return goertzSingle(pSrc, len, pVal, rFreq);
}
MoxStatus MOX_CALL moxsGoertz_32fc(const Mox32fc* pSrc, int len, Mox32fc* pVal, Mox32f rFreq) {
  return goertzSingle(pSrc, len, pVal, rFreq);
}
MoxStatus MOX_CALL moxsGoertz_64f(const Mox64f* pSrc, int len, Mox64fc* pVal, Mox64f rFreq) {
  return goertzWide<1>(pSrc, len, pVal, &rFreq);
}
MoxStatus MOX_CALL moxsGoertz_64fc(const Mox64fc* pSrc, int len, Mox64fc* pVal, Mox64f rFreq) {
  return goertzWide<1>(pSrc, len, pVal, &rFreq);
}
MoxStatus MOX_CALL moxsGoertz_16s_Sfs(const Mox16s* pSrc, int len, Mox16sc* pVal, Mox32f rFreq,
                                      int scaleFactor) {
  return goertzSingle(pSrc, len, pVal, rFreq, scaleFactor);
}
MoxStatus MOX_CALL moxsGoertz_16sc_Sfs(const Mox16sc* pSrc, int len, Mox16sc* pVal, Mox32f rFreq,
                                       int scaleFactor) {
  return goertzSingle(pSrc, len, pVal, rFreq, scaleFactor);
}
MoxStatus MOX_CALL moxsGoertzQ15_16sc_Sfs(const Mox16sc* pSrc, int len, Mox16sc* pVal,
                                          Mox16s rFreqQ15, int scaleFactor) {
  if (rFreqQ15 < 0) return moxStatusBadRelFreq;
  return moxsGoertz_16sc_Sfs(pSrc, len, pVal, frequencyOfQ15(rFreqQ15), scaleFactor);
}
MoxStatus MOX_CALL moxsGoertzTwo_32f(const Mox32f* pSrc, int len, Mox32fc pVal[2],
                                     const Mox32f rFreq[2]) {
  return goertzPair(pSrc, len, pVal, rFreq);
}
MoxStatus MOX_CALL moxsGoertzTwo_32fc(const Mox32fc* pSrc, int len, Mox32fc pVal[2],
                                      const Mox32f rFreq[2]) {
  return goertzPair(pSrc, len, pVal, rFreq);
}
MoxStatus MOX_CALL moxsGoertzTwo_64f(const Mox64f* pSrc, int len, Mox64fc pVal[2],
                                     const Mox64f rFreq[2]) {
  return goertzWide<2>(pSrc, len, pVal, rFreq);
}
MoxStatus MOX_CALL moxsGoertzTwo_64fc(const Mox64fc* pSrc, int len, Mox64fc pVal[2],
                                      const Mox64f rFreq[2]) {
  return goertzWide<2>(pSrc, len, pVal, rFreq);
}
MoxStatus MOX_CALL moxsGoertzTwo_16sc_Sfs(const Mox16sc* pSrc, int len, Mox16sc pVal[2],
                                          const Mox32f rFreq[2], int scaleFactor) {
  return goertzPair(pSrc, len, pVal, rFreq, scaleFactor);
}
MoxStatus MOX_CALL moxsGoertzTwoQ15_16sc_Sfs(const Mox16sc* pSrc, int len, Mox16sc pVal[2],
                                             const Mox16s rFreqQ15[2], int scaleFactor) {
  if (!rFreqQ15) return moxStatusNullPointer;
  if (rFreqQ15[0] < 0 || rFreqQ15[1] < 0) return moxStatusBadRelFreq;
  const Mox32f frequency[2] = {frequencyOfQ15(rFreqQ15[0]), frequencyOfQ15(rFreqQ15[1])};
  return moxsGoertzTwo_16sc_Sfs(pSrc, len, pVal, frequency, scaleFactor);
}
