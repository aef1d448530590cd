// Building blocks of a Viterbi decoder for four-dimensional trellis codes of 16, 32 or 64 states:
// nearest 2D points, the best point pair of each 4D subset, add-compare-select and normalisation.
// Everything is exact integer arithmetic.
#include <cstdint>

#include "frame/checks.h"
#include "mox/small_filters.h"

using namespace mox;

namespace {

// Entries of a table: distance in bits 0-15, a label or index above.
constexpr Mox32u entryOf(uint32_t distance, uint32_t index) {
  return (distance & 0xFFFF) | index << 16;
}
constexpr uint32_t distanceOf(Mox32u entry) { return entry & 0xFFFF; }
constexpr uint32_t indexByteOf(Mox32u entry) { return (entry >> 16) & 0xFF; }

// The 4D subset table from the two 2D point tables P (entries 0-7) and Q (8-15): each entry is
// the best of its candidate pairs (j, j'), the first of equal ones, as
// distance << 16 | index of Q[j'] << 8 | index of P[j].
struct SubsetCandidates {
  int count = 0;
  int first[4], second[4];
  void add(int j, int k) {
    first[count] = j;
    second[count++] = k;
  }
};

int subsetEntries(int numStates) { return numStates == 16 ? 8 : numStates == 32 ? 16 : 32; }

// The candidate pairs of entry s.
SubsetCandidates candidatesOf(int s, int numStates, int rotation) {
  const auto j0 = [](int a) { return a >> 2; };
  const auto j1 = [&](int a) { return (a + j0(a)) & 3; };
  SubsetCandidates candidates;
  int a = s ^ rotation;
  if (numStates == 16) {
    candidates.add(j0(a), j1(a));
    candidates.add((j0(a) + 2) & 3, (j1(a) + 2) & 3);
  } else if (numStates == 32) {
    if (s >= 8) a += 16;
    const int b = a ^ 8;
    candidates.add(j0(b), j1(b));
    candidates.add((j0(b) + 4) & 7, j1(b) + 4);
    candidates.add(j0(a), j1(a));
    candidates.add((j0(a) + 4) & 7, j1(a) + 4);
  } else {
    candidates.add(j0(a), j1(a));
    candidates.add((j0(a) + 4) & 7, j1(a) + 4);
  }
  return candidates;
}

// Whether every pair of every entry lies within the two 8-entry point tables.
bool rotationStaysInside(int numStates, int rotation) {
  for (int s = 0; s < subsetEntries(numStates); ++s) {
    const SubsetCandidates candidates = candidatesOf(s, numStates, rotation);
    for (int c = 0; c < candidates.count; ++c)
      if (candidates.first[c] < 0 || candidates.first[c] > 7 || candidates.second[c] < 0 ||
          candidates.second[c] > 7)
        return false;
  }
  return true;
}

// Each entry takes the pair of the least true sum of distances, the first of equal ones, and keeps
// that sum's low 16 bits.
void ownsBuildSymblTableDV4D_16sc(const Mox32u* points, Mox32u* subsets, int numStates,
                                  int rotation) {
  for (int s = 0; s < subsetEntries(numStates); ++s) {
    const SubsetCandidates candidates = candidatesOf(s, numStates, rotation);
    int best = 0;
    uint32_t bestDistance = 0;
    for (int c = 0; c < candidates.count; ++c) {
      const uint32_t distance =
          distanceOf(points[candidates.first[c]]) + distanceOf(points[8 + candidates.second[c]]);
      if (c == 0 || distance < bestDistance) best = c, bestDistance = distance;
    }
    subsets[s] = (bestDistance & 0xFFFF) << 16 |
                 indexByteOf(points[8 + candidates.second[best]]) << 8 |
                 indexByteOf(points[candidates.first[best]]);
  }
}

// One add-compare-select of state i along its branches in order: the candidate replaces the stored
// metric of its successor only when strictly smaller, so the first minimum wins. Wrap: the 16-state
// step adds and compares in 16 bits; the others read the distance as signed and compare in 32.
void selectBranches(int i, int branches, const Mox16u* pathMetric, const Mox8u* successors,
                    Mox16u* newMetric, const Mox32u* subsets, Mox32u* history, bool wrap) {
  for (int k = 0; k < branches; ++k) {
    const Mox32u subset = subsets[2 * k + (i & 1)];
    const int next = successors[k];
    int32_t candidate = pathMetric[i] + static_cast<int16_t>(static_cast<uint16_t>(subset >> 16));
    if (wrap) candidate &= 0xFFFF;
    if (candidate < newMetric[next]) {
      newMetric[next] = static_cast<Mox16u>(candidate);
      history[next] = (subset & 0xFFFF) | static_cast<Mox32u>(i) << 16;
    }
  }
}

// The 32-state code: the branches of states 0 to 3 reach every state once.
constexpr Mox8u kFixedSuccessors[4][8] = {{0, 4, 9, 13, 2, 6, 11, 15},
                                          {16, 20, 25, 29, 18, 22, 27, 31},
                                          {1, 5, 8, 12, 3, 7, 10, 14},
                                          {17, 21, 24, 28, 19, 23, 26, 30}};

}  // namespace

