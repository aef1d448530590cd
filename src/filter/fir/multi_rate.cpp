// Multi-rate records with floating-point taps: sizes and construction. Release, taps, delay lines
// and block filtering share the exports of the single-rate records.
#include <climits>

#include "filter/fir/multi_rate_record.h"
#include "frame/block.h"
#include "frame/checks.h"
#include "mox/fir.h"

using namespace mox;

namespace {

// A pair of taps and data types; where both factors are 1, the real-taps pairs and 64fc_32sc build
// the single-rate record through these exports instead.
template <class TapType, class DataType, auto UnitSize = nullptr, auto UnitInit = nullptr,
          auto UnitInitAlloc = nullptr>
struct Pair {
  using Tap = TapType;
  using Data = DataType;
  // An omitted UnitSize defaults to nullptr and so has the type std::nullptr_t, while a function
  // argument gives a function pointer type. The test reads that type at compile time, so naming
  // the size export is what switches a pair to the single-rate path. A pair must name all three
  // exports or none, because unitInit and unitInitAlloc are not tested separately.
  static constexpr bool kUnitIsSingleRate = !std::is_null_pointer_v<decltype(UnitSize)>;
  // These members give the template arguments names that can be called through P. In a pair
  // without exports they hold nullptr, so every call through them has to stand under if constexpr
  // on kUnitIsSingleRate.
  static constexpr auto unitSize = UnitSize;
  static constexpr auto unitInit = UnitInit;
  static constexpr auto unitInitAlloc = UnitInitAlloc;
};

using Pair32f =
    Pair<Mox32f, Mox32f, moxsFIRGetStateSize_32f, moxsFIRInit_32f, moxsFIRInitAlloc_32f>;
using Pair32f16s =
    Pair<Mox32f, Mox16s, moxsFIRGetStateSize32f_16s, moxsFIRInit32f_16s, moxsFIRInitAlloc32f_16s>;
using Pair64f =
    Pair<Mox64f, Mox64f, moxsFIRGetStateSize_64f, moxsFIRInit_64f, moxsFIRInitAlloc_64f>;
using Pair64f32f =
    Pair<Mox64f, Mox32f, moxsFIRGetStateSize64f_32f, moxsFIRInit64f_32f, moxsFIRInitAlloc64f_32f>;
using Pair64f32s =
    Pair<Mox64f, Mox32s, moxsFIRGetStateSize64f_32s, moxsFIRInit64f_32s, moxsFIRInitAlloc64f_32s>;
using Pair64f16s =
    Pair<Mox64f, Mox16s, moxsFIRGetStateSize64f_16s, moxsFIRInit64f_16s, moxsFIRInitAlloc64f_16s>;
using Pair64fc32sc = Pair<Mox64fc, Mox32sc, moxsFIRGetStateSize64fc_32sc, moxsFIRInit64fc_32sc,
                          moxsFIRInitAlloc64fc_32sc>;
using Pair32fc = Pair<Mox32fc, Mox32fc>;
using Pair32fc16sc = Pair<Mox32fc, Mox16sc>;
using Pair64fc = Pair<Mox64fc, Mox64fc>;
using Pair64fc16sc = Pair<Mox64fc, Mox16sc>;
using Pair64fc32fc = Pair<Mox64fc, Mox32fc>;

// Up-sampled positions up to 4 * up * down + downPhase must be below 2^31 - 1, and so must the
// record's size.
template <class P>
bool buildable(const MultiRateShape& shape, int downPhase, int64_t bytes) {
  // With factors 3 and 2 the period is 6, and with a downPhase of 1 the highest position counted
  // is 4 * 6 + 1 = 25.
  const int64_t period = shape.up * shape.down;
  // The order matters: once the period is known to be at most 536870911, four times it is at most
  // 2147483644 and the second test cannot overflow. At that largest period a downPhase of 2 still
  // passes with 2147483646, while 3 reaches INT_MAX and is refused.
  return period <= INT_MAX / 4 && 4 * period + downPhase < INT_MAX && bytes < INT_MAX;
}

// Gives the bytes a caller must provide to construct for the same pair, taps length and factors.
// The phases are no parameters here because they do not enter the size. On an error found here,
// *size is left unwritten.
template <class P>
MoxStatus getStateSize(int tapsLen, int up, int down, int* size) {
  // The pointer is tested before the numbers, so a null size is reported even when the factors are
  // bad as well.
  if (!size) return moxStatusNullPointer;
  // The condition holds for any nonzero status, which relies on moxStatusOk being zero. The same
  // form is used for all the checks below.
  if (const MoxStatus error = checkMultiRateFactors(tapsLen, up, down)) return error;
  // The compile-time test has to enclose the run-time one: for a pair without exports unitSize is
  // nullptr, and the call would not compile if it were instantiated. Such a pair goes on with
  // factors 1 and 1 and gets the size of a multi-rate record.
  if constexpr (P::kUnitIsSingleRate)
    if (up == 1 && down == 1) return P::unitSize(tapsLen, size);
  // The shape depends on the type of the taps and not on that of the data; the data type enters
  // with the size below.
  const auto shape = multiRateShape<typename P::Tap>(tapsLen, up, down);
  // The size is kept in 64 bits so that one too large for an int is still seen as such by the next
  // test, before it is narrowed.
  const int64_t bytes = multiRateSize<typename P::Tap, typename P::Data>(shape);
  // INT_MAX itself is refused, as in buildable: 2147483646 bytes are reported, 2147483647 are not.
  // The limit on up-sampled positions is left to construction, since it needs downPhase, which is
  // unknown here.
  if (bytes >= INT_MAX) return moxStatusAllocFailed;
  *size = static_cast<int>(bytes);
  return moxStatusOk;
}

// Builds the record in memory of the caller. The buffer comes without a length, so nothing here
// can detect one that is too small: it must hold what getStateSize reports for the same pair,
// tapsLen, up and down. *state is written after every check has passed, and the buffer must stay
// in place as long as the state is used.
template <class P, class State>
MoxStatus construct(State** state, const typename P::Tap* taps, int tapsLen, int up, int upPhase,
                    int down, int downPhase, const typename P::Data* dlyLine, Mox8u* buffer) {
  using Tap = typename P::Tap;
  using Data = typename P::Data;
  // dlyLine is missing from this list on purpose of the interface: a null one is no error here and
  // is handed on as it is.
  if (anyNull(state, taps, buffer)) return moxStatusNullPointer;
  // The factors are checked before the phases, which are judged against them, and before the shape
  // is computed from them.
  if (const MoxStatus error = checkMultiRateFactors(tapsLen, up, down)) return error;
  if (const MoxStatus error = checkMultiRatePhases(up, upPhase, down, downPhase)) return error;
  // This choice must match the one in getStateSize, or the buffer would have been sized for the
  // other kind of record. The phases have been checked by now and are not passed on. State goes to
  // the export without a cast, so the two must agree on the state type.
  if constexpr (P::kUnitIsSingleRate)
    if (up == 1 && down == 1) return P::unitInit(state, taps, tapsLen, dlyLine, buffer);
  const auto shape = multiRateShape<Tap>(tapsLen, up, down);
  // Nothing has been written to the buffer up to this point, so a refusal leaves it untouched. No
  // memory is requested in this function; the status here stands for a record beyond the limits.
  if (!buildable<P>(shape, downPhase, multiRateSize<Tap, Data>(shape))) return moxStatusAllocFailed;
  Layout layout(buffer, 16);
  // The third argument is false for memory of the caller and true in constructAllocated, where the
  // block was allocated here. Swapping the two would misstate to the record where its memory comes
  // from.
  auto* record = buildMultiRate<Tap>(layout, shape, false, taps, upPhase, downPhase, dlyLine);
  *state = reinterpret_cast<State*>(record);
  return moxStatusOk;
}

// Does the work of construct in a block it allocates itself, so there is no buffer to test or to
// size beforehand. The checks come in the same order, which keeps the status for a given bad
// argument the same in both forms.
template <class P, class State>
MoxStatus constructAllocated(State** state, const typename P::Tap* taps, int tapsLen, int up,
                             int upPhase, int down, int downPhase,
                             const typename P::Data* dlyLine) {
  using Tap = typename P::Tap;
  using Data = typename P::Data;
  // As in construct, a null dlyLine passes.
  if (anyNull(state, taps)) return moxStatusNullPointer;
  if (const MoxStatus error = checkMultiRateFactors(tapsLen, up, down)) return error;
  if (const MoxStatus error = checkMultiRatePhases(up, upPhase, down, downPhase)) return error;
  // The single-rate export makes its own allocation, so this return has to come before the block
  // below is requested.
  if constexpr (P::kUnitIsSingleRate)
    if (up == 1 && down == 1) return P::unitInitAlloc(state, taps, tapsLen, dlyLine);
  const auto shape = multiRateShape<Tap>(tapsLen, up, down);
  // The allocated form has a size function of its own, and its result is used both for the limit
  // and for the request, so the limit applies to the bytes really asked for.
  const int64_t bytes = multiRateAllocatedSize<Tap, Data>(shape);
  // The limits are tested before the allocation, so an oversized record costs no request for
  // memory.
  if (!buildable<P>(shape, downPhase, bytes)) return moxStatusAllocFailed;
  Block<> block(bytes);
  // This must precede the layout, which would otherwise start from the address of a block that was
  // not obtained.
  if (!block) return moxStatusAllocFailed;
  Layout layout(block.data(), 16);
  auto* record = buildMultiRate<Tap>(layout, shape, true, taps, upPhase, downPhase, dlyLine);
  *state = reinterpret_cast<State*>(record);
  // Ownership passes to the record here. Without this call the block would still hold the memory
  // at the end of the function and give it back while *state points into it. No return lies
  // between the successful allocation and this line.
  block.release();
  return moxStatusOk;
}

// A construction that fails for its size or its memory (-9) leaves a null record address.
template <class P, class State, class... A>
MoxStatus init(State** state, A... arguments) {
  // State is deduced from the first argument, so P is the one template argument to name. The rest
  // is pointers and ints, passed by value.
  const MoxStatus status = construct<P>(state, arguments...);
  // The dereference needs no null test: construct reports a null state as moxStatusNullPointer,
  // before anything that can yield moxStatusAllocFailed. The single-rate path is covered too, as
  // its status comes back through construct. For other errors this wrapper leaves *state alone.
  if (status == moxStatusAllocFailed) *state = nullptr;
  return status;
}
// The counterpart of init for constructAllocated, with the same treatment of *state. A caller who
// gets moxStatusAllocFailed has no record to release.
template <class P, class State, class... A>
MoxStatus initAlloc(State** state, A... arguments) {
  const MoxStatus status = constructAllocated<P>(state, arguments...);
  // Reached both when the record exceeds the limits and when the block cannot be obtained; state
  // is known to be non-null in either case.
  if (status == moxStatusAllocFailed) *state = nullptr;
  return status;
}

}  // namespace

