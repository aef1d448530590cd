// The chirp-z drivers of the complex plans, interleaved and split, and of odd real plans, forward
// and inverse, against their steps as exported calls, bit for bit, in every rounding mode: the
// engine does the products with the spectrum and with the chirp inside the nested radix passes,
// and must round as the steps do.
#include <bit>
#include <cmath>
#include <limits>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "frame/fp_control.h"
#include "mox/basics.h"
#include "mox/dft.h"
#include "mox/multiply.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft/chirp_z.h"
#include "transform/dft/dft_api.h"

namespace mox::test {
namespace {

// The vector exports that the steps call, by precision.
template <class T>
struct Products;

template <>
struct Products<Mox32f> {
  static constexpr auto mul = moxsMul_32fc;
  static constexpr auto mulInPlace = moxsMul_32fc_I;
  static constexpr auto zero = moxsZero_32fc;
};

template <>
struct Products<Mox64f> {
  static constexpr auto mul = moxsMul_64fc;
  static constexpr auto mulInPlace = moxsMul_64fc_I;
  static constexpr auto zero = moxsZero_64fc;
};

// Steps 2 to 5 of the complex driver on the n chirped values in w: the zeros, the nested forward
// transform, the product with the spectrum and the nested inverse, by the exports.
template <class T>
void convolutionBySteps(const DftRecord<T>& record, int n, std::vector<DftElement<T>>& w) {
  using A = ComplexApi<T>;
  const int m = record.bluesteinLen;
  const auto* nested = reinterpret_cast<const typename A::State*>(record.bluesteinState.get());
  const auto* spectrum = reinterpret_cast<const DftElement<T>*>(record.chirpSpectrum.get());
  w.resize(m);
  if (n < m) Products<T>::zero(w.data() + n, m - n);
  ASSERT_EQ(A::fwd(w.data(), w.data(), nested, nullptr), moxStatusOk);
  Products<T>::mulInPlace(spectrum, w.data(), m);
  ASSERT_EQ(A::inv(w.data(), w.data(), nested, nullptr), moxStatusOk);
}

// The interleaved driver's steps: the chirp times x, the convolution, the chirp times it, and for
// the inverse entries 1 .. n - 1 reversed.
template <class T>
std::vector<DftElement<T>> interleavedBySteps(const DftRecord<T>& record,
                                              const std::vector<DftElement<T>>& x, bool forward) {
  const int n = record.len;
  const auto* chirp = reinterpret_cast<const DftElement<T>*>(record.chirp.get());
  std::vector<DftElement<T>> w(n), dst(n);
  Products<T>::mul(chirp, x.data(), w.data(), n);
  convolutionBySteps(record, n, w);
  Products<T>::mul(chirp, w.data(), dst.data(), n);
  if (!forward)
    for (int i = 1; i < n - i; ++i) std::swap(dst[i], dst[n - i]);
  return dst;
}

// The split driver's steps, its element loops as written.
template <class T>
std::pair<std::vector<T>, std::vector<T>> splitBySteps(const DftRecord<T>& record,
                                                       const std::vector<T>& re,
                                                       const std::vector<T>& im, bool forward) {
  const int n = record.len;
  const auto* chirp = reinterpret_cast<const DftElement<T>*>(record.chirp.get());
  std::vector<DftElement<T>> w(n);
  for (int j = 0; j < n; ++j)
    w[j] = {re[j] * chirp[j].re - im[j] * chirp[j].im, re[j] * chirp[j].im + im[j] * chirp[j].re};
  convolutionBySteps(record, n, w);
  std::vector<T> dstRe(n), dstIm(n);
  for (int k = 0; k < n; ++k) {
    const int at = forward || k == 0 ? k : n - k;
    dstRe[at] = w[k].re * chirp[k].re - w[k].im * chirp[k].im;
    dstIm[at] = w[k].re * chirp[k].im + w[k].im * chirp[k].re;
  }
  return {dstRe, dstIm};
}

// Parts from a few small values and zeros of both signs, whose products and sums keep or lose the
// sign of a zero by the form of each step.
template <class E>
std::vector<E> zerosAndSmallValues(int n, uint64_t seed) {
  using T = PartOf<E>;
  Random random(seed);
  constexpr T kValues[] = {T(-0.0), T(+0.0), T(-0.0), 1, -0.5};
  return signalFrom<E>(n, [&] { return kValues[random.below(5)]; });
}

// Parts mostly -0, a few NaNs of both signs, infinities, zeros and small values: every output a
// NaN. (The compiler may exchange the operands of a sum or product, so a NaN's payload is not
// compared.)
template <class E>
std::vector<E> nansAndInfinities(int n, uint64_t seed) {
  using T = PartOf<E>;
  using Word = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
  Random random(seed);
  const T kValues[] = {
      std::numeric_limits<T>::quiet_NaN(),
      -std::numeric_limits<T>::quiet_NaN(),
      std::bit_cast<T>(std::bit_cast<Word>(std::numeric_limits<T>::quiet_NaN()) | 5),
      std::numeric_limits<T>::infinity(),
      -std::numeric_limits<T>::infinity(),
      T(-0.0),
      T(+0.0),
      1,
      -0.5};
  return signalFrom<E>(n,
                       [&] { return random.below(16) == 0 ? kValues[random.below(9)] : T(-0.0); });
}

// roundings: how many of nearest, down, up and toward zero.
template <class T>
void expectAsStated(int n, int roundings = 4) {
  using A = ComplexApi<T>;
  using Split = SplitApi<T>;
  using E = DftElement<T>;
  typename A::State* state = nullptr;
  typename Split::State* split = nullptr;
  ASSERT_EQ(A::initAlloc(&state, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
  ASSERT_EQ(Split::initAlloc(&split, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
  const DftRecord<T>& record = *moxAlignPtr(reinterpret_cast<DftRecord<T>*>(state), 64);
  const DftRecord<T>& splitRecord = *moxAlignPtr(reinterpret_cast<DftRecord<T>*>(split), 64);
  ASSERT_NE(record.bluesteinLen, 0);
  int bytes = 0, splitBytes = 0;
  ASSERT_EQ(A::bufSize(state, &bytes), moxStatusOk);
  ASSERT_EQ(Split::bufSize(split, &splitBytes), moxStatusOk);
  const uint32_t kModes[] = {mxcsr::kNearest, mxcsr::kDown, mxcsr::kUp, mxcsr::kTowardZero};
  for (const uint32_t rounding : std::span(kModes, roundings))
    for (const auto& x :
         {zerosAndSmallValues<E>(n, n), randomSignal<E>(n, n + 1), nansAndInfinities<E>(n, n + 2)})
      for (const bool forward : {true, false}) {
        SCOPED_TRACE(testing::Message()
                     << n << " points, " << sizeof(T) * 8 << " bits, rounding " << (rounding >> 13)
                     << (forward ? ", forward" : ", inverse"));
        std::vector<T> re, im;
        for (const E& z : x) re.push_back(z.re), im.push_back(z.im);
        // The work of exactly the stated size, a byte off a 64-byte boundary, the source a
        // value off one.
        const Placement off{Placement::AtEnd, 1};
        Guarded<E> src(x, {Placement::AtStart, sizeof(E)}), dst(n), inPlace(x, off);
        Guarded<T> srcRe(re), srcIm(im), dstRe(n), dstIm(n), inPlaceRe(re, off), inPlaceIm(im);
        Guarded<Mox8u> work(bytes, off), splitWork(splitBytes, off);
        std::vector<E> expected;
        std::pair<std::vector<T>, std::vector<T>> expectedSplit;
        withRounding(rounding, [&] {
          ASSERT_EQ((forward ? A::fwd : A::inv)(src, dst, state, work), moxStatusOk);
          ASSERT_EQ((forward ? A::fwd : A::inv)(inPlace, inPlace, state, work), moxStatusOk);
          const auto splitDft = forward ? Split::fwd : Split::inv;
          ASSERT_EQ(splitDft(srcRe, srcIm, dstRe, dstIm, split, splitWork), moxStatusOk);
          ASSERT_EQ(splitDft(inPlaceRe, inPlaceIm, inPlaceRe, inPlaceIm, split, nullptr),
                    moxStatusOk);
          expected = interleavedBySteps(record, x, forward);
          expectedSplit = splitBySteps(splitRecord, re, im, forward);
        });
        EXPECT_TRUE(sameValues(dst, expected));
        EXPECT_TRUE(sameValues(inPlace, expected));
        EXPECT_TRUE(sameValues(dstRe, expectedSplit.first));
        EXPECT_TRUE(sameValues(dstIm, expectedSplit.second));
        EXPECT_TRUE(sameValues(inPlaceRe, expectedSplit.first));
        EXPECT_TRUE(sameValues(inPlaceIm, expectedSplit.second));
      }
  EXPECT_EQ(A::release(state), moxStatusOk);
  EXPECT_EQ(Split::release(split), moxStatusOk);
}

TEST(ChirpZ, ComplexDriversAsStated) {
  // Convolution lengths of mixed radix (97: 200, 2053: 4608), and powers of two that the radix
  // driver serves, within the table (1009: 2048) and beyond it (4099: 16384); lengths of either
  // parity against the blocks of the products, and multiples of a block (8072 = 8 x 1009,
  // 4036 = 4 x 1009), whose last block ends at the last value.
  for (const int n : {53, 97, 1009, 2053, 4099, 8072}) expectAsStated<Mox32f>(n);
  for (const int n : {97, 326, 1009, 4036, 4099}) expectAsStated<Mox64f>(n);
  // The input's end against the loads of the forward radix pass, which form the zeros beyond it:
  // in single precision, four values a load at odd orders (59: 128, 214: 512, 844: 2048 end 3, 2
  // and 0 values into a load), and eight as two loads at even orders (101, 118, 127: 256 and
  // 1604: 4096 leave the second load 1, 2, 3 values or none); in double precision, two values a
  // load, none left at an even order (422: 1024) and one at an odd order (211: 512), and four a
  // load in the first passes of 16 and 32 points from 2^11 (2026: 4096 ends 2 values into one;
  // 1009, 4036 and 4099 above end 1, 0 and 3); and longer odd orders in single precision (3511:
  // 8192, and 9001: 32768, whose inner levels run block by block).
  for (const int n : {59, 214, 844, 101, 118, 127, 1604, 3511, 9001}) expectAsStated<Mox32f>(n);
  for (const int n : {422, 211, 2026}) expectAsStated<Mox64f>(n);
}

// The real forward driver's steps: w_n = (x_n chirp_n.re, x_n chirp_n.im), the convolution of the
// complex driver, the product with the chirp, and bins 0 .. (n - 1) / 2 packed.
template <class T>
std::vector<T> realForwardBySteps(const DftRecord<T>& record, const std::vector<T>& x) {
  using C = DftElement<T>;
  const int n = record.len;
  const auto* chirp = reinterpret_cast<const C*>(record.chirp.get());
  std::vector<C> w(n);
  for (int j = 0; j < n; ++j) w[j] = {x[j] * chirp[j].re, x[j] * chirp[j].im};
  convolutionBySteps(record, n, w);
  Products<T>::mulInPlace(chirp, w.data(), n);
  std::vector<T> perm{w[0].re};
  for (int k = 1; 2 * k < n; ++k) perm.push_back(w[k].re), perm.push_back(w[k].im);
  return perm;
}

// The real inverse driver's steps: w = (R_0, +0), (R_k, -I_k) at k and (R_k, I_k) at n - k, times
// the chirp, the convolution, and the real part of chirp_n w_n; no reversal.
template <class T>
std::vector<T> realInverseBySteps(const DftRecord<T>& record, const std::vector<T>& perm) {
  using C = DftElement<T>;
  const int n = record.len;
  const auto* chirp = reinterpret_cast<const C*>(record.chirp.get());
  std::vector<C> w(n);
  w[0] = {perm[0], T(0)};
  for (int k = 1; 2 * k < n; ++k)
    w[k] = {perm[2 * k - 1], -perm[2 * k]}, w[n - k] = {perm[2 * k - 1], perm[2 * k]};
  Products<T>::mulInPlace(chirp, w.data(), n);
  convolutionBySteps(record, n, w);
  std::vector<T> x(n);
  for (int j = 0; j < n; ++j) x[j] = w[j].re * chirp[j].re - w[j].im * chirp[j].im;
  return x;
}

// roundings: how many of nearest, down, up and toward zero.
template <class T>
void expectRealAsStated(int n, int roundings = 4) {
  typename RealApi<T>::State* state = nullptr;
  ASSERT_EQ(RealApi<T>::initAlloc(&state, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
  const DftRecord<T>& record = *moxAlignPtr(state, 64);
  ASSERT_NE(record.bluesteinLen, 0);
  int bytes = 0;
  ASSERT_EQ(RealApi<T>::bufSize(state, &bytes), moxStatusOk);
  const uint32_t kModes[] = {mxcsr::kNearest, mxcsr::kDown, mxcsr::kUp, mxcsr::kTowardZero};
  for (const uint32_t rounding : std::span(kModes, roundings))
    for (const auto& x : {zerosAndSmallValues<T>(n, n), std::vector<T>(n, T(-0.0)),
                          randomSignal<T>(n, n + 1), nansAndInfinities<T>(n, n + 2)}) {
      SCOPED_TRACE(testing::Message()
                   << n << " points, " << sizeof(T) * 8 << " bits, rounding " << (rounding >> 13));
      Guarded<T> src(x), dst(n), inPlace(x, {Placement::AtStart, sizeof(T)});
      Guarded<Mox8u> work(bytes, {Placement::AtEnd, 1});
      std::vector<T> expected;
      withRounding(rounding, [&] {
        ASSERT_EQ(RealApi<T>::fwd(src, dst, state, work), moxStatusOk);
        ASSERT_EQ(RealApi<T>::fwd(inPlace, inPlace, state, nullptr), moxStatusOk);
        expected = realForwardBySteps(record, x);
      });
      EXPECT_TRUE(sameValues(dst, expected)) << "forward";
      EXPECT_TRUE(sameValues(inPlace, expected)) << "forward in place";
      std::copy(x.begin(), x.end(), inPlace.begin());
      withRounding(rounding, [&] {
        ASSERT_EQ(RealApi<T>::inv(src, dst, state, work), moxStatusOk);
        ASSERT_EQ(RealApi<T>::inv(inPlace, inPlace, state, nullptr), moxStatusOk);
        expected = realInverseBySteps(record, x);
      });
      EXPECT_TRUE(sameValues(dst, expected)) << "inverse";
      EXPECT_TRUE(sameValues(inPlace, expected)) << "inverse in place";
    }
  EXPECT_EQ(RealApi<T>::release(state), moxStatusOk);
}

TEST(ChirpZ, RealDriversAsStated) {
  for (const int n : {53, 59, 97, 127, 1009}) expectRealAsStated<Mox32f>(n);
  for (const int n : {97, 101, 1009}) expectRealAsStated<Mox64f>(n);
}

TEST(ChirpZ, LongestRadixConvolutionsAsStated) {
  if (kEmulated) GTEST_SKIP() << "too slow under emulation";
  // The longest convolutions that the radix driver serves (2^18 values in single, 2^17 in double
  // precision), and the first lengths beyond them, whose convolution takes the blocked driver.
  expectAsStated<Mox32f>(131071, 2);
  expectAsStated<Mox32f>(131101, 2);
  expectAsStated<Mox64f>(65521, 2);
  expectAsStated<Mox64f>(65537, 2);
  expectRealAsStated<Mox32f>(131071, 2);
  expectRealAsStated<Mox64f>(65521, 2);
}

}  // namespace
}  // namespace mox::test
