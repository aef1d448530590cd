// The FFT of 16-bit data. Orders 1 to 3 built with moxHintNone or moxHintFast compute in fixed
// point; every other order from 1 converts to single precision and runs an inner record.
#include <array>
#include <cmath>
#include <cstring>

#include "frame/block.h"
#include "frame/core.h"
#include "frame/layout.h"
#include "mox/convert.h"
#include "mox/fft.h"
#include "transform/codelets/direction.h"
#include "transform/fft/fixed_point.h"
#include "transform/fft/float_record.h"

namespace {

// The common head of the three 16-bit states. It is zeroed before it is filled, so a field that a
// road does not set reads as 0.
struct SixteenBitHeader {
  // 1, 2 or 3 by kind while the record is usable, and 0 once it is released or its build has
  // failed.
  Mox32s id;
  Mox32s order;
  // Powers of two by which the fixed-point road scales its results down, one per direction. The
  // float road leaves them alone, since its inner record is built with the same flag.
  Mox32s shiftFwd;
  Mox32s shiftInv;
  // 1 when square-root scaling meets an odd order, where a shift alone cannot express the factor.
  Mox32s halfStep;
  Mox32s hint;
  // Bytes of work memory without the 64 that the size queries add; 0 at order 0.
  Mox32s workSize;
  Mox32s usesFloat;
  // 1 only when initAlloc obtained the memory; release frees nothing otherwise.
  Mox32s allocated;
  // The three tables belong to the fixed-point road, realTwiddles to its real kind alone, and
  // inner to the float road.
  mox::Offset<Mox32s> swapPairs;
  mox::Offset<Mox16s> twiddles;
  mox::Offset<Mox16s> realTwiddles;
  mox::Offset<Mox8u> inner;
};
// The tables or the inner record start this many bytes behind the record, so the header must not
// grow past it without the sizes below growing too.
constexpr int kHeaderBytes = 52;
static_assert(sizeof(SixteenBitHeader) <= kHeaderBytes);

}  // namespace

// Distinct types over one layout, so that the compiler keeps the kinds apart in the exports while
// the shared code takes the plain header.
struct MoxsFFTState_C_16sc : SixteenBitHeader {};
struct MoxsFFTState_C_16s : SixteenBitHeader {};
struct MoxsFFTState_R_16s : SixteenBitHeader {};

using namespace mox;

