/*
 * Six vector kernels for e^x and ln x on floats, each a variant of Exp32 or Ln32 run by
 * runVecKernel. evaluate computes 16 lanes with no range check, special marks the lanes whose
 * answer does not count, and settle recomputes such an element alone and returns its code. The
 * settle functions repeat the reduction in scalar form and cover the results a plain exponent
 * field cannot express.
 */
#include "vector/elementary/exp_ln.h"

#include <bit>

#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"
#include "vector/elementary/exp_ln_tables.h"
#include "vector/elementary/float_bits.h"
#include "vector/elementary/vec_kernel.h"

namespace mox {
namespace {

using F16 = Vec<Mox32f, 16>;
using U16 = Vec<Mox32u, 16>;
using S16 = Vec<Mox32s, 16>;

MOX_INLINE S16 signedOf(U16 v) { return bitCast<Mox32s>(v); }

// table[j & 3] for each lane, by a permutation in registers.
MOX_INLINE F16 permute4(const float (&table)[4], U16 j) {
  // The permutation stays inside each 128-bit half, so the row holds the table twice. It reads
  // just the low two bits of each index, so j needs no mask.
  const __m256 row = _mm256_setr_ps(table[0], table[1], table[2], table[3], table[0], table[1],
                                    table[2], table[3]);
  const F16 index = fromBits(j);
  const auto half = [&](Vec<Mox32f, 8> i) -> Vec<Mox32f, 8> {
    return _mm256_permutevar_ps(row, _mm256_castps_si256(i));
  };
  return {half(index.lo), half(index.hi)};
}

constexpr float kLog2e = f32(0x3FB8AA3B);
// Adding this rounds to a whole number n and leaves n in the low bits of the sum; subtracting it
// again gives n as a float.
constexpr float kShifter = f32(0x4B400000);  // 1.5 * 2^23
// The high part has 15 significant bits, so its product with an n of up to 9 bits is exact. The
// low part restores the rest of ln 2.
constexpr float kLn2High = f32(0x3F317200), kLn2Low = f32(0x35BFBE8E);

// ---- exp --------------------------------------------------------------------------------------

// e^x for |x| above 87.34, infinities and NaNs, in single precision (variants 0 and 2).
int settleExpSingle(const Mox32f* in, Mox32f* out) {
  const float x = *in;
  const uint32_t bits = std::bit_cast<uint32_t>(x);
  // Squaring keeps +infinity and makes a NaN quiet; -infinity alone needs its own answer, 0.
  if ((bits & 0x7F800000u) == 0x7F800000u) {
    *out = bits == 0xFF800000u ? 0.0f : x * x;
    return 0;
  }
  if (x > f32(0x42B17217)) {
    *out = f32(0x7F7FFFFF) * f32(0x7F7FFFFF);
    return moxVecErrOverflow;
  }
  // About -103.972, which is ln 2^-150: below it the result is under half the smallest subnormal.
  if (x < f32(0xC2CFF1B4)) {
    // Squared at run time, so that it rounds in the caller's mode: 2^-149 when rounding upward.
    float smallest = f32(0x00000001);
    asm("" : "+x"(smallest));
    *out = smallest * smallest;
    return moxVecErrUnderflow;
  }
  constexpr float kD0 = f32(0x3F800001), kD2 = f32(0x3EFFFE85), kD3 = f32(0x3E2AA9C6);
  constexpr float kD4 = f32(0x3D2BB1B6), kD5 = f32(0x3C0950EF);
  const float s = x * kLog2e + kShifter, n = s - kShifter;
  const float r = (x - n * kLn2High) - n * kLn2Low;
  const float p = ((((kD5 * r + kD4) * r + kD3) * r + kD2) * r + kD0) * r + kD0;
  // The pattern of s is 0x4B400000 + n, so its low 16 bits are n in two's complement: n = -130
  // gives 0x4B3FFF7E, and 0xFF7E reads as -130.
  const int whole = static_cast<int16_t>(std::bit_cast<uint32_t>(s) & 0xFFFF);
  // Field 255 would mean infinity, so n = 128 (x from about 88.38) is applied below as 2^127 and
  // then 2.
  const auto power = [](int exponentField) {
    return std::bit_cast<float>(static_cast<uint32_t>(exponentField & 0xFF) << 23);
  };
  // Below -126 ln 2 the result is subnormal. The factor is raised by 2^60 to stay normal, then
  // 2^-60 takes it down: x = -90 has n = -130, scaled by 2^-70 and then 2^-60.
  if (x < f32(0xC2AEAC4F)) {
    // One rounding into the subnormals, in the last product.
    *out = (p * power(whole + 187)) * f32(0x21800000);
    return moxVecErrUnderflow;
  }
  *out = whole + 127 > 254 ? (p * f32(0x7F000000)) * 2.0f : p * power(whole + 127);
  return 0;
}

// The same in double precision, rounded once (variant 1).
int settleExpDouble(const Mox32f* in, Mox32f* out) {
  const float x = *in;
  const uint32_t bits = std::bit_cast<uint32_t>(x);
  if ((bits & 0x7F800000u) == 0x7F800000u) {
    *out = bits == 0xFF800000u ? 0.0f : x * x;
    return 0;
  }
  const double wide = x;
  if (wide > f64(0x40562E42E0000000)) {
    *out = static_cast<float>(f64(0x7FEFFFFFFFFFFFFF) * f64(0x7FEFFFFFFFFFFFFF));
    return moxVecErrOverflow;
  }
  if (wide < f64(0xC059FE3680000000)) {
    double smallest = f64(0x0010000000000001);
    asm("" : "+x"(smallest));
    *out = static_cast<float>(smallest * smallest);
    return moxVecErrUnderflow;
  }
  constexpr double kScale = f64(0x40571547652B82FE), kShifter64 = f64(0x4338000000000000);
  constexpr double kHigh = f64(0x3F862E42FEFA0000), kLow = f64(0x3D1CF79ABC9E3B3A);
  constexpr double kE2 = f64(0x3FE0000000000000), kE3 = f64(0x3FC55555555548F8);
  constexpr double kE4 = f64(0x3FA5555555558FCC), kE5 = f64(0x3F8111123AAF20D3);
  constexpr double kE6 = f64(0x3F56C16A1C2A3FFD);
  // k is x 64/ln 2 rounded, and k = 64 m + j with j from 0 to 63. The arithmetic shift keeps this
  // true below zero: k = -65 gives m = -2, j = 63.
  const double s = wide * kScale + kShifter64;
  const auto k = static_cast<int32_t>(std::bit_cast<uint64_t>(s));
  const double n = s - kShifter64;
  const double r = (wide - n * kHigh) - n * kLow;
  const int j = k & 63, m = k >> 6;
  const double big = kExp2Table64[j][0], small = kExp2Table64[j][1];
  const double p = (((((kE6 * r + kE5) * r + kE4) * r + kE3) * r + kE2) * r) * r;
  // q + big is big (1 + small + r + p), so row j has to supply 2^(j/64) as big (1 + small).
  const double q = big * ((p + r) + small);
  const auto power = [](int exponent) {
    return std::bit_cast<double>(static_cast<uint64_t>(exponent + 1023) << 52);
  };
  if (wide >= f64(0xC055D589E0000000)) {
    *out = static_cast<float>((q + big) * power(m));
    return 0;
  }
  // Below the normal floats: sum at 2^60 times the size, split off what the float keeps.
  const double scale = power(m + 60);
  // b is much larger than a, so a + (b - v) recovers what the addition rounded away.
  const double a = q * scale, b = scale * big, v = a + b, error = a + (b - v);
  // Adding and removing w, which is 1.5 * 2^32 v, leaves in high about the top 20 bits of v; low
  // takes the remainder.
  const double w = v * f64(0x41F8000000000000), high = (v + w) - w, low = v - high;
  constexpr double kDown = f64(0x3C30000000000000);
  *out = static_cast<float>(high * kDown + (error + low) * kDown);
  return moxVecErrUnderflow;
}

// Variants 0 and 2 share settleExpSingle, so their settled elements do not come from the
// polynomials in evaluate.
template <int Variant>
struct Exp32 {
  using Lane = Mox32f;
  static constexpr int kBlock = 16, kCell = Variant;
  static constexpr Lane kFill = 0.75f;
  static constexpr bool kTailAlone = false;

