// What the processor identification and the control registers tell. No operation of the library
// asks these questions: the feature query of the half-precision conversions and the cache query
// of the large fills are in core.h.
#pragma once

#include <cstdint>

namespace mox {

// Whether the identification instruction exists: the ID flag, bit 21 of EFLAGS, can be toggled.
bool ownCpuidSupported();

enum class CpuFeature {
  TimeStampCounter,  // leaf 1 EDX bit 4
  Mmx,               // EDX bit 23
  Sse,               // EDX bit 25
  Sse2,              // EDX bit 26
  HyperThreading,    // EDX bit 28, with more than one logical processor
  Sse3,              // ECX bit 0
  Ssse3,             // ECX bit 9
  Sse41,             // ECX bit 19
  Sse42,             // ECX bit 20
  Movbe,             // ECX bit 22
  Avx,               // ECX bits 27 and 28, and the system saves the XMM and YMM state
  LongMode,          // leaf 0x80000001 EDX bit 29
};

bool ownHasCpuFeature(CpuFeature feature);

// The highest standard leaf.
uint32_t ownGetMaxCpuidLeaf();
// Leaf 4 EAX bits 26-31, plus 1; 1 without leaf 4.
int ownGetCoresPerPackage();
// Whether leaf 0 names this vendor, 12 characters such as "GenuineIntel".
bool ownIsCpuVendor(const char* vendor);
uint64_t ownReadTimeStampCounter();

struct CpuInfo {
  int family, model, stepping, extendedModel, extendedFamily;
  uint32_t featuresEcx, featuresEdx;  // of leaf 1
  bool mmx, sse, sse2, sse3, ssse3, sse41, sse42, movbe, avx, hyperThreading, longMode;
  int coresPerPackage;
  uint32_t cacheDescriptors[2];  // EAX and EBX of leaf 2
};

void ownGetCpuInfo(CpuInfo* info);

// The value of the first {descriptor, value} pair of `table`, which a zero descriptor ends, whose
// descriptor is among the cache descriptors of leaf 2; -1 when none is, or when leaf 2 does not
// report exactly one round.
int ownGetCacheSizeByDescriptor(const uint32_t* table);
// The same for the registers EAX, EBX, ECX and EDX of leaf 2.
int cacheSizeByDescriptor(const uint32_t (&leaf2)[4], const uint32_t* table);

// MXCSR 0x1F80: all exceptions masked, round to nearest. Returns the previous MXCSR.
uint32_t ownSetMxcsrDefault();

// The x87 control word with the bits of `mask` set to those of `value`, always loaded; returns the
// previous word.
uint32_t ownSetFpuControlMasked(uint32_t value, uint32_t mask);
uint32_t ownGetFpuStatus();
// Returns the x87 status word and clears its exception flags.
uint32_t ownGetFpuStatusClear();

// The C runtime's abstract encoding of the x87 control word and exceptions.
namespace fpuFlags {
constexpr uint32_t kInexact = 0x1, kUnderflow = 0x2, kOverflow = 0x4, kZeroDivide = 0x8,
                   kInvalid = 0x10, kDenormal = 0x80000;
constexpr uint32_t kRoundDown = 0x100, kRoundUp = 0x200, kRoundTowardZero = 0x300;
constexpr uint32_t kPrecision53 = 0x10000, kPrecision24 = 0x20000;
constexpr uint32_t kAffine = 0x40000;
}  // namespace fpuFlags

// Merges `value` AND `mask` into the flags of the x87 control word, loads the word they give and
// returns the flags.
uint32_t ownGetFpuControlFlags(uint32_t value, uint32_t mask);
// The raised x87 exceptions as flags; the second also clears them.
uint32_t ownGetFpuExceptions();
uint32_t ownGetFpuExceptionsClear();

// 0 for an infinity or a NaN, else 1.
int ownIsFinite_64f(double value);

// Whether MXCSR can flush denormal inputs to zero: bit 6 of the mask that FXSAVE reports.
bool ownHasDenormalsAreZero();

}  // namespace mox
