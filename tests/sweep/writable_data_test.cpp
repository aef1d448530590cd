// The library keeps no writable state of its own: the loaded libmox.so defines no object in its
// writable data sections (.data, .bss, .tdata, .tbss) but those that the toolchain itself puts
// there. Allowed, and why:
//   completed.0, __dso_handle, __TMC_END__  the C runtime's start files, which every shared
//                                           object carries;
//   __cpu_model, __cpu_features2            the compiler runtime's record of the processor, which
//                                           its feature test fills once when the library loads.
// Read-only-after-relocation sections (.data.rel.ro, .got, .dynamic, .init_array, .fini_array) are
// not state. The DLL is not read: its format differs, and its sources are the same.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "mox/mox.h"

#if !defined(_WIN32)
#include <dlfcn.h>
#include <elf.h>

#include <fstream>
#include <iterator>
#endif

namespace mox::test {
namespace {

#if defined(_WIN32)

TEST(WritableData, IsTheToolchainsOnly) { GTEST_SKIP() << "the DLL is not read"; }

#else

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kInstrumented = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
constexpr bool kInstrumented = true;
#else
constexpr bool kInstrumented = false;
#endif
#else
constexpr bool kInstrumented = false;
#endif

const std::set<std::string> kToolchainObjects = {"completed.0", "__dso_handle", "__TMC_END__",
                                                 "__cpu_model", "__cpu_features2"};
const std::set<std::string> kWritableSections = {".data", ".bss", ".tdata", ".tbss"};

std::vector<char> libraryImage() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&moxsGetLibVersion), &info) || !info.dli_fname) return {};
  std::ifstream file(info.dli_fname, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(WritableData, IsTheToolchainsOnly) {
  if (kInstrumented) GTEST_SKIP() << "sanitizers add writable data of their own";
  const std::vector<char> image = libraryImage();
  ASSERT_GT(image.size(), sizeof(Elf64_Ehdr));
  const auto& header = *reinterpret_cast<const Elf64_Ehdr*>(image.data());
  ASSERT_EQ(header.e_ident[EI_CLASS], ELFCLASS64);
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + header.e_shoff);
  const char* sectionNames = image.data() + sections[header.e_shstrndx].sh_offset;

  // The full symbol table if the library keeps one, else the dynamic one.
  const Elf64_Shdr* symbols = nullptr;
  size_t writableBytes = 0;
  for (size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr& section = sections[i];
    if (section.sh_type == SHT_SYMTAB || (section.sh_type == SHT_DYNSYM && !symbols))
      symbols = &section;
    if (kWritableSections.count(sectionNames + section.sh_name)) writableBytes += section.sh_size;
  }
  ASSERT_NE(symbols, nullptr);
  const char* names = image.data() + sections[symbols->sh_link].sh_offset;
  const auto* begin = reinterpret_cast<const Elf64_Sym*>(image.data() + symbols->sh_offset);
  const size_t count = symbols->sh_size / sizeof(Elf64_Sym);
  size_t allowedBytes = 0;
  for (const Elf64_Sym* symbol = begin; symbol != begin + count; ++symbol) {
    if (symbol->st_shndx == SHN_UNDEF || symbol->st_shndx >= header.e_shnum) continue;
    const std::string section = sectionNames + sections[symbol->st_shndx].sh_name;
    if (!kWritableSections.count(section)) continue;
    const std::string name = names + symbol->st_name;
    if (kToolchainObjects.count(name)) {
      allowedBytes += symbol->st_size;
      continue;
    }
    const int type = ELF64_ST_TYPE(symbol->st_info);
    EXPECT_FALSE(type == STT_OBJECT || type == STT_TLS || type == STT_NOTYPE)
        << name << " (" << symbol->st_size << " bytes) in " << section;
  }
  // Objects without symbols show in the sizes; alignment between the allowed ones is all else.
  EXPECT_LE(writableBytes, allowedBytes + 64) << "bytes of writable data";
}

#endif

}  // namespace
}  // namespace mox::test
