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

#include "transform/butterflies/radix.h"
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

// X = the r-point DFT of x in direction D: a butterfly of its own for 3, 5, 7, 11 and 13, the
// pair-form sums on the radix's point table for the others.
template <Direction D, class T>
void radixTransform(int r, const Complex<T>* table, Complex<T>* x, Complex<T>* X) {
  for (int t = 0; t < r; ++t) x[t] = oriented<D>(x[t]);
  bool done = false;
  [&]<int... R>(std::integer_sequence<int, R...>) {
    ((r == R ? (radixDft<R, T>(x, X), done = true) : false), ...);
  }
  (std::integer_sequence<int, 3, 5, 7, 11, 13>());
  if (!done) {
    Complex<T> pairs[kMaxRadix];
    pairFormDft<kGenericSums<T, false>, T>(x, X, r, table, pairs);
  }
  for (int q = 0; q < r; ++q) X[q] = oriented<D>(X[q]);
}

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

  // The spectrum of length r L at out from the r sub-spectra of length L at in.
  void forwardBlock(int r, int length, const Complex<T>* tw, const Complex<T>* table, const T* in,
                    T* out) const {
    const int half = (length - 1) / 2, top = (r * length - 1) / 2;
    Complex<T> x[kMaxRadix], X[kMaxRadix];
    for (int k = 0; k <= half; ++k) {
      const Complex<T>* column = k ? tw + size_t(r) * k : nullptr;
      x[0] = bin(in, k);
      for (int t = 1; t < r; ++t) {
        const Complex<T> s = bin(in + size_t(t) * length, k);
        x[t] = k == 0 ? s : s * column[t];
      }
      radixTransform<Direction::Fwd>(r, table, x, X);
      for (int q = 0; q < r; ++q) {
        const int K = k + q * length;
        if (K <= top)
          setBin(out, K, X[q]);
        else if (k > 0)
          setBin(out, r * length - K, conj(X[q]));
      }
    }
  }

  // The r sub-spectra of length L at out, times r, from the spectrum of length r L at in.
  void inverseBlock(int r, int length, const Complex<T>* tw, const Complex<T>* table, const T* in,
                    T* out) const {
    const int half = (length - 1) / 2, top = (r * length - 1) / 2;
    Complex<T> x[kMaxRadix], X[kMaxRadix];
    for (int k = 0; k <= half; ++k) {
      const Complex<T>* column = k ? tw + size_t(r) * k : nullptr;
      for (int q = 0; q < r; ++q) {
        const int K = k + q * length;
        x[q] = K <= top ? bin(in, K) : conj(bin(in, r * length - K));
      }
      radixTransform<Direction::Inv>(r, table, x, X);
      setBin(out, k, X[0]);
      for (int t = 1; t < r; ++t)
        setBin(out + size_t(t) * length, k, k == 0 ? X[t] : X[t] * conj(column[t]));
    }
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
      if constexpr (D == Direction::Fwd)
        forwardBlock(s.radix, s.subLen, roots(k), tables[k], from, out + b * span);
      else
        inverseBlock(s.radix, s.subLen, roots(k), tables[k], from, out + b * span);
    }
  }

  // The first pass reads its columns from in; the inverse last pass writes them there.
  template <Direction D>
  void outerPass(const T* in, T* out, T* samples) const {
    const StageShape& deepest = shape.stages[last()];
    const int p = shape.firstPassLen, count = deepest.radix;
    T column[kMaxRadix];
    for (int b = 0; b < deepest.blocks; ++b)
      for (int j = 0; j < count; ++j) {
        const size_t at = offsets[b] + size_t(deepest.stride) * j;
        const size_t step = size_t(deepest.stride) * count;
        const size_t block = (size_t(b) * count + j) * p;
        if constexpr (D == Direction::Fwd) {
          for (int t = 0; t < p; ++t) column[t] = in[at + t * step];
          forwardBlock(p, 1, nullptr, tables[last() + 1], column, out + block);
        } else {
          inverseBlock(p, 1, nullptr, tables[last() + 1], in + block, column);
          for (int t = 0; t < p; ++t) samples[at + t * step] = column[t];
        }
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
