// e^x of integers, times 2^-scaleFactor: rounded half up for 16s and 32s; 64s has rules of its own.
#include <algorithm>
#include <cmath>

#include "frame/checks.h"
#include "kernels/element.h"
#include "mox/elementary.h"

using namespace mox;

namespace {

// e^x 2^-s in double precision; where e^x or 2^-s leaves the range, as e^(x - s ln 2).
double scaledExp(double x, int s) {
  const double power = std::exp(x), factor = std::ldexp(1.0, -std::clamp(s, -2000, 2000));
  if (std::isfinite(power) && power != 0 && std::isfinite(factor) && factor != 0)
    return power * factor;
  return std::exp(x - s * 0.69314718055994531);
}

// The result for x: 0 below a window of x, saturated above it, and a short table within, since
// only a few dozen exponents give anything else.
template <class T>
MoxStatus roundedExp(const T* src, T* dst, int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  constexpr double kHighest = highestOf<T>;
  const auto result = [=](int64_t x) -> T {
    const double v = scaledExp(static_cast<double>(x), scaleFactor);
    return v < kHighest ? static_cast<T>(std::floor(v + 0.5)) : highestOf<T>;
  };
  const double shift = scaleFactor * 0.69314718055994531;
  const int64_t low = std::max<double>(lowestOf<T>, std::floor(shift - 0.7) - 2);
  const int64_t high = std::min<double>(highestOf<T>, std::ceil(std::log(kHighest) + shift) + 2);
  T table[64];
  const int64_t width = std::clamp<int64_t>(high - low + 1, 0, 64);
  for (int64_t i = 0; i < width; ++i) table[i] = result(low + i);
  const T below = result(lowestOf<T>), above = result(highestOf<T>);
  for (int i = 0; i < len; ++i) {
    const int64_t x = src[i];
    dst[i] = x < low ? below : x >= low + width ? above : table[x - low];
  }
  return moxStatusOk;
}

// round(e^x) for x = 0 .. 43, and the largest value for 44.
constexpr Mox64s kExpTable[45] = {
    1,
    3,
    7,
    20,
    55,
    148,
    403,
    1097,
    2981,
    8103,
    22026,
    59874,
    162755,
    442413,
    1202604,
    3269017,
    8886111,
    24154953,
    65659969,
    178482301,
    485165195,
    1318815734,
    3584912846,
    9744803446,
    26489122130,
    72004899337,
    195729609429,
    532048240602,
    1446257064291,
    3931334297144,
    10686474581524,
    29048849665247,
    78962960182681,
    214643579785916,
    583461742527455,
    1586013452313431,
    4311231547115195,
    11719142372802611,
    31855931757113756,
    86593400423993747,
    235385266837019985,
    639843493530054949,
    1739274941520501047,
    4727839468229346561,
    highestOf<Mox64s>,
};

// Scale factors -1, 0 and 1 read the table, rounding once more at +-1; all others truncate.
Mox64s exp64(Mox64s x, int s) {
  constexpr Mox64s kHighest = highestOf<Mox64s>;
  if (s == 0) return x > 44 ? kHighest : x < 0 ? 0 : kExpTable[x];
  if (s == 1) {
    if (x > 44) return kHighest;
    if (x == 44) return 6425800057179654138;
    return x < 0 ? 0 : (kExpTable[x] + 1) >> 1;
  }
  if (s == -1) {
    if (x > 42) return kHighest;
    if (x < 0) return x == -1 ? 1 : 0;
    return 2 * kExpTable[x];
  }
  const double v = scaledExp(static_cast<double>(x), s);
  return v >= 0x1p63 ? kHighest : static_cast<Mox64s>(v);
}

MoxStatus exp64(const Mox64s* src, Mox64s* dst, int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  for (int i = 0; i < len; ++i) dst[i] = exp64(src[i], scaleFactor);
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsExp_16s_Sfs(const Mox16s* src, Mox16s* dst, int len, int scaleFactor) {
  return roundedExp(src, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsExp_16s_ISfs(Mox16s* srcDst, int len, int scaleFactor) {
  return roundedExp(srcDst, srcDst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsExp_32s_Sfs(const Mox32s* src, Mox32s* dst, int len, int scaleFactor) {
  return roundedExp(src, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsExp_32s_ISfs(Mox32s* srcDst, int len, int scaleFactor) {
  return roundedExp(srcDst, srcDst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsExp_64s_Sfs(const Mox64s* src, Mox64s* dst, int len, int scaleFactor) {
  return exp64(src, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsExp_64s_ISfs(Mox64s* srcDst, int len, int scaleFactor) {
  return exp64(srcDst, srcDst, len, scaleFactor);
}
