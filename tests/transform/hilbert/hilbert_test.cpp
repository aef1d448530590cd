// The analytic signal against the defining weighting of the exact spectrum.
#include <algorithm>
#include <cmath>
#include <vector>

#include "mox/hilbert.h"
#include "support/allocations.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

// z = IDFT(Z) / N with the one-sided weights of the spectrum X of x.
template <class T>
std::vector<ExactComplex> analyticOf(const std::vector<T>& x) {
  const int n = static_cast<int>(x.size());
  std::vector<ExactComplex> spectrum = exactDft(x, -1);
  // Bin 0 keeps weight 1 because the loop starts at 1. Bins below n / 2 are doubled, the middle
  // bin of an even length is kept, and the rest are cleared: 1, 2, 1, 0 for n = 4 and 1, 2, 2, 0,
  // 0 for n = 5.
  for (int m = 1; m < n; ++m) spectrum[m] *= 2 * m < n ? 2 : 2 * m == n ? 1 : 0;
  // The forward sum above is unscaled, so the whole division by n falls here.
  std::vector<ExactComplex> z = exactDft(spectrum, 1, 1.0L / n);
  return z;
}

TEST(Hilbert, FloatAndShortInputsAgainstTheExactSignal) {
  // The lengths mix powers of two, other composites and primes such as 17 and 97, with odd ones
  // among them that have no middle bin.
  for (const int n : {3, 4, 5, 16, 17, 18, 45, 64, 97, 100, 1000}) {
    SCOPED_TRACE(n);
    const auto x = randomSignal<Mox32f>(n, n);
    MoxsHilbertState_32f32fc* state = nullptr;
    ASSERT_EQ(moxsHilbertInitAlloc_32f32fc(&state, n, moxHintNone), moxStatusOk);
    Guarded<Mox32f> src(x);
    Guarded<Mox32fc> dst(n);
    ASSERT_EQ(moxsHilbert_32f32fc(src, dst, state), moxStatusOk);
    EXPECT_TRUE(nearPeak(dst, analyticOf(x), 2e-6));
    // The transform must leave its source as it was.
    EXPECT_TRUE(sameValues(src, x));
    EXPECT_EQ(moxsHilbertFree_32f32fc(state), moxStatusOk);

    const auto samples = randomSignal<Mox16s>(n, n + 1);
    const auto expected = analyticOf(samples);
    MoxsHilbertState_16s32fc* wide = nullptr;
    ASSERT_EQ(moxsHilbertInitAlloc_16s32fc(&wide, n, moxHintNone), moxStatusOk);
    Guarded<Mox16s> shorts(samples);
    // The destination still holds the float result and is overwritten here; expected was computed
    // from the new samples.
    ASSERT_EQ(moxsHilbert_16s32fc(shorts, dst, wide), moxStatusOk);
    EXPECT_TRUE(nearPeak(dst, expected, 2e-6));
    EXPECT_EQ(moxsHilbertFree_16s32fc(wide), moxStatusOk);

    // The integer form rounds the float result, halved here, and saturates it.
    MoxsHilbertState_16s16sc* narrow = nullptr;
    ASSERT_EQ(moxsHilbertInitAlloc_16s16sc(&narrow, n, moxHintNone), moxStatusOk);
    Guarded<Mox16sc> out(n);
    ASSERT_EQ(moxsHilbert_16s16sc_Sfs(shorts, out, narrow, 1), moxStatusOk);
    std::vector<ExactComplex> halved;
    // Halving comes before clamping, as in the tested call: a value of 40000 becomes 20000 and
    // isn't cut to 32767 first.
    auto saturated = [](long double v) { return std::clamp(v / 2, -32768.0L, 32767.0L); };
    for (const auto& z : expected) halved.emplace_back(saturated(z.real()), saturated(z.imag()));
    // Rounding to an integer may cost 0.5, and the float error adds up to 32768 * 4e-6, about
    // 0.13.
    EXPECT_TRUE(nearValues(out, halved, 0.5 + 32768 * 4e-6));
    EXPECT_EQ(moxsHilbertFree_16s16sc(narrow), moxStatusOk);
  }
}

TEST(Hilbert, ACosineBecomesItsExponential) {
  const int n = 64;
  std::vector<Mox32f> x(n);
  const double pi = std::acos(-1.0);
  // The cosine fills bins 5 and 59 with half its amplitude each. The weights double bin 5 and
  // clear bin 59, which leaves the unit exponential of bin 5.
  for (int i = 0; i < n; ++i) x[i] = static_cast<Mox32f>(std::cos(2 * pi * 5 * i / n));
  std::vector<ExactComplex> expected;
  for (int i = 0; i < n; ++i)
    expected.push_back(std::polar(1.0L, static_cast<long double>(2 * pi * 5 * i / n)));
  MoxsHilbertState_32f32fc* state = nullptr;
  ASSERT_EQ(moxsHilbertInitAlloc_32f32fc(&state, n, moxHintNone), moxStatusOk);
  Guarded<Mox32fc> dst(n);
  ASSERT_EQ(moxsHilbert_32f32fc(x.data(), dst, state), moxStatusOk);
  EXPECT_TRUE(nearValues(dst, expected, 1e-6));
  moxsHilbertFree_32f32fc(state);
}

