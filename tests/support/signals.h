// Test data, the same on every run and on both targets.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "kernels/element.h"

namespace mox::test {

// The Win32 tests run on an emulated processor: floating point is slow there, and which of two
// NaNs an operation passes on is not what real processors do.
#ifdef _WIN32
constexpr bool kEmulated = true;
#else
constexpr bool kEmulated = false;
#endif

// Around the widths of the vectors and of the unrolled loops.
inline constexpr int kLengths[] = {1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 31, 33, 64, 67, 131};

// Around the cut-offs of all integer types, and the extremes.
inline constexpr int kScaleFactors[] = {
    INT_MIN, -1000, -128, -65, -64, -63, -33, -32, -31, -17, -16, -15, -9,   -8,
    -7,      -3,    -1,   0,   1,   2,   5,   7,   8,   9,   10,  15,  16,   17,
    18,      30,    31,   32,  33,  34,  62,  63,  64,  65,  66,  128, 1000, INT_MAX};

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15 + 1) {}

  uint64_t bits() { return uint64_t{word()} << 32 ^ word(); }
  int below(int bound) { return static_cast<int>(word() % bound); }
  double between(double low, double high) { return low + (high - low) * (bits() >> 11) * 0x1p-53; }

 private:
  uint32_t word() {
    state_ = state_ * 6364136223846793005 + 1442695040888963407;
    return static_cast<uint32_t>((state_ ^ state_ >> 22) >> 32);
  }

  uint64_t state_;
};

// `count` real or complex elements, each part from its own call of nextPart().
template <class T, class NextPart>
std::vector<T> signalFrom(size_t count, NextPart nextPart) {
  std::vector<T> signal(count);
  for (size_t i = 0; i < count * partCount<T>; ++i)
    partsOf(signal.data())[i] = static_cast<PartOf<T>>(nextPart());
  return signal;
}

// Parts spread evenly over [low, high).
template <class T>
std::vector<T> uniformSignal(size_t count, double low, double high, uint64_t seed = 1) {
  Random random(seed);
  return signalFrom<T>(count, [&] { return random.between(low, high); });
}

// Whole-numbered parts in [-range, range], so that short sums of their products are exact in any
// order.
template <class T>
std::vector<T> wholeSignal(size_t count, int range, uint64_t seed = 1) {
  Random random(seed);
  return signalFrom<T>(count, [&] { return random.below(2 * range + 1) - range; });
}

// Floating-point parts of either sign and of sizes from 2^-20 to 2^20, so that sums cancel and
// each grouping of them has its own last bits.
template <class T>
std::vector<T> cancellingSignal(size_t count, uint64_t seed = 1) {
  Random random(seed);
  return signalFrom<T>(count, [&] {
    return std::ldexp(random.between(-1, 1), static_cast<int>(random.below(41)) - 20);
  });
}

// Floating-point parts lie in [-1, 1). Integer parts have every magnitude, and many are at a limit.
template <class T>
std::vector<T> randomSignal(size_t count, uint64_t seed = 1) {
  using Part = PartOf<T>;
  if constexpr (isFloat<Part>) {
    return uniformSignal<T>(count, -1, 1, seed);
  } else {
    Random random(seed);
    return signalFrom<T>(count, [&]() -> Part {
      const auto value = static_cast<Part>(random.bits());
      switch (random.below(8)) {
        case 0: return lowestOf<Part>;
        case 1: return highestOf<Part>;
        case 2:
        case 3: return value;
        default: return value >> random.below(bitsOf<Part>);
      }
    });
  }
}

}  // namespace mox::test