MoxStatus MOX_CALL moxsGetVarPointDV_16sc(const Mox16sc* src, Mox16sc* dstRef, Mox32u* pointTable,
                                          const Mox8u* labelTable, int numStates) {
  if (anyNull(src, dstRef, pointTable, labelTable)) return moxStatusNullPointer;
  // Offsets from the lower-left constellation point of the cell, and that point.
  const int fx = (src->re & 255) ^ 128, fy = (src->im & 255) ^ 128;
  const int xr = src->re - fx, yr = src->im - fy;
  *dstRef = {static_cast<Mox16s>(xr), static_cast<Mox16s>(yr)};
  const int c = ((xr - 128) / 256 + 2) & 3, r = ((yr - 128) / 256 + 2) & 3;
  const int mask = numStates == 16 ? 3 : 7;
  const auto label = [&](int dc, int dr) {
    return labelTable[4 * ((r + dr) & 3) + ((c + dc) & 3)] & mask;
  };
  const auto square = [](int d) { return (d * d) >> 4; };
  const int ax = square(fx), bx = square(256 - fx), ay = square(fy), by = square(256 - fy);
  pointTable[label(0, 0)] = entryOf(ax + ay, 0);
  pointTable[label(1, 0)] = entryOf(bx + ay, 1);
  pointTable[label(1, 1)] = entryOf(bx + by, 2);
  pointTable[label(0, 1)] = entryOf(ax + by, 3);
  if (numStates == 16) return moxStatusOk;
  const int cx = square(512 - fx), cy = square(512 - fy), dx = square(fx + 256),
            dy = square(fy + 256);
  // The outer candidate 4 to 7 wins only when strictly nearer than its partner 8 to 11.
  const auto nearer = [](int inner, int innerIndex, int outer, int outerIndex) {
    return inner < outer ? entryOf(inner, innerIndex) : entryOf(outer, outerIndex);
  };
  pointTable[label(0, 2)] = nearer(ax + cy, 4, cx + ay, 8);
  pointTable[label(1, 2)] = nearer(bx + cy, 5, dx + ay, 9);
  pointTable[label(0, 3)] = nearer(cx + by, 6, ax + dy, 10);
  pointTable[label(1, 3)] = nearer(bx + dy, 7, dx + by, 11);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsBuildSymblTableDV4D_16sc(const Mox32u* pointTables, Mox32u* subsetTable,
                                                int numStates, int rotation) {
  if (anyNull(pointTables, subsetTable)) return moxStatusNullPointer;
  if (!rotationStaysInside(numStates, rotation)) return moxStatusBadArgument;
  ownsBuildSymblTableDV4D_16sc(pointTables, subsetTable, numStates, rotation);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsCalcStatesDV_16sc(const Mox16u* pathMetric, const Mox8u* nextState,
                                         Mox16u* newMetric, const Mox32u* subsetTable,
                                         Mox32u* history, int numStates, int historyOffset) {
  if (anyNull(pathMetric, nextState, newMetric, subsetTable, history)) return moxStatusNullPointer;
  const int branches = numStates == 16 ? 4 : numStates == 32 ? 8 : 16;
  Mox32u* row = history + historyOffset;
  int first = 0;
  if (numStates == 32) {
    for (int i = 0; i < 4; ++i) {
      for (int k = 0; k < 8; ++k) {
        const Mox32u subset = subsetTable[2 * k + (i & 1)];
        const int next = kFixedSuccessors[i][k];
        newMetric[next] = static_cast<Mox16u>(pathMetric[i] + (subset >> 16));
        row[next] = (subset & 0xFFFF) | static_cast<Mox32u>(i) << 16;
      }
    }
    first = 4;
  }
  for (int i = first; i < numStates; ++i)
    selectBranches(i, branches, pathMetric, nextState + branches * i, newMetric, subsetTable, row,
                   numStates == 16);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsUpdatePathMetricsDV_16u(Mox16u* newMetric, Mox16u* minMetric,
                                               Mox8u* minState, Mox16u* pathMetric, int numStates) {
  if (anyNull(newMetric, minMetric, minState, pathMetric)) return moxStatusNullPointer;
  const int n = numStates == 16 || numStates == 32 ? numStates : 64;
  Mox16u metrics[64];
  int best = 0;
  for (int i = 0; i < n; ++i) {
    metrics[i] = newMetric[i];
    if (metrics[i] < metrics[best]) best = i;
  }
  const Mox16u m = metrics[best];
  // The 16-state form resets before it stores, which shows where both arrays are one.
  const auto reset = [&] {
    for (int i = 0; i < n; ++i) newMetric[i] = 0xFFFF;
  };
  if (n == 16) reset();
  for (int i = 0; i < n; ++i) pathMetric[i] = static_cast<Mox16u>(metrics[i] - m);
  if (n != 16) reset();
  *minMetric = m;
  *minState = static_cast<Mox8u>(best);
  return moxStatusOk;
}
