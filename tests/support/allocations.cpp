#include "support/allocations.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// The writable slot through which the library calls the imported function `name`.
void** importSlot(const char* name) {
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
      const auto* import = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + *entry);
      if (std::strcmp(reinterpret_cast<const char*>(import->Name), name) != 0) continue;
      DWORD before = 0;
      VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &before);
      return slot;
    }
  }
  throw std::logic_error("the library does not import the allocator");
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

// The writable slot through which the library calls the imported function `name`.
void** importSlot(const char* name) {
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
  throw std::logic_error("the library does not import the allocator");
}

#endif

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

}  // namespace mox::test