  MOX_INLINE static F16 evaluate(F16 x) {
    if constexpr (Variant == 1) {
      constexpr float kTimes4 = f32(0x40B8AA3B), kShifter4 = f32(0x4B4001FC);
      constexpr float kHigh = f32(0x3E317000), kLow = f32(0x3705FDF4);
      constexpr float kC2 = f32(0x3EFFFFFF), kC3 = f32(0x3E2ABB12), kC4 = f32(0x3D2ABB12);
      static constexpr float kTH[4] = {f32(0x3F800000), f32(0x3F9837F0), f32(0x3FB504F3),
                                       f32(0x3FD744FD)};
      static constexpr float kTL[4] = {f32(0x00000000), f32(0x33092801), f32(0x329302AE),
                                       f32(0xB27CE182)};
      const F16 k = round<Rounding::NearestEven>(x * kTimes4);
      const F16 r = (x - k * kHigh) - k * kLow;
      // The shifter carries an extra 508 = 4 * 127, so the low bits hold 4 (n + 127) + j, where k
      // = 4n + j. For k = 5 they hold 513: j = 1 and field 128, giving 2 * 2^(1/4). In range |k|
      // is at most 504, which keeps the field within 1 to 253.
      const U16 s = patternOf(k + kShifter4);
      const F16 scale = fromBits((s << 21) & 0x7F800000u);
      const F16 q = (r * r) * ((kC4 * r + kC3) * r + kC2);
      // kTL corrects kTH relatively, so it joins the small terms before the multiplication by
      // high.
      const F16 u = r + (permute4(kTL, s) + q);
      const F16 high = permute4(kTH, s);
      return (high + high * u) * scale;
    } else {
      const F16 t = x * kLog2e;
      const F16 s = t + kShifter, n = s - kShifter;
      // The shift pushes the shifter's own bits out and leaves n + 127 as the exponent field.
      const F16 power = fromBits((patternOf(s) + 127) << 23);
      if constexpr (Variant == 0) {
        constexpr float kC0 = f32(0x3F800000), kC1 = f32(0x3F7FFFFE), kC2 = f32(0x3EFFFF34);
        constexpr float kC3 = f32(0x3E2AACAC), kC4 = f32(0x3D2B8392), kC5 = f32(0x3C07D9FE);
        const F16 r = (x - n * kLn2High) - n * kLn2Low;
        return power * (((((kC5 * r + kC4) * r + kC3) * r + kC2) * r + kC1) * r + kC0);
      } else {
        // This polynomial is for 2^f with f within half of 0, so no reduction by ln 2 is needed.
        constexpr float kC0 = f32(0x3F800000), kC1 = f32(0x3F317422), kC2 = f32(0x3E77D66A);
        constexpr float kC3 = f32(0x3D63582B);
        const F16 f = t - n;
        return power * (((kC3 * f + kC2) * f + kC1) * f + kC0);
      }
    }
  }

