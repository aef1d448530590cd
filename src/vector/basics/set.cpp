#include "mox/basics.h"

#include "frame/checks.h"
#include "vector/basics/bytes.h"

using namespace mox;

namespace {

// The value is read from memory as bytes: on Win32 it never passes the x87 unit, which would quiet
// a signalling NaN.
template <class T>
MoxStatus set(const T& val, T* dst, int len) {
  if (const auto error = checkArrays(len, dst)) return error;
  ownsSet<sizeof(T)>(&val, dst, static_cast<size_t>(len));
  return moxStatusOk;
}

template <class T>
MoxStatus zero(T* dst, int len) {
  if (const auto error = checkArrays(len, dst)) return error;
  ownsZero_8u(dst, static_cast<size_t>(len) * sizeof(T));
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsSet_8u(Mox8u val, Mox8u* dst, int len) { return set(val, dst, len); }

MoxStatus MOX_CALL moxsSet_16s(Mox16s val, Mox16s* dst, int len) { return set(val, dst, len); }

MoxStatus MOX_CALL moxsSet_16sc(Mox16sc val, Mox16sc* dst, int len) { return set(val, dst, len); }

MoxStatus MOX_CALL moxsSet_32f(Mox32f val, Mox32f* dst, int len) { return set(val, dst, len); }

MoxStatus MOX_CALL moxsSet_32s(Mox32s val, Mox32s* dst, int len) { return set(val, dst, len); }

MoxStatus MOX_CALL moxsSet_32fc(Mox32fc val, Mox32fc* dst, int len) { return set(val, dst, len); }

MoxStatus MOX_CALL moxsSet_32sc(Mox32sc val, Mox32sc* dst, int len) { return set(val, dst, len); }

MoxStatus MOX_CALL moxsSet_64f(Mox64f val, Mox64f* dst, int len) { return set(val, dst, len); }

MoxStatus MOX_CALL moxsSet_64s(Mox64s val, Mox64s* dst, int len) { return set(val, dst, len); }

MoxStatus MOX_CALL moxsSet_64fc(Mox64fc val, Mox64fc* dst, int len) { return set(val, dst, len); }

MoxStatus MOX_CALL moxsSet_64sc(Mox64sc val, Mox64sc* dst, int len) { return set(val, dst, len); }

MoxStatus MOX_CALL moxsZero_8u(Mox8u* dst, int len) { return zero(dst, len); }

MoxStatus MOX_CALL moxsZero_16s(Mox16s* dst, int len) { return zero(dst, len); }

MoxStatus MOX_CALL moxsZero_16sc(Mox16sc* dst, int len) { return zero(dst, len); }

MoxStatus MOX_CALL moxsZero_32f(Mox32f* dst, int len) { return zero(dst, len); }

MoxStatus MOX_CALL moxsZero_32s(Mox32s* dst, int len) { return zero(dst, len); }

MoxStatus MOX_CALL moxsZero_32fc(Mox32fc* dst, int len) { return zero(dst, len); }

MoxStatus MOX_CALL moxsZero_32sc(Mox32sc* dst, int len) { return zero(dst, len); }

MoxStatus MOX_CALL moxsZero_64f(Mox64f* dst, int len) { return zero(dst, len); }

MoxStatus MOX_CALL moxsZero_64s(Mox64s* dst, int len) { return zero(dst, len); }

MoxStatus MOX_CALL moxsZero_64fc(Mox64fc* dst, int len) { return zero(dst, len); }

MoxStatus MOX_CALL moxsZero_64sc(Mox64sc* dst, int len) { return zero(dst, len); }
