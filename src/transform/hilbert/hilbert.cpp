// The analytic signal through a real DFT to CCS, the one-sided weighting of the spectrum and an
// inverse complex DFT scaled by 1/N.
#include <algorithm>
#include <climits>

#include "frame/block.h"
#include "mox/add.h"
#include "mox/basics.h"
#include "mox/convert.h"
#include "mox/dft.h"
#include "mox/hilbert.h"
#include "mox/memory.h"

namespace {

// The three public state types share this layout, so the transform code works on the base record
// whatever the sample format. A real plan takes the samples to the half spectrum and a complex
// plan of the same length brings the weighted spectrum back. The record owns both plans.
struct HilbertRecord {
  Mox32u id;
  Mox32s len;
  Mox32s workBytes;  // the larger work size of the two plans
  Mox32s hint;
  MoxsDFTState_C_32fc* complexPlan;
  MoxsDFTState_R_32f* realPlan;
};

}  // namespace

// Distinct types without members of their own: the type alone selects the id in kHilbertId, while
// the contents stay those of HilbertRecord.
struct MoxsHilbertState_32f32fc : HilbertRecord {};
struct MoxsHilbertState_16s32fc : HilbertRecord {};
struct MoxsHilbertState_16s16sc : HilbertRecord {};

using namespace mox;

namespace {

// Each state type has its own nonzero id, so a state made for one sample format is refused by the
// functions of another. Zero marks a record that has been released.
template <class State>
constexpr Mox32u kHilbertId = 0;
template <>
constexpr Mox32u kHilbertId<MoxsHilbertState_32f32fc> = 0x434D4145;
template <>
constexpr Mox32u kHilbertId<MoxsHilbertState_16s32fc> = 0x434D4146;
template <>
constexpr Mox32u kHilbertId<MoxsHilbertState_16s16sc> = 0x434D4147;

// *state is written only on success; on failure, whatever was built so far is released and the
// caller's pointer keeps its old value.
template <class State>
MoxStatus initAlloc(State** state, int n, MoxHint hint) {
  if (!state) return moxStatusNullPointer;
  if (n < 1) return moxStatusBadLength;
  auto* record = reinterpret_cast<State*>(moxsMalloc_8u(sizeof(State)));
  if (!record) return moxStatusAllocFailed;
  *record = {};
  record->id = kHilbertId<State>;
  record->len = n;
  record->hint = hint;
  MoxStatus status = moxsDFTInitAlloc_C_32fc(&record->complexPlan, n, moxFFTScaleInv, hint);
  if (!status) {
    status = moxsDFTInitAlloc_R_32f(&record->realPlan, n, moxFFTScaleInv, hint);
    // The complex plan already exists here, whereas a failure of the first init leaves no plan to
    // free.
    if (status) moxsDFTFree_C_32fc(record->complexPlan);
  }
  int complexWork = 0, realWork = 0;
  if (!status) {
    status = moxsDFTGetBufSize_C_32fc(record->complexPlan, &complexWork);
    if (!status) status = moxsDFTGetBufSize_R_32f(record->realPlan, &realWork);
    if (status) moxsDFTFree_C_32fc(record->complexPlan), moxsDFTFree_R_32f(record->realPlan);
  }
  if (status) {
    record->id = 0;
    moxFree(record);
    return status;
  }
  // The two transforms run one after the other, so a single buffer of the larger size serves both.
  record->workBytes = std::max(complexWork, realWork);
  *state = record;
  return moxStatusOk;
}

template <class State>
MoxStatus release(State* state) {
  if (!state) return moxStatusNullPointer;
  if (state->id != kHilbertId<State>) return moxStatusBadStateId;
  // The plans go before the record, which holds the only pointers to them.
  if (const MoxStatus status = moxsDFTFree_C_32fc(state->complexPlan)) return status;
  if (const MoxStatus status = moxsDFTFree_R_32f(state->realPlan)) return status;
  state->id = 0;
  moxFree(state);
  return moxStatusOk;
}

// Null pointers are ruled out before the id is read from the state.
template <class State>
MoxStatus check(const void* src, const void* dst, const State* state) {
  if (!src || !dst || !state) return moxStatusNullPointer;
  return state->id != kHilbertId<State> ? moxStatusBadStateId : moxStatusOk;
}

// The analytic signal of n >= 3 samples into dst, through the work buffer (or none).
MoxStatus analytic(const HilbertRecord& record, const Mox32f* src, Mox32fc* dst, Mox8u* work) {
  const int n = record.len;
  if (const MoxStatus status =
          moxsDFTFwd_RToCCS_32f(src, reinterpret_cast<Mox32f*>(dst), record.realPlan, work))
    return status;
  // Bins strictly between zero frequency and n / 2 are doubled, and as many negative ones are
  // cleared. For n = 8, bins 1 to 3 double, 0 and 4 stay, 5 to 7 become zero; for n = 7, 1 to 3
  // double and 4 to 6 become zero. With n >= 3 the count is at least 1.
  const int half = n / 2, doubled = (n + 1) / 2 - 1;
  moxsAdd_32fc_I(dst + 1, dst + 1, doubled);
  // The forward transform filled only bins 0 to n / 2 of dst, so the rest must be written before
  // the inverse reads all n.
  moxsZero_32fc(dst + half + 1, doubled);
  return moxsDFTInv_CToC_32fc(dst, dst, record.complexPlan, work);
}

// The block of a 16-bit call: the work buffer and `extra` bytes for its arrays, or null when it
// cannot be had or its size does not fit an int.
Mox8u* takeBlock(const HilbertRecord& record, int64_t extra) {
  // The sum is formed in 64 bits, as 12 * n alone can exceed an int.
  const int64_t bytes = int64_t{record.workBytes} + extra;
  return bytes <= INT_MAX ? moxsMalloc_8u(static_cast<int>(bytes)) : nullptr;
}

}  // namespace

