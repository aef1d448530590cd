#include "frame/checks.h"
#include "kernels/loops.h"
#include "kernels/vec_shuffle.h"
#include "mox/basics.h"

using namespace mox;

namespace {

// The source of byte i within elements of Size bytes; Size 3 leaves a 16th byte where it is.
template <int Size>
constexpr int byteReversed(int i, int) {
  return i >= 16 / Size * Size ? i : i / Size * Size + Size - 1 - i % Size;
}

template <int Size, Vector V>
MOX_INLINE V reverseBytes(V v) {
  return bitCast<LaneOf<V>>(shuffleBy<byteReversed<Size>>(bitCast<Mox8u>(v), bitCast<Mox8u>(v)));
}

template <class T>
MoxStatus swapBytes(const T* src, T* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  map(
      dst, len, [](auto v) { return reverseBytes<sizeof(T)>(v); }, src);
  return moxStatusOk;
}

// Five elements of three bytes a step, from 16-byte loads and stores. The 16th byte goes back
// unchanged and is done again by the next step, which reads it first: so dst may be src.
MoxStatus swapBytes24(const Mox8u* src, Mox8u* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  using Bytes = Vec<Mox8u, 16>;
  const size_t n = static_cast<size_t>(len) * 3;
  size_t i = 0;
  for (; i + 16 <= n; i += 15) reverseBytes<3>(Bytes::load(src + i)).store(dst + i);
  for (; i < n; i += 3) {
    const Mox8u first = src[i];
    dst[i] = src[i + 2];
    dst[i + 1] = src[i + 1];
    dst[i + 2] = first;
  }
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsSwapBytes_16u(const Mox16u* src, Mox16u* dst, int len) {
  return swapBytes(src, dst, len);
}

MoxStatus MOX_CALL moxsSwapBytes_24u(const Mox8u* src, Mox8u* dst, int len) {
  return swapBytes24(src, dst, len);
}

MoxStatus MOX_CALL moxsSwapBytes_32u(const Mox32u* src, Mox32u* dst, int len) {
  return swapBytes(src, dst, len);
}

MoxStatus MOX_CALL moxsSwapBytes_64u(const Mox64u* src, Mox64u* dst, int len) {
  return swapBytes(src, dst, len);
}

MoxStatus MOX_CALL moxsSwapBytes_16u_I(Mox16u* srcDst, int len) {
  return swapBytes(srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsSwapBytes_24u_I(Mox8u* srcDst, int len) {
  return swapBytes24(srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsSwapBytes_32u_I(Mox32u* srcDst, int len) {
  return swapBytes(srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsSwapBytes_64u_I(Mox64u* srcDst, int len) {
  return swapBytes(srcDst, srcDst, len);
}
