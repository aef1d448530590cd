// Floating-point values and their bit patterns, for kernels that work on both.
#pragma once

#include <bit>
#include <cstdint>

#include "kernels/vec.h"

namespace mox {

constexpr float f32(uint32_t bits) { return std::bit_cast<float>(bits); }
constexpr double f64(uint64_t bits) { return std::bit_cast<double>(bits); }

// The bits of floating-point lanes, as unsigned integers of their size.
template <Vector V>
MOX_INLINE auto patternOf(V v) {
  return bitCast<UnsignedOfSize<sizeof(LaneOf<V>)>>(v);
}

// Integer lanes read as floating-point ones of their size.
template <Vector V>
MOX_INLINE auto fromBits(V v) {
  return bitCast<std::conditional_t<sizeof(LaneOf<V>) == 4, Mox32f, Mox64f>>(v);
}

}  // namespace mox
