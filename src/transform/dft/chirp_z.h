// The chirp-z (Bluestein) engine: a transform of any length as the chirp times the cyclic
// convolution of the chirped input with the wrapped conjugate chirp b, whose spectrum the plan
// holds. When the convolution length is a power of two that the FFT's radix driver serves, the
// engine runs that driver itself on the interleaved work, as the nested transforms would, and does
// the first products with the chirp as the forward first pass loads the input, and the product
// with the spectrum and the final products as the last radix-4 levels store, the forward one's
// feeding the inverse one's first pass in registers: the same rounded operations per value, and
// four passes over memory fewer.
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
// n values at `values`, Chirped: times the chirp by the products of moxsMul, then zeros (+0),
// which are neither read nor stored. The first pass sees the values that the products and the
// zeros would leave in memory.
template <class T, bool Chirped = false>
struct PaddedInput {
  static constexpr Direction kDirection = Direction::Fwd;
  const T* values;
  const T* chirp;
  size_t count;

  // Scalars from value i, for a vector that may end beyond count or lie beyond it.
  MOX_INLINE Vec<T> vector(size_t i) const {
    constexpr size_t kValues = Vec<T>::kLanes / 2;
    if (i + kValues <= count) [[likely]] {
      const Vec<T> x = Vec<T>::load(values + 2 * i);
      if constexpr (Chirped)
        return multiplyInterleaved(Vec<T>::load(chirp + 2 * i), x);
      else
        return x;
    }
    if (i >= count) return Vec<T>(T(0));
    return partial(i);
  }
  // Products value by value, so that the lanes beyond count keep +0 in every rounding mode.
  [[gnu::noinline, gnu::cold]] Vec<T> partial(size_t i) const {
    alignas(32) T z[Vec<T>::kLanes] = {};
    for (size_t k = i; k < count; ++k) {
      const T re = values[2 * k], im = values[2 * k + 1];
      z[2 * (k - i)] = Chirped ? chirp[2 * k] * re - chirp[2 * k + 1] * im : re;
      z[2 * (k - i) + 1] = Chirped ? chirp[2 * k + 1] * re + chirp[2 * k] * im : im;
    }
    return Vec<T>::load(z);
  }

  MOX_INLINE PairVec<T> loadPair(size_t i) const { return vector(i); }
  // As InterleavedArray::loadLanesExchanged().
  MOX_INLINE Octet<T> loadLanesExchanged(size_t i) const {
    if constexpr (sizeof(T) == 4) {
      const __m256 a = vector(i), b = vector(i + 4);
      return {_mm256_shuffle_ps(a, b, 0x88), _mm256_shuffle_ps(a, b, 0xDD)};
    } else {
      const __m256d a = vector(i), b = vector(i + 2);
      return {_mm256_unpacklo_pd(a, b), _mm256_unpackhi_pd(a, b)};
    }
  }
};

// The same input from split data: the n values of the arrays re and im times the chirp, by the
// products of the split driver's first step (the same rounded operations as those of moxsMul),
// then zeros (+0).
template <class T>
struct SplitPaddedInput {
  static constexpr Direction kDirection = Direction::Fwd;
  const T* re;
  const T* im;
  const T* chirp;
  size_t count;

  // The G parts from p in paired lanes: the two halves, each broadcast, joined by their unpacks.
  MOX_INLINE static Lanes<T> paired(const T* p) {
    const __m256d a = _mm256_broadcast_pd(reinterpret_cast<const __m128d*>(p));
    const __m256d b = _mm256_broadcast_pd(reinterpret_cast<const __m128d*>(p + kOctet<T> / 2));
    return Lanes<T>::fromRaw(
        _mm256_blend_pd(_mm256_unpacklo_pd(a, b), _mm256_unpackhi_pd(a, b), 12));
  }
  MOX_INLINE Octet<T> loadLanesExchanged(size_t i) const {
    if (i + kOctet<T> <= count) [[likely]]
      return Octet<T>{paired(re + i), paired(im + i)} *
             InterleavedArray<Direction::Fwd, const T*>{chirp}.loadLanesExchanged(i);
    if (i >= count) return {Lanes<T>(T(0)), Lanes<T>(T(0))};
    return partialOctet(i);
  }
  // Values i .. i + G/2 - 1 interleaved, as the source of a radix pass on interleaved values.
  MOX_INLINE PairVec<T> loadPair(size_t i) const {
    constexpr size_t kValues = kOctet<T> / 2;
    if (i + kValues <= count) [[likely]] {
      const auto x = Vec<T, kValues>::load(re + i), y = Vec<T, kValues>::load(im + i);
      return multiplyInterleaved(PairVec<T>::load(chirp + 2 * i), interleave(x, y));
    }
    if (i >= count) return PairVec<T>(T(0));
    return partialPair(i);
  }

