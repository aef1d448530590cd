// Drives the record families with arbitrary sizes and arguments: size query, construction in a
// buffer of exactly the reported size at any offset, runs in uneven chunks, the accessors, free.
// The sanitizers find what reaches outside a buffer; the checks below find what disagrees.
#include <mox/mox.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Reads the fuzzer's bytes as the arguments of one scenario; zeros once they run out.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint32_t bits() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | (at_ < size_ ? data_[at_++] : 0);
    return value;
  }
  // A value in [low, high], with the edges more often than their share.
  int range(int low, int high) {
    const uint32_t value = bits();
    if ((value & 15) == 0) return value & 16 ? high : low;
    return low + static_cast<int>((value >> 4) % (uint32_t(high - low) + 1));
  }
  // Mostly modest values, sometimes a special one.
  float sample() {
    const uint32_t value = bits();
    switch (value & 31) {
      case 0: return 0.0f;
      case 1: return 1e30f;
      case 2: return -1e-30f;
      default: return static_cast<int32_t>(value) * (1.0f / 2147483648.0f);
    }
  }
  bool done() const { return at_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_, at_ = 0;
};

// Exactly `bytes` bytes at an offset of 0 to 63 from a fresh allocation, so that reads or writes
// past the end reach the allocator's red zone.
class Buffer {
 public:
  Buffer(int bytes, int offset)
      : block_(static_cast<Mox8u*>(std::malloc(size_t(bytes) + size_t(offset)))),
        data_(block_ + offset) {
    std::memset(data_, 0xA5, size_t(bytes));
  }
  ~Buffer() { std::free(block_); }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  Mox8u* get() { return data_; }

 private:
  Mox8u* block_;
  Mox8u* data_;
};

std::vector<Mox32f> reals(Input& in, int count) {
  std::vector<Mox32f> values(static_cast<size_t>(count));
  for (Mox32f& value : values) value = in.sample();
  return values;
}

std::vector<Mox32fc> complexes(Input& in, int count) {
  std::vector<Mox32fc> values(static_cast<size_t>(count));
  for (Mox32fc& value : values) value = {in.sample(), in.sample()};
  return values;
}

// Uneven chunks that cover len, each of 1 to a limit that the input picks; run(at, chunk) returns
// how many samples it took.
template <class Run>
void inChunks(Input& in, int len, Run run) {
  const int limit = in.range(1, len);
  for (int done = 0; done < len;) done += run(done, std::min(len - done, in.range(1, limit)));
}

void fuzzFft(Input& in) {
  const int order = in.range(0, 14), flag = 1 << in.range(0, 3);
  const MoxHint hint = static_cast<MoxHint>(in.range(0, 2));
  int specSize, initSize, bufSize;
  if (moxsFFTGetSize_R_32f(order, flag, hint, &specSize, &initSize, &bufSize) != moxStatusOk)
    return;
  Buffer spec(specSize, in.range(0, 63)), init(initSize, in.range(0, 63)),
      work(bufSize, in.range(0, 63));
  MoxsFFTState_R_32f* state = nullptr;
  if (moxsFFTInit_R_32f(&state, order, flag, hint, spec.get(), initSize ? init.get() : nullptr) !=
      moxStatusOk)
    std::abort();
  const int len = 1 << order;
  std::vector<Mox32f> src = reals(in, len), packed(size_t(len) + 2), back(static_cast<size_t>(len));
  Mox8u* buffer = bufSize ? work.get() : nullptr;
  moxsFFTFwd_RToCCS_32f(src.data(), packed.data(), state, buffer);
  moxsFFTInv_CCSToR_32f(packed.data(), back.data(), state, buffer);
  moxsFFTFwd_RToPerm_32f_I(src.data(), state, buffer);
  int reported;
  if (moxsFFTGetBufSize_R_32f(state, &reported) != moxStatusOk || reported > bufSize) std::abort();
  moxsFFTFree_R_32f(state);
}

void fuzzDft(Input& in) {
  const int len = in.range(1, 6000), flag = 1 << in.range(0, 3);
  int specSize, initSize, bufSize;
  if (moxsDFTGetSize_C_32fc(len, flag, moxHintNone, &specSize, &initSize, &bufSize) != moxStatusOk)
    return;
  Buffer spec(specSize, in.range(0, 63)), init(initSize, in.range(0, 63)),
      work(bufSize, in.range(0, 63));
  if (moxsDFTInit_C_32fc(len, flag, moxHintNone, spec.get(), initSize ? init.get() : nullptr) !=
      moxStatusOk)
    std::abort();
  const auto* state = reinterpret_cast<const MoxsDFTState_C_32fc*>(spec.get());
  std::vector<Mox32fc> src = complexes(in, len), dst(static_cast<size_t>(len));
  Mox8u* buffer = bufSize ? work.get() : nullptr;
  moxsDFTFwd_CToC_32fc(src.data(), dst.data(), state, buffer);
  moxsDFTInv_CToC_32fc(dst.data(), dst.data(), state, buffer);
  int reported;
  if (moxsDFTGetBufSize_C_32fc(state, &reported) != moxStatusOk || reported > bufSize) std::abort();
}

