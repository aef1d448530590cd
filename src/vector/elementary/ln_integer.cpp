// Logarithms of integers with a scale factor: threshold ladders from scale factor 0 up, one
// single-precision kernel below it.
#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#include "frame/checks.h"
#include "kernels/loops.h"
#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"
#include "kernels/vec_shuffle.h"
#include "mox/elementary.h"

using namespace mox;

namespace {

// The first zero or negative element decides the warning.
MoxStatus firstSpecial(const auto* src, int len) {
  for (int i = 0; i < len; ++i) {
    if (src[i] == 0) return moxStatusWarnLogOfZero;
    if (src[i] < 0) return moxStatusWarnLogOfNegative;
  }
  return moxStatusOk;
}

// A ladder: the value at x is the sum of the weights of the rungs at or below x.
struct Rung {
  int32_t from, weight;
};

// round(ln x) steps up at 2, and then at the integers ceil(e^(k + 1/2)).
constexpr Rung kLnRungs[] = {
    {2, 1},         {5, 1},         {13, 1},       {34, 1},      {91, 1},       {245, 1},
    {666, 1},       {1809, 1},      {4915, 1},     {13360, 1},   {36316, 1},    {98716, 1},
    {268338, 1},    {729417, 1},    {1982760, 1},  {5389699, 1}, {14650720, 1}, {39824785, 1},
    {108254988, 1}, {294267567, 1}, {799902178, 1}};

// The last x of each level of 2 dB steps: floor(10^((e + 1.5) / 10)) for e = 12, 14, ..., 90.
constexpr int32_t kDecibelRungs[] = {
    22,       35,       56,        89,        141,       223,       354,       562,
    891,      1412,     2238,      3548,      5623,      8912,      14125,     22387,
    35481,    56234,    89125,     141253,    223872,    354813,    562341,    891250,
    1412537,  2238721,  3548133,   5623413,   8912509,   14125375,  22387211,  35481338,
    56234132, 89125093, 141253754, 223872113, 354813389, 562341325, 891250938, 1412537544};

// 10 log10 x as a ladder: exact up to 14, then steps of 2 dB from 12 to 90, then 92 and 93.
int decibels(int64_t x) {
  constexpr int kFirst[] = {0, 0, 3, 5, 6, 7, 8, 9, 9, 10, 10, 10, 11, 11, 11};
  if (x < 15) return kFirst[x];
  const auto rung = std::lower_bound(std::begin(kDecibelRungs), std::end(kDecibelRungs), x);
  if (rung != std::end(kDecibelRungs))
    return 12 + 2 * static_cast<int>(rung - std::begin(kDecibelRungs));
  return x <= 1778279410 ? 92 : 93;
}

// round(ln(x) 2^-s) for 16-bit x and s = 0 to 4: up at the integers ceil(e^((k - 1/2) 2^s)).
// From s = 5 on it is 0.
constexpr Rung kShortLn0[] = {{2, 1},   {5, 1},   {13, 1},   {34, 1},   {91, 1},
                              {245, 1}, {666, 1}, {1809, 1}, {4915, 1}, {13360, 1}};
constexpr Rung kShortLn1[] = {{3, 1}, {21, 1}, {149, 1}, {1097, 1}, {8104, 1}};
constexpr Rung kShortLn2[] = {{8, 1}, {404, 1}, {22027, 1}};
constexpr Rung kShortLn3[] = {{55, 1}};
constexpr Rung kShortLn4[] = {{2981, 1}};

using F8 = Vec<Mox32f, 8>;
using S8 = Vec<Mox32s, 8>;

// How the quotient (m - 1) / (m + 1) is formed: for each lane on its own, or with one division
// shared by lanes i and i + 4, d = 1 / ((m_i + 1)(m_i+4 + 1)), s_i = ((m_i - 1)(m_i+4 + 1)) d.
enum class Quotient { Direct, Shared };

// round(k ln x) in single precision, limited to 2147483520 (the largest float below 2^31), for
// x > 0, and -2^31 elsewhere: x = 2^e m with m in [0.707, 1.414), ln m = 2 atanh((m - 1) / (m + 1))
// as a series. The fraction and the choice of m are taken in the floating-point lanes, which are
// as wide as the register.
template <Quotient Q>
MOX_INLINE S8 scaledLn(S8 x, float k) {
  const F8 f = convert<Mox32f>(x);
  const F8 e0 = convert<Mox32f>((bitCast<Mox32s>(f) - std::bit_cast<int32_t>(0.5f)) >> 23);
  const F8 fractionBits = bitCast<Mox32f>(S8(0x7FFFFF)), one = 1.0f;
  const F8 upper = (f & fractionBits) | one;  // the fraction with exponent 0
  const F8 low = upper < std::bit_cast<float>(0x3FB504F2);
  const F8 m = select(low, upper, upper * 0.5f);
  const F8 e = select(low, e0 - 1.0f, e0);
  F8 s;
  if constexpr (Q == Quotient::Direct) {
    s = (m - 1.0f) / (m + 1.0f);
  } else {
    const F8 partner = shuffle<4, 5, 6, 7, 0, 1, 2, 3>(m + 1.0f);
    s = ((m - 1.0f) * partner) * (1.0f / ((m + 1.0f) * partner));
  }
  const F8 z = s * s;
  const F8 q = (((0.23762456f * z + 0.28525382f) * z + 0.40000597f) * z + 0.66666663f) * z + 2.0f;
  const float kl = k * 0.69314718f;
  const F8 v = clamp(q * (s * k) + e * kl, -2147483520.0f, 2147483520.0f);
  return roundTo<Mox32s>(select(f > 0.0f, v, F8(-0x1p31f)));
}

template <Quotient Q, class Src, class Dst>
void mapLn(const Src* src, Dst* dst, int len, float k) {
  map<8>(
      dst, len, [k](auto x) { return saturate<Dst>(scaledLn<Q>(convert<Mox32s>(x), k)); }, src);
}

// The single-precision kernel over a vector; zero and negative elements give the lowest value. It
// runs in chunks of `chunk` elements; a chunk of 32 or more shares the divisions of its blocks of
// 8, and its last elements divide on their own, as shorter chunks do throughout.
template <class Src, class Dst>
MoxStatus kernelLn(const Src* src, Dst* dst, int len, float k, int chunk = 256) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  const MoxStatus status = firstSpecial(src, len);
  for (int start = 0; start < len; start += chunk) {
    const int count = std::min(chunk, len - start);
    const int shared = count >= 32 ? count - count % 8 : 0;
    mapLn<Quotient::Shared>(src + start, dst + start, shared, k);
    mapLn<Quotient::Direct>(src + start + shared, dst + start + shared, count - shared, k);
  }
  return status;
}

