// Biased convolution: dst[n] = sum of src1[k] * src2[n - k], each product rounded and added in
// single precision, with a grouping of the additions that belongs to each shape.
//
// A grouping is written once as a function of p(k), the product of tap k, and evaluated either
// for one output (p(k) a float) or for four or eight consecutive outputs at once (p(k) a Vec).
#pragma once

#include <cstdint>

#include "kernels/vec.h"

namespace mox::biased {

template <class V>
MOX_INLINE V loadAt(const Mox32f* from) {
  if constexpr (std::is_same_v<V, Mox32f>)
    return *from;
  else
    return V::load(from);
}

// Products of the outputs n .. n + lanes - 1 with tap k: src1[k] * src2[n - k .. ].
template <class V>
struct Products {
  const Mox32f* taps;
  const Mox32f* src2;
  int64_t n;
  MOX_INLINE V operator()(int k) const { return V(taps[k]) * loadAt<V>(src2 + (n - k)); }
};

// Applies `grouping` to the outputs first .. first + count - 1: eight, then four at a time, then
// one by one. Every output must have all the taps that the grouping takes.
template <class Grouping>
MOX_INLINE void forOutputs(const Mox32f* taps, const Mox32f* src2, Mox32f* dst, int64_t first,
                           int64_t count, Grouping grouping) {
  using V8 = Vec<Mox32f, 8>;
  using V4 = Vec<Mox32f, 4>;
  int64_t n = first;
  const int64_t end = first + count;
  for (; end - n >= 8; n += 8) grouping(Products<V8>{taps, src2, n}).store(dst + n);
  for (; end - n >= 4; n += 4) grouping(Products<V4>{taps, src2, n}).store(dst + n);
  for (int64_t rest = end - n; rest > 0; --rest, ++n)
    dst[n] = grouping(Products<Mox32f>{taps, src2, n});
}

// ((L0 + L4) + (L2 + L6)) + ((L1 + L5) + (L3 + L7)).
MOX_INLINE Mox32f fold(const Mox32f* lanes) {
  return ((lanes[0] + lanes[4]) + (lanes[2] + lanes[6])) +
         ((lanes[1] + lanes[5]) + (lanes[3] + lanes[7]));
}

// B_m = (p(4m) + p(4m + 1)) + (p(4m + 2) + p(4m + 3)).
template <class P>
MOX_INLINE auto quad(const P& p, int m) {
  return (p(4 * m) + p(4 * m + 1)) + (p(4 * m + 2) + p(4 * m + 3));
}

// (S0 + S1) + (S2 + S3), S_j the running sum of p(j), p(j + 4), .. over the taps 0 .. last; a
// partial sum without taps is left out.
template <class P>
MOX_INLINE auto fourSums(const P& p, int last) {
  using V = decltype(p(0));
  V s[4];
  for (int j = 0; j < 4 && j <= last; ++j) {
    s[j] = p(j);
    for (int k = j + 4; k <= last; k += 4) s[j] += p(k);
  }
  if (last == 0) return s[0];
  if (last == 1) return s[0] + s[1];
  if (last == 2) return (s[0] + s[1]) + s[2];
  return (s[0] + s[1]) + (s[2] + s[3]);
}

// B_0 + (B_1 + (.. + (B_(M-1) + R))) for output n = 4M + s over its taps 0 .. n.
inline Mox32f quadChain(const Products<Mox32f>& p, int n) {
  const int m = n / 4, s = n % 4;
  Mox32f sum = s == 0   ? p(4 * m)
               : s == 1 ? p(4 * m) + p(4 * m + 1)
               : s == 2 ? (p(4 * m) + p(4 * m + 1)) + p(4 * m + 2)
                        : quad(p, m);
  for (int b = m - 1; b >= 0; --b) sum = quad(p, b) + sum;
  return sum;
}

// ---- The general kernel: every output has all len1 terms ----

// Lane sums of the tail dot products over q_i = p(len1 - 1 - i). `head` products q_0 .. q_(P-1)
// start lane 0; runs of `run` (8 or 16) products fill the lanes, the second eight of a run of 16
// into lanes `second` (the same lanes, or a second set added lane by lane at the end).
inline Mox32f tailDot(const Products<Mox32f>& p, int len1, int head, int run, bool secondSet) {
  const auto q = [&](int i) { return p(len1 - 1 - i); };
  Mox32f a[8] = {}, b[8] = {};
  for (int i = 0; i < head; ++i) a[0] += q(i);
  const int end = len1 - (len1 - head) % run;
  for (int r = head; r < end; r += run)
    for (int i = 0; i < 8; ++i) {
      a[i] += q(r + i);
      if (run == 16) (secondSet ? b[i] : a[i]) += q(r + 8 + i);
    }
  if (secondSet)
    for (int i = 0; i < 8; ++i) a[i] = a[i] + b[i];
  Mox32f sum = fold(a);
  for (int i = end; i < len1; ++i) sum += q(i);
  return sum;
}

inline Mox32f runningDown(const Products<Mox32f>& p, int len1) {
  Mox32f sum = 0;
  for (int k = len1 - 1; k >= 0; --k) sum += p(k);
  return sum;
}

// Taps before the first element of x on a `bytes` boundary, for the product of q_0 at element
// `at` of x, with x taken to lie at a 64-byte boundary wherever it lies.
inline int tapsToBoundary(int64_t at, int bytes) {
  const auto h = static_cast<int>((at * 4 % bytes + bytes) % bytes);
  return h == 0 ? 0 : (bytes - h) / 4;
}

// `origin` is the index of src2's element in the second operand x, whose start the tails of one
// and two outputs take to lie at a 64-byte boundary.
inline void ownsConvBiased_32f(const Mox32f* src1, int len1, const Mox32f* src2, Mox32f* dst,
                               int dstLen, int64_t origin = 0) {
  const auto fixed = [&](auto grouping) { forOutputs(src1, src2, dst, 0, dstLen, grouping); };
  if (dstLen % 4 == 0) {
    switch (len1) {
      case 5: return fixed([](const auto& p) { return ((p(0) + p(4)) + p(1)) + (p(2) + p(3)); });
      case 7:
        return fixed(
            [](const auto& p) { return (p(0) + p(1)) + ((p(4) + p(5)) + (p(3) + (p(2) + p(6)))); });
      case 11:
        return fixed([](const auto& p) {
          return ((p(3) + p(5)) + (p(7) + p(8))) +
                 ((p(4) + (p(6) + p(10))) + ((p(0) + p(9)) + (p(1) + p(2))));
        });
      case 17:
        return fixed([](const auto& p) {
          return (p(1) + ((p(5) + p(7)) + (p(6) + p(8)))) +
                 (((p(0) + p(2)) + (p(3) + p(4))) +
                  (((p(9) + p(11)) + (p(10) + p(12))) + ((p(13) + p(15)) + (p(14) + p(16)))));
        });
      default: break;
    }
  }
  const int r = len1 % 4;
  const int t = dstLen % 4 == 0 && len1 % 4 == 0 ? 4 : dstLen % 4;
  const int u = dstLen - t;
  forOutputs(src1, src2, dst, 0, u, [&](const auto& p) {
    using V = decltype(p(0));
    V s[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < len1 - r; i += 4)
      for (int j = 0; j < 4; ++j) s[j] += p(len1 - 1 - i - j);
    V sum = (s[0] + s[1]) + (s[2] + s[3]);
    for (int k = r - 1; k >= 0; --k) sum += p(k);
    return sum;
  });
  for (int n = u; n < dstLen; ++n) {
    const Products<Mox32f> p{src1, src2, n};
    int head = -1, run = 8;
    bool secondSet = false;
    if (t == 4) {
      head = len1 < 8 ? -1 : 0;
    } else if (t == 3) {
      head = len1 < 16 ? -1 : 0;
      run = 16;
    } else {
      // Both outputs of t = 2 take the boundary of the second one's first element.
      const int64_t first = origin + (t == 2 ? u + 2 - len1 : u + 1 - len1);
      head = len1 < 16 ? -1 : tapsToBoundary(first, t == 2 ? 64 : 32);
      if (head >= 0 && len1 < head + 16) head = -1;
      run = 16;
      secondSet = n == u;
    }
    // Running sums take q_0 upward, which is p from the top tap down.
    dst[n] = head < 0 ? runningDown(p, len1) : tailDot(p, len1, head, run, secondSet);
  }
}

// ---- The shape kernels ----

inline void ownsConvBiased_32f_4_45_41_4(const Mox32f* src1, const Mox32f* src2, Mox32f* dst) {
  forOutputs(src1, src2, dst, 0, 41, [](const auto& p) { return (p(0) + p(1)) + (p(2) + p(3)); });
}

inline void ownsConvBiased_32f_11_50_40_10(const Mox32f* src1, const Mox32f* src2, Mox32f* dst) {
  forOutputs(src1, src2, dst, 0, 40, [](const auto& p) {
    return (p(1) + p(2)) +
           (p(0) + (((p(3) + p(4)) + (p(5) + p(6))) + ((p(7) + p(8)) + (p(9) + p(10)))));
  });
}

inline void ownsConvBiased_32f_16_56_40_16(const Mox32f* src1, const Mox32f* src2, Mox32f* dst) {
  forOutputs(src1, src2, dst, 0, 40,
             [](const auto& p) { return ((quad(p, 0) + quad(p, 3)) + quad(p, 2)) + quad(p, 1); });
}

// The 31-tap shapes (31, 70, 40, 30) and (31, 110, 80, 30).
inline void ownsConvBiased_32f_31(const Mox32f* src1, const Mox32f* src2, Mox32f* dst, int count) {
  forOutputs(src1, src2, dst, 0, count, [](const auto& p) { return fourSums(p, 30); });
}

// Equal lengths, bias 0: output n has the taps 0 .. n. Eight outputs n0 .. n0 + 7 at a time: each
// lane forms its own top blocks, which the lanes do not share (outputs n0 .. n0 + 3 the block
// n0 / 4 up to their last tap, the others also block n0 / 4 + 1), and then all eight add the
// blocks below n0 / 4 from the highest down; the last four outputs one by one.
inline void ownsConvBiasedEqual_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst, int len) {
  using V8 = Vec<Mox32f, 8>;
  int n0 = 0;
  for (; len - n0 >= 8; n0 += 8) {
    const int below = n0 / 4;  // the blocks every lane has in full
    Mox32f top[8];
    for (int i = 0; i < 8; ++i) {
      const Products<Mox32f> p{src1, src2, n0 + i};
      const int s = i % 4, m = below + i / 4;
      Mox32f sum = s == 0   ? p(4 * m)
                   : s == 1 ? p(4 * m) + p(4 * m + 1)
                   : s == 2 ? (p(4 * m) + p(4 * m + 1)) + p(4 * m + 2)
                            : quad(p, m);
      if (i >= 4) sum = quad(p, below) + sum;
      top[i] = sum;
    }
    V8 sum = V8::load(top);
    const Products<V8> p{src1, src2, n0};
    for (int b = below - 1; b >= 0; --b) sum = quad(p, b) + sum;
    sum.store(dst + n0);
  }
  for (int n = n0; n < len; ++n) dst[n] = quadChain({src1, src2, n}, n);
}

// (60, 60, 60, 0) and the four-sum form of (40, 40, 40, 0).
inline void ownsConvBiasedSum4_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst, int len) {
  for (int n = 0; n < len; ++n) dst[n] = fourSums(Products<Mox32f>{src1, src2, n}, n);
}

}  // namespace mox::biased