TEST(Hilbert, OneAndTwoSamplesAreCopied) {
  // With one or two samples no bin lies strictly between 0 and n / 2, so every weight is 1 and the
  // signal returns with zero imaginary parts.
  for (const int n : {1, 2}) {
    MoxsHilbertState_32f32fc* state = nullptr;
    ASSERT_EQ(moxsHilbertInitAlloc_32f32fc(&state, n, moxHintNone), moxStatusOk);
    const Mox32f x[] = {-0.5f, 7};
    Guarded<Mox32fc> dst(n);
    ASSERT_EQ(moxsHilbert_32f32fc(x, dst, state), moxStatusOk);
    const std::vector<Mox32fc> expected{{-0.5f, 0}, {7, 0}};
    EXPECT_TRUE(sameValues(dst, std::vector<Mox32fc>(expected.begin(), expected.begin() + n)));
    moxsHilbertFree_32f32fc(state);
  }
  // The integer form truncates toward zero, then saturates.
  MoxsHilbertState_16s16sc* state = nullptr;
  ASSERT_EQ(moxsHilbertInitAlloc_16s16sc(&state, 2, moxHintNone), moxStatusOk);
  // Two samples, the scale factor and the two expected real parts.
  struct Case {
    Mox16s a, b;
    int scaleFactor;
    Mox16s x, y;
  };
  // 3 and -3 halved give 1 and -1, not 2 and -1. At 15, 32767 falls to 0 while -32768 gives
  // exactly -1. At -15, 1 becomes 32768 and saturates, while -1 becomes -32768 and fits. The
  // factors 40 and -40 exceed the width of a 32-bit shift and must still give zeros and limits.
  for (const Case c : {Case{3, -3, 1, 1, -1}, Case{32767, -32768, -16, 32767, -32768},
                       Case{32767, -32768, 16, 0, 0}, Case{32767, -32768, 15, 0, -1},
                       Case{1, -1, -15, 32767, -32768}, Case{5, -7, 0, 5, -7},
                       Case{32767, -32768, 40, 0, 0}, Case{1, -1, -40, 32767, -32768}}) {
    SCOPED_TRACE(c.scaleFactor);
    const Mox16s src[] = {c.a, c.b};
    Mox16sc dst[2];
    ASSERT_EQ(moxsHilbert_16s16sc_Sfs(src, dst, state, c.scaleFactor), moxStatusOk);
    EXPECT_EQ(dst[0].re, c.x);
    EXPECT_EQ(dst[1].re, c.y);
    EXPECT_EQ(dst[0].im, 0);
    EXPECT_EQ(dst[1].im, 0);
  }
  moxsHilbertFree_16s16sc(state);
}

TEST(Hilbert, BadArguments) {
  MoxsHilbertState_32f32fc* single = nullptr;
  EXPECT_EQ(moxsHilbertInitAlloc_32f32fc(nullptr, 8, moxHintNone), moxStatusNullPointer);
  EXPECT_EQ(moxsHilbertInitAlloc_32f32fc(&single, 0, moxHintNone), moxStatusBadLength);
  // This length is 2^27 - 1. It is refused as a length, and the pointer stays null as after the
  // zero length.
  EXPECT_EQ(moxsHilbertInitAlloc_32f32fc(&single, 134217727, moxHintNone), moxStatusBadLength);
  EXPECT_EQ(single, nullptr);
  ASSERT_EQ(moxsHilbertInitAlloc_32f32fc(&single, 8, moxHintNone), moxStatusOk);
  // An alias of the same state under another type, not a second state, so there is one object to
  // free.
  auto* other = reinterpret_cast<MoxsHilbertState_16s32fc*>(single);
  Guarded<Mox16s> src(8);
  Guarded<Mox32fc> dst(8);
  EXPECT_EQ(moxsHilbert_16s32fc(src, dst, other), moxStatusBadStateId);
  // The state is of the wrong type here as well, so the null source is reported ahead of it.
  EXPECT_EQ(moxsHilbert_16s32fc(nullptr, dst, other), moxStatusNullPointer);
  EXPECT_EQ(moxsHilbert_32f32fc(nullptr, dst, single), moxStatusNullPointer);
  // The cast merely supplies a non-null pointer; the call is refused for its null destination.
  EXPECT_EQ(moxsHilbert_32f32fc(reinterpret_cast<const Mox32f*>(src.data()), nullptr, single),
            moxStatusNullPointer);
  EXPECT_EQ(moxsHilbert_32f32fc(reinterpret_cast<const Mox32f*>(src.data()), dst, nullptr),
            moxStatusNullPointer);
  EXPECT_TRUE(dst.untouched());
  // A refused Free must leave the state alive, since the matching Free at the end still has to
  // succeed.
  EXPECT_EQ(moxsHilbertFree_16s32fc(other), moxStatusBadStateId);
  EXPECT_EQ(moxsHilbertFree_16s16sc(nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsHilbertFree_32f32fc(single), moxStatusOk);
}

TEST(Hilbert, AllocationsAreReleasedOnEveryPath) {
  // A small prime, a composite and a larger prime, to vary how the transform is set up.
  for (const int n : {7, 100, 97}) {
    SCOPED_TRACE(n);
    expectAllocationFailuresHandled([n] {
      MoxsHilbertState_16s16sc* state = nullptr;
      const MoxStatus status = moxsHilbertInitAlloc_16s16sc(&state, n, moxHintNone);
      // On failure the lambda returns without freeing, so InitAlloc has to release whatever it had
      // obtained by then.
      if (status) return status;
      std::vector<Mox16s> src(n, 3);
      std::vector<Mox16sc> dst(n);
      const MoxStatus transform = moxsHilbert_16s16sc_Sfs(src.data(), dst.data(), state, 0);
      moxsHilbertFree_16s16sc(state);
      return transform;
    });
  }
}

}  // namespace
}  // namespace mox::test