  // The value i times the chirp, or +0 from count on.
  Complex<T> product(size_t k) const {
    if (k >= count) return {T(0), T(0)};
    return Complex<T>{re[k], im[k]} * Complex<T>{chirp[2 * k], chirp[2 * k + 1]};
  }
  [[gnu::noinline, gnu::cold]] Octet<T> partialOctet(size_t i) const {
    alignas(32) T zr[kOctet<T>], zi[kOctet<T>];
    for (int l = 0; l < kOctet<T>; ++l) {
      const Complex<T> z = product(i + kPairedLanes<T>[l]);
      zr[l] = z.re, zi[l] = z.im;
    }
    return {Lanes<T>::load(zr), Lanes<T>::load(zi)};
  }
  [[gnu::noinline, gnu::cold]] PairVec<T> partialPair(size_t i) const {
    alignas(32) T z[kOctet<T>];
    for (int k = 0; k < kOctet<T> / 2; ++k) {
      const Complex<T> v = product(i + k);
      z[2 * k] = v.re, z[2 * k + 1] = v.im;
    }
    return PairVec<T>::load(z);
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

// Where the chirp-z convolution finds its n values. In w already times the chirp:
struct ChirpedInWork {
  static constexpr bool kInWork = true;
  template <class C>
  void fill(const C*, C*, int) const {}
};

// In an interleaved array, times the chirp by the products of moxsMul.
template <class T>
struct InterleavedValues {
  static constexpr bool kInWork = false;
  const DftElement<T>* x;

  PaddedInput<T, true> radixSource(const T* chirp, size_t n) const { return {&x->re, chirp, n}; }
  void fill(const DftElement<T>* chirp, DftElement<T>* w, int n) const {
    DftPrecision<T>::mul(chirp, x, w, n);
  }
};

// In split arrays, times the chirp by the products of the split driver's first step.
template <class T>
struct SplitValues {
  static constexpr bool kInWork = false;
  const T* re;
  const T* im;

  SplitPaddedInput<T> radixSource(const T* chirp, size_t n) const { return {re, im, chirp, n}; }
  void fill(const DftElement<T>* chirp, DftElement<T>* w, int n) const {
    constexpr int kLanes = 32 / sizeof(T);
    using V = Vec<T, kLanes>;
    using Pairs = Vec<T, 2 * kLanes>;
    const T* c = &chirp->re;
    T* work = &w->re;
    int i = 0;
    for (; i + kLanes <= n; i += kLanes) {
      const Complex<V> z{V::load(re + i), V::load(im + i)};
      interleave(z * deinterleave(Pairs::load(c + 2 * i))).store(work + 2 * i);
    }
    for (; i < n; ++i) {
      const Complex<T> z = Complex<T>{re[i], im[i]} * Complex<T>{c[2 * i], c[2 * i + 1]};
      work[2 * i] = z.re, work[2 * i + 1] = z.im;
    }
  }
};

// The cyclic convolution of the n chirped values with b, m (the convolution length) values in w
// followed by the nested work; `values` says where the n values lie (outside w unless in it
// already chirped). The convolution goes, G values from each multiple i of G, to
// finish(i, low, high), the values interleaved in two vectors; every block that starts below n
// comes, and blocks beyond it may. `finish` may store into w at the values that it is given,
// and nowhere else in w.
template <class T, class Finish, class Values = ChirpedInWork>
MoxStatus chirpConvolution(const DftRecord<T>& record, int n, DftElement<T>* w, Finish finish,
                           Values values = {}) {
  using Dft = DftPrecision<T>;
  using V = Lanes<T>;
  constexpr int kG = kChirpBlock<T>;
  const int m = record.bluesteinLen;
  const auto* chirp = reinterpret_cast<const DftElement<T>*>(record.chirp.get());
  const auto* spectrum = reinterpret_cast<const T*>(record.chirpSpectrum.get());
  const auto* inner = static_cast<const typename Dft::ComplexState*>(record.bluesteinState.get());
  auto* innerWork = reinterpret_cast<Mox8u*>(w + m);
  T* parts = &w->re;
  if (const FloatFFTRecord<T>* fft = radixConvolution<T>(*inner)) {
    // The nested transforms as the FFT runs them out of place, each in its destination: the
    // forward one from the values, whose zeros and, in double precision, products with the chirp
    // its first pass forms itself, into w when they lie elsewhere, otherwise into the work behind
    // it; its last level takes each value times the spectrum (the products of moxsMul_I) straight
    // into the first pass of the inverse one, which goes into the other of the two, its last
    // level storing through `finish`. Orders whose first pass has 16 points store the products
    // in place, and the inverse loads them from there. Single precision takes the products with
    // the chirp in a pass of their own: its first passes on interleaved values are bound by
    // their shuffles, to which the products would add three a vector, more than by memory.
    constexpr bool kChirpedAsLoaded = !Values::kInWork && sizeof(T) == 8;
    if constexpr (!Values::kInWork && !kChirpedAsLoaded) values.fill(chirp, w, n);
    T* behind = reinterpret_cast<T*>(moxAlignPtr(innerWork, 64));
    T* first = kChirpedAsLoaded ? parts : behind;
    T* second = kChirpedAsLoaded ? behind : parts;
    const auto input = [&] {
      if constexpr (kChirpedAsLoaded)
        return values.radixSource(&chirp->re, size_t(n));
      else
        return PaddedInput<T>{parts, nullptr, size_t(n)};
    }();
    auto spectrumProduct = [spectrum](size_t i, V low, V high, V* row) MOX_INLINE_LAMBDA {
      row[0] = multiplyInterleaved(V::load(spectrum + 2 * i), low);
      row[1] = multiplyInterleaved(V::load(spectrum + 2 * i + kG), high);
    };
    constexpr auto kForm = OddDifferences::Reflected;
    const int order = fft->order;
    const T* twiddles = fft->twiddles.get();
    const Mox32s* bitReverse = fft->bitReverse.get();
    const int level0 = firstTableLevel(order);
    const OctetArray<T> forward{first}, inverse{second};
    const int done = radixFirstPass<T, kForm>(input, forward, order, bitReverse, twiddles);
    radixInnerLevels<T>(forward, order, done, twiddles, level0);
    int inverseDone = 0;
    if (firstPassPoints<T>(order) <= 8) {
      inverseDone = radixLastLevelIntoFirstPass<T, kForm, Direction::Fwd, Direction::Inv>(
          forward, spectrumProduct, second, order, twiddles, bitReverse);
    } else {
      auto stored = [spectrumProduct, first](size_t i, V low, V high) MOX_INLINE_LAMBDA {
        V row[2];
        spectrumProduct(i, low, high, row);
        row[0].store(first + 2 * i);
        row[1].store(first + 2 * i + kG);
      };
      radixLevel<T>(forward, InOrderStore<Direction::Fwd, T, decltype(stored)>{stored, size_t(m)},
                    order, 0, size_t(m), levelFactors(twiddles, order, level0));
      inverseDone = radixFirstPass<T, kForm>(InterleavedArray<Direction::Inv, const T*>{first},
                                             inverse, order, bitReverse, twiddles);
    }
    radixLevels<T>(inverse, InOrderStore<Direction::Inv, T, Finish>{finish, size_t(n)}, order,
                   inverseDone, twiddles, level0);
    return moxStatusOk;
  }
  values.fill(chirp, w, n);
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

// The chirp-z transform of the n values of src into dst, which may be src: the chirp times the
// cyclic convolution of the chirped input with b. The inverse is the forward transform read
// backwards from index 1.
template <Direction D, class T>
MoxStatus bluestein(const DftRecord<T>& record, int n, const DftElement<T>* src, DftElement<T>* dst,
                    DftElement<T>* w) {
  const auto* chirp = reinterpret_cast<const DftElement<T>*>(record.chirp.get());
  return chirpConvolution(record, n, w, ChirpedOutput<D, T>{chirp, dst, n},
                          InterleavedValues<T>{src});
}

}  // namespace mox::dft_engine
