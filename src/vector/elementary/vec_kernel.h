// The frame that the vector exp, ln, sin and cos kernels share: checks, the floating-point
// environment, blocks, and the hand-off of the elements that need care to a scalar routine.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/fp_control.h"
#include "kernels/loops.h"
#include "kernels/vec.h"
#include "mox/status.h"

namespace mox {

// What a special-element routine says of one element. 0: its result is regular.
enum MoxVecErrCode : int {
  moxVecErrOverflow = 12,     // finite input, result +inf
  moxVecErrUnderflow = 17,    // finite input, result below the normal range
  moxVecErrSingularity = 18,  // ln of a zero
  moxVecErrDomain = 19,       // input outside the domain, not NaN: result NaN
};

// One word for each of the eighteen kernels, in the order of the function records; passed to the
// callback and read by nobody.
extern const int ownsVecErrorCells[18];

// Hears of every element that got a nonzero code, after its result is in dst[index]; does nothing.
void ownsVecErrorCallback(int code, int index, const void* src, const void* srcAgain, void* dst,
                          void* dstAgain, const int* cell);

// Clears the x87 flags, the exception summary and the busy bit, as fnclex does, but only where
// one is set: reading the status word costs far less than the clear.
inline void clearX87Flags() {
  uint16_t status;
  asm volatile("fnstsw %0" : "=m"(status));
  if (status & 0x80FF) asm volatile("fnclex");
}

// Masks all six exceptions for the work unless they are masked already. Afterwards the x87 flags
// are clear and MXCSR is as it was on entry, or, if it was left alone, has its invalid, denormal,
// divide-by-zero, overflow and underflow flags cleared (also those raised before the call).
template <class Work>
int withExceptionsMasked(Work work) {
  const uint32_t entry = ownGetMxcsr();
  const bool change = (entry & mxcsr::kExceptionMasks) != mxcsr::kExceptionMasks;
  if (change) ownRestoreMxcsr(entry | mxcsr::kExceptionMasks);
  const int result = runInOrder(work);
  clearX87Flags();
  if (change) {
    ownRestoreMxcsr(entry);
  } else if (const uint32_t now = ownGetMxcsr(); now & 0x1F) {
    ownRestoreMxcsr(now & ~0x1Fu);
  }
  return result;
}

// A kernel K provides:
//   using Lane;  static constexpr int kBlock, kCell;
//   static constexpr Lane kFill;                    a value that is never special
//   static constexpr bool kTailAlone;               whether a lane's result depends on its block
//   static Vec<Lane, kBlock> evaluate(Vec x);       all lanes, out-of-range ones included
//   static Vec<Lane, kBlock> special(Vec x);        mask of the lanes for the routine
//   static int settle(const Lane* in, Lane* out);   the special-element routine
//
// Blocks of kBlock elements go in rising order. The rest is one block filled up with kFill, or,
// where lanes depend on their block, blocks of copies of one element each. The result is the last
// nonzero code.
template <class K>
int runVecKernel(const typename K::Lane* src, typename K::Lane* dst, int len) {
  using T = typename K::Lane;
  using V = Vec<T, K::kBlock>;
  if (len < 1) return moxStatusBadLength;
  if (!src || !dst) return moxStatusNullPointer;
  return withExceptionsMasked([=] {
    int result = 0;
    // Settles the flagged lanes of a block whose first element is dst[first].
    const auto settle = [&](V x, V y, unsigned lanes, size_t first) {
      T in[K::kBlock], out[K::kBlock];
      x.store(in);
      y.store(out);
      for (; lanes; lanes &= lanes - 1) {
        const int lane = __builtin_ctz(lanes);
        const size_t i = first + lane;
        if (const int code = K::settle(&in[lane], &out[lane])) {
          dst[i] = out[lane];
          ownsVecErrorCallback(code, static_cast<int>(i), src, src, dst, dst,
                               &ownsVecErrorCells[K::kCell]);
          out[lane] = dst[i];
          result = code;
        }
      }
      return V::load(out);
    };
    const size_t whole = static_cast<size_t>(len) - static_cast<size_t>(len) % K::kBlock;
    for (size_t i = 0; i < whole; i += K::kBlock) {
      const V x = V::load(src + i);
      V y = K::evaluate(x);
      if (const unsigned lanes = topBits(K::special(x))) y = settle(x, y, lanes, i);
      y.store(dst + i);
    }
    if constexpr (K::kTailAlone) {
      for (size_t i = whole; i < static_cast<size_t>(len); ++i) {
        const V x(src[i]);
        V y = K::evaluate(x);
        if (topBits(K::special(x)) & 1) y = settle(x, y, 1, i);
        dst[i] = y[0];
      }
    } else if (const size_t rest = static_cast<size_t>(len) - whole) {
      const V x = loadPartial<K::kBlock>(src + whole, rest, K::kFill);
      V y = K::evaluate(x);
      if (const unsigned lanes = topBits(K::special(x))) y = settle(x, y, lanes, whole);
      storePartial(dst + whole, y, rest);
    }
    return result;
  });
}

}  // namespace mox
