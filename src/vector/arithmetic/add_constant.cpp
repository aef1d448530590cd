#include "mox/add.h"

#include "vector/arithmetic/additive.h"

using namespace mox;

MoxStatus MOX_CALL moxsAddC_32f(const Mox32f* src, Mox32f val, Mox32f* dst, int len) {
  return withConstant<AddConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsAddC_64f(const Mox64f* src, Mox64f val, Mox64f* dst, int len) {
  return withConstant<AddConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsAddC_32fc(const Mox32fc* src, Mox32fc val, Mox32fc* dst, int len) {
  return withConstant<AddConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsAddC_64fc(const Mox64fc* src, Mox64fc val, Mox64fc* dst, int len) {
  return withConstant<AddConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsAddC_32f_I(Mox32f val, Mox32f* srcDst, int len) {
  return withConstant<AddConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsAddC_64f_I(Mox64f val, Mox64f* srcDst, int len) {
  return withConstant<AddConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsAddC_32fc_I(Mox32fc val, Mox32fc* srcDst, int len) {
  return withConstant<AddConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsAddC_64fc_I(Mox64fc val, Mox64fc* srcDst, int len) {
  return withConstant<AddConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsSubC_32f(const Mox32f* src, Mox32f val, Mox32f* dst, int len) {
  return withConstant<SubtractConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsSubC_64f(const Mox64f* src, Mox64f val, Mox64f* dst, int len) {
  return withConstant<SubtractConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsSubC_32fc(const Mox32fc* src, Mox32fc val, Mox32fc* dst, int len) {
  return withConstant<SubtractConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsSubC_64fc(const Mox64fc* src, Mox64fc val, Mox64fc* dst, int len) {
  return withConstant<SubtractConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsSubC_32f_I(Mox32f val, Mox32f* srcDst, int len) {
  return withConstant<SubtractConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsSubC_64f_I(Mox64f val, Mox64f* srcDst, int len) {
  return withConstant<SubtractConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsSubC_32fc_I(Mox32fc val, Mox32fc* srcDst, int len) {
  return withConstant<SubtractConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsSubC_64fc_I(Mox64fc val, Mox64fc* srcDst, int len) {
  return withConstant<SubtractConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsSubCRev_32f(const Mox32f* src, Mox32f val, Mox32f* dst, int len) {
  return withConstant<SubtractFromConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsSubCRev_64f(const Mox64f* src, Mox64f val, Mox64f* dst, int len) {
  return withConstant<SubtractFromConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsSubCRev_32fc(const Mox32fc* src, Mox32fc val, Mox32fc* dst, int len) {
  return withConstant<SubtractFromConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsSubCRev_64fc(const Mox64fc* src, Mox64fc val, Mox64fc* dst, int len) {
  return withConstant<SubtractFromConstant>(src, val, dst, len);
}

MoxStatus MOX_CALL moxsSubCRev_32f_I(Mox32f val, Mox32f* srcDst, int len) {
  return withConstant<SubtractFromConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsSubCRev_64f_I(Mox64f val, Mox64f* srcDst, int len) {
  return withConstant<SubtractFromConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsSubCRev_32fc_I(Mox32fc val, Mox32fc* srcDst, int len) {
  return withConstant<SubtractFromConstant>(srcDst, val, srcDst, len);
}

MoxStatus MOX_CALL moxsSubCRev_64fc_I(Mox64fc val, Mox64fc* srcDst, int len) {
  return withConstant<SubtractFromConstant>(srcDst, val, srcDst, len);
}
