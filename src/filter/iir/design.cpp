// Butterworth and Chebyshev type I design by the pre-warped bilinear transform of a state-space
// realization of the analog prototype.
#include "filter/iir/design.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "frame/checks.h"
#include "mox/iir.h"

namespace mox {
namespace {

// Turns a cut-off, a ripple and an order into the taps of a digital low-pass or high-pass filter.
// designIir checks the request, has a prototype routine fill in the poles, and iirStateSpace
// builds a real matrix with those eigenvalues. That matrix is inverted for high-pass, scaled to
// the pre-warped cut-off and mapped by iirBilinear, after which matrixEigenValues reads back the
// digital poles. expandRoots then turns poles and zeros into polynomials, and the gain is set
// last. Local arrays are sized by kIirDesignMaxOrder, so the order must be checked before any step
// runs.
constexpr double kPi = 3.141592653589793, kHalfPi = 1.5707963267948966;
constexpr double kTiny = 2.220446049250313e-16;  // 2^-52
// Relative size at which matrixEigenValues takes a subdiagonal entry for zero and splits the
// matrix there.
constexpr double kConverged = 5e-14;
// Double-shift steps that the eigenvalues may take, far more than any design needs.
constexpr int kMaxQrSteps = 64 * kIirDesignMaxOrder;

// The angle of pole k of n in the left half-plane.
double poleAngle(int k, int n) { return (double(2 * k + 1) * kPi) / double(2 * n) + kHalfPi; }

// d[0..n] = the coefficients of the product of (z - roots[k]) in descending powers.
void expandRoots(const Pole* roots, int n, Pole* d) {
  d[0] = {1, 0};
  std::fill(d + 1, d + n + 1, Pole{0, 0});
  for (int k = 0; k < n; ++k) {
    // The products are taken before d changes, because d[i + 1] is both a target of this step and
    // a factor of the next product. Roots 2 and 3 give {1, -2}, then {1, -5, 6}.
    Pole t[kIirDesignMaxOrder + 1];
    for (int i = 0; i <= k; ++i) t[i] = roots[k] * d[i];
    for (int i = 0; i <= k; ++i) d[i + 1] -= t[i];
  }
}

// The determinant of the n x n matrix in `a`, which is destroyed, by elimination with column
// exchanges; false if a pivot has magnitude at most 2^-52.
bool eliminate(double* a, int n, double& det) {
  // The determinant builds up as the product of the pivots, negated at each exchange. For rows (1,
  // 2) and (3, 4) the columns swap, the pivots are 2 and 1, and the result is -2. After a false
  // return it holds a partial product of no use.
  det = 1;
  for (int k = 0; k < n; ++k) {
    double* row = a + k * n;
    int pivot = k;
    for (int c = k + 1; c < n; ++c)
      if (std::fabs(row[c]) > std::fabs(row[pivot])) pivot = c;
    if (std::fabs(row[pivot]) <= kTiny) return false;
    if (pivot != k) {
      // Rows above k are finished and not read again, so the exchange starts at row k.
      for (int i = k; i < n; ++i) std::swap(a[i * n + k], a[i * n + pivot]);
      det = -det;
    }
    const double value = row[k];
    det *= value;
    for (int c = k; c < n; ++c) row[c] /= value;
    for (int i = k + 1; i < n; ++i) {
      // Copied first, because the loop below clears this very entry at c = k.
      const double f = a[i * n + k];
      for (int c = k; c < n; ++c) a[i * n + c] -= f * row[c];
    }
  }
  return true;
}

// Strides are in bytes, so a multiple of 8 keeps each step on a whole double.
bool badStride(int stride) { return stride < 1 || stride % 8 != 0; }

}  // namespace

// Only the upper half of the circle is computed; each partner is mirrored, so the pairs are exact
// conjugates and adjacent. For n = 3 the angle is 120 degrees, giving -0.5 +- 0.866i and then -1.
void iirButterworthPrototype(Pole* poles, int n) {
  for (int k = 0; k < n / 2; ++k) {
    const double a = poleAngle(k, n);
    poles[2 * k] = {std::cos(a), std::sin(a)};
    poles[2 * k + 1] = {poles[2 * k].re, -poles[2 * k].im};
  }
  if (n % 2) poles[n - 1] = {-1, 0};
}

void iirChebyshev1Prototype(Pole* poles, double ripple, int n) {
  const double epsilon = std::sqrt(std::pow(10.0, 0.1 * ripple) - 1);
  // mu is asinh(1 / epsilon) / n written out. sinh(mu) and cosh(mu) are the half-axes of the
  // ellipse, so epsilon must not be zero.
  const double x = 1 / epsilon, mu = std::log(std::sqrt(1 + x * x) + x) / n;
  // Poles come in order of angle, so conjugates are k and n - 1 - k, not neighbours; iirStateSpace
  // brings them together. For odd n the middle pole may keep a tiny imaginary part from rounding.
  for (int k = 0; k < n; ++k) {
    const double a = poleAngle(k, n);
    poles[k] = {std::sinh(mu) * std::cos(a), std::cosh(mu) * std::sin(a)};
  }
}

void iirStateSpace(Pole* poles, double* a, int n) {
  const auto magnitude = [](Pole p) { return std::sqrt(p.re * p.re + p.im * p.im); };
  double norm = 0;
  for (int k = 0; k < n; ++k) norm += poles[k].re * poles[k].re + poles[k].im * poles[k].im;
  // A pole counts as real when its imaginary part is within this fraction of its magnitude. The
  // two loops below use exact opposites of one test, so each pole is stored once.
  const double tol = std::sqrt(norm) * (n * 2.220446049250313e-10) + kTiny;
  // Complex poles first in their order, the real ones behind them, ascending, made exactly real.
  Pole sorted[kIirDesignMaxOrder];
  int complexCount = 0;
  for (int k = 0; k < n; ++k)
    if (!(tol * magnitude(poles[k]) >= std::fabs(poles[k].im))) sorted[complexCount++] = poles[k];
  int count = complexCount;
  for (int k = 0; k < n; ++k)
    if (tol * magnitude(poles[k]) >= std::fabs(poles[k].im)) sorted[count++] = {poles[k].re, 0};
  // Insertion sort, stable and without the buffer that a library sort may allocate.
  for (int k = complexCount + 1; k < n; ++k)
    for (int j = k; j > complexCount && sorted[j].re < sorted[j - 1].re; --j)
      std::swap(sorted[j], sorted[j - 1]);
  // Exchange sort by real part, then the negative imaginary part first in each pair.
  for (int pass = 0; pass < complexCount; ++pass)
    for (int k = 0; k + 1 < complexCount; ++k)
      if (sorted[k].re > sorted[k + 1].re) std::swap(sorted[k], sorted[k + 1]);
  // Sorting by real part has put the two members of a conjugate pair side by side, so steps of two
  // visit whole pairs.
  for (int k = 0; k + 1 < complexCount; k += 2)
    if (sorted[k].im > sorted[k + 1].im) std::swap(sorted[k], sorted[k + 1]);
  std::copy(sorted, sorted + n, poles);

  std::fill(a, a + n * n, 0.0);
  const auto at = [&](int i, int j) -> double& { return a[i * n + j]; };
  int row = 0;
  double coupling = 1;  // from the previous block into the next
  if (n % 2) {
    // For odd n a real pole is left over, and the sort has put it last. It takes the first row,
    // and the pairs follow from row 1.
    at(0, 0) = poles[n - 1].re;
    row = 1;
  }
  for (int i = 0; i < n / 2; ++i, row += 2) {
    Pole c[3];
    expandRoots(poles + 2 * i, 2, c);
    const Pole p1 = poles[2 * i], p2 = poles[2 * i + 1];
    // For a conjugate pair this is the pole's magnitude. It makes the two off-diagonal entries
    // equal in size, and the replacement by 1 avoids a division by zero.
    double wn = std::sqrt(std::fabs(p1.re * p2.re - p1.im * p2.im));
    if (wn == 0) wn = 1;
    // The block has characteristic polynomial s^2 + c[1] s + c[2], hence the pair as eigenvalues.
    // The coupling lies below the blocks, so it leaves the eigenvalues alone. For Butterworth n =
    // 2 the block is (-1.414, -1), (1, 0).
    at(row, row) = -c[1].re;
    at(row, row + 1) = -c[2].re / wn;
    at(row + 1, row) = wn;
    if (row > 0) at(row, row - 1) = coupling;
    coupling = 1 / wn;
  }
}

void iirBilinear(double* a, double fs, int n) {
  // An eigenvalue s becomes (1 + h s) / (1 - h s), which takes the left half-plane into the unit
  // circle.
  const double h = 0.5 * (1 / fs);
  double plus[kIirDesignMaxOrder * kIirDesignMaxOrder] = {},
                                   minus[kIirDesignMaxOrder * kIirDesignMaxOrder] = {};
  double inverse[kIirDesignMaxOrder * kIirDesignMaxOrder] = {},
                                      buffer[kIirDesignMaxOrder * kIirDesignMaxOrder];
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const double identity = i == j ? 1 : 0, scaled = h * a[i * n + j];
      plus[i * n + j] = identity + scaled;
      minus[i * n + j] = identity - scaled;
    }
  // Singular only for an eigenvalue 2 fs, which no prototype in the left half-plane has.
  matrixInvert(minus, 8 * n, 8, buffer, inverse, 8 * n, 8, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      double sum = 0;
      for (int k = 0; k < n; ++k) sum += inverse[i * n + k] * plus[k * n + j];
      a[i * n + j] = sum;
    }
}

