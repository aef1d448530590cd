// The calls of the strangers sweep: each export beyond the element-wise table, called with one
// pointer null or one record replaced by a stranger. The table of exports is built in several
// units, so that none of them grows too large to compile.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "mox/mox.h"
#include "support/guarded.h"
#include "sweep/guarded_call.h"

namespace mox::test::sweep::strangers {

// Bytes of every array, and channels of every array of pointers: room for what the small records
// and the int arguments below ask.
constexpr size_t kBytes = 1 << 16;
// Must be at least kInt: an integer parameter that counts channels receives kInt, and the function
// may then read that many pointers from an array holding kChannels of them.
constexpr size_t kChannels = 4;
// Every int and unsigned argument: lengths, orders, factors, channels.
constexpr int kInt = 4;

/* ---- One valid record of each type ---------------------------------------------------------- */

// Registry<T>::make() builds a record of type T that the other arguments fit; `identified` says
// whether it carries an identifier (the sparse filters do not, and are not given strangers).
template <class T>
struct Registry {
  // The primary template stands for types that are not records. It has no `identified`, so `known`
  // must be tested in an outer `if constexpr` before `identified` is named.
  static constexpr bool known = false;
};

// Gives one shared record per type, built on first use and kept until the program exits. Its
// contents carry over from one call to the next, so a call must not rely on a fresh state.
template <class T>
T* validRecord() {
  // A failed make() is reported once, by its EXPECT_EQ, and whatever pointer it left is kept and
  // handed out from then on. A record in caller memory goes through `keep` at exit, which frees
  // nothing.
  static const std::unique_ptr<T, void (*)(T*)> record(Registry<T>::make(), &Registry<T>::release);
  return record.get();
}

// Memory of a reported size, kept for the test's lifetime.
inline Mox8u* keptBytes(int bytes) {
  // Growth of the vector moves the owning pointers, not the blocks, so addresses handed out
  // earlier stay valid.
  static std::vector<std::unique_ptr<Mox8u[]>> kept;
  // A size of zero or less counts as one byte, and 64 bytes are added to any size: 0 gives 65
  // bytes and 100 gives 164. make_unique zeroes them.
  kept.push_back(std::make_unique<Mox8u[]>(size_t(bytes > 0 ? bytes : 1) + 64));
  return kept.back().get();
}

// Elements not listed are zero. One array serves several kinds of record: the FIR and LMS records
// pass it with length kInt, the IIR records with order 2, and the wavelets with length 2.
inline const Mox32f kTaps32f[16] = {1, 0.5f, 0.25f, 1, -0.5f, 0.125f,
                                    1, 0.5f, 0.25f, 1, -0.5f, 0.125f};
inline const Mox64f kTaps64f[16] = {1, 0.5, 0.25, 1, -0.5, 0.125, 1, 0.5, 0.25, 1, -0.5, 0.125};
inline const Mox32fc kTaps32fc[16] = {{1, 0}, {0.5f, 0},  {0.25f, 0}, {1, 0},
                                      {1, 0}, {-0.5f, 0}, {0.125f, 0}};
inline const Mox64fc kTaps64fc[16] = {{1, 0}, {0.5, 0},  {0.25, 0}, {1, 0},
                                      {1, 0}, {-0.5, 0}, {0.125, 0}};
// The pattern 1, 0.5, 0.25, 1 in fixed point with 12 fraction bits: 4096, 2048, 1024, 4096. The
// four listed values match the length kInt that the integer filters pass; the rest are zero.
inline const Mox32s kTaps32s[16] = {1 << 12, 1 << 11, 1 << 10, 1 << 12};
inline const Mox32sc kTaps32sc[16] = {{1 << 12, 0}, {1 << 11, 0}, {1 << 10, 0}, {1 << 12, 0}};
inline const Mox16s kTaps16s[16] = {1 << 12, 1 << 11, 1 << 10, 1 << 12};

// Specialises Registry for one type. The last argument is an expression that gives a status and
// sets the local `state` by name, through &state or by assignment. It is variadic because the
// commas inside a lambda's braces would otherwise split it into several macro arguments. make()
// returns `state` even when the status check fails, so it may be null, which release() allows for.
#define RECORD(Type, identifies, free, ...)                      \
  template <>                                                    \
  struct Registry<Type> {                                        \
    static constexpr bool known = true, identified = identifies; \
    static Type* make() {                                        \
      Type* state = nullptr;                                     \
      const MoxStatus status = (__VA_ARGS__);                    \
      EXPECT_EQ(status, moxStatusOk) << #Type;                   \
      return state;                                              \
    }                                                            \
    static void release(Type* state) {                           \
      if (state) free(state);                                    \
    }                                                            \
  };

// Builds the names by pasting: TRANSFORM(FFT, C_32fc, ...) registers MoxsFFTState_C_32fc, made by
// moxsFFTInitAlloc_C_32fc and freed by moxsFFTFree_C_32fc. The remaining arguments follow &state
// in the init call.
#define TRANSFORM(Kind, T, ...)                             \
  RECORD(Moxs##Kind##State_##T, true, moxs##Kind##Free_##T, \
         moxs##Kind##InitAlloc_##T(&state, __VA_ARGS__))
TRANSFORM(FFT, C_32fc, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(FFT, C_32f, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(FFT, C_64fc, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(FFT, C_64f, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(FFT, R_32f, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(FFT, R_64f, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(FFT, C_16sc, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(FFT, C_16s, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(FFT, R_16s, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(FFT, C_32sc, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(FFT, C_32s, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(FFT, R_32s, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(FFT, R_16s32s, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(DFT, C_32fc, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(DFT, C_64fc, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(DFT, C_32f, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(DFT, C_64f, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(DFT, R_32f, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(DFT, R_64f, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(DFT, C_16s, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(DFT, C_16sc, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(DFT, R_16s, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(DFTOutOrd, C_32fc, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(DFTOutOrd, C_64fc, kInt, moxFFTScaleNone, moxHintNone)
TRANSFORM(DCTFwd, 32f, kInt, moxHintNone)
TRANSFORM(DCTInv, 32f, kInt, moxHintNone)
TRANSFORM(DCTFwd, 64f, kInt, moxHintNone)
TRANSFORM(DCTInv, 64f, kInt, moxHintNone)
TRANSFORM(DCTFwd, 16s, kInt, moxHintNone)
TRANSFORM(DCTInv, 16s, kInt, moxHintNone)
TRANSFORM(Hilbert, 32f32fc, kInt, moxHintNone)
TRANSFORM(Hilbert, 16s32fc, kInt, moxHintNone)
TRANSFORM(Hilbert, 16s16sc, kInt, moxHintNone)
#undef TRANSFORM

#define FIR(pair, taps, ...)                          \
  RECORD(MoxsFIRState##pair, true, moxsFIRFree##pair, \
         moxsFIRInitAlloc##pair(&state, taps, kInt, __VA_ARGS__ nullptr))
FIR(_32f, kTaps32f)
FIR(_32fc, kTaps32fc)
FIR(_64f, kTaps64f)
FIR(_64fc, kTaps64fc)
FIR(64f_32f, kTaps64f)
FIR(64fc_32fc, kTaps64fc)
FIR(32f_16s, kTaps32f)
FIR(32fc_16sc, kTaps32fc)
FIR(64f_16s, kTaps64f)
FIR(64f_32s, kTaps64f)
FIR(64fc_16sc, kTaps64fc)
FIR(64fc_32sc, kTaps64fc)
FIR(32s_16s, kTaps32s, 0, )
FIR(32sc_16sc, kTaps32sc, 0, )
FIR(_16s, kTaps16s, 0, )
#undef FIR

#define IIR(pair, taps)                               \
  RECORD(MoxsIIRState##pair, true, moxsIIRFree##pair, \
         moxsIIRInitAlloc##pair(&state, taps, 2, nullptr))
IIR(_32f, kTaps32f)
IIR(_64f, kTaps64f)
IIR(_32fc, kTaps32fc)
IIR(_64fc, kTaps64fc)
IIR(32f_16s, kTaps32f)
IIR(64f_32f, kTaps64f)
IIR(64f_32s, kTaps64f)
IIR(64f_16s, kTaps64f)
IIR(32fc_16sc, kTaps32fc)
IIR(64fc_32fc, kTaps64fc)
IIR(64fc_32sc, kTaps64fc)
IIR(64fc_16sc, kTaps64fc)
#undef IIR
RECORD(MoxsIIRState32s_16s, true, moxsIIRFree32s_16s,
       moxsIIRInitAlloc32s_16s32f(&state, kTaps32f, 2, nullptr))
RECORD(MoxsIIRState32sc_16sc, true, moxsIIRFree32sc_16sc,
       moxsIIRInitAlloc32sc_16sc32fc(&state, kTaps32fc, 2, nullptr))

#define GENERATOR(Kind, T, ...)                             \
  RECORD(Moxs##Kind##State_##T, true, moxs##Kind##Free_##T, \
         moxs##Kind##InitAlloc_##T(&state, __VA_ARGS__))
GENERATOR(RandUniform, 8u, 1, 200, 7)
GENERATOR(RandUniform, 16s, -100, 200, 7)
GENERATOR(RandUniform, 32f, -1, 1, 7)
GENERATOR(RandGauss, 8u, 100, 10, 7)
GENERATOR(RandGauss, 16s, 0, 100, 7)
GENERATOR(RandGauss, 32f, 0, 1, 7)
#undef GENERATOR
RECORD(MoxsToneState_16s, true, moxsToneFree, moxsToneInitAllocQ15_16s(&state, 1000, 1234, 5678))
RECORD(MoxsTriangleState_16s, true, moxsTriangleFree,
       moxsTriangleInitAllocQ15_16s(&state, 1000, 1234, 5678, 100))

RECORD(MoxsFIRLMSState_32f, true, moxsFIRLMSFree_32f,
       moxsFIRLMSInitAlloc_32f(&state, kTaps32f, kInt, nullptr, 0))
RECORD(MoxsFIRLMSState32f_16s, true, moxsFIRLMSFree32f_16s,
       moxsFIRLMSInitAlloc32f_16s(&state, kTaps32f, kInt, nullptr, 0))
RECORD(MoxsFIRLMSMRState32s_16s, true, moxsFIRLMSMRFree32s_16s,
       moxsFIRLMSMRInitAlloc32s_16s(&state, kTaps32s, kInt, nullptr, 0, 1, 0, 1 << 10))
RECORD(MoxsFIRLMSMRState32sc_16sc, true, moxsFIRLMSMRFree32sc_16sc,
       moxsFIRLMSMRInitAlloc32sc_16sc(&state, kTaps32sc, kInt, nullptr, 0, 1, 0, 1 << 10))

#define WAVELET(Kind, T)                                        \
  RECORD(MoxsWT##Kind##State_##T, true, moxsWT##Kind##Free_##T, \
         moxsWT##Kind##InitAlloc_##T(&state, kTaps32f, 2, 0, kTaps32f, 2, 0))
WAVELET(Fwd, 32f)
WAVELET(Fwd, 8u32f)
WAVELET(Fwd, 8s32f)
WAVELET(Fwd, 16u32f)
WAVELET(Fwd, 16s32f)
WAVELET(Inv, 32f)
WAVELET(Inv, 32f8u)
WAVELET(Inv, 32f8s)
WAVELET(Inv, 32f16u)
WAVELET(Inv, 32f16s)
#undef WAVELET

// Records in caller memory, which nothing releases.
template <class T>
void keep(T*) {}
// The resampler records hold no identifier, as the sparse filters.
#define FIXED_RESAMPLER(T)                                                                   \
  RECORD(MoxsResamplePolyphaseFixedState_##T, false, keep, [&] {                             \
    int size = 0, filterLen = 0, phases = 0;                                                 \
    moxsResamplePolyphaseFixedGetSize_##T(2, 3, 8, &size, &filterLen, &phases, moxHintNone); \
    state = reinterpret_cast<MoxsResamplePolyphaseFixedState_##T*>(keptBytes(size));         \
    return moxsResamplePolyphaseFixedInit_##T(2, 3, 8, 0.9f, 9, state, moxHintNone);         \
  }())
// Here `state` is assigned before the init call, which takes the record's address itself and not a
// cell to fill. The lambda captures by reference so that the assignment reaches the `state` of
// make(). The size query and the init must be given the same leading arguments, 4 and 8, or the
// memory may not fit the record.
#define RESAMPLER(T)                                                            \
  RECORD(MoxsResamplePolyphaseState_##T, false, keep, [&] {                     \
    int size = 0;                                                               \
    moxsResamplePolyphaseGetSize_##T(4, 8, &size, moxHintNone);                 \
    state = reinterpret_cast<MoxsResamplePolyphaseState_##T*>(keptBytes(size)); \
    return moxsResamplePolyphaseInit_##T(4, 8, 0.9f, 9, state, moxHintNone);    \
  }())
FIXED_RESAMPLER(32f)
FIXED_RESAMPLER(16s)
RESAMPLER(32f)
RESAMPLER(16s)
#undef FIXED_RESAMPLER
#undef RESAMPLER

inline const Mox32s kPositions[4] = {0, 1, 2, 3};
// Unlike the resamplers, the init call sets `state` through its address cell and takes the memory
// as its last argument. That memory belongs to keptBytes, so the release is `keep`.
RECORD(MoxsFIRSparseState_32f, false, keep, [&] {
  int size = 0;
  moxsFIRSparseGetStateSize_32f(kInt, 8, &size);
  return moxsFIRSparseInit_32f(&state, kTaps32f, kPositions, kInt, nullptr, keptBytes(size));
}())
RECORD(MoxsIIRSparseState_32f, false, keep, [&] {
  int size = 0;
  moxsIIRSparseGetStateSize_32f(2, 2, 8, 8, &size);
  const Mox32s positions[4] = {0, 1, 1, 2};
  return moxsIIRSparseInit_32f(&state, kTaps32f, positions, 2, 2, nullptr, keptBytes(size));
}())
#undef RECORD

/* ---- Calls ---------------------------------------------------------------------------------- */

enum class Variant { Valid, Zeroed, Garbage, OtherKind };

// The arguments of one call, each from its type: a record type gets a valid record (or at
// `stranger` the variant), a record's address cell a cell, an array of pointers kChannels of them,
// any other pointer an array of kBytes of small values; the parameter at `null` gets null.
class StrangeCall {
 public:
  // Both indices count the function's parameters from 0. An index past the last one, such as
  // SIZE_MAX, picks none, and with Variant::Valid `stranger` has no effect.
  StrangeCall(size_t null, size_t stranger, Variant variant)
      : null_(null), stranger_(stranger), variant_(variant) {}

  // Deduces the parameter types from the function pointer and pairs each with its position. An
  // object serves one call: a second would append snapshots of the first call's arrays again, and
  // before_ would no longer line up with arrays_.
  template <class... A>
  MoxStatus operator()(MoxStatus(MOX_CALL* function)(A...)) {
    return call(function, std::index_sequence_for<A...>());
  }

  // Compares the arrays made for this call with their contents just before it. Zeroed and garbage
  // records are among those arrays, so a write into one is seen; the shared records of
  // validRecord() are not compared.
  bool unchanged() const {
    for (size_t i = 0; i < arrays_.size(); ++i)
      if (std::memcmp(arrays_[i].data(), before_[i].data(), before_[i].size()) != 0) return false;
    return true;
  }

 private:
  template <class... A, size_t... Index>
  MoxStatus call(MoxStatus(MOX_CALL* function)(A...), std::index_sequence<Index...>) {
    // The braces matter: they fix left-to-right evaluation, so arrays are made in parameter order
    // and each gets the same placement on every run. Parentheses would leave the order open.
    std::tuple<A...> arguments{next<A>(Index)...};
    // Snapshots wait until all arguments exist, since the pointer arrays are filled in while
    // further arrays are still being made.
    for (const GuardedBytes& array : arrays_)
      before_.emplace_back(array.data(), array.data() + array.size());
    return std::apply(function, arguments);
  }

  unsigned char* array(size_t bytes) {
    // The index is the count before this array is added, so successive arrays take successive
    // placements and wrap around. Pointers handed out earlier stay in use while the vector grows,
    // so this relies on a GuardedBytes keeping its data() address when it is moved.
    arrays_.emplace_back(bytes, kPlacements[arrays_.size() % std::size(kPlacements)]);
    return arrays_.back().data();
  }

  template <class T>
  T* data() {
    unsigned char* bytes = array(kBytes);
    // void has no size to count elements by, so its bytes are all set to 1. Other types get as
    // many elements as fit: 65536 / 4 = 16384 for Mox32f, 8192 for Mox64f.
    if constexpr (std::is_void_v<T>)
      std::memset(bytes, 1, kBytes);
    else
      fillSmall(reinterpret_cast<T*>(bytes), kBytes / sizeof(T));
    return reinterpret_cast<T*>(bytes);
  }

  // `index` is the parameter's position, not a channel number. For an array of records every
  // channel passes the same index, so all of them become strangers together.
  template <class T>
  T* record(size_t index) {
    if (index != stranger_ || variant_ == Variant::Valid) return validRecord<T>();
    if (variant_ == Variant::OtherKind) {
      // A filter record for the transforms, a transform record for every other kind.
      if constexpr (isTransform<T>())
        return reinterpret_cast<T*>(validRecord<MoxsFIRState_32f>());
      else
        return reinterpret_cast<T*>(validRecord<MoxsFFTState_C_32fc>());
    }
    // A full kBytes rather than the size of a record, so that a function reading on past the start
    // still finds mapped memory. Taking it from array() also puts it under the check of
    // unchanged().
    unsigned char* bytes = array(kBytes);
    uint32_t seed = 12345;
    for (size_t i = 0; i < kBytes; ++i) {
      // A linear congruential generator with a fixed seed, wrapping modulo 2^32, so the garbage is
      // the same in every call. The first step gives 3554416254, whose top byte, 211, becomes the
      // first byte.
      seed = seed * 1103515245 + 12345;
      bytes[i] = variant_ == Variant::Zeroed ? 0 : static_cast<unsigned char>(seed >> 24);
    }
    return reinterpret_cast<T*>(bytes);
  }

  // Lists the FFT records only; DFT, DCT and Hilbert records count as other kinds and are given an
  // FFT record. Each FFT type registered above must be here too. Were MoxsFFTState_C_32fc missing,
  // its OtherKind stranger would be its own valid record, and the refusal that the test expects
  // would not come.
  template <class T>
  static constexpr bool isTransform() {
    return std::is_same_v<T, MoxsFFTState_C_32fc> || std::is_same_v<T, MoxsFFTState_C_32f> ||
           std::is_same_v<T, MoxsFFTState_C_64fc> || std::is_same_v<T, MoxsFFTState_C_64f> ||
           std::is_same_v<T, MoxsFFTState_R_32f> || std::is_same_v<T, MoxsFFTState_R_64f> ||
           std::is_same_v<T, MoxsFFTState_C_16sc> || std::is_same_v<T, MoxsFFTState_C_16s> ||
           std::is_same_v<T, MoxsFFTState_R_16s> || std::is_same_v<T, MoxsFFTState_C_32sc> ||
           std::is_same_v<T, MoxsFFTState_C_32s> || std::is_same_v<T, MoxsFFTState_R_32s> ||
           std::is_same_v<T, MoxsFFTState_R_16s32s>;
  }

  // Chooses the argument at compile time from the type alone. The order of the tests matters:
  // records come before pointers to pointers, and those before plain arrays. P keeps the const of
  // what is pointed to, which tells an output cell from an input array, while T drops it for the
  // lookup.
  template <class A>
  A next(size_t index) {
    if constexpr (std::is_pointer_v<A>) {
      using P = std::remove_pointer_t<A>;
      using T = std::remove_cv_t<P>;
      // Returns before any array is made, so the arrays of later parameters move to the placement
      // one earlier than in a call without a null.
      if (index == null_) return nullptr;
      if constexpr (Registry<T>::known) {
        return record<T>(index);
      } else if constexpr (std::is_pointer_v<T>) {
        using X = std::remove_cv_t<std::remove_pointer_t<T>>;
        // Constness decides: MoxsFIRState_32f** is a cell that an initialiser fills, while
        // MoxsFIRState_32f* const* is an input array of records. The cell is given its own
        // address, a value that is not null and that unchanged() can compare.
        if constexpr (Registry<X>::known && !std::is_const_v<P>) {
          // A record's address cell, which must keep what it holds.
          auto** cell = reinterpret_cast<X**>(array(sizeof(X*)));
          *cell = reinterpret_cast<X*>(cell);
          return cell;
        } else {
          // The pointers themselves are never null, even in a null test, which replaces the whole
          // array. For valid records all kChannels entries hold the same shared record; for other
          // types each entry has its own array.
          auto** pointers = reinterpret_cast<X**>(array(kChannels * sizeof(X*)));
          for (size_t c = 0; c < kChannels; ++c) {
            if constexpr (Registry<X>::known)
              pointers[c] = record<X>(index);
            else
              pointers[c] = data<X>();
          }
          return const_cast<A>(pointers);
        }
      } else {
        return const_cast<A>(data<T>());
      }
    } else if constexpr (std::is_enum_v<A>) {
      return static_cast<A>(1);
    } else if constexpr (std::is_integral_v<A>) {
      return static_cast<A>(kInt);
    } else if constexpr (std::is_arithmetic_v<A>) {
      // Integers were taken by the branch above, so this is for floating-point values.
      return A(1);
    } else {
      // What remains is passed by value and built from two members, such as a Mox32fc with real
      // part 1 and imaginary part 0.
      return A{1, 0};
    }
  }

  size_t null_, stranger_;
  Variant variant_;
  std::vector<GuardedBytes> arrays_;
  std::vector<std::vector<unsigned char>> before_;
};

// Hides the differing signatures of the exports behind one plain function pointer, so that a test
// can walk the table with nothing but parameter positions.
struct Export {
  std::string name;
  // Parameters, in order, that are pointers; those that may be null; those that are records
  // carrying an identifier.
  std::vector<size_t> pointers;
  // A mask in which bit i stands for parameter i, counted over all parameters and not just the
  // pointers: 4 lets the third parameter be null. It has room for positions 0 to 31.
  uint32_t nullable;
  std::vector<size_t> records;
  MoxStatus (*call)(size_t null, size_t stranger, Variant variant, bool* unchanged);
};

// Each export gets its own instance with the same signature, which is what Export::call stores.
// Every run builds fresh arrays, and they are gone on return, so the comparison is made here.
// `unchanged` must not be null.
template <auto Function>
MoxStatus callOf(size_t null, size_t stranger, Variant variant, bool* unchanged) {
  StrangeCall call(null, stranger, variant);
  const MoxStatus status = call(Function);
  *unchanged = call.unchanged();
  return status;
}

// Says whether a parameter can be given a stranger. True for const MoxsFIRState_32f* and
// MoxsFIRState_32f* const*; false for the cell MoxsFIRState_32f** and for records without an
// identifier, such as MoxsFIRSparseState_32f*.
template <class A>
constexpr bool takesRecord() {
  if constexpr (std::is_pointer_v<A>) {
    using T = std::remove_cv_t<std::remove_pointer_t<A>>;
    if constexpr (Registry<T>::known) {
      return Registry<T>::identified;
    } else if constexpr (std::is_pointer_v<T> && std::is_const_v<std::remove_pointer_t<A>>) {
      using X = std::remove_cv_t<std::remove_pointer_t<T>>;
      if constexpr (Registry<X>::known) return Registry<X>::identified;
    }
  }
  return false;
}

// The unnamed last parameter serves only to deduce A...; the function that gets called is the
// template argument.
template <auto Function, class... A>
Export exportOf(const char* name, uint32_t nullable, MoxStatus(MOX_CALL*)(A...)) {
  Export entry{name, {}, nullable, {}, &callOf<Function>};
  // The closing false keeps the array from having zero length when an export takes no parameters.
  // The loop stops before it.
  const bool pointers[] = {std::is_pointer_v<A>..., false};
  const bool records[] = {takesRecord<A>()..., false};
  for (size_t i = 0; i < sizeof...(A); ++i) {
    // Positions count every parameter, in rising order: for (const Mox32f*, Mox32f*, int,
    // MoxsFIRState_32f*) `pointers` is 0, 1, 3 and `records` is 3.
    if (pointers[i]) entry.pointers.push_back(i);
    if (records[i]) entry.records.push_back(i);
  }
  // Initialisers build in the memory they are given, whatever it holds.
  if (entry.name.find("Init") != std::string::npos) entry.records.clear();
  return entry;
}

// The table's entries of one unit: the list's lines from one bound to the next, so that the units
// joined in turn keep the list's order. The bounds fall between headers, whose exports share many
// parameter types.
constexpr int kBounds[] = {0, 194, 343, 623, 736, 959, 1090, 1 << 30};

template <int Unit>
std::vector<Export> exportsOfUnit() {
  std::vector<Export> table;
// name is the name of an export.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define EXPORT(name, nullable)                                             \
  if constexpr (__LINE__ >= kBounds[Unit] && __LINE__ < kBounds[Unit + 1]) \
    table.push_back(exportOf<&name>(#name, nullable, &name));
// NOLINTEND(bugprone-macro-parentheses)
#include "sweep/exports.inc"
#undef EXPORT
  return table;
}

// Stops includers from instantiating units 1 to 6 themselves; each is instantiated explicitly in
// its own strangers_table source. Unit 0 has no such line and is instantiated where exports()
// calls it. A new unit needs a bound, a line here, a source that instantiates it and a place in
// exports().
extern template std::vector<Export> exportsOfUnit<1>();
extern template std::vector<Export> exportsOfUnit<2>();
extern template std::vector<Export> exportsOfUnit<3>();
extern template std::vector<Export> exportsOfUnit<4>();
extern template std::vector<Export> exportsOfUnit<5>();
extern template std::vector<Export> exportsOfUnit<6>();

}  // namespace mox::test::sweep::strangers
