// The chirp-z (Bluestein) engine: a transform of any length as the chirp times the cyclic
// convolution of the chirped input with the wrapped conjugate chirp b, whose spectrum the plan
// holds. When the convolution length is a power of two that the FFT's radix driver serves, the
// engine runs that driver itself on the interleaved work, as the nested transforms would, and does
// the product with the spectrum and the final products as the last radix-4 levels store, the
// forward one's feeding the inverse one's first pass in registers: the same rounded operations per
// value, and three passes over memory fewer.
#pragma once

#include "kernels/complex.h"
#include "kernels/vec_shuffle.h"
#include "transform/dft/dft_plan.h"
#include "transform/fft/float_record.h"
#include "transform/fft/radix_driver.h"

namespace mox::dft_engine {

// Values of a block: those of an octet of the radix driver, G complex values.
template <class T>
constexpr int kChirpBlock = kOctet<T>;

// The nested FFT record of a convolution that the radix driver runs, or null.
template <class T>
const FloatFFTRecord<T>* radixConvolution(const DftRecord<T>& inner) {
  if (!inner.useFFT) return nullptr;
  const auto* fft = reinterpret_cast<const FloatFFTRecord<T>*>(inner.fftState.get());
  return fft->order > 6 && fft->order <= FFTPrecision<T>::kRadixLimit ? fft : nullptr;
}

// The last level of the radix driver, its values in order: the G values from index i, interleaved
// in two vectors (the two unpacks of the octet's parts), go to finish(i, low, high).
template <Direction D, class T, class Finish>
struct InOrderStore {
  Finish finish;
  size_t count;  // the values that finish() wants

  MOX_INLINE void store(size_t i, Octet<T> z) const {
    z = oriented<D>(z);
    finish(i, zipLow(z.re, z.im), zipHigh(z.re, z.im));
  }
};

// The chirp-z input of the radix driver's first pass, as an interleaved source of m values: the
// n chirped values in w, then zeros (+0), which are neither read nor stored. The first pass sees
// the values that the zeros would leave in memory.
template <class T>
struct PaddedInput {
  static constexpr Direction kDirection = Direction::Fwd;
  const T* values;
  size_t count;

  // Scalars from value i, for a vector that may end beyond count or lie beyond it.
  MOX_INLINE Vec<T> vector(size_t i) const {
    constexpr size_t kValues = Vec<T>::kLanes / 2;
    if (i + kValues <= count) [[likely]]
      return Vec<T>::load(values + 2 * i);
    if (i >= count) return Vec<T>(T(0));
    return partial(i);
  }
  [[gnu::noinline, gnu::cold]] Vec<T> partial(size_t i) const {
    alignas(32) T z[Vec<T>::kLanes] = {};
    std::copy(values + 2 * i, values + 2 * count, z);
    return Vec<T>::load(z);
  }

