// The mixed-radix transform of real data of odd length: every intermediate result is a set of real
// sub-transforms, each kept as its packed half spectrum R0, R1, I1, ..., Rh, Ih (h = (L - 1) / 2),
// so the work stays on N real values throughout.
//
// A stage of radix r and sub-length L makes, for each column k <= h, the r bins k + qL of the
// spectrum of length rL from bin k of the r sub-spectra (times w^(tk), w = exp(-2 pi i / rL)); a
// bin above (rL - 1) / 2 is stored as the conjugate of its mirror. The inverse stage undoes that,
// times r. The first pass is the stage of sub-length 1 on the gathered input, the inverse last
// pass its mirror.
#pragma once

#include "transform/butterflies/passes.h"
#include "transform/codelets/direction.h"
#include "transform/dft/generic_radix.h"
#include "transform/dft/mixed_radix_shape.h"

namespace mox {

namespace real_mixed_radix {

// The largest radix of a plan; generic radices are odd and below 150.
constexpr int kMaxRadix = 150;

// Bin k of a packed half spectrum of odd length.
template <class T>
MOX_INLINE Complex<T> bin(const T* spectrum, int k) {
  return k == 0 ? Complex<T>{spectrum[0], T(0)} : Complex<T>{spectrum[2 * k - 1], spectrum[2 * k]};
}
template <class T>
MOX_INLINE void setBin(T* spectrum, int k, Complex<T> z) {
  if (k == 0) {
    spectrum[0] = z.re;
  } else {
    spectrum[2 * k - 1] = z.re;
    spectrum[2 * k] = z.im;
  }
}

// Calls f(std::integral_constant<int, R>()) with R = r for a radix with a butterfly of its own
// (3, 5, 7, 11, 13), else with R = 0.
template <class F>
void withRealRadix(int r, F f) {
  bool done = false;
  [&]<int... R>(std::integer_sequence<int, R...>) {
    ((r == R ? (f(std::integral_constant<int, R>()), done = true) : false), ...);
  }
  (std::integer_sequence<int, 3, 5, 7, 11, 13>());
  if (!done) f(std::integral_constant<int, 0>());
}

// X = the r-point DFT of x in direction D, one column per lane: the butterfly of radix R, or for
// R = 0 the pair-form sums on the radix's point table.
template <Direction D, int R, class V, class T>
MOX_INLINE void radixTransform(int r, const Complex<T>* table, Complex<V>* x, Complex<V>* X) {
  for (int t = 0; t < r; ++t) x[t] = oriented<D>(x[t]);
  if constexpr (R > 0) {
    radixDft<R, V>(x, X);
  } else {
    Complex<V> pairs[kMaxRadix];
    pairFormDft<kGenericSums<T, false>, V>(x, X, r, table, pairs);
  }
  for (int q = 0; q < r; ++q) X[q] = oriented<D>(X[q]);
}

// The widest vectors: the columns of a pass go through them one per lane.
template <class T>
using Wide = Vec<T, 32 / sizeof(T)>;
template <class T>
constexpr int kLanes = laneCount<Wide<T>>;

// Complex values of a vector's lanes, set and read one lane at a time.
template <class V>
struct LaneValues {
  static constexpr int kCount = laneCount<V>;
  alignas(32) LaneOf<V> re[kCount], im[kCount];

