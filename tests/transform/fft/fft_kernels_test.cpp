/*
 * Checks FFT kernels by calling them directly and comparing their output with a reference DFT
 * within a tolerance. The real kernels run forward and then back, so the inverse checks take the
 * forward kernel's own output as input. The fixed-point check builds its tables first, then runs
 * the kernel and reorders the result.
 */
#include "transform/fft/fft_kernels.h"

#include <gtest/gtest.h>

#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft_reference.h"
#include "transform/fft/fixed_point.h"

namespace mox::test {
namespace {

// No transform selects the real kernels of 32 points; they give the Perm spectrum all the same.
template <class T>
void expectRealKernelsOf32Points() {
  const auto x = randomSignal<T>(32, 5);
  const T factor = static_cast<T>(0.25);
  Guarded<T> perm(32), scaled(32), back(32);
  ownsFFTKernelTable_Fwd<T>.real[5](Guarded<T>(x), perm);
  ownsFFTKernelTable_Fwd<T>.realScaled[5](Guarded<T>(x), scaled, factor);
  EXPECT_TRUE(nearPeak(perm, permOf(exactDft(x, -1)), kTransformTolerance<T>));
  EXPECT_TRUE(nearPeak(scaled, permOf(exactDft(x, -1, factor)), kTransformTolerance<T>));
  // Forward then unscaled inverse multiplies a 32-point signal by 32, so the factor 1/32 brings
  // back x itself.
  ownsFFTKernelTable_Inv<T>.realScaled[5](perm, back, T(1) / 32);
  EXPECT_TRUE(nearPeak(back, x, 2 * kTransformTolerance<T>));
  // This must be computed before the next call, which runs in place and overwrites the spectrum in
  // perm.
  const auto unscaled = realPartsOf(exactDft(spectrumOfPerm(perm.values()), 1));
  ownsFFTKernelTable_Inv<T>.real[5](perm, perm);
  EXPECT_TRUE(nearPeak(perm, unscaled, 2 * kTransformTolerance<T>));
}

TEST(FFTKernels, RealKernelsOf32Points) {
  expectRealKernelsOf32Points<Mox32f>();
  expectRealKernelsOf32Points<Mox64f>();
}

// The fixed-point kernel serves every power of two, beyond the 8 points that the exports use.
TEST(FFTKernels, FixedPointKernelBeyondEightPoints) {
  alignas(64) Mox8u scratch[256];
  const Mox16s* sines = ownsFFTInitSinTable_16s(6, scratch);
  Mox16s table[4 * 64];
  ownsFFTInitTwiddles_16s(6, sines, 6, table);
  Mox32s list[32] = {};
  ownsFFTInitSwapPairs(6, list);
  std::vector<Mox32sc> x(64);
  Random random(3);
  for (auto& value : x)
    value = {random.below(1 << 16) - (1 << 15), random.below(1 << 16) - (1 << 15)};
  std::vector<FixedComplex<Mox32s>> data(64);
  for (int i = 0; i < 64; ++i) data[i] = {x[i].re, x[i].im};
  ownsFFTFixKernel_C(data.data(), 64, 1, table);
  // The kernel leaves its results in bit-reversed order; with 6 bits, bin 1 (000001) sits at index
  // 32 (100000) until this swap.
  ownsFFTFixBitReverse(data.data(), 6, list);
  const auto exact = exactDft(x, -1);
  std::vector<Mox32sc> got(64);
  for (int i = 0; i < 64; ++i) got[i] = {data[i].re, data[i].im};
  // Integer data and 16-bit factors round more coarsely than floating point, hence a bound of its
  // own.
  EXPECT_TRUE(nearPeak(got, exact, 1e-3));
}

}  // namespace
}  // namespace mox::test
