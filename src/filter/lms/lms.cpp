// LMS filters with floating-point taps: the two records and the three single-sample forms.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>

#include "filter/lms/lms_step.h"
#include "frame/block.h"
#include "frame/checks.h"
#include "frame/layout.h"
#include "kernels/lane_pair.h"
#include "mox/complex.h"
#include "mox/convert.h"
#include "mox/lms.h"
#include "vector/basics/bytes.h"

using namespace mox;

namespace {

// ---- Records ----

// A 32-byte header, the taps in window order, then the delay area. The line is doubled (positions
// i and tapsLen + i alike) and starts the delay area; a block call writes its new samples behind
// it, and the Mox16s record converts its input into the same area.
struct LmsRecord {
  // Differs between the two sample types, so recordOf turns away a state that was made for the
  // other type instead of letting it be read with a delay area of another size.
  uint32_t id;
  Offset<Mox32f> taps;
  Offset<Mox32f> line;
  // Where the next sample goes, in 0 .. tapsLen - 1. The oldest sample stands there, so
  // overwriting it and moving on one place gives the next window.
  int32_t dlyIndex;
  int32_t tapsLen;
  // Size of the whole delay area, not just of the doubled line; loadLine clears this many bytes.
  int32_t delayBytes;
  int32_t unused[2];
};
// The taps begin right behind the header, so a new field should take its room from `unused` rather
// than push them along.
static_assert(sizeof(LmsRecord) == 32);

template <class Data>
struct LmsKind;
template <>
struct LmsKind<Mox32f> {
  using State = MoxsFIRLMSState_32f;
  static constexpr uint32_t kId = 0x4C4D5331;  // 'LMS1'
  // Rounds up to whole groups of 32 bytes: 9 taps need 36 bytes, and (36 + 31) & ~31 gives 64.
  static int64_t tapsBytes(int64_t L) { return (4 * L + 31) & ~int64_t{31}; }
  // A block call puts up to L new samples at k + L with k <= L - 1, so it needs at most 3 L - 1
  // floats. For L = 8 that is 23, while 8 L + 59 = 123 rounds down to 96 floats, or 384 bytes.
  static int64_t delayBytes(int64_t L) { return 4 * ((8 * L + 59) & ~int64_t{31}); }
};
template <>
struct LmsKind<Mox16s> {
  using State = MoxsFIRLMSState32f_16s;
  static constexpr uint32_t kId = 0x4C4D5300;  // 'LMS' and a zero byte
  static int64_t tapsBytes(int64_t L) { return (4 * L + 15) & ~int64_t{15}; }
  // Room for the doubled line and for 2048 converted inputs behind it.
  static int64_t delayBytes(int64_t L) {
    // The first chunk ends at most 2 L - 1 + 2048 floats into the area, which 8 L + 8192 bytes
    // cover. For L = 50 the two sizes are 8592 and 1664; for L = 400 they are 11392 and 12864, so
    // the second one decides only for long filters.
    return std::max(8 * L + 8192, 4 * ((8 * L + 27) & ~int64_t{15}));
  }
};

// The Mox16s record converts its input in chunks of this many samples; from this many taps on it
// filters sample by sample on its circular line.
constexpr int kLmsChunk = 2048;
// Has to stay below kLmsChunk: the chunk loop reaches back L - 1 inputs from a start of at least
// 2048, and would otherwise read in front of src.
constexpr int kLmsCircularTaps = 80;

// Reads the identifier through the pointer, so callers test for null first. Constness is dropped
// here, and the getters put it back by holding the result as a const record.
template <class Data, class State>
LmsRecord* recordOf(State* state) {
  auto* record = reinterpret_cast<LmsRecord*>(const_cast<std::remove_const_t<State>*>(state));
  return record->id == LmsKind<Data>::kId ? record : nullptr;
}

// Fills both copies of the line from tapsLen samples in storage order, or leaves silence when
// dlyLine is null. It relies on tapsLen, delayBytes and the line offset being set already.
template <class Data>
void loadLine(LmsRecord& record, const Data* dlyLine) {
  const int L = record.tapsLen;
  Mox32f* line = record.line;
  // Clears the room behind the line as well, so that no inputs of an earlier block call remain
  // there.
  ownsZero_8u(line, record.delayBytes);
  if (!dlyLine) return;
  if constexpr (isFloat<Data>)
    ownsCopy_8u(dlyLine, line, sizeof(Mox32f) * L);
  else
    moxsConvert_16s32f(dlyLine, line, L);
  // Without the second copy a window that starts at index k > 0 would run past the first one into
  // zeros.
  ownsCopy_8u(line, line + L, sizeof(Mox32f) * L);
}

// Builds header, taps and delay area in one block, so that a single free releases them all. The
// caller's pointer is written only on success and then owns the block until freeLms.
template <class Data>
MoxStatus initAllocLms(typename LmsKind<Data>::State** state, const Mox32f* taps, int tapsLen,
                       const Data* dlyLine, int dlyLineIndex) {
  using Kind = LmsKind<Data>;
  if (!state) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadLength;
  if (dlyLineIndex < 0 || dlyLineIndex >= tapsLen) return moxStatusBadDelayIndex;
  // The sizes are computed in 64 bits because 32 L passes the int range from 2^26 taps on; the
  // test against INT_MAX then makes the narrowing of delayBytes exact.
  const int64_t tapsBytes = Kind::tapsBytes(tapsLen), delayBytes = Kind::delayBytes(tapsLen);
  const int64_t bytes = sizeof(LmsRecord) + tapsBytes + delayBytes;
  if (bytes >= INT_MAX) return moxStatusAllocFailed;
  Block<> block(bytes);
  if (!block) return moxStatusAllocFailed;
  // Null taps rely on this: nothing else writes them, and the filter then starts from zero taps.
  ownsZero_8u(block.data(), bytes);
  auto& record = *reinterpret_cast<LmsRecord*>(block.data());
  record.taps = reinterpret_cast<Mox32f*>(block.data() + sizeof(LmsRecord));
  record.line = reinterpret_cast<Mox32f*>(block.data() + sizeof(LmsRecord) + tapsBytes);
  record.tapsLen = tapsLen;
  record.dlyIndex = dlyLineIndex;
  record.delayBytes = static_cast<int32_t>(delayBytes);
  record.id = Kind::kId;
  // Windows run from the oldest sample to the newest, while the caller's first tap belongs to the
  // newest. Taps {a, b, c} are therefore stored as {c, b, a}, and the products need no reversed
  // reads.
  if (taps) moxsFlip_32f(taps, record.taps, tapsLen);
  loadLine(record, dlyLine);
  *state = reinterpret_cast<typename Kind::State*>(block.release());
  return moxStatusOk;
}

// Data has to be named by the caller, since it selects the identifier to compare and the state
// type alone does not yield it.
template <class Data, class State>
MoxStatus freeLms(State* state) {
  if (!state) return moxStatusNullPointer;
  if (!recordOf<Data>(state)) return moxStatusBadStateId;
  moxFree(state);
  return moxStatusOk;
}

template <class Data, class State>
MoxStatus getLmsTaps(const State* state, Mox32f* taps) {
  if (anyNull(state, taps)) return moxStatusNullPointer;
  const LmsRecord* record = recordOf<Data>(state);
  if (!record) return moxStatusBadStateId;
  // Reversing a second time restores the caller's order, including whatever the block calls have
  // adapted so far.
  moxsFlip_32f(record->taps, taps, record->tapsLen);
  return moxStatusOk;
}

// Returns the first copy in storage order, not in time order, which is why the index goes with it.
// After a block call on the float record the index is 0 and the oldest sample comes first.
template <class Data, class State>
MoxStatus getLmsDelayLine(const State* state, Data* dlyLine, int* dlyLineIndex) {
  if (anyNull(state, dlyLine, dlyLineIndex)) return moxStatusNullPointer;
  const LmsRecord* record = recordOf<Data>(state);
  if (!record) return moxStatusBadStateId;
  const Mox32f* line = record->line;
  if constexpr (isFloat<Data>)
    ownsCopy_8u(line, dlyLine, sizeof(Mox32f) * record->tapsLen);
  else  // whole numbers in range: truncation is exact
    map<8>(
        dlyLine, record->tapsLen, [](auto x) { return convert<Mox16s>(convert<Mox32s>(x)); }, line);
  *dlyLineIndex = record->dlyIndex;
  return moxStatusOk;
}

template <class Data, class State>
MoxStatus setLmsDelayLine(State* state, const Data* dlyLine, int dlyLineIndex) {
  if (!state) return moxStatusNullPointer;
  LmsRecord* record = recordOf<Data>(state);
  if (!record) return moxStatusBadStateId;
  // Tested before anything is written, so a bad index leaves the old line and index in place. The
  // taps are not touched in either case.
  if (dlyLineIndex < 0 || dlyLineIndex >= record->tapsLen) return moxStatusBadDelayIndex;
  record->dlyIndex = dlyLineIndex;
  loadLine(*record, dlyLine);
  return moxStatusOk;
}

// The shared opening of both block forms. Once it returns moxStatusOk, recordOf cannot give null,
// so they dereference its result directly.
template <class Data, class State>
MoxStatus checkLmsBlock(const Data* src, const Data* ref, Data* dst, int len, State* state) {
  if (anyNull(state, src, ref, dst)) return moxStatusNullPointer;
  if (len < 1) return moxStatusBadLength;
  return recordOf<Data>(state) ? moxStatusOk : moxStatusBadStateId;
}

// The first min(len, L) outputs read the line, with the new samples copied behind it; the rest
// read src in place. The line then takes the last L inputs, and the index 0.
MoxStatus lmsBlock(const Mox32f* src, const Mox32f* ref, Mox32f* dst, int len, Mox32f mu,
                   MoxsFIRLMSState_32f* state) {
  if (const auto error = checkLmsBlock(src, ref, dst, len, state)) return error;
  LmsRecord& record = *recordOf<Mox32f>(state);
  const int L = record.tapsLen, k = record.dlyIndex, head = std::min(len, L);
  // The taps move by 2 mu times the error times the sample; the doubling is done once here.
  const Mox32f twoMu = mu + mu;
  Mox32f* line = record.line;
  // Writes over the second copy from k + L on. With L = 4 and k = 2 the first window is line[3 ..
  // 6]: position 3, the copies of positions 0 and 1, then the new sample.
  ownsCopy_8u(src, line + k + L, sizeof(Mox32f) * head);
  lmsRun(record.taps.get(), L, line + k + 1, ref, dst, head, twoMu);
  if (len > head) {
    // Output L is the first whose window lies wholly in src, from src[1] to src[L]. Later windows
    // read earlier inputs again after outputs have been stored, so dst must not overlap src.
    lmsRun(record.taps.get(), L, src + 1, ref + head, dst + head, len - head, twoMu);
    ownsCopy_8u(src + len - L, line, sizeof(Mox32f) * L);
  } else {
    // The newest L samples end at k + L + len - 1, so they start at k + len, and some are older
    // than this call when len < L. Source and target can overlap, hence the move instead of a
    // copy.
    ownsMove_8u(line + k + len, line, sizeof(Mox32f) * L);
  }
  // The second copy is not rebuilt, and index 0 makes that harmless: the next windows take their
  // older samples from line[1 .. L - 1] and the new ones from L on.
  record.dlyIndex = 0;
  return moxStatusOk;
}

// Below 80 taps, chunks of up to 2048 inputs converted into the delay area, the first behind the
// line, the others with their L - 1 predecessors; the line then takes the last L inputs and the
// index 0. From 80 taps on, sample by sample on the circular line.
MoxStatus lmsBlock(const Mox16s* src, const Mox16s* ref, Mox16s* dst, int len, Mox32f mu,
                   MoxsFIRLMSState32f_16s* state) {
  if (const auto error = checkLmsBlock(src, ref, dst, len, state)) return error;
  LmsRecord& record = *recordOf<Mox16s>(state);
  const int L = record.tapsLen, k = record.dlyIndex;
  const Mox32f twoMu = mu + mu;
  Mox32f *line = record.line, *taps = record.taps;
  // tapsLen never changes within a record, so each record stays on one of the two paths. This one
  // keeps both copies up to date and leaves the index wherever the last push put it.
  if (L >= kLmsCircularTaps) {
    for (int n = 0; n < len; ++n) {
      const Mox32f* window = pushDoubled(static_cast<Mox32f>(src[n]), line, &record.dlyIndex, L);
      lmsRun(taps, L, window, ref + n, dst + n, 1, twoMu);
    }
    return moxStatusOk;
  }
  const int head = std::min(len, kLmsChunk);
  moxsConvert_16s32f(src, line + k + L, head);
  lmsRun(taps, L, line + k + 1, ref, dst, head, twoMu);
  for (int start = head; start < len; start += kLmsChunk) {
    const int count = std::min(len - start, kLmsChunk);
    // Starts L - 1 inputs early so that the chunk's first window is complete. With L = 10 and
    // start = 2048 it converts from src[2039], and the first window covers inputs 2039 to 2048.
    moxsConvert_16s32f(src + start - L + 1, line, L - 1 + count);
    lmsRun(taps, L, line, ref + start, dst + start, count, twoMu);
  }
  // A call of one chunk may be shorter than L, so its last L samples can include older ones that
  // only the line still has. A longer call has more than L inputs and takes them all from src.
  if (len <= kLmsChunk)
    ownsMove_8u(line + k + len, line, sizeof(Mox32f) * L);
  else
    moxsConvert_16s32f(src + len - L, line, L);
  record.dlyIndex = 0;
  return moxStatusOk;
}

// ---- Single samples ----

template <class Sample, class Taps>
MoxStatus checkOne(const Sample* dst, const Taps* taps, int tapsLen, const Sample* dlyLine,
                   const int* dlyLineIndex) {
  if (anyNull(taps, dlyLine, dlyLineIndex, dst)) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadLength;
  if (*dlyLineIndex < 0 || *dlyLineIndex >= tapsLen) return moxStatusBadDelayIndex;
  return moxStatusOk;
}

// Works on the caller's own arrays: dlyLine must hold 2 tapsLen samples, alike in both halves, and
// the taps are used as they stand, so taps[0] meets the oldest sample.
template <class Sample>
MoxStatus lmsOne(Sample src, Sample ref, Sample* dst, Mox32f* taps, int tapsLen, Mox32f mu,
                 Sample* dlyLine, int* dlyLineIndex) {
  if (const auto error = checkOne(dst, taps, tapsLen, dlyLine, dlyLineIndex)) return error;
  const Sample* window = pushDoubled(src, dlyLine, dlyLineIndex, tapsLen);
  lmsRun(taps, tapsLen, window, &ref, dst, 1, mu + mu);
  return moxStatusOk;
}

// The normalised step in double precision. Every product is an exact integer, so the sums are
// exact while they stay below 2^53.
MoxStatus lmsOneQ15(Mox16s src, Mox16s ref, Mox16s* dst, Mox32s* taps, int tapsLen, Mox32s mu,
                    Mox16s* dlyLine, int* dlyLineIndex) {
  if (const auto error = checkOne(dst, taps, tapsLen, dlyLine, dlyLineIndex)) return error;
  const Mox16s* w = pushDoubled(src, dlyLine, dlyLineIndex, tapsLen);
  using V = Vec<double, 8>;
  // Gathers two sums in one pass, tap times sample and sample squared. Zero padding makes the
  // lanes beyond tapsLen add nothing to either.
  const auto accumulate = [](LanePair<V> total, auto t, auto x) {
    const V sample = convert<double>(x);
    return total + LanePair<V>{convert<double>(t) * sample, sample * sample};
  };
  const LanePair<V> sums = reduce<Padding::Zeros, 8>(tapsLen, LanePair<V>{V(0.0), V(0.0)},
                                                     accumulate, std::plus(), taps, w);
  const double y = sumOfLanes(sums.first) * 0x1p-15, energy = sumOfLanes(sums.second);
  // Only an all-zero window has no energy. Its output is 0 and its taps would not move, so
  // returning here avoids the division; the new sample is already in the line.
  if (energy == 0) {
    *dst = 0;
    return moxStatusOk;
  }
  *dst = roundTo<Mox16s, Rounding::NearestEven>(y);
  // The error uses the unrounded y. With one tap of 16384 and a sample of 200, y is 100 and the
  // energy 40000; for ref = 300 and mu = 32768, g is 163.84 and the tap grows by 32768 to 49152,
  // which would give exactly 300.
  const double g = (mu * (ref - y)) * (1.0 / energy);
  map<8>(
      taps, tapsLen,
      [g](auto t, auto x) {
        return roundTo<Mox32s, Rounding::NearestEven>(convert<double>(t) + convert<double>(x) * g);
      },
      taps, w);
  return moxStatusOk;
}

}  // namespace

