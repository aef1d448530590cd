// The split complex DFT exports against the defining sums, on every path that a length can take.
#include <cmath>
#include <vector>

#include "mox/dft.h"
#include "support/allocations.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft/dft_api.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

// One length in both directions and under every flag: out of place through InitAlloc with a null
// buffer; through Init at an unaligned address with the caller's buffer, in place.
template <class T>
void expectTransforms(int n) {
  using A = SplitApi<T>;
  using E = typename A::Element;
  SCOPED_TRACE(testing::Message() << n << " points, " << sizeof(T) * 8 << " bits");
  const auto x = randomSignal<E>(n, n + 11);
  std::vector<T> re, im;
  for (const E& z : x) re.push_back(z.re), im.push_back(z.im);
  const long double inverseN = 1.0L / n, root = 1.0L / std::sqrt(static_cast<long double>(n));
  struct Flag {
    int flag;
    long double fwd, inv;
  };
  const std::vector<ExactComplex> sums[] = {exactDft(x, -1), exactDft(x, 1)};
  for (const Flag f : {Flag{moxFFTScaleNone, 1, 1}, Flag{moxFFTScaleFwd, inverseN, 1},
                       Flag{moxFFTScaleInv, 1, inverseN}, Flag{moxFFTScaleSqrt, root, root}}) {
    SCOPED_TRACE(testing::Message() << "flag " << f.flag);
    typename A::State* state = nullptr;
    ASSERT_EQ(A::initAlloc(&state, n, f.flag, moxHintNone), moxStatusOk);
    int spec = 0, initSize = 0, buffer = 0;
    ASSERT_EQ(A::getSize(n, f.flag, moxHintNone, &spec, &initSize, &buffer), moxStatusOk);
    std::vector<Mox8u> memory(spec + 1), initBuffer(initSize + 1);
    ASSERT_EQ(A::init(n, f.flag, moxHintNone, memory.data() + 1, initBuffer.data() + 1),
              moxStatusOk);
    auto* placed = reinterpret_cast<typename A::State*>(memory.data() + 1);
    int work = -1, allocatedWork = -1;
    ASSERT_EQ(A::bufSize(placed, &work), moxStatusOk);
    ASSERT_EQ(A::bufSize(state, &allocatedWork), moxStatusOk);
    EXPECT_EQ(work, allocatedWork);
    EXPECT_GE(buffer, work);
    Guarded<Mox8u> caller(work + 1);
    for (const int sign : {-1, 1}) {
      const auto run = sign < 0 ? A::fwd : A::inv;
      std::vector<ExactComplex> expected = sums[sign > 0];
      std::vector<long double> expectedRe, expectedIm;
      for (const auto& z : expected) {
        expectedRe.push_back(z.real() * (sign < 0 ? f.fwd : f.inv));
        expectedIm.push_back(z.imag() * (sign < 0 ? f.fwd : f.inv));
      }
      Guarded<T> srcRe(re), srcIm(im), dstRe(n), dstIm(n);
      ASSERT_EQ(run(srcRe, srcIm, dstRe, dstIm, state, nullptr), moxStatusOk);
      EXPECT_TRUE(nearPeak(dstRe, expectedRe, kTransformTolerance<T>));
      EXPECT_TRUE(nearPeak(dstIm, expectedIm, kTransformTolerance<T>));
      EXPECT_TRUE(sameValues(srcRe, re));
      EXPECT_TRUE(sameValues(srcIm, im));
      Guarded<T> inRe(re), inIm(im);
      ASSERT_EQ(run(inRe, inIm, inRe, inIm, placed, caller.data() + 1), moxStatusOk);
      EXPECT_TRUE(sameValues(inRe, dstRe));
      EXPECT_TRUE(sameValues(inIm, dstIm));
    }
    EXPECT_EQ(A::release(state), moxStatusOk);
  }
}

TEST(SplitDft, EveryPathAgainstTheDefiningSum) {
  // Codelets, powers of two, mixed radix (blocked and not, generic radices, depth first), direct
  // sums, chirp-z.
  for (const int n : {1,  2,   7,   16,  17,  18,  32,  47,   51,   53,   60,
                      97, 100, 106, 212, 289, 360, 969, 1000, 1009, 2100, 64})
    expectTransforms<Mox32f>(n);
  for (const int n : {1, 13, 64, 89, 97, 106, 360, 675, 1009}) expectTransforms<Mox64f>(n);
}

