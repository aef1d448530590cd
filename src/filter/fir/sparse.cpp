// Sparse FIR filters: few nonzero taps at rising positions, each output costing one product per
// nonzero tap.
#include <algorithm>
#include <climits>

#include "filter/fir/single_rate_run.h"
#include "frame/checks.h"
#include "frame/layout.h"
#include "kernels/loops.h"
#include "mox/fir.h"

using namespace mox;

namespace {

// Taps and positions are stored from the largest position to the smallest, so that the sums run
// from the oldest input to the newest; a stored position counts from the oldest input that the
// filter reaches, `order` samples back.
struct SparseRecord {
  Offset<Mox32f> taps;
  // Ascending, starting at 0: positions 0, 3 and 7 give order 7 and offsets 0, 4 and 7.
  Offset<Mox32s> offsets;
  Offset<Mox32f> delay;  // the order newest inputs, oldest first, then room for order more
  int32_t nzTapsLen;
  // The largest tap position, and so the number of past inputs that the filter needs.
  int32_t order;
};

constexpr int kHeaderBytes = 32;
static_assert(sizeof(SparseRecord) <= kHeaderBytes);

// The areas of a record: sizes as reported, summed in 64 bits.
SparseRecord* layOut(Layout& layout, int64_t nzTapsLen, int64_t order) {
  // The byte size of the taps and of the positions, 4 bytes each: 5 taps take 20 bytes, rounded up
  // to 32.
  const int64_t a = roundUp(4 * nzTapsLen, 16);
  auto* record = reinterpret_cast<SparseRecord*>(layout.take<Mox8u>(kHeaderBytes, 1));
  auto* taps = reinterpret_cast<Mox32f*>(layout.take<Mox8u>(a, 1));
  auto* offsets = reinterpret_cast<Mox32s*>(layout.take<Mox8u>(a, 1));
  auto* delay = reinterpret_cast<Mox32f*>(layout.take<Mox8u>(roundUp(8 * order, 16), 1));
  layout.skip(16 * nzTapsLen);  // reserved for copies of the taps
  // A layout that only counts has no memory behind it, so the fields must not be written.
  if (!layout.carves()) return nullptr;
  record->taps = taps;
  record->offsets = offsets;
  record->delay = delay;
  record->nzTapsLen = static_cast<int32_t>(nzTapsLen);
  record->order = static_cast<int32_t>(order);
  return record;
}

constexpr int kPlacement = 16;

// Runs the same layOut as the init, so the reported size follows any change of the areas. For 3
// taps and order 7 they take 32 + 16 + 16 + 64 + 48 = 176 bytes. kPlacement leaves room to round
// the caller's pointer up.
int64_t sizeOf(int64_t nzTapsLen, int64_t order) {
  Layout counter;
  layOut(counter, nzTapsLen, order);
  return counter.size() + kPlacement;
}

// dst[m] = sum over k of taps[k] * src[m + offsets[k]], in single precision and ascending k.
void sparseKernel(const SparseRecord& record, const Mox32f* src, Mox32f* dst, size_t count) {
  using V = Vec<Mox32f, 8>;
  // 64 outputs at a time in eight vectors, each tap being loaded once for all of them. src must be
  // readable for count elements past the largest offset.
  constexpr int kWays = 8;
  const Mox32f* taps = record.taps;
  const Mox32s* offsets = record.offsets;
  const int nz = record.nzTapsLen;
  size_t m = 0;
  for (; count - m >= kWays * 8; m += kWays * 8) {
    V sums[kWays];
    unroll<kWays>([&](int w) { sums[w] = V(0.0f); });
    for (int k = 0; k < nz; ++k) {
      const V tap = taps[k];
      const Mox32f* at = src + m + offsets[k];
      unroll<kWays>([&](int w) { sums[w] += tap * V::load(at + 8 * w); });
    }
    unroll<kWays>([&](int w) { sums[w].store(dst + m + 8 * w); });
  }
  // The remaining outputs go by eights and then singly, with the products added in the same
  // ascending k.
  for (; count - m >= 8; m += 8) {
    V sum = 0.0f;
    for (int k = 0; k < nz; ++k) sum += V(taps[k]) * V::load(src + m + offsets[k]);
    sum.store(dst + m);
  }
  for (; m < count; ++m) {
    Mox32f sum = 0;
    for (int k = 0; k < nz; ++k) sum += taps[k] * src[m + offsets[k]];
    dst[m] = sum;
  }
}

SparseRecord* recordOf(MoxsFIRSparseState_32f* state) {
  return reinterpret_cast<SparseRecord*>(state);
}

}  // namespace

