// The single-rate size-and-init interface: a record of reversed taps in the caller's memory, and
// runs that take the history from the caller and give the new one back.
#include <algorithm>
#include <climits>

#include "filter/fir/direct_kernel.h"
#include "filter/fir/single_rate_run.h"
#include "filter/fir/sized_record.h"
#include "frame/checks.h"
#include "mox/convert.h"
#include "mox/multirate.h"
#include "vector/basics/bytes.h"

using namespace mox;

namespace {

// Sums in the taps' precision, in the FIR family's direct form.
template <class T>
using SizedForm = DirectForm<T, T, T, PartOf<T>, DirectSumsOf<T>>;

// The outputs of one pass over the block area: 32768 bytes.
constexpr size_t kBlockBytes = 32768;

// The work buffer: a window of history and first inputs, two history lines, and the block area.
template <class T>
struct WorkAreas {
  T* window;
  T* current;
  T* next;
  T* block;

  WorkAreas(Mox8u* buffer, int64_t tapsLen) {
    const int64_t e = sizeof(T);
    window = reinterpret_cast<T*>(buffer);
    current = reinterpret_cast<T*>(buffer + roundUp<int64_t>(2 * e * tapsLen, 64));
    next = current + (tapsLen - 1);
    block = reinterpret_cast<T*>(buffer + roundUp<int64_t>(2 * e * tapsLen, 64) +
                                 roundUp<int64_t>(2 * e * (tapsLen - 1), 64));
  }
};

// n outputs of src after the history `from` (null: zeros), through `window`; the new history goes
// to `to` when given, which may be `from`. `to` must not overlap src or dst.
template <class T>
void filterBlock(const SizedFirRecord* record, const T* src, size_t n, const T* from, T* to, T* dst,
                 T* window) {
  const size_t taps = record->tapsLen, history = taps - 1, head = std::min(history, n);
  const auto rev = TapsView<T>::stored(record->tapsAs<T>());
  const int tapsLen = record->tapsLen;
  copyOrZero(window, from, history);
  ownsCopy_8u(src, window + history, head * sizeof(T));
  if constexpr (std::is_same_v<T, Mox64f>) {
    if (tapsLen >= 9) {
      // The unrolled kernel's sums, the taps as its pairs meet them in a table on the stack.
      constexpr size_t kTable = kPairTableOnStack;
      alignas(32) Mox64f table[kTable];
      runPairedChains<PairedCalls::Sized>(rev, tapsLen, src, dst, n, window, table, kTable);
    }
  }
  if constexpr (std::is_same_v<PartOf<T>, Mox64f>) {
    // Two calls of the general kernels, the second into a destination head elements past a
    // 64-byte boundary.
    if (!std::is_same_v<T, Mox64f> || tapsLen < 9) {
      firDirect<SizedForm<T>>(rev, window, dst, head, tapsLen);
      if (n > head) firDirectPeeled<SizedForm<T>>(rev, src, dst + head, n - head, tapsLen, head);
    }
  } else {
    firDirect<SizedForm<T>>(rev, window, dst, head, tapsLen, 0, n);
    if (n > head) firDirect<SizedForm<T>>(rev, src, dst + head, n - head, tapsLen, head, n);
  }
  if (!to) return;
  const size_t kept = history > n ? history - n : 0;
  ownsMove_8u(window + n, to, kept * sizeof(T));
  ownsCopy_8u(src + n - (history - kept), to + kept, (history - kept) * sizeof(T));
}

template <class T>
MoxStatus sizedRun(const T* src, T* dst, int numIters, const Mox8u* spec, const T* dlySrc,
                   T* dlyDst, Mox8u* buffer) {
  if (anyNull(spec, src, dst, buffer)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  const SizedFirRecord* record = sizedRecordAt(spec);
  const int64_t taps = record->tapsLen, history = taps - 1;
  const WorkAreas<T> areas(buffer, taps);
  if (src != dst && dst != dlySrc) {
    filterBlock(record, src, numIters, dlySrc, dlyDst, dst, areas.window);
    return moxStatusOk;
  }
  // In place, or over the old history: block by block through the block area.
  constexpr size_t kChunk = kBlockBytes / sizeof(T);
  copyOrZero(areas.current, dlySrc, history);
  for (size_t done = 0, n = numIters; done < n;) {
    const size_t count = std::min(kChunk, n - done);
    filterBlock(record, src + done, count, areas.current, areas.next, areas.block, areas.window);
    ownsCopy_8u(areas.next, areas.current, history * sizeof(T));
    ownsCopy_8u(areas.block, dst + done, count * sizeof(T));
    done += count;
  }
  if (dlyDst) ownsCopy_8u(areas.current, dlyDst, history * sizeof(T));
  return moxStatusOk;
}

// 16-bit data through the single-precision record: blocks converted in, filtered and rounded
// back (halves to even, saturated).
template <class Data, class T>
MoxStatus sizedRun16(const Data* src, Data* dst, int numIters, const Mox8u* spec,
                     const Data* dlySrc, Data* dlyDst, Mox8u* buffer) {
  if (anyNull(spec, src, dst, buffer)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  constexpr int kParts = partCount<Data>;
  const SizedFirRecord* record = sizedRecordAt(spec);
  const int64_t taps = record->tapsLen, history = taps - 1;
  const WorkAreas<T> areas(buffer, taps);
  const auto widen = [](const Data* from, T* to, int64_t count) {
    if (count > 0) moxsConvert_16s32f(partsOf(from), partsOf(to), int(count * kParts));
  };
  const auto narrow = [](const T* from, Data* to, int64_t count) {
    if (count > 0)
      moxsConvert_32f16s_Sfs(partsOf(from), partsOf(to), int(count * kParts), moxRoundNearestEven,
                             0);
  };
  T* lines[2] = {areas.current, areas.next};
  if (dlySrc)
    widen(dlySrc, lines[0], history);
  else
    ownsZero_8u(lines[0], history * sizeof(T));
  constexpr size_t kChunk = kBlockBytes / 2 / sizeof(T);
  T* in = areas.block;
  T* out = areas.block + kChunk;
  int line = 0;
  // Each block is converted before its outputs are written, so src may be dst or dlySrc.
  for (size_t done = 0, n = numIters; done < n;) {
    const size_t count = std::min(kChunk, n - done);
    widen(src + done, in, count);
    filterBlock(record, in, count, lines[line], lines[1 - line], out, areas.window);
    line = 1 - line;
    narrow(out, dst + done, count);
    done += count;
  }
  if (dlyDst) narrow(lines[line], dlyDst, history);
  return moxStatusOk;
}

// The reported sizes, by element type.
struct Sizes {
  int64_t spec, buffer;
};

bool sizesOf(int64_t taps, MoxDataType type, Sizes& sizes) {
  int64_t e;
  switch (type) {
    case moxData32f:
      e = 4;
      sizes.spec = 127 + (taps + 16) / 8 * 256;
      break;
    case moxData32fc:
    case moxData64f:
      e = 8;
      sizes.spec = 127 + roundUp<int64_t>(32 * taps, 64);
      break;
    case moxData64fc:
      e = 16;
      sizes.spec = 127 + 64 * taps;
      break;
    default: return false;
  }
  sizes.buffer = roundUp<int64_t>(2 * e * taps, 64) + roundUp<int64_t>(2 * e * (taps - 1), 64) +
                 int64_t{kBlockBytes};
  return true;
}

template <class T>
MoxStatus sizedInit(const T* taps, int tapsLen, MoxAlgType algType, Mox8u* buffer) {
  if (tapsLen < 1) return moxStatusBadLength;
  if (anyNull(taps, buffer)) return moxStatusNullPointer;
  if (algType != moxAlgAuto && algType != moxAlgDirect && algType != moxAlgFFT)
    return moxStatusBadAlgType;
  SizedFirRecord* record = sizedRecordAt(buffer);
  T* reversed = reinterpret_cast<T*>(reinterpret_cast<Mox8u*>(record) + kSizedHeaderBytes);
  std::reverse_copy(taps, taps + tapsLen, reversed);
  record->tapsLen = tapsLen;
  record->taps = reversed;
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsFIRSRGetSize(int tapsLen, MoxDataType dataType, int* specSize,
                                    int* bufSize) {
  if (tapsLen < 1) return moxStatusBadLength;
  Sizes sizes;
  if (!sizesOf(tapsLen, dataType, sizes)) return moxStatusBadDataType;
  if (anyNull(specSize, bufSize)) return moxStatusNullPointer;
  if (sizes.spec >= INT_MAX || sizes.buffer >= INT_MAX) return moxStatusAllocFailed;
  *specSize = static_cast<int>(sizes.spec);
  *bufSize = static_cast<int>(sizes.buffer);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsFIRSRInit_32f(const Mox32f* taps, int tapsLen, MoxAlgType algType,
                                     Mox8u* spec) {
  return sizedInit(taps, tapsLen, algType, spec);
}
MoxStatus MOX_CALL moxsFIRSRInit_32fc(const Mox32fc* taps, int tapsLen, MoxAlgType algType,
                                      Mox8u* spec) {
  return sizedInit(taps, tapsLen, algType, spec);
}
MoxStatus MOX_CALL moxsFIRSRInit_64f(const Mox64f* taps, int tapsLen, MoxAlgType algType,
                                     Mox8u* spec) {
  return sizedInit(taps, tapsLen, algType, spec);
}
MoxStatus MOX_CALL moxsFIRSRInit_64fc(const Mox64fc* taps, int tapsLen, MoxAlgType algType,
                                      Mox8u* spec) {
  return sizedInit(taps, tapsLen, algType, spec);
}

MoxStatus MOX_CALL moxsFIRSR_32f(const Mox32f* src, Mox32f* dst, int numIters, const Mox8u* spec,
                                 const Mox32f* dlySrc, Mox32f* dlyDst, Mox8u* buf) {
  return sizedRun(src, dst, numIters, spec, dlySrc, dlyDst, buf);
}
MoxStatus MOX_CALL moxsFIRSR_32fc(const Mox32fc* src, Mox32fc* dst, int numIters, const Mox8u* spec,
                                  const Mox32fc* dlySrc, Mox32fc* dlyDst, Mox8u* buf) {
  return sizedRun(src, dst, numIters, spec, dlySrc, dlyDst, buf);
}
MoxStatus MOX_CALL moxsFIRSR_64f(const Mox64f* src, Mox64f* dst, int numIters, const Mox8u* spec,
                                 const Mox64f* dlySrc, Mox64f* dlyDst, Mox8u* buf) {
  return sizedRun(src, dst, numIters, spec, dlySrc, dlyDst, buf);
}
MoxStatus MOX_CALL moxsFIRSR_64fc(const Mox64fc* src, Mox64fc* dst, int numIters, const Mox8u* spec,
                                  const Mox64fc* dlySrc, Mox64fc* dlyDst, Mox8u* buf) {
  return sizedRun(src, dst, numIters, spec, dlySrc, dlyDst, buf);
}
MoxStatus MOX_CALL moxsFIRSR_16s(const Mox16s* src, Mox16s* dst, int numIters, const Mox8u* spec,
                                 const Mox16s* dlySrc, Mox16s* dlyDst, Mox8u* buf) {
  return sizedRun16<Mox16s, Mox32f>(src, dst, numIters, spec, dlySrc, dlyDst, buf);
}
MoxStatus MOX_CALL moxsFIRSR_16sc(const Mox16sc* src, Mox16sc* dst, int numIters, const Mox8u* spec,
                                  const Mox16sc* dlySrc, Mox16sc* dlyDst, Mox8u* buf) {
  return sizedRun16<Mox16sc, Mox32fc>(src, dst, numIters, spec, dlySrc, dlyDst, buf);
}
