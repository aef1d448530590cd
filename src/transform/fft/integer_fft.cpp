// The FFT of 32-bit integer data, and of 16-bit signals with a 32-bit spectrum: one wrapper that
// converts into the work buffer, runs the floating-point transform of an inner record there in
// place and converts back, ties to even, with the caller's scale factor.
#include <cstring>

#include "frame/block.h"
#include "frame/core.h"
#include "frame/layout.h"
#include "mox/convert.h"
#include "mox/fft.h"

namespace {

// The common start of all four integer records. The functions below work on this base, so one
// implementation serves every handle type. Its size and layout must not depend on the pointer
// width, which is why the inner record is held as an offset.
struct IntegerHeader {
  Mox32s id;
  Mox32s order;
  Mox32s hint;
  Mox32s workSize;
  Mox32s allocated;
  mox::Offset<Mox8u> inner;
};
// The inner record is built from this distance on. Float records start at a multiple of 64, so
// with the header at such a multiple, the inner one begins at byte 64.
constexpr int kHeaderBytes = 24;
static_assert(sizeof(IntegerHeader) <= kHeaderBytes);

}  // namespace

// Separate types let the compiler reject a handle of the wrong kind, while each still converts to
// the shared header. They must stay empty: the assertion above measures only the base, and the
// header's 24 bytes are already full.
struct MoxsFFTState_C_32sc : IntegerHeader {};
struct MoxsFFTState_C_32s : IntegerHeader {};
struct MoxsFFTState_R_32s : IntegerHeader {};
struct MoxsFFTState_R_16s32s : IntegerHeader {};

using namespace mox;

