/** Copying and filling vectors, reversing byte orders and copying bit strings.
 *
 *  These functions look at bytes only: every type of a size behaves alike, and floating-point
 *  values, NaN payloads and negative zeros included, are moved bit for bit. Vectors of any length
 *  that fits an int are handled whole, on both targets. */
#ifndef MOX_BASICS_H
#define MOX_BASICS_H

#include "mox/status.h"
#include "mox/types.h"

/** dst[i] = src[i]. The arrays must not overlap, but src may be dst. */
MOX_API MoxStatus MOX_CALL moxsCopy_8u(const Mox8u* src, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_16s(const Mox16s* src, Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_16sc(const Mox16sc* src, Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_32f(const Mox32f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_32s(const Mox32s* src, Mox32s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_32fc(const Mox32fc* src, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_32sc(const Mox32sc* src, Mox32sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_64f(const Mox64f* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_64s(const Mox64s* src, Mox64s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_64fc(const Mox64fc* src, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsCopy_64sc(const Mox64sc* src, Mox64sc* dst, int len);

/** dst[i] = src[i], as if src were first copied apart: the arrays may overlap in any way. */
MOX_API MoxStatus MOX_CALL moxsMove_8u(const Mox8u* src, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_16s(const Mox16s* src, Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_16sc(const Mox16sc* src, Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_32f(const Mox32f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_32s(const Mox32s* src, Mox32s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_32fc(const Mox32fc* src, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_32sc(const Mox32sc* src, Mox32sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_64f(const Mox64f* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_64s(const Mox64s* src, Mox64s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_64fc(const Mox64fc* src, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMove_64sc(const Mox64sc* src, Mox64sc* dst, int len);

/** dst[i] = val, stored bit for bit; a complex value as re, then im.
 *  Fills larger than the largest cache bypass it, with the same result. */
MOX_API MoxStatus MOX_CALL moxsSet_8u(Mox8u val, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_16s(Mox16s val, Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_16sc(Mox16sc val, Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_32f(Mox32f val, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_32s(Mox32s val, Mox32s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_32fc(Mox32fc val, Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_32sc(Mox32sc val, Mox32sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_64f(Mox64f val, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_64s(Mox64s val, Mox64s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_64fc(Mox64fc val, Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsSet_64sc(Mox64sc val, Mox64sc* dst, int len);

/** dst[i] = 0: all bits clear, so +0.0 for floating-point types. */
MOX_API MoxStatus MOX_CALL moxsZero_8u(Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_16s(Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_16sc(Mox16sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_32f(Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_32s(Mox32s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_32fc(Mox32fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_32sc(Mox32sc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_64f(Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_64s(Mox64s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_64fc(Mox64fc* dst, int len);
MOX_API MoxStatus MOX_CALL moxsZero_64sc(Mox64sc* dst, int len);

#endif
