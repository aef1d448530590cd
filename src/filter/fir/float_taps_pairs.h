// The twelve pairs of floating-point taps and data of the FIR records: types, identifier and the
// arithmetic of their direct sums, for the block exports on float and on integer data.
#pragma once

#include <cstdint>
#include <type_traits>

#include "filter/fir/direct_kernel.h"
#include "filter/fir/multi_rate_record.h"
#include "filter/fir/single_rate_record.h"
#include "vector/basics/bytes.h"

namespace mox {

template <class TapType, class DataType, int Number, Narrowing kBlockNarrowing = Narrowing::Plain>
struct FloatTapsPair {
  using Tap = TapType;
  using Data = DataType;
  using Record = SingleRateRecord<Tap, Data>;
  using History = typename Record::History;
  // Products and sums in the taps' precision: outputs of the data type, or for integer data the
  // sums themselves, which a scaled store then rounds.
  using Output = std::conditional_t<isFloat<PartOf<Data>>, Data, History>;
  // How the direct sums are grouped: as the kind of taps says, and for 32fc taps on 16sc data by
  // the paired terms.
  using Sums = std::conditional_t<std::is_same_v<Tap, Mox32fc> && std::is_same_v<Data, Mox16sc>,
                                  direct_sums::PairedTerms, DirectSumsOf<Tap>>;
  using Form = DirectForm<Tap, History, Output, PartOf<Tap>, Sums>;
  // The form of the block filters, which may narrow their outputs otherwise than FIROne does.
  using BlockForm = DirectForm<Tap, History, Output, PartOf<Tap>, Sums, kBlockNarrowing>;
  static constexpr Narrowing kBlockOutputs = kBlockNarrowing;
  static constexpr uint32_t kId = firId(Number);
  // The multi-rate record of the pair, which the block exports also accept (not FIROne).
  using MultiRate = MultiRateRecord<Tap, Data>;
};

template <class P, class State>
typename P::MultiRate* multiRateOf(const State* state) {
  return multiRateRecordOf<typename P::Tap, typename P::Data>(state);
}

// The pair's single-rate record that state is, or null.
template <class P, class State>
typename P::Record* recordOf(State* state) {
  auto* record = reinterpret_cast<typename P::Record*>(state);
  return record->header.id == P::kId ? record : nullptr;
}

using Pair32f = FloatTapsPair<Mox32f, Mox32f, 1>;
using Pair32fc = FloatTapsPair<Mox32fc, Mox32fc, 2>;
using Pair64f = FloatTapsPair<Mox64f, Mox64f, 13>;
using Pair64fc = FloatTapsPair<Mox64fc, Mox64fc, 14>;
// The block filters of 'FI17' limit their outputs to the single range.
using Pair64f32f = FloatTapsPair<Mox64f, Mox32f, 17, Narrowing::Limited>;
using Pair64fc32fc = FloatTapsPair<Mox64fc, Mox32fc, 18>;
using Pair32f16s = FloatTapsPair<Mox32f, Mox16s, 5>;
using Pair32fc16sc = FloatTapsPair<Mox32fc, Mox16sc, 6>;
using Pair64f16s = FloatTapsPair<Mox64f, Mox16s, 25>;
using Pair64f32s = FloatTapsPair<Mox64f, Mox32s, 21>;
using Pair64fc16sc = FloatTapsPair<Mox64fc, Mox16sc, 26>;
using Pair64fc32sc = FloatTapsPair<Mox64fc, Mox32sc, 22>;

// Records of Mox32f taps on 16-bit data keep behind their reversed taps a copy with three zeros
// before it and eight after, from which the four-lane kernels read the taps of every lane.
inline Mox32f* paddedTaps(SingleRateRecord<Mox32f, Mox16s>* record) {
  return record->taps() + ((record->tapsLen() + 7) & ~7) + 4;
}

// Writes that copy, for the records that keep one.
template <class P>
void writePaddedTaps(typename P::Record* record) {
  if constexpr (std::is_same_v<P, Pair32f16s>) {
    const int tapsLen = record->tapsLen();
    Mox32f* padded = paddedTaps(record);
    ownsZero_8u(padded - 4, (tapsLen + 12) * sizeof(Mox32f));
    ownsCopy_8u(record->taps(), padded, tapsLen * sizeof(Mox32f));
  }
}

}  // namespace mox
