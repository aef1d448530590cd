// Linear and power updates: y = alpha y + (1 - alpha) v[n] into one 32-bit cell, with v the
// shifted sample or its shifted square. The accurate paths run the exact integer recursion; the
// fast ones evaluate blocks of eight in float from the first sample, which fixes how they round.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frame/checks.h"
#include "kernels/vec_convert.h"
#include "mox/small_filters.h"

using namespace mox;

namespace {

template <bool Power>
int64_t termOf(Mox16s x, int shift) {
  if constexpr (Power)
    return (int32_t{x} * x) >> shift;
  else
    return x >> shift;
}

// Exact in 64 bits. For |alpha| <= 1 no value is lost: alpha 0 and 1 keep y within the range of
// the cell and the terms, and alpha -1 moves it by at most 2^31 a sample, so y stays below 2^62 and
// a value that comes back into range comes back exact. For |alpha| >= 2 a y beyond 2^33 only grows
// (|alpha y| outweighs |(1 - alpha) v| < 2^31 |alpha|), so it is held at that bound with its sign.
template <bool Power, bool Diverges>
Mox32s exactRecursion(const Mox16s* x, int len, Mox32s cell, int shift, int alpha) {
  constexpr int64_t kBound = int64_t{1} << 33;
  const int64_t b = 1 - alpha;
  int64_t y = cell;
  for (int n = 0; n < len; ++n) {
    y = alpha * y + b * termOf<Power>(x[n], shift);
    if constexpr (Diverges) y = std::clamp(y, -kBound, kBound);
  }
  return static_cast<Mox32s>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));
}

template <bool Power>
Mox32s ownsUpdate_16s32s_I_Accurate(const Mox16s* x, int len, Mox32s cell, int shift, int alpha) {
  return alpha >= -1 && alpha <= 1 ? exactRecursion<Power, false>(x, len, cell, shift, alpha)
                                   : exactRecursion<Power, true>(x, len, cell, shift, alpha);
}

// Upper bound first, so that NaN takes it; 2147483520 is the largest float below 2^31.
Mox32s storeFast(float y) {
  y = y <= 2147483520.0f ? y : 2147483520.0f;
  return roundTo<Mox32s>(std::max(y, -2147483648.0f));
}

// Linear in float: pairs folded into exact integers w = alpha (1 - alpha) u0 + (1 - alpha) u1.
Mox32s ownsUpdateLinear_16s32s_I_Fast(const Mox16s* x, int len, Mox32s cell, int shift, int alpha) {
  const int b = 1 - alpha, ab = alpha * b;
  const float a = static_cast<float>(alpha), a2 = a * a, a4 = a2 * a2, a6 = a4 * a2, a8 = a4 * a4;
  const auto pair = [&](int n) {
    return static_cast<float>(ab * (x[n] >> shift) + b * (x[n + 1] >> shift));
  };
  const auto step = [&](float y, int n) { return y * a + static_cast<float>(b * (x[n] >> shift)); };
  float y = static_cast<float>(cell);
  int n = 0;
  for (; n + 8 <= len; n += 8)
    y = ((y * a8) + (pair(n) * a6 + pair(n + 4) * a2)) + (pair(n + 2) * a4 + pair(n + 6));
  if (len - n >= 4) {
    y = ((y * a4) + pair(n) * a2) + pair(n + 2);
    n += 4;
  }
  if (len - n >= 2) {
    y = (y * a2) + pair(n);
    n += 2;
  }
  if (n < len) y = step(y, n);
  return storeFast(y);
}

// Power in float, with c_k = alpha^k (1 - alpha).
Mox32s ownsUpdatePower_16s32s_I_Fast(const Mox16s* x, int len, Mox32s cell, int shift, int alpha) {
  const float a = static_cast<float>(alpha), a2 = a * a, a4 = a2 * a2, a8 = a4 * a4;
  float c[8];
  c[0] = static_cast<float>(1 - alpha);
  c[1] = a * c[0];
  c[2] = a2 * c[0];
  c[3] = a2 * c[1];
  for (int k = 4; k < 8; ++k) c[k] = a4 * c[k - 4];
  const auto u = [&](int n) { return static_cast<float>(termOf<true>(x[n], shift)); };
  float y = static_cast<float>(cell);
  int n = 0;
  for (; n + 8 <= len; n += 8) {
    float s[4];
    for (int i = 0; i < 4; ++i) s[i] = u(n + i) * c[7 - i] + u(n + i + 4) * c[3 - i];
    y = ((y * a8) + (s[0] + s[2])) + (s[1] + s[3]);
  }
  if (len - n >= 4) {
    y = ((y * a4) + (u(n) * c[3] + u(n + 2) * c[1])) + (u(n + 1) * c[2] + u(n + 3) * c[0]);
    n += 4;
  }
  if (len - n >= 2) {
    y = ((y * a2) + u(n) * c[1]) + u(n + 1) * c[0];
    n += 2;
  }
  if (n < len) y = y * a + u(n) * c[0];
  return storeFast(y);
}

template <bool Power>
MoxStatus update(const Mox16s* src, int len, Mox32s* cell, int shift, Mox16s alpha, MoxHint hint) {
  if (anyNull(src, cell)) return moxStatusNullPointer;
  if (len < 1) return moxStatusBadLength;
  shift = std::clamp(shift, 0, Power ? 31 : 15);
  if (hint == moxHintFast && (Power || (alpha >= -6 && alpha <= 8)))
    *cell = Power ? ownsUpdatePower_16s32s_I_Fast(src, len, *cell, shift, alpha)
                  : ownsUpdateLinear_16s32s_I_Fast(src, len, *cell, shift, alpha);
  else
    *cell = ownsUpdate_16s32s_I_Accurate<Power>(src, len, *cell, shift, alpha);
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsUpdateLinear_16s32s_I(const Mox16s* pSrc, int len, Mox32s* pSrcDst,
                                             int srcShift, Mox16s alpha, MoxHint hint) {
  return update<false>(pSrc, len, pSrcDst, srcShift, alpha, hint);
}
MoxStatus MOX_CALL moxsUpdatePower_16s32s_I(const Mox16s* pSrc, int len, Mox32s* pSrcDst,
                                            int srcShift, Mox16s alpha, MoxHint hint) {
  return update<true>(pSrc, len, pSrcDst, srcShift, alpha, hint);
}