  MOX_INLINE void set(int lane, Complex<LaneOf<V>> z) { re[lane] = z.re, im[lane] = z.im; }
  MOX_INLINE Complex<LaneOf<V>> get(int lane) const { return {re[lane], im[lane]}; }
  MOX_INLINE Complex<V> value() const {
    if constexpr (kCount == 1)
      return {re[0], im[0]};
    else
      return {V::load(re), V::load(im)};
  }
  MOX_INLINE void setValue(Complex<V> z) {
    if constexpr (kCount == 1) {
      re[0] = z.re, im[0] = z.im;
    } else {
      z.re.store(re);
      z.im.store(im);
    }
  }
};

// Loads and stores of the (re, im) pairs of kLanes consecutive columns or bins.
template <class T>
MOX_INLINE Complex<Wide<T>> loadPairs(const T* at) {
  const auto both = Vec<T, 2 * kLanes<T>>::load(at);
  return {evenLanes(both), oddLanes(both)};
}
template <class T>
MOX_INLINE void storePairs(T* at, Complex<Wide<T>> z) {
  interleave(z.re, z.im).store(at);
}

}  // namespace real_mixed_radix

// The twiddles of a stage of radix r and sub-length L of an odd real plan: w^(tk) =
// roots[t step k] for the columns k = 1 .. (L - 1) / 2, r values from t = 0 for each. Column k
// takes the r elements from r (k - 1); the full groups of lanes from column 1 keep, for each t,
// the real parts of their columns and then the imaginary parts, the rest (re, im) pairs.
template <class T>
void fillRealStageTwiddles(int r, int length, int step, const Complex<T>* roots, int rootCount,
                           T* table) {
  constexpr int kW = real_mixed_radix::kLanes<T>;
  const int half = (length - 1) / 2, grouped = half / kW * kW;
  for (int k = 1; k <= half; ++k)
    for (int t = 0; t < r; ++t) {
      const Complex<T> w = roots[int64_t{t} * step * k % rootCount];
      T* column = table + 2 * size_t(r) * (k - 1);
      if (k - 1 < grouped) {
        T* group = table + 2 * size_t(r) * ((k - 1) / kW * kW) + 2 * kW * t + (k - 1) % kW;
        group[0] = w.re, group[kW] = w.im;
      } else {
        column[2 * t] = w.re, column[2 * t + 1] = w.im;
      }
    }
}

namespace real_mixed_radix {

template <class T>
struct Driver {
  const MixedRadixShape& shape;
  const T* const* twiddles;         // [stage]: complex, column j holds w^(mj), m = 0 .. r - 1
  const Complex<T>* const* tables;  // [stage], then the first pass's: point tables or null
  const Mox32u* offsets;
  T* copy;  // room for the largest block, so that stages can work in place
  int threshold;

  int last() const { return shape.stageCount - 1; }

  // The twiddles w^(tk) of the columns from `first`, one per lane, in the layout of
  // fillRealStageTwiddles(); conjugated for the inverse.
  template <Direction D, class V>
  MOX_INLINE Complex<V> factors(const T* tw, int r, int first, int t) const {
    const T* column = tw + 2 * size_t(r) * (first - 1);
    Complex<V> w;
    if constexpr (laneCount < V >> 1)
      w = {V::load(column + 2 * kLanes<T> * t), V::load(column + 2 * kLanes<T> * t + kLanes<T>)};
    else
      w = {column[2 * t], column[2 * t + 1]};
    return D == Direction::Fwd ? w : conj(w);
  }

  // Columns first .. first + lanes - 1 of a stage block, one per lane: the spectrum of length
  // r L at out from the r sub-spectra of length L at in.
  template <class V, int R>
  MOX_INLINE void forwardColumns(int radix, int length, const T* tw, const Complex<T>* table,
                                 const T* in, T* out, int first) const {
    constexpr int kCount = laneCount<V>;
    const int r = R > 0 ? R : radix;
    const int top = (r * length - 1) / 2;
    constexpr int kSize = R > 0 ? R : kMaxRadix;
    Complex<V> x[kSize] = {}, X[kSize] = {};
    LaneValues<V> lanes;
    for (int t = 0; t < r; ++t) {
      const T* sub = in + size_t(t) * length;
      if constexpr (kCount > 1) {
        x[t] = loadPairs(sub + 2 * first - 1);
      } else {
        lanes.set(0, bin(sub, first));
        x[t] = lanes.value();
      }
      if (first > 0 && t > 0) x[t] = x[t] * factors<Direction::Fwd, V>(tw, r, first, t);
    }
    radixTransform<Direction::Fwd, R>(r, table, x, X);
    for (int q = 0; q < r; ++q) {
      const int K = first + q * length, mirror = r * length - K - (kCount - 1);
      if constexpr (kCount > 1) {
        if (K + kCount - 1 <= top) {
          storePairs(out + 2 * K - 1, X[q]);
          continue;
        }
        if (K > top) {
          storePairs(out + 2 * mirror - 1, {reverse(X[q].re), reverse(-X[q].im)});
          continue;
        }
      }
      lanes.setValue(X[q]);
      for (int lane = 0; lane < kCount; ++lane) {
        const int k = first + lane;
        if (K + lane <= top)
          setBin(out, K + lane, lanes.get(lane));
        else if (k > 0)
          setBin(out, r * length - K - lane, conj(lanes.get(lane)));
      }
    }
  }

