// The 32f and 64f DCT records and transforms: one template over the element type and the
// direction, on the paths of the plan.
#include <cstring>

#include "frame/block.h"
#include "frame/layout.h"
#include "mox/basics.h"
#include "mox/dct.h"
#include "mox/memory.h"
#include "transform/dct/dct_chirp_path.h"
#include "transform/dct/dct_codelets.h"
#include "transform/dct/dct_direct.h"
#include "transform/dct/dct_fft_path.h"
#include "transform/dct/dct_plan.h"

using namespace mox;

namespace {

template <class T>
using Pair = typename ChirpOps<T>::C;

// Within 68 bytes (32f) or 80 (64f), whatever the size of a pointer; the tables begin 128 bytes
// past its start.
template <class T>
struct DctRecord {
  // id names the direction and element type and stays 0 until the record is complete. bufSize is
  // the work size without alignment allowance, and allocated is 1 only when initAllocDct obtained
  // the memory.
  int32_t id, len, hint, bufSize, allocated;
  T norm0, normK;
  // path holds a DctPath as an integer. The other three are set on the chirp-z path alone and stay
  // 0 elsewhere.
  int32_t path, points, fftLen, fftOrder;
  Offset<T> table;  // cosines, or the twiddles of the FFT path
  Offset<Pair<T>> chirp, spectrum, split, twiddle;
  Offset<Mox8u> fft;
};
// For 32f, eleven 4-byte fields take 44 bytes and six 4-byte offsets 24, which makes 68. For 64f,
// aligning the norms to 8 bytes pads the first five fields to 24, and 24 + 16 + 16 + 24 = 80. Both
// end before byte 128, where the tables begin, so filling the tables cannot overwrite the record.
static_assert(sizeof(DctRecord<Mox32f>) <= 68 && sizeof(DctRecord<Mox64f>) <= 80);

// Gives 21 and 22 for 32f forward and inverse, 23 and 24 for 64f. The tables depend on both
// properties (the inverse FFT twiddles are halved, for instance), so a record must not serve
// another variant.
template <DctDirection D, class T>
constexpr int32_t kDctId = (sizeof(T) == 4 ? 21 : 23) + (D == DctDirection::Inv);

// Gathers the chirp-z fields of a finished record into the form that the transforms take. The
// braces fill members by position, so this order must follow the declaration of DctChirp.
template <class T>
DctChirp<T> chirpOf(const DctRecord<T>& record) {
  return {record.chirp,
          record.spectrum,
          record.split,
          record.twiddle,
          reinterpret_cast<typename ChirpOps<T>::State*>(record.fft.get()),
          record.points,
          record.fftLen,
          record.fftOrder};
}

// Builds a record inside the caller's memory, at the first aligned address. On failure *state is
// left unwritten, and once the record has been zeroed its id stays 0, so dctRecord refuses it.
template <DctDirection D, class T>
MoxStatus initDct(DctRecord<T>** state, int len, MoxHint hint, Mox8u* memory, Mox8u* initBuffer) {
  // The length is tested before the pointers: a length of 0 with a null state reports the bad
  // length.
  if (len < 1) return moxStatusBadLength;
  if (!state || !memory) return moxStatusNullPointer;
  auto* record = reinterpret_cast<DctRecord<T>*>(moxAlignPtr(memory, kBlockAlignment));
  // Zeroing supplies the defaults that later steps rely on: id 0, allocated 0, and no norms or
  // tables for the codelet path.
  moxsZero_8u(reinterpret_cast<Mox8u*>(record), int(sizeof(DctRecord<T>)));
  record->len = len;
  record->hint = hint;
  // The Init limit accepts longer chirp-z lengths than the size functions do: up to 0x3FFFFFF
  // instead of 0x1FFFFFF for 32f. The hint has no part in choosing the path.
  const DctPlan plan = planDct<T>(len, DctLimit::Init);
  if (plan.status) return plan.status;
  record->path = int32_t(plan.path);
  // Both positions count from the aligned record, not from memory. For 32f and N = 16 the twiddles
  // lie at byte 128 and, being 16 floats, end at 192, where the FFT memory begins.
  Mox8u* tables = reinterpret_cast<Mox8u*>(record) + plan.tablesAt;
  Mox8u* fftMemory = reinterpret_cast<Mox8u*>(record) + plan.fftAt;
  if (plan.path != DctPath::Codelet) {
    const DctNorms<T> norms = dctNorms<T>(len);
    record->norm0 = norms.norm0;
    record->normK = norms.normK;
  }
  if (plan.path == DctPath::Fft) {
    T* twiddle = reinterpret_cast<T*>(tables);
    dctTwiddleTable<D>(twiddle, len);
    record->table = twiddle;
    typename RealFft<T>::State* fft = nullptr;
    MoxStatus status;
    // The FFT runs unscaled because the twiddles already carry the orthonormal factors.
    if constexpr (sizeof(T) == 4)
      status = moxsFFTInit_R_32f(&fft, int(plan.fftOrder), moxFFTScaleNone, moxHintNone, fftMemory,
                                 initBuffer);
    else
      status = moxsFFTInit_R_64f(&fft, int(plan.fftOrder), moxFFTScaleNone, moxHintNone, fftMemory,
                                 initBuffer);
    if (status) return status;
    // The address reported by the FFT initialiser is kept, not fftMemory, since that is the state
    // its transforms take.
    record->fft = reinterpret_cast<Mox8u*>(fft);
  } else if (plan.path == DctPath::Direct) {
    T* cosines = reinterpret_cast<T*>(tables);
    dctCosTable(cosines, len);
    record->table = cosines;
  } else if (plan.path == DctPath::ChirpZ) {
    // The four tables lie end to end in the order that planDct sized them: L, M, L and L complex
    // values. For 32f and N = 36, L is 18 and M is 64, so they start at bytes 128, 272, 784 and
    // 928 and end at 1072, which is plan.fftAt.
    DctChirp<T> chirp{};
    chirp.chirp = reinterpret_cast<Pair<T>*>(tables);
    chirp.spectrum = chirp.chirp + plan.chirpPoints;
    chirp.split = chirp.spectrum + plan.fftLen;
    chirp.twiddle = chirp.split + plan.chirpPoints;
    if (const MoxStatus status = buildDctChirp<D>(chirp, len, fftMemory, initBuffer)) return status;
    // Copied only after buildDctChirp succeeds, because the FFT state and the three sizes are read
    // back from what it filled in.
    record->chirp = chirp.chirp;
    record->spectrum = chirp.spectrum;
    record->split = chirp.split;
    record->twiddle = chirp.twiddle;
    record->fft = reinterpret_cast<Mox8u*>(chirp.fft);
    record->points = chirp.points;
    record->fftLen = chirp.fftLen;
    record->fftOrder = chirp.fftOrder;
  }
  record->bufSize = int32_t(plan.transformBytes);
  // The id is written last, so a record carries a valid one only when everything before it has
  // succeeded.
  record->id = kDctId<D, T>;
  *state = record;
  return moxStatusOk;
}

// Sizes both blocks from the plan, then lets initDct build in them. The initialisation buffer
// lives only for this call, so nothing in the finished record may point into it.
template <DctDirection D, class T>
MoxStatus initAllocDct(DctRecord<T>** state, int len, MoxHint hint) {
  if (!state) return moxStatusNullPointer;
  if (len < 1) return moxStatusBadLength;
  // The Sizes limit applies here, so this refuses some chirp-z lengths that initDct would accept
  // in the caller's own memory.
  const DctPlan plan = planDct<T>(len, DctLimit::Sizes);
  if (plan.status) return plan.status;
  Block<> memory(plan.recordBytes);
  if (!memory) return moxStatusAllocFailed;
  Block<> initBuffer(plan.initBytes);
  // Direct and codelet plans need no initialisation bytes, so an empty block counts as a failure
  // only when some were asked for.
  if (plan.initBytes > 0 && !initBuffer) return moxStatusAllocFailed;
  DctRecord<T>* record = nullptr;
  if (const MoxStatus status = initDct<D>(&record, len, hint, memory.data(), initBuffer.data()))
    return status;
  // The allocator aligns to 64 bytes, so the record begins the block.
  record->allocated = 1;
  // From here the record owns its memory, and freeDct gives it back. Releasing earlier would leak
  // the block if initDct failed.
  memory.release();
  *state = record;
  return moxStatusOk;
}

// Returns the record if its id matches this direction and type, otherwise null. It reads the id
// through the pointer, so callers must rule out null first.
template <DctDirection D, class T>
DctRecord<T>* dctRecord(const void* state) {
  auto* record = static_cast<DctRecord<T>*>(const_cast<void*>(state));
  return record->id == kDctId<D, T> ? record : nullptr;
}

template <DctDirection D, class T>
MoxStatus freeDct(void* state) {
  if (!state) return moxStatusNullPointer;
  DctRecord<T>* record = dctRecord<D, T>(state);
  if (!record) return moxStatusBadStateId;
  // Clearing the id makes a record in the caller's memory unusable for later calls; that memory
  // itself stays with the caller.
  record->id = 0;
  if (record->allocated) moxsFree(record);
  return moxStatusOk;
}

// Reports 0 for the codelet lengths 1, 2, 4 and 8, and otherwise adds 64 bytes for alignment. A
// 32f direct transform of 6 points stores 24 and reports 88.
template <DctDirection D, class T>
MoxStatus bufSizeOfDct(const void* state, int* size) {
  if (!state || !size) return moxStatusNullPointer;
  const DctRecord<T>* record = dctRecord<D, T>(state);
  if (!record) return moxStatusBadStateId;
  *size = record->bufSize > 0 ? record->bufSize + int(kDctRounding) : 0;
  return moxStatusOk;
}

// Checks the state, then dispatches on the stored path. src may equal dst: the FFT and direct
// paths read all their input into the work memory before they write any output.
template <DctDirection D, class T>
MoxStatus dct(const T* src, T* dst, const void* state, Mox8u* buffer) {
  if (!state || !src || !dst) return moxStatusNullPointer;
  const DctRecord<T>* record = dctRecord<D, T>(state);
  if (!record) return moxStatusBadStateId;
  const int n = record->len;
  const auto path = DctPath(record->path);
  // Codelets leave before the work buffer is set up, so buffer is irrelevant for them.
  if (path == DctPath::Codelet) {
    dctCodelet<D>(src, dst, n);
    return moxStatusOk;
  }
  // A null buffer is not refused above; it goes to WorkBuffer, and only a failure there ends the
  // call.
  const WorkBuffer work(buffer, record->bufSize);
  if (!work) return moxStatusAllocFailed;
  T* w = work.data<T>();
  const DctNorms<T> norms{record->norm0, record->normK};
  if (path == DctPath::Fft) {
    const auto* fft = reinterpret_cast<const typename RealFft<T>::State*>(record->fft.get());
    // Both calls compile for either direction, as they share their parameter types. The twiddles
    // must come from an initialiser of the same direction, which the id check has ensured.
    return D == DctDirection::Fwd ? dctFwdFft<T>(src, dst, n, record->table, fft, w)
                                  : dctInvFft<T>(src, dst, n, record->table, fft, w);
  }
  if (path == DctPath::ChirpZ) {
    const DctChirp<T> chirp = chirpOf(*record);
    return D == DctDirection::Fwd ? dctFwdChirp<T>(src, dst, n, chirp, w)
                                  : dctInvChirp<T>(src, dst, n, chirp, w);
  }
  // Only the direct path is left. It takes the norms separately because its cosine table is
  // unscaled.
  if constexpr (D == DctDirection::Fwd)
    dctFwdDirect<T>(src, dst, n, record->table, w, norms);
  else
    dctInvDirect<T>(src, dst, n, record->table, w, norms);
  return moxStatusOk;
}

constexpr auto kFwd = DctDirection::Fwd;
constexpr auto kInv = DctDirection::Inv;

// Views the address of a public state pointer as that of a record pointer. A null address passes
// through and is caught by the initialisers.
template <class T, class State>
DctRecord<T>** recordSlot(State** state) {
  return reinterpret_cast<DctRecord<T>**>(state);
}

}  // namespace