MoxStatus MOX_CALL moxsHilbertInitAlloc_32f32fc(MoxsHilbertState_32f32fc** state, int len,
                                                MoxHint hint) {
  return initAlloc(state, len, hint);
}
MoxStatus MOX_CALL moxsHilbertInitAlloc_16s32fc(MoxsHilbertState_16s32fc** state, int len,
                                                MoxHint hint) {
  return initAlloc(state, len, hint);
}
MoxStatus MOX_CALL moxsHilbertInitAlloc_16s16sc(MoxsHilbertState_16s16sc** state, int len,
                                                MoxHint hint) {
  return initAlloc(state, len, hint);
}

MoxStatus MOX_CALL moxsHilbertFree_32f32fc(MoxsHilbertState_32f32fc* state) {
  return release(state);
}
MoxStatus MOX_CALL moxsHilbertFree_16s32fc(MoxsHilbertState_16s32fc* state) {
  return release(state);
}
MoxStatus MOX_CALL moxsHilbertFree_16s16sc(MoxsHilbertState_16s16sc* state) {
  return release(state);
}

MoxStatus MOX_CALL moxsHilbert_32f32fc(const Mox32f* src, Mox32fc* dst,
                                       const MoxsHilbertState_32f32fc* state) {
  if (const MoxStatus status = check(src, dst, state)) return status;
  const int n = state->len;
  // One or two samples have no bin between zero frequency and n / 2, so the signal is its own
  // analytic signal, with zero imaginary part.
  if (n <= 2) {
    for (int k = 0; k < n; ++k) dst[k] = {src[k], 0.0f};
    return moxStatusOk;
  }
  return analytic(*state, src, dst, nullptr);
}

MoxStatus MOX_CALL moxsHilbert_16s32fc(const Mox16s* src, Mox32fc* dst,
                                       const MoxsHilbertState_16s32fc* state) {
  if (const MoxStatus status = check(src, dst, state)) return status;
  const int n = state->len;
  if (n <= 2) {
    for (int k = 0; k < n; ++k) dst[k] = {static_cast<Mox32f>(src[k]), 0.0f};
    return moxStatusOk;
  }
  // Four bytes per converted sample, plus up to 15 lost to aligning the array behind the work
  // area.
  Mox8u* block = takeBlock(*state, 4 * int64_t{n} + 15);
  if (!block) return moxStatusAllocFailed;
  auto* samples = moxAlignPtr(reinterpret_cast<Mox32f*>(block + state->workBytes), 16);
  moxsConvert_16s32f(src, samples, n);
  const MoxStatus status = analytic(*state, samples, dst, block);
  moxFree(block);
  return status;
}

MoxStatus MOX_CALL moxsHilbert_16s16sc_Sfs(const Mox16s* src, Mox16sc* dst,
                                           const MoxsHilbertState_16s16sc* state, int scaleFactor) {
  if (const MoxStatus status = check(src, dst, state)) return status;
  const int n = state->len;
  if (n <= 2) {
    // x 2^-scaleFactor truncated toward zero, then saturated.
    for (int k = 0; k < n; ++k) {
      int64_t v = src[k];
      // Division truncates toward zero, where a right shift would round down: -3 with scaleFactor
      // 1 gives -1, not -2. From 31 on the quotient of a 16-bit value is zero anyway. Upscaling
      // stops at 2^32, which already saturates any nonzero sample and keeps the product within 64
      // bits; negating in 64 bits also covers INT_MIN.
      if (scaleFactor > 0)
        v = scaleFactor >= 31 ? 0 : v / (int64_t{1} << scaleFactor);
      else if (scaleFactor < 0)
        v *= int64_t{1} << std::min(-int64_t{scaleFactor}, int64_t{32});
      v = std::clamp<int64_t>(v, SHRT_MIN, SHRT_MAX);
      dst[k] = {static_cast<Mox16s>(v), 0};
    }
    return moxStatusOk;
  }
  // Per sample, 4 bytes of real input and 8 of complex result, plus 15 for each of the two
  // alignments. With workBytes = 100, n = 5 and a block on a 16-byte boundary, samples start at
  // 112 and spectrum at 144, ending at 184 of 190 bytes.
  Mox8u* block = takeBlock(*state, 12 * int64_t{n} + 30);
  if (!block) return moxStatusAllocFailed;
  auto* samples = moxAlignPtr(reinterpret_cast<Mox32f*>(block + state->workBytes), 16);
  auto* spectrum = moxAlignPtr(reinterpret_cast<Mox32fc*>(samples + n), 16);
  moxsConvert_16s32f(src, samples, n);
  const MoxStatus status = analytic(*state, samples, spectrum, block);
  // The complex result is converted as 2 * n consecutive reals, a count that fits an int because
  // takeBlock() has bounded 12 * n. After a failed transform dst is left unwritten.
  if (!status)
    moxsConvert_32f16s_Sfs(reinterpret_cast<const Mox32f*>(spectrum), &dst->re, 2 * n,
                           moxRoundNearestEven, scaleFactor);
  moxFree(block);
  return status;
}
