// The floating-point FFT records: their header, their sizes and their construction.
//
// A record starts at a multiple of 64 in the caller's memory and holds its tables behind the
// header. Links to them are 32-bit offsets, so that a header and the sizes reported for it are the
// same with 4- and 8-byte pointers.
#pragma once

#include <cstdint>

#include "frame/layout.h"
#include "mox/status.h"
#include "mox/types.h"
#include "transform/fft/fft_tables.h"

namespace mox {

enum class FFTKind { Complex, Real };

template <class T>
struct FloatFFTRecord {
  Mox32s id;
  Mox32s order;
  Mox32s scaleFwd;
  Mox32s scaleInv;
  T factor;
  Mox32s hint;
  Mox32s workSize;  // bytes of work buffer behind its first multiple of 64; 0 for none
  Mox32s allocated;
  Offset<Mox8u> block;
  Offset<Mox32s> bitReverse;
  Offset<T> twiddles;
  Offset<T> splitTable;
  Offset<T> unsplitTable;
  Offset<T> levelTwiddles[2];
};

// What sets the two precisions apart.
template <class T>
struct FFTPrecision {
  static constexpr bool kSingle = sizeof(T) == 4;
  static constexpr int kHeaderBytes = kSingle ? 88 : 96;
  static constexpr int kMaxComplexOrder = kSingle ? 28 : 27;
  // The largest order of the radix driver, and of a row of the blocked driver.
  static constexpr int kRadixLimit = kSingle ? 18 : 17;
  static constexpr int kSmallRecordBytes = kSingle ? 152 : 160;
  static constexpr int kMinBlockedWork = kSingle ? 65536 : 32768;
  // A bit-reversal tile is 2^kTileBits x 2^kTileBits values.
  static constexpr int kTileBits = kSingle ? 6 : 5;
  static constexpr Mox32s kComplexId = kSingle ? 4 : 7;
  static constexpr Mox32s kSplitId = kSingle ? 5 : 8;
  static constexpr Mox32s kRealId = kSingle ? 6 : 9;
};

static_assert(sizeof(FloatFFTRecord<Mox32f>) <= FFTPrecision<Mox32f>::kHeaderBytes);
static_assert(sizeof(FloatFFTRecord<Mox64f>) <= FFTPrecision<Mox64f>::kHeaderBytes);

// The blocked driver views a level of order n as 2^a rows of 2^(n - a) points.
template <class T>
constexpr int columnOrder(int order) {
  return order <= FFTPrecision<T>::kRadixLimit + 4 ? 4 : 8;
}
// Columns gathered at once by the column passes: 64 in 32f, 32 in 64f.
template <class T>
constexpr int kColumnGroup = FFTPrecision<T>::kSingle ? 64 : 32;

struct FFTSizes {
  int64_t spec = 0, init = 0, work = 0;
};

// The sizes that GetSize reports for a complex (or, by kind, real) record of this order.
template <class T>
FFTSizes complexFFTSizes(int order);
template <class T>
FFTSizes realFFTSizes(int order);

// Builds a record in spec; `init` may be null below order 11. Returns the status of Init after
// its checks of ppState and the order, and writes the record's address on success. `lanes` lays
// out the radix twiddle table for the driver that runs the record: paired for interleaved arrays
// (radix_driver.h), natural for split ones.
template <class T, FFTKind Kind>
MoxStatus initFloatFFT(FloatFFTRecord<T>** state, int order, int flag, int hint, Mox8u* spec,
                       Mox8u* init, GroupLanes lanes);

template <class T, FFTKind Kind>
MoxStatus initAllocFloatFFT(FloatFFTRecord<T>** state, int order, int flag, int hint,
                            GroupLanes lanes);

template <class T, FFTKind Kind>
MoxStatus getFloatFFTSize(int order, int flag, int hint, int* specSize, int* initSize,
                          int* bufSize);

}  // namespace mox