namespace {

// What sets the four records apart: the inner record and the bytes that the data take in the
// work buffer in front of the inner record's buffer.
template <class Inner>
struct IntegerKind {
  // Differs for each kind and is compared on every use, so a handle cast to another type is turned
  // away.
  Mox32s id;
  // The inner type's own top order, which is itself refused here: the largest usable orders are
  // 26, 26, 27 and 28.
  int innerMaxOrder;
  MoxStatus(MOX_CALL* getSize)(int, int, MoxHint, int*, int*, int*);
  MoxStatus(MOX_CALL* init)(Inner**, int, int, MoxHint, Mox8u*, Mox8u*);
  MoxStatus(MOX_CALL* getBufSize)(const Inner*, int*);
  // Both parts together must hold the widest layout that the kind's transforms put into the work
  // buffer. Records carry a single work size for all directions and formats.
  int64_t dataBytesPerPoint, dataBytesExtra;
};

// 16 bytes per point are one complex value of two doubles. The next kind has the same 16 as two
// separate arrays of doubles.
const IntegerKind<MoxsFFTState_C_64fc> kComplexInterleaved = {
    0x434D414C, 27, moxsFFTGetSize_C_64fc, moxsFFTInit_C_64fc, moxsFFTGetBufSize_C_64fc, 16, 0};
const IntegerKind<MoxsFFTState_C_64f> kComplexSplit = {
    0x434D414D, 27, moxsFFTGetSize_C_64f, moxsFFTInit_C_64f, moxsFFTGetBufSize_C_64f, 16, 0};
// The 16 extra bytes make room for the two more doubles of a CCS spectrum: order 3 takes 8 * 8 +
// 16 = 80 bytes for 10 values.
const IntegerKind<MoxsFFTState_R_64f> kReal = {
    0x434D414E, 28, moxsFFTGetSize_R_64f, moxsFFTInit_R_64f, moxsFFTGetBufSize_R_64f, 8, 16};
// The 16-bit kind computes in single precision, so its data take 4 bytes per point and the CCS
// tail 8.
const IntegerKind<MoxsFFTState_R_32f> kMixed = {
    0x434D414F, 29, moxsFFTGetSize_R_32f, moxsFFTInit_R_32f, moxsFFTGetBufSize_R_32f, 4, 8};

// The work bytes of the top order of each inner type pass 2^31 - 1, so that order is refused
// where the inner type's maximum is checked.
template <class Inner>
MoxStatus innerSizes(const IntegerKind<Inner>& kind, int order, int flag, int* spec, int* init,
                     int* buf) {
  // The inner query goes first, so its own errors, such as a bad flag, win over the refusal of the
  // top order.
  const MoxStatus status = kind.getSize(order, flag, moxHintNone, spec, init, buf);
  if (status) return status;
  // With 16 bytes per point, order 27 would need 2^31 bytes for the data alone; order 26 needs
  // 2^30 and still fits an int.
  return order >= kind.innerMaxOrder ? moxStatusBadFFTOrder : moxStatusOk;
}

template <class Inner>
MoxStatus getSize(const IntegerKind<Inner>& kind, int order, int flag, int* spec, int* init,
                  int* buf) {
  // The inner query sees cells of its own, so the caller's are checked here, after the order.
  if (static_cast<unsigned>(order) > 30) return moxStatusBadFFTOrder;
  // An order outside 0 .. 30 is reported before a null pointer, but a bad flag or an order above
  // the kind's limit after it.
  if (!spec || !init || !buf) return moxStatusNullPointer;
  int innerSpec, innerInit, innerBuf;
  // The results go to local cells first, so the caller's variables are unchanged on failure.
  if (const MoxStatus status = innerSizes(kind, order, flag, &innerSpec, &innerInit, &innerBuf))
    return status;
  *spec = innerSpec + 128;
  *init = innerInit ? innerInit + 64 : 0;
  *buf = static_cast<int>(innerBuf + kind.dataBytesPerPoint * (int64_t{1} << order) +
                          kind.dataBytesExtra + 64);
  return moxStatusOk;
}

// Builds the inner record behind the header and sets the work size.
template <class Inner>
MoxStatus buildInner(const IntegerKind<Inner>& kind, IntegerHeader* record, int order, int flag,
                     Mox8u* init) {
  Inner* inner = nullptr;
  // The limit is tested again because the Init functions reach this point without a size query.
  // Otherwise the top order would be accepted and its work size would not fit the field.
  MoxStatus status = order >= kind.innerMaxOrder
                         ? moxStatusBadFFTOrder
                         : kind.init(&inner, order, flag, moxHintNone,
                                     reinterpret_cast<Mox8u*>(record) + kHeaderBytes, init);
  int innerBuf = 0;
  // Asks the finished inner record, so this can only follow a successful init.
  if (!status) status = kind.getBufSize(inner, &innerBuf);
  if (status) {
    // The header already carries a valid id by now. Clearing it keeps the memory from passing as a
    // record whose inner part was never completed.
    record->id = 0;
    return status;
  }
  record->inner = reinterpret_cast<Mox8u*>(inner);
  // Computed in 64 bits and narrowed at the end. The 64 bytes for aligning the buffer are left out
  // here; bufferSize adds them.
  record->workSize = static_cast<Mox32s>(innerBuf + kind.dataBytesPerPoint * (int64_t{1} << order) +
                                         kind.dataBytesExtra);
  return moxStatusOk;
}

template <class State, class Inner>
MoxStatus init(const IntegerKind<Inner>& kind, State** state, int order, int flag, int hint,
               Mox8u* spec, Mox8u* initBuffer) {
  // The flag is not checked in this function: a bad one comes back from the inner init through
  // buildInner, as does a missing init buffer for the orders that need one.
  if (!state) return moxStatusNullPointer;
  if (static_cast<unsigned>(order) > 30) return moxStatusBadFFTOrder;
  if (!spec) return moxStatusNullPointer;
  auto* record = reinterpret_cast<State*>(moxAlignPtr(spec, kBlockAlignment));
  // Leaves allocated at 0, which later tells release that the memory belongs to the caller.
  std::memset(static_cast<void*>(record), 0, kHeaderBytes);
  record->hint = hint;
  record->id = kind.id;
  record->order = order;
  if (const MoxStatus status = buildInner(kind, record, order, flag, initBuffer)) return status;
  *state = record;
  return moxStatusOk;
}

template <class State, class Inner>
MoxStatus initAlloc(const IntegerKind<Inner>& kind, State** state, int order, int flag, int hint) {
  if (!state) return moxStatusNullPointer;
  if (static_cast<unsigned>(order) > 30) return moxStatusBadFFTOrder;
  int innerSpec, innerInit, innerBuf;
  // Rejects a bad order or flag before anything is allocated.
  if (const MoxStatus status = innerSizes(kind, order, flag, &innerSpec, &innerInit, &innerBuf))
    return status;
  // The extra 64 bytes cover the header in front of the inner record. getSize asks for 128 because
  // the caller's memory may also have to be aligned, and here the record starts at the block's
  // first byte.
  Block<> block(int64_t{innerSpec} + 64);
  if (!block) return moxStatusAllocFailed;
  auto* record = reinterpret_cast<State*>(block.data());
  std::memset(static_cast<void*>(record), 0, kHeaderBytes);
  record->id = kind.id;
  record->order = order;
  record->hint = hint;
  // Must come after the clearing above, and marks the memory as owned by the record.
  record->allocated = 1;
  // Temporary memory for the inner tables, needed only until buildInner returns. For orders
  // without init bytes, the null test below is skipped.
  Block<> init(innerInit > 0 ? innerInit : 0);
  if (innerInit > 0 && !init) return moxStatusAllocFailed;
  // On failure the block still owns the memory and *state is not written; the release below hands
  // it over only after success.
  if (const MoxStatus status = buildInner(kind, record, order, flag, init.data())) return status;
  *state = reinterpret_cast<State*>(block.release());
  return moxStatusOk;
}

MoxStatus release(IntegerHeader* record, Mox32s id) {
  if (!record) return moxStatusNullPointer;
  if (record->id != id) return moxStatusBadStateId;
  // Cleared even for memory that the caller owns, so using or freeing such a record again reports
  // a bad state id.
  record->id = 0;
  // The record's address is the block's own, so it can be freed directly with no stored block
  // address.
  if (record->allocated == 1) moxFree(record);
  return moxStatusOk;
}

MoxStatus bufferSize(const IntegerHeader* record, Mox32s id, int* size) {
  if (!record || !size) return moxStatusNullPointer;
  if (record->id != id) return moxStatusBadStateId;
  *size = record->workSize > 0 ? record->workSize + 64 : 0;
  return moxStatusOk;
}

// Checks the record and the data pointers, takes the work buffer and hands the work, the inner
// record, N and the buffer of the inner transform to `body`. The data take bytesPerPoint N +
// extraBytes in front of that buffer, counted only once the record is known.
template <class Inner, class Body, class... Arrays>
MoxStatus wrapped(const IntegerHeader* record, Mox32s id, Mox8u* buffer, int64_t bytesPerPoint,
                  int64_t extraBytes, Body body, const Arrays*... arrays) {
  // The order of the checks decides which error is seen: a null state, then a wrong id, then null
  // data pointers. The order and the work size are read only after the id has matched.
  if (!record) return moxStatusNullPointer;
  if (record->id != id) return moxStatusBadStateId;
  // One null array is enough to fail. The caller lists every source and destination, and in-place
  // calls simply pass the same pointer twice.
  if ((... || !arrays)) return moxStatusNullPointer;
  // Stays alive until body has returned, since body's data and the inner transform's buffer both
  // lie in it.
  const WorkBuffer work(buffer, record->workSize);
  if (!work) return moxStatusAllocFailed;
  const int n = 1 << record->order;
  // The product is taken in 64 bits because bytesPerPoint is. A CCS input of 8 doubles per 8
  // points puts the inner buffer at byte 8 * 8 + 16 = 80. Forward calls pass no extra bytes and
  // leave the unused part of the buffer at its end.
  Mox8u* innerBuffer = work.data() + bytesPerPoint * n + extraBytes;
  return body(work.data(), reinterpret_cast<const Inner*>(record->inner.get()), n, innerBuffer);
}

constexpr MoxRoundMode kEven = moxRoundNearestEven;

// Perm to CCS in place: R_m to the end, zeros where the imaginary parts of X_0 and X_m stand.
template <class T>
void permToCCS(T* data, int n) {
  // For n = 8, R_4 moves from index 1 to index 8 and index 9 becomes 0, so data must have room for
  // n + 2 values. The move has to precede the clearing of data[1]. With n = 1 there is no R_m, and
  // the result is R_0 and a zero.
  if (n > 1) {
    data[n] = data[1];
    data[n + 1] = 0;
  }
  data[1] = 0;
}

// The direction is a template argument, so the four interleaved entry points share this body. All
// input is in the work buffer before dst is written, so src and dst may be the same array.
template <bool Inverse>
MoxStatus complexInterleaved(const Mox32sc* src, Mox32sc* dst, const MoxsFFTState_C_32sc* state,
                             int scaleFactor, Mox8u* buffer) {
  return wrapped<MoxsFFTState_C_64fc>(
      state, kComplexInterleaved.id, buffer, 16, 0,
      [&](Mox8u* work, const MoxsFFTState_C_64fc* inner, int n, Mox8u* innerBuffer) {
        auto* values = reinterpret_cast<Mox64fc*>(work);
        // A complex array is converted as 2n plain numbers, real and imaginary parts alternating.
        // Each 32-bit integer is exact in double precision, so nothing is lost here.
        moxsConvert_32s64f(&src->re, &values->re, 2 * n);
        const MoxStatus status = Inverse ? moxsFFTInv_CToC_64fc_I(values, inner, innerBuffer)
                                         : moxsFFTFwd_CToC_64fc_I(values, inner, innerBuffer);
        // Runs only after a successful transform, so dst keeps its contents on an error.
        if (!status) moxsConvert_64f32s_Sfs(&values->re, &dst->re, 2 * n, kEven, scaleFactor);
        return status;
      },
      src, dst);
}

template <bool Inverse>
MoxStatus complexSplit(const Mox32s* srcRe, const Mox32s* srcIm, Mox32s* dstRe, Mox32s* dstIm,
                       const MoxsFFTState_C_32s* state, int scaleFactor, Mox8u* buffer) {
  return wrapped<MoxsFFTState_C_64f>(
      state, kComplexSplit.id, buffer, 16, 0,
      [&](Mox8u* work, const MoxsFFTState_C_64f* inner, int n, Mox8u* innerBuffer) {
        auto* re = reinterpret_cast<Mox64f*>(work);
        // The two halves of n doubles fill the 16 n bytes in front of the inner buffer exactly.
        Mox64f* im = re + n;
        // Both parts are read before either output is written, so the destinations may be the
        // source arrays, even exchanged.
        moxsConvert_32s64f(srcRe, re, n);
        moxsConvert_32s64f(srcIm, im, n);
        const MoxStatus status = Inverse ? moxsFFTInv_CToC_64f_I(re, im, inner, innerBuffer)
                                         : moxsFFTFwd_CToC_64f_I(re, im, inner, innerBuffer);
        if (!status) {
          // The two parts are rounded and scaled independently with the same factor, and neither
          // is written if the transform failed.
          moxsConvert_64f32s_Sfs(re, dstRe, n, kEven, scaleFactor);
          moxsConvert_64f32s_Sfs(im, dstIm, n, kEven, scaleFactor);
        }
        return status;
      },
      srcRe, srcIm, dstRe, dstIm);
}

using RealTransform64 = MoxStatus(MOX_CALL*)(Mox64f*, const MoxsFFTState_R_64f*, Mox8u*);

// The 32-bit real transforms; CCS forward runs Perm and moves R_m afterwards.
MoxStatus real(RealTransform64 transform, bool ccsOut, bool ccsIn, const Mox32s* src, Mox32s* dst,
               const MoxsFFTState_R_32s* state, int scaleFactor, Mox8u* buffer) {
  // Only a CCS input is longer than the signal and needs the 16 extra bytes in front of the inner
  // buffer; the other formats use exactly n doubles in the work buffer.
  return wrapped<MoxsFFTState_R_64f>(
      state, kReal.id, buffer, 8, ccsIn ? 16 : 0,
      [&](Mox8u* work, const MoxsFFTState_R_64f* inner, int points, Mox8u* innerBuffer) {
        auto* values = reinterpret_cast<Mox64f*>(work);
        // A CCS input has points + 2 values, of which those up to index points are converted; for
        // 8 points that is 9 values, ending with R_4. The value at index points + 1 is not read
        // from src.
        moxsConvert_32s64f(src, values, ccsIn ? points + 1 : points);
        const MoxStatus status = transform(values, inner, innerBuffer);
        if (!status) {
          // Every format writes points values here, also CCS, whose two additional values are made
          // by permToCCS from the integers already in dst.
          moxsConvert_64f32s_Sfs(values, dst, points, kEven, scaleFactor);
          if (ccsOut) permToCCS(dst, points);
        }
        return status;
      },
      src, dst);
}

}  // namespace