MoxStatus MOX_CALL moxsFIRSparseGetStateSize_32f(int nzTapsLen, int order, int* bufferSize) {
  if (!bufferSize) return moxStatusNullPointer;
  if (nzTapsLen < 1 || order < 1) return moxStatusBadTapsLength;
  const int64_t bytes = sizeOf(nzTapsLen, order);
  if (bytes >= INT_MAX) return moxStatusAllocFailed;
  *bufferSize = static_cast<int>(bytes);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsFIRSparseInit_32f(MoxsFIRSparseState_32f** state, const Mox32f* nzTaps,
                                         const Mox32s* nzTapPos, int nzTapsLen,
                                         const Mox32f* dlyLine, Mox8u* buffer) {
  if (anyNull(state, nzTaps, nzTapPos, buffer)) return moxStatusNullPointer;
  if (nzTapsLen < 1) return moxStatusBadTapsLength;
  if (nzTapPos[0] < 0) return moxStatusBadSparsePositions;
  // Strictly rising positions rule out duplicates and make the last one the largest, which the
  // next step takes as the order.
  for (int i = 1; i < nzTapsLen; ++i)
    if (nzTapPos[i] <= nzTapPos[i - 1]) return moxStatusBadSparsePositions;
  const int order = nzTapPos[nzTapsLen - 1];
  Layout layout(buffer, kPlacement);
  SparseRecord* record = layOut(layout, nzTapsLen, order);
  // Reverses the taps and counts their positions from the oldest input: position 7 of order 7
  // becomes offset 0, position 0 becomes offset 7.
  for (int k = 0; k < nzTapsLen; ++k) {
    record->taps[k] = nzTaps[nzTapsLen - 1 - k];
    record->offsets[k] = order - nzTapPos[nzTapsLen - 1 - k];
  }
  Mox32f* line = record->delay;
  ownsZero_8u(line, 2 * size_t(order) * sizeof(Mox32f));
  if (dlyLine) {
    // The caller's line is newest first and the record's oldest first, so dlyLine[0] lands at
    // order - 1.
    for (int k = 0; k < order; ++k) line[k] = dlyLine[order - 1 - k];
  }
  *state = reinterpret_cast<MoxsFIRSparseState_32f*>(record);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsFIRSparse_32f(const Mox32f* src, Mox32f* dst, int len,
                                     MoxsFIRSparseState_32f* state) {
  if (anyNull(state, src, dst)) return moxStatusNullPointer;
  if (len < 1) return moxStatusBadLength;
  const SparseRecord& record = *recordOf(state);
  const size_t order = record.order, n = len;
  Mox32f* line = record.delay;
  // The first head outputs reach back into the history, so they are computed on the line with the
  // new inputs appended to it. The line has room for that because head is at most order.
  const size_t head = std::min(n, order);
  ownsCopy_8u(src, line + order, head * sizeof(Mox32f));
  sparseKernel(record, line, dst, head);
  // From output order on, the windows lie wholly in src: with order 7, dst[7] uses src[0] to
  // src[7]. src is read from its start here, after the first outputs are written, so src and dst
  // must be separate.
  if (n > order) {
    ownsCopy_8u(src + (n - order), line, order * sizeof(Mox32f));
    sparseKernel(record, src, dst + order, n - order);
  } else {
    // The line holds order + n samples, of which the newest order are kept. With order 7 and n 3,
    // elements 3 to 9 move to 0 to 6, an overlapping range.
    ownsMove_8u(line + n, line, order * sizeof(Mox32f));
  }
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsFIRSparseGetDlyLine_32f(const MoxsFIRSparseState_32f* state,
                                               Mox32f* dlyLine) {
  if (anyNull(state, dlyLine)) return moxStatusNullPointer;
  const auto& record = *reinterpret_cast<const SparseRecord*>(state);
  const Mox32f* line = record.delay;
  // Turned newest first again, so the result can be handed to the init or to
  // moxsFIRSparseSetDlyLine_32f as it is.
  for (int i = 0; i < record.order; ++i) dlyLine[i] = line[record.order - 1 - i];
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsFIRSparseSetDlyLine_32f(MoxsFIRSparseState_32f* state,
                                               const Mox32f* dlyLine) {
  if (!state) return moxStatusNullPointer;
  SparseRecord& record = *recordOf(state);
  Mox32f* line = record.delay;
  // A null line clears the history. The second half of the line needs no clearing, as each run
  // fills what it reads there.
  if (!dlyLine) {
    ownsZero_8u(line, size_t(record.order) * sizeof(Mox32f));
  } else {
    for (int i = 0; i < record.order; ++i) line[record.order - 1 - i] = dlyLine[i];
  }
  return moxStatusOk;
}
