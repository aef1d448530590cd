#include "mox/add.h"

#include "vector/arithmetic/additive.h"

using namespace mox;

MoxStatus MOX_CALL moxsAdd_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst, int len) {
  return binary<Add>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsAdd_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* dst, int len) {
  return binary<Add>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsAdd_32fc(const Mox32fc* src1, const Mox32fc* src2, Mox32fc* dst, int len) {
  return binary<Add>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsAdd_64fc(const Mox64fc* src1, const Mox64fc* src2, Mox64fc* dst, int len) {
  return binary<Add>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsAdd_32f_I(const Mox32f* src, Mox32f* srcDst, int len) {
  return binary<Add>(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsAdd_64f_I(const Mox64f* src, Mox64f* srcDst, int len) {
  return binary<Add>(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsAdd_32fc_I(const Mox32fc* src, Mox32fc* srcDst, int len) {
  return binary<Add>(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsAdd_64fc_I(const Mox64fc* src, Mox64fc* srcDst, int len) {
  return binary<Add>(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsAdd_16s(const Mox16s* src1, const Mox16s* src2, Mox16s* dst, int len) {
  return binary<Add>(src1, src2, dst, len);
}

MoxStatus MOX_CALL moxsAdd_16s_I(const Mox16s* src, Mox16s* srcDst, int len) {
  return binary<Add>(src, srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsAdd_16s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox16s* dst, int len,
                                   int scaleFactor) {
  return scaledBinary<Add>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAdd_16sc_Sfs(const Mox16sc* src1, const Mox16sc* src2, Mox16sc* dst, int len,
                                    int scaleFactor) {
  return scaledBinary<Add>(src1, src2, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAdd_16s_ISfs(const Mox16s* src, Mox16s* srcDst, int len, int scaleFactor) {
  return scaledBinary<Add>(src, srcDst, srcDst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsAdd_16sc_ISfs(const Mox16sc* src, Mox16sc* srcDst, int len,
                                     int scaleFactor) {
  return scaledBinary<Add>(src, srcDst, srcDst, len, scaleFactor);
}