  // The inverse: the r sub-spectra of length L at out, times r, from the spectrum at in.
  template <class V, int R>
  MOX_INLINE void inverseColumns(int radix, int length, const T* tw, const Complex<T>* table,
                                 const T* in, T* out, int first) const {
    constexpr int kCount = laneCount<V>;
    const int r = R > 0 ? R : radix;
    const int top = (r * length - 1) / 2;
    constexpr int kSize = R > 0 ? R : kMaxRadix;
    Complex<V> x[kSize] = {}, X[kSize] = {};
    LaneValues<V> lanes;
    for (int q = 0; q < r; ++q) {
      const int K = first + q * length, mirror = r * length - K - (kCount - 1);
      if constexpr (kCount > 1) {
        if (K + kCount - 1 <= top) {
          x[q] = loadPairs(in + 2 * K - 1);
          continue;
        }
        if (K > top) {
          const Complex<V> z = loadPairs(in + 2 * mirror - 1);
          x[q] = {reverse(z.re), -reverse(z.im)};
          continue;
        }
      }
      for (int lane = 0; lane < kCount; ++lane)
        lanes.set(lane, K + lane <= top ? bin(in, K + lane) : conj(bin(in, r * length - K - lane)));
      x[q] = lanes.value();
    }
    radixTransform<Direction::Inv, R>(r, table, x, X);
    for (int t = 0; t < r; ++t) {
      if (first > 0 && t > 0) X[t] = X[t] * factors<Direction::Inv, V>(tw, r, first, t);
      T* sub = out + size_t(t) * length;
      if constexpr (kCount > 1) {
        storePairs(sub + 2 * first - 1, X[t]);
      } else {
        lanes.setValue(X[t]);
        setBin(sub, first, lanes.get(0));
      }
    }
  }

  // One block: column 0, then the columns up to (L - 1) / 2 a vector at a time.
  template <Direction D>
  void block(int r, int length, const T* tw, const Complex<T>* table, const T* in, T* out) const {
    const int half = (length - 1) / 2;
    withRealRadix(r, [&](auto radix) {
      constexpr int R = radix;
      auto columns = [&]<class V>(int first) {
        if constexpr (D == Direction::Fwd)
          forwardColumns<V, R>(r, length, tw, table, in, out, first);
        else
          inverseColumns<V, R>(r, length, tw, table, in, out, first);
      };
      columns.template operator()<T>(0);
      int k = 1;
      for (; k + kLanes<T> - 1 <= half; k += kLanes<T>) columns.template operator()<Wide<T>>(k);
      for (; k <= half; ++k) columns.template operator()<T>(k);
    });
  }