// pSpec must stay alive as long as the state, which lies inside it; pSpecBuf is needed only during
// this call.
MoxStatus MOX_CALL moxsDCTFwdInit_32f(MoxsDCTFwdState_32f** ppState, int len, MoxHint hint,
                                      Mox8u* pSpec, Mox8u* pSpecBuf) {
  return initDct<kFwd>(recordSlot<Mox32f>(ppState), len, hint, pSpec, pSpecBuf);
}
MoxStatus MOX_CALL moxsDCTFwdInitAlloc_32f(MoxsDCTFwdState_32f** ppState, int len, MoxHint hint) {
  return initAllocDct<kFwd>(recordSlot<Mox32f>(ppState), len, hint);
}
MoxStatus MOX_CALL moxsDCTFwdFree_32f(MoxsDCTFwdState_32f* pState) {
  return freeDct<kFwd, Mox32f>(pState);
}
MoxStatus MOX_CALL moxsDCTFwdGetBufSize_32f(const MoxsDCTFwdState_32f* pState, int* pBufSize) {
  return bufSizeOfDct<kFwd, Mox32f>(pState, pBufSize);
}
MoxStatus MOX_CALL moxsDCTFwd_32f(const Mox32f* pSrc, Mox32f* pDst,
                                  const MoxsDCTFwdState_32f* pState, Mox8u* pBuffer) {
  return dct<kFwd>(pSrc, pDst, pState, pBuffer);
}
// In place: the same array serves as source and destination.
MoxStatus MOX_CALL moxsDCTFwd_32f_I(Mox32f* pSrcDst, const MoxsDCTFwdState_32f* pState,
                                    Mox8u* pBuffer) {
  return dct<kFwd>(pSrcDst, pSrcDst, pState, pBuffer);
}
MoxStatus MOX_CALL moxsDCTInvInit_32f(MoxsDCTInvState_32f** ppState, int len, MoxHint hint,
                                      Mox8u* pSpec, Mox8u* pSpecBuf) {
  return initDct<kInv>(recordSlot<Mox32f>(ppState), len, hint, pSpec, pSpecBuf);
}
MoxStatus MOX_CALL moxsDCTInvInitAlloc_32f(MoxsDCTInvState_32f** ppState, int len, MoxHint hint) {
  return initAllocDct<kInv>(recordSlot<Mox32f>(ppState), len, hint);
}
MoxStatus MOX_CALL moxsDCTInvFree_32f(MoxsDCTInvState_32f* pState) {
  return freeDct<kInv, Mox32f>(pState);
}
MoxStatus MOX_CALL moxsDCTInvGetBufSize_32f(const MoxsDCTInvState_32f* pState, int* pBufSize) {
  return bufSizeOfDct<kInv, Mox32f>(pState, pBufSize);
}
// Both directions are orthonormal, so this undoes the forward transform up to rounding, with no
// further factor.
MoxStatus MOX_CALL moxsDCTInv_32f(const Mox32f* pSrc, Mox32f* pDst,
                                  const MoxsDCTInvState_32f* pState, Mox8u* pBuffer) {
  return dct<kInv>(pSrc, pDst, pState, pBuffer);
}
MoxStatus MOX_CALL moxsDCTInv_32f_I(Mox32f* pSrcDst, const MoxsDCTInvState_32f* pState,
                                    Mox8u* pBuffer) {
  return dct<kInv>(pSrcDst, pSrcDst, pState, pBuffer);
}
// The 64f entry points differ only in the element type, which selects other ids, length limits and
// FFT functions.
MoxStatus MOX_CALL moxsDCTFwdInit_64f(MoxsDCTFwdState_64f** ppState, int len, MoxHint hint,
                                      Mox8u* pSpec, Mox8u* pSpecBuf) {
  return initDct<kFwd>(recordSlot<Mox64f>(ppState), len, hint, pSpec, pSpecBuf);
}
MoxStatus MOX_CALL moxsDCTFwdInitAlloc_64f(MoxsDCTFwdState_64f** ppState, int len, MoxHint hint) {
  return initAllocDct<kFwd>(recordSlot<Mox64f>(ppState), len, hint);
}
MoxStatus MOX_CALL moxsDCTFwdFree_64f(MoxsDCTFwdState_64f* pState) {
  return freeDct<kFwd, Mox64f>(pState);
}
MoxStatus MOX_CALL moxsDCTFwdGetBufSize_64f(const MoxsDCTFwdState_64f* pState, int* pBufSize) {
  return bufSizeOfDct<kFwd, Mox64f>(pState, pBufSize);
}
MoxStatus MOX_CALL moxsDCTFwd_64f(const Mox64f* pSrc, Mox64f* pDst,
                                  const MoxsDCTFwdState_64f* pState, Mox8u* pBuffer) {
  return dct<kFwd>(pSrc, pDst, pState, pBuffer);
}
MoxStatus MOX_CALL moxsDCTFwd_64f_I(Mox64f* pSrcDst, const MoxsDCTFwdState_64f* pState,
                                    Mox8u* pBuffer) {
  return dct<kFwd>(pSrcDst, pSrcDst, pState, pBuffer);
}
MoxStatus MOX_CALL moxsDCTInvInit_64f(MoxsDCTInvState_64f** ppState, int len, MoxHint hint,
                                      Mox8u* pSpec, Mox8u* pSpecBuf) {
  return initDct<kInv>(recordSlot<Mox64f>(ppState), len, hint, pSpec, pSpecBuf);
}
MoxStatus MOX_CALL moxsDCTInvInitAlloc_64f(MoxsDCTInvState_64f** ppState, int len, MoxHint hint) {
  return initAllocDct<kInv>(recordSlot<Mox64f>(ppState), len, hint);
}
MoxStatus MOX_CALL moxsDCTInvFree_64f(MoxsDCTInvState_64f* pState) {
  return freeDct<kInv, Mox64f>(pState);
}
MoxStatus MOX_CALL moxsDCTInvGetBufSize_64f(const MoxsDCTInvState_64f* pState, int* pBufSize) {
  return bufSizeOfDct<kInv, Mox64f>(pState, pBufSize);
}
MoxStatus MOX_CALL moxsDCTInv_64f(const Mox64f* pSrc, Mox64f* pDst,
                                  const MoxsDCTInvState_64f* pState, Mox8u* pBuffer) {
  return dct<kInv>(pSrc, pDst, pState, pBuffer);
}
MoxStatus MOX_CALL moxsDCTInv_64f_I(Mox64f* pSrcDst, const MoxsDCTInvState_64f* pState,
                                    Mox8u* pBuffer) {
  return dct<kInv>(pSrcDst, pSrcDst, pState, pBuffer);
}
