/** Sorting in place, by comparison or by the bits of the elements, with and without positions.
 *
 *  No sort allocates. Errors: moxStatusNullPointer for a null array, whatever len is, then
 *  moxStatusBadLength for len below 1. */
#ifndef MOX_SORT_H
#define MOX_SORT_H

#include "mox/status.h"
#include "mox/types.h"

/** Comparison sorts: a quicksort with a median of three and selection for ranges of at most 9
 *  elements, bytes from 128 on by counting. 8u and 16u compare unsigned, 16s and 32s signed, 32f
 *  and 64f by the ordered comparison, so -0.0 and +0.0 are equal and their order follows the
 *  steps of the sort: (+0.0, -0.0) gives (-0.0, +0.0). NaN elements end up at places of no
 *  particular meaning, but the result is a permutation of the input. Not stable. From 128
 *  elements on, an array whose order no step can change (integers, and floats without NaNs,
 *  subnormals or zeros of both signs) is sorted by radix in place, with the same result and
 *  flags. Nothing is allocated; the stack holds at most about 20 KB. */
MOX_API MoxStatus MOX_CALL moxsSortAscend_8u_I(Mox8u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSortAscend_16s_I(Mox16s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSortAscend_16u_I(Mox16u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSortAscend_32s_I(Mox32s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSortAscend_32f_I(Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSortAscend_64f_I(Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSortDescend_8u_I(Mox8u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSortDescend_16s_I(Mox16s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSortDescend_16u_I(Mox16u* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSortDescend_32s_I(Mox32s* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSortDescend_32f_I(Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsSortDescend_64f_I(Mox64f* srcDst, int len);

/** The same sorts, always by the quicksort, with dstIdx[k] set to the input position of the
 *  element that ends at k. Equal keys leave in an order that the steps fix, not in input order:
 *  the selection keeps the last of equal candidates, and bytes are sorted by comparison at every
 *  length. Both pointers are required. */
MOX_API MoxStatus MOX_CALL moxsSortIndexAscend_8u_I(Mox8u* srcDst, int* dstIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortIndexAscend_16s_I(Mox16s* srcDst, int* dstIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortIndexAscend_16u_I(Mox16u* srcDst, int* dstIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortIndexAscend_32s_I(Mox32s* srcDst, int* dstIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortIndexAscend_32f_I(Mox32f* srcDst, int* dstIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortIndexAscend_64f_I(Mox64f* srcDst, int* dstIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortIndexDescend_8u_I(Mox8u* srcDst, int* dstIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortIndexDescend_16s_I(Mox16s* srcDst, int* dstIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortIndexDescend_16u_I(Mox16u* srcDst, int* dstIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortIndexDescend_32s_I(Mox32s* srcDst, int* dstIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortIndexDescend_32f_I(Mox32f* srcDst, int* dstIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortIndexDescend_64f_I(Mox64f* srcDst, int* dstIdx, int len);

/** Radix sorts, stable, through tmp: room for len elements that do not overlap srcDst, whose
 *  content is left undefined (the 8u forms, which count, never touch it). Floats are ordered by
 *  bit pattern: ascending, NaNs with the sign bit set, -infinity, the negative numbers, -0.0,
 *  +0.0, the positive numbers, +infinity, the other NaNs; descending, the reverse. */
MOX_API MoxStatus MOX_CALL moxsSortRadixAscend_8u_I(Mox8u* srcDst, Mox8u* tmp, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixAscend_16s_I(Mox16s* srcDst, Mox16s* tmp, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixAscend_16u_I(Mox16u* srcDst, Mox16u* tmp, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixAscend_32s_I(Mox32s* srcDst, Mox32s* tmp, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixAscend_32u_I(Mox32u* srcDst, Mox32u* tmp, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixAscend_32f_I(Mox32f* srcDst, Mox32f* tmp, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixAscend_64f_I(Mox64f* srcDst, Mox64f* tmp, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixDescend_8u_I(Mox8u* srcDst, Mox8u* tmp, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixDescend_16s_I(Mox16s* srcDst, Mox16s* tmp, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixDescend_16u_I(Mox16u* srcDst, Mox16u* tmp, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixDescend_32s_I(Mox32s* srcDst, Mox32s* tmp, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixDescend_32u_I(Mox32u* srcDst, Mox32u* tmp, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixDescend_32f_I(Mox32f* srcDst, Mox32f* tmp, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixDescend_64f_I(Mox64f* srcDst, Mox64f* tmp, int len);

/** Radix sorts of positions: dstIdx receives 0 .. len - 1 in the order of the keys at
 *  src + k * srcStrideBytes (any alignment), by the key order of the radix sorts, equal keys in
 *  ascending order of position. tmpIdx is scratch of len entries apart from dstIdx (unused by
 *  the 8u forms). The keys are only read. A stride below the size of a key gives
 *  moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsSortRadixIndexAscend_8u(const Mox8u* src, Mox32u srcStrideBytes,
                                                       int* dstIdx, int* tmpIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixIndexAscend_16s(const Mox16s* src, Mox32u srcStrideBytes,
                                                        int* dstIdx, int* tmpIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixIndexAscend_16u(const Mox16u* src, Mox32u srcStrideBytes,
                                                        int* dstIdx, int* tmpIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixIndexAscend_32s(const Mox32s* src, Mox32u srcStrideBytes,
                                                        int* dstIdx, int* tmpIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixIndexAscend_32u(const Mox32u* src, Mox32u srcStrideBytes,
                                                        int* dstIdx, int* tmpIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixIndexAscend_32f(const Mox32f* src, Mox32u srcStrideBytes,
                                                        int* dstIdx, int* tmpIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixIndexDescend_8u(const Mox8u* src, Mox32u srcStrideBytes,
                                                        int* dstIdx, int* tmpIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixIndexDescend_16s(const Mox16s* src, Mox32u srcStrideBytes,
                                                         int* dstIdx, int* tmpIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixIndexDescend_16u(const Mox16u* src, Mox32u srcStrideBytes,
                                                         int* dstIdx, int* tmpIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixIndexDescend_32s(const Mox32s* src, Mox32u srcStrideBytes,
                                                         int* dstIdx, int* tmpIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixIndexDescend_32u(const Mox32u* src, Mox32u srcStrideBytes,
                                                         int* dstIdx, int* tmpIdx, int len);
MOX_API MoxStatus MOX_CALL moxsSortRadixIndexDescend_32f(const Mox32f* src, Mox32u srcStrideBytes,
                                                         int* dstIdx, int* tmpIdx, int len);

#endif
