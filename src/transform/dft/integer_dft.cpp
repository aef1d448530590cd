// The 16-bit DFT plans: a wrapper around a 32f plan of the same length. Each call widens the input
// into the work buffer, runs the 32f transform there in place and narrows the result with the
// caller's scale factor, ties to even; one point is only scaled, ties upward.
#include <climits>

#include "frame/block.h"
#include "mox/convert.h"
#include "mox/dft.h"
#include "mox/memory.h"
#include "transform/codelets/direction.h"
#include "transform/fft/fixed_point.h"

namespace {

// The state shared by the three public plan types: a tag, the length and a pointer to the 32f plan
// that does the work. The wrapper owns `inner`: `initAlloc` creates it, and `release` frees it
// before the wrapper itself.
template <class Inner>
struct Wrapper {
  Mox32s id;
  Mox32s len;
  Mox32s hint;
  // The total for one call: the inner plan's own work, the 32f copy of the data and the fixed
  // extra bytes. `initAlloc` computes it once, and `wrapped` and `bufferSize` both read it, so the
  // size reported is the size used.
  Mox32s workBytes;  // 0 for one point
  Inner* inner;      // null for one point
};

}  // namespace

// The derived types add no fields. Being distinct types, they let the templates below pick the
// matching `Inner` specialisation from the type of the state argument alone.
struct MoxsDFTState_C_16s : Wrapper<MoxsDFTState_C_32f> {};
struct MoxsDFTState_C_16sc : Wrapper<MoxsDFTState_C_32fc> {};
struct MoxsDFTState_R_16s : Wrapper<MoxsDFTState_R_32f> {};

using namespace mox;

