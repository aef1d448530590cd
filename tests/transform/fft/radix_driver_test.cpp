#include "transform/fft/radix_driver.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

namespace mox::test {
namespace {

// The first DFTs on interleaved vectors against smallDft on each value, bit for bit: many zeros of
// both signs and small integers, so that the signs of zero sums show.
template <class T, bool Exchanged>
void expectSameBitsAsSmallDft() {
  constexpr int kG = kOctet<T>;
  using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
  std::mt19937 random(kG + Exchanged);
  const T pool[] = {T(0), T(-0.0), T(1), T(-1), T(0.5), T(3), T(-2.25), T(1e-3)};
  for (int trial = 0; trial < 2000; ++trial) {
    alignas(32) T in[kG][kG];
    for (auto& row : in)
      for (T& value : row) value = pool[random() % std::size(pool)];
    Lanes<T> y[kG], z[kG];
    for (int m = 0; m < kG; ++m) y[m] = Lanes<T>::load(in[m]);
    pairLanesDft<T, Exchanged, kG>(y, z);
    alignas(32) T out[kG][kG];
    for (int k = 0; k < kG; ++k) z[k].store(out[k]);
    for (int c = 0; c < kG / 2; ++c) {
      const int re = 2 * c + Exchanged, im = 2 * c + 1 - Exchanged;
      Complex<T> x[kG], X[kG];
      for (int m = 0; m < kG; ++m) x[m] = {in[m][re], in[m][im]};
      smallDft<T, kG>(x, X, Scaling<T, kEnginePolicy>{});
      for (int k = 0; k < kG; ++k) {
        ASSERT_EQ(std::bit_cast<Bits>(out[k][re]), std::bit_cast<Bits>(X[k].re)) << trial;
        ASSERT_EQ(std::bit_cast<Bits>(out[k][im]), std::bit_cast<Bits>(X[k].im)) << trial;
      }
    }
  }
}

TEST(RadixDriver, FirstDftsOnInterleavedVectors) {
  expectSameBitsAsSmallDft<Mox32f, false>();
  expectSameBitsAsSmallDft<Mox32f, true>();
  expectSameBitsAsSmallDft<Mox64f, false>();
  expectSameBitsAsSmallDft<Mox64f, true>();
}

}  // namespace
}  // namespace mox::test
