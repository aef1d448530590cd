/*
 * Exports that fill an array with one value or clear it. Both templates check the arguments, then
 * compare the size in bytes with kShortFill: up to that limit fillShort stores the pieces in
 * place, above it ownsSet or ownsZero_8u takes over. An export only selects the element type,
 * whose size becomes the length of the repeated pattern.
 */
#include "mox/basics.h"

#include "frame/checks.h"
#include "vector/basics/bytes.h"
#include "vector/basics/short_fill.h"

using namespace mox;

namespace {

// The value is read from memory as bytes: on Win32 it never passes the x87 unit, which would quiet
// a signalling NaN. Short fills, of set and of zero alike, are written in place, so that a call
// costs little more than its stores, inside each export.
template <class T>
MOX_INLINE MoxStatus set(const T& val, T* dst, int len) {
  if (const auto error = checkArrays(len, dst)) return error;
  // The limit is 256 bytes, inclusive: 64 elements of 4 bytes are filled inline, 65 are not. Phase
  // 0 starts the pattern at dst. Pieces stored from the far end stay in step because bytes is a
  // multiple of the pattern: three 2-byte elements make 6 bytes, stored as 4 bytes at offset 0 and
  // 4 at offset 2.
  if (const size_t bytes = static_cast<size_t>(len) * sizeof(T); bytes <= pieces::kShortFill)
    pieces::fillShort(reinterpret_cast<char*>(dst), bytes,
                      pieces::patternChunk<sizeof(T)>(&val, 0));
  else
    ownsSet<sizeof(T)>(&val, dst, static_cast<size_t>(len));
  return moxStatusOk;
}

// Zero needs no pattern of the element's size: all bits clear means 0 for integers and +0.0 for
// floating types.
template <class T>
MOX_INLINE MoxStatus zero(T* dst, int len) {
  if (const auto error = checkArrays(len, dst)) return error;
  // The long path passes bytes to ownsZero_8u, whereas set passes elements to ownsSet. A count of
  // 0 takes the short path, which then stores nothing.
  if (const size_t bytes = static_cast<size_t>(len) * sizeof(T); bytes <= pieces::kShortFill)
    pieces::fillShort(reinterpret_cast<char*>(dst), bytes, pieces::Chunk(0.0f));
  else
    ownsZero_8u(dst, bytes);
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

// The pattern is the whole complex value, so real and imaginary part alternate through dst.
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