// ---- Floating-point data ----

MoxStatus MOX_CALL moxsFIRMRGetStateSize_32f(int tapsLen, int upFactor, int downFactor, int* size) {
  // With both factors 1 the result is that of moxsFIRGetStateSize_32f for the same tapsLen.
  return getStateSize<Pair32f>(tapsLen, upFactor, downFactor, size);
}
// The buffer is sized by moxsFIRMRGetStateSize_32f with the same tapsLen, upFactor and downFactor;
// changing a phase needs no new size.
MoxStatus MOX_CALL moxsFIRMRInit_32f(MoxsFIRMRState_32f** state, const Mox32f* taps, int tapsLen,
                                     int upFactor, int upPhase, int downFactor, int downPhase,
                                     const Mox32f* dlyLine, Mox8u* buffer) {
  return init<Pair32f>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase, dlyLine,
                       buffer);
}
// Needs no size query or buffer, since initAlloc obtains the memory.
MoxStatus MOX_CALL moxsFIRMRInitAlloc_32f(MoxsFIRMRState_32f** state, const Mox32f* taps,
                                          int tapsLen, int upFactor, int upPhase, int downFactor,
                                          int downPhase, const Mox32f* dlyLine) {
  return initAlloc<Pair32f>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase,
                            dlyLine);
}
// This pair names no single-rate exports, so factors 1 and 1 are sized as a multi-rate record like
// any others.
MoxStatus MOX_CALL moxsFIRMRGetStateSize_32fc(int tapsLen, int upFactor, int downFactor,
                                              int* size) {
  return getStateSize<Pair32fc>(tapsLen, upFactor, downFactor, size);
}
// Builds a multi-rate record for factors 1 and 1 too, in agreement with the size above.
MoxStatus MOX_CALL moxsFIRMRInit_32fc(MoxsFIRMRState_32fc** state, const Mox32fc* taps, int tapsLen,
                                      int upFactor, int upPhase, int downFactor, int downPhase,
                                      const Mox32fc* dlyLine, Mox8u* buffer) {
  return init<Pair32fc>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase, dlyLine,
                        buffer);
}
MoxStatus MOX_CALL moxsFIRMRInitAlloc_32fc(MoxsFIRMRState_32fc** state, const Mox32fc* taps,
                                           int tapsLen, int upFactor, int upPhase, int downFactor,
                                           int downPhase, const Mox32fc* dlyLine) {
  return initAlloc<Pair32fc>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase,
                             dlyLine);
}
MoxStatus MOX_CALL moxsFIRMRGetStateSize_64f(int tapsLen, int upFactor, int downFactor, int* size) {
  return getStateSize<Pair64f>(tapsLen, upFactor, downFactor, size);
}
// The argument order upFactor, upPhase, downFactor, downPhase runs unchanged down to construct.
// All four are ints, so an exchange would compile unnoticed.
MoxStatus MOX_CALL moxsFIRMRInit_64f(MoxsFIRMRState_64f** state, const Mox64f* taps, int tapsLen,
                                     int upFactor, int upPhase, int downFactor, int downPhase,
                                     const Mox64f* dlyLine, Mox8u* buffer) {
  return init<Pair64f>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase, dlyLine,
                       buffer);
}
MoxStatus MOX_CALL moxsFIRMRInitAlloc_64f(MoxsFIRMRState_64f** state, const Mox64f* taps,
                                          int tapsLen, int upFactor, int upPhase, int downFactor,
                                          int downPhase, const Mox64f* dlyLine) {
  return initAlloc<Pair64f>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase,
                            dlyLine);
}
MoxStatus MOX_CALL moxsFIRMRGetStateSize_64fc(int tapsLen, int upFactor, int downFactor,
                                              int* size) {
  return getStateSize<Pair64fc>(tapsLen, upFactor, downFactor, size);
}
MoxStatus MOX_CALL moxsFIRMRInit_64fc(MoxsFIRMRState_64fc** state, const Mox64fc* taps, int tapsLen,
                                      int upFactor, int upPhase, int downFactor, int downPhase,
                                      const Mox64fc* dlyLine, Mox8u* buffer) {
  return init<Pair64fc>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase, dlyLine,
                        buffer);
}
MoxStatus MOX_CALL moxsFIRMRInitAlloc_64fc(MoxsFIRMRState_64fc** state, const Mox64fc* taps,
                                           int tapsLen, int upFactor, int upPhase, int downFactor,
                                           int downPhase, const Mox64fc* dlyLine) {
  return initAlloc<Pair64fc>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase,
                             dlyLine);
}
MoxStatus MOX_CALL moxsFIRMRGetStateSize64f_32f(int tapsLen, int upFactor, int downFactor,
                                                int* size) {
  return getStateSize<Pair64f32f>(tapsLen, upFactor, downFactor, size);
}
// The taps are double and the delay line is float: dlyLine has the type of the data, not that of
// the taps.
MoxStatus MOX_CALL moxsFIRMRInit64f_32f(MoxsFIRMRState64f_32f** state, const Mox64f* taps,
                                        int tapsLen, int upFactor, int upPhase, int downFactor,
                                        int downPhase, const Mox32f* dlyLine, Mox8u* buffer) {
  return init<Pair64f32f>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase, dlyLine,
                          buffer);
}
MoxStatus MOX_CALL moxsFIRMRInitAlloc64f_32f(MoxsFIRMRState64f_32f** state, const Mox64f* taps,
                                             int tapsLen, int upFactor, int upPhase, int downFactor,
                                             int downPhase, const Mox32f* dlyLine) {
  return initAlloc<Pair64f32f>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase,
                               dlyLine);
}
MoxStatus MOX_CALL moxsFIRMRGetStateSize64fc_32fc(int tapsLen, int upFactor, int downFactor,
                                                  int* size) {
  return getStateSize<Pair64fc32fc>(tapsLen, upFactor, downFactor, size);
}
// Factors 1 and 1 stay with the multi-rate record here, unlike in the real pair 64f_32f above.
MoxStatus MOX_CALL moxsFIRMRInit64fc_32fc(MoxsFIRMRState64fc_32fc** state, const Mox64fc* taps,
                                          int tapsLen, int upFactor, int upPhase, int downFactor,
                                          int downPhase, const Mox32fc* dlyLine, Mox8u* buffer) {
  return init<Pair64fc32fc>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase, dlyLine,
                            buffer);
}
MoxStatus MOX_CALL moxsFIRMRInitAlloc64fc_32fc(MoxsFIRMRState64fc_32fc** state, const Mox64fc* taps,
                                               int tapsLen, int upFactor, int upPhase,
                                               int downFactor, int downPhase,
                                               const Mox32fc* dlyLine) {
  return initAlloc<Pair64fc32fc>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase,
                                 dlyLine);
}
// ---- Integer data ----

