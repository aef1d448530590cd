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

// X = the r-point DFT of x in direction D, one column per lane: a butterfly of its own for 3, 5,
// 7, 11 and 13, the pair-form sums on the radix's point table for the others.
template <Direction D, class V, class T>
MOX_INLINE void radixTransform(int r, const Complex<T>* table, Complex<V>* x, Complex<V>* X) {
  for (int t = 0; t < r; ++t) x[t] = oriented<D>(x[t]);
  bool done = false;
  [&]<int... R>(std::integer_sequence<int, R...>) {
    ((r == R ? (radixDft<R, V>(x, X), done = true) : false), ...);
  }
  (std::integer_sequence<int, 3, 5, 7, 11, 13>());
  if (!done) {
    Complex<V> pairs[kMaxRadix];
    pairFormDft<kGenericSums<T, false>, V>(x, X, r, table, pairs);
  }
  for (int q = 0; q < r; ++q) X[q] = oriented<D>(X[q]);
}

// The widest vectors: the columns of a pass go through them one per lane.
template <class T>
using Wide = Vec<T, 32 / sizeof(T)>;

template <class T>
struct Driver {
  const MixedRadixShape& shape;
  const T* const* twiddles;         // [stage]: complex, column j holds w^(mj), m = 0 .. r - 1
  const Complex<T>* const* tables;  // [stage], then the first pass's: point tables or null
  const Mox32u* offsets;
  T* copy;  // room for the largest block, so that stages can work in place
  int threshold;

  int last() const { return shape.stageCount - 1; }
  const Complex<T>* roots(int k) const { return reinterpret_cast<const Complex<T>*>(twiddles[k]); }

  // Columns first .. first + lanes - 1 of a stage block, one per lane: the spectrum of length
  // r L at out from the r sub-spectra of length L at in.
  template <class V>
  MOX_INLINE void forwardColumns(int r, int length, const Complex<T>* tw, const Complex<T>* table,
                                 const T* in, T* out, int first) const {
    constexpr int kLanes = laneCount<V>;
    const int top = (r * length - 1) / 2;
    Complex<V> x[kMaxRadix], X[kMaxRadix];
    butterfly::LaneBuffer<V> lanes, factors;
    for (int t = 0; t < r; ++t) {
      for (int lane = 0; lane < kLanes; ++lane) {
        const int k = first + lane;
        lanes.set(lane, bin(in + size_t(t) * length, k));
        if (k > 0 && t > 0) factors.set(lane, tw[size_t(r) * k + t]);
      }
      x[t] = first > 0 && t > 0 ? lanes.value() * factors.value() : lanes.value();
    }
    radixTransform<Direction::Fwd>(r, table, x, X);
    for (int q = 0; q < r; ++q) {
      lanes.setValue(X[q]);
      for (int lane = 0; lane < kLanes; ++lane) {
        const int k = first + lane, K = k + q * length;
        if (K <= top)
          setBin(out, K, lanes.get(lane));
        else if (k > 0)
          setBin(out, r * length - K, conj(lanes.get(lane)));
      }
    }
  }

  // The inverse: the r sub-spectra of length L at out, times r, from the spectrum at in.
  template <class V>
  MOX_INLINE void inverseColumns(int r, int length, const Complex<T>* tw, const Complex<T>* table,
                                 const T* in, T* out, int first) const {
    constexpr int kLanes = laneCount<V>;
    const int top = (r * length - 1) / 2;
    Complex<V> x[kMaxRadix], X[kMaxRadix];
    butterfly::LaneBuffer<V> lanes, factors;
    for (int q = 0; q < r; ++q) {
      for (int lane = 0; lane < kLanes; ++lane) {
        const int K = first + lane + q * length;
        lanes.set(lane, K <= top ? bin(in, K) : conj(bin(in, r * length - K)));
      }
      x[q] = lanes.value();
    }
    radixTransform<Direction::Inv>(r, table, x, X);
    for (int t = 0; t < r; ++t) {
      if (first > 0 && t > 0) {
        for (int lane = 0; lane < kLanes; ++lane)
          factors.set(lane, conj(tw[size_t(r) * (first + lane) + t]));
        X[t] = X[t] * factors.value();
      }
      lanes.setValue(X[t]);
      for (int lane = 0; lane < kLanes; ++lane)
        setBin(out + size_t(t) * length, first + lane, lanes.get(lane));
    }
  }

