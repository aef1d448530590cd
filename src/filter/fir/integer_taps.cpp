// Single-rate, multi-rate and stream records with integer taps on 16-bit data: sizes,
// construction, taps and delay-line access, and filtering by blocks and by single samples.
#include <algorithm>
#include <cmath>

#include "filter/fir/doubled_line.h"
#include "filter/fir/integer_dot.h"
#include "filter/fir/integer_record.h"
#include "filter/fir/polyphase_run.h"
#include "filter/fir/taps_reduction.h"
#include "frame/block.h"
#include "frame/checks.h"
#include "mox/fir.h"
#include "mox/fir_integer.h"

using namespace mox;

namespace {

// Builds FIR filters with integer taps inside one block of memory and runs them on 16-bit samples.
// Construction checks the arguments, sizes the record, stores the taps reversed and reduced with a
// power-of-two factor, derives the rows that the dot products read, and writes the identifier
// last. Each later call tests that identifier to tell single-rate, multi-rate and stream records
// apart. Filtering forms sums modulo 2^32 and scales them once by 2^(tapsFactor - scaleFactor).
// Single-rate and multi-rate records carry their history in a delay area between calls, while
// stream records read it from the caller's source. The exported functions only choose kinds and
// argument orders.
bool reportable(int64_t bytes) { return bytes < INT_MAX; }

// Several kinds share one public state type, so a null result here means only another kind and
// callers may go on to try the next one. The state is read at once, so it must be tested for null
// before.
template <IntegerKind Kind, class State>
IntegerRecord<Kind>* recordOf(State* state) {
  // The const is dropped so that the query functions can share this lookup with the functions that
  // change the record.
  auto* record =
      reinterpret_cast<IntegerRecord<Kind>*>(const_cast<std::remove_const_t<State>*>(state));
  return record->header.id == static_cast<uint32_t>(Kind) ? record : nullptr;
}

// ---- Taps ----

// The rows that the dot products read, from the stored taps. Single-rate records: the taps as they
// are stored (complex: the (tr, -ti) pairs, then the (ti, tr) pairs). Multi-rate records: the
// row of phase ph, P entries from the first, holds the taps h[ph + k up] that its outputs meet,
// oldest sample first (complex: two such sets of pairs, the (ti, tr) set behind the other).
template <IntegerKind Kind>
void layRows(IntegerRecord<Kind>* record) {
  constexpr bool kComplex = IntegerRecord<Kind>::kComplex;
  const IntegerFirHeader& h = record->header;
  const int L = h.tapsLen;
  // With U = 1 and width = L the formula below gives at = r, so a single-rate row is just the
  // stored taps in their order.
  const int U = IntegerRecord<Kind>::kMultiRate ? h.up : 1;
  const int width = IntegerRecord<Kind>::kMultiRate ? h.lineLen : L;  // taps of a row
  const auto* taps = record->taps();
  Mox16s* rows = record->rows();
  // The trailing 2 is the size of a 16-bit element. A complex record has two sets of rows of this
  // size, hence the doubling in the call below.
  const size_t rowsBytes = size_t(U) * width * partCount<typename IntegerRecord<Kind>::Sample> * 2;
  // Real single-rate rows are not cleared: for 16-bit taps they are the stored taps themselves,
  // which clearing would erase, and for 32-bit taps the loop writes every one of the L entries.
  // Multi-rate rows need it because phases with fewer than width taps leave entries unwritten.
  if (kComplex || IntegerRecord<Kind>::kMultiRate)
    ownsZero_8u(rows, rowsBytes * (kComplex ? 2 : 1));
  // Stored tap r is h[L - 1 - r]: of phase (L - 1 - r) mod U, the k-th newest of its phase.
  for (int r = 0; r < L; ++r) {
    // The first L mod U phases have one tap more than the others. With L = 5 and U = 2, phase 0
    // has h[0], h[2], h[4] and phase 1 has h[1], h[3].
    const int i = L - 1 - r, phase = i % U, count = L / U + (phase < L % U ? 1 : 0);
    // Oldest first within the row. With L = 5, U = 2 and width 3, row 0 is h[4], h[2], h[0] and
    // row 1 is h[3], h[1], 0: the padding sits behind the taps, so a reader must take the phase's
    // own count and not the width.
    const int at = phase * width + (count - 1 - i / U);
    if constexpr (kComplex) {
      // Distance in 16-bit elements from the first set to the second. The readers compute the same
      // distance on their own, as 2 L for single-rate records and 2 up lineLen for multi-rate
      // ones, so a change here must be made there too.
      const int second = U * width * 2;
      rows[2 * at] = Mox16s(taps[r].re);
      // Against a sample's (re, im) the pair (tr, -ti) sums to the real part and (ti, tr) to the
      // imaginary part. Tap 3 + 4i on sample 2 + 5i gives 3*2 - 4*5 = -14 and 4*2 + 3*5 = 23.
      rows[2 * at + 1] = Mox16s(-taps[r].im);
      rows[second + 2 * at] = Mox16s(taps[r].im);
      rows[second + 2 * at + 1] = Mox16s(taps[r].re);
    } else {
      // For single-rate 16-bit taps this stores each value onto itself, since rows and taps share
      // their memory.
      rows[at] = Mox16s(taps[r]);
    }
  }
}

// Writes the stored taps (reversed), the factor and the rows from the caller's taps in natural
// order. Multi-rate records take floating-point taps with an exponent limit of 32 and then reduce
// the integers as 32-bit taps.
template <IntegerKind Kind, class Input>
void storeTaps(IntegerRecord<Kind>* record, const Input* input, int tapsFactor) {
  using Part = PartOf<Input>;
  // Both the exponent limit and the second reduction below depend on this, so the same
  // floating-point taps may be stored with different integers and factors in single-rate and
  // multi-rate records.
  constexpr bool kMultiRate = IntegerRecord<Kind>::kMultiRate;
  const int L = record->tapsLen();
  // Complex taps are reduced as one list of 2 L real parts, so that real and imaginary parts share
  // a single factor.
  const auto* parts = reinterpret_cast<const Part*>(input);
  const size_t count = size_t(L) * partCount<Input>;
  const auto reduction = [&] {
    if constexpr (std::is_same_v<Part, Mox32f>)
      return Reduction<Part>(parts, count,
                             kMultiRate ? kMultiRateExponentLimit : kSingleRateExponentLimit);
    else
      return Reduction<Part>(parts, count);
  }();
  // Further right shift of the reduced integers; it stays 0 for integer taps and for single-rate
  // records.
  int extra = 0;
  if constexpr (std::is_same_v<Part, Mox32f> && kMultiRate) {
    uint32_t largest = 0;
    // The largest magnitude over all parts decides, because one factor must serve them all.
    for (size_t i = 0; i < count; ++i)
      largest = std::max<uint32_t>(largest, std::abs(reduction(parts[i])));
    // Halves until the largest magnitude fits: 100000 becomes 50000, then 25000, so extra is 2.
    // The limit is 32766 because the shift of a negative tap rounds down: -65533 >> 1 is -32767,
    // which still fits 16 bits, as does its negation in the complex rows.
    for (; largest > 32766; largest >>= 1) ++extra;
  }
  auto* taps = record->taps();
  // Stored tap j is the caller's tap L - 1 - j, so that the taps run along a window whose oldest
  // sample comes first.
  for (int j = 0; j < L; ++j) {
    const int k = L - 1 - j;
    if constexpr (IntegerRecord<Kind>::kComplex)
      taps[j] = {reduction(parts[2 * k]) >> extra, reduction(parts[2 * k + 1]) >> extra};
    else
      taps[j] = static_cast<typename IntegerRecord<Kind>::Stored>(reduction(parts[k]) >> extra);
  }
  // Each right shift of the taps by one halves the sums, and adding extra to the factor makes up
  // for it: a tap stands for its stored integer times 2^tapsFactor.
  record->header.tapsFactor = reduction.factor(tapsFactor) + extra;
  // The rows are derived from the stored taps, so they must be laid again after each change of the
  // taps; otherwise the filter would go on with the old ones.
  layRows(record);
}

// ---- Sizes and construction ----

template <IntegerKind Kind>
MoxStatus getStateSize(int tapsLen, int* size) {
  // The tests run in a fixed order, so with several bad arguments the first one decides the
  // status. On failure *size is left as it was.
  if (!size) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  // Computed in 64 bits, so that a huge tapsLen is refused by the test below and cannot wrap to a
  // small size.
  const int64_t bytes = integerRecordSize<Kind>(tapsLen);
  if (!reportable(bytes)) return moxStatusAllocFailed;
  *size = static_cast<int>(bytes);
  return moxStatusOk;
}

// Builds the record in memory from the caller's taps and delay line (newest first, or zeros).
template <IntegerKind Kind, class Input>
IntegerRecord<Kind>* build(void* memory, const Input* taps, int tapsLen, int tapsFactor,
                           const typename IntegerRecord<Kind>::Sample* dlyLine,
                           const IntegerRates& shape = {}) {
  using Record = IntegerRecord<Kind>;
  using Sample = typename Record::Sample;
  // The record starts at the first multiple of 16 in memory, so it may lie up to 15 bytes behind
  // the given address. The size functions add 16 bytes for this.
  Layout layout(memory, 16);
  Record* record = layOutInteger<Kind>(layout, tapsLen, shape);
  // Needs the areas and tapsLen that the layout has just written into the header.
  storeTaps(record, taps, tapsFactor);
  if (Sample* line = record->delay()) {
    // A single-rate line holds L samples. A multi-rate line holds only ceil(L / up), since just
    // one in up positions of the raised signal carries a sample.
    const int n = record->header.lineLen;
    // The whole area is cleared, not only the first n samples, so nothing of the caller's old
    // buffer contents is left in it.
    ownsZero_8u(line, size_t(record->header.delayRoom) * sizeof(Sample));
    // The caller's newest sample comes first, the line's oldest: with n = 3, {c, b, a} is stored
    // as {a, b, c}. The window starts at index 0, as the layout set it.
    if (dlyLine)
      for (int j = 0; j < n; ++j) line[j] = dlyLine[n - 1 - j];
  }
  // Written last, so that a record under construction carries the identifier 0, which matches none
  // of the kinds.
  record->header.id = static_cast<uint32_t>(Kind);
  return record;
}

// Builds the record in the caller's buffer, which must have the size that the matching size
// function reports and must last as long as the state. *state receives the record's address, which
// can differ from buffer when that is not on a multiple of 16. The record is not marked as
// allocated, so releasing it frees nothing.
template <IntegerKind Kind, class State, class Input>
MoxStatus init(State** state, const Input* taps, int tapsLen, int tapsFactor,
               const typename IntegerRecord<Kind>::Sample* dlyLine, Mox8u* buffer) {
  if (anyNull(state, taps, buffer)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (!reportable(integerRecordSize<Kind>(tapsLen))) return moxStatusAllocFailed;
  *state = reinterpret_cast<State*>(build<Kind>(buffer, taps, tapsLen, tapsFactor, dlyLine));
  return moxStatusOk;
}

// Also serves the multi-rate constructors, which pass their factors and phases in shape; the
// default shape is a single-rate one. A failed call leaves *state alone.
template <IntegerKind Kind, class State, class Input>
MoxStatus initAlloc(State** state, const Input* taps, int tapsLen, int tapsFactor,
                    const typename IntegerRecord<Kind>::Sample* dlyLine,
                    const IntegerRates& shape = {}) {
  if (anyNull(state, taps)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  const int64_t bytes = integerRecordSize<Kind>(tapsLen, shape);
  if (!reportable(bytes)) return moxStatusAllocFailed;
  // The block owns the memory until it is released below, so an early return cannot leak it.
  Block<> block(bytes);
  if (!block) return moxStatusAllocFailed;
  auto* record = build<Kind>(block.data(), taps, tapsLen, tapsFactor, dlyLine, shape);
  // Tells release to free the memory. It frees the record's own address, so the record has to
  // start exactly where the block does, which takes a block that lies on a multiple of 16.
  record->header.allocated = 1;
  *state = reinterpret_cast<State*>(record);
  // Ownership passes to the caller's state; without this the block would free the record on
  // return.
  block.release();
  return moxStatusOk;
}

// ---- Multi-rate sizes and construction ----

// The checks of the factors and phases, in order; every position of a period, 4 up down +
// downPhase, must stay below 2^31 - 1.
MoxStatus checkFactors(int up, int down) {
  return up < 1 || down < 1 ? moxStatusBadMRFactor : moxStatusOk;
}
// Phases are valid from 0 to the factor less one, so a factor of 1 allows only phase 0. The
// factors must have been checked before.
MoxStatus checkPhases(int up, int upPhase, int down, int downPhase) {
  if (upPhase < 0 || upPhase >= up || downPhase < 0 || downPhase >= down)
    return moxStatusBadMRPhase;
  // The product is formed in 64 bits: with up = 30000 and down = 20000 it is 2400000000, which an
  // int could not hold, and the status is the one for failed allocation.
  return 4 * int64_t{up} * down + downPhase >= INT_MAX ? moxStatusAllocFailed : moxStatusOk;
}

// The floating-point forms report room for the converted taps too.
template <IntegerKind Kind, bool FromFloats = false>
MoxStatus getMultiRateSize(int tapsLen, int up, int down, int* size) {
  if (!size) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (const MoxStatus status = checkFactors(up, down)) return status;
  // The phases are left at 0 here because the sizes depend on the length and the factors only.
  int64_t bytes = integerRecordSize<Kind>(tapsLen, {up, down});
  // For 100 taps this adds 416 bytes to a real record and 816 to a complex one. The layout does
  // not use this room, and the constructors check the size without it.
  if (FromFloats) bytes += int64_t{sizeof(typename IntegerRecord<Kind>::Stored)} * tapsLen + 16;
  if (!reportable(bytes)) return moxStatusAllocFailed;
  *size = static_cast<int>(bytes);
  return moxStatusOk;
}

// A multi-rate construction that fails for its size or its memory (-9) leaves a null address.
template <class State>
MoxStatus unbuilt(State** state, MoxStatus status) {
  // Other errors, such as a bad factor or phase, leave the caller's pointer as it was. The state
  // address must have passed its null test before this is called.
  if (status == moxStatusAllocFailed) *state = nullptr;
  return status;
}

// The caller's-buffer construction for multi-rate records. The checks run pointers, length,
// factors, phases, size, and the buffer is not touched until all have passed.
template <IntegerKind Kind, class State, class Input>
MoxStatus multiRateInit(State** state, const Input* taps, int tapsLen, int tapsFactor, int up,
                        int upPhase, int down, int downPhase,
                        const typename IntegerRecord<Kind>::Sample* dlyLine, Mox8u* buffer) {
  if (anyNull(state, taps, buffer)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (const MoxStatus status = checkFactors(up, down)) return status;
  // A phase error passes through unchanged; only a period too long for 32-bit positions also
  // clears *state.
  if (const MoxStatus status = checkPhases(up, upPhase, down, downPhase))
    return unbuilt(state, status);
  const IntegerRates shape{up, down, upPhase, downPhase};
  if (!reportable(integerRecordSize<Kind>(tapsLen, shape)))
    return unbuilt(state, moxStatusAllocFailed);
  *state = reinterpret_cast<State*>(build<Kind>(buffer, taps, tapsLen, tapsFactor, dlyLine, shape));
  return moxStatusOk;
}

// The floating-point forms test the lengths and factors before the taps.
template <IntegerKind Kind, bool FloatOrder = false, class State, class Input>
MoxStatus multiRateInitAlloc(State** state, const Input* taps, int tapsLen, int tapsFactor, int up,
                             int upPhase, int down, int downPhase,
                             const typename IntegerRecord<Kind>::Sample* dlyLine) {
  // With null taps and an up factor of 0, the integer forms report the null pointer and the
  // floating-point forms the bad factor.
  if (!FloatOrder && anyNull(state, taps)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (const MoxStatus status = checkFactors(up, down)) return status;
  // This test must stay ahead of the first use of unbuilt, which may write through state.
  if (FloatOrder && anyNull(state, taps)) return moxStatusNullPointer;
  if (const MoxStatus status = checkPhases(up, upPhase, down, downPhase))
    return unbuilt(state, status);
  // The pointer and length checks inside initAlloc have already passed at this point, so what can
  // still fail there is the size or the allocation, and both clear *state.
  return unbuilt(state, initAlloc<Kind>(state, taps, tapsLen, tapsFactor, dlyLine,
                                        IntegerRates{up, down, upPhase, downPhase}));
}

// ---- Release and access ----

// The record of one of the kinds, or null.
template <IntegerKind... Kinds, class State>
IntegerFirHeader* headerOf(State* state) {
  // Every record begins with this header, whatever its kind, so the identifier can be read before
  // the kind is known. The state must not be null.
  auto* header =
      reinterpret_cast<IntegerFirHeader*>(const_cast<std::remove_const_t<State>*>(state));
  // The fold compares the identifier with each kind in the list, so the list alone decides which
  // records a function accepts.
  return ((header->id == static_cast<uint32_t>(Kinds)) || ...) ? header : nullptr;
}

// A record built in the caller's buffer passes the same checks and returns success, but its memory
// stays with the caller.
template <IntegerKind... Kinds, class State>
MoxStatus release(State* state) {
  if (!state) return moxStatusNullPointer;
  IntegerFirHeader* header = headerOf<Kinds...>(state);
  if (!header) return moxStatusBadStateId;
  // The header is the first member of the record, so its address is the record's address.
  if (header->allocated) moxFree(header);
  return moxStatusOk;
}

// The stored taps in natural order, as integers with the factor or as floating-point taps.
template <IntegerKind Kind, class Output, IntegerKind... Others, class State>
MoxStatus getTaps(const State* state, Output* taps, int* tapsFactor) {
  if (anyNull(state, taps)) return moxStatusNullPointer;
  // Integer taps have no scale without their factor, so there the factor pointer is required. For
  // floating-point output the factor is worked into the values and the pointer may be null.
  if (!std::is_floating_point_v<PartOf<Output>> && !tapsFactor) return moxStatusNullPointer;
  IntegerFirHeader* header = headerOf<Kind, Others...>(state);
  if (!header) return moxStatusBadStateId;
  // Viewing a multi-rate or stream record as Kind is valid because the listed kinds store their
  // taps in the same type and order. Only the rows are arranged by phase, and they are not read
  // here.
  auto* record = reinterpret_cast<IntegerRecord<Kind>*>(header);
  const int L = record->tapsLen(), factor = header->tapsFactor;
  const auto* stored = record->taps();
  for (int k = 0; k < L; ++k) {
    // Undoes the reversal of storeTaps. The values are the reduced ones, which need not equal the
    // taps that the caller passed in.
    const auto tap = stored[L - 1 - k];
    if constexpr (std::is_same_v<Output, Mox32f>)
      taps[k] = tapOf(tap, factor);
    else if constexpr (std::is_same_v<Output, Mox32fc>)
      taps[k] = {tapOf(tap.re, factor), tapOf(tap.im, factor)};
    else
      taps[k] = tap;
  }
  // Still needed with the test above, since the floating-point exports pass null.
  if (tapsFactor) *tapsFactor = factor;
  return moxStatusOk;
}

// Replaces the taps of a single-rate record of kind Kind or a multi-rate one of kind Multi.
template <IntegerKind Kind, IntegerKind Multi, class Input, class State>
MoxStatus setTaps(const Input* taps, State* state, int tapsFactor) {
  if (anyNull(state, taps)) return moxStatusNullPointer;
  // Only the taps, the factor and the rows change. The delay line stays, so the next outputs apply
  // the new taps to the samples already held. The number of taps is that of the record, and the
  // input must have as many.
  if (auto* record = recordOf<Kind>(state))
    storeTaps(record, taps, tapsFactor);
  else if (auto* multi = recordOf<Multi>(state))
    storeTaps(multi, taps, tapsFactor);
  else
    return moxStatusBadStateId;
  return moxStatusOk;
}

// The lineLen newest samples, newest first, of a record of one of the kinds.
template <IntegerKind Kind, IntegerKind... Others, class State>
MoxStatus getDlyLine(const State* state, typename IntegerRecord<Kind>::Sample* dlyLine) {
  if (anyNull(state, dlyLine)) return moxStatusNullPointer;
  IntegerFirHeader* header = headerOf<Kind, Others...>(state);
  if (!header) return moxStatusBadStateId;
  const auto* record = reinterpret_cast<IntegerRecord<Kind>*>(header);
  const int n = header->lineLen;
  // The window moves through the delay area with each single sample, so the reading starts at
  // dlyIndex and not at the start of the area.
  const auto* window = record->delay() + header->dlyIndex;
  // Stored oldest first, returned newest first: a window {a, b, c} is given back as {c, b, a}.
  for (int k = 0; k < n; ++k) dlyLine[k] = window[n - 1 - k];
  return moxStatusOk;
}

// Replaces the history with the caller's lineLen samples, newest first. A null dlyLine is accepted
// and clears the history, so only the state is tested for null.
template <IntegerKind Kind, IntegerKind... Others, class State>
MoxStatus setDlyLine(State* state, const typename IntegerRecord<Kind>::Sample* dlyLine) {
  if (!state) return moxStatusNullPointer;
  IntegerFirHeader* header = headerOf<Kind, Others...>(state);
  if (!header) return moxStatusBadStateId;
  const auto* record = reinterpret_cast<IntegerRecord<Kind>*>(header);
  const int n = header->lineLen;
  auto* line = record->delay();
  for (int j = 0; j < n; ++j)
    line[j] = dlyLine ? dlyLine[n - 1 - j] : typename IntegerRecord<Kind>::Sample{};
  // The samples were written at the start of the area, so the window has to return there; an old
  // index would point past them.
  header->dlyIndex = 0;
  return moxStatusOk;
}

// ---- Filtering ----

// One step on the record's doubled line: the sum times 2^(tapsFactor - scaleFactor).
template <IntegerKind Kind, class State>
MoxStatus filterOne(typename IntegerRecord<Kind>::Sample src,
                    typename IntegerRecord<Kind>::Sample* dstVal, State* state, int scaleFactor) {
  if (anyNull(state, dstVal)) return moxStatusNullPointer;
  // Only the single-rate kind is accepted; a multi-rate record gives the bad-state status.
  auto* record = recordOf<Kind>(state);
  if (!record) return moxStatusBadStateId;
  const int L = record->tapsLen();
  // The step takes in the new sample before the sum is formed, so the output already includes src
  // against the caller's first tap. The window lies in one piece, oldest sample first, as the row
  // expects.
  const auto* window = stepDoubledLine(record->delay(), record->header.dlyIndex, L, src);
  const auto* parts = reinterpret_cast<const Mox16s*>(window);
  // Subtracted in 64 bits, so that extreme scale factors cannot overflow; withTapsShift clamps the
  // result. With tapsFactor 3 and scaleFactor 10 the shift is -7: a sum of 192 is 1.5 and gives 2,
  // a sum of 320 is 2.5 and also gives 2.
  const int64_t shift = int64_t{record->header.tapsFactor} - scaleFactor;
  withTapsShift(shift, [&](auto scale) {
    const Row16<> row{record->rows()};
    if constexpr (IntegerRecord<Kind>::kComplex) {
      // The (ti, tr) pairs begin 2 L elements behind the (tr, -ti) pairs. Both rows run over the
      // same window of 2 L parts.
      const Row16<> imaginary{record->rows() + 2 * L};
      *dstVal = {scaledSum(scale, dotWrapped(row, parts, 2 * L)),
                 scaledSum(scale, dotWrapped(imaginary, parts, 2 * L))};
    } else {
      *dstVal = scaledSum(scale, dotWrapped(row, parts, L));
    }
  });
  return moxStatusOk;
}

// The block run: the history from the line's window, outputs by the integer form of the
// single-rate run, and the line left with its window at 0. In place it goes in chunks through the
// work buffer, or through the delay area for long filters.
template <IntegerKind Kind>
void runBlock(IntegerRecord<Kind>* record, const typename IntegerRecord<Kind>::Sample* src,
              typename IntegerRecord<Kind>::Sample* dst, size_t n, int scaleFactor) {
  using Record = IntegerRecord<Kind>;
  constexpr bool kComplex = Record::kComplex;
  const int L = record->tapsLen();
  const size_t taps = L;
  auto* line = record->delay();
  // The block run expects the history at the start of the line, while single-sample calls may have
  // left the window further on. The move must come before the index is cleared, and it lets both
  // kinds of calls be mixed on one record.
  moveSamples(line, line + record->header.dlyIndex, taps);
  record->header.dlyIndex = 0;
  const int64_t shift = int64_t{record->header.tapsFactor} - scaleFactor;
  withTapsShift(shift, [&](auto scale) {
    using Form = IntegerForm<decltype(scale), kComplex>;
    const Mox16s* rows = record->rows();
    // The count is in 16-bit elements, not samples, so a complex window of L samples counts 2 L.
    typename Form::Taps described{{}, kComplex ? 2 * L : L, scale};
    described.rows[0] = {rows};
    if constexpr (kComplex) described.rows[1] = {rows + 2 * L};
    // The view points at the local description, which must therefore live until the run below has
    // ended.
    const auto view = TapsView<typename Form::Taps>::stored(&described);
    // Only equal pointers are treated as in place.
    if (src != dst)
      runSingleRate<Form>(view, L, src, dst, n, line);
    else if (taps + 256 <= size_t{Record::kWorkSamples})
      runSingleRateInPlace<Form>(view, L, dst, n, line, record->work(), Record::kWorkSamples);
    else
      runSingleRateInPlace<Form>(view, L, dst, n, line, line, record->header.delayRoom);
  });
}

// The polyphase form of integer taps: a phase's row against its window as sums modulo 2^32.
// Complex rows are pairs, the (ti, tr) row `imaginary` 16-bit elements behind the other.
template <class Sample>
struct WrappedForm {
  static constexpr bool kComplex = isComplex<Sample>;
  static constexpr bool kOwnCycle = true;
  using RowTap = std::conditional_t<kComplex, Mox16sc, Mox16s>;
  using Sum = std::conditional_t<kComplex, Complex<Mox32u>, Mox32u>;

  // Must equal the distance at which layRows placed the second set, 2 up lineLen. Real records do
  // not read it.
  ptrdiff_t imaginary;

  // The count is in samples and belongs to the phase, so the zeros that pad shorter rows are not
  // read. The row and the window must both start at their oldest element.
  MOX_INLINE Sum one(TapsView<RowTap> row, const Sample* window, int count) const {
    const auto* parts = reinterpret_cast<const Mox16s*>(window);
    const auto* taps = reinterpret_cast<const Mox16s*>(row.first);
    if constexpr (kComplex)
      return {dotWrapped(Row16<>{taps}, parts, 2 * count),
              dotWrapped(Row16<>{taps + imaginary}, parts, 2 * count)};
    else
      return dotWrapped(Row16<>{taps}, parts, count);
  }

  // Complex: the real and imaginary sums of the four outputs at once.
  template <int N>
  MOX_INLINE void cycle(const RowTap* row, const Sample* window, int64_t stride, int count,
                        Sum* sums) const {
    // Four complex outputs have eight sums, which is just what dotEight forms in one pass.
    static_assert(N == 4);
    const auto* parts = reinterpret_cast<const Mox16s*>(window);
    const auto* taps = reinterpret_cast<const Mox16s*>(row);
    if constexpr (kComplex) {
      const Row16<> rows[2] = {{taps}, {taps + imaginary}};
      // Even sums take the real row, odd ones the imaginary row, and each pair of sums shares a
      // window. With stride 3, sum 5 is the imaginary part of output 2, whose window starts at
      // element 2*3*2 = 12, which is sample 6.
      const Vec<Mox32s, 8> all =
          dotEight([&](int j) -> const Row16<>& { return rows[j % 2]; },
                   [&](int j) { return parts + 2 * stride * (j / 2); }, 2 * count);
      unroll<4>([&](int n) { sums[n] = {Mox32u(all[2 * n]), Mox32u(all[2 * n + 1])}; });
    } else {
      // All four outputs use the same row, so they must be of one phase; their windows lie stride
      // samples apart.
      unroll<4>([&](int n) { sums[n] = dotWrapped(Row16<>{taps}, parts + stride * n, count); });
    }
  }
};

// The store of the polyphase run for integer taps: each wrapped sum scaled by a policy of
// withTapsShift.
template <class Scale, class Sample>
struct WrappedOutputs {
  using Form = WrappedForm<Sample>;
  static constexpr bool kWideShortRows = false;

  Form form;
  Scale scale;

  // The road is ignored: sums modulo 2^32 are the same in whatever order they were formed, so one
  // way of scaling them gives equal outputs on all roads.
  template <Road, class Sum>
  MOX_INLINE Sample store(Sum sum) const {
    return scaledSum(scale, sum);
  }
};

// Describes a record's rows, factors and phases to the polyphase run. The fields are given by
// position, so their order must follow the declaration of PolyphasePlan. The quotient and
// remainder of tapsLen by up are the numbers from which layRows derives the taps of a phase. The
// plan points into the record, so it must not outlive it.
template <IntegerKind Kind>
auto planOf(const IntegerRecord<Kind>* record) {
  using RowTap = std::conditional_t<IntegerRecord<Kind>::kComplex, Mox16sc, Mox16s>;
  const IntegerFirHeader& h = record->header;
  return PolyphasePlan<RowTap>{reinterpret_cast<const RowTap*>(record->rows()),
                               h.lineLen,
                               h.tapsLen,
                               h.up,
                               h.down,
                               h.upPhase,
                               h.downPhase,
                               h.blockRoom,
                               h.headOutputs,
                               MultiRateMode::kPolyphase,
                               h.tapsLen / h.up,
                               h.tapsLen % h.up,
                               nullptr,
                               0};
}

// numIters periods of a multi-rate record through the polyphase run, its history in the delay
// buffer. A stream record reads its history from src instead: src[k] sits at position upPhase +
// k up, and output o is the filter at position downPhase + o down + tapsLen - 1; the windows of the
// first outputs may reach below src[0], where the signal is 0.
template <IntegerKind Kind, Rounding Mode = Rounding::NearestEven>
void runMultiRate(IntegerRecord<Kind>* record, const typename IntegerRecord<Kind>::Sample* src,
                  typename IntegerRecord<Kind>::Sample* dst, int64_t numIters, int scaleFactor) {
  using Sample = typename IntegerRecord<Kind>::Sample;
  const IntegerFirHeader& h = record->header;
  auto plan = planOf(record);
  withTapsShift<Mode>(int64_t{h.tapsFactor} - scaleFactor, [&](auto scale) {
    // The first value is the distance between the two sets of complex rows, in 16-bit elements, as
    // layRows laid them.
    const WrappedOutputs<decltype(scale), Sample> policy{{ptrdiff_t{2} * h.up * h.lineLen}, scale};
    if constexpr (Kind != IntegerKind::Stream16MR) {
      // The history starts at the front of the delay area, because multi-rate records keep
      // dlyIndex at 0. The same area also takes the inputs buffered behind that history.
      runPolyphase(plan, policy, src, dst, record->delay(), record->delay(), numIters);
    } else {
      // Moves each output to the end of its window, so that src begins with the history. With 4
      // taps, up 1, down 2 and phases 0, output 0 stands at position 3 and covers src[0..3],
      // output 1 at position 5 covers src[2..5]. The cursor takes its start from the plan, so this
      // has to come first. The plan is a copy, and the record keeps its own phase.
      plan.downPhase += plan.tapsLen - 1;
      OutputCursor cursor(plan);
      // A period gives up outputs for down inputs.
      const int64_t outputs = numIters * h.up;
      int64_t o = 0;
      for (; o < outputs; ++o, cursor.next()) {
        const int taps = plan.count(cursor.phase);
        const int64_t before = taps - 1 - cursor.newest;  // taps that meet no sample
        if (before <= 0) break;
        const auto row = plan.row(cursor.phase);
        const int skip = static_cast<int>(std::min<int64_t>(before, taps));
        dst[o] = policy.template store<Road::kTail>(
            policy.form.one(TapsView<Mox16s>::stored(row.first + skip), src, taps - skip));
      }
      // The cursor goes on from the output where the loop above stopped, so dst and the number of
      // outputs are advanced by the same o.
      emitOutputs<Road::kTail>(plan, policy, cursor, src, plan.phaseTaps, dst + o, outputs - o);
    }
  });
}

// numIters * up or numIters * down from 2^31 on cannot be counted.
bool countable(const IntegerFirHeader& h, int numIters) {
  // With numIters = 1000000 and up = 3000 the product is 3000000000, which is refused. The
  // products are formed in 64 bits so that the comparison itself cannot wrap.
  return int64_t{numIters} * h.up <= INT_MAX && int64_t{numIters} * h.down <= INT_MAX;
}

// The meaning of numIters follows the record: samples for a single-rate one, periods for a
// multi-rate one, which reads numIters * down samples and writes numIters * up.
template <IntegerKind Kind, IntegerKind Multi, class State>
MoxStatus filterBlock(const typename IntegerRecord<Kind>::Sample* src,
                      typename IntegerRecord<Kind>::Sample* dst, int numIters, State* state,
                      int scaleFactor) {
  if (anyNull(state, src, dst)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  if (auto* record = recordOf<Kind>(state)) {
    // The source and destination may be the same here, since runBlock tests for it.
    runBlock(record, src, dst, numIters, scaleFactor);
    return moxStatusOk;
  }
  auto* multi = recordOf<Multi>(state);
  if (!multi) return moxStatusBadStateId;
  // Tested before the run starts, so a refused call leaves the history as it was.
  if (!countable(multi->header, numIters)) return moxStatusBadLength;
  runMultiRate(multi, src, dst, numIters, scaleFactor);
  return moxStatusOk;
}

// In place: single-rate records through their work buffer, multi-rate ones from a copy of the
// input.
template <IntegerKind Kind, IntegerKind Multi, class State>
MoxStatus filterBlockInPlace(typename IntegerRecord<Kind>::Sample* srcDst, int numIters,
                             State* state, int scaleFactor) {
  if (anyNull(state, srcDst)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  if (auto* record = recordOf<Kind>(state)) {
    // Passing one pointer twice is what makes runBlock choose its in-place path.
    runBlock(record, srcDst, srcDst, numIters, scaleFactor);
    return moxStatusOk;
  }
  auto* multi = recordOf<Multi>(state);
  if (!multi) return moxStatusBadStateId;
  if (!countable(multi->header, numIters)) return moxStatusBadLength;
  // The number of samples read. The buffer must also have room for numIters * up outputs: 100
  // periods at 3:2 read 200 samples and write 300.
  const int64_t inputs = int64_t{numIters} * multi->header.down;
  // When up exceeds down, outputs run ahead of the inputs and would overwrite samples not yet
  // read. If the copy cannot be had, the call returns before the record or the data has changed.
  Block<typename IntegerRecord<Kind>::Sample> copy(inputs);
  if (!copy) return moxStatusAllocFailed;
  moveSamples(copy.data(), srcDst, inputs);
  runMultiRate(multi, copy.data(), srcDst, numIters, scaleFactor);
  return moxStatusOk;
}

// ---- Stream records ----

// Builds a stream record: the taps reduced by the -32768 rule and the rounding mode. The tables
// of fixed shapes are not needed: the general run is as fast.
IntegerRecord<IntegerKind::Stream16>* buildStream(void* memory, const Mox16s* taps, int tapsLen,
                                                  int tapsFactor, int rndMode) {
  // Stream records have no delay area, so unlike build this sets no history.
  Layout layout(memory, 16);
  auto* record = layOutInteger<IntegerKind::Stream16>(layout, tapsLen);
  storeTaps(record, taps, tapsFactor);
  // Set after the layout, which writes 0 into this field.
  record->header.rndMode = rndMode;
  record->header.id = static_cast<uint32_t>(IntegerKind::Stream16);
  return record;
}

// The size is tested before the rounding mode, so a filter that is too long with a bad mode
// reports the failed allocation. As with init, the record lies at the first multiple of 16 in
// buffer.
MoxStatus streamInit(MoxsFIRState_16s** state, const Mox16s* taps, int tapsLen, int tapsFactor,
                     int rndMode, Mox8u* buffer) {
  if (anyNull(state, taps, buffer)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (!reportable(integerRecordSize<IntegerKind::Stream16>(tapsLen))) return moxStatusAllocFailed;
  if (!isRoundMode(rndMode)) return moxStatusBadRoundMode;
  *state =
      reinterpret_cast<MoxsFIRState_16s*>(buildStream(buffer, taps, tapsLen, tapsFactor, rndMode));
  return moxStatusOk;
}

MoxStatus streamInitAlloc(MoxsFIRState_16s** state, const Mox16s* taps, int tapsLen, int tapsFactor,
                          int rndMode) {
  if (anyNull(state, taps)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  const int64_t bytes = integerRecordSize<IntegerKind::Stream16>(tapsLen);
  if (!reportable(bytes)) return moxStatusAllocFailed;
  Block<> block(bytes);
  if (!block) return moxStatusAllocFailed;
  // Tested only after the allocation, so lack of memory is reported ahead of a bad mode. The block
  // has not been released yet, so it frees its memory on this return.
  if (!isRoundMode(rndMode)) return moxStatusBadRoundMode;
  auto* record = buildStream(block.data(), taps, tapsLen, tapsFactor, rndMode);
  record->header.allocated = 1;
  *state = reinterpret_cast<MoxsFIRState_16s*>(record);
  block.release();
  return moxStatusOk;
}

// Output m from src[m .. m + L - 1], which holds the L - 1 samples before the block and the block.
template <Rounding Mode>
void runStream(const IntegerRecord<IntegerKind::Stream16>* record, const Mox16s* src, Mox16s* dst,
               size_t n, int scaleFactor) {
  // A call reads n + L - 1 samples and writes n. The record is not changed, so consecutive blocks
  // continue each other only if the caller's source pointers do.
  const int L = record->tapsLen();
  withTapsShift<Mode>(int64_t{record->header.tapsFactor} - scaleFactor, [&](auto scale) {
    using Form = IntegerForm<decltype(scale), false>;
    const typename Form::Taps described{{Row16<>{record->rows()}}, L, scale};
    // The stream run shares the direct form with the block run of ordinary records; only the
    // source of the history and the rounding differ.
    firDirect<Form>(TapsView<typename Form::Taps>::stored(&described), src, dst, n, L);
  });
}

// A multi-rate stream record: the 'FI30' construction without a line, and the rounding mode.
MoxStatus streamMRChecks(const void* state, const Mox16s* taps, int tapsLen, int up, int upPhase,
                         int down, int downPhase, int rndMode, bool bufferGiven) {
  // Whether a buffer is needed depends on the caller, so it arrives as a flag: the allocating form
  // passes true.
  if (anyNull(state, taps) || !bufferGiven) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (const MoxStatus status = checkFactors(up, down)) return status;
  // Tested here as well as in checkPhases so that a bad phase is reported before a bad rounding
  // mode, and a bad mode before a period that is too long.
  if (upPhase < 0 || upPhase >= up || downPhase < 0 || downPhase >= down)
    return moxStatusBadMRPhase;
  if (!isRoundMode(rndMode)) return moxStatusBadRoundMode;
  return checkPhases(up, upPhase, down, downPhase);
}

// Serves both forms of construction: allocate chooses between a block of its own and the caller's
// buffer. Unlike the other multi-rate constructors, a failure for size or memory leaves *state as
// it was.
MoxStatus streamMRInit(MoxsFIRState_16s** state, const Mox16s* taps, int tapsLen, int tapsFactor,
                       int up, int upPhase, int down, int downPhase, int rndMode, Mox8u* buffer,
                       bool allocate) {
  if (const MoxStatus status = streamMRChecks(state, taps, tapsLen, up, upPhase, down, downPhase,
                                              rndMode, allocate || buffer))
    return status;
  const IntegerRates shape{up, down, upPhase, downPhase};
  const int64_t bytes = integerRecordSize<IntegerKind::Stream16MR>(tapsLen, shape);
  if (!reportable(bytes)) return moxStatusAllocFailed;
  // With the caller's buffer no memory is wanted, so the block is empty and its failure test is
  // skipped.
  Block<> block(allocate ? bytes : 0);
  if (allocate && !block) return moxStatusAllocFailed;
  // The null line clears the delay area; the stream run takes its history from src instead.
  auto* record = build<IntegerKind::Stream16MR>(allocate ? block.data() : buffer, taps, tapsLen,
                                                tapsFactor, nullptr, shape);
  // Must follow build, whose layout sets the mode and the allocation mark to 0.
  record->header.rndMode = rndMode;
  record->header.allocated = allocate;
  *state = reinterpret_cast<MoxsFIRState_16s*>(record);
  block.release();
  return moxStatusOk;
}

// The stream runs of moxsFIR_16s_Sfs, by the record's rounding mode.
template <class Run>
void withStreamRounding(int rndMode, Run run) {
  withRounding(rndMode, [&]<Rounding Mode>() {
    // The toward-zero mode is run as a shift that rounds toward minus infinity: a sum of -3
    // shifted right by one gives -2, where rounding toward zero would give -1. Both agree for sums
    // that are not negative.
    run.template operator()<Mode == Rounding::TowardZero ? Rounding::Down : Mode>();
  });
}

}  // namespace

// ---- Sizes ----

MoxStatus MOX_CALL moxsFIRGetStateSize32s_16s(int tapsLen, int* size) {
  return getStateSize<IntegerKind::Real32>(tapsLen, size);
}
// Floating-point taps are reduced one by one into the stored taps, so a single-rate record needs
// no more room than with integer taps.
MoxStatus MOX_CALL moxsFIRGetStateSize32s_16s32f(int tapsLen, int* size) {
  return getStateSize<IntegerKind::Real32>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRGetStateSize32sc_16sc(int tapsLen, int* size) {
  return getStateSize<IntegerKind::Complex32>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRGetStateSize32sc_16sc32fc(int tapsLen, int* size) {
  return getStateSize<IntegerKind::Complex32>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRGetStateSize_16s(int tapsLen, int* size) {
  return getStateSize<IntegerKind::Real16>(tapsLen, size);
}
MoxStatus MOX_CALL moxsFIRStreamGetStateSize_16s(int tapsLen, int* size) {
  return getStateSize<IntegerKind::Stream16>(tapsLen, size);
}

// ---- Construction and release ----

MoxStatus MOX_CALL moxsFIRInit32s_16s(MoxsFIRState32s_16s** state, const Mox32s* taps, int tapsLen,
                                      int tapsFactor, const Mox16s* dlyLine, Mox8u* buffer) {
  return init<IntegerKind::Real32>(state, taps, tapsLen, tapsFactor, dlyLine, buffer);
}
// Floating-point taps come without a factor of their own, so 0 is passed and the record's factor
// comes from the reduction alone.
MoxStatus MOX_CALL moxsFIRInit32s_16s32f(MoxsFIRState32s_16s** state, const Mox32f* taps,
                                         int tapsLen, const Mox16s* dlyLine, Mox8u* buffer) {
  return init<IntegerKind::Real32>(state, taps, tapsLen, 0, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInit32sc_16sc(MoxsFIRState32sc_16sc** state, const Mox32sc* taps,
                                        int tapsLen, int tapsFactor, const Mox16sc* dlyLine,
                                        Mox8u* buffer) {
  return init<IntegerKind::Complex32>(state, taps, tapsLen, tapsFactor, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInit32sc_16sc32fc(MoxsFIRState32sc_16sc** state, const Mox32fc* taps,
                                            int tapsLen, const Mox16sc* dlyLine, Mox8u* buffer) {
  return init<IntegerKind::Complex32>(state, taps, tapsLen, 0, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInit_16s(MoxsFIRState_16s** state, const Mox16s* taps, int tapsLen,
                                   int tapsFactor, const Mox16s* dlyLine, Mox8u* buffer) {
  return init<IntegerKind::Real16>(state, taps, tapsLen, tapsFactor, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRInitAlloc32s_16s(MoxsFIRState32s_16s** state, const Mox32s* taps,
                                           int tapsLen, int tapsFactor, const Mox16s* dlyLine) {
  return initAlloc<IntegerKind::Real32>(state, taps, tapsLen, tapsFactor, dlyLine);
}
MoxStatus MOX_CALL moxsFIRInitAlloc32s_16s32f(MoxsFIRState32s_16s** state, const Mox32f* taps,
                                              int tapsLen, const Mox16s* dlyLine) {
  return initAlloc<IntegerKind::Real32>(state, taps, tapsLen, 0, dlyLine);
}
MoxStatus MOX_CALL moxsFIRInitAlloc32sc_16sc(MoxsFIRState32sc_16sc** state, const Mox32sc* taps,
                                             int tapsLen, int tapsFactor, const Mox16sc* dlyLine) {
  return initAlloc<IntegerKind::Complex32>(state, taps, tapsLen, tapsFactor, dlyLine);
}
MoxStatus MOX_CALL moxsFIRInitAlloc32sc_16sc32fc(MoxsFIRState32sc_16sc** state, const Mox32fc* taps,
                                                 int tapsLen, const Mox16sc* dlyLine) {
  return initAlloc<IntegerKind::Complex32>(state, taps, tapsLen, 0, dlyLine);
}
MoxStatus MOX_CALL moxsFIRInitAlloc_16s(MoxsFIRState_16s** state, const Mox16s* taps, int tapsLen,
                                        int tapsFactor, const Mox16s* dlyLine) {
  return initAlloc<IntegerKind::Real16>(state, taps, tapsLen, tapsFactor, dlyLine);
}
// Stream states have the same type as ordinary 16-bit states, which is why the common release,
// taps and block functions take them too and tell them apart by the identifier.
MoxStatus MOX_CALL moxsFIRStreamInit_16s(MoxsFIRStreamState_16s** state, const Mox16s* taps,
                                         int tapsLen, int tapsFactor, MoxRoundMode rndMode,
                                         Mox8u* buffer) {
  return streamInit(state, taps, tapsLen, tapsFactor, rndMode, buffer);
}
MoxStatus MOX_CALL moxsFIRStreamInitAlloc_16s(MoxsFIRStreamState_16s** state, const Mox16s* taps,
                                              int tapsLen, int tapsFactor, MoxRoundMode rndMode) {
  return streamInitAlloc(state, taps, tapsLen, tapsFactor, rndMode);
}

MoxStatus MOX_CALL moxsFIRFree32s_16s(MoxsFIRState32s_16s* state) {
  return release<IntegerKind::Real32, IntegerKind::Real32MR>(state);
}
MoxStatus MOX_CALL moxsFIRFree32sc_16sc(MoxsFIRState32sc_16sc* state) {
  return release<IntegerKind::Complex32, IntegerKind::Complex32MR>(state);
}
// Accepts all four 16-bit kinds, so stream records are released here as well.
MoxStatus MOX_CALL moxsFIRFree_16s(MoxsFIRState_16s* state) {
  return release<IntegerKind::Real16, IntegerKind::Real16MR, IntegerKind::Stream16,
                 IntegerKind::Stream16MR>(state);
}

// ---- Taps and delay lines ----

MoxStatus MOX_CALL moxsFIRGetTaps32s_16s(const MoxsFIRState32s_16s* state, Mox32s* taps,
                                         int* tapsFactor) {
  return getTaps<IntegerKind::Real32, Mox32s, IntegerKind::Real32MR>(state, taps, tapsFactor);
}
MoxStatus MOX_CALL moxsFIRGetTaps32s_16s32f(const MoxsFIRState32s_16s* state, Mox32f* taps) {
  return getTaps<IntegerKind::Real32, Mox32f, IntegerKind::Real32MR>(state, taps, nullptr);
}
MoxStatus MOX_CALL moxsFIRGetTaps32sc_16sc(const MoxsFIRState32sc_16sc* state, Mox32sc* taps,
                                           int* tapsFactor) {
  return getTaps<IntegerKind::Complex32, Mox32sc, IntegerKind::Complex32MR>(state, taps,
                                                                            tapsFactor);
}
MoxStatus MOX_CALL moxsFIRGetTaps32sc_16sc32fc(const MoxsFIRState32sc_16sc* state, Mox32fc* taps) {
  return getTaps<IntegerKind::Complex32, Mox32fc, IntegerKind::Complex32MR>(state, taps, nullptr);
}
// Stream records can be read here, though the function that sets taps does not accept them.
MoxStatus MOX_CALL moxsFIRGetTaps_16s(const MoxsFIRState_16s* state, Mox16s* taps,
                                      int* tapsFactor) {
  return getTaps<IntegerKind::Real16, Mox16s, IntegerKind::Real16MR, IntegerKind::Stream16,
                 IntegerKind::Stream16MR>(state, taps, tapsFactor);
}

MoxStatus MOX_CALL moxsFIRSetTaps32s_16s(const Mox32s* taps, MoxsFIRState32s_16s* state,
                                         int tapsFactor) {
  return setTaps<IntegerKind::Real32, IntegerKind::Real32MR>(taps, state, tapsFactor);
}
MoxStatus MOX_CALL moxsFIRSetTaps32s_16s32f(const Mox32f* taps, MoxsFIRState32s_16s* state) {
  return setTaps<IntegerKind::Real32, IntegerKind::Real32MR>(taps, state, 0);
}
MoxStatus MOX_CALL moxsFIRSetTaps32sc_16sc(const Mox32sc* taps, MoxsFIRState32sc_16sc* state,
                                           int tapsFactor) {
  return setTaps<IntegerKind::Complex32, IntegerKind::Complex32MR>(taps, state, tapsFactor);
}
MoxStatus MOX_CALL moxsFIRSetTaps32sc_16sc32fc(const Mox32fc* taps, MoxsFIRState32sc_16sc* state) {
  return setTaps<IntegerKind::Complex32, IntegerKind::Complex32MR>(taps, state, 0);
}
// Only the single-rate and multi-rate kinds are listed, so a stream record gives the bad-state
// status.
MoxStatus MOX_CALL moxsFIRSetTaps_16s(const Mox16s* taps, MoxsFIRState_16s* state, int tapsFactor) {
  return setTaps<IntegerKind::Real16, IntegerKind::Real16MR>(taps, state, tapsFactor);
}

MoxStatus MOX_CALL moxsFIRGetDlyLine32s_16s(const MoxsFIRState32s_16s* state, Mox16s* dlyLine) {
  return getDlyLine<IntegerKind::Real32, IntegerKind::Real32MR>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRSetDlyLine32s_16s(MoxsFIRState32s_16s* state, const Mox16s* dlyLine) {
  return setDlyLine<IntegerKind::Real32, IntegerKind::Real32MR>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRGetDlyLine32sc_16sc(const MoxsFIRState32sc_16sc* state,
                                              Mox16sc* dlyLine) {
  return getDlyLine<IntegerKind::Complex32, IntegerKind::Complex32MR>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRSetDlyLine32sc_16sc(MoxsFIRState32sc_16sc* state,
                                              const Mox16sc* dlyLine) {
  return setDlyLine<IntegerKind::Complex32, IntegerKind::Complex32MR>(state, dlyLine);
}
// Stream records are refused, because their history lies in the caller's source and not in the
// record.
MoxStatus MOX_CALL moxsFIRGetDlyLine_16s(const MoxsFIRState_16s* state, Mox16s* dlyLine) {
  return getDlyLine<IntegerKind::Real16, IntegerKind::Real16MR>(state, dlyLine);
}
MoxStatus MOX_CALL moxsFIRSetDlyLine_16s(MoxsFIRState_16s* state, const Mox16s* dlyLine) {
  return setDlyLine<IntegerKind::Real16, IntegerKind::Real16MR>(state, dlyLine);
}

// ---- Single samples ----

MoxStatus MOX_CALL moxsFIROne32s_16s_Sfs(Mox16s src, Mox16s* dstVal, MoxsFIRState32s_16s* state,
                                         int scaleFactor) {
  return filterOne<IntegerKind::Real32>(src, dstVal, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIROne32sc_16sc_Sfs(Mox16sc src, Mox16sc* dstVal,
                                           MoxsFIRState32sc_16sc* state, int scaleFactor) {
  return filterOne<IntegerKind::Complex32>(src, dstVal, state, scaleFactor);
}
MoxStatus MOX_CALL moxsFIROne_16s_Sfs(Mox16s src, Mox16s* dstVal, MoxsFIRState_16s* state,
                                      int scaleFactor) {
  return filterOne<IntegerKind::Real16>(src, dstVal, state, scaleFactor);
}

// ---- Blocks ----

MoxStatus MOX_CALL moxsFIR32s_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                      MoxsFIRState32s_16s* state, int scaleFactor) {
  return filterBlock<IntegerKind::Real32, IntegerKind::Real32MR>(src, dst, numIters, state,
                                                                 scaleFactor);
}
MoxStatus MOX_CALL moxsFIR32s_16s_ISfs(Mox16s* srcDst, int numIters, MoxsFIRState32s_16s* state,
                                       int scaleFactor) {
  return filterBlockInPlace<IntegerKind::Real32, IntegerKind::Real32MR>(srcDst, numIters, state,
                                                                        scaleFactor);
}
MoxStatus MOX_CALL moxsFIR32sc_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int numIters,
                                        MoxsFIRState32sc_16sc* state, int scaleFactor) {
  return filterBlock<IntegerKind::Complex32, IntegerKind::Complex32MR>(src, dst, numIters, state,
                                                                       scaleFactor);
}
MoxStatus MOX_CALL moxsFIR32sc_16sc_ISfs(Mox16sc* srcDst, int numIters,
                                         MoxsFIRState32sc_16sc* state, int scaleFactor) {
  return filterBlockInPlace<IntegerKind::Complex32, IntegerKind::Complex32MR>(srcDst, numIters,
                                                                              state, scaleFactor);
}
// Stream records are looked for first, then the ordinary kinds; a record has one identifier, so at
// most one branch applies. For a stream record src must begin with the history: a single-rate one
// reads numIters + tapsLen - 1 samples.
MoxStatus MOX_CALL moxsFIR_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                   MoxsFIRState_16s* state, int scaleFactor) {
  if (anyNull(state, src, dst)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  if (auto* stream = recordOf<IntegerKind::Stream16>(state)) {
    withStreamRounding(stream->header.rndMode, [&]<Rounding Mode>() {
      runStream<Mode>(stream, src, dst, numIters, scaleFactor);
    });
    return moxStatusOk;
  }
  if (auto* stream = recordOf<IntegerKind::Stream16MR>(state)) {
    if (!countable(stream->header, numIters)) return moxStatusBadLength;
    withStreamRounding(stream->header.rndMode, [&]<Rounding Mode>() {
      runMultiRate<IntegerKind::Stream16MR, Mode>(stream, src, dst, numIters, scaleFactor);
    });
    return moxStatusOk;
  }
  return filterBlock<IntegerKind::Real16, IntegerKind::Real16MR>(src, dst, numIters, state,
                                                                 scaleFactor);
}
// Stream records are refused here, since the lookup covers only the two kinds that keep their own
// history.
MoxStatus MOX_CALL moxsFIR_16s_ISfs(Mox16s* srcDst, int numIters, MoxsFIRState_16s* state,
                                    int scaleFactor) {
  return filterBlockInPlace<IntegerKind::Real16, IntegerKind::Real16MR>(srcDst, numIters, state,
                                                                        scaleFactor);
}

// ---- Multi-rate records ----

MoxStatus MOX_CALL moxsFIRMRGetStateSize32s_16s(int tapsLen, int upFactor, int downFactor,
                                                int* size) {
  return getMultiRateSize<IntegerKind::Real32MR>(tapsLen, upFactor, downFactor, size);
}
// Reports more than the integer form for the same filter, by one stored tap per tap and 16 bytes.
MoxStatus MOX_CALL moxsFIRMRGetStateSize32s_16s32f(int tapsLen, int upFactor, int downFactor,
                                                   int* size) {
  return getMultiRateSize<IntegerKind::Real32MR, true>(tapsLen, upFactor, downFactor, size);
}
MoxStatus MOX_CALL moxsFIRMRGetStateSize32sc_16sc(int tapsLen, int upFactor, int downFactor,
                                                  int* size) {
  return getMultiRateSize<IntegerKind::Complex32MR>(tapsLen, upFactor, downFactor, size);
}
MoxStatus MOX_CALL moxsFIRMRGetStateSize32sc_16sc32fc(int tapsLen, int upFactor, int downFactor,
                                                      int* size) {
  return getMultiRateSize<IntegerKind::Complex32MR, true>(tapsLen, upFactor, downFactor, size);
}
MoxStatus MOX_CALL moxsFIRMRGetStateSize_16s(int tapsLen, int upFactor, int downFactor, int* size) {
  return getMultiRateSize<IntegerKind::Real16MR>(tapsLen, upFactor, downFactor, size);
}
MoxStatus MOX_CALL moxsFIRMRStreamGetStateSize_16s(int tapsLen, int upFactor, int downFactor,
                                                   int* size) {
  return getMultiRateSize<IntegerKind::Stream16MR>(tapsLen, upFactor, downFactor, size);
}

MoxStatus MOX_CALL moxsFIRMRInit32s_16s(MoxsFIRMRState32s_16s** state, const Mox32s* taps,
                                        int tapsLen, int tapsFactor, int upFactor, int upPhase,
                                        int downFactor, int downPhase, const Mox16s* dlyLine,
                                        Mox8u* buffer) {
  return multiRateInit<IntegerKind::Real32MR>(state, taps, tapsLen, tapsFactor, upFactor, upPhase,
                                              downFactor, downPhase, dlyLine, buffer);
}
// The factor argument is 0 as in the single-rate form, but the reduction for multi-rate records
// may add a further shift to the stored factor.
MoxStatus MOX_CALL moxsFIRMRInit32s_16s32f(MoxsFIRMRState32s_16s** state, const Mox32f* taps,
                                           int tapsLen, int upFactor, int upPhase, int downFactor,
                                           int downPhase, const Mox16s* dlyLine, Mox8u* buffer) {
  return multiRateInit<IntegerKind::Real32MR>(state, taps, tapsLen, 0, upFactor, upPhase,
                                              downFactor, downPhase, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRMRInit32sc_16sc(MoxsFIRMRState32sc_16sc** state, const Mox32sc* taps,
                                          int tapsLen, int tapsFactor, int upFactor, int upPhase,
                                          int downFactor, int downPhase, const Mox16sc* dlyLine,
                                          Mox8u* buffer) {
  return multiRateInit<IntegerKind::Complex32MR>(state, taps, tapsLen, tapsFactor, upFactor,
                                                 upPhase, downFactor, downPhase, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRMRInit32sc_16sc32fc(MoxsFIRMRState32sc_16sc** state, const Mox32fc* taps,
                                              int tapsLen, int upFactor, int upPhase,
                                              int downFactor, int downPhase, const Mox16sc* dlyLine,
                                              Mox8u* buffer) {
  return multiRateInit<IntegerKind::Complex32MR>(state, taps, tapsLen, 0, upFactor, upPhase,
                                                 downFactor, downPhase, dlyLine, buffer);
}
MoxStatus MOX_CALL moxsFIRMRInit_16s(MoxsFIRMRState_16s** state, const Mox16s* taps, int tapsLen,
                                     int tapsFactor, int upFactor, int upPhase, int downFactor,
                                     int downPhase, const Mox16s* dlyLine, Mox8u* buffer) {
  return multiRateInit<IntegerKind::Real16MR>(state, taps, tapsLen, tapsFactor, upFactor, upPhase,
                                              downFactor, downPhase, dlyLine, buffer);
}
// Takes no delay line, as the history comes with the source of each call. The last argument
// selects the caller's buffer.
MoxStatus MOX_CALL moxsFIRMRStreamInit_16s(MoxsFIRMRStreamState_16s** state, const Mox16s* taps,
                                           int tapsLen, int tapsFactor, int upFactor, int upPhase,
                                           int downFactor, int downPhase, MoxRoundMode rndMode,
                                           Mox8u* buffer) {
  return streamMRInit(state, taps, tapsLen, tapsFactor, upFactor, upPhase, downFactor, downPhase,
                      rndMode, buffer, false);
}

MoxStatus MOX_CALL moxsFIRMRInitAlloc32s_16s(MoxsFIRMRState32s_16s** state, const Mox32s* taps,
                                             int tapsLen, int tapsFactor, int upFactor, int upPhase,
                                             int downFactor, int downPhase, const Mox16s* dlyLine) {
  return multiRateInitAlloc<IntegerKind::Real32MR>(state, taps, tapsLen, tapsFactor, upFactor,
                                                   upPhase, downFactor, downPhase, dlyLine);
}
// The true argument selects the order of checks in which the length and the factors come before
// the pointers.
MoxStatus MOX_CALL moxsFIRMRInitAlloc32s_16s32f(MoxsFIRMRState32s_16s** state, const Mox32f* taps,
                                                int tapsLen, int upFactor, int upPhase,
                                                int downFactor, int downPhase,
                                                const Mox16s* dlyLine) {
  return multiRateInitAlloc<IntegerKind::Real32MR, true>(state, taps, tapsLen, 0, upFactor, upPhase,
                                                         downFactor, downPhase, dlyLine);
}
MoxStatus MOX_CALL moxsFIRMRInitAlloc32sc_16sc(MoxsFIRMRState32sc_16sc** state, const Mox32sc* taps,
                                               int tapsLen, int tapsFactor, int upFactor,
                                               int upPhase, int downFactor, int downPhase,
                                               const Mox16sc* dlyLine) {
  return multiRateInitAlloc<IntegerKind::Complex32MR>(state, taps, tapsLen, tapsFactor, upFactor,
                                                      upPhase, downFactor, downPhase, dlyLine);
}
MoxStatus MOX_CALL moxsFIRMRInitAlloc32sc_16sc32fc(MoxsFIRMRState32sc_16sc** state,
                                                   const Mox32fc* taps, int tapsLen, int upFactor,
                                                   int upPhase, int downFactor, int downPhase,
                                                   const Mox16sc* dlyLine) {
  return multiRateInitAlloc<IntegerKind::Complex32MR, true>(
      state, taps, tapsLen, 0, upFactor, upPhase, downFactor, downPhase, dlyLine);
}
MoxStatus MOX_CALL moxsFIRMRInitAlloc_16s(MoxsFIRMRState_16s** state, const Mox16s* taps,
                                          int tapsLen, int tapsFactor, int upFactor, int upPhase,
                                          int downFactor, int downPhase, const Mox16s* dlyLine) {
  return multiRateInitAlloc<IntegerKind::Real16MR>(state, taps, tapsLen, tapsFactor, upFactor,
                                                   upPhase, downFactor, downPhase, dlyLine);
}
// The null buffer is accepted because the last argument asks for an allocation; moxsFIRFree_16s
// frees the record.
MoxStatus MOX_CALL moxsFIRMRStreamInitAlloc_16s(MoxsFIRMRStreamState_16s** state,
                                                const Mox16s* taps, int tapsLen, int tapsFactor,
                                                int upFactor, int upPhase, int downFactor,
                                                int downPhase, MoxRoundMode rndMode) {
  return streamMRInit(state, taps, tapsLen, tapsFactor, upFactor, upPhase, downFactor, downPhase,
                      rndMode, nullptr, true);
}