// src and dst must not overlap for n > 1, since each minor is read afresh from src after part of
// dst has been written.
MoxStatus matrixInvert(const double* src, int srcRowStride, int srcColStride, double* buffer,
                       double* dst, int dstRowStride, int dstColStride, int n) {
  if (anyNull(src, dst, buffer)) return moxStatusNullPointer;
  if (n < 1) return moxStatusBadLength;
  if (badStride(srcRowStride) || badStride(srcColStride) || badStride(dstRowStride) ||
      badStride(dstColStride))
    return moxStatusBadStride;
  const auto source = [&](int r, int c) {
    return *reinterpret_cast<const double*>(reinterpret_cast<const char*>(src) +
                                            int64_t{r} * srcRowStride + int64_t{c} * srcColStride);
  };
  const auto destination = [&](int r, int c) -> double& {
    return *reinterpret_cast<double*>(reinterpret_cast<char*>(dst) + int64_t{r} * dstRowStride +
                                      int64_t{c} * dstColStride);
  };
  if (n == 1) {
    // Written as a negated comparison so that a NaN is reported as singular too.
    if (!(std::fabs(source(0, 0)) > kTiny)) return moxStatusSingularMatrix;
    destination(0, 0) = 1 / source(0, 0);
    return moxStatusOk;
  }
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) buffer[r * n + c] = source(r, c);
  double det;
  // Pivots that each pass can still multiply to too little: twelve of 0.04 give about 1.7e-17.
  if (!eliminate(buffer, n, det) || std::fabs(det) <= kTiny) return moxStatusSingularMatrix;
  const double reciprocal = 1 / det;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      int m = 0;
      for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
          if (r != i && c != j) buffer[m++] = source(r, c);
      double minor;
      // A singular minor is an ordinary zero cofactor, as off the diagonal of an identity matrix,
      // and not a failure.
      if (!eliminate(buffer, n - 1, minor)) minor = 0;
      // The indices are exchanged because the adjugate is the transposed cofactor matrix.
      destination(j, i) = reciprocal * ((i + j) % 2 ? -1.0 : 1.0) * minor;
    }
  return moxStatusOk;
}

