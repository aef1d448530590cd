#include "mox/memory.h"

#include "frame/block.h"
#include "frame/core.h"

using namespace mox;

Mox8u* MOX_CALL moxsMalloc_8u(int len) { return allocate<Mox8u>(len); }
Mox8s* MOX_CALL moxsMalloc_8s(int len) { return allocate<Mox8s>(len); }
Mox8sc* MOX_CALL moxsMalloc_8sc(int len) { return allocate<Mox8sc>(len); }
Mox16u* MOX_CALL moxsMalloc_16u(int len) { return allocate<Mox16u>(len); }
Mox16s* MOX_CALL moxsMalloc_16s(int len) { return allocate<Mox16s>(len); }
Mox16sc* MOX_CALL moxsMalloc_16sc(int len) { return allocate<Mox16sc>(len); }
Mox32u* MOX_CALL moxsMalloc_32u(int len) { return allocate<Mox32u>(len); }
Mox32s* MOX_CALL moxsMalloc_32s(int len) { return allocate<Mox32s>(len); }
Mox32sc* MOX_CALL moxsMalloc_32sc(int len) { return allocate<Mox32sc>(len); }
Mox32f* MOX_CALL moxsMalloc_32f(int len) { return allocate<Mox32f>(len); }
Mox32fc* MOX_CALL moxsMalloc_32fc(int len) { return allocate<Mox32fc>(len); }
Mox64s* MOX_CALL moxsMalloc_64s(int len) { return allocate<Mox64s>(len); }
Mox64sc* MOX_CALL moxsMalloc_64sc(int len) { return allocate<Mox64sc>(len); }
Mox64f* MOX_CALL moxsMalloc_64f(int len) { return allocate<Mox64f>(len); }
Mox64fc* MOX_CALL moxsMalloc_64fc(int len) { return allocate<Mox64fc>(len); }

void MOX_CALL moxsFree(void* ptr) { moxFree(ptr); }
