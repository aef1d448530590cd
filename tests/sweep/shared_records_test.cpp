// Threads that share one transform record, each with its own destination and buffer, get the bits
// that one thread gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "mox/dct.h"
#include "mox/dft.h"
#include "mox/fft.h"
#include "mox/hilbert.h"

namespace mox::test {
namespace {

#ifdef _WIN32
// Under the emulator that runs the Win32 tests, two running threads crash even when they call no
// function of the library; one worker beside the first run is what runs there.
constexpr int kThreads = 1;
#else
// Counts the workers only. The reference run is finished on the calling thread before they start,
// so at most four calls overlap.
constexpr int kThreads = 4;
#endif
// Repeating the transform gives the threads more chances to overlap.
constexpr int kRounds = 20;

// `run(dst, buffer)` transforms one fixed input with the shared record.
void expectSameBitsInEveryThread(size_t dstBytes, int bufferBytes,
                                 const std::function<MoxStatus(void* dst, Mox8u* buffer)>& run) {
  // Starts as zeros, like each worker's destination before a round, so bytes that the transform
  // leaves alone compare equal.
  std::vector<unsigned char> expected(dstBytes);
  // At least one byte is allocated, but a transform that needs no buffer gets a null pointer.
  std::vector<Mox8u> buffer(std::max(bufferBytes, 1));
  // A failed ASSERT returns from this helper only; the calling test goes on and still frees its
  // state.
  ASSERT_EQ(run(expected.data(), bufferBytes ? buffer.data() : nullptr), moxStatusOk);

  // One slot per thread, so the counts need no lock.
  std::vector<int> mismatches(kThreads);
  std::vector<std::thread> threads;
  // t is captured by value because the loop changes it while earlier threads run. The rest is
  // captured by reference, which holds because all threads are joined before this function
  // returns.
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      std::vector<unsigned char> dst(dstBytes);
      std::vector<Mox8u> own(std::max(bufferBytes, 1));
      for (int round = 0; round < kRounds; ++round) {
        // Clears the last round's result, which would otherwise match even if this round wrote
        // nothing.
        std::memset(dst.data(), 0, dst.size());
        const MoxStatus status = run(dst.data(), bufferBytes ? own.data() : nullptr);
        // Compares bytes, not numbers, so even a different rounding of the last bit counts.
        mismatches[t] += status != moxStatusOk || dst != expected;
      }
    });
  // The counts may be read only after every thread has ended.
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

// Gives multiples of 1/16 from -3.125 to 3.125, which a float holds exactly: the first two are -50
// / 16 = -3.125 and -13 / 16 = -0.8125.
std::vector<Mox32f> input(int len) {
  std::vector<Mox32f> values(len);
  for (int i = 0; i < len; ++i) values[i] = static_cast<Mox32f>((i * 37 % 101) - 50) / 16.0f;
  return values;
}

TEST(SharedRecords, FFT) {
  for (const int order : {4, 10, 13}) {
    // Lengths 16, 1024 and 8192.
    const int len = 1 << order;
    MoxsFFTState_R_32f* state = nullptr;
    ASSERT_EQ(moxsFFTInitAlloc_R_32f(&state, order, moxFFTScaleNone, moxHintNone), moxStatusOk);
    int bufferBytes = 0;
    ASSERT_EQ(moxsFFTGetBufSize_R_32f(state, &bufferBytes), moxStatusOk);
    const std::vector<Mox32f> src = input(len);
    expectSameBitsInEveryThread(len * sizeof(Mox32f), bufferBytes, [&](void* dst, Mox8u* buffer) {
      return moxsFFTFwd_RToPack_32f(src.data(), static_cast<Mox32f*>(dst), state, buffer);
    });
    moxsFFTFree_R_32f(state);
  }
}

TEST(SharedRecords, DFT) {
  // 12 and 1000 have small prime factors, while 1031 is prime and cannot be split into shorter
  // transforms.
  for (const int len : {12, 1000, 1031}) {
    MoxsDFTState_C_32fc* state = nullptr;
    ASSERT_EQ(moxsDFTInitAlloc_C_32fc(&state, len, moxFFTScaleNone, moxHintNone), moxStatusOk);
    int bufferBytes = 0;
    ASSERT_EQ(moxsDFTGetBufSize_C_32fc(state, &bufferBytes), moxStatusOk);
    const std::vector<Mox32f> parts = input(2 * len);
    std::vector<Mox32fc> src(len);
    // Takes the floats in pairs as real and imaginary parts, which requires Mox32fc to be exactly
    // two floats.
    std::memcpy(src.data(), parts.data(), len * sizeof(Mox32fc));
    expectSameBitsInEveryThread(len * sizeof(Mox32fc), bufferBytes, [&](void* dst, Mox8u* buffer) {
      return moxsDFTFwd_CToC_32fc(src.data(), static_cast<Mox32fc*>(dst), state, buffer);
    });
    moxsDFTFree_C_32fc(state);
  }
}

TEST(SharedRecords, DCT) {
  // 1000 is the one length here that is not a power of two.
  for (const int len : {8, 1000, 1024}) {
    MoxsDCTFwdState_32f* state = nullptr;
    ASSERT_EQ(moxsDCTFwdInitAlloc_32f(&state, len, moxHintNone), moxStatusOk);
    int bufferBytes = 0;
    ASSERT_EQ(moxsDCTFwdGetBufSize_32f(state, &bufferBytes), moxStatusOk);
    const std::vector<Mox32f> src = input(len);
    expectSameBitsInEveryThread(len * sizeof(Mox32f), bufferBytes, [&](void* dst, Mox8u* buffer) {
      return moxsDCTFwd_32f(src.data(), static_cast<Mox32f*>(dst), state, buffer);
    });
    moxsDCTFwdFree_32f(state);
  }
}

TEST(SharedRecords, Hilbert) {
  for (const int len : {16, 1000}) {
    MoxsHilbertState_32f32fc* state = nullptr;
    ASSERT_EQ(moxsHilbertInitAlloc_32f32fc(&state, len, moxHintNone), moxStatusOk);
    const std::vector<Mox32f> src = input(len);
    // The Hilbert call has no buffer parameter, so the size is 0 and the lambda ignores the null
    // pointer; the record is all that the threads share besides the source.
    expectSameBitsInEveryThread(len * sizeof(Mox32fc), 0, [&](void* dst, Mox8u*) {
      return moxsHilbert_32f32fc(src.data(), static_cast<Mox32fc*>(dst), state);
    });
    moxsHilbertFree_32f32fc(state);
  }
}

}  // namespace
}  // namespace mox::test
