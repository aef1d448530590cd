/*
 * Computes sines and cosines of float and double arrays in blocks of SIMD lanes. The functions at
 * the end hand runVecKernel a kernel struct, SinCos32 or SinCos64, whose evaluate takes a multiple
 * of pi (of pi/256 in double variant 1) from the argument and then sums a polynomial, with a table
 * in that variant. Larger arguments go to largeArgument32 or largeArgument64, which multiply the
 * mantissa by digits of 2/pi picked by the exponent; double variant 2 leaves them to the scalar
 * sinCosOf. Infinities and NaN are marked by special and get their value and status in settle. The
 * tables are constexpr, so calls share no mutable state.
 */
#include "vector/elementary/sin_cos.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"
#include "vector/elementary/float_bits.h"
#include "vector/elementary/sin_cos_tables.h"
#include "vector/elementary/vec_kernel.h"

namespace mox {
namespace {

using F16 = Vec<Mox32f, 16>;
using U16 = Vec<Mox32u, 16>;
using D8 = Vec<Mox64f, 8>;
using Q8 = Vec<Mox64u, 8>;

// Lane i of the result is get(index[i]).
template <class V, class Index, class Get>
MOX_INLINE V gather(Index index, Get get) {
  // The index is not checked here; callers mask it to the size of their table first, with 0xFF for
  // 256 entries, 0x1FF for 512 and 0x7FF for 2048.
  return generate<V>([&](int lane) { return get(index[lane]); });
}

// The binary digits of 2/pi from position first + 1 to first + 64 after the point, as an integer;
// digits before the point are 0.
constexpr uint64_t twoOverPiDigits(int first) {
  // At most two neighbouring words overlap the wanted window. For first = 10, word 0 is shifted
  // left by 10 and word 1 right by 54, and together they give digits 11 to 74.
  uint64_t digits = 0;
  for (int word = 0; word < 20; ++word) {
    const int end = 64 * word + 64;  // digits of this word: end - 63 .. end
    const int shift = first + 64 - end;
    const uint64_t bits = kTwoOverPiBits[word];
    // Words outside the window are skipped, which also keeps the shift counts below 64, where a
    // shift is still defined.
    if (shift >= 64 || shift <= -64) continue;
    digits |= shift >= 0 ? bits << shift : bits >> -shift;
  }
  return digits;
}

// Row e, for each biased exponent e of the type, of the digits of 2/pi that the exact reductions
// need: floor(2/pi * 2^(e - Bias)) modulo 2^(3 * bits of Word), in three words, most significant
// first.
template <class Word, int Rows, int Bias>
struct TwoOverPiRows {
  // With x = m 2^(e - 150) in single precision, x / (2 pi) is m (2/pi) 2^(e - 152). A row is a
  // 96-bit integer, so the bias must be 152 - 96 = 56; in double precision it is 1077 - 192 = 885.
  // The digits lost to the modulus would add only whole turns.
  static constexpr int kWords = 3;
  Word row[Rows][kWords];
  constexpr TwoOverPiRows() : row() {
    constexpr int kBits = 8 * sizeof(Word);
    for (int e = 0; e < Rows; ++e) {
      for (int w = 0; w < kWords; ++w) {
        // The word ends at digit e - Bias - kBits * (kWords - 1 - w).
        const int last = e - Bias - kBits * (kWords - 1 - w);
        const int first = last - kBits;
        uint64_t digits = 0;
        // A word that ends before the first digit stays 0. One that straddles the point holds
        // digits 1 to last, aligned to its low end; there last is below kBits, so the shift by 64
        // - last stays within 1 to 63.
        if (last > 0) {
          digits = first >= 0 ? twoOverPiDigits(first) >> (64 - kBits)
                              : twoOverPiDigits(0) >> (64 - last);
        }
        row[e][w] = static_cast<Word>(digits);
      }
    }
  }
};

// There is a row for every value of the exponent field, 255 and 2047 included, so lanes with an
// infinity or a NaN still read inside the table; settle handles those elements.
constexpr TwoOverPiRows<Mox32u, 256, 56> kRows32;
constexpr TwoOverPiRows<Mox64u, 2048, 885> kRows64;

// The table of cosines is that of sines a quarter turn on.
template <class T, int Points>
struct CosTable {
  SinCosPoint<T> point[Points];
  constexpr CosTable(const SinCosPoint<T> (&sines)[Points]) : point() {
    // The index wraps round the turn: with 256 points, entry 200 of the cosines is entry 8 of the
    // sines.
    for (int j = 0; j < Points; ++j) point[j] = sines[(j + Points / 4) % Points];
  }
};

constexpr CosTable<Mox32f, 256> kCosTable256(kSinTable256);
constexpr CosTable<Mox64f, 512> kCosTable512(kSinTable512);

// The products of the low 32 bits of each lane.
MOX_INLINE Q8 multiply32(Q8 a, Q8 b) {
  // _mm_mul_epu32 ignores the upper 32 bits of its lanes and returns full 64-bit products, so it
  // serves the half words of fractionOfTurns without overflow.
  const auto half = [](Vec<Mox64u, 2> x, Vec<Mox64u, 2> y) -> Vec<Mox64u, 2> {
    return _mm_mul_epu32(x, y);
  };
  return {{half(a.lo.lo, b.lo.lo), half(a.lo.hi, b.lo.hi)},
          {half(a.hi.lo, b.hi.lo), half(a.hi.hi, b.hi.hi)}};
}

// The two words below the whole turns of m W / 2^(3 n) for n-bit lane words, with W = w0 w1 w2 a
// row of the digits of 2/pi: its first 2n bits of the fraction of x / (2 pi). Products of half
// words fit a word; those below the last word are left out, so the result may fall a few units
// short in its last place, and what passes the top adds whole turns only.
template <class U>
MOX_INLINE std::pair<U, U> fractionOfTurns(U m, U w0, U w1, U w2) {
  using Word = LaneOf<U>;
  // Halves are 16 bits for 32-bit lanes and 32 bits for 64-bit lanes.
  constexpr int kHalf = 4 * sizeof(Word);
  constexpr Word kLow = (Word{1} << kHalf) - 1;
  const auto mul = [](U a, U b) {
    if constexpr (sizeof(Word) == 8)
      return multiply32(a, b);
    else
      return a * b;
  };
  const U mH = m >> kHalf, mL = m & kLow;
  const U w0H = w0 >> kHalf, w0L = w0 & kLow, w1H = w1 >> kHalf, w1L = w1 & kLow;
  const U w2H = w2 >> kHalf, w2L = w2 & kLow;
  // s0 to s3 are the columns of a long multiplication, one half word apart, each taking the carry
  // of the one before. Products with mH are added unsplit: m has 24 or 53 bits, so mH has at most
  // 8 or 21, which leaves room in the word for the sum.
  const U s0 =
      (mul(mL, w1L) & kLow) + mul(mH, w2H) + (mul(mL, w2H) >> kHalf) + (mul(mH, w2L) >> kHalf);
  const U s1 = (s0 >> kHalf) + (mul(mL, w1H) & kLow) + mul(mH, w1L) + (mul(mL, w1L) >> kHalf);
  const U s2 = (s1 >> kHalf) + (mul(mL, w0L) & kLow) + mul(mH, w1H) + (mul(mL, w1H) >> kHalf);
  const U s3 = (s2 >> kHalf) + (mul(mL, w0H) & kLow) + mul(mH, w0L) + (mul(mL, w0L) >> kHalf);
  // The left shift of s3 drops its upper half, and those are the whole turns.
  return {(s3 << kHalf) + (s2 & kLow), (s1 << kHalf) + (s0 & kLow)};
}

// ---- Single precision ------------------------------------------------------------------------

constexpr float kRangeLimit32 = f32(0x461C4000);  // 10000
constexpr float kInversePi32 = f32(0x3EA2F983);
constexpr float kShifter32 = f32(0x4B400000);  // 1.5 * 2^23
constexpr float kHalfPi32 = f32(0x3FC90FDB);

// sin or cos of any finite x from the nearest 256th of a turn, with 64 digits of x / (2 pi).
[[gnu::noinline]] F16 largeArgument32(F16 x, const SinCosPoint<Mox32f>* table) {
  // Only lanes beyond kRangeLimit32 keep this result, so the implicit bit can be added to m
  // without a test for subnormals.
  const U16 w = patternOf(x);
  const U16 e = (w >> 23) & 0xFF, m = (w & 0x7FFFFF) + 0x800000;
  const auto row = [&](int word) {
    return gather<U16>(e, [&](Mox32u i) { return kRows32.row[i][word]; });
  };
  const U16 t0 = row(0), t1 = row(1), t2 = row(2);
  const auto [high, low] = fractionOfTurns(m, t0, t1, t2);

  // The fraction of x / (2 pi) in three parts that carry the sign of x.
  const U16 sign = w & 0x80000000u;
  // The top 23 digits become the mantissa of a number from 1 up to 2. The added 1 is a whole turn
  // and vanishes when the index is masked.
  const F16 y = fromBits((sign ^ 0x3F800000u) | (high >> 9));
  // These are signed 2^-23 and 2^-46. Setting the next 23 and the last 18 digits as their
  // mantissas and subtracting the unit again gives the exact value of those digits.
  const U16 unit2 = sign ^ 0x34000000u, unit3 = sign ^ 0x28800000u;
  const F16 c2 = fromBits(unit2 | ((high & 0x1FF) << 14) | (low >> 18)) - fromBits(unit2);
  const F16 c3 = fromBits(unit3 | ((low & 0x3FFFF) << 5)) - fromBits(unit3);

  constexpr float kIndexShifter = f32(0x47400000);  // 1.5 * 2^15
  // At 1.5 * 2^15 a float has steps of 1/256, so the sum rounds y to a table point and leaves its
  // number in the low bits. A fraction of 0.25 makes y = 1.25, or 320 steps, and 320 & 0xFF = 64;
  // for the negative argument -320 gives 192.
  const F16 h = y + kIndexShifter;
  const U16 j = patternOf(h) & 0xFF;
  const F16 r1 = y - (h - kIndexShifter);
  const F16 s = r1 + c2;
  // Clearing 12 bits leaves sHigh with 12 significant bits. kTwoPiHead has 12 as well, so their
  // product below is exact.
  const F16 sHigh = fromBits(patternOf(s) & 0xFFFFF000u), sLow = s - sHigh;
  // t collects what the rounding of s lost and the last digits, so that r + rTail carries more
  // than single precision into the sum.
  const F16 t = (c2 + (r1 - s)) + c3;

  constexpr float kTwoPiHead = f32(0x40C91000), kTwoPiTail = f32(0xB795777A);
  constexpr float kTwoPi = f32(0x40C90FDB);
  const F16 a = kTwoPiHead * sHigh;
  const F16 mid = (kTwoPiHead * sLow + kTwoPiTail * sHigh) + (kTwoPi * t + kTwoPiTail * sLow);
  const F16 r = a + mid, rTail = (a - r) + mid;

  const auto entry = [&](auto field) {
    return gather<F16>(j, [&](Mox32u i) { return table[i].*field; });
  };
  const F16 e0 = entry(&SinCosPoint<Mox32f>::v0), e1 = entry(&SinCosPoint<Mox32f>::v1);
  const F16 e2 = entry(&SinCosPoint<Mox32f>::v2), e3 = entry(&SinCosPoint<Mox32f>::v3);
  constexpr float kG3 = f32(0xBE2AAAAB), kG5 = f32(0x3C08885C);
  constexpr float kG2 = f32(0xBF000000), kG4 = f32(0x3D2AAA7C);
  const F16 z = r * r;
  // The sum follows sin(A + r) = sin A + r cos A + ..., where v1 + v2 serves as sin A and v0 + v3
  // as cos A. The largest terms go into head, and err1 and err2 recover what their additions
  // rounded off.
  const F16 u = e1 + r * e3, v = e0 * r, head = v + u;
  const F16 err1 = (e1 - u) + r * e3, err2 = (u - head) + v;
  const F16 ps = ((kG5 * z + kG3) * z) * r, pc = (kG4 * z + kG2) * z;
  // d is close to the derivative at A + r, which is why it multiplies both the tail of r and the
  // cubic and higher part of the sine.
  const F16 d = (e0 + e3) - r * e1;
  return head + ((pc * e1 + (rTail * d + e2)) + (ps * d + (err2 + err1)));
}

// Sine: a multiple n of pi is taken from |x|. Cosine: a multiple n - 1/2 from x. The three
// variants share the index n and differ in what follows.
enum class Function { Sin, Cos };

// Kernel for single precision. Sine works on |x| and puts the sign back at the end; cosine uses
// cos x = sin(x + pi/2), which is (-1)^n sin r for r = x - (n - 1/2) pi.
template <Function F, int Variant>
struct SinCos32 {
  using Lane = Mox32f;
  static constexpr int kBlock = 16;
  // Sine takes 6 to 8 and cosine 9 to 11, and SinCos64 continues from 12 to 17, so no two kernels
  // here share a number.
  static constexpr int kCell = (F == Function::Sin ? 6 : 9) + Variant;
  static constexpr Lane kFill = 0;
  static constexpr bool kTailAlone = false;
  static constexpr bool kSin = F == Function::Sin;

