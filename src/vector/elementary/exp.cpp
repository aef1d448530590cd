#include "frame/checks.h"
#include "mox/elementary.h"
#include "vector/elementary/exp_ln.h"

using namespace mox;

MoxStatus MOX_CALL moxsExp_32f(const Mox32f* src, Mox32f* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  ownsVecExp_32f(src, dst, len);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsExp_32f_I(Mox32f* srcDst, int len) {
  return moxsExp_32f(srcDst, srcDst, len);
}
