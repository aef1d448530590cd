// The passes of odd radices without a butterfly of their own (17 and up): the pair-form sums on
// the radix's point table, one block per call.
#pragma once

#include "transform/butterflies/passes.h"
#include "transform/dft/roots.h"

namespace mox {

// How the sums associate: by precision, and whether the data is blocked.
template <class T, bool Blocked>
constexpr PairSums kGenericSums = sizeof(T) == 4 ? PairSums{!Blocked, true}
                                                 : PairSums{false, !Blocked};

// Generic radices are odd primes from 17 to 149.
constexpr int kLargestGenericRadix = 149;

// Columns j of one block: x_m at element j stride + m count stride of src (a first-pass source),
// X_k to dst[j r + k], natural order. scratch holds r - 1 complex values.
template <Direction D, class Source, class T>
void genericFirstPass(const Source& src, int stride, T* dst, int r, int count,
                      const Complex<T>* table, Complex<T>* scratch) {
  const size_t step = Source::kUnit * size_t(count) * stride;
  for (int j = 0; j < count; ++j) {
    const Source in = src.from(size_t(j) * stride);
    T* out = dst + 2 * size_t(j) * r;
    pairFormSums<kGenericSums<T, false>, T>([&](int m) { return oriented<D>(in.point(m * step)); },
                                            [&](int k, Complex<T> z) {
                                              z = oriented<D>(z);
                                              out[2 * k] = z.re, out[2 * k + 1] = z.im;
                                            },
                                            r, table, scratch);
  }
}

// One block of r sub-transforms of length L: y_m = x_m t(m, j), then the r-point DFT, element
// k L + j to the sink (a stage sink). The twiddle table lists m from 0, though m = 0 is not read.
// scratch holds r - 1 values of a group of columns.
template <Direction D, class Sink, class T>
void genericStageTo(const T* src, const Sink& dst, int r, int length, const Complex<T>* table,
                    const T* twiddles, void* scratch) {
  constexpr int kG = kGenericColumns<T>;
  if (const int group = groupOf<T>(length); group != 0) {
    using V = Vec<T, kG>;
    auto* pairs = static_cast<Complex<V>*>(scratch);
    for (int g = 0; g < length / kG; ++g) {
      const size_t j = size_t(g) * kG, column = 2 * j - j % group;
      const T* factors = twiddles + 2 * size_t(kG) * r * g;
      auto load = [&](int m) {
        const T* at = src + 2 * size_t(m) * length + column;
        Complex<V> x = oriented<D>(Complex<V>{V::load(at), V::load(at + group)});
        if (m == 0) return x;
        const T* w = factors + 2 * size_t(kG) * m;
        return x * Complex<V>{V::load(w), V::load(w + kG)};
      };
      auto store = [&](int k, Complex<V> z) { dst.store(size_t(k) * length + j, oriented<D>(z)); };
      pairFormSums<kGenericSums<T, true>, V>(load, store, r, table, pairs);
    }
    return;
  }
  // Interleaved: column 0, which is not multiplied, and the last ones one at a time; the others in
  // groups, one column per lane, each lane adding its terms as the column alone would.
  auto* pairs = static_cast<Complex<T>*>(scratch);
  auto column = [&](int j) {
    auto load = [&](int m) {
      const T* at = src + 2 * (size_t(m) * length + j);
      const Complex<T> x = oriented<D>(Complex<T>{at[0], at[1]});
      if (m == 0 || j == 0) return x;
      const T* w = twiddles + 2 * (size_t(r) * j + m);
      return x * Complex<T>{w[0], w[1]};
    };
    auto store = [&](int k, Complex<T> z) { dst.store(size_t(k) * length + j, oriented<D>(z)); };
    pairFormSums<kGenericSums<T, false>, T>(load, store, r, table, pairs);
  };
  column(0);
  using V = Vec<T, kG>;
  using Both = Vec<T, 2 * kG>;
  Complex<V> lanes[kLargestGenericRadix - 1];
  const size_t columnStep = 2 * size_t(r);
  int j = 1;
  for (; j + kG <= length; j += kG) {
    auto load = [&](int m) {
      const Both both = Both::load(src + 2 * (size_t(m) * length + j));
      const Complex<V> x = oriented<D>(Complex<V>{evenLanes(both), oddLanes(both)});
      if (m == 0) return x;
      const T* w = twiddles + 2 * (size_t(r) * j + m);
      return x * Complex<V>{generate<V>([&](int l) { return w[l * columnStep]; }),
                            generate<V>([&](int l) { return w[l * columnStep + 1]; })};
    };
    auto store = [&](int k, Complex<V> z) { dst.store(size_t(k) * length + j, oriented<D>(z)); };
    pairFormSums<kGenericSums<T, false>, V>(load, store, r, table, lanes);
  }
  for (; j < length; ++j) column(j);
}

// The same, written in the order it was read (blocked by groupOf<T>(L)).
template <Direction D, class T>
void genericStage(const T* src, T* dst, int r, int length, const Complex<T>* table,
                  const T* twiddles, void* scratch) {
  if (groupOf<T>(length) == 0) {
    genericStageTo<D>(src, butterfly::NaturalSink<T>{dst}, r, length, table, twiddles, scratch);
    return;
  }
  withGroupOf<T>(length, [&](auto group) {
    genericStageTo<D>(src, butterfly::BlockedSink<T, group>{dst}, r, length, table, twiddles,
                      scratch);
  });
}

// n elements blocked by groupOf<T>(n) (not 0) become natural order, in place.
template <class T>
void interleaveBlocks(T* data, int n) {
  withGroupOf<T>(n, [&](auto group) {
    constexpr int kG = group;
    for (int g = 0; g < n / kG; ++g) {
      T* at = data + 2 * size_t(g) * kG;
      const Vec<T, kG> re = Vec<T, kG>::load(at), im = Vec<T, kG>::load(at + kG);
      interleave(re, im).store(at);
    }
  });
}

}  // namespace mox
