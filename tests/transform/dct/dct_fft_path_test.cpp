/*
 * Checks the DCT that runs through a real FFT of the same power-of-two length, in two ways.
 * expectFftPath compares it with the definition within a tolerance, while expectModelBits compares
 * it with modelForward and modelInverse, which do the same steps one element at a time and must
 * agree exactly. FftOf supplies the FFT state and the work memory that the transforms and the
 * models share.
 */
#include "transform/dct/dct_fft_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dct_reference.h"

namespace mox::test {
namespace {

// A real FFT of N points with its memory, and the DCT's work memory beside it.
template <class T>
struct FftOf {
  std::vector<Mox8u> spec, init, work;
  // Built in the memory of spec, so it is usable as long as spec is neither resized nor destroyed.
  typename RealFft<T>::State* state = nullptr;

  explicit FftOf(int n) {
    // The order is exact for powers of two: 16 gives 4. A length of 20 would give 5, an FFT of 32
    // points.
    int order = 0;
    while ((1 << order) < n) ++order;
    int specSize = 0, initSize = 0, bufSize = 0;
    const auto getSize = sizeof(T) == 4 ? moxsFFTGetSize_R_32f : moxsFFTGetSize_R_64f;
    EXPECT_EQ(getSize(order, moxFFTScaleNone, moxHintNone, &specSize, &initSize, &bufSize), 0);
    spec.resize(specSize);
    // The extra byte keeps the vector from being empty, when data() might be null.
    init.resize(initSize + 1);
    // The n real values come first and the FFT's own buffer follows them, which is why the models
    // pass w + n as that buffer.
    work.resize(n * sizeof(T) + bufSize);
    // The state types differ between the precisions, so the branch not taken must be discarded at
    // compile time; a plain if would not compile.
    if constexpr (sizeof(T) == 4)
      EXPECT_EQ(
          moxsFFTInit_R_32f(&state, order, moxFFTScaleNone, moxHintNone, spec.data(), init.data()),
          0);
    else
      EXPECT_EQ(
          moxsFFTInit_R_64f(&state, order, moxFFTScaleNone, moxHintNone, spec.data(), init.data()),
          0);
  }
  T* workValues() { return reinterpret_cast<T*>(work.data()); }
};

template <class T>
void expectFftPath(double tolerance) {
  for (const int n : {16, 32, 64, 1024}) {
    SCOPED_TRACE(testing::Message() << "length " << n);
    FftOf<T> fft(n);
    std::vector<T> forwardTable(n), inverseTable(n);
    dctTwiddleTable<DctDirection::Fwd>(forwardTable.data(), n);
    dctTwiddleTable<DctDirection::Inv>(inverseTable.data(), n);
    const auto x = uniformSignal<T>(n, -1, 1, n);
    const std::vector<long double> wide(x.begin(), x.end());
    const Guarded<T> src(x);
    Guarded<T> forward(n), back(n);
    ASSERT_EQ(dctFwdFft<T>(src, forward, n, forwardTable.data(), fft.state, fft.workValues()), 0);
    EXPECT_TRUE(nearPeak(forward, definedDct(wide, true), tolerance));
    ASSERT_EQ(dctInvFft<T>(src, back, n, inverseTable.data(), fft.state, fft.workValues()), 0);
    EXPECT_TRUE(nearPeak(back, definedDct(wide, false), tolerance));

    // The round trip runs in one array: forward, a check against the separate destination, then
    // inverse back to x.
    std::vector<T> inPlace = x;
    ASSERT_EQ(dctFwdFft<T>(inPlace.data(), inPlace.data(), n, forwardTable.data(), fft.state,
                           fft.workValues()),
              0);
    EXPECT_TRUE(sameValues(inPlace, forward.values()));
    ASSERT_EQ(dctInvFft<T>(inPlace.data(), inPlace.data(), n, inverseTable.data(), fft.state,
                           fft.workValues()),
              0);
    EXPECT_TRUE(nearPeak(inPlace, wide, tolerance));
  }
}

TEST(DCTFftPath, AgreesWithTheDefinitionAndUndoesItself) {
  expectFftPath<Mox32f>(kEmulated ? 2e-5 : 1e-5);
  expectFftPath<Mox64f>(1e-13);
}

// The steps around the real FFT one element at a time, as a model for the vectorised loops.
template <class T>
std::vector<T> modelForward(const std::vector<T>& x, const std::vector<T>& t, FftOf<T>& fft) {
  const int n = int(x.size()), h = n / 2;
  T* w = fft.workValues();
  // Even samples go in from the front and odd ones from the back: for n = 8, w becomes x0 x2 x4 x6
  // x7 x5 x3 x1.
  for (int i = 0; i < h; ++i) {
    w[i] = x[2 * i];
    w[n - 1 - i] = x[2 * i + 1];
  }
  EXPECT_EQ(RealFft<T>::forward(w, fft.state, reinterpret_cast<Mox8u*>(w + n)), 0);
  std::vector<T> X(n);
  // The FFT leaves its two real bins, 0 and h, in w[0] and w[1]. They share a factor because
  // sqrt(2 / n) cos(pi / 4) equals 1 / sqrt(n).
  X[0] = w[0] * t[0];
  X[h] = w[1] * t[0];
  // Bin k yields coefficients k and n - k together, as bin n - k of a real signal is the conjugate
  // of bin k. Rewriting these expressions in another algebraically equal form can change the last
  // bit or the sign of a zero and so break the comparison.
  for (int k = 1; k < h; ++k) {
    X[k] = w[2 * k + 1] * t[2 * k + 1] - w[2 * k] * t[2 * k];
    X[n - k] = w[2 * k + 1] * t[2 * k] + w[2 * k] * t[2 * k + 1];
  }
  return X;
}

template <class T>
std::vector<T> modelInverse(const std::vector<T>& X, const std::vector<T>& t, FftOf<T>& fft) {
  const int n = int(X.size()), h = n / 2;
  T* w = fft.workValues();
  // Runs the forward steps backwards: coefficients k and n - k are joined into bin k, the inverse
  // FFT runs in place, and the samples are dealt back out from both ends.
  w[0] = X[0] * t[0];
  w[1] = X[h] * t[0];
  for (int k = 1; k < h; ++k) {
    w[2 * k] = X[n - k] * t[2 * k + 1] - X[k] * t[2 * k];
    w[2 * k + 1] = X[n - k] * t[2 * k] + X[k] * t[2 * k + 1];
  }
  EXPECT_EQ(RealFft<T>::inverse(w, fft.state, reinterpret_cast<Mox8u*>(w + n)), 0);
  std::vector<T> x(n);
  for (int i = 0; i < h; ++i) {
    x[2 * i] = w[i];
    x[2 * i + 1] = w[n - 1 - i];
  }
  return x;
}

// Cancelling values, whose roundings show the order of the operations, or zeros of both signs,
// whose signs do.
template <class T>
std::vector<T> telltaleSignal(int n, bool zeros) {
  // With zeros set, the signal runs -0, 0, 0, -0, and so on. The signs matter because 0 - 0 gives
  // +0 where -(0 - 0) gives -0.
  auto x = cancellingSignal<T>(n, n);
  if (zeros)
    for (int i = 0; i < n; ++i) x[i] = i % 3 ? T(0) : -T(0);
  return x;
}

template <class T>
void expectModelBits() {
  for (const int n : {16, 32, 64, 128, 2048}) {
    FftOf<T> fft(n);
    std::vector<T> forwardTable(n), inverseTable(n);
    dctTwiddleTable<DctDirection::Fwd>(forwardTable.data(), n);
    dctTwiddleTable<DctDirection::Inv>(inverseTable.data(), n);
    for (const bool zeros : {false, true}) {
      SCOPED_TRACE(testing::Message() << "length " << n << (zeros ? ", zeros" : ""));
      const auto x = telltaleSignal<T>(n, zeros);
      const Guarded<T> src(x);
      Guarded<T> dst(n);
      ASSERT_EQ(dctFwdFft<T>(src, dst, n, forwardTable.data(), fft.state, fft.workValues()), 0);
      // The model overwrites the work memory that the transform has just used, which is harmless
      // because the result is already in dst.
      auto expected = modelForward(x, forwardTable, fft);
      EXPECT_TRUE(sameValues(dst, expected));
      ASSERT_EQ(dctInvFft<T>(src, dst, n, inverseTable.data(), fft.state, fft.workValues()), 0);
      expected = modelInverse(x, inverseTable, fft);
      EXPECT_TRUE(sameValues(dst, expected));
    }
  }
}

TEST(DCTFftPath, GivesTheBitsOfItsStepsOneElementAtATime) {
  expectModelBits<Mox32f>();
  expectModelBits<Mox64f>();
}

TEST(DCTFftPath, InverseTwiddlesAreHalved) {
  std::vector<double> forward(64), inverse(64);
  dctTwiddleTable<DctDirection::Fwd>(forward.data(), 64);
  dctTwiddleTable<DctDirection::Inv>(inverse.data(), 64);
  EXPECT_EQ(forward[0], 0.125);
  EXPECT_EQ(inverse[0], 0.125);
  // Without scaling in the FFT, the inverse needs sqrt(n / 2) / n, half the forward's sqrt(2 / n).
  // The first entry is 1 / sqrt(64) = 0.125 in both directions. Entry 1 is skipped; the models
  // never read it.
  for (int j = 2; j < 64; ++j) EXPECT_NEAR(inverse[j], forward[j] / 2, 1e-17) << j;
}

}  // namespace
}  // namespace mox::test
