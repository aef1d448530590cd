/*
 * Gives the library aligned memory, the size of the largest cache and the processor features it
 * selects code by. Two platform halves supply the same three helpers, and the public functions
 * below add the range checks that those helpers lack. A block must go back through moxFree, since
 * the Windows allocator's blocks cannot be passed to plain free.
 */
#include "frame/core.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#ifdef _WIN32
#include <malloc.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace mox {
namespace {

#ifdef _WIN32

void* systemAllocate(size_t bytes) { return _aligned_malloc(bytes, kBlockAlignment); }
void systemRelease(void* block) { _aligned_free(block); }

int64_t largestCacheBytes() {
  SYSTEM_LOGICAL_PROCESSOR_INFORMATION entries[256];
  DWORD bytes = sizeof entries;
  // More than 256 entries make the call fail, and the 0 returned then becomes an error status in
  // moxGetMaxCacheSizeB.
  if (!GetLogicalProcessorInformation(entries, &bytes)) return 0;
  int64_t largest = 0;
  for (size_t i = 0; i < bytes / sizeof entries[0]; ++i) {
    if (entries[i].Relationship != RelationCache) continue;
    largest = std::max<int64_t>(largest, entries[i].Cache.Size);
  }
  return largest;
}

#else

void* systemAllocate(size_t bytes) {
  void* block = nullptr;
  return posix_memalign(&block, kBlockAlignment, bytes) == 0 ? block : nullptr;
}
void systemRelease(void* block) { free(block); }

int64_t largestCacheBytes() {
  const int64_t level3 = sysconf(_SC_LEVEL3_CACHE_SIZE);
  // sysconf gives 0 or -1 for an unknown size; the caller treats both as no answer.
  return level3 > 0 ? level3 : sysconf(_SC_LEVEL2_CACHE_SIZE);
}

#endif

}  // namespace

// The test comes before the conversion to size_t, which would turn a negative count into a huge
// one.
void* moxMalloc(int bytes) { return bytes < 1 ? nullptr : systemAllocate(bytes); }

void moxFree(void* block) { systemRelease(block); }

MoxStatus moxGetMaxCacheSizeB(int* bytes) {
  const int64_t largest = largestCacheBytes();
  if (largest <= 0) return moxStatusBadArgument;
  *bytes = static_cast<int>(std::min<int64_t>(largest, INT_MAX));
  return moxStatusOk;
}

// The compiler's runtime reads CPUID once at load; the instruction is very slow under a hypervisor.
uint64_t moxGetEnabledCpuFeatures() {
  uint64_t features = __builtin_cpu_supports("avx") ? kFeatureAvx : 0;
#ifndef __clang__  // which has no name for this bit
  if (__builtin_cpu_supports("f16c")) features |= kFeatureF16c;
#endif
  return features;
}

// Needs all bits of the mask: 0x4100 asks for AVX and F16C together, and a mask of 0 gives true.
bool ownGetFeature(uint64_t mask) { return (moxGetEnabledCpuFeatures() & mask) == mask; }

bool ownIsAmdProcessor() { return __builtin_cpu_is("amd"); }

}  // namespace mox
