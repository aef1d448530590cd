// Maxima and minima.
#include "frame/checks.h"
#include "mox/stats.h"
#include "stats/extremum.h"

using namespace mox;

namespace {

template <class Direction, class T>
MoxStatus extremeOnly(const T* src, int len, T* extreme) {
  if (const auto error = checkArrays(len, src, extreme)) return error;
  *extreme = extremeOf<Direction>(src, len).value;
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsMax_16s(const Mox16s* src, int len, Mox16s* max) {
  return extremeOnly<Greatest>(src, len, max);
}
MoxStatus MOX_CALL moxsMax_32s(const Mox32s* src, int len, Mox32s* max) {
  return extremeOnly<Greatest>(src, len, max);
}
MoxStatus MOX_CALL moxsMax_32f(const Mox32f* src, int len, Mox32f* max) {
  return extremeOnly<Greatest>(src, len, max);
}
MoxStatus MOX_CALL moxsMax_64f(const Mox64f* src, int len, Mox64f* max) {
  return extremeOnly<Greatest>(src, len, max);
}
MoxStatus MOX_CALL moxsMin_16s(const Mox16s* src, int len, Mox16s* min) {
  return extremeOnly<Least>(src, len, min);
}
MoxStatus MOX_CALL moxsMin_32s(const Mox32s* src, int len, Mox32s* min) {
  return extremeOnly<Least>(src, len, min);
}
MoxStatus MOX_CALL moxsMin_32f(const Mox32f* src, int len, Mox32f* min) {
  return extremeOnly<Least>(src, len, min);
}
MoxStatus MOX_CALL moxsMin_64f(const Mox64f* src, int len, Mox64f* min) {
  return extremeOnly<Least>(src, len, min);
}