// 2^-scaleFactor for scaleFactor < 0, clamped at -32: beyond it every x > 1 saturates anyway.
float negativeScale(int scaleFactor) { return std::ldexp(1.0f, -std::max(scaleFactor, -32)); }

// The ladder's value at each x > 0, shifted right by `shift`, and the lowest value elsewhere.
template <class Src, class Dst, size_t Count>
MoxStatus climb(const Src* src, Dst* dst, int len, const Rung (&rungs)[Count], int shift) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  const MoxStatus status = firstSpecial(src, len);
  map<8>(
      dst, len,
      [&](auto x) {
        const S8 wide = convert<Mox32s>(x);
        // The rungs rise, and those above every lane are not climbed.
        const Mox32s top = foldLanes(wide, [](auto a, auto b) { return max(a, b); });
        S8 value = 0;
        for (const Rung& rung : rungs) {
          if (rung.from > top) break;
          const S8 reached = wide >= S8(rung.from);
          value = rung.weight == 1 ? value - reached : value + (S8(rung.weight) & reached);
        }
        return saturate<Dst>(select(wide > S8(0), value >> shift, S8(lowestOf<Dst>)));
      },
      src);
  return status;
}

template <class Src, class Dst, class Positive>
MoxStatus eachElement(const Src* src, Dst* dst, int len, Positive positive) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  const MoxStatus status = firstSpecial(src, len);
  for (int i = 0; i < len; ++i) {
    const Src x = src[i];
    dst[i] = x <= 0 ? lowestOf<Dst> : static_cast<Dst>(positive(x));
  }
  return status;
}

