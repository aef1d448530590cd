// The sizes of the DCT records, of their initialisation buffers and of their work buffers.
#include "frame/checks.h"
#include "mox/dct.h"
#include "transform/dct/dct_plan.h"

using namespace mox;

namespace {

// The length is tested before the pointers, so a call with len 0 and a null pointer gets
// moxStatusBadLength. The three outputs are stored together after the last test: on any error the
// caller's integers keep their old values. `plan` is called once, with a length of at least 1.
MoxStatus reportSizes(int len, int* specSize, int* initSize, int* bufSize, auto plan) {
  if (len < 1) return moxStatusBadLength;
  if (anyNull(specSize, initSize, bufSize)) return moxStatusNullPointer;
  const DctPlan sizes = plan(len);
  // Any nonzero status of the planner goes back unchanged, and its byte counts are then not used.
  if (sizes.status) return sizes.status;
  *specSize = int(sizes.recordBytes);
  *initSize = int(sizes.initBytes);
  *bufSize = int(sizes.workBytes);
  return moxStatusOk;
}

// The lambda fixes the precision and the limit, which leaves the one-argument call that
// reportSizes() makes.
template <class T>
MoxStatus floatSizes(int len, int* specSize, int* initSize, int* bufSize) {
  return reportSizes(len, specSize, initSize, bufSize,
                     [](int n) { return planDct<T>(n, DctLimit::Sizes); });
}

// The same checks and order of errors as for the floating-point sizes; only the planner differs.
MoxStatus integerSizes(int len, int* specSize, int* initSize, int* bufSize) {
  return reportSizes(len, specSize, initSize, bufSize,
                     [](int n) { return planDct16s(n, DctLimit::Sizes); });
}

}  // namespace

// The hint is unnamed and has no effect on the sizes. Forward and inverse make the same call, so
// their sizes agree for equal lengths.
MoxStatus MOX_CALL moxsDCTFwdGetSize_32f(int len, MoxHint, int* pSpecSize, int* pSpecBufSize,
                                         int* pBufSize) {
  return floatSizes<Mox32f>(len, pSpecSize, pSpecBufSize, pBufSize);
}
MoxStatus MOX_CALL moxsDCTInvGetSize_32f(int len, MoxHint, int* pSpecSize, int* pSpecBufSize,
                                         int* pBufSize) {
  return floatSizes<Mox32f>(len, pSpecSize, pSpecBufSize, pBufSize);
}
MoxStatus MOX_CALL moxsDCTFwdGetSize_64f(int len, MoxHint, int* pSpecSize, int* pSpecBufSize,
                                         int* pBufSize) {
  return floatSizes<Mox64f>(len, pSpecSize, pSpecBufSize, pBufSize);
}
MoxStatus MOX_CALL moxsDCTInvGetSize_64f(int len, MoxHint, int* pSpecSize, int* pSpecBufSize,
                                         int* pBufSize) {
  return floatSizes<Mox64f>(len, pSpecSize, pSpecBufSize, pBufSize);
}
MoxStatus MOX_CALL moxsDCTFwdGetSize_16s(int len, MoxHint, int* pSpecSize, int* pSpecBufSize,
                                         int* pBufSize) {
  return integerSizes(len, pSpecSize, pSpecBufSize, pBufSize);
}
MoxStatus MOX_CALL moxsDCTInvGetSize_16s(int len, MoxHint, int* pSpecSize, int* pSpecBufSize,
                                         int* pBufSize) {
  return integerSizes(len, pSpecSize, pSpecBufSize, pBufSize);
}