MoxStatus matrixEigenValues(double* matrix, int n, double* wr, double* wi) {
  // 1-based, as a(i, j) is row i - 1 and column j - 1.
  const auto a = [&](int i, int j) -> double& { return matrix[(i - 1) * n + (j - 1)]; };
  for (int m = 2; m <= n - 1; ++m) {
    double x = 0;
    int i = m;
    for (int j = m; j <= n; ++j)
      if (std::fabs(a(j, m - 1)) > std::fabs(x)) x = a(j, m - 1), i = j;
    if (i != m) {
      // Exchanging rows and then the same columns is a similarity, so the eigenvalues stay; the
      // row and column updates below pair up likewise.
      for (int j = m - 1; j <= n; ++j) std::swap(a(i, j), a(m, j));
      for (int j = 1; j <= n; ++j) std::swap(a(j, i), a(j, m));
    }
    if (x != 0)
      for (i = m + 1; i <= n; ++i) {
        double y = a(i, m - 1);
        if (y == 0) continue;
        y /= x;
        // The multiplier stays in the place of the eliminated entry. The QR phase clears such
        // places before its sweep reads them.
        a(i, m - 1) = y;
        for (int j = m; j <= n; ++j) a(i, j) -= y * a(m, j);
        for (int j = 1; j <= n; ++j) a(j, m) += y * a(j, i);
      }
  }
  double anorm = n ? std::fabs(a(1, 1)) : 0;
  for (int i = 2; i <= n; ++i)
    for (int j = i - 1; j <= n; ++j) anorm += std::fabs(a(i, j));

  // Counts steps for the whole matrix and is not reset when an eigenvalue splits off.
  int steps = 0;
  for (int nn = n; nn >= 1;) {
    int l = nn;
    for (; l >= 2; --l) {
      double s = std::fabs(a(1, 1)) + std::fabs(a(l - 1, l - 1));
      if (s == 0) s = anorm;
      if (kConverged * s >= std::fabs(a(l, l - 1))) break;
    }
    double x = a(nn, nn);
    if (l == nn) {
      wr[nn - 1] = x, wi[nn - 1] = 0;
      nn -= 1;
      continue;
    }
    double y = a(nn - 1, nn - 1), w = a(nn, nn - 1) * a(nn - 1, nn);
    if (l == nn - 1) {
      // The eigenvalues of the trailing 2 x 2 block are x + p +- sqrt(q). The root is added with
      // the sign of p to avoid cancellation, and the other follows from the product. For (2, 1),
      // (1, 2): p = 0, q = 1, giving 3 and 1.
      const double p = 0.5 * (y - x), q = p * p + w;
      double z = std::sqrt(std::fabs(q));
      if (q >= 0) {
        z = p < 0 ? p - std::fabs(z) : p + std::fabs(z);
        wr[nn - 2] = x + z;
        wr[nn - 1] = z == 0 ? x + z : x - w / z;
        wi[nn - 2] = wi[nn - 1] = 0;
      } else {
        wr[nn - 2] = wr[nn - 1] = x + p;
        wi[nn - 2] = -z, wi[nn - 1] = z;
      }
      nn -= 2;
      continue;
    }
    if (++steps > kMaxQrSteps) return moxStatusBadArgument;
    double p = 0, q = 0, r = 0, s, z;
    int m = nn - 2;
    for (; m >= l; --m) {
      z = a(m, m);
      r = x - z;
      s = y - z;
      // p, q and r are the first column of the double-shift product, up to scale. Both shifts
      // enter through their sum and product, so complex shifts need no complex arithmetic.
      p = (r * s - w) / a(m + 1, m) + a(m, m + 1);
      q = a(m + 1, m + 1) - z - r - s;
      r = a(m + 2, m + 1);
      s = std::fabs(p) + std::fabs(q) + std::fabs(r);
      p /= s, q /= s, r /= s;
      // Must come before the next test, which reads row m - 1 and would leave the matrix at m = 1.
      if (m == l) break;
      if (kConverged * std::fabs(p) *
              (std::fabs(a(m - 1, m - 1)) + std::fabs(z) + std::fabs(a(m + 1, m + 1))) >=
          std::fabs(a(m, m - 1)) * (std::fabs(q) + std::fabs(r)))
        break;
    }
    for (int i = m + 2; i <= nn; ++i) {
      a(i, i - 2) = 0;
      if (i >= m + 3) a(i, i - 3) = 0;
    }
    for (int k = m; k <= nn - 1; ++k) {
      if (k != m) {
        p = a(k, k - 1), q = a(k + 1, k - 1), r = k != nn - 1 ? a(k + 2, k - 1) : 0;
        x = std::fabs(p) + std::fabs(q) + std::fabs(r);
        if (x != 0) p /= x, q /= x, r /= x;
      }
      s = std::sqrt(p * p + q * q + r * r);
      // Giving s the sign of p keeps p + s from cancelling, and p is a divisor below.
      if (p < 0) s = -s;
      if (s == 0) continue;
      if (k != m)
        a(k, k - 1) = -s * x;
      else if (l != m)
        a(k, k - 1) = -a(k, k - 1);
      p += s;
      x = p / s, y = q / s, z = r / s, q /= p, r /= p;
      for (int j = k; j <= nn; ++j) {
        p = a(k, j) + q * a(k + 1, j);
        if (k != nn - 1) {
          p += r * a(k + 2, j);
          a(k + 2, j) -= p * z;
        }
        a(k + 1, j) -= p * y;
        a(k, j) -= p * x;
      }
      // Row k + 3 is included because the reflection spills into it; the next k removes that
      // bulge. Rows and columns outside the active block are left stale, as eigenvectors are not
      // wanted.
      for (int i = l; i <= std::min(k + 3, nn); ++i) {
        p = x * a(i, k) + y * a(i, k + 1);
        if (k != nn - 1) {
          p += z * a(i, k + 2);
          a(i, k + 2) -= p * r;
        }
        a(i, k + 1) -= p * q;
        a(i, k) -= p;
      }
    }
  }
  return moxStatusOk;
}