  MOX_INLINE static F16 evaluate(F16 x) {
    const F16 a = abs(x);
    // Near 1.5 * 2^23 floats are whole numbers, so this addition rounds to n and leaves its parity
    // in the lowest bit. For sin 4, 4 / pi = 1.27 gives n = 1 and r = 0.858, and the odd n turns
    // sin r = 0.757 into -0.757.
    const F16 shifted = (kSin ? a : x + kHalfPi32) * kInversePi32 + kShifter32;
    const F16 n = shifted - kShifter32;
    // The parity moves to the sign bit, ready to be XORed into a value.
    const U16 odd = patternOf(shifted) << 31;
    const F16 arg = kSin ? a : x, k = kSin ? n : n - 0.5f;
    F16 y;
    if constexpr (Variant == 1) {
      // kPiHigh has 35 significant bits and k, halves included, at most 13 for |x| up to 10000, so
      // the first product is exact.
      constexpr double kPiHigh = f64(0x400921FB54440000), kPiLow = f64(0x3D968C234C4C6629);
      constexpr double kD3 = f64(0xBFC55554BC836587), kD5 = f64(0x3F8110ED3804CA96);
      constexpr double kD7 = f64(0xBF29F6FFEEA73463), kD9 = f64(0x3EC5DBDF0E4C7DEE);
      const auto wide = convert<Mox64f>(arg), kWide = convert<Mox64f>(k);
      auto r = wide - kWide * kPiHigh;
      r = r - kWide * kPiLow;
      const auto z = r * r;
      auto p = kD9 * z + kD7;
      p = p * z + kD5;
      p = p * z + kD3;
      p = p * z;
      y = fromBits(patternOf(convert<Mox32f>(r + r * p)) ^ odd);
    } else {
      // kP1 and kP2 have 8 and 11 significant bits, so their products with a k of up to 13 bits
      // fit the 24 bits of a float. Merging the steps or using fuller constants would lose the
      // digits that cancel when x is near a multiple of pi.
      constexpr float kP1 = f32(0x40490000), kP2 = f32(0x3A7DA000);
      F16 r = arg - k * kP1;
      r = r - k * kP2;
      if constexpr (Variant == 0) {
        constexpr float kP3 = f32(0x34222000), kP4 = f32(0x2CB4611A);
        constexpr float kC3 = f32(0xBE2AAAA6), kC5 = f32(0x3C08876A);
        constexpr float kC7 = f32(0xB94FB7FF), kC9 = f32(0x362EDEF8);
        r = r - k * kP3;
        r = r - k * kP4;
        const F16 z = r * r;
        // The sign can be flipped before the polynomial because p depends only on z = r * r, while
        // r is a factor of the whole result.
        r = fromBits(patternOf(r) ^ odd);
        F16 p = kC9 * z + kC7;
        p = p * z + kC5;
        p = p * z + kC3;
        p = p * z;
        y = p * r + r;
      } else {
        // The linear coefficient kA1 is about 0.99989 and not 1: the fit spreads its error over
        // the range, so even tiny arguments are off by about 1.1e-4 of their size.
        constexpr float kQ3 = f32(0x34222169), kA1 = f32(0x3F7FF87C);
        constexpr float kA3 = f32(0xBE29E710), kA5 = f32(0x3BF84524);
        r = r - k * kQ3;
        const F16 z = r * r;
        r = fromBits(patternOf(r) ^ odd);
        F16 t = kA5 * z + kA3;
        t = z * t;
        y = r * t + r * kA1;
      }
    }
    if constexpr (kSin) y = fromBits(patternOf(y) ^ (patternOf(x) & 0x80000000u));
    // The negated comparison is also true for NaN, which a > kRangeLimit32 would miss.
    const F16 outOfRange = ~(a <= kRangeLimit32);
    if (any(outOfRange)) {
      // The whole block is computed, but only the marked lanes are taken. largeArgument32 receives
      // x with its sign and returns a signed result, so this must follow the sign flip above.
      y = select(outOfRange, largeArgument32(x, kSin ? kSinTable256 : kCosTable256.point), y);
    }
    return y;
  }