void fuzzDct(Input& in) {
  const int len = in.range(1, 5000);
  const MoxHint hint = static_cast<MoxHint>(in.range(0, 2));
  int specSize, specBufSize, bufSize;
  if (moxsDCTFwdGetSize_32f(len, hint, &specSize, &specBufSize, &bufSize) != moxStatusOk) return;
  Buffer spec(specSize, in.range(0, 63)), init(specBufSize, in.range(0, 63)),
      work(bufSize, in.range(0, 63));
  MoxsDCTFwdState_32f* state = nullptr;
  if (moxsDCTFwdInit_32f(&state, len, hint, spec.get(), specBufSize ? init.get() : nullptr) !=
      moxStatusOk)
    std::abort();
  std::vector<Mox32f> src = reals(in, len), dst(static_cast<size_t>(len));
  moxsDCTFwd_32f(src.data(), dst.data(), state, bufSize ? work.get() : nullptr);
  moxsDCTFwdFree_32f(state);
}

// Block and single-sample calls mixed on one record, with the accessors in between.
void fuzzFir(Input& in) {
  const int tapsLen = in.range(1, 700), len = in.range(1, 9000);
  int size;
  if (moxsFIRGetStateSize_32f(tapsLen, &size) != moxStatusOk) return;
  Buffer memory(size, in.range(0, 63));
  std::vector<Mox32f> taps = reals(in, tapsLen), line = reals(in, tapsLen);
  MoxsFIRState_32f* state = nullptr;
  if (moxsFIRInit_32f(&state, taps.data(), tapsLen, in.range(0, 1) ? line.data() : nullptr,
                      memory.get()) != moxStatusOk)
    std::abort();
  std::vector<Mox32f> src = reals(in, len), dst(static_cast<size_t>(len));
  inChunks(in, len, [&](int at, int chunk) {
    switch (in.range(0, 3)) {
      case 0:
        moxsFIROne_32f(src[size_t(at)], &dst[size_t(at)], state);
        chunk = 1;
        break;
      case 1:
        std::memcpy(&dst[size_t(at)], &src[size_t(at)], sizeof(Mox32f) * size_t(chunk));
        moxsFIR_32f_I(dst.data() + at, chunk, state);
        break;
      default: moxsFIR_32f(src.data() + at, dst.data() + at, chunk, state);
    }
    if (in.range(0, 7) == 0) {
      moxsFIRGetDlyLine_32f(state, line.data());
      moxsFIRSetDlyLine_32f(state, line.data());
      moxsFIRGetTaps_32f(state, taps.data());
      moxsFIRSetTaps_32f(taps.data(), state);
    }
    return chunk;
  });
  moxsFIRFree_32f(state);
}

void fuzzIir(Input& in) {
  const int order = in.range(1, 20), len = in.range(1, 5000);
  int size;
  if (moxsIIRGetStateSize_32f(order, &size) != moxStatusOk) return;
  Buffer memory(size, in.range(0, 63));
  std::vector<Mox32f> taps = reals(in, 2 * order + 2), line(static_cast<size_t>(order));
  taps[size_t(order) + 1] = in.range(0, 1) ? 1.0f : taps[size_t(order) + 1];
  MoxsIIRState_32f* state = nullptr;
  if (moxsIIRInit_32f(&state, taps.data(), order, nullptr, memory.get()) != moxStatusOk) return;
  std::vector<Mox32f> src = reals(in, len), dst(static_cast<size_t>(len));
  inChunks(in, len, [&](int at, int chunk) {
    if (in.range(0, 3) == 0) {
      moxsIIROne_32f(src[size_t(at)], &dst[size_t(at)], state);
      chunk = 1;
    } else {
      moxsIIR_32f(src.data() + at, dst.data() + at, chunk, state);
    }
    if (in.range(0, 7) == 0) {
      moxsIIRGetDlyLine_32f(state, line.data());
      moxsIIRSetDlyLine_32f(state, line.data());
      moxsIIRSetTaps_32f(taps.data(), state);
    }
    return chunk;
  });
  moxsIIRFree_32f(state);
}

using Scenario = void (*)(Input&);
constexpr Scenario kScenarios[] = {fuzzFft, fuzzDft, fuzzDct, fuzzFir, fuzzIir};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Input in(data + 1, size - 1);
  kScenarios[data[0] % std::size(kScenarios)](in);
  return 0;
}
