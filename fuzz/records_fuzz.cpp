// Drives the record families with arbitrary sizes and arguments: size query, construction in a
// buffer of exactly the reported size at any offset, runs in uneven chunks, the accessors, free.
// The first input byte picks the family from the table at the end; the rest are its parameters,
// its data and its chunking. The sanitizers find what reaches outside a buffer; the checks below
// find what disagrees.
#include <mox/mox.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numeric>
#include <type_traits>
#include <vector>

namespace {

// Reads the fuzzer's bytes as the arguments of one scenario; zeros once they run out.
class Input {
 public:
  // Keeps the pointer and copies nothing, so the bytes must outlive this object.
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint32_t bits() {
    uint32_t value = 0;
    // The first byte becomes the most significant: 01 02 03 04 gives 0x01020304. Past the end each
    // missing byte counts as zero and at_ stays put, so a short input can be asked for values
    // without limit.
    for (int i = 0; i < 4; ++i) value = value << 8 | (at_ < size_ ? data_[at_++] : 0);
    return value;
  }
  // A value in [low, high], with the edges more often than their share.
  int range(int low, int high) {
    // One value in sixteen goes to an edge, and the next bit says which. The others use the bits
    // above: for range(1, 10), 0x253 has low bits 3, and 0x25 = 37 leaves 7 modulo 10, which gives
    // 8. An exhausted input reads as 0 and so returns low.
    const uint32_t value = bits();
    if ((value & 15) == 0) return (value & 16) != 0 ? high : low;
    // high must not lie below low, and their difference must fit an int. The difference is made
    // unsigned before 1 is added, so that the step to the count of values cannot overflow a signed
    // type.
    return low + static_cast<int>((value >> 4) % (uint32_t(high - low) + 1));
  }
  // False once the input has run out, since range then returns its low end.
  bool coin() { return range(0, 1) != 0; }
  // Where a buffer starts past an allocation: every alignment up to a cache line.
  int offset() { return range(0, 63); }
  // Mostly modest values, sometimes a special one.
  float sample() {
    const uint32_t value = bits();
    // Five of the 32 patterns of the low bits give a special value, and the infinity and the NaN
    // can spread through a whole filter or transform. An exhausted input takes the first case, so
    // the rest of an array becomes zeros.
    switch (value & 31) {
      case 0: return 0.0f;
      case 1: return 1e30f;
      case 2: return -1e-30f;
      case 3: return std::numeric_limits<float>::infinity();
      case 4: return std::numeric_limits<float>::quiet_NaN();
      // The bits read as a signed integer times 2^-31 fall in [-1, 1]: 0x40000005 becomes about
      // 0.5.
      default: return static_cast<float>(static_cast<int32_t>(value)) * (1.0f / 2147483648.0f);
    }
  }
  // One value in eight is an extreme of T. The shift drops the bits that made the choice and
  // leaves 28, so a 32-bit T stays within 2^27 of zero, while a 16-bit T keeps the low half and
  // can take any value. An exhausted input yields the minimum of T, not 0.
  template <class T>
  T integer() {
    const uint32_t value = bits();
    switch (value & 15) {
      case 0: return std::numeric_limits<T>::min();
      case 1: return std::numeric_limits<T>::max();
      default: return static_cast<T>(static_cast<int32_t>(value) >> 4);
    }
  }
  // Scale factors: the usual ones, and now and then the extremes.
  int scale() {
    // Usual factors run from -40 to 40: 0x6A1 has low bits 1, and 0x6A1 >> 5 = 53 is below 81,
    // which gives 13. One value in 32 is an extreme instead, chosen by the next bit. An exhausted
    // input gives INT_MIN, so short inputs exercise that extreme often.
    const uint32_t value = bits();
    if ((value & 31) == 0) return (value & 32) != 0 ? INT_MAX : INT_MIN;
    return static_cast<int>((value >> 5) % 81) - 40;
  }

 private:
  const uint8_t* data_;
  // at_ is the one cursor that all the readers share, so the order of the draws decides which
  // bytes become which argument. Adding or moving a draw changes what a stored input means.
  size_t size_, at_ = 0;
};

// Exactly `bytes` bytes at an offset of 0 to 63 from a fresh allocation, so that reads or writes
// past the end reach the allocator's red zone.
class Buffer {
 public:
  Buffer(int bytes, int offset)
      : block_(static_cast<Mox8u*>(std::malloc(size_t(bytes) + size_t(offset) + 1))),
        data_(block_ + offset) {
    // A nonzero pattern, so that code which counts on zeroed memory does not find it by chance.
    std::memset(data_, 0xA5, size_t(bytes));
  }
  // Frees the start of the allocation, not data_, which lies up to 63 bytes further on.
  ~Buffer() { std::free(block_); }
  // A copy would hold the same block_, and the two destructors would free it twice.
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  Mox8u* get() { return data_; }

