#include "support/allocations.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <stdexcept>
#include <utility>

#ifdef _WIN32
#include <malloc.h>
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#endif

namespace mox::test {
namespace {

struct Tally {
  int failing = -1;
  int attempts = 0;
  int live = 0;
  void* allocator = nullptr;
  void* releaser = nullptr;
} tally;

bool nextAllocationFails() { return tally.attempts++ == tally.failing; }

#ifdef _WIN32

constexpr char kAllocator[] = "_aligned_malloc";
constexpr char kReleaser[] = "_aligned_free";

void* watchedAllocate(size_t bytes, size_t alignment) {
  void* block = nextAllocationFails() ? nullptr : _aligned_malloc(bytes, alignment);
  tally.live += block != nullptr;
  return block;
}

void watchedRelease(void* block) {
  tally.live -= block != nullptr;
  _aligned_free(block);
}

// The writable slot through which the library calls the imported function `name`, or null when
// it imports no such function.
void** findImportSlot(const char* name) {
  char* base = reinterpret_cast<char*>(GetModuleHandleA("mox.dll"));
  if (!base) throw std::logic_error("the shared library is not loaded");
  const auto* headers = reinterpret_cast<IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const auto& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       dll->Name; ++dll) {
    auto** slot = reinterpret_cast<void**>(base + dll->FirstThunk);
    for (auto* entry = reinterpret_cast<DWORD*>(base + dll->OriginalFirstThunk); *entry;
         ++entry, ++slot) {
      if (IMAGE_SNAP_BY_ORDINAL32(*entry)) continue;  // imported by number, not by name
      const auto* import = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + *entry);
      if (std::strcmp(reinterpret_cast<const char*>(import->Name), name) != 0) continue;
      DWORD before = 0;
      VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &before);
      return slot;
    }
  }
  return nullptr;
}

#else

constexpr char kAllocator[] = "posix_memalign";
constexpr char kReleaser[] = "free";

int watchedAllocate(void** block, size_t alignment, size_t bytes) {
  const int error = nextAllocationFails() ? ENOMEM : posix_memalign(block, alignment, bytes);
  tally.live += error == 0;
  return error;
}

void watchedRelease(void* block) {
  tally.live -= block != nullptr;
  free(block);
}

// The writable slot through which the library calls the imported function `name`, or null when
// it imports no such function.
void** findImportSlot(const char* name) {
  void* handle = dlopen("libmox.so", RTLD_NOW | RTLD_NOLOAD);
  link_map* library = nullptr;
  if (!handle || dlinfo(handle, RTLD_DI_LINKMAP, &library) != 0)
    throw std::logic_error("the shared library is not loaded");
  dlclose(handle);
  const auto dynamic = [library](int tag) {
    const Elf64_Dyn* entry = library->l_ld;
    while (entry->d_tag != tag && entry->d_tag != DT_NULL) ++entry;
    return entry->d_un.d_val;
  };
  const auto* symbols = reinterpret_cast<const Elf64_Sym*>(dynamic(DT_SYMTAB));
  const auto* names = reinterpret_cast<const char*>(dynamic(DT_STRTAB));
  const auto* calls = reinterpret_cast<const Elf64_Rela*>(dynamic(DT_JMPREL));
  for (size_t i = 0; i < dynamic(DT_PLTRELSZ) / sizeof *calls; ++i) {
    if (std::strcmp(names + symbols[ELF64_R_SYM(calls[i].r_info)].st_name, name) != 0) continue;
    const uintptr_t slot = library->l_addr + calls[i].r_offset;
    mprotect(reinterpret_cast<void*>(slot - slot % 4096), 4096, PROT_READ | PROT_WRITE);
    return reinterpret_cast<void**>(slot);
  }
  return nullptr;
}

#endif

void** importSlot(const char* name) {
  void** slot = findImportSlot(name);
  if (!slot) throw std::logic_error("the library does not import the allocator");
  return slot;
}

// Every allocator of the C runtime, and every operator new of C++, each counted and then called.
struct Counter {
  int calls = 0;
  void* saved[16] = {};
} counter;

template <auto Allocator, class... Arguments>
auto counted(Arguments... arguments) {
  ++counter.calls;
  return Allocator(arguments...);
}

template <auto Allocator, class... Arguments>
std::pair<const char*, void*> countedAs(const char* name) {
  return {name, reinterpret_cast<void*>(counted<Allocator, Arguments...>)};
}