namespace {

// The inner plan of each wrapper, and what its transforms add to the inner work: the 32f copy of
// the data (with the two values that a CCS spectrum adds to N real values) and 64 for aligning.
template <class State>
struct Inner;

// Split complex data: n real and n imaginary floats of 4 bytes each, so 8 bytes per point.
template <>
struct Inner<MoxsDFTState_C_16s> {
  // The tag of this kind of plan. It differs between the three specialisations, so a handle of one
  // kind passed as another is refused with `moxStatusBadStateId`.
  static constexpr Mox32s kId = 11;
  static constexpr int64_t kBytesPerPoint = 8, kExtraBytes = 64;
  static constexpr auto size = moxsDFTGetSize_C_32f;
  static constexpr auto initAlloc = moxsDFTInitAlloc_C_32f;
  static constexpr auto release = moxsDFTFree_C_32f;
  static constexpr auto bufSize = moxsDFTGetBufSize_C_32f;
};

template <>
struct Inner<MoxsDFTState_C_16sc> {
  static constexpr Mox32s kId = 10;
  static constexpr int64_t kBytesPerPoint = 8, kExtraBytes = 64;
  static constexpr auto size = moxsDFTGetSize_C_32fc;
  static constexpr auto initAlloc = moxsDFTInitAlloc_C_32fc;
  static constexpr auto release = moxsDFTFree_C_32fc;
  static constexpr auto bufSize = moxsDFTGetBufSize_C_32fc;
};

// Real data takes one float per point. The extra 72 bytes are the 64 for aligning plus 8 for the
// two more floats of a CCS spectrum, reserved whatever packing is used, because the plan does not
// know which one a call will ask for.
template <>
struct Inner<MoxsDFTState_R_16s> {
  static constexpr Mox32s kId = 12;
  static constexpr int64_t kBytesPerPoint = 4, kExtraBytes = 72;
  static constexpr auto size = moxsDFTGetSize_R_32f;
  static constexpr auto initAlloc = moxsDFTInitAlloc_R_32f;
  static constexpr auto release = moxsDFTFree_R_32f;
  static constexpr auto bufSize = moxsDFTGetBufSize_R_32f;
};

// Builds the wrapper and, for two points or more, its inner plan. `*state` is written only on
// success, so after an error the caller's pointer is as it was.
template <class State>
MoxStatus initAlloc(State** state, int n, int flag, MoxHint hint) {
  using I = Inner<State>;
  if (!state) return moxStatusNullPointer;
  if (n < 1) return moxStatusBadLength;
  // `kBytesPerPoint` is 64 bits wide, so the product cannot overflow. With 8 bytes per point and
  // 64 extra, 268435447 points give 2147483640 and pass, while one point more gives 2147483648,
  // just over `INT_MAX`.
  if (I::kBytesPerPoint * n + I::kExtraBytes > INT_MAX) {
    // The 32f copy alone passes an int: the 32f plan's own refusal, else this one, before its
    // tables of up to a GiB are built.
    int spec, init, work;
    // Called only for its status; the three sizes are dropped. An error that the 32f plan finds
    // itself, in the flag for instance, thus takes precedence over the length error.
    const MoxStatus status = I::size(n, flag, moxHintFast, &spec, &init, &work);
    return status ? status : moxStatusBadLength;
  }
  auto* wrapper = reinterpret_cast<State*>(moxsMalloc_8u(sizeof(State)));
  if (!wrapper) return moxStatusAllocFailed;
  *wrapper = {};
  wrapper->id = I::kId;
  wrapper->len = n;
  wrapper->hint = hint;
  if (n > 1) {
    // The inner plan gets `moxHintFast` whatever the caller asked for; the caller's hint is only
    // recorded in the wrapper.
    MoxStatus status = I::initAlloc(&wrapper->inner, n, flag, moxHintFast);
    // Stays 0 when the inner plan could not be built, so that the sum below is defined on that
    // path too.
    int innerWork = 0;
    if (!status) I::bufSize(wrapper->inner, &innerWork);
    // Summed in 64 bits: the data alone was checked above, but the inner work can still carry the
    // total past an int.
    const int64_t bytes = innerWork + I::kBytesPerPoint * n + I::kExtraBytes;
    // A work size beyond an int refuses the length.
    if (!status && bytes > INT_MAX) status = moxStatusBadLength;
    // Reached both when the inner plan failed and when it was built but the total is too large. In
    // the second case `inner` is set and must be released here, since the caller receives no
    // handle to free it with.
    if (status) {
      if (wrapper->inner) I::release(wrapper->inner);
      wrapper->id = 0;
      moxFree(wrapper);
      return status;
    }
    wrapper->workBytes = static_cast<Mox32s>(bytes);
  }
  *state = wrapper;
  return moxStatusOk;
}

template <class State>
MoxStatus release(State* state) {
  // The tag is checked before anything is freed, so a handle of another kind is left untouched.
  if (!state) return moxStatusNullPointer;
  if (state->id != Inner<State>::kId) return moxStatusBadStateId;
  if (state->inner) Inner<State>::release(state->inner);
  state->id = 0;
  moxFree(state);
  return moxStatusOk;
}

// For one point the size is 0 with a status of success, as such a call uses no work area.
template <class State>
MoxStatus bufferSize(const State* state, int* size) {
  if (!size || !state) return moxStatusNullPointer;
  if (state->id != Inner<State>::kId) return moxStatusBadStateId;
  *size = state->workBytes;
  return moxStatusOk;
}

// Checks a wrapper and its arrays, then runs `body(data, innerWork)` on the work area of a call,
// N >= 2, or `single()` for one point.
template <class State, class Single, class Body>
MoxStatus wrapped(const State* state, std::initializer_list<const void*> arrays, Mox8u* buffer,
                  int64_t dataBytes, Single single, Body body) {
  // The state is checked before the arrays, so its errors win when both are bad. The callers read
  // the length before this point and use 0 for a null state, which leaves the report to this
  // check.
  if (!state) return moxStatusNullPointer;
  if (state->id != Inner<State>::kId) return moxStatusBadStateId;
  for (const void* array : arrays)
    if (!array) return moxStatusNullPointer;
  // Returns before the buffer is looked at, so one point needs none.
  if (state->len == 1) {
    single();
    return moxStatusOk;
  }
  // Must outlive the call of `body`, which works on pointers into it.
  const WorkBuffer work(buffer, state->workBytes);
  if (!work) return moxStatusAllocFailed;
  // The 32f copy comes first and the inner plan's work follows it, `dataBytes` further on. For 16
  // complex points the copy fills bytes 0 to 127 and the inner work starts at byte 128.
  return body(work.data<Mox32f>(), work.data() + dataBytes);
}

// The one point of a complex wrapper, scaled.
void scalePoint(Mox16s re, Mox16s im, Mox16s* dstRe, Mox16s* dstIm, int scaleFactor) {
  // The point arrives by value and is scaled into a local array, so the outputs may be the inputs.
  // Widening to 32 bits only suits the scaling function; it changes no value.
  const Mox32s point[] = {re, im};
  Mox16s out[2];
  ownsScale_32s16s_Sfs(point, out, 2, scaleFactor);
  *dstRe = out[0], *dstIm = out[1];
}

template <Direction D>
MoxStatus complexInterleaved(const Mox16sc* src, Mox16sc* dst, const MoxsDFTState_C_16sc* state,
                             int scaleFactor, Mox8u* buffer) {
  const int n = state ? state->len : 0;
  return wrapped(
      state, {src, dst}, buffer, 8 * int64_t{n},
      [&] { scalePoint(src->re, src->im, &dst->re, &dst->im, scaleFactor); },
      [&](Mox32f* data, Mox8u* innerWork) {
        auto* values = reinterpret_cast<Mox32fc*>(data);
        // Interleaved points are converted as 2 n plain scalars. The whole input is read before
        // any output is written, so `dst` may be `src`.
        moxsConvert_16s32f(&src->re, data, 2 * n);
        const MoxStatus status =
            D == Direction::Fwd ? moxsDFTFwd_CToC_32fc(values, values, state->inner, innerWork)
                                : moxsDFTInv_CToC_32fc(values, values, state->inner, innerWork);
        // Output is written only after a successful transform; otherwise `dst` keeps its contents
        // and the inner status is returned.
        if (!status)
          moxsConvert_32f16s_Sfs(data, &dst->re, 2 * n, moxRoundNearestEven, scaleFactor);
        return status;
      });
}

template <Direction D>
MoxStatus complexSplit(const Mox16s* srcRe, const Mox16s* srcIm, Mox16s* dstRe, Mox16s* dstIm,
                       const MoxsDFTState_C_16s* state, int scaleFactor, Mox8u* buffer) {
  const int n = state ? state->len : 0;
  return wrapped(
      state, {srcRe, srcIm, dstRe, dstIm}, buffer, 8 * int64_t{n},
      [&] { scalePoint(*srcRe, *srcIm, dstRe, dstIm, scaleFactor); },
      [&](Mox32f* re, Mox8u* innerWork) {
        // The two halves lie back to back and together fill the 8 n bytes passed as `dataBytes`.
        Mox32f* im = re + n;
        moxsConvert_16s32f(srcRe, re, n);
        // Both inputs are in the work area before either output is written, so an output array may
        // be any of the input arrays, even the one of the other part.
        moxsConvert_16s32f(srcIm, im, n);
        const MoxStatus status = D == Direction::Fwd
                                     ? moxsDFTFwd_CToC_32f(re, im, re, im, state->inner, innerWork)
                                     : moxsDFTInv_CToC_32f(re, im, re, im, state->inner, innerWork);
        if (!status) {
          moxsConvert_32f16s_Sfs(re, dstRe, n, moxRoundNearestEven, scaleFactor);
          moxsConvert_32f16s_Sfs(im, dstIm, n, moxRoundNearestEven, scaleFactor);
        }
        return status;
      });
}

// The order matters: the values index the columns of `kTransforms`.
enum class Packing { Perm, Pack, Ccs };

// Values of a spectrum of n real points in a packing.
int spectrumCount(Packing p, int n) { return p == Packing::Ccs ? n + 2 - n % 2 : n; }

template <Direction D, Packing P>
MoxStatus real(const Mox16s* src, Mox16s* dst, const MoxsDFTState_R_16s* state, int scaleFactor,
               Mox8u* buffer) {
  using Transform = MoxStatus(MOX_CALL*)(const Mox32f*, Mox32f*, const MoxsDFTState_R_32f*, Mox8u*);
  // Rows are forward then inverse, columns follow `Packing`.
  constexpr Transform kTransforms[2][3] = {
      {moxsDFTFwd_RToPerm_32f, moxsDFTFwd_RToPack_32f, moxsDFTFwd_RToCCS_32f},
      {moxsDFTInv_PermToR_32f, moxsDFTInv_PackToR_32f, moxsDFTInv_CCSToR_32f}};
  const int n = state ? state->len : 0;
  // Only the spectrum side depends on the packing, so the count applies to the output of a forward
  // transform and to the input of an inverse one.
  const int in = D == Direction::Fwd ? n : spectrumCount(P, n);
  const int out = D == Direction::Fwd ? spectrumCount(P, n) : n;
  return wrapped(
      state, {src, dst}, buffer, 4 * int64_t{n} + (P == Packing::Ccs ? 8 : 0),
      [&] {
        // Copied before `dst` is written, as the two may be the same array.
        const Mox32s point = src[0];
        ownsScale_32s16s_Sfs(&point, dst, 1, scaleFactor);
        // The CCS spectrum of one point is a complex value, whose imaginary part is 0. The other
        // packings have no second scalar to write.
        if (D == Direction::Fwd && P == Packing::Ccs) dst[1] = 0;
      },
      [&](Mox32f* data, Mox8u* innerWork) {
        moxsConvert_16s32f(src, data, in);
        // The comparison gives row 0 for forward and 1 for inverse. The transform runs in place,
        // which is why the area before the inner work has room for the longer of the two sides: 48
        // bytes for 10 points in CCS, 40 in the other packings.
        const MoxStatus status = kTransforms[D == Direction::Inv][static_cast<int>(P)](
            data, data, state->inner, innerWork);
        if (!status) moxsConvert_32f16s_Sfs(data, dst, out, moxRoundNearestEven, scaleFactor);
        return status;
      });
}

}  // namespace

