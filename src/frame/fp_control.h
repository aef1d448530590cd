// The control registers of the SSE and x87 units, and scopes in which they have a chosen value.
#pragma once

#include <xmmintrin.h>

#include <bit>
#include <cstdint>

#include "mox/types.h"

namespace mox {

namespace mxcsr {
constexpr uint32_t kInvalidFlag = 0x0001;
constexpr uint32_t kFlags = 0x003F;
constexpr uint32_t kDenormalsAreZero = 0x0040;
constexpr uint32_t kInvalidMask = 0x0080;
constexpr uint32_t kExceptionMasks = 0x1F80;
constexpr uint32_t kRounding = 0x6000;
constexpr uint32_t kFlushToZero = 0x8000;

constexpr uint32_t kNearest = 0x0000;
constexpr uint32_t kDown = 0x2000;
constexpr uint32_t kUp = 0x4000;
constexpr uint32_t kTowardZero = 0x6000;
}  // namespace mxcsr

namespace x87 {
constexpr uint32_t kPrecision = 0x0300;
constexpr uint32_t kRounding = 0x0C00;

constexpr uint32_t kDoublePrecision = 0x0200;
constexpr uint32_t kExtendedPrecision = 0x0300;
constexpr uint32_t kNearest = 0x0000;
constexpr uint32_t kTowardZero = 0x0C00;
}  // namespace x87

// Every setter returns the register as it was.

inline uint32_t ownGetMxcsr() { return _mm_getcsr(); }
inline void ownRestoreMxcsr(uint32_t saved) { _mm_setcsr(saved); }

// Bits of `value` outside the rounding field are set too. Handing a saved word back in therefore
// restores the rounding and keeps the flags that were raised in between.
inline uint32_t ownSetMxcsrRounding(uint32_t value) {
  const uint32_t saved = ownGetMxcsr();
  if ((saved & mxcsr::kRounding) != value) _mm_setcsr((saved & ~mxcsr::kRounding) | value);
  return saved;
}

// The rounding field of the MXCSR, told by how the current mode rounds 1.5 and -1.5 with the
// precision exception suppressed: unlike reading the register, this raises no flag and waits for
// no earlier instruction.
inline uint32_t ownMxcsrRounding() {
  // Written out, so that the compiler neither rounds it in its own mode nor moves it across a
  // write of the register.
  __m128 rounded = _mm_setr_ps(1.5f, -1.5f, 0, 0);
  // 12: by the field, without the precision exception.
  asm volatile("vroundps $12, %0, %0" : "+x"(rounded));
  // Down gives 1 first, up -1 second, toward zero both.
  const int truncated = _mm_movemask_ps(_mm_cmpeq_ps(rounded, _mm_setr_ps(1, -1, 0, 0))) & 3;
  return static_cast<uint32_t>(truncated) * mxcsr::kDown;
}

inline uint32_t ownSetMxcsrMasked(uint32_t value, uint32_t mask) {
  const uint32_t saved = ownGetMxcsr();
  _mm_setcsr((saved & ~mask) | (value & mask));
  return saved;
}

inline uint32_t ownGetFpuControl() {
  uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

inline void ownRestoreFpuControl(uint32_t saved) {
  const auto word = static_cast<uint16_t>(saved);
  asm volatile("fldcw %0" : : "m"(word));
}

// `value` must lie within `mask`.
inline uint32_t ownSetFpuControl(uint32_t value, uint32_t mask) {
  const uint32_t saved = ownGetFpuControl();
  if ((saved & mask) != value) ownRestoreFpuControl((saved & ~mask) | value);
  return saved;
}

// A test of the bits, which raises no flag for a signalling NaN.
inline bool ownIsNaN_64f(Mox64f value) {
  constexpr uint64_t kInfinity = 0x7FF0000000000000;
  return std::bit_cast<uint64_t>(value) << 1 > kInfinity << 1;
}

// Compilers move arithmetic across a write of a control register, but not out of an opaque call.
template <class Work>
#ifdef __clang__
[[gnu::noinline]]
#else
[[gnu::noipa]]
#endif
auto runInOrder(Work& work) {
  return work();
}

// Runs `work` with the MXCSR bits of `mask` set to `value`, then puts back those bits only: flags
// that the work raised stay raised.
template <class Work>
auto withMxcsr(uint32_t value, uint32_t mask, Work work) {
  struct Guard {
    uint32_t saved, changed;
    ~Guard() {
      if (changed) ownSetMxcsrMasked(saved, changed);
    }
  };
  const uint32_t saved = ownGetMxcsr();
  const Guard guard{saved, (saved ^ value) & mask};
  if (guard.changed) ownSetMxcsrMasked(value, mask);
  return runInOrder(work);
}

template <class Work>
auto withRounding(uint32_t rounding, Work work) {
  return withMxcsr(rounding, mxcsr::kRounding, work);
}

// Runs `work` with the MXCSR rounding field set to `field`, and reloads the whole saved word
// afterwards only if the field had to change: flags raised meanwhile are then dropped, while a
// caller already in that mode keeps them.
template <class Work>
auto withRoundingField(uint32_t field, Work work) {
  struct Restore {
    uint32_t saved, field;
    ~Restore() {
      if ((saved & mxcsr::kRounding) != field) ownRestoreMxcsr(saved);
    }
  };
  const Restore restore{ownSetMxcsrRounding(field), field};
  return runInOrder(work);
}

// Runs `work` with every exception masked, then puts the masks back: work that meets a NaN or an
// infinity only in tests that its Part makes on the bits never traps, whatever the caller unmasked.
// Flags raised on the way stay raised.
template <class Work>
auto withoutTraps(Work work) {
  return withMxcsr(mxcsr::kExceptionMasks, mxcsr::kExceptionMasks, work);
}

// The same for the x87 control word, which governs `long double` only.
template <class Work>
auto withX87Control(uint32_t value, uint32_t mask, Work work) {
  struct Guard {
    uint32_t saved;
    ~Guard() { ownRestoreFpuControl(saved); }
  };
  const Guard guard{ownSetFpuControl(value, mask)};
  return runInOrder(work);
}

}  // namespace mox