  // Column k of blocks first .. first + lanes - 1 of a stage, one block per lane, for sub-lengths
  // too short to fill the lanes with columns: the forward or inverse step of one column.
  template <Direction D, class V, int R>
  MOX_INLINE void blockColumns(int radix, int length, const T* tw, const Complex<T>* table,
                               const T* in, T* out, size_t span, int first, int k) const {
    constexpr int kCount = laneCount<V>;
    const int r = R > 0 ? R : radix, top = (r * length - 1) / 2;
    constexpr int kSize = R > 0 ? R : kMaxRadix;
    Complex<V> x[kSize] = {}, X[kSize] = {};
    LaneValues<V> lanes;
    auto factor = [&](int t) {
      const T* w = tw + 2 * (size_t(r) * (k - 1) + t);
      return Complex<V>{V(w[0]), V(D == Direction::Fwd ? w[1] : -w[1])};
    };
    for (int u = 0; u < r; ++u) {
      for (int lane = 0; lane < kCount; ++lane) {
        const T* block = in + (first + lane) * span;
        if constexpr (D == Direction::Fwd) {
          lanes.set(lane, bin(block + size_t(u) * length, k));
        } else {
          const int K = k + u * length;
          lanes.set(lane, K <= top ? bin(block, K) : conj(bin(block, r * length - K)));
        }
      }
      x[u] = lanes.value();
      if (D == Direction::Fwd && k > 0 && u > 0) x[u] = x[u] * factor(u);
    }
    radixTransform<D, R>(r, table, x, X);
    for (int u = 0; u < r; ++u) {
      if (D == Direction::Inv && k > 0 && u > 0) X[u] = X[u] * factor(u);
      lanes.setValue(X[u]);
      for (int lane = 0; lane < kCount; ++lane) {
        T* block = out + (first + lane) * span;
        if constexpr (D == Direction::Fwd) {
          const int K = k + u * length;
          if (K <= top)
            setBin(block, K, lanes.get(lane));
          else if (k > 0)
            setBin(block, r * length - K, conj(lanes.get(lane)));
        } else {
          setBin(block + size_t(u) * length, k, lanes.get(lane));
        }
      }
    }
  }

  // Stage k over `blocks` blocks (at least one); in may be out. Short sub-lengths put a block in
  // each lane, longer ones a column.
  template <Direction D>
  void stage(int k, const T* in, T* out, int blocks) const {
    const StageShape& s = shape.stages[k];
    const size_t span = size_t(s.radix) * s.subLen;
    const int count = std::max(blocks, 1), half = (s.subLen - 1) / 2;
    if (half < kLanes<T> && count >= kLanes<T>) {
      const T* from = in;
      if (in == out) {
        std::copy(in, in + span * count, copy);
        from = copy;
      }
      withRealRadix(s.radix, [&](auto radix) {
        constexpr int R = radix;
        int b = 0;
        for (; b + kLanes<T> <= count; b += kLanes<T>)
          for (int column = 0; column <= half; ++column)
            blockColumns<D, Wide<T>, R>(s.radix, s.subLen, twiddles[k], tables[k], from, out, span,
                                        b, column);
        for (; b < count; ++b)
          for (int column = 0; column <= half; ++column)
            blockColumns<D, T, R>(s.radix, s.subLen, twiddles[k], tables[k], from, out, span, b,
                                  column);
      });
      return;
    }
    for (int b = 0; b < count; ++b) {
      const T* from = in + b * span;
      if (from == out + b * span) {
        std::copy(from, from + span, copy);
        from = copy;
      }
      block<D>(s.radix, s.subLen, twiddles[k], tables[k], from, out + b * span);
    }
  }