  // The masked complement is zero only if all exponent bits are set, that is, for infinities and
  // NaN.
  MOX_INLINE static F16 special(F16 x) {
    return fromBits(~patternOf(x) & 0x7F800000u) == F16(0.0f);
  }

  // Finite elements return 0 with *out untouched, so the value from evaluate stands. The input is
  // read before anything is written, so in and out may be the same address.
  static int settle(const Mox32f* in, Mox32f* out) {
    const uint32_t bits = std::bit_cast<uint32_t>(*in);
    if ((bits & 0x7F800000u) != 0x7F800000u) return 0;
    if ((bits & 0x7FFFFFFFu) == 0x7F800000u) {
      *out = std::bit_cast<float>(0xFFC00000u);  // x * 0
      return moxVecErrDomain;
    }
    *out = std::bit_cast<float>(bits | 0x00400000u);  // x * x
    return 0;
  }
};

// ---- Double precision -------------------------------------------------------------------------

// A multiple k of 2 pi / 512 and what is left, as a head and a tail.
struct Reduced64 {
  Q8 k;
  D8 r, rTail;
};

// Exact for every finite v, with 192 digits of v / (2 pi) of which 128 are kept.
[[gnu::noinline]] Reduced64 largeArgument64(D8 v) {
  const Q8 b = patternOf(v);
  // The implicit bit is added to zeros and subnormals too, where it is wrong; the tiny selection
  // at the end replaces those lanes.
  const Q8 e = (b >> 52) & 0x7FF, m = (b & 0x000FFFFFFFFFFFFFu) + (Mox64u{1} << 52);
  const auto row = [&](int word) {
    return gather<Q8>(e, [&](Mox64u i) { return kRows64.row[i][word]; });
  };
  const Q8 w0 = row(0), w1 = row(1), w2 = row(2);
  const auto [high, low] = fractionOfTurns(m, w0, w1, w2);

  const Q8 sign = b & 0x8000000000000000u;
  // The 128 digits are split as 52, 52 and 24, with units 1, 2^-52 and 2^-104, in the manner of
  // largeArgument32.
  const D8 a = fromBits((sign ^ 0x3FF0000000000000u) | (high >> 12));
  const Q8 unit2 = sign ^ 0x3CB0000000000000u, unit3 = sign ^ 0x3970000000000000u;
  const D8 f2 = fromBits(unit2 | ((high & 0xFFF) << 40) | (low >> 24)) - fromBits(unit2);
  const D8 f3 = fromBits(unit3 | ((low & 0xFFFFFF) << 28)) - fromBits(unit3);

  constexpr double kIndexShifter = f64(0x42A8000000000000);  // 1.5 * 2^43
  const D8 h = kIndexShifter + a;
  // Doubles near 1.5 * 2^43 are 1/512 apart, so the low 9 bits of h are the table index and the
  // leading 1 of a, 512 steps, drops out.
  Q8 k = patternOf(h) & 0x1FF;
  const D8 f1 = a - (h - kIndexShifter);
  const D8 f = f1 + f2;
  const D8 fTail = (f2 + (f1 - f)) + f3;
  // fHigh keeps 26 significant bits and kTwoPiHead has 27, which makes their product exact in 53.
  const D8 fHigh = fromBits(patternOf(f) & 0xFFFFFFFFF8000000u), fLow = f - fHigh;

  constexpr double kTwoPiHead = f64(0x401921FB54000000), kTwoPiTail = f64(0x3E310B4611A62633);
  constexpr double kTwoPi = f64(0x401921FB54442D18);
  const D8 p = kTwoPiHead * fHigh;
  const D8 q = (kTwoPiHead * fLow + kTwoPiTail * fHigh) + (kTwoPi * fTail + kTwoPiTail * fLow);
  D8 r = p + q, rTail = (p - r) + q;

  // Zeros, subnormals and all below 2^-20 stay as they are.
  const D8 tiny = abs(v) <= f64(0x3EB0000000000000);
  r = select(tiny, v, r);
  rTail = select(tiny, D8(0.0), rTail);
  k = k & ~patternOf(tiny);
  return {k, r, rTail};
}

// sin or cos of 2 pi k / 512 + r + rTail.
MOX_INLINE D8 evaluateTable(const Reduced64& x, const SinCosPoint<Mox64f>* table) {
  const auto entry = [&](auto field) {
    return gather<D8>(x.k, [&](Mox64u i) { return table[i].*field; });
  };
  // The fields have other roles here than in the single-precision table: t0 + t1 serves as the
  // cosine at the point, t2 as the sine and t3 as its tail.
  const D8 t0 = entry(&SinCosPoint<Mox64f>::v0), t1 = entry(&SinCosPoint<Mox64f>::v1);
  const D8 t2 = entry(&SinCosPoint<Mox64f>::v2), t3 = entry(&SinCosPoint<Mox64f>::v3);
  constexpr double kS3 = f64(0xBFC5555555554448), kS5 = f64(0x3F81110FABB3551C);
  constexpr double kQ2 = f64(0xBFE0000000000000), kQ4 = f64(0x3FA5555555554CCF);
  constexpr double kQ6 = f64(0xBF56C16AB163B2D7);
  const D8 r = x.r;
  const D8 u = r * t1, w = t0 * r;
  const D8 s1 = t2 + u, head = w + s1;
  // err gathers the rounding errors of s1 and head. It joins the small terms first, and head is
  // added last so that only the final addition rounds at full size.
  const D8 err = ((s1 - head) + w) + ((t2 - s1) + u);
  const D8 z = r * r;
  const D8 ps = ((kS5 * z + kS3) * z) * r, d = t0 + t1;
  const D8 pc = ((kQ6 * z + kQ4) * z + kQ2) * z;
  const D8 t = pc * t2 + (ps * d + err);
  const D8 tail = x.rTail * (d - r * t2) + t3;
  return head + (t + tail);
}

constexpr double kShifter64 = f64(0x4338000000000000);  // 1.5 * 2^52

// c[0] + z (c[1] + z (...)), from the highest coefficient down.
template <class V, size_t N>
MOX_INLINE V horner(V z, const uint64_t (&c)[N]) {
  // N must be at least 2, since the two highest coefficients start the sum. The loop then runs
  // from N - 3 down to 0, and not at all for N = 2.
  V p = f64(c[N - 1]) * z + f64(c[N - 2]);
  for (size_t i = N - 2; i-- > 0;) p = p * z + f64(c[i]);
  return p;
}

// ---- The scalar routine of variant 2 ------------------------------------------------------

// Bits 25 (i - 1) + 1 to 25 i of 4/pi, the first of weight 1, times 2^200: U(1) + U(2) + ... is
// (4/pi) 2^200.
struct FourOverPiChunks {
  double u[56];
  constexpr FourOverPiChunks() : u() {
    // The digits of 4/pi are those of 2/pi with twice the weight, so the same table serves. Entry
    // 0 and those from 50 on stay 0.
    for (int i = 1; i <= 49; ++i) {
      double scale = 1;  // 2^(201 - 25 i)
      // Only one of the two loops runs: i = 1 doubles 176 times, i = 9 halves 24 times.
      for (int k = 0; k < 201 - 25 * i; ++k) scale *= 2;
      for (int k = 0; k < 25 * i - 201; ++k) scale *= 0.5;
      u[i] = static_cast<double>(twoOverPiDigits(25 * (i - 1)) >> 39) * scale;
    }
  }
};

constexpr FourOverPiChunks kFourOverPi;

// sin x, or cos x, for any double: x less a multiple of pi/4 as a head r and a tail c with a count
// q of quarter turns, then a table of 64 points and two Taylor polynomials.
int sinCosOf(const Mox64f* in, Mox64f* out, bool cosine) {
  const double x = *in;
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  const int e = static_cast<int>(bits >> 52 & 0x7FF);
  if (e == 2047) {
    if ((bits & ~0x8000000000000000u) == 0x7FF0000000000000u) {
      *out = f64(0xFFF8000000000000);  // x * 0
      return moxVecErrDomain;
    }
    *out = f64(bits | 0x0008000000000000u);  // x * x
    return 0;
  }
  const double X = std::fabs(x), S = std::signbit(x) ? -1.0 : 1.0;
  double r, c;
  uint32_t q;
  // Here |x| < 2^30. The count m of eighth turns is raised to an even kk, so the rest lies within
  // pi/4 of 0. For x = 4, m = 5, kk = 6 and q = 3, and 4 - 6 pi/4 = -0.712.
  if (e <= 1052) {
    const double y = X * f64(0x3FF45F306DC9C883);  // 4 / pi
    const auto m = static_cast<int64_t>(y);
    const double kk = static_cast<double>(m + (m & 1));
    // Multiplying by ~0u negates modulo 2^32, which is enough because the index is later taken
    // modulo 64.
    q = static_cast<uint32_t>((m + 1) / 2) * (S < 0 ? ~0u : 1u);
    double high, low;
    // Below 2^23 kk has at most 24 bits, and parts of pi/4 with 27 and 28 bits give exact
    // products. From there to 2^30 kk grows to 31 bits, so the other branch uses shorter parts, of
    // 20 or 21 bits, and one more of them.
    if (e < 1046) {
      constexpr double kA1 = f64(0x3FE921FB54000000), kA2 = f64(0x3E010B4612000000);
      constexpr double kA3 = f64(0xBC2676733C000000), kA4 = f64(0x3A61701B839A2520);
      const double p1 = kk * kA1, p2 = kk * kA2, p3 = kk * kA3;
      const double t1 = X - p1, t2 = t1 - p2, e2 = (t1 - t2) - p2;
      const double t3 = t2 - p3, e3 = (t2 - t3) - p3;
      high = t3;
      low = (e2 + e3) - kk * kA4;
    } else {
      constexpr double kB1 = f64(0x3FE921FA00000000), kB2 = f64(0x3EA5444300000000);
      constexpr double kB3 = f64(0xBD373DCA00000000), kB4 = f64(0xBBF3B39A00000000);
      constexpr double kB5 = f64(0x3A845C06E0E68948);
      const double p1 = kk * kB1, p2 = kk * kB2, p3 = kk * kB3, p4 = kk * kB4;
      const double t1 = X - p1, t2 = t1 - p2, e2 = (t1 - t2) - p2;
      const double t3 = t2 - p3, e3 = (t2 - t3) - p3, g = e2 + e3;
      const double t4 = g + t3, e4 = g + (t3 - t4);
      const double t5 = t4 - p4, e5 = (t4 - t5) - p4;
      high = t5;
      low = (e4 + e5) - kk * kB5;
    }
    const double a = S * high, b = low * S;
    r = b + a;
    c = (a - r) + b;
  } else {
    // X (4/pi) from the chunks that can change its fraction, summed with their errors.
    const double* U = kFourOverPi.u;
    // xs is |x| 2^-200, which cancels the 2^200 in the chunks and keeps the products from
    // overflowing.
    const double xs = f64((bits & 0x800FFFFFFFFFFFFFu & ~0x8000000000000000u) |
                          static_cast<uint64_t>(e - 200) << 52);
    // xh has 26 bits and xl at most 27, so each product with a 25-bit chunk is exact.
    const double xh = f64(std::bit_cast<uint64_t>(xs) & ~uint64_t{0x7FFFFFF}), xl = xs - xh;
    // Products with earlier chunks are multiples of 16, and xh * U[iota] is a multiple of 64. In
    // units of pi/4 a turn is 8, so they are whole turns and can be left out. The largest finite
    // exponent, 2046, gives iota = 39, so U[iota + 8] is still a filled entry.
    const int iota = (e - 1053) / 25;
    const double p0 = xl * U[iota], p1 = xh * U[iota + 1];
    const double s1 = p0 + p1, e1 = (p0 - s1) + p1, P = s1 + e1;
    // kappa falls from 37 to 13 over the 25 exponents that share one iota.
    const int kappa = 1090 + 25 * iota - e;
    const double pi = f64(std::bit_cast<uint64_t>(P) & ~((uint64_t{1} << kappa) - 1));
    const double u = s1 - pi, f0 = xl * U[iota + 1], v = f0 + u, ev = (u - v) + f0;
    const double E = e1 + ev;
    const double f1 = xh * U[iota + 2], w = f1 + v, ew = (v - w) + f1, E2 = E + ew;
    const double f2 = xh * U[iota + 3], f3 = xl * U[iota + 2];
    const double Z = f2 + (f3 + (E2 + w));
    const int eZ = static_cast<int>(std::bit_cast<uint64_t>(Z) >> 52 & 0x7FF);
    const int fractionBits = std::clamp(1075 - eZ, 0, 52);
    const uint64_t zBits = std::bit_cast<uint64_t>(Z) & ~((uint64_t{1} << fractionBits) - 1);
    const double Zi = f64(zBits);
    const auto nZ = static_cast<uint32_t>(static_cast<uint64_t>(Zi));
    // As in the first branch, an odd count moves up to the next even one: nZ = 5 gives q = 3, and
    // rho takes the extra unit from the fraction.
    const double rho = nZ & 1;
    q = ((nZ + 1) / 2) * (S < 0 ? ~0u : 1u);
    const double w1 = w - Zi, w2 = E2 + w1;
    double F = E2 + (w1 - w2);
    const double w3 = w2 - rho;
    double sum = w3;
    // Each step adds to sum and keeps the rounding error in F. This relies on the terms coming in
    // falling order of size, so the calls below must not be reordered.
    const auto add = [&](double term) {
      const double next = term + sum;
      F = F + ((sum - next) + term);
      sum = next;
    };
    const double sm3 = w3 + f3;
    F = F + ((w3 - sm3) + f3);
    sum = sm3;
    add(f2);
    add(xl * U[iota + 3]);
    add(xh * U[iota + 4]);
    add(xl * U[iota + 4]);
    add(xh * U[iota + 5]);
    add(xl * U[iota + 5] + xh * U[iota + 6]);
    add(xl * U[iota + 6] + xh * U[iota + 7]);
    const double f10 = xl * U[iota + 7] + xh * U[iota + 8];
    constexpr double kSplitter = f64(0x4198000000000000);  // 1.5 * 2^26
    // The splitter rounds Y to about 26 bits, so that Yh times kHead, which has 23, is exact; the
    // next line moves the rest into F.
    const double Y = f10 + sum, Yh = (Y + Y * kSplitter) - Y * kSplitter;
    F = F + ((sum - Yh) + f10);
    constexpr double kHead = f64(0x3FE921FB40000000), kTail = f64(0x3E64442D18469899);
    const double a = Yh * kHead, b = F * kHead + (F + Yh) * kTail, R = b + a;
    r = S * R;
    c = (b + (a - R)) * S;
  }
  // sin(a + s + c) with a = pi index / 32.
  const double t = r * f64(0x40245F306DC9C883) + kShifter64, jj = t - kShifter64;
  const uint32_t index =
      (16 * q + static_cast<uint32_t>(std::bit_cast<uint64_t>(t)) + (cosine ? 16 : 0)) % 64;
  const SinCosPoint<Mox64f>& g = kSinCosTable64[index];
  constexpr double kJ1 = f64(0x3FB921FB54400000), kJ2 = f64(0x3D90B4611A600000);
  constexpr double kJ3 = f64(0x3B63198A2E037073);
  const double s = (r - jj * kJ1) - jj * kJ2, s2 = s - jj * kJ3, z = s * s, D = g.v0 + g.v3;
  constexpr double kK3 = f64(0xBFC5555555555555), kK5 = f64(0x3F81111111111111);
  constexpr double kK7 = f64(0xBF2A01A01A01A01A), kK9 = f64(0x3EC71DE3A556C734);
  constexpr double kM2 = f64(0xBFE0000000000000), kM4 = f64(0x3FA5555555555555);
  constexpr double kM6 = f64(0xBF56C16C16C16C17), kM8 = f64(0x3EFA01A01A01A01A);
  const double ps = (((((kK9 * z + kK7) * z + kK5) * z + kK3) * z) * s) * D;
  const double pc = (((kM8 * z + kM6) * z + kM4) * z + kM2) * z;
  const double d = s * g.v3, lin = g.v0 * s + (d + g.v1), b7 = d + g.v1;
  const double x6 = (((ps + pc * g.v1) + d) + g.v0 * s) + b7;
  const double tail = ((x6 - b7) + lin) - lin;
  // The last part of pi/32 and the tail c are too small for the polynomials and enter only through
  // the derivative.
  const double correction = ((s2 - s) + c) * (D - s * g.v1);
  *out = ((tail + correction) + g.v2) + g.v1;
  return 0;
}

// ---- The kernels ----------------------------------------------------------------------------

template <Function F, int Variant>
struct SinCos64 {
  using Lane = Mox64f;
  static constexpr bool kSin = F == Function::Sin;
  static constexpr int kBlock = !kSin && Variant == 2 ? 16 : 8;
  static constexpr int kCell = (kSin ? 12 : 15) + Variant;
  static constexpr Lane kFill = 0;
  // In variant 1 one large element sends its whole block through the exact reduction.
  static constexpr bool kTailAlone = Variant == 1;
  using V = Vec<Mox64f, kBlock>;