MoxStatus MOX_CALL moxsFIRMRGetStateSize32f_16s(int tapsLen, int upFactor, int downFactor,
                                                int* size) {
  return getStateSize<Pair32f16s>(tapsLen, upFactor, downFactor, size);
}
// Taps are taken as floats and the delay line as 16-bit integers. No scale factor is among the
// arguments, so none is fixed at construction.
MoxStatus MOX_CALL moxsFIRMRInit32f_16s(MoxsFIRMRState32f_16s** state, const Mox32f* taps,
                                        int tapsLen, int upFactor, int upPhase, int downFactor,
                                        int downPhase, const Mox16s* dlyLine, Mox8u* buffer) {
  return init<Pair32f16s>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase, dlyLine,
                          buffer);
}
MoxStatus MOX_CALL moxsFIRMRInitAlloc32f_16s(MoxsFIRMRState32f_16s** state, const Mox32f* taps,
                                             int tapsLen, int upFactor, int upPhase, int downFactor,
                                             int downPhase, const Mox16s* dlyLine) {
  return initAlloc<Pair32f16s>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase,
                               dlyLine);
}
MoxStatus MOX_CALL moxsFIRMRGetStateSize32fc_16sc(int tapsLen, int upFactor, int downFactor,
                                                  int* size) {
  return getStateSize<Pair32fc16sc>(tapsLen, upFactor, downFactor, size);
}
// The buffer must come from the size query for 32fc_16sc: the size depends on both the taps type
// and the data type, so that of another pair does not serve.
MoxStatus MOX_CALL moxsFIRMRInit32fc_16sc(MoxsFIRMRState32fc_16sc** state, const Mox32fc* taps,
                                          int tapsLen, int upFactor, int upPhase, int downFactor,
                                          int downPhase, const Mox16sc* dlyLine, Mox8u* buffer) {
  return init<Pair32fc16sc>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase, dlyLine,
                            buffer);
}
MoxStatus MOX_CALL moxsFIRMRInitAlloc32fc_16sc(MoxsFIRMRState32fc_16sc** state, const Mox32fc* taps,
                                               int tapsLen, int upFactor, int upPhase,
                                               int downFactor, int downPhase,
                                               const Mox16sc* dlyLine) {
  return initAlloc<Pair32fc16sc>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase,
                                 dlyLine);
}
MoxStatus MOX_CALL moxsFIRMRGetStateSize64f_16s(int tapsLen, int upFactor, int downFactor,
                                                int* size) {
  return getStateSize<Pair64f16s>(tapsLen, upFactor, downFactor, size);
}
MoxStatus MOX_CALL moxsFIRMRInit64f_16s(MoxsFIRMRState64f_16s** state, const Mox64f* taps,
                                        int tapsLen, int upFactor, int upPhase, int downFactor,
                                        int downPhase, const Mox16s* dlyLine, Mox8u* buffer) {
  return init<Pair64f16s>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase, dlyLine,
                          buffer);
}
// With both factors 1 the memory is obtained by moxsFIRInitAlloc64f_16s instead of by a block
// here.
MoxStatus MOX_CALL moxsFIRMRInitAlloc64f_16s(MoxsFIRMRState64f_16s** state, const Mox64f* taps,
                                             int tapsLen, int upFactor, int upPhase, int downFactor,
                                             int downPhase, const Mox16s* dlyLine) {
  return initAlloc<Pair64f16s>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase,
                               dlyLine);
}
MoxStatus MOX_CALL moxsFIRMRGetStateSize64f_32s(int tapsLen, int upFactor, int downFactor,
                                                int* size) {
  return getStateSize<Pair64f32s>(tapsLen, upFactor, downFactor, size);
}
// The size query, this function and the allocating form must all name the same pair, since the
// pair decides both the record's size and whether factors 1 and 1 go to the single-rate exports.
MoxStatus MOX_CALL moxsFIRMRInit64f_32s(MoxsFIRMRState64f_32s** state, const Mox64f* taps,
                                        int tapsLen, int upFactor, int upPhase, int downFactor,
                                        int downPhase, const Mox32s* dlyLine, Mox8u* buffer) {
  return init<Pair64f32s>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase, dlyLine,
                          buffer);
}
MoxStatus MOX_CALL moxsFIRMRInitAlloc64f_32s(MoxsFIRMRState64f_32s** state, const Mox64f* taps,
                                             int tapsLen, int upFactor, int upPhase, int downFactor,
                                             int downPhase, const Mox32s* dlyLine) {
  return initAlloc<Pair64f32s>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase,
                               dlyLine);
}
MoxStatus MOX_CALL moxsFIRMRGetStateSize64fc_16sc(int tapsLen, int upFactor, int downFactor,
                                                  int* size) {
  return getStateSize<Pair64fc16sc>(tapsLen, upFactor, downFactor, size);
}
MoxStatus MOX_CALL moxsFIRMRInit64fc_16sc(MoxsFIRMRState64fc_16sc** state, const Mox64fc* taps,
                                          int tapsLen, int upFactor, int upPhase, int downFactor,
                                          int downPhase, const Mox16sc* dlyLine, Mox8u* buffer) {
  return init<Pair64fc16sc>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase, dlyLine,
                            buffer);
}
MoxStatus MOX_CALL moxsFIRMRInitAlloc64fc_16sc(MoxsFIRMRState64fc_16sc** state, const Mox64fc* taps,
                                               int tapsLen, int upFactor, int upPhase,
                                               int downFactor, int downPhase,
                                               const Mox16sc* dlyLine) {
  return initAlloc<Pair64fc16sc>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase,
                                 dlyLine);
}
// Unlike 64fc_16sc above, this complex pair names single-rate exports, so factors 1 and 1 give the
// size from moxsFIRGetStateSize64fc_32sc.
MoxStatus MOX_CALL moxsFIRMRGetStateSize64fc_32sc(int tapsLen, int upFactor, int downFactor,
                                                  int* size) {
  return getStateSize<Pair64fc32sc>(tapsLen, upFactor, downFactor, size);
}
MoxStatus MOX_CALL moxsFIRMRInit64fc_32sc(MoxsFIRMRState64fc_32sc** state, const Mox64fc* taps,
                                          int tapsLen, int upFactor, int upPhase, int downFactor,
                                          int downPhase, const Mox32sc* dlyLine, Mox8u* buffer) {
  return init<Pair64fc32sc>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase, dlyLine,
                            buffer);
}
// For factors 1 and 1 the record comes from moxsFIRInitAlloc64fc_32sc; for others it is built here
// in a block whose ownership passes to the record.
MoxStatus MOX_CALL moxsFIRMRInitAlloc64fc_32sc(MoxsFIRMRState64fc_32sc** state, const Mox64fc* taps,
                                               int tapsLen, int upFactor, int upPhase,
                                               int downFactor, int downPhase,
                                               const Mox32sc* dlyLine) {
  return initAlloc<Pair64fc32sc>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase,
                                 dlyLine);
}