namespace {

MoxStatus designIir(Mox64f freq, Mox64f ripple, int order, Mox64f* pTaps, MoxIIRFilterType type,
                    bool highpass) {
  if (pTaps == nullptr) return moxStatusNullPointer;
  // The negated form also rejects NaN. At 0.5 the tangent below would have its pole.
  if (!(freq > 0 && freq < 0.5)) return moxStatusBadCutoffFreq;
  if (order < 1 || order > kIirDesignMaxOrder) return moxStatusBadIIRGenOrder;
  // A ripple for which 10^(ripple/10) rounds to 1 leaves the prototype without an epsilon.
  if (type == moxIIRChebyshev1 &&
      !(ripple > 0 && ripple <= 29.0 && std::pow(10.0, 0.1 * ripple) - 1 > 0))
    return moxStatusBadRipple;
  if (type != moxIIRButterworth && type != moxIIRChebyshev1) return moxStatusBadArgument;
  const int n = order;
  // The 4 cancels against h = 0.25 from the sample rate 2.0 passed to iirBilinear, so the cut-off
  // lands on the requested frequency. For freq = 0.25, u is 4, and s = 4i maps to z = i, a quarter
  // turn.
  const double u = 4 * std::tan(freq * 6.283185307179586 / 2);
  Pole poles[kIirDesignMaxOrder];
  if (type == moxIIRButterworth)
    iirButterworthPrototype(poles, n);
  else
    iirChebyshev1Prototype(poles, ripple, n);
  double a[kIirDesignMaxOrder * kIirDesignMaxOrder];
  iirStateSpace(poles, a, n);
  // Inverting the matrix replaces each pole by its reciprocal, the low-pass to high-pass change.
  // It must precede the scaling by u, or the cut-off would move to 1 / u.
  if (highpass) {
    double inverse[kIirDesignMaxOrder * kIirDesignMaxOrder],
        buffer[kIirDesignMaxOrder * kIirDesignMaxOrder];
    // The determinant is the product of the prototype poles, none of them zero.
    matrixInvert(a, 8 * n, 8, buffer, inverse, 8 * n, 8, n);
    std::copy(inverse, inverse + n * n, a);
  }
  for (int i = 0; i < n * n; ++i) a[i] *= u;
  iirBilinear(a, 2.0, n);
  double wr[kIirDesignMaxOrder], wi[kIirDesignMaxOrder];
  // On failure pTaps has not been touched yet.
  if (const auto error = matrixEigenValues(a, n, wr, wi)) return error;
  Pole z[kIirDesignMaxOrder], d[kIirDesignMaxOrder + 1], c[kIirDesignMaxOrder + 1];
  for (int k = 0; k < n; ++k) z[k] = {wr[n - 1 - k], wi[n - 1 - k]};
  expandRoots(z, n, d);
  // N zeros at z = -1 (low-pass) or +1 (high-pass): binomial coefficients, exact.
  Pole zeros[kIirDesignMaxOrder];
  std::fill(zeros, zeros + n, Pole{highpass ? 1.0 : -1.0, 0});
  expandRoots(zeros, n, c);
  // Gain g at z = 1 (low-pass) or z = -1 (high-pass).
  double sumD = 0, sumC = 0;
  for (int j = 0; j <= n; ++j) {
    // The alternating signs evaluate both polynomials at z = -1 up to a common sign, which cancels
    // in the quotient.
    const double e = highpass ? std::cos(j * kPi) : 1.0;
    sumD += e * d[j].re;
    sumC += c[j].re * e;
  }
  // A Chebyshev response of even order starts at the bottom of its ripple, so its reference gain
  // is below 1: 3 dB gives about 0.708.
  const double g = type == moxIIRChebyshev1 && n % 2 == 0 ? std::pow(10.0, -ripple / 20.0) : 1.0;
  for (int j = 0; j <= n; ++j) pTaps[j] = (c[j].re * (sumD * g)) / sumC;
  // pTaps holds 2 (n + 1) values, numerator first, then the denominator with leading 1.
  // Butterworth order 1 at freq 0.25 gives 0.5, 0.5, 1, 0 up to rounding.
  pTaps[n + 1] = 1.0;
  for (int k = 1; k <= n; ++k) pTaps[n + 1 + k] = d[k].re;
  return moxStatusOk;
}

}  // namespace
}  // namespace mox

using namespace mox;

// freq is a fraction of the sample rate between 0 and 0.5, both excluded. ripple is in dB and is
// ignored for Butterworth.
MoxStatus MOX_CALL moxsIIRGenLowpass_64f(Mox64f freq, Mox64f ripple, int order, Mox64f* pTaps,
                                         MoxIIRFilterType filterType) {
  return designIir(freq, ripple, order, pTaps, filterType, false);
}
// Takes the same arguments and limits as the low-pass entry; the gain is fixed at z = -1 instead
// of z = 1.
MoxStatus MOX_CALL moxsIIRGenHighpass_64f(Mox64f freq, Mox64f ripple, int order, Mox64f* pTaps,
                                          MoxIIRFilterType filterType) {
  return designIir(freq, ripple, order, pTaps, filterType, true);
}
