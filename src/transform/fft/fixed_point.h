// The fixed-point road of the 16-bit FFT (orders 1 to 3): Q14 factors, integer butterflies and the
// narrowing to 16 bits, whose ties round upward. The DFT and the DCT narrow their single point
// through ownsScale_32s16s_Sfs too.
//
// Values are held in Int, a 32-bit integer whose sums wrap as the road defines them, or a 64-bit
// one where a road would leave the 32-bit range (the real inverse of order 3).
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

#include <array>
#include <cmath>

#include "frame/core.h"
#include "kernels/folded_trig.h"
#include "mox/types.h"
#include "transform/fft/bit_reverse.h"

namespace mox {

// sin(2 pi j / 1024) in Q14, to the nearest, j < 256.
inline constexpr std::array<Mox16s, 256> kQ14Sines = [] {
  std::array<Mox16s, 256> sines{};
  for (int j = 0; j < 256; ++j)
    sines[j] =
        static_cast<Mox16s>(foldedSin(6.283185307179586476925286766559L * j / 1024) * 16384 + 0.5L);
  return sines;
}();

// The Q14 quarter-wave sine table of an order, N/4 + 1 values.
inline Mox16s* ownsFFTInitSinTable_16s(int order, Mox8u* at) {
  auto* table = reinterpret_cast<Mox16s*>(moxAlignPtr(at, kBlockAlignment));
  const int quarter = (1 << order) / 4;
  for (int k = 0; k < quarter; ++k) table[k] = kQ14Sines[k << (10 - order)];
  table[quarter] = 16384;
  return table;
}

// The swap-pair list of a bits-bit reversal; returns the first 64-byte boundary behind it.
inline Mox8u* ownsFFTInitSwapPairs(int bits, Mox32s* dst) {
  if (bits < 2) return reinterpret_cast<Mox8u*>(dst);
  const int n = 1 << (bits - 2);
  int front = 0, back = n - 1;
  for (int i = 1; i < n; ++i) {
    int reversed = 0;
    for (int b = 0; b < bits - 2; ++b) reversed |= (i >> b & 1) << (bits - 3 - b);
    if (i < reversed) {
      dst[front++] = 4 * i;
      dst[front++] = 4 * reversed;
    } else if (i == reversed) {
      dst[back--] = 4 * i;
    }
  }
  dst[front] = 0;
  dst[n] = 0;
  return moxAlignPtr(reinterpret_cast<Mox8u*>(dst + n + 1), kBlockAlignment);
}

// N Q14 entries (cos, sin, -sin, cos) of 2 pi k / N, from the sine table of sineOrder.
inline Mox8u* ownsFFTInitTwiddles_16s(int order, const Mox16s* sines, int sineOrder, Mox16s* dst) {
  const int n = 1 << order, quarter = n / 4, stride = sineOrder - order;
  // Entry k holds (c_k, s_k, -s_k, c_k); the later quarters come from the earlier entries.
  auto set = [&](int k, int c, int s) {
    dst[4 * k] = static_cast<Mox16s>(c), dst[4 * k + 1] = static_cast<Mox16s>(s);
    dst[4 * k + 2] = static_cast<Mox16s>(-s), dst[4 * k + 3] = static_cast<Mox16s>(c);
  };
  for (int k = 0; k < n; ++k) {
    if (n <= 2)
      set(k, k == 0 ? 16384 : -16384, 0);
    else if (k < quarter)
      set(k, sines[(quarter - k) << stride], sines[k << stride]);
    else if (k < 2 * quarter)
      set(k, -dst[4 * (k - quarter) + 1], dst[4 * (k - quarter)]);
    else
      set(k, -dst[4 * (k - 2 * quarter)], -dst[4 * (k - 2 * quarter) + 1]);
  }
  return moxAlignPtr(reinterpret_cast<Mox8u*>(dst + 4 * n), kBlockAlignment);
}

// src[n] * 2^-sf to the nearest, ties upward, saturated to 16 bits: exact for every sf, with a
// count above 31 acting as 31.
template <class Int>
void ownsScale_32s16s_Sfs(const Int* src, Mox16s* dst, int len, int64_t sf) {
  for (int n = 0; n < len; ++n) {
    int64_t y = src[n];
    if (sf > 0) {
      const int count = static_cast<int>(std::min<int64_t>(sf, 31));
      y = (y + (int64_t{1} << (count - 1))) >> count;
    } else if (sf < 0 && y != 0) {
      y = -sf > 20 ? (y > 0 ? INT32_MAX : INT32_MIN) : y * (int64_t{1} << -sf);
    }
    dst[n] = static_cast<Mox16s>(std::clamp<int64_t>(y, -32768, 32767));
  }
}

// Wrapping sums for 32-bit values, plain ones for 64-bit values.
template <class Int>
constexpr Int wrapped(int64_t value) {
  if constexpr (sizeof(Int) == 4)
    return static_cast<Int>(static_cast<uint32_t>(value));
  else
    return static_cast<Int>(value);
}

template <class Int>
struct FixedComplex {
  Int re, im;

