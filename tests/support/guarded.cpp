/*
 * Places arrays in pages of their own between two inaccessible ones, so that an access beyond the
 * pages faults at once. The constructor fills the whole block with a known byte, and the
 * destructor looks for changes next to the array, which catches writes that stay inside the block.
 * Blocks come from and return to a shared pool, keyed by their size.
 */
#include "support/guarded.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <new>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(start, bytes)
#define ASAN_UNPOISON_MEMORY_REGION(start, bytes)
#endif

namespace mox::test {
namespace {

constexpr size_t kPage = 4096;

// Maps `bytes` of writable pages between two inaccessible ones.
unsigned char* mapPages(size_t bytes) {
#ifdef _WIN32
  auto* region = static_cast<unsigned char*>(
      VirtualAlloc(nullptr, bytes + 2 * kPage, MEM_RESERVE, PAGE_NOACCESS));
  if (!region || !VirtualAlloc(region + kPage, bytes, MEM_COMMIT, PAGE_READWRITE))
    throw std::bad_alloc();
#else
  auto* region = static_cast<unsigned char*>(
      mmap(nullptr, bytes + 2 * kPage, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  if (region == MAP_FAILED || mprotect(region + kPage, bytes, PROT_READ | PROT_WRITE) != 0)
    throw std::bad_alloc();
#endif
  return region + kPage;
}

void unmapPages(unsigned char* pages, [[maybe_unused]] size_t bytes) {
#ifdef _WIN32
  // MEM_RELEASE needs size 0 and the address that the reservation returned.
  VirtualFree(pages - kPage, 0, MEM_RELEASE);
#else
  munmap(pages - kPage, bytes + 2 * kPage);
#endif
}

// Mapping is slow, above all under emulation, so small regions are used again.
class PagePool {
 public:
  unsigned char* take(size_t bytes) {
    const std::lock_guard lock(mutex_);
    const auto spare = spares_.find(bytes);
    // Spares match by exact size only and still hold old bytes; the constructor refills them.
    return spare == spares_.end() ? mapPages(bytes) : spares_.extract(spare).mapped();
  }

  void giveBack(unsigned char* pages, size_t bytes) {
    // Blocks above 131072 bytes are unmapped, not kept.
    if (bytes > 32 * kPage) return unmapPages(pages, bytes);
    const std::lock_guard lock(mutex_);
    spares_.emplace(bytes, pages);
  }

 private:
  std::mutex mutex_;
  std::multimap<size_t, unsigned char*> spares_;
};

PagePool pool;

// Comparing the range with itself one byte on shows that all bytes equal the first.
bool holdsFill(const unsigned char* begin, const unsigned char* end) {
  return begin == end ||
         (*begin == GuardedBytes::kFill && std::memcmp(begin, begin + 1, end - begin - 1) == 0);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, Placement placement) {
  return out << placement.gap << " bytes from the "
             << (placement.side == Placement::AtEnd ? "end" : "start") << " of a page";
}

// The member order matters, as each value uses those before it. At least one byte is spare: 4096
// bytes without a gap take two pages. At the end with gap 8, 100 bytes start at 4096 - 8 - 100 =
// 3988.
GuardedBytes::GuardedBytes(size_t bytes, Placement placement)
    : size_(bytes),
      pagesSize_(((bytes + placement.gap) / kPage + 1) * kPage),
      pages_(pool.take(pagesSize_)),
      data_(pages_ + (placement.side == Placement::AtStart ? placement.gap
                                                           : pagesSize_ - placement.gap - bytes)) {
  std::memset(pages_, kFill, pagesSize_);
  ASAN_POISON_MEMORY_REGION(pages_, data_ - pages_);
  ASAN_POISON_MEMORY_REGION(data_ + size_, pages_ + pagesSize_ - (data_ + size_));
}

GuardedBytes::GuardedBytes(GuardedBytes&& other) noexcept
    : size_(other.size_),
      pagesSize_(other.pagesSize_),
      pages_(std::exchange(other.pages_, nullptr)),
      data_(other.data_) {}

GuardedBytes::~GuardedBytes() {
  // Moved from: the pages have a new owner.
  if (!pages_) return;
  // Must precede the reads below and the reuse of the pages, which would otherwise hit poison.
  ASAN_UNPOISON_MEMORY_REGION(pages_, pagesSize_);
  constexpr ptrdiff_t kWatched = 512;  // bytes on each side
  const unsigned char* end = data_ + size_;
  EXPECT_TRUE(holdsFill(data_ - std::min(kWatched, data_ - pages_), data_))
      << "write before an array of " << size_ << " bytes";
  EXPECT_TRUE(holdsFill(end, end + std::min(kWatched, pages_ + pagesSize_ - end)))
      << "write after an array of " << size_ << " bytes";
  pool.giveBack(pages_, pagesSize_);
}

bool GuardedBytes::untouched() const { return holdsFill(data_, data_ + size_); }

}  // namespace mox::test
