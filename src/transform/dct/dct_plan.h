// The plan of a DCT of length N: its path, and where its tables lie and how many bytes the record,
// the initialisation buffer and the work buffer take. The size functions, the initialisers and the
// buffer-size functions all read it, so that they cannot disagree.
#pragma once

#include <climits>
#include <cstdint>

#include "kernels/element.h"
#include "mox/fft.h"
#include "mox/status.h"

namespace mox {

enum class DctDirection { Fwd, Inv };

enum class DctPath { Codelet, Fft, Direct, ChirpZ };

// Which of the two chirp-z limits applies: the size functions refuse lengths that the
// initialisers still build.
enum class DctLimit { Sizes, Init };

template <class T>
struct DctLimits {
  static constexpr bool kSingle = sizeof(T) == 4;
  static constexpr int kLastDirect = kSingle ? 35 : 45;
  static constexpr int kLastFft = kSingle ? 0xFFFFFFF : 0x7FFFFFF;
  static constexpr int kLastChirpSizes = kSingle ? 0x1FFFFFF : 0xFFFFFF;
  static constexpr int kLastChirpInit = kSingle ? 0x3FFFFFF : 0x1FFFFFF;
};

struct DctPlan {
  MoxStatus status;
  DctPath path;
  // The chirp-z path works on L = N (odd N) or N / 2 points, through a complex FFT of M points.
  int64_t chirpPoints, fftLen, fftOrder;
  // Bytes from the record's start: its tables, and the memory of the embedded FFT record.
  int64_t tablesAt, fftAt;
  // What the size functions report: each with its allowance for rounding up to 64 bytes.
  int64_t recordBytes, initBytes, workBytes;
  // The work bytes of a transform, without that allowance: what a built record stores.
  int64_t transformBytes;
};

inline constexpr int64_t kDctCodeletRecord32f = 132, kDctCodeletRecord64f = 144;
// The record and its first 64 bytes of rounding; the tables begin 128 bytes past its start.
inline constexpr int64_t kDctTablesAt = 128, kDctRounding = 64;

inline DctPlan refusedDct(MoxStatus status) {
  DctPlan plan{};
  plan.status = status;
  return plan;
}

// The order k with 2^k = n, for a power of two n.
constexpr int64_t orderOf(int64_t n) {
  int64_t order = 0;
  for (int64_t power = 1; power < n; power *= 2) ++order;
  return order;
}

// The plan of a 32f (T = Mox32f) or 64f (T = Mox64f) DCT of N points, N at least 1.
template <class T>
DctPlan planDct(int n, DctLimit limit) {
  using Limits = DctLimits<T>;
  constexpr int64_t kBytes = sizeof(T);
  DctPlan plan{};
  const int64_t N = n;
  plan.tablesAt = kDctTablesAt;
  if ((N & (N - 1)) == 0 && N <= 8) {
    plan.path = DctPath::Codelet;
    plan.recordBytes = Limits::kSingle ? kDctCodeletRecord32f : kDctCodeletRecord64f;
    return plan;
  }
  int specBytes = 0, initBytes = 0, fftWorkBytes = 0;
  if ((N & (N - 1)) == 0) {
    if (N > Limits::kLastFft) return refusedDct(moxStatusBadLength);
    plan.path = DctPath::Fft;
    plan.fftOrder = orderOf(N);
    plan.status = Limits::kSingle
                      ? moxsFFTGetSize_R_32f(int(plan.fftOrder), moxFFTScaleNone, moxHintNone,
                                             &specBytes, &initBytes, &fftWorkBytes)
                      : moxsFFTGetSize_R_64f(int(plan.fftOrder), moxFFTScaleNone, moxHintNone,
                                             &specBytes, &initBytes, &fftWorkBytes);
    if (plan.status) return plan;
    // The twiddles, N / 2 complex values.
    plan.fftAt = plan.tablesAt + N * kBytes;
    plan.recordBytes = plan.fftAt - plan.tablesAt + specBytes;
    plan.initBytes = initBytes;
    plan.transformBytes = fftWorkBytes + N * kBytes;
  } else if (N <= Limits::kLastDirect) {
    plan.path = DctPath::Direct;
    // The cosine table, 4N values.
    plan.recordBytes = 4 * N * kBytes;
    plan.transformBytes = N * kBytes;
  } else {
    const int last = limit == DctLimit::Sizes ? Limits::kLastChirpSizes : Limits::kLastChirpInit;
    if (N > last) return refusedDct(moxStatusBadLength);
    plan.path = DctPath::ChirpZ;
    plan.chirpPoints = N % 2 ? N : N / 2;
    plan.fftLen = 1;
    while (plan.fftLen < 2 * plan.chirpPoints - 1) plan.fftLen *= 2;
    plan.fftOrder = orderOf(plan.fftLen);
    plan.status = Limits::kSingle
                      ? moxsFFTGetSize_C_32fc(int(plan.fftOrder), moxFFTScaleNone, moxHintNone,
                                              &specBytes, &initBytes, &fftWorkBytes)
                      : moxsFFTGetSize_C_64fc(int(plan.fftOrder), moxFFTScaleNone, moxHintNone,
                                              &specBytes, &initBytes, &fftWorkBytes);
    if (plan.status) return plan;
    // The chirp, its spectrum, the split and the twiddles: L, M, L and L complex values.
    const int64_t tables = 2 * (3 * plan.chirpPoints + plan.fftLen) * kBytes;
    plan.fftAt = plan.tablesAt + tables;
    plan.recordBytes = tables + specBytes;
    // The initialiser runs one forward FFT in the initialisation buffer.
    plan.initBytes = initBytes > fftWorkBytes ? initBytes : fftWorkBytes;
    plan.transformBytes = fftWorkBytes + 2 * plan.fftLen * kBytes;
  }
  plan.recordBytes += kDctRounding + kDctTablesAt;
  if (plan.initBytes > 0) plan.initBytes += kDctRounding;
  plan.workBytes = plan.transformBytes + kDctRounding;
  // The initialisers build a record of any size that the address space holds in the caller's
  // memory; a work size must fit the record's Mox32s field.
  const int64_t largestRecord = limit == DctLimit::Sizes ? INT_MAX : PTRDIFF_MAX;
  if (plan.recordBytes > largestRecord || plan.initBytes > INT_MAX || plan.workBytes > INT_MAX)
    plan.status = moxStatusAllocFailed;
  return plan;
}

// The 16s record: 24 bytes of its own and, from N = 2, an embedded 32f record of the same
// direction, whose work buffer it extends by the N widened samples.
inline constexpr int64_t kDct16sRecord = 88;

inline DctPlan planDct16s(int n, DctLimit limit) {
  if (n == 1) {
    DctPlan plan{};
    plan.recordBytes = kDct16sRecord;
    return plan;
  }
  DctPlan plan = planDct<Mox32f>(n, limit);
  if (plan.status) return plan;
  plan.recordBytes += kDct16sRecord;
  plan.transformBytes += 4 * int64_t{n} + (plan.transformBytes ? kDctRounding : 0);
  plan.workBytes += 4 * int64_t{n} + kDctRounding;
  if (plan.recordBytes > INT_MAX || plan.workBytes > INT_MAX) plan.status = moxStatusAllocFailed;
  return plan;
}

}  // namespace mox
