// The complex DFT exports against the defining sums, on every path that a length can take.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#include <pthread.h>
#define MOX_TEST_STACK_DEPTH 1
#endif

#include "frame/fp_control.h"
#include "mox/dft.h"
#include "support/allocations.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft/dft_api.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

// The functions of one precision.
struct Sizes {
  int spec = -1, init = -1, buffer = -1;
};

template <class T>
Sizes sizesOf(int n, int flag, MoxStatus expected = moxStatusOk) {
  Sizes sizes;
  EXPECT_EQ(ComplexApi<T>::getSize(n, flag, moxHintNone, &sizes.spec, &sizes.init, &sizes.buffer),
            expected);
  return sizes;
}

// One length in both directions and under every flag: through InitAlloc with a null buffer, and
// through Init at an unaligned address with the caller's buffer, out of place and in place.
template <class T>
void expectTransforms(int n) {
  using A = ComplexApi<T>;
  using E = typename A::Element;
  SCOPED_TRACE(testing::Message() << n << " points, " << sizeof(T) * 8 << " bits");
  const auto x = randomSignal<E>(n, n + 7);
  const long double inverseN = 1.0L / n,
                    inverseRoot = 1.0L / std::sqrt(static_cast<long double>(n));
  struct Flag {
    int flag;
    long double fwd, inv;
  };
  const std::vector<ExactComplex> sums[] = {exactDft(x, -1), exactDft(x, 1)};
  for (const Flag f :
       {Flag{moxFFTScaleNone, 1, 1}, Flag{moxFFTScaleFwd, inverseN, 1},
        Flag{moxFFTScaleInv, 1, inverseN}, Flag{moxFFTScaleSqrt, inverseRoot, inverseRoot}}) {
    SCOPED_TRACE(testing::Message() << "flag " << f.flag);
    typename A::State* state = nullptr;
    ASSERT_EQ(A::initAlloc(&state, n, f.flag, moxHintNone), moxStatusOk);
    const Sizes sizes = sizesOf<T>(n, f.flag);
    std::vector<Mox8u> spec(sizes.spec + 1), initBuffer(sizes.init + 1);
    ASSERT_EQ(A::init(n, f.flag, moxHintNone, spec.data() + 1, initBuffer.data() + 1), moxStatusOk);
    auto* placed = reinterpret_cast<typename A::State*>(spec.data() + 1);
    int allocatedWork = -1, placedWork = -1;
    ASSERT_EQ(A::bufSize(state, &allocatedWork), moxStatusOk);
    ASSERT_EQ(A::bufSize(placed, &placedWork), moxStatusOk);
    EXPECT_EQ(allocatedWork, placedWork);
    EXPECT_GE(sizes.buffer, placedWork);
    EXPECT_EQ(sizes.buffer == 0, placedWork == 0);
    if (n <= 16) {
      EXPECT_EQ(placedWork, 0);
    }
    Guarded<Mox8u> work(placedWork + 1);

    for (const int sign : {-1, 1}) {
      const auto run = sign < 0 ? A::fwd : A::inv;
      auto expected = sums[sign > 0];
      for (auto& value : expected) value *= sign < 0 ? f.fwd : f.inv;
      Guarded<E> src(x), dst(n), inPlace(x);
      ASSERT_EQ(run(src, dst, state, nullptr), moxStatusOk);
      EXPECT_TRUE(nearPeak(dst, expected, kTransformTolerance<T>));
      EXPECT_TRUE(sameValues(src, x));
      ASSERT_EQ(run(inPlace, inPlace, placed, work.data() + 1), moxStatusOk);
      EXPECT_TRUE(sameValues(inPlace, dst));
    }
    EXPECT_EQ(A::release(state), moxStatusOk);
  }
}

TEST(ComplexDft, EveryPathAgainstTheDefiningSum) {
  // Codelets, powers of two, mixed radix (generic radices among them), direct sums, chirp-z.
  for (const int n : {1, 2, 7, 16, 17, 18, 32, 47, 51, 53, 97, 106, 212, 289, 360, 1000, 1009})
    expectTransforms<Mox32f>(n);
  for (const int n : {1, 13, 64, 89, 97, 106, 360, 1009}) expectTransforms<Mox64f>(n);
}