  // |x| above 87.34, or NaN.
  MOX_INLINE static F16 special(F16 x) {
    // With the sign cleared, patterns order like magnitudes, and those of infinities and NaNs lie
    // above the bound.
    return bitCast<Mox32f>(signedOf(patternOf(x) & 0x7FFFFFFFu) > S16(0x42AEAC4F));
  }

  static int settle(const Mox32f* in, Mox32f* out) {
    return Variant == 1 ? settleExpDouble(in, out) : settleExpSingle(in, out);
  }
};

// ---- ln ---------------------------------------------------------------------------------------

// ln x for x not a positive normal float: in double precision, rounded once.
int settleLn(const Mox32f* in, Mox32f* out) {
  const float x = *in;
  const uint32_t bits = std::bit_cast<uint32_t>(x);
  constexpr float kDefaultNaN = f32(0xFFC00000);
  if ((bits & 0x7F800000u) == 0x7F800000u) {
    if (bits == 0xFF800000u) {
      *out = kDefaultNaN;
      return moxVecErrDomain;
    }
    *out = x * x;
    return 0;
  }
  // Every subnormal float is a normal number in double, so the exponent can be read straight from
  // the bits.
  const double wide = x;
  // True for -0 too, which therefore gives -infinity and not a NaN.
  if (wide == 0) {
    *out = -std::numeric_limits<float>::infinity();
    return moxVecErrSingularity;
  }
  if (wide < 0) {
    *out = kDefaultNaN;
    return moxVecErrDomain;
  }
  const uint64_t wideBits = std::bit_cast<uint64_t>(wide);
  const int e = static_cast<int>(wideBits >> 52) - 1023;
  const double m = std::bit_cast<double>((wideBits & 0x000FFFFFFFFFFFFFu) | 0x3FF0000000000000u);
  // The sum's last bit is worth 1/64, so j is 64 (m - 1) rounded: m = 1.5 gives 32. An m just
  // under 2 gives 64, hence 65 rows.
  const int j = static_cast<int>(std::bit_cast<uint64_t>(m + f64(0x42D0000000000040)) & 0x7F);
  const double c = (m + f64(0x4140000000000000)) - f64(0x4140000000000000);
  const double* row = kLnTable65[j];
  // r is row[0] m - 1. The result adds e ln 2, row[1] + row[2] and ln(1 + r), so the last two
  // columns must stand for -ln row[0].
  const double a = row[0] * c - 1, b = row[0] * (m - c), r = a + b;
  constexpr double kA[7] = {f64(0xBFE0000000000000), f64(0x3FD5555555555613),
                            f64(0xBFD0000000000262), f64(0x3FC9999997B36C81),
                            f64(0xBFC555555228B38F), f64(0x3FC249C02481059D),
                            f64(0xBFC000B405A2836D)};
  double q = kA[6];
  for (int i = 5; i >= 0; --i) q = q * r + kA[i];
  const double p = q * (r * r);
  const double high = e * f64(0x3FE62E42FEFA3800) + row[1];
  const double low = e * f64(0x3D2EF35793C76730) + row[2];
  *out = static_cast<float>((((p + high) + low) + a) + b);
  return 0;
}

template <int Variant>
struct Ln32 {
  using Lane = Mox32f;
  // Continues after the 0 to 2 of Exp32, so the six kernels have different numbers.
  static constexpr int kBlock = 16, kCell = 3 + Variant;
  static constexpr Lane kFill = 0.75f;
  static constexpr bool kTailAlone = false;