// Data is deduced from the delay line pointer here, because the state type is reached through
// LmsKind and cannot be deduced.
MoxStatus MOX_CALL moxsFIRLMSInitAlloc_32f(MoxsFIRLMSState_32f** ppState, const Mox32f* pTaps,
                                           int tapsLen, const Mox32f* pDlyLine, int dlyLineIndex) {
  return initAllocLms(ppState, pTaps, tapsLen, pDlyLine, dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIRLMSInitAlloc32f_16s(MoxsFIRLMSState32f_16s** ppState, const Mox32f* pTaps,
                                              int tapsLen, const Mox16s* pDlyLine,
                                              int dlyLineIndex) {
  return initAllocLms(ppState, pTaps, tapsLen, pDlyLine, dlyLineIndex);
}

MoxStatus MOX_CALL moxsFIRLMSFree_32f(MoxsFIRLMSState_32f* pState) {
  return freeLms<Mox32f>(pState);
}
MoxStatus MOX_CALL moxsFIRLMSFree32f_16s(MoxsFIRLMSState32f_16s* pState) {
  return freeLms<Mox16s>(pState);
}

MoxStatus MOX_CALL moxsFIRLMSGetTaps_32f(const MoxsFIRLMSState_32f* pState, Mox32f* pTaps) {
  return getLmsTaps<Mox32f>(pState, pTaps);
}
MoxStatus MOX_CALL moxsFIRLMSGetTaps32f_16s(const MoxsFIRLMSState32f_16s* pState, Mox32f* pTaps) {
  return getLmsTaps<Mox16s>(pState, pTaps);
}

MoxStatus MOX_CALL moxsFIRLMSGetDlyLine_32f(const MoxsFIRLMSState_32f* pState, Mox32f* pDlyLine,
                                            int* pDlyLineIndex) {
  return getLmsDelayLine(pState, pDlyLine, pDlyLineIndex);
}
MoxStatus MOX_CALL moxsFIRLMSGetDlyLine32f_16s(const MoxsFIRLMSState32f_16s* pState,
                                               Mox16s* pDlyLine, int* pDlyLineIndex) {
  return getLmsDelayLine(pState, pDlyLine, pDlyLineIndex);
}

MoxStatus MOX_CALL moxsFIRLMSSetDlyLine_32f(MoxsFIRLMSState_32f* pState, const Mox32f* pDlyLine,
                                            int dlyLineIndex) {
  return setLmsDelayLine(pState, pDlyLine, dlyLineIndex);
}
MoxStatus MOX_CALL moxsFIRLMSSetDlyLine32f_16s(MoxsFIRLMSState32f_16s* pState,
                                               const Mox16s* pDlyLine, int dlyLineIndex) {
  return setLmsDelayLine(pState, pDlyLine, dlyLineIndex);
}

// The sample types pick between the two lmsBlock overloads.
MoxStatus MOX_CALL moxsFIRLMS_32f(const Mox32f* pSrc, const Mox32f* pRef, Mox32f* pDst, int len,
                                  Mox32f mu, MoxsFIRLMSState_32f* pState) {
  return lmsBlock(pSrc, pRef, pDst, len, mu, pState);
}
MoxStatus MOX_CALL moxsFIRLMS32f_16s(const Mox16s* pSrc, const Mox16s* pRef, Mox16s* pDst, int len,
                                     Mox32f mu, MoxsFIRLMSState32f_16s* pState) {
  return lmsBlock(pSrc, pRef, pDst, len, mu, pState);
}

MoxStatus MOX_CALL moxsFIRLMSOne_Direct_32f(Mox32f src, Mox32f ref, Mox32f* pDstVal, Mox32f* pTaps,
                                            int tapsLen, Mox32f mu, Mox32f* pDlyLine,
                                            int* pDlyLineIndex) {
  return lmsOne(src, ref, pDstVal, pTaps, tapsLen, mu, pDlyLine, pDlyLineIndex);
}
MoxStatus MOX_CALL moxsFIRLMSOne_Direct32f_16s(Mox16s src, Mox16s ref, Mox16s* pDstVal,
                                               Mox32f* pTaps, int tapsLen, Mox32f mu,
                                               Mox16s* pDlyLine, int* pDlyLineIndex) {
  return lmsOne(src, ref, pDstVal, pTaps, tapsLen, mu, pDlyLine, pDlyLineIndex);
}
// Unlike the two float-tap forms, mu is an integer here and the step is divided by the window's
// energy.
MoxStatus MOX_CALL moxsFIRLMSOne_DirectQ15_16s(Mox16s src, Mox16s ref, Mox16s* pDstVal,
                                               Mox32s* pTaps, int tapsLen, Mox32s mu,
                                               Mox16s* pDlyLine, int* pDlyLineIndex) {
  return lmsOneQ15(src, ref, pDstVal, pTaps, tapsLen, mu, pDlyLine, pDlyLineIndex);
}
