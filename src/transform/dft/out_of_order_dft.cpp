/*
 * Implements the public calls for out-of-order DFT plans: create, free, query the work buffer size
 * and transform, in both precisions. Each call forwards to a template that takes the scalar type T
 * from the state's normFactor, and T in turn selects the record type and the expected id. A state
 * must come from the InitAlloc call of its own precision, and the calls that receive one check it
 * for null and then for its id before using it.
 */
#include "frame/block.h"
#include "mox/dft.h"
#include "transform/dft/complex_plan.h"

struct MoxsDFTOutOrdState_C_32fc : mox::DftRecord<Mox32f> {};
struct MoxsDFTOutOrdState_C_64fc : mox::DftRecord<Mox64f> {};

using namespace mox;

namespace {

template <class State, class T = decltype(State::normFactor)>
MoxStatus initAlloc(State** state, int n, int flag, int hint) {
  // Stays unset until the allocation succeeds, so it is read only under a zero status.
  DftRecord<T>* plan;
  // A null state is handed on as a null pointer, and the assignment below depends on that giving a
  // nonzero status. After any nonzero status the caller's pointer keeps its old value.
  const MoxStatus status =
      allocateComplexPlan<T>(state ? &plan : nullptr, n, flag, hint, PlanKind::OutOfOrder);
  if (!status) *state = static_cast<State*>(plan);
  return status;
}

template <class State, class T = decltype(State::normFactor)>
MoxStatus release(State* state) {
  if (!state) return moxStatusNullPointer;
  // A state with the wrong id is neither changed nor freed.
  if (state->id != kOutOfOrderId<T>) return moxStatusBadStateId;
  state->id = 0;
  moxFree(state);
  return moxStatusOk;
}

template <class State, class T = decltype(State::normFactor)>
MoxStatus bufferSize(const State* state, int* size) {
  // Both pointers are tested before the id is read, and *size is written only on success.
  if (!size || !state) return moxStatusNullPointer;
  if (state->id != kOutOfOrderId<T>) return moxStatusBadStateId;
  *size = state->workBytes;
  return moxStatusOk;
}

// D is the one argument that callers spell out; the others follow from the pointers.
template <Direction D, class State, class E, class T = decltype(State::normFactor)>
MoxStatus transform(const E* src, E* dst, const State* state, Mox8u* buffer) {
  if (!state) return moxStatusNullPointer;
  if (state->id != kOutOfOrderId<T>) return moxStatusBadStateId;
  // Tested after the id, so a bad state is reported even when src or dst is null too. The buffer
  // is passed on untested.
  if (!src || !dst) return moxStatusNullPointer;
  // Hands the complex arrays over as pointers to their first real part, formed only once src and
  // dst are known to be non-null.
  return runComplexPlan<D, T>(*state, &src->re, &dst->re, buffer);
}

}  // namespace

MoxStatus MOX_CALL moxsDFTOutOrdInitAlloc_C_32fc(MoxsDFTOutOrdState_C_32fc** state, int len,
                                                 int flag, MoxHint hint) {
  return initAlloc(state, len, flag, hint);
}
MoxStatus MOX_CALL moxsDFTOutOrdInitAlloc_C_64fc(MoxsDFTOutOrdState_C_64fc** state, int len,
                                                 int flag, MoxHint hint) {
  return initAlloc(state, len, flag, hint);
}

MoxStatus MOX_CALL moxsDFTOutOrdFree_C_32fc(MoxsDFTOutOrdState_C_32fc* state) {
  return release(state);
}
MoxStatus MOX_CALL moxsDFTOutOrdFree_C_64fc(MoxsDFTOutOrdState_C_64fc* state) {
  return release(state);
}

MoxStatus MOX_CALL moxsDFTOutOrdGetBufSize_C_32fc(const MoxsDFTOutOrdState_C_32fc* state,
                                                  int* size) {
  return bufferSize(state, size);
}
MoxStatus MOX_CALL moxsDFTOutOrdGetBufSize_C_64fc(const MoxsDFTOutOrdState_C_64fc* state,
                                                  int* size) {
  return bufferSize(state, size);
}

MoxStatus MOX_CALL moxsDFTOutOrdFwd_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                              const MoxsDFTOutOrdState_C_32fc* state,
                                              Mox8u* buffer) {
  return transform<Direction::Fwd>(src, dst, state, buffer);
}
// Takes the same state as the forward call, so one plan serves both directions.
MoxStatus MOX_CALL moxsDFTOutOrdInv_CToC_32fc(const Mox32fc* src, Mox32fc* dst,
                                              const MoxsDFTOutOrdState_C_32fc* state,
                                              Mox8u* buffer) {
  return transform<Direction::Inv>(src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsDFTOutOrdFwd_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                              const MoxsDFTOutOrdState_C_64fc* state,
                                              Mox8u* buffer) {
  return transform<Direction::Fwd>(src, dst, state, buffer);
}
MoxStatus MOX_CALL moxsDFTOutOrdInv_CToC_64fc(const Mox64fc* src, Mox64fc* dst,
                                              const MoxsDFTOutOrdState_C_64fc* state,
                                              Mox8u* buffer) {
  return transform<Direction::Inv>(src, dst, state, buffer);
}
