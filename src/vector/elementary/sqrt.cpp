// Square roots: integers by the scale-factor rule on the exact root, floats by the processor's
// correctly rounded root, complex values by the principal root.
#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/checks.h"
#include "frame/fp_control.h"
#include "kernels/complex.h"
#include "kernels/loops.h"
#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"
#include "kernels/vec_shuffle.h"
#include "mox/elementary.h"
#include "vector/elementary/integer_root.h"

using namespace mox;

namespace {

// Sources of up to 32 bits in double precision: where sqrt(x) 2^-s is not a half-integer it lies at
// least 2^-33 of itself away from one, far more than the error of a double's root.
template <class Src, class Dst>
requires(sizeof(Src) <= 4) MoxStatus
    integerRoot(const Src* src, Dst* dst, int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  const double factor = std::ldexp(1.0, -std::clamp(scaleFactor, -64, 64));
  using Wide = Vec<Mox64f, 16>;
  bool negative = false;
  map<16>(
      dst, len,
      [&](auto x) {
        const Wide value = convert<Mox64f>(x);
        negative |= any(value < 0.0);
        const Wide root = round<Rounding::NearestEven>(sqrt(max(value, 0.0)) * factor);
        return convert<Dst>(convert<Mox32s>(min(root, double{highestOf<Dst>})));
      },
      src);
  return negative ? moxStatusWarnSqrtNegative : moxStatusOk;
}

// 64-bit sources: an estimate, then exact comparisons in 128 bits.
template <class Src, class Dst>
requires(sizeof(Src) == 8) MoxStatus
    integerRoot(const Src* src, Dst* dst, int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  bool negative = false;
  const auto work = [&] {
    for (int i = 0; i < len; ++i) {
      const Src x = src[i];
      negative |= x < 0;
      dst[i] = x < 0 ? Dst{0} : static_cast<Dst>(scaledRoot(x, scaleFactor, highestOf<Dst>));
    }
    return 0;
  };
  // Large roots are estimated in long double, which needs all 64 bits of the x87 unit.
  if (sizeof(Dst) == 8 && scaleFactor < -21)
    withX87Control(x87::kExtendedPrecision, x87::kPrecision, work);
  else
    work();
  return negative ? moxStatusWarnSqrtNegative : moxStatusOk;
}

// The complex 16-bit root: in doubles below scale factor 0, in integers with a repair of ties
// from 0 to 8, (0, 0) above.
Mox16sc complexRoot(Mox16sc z, int s) {
  if (s > 8) return {0, 0};
  if (s < 0) {
    const double a = z.re / 2.0, b = z.im / 2.0;
    double real, imaginary;
    if (z.re > 0) {
      real = std::sqrt(a + std::sqrt(a * a + b * b));
      imaginary = std::fabs(b) / real;
    } else if (z.re < 0) {
      imaginary = std::sqrt(std::sqrt(a * a + b * b) - a);
      real = std::fabs(b) / imaginary;
    } else {
      real = imaginary = std::sqrt(std::fabs(b));
    }
    const double factor = std::ldexp(1.0, -std::max(s, -2000));
    const auto part = [&](double magnitude, bool negated) -> Mox16s {
      if (magnitude == 0) return 0;
      const double value = std::nearbyint(factor * magnitude);
      return static_cast<Mox16s>(negated ? std::max(-value, -32768.0) : std::min(value, 32767.0));
    };
    return {part(real, false), part(imaginary, z.im < 0)};
  }
  const auto n = static_cast<uint64_t>(int64_t{z.re} * z.re + int64_t{z.im} * z.im);
  const uint64_t floor = floorRoot(n), root = floor + (n - floor * floor > floor);
  const bool exact = root * root == n;
  const int64_t p = static_cast<int64_t>(root) + z.re, m = static_cast<int64_t>(root) - z.re;
  const auto half = [s](int64_t v) {
    return s == 0 ? (v + 1) >> 1 : (v + 3 * (int64_t{1} << (2 * s - 1))) >> (2 * s + 1);
  };
  const auto nearestRoot = [](int64_t v) {
    const uint64_t r = floorRoot(v);
    return static_cast<int64_t>(r + (v - r * r > r));
  };
  // A root exactly halfway goes to the even integer when n is a perfect square.
  const auto repaired = [&](int64_t r, int64_t of) {
    if (s == 0 || !exact || !(r & 1)) return r;
    const int64_t midpoint = (r << s) - (int64_t{1} << (s - 1));
    return 2 * midpoint * midpoint == of ? r - 1 : r;
  };
  const int64_t real = repaired(nearestRoot(half(p)), p);
  const int64_t imaginary = repaired(nearestRoot(half(m)), m);
  return {static_cast<Mox16s>(real), static_cast<Mox16s>(z.im < 0 ? -imaginary : imaginary)};
}

// complexRoot for four elements at the scale factors 0 to 8, in doubles: every value is a whole
// number below 2^52, where the floor of a double's root is the exact floor.
MOX_INLINE void fourIntegerRoots(const Mox16sc* src, Mox16sc* dst, int s) {
  using V = Vec<Mox64f, 4>;
  const auto z = deinterleave(convert<Mox64f>(convert<Mox32s>(loadElements<4>(src))));
  const auto nearestRoot = [](V v) {
    const V r = round<Rounding::Down>(sqrt(v));
    return r + (V(1.0) & (v - r * r > r));
  };
  const V n = squaredMagnitude(z);
  const V root = nearestRoot(n);
  const V exact = root * root == n;
  // (v + 1) >> 1, or (v + 3 2^(2s - 1)) >> (2s + 1).
  const double offset = s == 0 ? 1 : 3 * std::ldexp(1.0, 2 * s - 1);
  const double inverse = std::ldexp(1.0, s == 0 ? -1 : -(2 * s + 1));
  const auto half = [=](V v) { return round<Rounding::Down>((v + offset) * inverse); };
  const auto repaired = [&](V r, V of) {
    if (s == 0) return r;
    const V odd = r - 2.0 * round<Rounding::Down>(r * 0.5) == 1.0;
    const V midpoint = r * std::ldexp(1.0, s) - std::ldexp(1.0, s - 1);
    return r - (V(1.0) & exact & odd & (2.0 * midpoint * midpoint == of));
  };
  const V p = root + z.re, m = root - z.re;
  const V real = repaired(nearestRoot(half(p)), p);
  const V imaginary = repaired(nearestRoot(half(m)), m);
  const auto parts = interleave(Complex{real, select(z.im < 0.0, -imaginary, imaginary)});
  convert<Mox16s>(convert<Mox32s>(parts)).store(partsOf(dst));
}

MoxStatus complexRoots(const Mox16sc* src, Mox16sc* dst, int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  int i = 0;
  if (scaleFactor >= 0 && scaleFactor <= 8)
    for (; len - i >= 4; i += 4) fourIntegerRoots(src + i, dst + i, scaleFactor);
  for (; i < len; ++i) dst[i] = complexRoot(src[i], scaleFactor);
  return moxStatusOk;
}

// Runs `work` with every exception masked. Afterwards the control bits are the caller's again, and
// so are the invalid and divide-by-zero flags; the other flags keep what the work raised.
template <class Work>
auto withRootEnvironment(Work work) {
  constexpr uint32_t kKept = 0x3A;  // denormal, overflow, underflow, precision
  const uint32_t entry = ownGetMxcsr();
  ownRestoreMxcsr(entry | mxcsr::kExceptionMasks);
  const auto result = runInOrder(work);
  ownRestoreMxcsr(entry | (ownGetMxcsr() & kKept));
  return result;
}

template <class T>
MoxStatus realRoot(const T* src, T* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  const bool negative = withRootEnvironment([=] {
    bool met = false;
    map(
        dst, len,
        [&](auto x) {
          met |= any(x < T{0});  // -0 and NaN do not count
          return sqrt(x);
        },
        src);
    return met;
  });
  return negative ? moxStatusWarnSqrtNegative : moxStatusOk;
}

// The principal root of (2a, 2b) from t = sqrt(|a| + |z|/2) and u = |b| / t.
template <class V>
MOX_INLINE Complex<V> principalRoot(V a, V b) {
  const V t = sqrt(abs(a) + sqrt(a * a + b * b));
  const V u = select(t == 0.0, V(0.0), abs(b) / t);
  const V ordered = a >= 0.0;
  return {select(ordered, t, u), select(ordered, u, t)};
}

MoxStatus complexRoots(const Mox32fc* src, Mox32fc* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  // In doubles, where neither |z|^2 nor its halves leave the range.
  map<4>(
      dst, len,
      [](auto x) {
        const auto z = deinterleave(x);
        const auto a = convert<Mox64f>(z.re) * 0.5, b = convert<Mox64f>(z.im) * 0.5;
        const auto root = principalRoot(a, b);
        const auto re = convert<Mox32f>(root.re), im = convert<Mox32f>(root.im);
        return interleave(Complex{re, select(z.im >= 0.0f, im, -im)});
      },
      src);
  return moxStatusOk;
}

// t = sqrt(|a| + |(a, b)|) of the principal root of z = (2a, 2b), t' = t, or 0.5 where
// |a| + |(a, b)| is 0, and whether a < 0, which puts t into the imaginary part. Far from 1, t comes
// from the parts scaled by an even power of two, which halves in the root; the scaled real part
// may flush, so its sign is taken from the caller's.
struct RootOf {
  double t, divisor;
  bool swapped;
};
RootOf rootOf(Mox64fc z) {
  const double largest = std::max(std::fabs(z.re), std::fabs(z.im));
  if (std::isfinite(largest) && largest != 0 && (largest > 0x1p500 || largest < 0x1p-500)) {
    const int half = std::ilogb(largest) / 2;
    const double a = std::ldexp(z.re, -2 * half) * 0.5, b = std::ldexp(z.im, -2 * half) * 0.5;
    const double t = std::ldexp(std::sqrt(std::fabs(a) + std::sqrt(a * a + b * b)), half);
    return {t, t, z.re < 0};
  }
  const double a = z.re * 0.5, b = z.im * 0.5;
  const double w = std::fabs(a) + std::sqrt(a * a + b * b), t = std::sqrt(w);
  return {t, w == 0 ? 0.5 : t, a < 0};
}

// The root from t and u = |b| / t'. u and the sign come from the imaginary part itself, since
// halving a subnormal one would round away its last bit, or all of it.
Mox64fc rootFrom(Mox64fc z, RootOf root, double u) {
  double re = root.t, im = u;
  if (root.swapped) std::swap(re, im);
  if (z.im < 0) im = -im;
  return {re, im};
}

// Two elements take their reciprocals 1 / t' from one division, d = 1 / (t'0 t'1), 1 / t'0 =
// t'1 d and 1 / t'1 = t'0 d, where t'0 t'1 and d are normal numbers; otherwise, and for a last
// single element, each divides by its own t'.
bool normal(double v) { return v >= 0x1p-1022 && v <= std::numeric_limits<double>::max(); }

void rootsOfPair(const Mox64fc* src, Mox64fc* dst) {
  const Mox64fc z0 = src[0], z1 = src[1];
  const RootOf r0 = rootOf(z0), r1 = rootOf(z1);
  const double product = r0.divisor * r1.divisor, d = 1 / product;
  if (normal(product) && normal(d)) {
    dst[0] = rootFrom(z0, r0, std::fabs(z0.im) * (0.5 * (r1.divisor * d)));
    dst[1] = rootFrom(z1, r1, std::fabs(z1.im) * (0.5 * (r0.divisor * d)));
  } else {
    dst[0] = rootFrom(z0, r0, std::fabs(z0.im) / (2 * r0.divisor));
    dst[1] = rootFrom(z1, r1, std::fabs(z1.im) / (2 * r1.divisor));
  }
}

// rootsOfPair for a run of up to 64 elements, a whole number of groups of eight, in two passes:
// the first takes the square roots, the second shares the divisions, each a short loop that the
// processor overlaps from step to step. Where every |re| and |im| lies within 2^-500 and 2^500
// (or both are 0), t' lies within 2^-251 and 2^251 and every shared division stays normal; a run
// with any other element goes pair by pair.
constexpr int kRun = 64;

void rootsOfRun(const Mox64fc* src, Mox64fc* dst, int count) {
  using V = Vec<Mox64f, 4>;
  alignas(32) Mox64f roots[kRun], divisors[kRun], magnitudes[kRun], swaps[kRun], signs[kRun];
  V special = 0.0;
  for (int i = 0; i < count; i += 4) {
    const auto z = deinterleave(loadElements<4>(src + i));
    // A NaN fails the comparisons of its own part.
    const V largest = max(abs(z.re), abs(z.im));
    special |= ~(((largest >= 0x1p-500) | (largest == 0.0)) & (abs(z.re) <= 0x1p500) &
                 (abs(z.im) <= 0x1p500));
    const V a = z.re * 0.5, b = z.im * 0.5;
    const V w = abs(a) + sqrt(a * a + b * b), t = sqrt(w);
    t.store(roots + i);
    select(w == 0.0, V(0.5), t).store(divisors + i);
    abs(z.im).store(magnitudes + i);
    V(a < 0.0).store(swaps + i);
    (V(z.im < 0.0) & V(-0.0)).store(signs + i);  // the sign bit where im < 0
  }
  if (any(special)) {
    for (int j = 0; j < count; j += 2) rootsOfPair(src + j, dst + j);
    return;
  }
  for (int i = 0; i < count; i += 8) {
    // The products of pairs: t'0 t'1 of the first four, of the second, t'2 t'3 of the first, of
    // the second.
    const V first = V::load(divisors + i), second = V::load(divisors + i + 4);
    const V partners[2] = {swapPairs(first), swapPairs(second)};
    const V d = 1.0 / blendEvenOdd(first * partners[0], second * partners[1]);
    const V reciprocals[2] = {partners[0] * duplicateEven(d), partners[1] * duplicateOdd(d)};
    for (int k = 0; k < 2; ++k) {
      const int j = i + 4 * k;
      const V t = V::load(roots + j), u = V::load(magnitudes + j) * (0.5 * reciprocals[k]);
      const V swapped = V::load(swaps + j);
      const V im = select(swapped, t, u) | V::load(signs + j);
      interleave(Complex{select(swapped, u, t), im}).store(partsOf(dst + j));
    }
  }
}

// The same for two pairs, in one pass: each lane of a pair divides by the pair's product.
void rootsOfFour(const Mox64fc* src, Mox64fc* dst) {
  using V = Vec<Mox64f, 4>;
  const auto z = deinterleave(loadElements<4>(src));
  const V largest = max(abs(z.re), abs(z.im));
  const V ordinary =
      ((largest >= 0x1p-500) | (largest == 0.0)) & (abs(z.re) <= 0x1p500) & (abs(z.im) <= 0x1p500);
  if (!all(ordinary)) {
    rootsOfPair(src, dst);
    rootsOfPair(src + 2, dst + 2);
    return;
  }
  const V a = z.re * 0.5, b = z.im * 0.5;
  const V w = abs(a) + sqrt(a * a + b * b), t = sqrt(w);
  const V divisor = select(w == 0.0, V(0.5), t), partner = swapPairs(divisor);
  const V u = abs(z.im) * (0.5 * (partner * (1.0 / (divisor * partner))));
  const V swapped = a < 0.0;
  const V im = select(swapped, t, u);
  interleave(Complex{select(swapped, u, t), select(z.im < 0.0, -im, im)}).store(partsOf(dst));
}

MoxStatus complexRoots(const Mox64fc* src, Mox64fc* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  const int whole = len & ~7;
  for (int i = 0; i < whole; i += kRun) rootsOfRun(src + i, dst + i, std::min(kRun, whole - i));
  int i = whole;
  if (len - i >= 4) {
    rootsOfFour(src + i, dst + i);
    i += 4;
  }
  if (len - i >= 2) {
    rootsOfPair(src + i, dst + i);
    i += 2;
  }
  if (i < len) {
    const RootOf r = rootOf(src[i]);
    dst[i] = rootFrom(src[i], r, std::fabs(src[i].im) / (2 * r.divisor));
  }
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsSqrt_8u_Sfs(const Mox8u* src, Mox8u* dst, int len, int scaleFactor) {
  return integerRoot(src, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsSqrt_8u_ISfs(Mox8u* srcDst, int len, int scaleFactor) {
  return integerRoot(srcDst, srcDst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsSqrt_16u_Sfs(const Mox16u* src, Mox16u* dst, int len, int scaleFactor) {
  return integerRoot(src, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsSqrt_16u_ISfs(Mox16u* srcDst, int len, int scaleFactor) {
  return integerRoot(srcDst, srcDst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsSqrt_16s_Sfs(const Mox16s* src, Mox16s* dst, int len, int scaleFactor) {
  return integerRoot(src, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsSqrt_16s_ISfs(Mox16s* srcDst, int len, int scaleFactor) {
  return integerRoot(srcDst, srcDst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsSqrt_32s16s_Sfs(const Mox32s* src, Mox16s* dst, int len, int scaleFactor) {
  return integerRoot(src, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsSqrt_64s16s_Sfs(const Mox64s* src, Mox16s* dst, int len, int scaleFactor) {
  return integerRoot(src, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsSqrt_64s_Sfs(const Mox64s* src, Mox64s* dst, int len, int scaleFactor) {
  return integerRoot(src, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsSqrt_64s_ISfs(Mox64s* srcDst, int len, int scaleFactor) {
  return integerRoot(srcDst, srcDst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsSqrt_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int len, int scaleFactor) {
  return complexRoots(src, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsSqrt_16sc_ISfs(Mox16sc* srcDst, int len, int scaleFactor) {
  return complexRoots(srcDst, srcDst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsSqrt_32f(const Mox32f* src, Mox32f* dst, int len) {
  return realRoot(src, dst, len);
}
MoxStatus MOX_CALL moxsSqrt_32f_I(Mox32f* srcDst, int len) { return realRoot(srcDst, srcDst, len); }
MoxStatus MOX_CALL moxsSqrt_64f(const Mox64f* src, Mox64f* dst, int len) {
  return realRoot(src, dst, len);
}
MoxStatus MOX_CALL moxsSqrt_64f_I(Mox64f* srcDst, int len) { return realRoot(srcDst, srcDst, len); }
MoxStatus MOX_CALL moxsSqrt_32fc(const Mox32fc* src, Mox32fc* dst, int len) {
  return complexRoots(src, dst, len);
}
MoxStatus MOX_CALL moxsSqrt_32fc_I(Mox32fc* srcDst, int len) {
  return complexRoots(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsSqrt_64fc(const Mox64fc* src, Mox64fc* dst, int len) {
  return complexRoots(src, dst, len);
}
MoxStatus MOX_CALL moxsSqrt_64fc_I(Mox64fc* srcDst, int len) {
  return complexRoots(srcDst, srcDst, len);
}