MoxStatus MOX_CALL moxsDFTInitAlloc_C_16s(MoxsDFTState_C_16s** state, int len, int flag,
                                          MoxHint hint) {
  return initAlloc(state, len, flag, hint);
}
MoxStatus MOX_CALL moxsDFTInitAlloc_C_16sc(MoxsDFTState_C_16sc** state, int len, int flag,
                                           MoxHint hint) {
  return initAlloc(state, len, flag, hint);
}
MoxStatus MOX_CALL moxsDFTInitAlloc_R_16s(MoxsDFTState_R_16s** state, int len, int flag,
                                          MoxHint hint) {
  return initAlloc(state, len, flag, hint);
}
MoxStatus MOX_CALL moxsDFTFree_C_16s(MoxsDFTState_C_16s* state) { return release(state); }
MoxStatus MOX_CALL moxsDFTFree_C_16sc(MoxsDFTState_C_16sc* state) { return release(state); }
MoxStatus MOX_CALL moxsDFTFree_R_16s(MoxsDFTState_R_16s* state) { return release(state); }
MoxStatus MOX_CALL moxsDFTGetBufSize_C_16s(const MoxsDFTState_C_16s* state, int* size) {
  return bufferSize(state, size);
}
MoxStatus MOX_CALL moxsDFTGetBufSize_C_16sc(const MoxsDFTState_C_16sc* state, int* size) {
  return bufferSize(state, size);
}
// The size covers the CCS layout, so one buffer of this size serves every packing in both
// directions.
MoxStatus MOX_CALL moxsDFTGetBufSize_R_16s(const MoxsDFTState_R_16s* state, int* size) {
  return bufferSize(state, size);
}

