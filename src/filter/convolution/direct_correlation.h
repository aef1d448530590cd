// Direct cross-correlation of single-precision data: runs of lags as sliding dot products whose
// order of addition is fixed, so that the last bits of every result are defined.
//
// Each run has a sliding operand s, whose index moves with the output j, and an anchored operand a,
// indexed by the term i alone: term i of output j is t(i) = a[i] * s[i + Dir * j]. Every product
// and every sum is rounded to single precision; no fused multiply-add. The kernels read only the
// terms they add and never read the destination.
#pragma once

#include <algorithm>
#include <cstdint>

#include "kernels/loops.h"
#include "kernels/vec.h"
#include "kernels/vec_shuffle.h"

namespace mox {

namespace correlation {

using V8 = Vec<Mox32f, 8>;

// Lanes j .. j + 7 of the sliding operand at term i: s[i + j + l], or s[i - j - l] for Dir -1.
template <int Dir>
MOX_INLINE V8 slideAt(const Mox32f* s, int64_t i, int64_t j) {
  if constexpr (Dir > 0)
    return V8::load(s + i + j);
  else
    return reverse(V8::load(s + i - j - 7));
}

// Output j over n terms in sequential order.
template <int Dir>
MOX_INLINE Mox32f sequential(const Mox32f* s, const Mox32f* a, int n, int64_t j) {
  Mox32f sum = 0;
  for (int i = 0; i < n; ++i) sum += a[i] * s[i + Dir * j];
  return sum;
}

// Outputs j .. j + 8 * Ways - 1 over n terms in paired-quad order: each whole group of four adds
// as (t1 + t3) + (s + (t0 + t2)), the terms left over one by one.
template <int Dir, int Ways>
MOX_INLINE void pairedQuads(const Mox32f* s, const Mox32f* a, int n, int64_t j, Mox32f* dst) {
  V8 sum[Ways];
  unroll<Ways>([&](auto w) { sum[w] = 0.0f; });
  int i = 0;
  for (; i + 3 < n; i += 4) {
    const V8 a0 = a[i], a1 = a[i + 1], a2 = a[i + 2], a3 = a[i + 3];
    unroll<Ways>([&](auto w) {
      const int64_t at = j + 8 * w;
      const V8 t0 = a0 * slideAt<Dir>(s, i, at), t1 = a1 * slideAt<Dir>(s, i + 1, at);
      const V8 t2 = a2 * slideAt<Dir>(s, i + 2, at), t3 = a3 * slideAt<Dir>(s, i + 3, at);
      sum[w] = (t1 + t3) + (sum[w] + (t0 + t2));
    });
  }
  for (; i < n; ++i) {
    const V8 ai = a[i];
    unroll<Ways>([&](auto w) { sum[w] += ai * slideAt<Dir>(s, i, j + 8 * w); });
  }
  unroll<Ways>([&](auto w) { sum[w].store(dst + 8 * w); });
}

// Output j of a shrinking run (len - j terms, sliding index i + j) in four-lane order: term i goes
// to partial sum (i + j) mod 4, the output is (P0 + P1) + (P2 + P3). The partial sums of the terms
// below `from` are given, indexed by i mod 4.
MOX_INLINE Mox32f fourLanes(const Mox32f* s, const Mox32f* a, int len, int64_t j, int from,
                            const Mox32f (&byTerm)[4]) {
  Mox32f p[4];
  for (int q = 0; q < 4; ++q) p[(q + j) % 4] = byTerm[q];
  for (int64_t i = from; i < len - j; ++i) p[(i + j) % 4] += a[i] * s[i + j];
  return (p[0] + p[1]) + (p[2] + p[3]);
}

}  // namespace correlation

// The full region: `count` outputs of `len` terms each, j increasing, with the sliding index
// i + Dir * j. Where dst lies 4 to 12 bytes past a 16-byte boundary, the outputs before it
// (at most count - 1) are sequential; of the m left, all but the last (m - 1) mod 8 + 1 are in
// paired-quad order, the rest sequential.
template <int Dir>
void ownsCrossCorrDirectFull_32f(const Mox32f* s, const Mox32f* a, int len, Mox32f* dst,
                                 int count) {
  using namespace correlation;
  const auto address = reinterpret_cast<uintptr_t>(dst);
  int j = 0;
  if (address % 4 == 0 && address % 16 != 0) {
    const int p = std::min(static_cast<int>(16 - address % 16) / 4, count - 1);
    for (; j < p; ++j) dst[j] = sequential<Dir>(s, a, len, j);
  }
  const int blocked = count - ((count - j - 1) % 8 + 1);
  for (; blocked - j >= 16; j += 16) pairedQuads<Dir, 2>(s, a, len, j, dst + j);
  for (; blocked - j >= 8; j += 8) pairedQuads<Dir, 1>(s, a, len, j, dst + j);
  for (; j < count; ++j) dst[j] = sequential<Dir>(s, a, len, j);
}

// A shrinking run: output j has len - j terms (count <= len), in four-lane order, stored at
// dst[Step * j]. Eight outputs at a time add their common terms in vectors, one per i mod 4.
template <int Step>
void ownsCrossCorrDirectTail_32f(const Mox32f* s, const Mox32f* a, int len, Mox32f* dst,
                                 int count) {
  using namespace correlation;
  int j = 0;
  for (; count - j >= 8; j += 8) {
    const int common = len - j - 7;  // terms of all eight outputs
    V8 acc[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int i = 0;
    for (; i + 3 < common; i += 4)
      unroll<4>([&](auto q) { acc[q] += V8(a[i + q]) * V8::load(s + i + q + j); });
    for (; i < common; ++i) acc[i % 4] += V8(a[i]) * V8::load(s + i + j);
    for (int l = 0; l < 8; ++l) {
      const Mox32f byTerm[4] = {acc[0][l], acc[1][l], acc[2][l], acc[3][l]};
      dst[Step * (j + l)] = fourLanes(s, a, len, j + l, common, byTerm);
    }
  }
  for (; j < count; ++j) dst[Step * j] = fourLanes(s, a, len, j, 0, {0.0f, 0.0f, 0.0f, 0.0f});
}

// The four roles, by the region of lags they serve.
// Falling: pDst[j] = sum over i < len - j of pX[i] * pY[i + j].
inline void ownsCrossCorrDirect_32f_TailPos(const Mox32f* pY, const Mox32f* pX, int len,
                                            Mox32f* pDst, int count) {
  ownsCrossCorrDirectTail_32f<1>(pY, pX, len, pDst, count);
}
// Rising, stored backward: pDstLast[-j] = sum over i < len - j of pX[i + j] * pY[i].
inline void ownsCrossCorrDirect_32f_TailNeg(const Mox32f* pX, const Mox32f* pY, int len,
                                            Mox32f* pDstLast, int count) {
  ownsCrossCorrDirectTail_32f<-1>(pX, pY, len, pDstLast, count);
}
// Full, x not longer than y: pDst[j] = sum over i < len of pX[i] * pY[i + j].
inline void ownsCrossCorrDirect_32f_FullPos(const Mox32f* pY, const Mox32f* pX, int len,
                                            Mox32f* pDst, int count) {
  ownsCrossCorrDirectFull_32f<1>(pY, pX, len, pDst, count);
}
// Full, x the longer: pDst[j] = sum over i < len of pX[i - j] * pY[i].
inline void ownsCrossCorrDirect_32f_FullNeg(const Mox32f* pX, const Mox32f* pY, int len,
                                            Mox32f* pDst, int count) {
  ownsCrossCorrDirectFull_32f<-1>(pX, pY, len, pDst, count);
}

// ---- Double-precision complex ----

namespace correlation {

using V4d = Vec<Mox64f, 4>;

// The terms of outputs j and j + 1 at anchored element i, as (re, im, re, im): the parts of each
// are two rounded products added once. With the anchored element conjugated,
// re = a.re s.re + a.im s.im and im = a.re s.im - a.im s.re; with the sliding one conjugated,
// re = a.re s.re + a.im s.im and im = a.im s.re - a.re s.im.
template <int Dir, bool ConjAnchored>
MOX_INLINE V4d complexTerms(const Mox64fc* s, const Mox64fc& a, int64_t i, int64_t j) {
  const Mox64f* from = reinterpret_cast<const Mox64f*>(s + i + Dir * j - (Dir < 0 ? 1 : 0));
  V4d slid = V4d::load(from);
  if constexpr (Dir < 0) slid = reverse<2>(slid);
  const V4d byRe = V4d(a.re) * slid, byIm = V4d(a.im) * swapPairs(slid);
  const V4d sign = generate<V4d>([](int lane) { return lane % 2 ? -1.0 : 1.0; });
  return ConjAnchored ? byRe + byIm * sign : byRe * sign + byIm;
}

// One term, as complexTerms forms it.
template <bool ConjAnchored>
MOX_INLINE void addTerm(const Mox64fc& slid, const Mox64fc& a, Mox64f& re, Mox64f& im) {
  re += a.re * slid.re + a.im * slid.im;
  im += ConjAnchored ? a.re * slid.im + -(a.im * slid.re) : -(a.re * slid.im) + a.im * slid.re;
}

}  // namespace correlation

// A run of conj(a[i]) * s[i + Dir * j] (ConjAnchored) or a[i] * conj(s[...]), each output a plain
// sum in increasing i: the parts of every term are two rounded products added once, no fused
// multiply-add. Shrink runs give output j len - j terms; the outputs are stored at dst[Step * j].
// Two outputs at a time share the loads of their terms. Shrinking runs of fewer than 3 terms or
// outputs add the products one by one instead.
template <int Dir, bool Shrink, bool ConjAnchored, int Step>
void ownsCrossCorrDirect_64fc(const Mox64fc* s, const Mox64fc* a, int len, Mox64fc* dst,
                              int count) {
  using namespace correlation;
  if (Shrink && (len < 3 || count < 3)) {
    // Short shrinking runs add every product on its own: the real parts in the order re, im of
    // the conjugated element, the imaginary part subtracting first when the sliding one is.
    for (int64_t j = 0; j < count; ++j) {
      Mox64f re = 0, im = 0;
      for (int64_t i = 0; i < len - j; ++i) {
        const Mox64fc x = ConjAnchored ? a[i] : s[i + j], y = ConjAnchored ? s[i + j] : a[i];
        re += x.re * y.re;
        re += x.im * y.im;
        if constexpr (ConjAnchored) {
          im += x.re * y.im;
          im -= x.im * y.re;
        } else {
          im -= x.im * y.re;
          im += x.re * y.im;
        }
      }
      dst[Step * j] = {re, im};
    }
    return;
  }
  int64_t j = 0;
  for (; count - j >= 2; j += 2) {
    const int64_t common = Shrink ? len - j - 1 : len;  // terms of both outputs
    V4d sum = 0.0;
    for (int64_t i = 0; i < common; ++i) sum += complexTerms<Dir, ConjAnchored>(s, a[i], i, j);
    Mox64f re = sum[0], im = sum[1];
    if constexpr (Shrink) addTerm<ConjAnchored>(s[common + j], a[common], re, im);
    dst[Step * j] = {re, im};
    dst[Step * (j + 1)] = {sum[2], sum[3]};
  }
  for (; j < count; ++j) {
    const int64_t n = Shrink ? len - j : len;
    Mox64f re = 0, im = 0;
    for (int64_t i = 0; i < n; ++i) addTerm<ConjAnchored>(s[i + Dir * j], a[i], re, im);
    dst[Step * j] = {re, im};
  }
}

inline void ownsCrossCorrDirect_64fc_TailPos(const Mox64fc* pY, const Mox64fc* pX, int len,
                                             Mox64fc* pDst, int count) {
  ownsCrossCorrDirect_64fc<1, true, true, 1>(pY, pX, len, pDst, count);
}
inline void ownsCrossCorrDirect_64fc_TailNeg(const Mox64fc* pX, const Mox64fc* pY, int len,
                                             Mox64fc* pDstLast, int count) {
  ownsCrossCorrDirect_64fc<1, true, false, -1>(pX, pY, len, pDstLast, count);
}
inline void ownsCrossCorrDirect_64fc_FullPos(const Mox64fc* pY, const Mox64fc* pX, int len,
                                             Mox64fc* pDst, int count) {
  ownsCrossCorrDirect_64fc<1, false, true, 1>(pY, pX, len, pDst, count);
}
inline void ownsCrossCorrDirect_64fc_FullNeg(const Mox64fc* pX, const Mox64fc* pY, int len,
                                             Mox64fc* pDst, int count) {
  ownsCrossCorrDirect_64fc<-1, false, false, 1>(pX, pY, len, pDst, count);
}

}  // namespace mox
