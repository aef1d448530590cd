// The chirp-z drivers of odd real plans, forward and inverse, against their steps, bit for bit, in
// every rounding mode.
#include <vector>

#include "frame/fp_control.h"
#include "mox/dft.h"
#include "mox/multiply.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft/dft_plan.h"
#include "transform/dft/real_api.h"

namespace mox::test {
namespace {

// The complex product in place of each precision, which the drivers' steps take.
template <class T>
constexpr auto mulInPlace = moxsMul_32fc_I;
template <>
constexpr auto mulInPlace<Mox64f> = moxsMul_64fc_I;

// The forward driver's steps: w_n = (x_n chirp_n.re, x_n chirp_n.im), the convolution of the
// complex driver, the product with the chirp, and bins 0 .. (n - 1) / 2 packed.
template <class T>
std::vector<T> forwardBySteps(const DftRecord<T>& record, const std::vector<T>& x) {
  using C = DftElement<T>;
  const int n = record.len;
  const auto* chirp = reinterpret_cast<const C*>(record.chirp.get());
  std::vector<C> w(record.workBytes / sizeof(C) + 1);
  for (int j = 0; j < n; ++j) w[j] = {x[j] * chirp[j].re, x[j] * chirp[j].im};
  EXPECT_EQ(dft_engine::chirpConvolution(record, n, w.data()), moxStatusOk);
  mulInPlace<T>(chirp, w.data(), n);
  std::vector<T> perm{w[0].re};
  for (int k = 1; 2 * k < n; ++k) perm.push_back(w[k].re), perm.push_back(w[k].im);
  return perm;
}

// The inverse driver's steps: w = (R_0, +0), (R_k, -I_k) at k and (R_k, I_k) at n - k, times the
// chirp, the convolution, and the real part of chirp_n w_n; no reversal.
template <class T>
std::vector<T> inverseBySteps(const DftRecord<T>& record, const std::vector<T>& perm) {
  using C = DftElement<T>;
  const int n = record.len;
  const auto* chirp = reinterpret_cast<const C*>(record.chirp.get());
  std::vector<C> w(record.workBytes / sizeof(C) + 1);
  w[0] = {perm[0], T(0)};
  for (int k = 1; 2 * k < n; ++k)
    w[k] = {perm[2 * k - 1], -perm[2 * k]}, w[n - k] = {perm[2 * k - 1], perm[2 * k]};
  mulInPlace<T>(chirp, w.data(), n);
  EXPECT_EQ(dft_engine::chirpConvolution(record, n, w.data()), moxStatusOk);
  std::vector<T> x(n);
  for (int j = 0; j < n; ++j) x[j] = w[j].re * chirp[j].re - w[j].im * chirp[j].im;
  return x;
}

// Parts from a few small values and zeros of both signs: a product x_n (+0) joined to x_n chirp
// in the complex product would turn some -0 into +0.
template <class T>
std::vector<T> zerosAndSmallValues(int n, uint64_t seed) {
  Random random(seed);
  constexpr T kValues[] = {T(-0.0), T(+0.0), T(-0.0), 1, -0.5};
  return signalFrom<T>(n, [&] { return kValues[random.below(5)]; });
}

template <class T>
void expectAsStated(int n) {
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
        expected = forwardBySteps(record, x);
      });
      EXPECT_TRUE(sameValues(dst, expected)) << "forward";
      withRounding(rounding, [&] {
        ASSERT_EQ(RealApi<T>::inv(src, dst, state, nullptr), moxStatusOk);
        expected = inverseBySteps(record, x);
      });
      EXPECT_TRUE(sameValues(dst, expected)) << "inverse";
    }
  EXPECT_EQ(RealApi<T>::release(state), moxStatusOk);
}

TEST(RealChirp, ForwardAndInverseAsStated) {
  for (const int n : {53, 97, 1009}) expectAsStated<Mox32f>(n);
  for (const int n : {97, 1009}) expectAsStated<Mox64f>(n);
}

}  // namespace
}  // namespace mox::test
