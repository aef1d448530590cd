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
//
// Where it was left alone with the precision flag raised, that word is the entry's with those five
// flags cleared, whatever the work raised: it is written without reading the register back, which
// would wait for the work to finish.
template <class Work>
int withExceptionsMasked(Work work) {
  constexpr uint32_t kPrecisionFlag = 0x20, kClearedFlags = 0x1F;
  const uint32_t entry = ownGetMxcsr();
  const bool change = (entry & mxcsr::kExceptionMasks) != mxcsr::kExceptionMasks;
  if (change) ownRestoreMxcsr(entry | mxcsr::kExceptionMasks);
  const int result = runInOrder(work);
  clearX87Flags();
  if (change) {
    ownRestoreMxcsr(entry);
  } else if (entry & kPrecisionFlag) {
    ownRestoreMxcsr(entry & ~kClearedFlags);
  } else if (const uint32_t now = ownGetMxcsr(); now & kClearedFlags) {
    ownRestoreMxcsr(now & ~kClearedFlags);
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

// The block of `count` elements at src + first as the kernel takes it: whole, filled up with
// kFill, or one element repeated where lanes depend on their block (count 1).
template <class K>
MOX_INLINE Vec<typename K::Lane, K::kBlock> blockAt(const typename K::Lane* src, size_t count) {
  using V = Vec<typename K::Lane, K::kBlock>;
  if (count == K::kBlock) return V::load(src);
  if constexpr (K::kTailAlone) return V(*src);
  return loadPartial<K::kBlock>(src, count, K::kFill);
}

template <class K>
MOX_INLINE void storeBlock(typename K::Lane* dst, Vec<typename K::Lane, K::kBlock> y,
                           size_t count) {
  if (count == K::kBlock) return y.store(dst);
  if constexpr (K::kTailAlone) return static_cast<void>(*dst = y[0]);
  storePartial(dst, y, count);
}

// A block with special lanes (`lanes`, in the block's order), whose first element is dst[first]:
// evaluated again from its source, which is still unwritten, settled lane by lane and stored.
// Returns the last nonzero code, else `result`. Out of line, since special elements are rare:
// the loop then keeps no stack buffers and saves fewer registers.
template <class K>
[[gnu::noinline]] int settleBlock(const typename K::Lane* src, typename K::Lane* dst, size_t first,
                                  size_t count, unsigned lanes, int result) {
  using T = typename K::Lane;
  using V = Vec<T, K::kBlock>;
  const V x = blockAt<K>(src + first, count);
  T in[K::kBlock], out[K::kBlock];
  x.store(in);
  K::evaluate(x).store(out);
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
  storeBlock<K>(dst + first, V::load(out), count);
  return result;
}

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
    const auto block = [&](size_t first, size_t count) MOX_INLINE_LAMBDA {
      const V x = blockAt<K>(src + first, count);
      const V y = K::evaluate(x);
      unsigned lanes = topBits(K::special(x));
      // Copies of one element: it is settled once.
      if constexpr (K::kTailAlone) lanes &= count == 1 ? 1u : ~0u;
      if (lanes) [[unlikely]]
        result = settleBlock<K>(src, dst, first, count, lanes, result);
      else
        storeBlock<K>(dst + first, y, count);
    };
    const size_t whole = static_cast<size_t>(len) - static_cast<size_t>(len) % K::kBlock;
    for (size_t i = 0; i < whole; i += K::kBlock) block(i, K::kBlock);
    if constexpr (K::kTailAlone) {
      for (size_t i = whole; i < static_cast<size_t>(len); ++i) block(i, 1);
    } else if (const size_t rest = static_cast<size_t>(len) - whole) {
      block(whole, rest);
    }
    return result;
  });
}

}  // namespace mox