  MOX_INLINE static V evaluate(V x) {
    const V a = abs(x);
    const auto sign = patternOf(x) & 0x8000000000000000u;
    if constexpr (Variant == 1) {
      // From 2^16 up, m times sigma1 would need 54 bits.
      const D8 special = ~(a < 65536.0);
      const D8 arg = kSin ? a : x;
      Reduced64 reduced;
      // One element out of range, or a NaN, switches all eight lanes to the exact reduction, which
      // is valid for the small ones too.
      if (any(special)) {
        reduced = largeArgument64(arg);
      } else {
        constexpr double kScale = f64(0x40545F306DC9C883);  // 256 / pi
        constexpr double kSigma1 = f64(0x3F8921FB54400000), kSigma2 = f64(0x3D60B4611A600000);
        constexpr double kSigma3 = f64(0x3B33198A2E037073);
        const D8 t = arg * kScale + kShifter64;
        const D8 m = t - kShifter64;
        const D8 p1 = m * kSigma1, p2 = m * kSigma2, p3 = m * kSigma3;
        const D8 a1 = arg - p1, r = a1 - p2;
        // The tail holds the rounding error of r together with the last part of the multiple;
        // evaluateTable needs both for its accuracy.
        reduced = {patternOf(t) & 0x1FF, r, ((a1 - r) - p2) - p3};
      }
      const D8 y = evaluateTable(reduced, kSin ? kSinTable512 : kCosTable512.point);
      return kSin ? fromBits(patternOf(y) ^ sign) : y;
    } else {
      // Sine: |x| less n pi. Cosine: x less (n - 1/2) pi, n from x + pi/2.
      constexpr double kInversePi = f64(0x3FD45F306DC9C883);
      const V t = (kSin ? a : x + f64(0x3FF921FB54442D18)) * kInversePi + kShifter64;
      const V n = kSin ? t - kShifter64 : (t - kShifter64) - 0.5;
      const auto parity = patternOf(t) << 63;
      V r = kSin ? a : x;
      // The leading parts of pi have 23 and 21 significant bits, so their products with n are
      // exact within the range that outOfRange allows.
      r = r - n * f64(0x400921FB40000000);
      r = r - n * f64(0x3E84442D00000000);
      if constexpr (Variant == 0) {
        r = r - n * f64(0x3D08469880000000);
        r = r - n * f64(0x3B88CC51701B839A);
      } else {
        r = r - n * f64(0x3D08469898CC5170);
      }
      const V z = r * r;
      if constexpr (kSin) r = fromBits(patternOf(r) ^ parity);
      V p;
      if constexpr (Variant == 2) {
        constexpr uint64_t kD[] = {0xBFC55554AD3EAF0E, 0x3F8110EA968A0185, 0xBF29F67D9395D587,
                                   0x3EC5D4567512BBD5};
        p = horner(z, kD);
      } else if constexpr (kSin) {
        constexpr uint64_t kC[] = {0xBFC55555555554A8, 0x3F8111111110A573, 0xBF2A01A019A659DD,
                                   0x3EC71DE3806ADD1A, 0xBE5AE6355AAA4A53, 0x3DE60E6BEE01D83E,
                                   0xBD69F1517E9F65F0};
        p = horner(z, kC);
      } else {
        constexpr uint64_t kE[] = {0xBFC55555555554A7, 0x3F8111111110A4A8, 0xBF2A01A019A5B86D,
                                   0x3EC71DE38030FEA0, 0xBE5AE63546002231, 0x3DE60E6857A2F220,
                                   0xBD69F0D60811AAC8};
        p = horner(z, kE);
      }
      V y = ((p * z) * r) + r;
      // Sine already took the parity through r and now gets the sign of x; cosine gets its parity
      // here.
      y = fromBits(patternOf(y) ^ (kSin ? sign : parity));
      if constexpr (Variant == 0) {
        if (const V beyond = outOfRange(x); any(beyond)) {
          // Variant 0 has blocks of 8, so V and D8 are the same type here. Lanes with infinities
          // or NaN get a value as well, which settle replaces.
          D8 large = evaluateTable(largeArgument64(kSin ? a : x),
                                   kSin ? kSinTable512 : kCosTable512.point);
          if constexpr (kSin) large = fromBits(patternOf(large) ^ sign);
          y = select(beyond, large, y);
        }
      }
      return y;
    }
  }

