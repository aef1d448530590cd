/*
 * Writes the magnitude of each array element, for 16-bit and 32-bit integers and for both float
 * widths. Every entry point calls absolute, and the in-place forms pass srcDst as both source and
 * destination, so an element has to be read before its own place is written.
 */
#include "mox/add.h"

#include "frame/checks.h"
#include "kernels/loops.h"
#include "kernels/vec_math.h"

using namespace mox;

namespace {

// Floats lose their sign bit and nothing else. The most negative integer, whose magnitude does not
// fit, gives the largest one.
template <class T>
MoxStatus absolute(const T* src, T* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  map(
      dst, len,
      [](auto x) {
        // Integers are raised to the lowest value plus one before abs, since negating the lowest
        // itself would overflow: in 16 bits -32768 becomes -32767 and then 32767.
        if constexpr (isFloat<T>)
          return abs(x);
        else
          return abs(max(x, T(lowestOf<T> + 1)));
      },
      src);
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsAbs_16s(const Mox16s* src, Mox16s* dst, int len) {
  return absolute(src, dst, len);
}

MoxStatus MOX_CALL moxsAbs_32s(const Mox32s* src, Mox32s* dst, int len) {
  return absolute(src, dst, len);
}

MoxStatus MOX_CALL moxsAbs_32f(const Mox32f* src, Mox32f* dst, int len) {
  return absolute(src, dst, len);
}

MoxStatus MOX_CALL moxsAbs_64f(const Mox64f* src, Mox64f* dst, int len) {
  return absolute(src, dst, len);
}

MoxStatus MOX_CALL moxsAbs_16s_I(Mox16s* srcDst, int len) { return absolute(srcDst, srcDst, len); }

MoxStatus MOX_CALL moxsAbs_32s_I(Mox32s* srcDst, int len) { return absolute(srcDst, srcDst, len); }

MoxStatus MOX_CALL moxsAbs_32f_I(Mox32f* srcDst, int len) { return absolute(srcDst, srcDst, len); }

MoxStatus MOX_CALL moxsAbs_64f_I(Mox64f* srcDst, int len) { return absolute(srcDst, srcDst, len); }