namespace {

enum class Kind { Interleaved, Split, Real };
// Where the bins of a real spectrum stand. For N = 4, Perm is R0, R2, R1, I1; Pack is R0, R1, I1,
// R2; CCS is R0, 0, R1, I1, R2, 0.
enum class Spectrum { Perm, Pack, CCS };

// The exports and the transform bodies pass these values as literals 1, 2 and 3, so a change here
// must be made there as well.
constexpr Mox32s idOf(Kind kind) {
  return kind == Kind::Interleaved ? 1 : kind == Kind::Split ? 2 : 3;
}

// The inner record and its functions, by kind.
template <Kind K>
struct Inner;
template <>
struct Inner<Kind::Interleaved> {
  using State = MoxsFFTState_C_32fc;
  static constexpr auto getSize = moxsFFTGetSize_C_32fc;
  static constexpr auto init = moxsFFTInit_C_32fc;
  static constexpr auto getBufSize = moxsFFTGetBufSize_C_32fc;
  // The first order refused, not the last accepted: the converted values alone would take 8 * 2^28
  // = 2147483648 bytes, one more than an int holds.
  static constexpr int kMaxOrder = 28;
};
template <>
struct Inner<Kind::Split> {
  using State = MoxsFFTState_C_32f;
  static constexpr auto getSize = moxsFFTGetSize_C_32f;
  static constexpr auto init = moxsFFTInit_C_32f;
  static constexpr auto getBufSize = moxsFFTGetBufSize_C_32f;
  static constexpr int kMaxOrder = 28;
};
template <>
struct Inner<Kind::Real> {
  using State = MoxsFFTState_R_32f;
  static constexpr auto getSize = moxsFFTGetSize_R_32f;
  static constexpr auto init = moxsFFTInit_R_32f;
  static constexpr auto getBufSize = moxsFFTGetBufSize_R_32f;
  // One order more than the complex kinds, because a real signal needs half the bytes; at 29 they
  // would be 4 * 2^29 + 8 = 2147483656.
  static constexpr int kMaxOrder = 29;
};

// Both the size computation and the build decide by this test, which keeps the memory asked for
// and the layout written in step. Any other hint sends orders 1 to 3 down the float road too.
bool fixedPoint(int order, int hint) {
  return order >= 1 && order <= 3 && (hint == moxHintNone || hint == moxHintFast);
}

// Rounds up to a multiple of 64: 36 gives 64, 64 stays 64 and 65 gives 128.
constexpr int64_t aligned64(int64_t bytes) { return (bytes + 63) & ~int64_t{63}; }

// The work bytes beyond those of the inner record, or of the fixed-point road.
template <Kind K>
int64_t ownWork(int64_t n, bool fixed) {
  // N values of 4 bytes and the two extra ones of a CCS spectrum, so N = 8 takes 40 bytes
  // whichever layout is used.
  if (K == Kind::Real) return 4 * n + 8;
  // 2N values of 4 bytes; the fixed-point split kind adds N pairs of 16-bit values, in which it
  // gathers its separate arrays. For N = 8 that is 96 bytes against 64.
  return fixed && K == Kind::Split ? 12 * n : 8 * n;
}

// The flags are alternatives and cannot be combined.
bool validFlag(int flag) {
  return flag == moxFFTScaleFwd || flag == moxFFTScaleInv || flag == moxFFTScaleSqrt ||
         flag == moxFFTScaleNone;
}

// The sizes of a record: its tables (without the 64 bytes of alignment), init and work.
template <Kind K>
MoxStatus sizes(int order, int flag, int hint, FFTSizes& out) {
  // The callers have limited order to 0 .. 30 by now; the 64-bit type keeps the byte counts below
  // from overflowing.
  const int64_t n = int64_t{1} << order;
  // One point needs only the header, whose 52 bytes fit in 64, and neither init nor work memory.
  if (order == 0) {
    out = {64, 0, 0};
    return moxStatusOk;
  }
  // For N = 8 a complex record takes 64 + 64 + 64 = 192 bytes and a real one, with its second
  // twiddle table, 256. The last 64 in each sum leaves room for the header. The init bytes hold
  // the N/4 + 1 sines of a quarter wave.
  if (fixedPoint(order, hint)) {
    const int64_t tables =
        K == Kind::Real ? aligned64(4 * n) + aligned64(4 * (n / 8) + 4) + aligned64(8 * n) + 64
                        : aligned64(8 * n) + aligned64(4 * (n / 4) + 4) + 64;
    out = {tables, aligned64(2 * (n / 4) + 2), ownWork<K>(n, true)};
    return moxStatusOk;
  }
  // The inner record is sized with moxHintNone, as it is later built, whatever hint the caller
  // gave.
  int spec, init, buf;
  if (const MoxStatus status = Inner<K>::getSize(order, flag, moxHintNone, &spec, &init, &buf))
    return status;
  // The work of the top order would pass 2^31 - 1 bytes.
  if (order >= Inner<K>::kMaxOrder) return moxStatusBadFFTOrder;
  // The 64 bytes added to spec hold this record's header in front of the inner record.
  out = {spec + 64, init, buf + ownWork<K>(n, false)};
  return moxStatusOk;
}

template <Kind K>
MoxStatus getSize(int order, int flag, int hint, int* specSize, int* initSize, int* bufSize) {
  // The cast turns a negative order into a large number, so one comparison rejects both ends of
  // the range.
  if (static_cast<unsigned>(order) > 30) return moxStatusBadFFTOrder;
  if (!specSize || !initSize || !bufSize) return moxStatusNullPointer;
  if (!validFlag(flag)) return moxStatusBadScalingFlag;
  // Each size reported above order 0 has 64 bytes on top, because init aligns the caller's
  // pointers itself. Order 3 interleaved in fixed point reports 256, 128 and 128. At order 0 the
  // spec size is 52 + 64 = 116.
  FFTSizes s;
  if (const MoxStatus status = sizes<K>(order, flag, hint, s)) return status;
  *specSize = order == 0 ? 116 : static_cast<int>(s.spec + 64);
  *initSize = order == 0 ? 0 : static_cast<int>(s.init + 64);
  *bufSize = order == 0 ? 0 : static_cast<int>(s.work + 64);
  return moxStatusOk;
}

// Sets id and the shift fields from the flag; false for a bad flag.
template <Kind K>
bool setShifts(SixteenBitHeader* record, int order, int flag) {
  // Only the fields that differ from zero are written, so the header must have been cleared
  // before.
  switch (flag) {
    case moxFFTScaleFwd: record->shiftFwd = order; break;
    case moxFFTScaleInv: record->shiftInv = order; break;
    case moxFFTScaleSqrt:
      // The factor 1 / sqrt(N) is split into a shift by half the order and, for odd orders, one
      // multiplication by sqrt(2) / 2. For order 3 that is 1/2 * 0.7071 = 0.3536 = 1 / sqrt(8).
      record->shiftFwd = record->shiftInv = order >> 1;
      record->halfStep = order & 1;
      break;
    case moxFFTScaleNone: break;
    // init has already stored an id by now; clearing it keeps the memory from passing as a usable
    // state.
    default: record->id = 0; return false;
  }
  record->id = idOf(K);
  return true;
}

// The tables, or the inner record, behind the header; `init` is aligned already.
template <Kind K>
MoxStatus build(SixteenBitHeader* record, int order, int flag, int hint, Mox8u* init) {
  const int64_t n = int64_t{1} << order;
  Mox8u* behind = reinterpret_cast<Mox8u*>(record) + kHeaderBytes;
  if (fixedPoint(order, hint)) {
    // The sines are needed only while the twiddles are made. Nothing in the record may point into
    // the init memory, which initAlloc gives up as soon as it is done building.
    const Mox16s* sines = ownsFFTInitSinTable_16s(order, init);
    auto* swapPairs = reinterpret_cast<Mox32s*>(behind);
    record->swapPairs = swapPairs;
    // A real signal of N points is transformed as N/2 complex values, so its swap pairs and first
    // twiddles are those of one order less.
    const int complexOrder = K == Kind::Real ? order - 1 : order;
    // Each table builder returns the end of what it wrote, and the next table starts there; the
    // order of these calls is the layout of the record.
    auto* twiddles = reinterpret_cast<Mox16s*>(ownsFFTInitSwapPairs(complexOrder, swapPairs));
    record->twiddles = twiddles;
    Mox8u* end = ownsFFTInitTwiddles_16s(complexOrder, sines, order, twiddles);
    if (K == Kind::Real) {
      record->realTwiddles = reinterpret_cast<Mox16s*>(end);
      // The split and unsplit steps work with angles of the full length N, hence a second table of
      // the full order.
      ownsFFTInitTwiddles_16s(order, sines, order, reinterpret_cast<Mox16s*>(end));
    }
    record->workSize = static_cast<Mox32s>(ownWork<K>(n, true));
    return moxStatusOk;
  }
  record->usesFloat = 1;
  typename Inner<K>::State* inner = nullptr;
  // This limit is tested again because init builds in the caller's memory without ever computing
  // the sizes.
  MoxStatus status = order >= Inner<K>::kMaxOrder
                         ? moxStatusBadFFTOrder
                         : Inner<K>::init(&inner, order, flag, moxHintNone, behind, init);
  int innerBuf = 0;
  if (!status) status = Inner<K>::getBufSize(inner, &innerBuf);
  if (status) {
    // The header already carries its id here, so a failed inner build has to take it back.
    record->id = 0;
    return status;
  }
  // The handle that the inner init returned is kept, not `behind`, as the inner record need not
  // start at the first byte it was given.
  record->inner = reinterpret_cast<Mox8u*>(inner);
  // The transforms place their converted values first and hand the rest to the inner record.
  record->workSize = static_cast<Mox32s>(innerBuf + ownWork<K>(n, false));
  return moxStatusOk;
}

template <Kind K, class State>
MoxStatus init(State** state, int order, int flag, int hint, Mox8u* spec, Mox8u* initBuffer) {
  if (!state) return moxStatusNullPointer;
  // The record is not touched before these tests pass, and *state is written only at the very end.
  if (static_cast<unsigned>(order) > 30) return moxStatusBadFFTOrder;
  if (!spec) return moxStatusNullPointer;
  // The state handed out may lie above spec, so the caller must keep spec for freeing its memory
  // and use the state for the calls.
  auto* record = reinterpret_cast<State*>(moxAlignPtr(spec, kBlockAlignment));
  std::memset(static_cast<void*>(record), 0, kHeaderBytes);
  record->id = idOf(K);
  record->order = order;
  record->hint = hint;
  if (!setShifts<K>(record, order, flag)) return moxStatusBadScalingFlag;
  // Order 0 has no tables, so a null initBuffer is accepted there.
  if (order > 0) {
    if (!initBuffer) {
      // An id over tables that were never built would let an older handle to this memory pass.
      record->id = 0;
      return moxStatusNullPointer;
    }
    if (const MoxStatus status =
            build<K>(record, order, flag, hint, moxAlignPtr(initBuffer, kBlockAlignment)))
      return status;
  }
  *state = record;
  return moxStatusOk;
}

template <Kind K, class State>
MoxStatus initAlloc(State** state, int order, int flag, int hint) {
  if (!state) return moxStatusNullPointer;
  if (static_cast<unsigned>(order) > 30) return moxStatusBadFFTOrder;
  FFTSizes s;
  // The sizes need no flag for order 0 and the fixed-point orders, so a bad flag may come to light
  // only in setShifts below.
  if (const MoxStatus status = sizes<K>(order, flag, hint, s)) return status;
  // Without the alignment slack that getSize reports, since the record is placed at the very start
  // of the block.
  Block<> block(s.spec);
  if (!block) return moxStatusAllocFailed;
  auto* record = reinterpret_cast<State*>(block.data());
  std::memset(static_cast<void*>(record), 0, kHeaderBytes);
  record->order = order;
  record->hint = hint;
  // Set after the header is cleared; it is what later lets release free the block.
  record->allocated = 1;
  if (!setShifts<K>(record, order, flag)) return moxStatusBadScalingFlag;
  if (order > 0) {
    Block<> init(s.init);
    // An inner record may need no init memory at all, and a null block is then no failure.
    if (s.init > 0 && !init) return moxStatusAllocFailed;
    // Until the block is released to the caller below, it still belongs to this function, so a
    // failure here leaves *state unset and leaks nothing.
    if (const MoxStatus status = build<K>(record, order, flag, hint, init.data())) return status;
  }
  *state = reinterpret_cast<State*>(block.release());
  return moxStatusOk;
}

MoxStatus release(SixteenBitHeader* record, Mox32s id) {
  if (!record) return moxStatusNullPointer;
  if (record->id != id) return moxStatusBadStateId;
  // Cleared first, so a second release of a record in the caller's memory returns
  // moxStatusBadStateId.
  record->id = 0;
  // The record itself is the address to free, because initAlloc put it at the start of its block.
  if (record->allocated == 1) moxFree(record);
  return moxStatusOk;
}

MoxStatus bufferSize(const SixteenBitHeader* record, Mox32s id, int* size) {
  // Null pointers are tested before the id is read. The 64 bytes added match what getSize reports,
  // and a record of order 0 reports 0.
  if (!record || !size) return moxStatusNullPointer;
  if (record->id != id) return moxStatusBadStateId;
  *size = record->workSize > 0 ? record->workSize + 64 : 0;
  return moxStatusOk;
}

template <class Int>
void widen(const Mox16s* src, Int* dst, int count, int shift) {
  // Multiplies instead of shifting, as the samples may be negative: -5 with a shift of 12 gives
  // -20480. The largest shift used is 15, which takes -32768 to -2^30, still within 32 bits.
  for (int i = 0; i < count; ++i)
    dst[i] = static_cast<Int>(int64_t{src[i]} * (int64_t{1} << shift));
}

// Views consecutive values as pairs of real and imaginary parts, so the element count halves.
template <class Int>
FixedComplex<Int>* complexView(Int* values) {
  return reinterpret_cast<FixedComplex<Int>*>(values);
}

// Checks, the single point of order 0, then the work buffer for `body`.
template <class Body, class Point, class... Arrays>
MoxStatus sixteenBit(const SixteenBitHeader* record, Mox32s id, Mox8u* buffer, Point point,
                     Body body, const Arrays*... arrays) {
  // The bodies read the state and the arrays freely because they run only after these tests, with
  // the state first, its id next and the arrays last.
  if (!record) return moxStatusNullPointer;
  if (record->id != id) return moxStatusBadStateId;
  if ((... || !arrays)) return moxStatusNullPointer;
  // One point is its own spectrum, so it is only scaled, and no work buffer is needed.
  if (record->order == 0) {
    point();
    return moxStatusOk;
  }
  const WorkBuffer work(buffer, record->workSize);
  if (!work) return moxStatusAllocFailed;
  return body(work.data());
}

constexpr MoxRoundMode kEven = moxRoundNearestEven;

template <Direction D>
MoxStatus complexInterleaved(const Mox16sc* src, Mox16sc* dst, const MoxsFFTState_C_16sc* state,
                             int scaleFactor, Mox8u* buffer) {
  // The parts as arrays; no member is reached through a pointer that may still be null.
  const auto* in = reinterpret_cast<const Mox16s*>(src);
  auto* out = reinterpret_cast<Mox16s*>(dst);
  return sixteenBit(
      state, 1, buffer,
      [&] {
        // Both parts are copied before out is written, which lets src and dst be the same array.
        const Mox32s point[] = {in[0], in[1]};
        ownsScale_32s16s_Sfs(point, out, 2, scaleFactor);
      },
      [&](Mox8u* work) -> MoxStatus {
        const int order = state->order, n = 1 << order;
        if (state->usesFloat) {
          // The 2N floats fill the first 8N bytes, and the inner transform works behind them: for
          // N = 16 its memory starts at byte 128.
          auto* values = reinterpret_cast<Mox32f*>(work);
          moxsConvert_16s32f(in, values, 2 * n);
          auto* complex = reinterpret_cast<Mox32fc*>(values);
          const auto* inner = reinterpret_cast<const MoxsFFTState_C_32fc*>(state->inner.get());
          const MoxStatus status = D == Direction::Fwd
                                       ? moxsFFTFwd_CToC_32fc_I(complex, inner, work + 8 * n)
                                       : moxsFFTInv_CToC_32fc_I(complex, inner, work + 8 * n);
          // dst is written only after the inner transform has succeeded. The flag's scaling has
          // happened inside it, so just the caller's factor remains.
          if (!status) moxsConvert_32f16s_Sfs(values, out, 2 * n, kEven, scaleFactor);
          return status;
        }
        // Extra low bits that preserve precision through the butterflies. At order 3 a sample of
        // -32768 becomes -2^27, and eight of them add up to -2^30, inside 32 bits.
        const int pre = 15 - order;
        // Held in 64 bits so that adding the caller's scaleFactor below cannot overflow an int.
        const int64_t shift = D == Direction::Fwd ? state->shiftFwd : state->shiftInv;
        auto* values = reinterpret_cast<Mox32s*>(work);
        widen(in, values, 2 * n, pre);
        ownsFFTFixKernel_C(complexView(values), n, D == Direction::Fwd ? 1 : -1, state->twiddles);
        if (state->halfStep) ownsFFTFixMulHalfSqrt2(values, 2 * n);
        // The kernel leaves its results in bit-reversed order. The multiplication above treats all
        // values alike and so may come before the reordering.
        ownsFFTFixBitReverse(complexView(values), order, state->swapPairs);
        // One rounding step removes the extra bits and applies the flag and the caller's factor.
        // At order 3 with forward scaling the shift is 3 + 0 + 12 = 15: a constant 100 is widened
        // to 409600, sums to 3276800 and comes out as 100.
        ownsScale_32s16s_Sfs(values, out, 2 * n, shift + scaleFactor + pre);
        return moxStatusOk;
      },
      src, dst);
}

template <Direction D>
MoxStatus complexSplit(const Mox16s* srcRe, const Mox16s* srcIm, Mox16s* dstRe, Mox16s* dstIm,
                       const MoxsFFTState_C_16s* state, int scaleFactor, Mox8u* buffer) {
  return sixteenBit(
      state, 2, buffer,
      [&] {
        const Mox32s point[] = {srcRe[0], srcIm[0]};
        // Scaled into a local pair and stored last, so both inputs have been read before either
        // output changes.
        Mox16s scaled[2];
        ownsScale_32s16s_Sfs(point, scaled, 2, scaleFactor);
        dstRe[0] = scaled[0], dstIm[0] = scaled[1];
      },
      [&](Mox8u* work) -> MoxStatus {
        const int order = state->order, n = 1 << order;
        if (state->usesFloat) {
          // Real parts take the first N floats and imaginary parts the next N, which leaves the
          // inner work at byte 8N as in the interleaved kind.
          auto* re = reinterpret_cast<Mox32f*>(work);
          Mox32f* im = re + n;
          moxsConvert_16s32f(srcRe, re, n);
          moxsConvert_16s32f(srcIm, im, n);
          const auto* inner = reinterpret_cast<const MoxsFFTState_C_32f*>(state->inner.get());
          const MoxStatus status = D == Direction::Fwd
                                       ? moxsFFTFwd_CToC_32f_I(re, im, inner, work + 8 * n)
                                       : moxsFFTInv_CToC_32f_I(re, im, inner, work + 8 * n);
          if (!status) {
            moxsConvert_32f16s_Sfs(re, dstRe, n, kEven, scaleFactor);
            moxsConvert_32f16s_Sfs(im, dstIm, n, kEven, scaleFactor);
          }
          return status;
        }
        const int pre = 15 - order;
        const int64_t shift = D == Direction::Fwd ? state->shiftFwd : state->shiftInv;
        auto* values = reinterpret_cast<Mox32s*>(work);
        // The 16-bit pairs lie behind the 2N widened values: for N = 8 they fill bytes 64 to 95,
        // the end of the 12N bytes.
        auto* pairs = reinterpret_cast<Mox16sc*>(work + 8 * n);
        // The fixed-point kernel takes interleaved values, so the separate arrays are joined here
        // and parted again at the end.
        for (int i = 0; i < n; ++i) pairs[i] = {srcRe[i], srcIm[i]};
        widen(&pairs->re, values, 2 * n, pre);
        ownsFFTFixKernel_C(complexView(values), n, D == Direction::Fwd ? 1 : -1, state->twiddles);
        if (state->halfStep) ownsFFTFixMulHalfSqrt2(values, 2 * n);
        // Scaled back into the pairs first and reordered there, so the bit reversal moves 16-bit
        // pairs and not the wider values.
        ownsScale_32s16s_Sfs(values, &pairs->re, 2 * n, shift + scaleFactor + pre);
        ownsFFTFixBitReverse(pairs, order, state->swapPairs);
        for (int i = 0; i < n; ++i) dstRe[i] = pairs[i].re, dstIm[i] = pairs[i].im;
        return moxStatusOk;
      },
      srcRe, srcIm, dstRe, dstIm);
}

using RealTransform32 = MoxStatus(MOX_CALL*)(Mox32f*, const MoxsFFTState_R_32f*, Mox8u*);

// Perm to Pack or CCS in place.
void permTo(Spectrum layout, Mox16s* data, int n) {
  if (layout == Spectrum::CCS) {
    // The middle bin must leave slot 1 before that slot is cleared. data needs room for n + 2
    // values.
    if (n > 1) data[n] = data[1], data[n + 1] = 0;
    data[1] = 0;
  } else if (layout == Spectrum::Pack && n > 2) {
    // For n = 8 the order R0, R4, R1, I1, ... I3 becomes R0, R1, I1, ... I3, R4. With two values
    // Perm and Pack agree.
    const Mox16s middle = data[1];
    for (int j = 1; j + 1 < n; ++j) data[j] = data[j + 1];
    data[n - 1] = middle;
  }
}

MoxStatus realForward(Spectrum layout, RealTransform32 transform, const Mox16s* src, Mox16s* dst,
                      const MoxsFFTState_R_16s* state, int scaleFactor, Mox8u* buffer) {
  return sixteenBit(
      state, 3, buffer,
      [&] {
        // The single point is real, and only CCS adds an imaginary zero, so dst needs two values
        // there.
        const Mox32s point[] = {src[0]};
        ownsScale_32s16s_Sfs(point, dst, 1, scaleFactor);
        if (layout == Spectrum::CCS) dst[1] = 0;
      },
      [&](Mox8u* work) -> MoxStatus {
        const int order = state->order, n = 1 << order, m = n / 2;
        if (state->usesFloat) {
          auto* values = reinterpret_cast<Mox32f*>(work);
          moxsConvert_16s32f(src, values, n);
          const auto* inner = reinterpret_cast<const MoxsFFTState_R_32f*>(state->inner.get());
          // `transform` has to write the layout named by `layout`. A CCS spectrum spreads over N +
          // 2 floats, so the inner work starts 8 bytes later to stay clear of it.
          const MoxStatus status =
              transform(values, inner, work + 4 * n + (layout == Spectrum::CCS ? 8 : 0));
          if (!status)
            moxsConvert_32f16s_Sfs(values, dst, layout == Spectrum::CCS ? n + 2 : n, kEven,
                                   scaleFactor);
          return status;
        }
        const int pre = 15 - order;
        auto* values = reinterpret_cast<Mox32s*>(work);
        // One bit more than the complex kinds use; the scaling at the end takes it off again.
        widen(src, values, n, pre + 1);
        auto* z = complexView(values);
        // Two real points make one complex value, which has nothing to transform or split.
        if (m > 1) {
          ownsFFTFixKernel_C(z, m, 1, state->twiddles);
          // The split step joins each bin with its mirror, so the bins must be in natural order
          // before it.
          ownsFFTFixBitReverse(z, order - 1, state->swapPairs);
          ownsFFTFixSplit_R(z, m, state->realTwiddles);
        }
        // The even samples sum to the real part and the odd ones to the imaginary part, so their
        // sum is bin 0 and their difference bin N/2. The samples 3 and 5 give 8 and -2. Both are
        // computed before z[0] is overwritten.
        z[0] = {wrapped<Mox32s>(int64_t{z[0].re} + z[0].im),
                wrapped<Mox32s>(int64_t{z[0].re} - z[0].im)};
        if (state->halfStep) ownsFFTFixMulHalfSqrt2(values, n);
        ownsScale_32s16s_Sfs(values, dst, n, int64_t{state->shiftFwd} + scaleFactor + pre + 1);
        // The fixed-point road always ends in Perm order and is rearranged here, whereas the float
        // road gets its layout from `transform`.
        permTo(layout, dst, n);
        return moxStatusOk;
      },
      src, dst);
}

MoxStatus realInverse(Spectrum layout, RealTransform32 transform, const Mox16s* src, Mox16s* dst,
                      const MoxsFFTState_R_16s* state, int scaleFactor, Mox8u* buffer) {
  return sixteenBit(
      state, 3, buffer,
      [&] {
        const Mox32s point[] = {src[0]};
        ownsScale_32s16s_Sfs(point, dst, 1, scaleFactor);
      },
      [&](Mox8u* work) -> MoxStatus {
        const int order = state->order, n = 1 << order, m = n / 2;
        if (state->usesFloat) {
          auto* values = reinterpret_cast<Mox32f*>(work);
          // A CCS spectrum is read up to the real part of the middle bin at index N. The imaginary
          // part after it has no influence and is not converted.
          moxsConvert_16s32f(src, values, layout == Spectrum::CCS ? n + 1 : n);
          const auto* inner = reinterpret_cast<const MoxsFFTState_R_32f*>(state->inner.get());
          const MoxStatus status =
              transform(values, inner, work + 4 * n + (layout == Spectrum::CCS ? 8 : 0));
          if (!status) moxsConvert_32f16s_Sfs(values, dst, n, kEven, scaleFactor);
          return status;
        }
        // The values of this road outgrow 32 bits: they are held in 64 and saturate at the end.
        const int pre = 15 - order;
        // At most 8 points come this way, so a CCS spectrum needs 9 values and a local array
        // suffices; the work buffer stays untouched.
        int64_t values[10] = {};
        const Mox16s* perm = src;
        if (layout == Spectrum::Pack) {
          // Read before the loop, which overwrites the last slot when src and dst are the same
          // array.
          const Mox16s middle = src[n - 1];
          dst[0] = src[0];
          // Runs downwards so that, in place, each value moves up before its own slot is
          // overwritten.
          for (int k = n - 2; k >= 1; --k) dst[k + 1] = src[k];
          dst[1] = middle;
          perm = dst;
        }
        widen(perm, values, layout == Spectrum::CCS ? n + 1 : n, pre + 1);
        // Saved before values[1] is replaced; in CCS that slot holds only the unused imaginary
        // part of bin 0.
        const int64_t middle = layout == Spectrum::CCS ? values[n] : values[1];
        const int64_t first = values[0];
        // Undoes the last forward step without halving. Bins 8 and -2 give 6 and 10, twice the
        // samples 3 and 5; inverse scaling at order 1 shifts by one and restores them.
        values[0] = first + middle;
        values[1] = first - middle;
        auto* z = complexView(values);
        if (m > 1) {
          ownsFFTFixUnsplit_R(z, m, state->realTwiddles);
          ownsFFTFixKernel_C(z, m, 1, state->twiddles);
        }
        if (state->halfStep) ownsFFTFixMulHalfSqrt2(values, n);
        ownsFFTFixBitReverse(z, order - 1, state->swapPairs);
        // Adds the same extra bits back into the shift that widening put in, here with the inverse
        // share of the flag's scaling.
        ownsScale_32s16s_Sfs(values, dst, n, int64_t{state->shiftInv} + scaleFactor + pre + 1);
        return moxStatusOk;
      },
      src, dst);
}

constexpr auto kFwd = Direction::Fwd, kInv = Direction::Inv;
constexpr auto kPerm = Spectrum::Perm, kPack = Spectrum::Pack, kCCS = Spectrum::CCS;

}  // namespace

