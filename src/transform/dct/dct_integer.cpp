// The DCT of scaled 16s data: widened, transformed by an embedded 32f record in the work memory,
// and narrowed with the scale factor.
#include <algorithm>

#include "frame/block.h"
#include "frame/layout.h"
#include "mox/basics.h"
#include "mox/convert.h"
#include "mox/dct.h"
#include "mox/memory.h"
#include "transform/dct/dct_plan.h"

using namespace mox;

namespace {

// bufSize covers the widened samples and the inner transform's buffer. With N = 1 both it and
// inner stay 0.
struct Dct16sRecord {
  int32_t id, len, hint, bufSize, allocated;
  Offset<Mox8u> inner;  // the 32f record of the same direction, from N = 2
};
// The embedded record is built from this many bytes past the start.
constexpr int kInnerAt = 24;
// Five 4-byte fields and the offset fill the 24 bytes exactly. A larger record would run into the
// memory handed to the inner initialiser, which aligns upward from there: with 64-byte alignment
// the inner record starts at byte 64.
static_assert(sizeof(Dct16sRecord) <= kInnerAt);

// The 32f functions of one direction.
template <DctDirection D>
struct Inner;
template <>
struct Inner<DctDirection::Fwd> {
  using State = MoxsDCTFwdState_32f;
  // 19 and 20 lie outside the ids 21 to 24 of the 32f and 64f records, so neither family accepts
  // the other's states.
  static constexpr int32_t kId = 19;
  static constexpr auto init = moxsDCTFwdInit_32f;
  static constexpr auto bufSize = moxsDCTFwdGetBufSize_32f;
  static constexpr auto transform = moxsDCTFwd_32f;
};
template <>
struct Inner<DctDirection::Inv> {
  using State = MoxsDCTInvState_32f;
  static constexpr int32_t kId = 20;
  static constexpr auto init = moxsDCTInvInit_32f;
  static constexpr auto bufSize = moxsDCTInvGetBufSize_32f;
  static constexpr auto transform = moxsDCTInv_32f;
};

// sample * 2^-scaleFactor, ties toward plus infinity, saturated; a count above 31 acts as 31.
Mox16s scaledUpward(Mox16s sample, int scaleFactor) {
  // The 64-bit value leaves room for both the rounding term and the largest left scaling, 32768 *
  // 2^32 = 2^47.
  int64_t value = sample;
  if (scaleFactor > 0) {
    const int count = std::min(scaleFactor, 31);
    // Adding half and shifting rounds down from there: with a factor of 1, 5 gives 6 >> 1 = 3 and
    // -5 gives -4 >> 1 = -2.
    value = (value + (int64_t{1} << (count - 1))) >> count;
  } else {
    // The factor is limited before it is negated, since negating the smallest int would overflow.
    // The limit changes no result: from 2^15 on, every nonzero sample already saturates. As an
    // example, 300 with a factor of -7 becomes 38400 and is clamped to 32767.
    value *= int64_t{1} << std::min(-std::max(scaleFactor, -32), 32);
  }
  return Mox16s(std::clamp<int64_t>(value, -32768, 32767));
}

// Builds the outer record, then a complete 32f record of the same direction behind it. A failure
// leaves *state unwritten and the id at 0.
template <DctDirection D>
MoxStatus initDct16s(Dct16sRecord** state, int len, MoxHint hint, Mox8u* memory,
                     Mox8u* initBuffer) {
  if (!state) return moxStatusNullPointer;
  if (len < 1) return moxStatusBadLength;
  if (!memory) return moxStatusNullPointer;
  auto* record = reinterpret_cast<Dct16sRecord*>(moxAlignPtr(memory, kBlockAlignment));
  moxsZero_8u(reinterpret_cast<Mox8u*>(record), int(sizeof(Dct16sRecord)));
  record->len = len;
  record->hint = hint;
  // One point needs no inner transform, because the orthonormal DCT of a single sample is that
  // sample.
  if (len > 1) {
    typename Inner<D>::State* inner = nullptr;
    // The inner record always gets moxHintFast; the caller's hint is only stored in the outer one.
    if (const MoxStatus status = Inner<D>::init(
            &inner, len, moxHintFast, reinterpret_cast<Mox8u*>(record) + kInnerAt, initBuffer))
      return status;
    int innerBytes = 0;
    Inner<D>::bufSize(inner, &innerBytes);
    record->inner = reinterpret_cast<Mox8u*>(inner);
    // innerBytes already includes the inner alignment allowance, or is 0 for a codelet length. For
    // N = 6 this is 88 + 24 = 112, and for N = 4 it is 0 + 16 = 16.
    record->bufSize = innerBytes + 4 * len;
  }
  record->id = Inner<D>::kId;
  *state = record;
  return moxStatusOk;
}

// Allocates by the plan and builds with initDct16s. One block holds both records, so there is a
// single pointer to free.
template <DctDirection D>
MoxStatus initAllocDct16s(Dct16sRecord** state, int len, MoxHint hint) {
  if (!state) return moxStatusNullPointer;
  if (len < 1) return moxStatusBadLength;
  const DctPlan plan = planDct16s(len, DctLimit::Sizes);
  if (plan.status) return plan.status;
  Block<> memory(plan.recordBytes);
  if (!memory) return moxStatusAllocFailed;
  Block<> initBuffer(plan.initBytes);
  // With N = 1 or a codelet or direct inner path no initialisation bytes are needed, and an empty
  // block is then no failure.
  if (plan.initBytes > 0 && !initBuffer) return moxStatusAllocFailed;
  Dct16sRecord* record = nullptr;
  if (const MoxStatus status = initDct16s<D>(&record, len, hint, memory.data(), initBuffer.data()))
    return status;
  // The allocator aligns to 64 bytes, so the record begins the block.
  record->allocated = 1;
  // Ownership passes to the record only once it is complete; freeDct16s returns it.
  memory.release();
  *state = record;
  return moxStatusOk;
}

// The pointer must not be null, since the id is read through it. A state of the other direction
// yields null.
template <DctDirection D>
Dct16sRecord* dct16sRecord(const void* state) {
  auto* record = static_cast<Dct16sRecord*>(const_cast<void*>(state));
  return record->id == Inner<D>::kId ? record : nullptr;
}

template <DctDirection D>
MoxStatus freeDct16s(void* state) {
  if (!state) return moxStatusNullPointer;
  Dct16sRecord* record = dct16sRecord<D>(state);
  if (!record) return moxStatusBadStateId;
  record->id = 0;
  // This releases the inner record too. Its own allocated flag is 0, as it was built in place, so
  // it must not be freed separately.
  if (record->allocated) moxsFree(record);
  return moxStatusOk;
}

// Adds the outer alignment allowance to the stored size: 112 becomes 176 for N = 6, while N = 1
// reports 0.
template <DctDirection D>
MoxStatus bufSizeOfDct16s(const void* state, int* size) {
  if (!state || !size) return moxStatusNullPointer;
  const Dct16sRecord* record = dct16sRecord<D>(state);
  if (!record) return moxStatusBadStateId;
  *size = record->bufSize > 0 ? record->bufSize + int(kDctRounding) : 0;
  return moxStatusOk;
}

// Widens to float, transforms in the work memory and narrows into dst. All of src is read before
// dst is written, so the two may be the same array, and a failed inner transform leaves dst
// untouched.
template <DctDirection D>
MoxStatus dct16s(const Mox16s* src, Mox16s* dst, const void* state, int scaleFactor,
                 Mox8u* buffer) {
  if (!state) return moxStatusNullPointer;
  // The state is judged before the data pointers, so a wrong id is reported even when src is null.
  const Dct16sRecord* record = dct16sRecord<D>(state);
  if (!record) return moxStatusBadStateId;
  if (!src || !dst) return moxStatusNullPointer;
  const int n = record->len;
  if (n == 1) {
    // Ties round upward here but to even for longer lengths: 2.5 becomes 3 at N = 1 and 2
    // elsewhere.
    dst[0] = scaledUpward(src[0], scaleFactor);
    return moxStatusOk;
  }
  const WorkBuffer work(buffer, record->bufSize);
  if (!work) return moxStatusAllocFailed;
  Mox32f* values = work.data<Mox32f>();
  moxsConvert_16s32f(src, values, n);
  const auto* inner = reinterpret_cast<const typename Inner<D>::State*>(record->inner.get());
  // The first N floats are transformed in place and the inner buffer follows them. For N = 6 that
  // leaves 88 of the 112 bytes, just what the inner record asked for; a codelet length leaves none
  // and uses none.
  if (const MoxStatus status =
          Inner<D>::transform(values, values, inner, reinterpret_cast<Mox8u*>(values + n)))
    return status;
  // Scaling happens only now, so the transform itself works on unscaled values in full float
  // precision.
  moxsConvert_32f16s_Sfs(values, dst, n, moxRoundNearestEven, scaleFactor);
  return moxStatusOk;
}

template <class State>
Dct16sRecord** recordSlot(State** state) {
  return reinterpret_cast<Dct16sRecord**>(state);
}

constexpr auto kFwd = DctDirection::Fwd;
constexpr auto kInv = DctDirection::Inv;

}  // namespace