 private:
  // Declared before data_ because members are initialised in this order and data_ is computed from
  // block_.
  Mox8u* block_;
  Mox8u* data_;
};

// For calls that have no ground to fail: the abort makes the fuzzer keep the input as a crash.
// Size queries, and the Init calls that may refuse their arguments, are tested by hand instead,
// and a refusal there ends the run of that record.
void ok(MoxStatus status) {
  if (status != moxStatusOk) std::abort();
}

template <class T>
void fill(Input& in, T& value) {
  // The type picks the generator: floating-point values come from sample, integers from integer,
  // and the last branch takes a complex type, filling its re and then its im by recursion. A
  // double is widened from a float sample, so it carries no more precision than that.
  if constexpr (std::is_floating_point_v<T>) {
    value = static_cast<T>(in.sample());
  } else if constexpr (std::is_integral_v<T>) {
    value = in.integer<T>();
  } else {
    fill(in, value.re);
    fill(in, value.im);
  }
}

template <class T>
std::vector<T> values(Input& in, int count) {
  // The count must not be negative, as the cast would turn it into a huge size. A real element
  // uses four input bytes whatever its width, and a complex one eight.
  std::vector<T> result(static_cast<size_t>(count));
  for (T& value : result) fill(in, value);
  return result;
}

template <class T>
std::vector<T> zeros(int count) {
  // The elements are value-initialised, so an output that a call leaves partly unwritten still has
  // defined contents when a later call reads it. T cannot be deduced from the count, so callers
  // name it.
  return std::vector<T>(static_cast<size_t>(count));
}

// Calls f(args..., scaleFactor) for the scaled forms and f(args...) for the others.
template <class F, class... Args>
MoxStatus call(Input& in, F f, Args... args) {
  // Asks whether f takes one more int after args. That lets one record template serve both kinds
  // of function, and only the scaled kind consumes input for a factor, a new one at each call.
  if constexpr (std::is_invocable_v<F, Args..., int>) {
    return f(args..., in.scale());
  } else {
    return f(args...);
  }
}

// The caller's work buffer, or now and then none, so that the call takes a block of its own.
Mox8u* work(Input& in, Buffer& buffer, int size) {
  // A size of 0 gives null without consuming input. Otherwise null comes up in about one call in
  // seven, and in each call after the input has run out.
  return size > 0 && in.range(0, 7) != 0 ? buffer.get() : nullptr;
}

// Uneven chunks that cover len, each of 1 to a limit that the input picks; run(at, chunk) returns
// how many it took.
template <class Run>
void inChunks(Input& in, int len, Run run) {
  // len must be at least 1, or the bounds of the draw would cross. The limit is drawn once, which
  // makes some inputs run in small steps throughout and others in a few large ones.
  const int limit = in.range(1, len);
  // Each chunk is cut to what remains: with len 10 and limit 4, draws of 4, 3 and 4 run chunks of
  // 4, 3 and 3. The loop advances by what run returns, so run may take fewer than it was offered
  // but must take at least one, or the loop would not end.
  for (int done = 0; done < len;) done += run(done, std::min(len - done, in.range(1, limit)));
}

// ---- Transforms --------------------------------------------------------------------------------

template <class State>
using FftInit = MoxStatus(MOX_CALL*)(State**, int, int, MoxHint, Mox8u*, Mox8u*);
using TransformGetSize = MoxStatus(MOX_CALL*)(int, int, MoxHint, int*, int*, int*);

// An FFT record of any type; run(state, N, buffer) transforms with it.
template <class State, class Run>
void fftRecord(Input& in, int maxOrder, TransformGetSize getSize, FftInit<State> init,
               MoxStatus(MOX_CALL* getBufSize)(const State*, int*),
               MoxStatus(MOX_CALL* release)(State*), Run run) {
  // The flag is a single bit: 1, 2, 4 or 8. Order 0 is allowed and stands for a transform of one
  // point.
  const int order = in.range(0, maxOrder), flag = 1 << in.range(0, 3);
  const auto hint = static_cast<MoxHint>(in.range(0, 2));
  int specSize = 0, initSize = 0, bufSize = 0;
  // The query is the one place where the library may turn the arguments down. Once it has given
  // sizes, Init must accept the same order, flag and hint.
  if (getSize(order, flag, hint, &specSize, &initSize, &bufSize) != moxStatusOk) return;
  // Each buffer draws its own offset, so the record, the Init scratch and the work area are
  // misaligned independently of one another.
  Buffer spec(specSize, in.offset()), scratch(initSize, in.offset()), buffer(bufSize, in.offset());
  State* state = nullptr;
  // The record is built inside spec and state points to it, so spec must outlive every use of
  // state. A scratch size of 0 is passed as null, which Init has to accept in that case.
  ok(init(&state, order, flag, hint, spec.get(), initSize > 0 ? scratch.get() : nullptr));
  int reported = 0;
  ok(getBufSize(state, &reported));
  // The record may ask for less than the query foretold but not for more, because the work buffer
  // was allocated from the query's answer.
  if (reported > bufSize) std::abort();
  run(state, 1 << order, work(in, buffer, bufSize));
  // Must run while spec is alive; the memory itself goes with the Buffer when the function
  // returns.
  ok(release(state));
}

// A DFT plan in the caller's memory; run(plan, N, buffer) transforms with it.
template <class State, class Run>
void dftPlan(Input& in, int maxLen, TransformGetSize getSize,
             MoxStatus(MOX_CALL* init)(int, int, MoxHint, Mox8u*, Mox8u*),
             MoxStatus(MOX_CALL* getBufSize)(const State*, int*), Run run) {
  // Unlike the order of an FFT record, this is the length itself, so odd and prime lengths come up
  // too.
  const int len = in.range(1, maxLen), flag = 1 << in.range(0, 3);
  const auto hint = static_cast<MoxHint>(in.range(0, 2));
  int specSize = 0, initSize = 0, bufSize = 0;
  if (getSize(len, flag, hint, &specSize, &initSize, &bufSize) != moxStatusOk) return;
  Buffer spec(specSize, in.offset()), scratch(initSize, in.offset()), buffer(bufSize, in.offset());
  ok(init(len, flag, hint, spec.get(), initSize > 0 ? scratch.get() : nullptr));
  // This Init hands back no pointer: the bytes of spec are the plan, read here as State. There is
  // nothing to release, and the Buffer's destructor is all the cleanup needed.
  const auto* plan = reinterpret_cast<const State*>(spec.get());
  int reported = 0;
  ok(getBufSize(plan, &reported));
  if (reported > bufSize) std::abort();
  run(plan, len, work(in, buffer, bufSize));
}

// A DFT plan that only InitAlloc makes; run(plan, N, buffer) transforms with it.
template <class State, class Run>
void allocatedPlan(Input& in, int maxLen,
                   MoxStatus(MOX_CALL* initAlloc)(State**, int, int, MoxHint),
                   MoxStatus(MOX_CALL* getBufSize)(const State*, int*),
                   MoxStatus(MOX_CALL* release)(State*), Run run) {
  const int len = in.range(1, maxLen), flag = 1 << in.range(0, 3);
  State* plan = nullptr;
  // A refused combination ends the run before the release at the end, which is meant for a plan
  // that was made.
  if (initAlloc(&plan, len, flag, static_cast<MoxHint>(in.range(0, 2))) != moxStatusOk) return;
  int bufSize = 0;
  ok(getBufSize(plan, &bufSize));
  // The plan is already built when its work size is asked for, so there is no earlier figure to
  // compare it with, and the buffer is simply given that size.
  Buffer buffer(bufSize, in.offset());
  run(plan, len, work(in, buffer, bufSize));
  ok(release(plan));
}

// Interleaved complex records of either precision: a transform out of place, then one in place.
template <class Element, class State, class OutOfPlace, class InPlace>
void fftInterleaved(Input& in, int maxOrder, TransformGetSize getSize, FftInit<State> init,
                    MoxStatus(MOX_CALL* getBufSize)(const State*, int*),
                    MoxStatus(MOX_CALL* release)(State*), OutOfPlace outOfPlace, InPlace inPlace) {
  fftRecord(in, maxOrder, getSize, init, getBufSize, release,
            [&](const State* state, int len, Mox8u* buffer) {
              // The output of the first transform is the input of the second, so the in-place call
              // works on a real spectrum and not on fresh samples. The samples are drawn here,
              // after the sizes, the offsets and the choice of work buffer, from the same cursor.
              auto x = values<Element>(in, len), y = zeros<Element>(len);
              ok(outOfPlace(x.data(), y.data(), state, buffer));
              ok(inPlace(y.data(), state, buffer));
            });
}

void fftComplex(Input& in) {
  // The precisions take opposite directions: single goes forward out of place and back in place,
  // double does the inverse out of place and the forward in place.
  if (in.coin())
    fftInterleaved<Mox32fc>(in, 14, moxsFFTGetSize_C_32fc, moxsFFTInit_C_32fc,
                            moxsFFTGetBufSize_C_32fc, moxsFFTFree_C_32fc, moxsFFTFwd_CToC_32fc,
                            moxsFFTInv_CToC_32fc_I);
  else
    fftInterleaved<Mox64fc>(in, 13, moxsFFTGetSize_C_64fc, moxsFFTInit_C_64fc,
                            moxsFFTGetBufSize_C_64fc, moxsFFTFree_C_64fc, moxsFFTInv_CToC_64fc,
                            moxsFFTFwd_CToC_64fc_I);
}

void fftReal(Input& in) {
  fftRecord(in, 14, moxsFFTGetSize_R_32f, moxsFFTInit_R_32f, moxsFFTGetBufSize_R_32f,
            moxsFFTFree_R_32f, [&](const MoxsFFTState_R_32f* state, int len, Mox8u* buffer) {
              // CCS stores the N / 2 + 1 frequencies as complex pairs, which takes N + 2 reals: 10
              // for N = 8. The time signal and the Perm format need only N, which is why x can
              // hold both.
              auto x = values<Mox32f>(in, len), y = zeros<Mox32f>(len + 2);
              ok(moxsFFTFwd_RToCCS_32f(x.data(), y.data(), state, buffer));
              // The inverse writes back into x, so the in-place pair that follows starts from the
              // result of this round trip.
              ok(moxsFFTInv_CCSToR_32f(y.data(), x.data(), state, buffer));
              ok(moxsFFTFwd_RToPerm_32f_I(x.data(), state, buffer));
              ok(moxsFFTInv_PermToR_32f_I(x.data(), state, buffer));
            });
}

void fftSplit(Input& in) {
  fftRecord(
      in, 14, moxsFFTGetSize_C_32f, moxsFFTInit_C_32f, moxsFFTGetBufSize_C_32f, moxsFFTFree_C_32f,
      [&](const MoxsFFTState_C_32f* state, int len, Mox8u* buffer) {
        auto re = values<Mox32f>(in, len), im = values<Mox32f>(in, len);
        auto outRe = zeros<Mox32f>(len), outIm = zeros<Mox32f>(len);
        // The real and imaginary parts have separate arrays on both sides. The inverse then works
        // in place on the two output arrays.
        ok(moxsFFTFwd_CToC_32f(re.data(), im.data(), outRe.data(), outIm.data(), state, buffer));
        ok(moxsFFTInv_CToC_32f_I(outRe.data(), outIm.data(), state, buffer));
      });
}

void fftRealDouble(Input& in) {
  fftRecord(in, 14, moxsFFTGetSize_R_64f, moxsFFTInit_R_64f, moxsFFTGetBufSize_R_64f,
            moxsFFTFree_R_64f, [&](const MoxsFFTState_R_64f* state, int len, Mox8u* buffer) {
              // Sized for CCS, the larger of the two formats used here. Pack fills only N of the N
              // + 2 elements.
              auto x = values<Mox64f>(in, len), y = zeros<Mox64f>(len + 2);
              ok(moxsFFTFwd_RToPack_64f(x.data(), y.data(), state, buffer));
              ok(moxsFFTInv_PackToR_64f_I(y.data(), state, buffer));
              // x still holds the original samples, since the Pack pair above wrote only to y, so
              // the second forward transform sees the same signal as the first.
              ok(moxsFFTFwd_RToCCS_64f(x.data(), y.data(), state, buffer));
              ok(moxsFFTInv_CCSToR_64f(y.data(), x.data(), state, buffer));
            });
}

void fft16(Input& in) {
  fftRecord(in, 13, moxsFFTGetSize_C_16sc, moxsFFTInit_C_16sc, moxsFFTGetBufSize_C_16sc,
            moxsFFTFree_C_16sc, [&](const MoxsFFTState_C_16sc* state, int len, Mox8u* buffer) {
              auto x = values<Mox16sc>(in, len), y = zeros<Mox16sc>(len);
              // Each call draws its own scale factor, so the inverse need not undo the forward
              // transform. Nothing compares the values; what counts is the status and the memory
              // that the calls touch.
              ok(moxsFFTFwd_CToC_16sc_Sfs(x.data(), y.data(), state, in.scale(), buffer));
              ok(moxsFFTInv_CToC_16sc_ISfs(y.data(), state, in.scale(), buffer));
            });
  // Runs after the complex record, not instead of it. A size query refused in the first call
  // returns from that helper only, and this record is still tried with what is left of the input.
  fftRecord(in, 13, moxsFFTGetSize_R_16s, moxsFFTInit_R_16s, moxsFFTGetBufSize_R_16s,
            moxsFFTFree_R_16s, [&](const MoxsFFTState_R_16s* state, int len, Mox8u* buffer) {
              auto x = values<Mox16s>(in, len), y = zeros<Mox16s>(len + 2);
              ok(moxsFFTFwd_RToPerm_16s_Sfs(x.data(), y.data(), state, in.scale(), buffer));
              ok(moxsFFTInv_PermToR_16s_ISfs(y.data(), state, in.scale(), buffer));
              // In place the N samples grow into N + 2 values, so the two extra elements of y are
              // needed here as well as for the calls above.
              ok(moxsFFTFwd_RToCCS_16s_ISfs(y.data(), state, in.scale(), buffer));
            });
}

void fft32(Input& in) {
  fftRecord(in, 12, moxsFFTGetSize_C_32s, moxsFFTInit_C_32s, moxsFFTGetBufSize_C_32s,
            moxsFFTFree_C_32s, [&](const MoxsFFTState_C_32s* state, int len, Mox8u* buffer) {
              auto re = values<Mox32s>(in, len), im = values<Mox32s>(in, len);
              // One call suffices for both parts: each array is source and destination at once.
              ok(moxsFFTFwd_CToC_32s_ISfs(re.data(), im.data(), state, in.scale(), buffer));
            });
  fftRecord(in, 12, moxsFFTGetSize_R_32s, moxsFFTInit_R_32s, moxsFFTGetBufSize_R_32s,
            moxsFFTFree_R_32s, [&](const MoxsFFTState_R_32s* state, int len, Mox8u* buffer) {
              auto x = values<Mox32s>(in, len), y = zeros<Mox32s>(len + 2);
              ok(moxsFFTFwd_RToCCS_32s_Sfs(x.data(), y.data(), state, in.scale(), buffer));
              ok(moxsFFTInv_CCSToR_32s_ISfs(y.data(), state, in.scale(), buffer));
            });
  fftRecord(in, 12, moxsFFTGetSize_R_16s32s, moxsFFTInit_R_16s32s, moxsFFTGetBufSize_R_16s32s,
            moxsFFTFree_R_16s32s, [&](const MoxsFFTState_R_16s32s* state, int len, Mox8u* buffer) {
              // The samples have 16 bits and the spectrum 32, so the two cannot share an array.
              // The inverse narrows back into x.
              auto x = values<Mox16s>(in, len);
              auto y = zeros<Mox32s>(len + 2);
              ok(moxsFFTFwd_RToCCS_16s32s_Sfs(x.data(), y.data(), state, in.scale(), buffer));
              ok(moxsFFTInv_CCSToR_32s16s_Sfs(y.data(), x.data(), state, in.scale(), buffer));
            });
}

// Interleaved complex plans of either precision: one transform into dst, the other in place.
template <class Element, class State, class Fwd, class Inv>
void dftInterleaved(Input& in, TransformGetSize getSize,
                    MoxStatus(MOX_CALL* init)(int, int, MoxHint, Mox8u*, Mox8u*),
                    MoxStatus(MOX_CALL* getBufSize)(const State*, int*), Fwd fwd, Inv inv) {
  dftPlan(in, 6000, getSize, init, getBufSize, [&](const State* plan, int len, Mox8u* buffer) {
    auto x = values<Element>(in, len), y = zeros<Element>(len);
    ok(fwd(x.data(), y.data(), plan, buffer));
    // Passing the same pointer twice asks for the transform in place, since this interface has one
    // function for both uses.
    ok(inv(y.data(), y.data(), plan, buffer));
  });
}

void dftComplex(Input& in) {
  if (in.coin())
    dftInterleaved<Mox32fc>(in, moxsDFTGetSize_C_32fc, moxsDFTInit_C_32fc, moxsDFTGetBufSize_C_32fc,
                            moxsDFTFwd_CToC_32fc, moxsDFTInv_CToC_32fc);
  else
    dftInterleaved<Mox64fc>(in, moxsDFTGetSize_C_64fc, moxsDFTInit_C_64fc, moxsDFTGetBufSize_C_64fc,
                            moxsDFTInv_CToC_64fc, moxsDFTFwd_CToC_64fc);
}

void dftSplit(Input& in) {
  dftPlan(in, 6000, moxsDFTGetSize_C_32f, moxsDFTInit_C_32f, moxsDFTGetBufSize_C_32f,
          [&](const MoxsDFTState_C_32f* plan, int len, Mox8u* buffer) {
            auto re = values<Mox32f>(in, len), im = values<Mox32f>(in, len);
            auto outRe = zeros<Mox32f>(len), outIm = zeros<Mox32f>(len);
            ok(moxsDFTFwd_CToC_32f(re.data(), im.data(), outRe.data(), outIm.data(), plan, buffer));
            // Source and destination coincide for both parts, and they hold the spectrum that the
            // call above has just written.
            ok(moxsDFTInv_CToC_32f(outRe.data(), outIm.data(), outRe.data(), outIm.data(), plan,
                                   buffer));
          });
}

void dftReal(Input& in) {
  dftPlan(in, 6000, moxsDFTGetSize_R_32f, moxsDFTInit_R_32f, moxsDFTGetBufSize_R_32f,
          [&](const MoxsDFTState_R_32f* plan, int len, Mox8u* buffer) {
            // N + 2 covers odd and even lengths: N = 6 has 4 frequencies in 8 reals, and N = 5 has
            // 3 in 6.
            auto x = values<Mox32f>(in, len), y = zeros<Mox32f>(len + 2);
            ok(moxsDFTFwd_RToCCS_32f(x.data(), y.data(), plan, buffer));
            ok(moxsDFTInv_CCSToR_32f(y.data(), y.data(), plan, buffer));
            // Overwrites the time signal that the inverse left in y, and reads x, which is still
            // as it was drawn. Only the last call writes to x.
            ok(moxsDFTFwd_RToPerm_32f(x.data(), y.data(), plan, buffer));
            ok(moxsDFTInv_PermToR_32f(y.data(), x.data(), plan, buffer));
          });
  dftPlan(in, 6000, moxsDFTGetSize_R_64f, moxsDFTInit_R_64f, moxsDFTGetBufSize_R_64f,
          [&](const MoxsDFTState_R_64f* plan, int len, Mox8u* buffer) {
            auto x = values<Mox64f>(in, len), y = zeros<Mox64f>(len + 2);
            ok(moxsDFTFwd_RToPack_64f(x.data(), y.data(), plan, buffer));
            ok(moxsDFTInv_PackToR_64f(y.data(), y.data(), plan, buffer));
          });
}

void dft16(Input& in) {
  // Three plans follow one another, each with its own length, flag and hint. If InitAlloc refuses
  // one of them, the others still run.
  allocatedPlan(in, 3000, moxsDFTInitAlloc_C_16sc, moxsDFTGetBufSize_C_16sc, moxsDFTFree_C_16sc,
                [&](const MoxsDFTState_C_16sc* plan, int len, Mox8u* buffer) {
                  auto x = values<Mox16sc>(in, len), y = zeros<Mox16sc>(len);
                  ok(moxsDFTFwd_CToC_16sc_Sfs(x.data(), y.data(), plan, in.scale(), buffer));
                  ok(moxsDFTInv_CToC_16sc_Sfs(y.data(), y.data(), plan, in.scale(), buffer));
                });
  allocatedPlan(in, 3000, moxsDFTInitAlloc_C_16s, moxsDFTGetBufSize_C_16s, moxsDFTFree_C_16s,
                [&](const MoxsDFTState_C_16s* plan, int len, Mox8u* buffer) {
                  auto re = values<Mox16s>(in, len), im = values<Mox16s>(in, len);
                  // The two parts are transformed in place, with the same pair of arrays as source
                  // and destination.
                  ok(moxsDFTFwd_CToC_16s_Sfs(re.data(), im.data(), re.data(), im.data(), plan,
                                             in.scale(), buffer));
                });
  allocatedPlan(in, 3000, moxsDFTInitAlloc_R_16s, moxsDFTGetBufSize_R_16s, moxsDFTFree_R_16s,
                [&](const MoxsDFTState_R_16s* plan, int len, Mox8u* buffer) {
                  auto x = values<Mox16s>(in, len), y = zeros<Mox16s>(len + 2);
                  ok(moxsDFTFwd_RToCCS_16s_Sfs(x.data(), y.data(), plan, in.scale(), buffer));
                  ok(moxsDFTInv_CCSToR_16s_Sfs(y.data(), x.data(), plan, in.scale(), buffer));
                });
}

void dftOutOfOrder(Input& in) {
  allocatedPlan(in, 12000, moxsDFTOutOrdInitAlloc_C_32fc, moxsDFTOutOrdGetBufSize_C_32fc,
                moxsDFTOutOrdFree_C_32fc,
                [&](const MoxsDFTOutOrdState_C_32fc* plan, int len, Mox8u* buffer) {
                  auto x = values<Mox32fc>(in, len), y = zeros<Mox32fc>(len);
                  ok(moxsDFTOutOrdFwd_CToC_32fc(x.data(), y.data(), plan, buffer));
                  // The inverse takes the spectrum just as the forward transform left it, so
                  // nothing here depends on the order of its elements.
                  ok(moxsDFTOutOrdInv_CToC_32fc(y.data(), y.data(), plan, buffer));
                });
  allocatedPlan(in, 12000, moxsDFTOutOrdInitAlloc_C_64fc, moxsDFTOutOrdGetBufSize_C_64fc,
                moxsDFTOutOrdFree_C_64fc,
                [&](const MoxsDFTOutOrdState_C_64fc* plan, int len, Mox8u* buffer) {
                  auto x = values<Mox64fc>(in, len);
                  // In place from the start, whereas the single-precision plan above first writes
                  // to a second array.
                  ok(moxsDFTOutOrdFwd_CToC_64fc(x.data(), x.data(), plan, buffer));
                });
}

void fuzzDct(Input& in) {
  const int len = in.range(1, 5000);
  const auto hint = static_cast<MoxHint>(in.range(0, 2));
  int specSize = 0, specBufSize = 0, bufSize = 0;
  if (moxsDCTFwdGetSize_32f(len, hint, &specSize, &specBufSize, &bufSize) != moxStatusOk) return;
  // All three buffers exist even when a size is 0. Init is handed null in place of an empty
  // scratch area, and work does the same for the transform's buffer.
  Buffer spec(specSize, in.offset()), scratch(specBufSize, in.offset()),
      buffer(bufSize, in.offset());
  MoxsDCTFwdState_32f* state = nullptr;
  ok(moxsDCTFwdInit_32f(&state, len, hint, spec.get(), specBufSize > 0 ? scratch.get() : nullptr));
  auto src = values<Mox32f>(in, len), dst = zeros<Mox32f>(len);
  ok(moxsDCTFwd_32f(src.data(), dst.data(), state, work(in, buffer, bufSize)));
  // The record lies in spec, so it has to be released before spec goes out of scope.
  ok(moxsDCTFwdFree_32f(state));
}

void fuzzHilbert(Input& in) {
  const int len = in.range(1, 5000);
  const auto hint = static_cast<MoxHint>(in.range(0, 2));
  MoxsHilbertState_32f32fc* real = nullptr;
  // A refusal skips only the floating-point half; the integer half below is still tried, with the
  // same length and hint.
  if (moxsHilbertInitAlloc_32f32fc(&real, len, hint) == moxStatusOk) {
    auto x = values<Mox32f>(in, len);
    auto z = zeros<Mox32fc>(len);
    ok(moxsHilbert_32f32fc(x.data(), z.data(), real));
    ok(moxsHilbertFree_32f32fc(real));
  }
  MoxsHilbertState_16s16sc* integer = nullptr;
  if (moxsHilbertInitAlloc_16s16sc(&integer, len, hint) == moxStatusOk) {
    auto x = values<Mox16s>(in, len);
    auto z = zeros<Mox16sc>(len);
    // Real samples become complex ones of the same count, so z has len elements and not len / 2 +
    // 1. This transform takes no work buffer from the caller.
    ok(moxsHilbert_16s16sc_Sfs(x.data(), z.data(), integer, in.scale()));
    ok(moxsHilbertFree_16s16sc(integer));
  }
}

// The bands of one wavelet record: taps and an offset each.
struct Bands {
  std::vector<Mox32f> low, high;
  int offsLow, offsHigh;
};

Bands bands(Input& in) {
  // The lengths come first because the draws in the return statement need them. Braces evaluate
  // their items from left to right, so the taps and offsets are drawn in the written order and a
  // stored input replays the same way with each compiler.
  const int lenLow = in.range(1, 40), lenHigh = in.range(1, 40);
  return {values<Mox32f>(in, lenLow), values<Mox32f>(in, lenHigh), in.range(-1, 12),
          in.range(-1, 12)};
}

// Forward wavelet records: analysis in chunks, with the delay lines read and written between.
template <class Src, class State>
void waveletForward(Input& in,
                    MoxStatus(MOX_CALL* initAlloc)(State**, const Mox32f*, int, int, const Mox32f*,
                                                   int, int),
                    MoxStatus(MOX_CALL* analyse)(const Src*, Mox32f*, Mox32f*, int, State*),
                    MoxStatus(MOX_CALL* getLine)(const State*, Mox32f*, Mox32f*),
                    MoxStatus(MOX_CALL* setLine)(State*, const Mox32f*, const Mox32f*),
                    MoxStatus(MOX_CALL* release)(State*)) {
  const Bands b = bands(in);
  State* state = nullptr;
  const int lenLow = int(b.low.size()), lenHigh = int(b.high.size());
  ok(initAlloc(&state, b.low.data(), lenLow, b.offsLow, b.high.data(), lenHigh, b.offsHigh));
  const int len = in.range(1, 3000);
  // Analysis halves the rate: each step takes two source samples and gives one value in each band.
  // So src is twice as long as the bands, and a chunk that starts at band position 5 reads from
  // sample 10.
  auto src = values<Src>(in, 2 * len);
  auto low = zeros<Mox32f>(len), high = zeros<Mox32f>(len);
  // The line holds taps + offset - 1 elements, so 8 taps at offset 3 need 10. One tap at offset 0
  // or -1 gives zero or less, and the lower bound of 1 keeps the size valid and the pointer
  // non-null.
  auto lineLow = zeros<Mox32f>(std::max(lenLow + b.offsLow - 1, 1));
  auto lineHigh = zeros<Mox32f>(std::max(lenHigh + b.offsHigh - 1, 1));
  inChunks(in, len, [&](int at, int chunk) {
    ok(analyse(src.data() + 2 * at, low.data() + at, high.data() + at, chunk, state));
    if (in.range(0, 7) == 0) {
      // The lines are read before they are written, so the record gets its own state back in the
      // middle of the signal. The later chunks then run on a record whose lines have been through
      // the accessors.
      ok(getLine(state, lineLow.data(), lineHigh.data()));
      ok(setLine(state, lineLow.data(), lineHigh.data()));
    }
    return chunk;
  });
  ok(release(state));
}

// Inverse wavelet records: synthesis in chunks, with the delay lines read and written between.
template <class Dst, class State>
void waveletInverse(Input& in,
                    MoxStatus(MOX_CALL* initAlloc)(State**, const Mox32f*, int, int, const Mox32f*,
                                                   int, int),
                    MoxStatus(MOX_CALL* synthesise)(const Mox32f*, const Mox32f*, int, Dst*,
                                                    State*),
                    MoxStatus(MOX_CALL* getLine)(const State*, Mox32f*, Mox32f*),
                    MoxStatus(MOX_CALL* setLine)(State*, const Mox32f*, const Mox32f*),
                    MoxStatus(MOX_CALL* release)(State*)) {
  const Bands b = bands(in);
  State* state = nullptr;
  const int lenLow = int(b.low.size()), lenHigh = int(b.high.size());
  ok(initAlloc(&state, b.low.data(), lenLow, b.offsLow, b.high.data(), lenHigh, b.offsHigh));
  const int len = in.range(1, 3000);
  auto low = values<Mox32f>(in, len), high = values<Mox32f>(in, len);
  auto dst = zeros<Dst>(2 * len);
  // The synthesis lines hold band samples, at half the rate, hence the division by 2. An offset of
  // -1 counts as 1: 8 taps give (8 + 1 - 1) / 2 = 4 elements, and with offset 3 they give (8 + 3 -
  // 1) / 2 = 5.
  const auto line = [](int taps, int offs) { return (taps + (offs < 0 ? 1 : offs) - 1) / 2; };
  auto lineLow = zeros<Mox32f>(std::max(line(lenLow, b.offsLow), 1));
  auto lineHigh = zeros<Mox32f>(std::max(line(lenHigh, b.offsHigh), 1));
  inChunks(in, len, [&](int at, int chunk) {
    // The reverse of the analysis step: one value from each band makes two output samples, so the
    // destination moves on by 2 * at.
    ok(synthesise(low.data() + at, high.data() + at, chunk, dst.data() + 2 * at, state));
    if (in.range(0, 7) == 0) {
      ok(getLine(state, lineLow.data(), lineHigh.data()));
      ok(setLine(state, lineLow.data(), lineHigh.data()));
    }
    return chunk;
  });
  ok(release(state));
}

void fuzzWavelets(Input& in) {
  // All four record types run in turn from one input, and each draws its own bands, length and
  // chunks. The types of samples and records follow from the functions passed.
  waveletForward(in, moxsWTFwdInitAlloc_32f, moxsWTFwd_32f, moxsWTFwdGetDlyLine_32f,
                 moxsWTFwdSetDlyLine_32f, moxsWTFwdFree_32f);
  waveletForward(in, moxsWTFwdInitAlloc_16s32f, moxsWTFwd_16s32f, moxsWTFwdGetDlyLine_16s32f,
                 moxsWTFwdSetDlyLine_16s32f, moxsWTFwdFree_16s32f);
  waveletInverse(in, moxsWTInvInitAlloc_32f, moxsWTInv_32f, moxsWTInvGetDlyLine_32f,
                 moxsWTInvSetDlyLine_32f, moxsWTInvFree_32f);
  waveletInverse(in, moxsWTInvInitAlloc_32f16s, moxsWTInv_32f16s, moxsWTInvGetDlyLine_32f16s,
                 moxsWTInvSetDlyLine_32f16s, moxsWTInvFree_32f16s);
}

// ---- Filters -----------------------------------------------------------------------------------

// Block calls of `block` and single steps of `one` (unless null) mixed over len samples of a
// record whose delay line has lineLen elements, with touch(taps, line) now and then between.
template <class Data, class State, class Block, class One, class Touch>
void filterInChunks(Input& in, State* state, int len, Block block, One one, Touch touch) {
  auto src = values<Data>(in, len), dst = zeros<Data>(len);
  inChunks(in, len, [&](int at, int chunk) {
    // A null `one` marks a record without a single-step function. The test is made at compile time
    // because the call through nullptr in the first branch would not compile.
    if constexpr (!std::is_null_pointer_v<One>) {
      if (in.range(0, 3) == 0) {
        ok(call(in, one, src[size_t(at)], &dst[size_t(at)], state));
        // A single step takes one sample, whatever chunk was offered. Returning 1 makes the next
        // call start at the sample after it, so block calls and single steps join without a gap or
        // an overlap.
        chunk = 1;
      } else {
        ok(call(in, block, src.data() + at, dst.data() + at, chunk, state));
      }
    } else {
      ok(call(in, block, src.data() + at, dst.data() + at, chunk, state));
    }
    // Between two calls the record is in mid-signal, which is where its accessors have to work.
    if (in.range(0, 7) == 0) touch();
    return chunk;
  });
}

// Single-rate FIR records with floating-point taps, of any data type.
template <class Data, class Taps, class State, class Block, class One>
void firRecord(Input& in, MoxStatus(MOX_CALL* getSize)(int, int*),
               MoxStatus(MOX_CALL* init)(State**, const Taps*, int, const Data*, Mox8u*),
               Block block, One one, MoxStatus(MOX_CALL* getTaps)(const State*, Taps*),
               MoxStatus(MOX_CALL* setTaps)(const Taps*, State*),
               MoxStatus(MOX_CALL* getLine)(const State*, Data*),
               MoxStatus(MOX_CALL* setLine)(State*, const Data*),
               MoxStatus(MOX_CALL* release)(State*)) {
  // From a single tap, where there is hardly any history, to 700.
  const int tapsLen = in.range(1, 700);
  int size = 0;
  if (getSize(tapsLen, &size) != moxStatusOk) return;
  Buffer memory(size, in.offset());
  auto taps = values<Taps>(in, tapsLen);
  // Drawn even if Init then gets null, because the accessors below need an array to read the delay
  // line into.
  auto line = values<Data>(in, tapsLen);
  State* state = nullptr;
  // The record is built in the caller's memory at an arbitrary offset. With null in place of the
  // line, Init has to set up the history by itself.
  ok(init(&state, taps.data(), tapsLen, in.coin() ? line.data() : nullptr, memory.get()));
  filterInChunks<Data>(in, state, in.range(1, 9000), block, one, [&] {
    // Each getter comes before its setter and both use the same array, so the record is handed its
    // own values and not arbitrary ones.
    ok(getLine(state, line.data()));
    ok(setLine(state, line.data()));
    ok(getTaps(state, taps.data()));
    ok(setTaps(taps.data(), state));
  });
  ok(release(state));
}

// Single-rate FIR records with integer taps and a taps factor.
template <class Data, class Taps, class State, class Block, class One>
void firIntegerRecord(Input& in, MoxStatus(MOX_CALL* getSize)(int, int*),
                      MoxStatus(MOX_CALL* init)(State**, const Taps*, int, int, const Data*,
                                                Mox8u*),
                      Block block, One one, MoxStatus(MOX_CALL* getTaps)(const State*, Taps*, int*),
                      MoxStatus(MOX_CALL* setTaps)(const Taps*, State*, int),
                      MoxStatus(MOX_CALL* getLine)(const State*, Data*),
                      MoxStatus(MOX_CALL* setLine)(State*, const Data*),
                      MoxStatus(MOX_CALL* release)(State*)) {
  const int tapsLen = in.range(1, 700);
  int size = 0;
  if (getSize(tapsLen, &size) != moxStatusOk) return;
  Buffer memory(size, in.offset());
  auto taps = values<Taps>(in, tapsLen);
  auto line = values<Data>(in, tapsLen);
  State* state = nullptr;
  ok(init(&state, taps.data(), tapsLen, in.scale(), in.coin() ? line.data() : nullptr,
          memory.get()));
  filterInChunks<Data>(in, state, in.range(1, 9000), block, one, [&] {
    // Integer taps mean little without their factor, so the getter reports both, and the setter
    // must be given the same pair back.
    int factor = 0;
    ok(getLine(state, line.data()));
    ok(setLine(state, line.data()));
    ok(getTaps(state, taps.data(), &factor));
    ok(setTaps(taps.data(), state, factor));
  });
  ok(release(state));
}

void firFloatRecords(Input& in) {
  // The types of data, taps and record are deduced from the functions, so Init, run or accessor
  // functions of two families in one case do not compile. The size query carries no such type: a
  // wrong one would compile, and the record would get memory of the wrong size.
  switch (in.range(0, 5)) {
    case 0:
      return firRecord(in, moxsFIRGetStateSize_32f, moxsFIRInit_32f, moxsFIR_32f, moxsFIROne_32f,
                       moxsFIRGetTaps_32f, moxsFIRSetTaps_32f, moxsFIRGetDlyLine_32f,
                       moxsFIRSetDlyLine_32f, moxsFIRFree_32f);
    case 1:
      return firRecord(in, moxsFIRGetStateSize_32fc, moxsFIRInit_32fc, moxsFIR_32fc,
                       moxsFIROne_32fc, moxsFIRGetTaps_32fc, moxsFIRSetTaps_32fc,
                       moxsFIRGetDlyLine_32fc, moxsFIRSetDlyLine_32fc, moxsFIRFree_32fc);
    case 2:
      return firRecord(in, moxsFIRGetStateSize_64f, moxsFIRInit_64f, moxsFIR_64f, moxsFIROne_64f,
                       moxsFIRGetTaps_64f, moxsFIRSetTaps_64f, moxsFIRGetDlyLine_64f,
                       moxsFIRSetDlyLine_64f, moxsFIRFree_64f);
    case 3:
      return firRecord(in, moxsFIRGetStateSize64fc_32fc, moxsFIRInit64fc_32fc, moxsFIR64fc_32fc,
                       moxsFIROne64fc_32fc, moxsFIRGetTaps64fc_32fc, moxsFIRSetTaps64fc_32fc,
                       moxsFIRGetDlyLine64fc_32fc, moxsFIRSetDlyLine64fc_32fc,
                       moxsFIRFree64fc_32fc);
    case 4:
      return firRecord(in, moxsFIRGetStateSize32f_16s, moxsFIRInit32f_16s, moxsFIR32f_16s_Sfs,
                       moxsFIROne32f_16s_Sfs, moxsFIRGetTaps32f_16s, moxsFIRSetTaps32f_16s,
                       moxsFIRGetDlyLine32f_16s, moxsFIRSetDlyLine32f_16s, moxsFIRFree32f_16s);
    default:
      return firRecord(in, moxsFIRGetStateSize64fc_32sc, moxsFIRInit64fc_32sc, moxsFIR64fc_32sc_Sfs,
                       moxsFIROne64fc_32sc_Sfs, moxsFIRGetTaps64fc_32sc, moxsFIRSetTaps64fc_32sc,
                       moxsFIRGetDlyLine64fc_32sc, moxsFIRSetDlyLine64fc_32sc,
                       moxsFIRFree64fc_32sc);
  }
}

void firIntegerRecords(Input& in) {
  // The same deduction as for the floating-point records, with the default standing for 2. Here
  // Init takes a factor for the taps, and the run functions take a second one for the output.
  switch (in.range(0, 2)) {
    case 0:
      return firIntegerRecord(in, moxsFIRGetStateSize32s_16s, moxsFIRInit32s_16s,
                              moxsFIR32s_16s_Sfs, moxsFIROne32s_16s_Sfs, moxsFIRGetTaps32s_16s,
                              moxsFIRSetTaps32s_16s, moxsFIRGetDlyLine32s_16s,
                              moxsFIRSetDlyLine32s_16s, moxsFIRFree32s_16s);
    case 1:
      return firIntegerRecord(
          in, moxsFIRGetStateSize32sc_16sc, moxsFIRInit32sc_16sc, moxsFIR32sc_16sc_Sfs,
          moxsFIROne32sc_16sc_Sfs, moxsFIRGetTaps32sc_16sc, moxsFIRSetTaps32sc_16sc,
          moxsFIRGetDlyLine32sc_16sc, moxsFIRSetDlyLine32sc_16sc, moxsFIRFree32sc_16sc);
    default:
      return firIntegerRecord(in, moxsFIRGetStateSize_16s, moxsFIRInit_16s, moxsFIR_16s_Sfs,
                              moxsFIROne_16s_Sfs, moxsFIRGetTaps_16s, moxsFIRSetTaps_16s,
                              moxsFIRGetDlyLine_16s, moxsFIRSetDlyLine_16s, moxsFIRFree_16s);
  }
}

// The factors and phases of a multi-rate filter.
struct Rates {
  // A phase counts from 0 and stays below its factor.
  int up, upPhase, down, downPhase;
};

Rates rates(Input& in) {
  Rates r{};
  r.up = in.range(1, 9);
  // The factor has to be drawn first, as it bounds the phase: up = 5 allows 0 to 4, and a factor
  // of 1 leaves only phase 0.
  r.upPhase = in.range(0, r.up - 1);
  r.down = in.range(1, 9);
  r.downPhase = in.range(0, r.down - 1);
  return r;
}

// Multi-rate FIR records: iterations of `down` inputs and `up` outputs in uneven chunks, through
// the block form of their single-rate pair; init(taps, tapsLen, rates, line, buffer) builds one.
template <class Data, class Taps, class State, class Init, class Block>
void firMultiRateRecord(Input& in, MoxStatus(MOX_CALL* getSize)(int, int, int, int*), Init init,
                        Block block, MoxStatus(MOX_CALL* getLine)(const State*, Data*),
                        MoxStatus(MOX_CALL* setLine)(State*, const Data*),
                        MoxStatus(MOX_CALL* release)(State*)) {
  const int tapsLen = in.range(1, 300);
  const Rates r = rates(in);
  int size = 0;
  if (getSize(tapsLen, r.up, r.down, &size) != moxStatusOk) return;
  Buffer memory(size, in.offset());
  auto taps = values<Taps>(in, tapsLen);
  // The line holds samples at the input rate, where only every up-th tap meets a sample: tapsLen /
  // up, rounded up. With 10 taps and up = 4 that is (10 + 3) / 4 = 3.
  auto line = values<Data>(in, (tapsLen + r.up - 1) / r.up);
  State* state = nullptr;
  ok(init(&state, taps.data(), tapsLen, r, in.coin() ? line.data() : nullptr, memory.get()));
  const int iters = in.range(1, 1000);
  // One iteration consumes `down` samples and produces `up`. With down = 3 and up = 2, the chunk
  // that starts at iteration 4 reads from sample 12 and writes from sample 8.
  auto src = values<Data>(in, iters * r.down), dst = zeros<Data>(iters * r.up);
  inChunks(in, iters, [&](int at, int chunk) {
    ok(call(in, block, src.data() + at * r.down, dst.data() + at * r.up, chunk, state));
    if (in.range(0, 7) == 0) {
      ok(getLine(state, line.data()));
      ok(setLine(state, line.data()));
    }
    return chunk;
  });
  ok(release(state));
}

void firMultiRateRecords(Input& in) {
  switch (in.range(0, 2)) {
    case 0:
      // The taps type appears only inside the lambda's parameters, from which nothing is deduced,
      // so the types are named here. The lambda spreads the four fields of Rates over the
      // library's separate arguments.
      return firMultiRateRecord<Mox32f, Mox32f>(
          in, moxsFIRMRGetStateSize_32f,
          [](MoxsFIRMRState_32f** s, const Mox32f* t, int n, Rates r, const Mox32f* d, Mox8u* b) {
            return moxsFIRMRInit_32f(s, t, n, r.up, r.upPhase, r.down, r.downPhase, d, b);
          },
          moxsFIR_32f, moxsFIRGetDlyLine_32f, moxsFIRSetDlyLine_32f, moxsFIRFree_32f);
    case 1:
      return firMultiRateRecord<Mox32fc, Mox32fc>(
          in, moxsFIRMRGetStateSize_32fc,
          [](MoxsFIRMRState_32fc** s, const Mox32fc* t, int n, Rates r, const Mox32fc* d,
             Mox8u* b) {
            return moxsFIRMRInit_32fc(s, t, n, r.up, r.upPhase, r.down, r.downPhase, d, b);
          },
          moxsFIR_32fc, moxsFIRGetDlyLine_32fc, moxsFIRSetDlyLine_32fc, moxsFIRFree_32fc);
    default:
      // The integer form also needs a factor for its taps, so this lambda captures the input and
      // draws one when Init is called.
      return firMultiRateRecord<Mox16s, Mox32s>(
          in, moxsFIRMRGetStateSize32s_16s,
          [&](MoxsFIRMRState32s_16s** s, const Mox32s* t, int n, Rates r, const Mox16s* d,
              Mox8u* b) {
            return moxsFIRMRInit32s_16s(s, t, n, in.scale(), r.up, r.upPhase, r.down, r.downPhase,
                                        d, b);
          },
          moxsFIR32s_16s_Sfs, moxsFIRGetDlyLine32s_16s, moxsFIRSetDlyLine32s_16s,
          moxsFIRFree32s_16s);
  }
}

// The source samples that a stream call of `outputs` outputs reaches.
int streamSource(int tapsLen, int outputs, Rates r) {
  // Counts at the raised rate, where source sample k lies at k * up + upPhase. With 10 taps, 4
  // outputs, up = 2, upPhase = 1, down = 3 and downPhase = 1, the last position is 1 + 9 + 9 = 19,
  // so (19 - 1) / 2 + 1 = 10 samples are needed.
  const int last = r.downPhase + (outputs - 1) * r.down + tapsLen - 1;
  // If even the last position lies before the first sample no source is reached, and 1 keeps the
  // array from being empty.
  return last < r.upPhase ? 1 : (last - r.upPhase) / r.up + 1;
}

// Stream records, which keep no history: each call reads the samples before its block too.
void firStreams(Input& in) {
  const int tapsLen = in.range(1, 300);
  const bool multiRate = in.coin(), integer = in.coin();
  // Factors of 1 with phases of 0 describe the single-rate filter, so the array sizes below hold
  // for both kinds without a case of their own.
  const Rates r = multiRate ? rates(in) : Rates{1, 0, 1, 0};
  int size = 0;
  // Only the size query and Init differ between single-rate and multi-rate streams; the record
  // type and the run function are shared.
  MoxStatus status =
      integer ? (multiRate ? moxsFIRMRStreamGetStateSize_16s(tapsLen, r.up, r.down, &size)
                           : moxsFIRStreamGetStateSize_16s(tapsLen, &size))
              : (multiRate ? moxsFIRMRStreamGetStateSize_32f(tapsLen, r.up, r.down, &size)
                           : moxsFIRStreamGetStateSize_32f(tapsLen, &size));
  if (status != moxStatusOk) return;
  Buffer memory(size, in.offset());
  const int iters = in.range(1, 1000);
  if (integer) {
    auto taps = values<Mox16s>(in, tapsLen);
    const int factor = in.scale();
    const auto round = static_cast<MoxRoundMode>(in.range(0, 2));
    MoxsFIRStreamState_16s* state = nullptr;
    ok(multiRate
           ? moxsFIRMRStreamInit_16s(&state, taps.data(), tapsLen, factor, r.up, r.upPhase, r.down,
                                     r.downPhase, round, memory.get())
           : moxsFIRStreamInit_16s(&state, taps.data(), tapsLen, factor, round, memory.get()));
    // With no history in the record, the source also has to hold what the filter reads beyond one
    // sample for each output: at single rate, 10 taps and 5 outputs take 5 + 10 - 1 = 14 samples.
    // The whole block goes through in one call.
    auto src = values<Mox16s>(in, streamSource(tapsLen, iters * r.up, r));
    auto dst = zeros<Mox16s>(iters * r.up);
    ok(moxsFIR_16s_Sfs(src.data(), dst.data(), iters, state, in.scale()));
    ok(moxsFIRFree_16s(state));
  } else {
    auto taps = values<Mox32f>(in, tapsLen);
    MoxsFIRStreamState_32f* state = nullptr;
    ok(multiRate ? moxsFIRMRStreamInit_32f(&state, taps.data(), tapsLen, r.up, r.upPhase, r.down,
                                           r.downPhase, memory.get())
                 : moxsFIRStreamInit_32f(&state, taps.data(), tapsLen, memory.get()));
    auto src = values<Mox32f>(in, streamSource(tapsLen, iters * r.up, r));
    auto dst = zeros<Mox32f>(iters * r.up);
    ok(moxsFIR_32f(src.data(), dst.data(), iters, state));
    ok(moxsFIRFree_32f(state));
  }
}

// The size-and-init interfaces, whose records hold only taps: the history travels in the
// caller's delay lines, passed on from call to call.
template <class Data, class Taps>
void firSpecRecord(Input& in, MoxDataType type,
                   MoxStatus(MOX_CALL* init)(const Taps*, int, int, int, int, int, Mox8u*),
                   MoxStatus(MOX_CALL* run)(const Data*, Data*, int, const Mox8u*, const Data*,
                                            Data*, Mox8u*)) {
  const int tapsLen = in.range(1, 300);
  const Rates r = in.coin() ? rates(in) : Rates{1, 0, 1, 0};
  int specSize = 0, bufSize = 0;
  // `type` is a run-time value that the compiler cannot check against init and run, so the caller
  // has to pass the one that belongs to them.
  if (moxsFIRMRGetSize(tapsLen, r.up, r.down, type, &specSize, &bufSize) != moxStatusOk) return;
  Buffer spec(specSize, in.offset()), buffer(bufSize, in.offset());
  auto taps = values<Taps>(in, tapsLen);
  // Init returns no record pointer. The bytes of spec are the record, which run gets directly, and
  // there is no release call.
  ok(init(taps.data(), tapsLen, r.up, r.upPhase, r.down, r.downPhase, spec.get()));
  const bool single = r.up == 1 && r.down == 1;
  auto line = values<Data>(in, single ? tapsLen : (tapsLen + r.up - 1) / r.up);
  const int iters = in.range(1, 1000);
  auto src = values<Data>(in, iters * r.down), dst = zeros<Data>(iters * r.up);
  const bool history = in.coin();
  inChunks(in, iters, [&](int at, int chunk) {
    // The last samples are written to the same array from which the next call reads its history,
    // which joins the chunks into one signal. Without history the source line is null in each
    // call, and the line is still written.
    ok(run(src.data() + at * r.down, dst.data() + at * r.up, chunk, spec.get(),
           history ? line.data() : nullptr, line.data(), buffer.get()));
    return chunk;
  });
}

// The single-rate size-and-init interface.
template <class Data, class Taps>
void firSingleSpec(Input& in, MoxDataType type,
                   MoxStatus(MOX_CALL* init)(const Taps*, int, MoxAlgType, Mox8u*),
                   MoxStatus(MOX_CALL* run)(const Data*, Data*, int, const Mox8u*, const Data*,
                                            Data*, Mox8u*)) {
  const int tapsLen = in.range(1, 700);
  int specSize = 0, bufSize = 0;
  if (moxsFIRSRGetSize(tapsLen, type, &specSize, &bufSize) != moxStatusOk) return;
  Buffer spec(specSize, in.offset()), buffer(bufSize, in.offset());
  auto taps = values<Taps>(in, tapsLen);
  ok(init(taps.data(), tapsLen, static_cast<MoxAlgType>(in.range(0, 2)), spec.get()));
  // The history of n taps is n - 1 samples. A single tap has none, and the array still gets one
  // element so that its pointer is not null.
  auto line = values<Data>(in, tapsLen - 1 > 0 ? tapsLen - 1 : 1);
  const int len = in.range(1, 5000);
  auto src = values<Data>(in, len), dst = zeros<Data>(len);
  const bool history = in.coin();
  inChunks(in, len, [&](int at, int chunk) {
    // As in the multi-rate form, reading and writing one line carries the history from chunk to
    // chunk.
    ok(run(src.data() + at, dst.data() + at, chunk, spec.get(), history ? line.data() : nullptr,
           line.data(), buffer.get()));
    return chunk;
  });
}

void firSpecs(Input& in) {
  // The type passed is that of the taps, not of the samples: case 2 and the default filter 16-bit
  // samples with single-precision taps.
  switch (in.range(0, 5)) {
    case 0: return firSingleSpec(in, moxData32f, moxsFIRSRInit_32f, moxsFIRSR_32f);
    case 1: return firSingleSpec(in, moxData64fc, moxsFIRSRInit_64fc, moxsFIRSR_64fc);
    case 2: return firSingleSpec(in, moxData32fc, moxsFIRSRInit_32fc, moxsFIRSR_16sc);
    case 3: return firSpecRecord(in, moxData32f, moxsFIRMR_Init_32f, moxsFIRMR_32f);
    case 4: return firSpecRecord(in, moxData64f, moxsFIRMR_Init_64f, moxsFIRMR_64f);
    default: return firSpecRecord(in, moxData32f, moxsFIRMR_Init_32f, moxsFIRMR_16s);
  }
}

// Rising positions from `first` on, with gaps that the input picks.
std::vector<Mox32s> positions(Input& in, int count, int first) {
  std::vector<Mox32s> result(static_cast<size_t>(count));
  int at = first;
  for (Mox32s& position : result) {
    // Stored before the step, so the first position is exactly `first`. Gaps are at least 1, so
    // the positions rise strictly and none repeats: first = 3 with gaps 5 and 2 gives 3, 8, 10.
    position = at;
    at += in.range(1, 200);
  }
  return result;
}

void firSparse(Input& in) {
  const int count = in.range(1, 30);
  const auto where = positions(in, count, in.range(0, 5));
  // The positions rise, so the last is the longest delay and sets the length of the line. A single
  // tap at position 0 makes it 0, which the calls to std::max below lift to 1.
  const int order = where.back();
  int size = 0;
  if (moxsFIRSparseGetStateSize_32f(count, std::max(order, 1), &size) != moxStatusOk) return;
  Buffer memory(size, in.offset());
  auto taps = values<Mox32f>(in, count), line = values<Mox32f>(in, std::max(order, 1));
  MoxsFIRSparseState_32f* state = nullptr;
  ok(moxsFIRSparseInit_32f(&state, taps.data(), where.data(), count,
                           in.coin() ? line.data() : nullptr, memory.get()));
  // There is no single-step function for sparse records, so nullptr leaves block calls only.
  filterInChunks<Mox32f>(in, state, in.range(1, 5000), moxsFIRSparse_32f, nullptr, [&] {
    ok(moxsFIRSparseGetDlyLine_32f(state, line.data()));
    ok(moxsFIRSparseSetDlyLine_32f(state, line.data()));
  });
}

// The shape of an IIR record: taps and delay-line elements for each order or section.
struct IirForm {
  // A record of order n has tapsEach * n + tapsMore taps and lineEach * n elements in its delay
  // line.
  int tapsEach, tapsMore, lineEach;
};
// An arbitrary filter of order n has n + 1 taps on each side, so order 3 takes 2 * 3 + 2 = 8. A
// biquad section has three on each side and keeps 2 state values; direct form 1 keeps 4, two past
// inputs and two past outputs.
constexpr IirForm kArbitrary{2, 2, 1}, kBiQuad{6, 0, 2}, kDirectForm1{6, 0, 4};

// IIR records of any form and type; a failed Init (a zero a0 or b0) ends the scenario.
template <class Data, class Taps, class Line, class State, class Block, class One>
void iirRecord(Input& in, IirForm form, MoxStatus(MOX_CALL* getSize)(int, int*),
               MoxStatus(MOX_CALL* init)(State**, const Taps*, int, const Line*, Mox8u*),
               Block block, One one, MoxStatus(MOX_CALL* getLine)(const State*, Line*),
               MoxStatus(MOX_CALL* setLine)(State*, const Line*),
               MoxStatus(MOX_CALL* setTaps)(const Taps*, State*),
               MoxStatus(MOX_CALL* release)(State*)) {
  const int order = in.range(1, 20);
  int size = 0;
  if (getSize(order, &size) != moxStatusOk) return;
  Buffer memory(size, in.offset());
  // The form must match the Init function passed with it, since these sizes are all that keeps
  // Init and the accessors within the arrays.
  auto taps = values<Taps>(in, form.tapsEach * order + form.tapsMore);
  auto line = values<Line>(in, form.lineEach * order);
  State* state = nullptr;
  // Tested by hand because random taps can hold a zero where Init must divide. The early return
  // leaks nothing, as the record's memory belongs to the Buffer.
  if (init(&state, taps.data(), order, in.coin() ? line.data() : nullptr, memory.get()) !=
      moxStatusOk)
    return;
  filterInChunks<Data>(in, state, in.range(1, 5000), block, one, [&] {
    ok(getLine(state, line.data()));
    ok(setLine(state, line.data()));
    // These are the taps that Init has already accepted, unchanged since, so a refusal here would
    // be a disagreement and aborts.
    ok(setTaps(taps.data(), state));
  });
  ok(release(state));
}

void iirRecords(Input& in) {
  // Cases 0 to 2 share one record type and its run functions and differ in size query, Init and
  // form. These three must be changed together.
  switch (in.range(0, 6)) {
    case 0:
      return iirRecord<Mox32f>(in, kArbitrary, moxsIIRGetStateSize_32f, moxsIIRInit_32f,
                               moxsIIR_32f, moxsIIROne_32f, moxsIIRGetDlyLine_32f,
                               moxsIIRSetDlyLine_32f, moxsIIRSetTaps_32f, moxsIIRFree_32f);
    case 1:
      return iirRecord<Mox32f>(in, kBiQuad, moxsIIRGetStateSize_BiQuad_32f, moxsIIRInit_BiQuad_32f,
                               moxsIIR_32f, moxsIIROne_32f, moxsIIRGetDlyLine_32f,
                               moxsIIRSetDlyLine_32f, moxsIIRSetTaps_32f, moxsIIRFree_32f);
    case 2:
      // Direct form 1 is run by block calls only, hence the nullptr for the single step.
      return iirRecord<Mox32f>(in, kDirectForm1, moxsIIRGetStateSize_BiQuad_DF1_32f,
                               moxsIIRInit_BiQuad_DF1_32f, moxsIIR_32f, nullptr,
                               moxsIIRGetDlyLine_32f, moxsIIRSetDlyLine_32f, moxsIIRSetTaps_32f,
                               moxsIIRFree_32f);
    case 3:
      return iirRecord<Mox64f>(in, kBiQuad, moxsIIRGetStateSize_BiQuad_64f, moxsIIRInit_BiQuad_64f,
                               moxsIIR_64f, moxsIIROne_64f, moxsIIRGetDlyLine_64f,
                               moxsIIRSetDlyLine_64f, moxsIIRSetTaps_64f, moxsIIRFree_64f);
    case 4:
      return iirRecord<Mox32fc>(in, kArbitrary, moxsIIRGetStateSize_32fc, moxsIIRInit_32fc,
                                moxsIIR_32fc, moxsIIROne_32fc, moxsIIRGetDlyLine_32fc,
                                moxsIIRSetDlyLine_32fc, moxsIIRSetTaps_32fc, moxsIIRFree_32fc);
    case 5:
      return iirRecord<Mox16s>(in, kArbitrary, moxsIIRGetStateSize32s_16s32f, moxsIIRInit32s_16s32f,
                               moxsIIR32s_16s_Sfs, moxsIIROne32s_16s_Sfs, moxsIIRGetDlyLine32s_16s,
                               moxsIIRSetDlyLine32s_16s, moxsIIRSetTaps32s_16s32f,
                               moxsIIRFree32s_16s);
    default:
      return iirRecord<Mox32s>(in, kDirectForm1, moxsIIRGetStateSize64f_BiQuad_DF1_32s,
                               moxsIIRInit64f_BiQuad_DF1_32s, moxsIIR64f_32s_Sfs, nullptr,
                               moxsIIRGetDlyLine64f_DF1_32s, moxsIIRSetDlyLine64f_DF1_32s,
                               moxsIIRSetTaps64f_32s, moxsIIRFree64f_32s);
  }
}

// Several channels of one length, each through its own record.
void iirChannels(Input& in) {
  // The channels share one length, because a single call filters them all, but each draws its own
  // order and taps.
  const int channels = in.range(1, 4), len = in.range(1, 3000);
  std::vector<std::vector<Mox32f>> src, dst;
  std::vector<MoxsIIRState_32f*> states;
  std::vector<Mox8u*> memory;
  for (int c = 0; c < channels; ++c) {
    const int order = in.range(1, 8);
    int size = 0;
    ok(moxsIIRGetStateSize_BiQuad_32f(order, &size));
    // A plain allocation instead of a Buffer, which can be neither copied nor moved and so cannot
    // live in a growing vector.
    memory.push_back(static_cast<Mox8u*>(std::malloc(size_t(size))));
    auto taps = values<Mox32f>(in, 6 * order);
    // b0 and a0 of each section 1, so that Init takes the taps.
    for (size_t s = 0; s < size_t(order); ++s) taps[6 * s] = taps[6 * s + 3] = 1.0f;
    MoxsIIRState_32f* state = nullptr;
    ok(moxsIIRInit_BiQuad_32f(&state, taps.data(), order, nullptr, memory.back()));
    states.push_back(state);
    src.push_back(values<Mox32f>(in, len));
    dst.push_back(zeros<Mox32f>(len));
  }
  // The pointers are gathered in a second loop, once src and dst have stopped growing.
  std::vector<const Mox32f*> from;
  std::vector<Mox32f*> to;
  for (int c = 0; c < channels; ++c) {
    from.push_back(src[size_t(c)].data());
    to.push_back(dst[size_t(c)].data());
  }
  // Entry c of each of the three lists belongs to channel c, so they must be filled in the same
  // order.
  ok(moxsIIR_32f_P(from.data(), to.data(), len, channels, states.data()));
  for (Mox8u* block : memory) std::free(block);
}

void iirSparse(Input& in) {
  const int forward = in.range(1, 20), feedback = in.range(1, 20);
  auto where = positions(in, forward, in.range(0, 5));
  // Feedback starts at position 1 or later, since an output cannot depend on itself.
  const auto back = positions(in, feedback, in.range(1, 5));
  // Read before the lists are joined: afterwards where.back() would be the last feedback position.
  // For forward positions 2, 7 and feedback positions 1, 4 the orders are 7 and 4, and Init gets
  // 2, 7, 1, 4.
  const int order1 = where.back(), order2 = back.back();
  where.insert(where.end(), back.begin(), back.end());
  int size = 0;
  if (moxsIIRSparseGetStateSize_32f(forward, feedback, order1, order2, &size) != moxStatusOk)
    return;
  Buffer memory(size, in.offset());
  // The taps follow the order of the joined positions, forward ones first. The line holds order1
  // past inputs and order2 past outputs, and it is not empty because order2 is at least 1.
  auto taps = values<Mox32f>(in, forward + feedback), line = values<Mox32f>(in, order1 + order2);
  MoxsIIRSparseState_32f* state = nullptr;
  ok(moxsIIRSparseInit_32f(&state, taps.data(), where.data(), forward, feedback,
                           in.coin() ? line.data() : nullptr, memory.get()));
  filterInChunks<Mox32f>(in, state, in.range(1, 5000), moxsIIRSparse_32f, nullptr, [] {});
}

// ---- Adaptive filters and resamplers ----------------------------------------------------------

void lmsRecords(Input& in) {
  const int tapsLen = in.range(1, 200), len = in.range(1, 3000);
  // The position in the delay line at which the record starts, so it has to stay below the line's
  // length.
  const int index = in.range(0, tapsLen - 1);
  // The step may be infinite or NaN and the adapted taps may then grow without bound, which is
  // acceptable because only status and memory are checked.
  const float mu = in.sample();
  auto taps = values<Mox32f>(in, tapsLen);
  if (in.coin()) {
    auto line = values<Mox32f>(in, tapsLen);
    MoxsFIRLMSState_32f* state = nullptr;
    ok(moxsFIRLMSInitAlloc_32f(&state, taps.data(), tapsLen, line.data(), index));
    auto src = values<Mox32f>(in, len), ref = values<Mox32f>(in, len), dst = zeros<Mox32f>(len);
    inChunks(in, len, [&](int at, int chunk) {
      ok(moxsFIRLMS_32f(src.data() + at, ref.data() + at, dst.data() + at, chunk, mu, state));
      int at2 = 0;
      // The line comes with the index of its current position, and the setter needs both: the same
      // samples with another index would be another history.
      ok(moxsFIRLMSGetDlyLine_32f(state, line.data(), &at2));
      ok(moxsFIRLMSSetDlyLine_32f(state, line.data(), at2));
      // The filter adapts its taps as it runs, so this reads values that differ from those given
      // to Init.
      ok(moxsFIRLMSGetTaps_32f(state, taps.data()));
      return chunk;
    });
    ok(moxsFIRLMSFree_32f(state));
  } else {
    auto line = values<Mox16s>(in, tapsLen);
    MoxsFIRLMSState32f_16s* state = nullptr;
    // The 16-bit variant keeps floating-point taps, so both branches use the same array of them;
    // only the samples and the line change type.
    ok(moxsFIRLMSInitAlloc32f_16s(&state, taps.data(), tapsLen, line.data(), index));
    auto src = values<Mox16s>(in, len), ref = values<Mox16s>(in, len), dst = zeros<Mox16s>(len);
    inChunks(in, len, [&](int at, int chunk) {
      ok(moxsFIRLMS32f_16s(src.data() + at, ref.data() + at, dst.data() + at, chunk, mu, state));
      int at2 = 0;
      ok(moxsFIRLMSGetDlyLine32f_16s(state, line.data(), &at2));
      ok(moxsFIRLMSSetDlyLine32f_16s(state, line.data(), at2));
      return chunk;
    });
    ok(moxsFIRLMSFree32f_16s(state));
  }
}

void lmsMultiRate(Input& in) {
  const int tapsLen = in.range(1, 100), step = in.range(1, 8), delay = in.range(0, 20);
  // The taps are `step` samples apart, and the line adds the delay: 10 taps with step 3 and delay
  // 5 need 35 elements. Each index drawn below stays under this length.
  const int lineLen = tapsLen * step + delay;
  auto taps = values<Mox32s>(in, tapsLen);
  auto line = values<Mox16s>(in, lineLen);
  MoxsFIRLMSMRState32s_16s* state = nullptr;
  // The taps and the line are null or given independently of each other, so Init sees all four
  // combinations.
  ok(moxsFIRLMSMRInitAlloc32s_16s(&state, in.coin() ? taps.data() : nullptr, tapsLen,
                                  in.coin() ? line.data() : nullptr, in.range(0, lineLen - 1), step,
                                  delay, in.integer<Mox16s>()));
  // Each round makes one call, in an order that the input picks, so filtering, adapting and access
  // to the record can follow one another in any sequence. Once the input runs out each round takes
  // case 0, and the count drawn at the start still ends the loop.
  for (int n = in.range(1, 3000); n > 0; --n) {
    Mox32s out = 0;
    Mox16s value = 0;
    int index = 0;
    switch (in.range(0, 7)) {
      case 0: ok(moxsFIRLMSMRPutVal32s_16s(in.integer<Mox16s>(), state)); break;
      case 1: ok(moxsFIRLMSMROne32s_16s(&out, state)); break;
      case 2: ok(moxsFIRLMSMRUpdateTaps32s_16s(in.integer<Mox32s>(), state)); break;
      case 3: ok(moxsFIRLMSMRGetDlyVal32s_16s(state, &value, in.range(0, lineLen - 1))); break;
      case 4:
        // The getter sets `index` for the setter that follows, so these two stay together and in
        // this order.
        ok(moxsFIRLMSMRGetDlyLine32s_16s(state, line.data(), &index));
        ok(moxsFIRLMSMRSetDlyLine32s_16s(state, line.data(), index));
        ok(moxsFIRLMSMRGetTaps32s_16s(state, taps.data()));
        ok(moxsFIRLMSMRSetTaps32s_16s(state, taps.data()));
        break;
      case 5: ok(moxsFIRLMSMRSetMu32s_16s(state, in.integer<Mox16s>())); break;
      // Takes 6 and 7, so the call that stores a sample and filters in one step comes up more
      // often than the others.
      default: ok(moxsFIRLMSMROneVal32s_16s(in.integer<Mox16s>(), &out, state));
    }
  }
  ok(moxsFIRLMSMRFree32s_16s(state));
}

// The fixed-ratio resampler: H samples of history before each block and H after it.
template <class Data, class State>
void resampleFixed(Input& in,
                   MoxStatus(MOX_CALL* getSize)(int, int, int, int*, int*, int*, MoxHint),
                   MoxStatus(MOX_CALL* init)(int, int, int, Mox32f, Mox32f, State*, MoxHint),
                   MoxStatus(MOX_CALL* run)(const Data*, int, Data*, Mox32f, Mox64f*, int*,
                                            const State*)) {
  const int inRate = in.range(1, 50), outRate = in.range(1, 50), filterLen = in.range(1, 64);
  const auto hint = static_cast<MoxHint>(in.range(0, 2));
  int size = 0, taps = 0, phases = 0;
  // The query also reports the filter's taps and phases. The bounds below are built on these two
  // figures and not on filterLen.
  if (getSize(inRate, outRate, filterLen, &size, &taps, &phases, hint) != moxStatusOk) return;
  Buffer memory(size, in.offset());
  // The caller's memory is the record itself, so there is nothing to release.
  auto* state = reinterpret_cast<State*>(memory.get());
  // The query has accepted the same rates, length and hint, so a refusal here is a disagreement
  // and aborts.
  if (init(inRate, outRate, filterLen, float(in.range(1, 100)) / 100.0f, float(in.range(1, 20)),
           state, hint) != moxStatusOk)
    std::abort();
  // The signal has `half` samples of history at each end and at least one sample between them.
  const int half = taps / 2, total = in.range(1, 2000) + 2 * half, limit = in.range(1, 500);
  // The input step in lowest terms: rates 48 and 32 have the common divisor 16, which leaves 3.
  const int down = inRate / std::gcd(inRate, outRate);
  auto src = values<Data>(in, total);
  // Each block leaves H samples of history on both sides; src moves on by the block.
  Mox64f time = half + double(in.range(0, phases - 1)) / phases;
  // base is the start of the current block in src, and time is counted from there, so base + time
  // is the position in the whole signal.
  for (int base = 0;;) {
    // Rounding in the time's fraction may leave it a sample short; the history must still be there.
    const int len = std::min(in.range(1, limit), total - half - base - int(time));
    if (len < 1 || time < 0 || base + int(time) < half) break;
    // len * phases / down, rounded up: 10 samples with 2 phases and a step of 3 give (20 + 2) / 3
    // = 7. The array has exactly that size, so one output too many already falls outside it.
    const int room = int((int64_t(len) * phases + down - 1) / down);
    auto dst = zeros<Data>(room);
    int count = 0;
    ok(run(src.data() + base, len, dst.data(), 1.0f, &time, &count, state));
    if (count > room) std::abort();
    // run has moved time on past the block. Taking len off makes it relative to the next block's
    // start, and it keeps its fraction, so the output grid runs on without a jump.
    time -= len;
    base += len;
  }
}

// The resampler of any ratio: enough history around the block for the filter's reach.
template <class Data, class State>
void resampleAny(Input& in, MoxStatus(MOX_CALL* getSize)(Mox32f, int, int*, MoxHint),
                 MoxStatus(MOX_CALL* init)(Mox32f, int, Mox32f, Mox32f, State*, MoxHint),
                 MoxStatus(MOX_CALL* run)(const Data*, int, Data*, Mox64f, Mox32f, Mox64f*, int*,
                                          const State*)) {
  const float window = float(in.range(2, 64));
  const int nStep = in.range(1, 200);
  const auto hint = static_cast<MoxHint>(in.range(0, 2));
  int size = 0;
  // The ratio is no part of the record here: it is passed to each run, so the query and Init know
  // only the window and the number of steps.
  if (getSize(window, nStep, &size, hint) != moxStatusOk) return;
  Buffer memory(size, in.offset());
  auto* state = reinterpret_cast<State*>(memory.get());
  if (init(window, nStep, float(in.range(1, 100)) / 100.0f, float(in.range(1, 20)), state, hint) !=
      moxStatusOk)
    std::abort();
  // From 0.01 to 4, so both strong reduction and moderate raising of the rate are covered.
  const double factor = double(in.range(1, 400)) / 100.0;
  // Below a ratio of 1 the filter widens by its inverse: a window of 10 at factor 0.5 reaches 20
  // samples, and 2 more cover the rounding.
  const int reach = int(window / std::min(factor, 1.0)) + 2, limit = in.range(1, 500);
  const int total = in.range(1, 2000) + 2 * reach;
  auto src = values<Data>(in, total);
  // Each block leaves the filter's reach on both sides; src moves on by the block.
  Mox64f time = reach + double(in.range(0, 99)) / 100.0;
  for (int base = 0;;) {
    // Cuts the block so that `reach` samples remain after it: with total = 100, reach = 22, base =
    // 0 and time = 22.4, at most 100 - 22 - 22 = 56 samples are taken.
    const int len = std::min(in.range(1, limit), total - reach - base - int(time));
    if (len < 1) break;
    // len * factor with 2 to spare for the cut fraction and the fractional start: 10 samples at
    // 1.5 get room for 17.
    const int room = int(double(len) * factor) + 2;
    auto dst = zeros<Data>(room);
    int count = 0;
    ok(run(src.data() + base, len, dst.data(), factor, 1.0f, &time, &count, state));
    if (count > room) std::abort();
    // As in the fixed-ratio loop, time and base shift by the same amount in opposite directions,
    // so their sum stays the position in src.
    time -= len;
    base += len;
  }
}

void resamplers(Input& in) {
  // Sample and record types are deduced from the functions, so a case with functions of different
  // types does not compile.
  switch (in.range(0, 3)) {
    case 0:
      return resampleFixed(in, moxsResamplePolyphaseFixedGetSize_32f,
                           moxsResamplePolyphaseFixedInit_32f, moxsResamplePolyphaseFixed_32f);
    case 1:
      return resampleFixed(in, moxsResamplePolyphaseFixedGetSize_16s,
                           moxsResamplePolyphaseFixedInit_16s, moxsResamplePolyphaseFixed_16s);
    case 2:
      return resampleAny(in, moxsResamplePolyphaseGetSize_32f, moxsResamplePolyphaseInit_32f,
                         moxsResamplePolyphase_32f);
    default:
      return resampleAny(in, moxsResamplePolyphaseGetSize_16s, moxsResamplePolyphaseInit_16s,
                         moxsResamplePolyphase_16s);
  }
}

using Scenario = void (*)(Input&);
// The record families, one scenario each; the first input byte picks one.
// clang-format off
constexpr Scenario kScenarios[] = {
    fftReal, fftComplex, fftSplit, fftRealDouble, fft16, fft32,
    dftComplex, dftSplit, dftReal, dft16, dftOutOfOrder,
    fuzzDct, fuzzHilbert, fuzzWavelets,
    firFloatRecords, firIntegerRecords, firMultiRateRecords, firStreams, firSpecs, firSparse,
    iirRecords, iirChannels, iirSparse,
    lmsRecords, lmsMultiRate, resamplers,
};
// clang-format on

}  // namespace

// The entry point that libFuzzer looks up by name, hence the C linkage. It is called many times in
// one process, so a scenario must not leave state behind for the next input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is no family to pick.
  if (size < 1) return 0;
  Input in(data + 1, size - 1);
  // The remainder maps each byte to an entry: with 26 scenarios, 30 picks index 4, which is fft16.
  // Adding, removing or moving an entry changes the family that stored inputs run.
  kScenarios[data[0] % std::size(kScenarios)](in);
  return 0;
}
