// The out-of-order mixed-radix DFT: the forward leaves its spectrum in the order of its passes and
// the inverse takes it in that order, so neither gathers nor reorders.
//
// Stage k of radix r and span L = r_0 ... r_(k-1) works in place on blocks of r L points; in block
// b the points b r L + m L + j, m = 0 .. r - 1, form one butterfly. The forward multiplies points
// 1 .. r - 1 by the block's factors, then transforms; the inverse transforms, then multiplies by
// the conjugates. The forward's first pass and the inverse's last pass transform the columns of
// points N / F apart, without factors.
//
// A stage's twiddle table lists its blocks: r - 1 factors each from m = 1 for the specialised
// radices, r from m = 0 (never read) for the generic ones. Block b of stage k has the factors
// exp(-2 pi i m L c_k(b) / N), c_k the stage column order of fillOutOfOrderTables().
#pragma once

#include "transform/butterflies/passes.h"
#include "transform/dft/mixed_radix_shape.h"

namespace mox {

// An out-of-order plan as its drivers read it.
template <class T>
struct OutOfOrderStages {
  int n;
  int stageCount;                          // last + 1
  int firstPassLen;                        // F
  const StageShape* stages;                // radix, subLen (the block count), stride (the span)
  const T* const* twiddles;                // [stage]
  const Complex<T>* const* genericTables;  // [stage], then the first pass's
};

// dst = the forward transform of src in stage order, or the inverse of a spectrum in that order,
// unscaled. dst may be src. scratch holds the largest generic radix's r - 1 complex values.
template <Direction D, class T>
void outOfOrderTransform(const OutOfOrderStages<T>& plan, const T* src, T* dst, void* scratch);

// The stage twiddle tables of an out-of-order shape from the n roots of its length, each 2 r_k n_k
// scalars; and the point tables of its generic radices as fillMixedRadixTables() makes them.
template <class T>
void fillOutOfOrderTables(const MixedRadixShape& shape, const Complex<T>* roots, int n,
                          T* const* twiddles, Complex<T>* const* genericTables);

namespace out_of_order {

using butterfly::Wide;

// Butterflies of radix R, one per lane: lane l has its point m at src + at[l] + m pointStep, as
// scalars, and writes its result k to the same place of dst. Contiguous lanes are consecutive
// complex values. factor(m) gives the lanes' factors for m >= 1; without Twiddled there are none.
// Every point is read before any is written.
template <int R, Direction D, bool Twiddled, bool Contiguous, class V, class T, class Factor>
MOX_INLINE void butterflies(const T* src, T* dst, const size_t* at, size_t pointStep,
                            Factor factor) {
  Complex<V> x[R], X[R];
  unroll<R>([&](auto m) MOX_INLINE_LAMBDA {
    const T* in = src + m * pointStep;
    if constexpr (std::is_same_v<V, T>)
      x[m] = oriented<D>(Complex<T>{in[at[0]], in[at[0] + 1]});
    else if constexpr (Contiguous)
      x[m] = oriented<D>(butterfly::loadInterleaved(in + at[0]));
    else
      x[m] = oriented<D>(butterfly::gather(in, at));
    if constexpr (Twiddled && D == Direction::Fwd && m > 0) x[m] = x[m] * factor(m);
  });
  radixDft<R>(x, X);
  unroll<R>([&](auto k) MOX_INLINE_LAMBDA {
    Complex<V> y = X[k];
    if constexpr (Twiddled && D == Direction::Inv && k > 0) y = y * factor(k);
    y = oriented<D>(y);
    T* out = dst + k * pointStep;
    if constexpr (std::is_same_v<V, T>)
      out[at[0]] = y.re, out[at[0] + 1] = y.im;
    else if constexpr (Contiguous)
      butterfly::storeInterleaved(out + at[0], y);
    else
      butterfly::scatter(out, at, y);
  });
}

// One butterfly, out of line so that no loop of them is vectorised by the compiler (GCC 12 reads
// past the last one). factors: the block's r - 1, or null.
template <int R, Direction D, class T>
[[gnu::noinline]] void oneButterfly(const T* src, T* dst, size_t at, size_t pointStep,
                                    const T* factors) {
  auto factor = [&](int m) MOX_INLINE_LAMBDA {
    return Complex<T>{factors[2 * (m - 1)], factors[2 * (m - 1) + 1]};
  };
  if (factors)
    butterflies<R, D, true, true, T>(src, dst, &at, pointStep, factor);
  else
    butterflies<R, D, false, true, T>(src, dst, &at, pointStep, factor);
}

// First pass (forward) or last pass (inverse) of radix R: column i of `count` is the R points i +
// count m. src may be dst.
template <int R, Direction D, class T>
void pass(const T* src, T* dst, int count) {
  constexpr int kLanes = Wide<T>::kLanes;
  const size_t pointStep = 2 * size_t(count);
  auto none = [](auto) MOX_INLINE_LAMBDA { return Complex<Wide<T>>(); };
  int i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    const size_t at = 2 * size_t(i);
    butterflies<R, D, false, true, Wide<T>>(src, dst, &at, pointStep, none);
  }
  for (; i < count; ++i) oneButterfly<R, D, T>(src, dst, 2 * size_t(i), pointStep, nullptr);
}

// Twiddle stage of radix R on blocks first .. first + count - 1 of span L.
template <int R, Direction D, class T>
void stage(const T* src, T* dst, int span, int first, int count, const T* twiddles) {
  using W = Wide<T>;
  constexpr int kLanes = W::kLanes;
  const size_t pointStep = 2 * size_t(span), blockStep = pointStep * R;
  if (span >= kLanes) {
    // Lanes along the columns of a block, all with the block's factors.
    for (int b = first; b < first + count; ++b) {
      const T* w = twiddles + 2 * size_t(b) * (R - 1);
      auto factor = [&](auto m) MOX_INLINE_LAMBDA {
        return Complex<W>{W(w[2 * (m - 1)]), W(w[2 * (m - 1) + 1])};
      };
      const size_t base = b * blockStep;
      int j = 0;
      for (; j + kLanes <= span; j += kLanes) {
        const size_t at = base + 2 * size_t(j);
        butterflies<R, D, true, true, W>(src, dst, &at, pointStep, factor);
      }
      for (; j < span; ++j) oneButterfly<R, D>(src, dst, base + 2 * size_t(j), pointStep, w);
    }
    return;
  }
  // Short spans: lanes across the blocks, each with its own factors.
  const int total = count * span;
  int b = first, j = 0;
  auto next = [&](size_t& at, size_t& factors) MOX_INLINE_LAMBDA {
    at = b * blockStep + 2 * size_t(j);
    factors = 2 * size_t(b) * (R - 1);
    if (++j == span) j = 0, ++b;
  };
  int q = 0;
  for (; q + kLanes <= total; q += kLanes) {
    size_t at[kLanes], factors[kLanes];
    for (int l = 0; l < kLanes; ++l) next(at[l], factors[l]);
    auto factor = [&](auto m) MOX_INLINE_LAMBDA {
      return butterfly::gather(twiddles + 2 * (m - 1), factors);
    };
    butterflies<R, D, true, false, W>(src, dst, at, pointStep, factor);
  }
  for (; q < total; ++q) {
    size_t at, factors;
    next(at, factors);
    oneButterfly<R, D>(src, dst, at, pointStep, twiddles + factors);
  }
}

// The generic radix r on one column: points src[at + m pointStep], results to the same places of
// dst. factors: r per block from m = 0, or null for none.
template <Direction D, class T>
MOX_INLINE void genericButterfly(const T* src, T* dst, size_t at, size_t pointStep, int r,
                                 const Complex<T>* table, const T* factors, Complex<T>* pairs) {
  auto factor = [&](int m) { return Complex<T>{factors[2 * m], factors[2 * m + 1]}; };
  pairFormSums<PairSums{}, T>(
      [&](int m) {
        const Complex<T> x =
            oriented<D>(Complex<T>{src[at + m * pointStep], src[at + m * pointStep + 1]});
        return D == Direction::Fwd && factors && m > 0 ? x * factor(m) : x;
      },
      [&](int k, Complex<T> y) {
        if (D == Direction::Inv && factors && k > 0) y = y * factor(k);
        y = oriented<D>(y);
        dst[at + k * pointStep] = y.re, dst[at + k * pointStep + 1] = y.im;
      },
      r, table, pairs);
}

// The generic first or last pass over `count` columns, and the generic stage on block b of span
// L, which multiplies nothing in block 0.
template <Direction D, class T>
void genericPass(const T* src, T* dst, int r, int count, const Complex<T>* table,
                 Complex<T>* pairs) {
  for (int i = 0; i < count; ++i)
    genericButterfly<D>(src, dst, 2 * size_t(i), 2 * size_t(count), r, table,
                        static_cast<const T*>(nullptr), pairs);
}
template <Direction D, class T>
void genericStage(const T* src, T* dst, int r, int span, int b, const Complex<T>* table,
                  const T* twiddles, Complex<T>* pairs) {
  const T* factors = b == 0 ? nullptr : twiddles + 2 * size_t(b) * r;
  const size_t pointStep = 2 * size_t(span), base = size_t(b) * r * pointStep;
  for (int j = 0; j < span; ++j)
    genericButterfly<D>(src, dst, base + 2 * size_t(j), pointStep, r, table, factors, pairs);
}

}  // namespace out_of_order

}  // namespace mox
