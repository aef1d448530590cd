// Biased convolution: a window of the linear convolution, addressed through a pointer into the
// second operand.
#include <algorithm>
#include <cstdint>

#include "filter/convolution/biased_convolution.h"
#include "frame/checks.h"
#include "kernels/vec.h"
#include "kernels/vec_shuffle.h"
#include "mox/convolution.h"

using namespace mox;
using namespace mox::biased;

namespace {

using V8 = Vec<Mox32f, 8>;

// The products of taps r .. r + 7 in output n: src1[r + i] * src2[n - r - i], with src2 read
// upward from src2[n - r - 7] and turned around.
MOX_INLINE V8 lanesOf(const Mox32f* src1, const Mox32f* src2, int64_t n, int r) {
  return V8::load(src1 + r) * reverse(V8::load(src2 + (n - r - 7)));
}

// Equal lengths that no kernel serves: output n from its n + 1 products in increasing k, in two
// sets of eight lanes from tap 0 on (the first tap on a 32-byte boundary when src1 lies on one,
// which is the grouping wherever it lies).
void equalLengthLoop(const Mox32f* src1, const Mox32f* src2, Mox32f* dst, int len) {
  for (int n = 0; n < len; ++n) {
    const Products<Mox32f> p{src1, src2, n};
    const int count = n + 1;
    if (count < 16) {
      Mox32f sum = 0;
      for (int k = 0; k <= n; ++k) sum += p(k);
      dst[n] = sum;
      continue;
    }
    const int end = count - count % 16;
    V8 a = 0.0f, b = 0.0f;
    for (int r = 0; r < end; r += 16) {
      a += lanesOf(src1, src2, n, r);
      b += lanesOf(src1, src2, n, r + 8);
    }
    Mox32f lanes[8];
    (a + b).store(lanes);
    Mox32f sum = fold(lanes);
    for (int k = end; k <= n; ++k) sum += p(k);
    dst[n] = sum;
  }
}

// Windows that reach outside x: tap k has a term in output n when 0 <= n + bias - k < len2, and
// only then is its element read. Runs of eight taps from tap 0 on (as for src1 on a 32-byte
// boundary, wherever it lies) fill eight lanes, a tap without a term adding +0.0, a run without
// any term adding nothing.
void boundedLoop(const Mox32f* src1, int len1, const Mox32f* src2, int len2, Mox32f* dst,
                 int dstLen, int64_t bias) {
  const bool lanes = len1 >= 8;
  const int end = lanes ? len1 - len1 % 8 : 0;
  for (int n = 0; n < dstLen; ++n) {
    // The taps with a term: [low, high], empty when low > high.
    const int64_t at = n + bias;
    const int64_t low = std::max<int64_t>(0, at - len2 + 1), high = std::min<int64_t>(len1 - 1, at);
    const auto term = [&](int k) { return k >= low && k <= high ? src1[k] * src2[n - k] : 0.0f; };
    Mox32f sum = 0;
    if (!lanes) {
      for (int64_t k = low; k <= high; ++k) sum += src1[k] * src2[n - k];
      dst[n] = sum;
      continue;
    }
    Mox32f l[8];
    V8 sums = 0.0f;
    for (int r = 0; r < end; r += 8) {
      if (r + 7 < low || r > high) continue;
      if (r >= low && r + 7 <= high) {
        sums += lanesOf(src1, src2, n, r);
      } else {
        // A run across an end of x: +0.0 in the lanes without a term.
        Mox32f part[8];
        for (int i = 0; i < 8; ++i) part[i] = term(r + i);
        sums += V8::load(part);
      }
    }
    sums.store(l);
    sum = fold(l);
    for (int64_t k = std::max<int64_t>(end, low); k <= high; ++k) sum += src1[k] * src2[n - k];
    dst[n] = sum;
  }
}

}  // namespace

MoxStatus MOX_CALL moxsConvBiased_32f(const Mox32f* pSrc1, int len1, const Mox32f* pSrc2, int len2,
                                      Mox32f* pDst, int dstLen, int bias) {
  if (anyNull(pSrc1, pSrc2, pDst)) return moxStatusNullPointer;
  // The fixed shapes (len2, len1, dstLen, bias).
  if (len2 == 45 && len1 == 4 && dstLen == 41 && bias == 4) {
    ownsConvBiased_32f_4_45_41_4(pSrc1, pSrc2, pDst);
    return moxStatusOk;
  }
  if (len2 == 56 && len1 == 16 && dstLen == 40 && bias == 16) {
    ownsConvBiased_32f_16_56_40_16(pSrc1, pSrc2, pDst);
    return moxStatusOk;
  }
  if (len1 == 31 && bias == 30 && ((len2 == 70 && dstLen == 40) || (len2 == 110 && dstLen == 80))) {
    ownsConvBiased_32f_31(pSrc1, pSrc2, pDst, dstLen);
    return moxStatusOk;
  }
  if (len2 == 60 && len1 == 60 && dstLen == 60 && bias == 0) {
    ownsConvBiasedSum4_32f(pSrc1, pSrc2, pDst, 60);
    return moxStatusOk;
  }
  // (50, 11, 40, 10) is an inside window and (40, 40, 40, 0) an equal-length one below.
  if (len1 < 1 || len2 < 1 || dstLen < 1) return moxStatusBadLength;
  if (len1 == len2 && len1 == dstLen && bias == 0) {
    if (dstLen % 4 == 0 && dstLen <= 160)
      ownsConvBiasedEqual_32f(pSrc1, pSrc2, pDst, dstLen);
    else
      equalLengthLoop(pSrc1, pSrc2, pDst, dstLen);
    return moxStatusOk;
  }
  if (int64_t{len2} >= int64_t{dstLen} + bias && int64_t{bias} >= len1 - 1) {
    ownsConvBiased_32f(pSrc1, len1, pSrc2, pDst, dstLen, bias);
    return moxStatusOk;
  }
  boundedLoop(pSrc1, len1, pSrc2, len2, pDst, dstLen, bias);
  return moxStatusOk;
}