  MOX_INLINE PairVec<T> loadPair(size_t i) const { return vector(i); }
  // As InterleavedArray::loadLanesExchanged().
  MOX_INLINE Octet<T> loadLanesExchanged(size_t i) const requires(sizeof(T) == 4) {
    const __m256 a = vector(i), b = vector(i + 4);
    return {_mm256_shuffle_ps(a, b, 0x88), _mm256_shuffle_ps(a, b, 0xDD)};
  }
};

// The last radix level of one transform of 2^order points and the first pass of the next, of the
// same order and tables, in one pass over memory. The first would store its outputs in order as
// an interleaved array of direction Stored, product(i, low, high, row) giving the two vectors that
// it stores of the G values from i (interleaved in low and high) in row[0] and row[1]; the second
// would load them from there as an interleaved source of direction Loaded. Here they go from one
// to the other in registers, through the same operations: the points r0 + p 2^order / P of a group
// of the first pass (P points, 4 or 8) are the outputs p / (P / 4) of the last-level column
// r0 + (p mod (P / 4)) 2^order / P. `work` holds the first transform before its last level; the
// second's first pass goes to `next`, and the order of the transforms that it leaves is returned.
// The orders whose first pass has 16 points, on separated parts, have no such pass (returns 0).
template <class T, OddDifferences F, Direction Stored, Direction Loaded, class Work, class Product>
int radixLastLevelIntoFirstPass(Work work, Product product, T* next, int order, const T* twiddles,
                                const Mox32s* bitReverse) {
  const size_t n = size_t{1} << order, quarter = n / 4;
  const T* factors = levelFactors(twiddles, order, firstTableLevel(order));
  auto pass = [=]<int P>(std::integral_constant<int, P>) {
    const size_t slice = n / P;
    // In order: the alternating parts of forEachGroupOctet would read from 4 P rows at once.
    for (size_t r0 = 0; r0 < slice; r0 += kOctet<T>) {
      PairVec<T> rows[P][2];
#pragma GCC unroll 2
      for (int k = 0; k < P / 4; ++k) {
        const size_t column = r0 + k * slice;
        const Octet<T> z[] = {work.load(column), work.load(column + quarter),
                              work.load(column + 2 * quarter), work.load(column + 3 * quarter)};
        Octet<T> x[4];
        radixButterfly<T>(z, factors + 6 * column, x);
#pragma GCC unroll 4
        for (int m = 0; m < 4; ++m) {
          const Octet<T> y = oriented<Stored>(x[m]);
          product(column + m * quarter, zipLow(y.re, y.im), zipHigh(y.re, y.im),
                  rows[k + m * (P / 4)]);
        }
      }
      interleavedGroups<T, P, F, Loaded == Direction::Inv>(
          [&](int p, int half) MOX_INLINE_LAMBDA { return rows[p][half]; }, next, r0, slice,
          bitReverse, twiddles);
    }
    return std::countr_zero(unsigned{P});
  };
  if (order % 2) return pass(std::integral_constant<int, 8>());
  if constexpr (firstPassPoints<T>(0) == 4) return pass(std::integral_constant<int, 4>());
  return 0;
}

// The cyclic convolution of the n chirped values in w with b, m (the convolution length) values
// in w followed by the nested work. The convolution goes, G values from each multiple i of G, to
// finish(i, low, high), the values interleaved in two vectors; every block that starts below n
// comes, and blocks beyond it may. `finish` may store into w at the values that it is given,
// and nowhere else in w.
template <class T, class Finish>
MoxStatus chirpConvolution(const DftRecord<T>& record, int n, DftElement<T>* w, Finish finish) {
  using Dft = DftPrecision<T>;
  using V = Lanes<T>;
  constexpr int kG = kChirpBlock<T>;
  const int m = record.bluesteinLen;
  const auto* spectrum = reinterpret_cast<const T*>(record.chirpSpectrum.get());
  const auto* inner = static_cast<const typename Dft::ComplexState*>(record.bluesteinState.get());
  auto* innerWork = reinterpret_cast<Mox8u*>(w + m);
  T* parts = &w->re;
  if (const FloatFFTRecord<T>* fft = radixConvolution<T>(*inner)) {
    // The nested transforms as the FFT runs them out of place, each in its destination: the
    // forward one from w, whose zeros its first pass forms itself, into the work behind it, its
    // last level taking each value times the spectrum (the products of moxsMul_I) straight into
    // the first pass of the inverse one, which goes back into w, its last level storing through
    // `finish`. Orders whose first pass has 16 points store the products behind, where the values
    // were, and the inverse loads them from there.
    T* behind = reinterpret_cast<T*>(moxAlignPtr(innerWork, 64));
    auto spectrumProduct = [spectrum](size_t i, V low, V high, V* row) MOX_INLINE_LAMBDA {
      row[0] = multiplyInterleaved(V::load(spectrum + 2 * i), low);
      row[1] = multiplyInterleaved(V::load(spectrum + 2 * i + kG), high);
    };
    constexpr auto kForm = OddDifferences::Reflected;
    const int order = fft->order;
    const T* twiddles = fft->twiddles.get();
    const Mox32s* bitReverse = fft->bitReverse.get();
    const int level0 = firstTableLevel(order);
    const OctetArray<T> forward{behind}, inverse{parts};
    const int done = radixFirstPass<T, kForm>(PaddedInput<T>{parts, size_t(n)}, forward, order,
                                              bitReverse, twiddles);
    radixInnerLevels<T>(forward, order, done, twiddles, level0);
    int inverseDone = 0;
    if (firstPassPoints<T>(order) <= 8) {
      inverseDone = radixLastLevelIntoFirstPass<T, kForm, Direction::Fwd, Direction::Inv>(
          forward, spectrumProduct, parts, order, twiddles, bitReverse);
    } else {
      auto stored = [spectrumProduct, behind](size_t i, V low, V high) MOX_INLINE_LAMBDA {
        V row[2];
        spectrumProduct(i, low, high, row);
        row[0].store(behind + 2 * i);
        row[1].store(behind + 2 * i + kG);
      };
      radixLevel<T>(forward, InOrderStore<Direction::Fwd, T, decltype(stored)>{stored, size_t(m)},
                    order, 0, size_t(m), levelFactors(twiddles, order, level0));
      inverseDone = radixFirstPass<T, kForm>(InterleavedArray<Direction::Inv, const T*>{behind},
                                             inverse, order, bitReverse, twiddles);
    }
    radixLevels<T>(inverse, InOrderStore<Direction::Inv, T, Finish>{finish, size_t(n)}, order,
                   inverseDone, twiddles, level0);
    return moxStatusOk;
  }
  if (n < m) Dft::zero(w + n, m - n);
  if (const MoxStatus status = Dft::dftFwd(w, w, inner, innerWork)) return status;
  Dft::mulInPlace(reinterpret_cast<const DftElement<T>*>(spectrum), w, m);
  if (const MoxStatus status = Dft::dftInv(w, w, inner, innerWork)) return status;
  // The convolution lies whole in w: a finish that has a form for whole arrays takes it.
  if constexpr (requires { finish.whole(w); }) {
    finish.whole(w);
  } else {
    // m >= 2n - 1 >= n + G - 1: the last block lies in w.
    for (int i = 0; i < n; i += kG) finish(i, V::load(parts + 2 * i), V::load(parts + 2 * i + kG));
  }
  return moxStatusOk;
}

// The product chirp[k] w[k] of moxsMul, or of moxsMul_I on w.
template <class T>
MOX_INLINE DftElement<T> chirped(DftElement<T> a, DftElement<T> b) {
  return {a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im};
}

// The last products chirp[k + j] w[k + j] of a block that ends beyond n, value by value, out of
// the loop's way; to out[(n - k - j) mod n] for the inverse.
template <Direction D, class T>
[[gnu::noinline, gnu::cold]] void lastBlock(const DftElement<T>* chirp, DftElement<T>* out, int n,
                                            int k, const DftElement<T>* values) {
  for (int j = 0; j < kChirpBlock<T> && k + j < n; ++j)
    out[D == Direction::Fwd || k + j == 0 ? k + j : n - k - j] =
        chirped<T>(chirp[k + j], values[j]);
}

// The last products of a block of the convolution, chirp[k] w[k] for k = i .. i + G - 1 below n,
// by the products of moxsMul: to out[k], or for the inverse to out[(n - k) mod n], which reads
// the forward transform backwards from index 1 as it is stored and spares a pass that reverses it.
template <Direction D, class T>
struct ChirpedOutput {
  const DftElement<T>* chirp;
  DftElement<T>* out;
  int n;