  friend constexpr FixedComplex operator+(FixedComplex a, FixedComplex b) {
    return {wrapped<Int>(int64_t{a.re} + b.re), wrapped<Int>(int64_t{a.im} + b.im)};
  }
  friend constexpr FixedComplex operator-(FixedComplex a, FixedComplex b) {
    return {wrapped<Int>(int64_t{a.re} - b.re), wrapped<Int>(int64_t{a.im} - b.im)};
  }
};

// (p w1 + q w2) / 16384 from the 16-bit halves of p and q: the lowest bit of each lower half is
// dropped; `rounding` is 0 (truncating) or 4096.
template <class Int>
constexpr Int pairProduct(Int p, Int q, int w1, int w2, int rounding = 0) {
  const int64_t ph = int64_t{p} >> 16, qh = int64_t{q} >> 16;
  const int64_t pl = int64_t{p} & 0xFFFF, ql = int64_t{q} & 0xFFFF;
  const Int high = wrapped<Int>(4 * wrapped<Int>(ph * w1 + qh * w2));
  const Int low = static_cast<Int>(
      wrapped<Int>(wrapped<Int>((pl >> 1) * w1 + (ql >> 1) * w2) + int64_t{rounding}) >> 13);
  return wrapped<Int>(int64_t{high} + low);
}

// z exp(-i theta) by a Q14 entry (cos, sin, -sin, cos).
template <class Int>
constexpr FixedComplex<Int> rotated(FixedComplex<Int> z, const Mox16s* entry, int rounding = 0) {
  return {pairProduct(z.re, z.im, entry[0], entry[1], rounding),
          pairProduct(z.re, z.im, entry[2], entry[3], rounding)};
}

constexpr int kHalfSqrt2Q14 = 11585;

// The unnormalised DFT of n points in place, left in bit-reversed order. A negative direction
// gives the inverse. `table` holds n Q14 entries.
template <class Int>
void ownsFFTFixKernel_C(FixedComplex<Int>* x, int n, int direction, const Mox16s* table) {
  using Z = FixedComplex<Int>;
  auto timesI = [](Z z) { return Z{wrapped<Int>(-int64_t{z.im}), z.re}; };
  if (n <= 2) {
    const Z a = x[0], b = x[1];
    x[0] = a + b;
    x[1] = a - b;
    return;
  }
  if (direction < 0)
    for (int k = 1; k < n / 2; ++k) std::swap(x[k], x[n - k]);
  int length = n;
  for (; length >= 4; length /= 4) {
    const int q = length / 4, stride = n / length;
    for (int j = 0; j < q; ++j) {
      for (int b = 0; b < n; b += length) {
        Z& a0 = x[b + j];
        Z& a1 = x[b + j + q];
        Z& a2 = x[b + j + 2 * q];
        Z& a3 = x[b + j + 3 * q];
        const Z A = a0, B = a1, C = a2, D = a3;
        const Z t0 = (A + C) + (B + D), t2 = (A + C) - (B + D);
        const Z t1 = (A - C) - timesI(B - D), t3 = (A - C) + timesI(B - D);
        a0 = t0;
        if (j == 0) {
          a1 = t2, a2 = t1, a3 = t3;
        } else if (8 * j == length) {
          constexpr int c = kHalfSqrt2Q14;
          const Z u = (A - C) + (B - D), v = (A - C) - (B - D);
          a1 = {t2.im, wrapped<Int>(-int64_t{t2.re})};
          a2 = {pairProduct(u.im, v.re, c, c), pairProduct(u.re, v.im, -c, c)};
          a3 = {pairProduct(u.im, v.re, c, -c), pairProduct(u.re, v.im, -c, -c)};
        } else {
          a1 = rotated(t2, table + 4 * (2 * j * stride));
          a2 = rotated(t1, table + 4 * (j * stride));
          a3 = rotated(t3, table + 4 * (3 * j * stride));
        }
      }
    }
  }
  if (length == 2)
    for (int m = 0; m < n; m += 2) {
      const Z a = x[m], b = x[m + 1];
      x[m] = a + b;
      x[m + 1] = a - b;
    }
}

// The bit reversal of 2^bits values in place, driven by the swap-pair list of those bits.
template <class Value>
void ownsFFTFixBitReverse(Value* x, int bits, const Mox32s* swapPairs) {
  bitReverseByList(x, size_t{1} << bits, swapPairs);
}

// Real split of m complex values in place: x[k] becomes X[k] for 0 < k < m; x[0] is the caller's.
template <class Int>
void ownsFFTFixSplit_R(FixedComplex<Int>* x, int m, const Mox16s* table) {
  using Z = FixedComplex<Int>;
  if (m == 1) return;
  auto conj = [](Z z) { return Z{z.re, wrapped<Int>(-int64_t{z.im})}; };
  for (int k = 1; k < m - k; ++k) {
    const Z p = x[k], q = x[m - k];
    const Z s = {static_cast<Int>((p + q).re >> 1), static_cast<Int>((p + q).im >> 1)};
    const Z d = {static_cast<Int>((p - q).re >> 1), static_cast<Int>((p - q).im >> 1)};
    const Z e = {s.re, d.im}, t = {wrapped<Int>(-int64_t{s.im}), d.re};
    const Z w = rotated(t, table + 4 * k);
    x[k] = e - w;
    x[m - k] = conj(e + w);
  }
  x[m / 2] = conj(x[m / 2]);
}

// Real unsplit of m complex values in place: x[k] becomes 2 Z[(m - k) mod m] for 0 < k < m.
template <class Int>
void ownsFFTFixUnsplit_R(FixedComplex<Int>* x, int m, const Mox16s* table) {
  using Z = FixedComplex<Int>;
  if (m == 1) return;
  const int n = 2 * m;
  auto conj = [](Z z) { return Z{z.re, wrapped<Int>(-int64_t{z.im})}; };
  for (int k = 1; k < m - k; ++k) {
    const Z p = x[k], q = x[m - k];
    const Z s = p + q, d = p - q;
    const Z e = {s.re, d.im}, t = {wrapped<Int>(-int64_t{s.im}), d.re};
    const Z w = rotated(t, table + 4 * (n - k), 4096);
    x[m - k] = e + w;
    x[k] = conj(e - w);
  }
  const Z middle = x[m / 2];
  x[m / 2] = {wrapped<Int>(int64_t{middle.re} * 2), wrapped<Int>(-(int64_t{middle.im} * 2))};
}

// floor(x 23170 / 32768), the extra 1/sqrt(2) of 1/sqrt(N) at odd orders.
template <class Int>
void ownsFFTFixMulHalfSqrt2(Int* data, int count) {
  for (int n = 0; n < count; ++n) data[n] = static_cast<Int>((int64_t{data[n]} * 23170) >> 15);
}

}  // namespace mox
