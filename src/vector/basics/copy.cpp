/*
 * Typed copy and move exports over the byte engine. An export only fixes the element type; the two
 * templates check the arguments, turn the element count into bytes and choose the routine. Copies
 * of every length go to ownsCopy_8u, while moves are split by size between the inline moveShort
 * and ownsMove_8u. Elements travel as raw bytes without arithmetic, so one template serves
 * integer, floating and complex types.
 */
#include "mox/basics.h"

#include "frame/checks.h"
#include "vector/basics/bytes.h"
#include "vector/basics/short_fill.h"

using namespace mox;

namespace {

// src may equal dst, but a partial overlap breaks the rule of ownsCopy_8u; such arrays belong to
// move.
template <class T>
MoxStatus copy(const T* src, T* dst, int len) {
  // The check stays ahead of the cast, because a negative len turned into size_t would become a
  // huge count.
  if (const auto error = checkArrays(len, src, dst)) return error;
  // The product is formed in size_t: 200,000,000 elements of 16 bytes make 3,200,000,000 bytes,
  // more than an int holds.
  ownsCopy_8u(src, dst, static_cast<size_t>(len) * sizeof(T));
  return moxStatusOk;
}

// Unlike copy, this allows any overlap on both branches.
template <class T>
MoxStatus move(const T* src, T* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  // The limit is 256 bytes, inclusive: 64 elements of 4 bytes are moved inline, 65 make 260 bytes
  // and go to the engine. With 0 bytes moveShort stores nothing.
  const size_t bytes = static_cast<size_t>(len) * sizeof(T);
  // Short moves, as a delay line makes them, right here, without a call.
  if (bytes <= pieces::kShortMove)
    pieces::moveShort(reinterpret_cast<const char*>(src), reinterpret_cast<char*>(dst), bytes);
  else
    ownsMove_8u(src, dst, bytes);
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsCopy_8u(const Mox8u* src, Mox8u* dst, int len) {
  return copy(src, dst, len);
}

MoxStatus MOX_CALL moxsCopy_16s(const Mox16s* src, Mox16s* dst, int len) {
  return copy(src, dst, len);
}

// For complex types len counts whole elements, real and imaginary part together, since sizeof(T)
// covers both.
MoxStatus MOX_CALL moxsCopy_16sc(const Mox16sc* src, Mox16sc* dst, int len) {
  return copy(src, dst, len);
}

MoxStatus MOX_CALL moxsCopy_32f(const Mox32f* src, Mox32f* dst, int len) {
  return copy(src, dst, len);
}

MoxStatus MOX_CALL moxsCopy_32s(const Mox32s* src, Mox32s* dst, int len) {
  return copy(src, dst, len);
}

MoxStatus MOX_CALL moxsCopy_32fc(const Mox32fc* src, Mox32fc* dst, int len) {
  return copy(src, dst, len);
}

MoxStatus MOX_CALL moxsCopy_32sc(const Mox32sc* src, Mox32sc* dst, int len) {
  return copy(src, dst, len);
}

MoxStatus MOX_CALL moxsCopy_64f(const Mox64f* src, Mox64f* dst, int len) {
  return copy(src, dst, len);
}

MoxStatus MOX_CALL moxsCopy_64s(const Mox64s* src, Mox64s* dst, int len) {
  return copy(src, dst, len);
}

MoxStatus MOX_CALL moxsCopy_64fc(const Mox64fc* src, Mox64fc* dst, int len) {
  return copy(src, dst, len);
}

MoxStatus MOX_CALL moxsCopy_64sc(const Mox64sc* src, Mox64sc* dst, int len) {
  return copy(src, dst, len);
}

MoxStatus MOX_CALL moxsMove_8u(const Mox8u* src, Mox8u* dst, int len) {
  return move(src, dst, len);
}

MoxStatus MOX_CALL moxsMove_16s(const Mox16s* src, Mox16s* dst, int len) {
  return move(src, dst, len);
}

MoxStatus MOX_CALL moxsMove_16sc(const Mox16sc* src, Mox16sc* dst, int len) {
  return move(src, dst, len);
}

MoxStatus MOX_CALL moxsMove_32f(const Mox32f* src, Mox32f* dst, int len) {
  return move(src, dst, len);
}

MoxStatus MOX_CALL moxsMove_32s(const Mox32s* src, Mox32s* dst, int len) {
  return move(src, dst, len);
}

MoxStatus MOX_CALL moxsMove_32fc(const Mox32fc* src, Mox32fc* dst, int len) {
  return move(src, dst, len);
}

MoxStatus MOX_CALL moxsMove_32sc(const Mox32sc* src, Mox32sc* dst, int len) {
  return move(src, dst, len);
}

MoxStatus MOX_CALL moxsMove_64f(const Mox64f* src, Mox64f* dst, int len) {
  return move(src, dst, len);
}

MoxStatus MOX_CALL moxsMove_64s(const Mox64s* src, Mox64s* dst, int len) {
  return move(src, dst, len);
}

MoxStatus MOX_CALL moxsMove_64fc(const Mox64fc* src, Mox64fc* dst, int len) {
  return move(src, dst, len);
}

MoxStatus MOX_CALL moxsMove_64sc(const Mox64sc* src, Mox64sc* dst, int len) {
  return move(src, dst, len);
}