// The size queries ignore the hint; inner records are always sized and built with moxHintNone.
MoxStatus MOX_CALL moxsFFTGetSize_C_32sc(int order, int flag, MoxHint, int* specSize, int* initSize,
                                         int* bufSize) {
  return getSize(kComplexInterleaved, order, flag, specSize, initSize, bufSize);
}
MoxStatus MOX_CALL moxsFFTGetSize_C_32s(int order, int flag, MoxHint, int* specSize, int* initSize,
                                        int* bufSize) {
  return getSize(kComplexSplit, order, flag, specSize, initSize, bufSize);
}
MoxStatus MOX_CALL moxsFFTGetSize_R_32s(int order, int flag, MoxHint, int* specSize, int* initSize,
                                        int* bufSize) {
  return getSize(kReal, order, flag, specSize, initSize, bufSize);
}
// Takes its sizes from the single-precision real transform, so its largest order is 28, one above
// the 32-bit real kind.
MoxStatus MOX_CALL moxsFFTGetSize_R_16s32s(int order, int flag, MoxHint, int* specSize,
                                           int* initSize, int* bufSize) {
  return getSize(kMixed, order, flag, specSize, initSize, bufSize);
}

// The hint is only stored in the header and does not affect the inner record. The spec memory must
// outlive the state, which points into it, while the init memory is needed only during the call.
MoxStatus MOX_CALL moxsFFTInit_C_32sc(MoxsFFTState_C_32sc** state, int order, int flag,
                                      MoxHint hint, Mox8u* spec, Mox8u* initBuffer) {
  return init(kComplexInterleaved, state, order, flag, hint, spec, initBuffer);
}
MoxStatus MOX_CALL moxsFFTInit_C_32s(MoxsFFTState_C_32s** state, int order, int flag, MoxHint hint,
                                     Mox8u* spec, Mox8u* initBuffer) {
  return init(kComplexSplit, state, order, flag, hint, spec, initBuffer);
}
MoxStatus MOX_CALL moxsFFTInit_R_32s(MoxsFFTState_R_32s** state, int order, int flag, MoxHint hint,
                                     Mox8u* spec, Mox8u* initBuffer) {
  return init(kReal, state, order, flag, hint, spec, initBuffer);
}
MoxStatus MOX_CALL moxsFFTInit_R_16s32s(MoxsFFTState_R_16s32s** state, int order, int flag,
                                        MoxHint hint, Mox8u* spec, Mox8u* initBuffer) {
  return init(kMixed, state, order, flag, hint, spec, initBuffer);
}