  MOX_INLINE void operator()(size_t i, Lanes<T> low, Lanes<T> high) const {
    using V = Lanes<T>;
    constexpr int kG = kChirpBlock<T>, kHalf = kG / 2;
    const int k = static_cast<int>(i);
    if (k + kG > n) {
      if (k >= n) return;
      DftElement<T> values[kG];
      low.store(&values[0].re);
      high.store(&values[kHalf].re);
      lastBlock<D, T>(chirp, out, n, k, values);
      return;
    }
    const T* c = &chirp[k].re;
    const V a = multiplyInterleaved(V::load(c), low),
            b = multiplyInterleaved(V::load(c + kG), high);
    if constexpr (D == Direction::Fwd) {
      a.store(&out[k].re);
      b.store(&out[k + kHalf].re);
      return;
    }
    reverse<2>(b).store(&out[n - k - kG + 1].re);
    if (k > 0) [[likely]] {
      reverse<2>(a).store(&out[n - k - kHalf + 1].re);
      return;
    }
    // Block 0 of the inverse: value 0 stays, values 1 .. G/2 - 1 go to n - 1 down.
    DftElement<T> first[kHalf];
    a.store(&first[0].re);
    out[0] = first[0];
    for (int j = 1; j < kHalf; ++j) out[n - j] = first[j];
  }

  // The same products over the whole convolution in w.
  void whole(const DftElement<T>* w) const {
    using V = Vec<T>;  // kValues complex values
    constexpr int kValues = V::kLanes / 2;
    if constexpr (D == Direction::Fwd) {
      if (out == w)
        DftPrecision<T>::mulInPlace(chirp, out, n);
      else
        DftPrecision<T>::mul(chirp, w, out, n);
      return;
    }
    out[0] = chirped<T>(chirp[0], w[0]);
    int k = 1;
    for (; k + kValues <= n; k += kValues) {
      const V a = V::load(&chirp[k].re), b = V::load(&w[k].re);
      reverse<2>(multiplyInterleaved(a, b)).store(&out[n - k - kValues + 1].re);
    }
    for (; k < n; ++k) out[n - k] = chirped<T>(chirp[k], w[k]);
  }
};

// The chirp-z transform of n values: the chirp times the cyclic convolution of the chirped input
// with b. The input is src, or already in w when src is null; the output goes to dst, or stays in
// w when dst is null. The inverse is the forward transform read backwards from index 1.
template <Direction D, class T>
MoxStatus bluestein(const DftRecord<T>& record, int n, const DftElement<T>* src, DftElement<T>* dst,
                    DftElement<T>* w) {
  using Dft = DftPrecision<T>;
  const auto* chirp = reinterpret_cast<const DftElement<T>*>(record.chirp.get());
  if (src)
    Dft::mul(chirp, src, w, n);
  else
    Dft::mulInPlace(chirp, w, n);
  DftElement<T>* out = dst ? dst : w;
  if (dst || D == Direction::Fwd)
    return chirpConvolution(record, n, w, ChirpedOutput<D, T>{chirp, out, n});
  // In place, the inverse reverses the forward products afterwards.
  if (const MoxStatus status =
          chirpConvolution(record, n, w, ChirpedOutput<Direction::Fwd, T>{chirp, w, n}))
    return status;
  for (int i = 1; i < n - i; ++i) std::swap(w[i], w[n - i]);
  return moxStatusOk;
}

}  // namespace mox::dft_engine
