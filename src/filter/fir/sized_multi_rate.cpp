// The multi-rate size-and-init interface: a record in the caller's memory that is a single-rate
// one where both factors are 1 and otherwise wraps a multi-rate record, whose own history is never
// used. The history travels in the caller's delay lines, through the work buffer.
#include <algorithm>
#include <climits>

#include "filter/fir/multi_rate_record.h"
#include "filter/fir/polyphase_run.h"
#include "filter/fir/sized_record.h"
#include "frame/block.h"
#include "frame/checks.h"
#include "mox/convert.h"
#include "mox/fir.h"
#include "mox/multirate.h"

using namespace mox;

namespace {

// The exports that a record of taps type T stands on.
template <class T>
struct Inner;
// Each specialization fills in the same names, so the templates below are written once for the
// four types. size and init serve the wrapped multi-rate record, while singleRateInit and
// singleRate serve the case of both factors 1.
template <>
struct Inner<Mox32f> {
  using State = MoxsFIRMRState_32f;
  static constexpr auto size = moxsFIRMRGetStateSize_32f;
  static constexpr auto init = moxsFIRMRInit_32f;
  static constexpr auto singleRateInit = moxsFIRSRInit_32f;
  static constexpr auto singleRate = moxsFIRSR_32f;
};
template <>
struct Inner<Mox32fc> {
  using State = MoxsFIRMRState_32fc;
  static constexpr auto size = moxsFIRMRGetStateSize_32fc;
  static constexpr auto init = moxsFIRMRInit_32fc;
  static constexpr auto singleRateInit = moxsFIRSRInit_32fc;
  static constexpr auto singleRate = moxsFIRSR_32fc;
};
template <>
struct Inner<Mox64f> {
  using State = MoxsFIRMRState_64f;
  static constexpr auto size = moxsFIRMRGetStateSize_64f;
  static constexpr auto init = moxsFIRMRInit_64f;
  static constexpr auto singleRateInit = moxsFIRSRInit_64f;
  static constexpr auto singleRate = moxsFIRSR_64f;
};
template <>
struct Inner<Mox64fc> {
  using State = MoxsFIRMRState_64fc;
  static constexpr auto size = moxsFIRMRGetStateSize_64fc;
  static constexpr auto init = moxsFIRMRInit_64fc;
  static constexpr auto singleRateInit = moxsFIRSRInit_64fc;
  static constexpr auto singleRate = moxsFIRSR_64fc;
};

// The 16-bit forms filter chunks whose inputs and outputs each fit 16384 bytes of floats.
constexpr int kChunkBytes = 16384;
// An input area and an output area, 32768 bytes together. multiRateSizes adds them for the double
// types as well, so the buffer formula stays the same whatever T is.
constexpr int kConvertedBytes = 2 * kChunkBytes;

// Input room of the multi-rate record behind the history, which its run needs in the work area.
template <class T>
int64_t inputRoom(int tapsLen, int up, int down) {
  return multiRateShape<T>(tapsLen, up, down).blockRoom + 1;
}

// Sizes of a record with factors other than 1:1; the spec size allows for rounding the buffer up
// to 64 bytes.
template <class T>
MoxStatus multiRateSizes(int tapsLen, int up, int down, int64_t& spec, int64_t& buffer) {
  int inner = 0;
  if (const MoxStatus status = Inner<T>::size(tapsLen, up, down, &inner)) return status;
  // The taps that one phase uses: 10 taps with up 3 give d = 4, the last phases being partly
  // empty.
  const int64_t d = divideRoundingUp(int64_t{tapsLen}, up);
  const int64_t room = inputRoom<T>(tapsLen, up, down);
  // Up to 63 bytes to reach the boundary, the 64-byte header, the copy of the taps and the wrapped
  // record. Ten 32f taps take 40 bytes, rounded up to 64, so the wrapped record starts 128 bytes
  // past the rounded address, where sizedMultiRateInit puts it.
  spec = kSizedAlignment - 1 + kSizedHeaderBytes +
         roundUp<int64_t>(int64_t{sizeof(T)} * tapsLen, 64) + roundUp<int64_t>(inner, 64);
  // 16 bytes is the size of the largest element, 64fc. The area of 16 * max(d, room) also holds
  // the d history elements and room inputs of the 16-bit run, whose floats take at most 8 bytes an
  // element, since d + room <= 2 * max(d, room).
  buffer = 2 * roundUp<int64_t>(16 * d, 64) + roundUp<int64_t>(16 * std::max(d, room), 64) +
           kConvertedBytes;
  return moxStatusOk;
}

template <class T>
MoxStatus sizedMultiRateInit(const T* taps, int tapsLen, int up, int upPhase, int down,
                             int downPhase, Mox8u* spec) {
  // Length, factors and phases are tested before the pointers, so a call with several bad
  // arguments reports the first in this order.
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (up < 1 || down < 1) return moxStatusBadMRFactor;
  if (upPhase < 0 || upPhase >= up || downPhase < 0 || downPhase >= down)
    return moxStatusBadMRPhase;
  if (anyNull(taps, spec)) return moxStatusNullPointer;
  SizedFirRecord* record = sizedRecordAt(spec);
  Mox8u* start = reinterpret_cast<Mox8u*>(record);
  if (up == 1 && down == 1) {
    // start is already on a 64-byte boundary, so the single-rate init places its record exactly
    // here. It does not set singleRate, which is therefore written after it.
    Inner<T>::singleRateInit(taps, tapsLen, moxAlgAuto, start);
    record->singleRate = 1;
    return moxStatusOk;
  }
  T* copy = reinterpret_cast<T*>(start + kSizedHeaderBytes);
  // This offset has to match the spec size summed in multiRateSizes: header, then the taps rounded
  // up to 64 bytes, then the wrapped record.
  Mox8u* inner = start + kSizedHeaderBytes + roundUp<int64_t>(int64_t{sizeof(T)} * tapsLen, 64);
  typename Inner<T>::State* state = nullptr;
  // The wrapped record gets no delay line, as each run brings its history from the caller. When
  // this fails, the header fields are left unwritten.
  if (const MoxStatus status =
          Inner<T>::init(&state, taps, tapsLen, up, upPhase, down, downPhase, nullptr, inner))
    return status;
  record->tapsLen = tapsLen;
  record->taps = copy;
  ownsCopy_8u(taps, copy, size_t(tapsLen) * sizeof(T));
  record->mrState = state;
  // Written explicitly because the caller's memory may hold anything, and the runs choose their
  // path by this field.
  record->singleRate = 0;
  return moxStatusOk;
}

// Both factors 1: the single-rate run on the last L - 1 elements of the L-element line, whose
// new history then moves up by one, element 0 keeping a copy of element 1.
template <class Data, class Run>
MoxStatus singleRatePath(const SizedFirRecord* record, Run run, const Data* src, Data* dst,
                         int numIters, const Mox8u* spec, const Data* dlySrc, Data* dlyDst,
                         Mox8u* buffer) {
  // A null line has to stay null, since the single-rate run takes null as a history of zeros and
  // would read from any other pointer.
  const MoxStatus status =
      run(src, dst, numIters, spec, dlySrc ? dlySrc + 1 : nullptr, dlyDst, buffer);
  // With L = 4 the run leaves h0 h1 h2 in elements 0 to 2, and the move makes the line h0 h0 h1
  // h2. The ranges overlap, so a plain copy would not do. With one tap nothing moves.
  if (dlyDst) ownsMove_8u(dlyDst, dlyDst + 1, size_t(record->tapsLen - 1) * sizeof(Data));
  return status;
}

template <class T>
MoxStatus planOf(const SizedFirRecord* record, int numIters, PolyphasePlan<T>& plan) {
  // A null result means that the spec does not lead to a multi-rate record of this type.
  const auto* inner = multiRateRecordOf<T, T>(record->mrState.get());
  if (!inner) return moxStatusBadStateId;
  plan = inner->plan();
  // A run reads numIters * down inputs and writes numIters * up outputs, and both counts must fit
  // an int. With up 3, 800000000 iterations would make 2400000000 outputs and are refused.
  if (int64_t{numIters} * plan.up > INT_MAX || int64_t{numIters} * plan.down > INT_MAX)
    return moxStatusBadLength;
  return moxStatusOk;
}

template <class T>
MoxStatus sizedMultiRateRun(const T* src, T* dst, int numIters, const Mox8u* spec, const T* dlySrc,
                            T* dlyDst, Mox8u* buffer) {
  if (anyNull(spec, src, dst, buffer)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  const SizedFirRecord* record = sizedRecordAt(spec);
  // The record is found again from spec by the single-rate run, so spec is passed on as it came.
  if (record->singleRate)
    return singleRatePath(record, Inner<T>::singleRate, src, dst, numIters, spec, dlySrc, dlyDst,
                          buffer);
  PolyphasePlan<T> plan;
  if (const MoxStatus status = planOf(record, numIters, plan)) return status;
  const FloatOutputs<T, T> policy;
  // The work area: the history, then room for the inputs that the run buffers.
  T* work = reinterpret_cast<T*>(buffer);
  // The run works on this copy of the caller's line, so dlySrc is left as it was unless it is also
  // dlyDst or dst.
  copyOrZero(work, dlySrc, plan.phaseTaps);
  // The new history goes straight to dlyDst. Without one it goes over the old history in the work
  // area, where it is simply dropped.
  if (src != dst)
    return runPolyphase(plan, policy, src, dst, work, dlyDst ? dlyDst : work, numIters);
  // In place the run also needs inner->work(), which comes from the wrapped record and not from
  // the caller's buffer.
  auto* inner = multiRateRecordOf<T, T>(record->mrState.get());
  const MoxStatus status =
      runPolyphaseInPlace(plan, policy, dst, work, work, numIters, inner->work());
  // The history is handed back only after a successful run, so a failing one leaves dlyDst
  // untouched.
  if (status == moxStatusOk && dlyDst) ownsCopy_8u(work, dlyDst, plan.phaseTaps * sizeof(T));
  return status;
}

// 16-bit data through the single-precision record, in chunks converted to floats and back
// (halves to even, saturated). Chunks of a factor beyond the converted areas go one period at a
// time through temporary blocks, and in place with up > down the inputs are copied first, so that
// no output lands on an unread input.
template <class Data, class T>
MoxStatus sizedMultiRateRun16(const Data* src, Data* dst, int numIters, const Mox8u* spec,
                              const Data* dlySrc, Data* dlyDst, Mox8u* buffer) {
  if (anyNull(spec, src, dst, buffer)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  const SizedFirRecord* record = sizedRecordAt(spec);
  if (record->singleRate) {
    // Both 16-bit kinds have a single-rate run of their own, which reads the same float taps from
    // the record.
    if constexpr (std::is_same_v<Data, Mox16s>)
      return singleRatePath(record, moxsFIRSR_16s, src, dst, numIters, spec, dlySrc, dlyDst,
                            buffer);
    else
      return singleRatePath(record, moxsFIRSR_16sc, src, dst, numIters, spec, dlySrc, dlyDst,
                            buffer);
  }
  PolyphasePlan<T> plan;
  if (const MoxStatus status = planOf(record, numIters, plan)) return status;
  constexpr int kParts = partCount<Data>;
  const int64_t up = plan.up, down = plan.down, d = plan.phaseTaps;
  // Whole periods for which both areas suffice. For 32f with up 3 and down 2 it is 4096 / 3 = 1365
  // periods: 2730 inputs and 4095 outputs.
  int64_t chunk = kChunkBytes / int64_t{sizeof(T)} / std::max(up, down);
  T* in = reinterpret_cast<T*>(buffer);
  T* out = reinterpret_cast<T*>(buffer + kChunkBytes);
  // The same offsets as in multiRateSizes: past the converted areas and the two areas of 16 * d
  // bytes.
  T* work = reinterpret_cast<T*>(buffer + kConvertedBytes + 2 * roundUp<int64_t>(16 * d, 64));
  Block<T> wideIn, wideOut;
  // Zero when a factor exceeds 4096 for 32f or 2048 for 32fc. One period then needs down inputs
  // and up outputs, more than an area holds.
  if (chunk == 0) {
    chunk = 1;
    wideIn = Block<T>(down);
    wideOut = Block<T>(up);
    if (!wideIn || !wideOut) return moxStatusAllocFailed;
    in = wideIn.data();
    out = wideOut.data();
  }
  Block<Data> copy;
  // With up 3 and down 2 the first chunk writes 4095 elements while the inputs from 2730 on are
  // still unread. With up <= down the outputs never get ahead of the inputs already converted, and
  // no copy is needed.
  if (src == dst && up > down) {
    copy = Block<Data>(numIters * down);
    if (!copy) return moxStatusAllocFailed;
    ownsCopy_8u(src, copy.data(), size_t(numIters * down) * sizeof(Data));
    src = copy.data();
  }
  if (dlySrc && d > 0)
    moxsConvert_16s32f(partsOf(dlySrc), partsOf(work), int(d * kParts));
  else
    ownsZero_8u(work, size_t(d) * sizeof(T));
  const FloatOutputs<T, T> policy;
  for (int64_t done = 0; done < numIters;) {
    const int64_t count = std::min(chunk, numIters - done);
    moxsConvert_16s32f(partsOf(src + done * down), partsOf(in), int(count * down * kParts));
    // work is both the old and the new history, which carries the filter from one chunk to the
    // next.
    runPolyphase(plan, policy, in, out, work, work, count);
    moxsConvert_32f16s_Sfs(partsOf(out), partsOf(dst + done * up), int(count * up * kParts),
                           moxRoundNearestEven, 0);
    done += count;
  }
  // The history consists of 16-bit inputs, which a float holds exactly, so rounding it back loses
  // nothing.
  if (dlyDst)
    moxsConvert_32f16s_Sfs(partsOf(work), partsOf(dlyDst), int(d * kParts), moxRoundNearestEven, 0);
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsFIRMRGetSize(int tapsLen, int up, int down, MoxDataType dataType,
                                    int* specSize, int* bufSize) {
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (dataType != moxData32f && dataType != moxData64f && dataType != moxData32fc &&
      dataType != moxData64fc)
    return moxStatusBadDataType;
  // Must come before the general sizes, because the init builds a plain single-rate record for
  // 1:1. The null test for the two results is left to the called function.
  if (up == 1 && down == 1) return moxsFIRSRGetSize(tapsLen, dataType, specSize, bufSize);
  if (up < 1 || down < 1) return moxStatusBadMRFactor;
  if (anyNull(specSize, bufSize)) return moxStatusNullPointer;
  int64_t spec = 0, buffer = 0;
  MoxStatus status;
  switch (dataType) {
    case moxData32f: status = multiRateSizes<Mox32f>(tapsLen, up, down, spec, buffer); break;
    case moxData32fc: status = multiRateSizes<Mox32fc>(tapsLen, up, down, spec, buffer); break;
    case moxData64f: status = multiRateSizes<Mox64f>(tapsLen, up, down, spec, buffer); break;
    default: status = multiRateSizes<Mox64fc>(tapsLen, up, down, spec, buffer); break;
  }
  if (status != moxStatusOk) return status;
  // The sizes are summed in 64 bits and tested before narrowing, and neither result is written on
  // failure.
  if (spec >= INT_MAX || buffer >= INT_MAX) return moxStatusAllocFailed;
  *specSize = static_cast<int>(spec);
  *bufSize = static_cast<int>(buffer);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsFIRMR_Init_32f(const Mox32f* taps, int tapsLen, int up, int upPhase,
                                      int down, int downPhase, Mox8u* spec) {
  return sizedMultiRateInit(taps, tapsLen, up, upPhase, down, downPhase, spec);
}
MoxStatus MOX_CALL moxsFIRMR_Init_32fc(const Mox32fc* taps, int tapsLen, int up, int upPhase,
                                       int down, int downPhase, Mox8u* spec) {
  return sizedMultiRateInit(taps, tapsLen, up, upPhase, down, downPhase, spec);
}
MoxStatus MOX_CALL moxsFIRMR_Init_64f(const Mox64f* taps, int tapsLen, int up, int upPhase,
                                      int down, int downPhase, Mox8u* spec) {
  return sizedMultiRateInit(taps, tapsLen, up, upPhase, down, downPhase, spec);
}
MoxStatus MOX_CALL moxsFIRMR_Init_64fc(const Mox64fc* taps, int tapsLen, int up, int upPhase,
                                       int down, int downPhase, Mox8u* spec) {
  return sizedMultiRateInit(taps, tapsLen, up, upPhase, down, downPhase, spec);
}

MoxStatus MOX_CALL moxsFIRMR_32f(const Mox32f* src, Mox32f* dst, int numIters, const Mox8u* spec,
                                 const Mox32f* dlySrc, Mox32f* dlyDst, Mox8u* buf) {
  return sizedMultiRateRun(src, dst, numIters, spec, dlySrc, dlyDst, buf);
}
MoxStatus MOX_CALL moxsFIRMR_32fc(const Mox32fc* src, Mox32fc* dst, int numIters, const Mox8u* spec,
                                  const Mox32fc* dlySrc, Mox32fc* dlyDst, Mox8u* buf) {
  return sizedMultiRateRun(src, dst, numIters, spec, dlySrc, dlyDst, buf);
}
MoxStatus MOX_CALL moxsFIRMR_64f(const Mox64f* src, Mox64f* dst, int numIters, const Mox8u* spec,
                                 const Mox64f* dlySrc, Mox64f* dlyDst, Mox8u* buf) {
  return sizedMultiRateRun(src, dst, numIters, spec, dlySrc, dlyDst, buf);
}
MoxStatus MOX_CALL moxsFIRMR_64fc(const Mox64fc* src, Mox64fc* dst, int numIters, const Mox8u* spec,
                                  const Mox64fc* dlySrc, Mox64fc* dlyDst, Mox8u* buf) {
  return sizedMultiRateRun(src, dst, numIters, spec, dlySrc, dlyDst, buf);
}
// Takes a spec built by moxsFIRMR_Init_32f, as there is no init for 16-bit data.
MoxStatus MOX_CALL moxsFIRMR_16s(const Mox16s* src, Mox16s* dst, int numIters, const Mox8u* spec,
                                 const Mox16s* dlySrc, Mox16s* dlyDst, Mox8u* buf) {
  return sizedMultiRateRun16<Mox16s, Mox32f>(src, dst, numIters, spec, dlySrc, dlyDst, buf);
}
// Takes a spec built by moxsFIRMR_Init_32fc.
MoxStatus MOX_CALL moxsFIRMR_16sc(const Mox16sc* src, Mox16sc* dst, int numIters, const Mox8u* spec,
                                  const Mox16sc* dlySrc, Mox16sc* dlyDst, Mox8u* buf) {
  return sizedMultiRateRun16<Mox16sc, Mox32fc>(src, dst, numIters, spec, dlySrc, dlyDst, buf);
}