constexpr auto kNew = static_cast<void* (*)(size_t)>(::operator new);
constexpr auto kNewArray = static_cast<void* (*)(size_t)>(::operator new[]);
constexpr auto kNothrowNew =
    static_cast<void* (*)(size_t, const std::nothrow_t&) noexcept>(::operator new);
constexpr auto kNothrowNewArray =
    static_cast<void* (*)(size_t, const std::nothrow_t&) noexcept>(::operator new[]);

#ifdef _WIN32

const std::pair<const char*, void*> kCounted[] = {
    countedAs<malloc, size_t>("malloc"),
    countedAs<calloc, size_t, size_t>("calloc"),
    countedAs<realloc, void*, size_t>("realloc"),
    countedAs<_aligned_malloc, size_t, size_t>("_aligned_malloc"),
    countedAs<_aligned_realloc, void*, size_t, size_t>("_aligned_realloc"),
    countedAs<kNew, size_t>("_Znwj"),
    countedAs<kNewArray, size_t>("_Znaj"),
    countedAs<kNothrowNew, size_t, const std::nothrow_t&>("_ZnwjRKSt9nothrow_t"),
    countedAs<kNothrowNewArray, size_t, const std::nothrow_t&>("_ZnajRKSt9nothrow_t"),
};

#else

constexpr auto kAlignedNew = static_cast<void* (*)(size_t, std::align_val_t)>(::operator new);
constexpr auto kAlignedNewArray =
    static_cast<void* (*)(size_t, std::align_val_t)>(::operator new[]);

const std::pair<const char*, void*> kCounted[] = {
    countedAs<malloc, size_t>("malloc"),
    countedAs<calloc, size_t, size_t>("calloc"),
    countedAs<realloc, void*, size_t>("realloc"),
    countedAs<posix_memalign, void**, size_t, size_t>("posix_memalign"),
    countedAs<aligned_alloc, size_t, size_t>("aligned_alloc"),
    countedAs<kNew, size_t>("_Znwm"),
    countedAs<kNewArray, size_t>("_Znam"),
    countedAs<kNothrowNew, size_t, const std::nothrow_t&>("_ZnwmRKSt9nothrow_t"),
    countedAs<kNothrowNewArray, size_t, const std::nothrow_t&>("_ZnamRKSt9nothrow_t"),
    countedAs<kAlignedNew, size_t, std::align_val_t>("_ZnwmSt11align_val_t"),
    countedAs<kAlignedNewArray, size_t, std::align_val_t>("_ZnamSt11align_val_t"),
};

#endif

static_assert(std::size(kCounted) <= sizeof(Counter::saved) / sizeof(void*));

}  // namespace

AllocationWatch::AllocationWatch(int failing) {
  tally = {.failing = failing};
  tally.allocator =
      std::exchange(*importSlot(kAllocator), reinterpret_cast<void*>(watchedAllocate));
  tally.releaser = std::exchange(*importSlot(kReleaser), reinterpret_cast<void*>(watchedRelease));
}

// NOLINTNEXTLINE(bugprone-exception-escape): puts back two pointers, which cannot throw
AllocationWatch::~AllocationWatch() {
  *importSlot(kAllocator) = tally.allocator;
  *importSlot(kReleaser) = tally.releaser;
}

int AllocationWatch::attempts() const { return tally.attempts; }
int AllocationWatch::liveBlocks() const { return tally.live; }

void expectAllocationFailuresHandled(const std::function<MoxStatus()>& scenario) {
  for (int failing = 0;; ++failing) {
    const AllocationWatch watch(failing);
    const MoxStatus status = scenario();
    EXPECT_EQ(watch.liveBlocks(), 0) << "with allocation " << failing << " failing";
    if (watch.attempts() <= failing) {
      EXPECT_GT(failing, 0) << "the scenario allocates nothing";
      EXPECT_GE(status, moxStatusOk);
      return;
    }
    EXPECT_EQ(status, moxStatusAllocFailed) << "with allocation " << failing << " failing";
  }
}

AllocatorCalls::AllocatorCalls() {
  counter = {};
  for (size_t i = 0; i < std::size(kCounted); ++i) {
    if (void** slot = findImportSlot(kCounted[i].first))
      counter.saved[i] = std::exchange(*slot, kCounted[i].second);
  }
}

// NOLINTNEXTLINE(bugprone-exception-escape): puts back pointers, which cannot throw
AllocatorCalls::~AllocatorCalls() {
  for (size_t i = 0; i < std::size(kCounted); ++i) {
    if (counter.saved[i]) *findImportSlot(kCounted[i].first) = counter.saved[i];
  }
}

int AllocatorCalls::count() const { return counter.calls; }

}  // namespace mox::test