// The state lies inside pSpec, which must outlive it.
MoxStatus MOX_CALL moxsDCTFwdInit_16s(MoxsDCTFwdState_16s** ppState, int len, MoxHint hint,
                                      Mox8u* pSpec, Mox8u* pSpecBuf) {
  return initDct16s<kFwd>(recordSlot(ppState), len, hint, pSpec, pSpecBuf);
}
MoxStatus MOX_CALL moxsDCTFwdInitAlloc_16s(MoxsDCTFwdState_16s** ppState, int len, MoxHint hint) {
  return initAllocDct16s<kFwd>(recordSlot(ppState), len, hint);
}
MoxStatus MOX_CALL moxsDCTFwdFree_16s(MoxsDCTFwdState_16s* pState) {
  return freeDct16s<kFwd>(pState);
}
MoxStatus MOX_CALL moxsDCTFwdGetBufSize_16s(const MoxsDCTFwdState_16s* pState, int* pBufSize) {
  return bufSizeOfDct16s<kFwd>(pState, pBufSize);
}
MoxStatus MOX_CALL moxsDCTFwd_16s_Sfs(const Mox16s* pSrc, Mox16s* pDst,
                                      const MoxsDCTFwdState_16s* pState, int scaleFactor,
                                      Mox8u* pBuffer) {
  return dct16s<kFwd>(pSrc, pDst, pState, scaleFactor, pBuffer);
}
// Source and destination are one array, which dct16s allows.
MoxStatus MOX_CALL moxsDCTFwd_16s_ISfs(Mox16s* pSrcDst, const MoxsDCTFwdState_16s* pState,
                                       int scaleFactor, Mox8u* pBuffer) {
  return dct16s<kFwd>(pSrcDst, pSrcDst, pState, scaleFactor, pBuffer);
}