// The split transform gives the bits of the interleaved one of the same length and flag: out of
// place with a null buffer, in place with a buffer of exactly the reported size, and into the
// input arrays crosswise.
template <class T>
void expectSameAsInterleaved(int n, int flag) {
  using A = SplitApi<T>;
  using E = typename A::Element;
  SCOPED_TRACE(testing::Message() << n << " points, " << sizeof(T) * 8 << " bits, flag " << flag);
  const auto x = randomSignal<E>(n, 3 * n);
  std::vector<T> re, im;
  for (const E& z : x) re.push_back(z.re), im.push_back(z.im);
  typename A::State* state = nullptr;
  typename ComplexApi<T>::State* interleaved = nullptr;
  ASSERT_EQ(A::initAlloc(&state, n, flag, moxHintNone), moxStatusOk);
  ASSERT_EQ(ComplexApi<T>::initAlloc(&interleaved, n, flag, moxHintNone), moxStatusOk);
  int work = 0;
  ASSERT_EQ(A::bufSize(state, &work), moxStatusOk);
  Guarded<Mox8u> buffer(work);
  for (const bool forward : {true, false}) {
    SCOPED_TRACE(forward ? "forward" : "inverse");
    const auto run = forward ? A::fwd : A::inv;
    Guarded<E> src(x), dst(n);
    ASSERT_EQ((forward ? ComplexApi<T>::fwd : ComplexApi<T>::inv)(src, dst, interleaved, nullptr),
              moxStatusOk);
    std::vector<T> wantRe, wantIm;
    for (const E& z : dst) wantRe.push_back(z.re), wantIm.push_back(z.im);
    Guarded<T> srcRe(re), srcIm(im), dstRe(n), dstIm(n);
    ASSERT_EQ(run(srcRe, srcIm, dstRe, dstIm, state, nullptr), moxStatusOk);
    EXPECT_TRUE(sameValues(dstRe, wantRe));
    EXPECT_TRUE(sameValues(dstIm, wantIm));
    EXPECT_TRUE(sameValues(srcRe, re));
    EXPECT_TRUE(sameValues(srcIm, im));
    Guarded<T> inRe(re), inIm(im);
    ASSERT_EQ(run(inRe, inIm, inRe, inIm, state, buffer), moxStatusOk);
    EXPECT_TRUE(sameValues(inRe, wantRe));
    EXPECT_TRUE(sameValues(inIm, wantIm));
    Guarded<T> crossRe(re), crossIm(im);
    ASSERT_EQ(run(crossRe, crossIm, crossIm, crossRe, state, buffer), moxStatusOk);
    EXPECT_TRUE(sameValues(crossIm, wantRe));
    EXPECT_TRUE(sameValues(crossRe, wantIm));
  }
  EXPECT_EQ(A::release(state), moxStatusOk);
  EXPECT_EQ(ComplexApi<T>::release(interleaved), moxStatusOk);
}

TEST(SplitDft, SameBitsAsTheInterleavedTransform) {
  // The forms of the sine terms differ between the two only in zeros that cancel, which random
  // data does not give. Every short length reaches each specialised first pass and last stage,
  // blocked and not; the long ones generic first passes and last stages, and the depth-first rows;
  // the powers of two the FFT, through its radix and its blocked driver.
  for (int n = 17; n <= 300; ++n) expectSameAsInterleaved<Mox32f>(n, moxFFTScaleNone);
  for (const int n :
       {289, 323, 360, 1000, 1536, 2000, 2001, 2096, 2100, 4096, 4410, 9251, 44100, 1 << 19})
    expectSameAsInterleaved<Mox32f>(n, moxFFTScaleInv);
  for (int n = 17; n <= 200; ++n) expectSameAsInterleaved<Mox64f>(n, moxFFTScaleNone);
  for (const int n : {289, 500, 510, 1000, 1009, 2048, 2100, 9251, 1 << 18})
    expectSameAsInterleaved<Mox64f>(n, moxFFTScaleFwd);
}

