/*
 * Answers questions about the processor from CPUID, and reads or changes the MXCSR and the x87
 * control and status words. Feature queries go through one cpuid helper whose zeros for a missing
 * leaf read as "not present". The x87 functions translate between hardware bits and the runtime's
 * abstract flags with a shared mask table and the pair flagsOf and controlOf. Setters act on the
 * calling thread's registers and leave the new state in force, so a caller that wants the old one
 * back must restore it.
 */
#include "frame/cpu_info.h"

#include <cpuid.h>

#include <bit>
#include <cstring>

#include "frame/fp_control.h"

namespace mox {
namespace {

struct Registers {
  uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

// Zeros for a leaf above the highest one of its range.
Registers cpuid(uint32_t leaf, uint32_t subleaf = 0) {
  Registers r;
  __get_cpuid_count(leaf, subleaf, &r.eax, &r.ebx, &r.ecx, &r.edx);
  return r;
}

bool bit(uint32_t word, int index) { return word >> index & 1; }

// XCR0 bits 1 and 2: the system saves the XMM and YMM registers.
bool systemSavesYmm() {
  uint32_t low, high;
  // ECX = 0 selects XCR0. The instruction faults unless the system has enabled it, which leaf 1
  // ECX bit 27 tells, so that bit must be tested first.
  asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return (low & 6) == 6;
}

// Between the control word and the flags, the exception masks and the two fields.
constexpr struct {
  uint32_t control, flag;
} kMasks[] = {{0x01, fpuFlags::kInvalid},    {0x02, fpuFlags::kDenormal},
              {0x04, fpuFlags::kZeroDivide}, {0x08, fpuFlags::kOverflow},
              {0x10, fpuFlags::kUnderflow},  {0x20, fpuFlags::kInexact}};

// The exception bits of the control or the status word.
uint32_t exceptionFlags(uint32_t word) {
  uint32_t flags = 0;
  // The six exceptions have the same bit positions in both words, so one table serves. A set bit
  // means "masked" in the control word but "raised" in the status word.
  for (const auto& m : kMasks) flags |= word & m.control ? m.flag : 0;
  return flags;
}

uint32_t flagsOf(uint32_t control) {
  uint32_t flags = exceptionFlags(control);
  constexpr uint32_t kRounding[] = {0, fpuFlags::kRoundDown, fpuFlags::kRoundUp,
                                    fpuFlags::kRoundTowardZero};
  // Indexed by bits 8 and 9. Extended precision, field 3, has no flag and gives 0; the reserved
  // field 1 is read as 24 bits.
  constexpr uint32_t kPrecision[] = {fpuFlags::kPrecision24, fpuFlags::kPrecision24,
                                     fpuFlags::kPrecision53, 0};
  flags |= kRounding[control >> 10 & 3] | kPrecision[control >> 8 & 3];
  return flags | (control & 0x1000 ? fpuFlags::kAffine : 0);
}

uint32_t controlOf(uint32_t flags, uint32_t previous) {
  // Clears the fields that the flags describe (masks, precision, rounding, bit 12) and keeps the
  // other bits of the previous word.
  uint32_t control = previous & ~0x1F3Fu;
  for (const auto& m : kMasks) control |= flags & m.flag ? m.control : 0;
  // The abstract rounding values are the hardware field at bit 8 instead of bit 10: kRoundUp,
  // 0x200, becomes 2 and then 0x800.
  control |= (flags & fpuFlags::kRoundTowardZero) >> 8 << 10;
  const uint32_t precision = flags & (fpuFlags::kPrecision53 | fpuFlags::kPrecision24);
  // No precision flag means extended, 0x300. With both flags set the field is 0, 24 bits.
  control |= precision == 0 ? 0x300 : precision == fpuFlags::kPrecision53 ? 0x200 : 0;
  return control | (flags & fpuFlags::kAffine ? 0x1000 : 0);
}

}  // namespace

bool ownCpuidSupported() {
#ifdef __x86_64__
  return true;  // every such processor has it
#else
  uint32_t before, after;
  // The first push keeps the caller's flags for the last popfl; the second is the copy to modify.
  // Where bit 21 cannot be changed, both outputs are equal.
  asm volatile(
      "pushfl\n\t"
      "pushfl\n\t"
      "popl %0\n\t"
      "movl %0, %1\n\t"
      "xorl $0x200000, %1\n\t"
      "pushl %1\n\t"
      "popfl\n\t"
      "pushfl\n\t"
      "popl %1\n\t"
      "popfl"
      : "=&r"(before), "=&r"(after));
  return ((before ^ after) & 0x200000) != 0;
#endif
}

bool ownHasCpuFeature(CpuFeature feature) {
  const Registers leaf1 = cpuid(1);
  switch (feature) {
    case CpuFeature::TimeStampCounter: return bit(leaf1.edx, 4);
    case CpuFeature::Mmx: return bit(leaf1.edx, 23);
    case CpuFeature::Sse: return bit(leaf1.edx, 25);
    case CpuFeature::Sse2: return bit(leaf1.edx, 26);
    // EBX bits 16-23 hold the logical processor count, which has meaning only when bit 28 of EDX
    // is set.
    case CpuFeature::HyperThreading: return bit(leaf1.edx, 28) && (leaf1.ebx >> 16 & 0xFF) > 1;
    case CpuFeature::Sse3: return bit(leaf1.ecx, 0);
    case CpuFeature::Ssse3: return bit(leaf1.ecx, 9);
    case CpuFeature::Sse41: return bit(leaf1.ecx, 19);
    case CpuFeature::Sse42: return bit(leaf1.ecx, 20);
    case CpuFeature::Movbe: return bit(leaf1.ecx, 22);
    // The order matters: bit 27 must be known to be set before systemSavesYmm runs its
    // instruction.
    case CpuFeature::Avx: return bit(leaf1.ecx, 27) && bit(leaf1.ecx, 28) && systemSavesYmm();
    case CpuFeature::LongMode: return bit(cpuid(0x80000001).edx, 29);
  }
  return false;
}

uint32_t ownGetMaxCpuidLeaf() { return __get_cpuid_max(0, nullptr); }

int ownGetCoresPerPackage() {
  if (ownGetMaxCpuidLeaf() < 4) return 1;
  // The field holds the count less one: 7 gives 8.
  return static_cast<int>(cpuid(4).eax >> 26) + 1;
}

bool ownIsCpuVendor(const char* vendor) {
  const Registers leaf0 = cpuid(0);
  char name[12];
  // The vendor text runs through EBX, EDX, ECX, in that order. It has no terminator, so `vendor`
  // must have at least 12 readable characters.
  std::memcpy(name, &leaf0.ebx, 4);
  std::memcpy(name + 4, &leaf0.edx, 4);
  std::memcpy(name + 8, &leaf0.ecx, 4);
  return std::memcmp(name, vendor, 12) == 0;
}

uint64_t ownReadTimeStampCounter() { return __builtin_ia32_rdtsc(); }

void ownGetCpuInfo(CpuInfo* info) {
  const Registers leaf1 = cpuid(1);
  const Registers leaf2 = ownGetMaxCpuidLeaf() >= 2 ? cpuid(2) : Registers();
  // The fields are stored raw, without joining the extended parts: EAX 0x000906EA gives stepping
  // 10, model 14, family 6, extended model 9 and extended family 0.
  info->stepping = leaf1.eax & 0xF;
  info->model = leaf1.eax >> 4 & 0xF;
  info->family = leaf1.eax >> 8 & 0xF;
  info->extendedModel = leaf1.eax >> 16 & 0xF;
  info->extendedFamily = leaf1.eax >> 20 & 0xFF;
  info->featuresEcx = leaf1.ecx;
  info->featuresEdx = leaf1.edx;
  info->mmx = ownHasCpuFeature(CpuFeature::Mmx);
  info->sse = ownHasCpuFeature(CpuFeature::Sse);
  info->sse2 = ownHasCpuFeature(CpuFeature::Sse2);
  info->sse3 = ownHasCpuFeature(CpuFeature::Sse3);
  info->ssse3 = ownHasCpuFeature(CpuFeature::Ssse3);
  info->sse41 = ownHasCpuFeature(CpuFeature::Sse41);
  info->sse42 = ownHasCpuFeature(CpuFeature::Sse42);
  info->movbe = ownHasCpuFeature(CpuFeature::Movbe);
  info->avx = ownHasCpuFeature(CpuFeature::Avx);
  info->hyperThreading = ownHasCpuFeature(CpuFeature::HyperThreading);
  info->longMode = ownHasCpuFeature(CpuFeature::LongMode);
  info->coresPerPackage = ownGetCoresPerPackage();
  info->cacheDescriptors[0] = leaf2.eax;
  info->cacheDescriptors[1] = leaf2.ebx;
}

int cacheSizeByDescriptor(const uint32_t (&leaf2)[4], const uint32_t* table) {
  if ((leaf2[0] & 0xFF) != 1) return -1;
  bool present[256] = {};
  for (int r = 0; r < 4; ++r) {
    if (leaf2[r] >> 31) continue;  // no descriptors
    // The low byte of EAX is the round count, not a descriptor, so EAX starts at byte 1:
    // 0x00FF2C01 marks 0x2C and 0xFF.
    for (int byte = r == 0 ? 1 : 0; byte < 4; ++byte) present[leaf2[r] >> 8 * byte & 0xFF] = true;
  }
  present[0] = false;
  for (; table[0] != 0; table += 2) {
    // The order of the table, not of the registers, decides between several matches. The bound
    // keeps a large table entry from indexing past `present`.
    if (table[0] < 256 && present[table[0]]) return static_cast<int>(table[1]);
  }
  return -1;
}

int ownGetCacheSizeByDescriptor(const uint32_t* table) {
  if (ownGetMaxCpuidLeaf() < 2) return -1;
  const Registers r = cpuid(2);
  const uint32_t leaf2[4] = {r.eax, r.ebx, r.ecx, r.edx};
  return cacheSizeByDescriptor(leaf2, table);
}

uint32_t ownSetMxcsrDefault() {
  const uint32_t saved = ownGetMxcsr();
  // Loading the whole word also clears the raised flags and turns off flush-to-zero and
  // denormals-are-zero.
  ownRestoreMxcsr(0x1F80);
  return saved;
}

uint32_t ownSetFpuControlMasked(uint32_t value, uint32_t mask) {
  const uint32_t saved = ownGetFpuControl();
  ownRestoreFpuControl((saved & ~mask) | (value & mask));
  return saved;
}

uint32_t ownGetFpuStatus() {
  uint16_t status;
  asm volatile("fnstsw %0" : "=m"(status));
  return status;
}

uint32_t ownGetFpuStatusClear() {
  // The status must be read before the clear, or the flags to return would be lost.
  const uint32_t status = ownGetFpuStatus();
  asm volatile("fnclex");
  return status;
}

uint32_t ownGetFpuControlFlags(uint32_t value, uint32_t mask) {
  const uint32_t control = ownGetFpuControl();
  // With control word 0x37F, flagsOf gives 0x8001F; value and mask 0x300 make that 0x8031F, and
  // controlOf then loads 0xF7F. The merged flags are returned, not the earlier ones.
  const uint32_t flags = (flagsOf(control) & ~mask) | (value & mask);
  ownRestoreFpuControl(controlOf(flags, control));
  return flags;
}

uint32_t ownGetFpuExceptions() { return exceptionFlags(ownGetFpuStatus()); }

uint32_t ownGetFpuExceptionsClear() { return exceptionFlags(ownGetFpuStatusClear()); }

int ownIsFinite_64f(double value) {
  // An exponent field of all ones marks infinities and NaNs. Testing bits raises no floating-point
  // exception, even for a signalling NaN.
  return (std::bit_cast<uint64_t>(value) >> 52 & 0x7FF) != 0x7FF;
}

bool ownHasDenormalsAreZero() {
  // FXSAVE needs 512 bytes aligned to 16. Zeroing them first makes a mask that the processor does
  // not write read as 0.
  alignas(16) unsigned char area[512] = {};
#ifdef __x86_64__
  asm volatile("fxsave64 %0" : "+m"(area));
#else
  asm volatile("fxsave %0" : "+m"(area));
#endif
  uint32_t mask;
  std::memcpy(&mask, area + 28, 4);
  // The MXCSR mask is at byte 28. A mask of 0 stands for the default mask, in which bit 6 is
  // clear, so the answer is false.
  return mask != 0 && (mask & 0x40) != 0;
}

}  // namespace mox
