/** Aligned memory. The library takes all its own blocks from here too. */
#ifndef MOX_MEMORY_H
#define MOX_MEMORY_H

#include "mox/types.h"

/** Allocates len elements, uninitialised and aligned to 64 bytes.
 *  Returns null if len is below 1, if the block would exceed 2^31 - 1 bytes, or without memory. */
MOX_API Mox8u* MOX_CALL moxsMalloc_8u(int len);
MOX_API Mox8s* MOX_CALL moxsMalloc_8s(int len);
MOX_API Mox8sc* MOX_CALL moxsMalloc_8sc(int len);
MOX_API Mox16u* MOX_CALL moxsMalloc_16u(int len);
MOX_API Mox16s* MOX_CALL moxsMalloc_16s(int len);
MOX_API Mox16sc* MOX_CALL moxsMalloc_16sc(int len);
MOX_API Mox32u* MOX_CALL moxsMalloc_32u(int len);
MOX_API Mox32s* MOX_CALL moxsMalloc_32s(int len);
MOX_API Mox32sc* MOX_CALL moxsMalloc_32sc(int len);
MOX_API Mox32f* MOX_CALL moxsMalloc_32f(int len);
MOX_API Mox32fc* MOX_CALL moxsMalloc_32fc(int len);
MOX_API Mox64s* MOX_CALL moxsMalloc_64s(int len);
MOX_API Mox64sc* MOX_CALL moxsMalloc_64sc(int len);
MOX_API Mox64f* MOX_CALL moxsMalloc_64f(int len);
MOX_API Mox64fc* MOX_CALL moxsMalloc_64fc(int len);

/** Releases a block from any moxsMalloc function. Does nothing for null. */
MOX_API void MOX_CALL moxsFree(void* ptr);

#endif
