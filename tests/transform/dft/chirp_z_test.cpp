// The chirp-z drivers of the complex plans, interleaved and split, and of odd real plans, forward
// and inverse, against their steps as exported calls, bit for bit, in every rounding mode: the
// engine does the products with the spectrum and with the chirp inside the nested radix passes,
// and must round as the steps do.
#include <cmath>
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

template <class T>
void expectAsStated(int n) {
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
  for (const uint32_t rounding : {mxcsr::kNearest, mxcsr::kDown, mxcsr::kUp, mxcsr::kTowardZero})
    for (const auto& x : {zerosAndSmallValues<E>(n, n), randomSignal<E>(n, n + 1)})
      for (const bool forward : {true, false}) {
        SCOPED_TRACE(testing::Message()
                     << n << " points, " << sizeof(T) * 8 << " bits, rounding " << (rounding >> 13)
                     << (forward ? ", forward" : ", inverse"));
        std::vector<T> re, im;
        for (const E& z : x) re.push_back(z.re), im.push_back(z.im);
        Guarded<E> src(x), dst(n), inPlace(x);
        Guarded<T> srcRe(re), srcIm(im), dstRe(n), dstIm(n);
        std::vector<E> expected;
        std::pair<std::vector<T>, std::vector<T>> expectedSplit;
        withRounding(rounding, [&] {
          ASSERT_EQ((forward ? A::fwd : A::inv)(src, dst, state, nullptr), moxStatusOk);
          ASSERT_EQ((forward ? A::fwd : A::inv)(inPlace, inPlace, state, nullptr), moxStatusOk);
          ASSERT_EQ((forward ? Split::fwd : Split::inv)(srcRe, srcIm, dstRe, dstIm, split, nullptr),
                    moxStatusOk);
          expected = interleavedBySteps(record, x, forward);
          expectedSplit = splitBySteps(splitRecord, re, im, forward);
        });
        EXPECT_TRUE(sameValues(dst, expected));
        EXPECT_TRUE(sameValues(inPlace, expected));
        EXPECT_TRUE(sameValues(dstRe, expectedSplit.first));
        EXPECT_TRUE(sameValues(dstIm, expectedSplit.second));
      }
  EXPECT_EQ(A::release(state), moxStatusOk);
  EXPECT_EQ(Split::release(split), moxStatusOk);
}

TEST(ChirpZ, ComplexDriversAsStated) {
  // Convolution lengths of mixed radix (97: 200, 2053: 4608), and powers of two that the radix
  // driver serves, within the table (1009: 2048) and beyond it (4099: 16384); lengths of either
  // parity against the blocks of the products.
  for (const int n : {53, 97, 1009, 2053, 4099}) expectAsStated<Mox32f>(n);
  for (const int n : {97, 326, 1009, 4099}) expectAsStated<Mox64f>(n);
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

template <class T>
void expectRealAsStated(int n) {
  typename RealApi<T>::State* state = nullptr;
  ASSERT_EQ(RealApi<T>::initAlloc(&state, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
  const DftRecord<T>& record = *moxAlignPtr(state, 64);
  ASSERT_NE(record.bluesteinLen, 0);
  for (const uint32_t rounding : {mxcsr::kNearest, mxcsr::kDown, mxcsr::kUp, mxcsr::kTowardZero})
    for (const auto& x :
         {zerosAndSmallValues<T>(n, n), std::vector<T>(n, T(-0.0)), randomSignal<T>(n, n + 1)}) {
      SCOPED_TRACE(testing::Message()
                   << n << " points, " << sizeof(T) * 8 << " bits, rounding " << (rounding >> 13));
      Guarded<T> src(x), dst(n);
      std::vector<T> expected;
      withRounding(rounding, [&] {
        ASSERT_EQ(RealApi<T>::fwd(src, dst, state, nullptr), moxStatusOk);
        expected = realForwardBySteps(record, x);
      });
      EXPECT_TRUE(sameValues(dst, expected)) << "forward";
      withRounding(rounding, [&] {
        ASSERT_EQ(RealApi<T>::inv(src, dst, state, nullptr), moxStatusOk);
        expected = realInverseBySteps(record, x);
      });
      EXPECT_TRUE(sameValues(dst, expected)) << "inverse";
    }
  EXPECT_EQ(RealApi<T>::release(state), moxStatusOk);
}

TEST(ChirpZ, RealDriversAsStated) {
  for (const int n : {53, 97, 1009}) expectRealAsStated<Mox32f>(n);
  for (const int n : {97, 1009}) expectRealAsStated<Mox64f>(n);
}

}  // namespace
}  // namespace mox::test