  // Columns first .. first + lanes - 1 of the first pass, which reads them from in, or of the
  // inverse last pass, which writes them to samples. Column c is column c % count of block
  // c / count; its spectrum lies at c p.
  template <Direction D, class V, int R>
  MOX_INLINE void outerColumns(const T* in, T* out, T* samples, int first) const {
    constexpr int kCount = laneCount<V>;
    const StageShape& deepest = shape.stages[last()];
    const int p = R > 0 ? R : shape.firstPassLen, count = deepest.radix, top = (p - 1) / 2;
    const size_t step = size_t(deepest.stride) * count;
    size_t at[kCount];
    for (int lane = 0; lane < kCount; ++lane) {
      const int c = first + lane;
      at[lane] = offsets[c / count] + size_t(deepest.stride) * (c % count);
    }
    auto spectrum = [&](int lane) { return size_t(first + lane) * p; };
    constexpr int kSize = R > 0 ? R : kMaxRadix;
    Complex<V> x[kSize] = {}, X[kSize] = {};
    LaneValues<V> lanes;
    for (int t = 0; t < p; ++t) {
      for (int lane = 0; lane < kCount; ++lane) {
        if constexpr (D == Direction::Fwd) {
          lanes.set(lane, {in[at[lane] + t * step], T(0)});
        } else {
          const T* bins = in + spectrum(lane);
          lanes.set(lane, t <= top ? bin(bins, t) : conj(bin(bins, p - t)));
        }
      }
      x[t] = lanes.value();
    }
    radixTransform<D, R>(p, tables[last() + 1], x, X);
    for (int q = 0; q < (D == Direction::Fwd ? top + 1 : p); ++q) {
      lanes.setValue(X[q]);
      for (int lane = 0; lane < kCount; ++lane) {
        if constexpr (D == Direction::Fwd)
          setBin(out + spectrum(lane), q, lanes.get(lane));
        else
          samples[at[lane] + q * step] = lanes.get(lane).re;
      }
    }
  }

  // The first pass reads its columns from in; the inverse last pass writes them to samples.
  template <Direction D>
  void outerPass(const T* in, T* out, T* samples) const {
    const StageShape& deepest = shape.stages[last()];
    const int columns = deepest.blocks * deepest.radix;
    withRealRadix(shape.firstPassLen, [&](auto radix) {
      constexpr int R = radix;
      int c = 0;
      for (; c + kLanes<T> <= columns; c += kLanes<T>)
        outerColumns<D, Wide<T>, R>(in, out, samples, c);
      for (; c < columns; ++c) outerColumns<D, T, R>(in, out, samples, c);
    });
  }

  // The spectra of stage k's sub-problem whose samples start at in, at out.
  void prepare(int k, const T* in, T* out) const {
    const StageShape& s = shape.stages[k];
    if (k < last() && s.radix * s.subLen > threshold) {
      for (int m = 0; m < s.radix; ++m) {
        T* row = out + size_t(m) * s.subLen;
        prepare(k + 1, in + size_t(m) * s.stride, row);
        stage<Direction::Fwd>(k + 1, row, row, 1);
      }
      return;
    }
    outerPass<Direction::Fwd>(in, out, nullptr);
    for (int j = last(); j > k; --j) stage<Direction::Fwd>(j, out, out, shape.stages[j].blocks);
  }

  // The samples of stage k's sub-problem from the sub-spectra that stage k left at data.
  void finish(int k, T* data, T* out) const {
    const StageShape& s = shape.stages[k];
    if (k < last() && s.radix * s.subLen > threshold) {
      for (int m = 0; m < s.radix; ++m) {
        T* row = data + size_t(m) * s.subLen;
        stage<Direction::Inv>(k + 1, row, row, 1);
        finish(k + 1, row, out + size_t(m) * s.stride);
      }
      return;
    }
    for (int j = k + 1; j <= last(); ++j)
      stage<Direction::Inv>(j, data, data, shape.stages[j].blocks);
    outerPass<Direction::Inv>(data, nullptr, out);
  }
};

}  // namespace real_mixed_radix

// dst = the odd-length Perm spectrum of the n samples at src (forward), or n times the samples
// of the Perm spectrum at src (inverse); dst may be src. work holds n values, apart from the
// driver's copy.
template <Direction D, class T>
void realMixedRadixTransform(const real_mixed_radix::Driver<T>& driver, const T* src, T* dst,
                             T* work) {
  if constexpr (D == Direction::Fwd) {
    driver.prepare(0, src, work);
    driver.template stage<Direction::Fwd>(0, work, dst, 1);
  } else {
    driver.template stage<Direction::Inv>(0, src, work, 1);
    driver.finish(0, work, dst);
  }
}

}  // namespace mox