// Orders from 28 up return an error for this kind.
MoxStatus MOX_CALL moxsFFTGetSize_C_16sc(int order, int flag, MoxHint hint, int* specSize,
                                         int* initSize, int* bufSize) {
  return getSize<Kind::Interleaved>(order, flag, hint, specSize, initSize, bufSize);
}
MoxStatus MOX_CALL moxsFFTGetSize_C_16s(int order, int flag, MoxHint hint, int* specSize,
                                        int* initSize, int* bufSize) {
  return getSize<Kind::Split>(order, flag, hint, specSize, initSize, bufSize);
}
// Orders up to 28 can succeed here, one more than for the complex kinds.
MoxStatus MOX_CALL moxsFFTGetSize_R_16s(int order, int flag, MoxHint hint, int* specSize,
                                        int* initSize, int* bufSize) {
  return getSize<Kind::Real>(order, flag, hint, specSize, initSize, bufSize);
}
// spec and initBuffer may have any alignment if they have the sizes from the matching GetSize
// call. initBuffer may be reused after the call, while spec must live as long as the state.
MoxStatus MOX_CALL moxsFFTInit_C_16sc(MoxsFFTState_C_16sc** state, int order, int flag,
                                      MoxHint hint, Mox8u* spec, Mox8u* initBuffer) {
  return init<Kind::Interleaved>(state, order, flag, hint, spec, initBuffer);
}
MoxStatus MOX_CALL moxsFFTInit_C_16s(MoxsFFTState_C_16s** state, int order, int flag, MoxHint hint,
                                     Mox8u* spec, Mox8u* initBuffer) {
  return init<Kind::Split>(state, order, flag, hint, spec, initBuffer);
}
MoxStatus MOX_CALL moxsFFTInit_R_16s(MoxsFFTState_R_16s** state, int order, int flag, MoxHint hint,
                                     Mox8u* spec, Mox8u* initBuffer) {
  return init<Kind::Real>(state, order, flag, hint, spec, initBuffer);
}
// The state owns its memory and goes back through the Free export of the same kind.
MoxStatus MOX_CALL moxsFFTInitAlloc_C_16sc(MoxsFFTState_C_16sc** state, int order, int flag,
                                           MoxHint hint) {
  return initAlloc<Kind::Interleaved>(state, order, flag, hint);
}
MoxStatus MOX_CALL moxsFFTInitAlloc_C_16s(MoxsFFTState_C_16s** state, int order, int flag,
                                          MoxHint hint) {
  return initAlloc<Kind::Split>(state, order, flag, hint);
}
MoxStatus MOX_CALL moxsFFTInitAlloc_R_16s(MoxsFFTState_R_16s** state, int order, int flag,
                                          MoxHint hint) {
  return initAlloc<Kind::Real>(state, order, flag, hint);
}
// The ids must agree with idOf; a state of another kind is refused and stays usable.
MoxStatus MOX_CALL moxsFFTFree_C_16sc(MoxsFFTState_C_16sc* state) { return release(state, 1); }
MoxStatus MOX_CALL moxsFFTFree_C_16s(MoxsFFTState_C_16s* state) { return release(state, 2); }
MoxStatus MOX_CALL moxsFFTFree_R_16s(MoxsFFTState_R_16s* state) { return release(state, 3); }
MoxStatus MOX_CALL moxsFFTGetBufSize_C_16sc(const MoxsFFTState_C_16sc* state, int* size) {
  return bufferSize(state, 1, size);
}
MoxStatus MOX_CALL moxsFFTGetBufSize_C_16s(const MoxsFFTState_C_16s* state, int* size) {
  return bufferSize(state, 2, size);
}
MoxStatus MOX_CALL moxsFFTGetBufSize_R_16s(const MoxsFFTState_R_16s* state, int* size) {
  return bufferSize(state, 3, size);
}