  // Beyond the ordinary range of variants 0 and 2, or NaN.
  MOX_INLINE static V outOfRange(V x) {
    // Both tests are negated so that NaN counts as outside. The cosine tests x + pi/2, the value
    // its n is computed from.
    if constexpr (kSin)
      return ~(abs(x) <= 0x1p24);
    else
      return ~(abs(x + f64(0x3FF921FB54442D18)) <= 0x1p23);
  }

  MOX_INLINE static V special(V x) {
    // Variant 2 must mark all it cannot reduce, not just infinities and NaN, since its evaluate
    // has no path for large lanes.
    if constexpr (Variant == 2) return outOfRange(x);
    return fromBits(~patternOf(x) & 0x7FF0000000000000u) == V(0.0);
  }

  static int settle(const Mox64f* in, Mox64f* out) {
    // sinCosOf writes a result for every element it gets, unlike the code below, which leaves
    // finite ones as evaluate made them.
    if constexpr (Variant == 2) return sinCosOf(in, out, !kSin);
    const uint64_t bits = std::bit_cast<uint64_t>(*in);
    constexpr uint64_t kExponent = 0x7FF0000000000000u;
    if ((bits & kExponent) != kExponent) return 0;
    if ((bits & ~0x8000000000000000u) == kExponent) {
      *out = std::bit_cast<double>(0xFFF8000000000000u);  // x * 0
      return moxVecErrDomain;
    }
    *out = std::bit_cast<double>(bits | 0x0008000000000000u);  // x * x
    return 0;
  }
};

}  // namespace

int ownsVecSin_32f_V0(const Mox32f* src, Mox32f* dst, int len) {
  return runVecKernel<SinCos32<Function::Sin, 0>>(src, dst, len);
}
int ownsVecSin_32f_V1(const Mox32f* src, Mox32f* dst, int len) {
  return runVecKernel<SinCos32<Function::Sin, 1>>(src, dst, len);
}
int ownsVecSin_32f_V2(const Mox32f* src, Mox32f* dst, int len) {
  return runVecKernel<SinCos32<Function::Sin, 2>>(src, dst, len);
}
int ownsVecCos_32f_V0(const Mox32f* src, Mox32f* dst, int len) {
  return runVecKernel<SinCos32<Function::Cos, 0>>(src, dst, len);
}
int ownsVecCos_32f_V1(const Mox32f* src, Mox32f* dst, int len) {
  return runVecKernel<SinCos32<Function::Cos, 1>>(src, dst, len);
}
int ownsVecCos_32f_V2(const Mox32f* src, Mox32f* dst, int len) {
  return runVecKernel<SinCos32<Function::Cos, 2>>(src, dst, len);
}
int ownsVecSin_64f_V1(const Mox64f* src, Mox64f* dst, int len) {
  return runVecKernel<SinCos64<Function::Sin, 1>>(src, dst, len);
}
int ownsVecCos_64f_V1(const Mox64f* src, Mox64f* dst, int len) {
  return runVecKernel<SinCos64<Function::Cos, 1>>(src, dst, len);
}
int ownsVecSin_64f_V0(const Mox64f* src, Mox64f* dst, int len) {
  return runVecKernel<SinCos64<Function::Sin, 0>>(src, dst, len);
}
int ownsVecCos_64f_V0(const Mox64f* src, Mox64f* dst, int len) {
  return runVecKernel<SinCos64<Function::Cos, 0>>(src, dst, len);
}
int ownsVecSin_64f_V2(const Mox64f* src, Mox64f* dst, int len) {
  return runVecKernel<SinCos64<Function::Sin, 2>>(src, dst, len);
}
int ownsVecCos_64f_V2(const Mox64f* src, Mox64f* dst, int len) {
  return runVecKernel<SinCos64<Function::Cos, 2>>(src, dst, len);
}
// Direct access to the routine that settle uses in variant 2, so a single element computed here
// agrees with the large elements of the array functions.
int ownsVecSinSpecial_64f_V2(const Mox64f* srcElem, Mox64f* dstElem) {
  return sinCosOf(srcElem, dstElem, false);
}
int ownsVecCosSpecial_64f_V2(const Mox64f* srcElem, Mox64f* dstElem) {
  return sinCosOf(srcElem, dstElem, true);
}

}  // namespace mox