  MOX_INLINE static F16 evaluate(F16 x) {
    // x = 2^k m with m in [2/3, 4/3).
    constexpr uint32_t kPivot = 0x3F2AAAAB;
    // Subtracting the pivot makes the exponent step at 2/3 of a power of two. x = 1.5 gives d =
    // 0x00955555, so k = 1 and m = 0.75. Below 2/3 d wraps, and the signed shift gives a negative
    // k.
    const U16 d = patternOf(x) - kPivot;
    const F16 k = convert<Mox32f>(signedOf(d) >> 23);
    const F16 f = fromBits((d & 0x007FFFFFu) + kPivot) - 1.0f;
    F16 q;
    if constexpr (Variant == 0) {
      constexpr uint32_t kC[] = {0xBF000000, 0x3EAAAEE7, 0xBE80061D, 0x3E4AFB81,
                                 0xBE289358, 0x3E2DB86B, 0xBE1B6A22};
      q = horner(f, kC);
    } else if constexpr (Variant == 1) {
      constexpr uint32_t kC[] = {0xBF000000, 0x3EAAAA83, 0xBE7FFF78, 0x3E4CE814, 0xBE2ACEE6,
                                 0x3E0F6B8C, 0xBDF9889E, 0x3E0F335D, 0xBE0402C8};
      q = horner(f, kC);
    } else {
      constexpr uint32_t kC[] = {0xBF000000, 0x3EB4A830, 0xBE89233C};
      q = horner(f, kC);
    }
    const F16 g = f + f * (f * q);
    // The low part of ln 2 joins g first; k times the high part is exact and comes last.
    if constexpr (Variant == 1)
      return (g + k * f32(0x35BFBE8E)) + k * f32(0x3F317200);
    else
      return g + k * f32(0x3F317218);
  }

  // Not a positive normal float.
  MOX_INLINE static F16 special(F16 x) {
    // The addition moves positive normals to 0x01000000 up to 0x7FFFFFFF. +infinity becomes
    // negative, and patterns with the sign set either stay negative or wrap to below 0x00800000,
    // so one signed comparison finds them all.
    return bitCast<Mox32f>(signedOf(patternOf(x) + 0x00800000u) < S16(0x01000000));
  }

  static int settle(const Mox32f* in, Mox32f* out) { return settleLn(in, out); }

 private:
  // c[0] + f (c[1] + f (...)), from the highest coefficient down.
  template <size_t N>
  MOX_INLINE static F16 horner(F16 f, const uint32_t (&c)[N]) {
    F16 q = f32(c[N - 1]);
    for (size_t i = N - 1; i-- > 0;) q = q * f + f32(c[i]);
    return q;
  }
};

}  // namespace

int ownsVecExp_32f_V0(const Mox32f* src, Mox32f* dst, int len) {
  return runVecKernel<Exp32<0>>(src, dst, len);
}
int ownsVecExp_32f_V1(const Mox32f* src, Mox32f* dst, int len) {
  return runVecKernel<Exp32<1>>(src, dst, len);
}
int ownsVecExp_32f_V2(const Mox32f* src, Mox32f* dst, int len) {
  return runVecKernel<Exp32<2>>(src, dst, len);
}
int ownsVecLn_32f_V0(const Mox32f* src, Mox32f* dst, int len) {
  return runVecKernel<Ln32<0>>(src, dst, len);
}
int ownsVecLn_32f_V1(const Mox32f* src, Mox32f* dst, int len) {
  return runVecKernel<Ln32<1>>(src, dst, len);
}
int ownsVecLn_32f_V2(const Mox32f* src, Mox32f* dst, int len) {
  return runVecKernel<Ln32<2>>(src, dst, len);
}

}  // namespace mox
