/*
 * Runs the chirp-z DCT in both directions against the definition evaluated in long double. ChirpOf
 * first sizes and builds the tables and the FFT, then lends its work memory to each transform that
 * expectChirpPath makes. A separate test looks at the chirp values themselves.
 */
#include "transform/dct/dct_chirp_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dct_reference.h"

namespace mox::test {
namespace {

// The tables of a chirp-z DCT, with their complex FFT, and the work memory of a transform.
template <DctDirection D, class T>
struct ChirpOf {
  using C = typename ChirpOps<T>::C;
  // One array holds all four tables, and chirp points into it, so a copy of this object would
  // still use the tables of its source.
  std::vector<C> tables;
  std::vector<Mox8u> fftMemory, init, work;
  DctChirp<T> chirp{};

  explicit ChirpOf(int n) {
    // An even length is folded to half as many complex points: 18 for 36, but 37 for 37.
    const int l = n % 2 ? n : n / 2;
    int m = 1, order = 0;
    // The smallest power of two that holds the 2l - 1 terms of the convolution without wrapping: l
    // = 18 needs 35, so m = 64 and order = 6.
    for (; m < 2 * l - 1; m *= 2) ++order;
    int specSize = 0, initSize = 0, bufSize = 0;
    EXPECT_EQ(
        ChirpOps<T>::getSize(order, moxFFTScaleNone, moxHintNone, &specSize, &initSize, &bufSize),
        0);
    tables.resize(3 * l + m);
    chirp.chirp = tables.data();
    chirp.spectrum = chirp.chirp + l;
    chirp.split = chirp.spectrum + m;
    chirp.twiddle = chirp.split + l;
    fftMemory.resize(specSize);
    init.resize(std::max(initSize, bufSize));
    work.resize(2 * m * sizeof(T) + bufSize);
    // The extra parentheses keep the comma of the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((buildDctChirp<D, T>(chirp, n, fftMemory.data(), init.data())), 0);
    EXPECT_EQ(chirp.fftLen, m);
  }
  T* workValues() { return reinterpret_cast<T*>(work.data()); }
};

template <class T>
void expectChirpPath(std::initializer_list<int> lengths, double tolerance) {
  for (const int n : lengths) {
    SCOPED_TRACE(testing::Message() << "length " << n);
    ChirpOf<DctDirection::Fwd, T> forwardPlan(n);
    ChirpOf<DctDirection::Inv, T> inversePlan(n);
    const auto x = uniformSignal<T>(n, -1, 1, n);
    const std::vector<long double> wide(x.begin(), x.end());
    const Guarded<T> src(x);
    Guarded<T> forward(n), back(n);
    ASSERT_EQ(dctFwdChirp<T>(src, forward, n, forwardPlan.chirp, forwardPlan.workValues()), 0);
    EXPECT_TRUE(nearPeak(forward, definedDct(wide, true), tolerance));
    ASSERT_EQ(dctInvChirp<T>(src, back, n, inversePlan.chirp, inversePlan.workValues()), 0);
    EXPECT_TRUE(nearPeak(back, definedDct(wide, false), tolerance));

    std::vector<T> inPlace = x;
    ASSERT_EQ(dctFwdChirp<T>(inPlace.data(), inPlace.data(), n, forwardPlan.chirp,
                             forwardPlan.workValues()),
              0);
    // Working in place must not change the result, so no tolerance is given.
    EXPECT_TRUE(sameValues(inPlace, forward.values()));
    ASSERT_EQ(dctInvChirp<T>(inPlace.data(), inPlace.data(), n, inversePlan.chirp,
                             inversePlan.workValues()),
              0);
    EXPECT_TRUE(nearPeak(inPlace, wide, tolerance));
  }
}

TEST(DCTChirpPath, AgreesWithTheDefinitionAndUndoesItself) {
  expectChirpPath<Mox32f>({36, 37, 50, 100, 999, 1000}, kEmulated ? 2e-5 : 1e-5);
  expectChirpPath<Mox64f>({46, 47, 50, 101, 1000}, 1e-13);
}

TEST(DCTChirpPath, TheChirpLiesOnTheCircle) {
  ChirpOf<DctDirection::Fwd, Mox64f> plan(50);
  for (int k = 0; k < 25; ++k) {
    // The angle repeats when k * k grows by 50, so the remainder keeps it small and exact: k = 8
    // gives 64 % 50 = 14.
    const double angle = -std::numbers::pi * (k * k % 50) / 25;
    EXPECT_NEAR(plan.chirp.chirp[k].re, std::cos(angle), 1e-15) << k;
    EXPECT_NEAR(plan.chirp.chirp[k].im, std::sin(angle), 1e-15) << k;
  }
}

}  // namespace
}  // namespace mox::test
