// The sparse IIR filter: few nonzero taps at long delays,
//   y(n) = sum over j of b_j x(n - p_j) + sum over j of a_j y(n - q_j),
// with the feedback taps added as the caller signs them. Each output adds its terms in one order,
// the largest delay first, whatever the block lengths, so results do not depend on them.
#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "frame/checks.h"
#include "frame/layout.h"
#include "mox/add.h"
#include "mox/iir.h"

namespace mox {
namespace {

constexpr int kSparseAlignment = 16;

struct SparseRecord {
  Offset<Mox32f> numTaps, denTaps;  // the taps, the largest delay first
  Offset<Mox32s> numPos, denPos;    // their delays
  Offset<Mox32f> numHist, denHist;  // the last numOrder inputs and denOrder outputs, oldest first
  int32_t numLen, denLen, numOrder, denOrder;
  int32_t spare[2];
};

static_assert(sizeof(SparseRecord) == 48);

// The stated size, for numerator and feedback counts and longest delays.
int64_t sparseSize(int64_t numLen, int64_t denLen, int64_t numOrder, int64_t denOrder) {
  return 2 * roundUp(4 * numLen, 16) + 2 * roundUp(4 * denLen, 16) + 48 +
         roundUp(8 * (numOrder + denOrder) + 8, 16) + kSparseAlignment;
}

// Whether positions rise strictly from `least` on.
bool risingFrom(const Mox32s* positions, int count, Mox32s least) {
  for (int k = 0; k < count; ++k) {
    if (positions[k] < least || (positions[k] == INT_MAX && k + 1 < count)) return false;
    if (k + 1 < count) least = positions[k] + 1;
  }
  return true;
}

// Stores taps and delays in reverse order, the largest delay first.
void storeReversed(const Mox32f* taps, const Mox32s* positions, int count, Mox32f* toTaps,
                   Mox32s* toPositions) {
  for (int k = 0; k < count; ++k) {
    toTaps[k] = taps[count - 1 - k];
    toPositions[k] = positions[count - 1 - k];
  }
}

// Keeps the last `order` values of the history followed by `len` new ones.
void advanceHistory(Mox32f* history, int order, const Mox32f* values, int len) {
  if (order == 0) return;
  if (len >= order) {
    std::memcpy(history, values + len - order, sizeof(Mox32f) * order);
  } else {
    std::memmove(history, history + len, sizeof(Mox32f) * (order - len));
    std::memcpy(history + order - len, values, sizeof(Mox32f) * len);
  }
}

}  // namespace
}  // namespace mox

using namespace mox;

MoxStatus MOX_CALL moxsIIRSparseGetStateSize_32f(int nzTapsLen1, int nzTapsLen2, int order1,
                                                 int order2, int* pSize) {
  if (pSize == nullptr) return moxStatusNullPointer;
  if (nzTapsLen1 < 1 || nzTapsLen2 < 0) return moxStatusBadFilterOrder;
  if (order1 < 0 || order2 < 0) return moxStatusBadSparsePositions;
  const int64_t size = sparseSize(nzTapsLen1, nzTapsLen2, order1, order2);
  if (size > INT_MAX) return moxStatusBadFilterOrder;
  *pSize = static_cast<int>(size);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsIIRSparseInit_32f(MoxsIIRSparseState_32f** ppState, const Mox32f* pNZTaps,
                                         const Mox32s* pNZTapPos, int nzTapsLen1, int nzTapsLen2,
                                         const Mox32f* pDlyLine, Mox8u* pBuffer) {
  if (anyNull(ppState, pNZTaps, pNZTapPos, pBuffer)) return moxStatusNullPointer;
  if (nzTapsLen1 < 1 || nzTapsLen2 < 1) return moxStatusBadFilterOrder;
  const Mox32s* feedbackPositions = pNZTapPos + nzTapsLen1;
  if (!risingFrom(pNZTapPos, nzTapsLen1, 0) || !risingFrom(feedbackPositions, nzTapsLen2, 1))
    return moxStatusBadSparsePositions;
  const int numOrder = pNZTapPos[nzTapsLen1 - 1], denOrder = feedbackPositions[nzTapsLen2 - 1];
  if (sparseSize(nzTapsLen1, nzTapsLen2, numOrder, denOrder) > INT_MAX)
    return moxStatusBadFilterOrder;

  Layout layout(pBuffer, kSparseAlignment);
  auto& record = *new (layout.take<SparseRecord>(1, kSparseAlignment)) SparseRecord();
  Mox32f* numTaps = layout.take<Mox32f>(nzTapsLen1, 16);
  Mox32f* denTaps = layout.take<Mox32f>(nzTapsLen2, 16);
  Mox32s* numPos = layout.take<Mox32s>(nzTapsLen1, 16);
  Mox32s* denPos = layout.take<Mox32s>(nzTapsLen2, 16);
  Mox32f* numHist = layout.take<Mox32f>(numOrder, 16);
  Mox32f* denHist = layout.take<Mox32f>(denOrder);
  record.numTaps = numTaps;
  record.denTaps = denTaps;
  record.numPos = numPos;
  record.denPos = denPos;
  record.numHist = numHist;
  record.denHist = denHist;
  record.numLen = nzTapsLen1;
  record.denLen = nzTapsLen2;
  record.numOrder = numOrder;
  record.denOrder = denOrder;
  storeReversed(pNZTaps, pNZTapPos, nzTapsLen1, numTaps, numPos);
  storeReversed(pNZTaps + nzTapsLen1, feedbackPositions, nzTapsLen2, denTaps, denPos);
  // The caller gives the most recent value first.
  for (int k = 0; k < numOrder; ++k) numHist[numOrder - 1 - k] = pDlyLine ? pDlyLine[k] : 0;
  for (int k = 0; k < denOrder; ++k)
    denHist[denOrder - 1 - k] = pDlyLine ? pDlyLine[numOrder + k] : 0;
  *ppState = reinterpret_cast<MoxsIIRSparseState_32f*>(&record);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsIIRSparse_32f(const Mox32f* pSrc, Mox32f* pDst, int len,
                                     MoxsIIRSparseState_32f* pState) {
  if (const auto error = checkArrays(len, pState, pSrc, pDst)) return error;
  auto& record = *reinterpret_cast<SparseRecord*>(pState);
  const Mox32f* numHist = record.numHist;
  const Mox32f* denHist = record.denHist;
  const int numOrder = record.numOrder, denOrder = record.denOrder;
  std::memset(pDst, 0, sizeof(Mox32f) * len);
  // Numerator: tap by tap, each over the whole block, so that each output adds its terms in tap
  // order. Outputs before the tap's delay read the history.
  for (int k = 0; k < record.numLen; ++k) {
    const Mox32f tap = record.numTaps[k];
    const int delay = record.numPos[k];
    const int fromHistory = std::min(delay, len);
    for (int n = 0; n < fromHistory; ++n) pDst[n] += tap * numHist[numOrder + n - delay];
    if (len > delay) moxsAddProductC_32f(pSrc, tap, pDst + delay, len - delay);
  }
  // Feedback: output by output, the largest delay first.
  for (int n = 0; n < len; ++n) {
    Mox32f value = pDst[n];
    for (int k = 0; k < record.denLen; ++k) {
      const int at = n - record.denPos[k];
      value = value + (at >= 0 ? pDst[at] : denHist[denOrder + at]) * record.denTaps[k];
    }
    pDst[n] = value;
  }
  advanceHistory(record.numHist, numOrder, pSrc, len);
  advanceHistory(record.denHist, denOrder, pDst, len);
  return moxStatusOk;
}
