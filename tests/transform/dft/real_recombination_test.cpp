#include "transform/dft/real_recombination.h"

#include <vector>

#include "frame/fp_control.h"
#include "mox/dft.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft/dft_api.h"
#include "transform/dft/dft_plan.h"
#include "transform/dft/mixed_radix_transforms.h"
#include "transform/dft/roots.h"

namespace mox::test {
namespace {

// The recombination tables of n = 2m points, from the plan's builder.
template <class T>
struct Tables {
  std::vector<T> forward, inverse;
  explicit Tables(int m) {
    std::vector<Complex<T>> roots(2 * m);
    fillRootTable(2 * m, roots.data());
    const size_t scalars = dft_plan::realTableBytes<T>(2 * m) / sizeof(T);
    forward.resize(scalars), inverse.resize(scalars);
    dft_plan::fillRealTables(2 * m, roots.data(), forward.data(), inverse.data());
  }
};

// The formulas pair by pair, element by element, with the middle element of an even m by the pair
// formula when 4 divides m and by the conjugate otherwise.
template <class T>
std::vector<T> forwardByFormula(std::vector<T> v, int m, const std::vector<T>& table) {
  auto* z = reinterpret_cast<Complex<T>*>(v.data());
  const Complex<T> zero = z[0];
  v[0] = zero.re + zero.im, v[1] = zero.re - zero.im;
  for (int k = 1; 2 * k <= m; ++k) {
    const int j = m - k;
    if (k == j && m % 4 != 0) {
      z[k].im = -z[k].im;
      continue;
    }
    const Complex<T> t = realTableEntry(table.data(), k - 1), a = z[k], b = z[j];
    const T dr = a.re - b.re, di = a.im + b.im;
    const T qr = t.im * dr + t.re * di, qi = t.im * di - t.re * dr;
    z[k] = {b.re + qr, qi - b.im};
    z[j] = {a.re - qr, qi - a.im};
  }
  return v;
}

template <class T>
std::vector<T> inverseByFormula(const std::vector<T>& x, int m, const std::vector<T>& table) {
  std::vector<T> y(x.size());
  const auto* a0 = reinterpret_cast<const Complex<T>*>(x.data());
  auto* out = reinterpret_cast<Complex<T>*>(y.data());
  y[0] = x[0] + x[1], y[1] = x[0] - x[1];
  for (int k = 1; 2 * k <= m; ++k) {
    const int j = m - k;
    const Complex<T> a = a0[k], b = a0[j];
    if (k == j && m % 4 != 0) {
      out[k] = {T(2) * a.re, T(-2) * a.im};
      continue;
    }
    const Complex<T> t = realTableEntry(table.data(), k - 1);
    const T sr = a.re + b.re, si = a.im - b.im, dr = a.re - b.re, di = a.im + b.im;
    const T pr = t.im * dr - t.re * di, pi = t.re * dr + t.im * di;
    out[k] = {sr + pr, si + pi};
    out[j] = {sr - pr, pi - si};
  }
  return y;
}

// Parts from a few small values and zeros of both signs, so that the differences cancel to zeros
// whose signs the stated forms decide.
template <class T>
std::vector<T> cancellingParts(int count, uint64_t seed) {
  Random random(seed);
  constexpr T kValues[] = {1, -1, 0.5, -0.5, T(-0.0), T(+0.0)};
  return signalFrom<T>(count, [&] { return kValues[random.below(6)]; });
}

template <class T>
void expectKernels(int m, uint32_t rounding) {
  SCOPED_TRACE(testing::Message() << "m = " << m << ", " << sizeof(T) * 8 << " bits, rounding "
                                  << (rounding >> 13));
  const Tables<T> tables(m);
  for (const auto& z :
       {randomSignal<T>(2 * m, m), cancellingParts<T>(2 * m, m), std::vector<T>(2 * m, T(0))}) {
    Guarded<T> data(z), src(z), dst(2 * m), inPlace(z);
    std::vector<T> forward, inverse;
    withRounding(rounding, [&] {
      realRecombineForward(data.data(), m, tables.forward.data());
      forward = forwardByFormula(z, m, tables.forward);
      realPrepareInverse(src.data(), dst.data(), m, tables.inverse.data());
      realPrepareInverse(inPlace.data(), inPlace.data(), m, tables.inverse.data());
      inverse = inverseByFormula(z, m, tables.inverse);
    });
    EXPECT_TRUE(sameValues(data, forward));
    EXPECT_TRUE(sameValues(dst, inverse));
    EXPECT_TRUE(sameValues(inPlace, inverse));
  }
}

// Bit for bit, zeros included, in every rounding mode: directed rounding and cancelling parts tell
// Q.im - a.im from -(a.im - Q.im).
TEST(RealRecombination, EveryTailAndMiddleAsTheFormulas) {
  for (const uint32_t rounding : {mxcsr::kNearest, mxcsr::kDown, mxcsr::kUp, mxcsr::kTowardZero}) {
    // Every residue of m modulo 8, with whole windows of pairs and without, and the lengths whose
    // pairs fill no window.
    for (int m = 2; m <= 40; ++m) {
      expectKernels<Mox32f>(m, rounding);
      expectKernels<Mox64f>(m, rounding);
    }
    expectKernels<Mox32f>(22050, rounding);
    expectKernels<Mox64f>(1001, rounding);
  }
}

// The real transform of n = 2m points is the complex one of its m pairs by the record's plan (of
// the roots of n), then the formulas; the inverse the formulas, then the complex inverse: bit for
// bit, out of place and in place, with the caller's arrays at each start that a scalar can take
// within 64 bytes, each ending at a guard.
template <class T>
void expectRealThroughHalf(int m, uint32_t rounding, uint64_t seed) {
  SCOPED_TRACE(testing::Message() << "n = " << 2 * m << ", " << sizeof(T) * 8 << " bits, rounding "
                                  << (rounding >> 13) << ", seed " << seed);
  using A = RealApi<T>;
  const int n = 2 * m;
  typename A::State* state = nullptr;
  ASSERT_EQ(A::initAlloc(&state, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
  const auto& record = *moxAlignPtr(reinterpret_cast<const DftRecord<T>*>(state), 64);
  ASSERT_TRUE(record.useMixedRadix);
  int bytes = 0;
  A::bufSize(state, &bytes);
  const Tables<T> tables(m);
  const std::vector<T> x = seed % 2 ? cancellingParts<T>(n, seed) : randomSignal<T>(n, seed);
  std::vector<T> forward(n), inverse(n), prepared, scratch(bytes / sizeof(T) + 1);
  withRounding(rounding, [&] {
    dft_engine::mixedRadix<Direction::Fwd, T>(record, m, x.data(), forward.data(), scratch.data());
    forward = forwardByFormula(forward, m, tables.forward);
    prepared = inverseByFormula(x, m, tables.inverse);
    dft_engine::mixedRadix<Direction::Inv, T>(record, m, prepared.data(), inverse.data(),
                                              scratch.data());
  });
  constexpr int kScalars = 64 / sizeof(T);
  for (int shift = 0; shift < kScalars; ++shift) {
    auto at = [&](int s) {
      const size_t gap = (64 * sizeof(T) - n * sizeof(T) % 64 - s % kScalars * sizeof(T)) % 64;
      return Placement{Placement::AtEnd, gap};
    };
    const Guarded<T> src(x, at(shift)), dst(n, at(shift + 3)), inPlace(x, at(shift + 5));
    const Guarded<T> back(n, at(shift + 1)), backInPlace(x, at(shift + 6));
    Guarded<Mox8u> work(bytes);
    withRounding(rounding, [&] {
      A::fwd(src.data(), dst.data(), state, work.data());
      A::fwd(inPlace.data(), inPlace.data(), state, work.data());
      A::inv(src.data(), back.data(), state, work.data());
      A::inv(backInPlace.data(), backInPlace.data(), state, work.data());
    });
    EXPECT_TRUE(sameValues(dst, forward)) << "shift " << shift;
    EXPECT_TRUE(sameValues(inPlace, forward)) << "shift " << shift;
    EXPECT_TRUE(sameValues(back, inverse)) << "shift " << shift;
    EXPECT_TRUE(sameValues(backInPlace, inverse)) << "shift " << shift;
    EXPECT_TRUE(sameValues(src, x));
  }
  A::release(state);
}

// 60 points run their half of 30 in double precision in overlapping quads, whose last stage the
// forward recombination reads split; the others the other short plans (50, 72, 360) and the
// general driver (1000).
TEST(RealRecombination, EvenRealTransformsAsTheHalfAndTheFormulas) {
  for (const uint32_t rounding : {mxcsr::kNearest, mxcsr::kDown, mxcsr::kUp, mxcsr::kTowardZero})
    for (uint64_t seed = 1; seed <= 4; ++seed)
      for (const int m : {30, 25, 36, 180, 500}) {
        expectRealThroughHalf<Mox64f>(m, rounding, seed);
        expectRealThroughHalf<Mox32f>(m, rounding, seed);
      }
}

}  // namespace
}  // namespace mox::test