MoxStatus MOX_CALL moxsDCTInvInit_16s(MoxsDCTInvState_16s** ppState, int len, MoxHint hint,
                                      Mox8u* pSpec, Mox8u* pSpecBuf) {
  return initDct16s<kInv>(recordSlot(ppState), len, hint, pSpec, pSpecBuf);
}
MoxStatus MOX_CALL moxsDCTInvInitAlloc_16s(MoxsDCTInvState_16s** ppState, int len, MoxHint hint) {
  return initAllocDct16s<kInv>(recordSlot(ppState), len, hint);
}
MoxStatus MOX_CALL moxsDCTInvFree_16s(MoxsDCTInvState_16s* pState) {
  return freeDct16s<kInv>(pState);
}
MoxStatus MOX_CALL moxsDCTInvGetBufSize_16s(const MoxsDCTInvState_16s* pState, int* pBufSize) {
  return bufSizeOfDct16s<kInv>(pState, pBufSize);
}
// A forward result that was scaled by 2^-s needs the factor -s here to return to the original
// range, up to rounding and saturation.
MoxStatus MOX_CALL moxsDCTInv_16s_Sfs(const Mox16s* pSrc, Mox16s* pDst,
                                      const MoxsDCTInvState_16s* pState, int scaleFactor,
                                      Mox8u* pBuffer) {
  return dct16s<kInv>(pSrc, pDst, pState, scaleFactor, pBuffer);
}
MoxStatus MOX_CALL moxsDCTInv_16s_ISfs(Mox16s* pSrcDst, const MoxsDCTInvState_16s* pState,
                                       int scaleFactor, Mox8u* pBuffer) {
  return dct16s<kInv>(pSrcDst, pSrcDst, pState, scaleFactor, pBuffer);
}
