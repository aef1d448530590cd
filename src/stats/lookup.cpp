// Range counts and nearest entries of an ascending table.
#include <functional>

#include "frame/checks.h"
#include "kernels/loops.h"
#include "kernels/vec_math.h"
#include "mox/stats.h"

using namespace mox;

namespace {

// The index of the entry nearest to v: the last entry not above v, or the next one when that is
// strictly nearer; ties go to the lower index.
int nearestIndex(Mox16u v, const Mox16u* table, int tableLen) {
  if (tableLen == 1 || v <= table[0]) return 0;
  if (v >= table[tableLen - 1]) return tableLen - 1;
  int i = 0;
  for (int span = tableLen - 1; span > 1;) {
    const int half = span / 2;
    if (table[i + half] <= v) {
      i += half;
      span -= half;
    } else {
      span = half;
    }
  }
  return v - table[i] > table[i + 1] - v ? i + 1 : i;
}

}  // namespace

MoxStatus MOX_CALL moxsCountInRange_32s(const Mox32s* src, int len, int* counts, Mox32s lowerBound,
                                        Mox32s upperBound) {
  if (const auto error = checkArrays(len, src, counts)) return error;
  using V = Vec<Mox32s, 8>;
  const auto take = [=](V total, V x) {
    return total - ((x > V(lowerBound)) & (x < V(upperBound)));
  };
  // Padding could fall in the range, so the last partial step is counted one by one.
  const size_t whole = len - len % 8;
  const V lanes = reduce<Padding::Zeros, 8>(whole, V(0), take, std::plus(), src);
  int total = 0;
  for (int lane = 0; lane < 8; ++lane) total += lanes[lane];
  for (size_t i = whole; i < size_t(len); ++i) total += lowerBound < src[i] && src[i] < upperBound;
  *counts = total;
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsFindNearestOne_16u(Mox16u inpVal, Mox16u* outVal, int* outIndex,
                                          const Mox16u* table, int tblLen) {
  if (anyNull(outVal, outIndex, table)) return moxStatusNullPointer;
  if (tblLen < 1) return moxStatusBadLength;
  *outIndex = nearestIndex(inpVal, table, tblLen);
  *outVal = table[*outIndex];
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsFindNearest_16u(const Mox16u* vals, Mox16u* outVals, int* outIndexes,
                                       int len, const Mox16u* table, int tblLen) {
  if (anyNull(vals, outVals, outIndexes, table)) return moxStatusNullPointer;
  if (len < 1 || tblLen < 1) return moxStatusBadLength;
  for (int n = 0; n < len; ++n) {
    const int index = nearestIndex(vals[n], table, tblLen);
    outIndexes[n] = index;
    outVals[n] = table[index];
  }
  return moxStatusOk;
}
