// Cross-correlation r(L) = sum over m of conj(src1[m]) * src2[m + L], over every m with
// 0 <= m < N1 and 0 <= m + L < N2, for a window of lags; lags outside the overlap
// -(N1 - 1) .. N2 - 1 are zeros. Lag arithmetic is in 64 bits, so any lowLag is valid.
#include <algorithm>
#include <cstdint>

#include "frame/checks.h"
#include "mox/convolution.h"
#include "mox/stats.h"

using namespace mox;

MoxStatus MOX_CALL moxsCrossCorr_16s64s(const Mox16s* pSrc1, int src1Len, const Mox16s* pSrc2,
                                        int src2Len, Mox64s* pDst, int dstLen, int lowLag) {
  if (anyNull(pSrc1, pSrc2, pDst)) return moxStatusNullPointer;
  if (src1Len < 1 || src2Len < 1 || dstLen < 1) return moxStatusBadLength;
  const int64_t len1 = src1Len, len2 = src2Len;
  for (int n = 0; n < dstLen; ++n) {
    const int64_t lag = int64_t{lowLag} + n;
    const int64_t first = std::max<int64_t>(0, -lag), end = std::min(len1, len2 - lag);
    Mox64s sum = 0;
    if (first < end)
      moxsDotProd_16s64s(pSrc1 + first, pSrc2 + (first + lag), static_cast<int>(end - first), &sum);
    pDst[n] = sum;
  }
  return moxStatusOk;
}