// The sine terms of kernel A are negated before they are summed: zeros that cancel there are +0.
// 25 points, real parts +0, imaginary parts -0 where n mod 5 is 0, 2 or 3 and +0 elsewhere.
template <class T>
void expectKernelAZeros() {
  using A = ComplexApi<T>;
  SCOPED_TRACE(sizeof(T) * 8);
  constexpr int kN = 25;
  std::vector<typename A::Element> x(kN);
  for (int n = 0; n < kN; ++n) x[n] = {T(+0.0), n % 5 == 1 || n % 5 == 4 ? T(+0.0) : T(-0.0)};
  typename A::State* state = nullptr;
  ASSERT_EQ(A::initAlloc(&state, kN, moxFFTScaleNone, moxHintNone), moxStatusOk);
  Guarded<typename A::Element> src(x), dst(kN);
  ASSERT_EQ(A::fwd(src, dst, state, nullptr), moxStatusOk);
  EXPECT_EQ(dst[10].im, 0);
  EXPECT_FALSE(std::signbit(dst[10].im));
  EXPECT_EQ(dst[15].im, 0);
  EXPECT_TRUE(std::signbit(dst[15].im));
  EXPECT_EQ(A::release(state), moxStatusOk);
}

TEST(ComplexDft, KernelASumsNegatedTerms) {
  expectKernelAZeros<Mox32f>();
  expectKernelAZeros<Mox64f>();
}

