/*
 * Sizes and builds the records that hold the precomputed tables of floating-point FFTs. The size
 * functions report the bytes of the record, of the temporary sine table and of the work buffer,
 * and the init functions must fit their tables into those bytes, so a change of layout has to be
 * made on both sides. Init aligns the caller's memory, clears the header, sets the scaling, picks
 * or builds a sine table and derives the other tables from it, each builder returning where the
 * next may start. A real record of order n holds the tables of a complex transform of order n - 1,
 * then two split tables.
 */
#include "transform/fft/float_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "frame/block.h"
#include "frame/core.h"
#include "transform/fft/fft_tables.h"
#include "transform/fft/real_split.h"

namespace mox {
namespace {

// Rounds up to a multiple of 64 by carrying past the low six bits and clearing them: 64 stays 64,
// 65 becomes 128.
constexpr int64_t aligned64(int64_t bytes) { return (bytes + 63) & ~int64_t{63}; }

// Bytes of the table region that the blocked driver's tables of an order take, and its work bytes.
template <class T>
int64_t blockedSpec(int order) {
  constexpr int64_t kComplexBytes = 2 * sizeof(T);
  if (order <= FFTPrecision<T>::kRadixLimit) return kComplexBytes * (int64_t{1} << order) + 64;
  // A level's column table gets one T per point and lies behind the tables of its rows. In 32f,
  // order 20 has a = 4 and rows of order 16: 8 * 65536 + 64 for the row twiddles plus 4 * 2^20 for
  // the columns gives 4718656 bytes.
  return blockedSpec<T>(order - columnOrder<T>(order)) + int64_t{sizeof(T)} * (int64_t{1} << order);
}

// Log2 of the complex values in one gathered tile, 2^a rows by one column group: in 32f, 4 + 6 =
// 10 up to order 22 and 8 + 6 = 14 above.
template <class T>
int tileOrder(int order) {
  return columnOrder<T>(order) + std::countr_zero(unsigned(kColumnGroup<T>));
}

template <class T>
int64_t blockedWork(int order) {
  constexpr int64_t kComplexBytes = 2 * sizeof(T);
  if (order <= FFTPrecision<T>::kRadixLimit) return kComplexBytes * (int64_t{1} << order);
  // The rows and the tile share one buffer, so the larger need counts and not the sum. In 32f,
  // order 20 needs max(8 * 65536, 8 * 1024) = 524288 bytes.
  return std::max(blockedWork<T>(order - columnOrder<T>(order)),
                  kComplexBytes * (int64_t{1} << tileOrder<T>(order)));
}

// Exactly one of the four constants passes; flags combined by OR are refused unless the result
// equals one of them.
template <class T>
bool validFlag(int flag) {
  return flag == moxFFTScaleFwd || flag == moxFFTScaleInv || flag == moxFFTScaleSqrt ||
         flag == moxFFTScaleNone;
}

// Sets id, the scale fields and the factor from the flag; false for a bad flag.
template <class T, FFTKind Kind>
bool setScaling(FloatFFTRecord<T>* record, int order, int flag) {
  using P = FFTPrecision<T>;
  // For a real record this is the real length, not the length of the half-size complex transform.
  // Order 10 gives a factor of 1/1024, or 1/32 with the square-root flag.
  const double n = std::ldexp(1.0, order);
  switch (flag) {
    case moxFFTScaleFwd:
    case moxFFTScaleInv:
      record->scaleFwd = flag == moxFFTScaleFwd;
      record->scaleInv = flag == moxFFTScaleInv;
      record->factor = T(1) / static_cast<T>(n);
      break;
    case moxFFTScaleSqrt:
      record->scaleFwd = record->scaleInv = 1;
      record->factor = static_cast<T>(1.0 / std::sqrt(n));
      break;
    // Both scale fields and the factor keep the zeros of the cleared header, so the factor is a
    // multiplier only when a scale field is set.
    case moxFFTScaleNone: break;
    default: record->id = 0; return false;
  }
  // The id is written last, once the flag is known to be good; it is what marks the memory as a
  // usable record.
  record->id = Kind == FFTKind::Complex ? P::kComplexId : P::kRealId;
  return true;
}

// The column factors of a blocked level of this order at `at`, in the order that the column passes
// read them: for each group of C columns j and each pass s over spans of C 4^(s-1) positions, the
// factors w^u, w^2u and w^3u of each position k = C t + c, u = (t 2^m + j + c) 4^(a/2 - s), in
// runs of G real parts and G imaginary parts; the last pass only w^u and w^2u of its first half.
// Every part is a sine-table entry. Returns the end of the level's span.
template <class T>
Mox8u* buildColumnTable(int order, const T* sines, int sineOrder, Mox8u* at) {
  constexpr int kG = 32 / sizeof(T);
  constexpr size_t kC = kColumnGroup<T>;
  const int a = columnOrder<T>(order);
  const size_t rowLength = size_t{1} << (order - a);
  T* p = reinterpret_cast<T*>(at);
  for (size_t j = 0; j < rowLength; j += kC) {
    // Each group fills 14 C values for a = 4 (6 C + 8 C) and 254 C for a = 8, against the 16 C and
    // 256 C reserved for it, so the writes stay inside the level's span.
    for (int s = 1; 2 * s <= a; ++s) {
      // The shift applies to the whole product 2 * (s - 1), which makes the spans C, 4C, 16C and
      // 64C.
      const size_t span = kC << 2 * (s - 1);
      const bool last = 2 * s == a;
      for (size_t k0 = 0; k0 < (last ? span / 2 : span); k0 += kG) {
        for (size_t power = 1; power <= (last ? 2u : 3u); ++power, p += 2 * kG) {
          for (int t = 0; t < kG; ++t) {
            const size_t k = k0 + t;
            // With order 20 in 32f, j = 64, s = 1 and k = 5, u = (0 + 64 + 5) << 2 = 276. As k / C
            // < 4^(s-1) and j + k % C < rowLength, u stays below a quarter of 2^order, and power *
            // u below three quarters of a turn.
            const size_t u = ((k / kC) * rowLength + j + k % kC) << (a - 2 * s);
            const Complex<T> w = twiddleFromSines(sines, sineOrder, order, power * u);
            p[t] = w.re, p[kG + t] = w.im;
          }
        }
      }
    }
  }
  // The end comes from the reserved size rather than from p, which stops short of it. This keeps
  // the span equal to the one that blockedSpec counts.
  return moxAlignPtr(at + sizeof(T) * (size_t{1} << order), kBlockAlignment);
}

// Recurses to the innermost rows first, so memory holds the row twiddles, then the innermost
// column table, then the outer one. Level 0 is the outermost. Two slots in levelTwiddles suffice:
// in 32f the top order 28 splits to 20 and then to 16, and in 64f 27 splits to 19 and then to 15.
template <class T>
Mox8u* buildBlockedLevel(FloatFFTRecord<T>* record, int order, const T* sines, int sineOrder,
                         int level, Mox8u* at) {
  const int rowOrder = order - columnOrder<T>(order);
  Mox8u* columns;
  if (rowOrder <= FFTPrecision<T>::kRadixLimit) {
    T* twiddles = reinterpret_cast<T*>(at);
    record->twiddles = twiddles;
    // The row twiddles are read from the sine table of the full transform, hence the separate
    // sineOrder. The caller's lane choice does not reach this call.
    columns = ownsFFTInitTwiddles(rowOrder, sines, sineOrder, twiddles);
  } else {
    columns = buildBlockedLevel(record, rowOrder, sines, sineOrder, level + 1, at);
  }
  record->levelTwiddles[level] = reinterpret_cast<T*>(columns);
  return buildColumnTable(order, sines, sineOrder, columns);
}

// The tables of the complex transform of this order behind the header; returns their end.
template <class T>
Mox8u* buildComplexTables(FloatFFTRecord<T>* record, int order, const T* sines, int sineOrder,
                          Mox8u* behindHeader, GroupLanes lanes) {
  using P = FFTPrecision<T>;
  const int64_t complexBytes = 2 * sizeof(T);
  if (order <= P::kRadixLimit) {
    // The radix path starts right behind the header and fills bitReverse first, since its returned
    // end is where the twiddles go. The blocked path below leaves bitReverse at zero.
    Mox32s* bitReverse = reinterpret_cast<Mox32s*>(behindHeader);
    record->bitReverse = bitReverse;
    T* twiddles = reinterpret_cast<T*>(ownsFFTInitBitReverse(order, bitReverse));
    record->twiddles = twiddles;
    // One complex value per point, 1024 bytes for order 7 in 32f. For a real record, order is
    // already the halved one here.
    record->workSize = static_cast<Mox32s>(complexBytes << order);
    return ownsFFTInitTwiddles(order, sines, sineOrder, twiddles, lanes);
  }
  record->workSize =
      static_cast<Mox32s>(std::max<int64_t>(blockedWork<T>(order), P::kMinBlockedWork));
  return buildBlockedLevel(record, order, sines, sineOrder, 0,
                           moxAlignPtr(behindHeader, kBlockAlignment));
}

// The split (folded) or unsplit table of a real record of this order at dst; returns the first
// 64-byte boundary behind it.
template <class T>
Mox8u* buildSplitTable(int order, const T* sines, int sineOrder, T* dst, bool folded) {
  const size_t quarter = (size_t{1} << order) / 4;
  auto w = [&](size_t k) { return twiddleFromSines(sines, sineOrder, order, k); };
  // Bins 1 .. quarter, or the fine ones, as octets: G real parts, then G imaginary.
  constexpr size_t kG = kOctet<T>;
  // Bins count from 1, so bin k takes slot (k - 1) % G of block (k - 1) / G. Were G 8, bin 10
  // would put its real part at dst[17] and its imaginary part at dst[25].
  auto put = [&](size_t k, T re, T im) {
    T* block = dst + 2 * kG * ((k - 1) / kG) + (k - 1) % kG;
    block[0] = re, block[kG] = im;
  };
  if (order < kTwoLevelSplitOrder) {
    for (size_t k = 1; k <= quarter; ++k) {
      const Complex<T> factor = w(k);
      if (folded)
        // (w(k) + i) / 2: the sine enters in double precision, rounded once.
        put(k, T(0.5) * factor.re, static_cast<T>(0.5 + 0.5 * static_cast<double>(factor.im)));
      else
        put(k, factor.re, factor.im);
    }
  } else {
    // Large orders store two short tables in place of one long one: fine factors for r = 1 .. F
    // and coarse ones at multiples of F. Every k = cF + r from 1 to quarter is then the product
    // w(cF) w(r). The folded argument has no effect on this branch, so both tables of such a
    // record hold the same values.
    for (size_t r = 1; r <= kFineBins<T>; ++r) put(r, w(r).re, w(r).im);
    T* p = dst + 2 * kFineBins<T>;
    // The coarse factors are interleaved pairs, unlike the octets of the fine ones.
    for (size_t c = 0; c < quarter / kFineBins<T>; ++c, p += 2)
      p[0] = w(c * kFineBins<T>).re, p[1] = w(c * kFineBins<T>).im;
  }
  return moxAlignPtr(reinterpret_cast<Mox8u*>(dst) + splitTableBytes<T>(order), kBlockAlignment);
}

}  // namespace

template <class T>
FFTSizes complexFFTSizes(int order) {
  using P = FFTPrecision<T>;
  const int64_t n = int64_t{1} << order, complexBytes = 2 * sizeof(T);
  // Orders below 11 use the built-in sine table and need no init memory. Above, a quarter wave
  // takes n/4 + 1 entries plus 64 bytes to align it: order 11 in 32f needs 2052, rounded to 2112,
  // plus 64, so 2176.
  const int64_t init = order < 11 ? 0 : aligned64(sizeof(T) * (n / 4) + sizeof(T)) + 64;
  if (order <= 6) return {P::kSmallRecordBytes, 0, 0};
  // The extra 64 work bytes let the buffer be aligned; the record's workSize leaves them out.
  if (order <= P::kRadixLimit)
    return {aligned64(complexBytes * n + complexBytes) + aligned64(n + 4) + 192, init,
            complexBytes * n + 64};
  const int64_t bitReverseBytes = P::kSingle ? n / 1024 + 4352 : n / 256 + 1280;
  return {blockedSpec<T>(order) + bitReverseBytes, init,
          std::max<int64_t>(blockedWork<T>(order), P::kMinBlockedWork) + 64};
}

template <class T>
FFTSizes realFFTSizes(int order) {
  using P = FFTPrecision<T>;
  const int64_t n = int64_t{1} << order, half = n / 2, complexBytes = 2 * sizeof(T);
  const int64_t init = order < 11 ? 0 : aligned64(sizeof(T) * (n / 4) + sizeof(T)) + 64;
  if (order <= 4) return {P::kSmallRecordBytes, 0, 0};
  // The half-length transform has order 6 at most here and needs no tables or work buffer, so the
  // room is for the split tables.
  if (order <= 7) return {((int64_t{sizeof(T)} * n + 126) & ~int64_t{127}) + 192, 0, 0};
  const int64_t work = complexBytes * half + 64;
  if (order <= 17)
    return {aligned64(complexBytes * half + complexBytes) + aligned64(half + 4) +
                int64_t{sizeof(T)} * n + 192,
            init, work};
  if (order <= P::kRadixLimit + 1) {
    const int64_t split = P::kSingle ? (16 * (n / 4096) + 16510) & ~int64_t{127}
                                     : (32 * (n / 2048) + 16510) & ~int64_t{127};
    return {aligned64(complexBytes * half + complexBytes) + aligned64(half + 4) + split + 192, init,
            work};
  }
  const int64_t tables =
      P::kSingle ? half / 1024 + 4160 + 16384 + n / 256 : half / 256 + 1088 + 16384 + n / 64;
  // The complex part is sized for order - 1, as the tables are built for half the length.
  return {blockedSpec<T>(order - 1) + tables + 192, init,
          std::max<int64_t>(blockedWork<T>(order - 1), P::kMinBlockedWork) + 64};
}

template <class T, FFTKind Kind>
MoxStatus getFloatFFTSize(int order, int flag, int, int* specSize, int* initSize, int* bufSize) {
  using P = FFTPrecision<T>;
  // The cast turns negative orders into large values, so one comparison covers both ends. This
  // test precedes the pointer checks, while the kind's own limit is tested after them: a complex
  // order of 29 with a null pointer reports the pointer, 31 the order.
  if (static_cast<unsigned>(order) > 30) return moxStatusBadFFTOrder;
  if (!specSize || !initSize || !bufSize) return moxStatusNullPointer;
  if (!validFlag<T>(flag)) return moxStatusBadScalingFlag;
  // A real transform runs a complex one of half the length, so its limit is one order higher.
  const int maxOrder = P::kMaxComplexOrder + (Kind == FFTKind::Real);
  if (order > maxOrder) return moxStatusBadFFTOrder;
  const FFTSizes sizes =
      Kind == FFTKind::Complex ? complexFFTSizes<T>(order) : realFFTSizes<T>(order);
  *specSize = static_cast<int>(sizes.spec);
  *initSize = static_cast<int>(sizes.init);
  *bufSize = static_cast<int>(sizes.work);
  return moxStatusOk;
}

template <class T, FFTKind Kind>
MoxStatus initFloatFFT(FloatFFTRecord<T>** state, int order, int flag, int hint, Mox8u* spec,
                       Mox8u* init, GroupLanes lanes) {
  using P = FFTPrecision<T>;
  if (!state) return moxStatusNullPointer;
  const int maxOrder = P::kMaxComplexOrder + (Kind == FFTKind::Real);
  if (static_cast<unsigned>(order) > 30 || order > maxOrder) return moxStatusBadFFTOrder;
  if (!spec) return moxStatusNullPointer;
  auto* record = reinterpret_cast<FloatFFTRecord<T>*>(moxAlignPtr(spec, kBlockAlignment));
  // Every field not set later relies on this clearing, above all allocated, the unused table links
  // and the scale fields.
  std::memset(static_cast<void*>(record), 0, P::kHeaderBytes);
  record->hint = hint;
  record->order = order;
  // A bad flag leaves a cleared id in the caller's memory and does not touch *state.
  if (!setScaling<T, Kind>(record, order, flag)) return moxStatusBadScalingFlag;
  const int complexOrder = Kind == FFTKind::Complex ? order : order - 1;
  // These orders end with the bare header. Real orders 5 to 7 also have a complex order up to 6,
  // but go on because they still need split tables.
  if (complexOrder <= 6 && (Kind == FFTKind::Complex || order <= 4)) {
    *state = record;
    return moxStatusOk;
  }
  const T* sines;
  int sineOrder = order;
  if (order <= kStaticSineOrder) {
    if constexpr (P::kSingle)
      sines = ownsFFTSinTable1024_32f.data();
    else
      sines = ownsFFTSinTable1024_64f.data();
    // The built-in table is finer than a small order needs, so its own order is passed along for
    // the lookup to step through it.
    sineOrder = kStaticSineOrder;
  } else if (!init) {
    // An id over tables that were never built would let an older handle to this memory pass.
    record->id = 0;
    return moxStatusNullPointer;
  } else if constexpr (P::kSingle) {
    // The sine table lives in the init memory and is read only while the tables are built; the
    // record keeps no link to it.
    sines = ownsFFTInitSinTable_32f(order, init);
  } else {
    sines = ownsFFTInitSinTable_64f(order, init);
  }
  Mox8u* behindHeader = reinterpret_cast<Mox8u*>(record) + P::kHeaderBytes;
  if constexpr (Kind == FFTKind::Complex) {
    buildComplexTables(record, order, sines, sineOrder, behindHeader, lanes);
  } else {
    // The tables of the complex transform of half the length, then the split tables.
    Mox8u* at = complexOrder > 6 ? buildComplexTables(record, complexOrder, sines, sineOrder,
                                                      behindHeader, lanes)
                                 : moxAlignPtr(behindHeader, kBlockAlignment);
    // Both split tables follow the complex ones, and their factors belong to the full real order,
    // not to the halved one.
    T* split = reinterpret_cast<T*>(at);
    record->splitTable = split;
    T* unsplit = reinterpret_cast<T*>(buildSplitTable(order, sines, sineOrder, split, true));
    record->unsplitTable = unsplit;
    buildSplitTable(order, sines, sineOrder, unsplit, false);
  }
  *state = record;
  return moxStatusOk;
}

template <class T, FFTKind Kind>
MoxStatus initAllocFloatFFT(FloatFFTRecord<T>** state, int order, int flag, int hint,
                            GroupLanes lanes) {
  if (!state) return moxStatusNullPointer;
  int specSize, initSize, bufSize;
  if (const MoxStatus status =
          getFloatFFTSize<T, Kind>(order, flag, hint, &specSize, &initSize, &bufSize))
    return status;
  Block<> block(specSize);
  if (!block) return moxStatusAllocFailed;
  // With no init bytes needed, this block may be empty; initFloatFFT does not look at the pointer
  // for those orders.
  Block<> init(initSize > 0 ? initSize : 0);
  if (initSize > 0 && !init) return moxStatusAllocFailed;
  FloatFFTRecord<T>* record;
  if (const MoxStatus status =
          initFloatFFT<T, Kind>(&record, order, flag, hint, block.data(), init.data(), lanes))
    return status;
  record->allocated = 1;
  // The record may start past the block's first byte because of alignment, so the block's own
  // address is kept for freeing. Ownership passes only here, after every step that can fail.
  record->block = block.release();
  *state = record;
  return moxStatusOk;
}

// The templates are defined in this source file, so other sources can link only to the
// combinations instantiated here; a new type or kind needs its own lines.
template FFTSizes complexFFTSizes<Mox32f>(int);
template FFTSizes complexFFTSizes<Mox64f>(int);
template FFTSizes realFFTSizes<Mox32f>(int);
template FFTSizes realFFTSizes<Mox64f>(int);
template MoxStatus getFloatFFTSize<Mox32f, FFTKind::Complex>(int, int, int, int*, int*, int*);
template MoxStatus getFloatFFTSize<Mox64f, FFTKind::Complex>(int, int, int, int*, int*, int*);
template MoxStatus getFloatFFTSize<Mox32f, FFTKind::Real>(int, int, int, int*, int*, int*);
template MoxStatus getFloatFFTSize<Mox64f, FFTKind::Real>(int, int, int, int*, int*, int*);
template MoxStatus initFloatFFT<Mox32f, FFTKind::Complex>(FloatFFTRecord<Mox32f>**, int, int, int,
                                                          Mox8u*, Mox8u*, GroupLanes);
template MoxStatus initFloatFFT<Mox64f, FFTKind::Complex>(FloatFFTRecord<Mox64f>**, int, int, int,
                                                          Mox8u*, Mox8u*, GroupLanes);
template MoxStatus initAllocFloatFFT<Mox32f, FFTKind::Complex>(FloatFFTRecord<Mox32f>**, int, int,
                                                               int, GroupLanes);
template MoxStatus initAllocFloatFFT<Mox64f, FFTKind::Complex>(FloatFFTRecord<Mox64f>**, int, int,
                                                               int, GroupLanes);
template MoxStatus initFloatFFT<Mox32f, FFTKind::Real>(FloatFFTRecord<Mox32f>**, int, int, int,
                                                       Mox8u*, Mox8u*, GroupLanes);
template MoxStatus initFloatFFT<Mox64f, FFTKind::Real>(FloatFFTRecord<Mox64f>**, int, int, int,
                                                       Mox8u*, Mox8u*, GroupLanes);
template MoxStatus initAllocFloatFFT<Mox32f, FFTKind::Real>(FloatFFTRecord<Mox32f>**, int, int, int,
                                                            GroupLanes);
template MoxStatus initAllocFloatFFT<Mox64f, FFTKind::Real>(FloatFFTRecord<Mox64f>**, int, int, int,
                                                            GroupLanes);

}  // namespace mox