MoxStatus MOX_CALL moxsDFTFwd_CToC_16s_Sfs(const Mox16s* srcRe, const Mox16s* srcIm, Mox16s* dstRe,
                                           Mox16s* dstIm, const MoxsDFTState_C_16s* state,
                                           int scaleFactor, Mox8u* buffer) {
  return complexSplit<Direction::Fwd>(srcRe, srcIm, dstRe, dstIm, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsDFTInv_CToC_16s_Sfs(const Mox16s* srcRe, const Mox16s* srcIm, Mox16s* dstRe,
                                           Mox16s* dstIm, const MoxsDFTState_C_16s* state,
                                           int scaleFactor, Mox8u* buffer) {
  return complexSplit<Direction::Inv>(srcRe, srcIm, dstRe, dstIm, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsDFTFwd_CToC_16sc_Sfs(const Mox16sc* src, Mox16sc* dst,
                                            const MoxsDFTState_C_16sc* state, int scaleFactor,
                                            Mox8u* buffer) {
  return complexInterleaved<Direction::Fwd>(src, dst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsDFTInv_CToC_16sc_Sfs(const Mox16sc* src, Mox16sc* dst,
                                            const MoxsDFTState_C_16sc* state, int scaleFactor,
                                            Mox8u* buffer) {
  return complexInterleaved<Direction::Inv>(src, dst, state, scaleFactor, buffer);
}

MoxStatus MOX_CALL moxsDFTFwd_RToPerm_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                              const MoxsDFTState_R_16s* state, int scaleFactor,
                                              Mox8u* buffer) {
  return real<Direction::Fwd, Packing::Perm>(src, dst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsDFTFwd_RToPack_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                              const MoxsDFTState_R_16s* state, int scaleFactor,
                                              Mox8u* buffer) {
  return real<Direction::Fwd, Packing::Pack>(src, dst, state, scaleFactor, buffer);
}
// `dst` must hold n + 2 values for an even length and n + 1 for an odd one, more than `src` has. A
// call in place needs an array of that larger size.
MoxStatus MOX_CALL moxsDFTFwd_RToCCS_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                             const MoxsDFTState_R_16s* state, int scaleFactor,
                                             Mox8u* buffer) {
  return real<Direction::Fwd, Packing::Ccs>(src, dst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsDFTInv_PermToR_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                              const MoxsDFTState_R_16s* state, int scaleFactor,
                                              Mox8u* buffer) {
  return real<Direction::Inv, Packing::Perm>(src, dst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsDFTInv_PackToR_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                              const MoxsDFTState_R_16s* state, int scaleFactor,
                                              Mox8u* buffer) {
  return real<Direction::Inv, Packing::Pack>(src, dst, state, scaleFactor, buffer);
}
// Reads n + 2 values for an even length, n + 1 for an odd one, and writes n.
MoxStatus MOX_CALL moxsDFTInv_CCSToR_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                             const MoxsDFTState_R_16s* state, int scaleFactor,
                                             Mox8u* buffer) {
  return real<Direction::Inv, Packing::Ccs>(src, dst, state, scaleFactor, buffer);
}