template <class Dst>
MoxStatus ln32(const Mox32s* src, Dst* dst, int len, int scaleFactor) {
  if (scaleFactor >= 0) {
    return climb(src, dst, len, kLnRungs, std::min(scaleFactor, 31));
  }
  if (sizeof(Dst) == 2 && scaleFactor < -14) {
    return eachElement(src, dst, len, [=](int64_t x) {
      return x == 1 ? 0 : x == 2 && scaleFactor == -15 ? 22713 : 32767;
    });
  }
  return kernelLn(src, dst, len, negativeScale(scaleFactor));
}

MoxStatus decibels32(const Mox32s* src, Mox32s* dst, int len, int scaleFactor) {
  if (scaleFactor >= 0) {
    // A search of the steps is quicker than a ladder of 50.
    const int shift = std::min(scaleFactor, 31);
    return eachElement(src, dst, len, [=](int64_t x) { return decibels(x) >> shift; });
  }
  return kernelLn(src, dst, len, negativeScale(scaleFactor) * 4.3429446f);
}

MoxStatus ln16(const Mox16s* src, Mox16s* dst, int len, int scaleFactor, int chunk = 256) {
  if (scaleFactor >= 0) {
    // Exactly round(ln(x) 2^-s): no x lies near a tie.
    switch (scaleFactor) {
      case 0: return climb(src, dst, len, kShortLn0, 0);
      case 1: return climb(src, dst, len, kShortLn1, 0);
      case 2: return climb(src, dst, len, kShortLn2, 0);
      case 3: return climb(src, dst, len, kShortLn3, 0);
      case 4: return climb(src, dst, len, kShortLn4, 0);
      default: return climb(src, dst, len, kShortLn4, 31);
    }
  }
  if (scaleFactor >= -13) return kernelLn(src, dst, len, negativeScale(scaleFactor), chunk);
  if (scaleFactor == -14) {
    constexpr int16_t kTable[8] = {0, 0, 11357, 18000, 22713, 26369, 29356, 31882};
    return eachElement(src, dst, len, [=](int x) { return x < 8 ? kTable[x] : 32767; });
  }
  return eachElement(src, dst, len, [=](int x) {
    return x == 1 ? 0 : x == 2 && scaleFactor == -15 ? 22713 : 32767;
  });
}

}  // namespace

MoxStatus MOX_CALL moxsLn_32s_Sfs(const Mox32s* src, Mox32s* dst, int len, int scaleFactor) {
  return ln32(src, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsLn_32s_ISfs(Mox32s* srcDst, int len, int scaleFactor) {
  return ln32(srcDst, srcDst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsLn_32s16s_Sfs(const Mox32s* src, Mox16s* dst, int len, int scaleFactor) {
  return ln32(src, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxs10Log10_32s_Sfs(const Mox32s* src, Mox32s* dst, int len, int scaleFactor) {
  return decibels32(src, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxs10Log10_32s_ISfs(Mox32s* srcDst, int len, int scaleFactor) {
  return decibels32(srcDst, srcDst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsLn_16s_Sfs(const Mox16s* src, Mox16s* dst, int len, int scaleFactor) {
  return ln16(src, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsLn_16s_ISfs(Mox16s* srcDst, int len, int scaleFactor) {
  return ln16(srcDst, srcDst, len, scaleFactor, 128);
}