TEST(ComplexDft, SizesOfThePaths) {
  const Sizes one = sizesOf<Mox32f>(1, moxFFTScaleNone);
  EXPECT_EQ(one.spec, 640);
  EXPECT_EQ(one.init, 0);
  EXPECT_EQ(one.buffer, 0);
  for (const int n : {17, 53}) {
    MoxsDFTState_C_32fc* single = nullptr;
    MoxsDFTState_C_64fc* twice = nullptr;
    ASSERT_EQ(moxsDFTInitAlloc_C_32fc(&single, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
    ASSERT_EQ(moxsDFTInitAlloc_C_64fc(&twice, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
    int singleWork = 0, doubleWork = 0;
    moxsDFTGetBufSize_C_32fc(single, &singleWork);
    moxsDFTGetBufSize_C_64fc(twice, &doubleWork);
    if (n == 17) {
      EXPECT_EQ(singleWork, 200);
      EXPECT_EQ(doubleWork, 336);
    } else {
      // Chirp-z in single precision with a nested plan of 128 points, direct in double.
      MoxsDFTState_C_32fc* nested = nullptr;
      ASSERT_EQ(moxsDFTInitAlloc_C_32fc(&nested, 128, moxFFTScaleNone, moxHintNone), moxStatusOk);
      int nestedWork = 0;
      moxsDFTGetBufSize_C_32fc(nested, &nestedWork);
      moxsDFTFree_C_32fc(nested);
      EXPECT_EQ(singleWork, nestedWork + 128 * 8 + 64);
      EXPECT_EQ(doubleWork, 16 * 53 + 64);
    }
    moxsDFTFree_C_32fc(single);
    moxsDFTFree_C_64fc(twice);
  }
}

// The plan's unnamed word (word 10, or 11 after the 64-bit factor) is not used and stays 0 on
// every path: short mixed-radix plans, longer ones, direct sums, chirp-z and powers of two.
template <class T>
void expectUnusedWordZero(int n) {
  using A = ComplexApi<T>;
  SCOPED_TRACE(testing::Message() << n << " points, " << sizeof(T) * 8 << " bits");
  const Sizes sizes = sizesOf<T>(n, moxFFTScaleNone);
  std::vector<Mox8u> spec(sizes.spec + 64), initBuffer(sizes.init + 1);
  Mox8u* const aligned = spec.data() + (64 - reinterpret_cast<uintptr_t>(spec.data()) % 64);
  ASSERT_EQ(A::init(n, moxFFTScaleNone, moxHintNone, aligned, initBuffer.data()), moxStatusOk);
  Mox32s word = -1;
  std::memcpy(&word, aligned + 4 * (sizeof(T) == 4 ? 10 : 11), sizeof word);
  EXPECT_EQ(word, 0);
}

TEST(ComplexDft, UnusedRecordWordStaysZero) {
  for (const int n : {18, 45, 100, 128, 180, 360, 53, 97, 256}) {
    expectUnusedWordZero<Mox32f>(n);
    expectUnusedWordZero<Mox64f>(n);
  }
}

// The chirp-z inverse is the forward transform with entries 1 .. N - 1 in reverse order, bit for
// bit, in every rounding mode; also in place.
template <class T>
void expectChirpInverseBackwards(int n) {
  using A = ComplexApi<T>;
  using E = typename A::Element;
  SCOPED_TRACE(testing::Message() << n << " points, " << sizeof(T) * 8 << " bits");
  const auto x = randomSignal<E>(n, n);
  typename A::State* state = nullptr;
  ASSERT_EQ(A::initAlloc(&state, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
  for (const uint32_t rounding : {mxcsr::kNearest, mxcsr::kDown, mxcsr::kUp, mxcsr::kTowardZero}) {
    Guarded<E> src(x), fwd(n), inv(n), inPlace(x);
    withRounding(rounding, [&] {
      EXPECT_EQ(A::fwd(src, fwd, state, nullptr), moxStatusOk);
      EXPECT_EQ(A::inv(src, inv, state, nullptr), moxStatusOk);
      EXPECT_EQ(A::inv(inPlace, inPlace, state, nullptr), moxStatusOk);
    });
    std::vector<E> backwards(n);
    for (int k = 0; k < n; ++k) backwards[k] = fwd[(n - k) % n];
    EXPECT_TRUE(sameValues(inv, backwards)) << "rounding " << (rounding >> 13);
    EXPECT_TRUE(sameValues(inPlace, backwards)) << "rounding " << (rounding >> 13);
  }
  EXPECT_EQ(A::release(state), moxStatusOk);
}

TEST(ComplexDft, ChirpInverseIsTheForwardReadBackwards) {
  // Odd and even lengths, so that the products end in whole registers and in a last value.
  for (const int n : {53, 97, 106, 1009}) expectChirpInverseBackwards<Mox32f>(n);
  for (const int n : {97, 326, 1009}) expectChirpInverseBackwards<Mox64f>(n);
}

TEST(ComplexDft, ChirpLengthBeyondTheTable) {
  // 2 x 4099 - 1 is above 8192, the last tabled length: the nested plan is a power of two.
  auto workOf = [](int n) {
    MoxsDFTState_C_32fc* state = nullptr;
    EXPECT_EQ(moxsDFTInitAlloc_C_32fc(&state, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
    int work = 0;
    moxsDFTGetBufSize_C_32fc(state, &work);
    moxsDFTFree_C_32fc(state);
    return work;
  };
  EXPECT_EQ(workOf(4099), workOf(16384) + 16384 * 8 + 64);
  EXPECT_EQ(workOf(1031), workOf(2304) + 2304 * 8 + 64);
}

TEST(ComplexDft, LengthsWithoutPlan) {
  struct Case {
    bool single;
    int n;
    MoxStatus status;
  };
  // 2^27 - 1 is too long; the chirp-z lengths just under 2^26 (2^25) need sizes beyond an int;
  // powers of two beyond the FFT are the FFT's.
  for (const Case c :
       {Case{true, 134217727, moxStatusBadLength}, Case{true, 67108859, moxStatusBadLength},
        Case{false, 33554393, moxStatusBadLength}, Case{true, 1 << 29, moxStatusBadFFTOrder},
        Case{false, 1 << 28, moxStatusBadFFTOrder}, Case{true, 0, moxStatusBadLength}}) {
    SCOPED_TRACE(c.n);
    const Sizes sizes = c.single ? sizesOf<Mox32f>(c.n, moxFFTScaleNone, c.status)
                                 : sizesOf<Mox64f>(c.n, moxFFTScaleNone, c.status);
    // The cells are written from the length check on, so not for a length below 1.
    EXPECT_EQ(sizes.spec, c.n > 0 ? 640 : -1);
    EXPECT_EQ(sizes.init, c.n > 0 ? 0 : -1);
    EXPECT_EQ(sizes.buffer, c.n > 0 ? 0 : -1);
    // Init decides before it touches the init buffer; InitAlloc keeps nothing.
    std::vector<Mox8u> spec(640);
    Guarded<Mox8u> init(64);
    EXPECT_EQ(c.single ? moxsDFTInit_C_32fc(c.n, moxFFTScaleNone, moxHintNone, spec.data(), init)
                       : moxsDFTInit_C_64fc(c.n, moxFFTScaleNone, moxHintNone, spec.data(), init),
              c.status);
    EXPECT_TRUE(init.untouched());
    const AllocationWatch watch;
    int marker = 0;
    auto* kept = reinterpret_cast<MoxsDFTState_C_32fc*>(&marker);
    auto* keptTwice = reinterpret_cast<MoxsDFTState_C_64fc*>(&marker);
    EXPECT_EQ(c.single ? moxsDFTInitAlloc_C_32fc(&kept, c.n, moxFFTScaleNone, moxHintNone)
                       : moxsDFTInitAlloc_C_64fc(&keptTwice, c.n, moxFFTScaleNone, moxHintNone),
              c.status);
    EXPECT_EQ(static_cast<void*>(kept), &marker);
    EXPECT_EQ(static_cast<void*>(keptTwice), &marker);
    EXPECT_EQ(watch.liveBlocks(), 0);
  }
}

TEST(ComplexDft, BadArgumentsWriteNothing) {
  for (const int flag : {0, 3, 16}) {
    const Sizes sizes = sizesOf<Mox32f>(100, flag, moxStatusBadScalingFlag);
    EXPECT_EQ(sizes.spec, 640);
    EXPECT_EQ(sizes.init, 0);
    EXPECT_EQ(sizes.buffer, 0);
    MoxsDFTState_C_32fc* state = nullptr;
    EXPECT_EQ(moxsDFTInitAlloc_C_32fc(&state, 100, flag, moxHintNone), moxStatusBadScalingFlag);
    EXPECT_EQ(state, nullptr);
  }
  int cell = 0;
  EXPECT_EQ(moxsDFTGetSize_C_32fc(8, moxFFTScaleNone, moxHintNone, &cell, nullptr, &cell),
            moxStatusNullPointer);
  EXPECT_EQ(moxsDFTInitAlloc_C_32fc(nullptr, 8, moxFFTScaleNone, moxHintNone),
            moxStatusNullPointer);
  EXPECT_EQ(moxsDFTInit_C_32fc(8, moxFFTScaleNone, moxHintNone, nullptr, nullptr),
            moxStatusNullPointer);
  // The FFT needs an init buffer from 2048 points, mixed radix always; 32 points need none.
  std::vector<Mox8u> spec(1 << 16);
  EXPECT_EQ(moxsDFTInit_C_32fc(32, moxFFTScaleNone, moxHintNone, spec.data(), nullptr),
            moxStatusOk);
  EXPECT_EQ(moxsDFTInit_C_32fc(2048, moxFFTScaleNone, moxHintNone, spec.data(), nullptr),
            moxStatusNullPointer);
  EXPECT_EQ(moxsDFTInit_C_32fc(360, moxFFTScaleNone, moxHintNone, spec.data(), nullptr),
            moxStatusNullPointer);

  MoxsDFTState_C_32fc* single = nullptr;
  MoxsDFTState_C_64fc* twice = nullptr;
  ASSERT_EQ(moxsDFTInitAlloc_C_32fc(&single, 97, moxFFTScaleFwd, moxHintNone), moxStatusOk);
  ASSERT_EQ(moxsDFTInitAlloc_C_64fc(&twice, 97, moxFFTScaleFwd, moxHintNone), moxStatusOk);
  auto* wrong = reinterpret_cast<MoxsDFTState_C_32fc*>(twice);
  Guarded<Mox32fc> src(97), dst(97);
  EXPECT_EQ(moxsDFTFwd_CToC_32fc(src, dst, nullptr, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDFTFwd_CToC_32fc(nullptr, nullptr, wrong, nullptr), moxStatusBadStateId);
  EXPECT_EQ(moxsDFTInv_CToC_32fc(nullptr, dst, single, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDFTInv_CToC_32fc(src, nullptr, single, nullptr), moxStatusNullPointer);
  EXPECT_TRUE(dst.untouched());
  EXPECT_EQ(moxsDFTGetBufSize_C_32fc(single, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDFTGetBufSize_C_32fc(wrong, &cell), moxStatusBadStateId);
  EXPECT_EQ(moxsDFTFree_C_32fc(wrong), moxStatusBadStateId);
  EXPECT_EQ(moxsDFTFree_C_32fc(nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDFTFree_C_32fc(single), moxStatusOk);
  EXPECT_EQ(moxsDFTFree_C_64fc(twice), moxStatusOk);
}

TEST(ComplexDft, AllocationsAreReleasedOnEveryPath) {
  for (const int n : {12, 360, 97, 4096}) {
    SCOPED_TRACE(n);
    expectAllocationFailuresHandled([n] {
      MoxsDFTState_C_32fc* state = nullptr;
      const MoxStatus status = moxsDFTInitAlloc_C_32fc(&state, n, moxFFTScaleInv, moxHintNone);
      if (status) return status;
      std::vector<Mox32fc> data(n);
      const MoxStatus transform = moxsDFTInv_CToC_32fc(data.data(), data.data(), state, nullptr);
      moxsDFTFree_C_32fc(state);
      return transform;
    });
  }
}

#ifdef MOX_TEST_STACK_DEPTH
// The bytes of stack that run(arg) reaches on a thread of its own, whose stack is painted first.
size_t paintedDepth(void* (*run)(void*), void* arg) {
  constexpr size_t kStack = size_t{1} << 18, kPage = 4096;
  constexpr unsigned char kPaint = 0xA5;
  std::vector<unsigned char> memory(kStack + kPage);
  unsigned char* stack =
      memory.data() + (kPage - reinterpret_cast<uintptr_t>(memory.data()) % kPage);
  std::memset(stack, kPaint, kStack);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstack(&attr, stack, kStack);
  pthread_t thread;
  EXPECT_EQ(pthread_create(&thread, &attr, run, arg), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  size_t untouched = 0;
  while (untouched < kStack && stack[untouched] == kPaint) ++untouched;
  return kStack - untouched;
}

// The transform of every length up to 1024 on every path, both directions, in place and not,
// takes less stack than a small thread has to spare (three pages; the passes take up to 7 KiB):
// the buffers of the plans lie in the caller's work.
template <class T>
void expectLittleStack() {
  using A = ComplexApi<T>;
  struct Job {
    typename A::State* state;
    Mox8u* work;
    typename A::Element *x, *y;
    static void* run(void* arg) {
      const Job& job = *static_cast<Job*>(arg);
      if (!job.state) return nullptr;
      A::fwd(job.x, job.y, job.state, job.work);
      A::inv(job.y, job.y, job.state, job.work);
      return nullptr;
    }
  };
  Job idle{};
  const size_t base = paintedDepth(&Job::run, &idle);
  size_t deepest = 0;
  int at = 0;
  for (int n = 17; n <= 1024; ++n) {
    typename A::State* state = nullptr;
    ASSERT_EQ(A::initAlloc(&state, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
    int bytes = 0;
    A::bufSize(state, &bytes);
    std::vector<Mox8u> work(bytes);
    std::vector<typename A::Element> x(n), y(n);
    Job job{state, work.data(), x.data(), y.data()};
    const size_t depth = paintedDepth(&Job::run, &job) - base;
    if (depth > deepest) deepest = depth, at = n;
    A::release(state);
  }
  EXPECT_LT(deepest, 12288u) << sizeof(T) * 8 << " bits, " << at << " points";
}

TEST(ComplexDft, TransformsTakeLittleStack) {
  expectLittleStack<Mox32f>();
  expectLittleStack<Mox64f>();
}
#endif

}  // namespace
}  // namespace mox::test