// The inverse first passes of 8 and 16 points multiply by the inner twiddle 1 with sine +0: with
// every real part -0 and the imaginary parts positive, T.re = O.re - O.im 0 = -0, and so is every
// real part that only such terms make, dstRe[0] among them.
TEST(SplitDft, InverseFirstPassTwiddleOfOne) {
  for (const int n : {24, 40, 56, 88, 104, 48, 80, 112, 176, 208}) {
    SCOPED_TRACE(n);
    std::vector<Mox32f> re(n, -0.0f), im(n);
    for (int i = 0; i < n; ++i) im[i] = float(1 + i % 7);
    MoxsDFTState_C_32f* state = nullptr;
    ASSERT_EQ(moxsDFTInitAlloc_C_32f(&state, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
    Guarded<Mox32f> srcRe(re), srcIm(im), dstRe(n), dstIm(n);
    ASSERT_EQ(moxsDFTInv_CToC_32f(srcRe, srcIm, dstRe, dstIm, state, nullptr), moxStatusOk);
    EXPECT_EQ(dstRe[0], 0);
    EXPECT_TRUE(std::signbit(dstRe[0]));
    EXPECT_EQ(moxsDFTFree_C_32f(state), moxStatusOk);
  }
}

TEST(SplitDft, BadArgumentsWriteNothing) {
  MoxsDFTState_C_32f* state = nullptr;
  EXPECT_EQ(moxsDFTInitAlloc_C_32f(&state, 100, 0, moxHintNone), moxStatusBadScalingFlag);
  EXPECT_EQ(moxsDFTInitAlloc_C_32f(&state, 134217727, moxFFTScaleNone, moxHintNone),
            moxStatusBadLength);
  EXPECT_EQ(state, nullptr);
  ASSERT_EQ(moxsDFTInitAlloc_C_32f(&state, 100, moxFFTScaleNone, moxHintNone), moxStatusOk);
  MoxsDFTState_C_32fc* interleaved = nullptr;
  ASSERT_EQ(moxsDFTInitAlloc_C_32fc(&interleaved, 100, moxFFTScaleNone, moxHintNone), moxStatusOk);
  auto* wrong = reinterpret_cast<MoxsDFTState_C_32f*>(interleaved);
  Guarded<Mox32f> re(100), im(100), out(100);
  EXPECT_EQ(moxsDFTFwd_CToC_32f(re, im, out, out, nullptr, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDFTFwd_CToC_32f(nullptr, nullptr, nullptr, nullptr, wrong, nullptr),
            moxStatusBadStateId);
  for (int missing = 0; missing < 4; ++missing) {
    Mox32f* arrays[] = {re, im, out, out};
    arrays[missing] = nullptr;
    EXPECT_EQ(moxsDFTInv_CToC_32f(arrays[0], arrays[1], arrays[2], arrays[3], state, nullptr),
              moxStatusNullPointer);
  }
  EXPECT_TRUE(out.untouched());
  int cell = 0;
  EXPECT_EQ(moxsDFTGetBufSize_C_32f(wrong, &cell), moxStatusBadStateId);
  EXPECT_EQ(moxsDFTFree_C_32f(wrong), moxStatusBadStateId);
  EXPECT_EQ(moxsDFTFree_C_32f(state), moxStatusOk);
  EXPECT_EQ(moxsDFTFree_C_32fc(interleaved), moxStatusOk);
}

TEST(SplitDft, AllocationsAreReleasedOnEveryPath) {
  for (const int n : {12, 360, 97, 4096}) {
    SCOPED_TRACE(n);
    expectAllocationFailuresHandled([n] {
      MoxsDFTState_C_64f* state = nullptr;
      const MoxStatus status = moxsDFTInitAlloc_C_64f(&state, n, moxFFTScaleInv, moxHintNone);
      if (status) return status;
      std::vector<Mox64f> re(n), im(n);
      const MoxStatus transform =
          moxsDFTInv_CToC_64f(re.data(), im.data(), re.data(), im.data(), state, nullptr);
      moxsDFTFree_C_64f(state);
      return transform;
    });
  }
}

}  // namespace
}  // namespace mox::test