// A positive scaleFactor divides the result by that power of two, on top of the scaling chosen by
// the flag at init.
MoxStatus MOX_CALL moxsFFTFwd_CToC_16sc_Sfs(const Mox16sc* src, Mox16sc* dst,
                                            const MoxsFFTState_C_16sc* state, int scaleFactor,
                                            Mox8u* buffer) {
  return complexInterleaved<kFwd>(src, dst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_16sc_Sfs(const Mox16sc* src, Mox16sc* dst,
                                            const MoxsFFTState_C_16sc* state, int scaleFactor,
                                            Mox8u* buffer) {
  return complexInterleaved<kInv>(src, dst, state, scaleFactor, buffer);
}
// In place is possible because all input is copied into the work memory before any output is
// written.
MoxStatus MOX_CALL moxsFFTFwd_CToC_16sc_ISfs(Mox16sc* srcDst, const MoxsFFTState_C_16sc* state,
                                             int scaleFactor, Mox8u* buffer) {
  return complexInterleaved<kFwd>(srcDst, srcDst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_16sc_ISfs(Mox16sc* srcDst, const MoxsFFTState_C_16sc* state,
                                             int scaleFactor, Mox8u* buffer) {
  return complexInterleaved<kInv>(srcDst, srcDst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_CToC_16s_Sfs(const Mox16s* srcRe, const Mox16s* srcIm, Mox16s* dstRe,
                                           Mox16s* dstIm, const MoxsFFTState_C_16s* state,
                                           int scaleFactor, Mox8u* buffer) {
  return complexSplit<kFwd>(srcRe, srcIm, dstRe, dstIm, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_16s_Sfs(const Mox16s* srcRe, const Mox16s* srcIm, Mox16s* dstRe,
                                           Mox16s* dstIm, const MoxsFFTState_C_16s* state,
                                           int scaleFactor, Mox8u* buffer) {
  return complexSplit<kInv>(srcRe, srcIm, dstRe, dstIm, state, scaleFactor, buffer);
}
// All four array arguments come from two pointers, and a null in either is refused.
MoxStatus MOX_CALL moxsFFTFwd_CToC_16s_ISfs(Mox16s* srcDstRe, Mox16s* srcDstIm,
                                            const MoxsFFTState_C_16s* state, int scaleFactor,
                                            Mox8u* buffer) {
  return complexSplit<kFwd>(srcDstRe, srcDstIm, srcDstRe, srcDstIm, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_CToC_16s_ISfs(Mox16s* srcDstRe, Mox16s* srcDstIm,
                                            const MoxsFFTState_C_16s* state, int scaleFactor,
                                            Mox8u* buffer) {
  return complexSplit<kInv>(srcDstRe, srcDstIm, srcDstRe, srcDstIm, state, scaleFactor, buffer);
}
// The 32-bit transform passed along must be the in-place one of the same direction and layout; it
// runs only on the float road.
MoxStatus MOX_CALL moxsFFTFwd_RToPerm_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                              const MoxsFFTState_R_16s* state, int scaleFactor,
                                              Mox8u* buffer) {
  return realForward(kPerm, moxsFFTFwd_RToPerm_32f_I, src, dst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_RToPerm_16s_ISfs(Mox16s* srcDst, const MoxsFFTState_R_16s* state,
                                               int scaleFactor, Mox8u* buffer) {
  return realForward(kPerm, moxsFFTFwd_RToPerm_32f_I, srcDst, srcDst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_RToPack_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                              const MoxsFFTState_R_16s* state, int scaleFactor,
                                              Mox8u* buffer) {
  return realForward(kPack, moxsFFTFwd_RToPack_32f_I, src, dst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTFwd_RToPack_16s_ISfs(Mox16s* srcDst, const MoxsFFTState_R_16s* state,
                                               int scaleFactor, Mox8u* buffer) {
  return realForward(kPack, moxsFFTFwd_RToPack_32f_I, srcDst, srcDst, state, scaleFactor, buffer);
}
// dst must hold N + 2 values, two more than src supplies.
MoxStatus MOX_CALL moxsFFTFwd_RToCCS_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                             const MoxsFFTState_R_16s* state, int scaleFactor,
                                             Mox8u* buffer) {
  return realForward(kCCS, moxsFFTFwd_RToCCS_32f_I, src, dst, state, scaleFactor, buffer);
}
// The array needs N + 2 values, although the signal occupies only the first N.
MoxStatus MOX_CALL moxsFFTFwd_RToCCS_16s_ISfs(Mox16s* srcDst, const MoxsFFTState_R_16s* state,
                                              int scaleFactor, Mox8u* buffer) {
  return realForward(kCCS, moxsFFTFwd_RToCCS_32f_I, srcDst, srcDst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_PermToR_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                              const MoxsFFTState_R_16s* state, int scaleFactor,
                                              Mox8u* buffer) {
  return realInverse(kPerm, moxsFFTInv_PermToR_32f_I, src, dst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_PermToR_16s_ISfs(Mox16s* srcDst, const MoxsFFTState_R_16s* state,
                                               int scaleFactor, Mox8u* buffer) {
  return realInverse(kPerm, moxsFFTInv_PermToR_32f_I, srcDst, srcDst, state, scaleFactor, buffer);
}
// On the fixed-point road dst also serves to reorder the spectrum, so it holds intermediate values
// before the result.
MoxStatus MOX_CALL moxsFFTInv_PackToR_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                              const MoxsFFTState_R_16s* state, int scaleFactor,
                                              Mox8u* buffer) {
  return realInverse(kPack, moxsFFTInv_PackToR_32f_I, src, dst, state, scaleFactor, buffer);
}
MoxStatus MOX_CALL moxsFFTInv_PackToR_16s_ISfs(Mox16s* srcDst, const MoxsFFTState_R_16s* state,
                                               int scaleFactor, Mox8u* buffer) {
  return realInverse(kPack, moxsFFTInv_PackToR_32f_I, srcDst, srcDst, state, scaleFactor, buffer);
}
// Needs N + 1 readable values in src above order 0, and writes N.
MoxStatus MOX_CALL moxsFFTInv_CCSToR_16s_Sfs(const Mox16s* src, Mox16s* dst,
                                             const MoxsFFTState_R_16s* state, int scaleFactor,
                                             Mox8u* buffer) {
  return realInverse(kCCS, moxsFFTInv_CCSToR_32f_I, src, dst, state, scaleFactor, buffer);
}
// Only the first N values become signal; those at N and N + 1 keep what the spectrum had there.
MoxStatus MOX_CALL moxsFFTInv_CCSToR_16s_ISfs(Mox16s* srcDst, const MoxsFFTState_R_16s* state,
                                              int scaleFactor, Mox8u* buffer) {
  return realInverse(kCCS, moxsFFTInv_CCSToR_32f_I, srcDst, srcDst, state, scaleFactor, buffer);
}