  // One block: column 0, then the columns up to (L - 1) / 2 a vector at a time.
  template <Direction D>
  void block(int r, int length, const Complex<T>* tw, const Complex<T>* table, const T* in,
             T* out) const {
    constexpr int kLanes = laneCount<Wide<T>>;
    const int half = (length - 1) / 2;
    auto columns = [&]<class V>(int first) {
      if constexpr (D == Direction::Fwd)
        forwardColumns<V>(r, length, tw, table, in, out, first);
      else
        inverseColumns<V>(r, length, tw, table, in, out, first);
    };
    columns.template operator()<T>(0);
    int k = 1;
    for (; k + kLanes - 1 <= half; k += kLanes) columns.template operator()<Wide<T>>(k);
    for (; k <= half; ++k) columns.template operator()<T>(k);
  }

  // Stage k over `blocks` blocks (at least one); in may be out.
  template <Direction D>
  void stage(int k, const T* in, T* out, int blocks) const {
    const StageShape& s = shape.stages[k];
    const size_t span = size_t(s.radix) * s.subLen;
    for (int b = 0; b < std::max(blocks, 1); ++b) {
      const T* from = in + b * span;
      if (from == out + b * span) {
        std::copy(from, from + span, copy);
        from = copy;
      }
      block<D>(s.radix, s.subLen, roots(k), tables[k], from, out + b * span);
    }
  }

  // Columns first .. first + lanes - 1 of block b of the first pass, which reads them from in, or
  // of the inverse last pass, which writes them to samples.
  template <Direction D, class V>
  MOX_INLINE void outerColumns(const T* in, T* out, T* samples, int b, int first) const {
    constexpr int kLanes = laneCount<V>;
    const StageShape& deepest = shape.stages[last()];
    const int p = shape.firstPassLen, count = deepest.radix, top = (p - 1) / 2;
    const size_t step = size_t(deepest.stride) * count;
    auto at = [&](int lane) { return offsets[b] + size_t(deepest.stride) * (first + lane); };
    auto spectrum = [&](int lane) { return (size_t(b) * count + first + lane) * p; };
    Complex<V> x[kMaxRadix], X[kMaxRadix];
    butterfly::LaneBuffer<V> lanes;
    for (int t = 0; t < p; ++t) {
      for (int lane = 0; lane < kLanes; ++lane) {
        if constexpr (D == Direction::Fwd) {
          lanes.set(lane, {in[at(lane) + t * step], T(0)});
        } else {
          const T* bins = in + spectrum(lane);
          lanes.set(lane, t <= top ? bin(bins, t) : conj(bin(bins, p - t)));
        }
      }
      x[t] = lanes.value();
    }
    radixTransform<D>(p, tables[last() + 1], x, X);
    for (int q = 0; q < (D == Direction::Fwd ? top + 1 : p); ++q) {
      lanes.setValue(X[q]);
      for (int lane = 0; lane < kLanes; ++lane) {
        if constexpr (D == Direction::Fwd)
          setBin(out + spectrum(lane), q, lanes.get(lane));
        else
          samples[at(lane) + q * step] = lanes.get(lane).re;
      }
    }
  }

  // The first pass reads its columns from in; the inverse last pass writes them to samples.
  template <Direction D>
  void outerPass(const T* in, T* out, T* samples) const {
    constexpr int kLanes = laneCount<Wide<T>>;
    const StageShape& deepest = shape.stages[last()];
    for (int b = 0; b < deepest.blocks; ++b) {
      int j = 0;
      for (; j + kLanes <= deepest.radix; j += kLanes)
        outerColumns<D, Wide<T>>(in, out, samples, b, j);
      for (; j < deepest.radix; ++j) outerColumns<D, T>(in, out, samples, b, j);
    }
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
