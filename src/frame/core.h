// The core layer: all that the library asks of the operating system and the processor.
#pragma once

#include <cstdint>

#include "mox/status.h"

namespace mox {

// Of every allocated block: a cache line.
constexpr int kBlockAlignment = 64;

// Returns null for a count below 1, or without memory.
void* moxMalloc(int bytes);
void moxFree(void* block);

// The first multiple of `alignment`, a power of two, at or above `pointer`.
template <class T>
T* moxAlignPtr(T* pointer, int alignment) {
  const auto mask = static_cast<uintptr_t>(alignment) - 1;
  return reinterpret_cast<T*>((reinterpret_cast<uintptr_t>(pointer) + mask) & ~mask);
}

// Writes the size of the largest cache, or returns an error where the system does not tell.
MoxStatus moxGetMaxCacheSizeB(int* bytes);

constexpr uint64_t kFeatureAvx = 0x100;
constexpr uint64_t kFeatureF16c = 0x4000;

uint64_t moxGetEnabledCpuFeatures();
bool ownGetFeature(uint64_t mask);

// Whether the processor is one of AMD's, whose string copy runs slower than a vector loop at the
// sizes the C library gives it.
bool ownIsAmdProcessor();

}  // namespace mox
