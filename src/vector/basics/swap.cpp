#include "mox/basics.h"

#include "frame/checks.h"
#include "kernels/loops.h"
#include "kernels/vec_shuffle.h"

using namespace mox;

namespace {

// The source of byte i within elements of Size bytes.
template <int Size>
constexpr int byteReversed(int i, int) {
  return i / Size * Size + Size - 1 - i % Size;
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

using Bytes = Vec<Mox8u, 16>;

// Where byte i of 3-byte elements comes from when the first and the third byte trade places.
constexpr int swapped24(int i) { return i / 3 * 3 + 2 - i % 3; }

// Register K of a swapped block of 48 bytes, 16 elements, takes its bytes from at most three of
// the block's registers: a shuffle of the pair that begins at register kPairOf<K>, then one with
// the register after it.
template <int K>
constexpr int kPairOf = K == 0 ? 0 : K - 1;

template <int K>
constexpr int sourceInPair(int j) {
  return swapped24(16 * K + j) - 16 * kPairOf<K>;
}
template <int K>
constexpr int fromPair(int j) {
  return sourceInPair<K>(j) < 32 ? sourceInPair<K>(j) : 0;
}
template <int K>
constexpr int fromThird(int j) {
  return sourceInPair<K>(j) < 32 ? j : sourceInPair<K>(j) - 16;
}

template <int K, int... J>
MOX_INLINE Bytes swappedRegister(const Bytes (&block)[3], std::integer_sequence<int, J...>) {
  constexpr int kPair = kPairOf<K>;
  const auto pair =
      __builtin_shufflevector(block[kPair].raw, block[kPair + 1].raw, fromPair<K>(J)...);
  if constexpr (kPair + 2 < 3)
    return Bytes::fromRaw(__builtin_shufflevector(pair, block[kPair + 2].raw, fromThird<K>(J)...));
  else
    return Bytes::fromRaw(pair);
}

template <int K>
MOX_INLINE Bytes swappedRegister(const Bytes (&block)[3]) {
  return swappedRegister<K>(block, std::make_integer_sequence<int, 16>());
}

// Blocks of 16 elements, each loaded whole before it is stored, so that dst may be src.
MoxStatus swapBytes24(const Mox8u* src, Mox8u* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  constexpr size_t kBlock = 48;
  const size_t n = static_cast<size_t>(len) * 3;
  size_t i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    const Bytes block[3] = {Bytes::load(src + i), Bytes::load(src + i + 16),
                            Bytes::load(src + i + 32)};
    const Bytes swapped[3] = {swappedRegister<0>(block), swappedRegister<1>(block),
                              swappedRegister<2>(block)};
    unroll<3>([&](int k) { swapped[k].store(dst + i + 16 * k); });
  }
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