// The state owns its memory and has to be given back through the Free function of the same kind,
// which checks the id before freeing.
MoxStatus MOX_CALL moxsFFTInitAlloc_C_32sc(MoxsFFTState_C_32sc** state, int order, int flag,
                                           MoxHint hint) {
  return initAlloc(kComplexInterleaved, state, order, flag, hint);
}
MoxStatus MOX_CALL moxsFFTInitAlloc_C_32s(MoxsFFTState_C_32s** state, int order, int flag,
                                          MoxHint hint) {
  return initAlloc(kComplexSplit, state, order, flag, hint);
}
MoxStatus MOX_CALL moxsFFTInitAlloc_R_32s(MoxsFFTState_R_32s** state, int order, int flag,
                                          MoxHint hint) {
  return initAlloc(kReal, state, order, flag, hint);
}
MoxStatus MOX_CALL moxsFFTInitAlloc_R_16s32s(MoxsFFTState_R_16s32s** state, int order, int flag,
                                             MoxHint hint) {
  return initAlloc(kMixed, state, order, flag, hint);
}

// Also accepts a state built in the caller's memory: the id is cleared, but nothing is freed.
MoxStatus MOX_CALL moxsFFTFree_C_32sc(MoxsFFTState_C_32sc* state) {
  return release(state, kComplexInterleaved.id);
}
MoxStatus MOX_CALL moxsFFTFree_C_32s(MoxsFFTState_C_32s* state) {
  return release(state, kComplexSplit.id);
}
MoxStatus MOX_CALL moxsFFTFree_R_32s(MoxsFFTState_R_32s* state) { return release(state, kReal.id); }
MoxStatus MOX_CALL moxsFFTFree_R_16s32s(MoxsFFTState_R_16s32s* state) {
  return release(state, kMixed.id);
}

