// Watches, and on request fails, the allocations of the shared library. It redirects the library's
// imports of the C runtime's allocator, so the library needs no hook of its own.
#pragma once

#include <functional>

#include "mox/status.h"

namespace mox::test {

class AllocationWatch {
 public:
  // The allocation of this index, from 0, fails.
  explicit AllocationWatch(int failing = -1);
  AllocationWatch(const AllocationWatch&) = delete;
  ~AllocationWatch();  // NOLINT(bugprone-exception-escape): puts back two pointers

  int attempts() const;
  // Blocks allocated less blocks freed, since construction.
  int liveBlocks() const;
};

// Counts the shared library's calls of every allocator that it imports: malloc, calloc, realloc,
// the aligned allocators of the C runtime and operator new.
class AllocatorCalls {
 public:
  AllocatorCalls();
  AllocatorCalls(const AllocatorCalls&) = delete;
  ~AllocatorCalls();  // NOLINT(bugprone-exception-escape): puts back pointers

  int count() const;
};

// Runs `scenario` with its first allocation failing, then its second and so on, and at last with
// none. Each failure must give moxStatusAllocFailed, and no run may leak.
void expectAllocationFailuresHandled(const std::function<MoxStatus()>& scenario);

}  // namespace mox::test
