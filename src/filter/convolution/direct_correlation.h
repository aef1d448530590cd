// Direct cross-correlation: runs of lags as sliding dot products whose order of addition is fixed,
// so that the last bits of every result are defined.
//
// Each run has a sliding operand s, whose index moves with the output j, and an anchored operand a,
// indexed by the term i alone: term i of output j is t(i) = a[i] * s[i + Dir * j]. Every product
// and every sum is rounded to single precision; no fused multiply-add. The kernels read only the
// terms they add and never read the destination.
#pragma once

#include <algorithm>
#include <cstdint>

#include "filter/convolution/paired_sums.h"
#include "kernels/complex.h"
#include "kernels/loops.h"
#include "kernels/vec.h"
#include "kernels/vec_shuffle.h"

namespace mox {

// Where a kernel's groupings take its sliding operand and its destination to lie: byte positions,
// of which only the place inside a 16-byte block counts. The exports give the positions that
// their arrays have when they start at a 64-byte boundary, so that no result depends on where the
// caller's arrays lie. Left out, they are those of the kernel's own arrays at a 64-byte boundary:
// the lowest element read of the sliding operand and the lowest output. No kernel reads an address
// to choose a grouping.
struct Where {
  bool given = false;
  uintptr_t slide = 0, dst = 0;