// Reports 64 bytes more than the stored work size. Even where the inner transform needs no buffer,
// the converted data do: order 0 takes 16 bytes and reports 80.
MoxStatus MOX_CALL moxsFFTGetBufSize_C_32sc(const MoxsFFTState_C_32sc* state, int* size) {
  return bufferSize(state, kComplexInterleaved.id, size);
}
MoxStatus MOX_CALL moxsFFTGetBufSize_C_32s(const MoxsFFTState_C_32s* state, int* size) {
  return bufferSize(state, kComplexSplit.id, size);
}
MoxStatus MOX_CALL moxsFFTGetBufSize_R_32s(const MoxsFFTState_R_32s* state, int* size) {
  return bufferSize(state, kReal.id, size);
}
MoxStatus MOX_CALL moxsFFTGetBufSize_R_16s32s(const MoxsFFTState_R_16s32s* state, int* size) {
  return bufferSize(state, kMixed.id, size);
}

MoxStatus MOX_CALL moxsFFTFwd_CToC_32sc_Sfs(const Mox32sc* src, Mox32sc* dst,
                                            const MoxsFFTState_C_32sc* state, int scaleFactor,
                                            Mox8u* buffer) {
  return complexInterleaved<false>(src, dst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_32sc_Sfs(const Mox32sc* src, Mox32sc* dst,
                                            const MoxsFFTState_C_32sc* state, int scaleFactor,
                                            Mox8u* buffer) {
  return complexInterleaved<true>(src, dst, state, scaleFactor, buffer);
}
// Passes the same array as source and destination, which works because the transform runs in the
// work buffer.
MoxStatus MOX_CALL moxsFFTFwd_CToC_32sc_ISfs(Mox32sc* srcDst, const MoxsFFTState_C_32sc* state,
                                             int scaleFactor, Mox8u* buffer) {
  return complexInterleaved<false>(srcDst, srcDst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_32sc_ISfs(Mox32sc* srcDst, const MoxsFFTState_C_32sc* state,
                                             int scaleFactor, Mox8u* buffer) {
  return complexInterleaved<true>(srcDst, srcDst, state, scaleFactor, buffer);
}
// All four arrays must be non-null, and each holds 2^order values.
MoxStatus MOX_CALL moxsFFTFwd_CToC_32s_Sfs(const Mox32s* srcRe, const Mox32s* srcIm, Mox32s* dstRe,
                                           Mox32s* dstIm, const MoxsFFTState_C_32s* state,
                                           int scaleFactor, Mox8u* buffer) {
  return complexSplit<false>(srcRe, srcIm, dstRe, dstIm, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_32s_Sfs(const Mox32s* srcRe, const Mox32s* srcIm, Mox32s* dstRe,
                                           Mox32s* dstIm, const MoxsFFTState_C_32s* state,
                                           int scaleFactor, Mox8u* buffer) {
  return complexSplit<true>(srcRe, srcIm, dstRe, dstIm, state, scaleFactor, buffer);
}
// Each part is replaced by its own result; the pairs go in as source and as destination in the
// same order.
MoxStatus MOX_CALL moxsFFTFwd_CToC_32s_ISfs(Mox32s* srcDstRe, Mox32s* srcDstIm,
                                            const MoxsFFTState_C_32s* state, int scaleFactor,
                                            Mox8u* buffer) {
  return complexSplit<false>(srcDstRe, srcDstIm, srcDstRe, srcDstIm, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_32s_ISfs(Mox32s* srcDstRe, Mox32s* srcDstIm,
                                            const MoxsFFTState_C_32s* state, int scaleFactor,
                                            Mox8u* buffer) {
  return complexSplit<true>(srcDstRe, srcDstIm, srcDstRe, srcDstIm, state, scaleFactor, buffer);
}

// A spectrum in Perm format has as many values as the signal, so dst needs 2^order elements.
MoxStatus MOX_CALL moxsFFTFwd_RToPerm_32s_Sfs(const Mox32s* src, Mox32s* dst,
                                              const MoxsFFTState_R_32s* state, int scaleFactor,
                                              Mox8u* buffer) {
  return real(moxsFFTFwd_RToPerm_64f_I, false, false, src, dst, state, scaleFactor, buffer);
}
// The Pack order is produced wholly by the inner transform; the integers are converted one for one
// with no rearrangement.
MoxStatus MOX_CALL moxsFFTFwd_RToPack_32s_Sfs(const Mox32s* src, Mox32s* dst,
                                              const MoxsFFTState_R_32s* state, int scaleFactor,
                                              Mox8u* buffer) {
  return real(moxsFFTFwd_RToPack_64f_I, false, false, src, dst, state, scaleFactor, buffer);
}
// Runs the Perm transform and spreads its result afterwards, so dst must hold 2^order + 2 values,
// 10 for order 3.
MoxStatus MOX_CALL moxsFFTFwd_RToCCS_32s_Sfs(const Mox32s* src, Mox32s* dst,
                                             const MoxsFFTState_R_32s* state, int scaleFactor,
                                             Mox8u* buffer) {
  return real(moxsFFTFwd_RToPerm_64f_I, true, false, src, dst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_PermToR_32s_Sfs(const Mox32s* src, Mox32s* dst,
                                              const MoxsFFTState_R_32s* state, int scaleFactor,
                                              Mox8u* buffer) {
  return real(moxsFFTInv_PermToR_64f_I, false, false, src, dst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_PackToR_32s_Sfs(const Mox32s* src, Mox32s* dst,
                                              const MoxsFFTState_R_32s* state, int scaleFactor,
                                              Mox8u* buffer) {
  return real(moxsFFTInv_PackToR_64f_I, false, false, src, dst, state, scaleFactor, buffer);
}
// Reads 2^order + 1 values of src and writes 2^order values to dst.
MoxStatus MOX_CALL moxsFFTInv_CCSToR_32s_Sfs(const Mox32s* src, Mox32s* dst,
                                             const MoxsFFTState_R_32s* state, int scaleFactor,
                                             Mox8u* buffer) {
  return real(moxsFFTInv_CCSToR_64f_I, false, true, src, dst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_RToPerm_32s_ISfs(Mox32s* srcDst, const MoxsFFTState_R_32s* state,
                                               int scaleFactor, Mox8u* buffer) {
  return real(moxsFFTFwd_RToPerm_64f_I, false, false, srcDst, srcDst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_RToPack_32s_ISfs(Mox32s* srcDst, const MoxsFFTState_R_32s* state,
                                               int scaleFactor, Mox8u* buffer) {
  return real(moxsFFTFwd_RToPack_64f_I, false, false, srcDst, srcDst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_RToCCS_32s_ISfs(Mox32s* srcDst, const MoxsFFTState_R_32s* state,
                                              int scaleFactor, Mox8u* buffer) {
  // The array holds 2^order signal values on entry and needs room for two more, since the spectrum
  // is longer than the signal.
  return real(moxsFFTFwd_RToPerm_64f_I, true, false, srcDst, srcDst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_PermToR_32s_ISfs(Mox32s* srcDst, const MoxsFFTState_R_32s* state,
                                               int scaleFactor, Mox8u* buffer) {
  return real(moxsFFTInv_PermToR_64f_I, false, false, srcDst, srcDst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_PackToR_32s_ISfs(Mox32s* srcDst, const MoxsFFTState_R_32s* state,
                                               int scaleFactor, Mox8u* buffer) {
  return real(moxsFFTInv_PackToR_64f_I, false, false, srcDst, srcDst, state, scaleFactor, buffer);
}
// Only the first 2^order elements are overwritten with the signal; the two behind them keep their
// spectrum values.
MoxStatus MOX_CALL moxsFFTInv_CCSToR_32s_ISfs(Mox32s* srcDst, const MoxsFFTState_R_32s* state,
                                              int scaleFactor, Mox8u* buffer) {
  return real(moxsFFTInv_CCSToR_64f_I, false, true, srcDst, srcDst, state, scaleFactor, buffer);
}

MoxStatus MOX_CALL moxsFFTFwd_RToCCS_16s32s_Sfs(const Mox16s* src, Mox32s* dst,
                                                const MoxsFFTState_R_16s32s* state, int scaleFactor,
                                                Mox8u* buffer) {
  // No extra bytes are passed, since the Perm result fits in n floats; CCS is made in dst after
  // the conversion to integers.
  return wrapped<MoxsFFTState_R_32f>(
      state, kMixed.id, buffer, 4, 0,
      [&](Mox8u* work, const MoxsFFTState_R_32f* inner, int points, Mox8u* innerBuffer) {
        auto* values = reinterpret_cast<Mox32f*>(work);
        // A 16-bit value is exact in single precision, so the input is converted without rounding.
        moxsConvert_16s32f(src, values, points);
        const MoxStatus status = moxsFFTFwd_RToPerm_32f_I(values, inner, innerBuffer);
        if (!status) {
          moxsConvert_32f32s_Sfs(values, dst, points, kEven, scaleFactor);
          // Works on the rounded integers, so dst needs points + 2 elements, and it is skipped
          // when the transform fails.
          permToCCS(dst, points);
        }
        return status;
      },
      src, dst);
}

MoxStatus MOX_CALL moxsFFTInv_CCSToR_32s16s_Sfs(const Mox32s* src, Mox16s* dst,
                                                const MoxsFFTState_R_16s32s* state, int scaleFactor,
                                                Mox8u* buffer) {
  // The 8 extra bytes are the two floats behind the signal length that a CCS spectrum takes: with
  // 8 points, the inner buffer starts at byte 40.
  return wrapped<MoxsFFTState_R_32f>(
      state, kMixed.id, buffer, 4, 8,
      [&](Mox8u* work, const MoxsFFTState_R_32f* inner, int points, Mox8u* innerBuffer) {
        auto* values = reinterpret_cast<Mox32f*>(work);
        // Values beyond 2^24 can be rounded here, as a float has 24 significant bits: 16777217
        // becomes 16777216. The 32-bit real kind avoids this by computing in doubles.
        moxsConvert_32s32f(src, values, points + 1);
        const MoxStatus status = moxsFFTInv_CCSToR_32f_I(values, inner, innerBuffer);
        // The signal has points values, so the two additional places of the spectrum are not
        // converted back.
        if (!status) moxsConvert_32f16s_Sfs(values, dst, points, kEven, scaleFactor);
        return status;
      },
      src, dst);
}