  // The positions of a call with `count` outputs, given or by default. Dir -1 slides backward, so
  // the operand's lowest element read lies count - 1 below the pointer; Step -1 stores backward
  // from the highest output.
  template <int Dir, int Step, class S, class D>
  Where orBoundary(int count) const {
    if (given) return *this;
    const auto below = [&](size_t size) { return static_cast<uintptr_t>(count - 1) * size; };
    return {true, Dir < 0 ? below(sizeof(S)) : 0, Step < 0 ? below(sizeof(D)) : 0};
  }
};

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
// i + Dir * j. Where dst lies (by `where`) 4 to 12 bytes past a 16-byte boundary, the outputs
// before it (at most count - 1) are sequential; of the m left, all but the last (m - 1) mod 8 + 1
// are in paired-quad order, the rest sequential. Out of line, as is the shrinking run: inlined
// together into their caller, their loops ran 3% slower.
template <int Dir>
[[gnu::noinline]] void ownsCrossCorrDirectFull_32f(const Mox32f* s, const Mox32f* a, int len,
                                                   Mox32f* dst, int count, Where where) {
  using namespace correlation;
  const uintptr_t address = where.orBoundary<Dir, 1, Mox32f, Mox32f>(count).dst;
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
[[gnu::noinline]] void ownsCrossCorrDirectTail_32f(const Mox32f* s, const Mox32f* a, int len,
                                                   Mox32f* dst, int count, Where) {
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
                                            Mox32f* pDst, int count, Where where = {}) {
  ownsCrossCorrDirectTail_32f<1>(pY, pX, len, pDst, count, where);
}
// Rising, stored backward: pDstLast[-j] = sum over i < len - j of pX[i + j] * pY[i].
inline void ownsCrossCorrDirect_32f_TailNeg(const Mox32f* pX, const Mox32f* pY, int len,
                                            Mox32f* pDstLast, int count, Where where = {}) {
  ownsCrossCorrDirectTail_32f<-1>(pX, pY, len, pDstLast, count, where);
}
// Full, x not longer than y: pDst[j] = sum over i < len of pX[i] * pY[i + j].
inline void ownsCrossCorrDirect_32f_FullPos(const Mox32f* pY, const Mox32f* pX, int len,
                                            Mox32f* pDst, int count, Where where = {}) {
  ownsCrossCorrDirectFull_32f<1>(pY, pX, len, pDst, count, where);
}
// Full, x the longer: pDst[j] = sum over i < len of pX[i - j] * pY[i].
inline void ownsCrossCorrDirect_32f_FullNeg(const Mox32f* pX, const Mox32f* pY, int len,
                                            Mox32f* pDst, int count, Where where = {}) {
  ownsCrossCorrDirectFull_32f<-1>(pX, pY, len, pDst, count, where);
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

// A short shrinking run, each output on its own in double precision, rounded once: every product
// is added by itself, the real part in the order re, im of the conjugated element, the imaginary
// part subtracting first when the sliding one is conjugated.
template <bool ConjAnchored, int Step, class T>
void shortTail(const T* s, const T* a, int len, T* dst, int count) {
  for (int64_t j = 0; j < count; ++j) {
    Mox64f re = 0, im = 0;
    for (int64_t i = 0; i < len - j; ++i) {
      const T x = ConjAnchored ? a[i] : s[i + j], y = ConjAnchored ? s[i + j] : a[i];
      re += Mox64f{x.re} * y.re;
      re += Mox64f{x.im} * y.im;
      if constexpr (ConjAnchored) {
        im += Mox64f{x.re} * y.im;
        im -= Mox64f{x.im} * y.re;
      } else {
        im -= Mox64f{x.im} * y.re;
        im += Mox64f{x.re} * y.im;
      }
    }
    dst[Step * j] = {static_cast<PartOf<T>>(re), static_cast<PartOf<T>>(im)};
  }
}

}  // namespace correlation

// A run of conj(a[i]) * s[i + Dir * j] (ConjAnchored) or a[i] * conj(s[...]), each output a plain
// sum in increasing i: the parts of every term are two rounded products added once, no fused
// multiply-add. Shrink runs give output j len - j terms; the outputs are stored at dst[Step * j].
// Two outputs at a time share the loads of their terms. Shrinking runs of fewer than 3 terms or
// outputs add the products one by one instead.
template <int Dir, bool Shrink, bool ConjAnchored, int Step>
void ownsCrossCorrDirect_64fc(const Mox64fc* s, const Mox64fc* a, int len, Mox64fc* dst, int count,
                              Where) {
  using namespace correlation;
  if (Shrink && (len < 3 || count < 3)) return shortTail<ConjAnchored, Step>(s, a, len, dst, count);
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
                                             Mox64fc* pDst, int count, Where where = {}) {
  ownsCrossCorrDirect_64fc<1, true, true, 1>(pY, pX, len, pDst, count, where);
}
inline void ownsCrossCorrDirect_64fc_TailNeg(const Mox64fc* pX, const Mox64fc* pY, int len,
                                             Mox64fc* pDstLast, int count, Where where = {}) {
  ownsCrossCorrDirect_64fc<1, true, false, -1>(pX, pY, len, pDstLast, count, where);
}
inline void ownsCrossCorrDirect_64fc_FullPos(const Mox64fc* pY, const Mox64fc* pX, int len,
                                             Mox64fc* pDst, int count, Where where = {}) {
  ownsCrossCorrDirect_64fc<1, false, true, 1>(pY, pX, len, pDst, count, where);
}
inline void ownsCrossCorrDirect_64fc_FullNeg(const Mox64fc* pX, const Mox64fc* pY, int len,
                                             Mox64fc* pDst, int count, Where where = {}) {
  ownsCrossCorrDirect_64fc<-1, false, false, 1>(pX, pY, len, pDst, count, where);
}

// ---- Single-precision complex ----

namespace correlation {

using V8c = Complex<V8>;

// Eight sliding elements s[i + Dir * (j + l)], split into parts.
template <int Dir>
MOX_INLINE V8c slide8(const Mox32fc* s, int64_t i, int64_t j) {
  using V16 = Vec<Mox32f, 16>;
  if constexpr (Dir > 0) return deinterleave(V16::load(reinterpret_cast<const Mox32f*>(s + i + j)));
  const V8c z = deinterleave(V16::load(reinterpret_cast<const Mox32f*>(s + i - j - 7)));
  return {reverse(z.re), reverse(z.im)};
}

// The term of anchored a and sliding z split by the anchored element: r holds the two products
// with its real part, m those with its imaginary part, and the term is r + m. ConjAnchored: the
// term is conj(a) * z, else conj(z) * a.
template <bool ConjAnchored, class V>
MOX_INLINE void splitTerm(const Mox32fc& a, const Complex<V>& z, Complex<V>& r, Complex<V>& m) {
  if constexpr (ConjAnchored) {
    r = {a.re * z.re, a.re * z.im};
    m = {a.im * z.im, -(a.im * z.re)};
  } else {
    r = {z.re * a.re, -(z.im * a.re)};
    m = {z.im * a.im, z.re * a.im};
  }
}

template <bool ConjAnchored, class V>
MOX_INLINE Complex<V> term(const Mox32fc& a, const Complex<V>& z) {
  Complex<V> r, m;
  splitTerm<ConjAnchored>(a, z, r, m);
  return r + m;
}

// How a full output adds each pair of terms: Aligned s = ((R1 + I0) + I1) + (s + R0), else
// s = s + (((R0 + R1) + I0) + I1); an odd last term as s = (s + R) + I.
template <bool ConjAnchored, bool Aligned, class At>
MOX_INLINE auto fullSum32fc(At at, const Mox32fc* a, int len) {
  using N = decltype(at(0));
  N s = {0.0f, 0.0f}, r0, m0, r1, m1;
  int i = 0;
  for (; i + 1 < len; i += 2) {
    splitTerm<ConjAnchored>(a[i], at(i), r0, m0);
    splitTerm<ConjAnchored>(a[i + 1], at(i + 1), r1, m1);
    if constexpr (Aligned)
      s = ((r1 + m0) + m1) + (s + r0);
    else
      s = s + (((r0 + r1) + m0) + m1);
  }
  if (i < len) {
    splitTerm<ConjAnchored>(a[i], at(i), r0, m0);
    s = (s + r0) + m0;
  }
  return s;
}

template <bool ConjAnchored, bool Aligned, int Dir>
void fullRun32fc(const Mox32fc* s, const Mox32fc* a, int len, Mox32fc* dst, int from, int to) {
  int64_t j = from;
  for (; to - j >= 8; j += 8) {
    const V8c sum =
        fullSum32fc<ConjAnchored, Aligned>([&](int64_t i) { return slide8<Dir>(s, i, j); }, a, len);
    interleave(sum).store(reinterpret_cast<Mox32f*>(dst + j));
  }
  for (; j < to; ++j) {
    const auto sum = fullSum32fc<ConjAnchored, Aligned>(
        [&](int64_t i) { return toNumber(s[i + Dir * j]); }, a, len);
    dst[j] = {sum.re, sum.im};
  }
}

}  // namespace correlation

// The full region of complex single-precision data, outputs in increasing j, each a running sum of
// pairs of terms. The grouping is the aligned one when (Dir 1) s and dst, or (Dir -1) the lowest
// element read and the end of the run, lie on 16-byte boundaries; when count is odd, the last
// output (Dir 1) or the first (Dir -1) takes the other grouping.
template <int Dir, bool ConjAnchored>
void ownsCrossCorrDirectFull_32fc(const Mox32fc* s, const Mox32fc* a, int len, Mox32fc* dst,
                                  int count, Where where) {
  using namespace correlation;
  const auto at16 = [](uintptr_t p) { return p % 16 == 0; };
  where = where.orBoundary<Dir, 1, Mox32fc, Mox32fc>(count);
  constexpr uintptr_t kSize = sizeof(Mox32fc);
  const bool aligned =
      Dir > 0 ? at16(where.slide) && at16(where.dst)
              : at16(where.slide - (count - 1) * kSize) && at16(where.dst + count * kSize);
  int from = 0, to = count;
  if (count % 2 != 0) {
    const int single = Dir > 0 ? --to : from++;
    fullRun32fc<ConjAnchored, false, Dir>(s, a, len, dst, single, single + 1);
  }
  if (aligned)
    fullRun32fc<ConjAnchored, true, Dir>(s, a, len, dst, from, to);
  else
    fullRun32fc<ConjAnchored, false, Dir>(s, a, len, dst, from, to);
}

// A shrinking run of complex single-precision data (output j: len - j terms, stored at
// dst[Step * j]): every output a single-precision running sum of its terms in increasing i, except
// that output 0 adds its last two terms as s + (((R0 + R1) + I0) + I1), or its odd last one as
// (s + R) + I. Runs shorter than 4 terms or outputs sum in double precision (shortTail). When the
// end of the run that the stores start from lies 8 bytes past a 16-byte boundary, output 0 is
// first a plain running sum on its own, and the run goes on from output 1.
template <bool ConjAnchored, int Step>
void ownsCrossCorrDirectTail_32fc(const Mox32fc* s, const Mox32fc* a, int len, Mox32fc* dst,
                                  int count, Where where) {
  using namespace correlation;
  if (len < 4 || count < 4) return shortTail<ConjAnchored, Step>(s, a, len, dst, count);
  where = where.orBoundary<1, Step, Mox32fc, Mox32fc>(count);
  const auto sequential = [&](auto z, int64_t from, int64_t to, auto at) {
    for (int64_t i = from; i < to; ++i) z += term<ConjAnchored>(a[i], at(i));
    return z;
  };
  if ((Step > 0 ? where.dst : where.dst + sizeof(Mox32fc)) % 16 == 8) {
    const auto z =
        sequential(Complex<Mox32f>{0.0f, 0.0f}, 0, len, [&](int64_t i) { return toNumber(s[i]); });
    dst[0] = {z.re, z.im};
    ++s, --len, dst += Step;
    if (--count == 0) return;
  }
  const int64_t special = len - 2 + len % 2;  // where output 0 ends differently
  const auto finish = [&](Complex<Mox32f> z, int64_t j, int64_t from) {
    const auto at = [&](int64_t i) { return toNumber(s[i + j]); };
    if (j > 0) return sequential(z, from, len - j, at);
    z = sequential(z, from, special, at);
    Complex<Mox32f> r0, m0, r1, m1;
    splitTerm<ConjAnchored>(a[special], at(special), r0, m0);
    if (len % 2 != 0) return (z + r0) + m0;
    splitTerm<ConjAnchored>(a[special + 1], at(special + 1), r1, m1);
    return z + (((r0 + r1) + m0) + m1);
  };
  int64_t j = 0;
  for (; count - j >= 8; j += 8) {
    const int64_t common = std::min(len - j - 7, j == 0 ? special : int64_t{len});
    const V8c sum =
        sequential(V8c{0.0f, 0.0f}, 0, common, [&](int64_t i) { return slide8<1>(s, i, j); });
    for (int l = 0; l < 8; ++l) {
      const auto z = finish({sum.re[l], sum.im[l]}, j + l, common);
      dst[Step * (j + l)] = {z.re, z.im};
    }
  }
  for (; j < count; ++j) {
    const auto z = finish({0.0f, 0.0f}, j, 0);
    dst[Step * j] = {z.re, z.im};
  }
}

inline void ownsCrossCorrDirect_32fc_TailPos(const Mox32fc* pY, const Mox32fc* pX, int len,
                                             Mox32fc* pDst, int count, Where where = {}) {
  ownsCrossCorrDirectTail_32fc<true, 1>(pY, pX, len, pDst, count, where);
}
inline void ownsCrossCorrDirect_32fc_TailNeg(const Mox32fc* pX, const Mox32fc* pY, int len,
                                             Mox32fc* pDstLast, int count, Where where = {}) {
  ownsCrossCorrDirectTail_32fc<false, -1>(pX, pY, len, pDstLast, count, where);
}
inline void ownsCrossCorrDirect_32fc_FullPos(const Mox32fc* pY, const Mox32fc* pX, int len,
                                             Mox32fc* pDst, int count, Where where = {}) {
  ownsCrossCorrDirectFull_32fc<1, true>(pY, pX, len, pDst, count, where);
}
inline void ownsCrossCorrDirect_32fc_FullNeg(const Mox32fc* pX, const Mox32fc* pY, int len,
                                             Mox32fc* pDst, int count, Where where = {}) {
  ownsCrossCorrDirectFull_32fc<-1, false>(pX, pY, len, pDst, count, where);
}

// ---- Double-precision real ----

namespace correlation {

template <int Dir>
MOX_INLINE V4d slide4(const Mox64f* s, int64_t i, int64_t j) {
  if constexpr (Dir > 0)
    return V4d::load(s + i + j);
  else
    return reverse(V4d::load(s + i - j - 3));
}

// A pass of four products: s = ((P2 + P1) + P3) + (s + P0).
template <class N, class At>
MOX_INLINE N passOfFour(N s, At at, const Mox64f* a, int64_t i) {
  return ((a[i + 2] * at(i + 2) + a[i + 1] * at(i + 1)) + a[i + 3] * at(i + 3)) +
         (s + a[i] * at(i));
}

// A full output: passes of four, then the len mod 4 terms left: three as (P2 + P1) + (s + P0), or
// for the output swept singly ((s + P0) + P1) + P2; two as (s + P0) + P1; one as s + P0.
template <bool Single, class At>
MOX_INLINE auto fullSum64f(At at, const Mox64f* a, int64_t len) {
  using N = decltype(at(0));
  N s = 0.0;
  int64_t i = 0;
  for (; i + 3 < len; i += 4) s = passOfFour(s, at, a, i);
  const auto p = [&](int64_t k) { return a[i + k] * at(i + k); };
  switch (len - i) {
    case 3: s = Single ? ((s + p(0)) + p(1)) + p(2) : (p(2) + p(1)) + (s + p(0)); break;
    case 2: s = (s + p(0)) + p(1); break;
    case 1: s = s + p(0); break;
  }
  return s;
}

// An output on its own: the sum over even i plus the sum over odd i.
template <class At>
MOX_INLINE Mox64f evenPlusOdd(At at, const Mox64f* a, int64_t len) {
  Mox64f even = 0, odd = 0;
  for (int64_t i = 0; i < len; ++i) (i % 2 ? odd : even) += a[i] * at(i);
  return even + odd;
}

template <bool Single, int Dir>
void fullRun64f(const Mox64f* s, const Mox64f* a, int len, Mox64f* dst, int from, int to) {
  int64_t j = from;
  for (; to - j >= 4; j += 4)
    fullSum64f<Single>([&](int64_t i) { return slide4<Dir>(s, i, j); }, a, len).store(dst + j);
  for (; j < to; ++j)
    dst[j] = fullSum64f<Single>([&](int64_t i) { return s[i + Dir * j]; }, a, len);
}

inline bool offSixteen(uintptr_t p) { return p % 16 != 0; }

}  // namespace correlation

// The full region of double-precision data. While the end of the run that the kernel starts from
// (dst for Dir 1, dst + count for Dir -1) lies off a 16-byte boundary, the output next to it is
// computed alone (evenPlusOdd) and removed. The rest take passes of four; of an odd number, the
// last (Dir 1) or the first (Dir -1) is swept singly.
template <int Dir>
void ownsCrossCorrDirectFull_64f(const Mox64f* s, const Mox64f* a, int len, Mox64f* dst, int count,
                                 Where where) {
  using namespace correlation;
  uintptr_t at = where.orBoundary<Dir, 1, Mox64f, Mox64f>(count).dst;
  for (; count > 0 && offSixteen(Dir > 0 ? at : at + count * sizeof(Mox64f)); --count) {
    if constexpr (Dir > 0) {
      dst[0] = evenPlusOdd([&](int64_t i) { return s[i]; }, a, len);
      ++s, ++dst, at += sizeof(Mox64f);
    } else {
      const int64_t j = count - 1;
      dst[j] = evenPlusOdd([&](int64_t i) { return s[i - j]; }, a, len);
    }
  }
  int from = 0, to = count;
  if (count % 2 != 0) {
    const int single = Dir > 0 ? --to : from++;
    fullRun64f<true, Dir>(s, a, len, dst, single, single + 1);
  }
  fullRun64f<false, Dir>(s, a, len, dst, from, to);
}

// A shrinking run of double-precision data (output j: len - j terms, stored at dst[Step * j]).
// Runs of fewer than 7 terms or 4 outputs are plain running sums. While the end of the run that
// the stores start from lies off a 16-byte boundary, output 0 is computed alone (evenPlusOdd) and
// the run goes on from output 1. Then passes of four terms, which stop before the last
// ((len - 3) mod 4) + 3; a pass that reaches all of a group of four outputs j = 4g .. 4g + 3
// adds as passOfFour, every other term one at a time, s = s + P, in increasing i.
template <int Step>
void ownsCrossCorrDirectTail_64f(const Mox64f* s, const Mox64f* a, int len, Mox64f* dst, int count,
                                 Where where) {
  using namespace correlation;
  const auto rest = [&](Mox64f z, int64_t j, int64_t from) {
    for (int64_t i = from; i < len - j; ++i) z += a[i] * s[i + j];
    return z;
  };
  where = where.orBoundary<1, Step, Mox64f, Mox64f>(count);
  for (;;) {
    if (len < 7 || count < 4) {
      for (int64_t j = 0; j < count; ++j) dst[Step * j] = rest(0.0, j, 0);
      return;
    }
    if (!offSixteen(Step > 0 ? where.dst : where.dst + sizeof(Mox64f))) break;
    dst[0] = evenPlusOdd([&](int64_t i) { return s[i]; }, a, len);
    ++s, --len, dst += Step, where.dst += static_cast<uintptr_t>(Step) * sizeof(Mox64f);
    if (--count == 0) return;
  }
  const int64_t passes = len - ((len - 3) % 4 + 3);  // terms that passes of four may take
  int64_t j = 0;
  for (; count - j >= 4; j += 4) {
    const int64_t reach = std::min(passes, len - j - 3);
    V4d sum = 0.0;
    int64_t i = 0;
    for (; i + 4 <= reach; i += 4)
      sum = passOfFour(
          sum, [&](int64_t k) { return slide4<1>(s, k, j); }, a, i);
    for (int l = 0; l < 4; ++l) dst[Step * (j + l)] = rest(sum[l], j + l, i);
  }
  for (; j < count; ++j) dst[Step * j] = rest(0.0, j, 0);
}

inline void ownsCrossCorrDirect_64f_TailPos(const Mox64f* pY, const Mox64f* pX, int len,
                                            Mox64f* pDst, int count, Where where = {}) {
  ownsCrossCorrDirectTail_64f<1>(pY, pX, len, pDst, count, where);
}
inline void ownsCrossCorrDirect_64f_TailNeg(const Mox64f* pX, const Mox64f* pY, int len,
                                            Mox64f* pDstLast, int count, Where where = {}) {
  ownsCrossCorrDirectTail_64f<-1>(pX, pY, len, pDstLast, count, where);
}
inline void ownsCrossCorrDirect_64f_FullPos(const Mox64f* pY, const Mox64f* pX, int len,
                                            Mox64f* pDst, int count, Where where = {}) {
  ownsCrossCorrDirectFull_64f<1>(pY, pX, len, pDst, count, where);
}
inline void ownsCrossCorrDirect_64f_FullNeg(const Mox64f* pX, const Mox64f* pY, int len,
                                            Mox64f* pDst, int count, Where where = {}) {
  ownsCrossCorrDirectFull_64f<-1>(pX, pY, len, pDst, count, where);
}

// ---- 16-bit samples into single precision ----

// The four roles for 16-bit samples, which no operation calls: output j sums the terms
// a[i] * s[i + Dir * j] (len of them, or len - j when Shrink), stored at dst[Step * j]. Shrinking
// runs of fewer than 7 terms or 6 outputs are exact sums, rounded once; so is each output next to
// the end of the run that the stores start from while that end lies off a 16-byte boundary (by
// the position of `where`), which is then removed. The others add exact pair sums in groups of
// four (pairedGroups).
template <int Dir, bool Shrink, int Step>
void ownsCrossCorrDirect_16s32f(const Mox16s* s, const Mox16s* a, int len, Mox32f* dst, int count,
                                Where where) {
  using namespace correlation;
  const auto terms = [&](int64_t j) { return Shrink ? len - j : int64_t{len}; };
  const auto slid = [&](int64_t j) { return s + Dir * j; };
  // The end that the stores start from: dst, dst + 1 when they go backward, dst + count for
  // FullNeg, whose alone outputs come off the far end.
  uintptr_t at = where.orBoundary<Dir, Step, Mox16s, Mox32f>(count).dst;
  const auto start = [&] {
    return at + (Step < 0 ? sizeof(Mox32f) : Dir < 0 ? count * sizeof(Mox32f) : 0);
  };
  for (;;) {
    if (Shrink && (len < 7 || count < 6)) {
      for (int64_t j = 0; j < count; ++j) dst[Step * j] = exactDot(a, slid(j), terms(j));
      return;
    }
    if (count == 0 || !offSixteen(start())) break;
    if constexpr (Dir < 0) {
      dst[count - 1] = exactDot(a, slid(count - 1), terms(count - 1));
    } else {
      dst[0] = exactDot(a, s, terms(0));
      ++s, dst += Step, at += static_cast<uintptr_t>(Step) * sizeof(Mox32f);
      if (Shrink) --len;
    }
    --count;
  }
  for (int64_t j = 0; j < count; ++j) dst[Step * j] = pairedGroups(a, slid(j), terms(j), 0, 0.0f);
}

inline void ownsCrossCorrDirect_16s32f_TailPos(const Mox16s* pY, const Mox16s* pX, int len,
                                               Mox32f* pDst, int count, Where where = {}) {
  ownsCrossCorrDirect_16s32f<1, true, 1>(pY, pX, len, pDst, count, where);
}
inline void ownsCrossCorrDirect_16s32f_TailNeg(const Mox16s* pX, const Mox16s* pY, int len,
                                               Mox32f* pDstLast, int count, Where where = {}) {
  ownsCrossCorrDirect_16s32f<1, true, -1>(pX, pY, len, pDstLast, count, where);
}
inline void ownsCrossCorrDirect_16s32f_FullPos(const Mox16s* pY, const Mox16s* pX, int len,
                                               Mox32f* pDst, int count, Where where = {}) {
  ownsCrossCorrDirect_16s32f<1, false, 1>(pY, pX, len, pDst, count, where);
}
inline void ownsCrossCorrDirect_16s32f_FullNeg(const Mox16s* pX, const Mox16s* pY, int len,
                                               Mox32f* pDst, int count, Where where = {}) {
  ownsCrossCorrDirect_16s32f<-1, false, 1>(pX, pY, len, pDst, count, where);
}

}  // namespace mox
