// a_j = c cos(j x), j = 0, 1, ..., by the three-term recurrence with stride M in precision Real:
//   a_(j+2M) = 2 cos(M x) a_(j+M) - a_j,
// seeded by the step-1 recurrence a_(j+1) = 2 cos(x) a_j - a_(j-1) in double from a_(-1) = a_1.
// The 16-bit windows hold it in single precision and restart it from direct cosines before every
// group of M whose first index is a positive multiple of `period`.
#pragma once

#include <cmath>

#include "mox/types.h"

namespace mox {

template <class Real, int M>
class CosineSequence {
 public:
  struct Seeds {
    double c;             // a_0
    double cCosStep;      // c cos x
    double twoCosStep;    // 2 cos x
    double twoCosStride;  // 2 cos(M x)
    double step = 0;      // x, for restarts
    int period = 0;       // 0: never restarted
    int restartFrom = 0;  // a restart at k computes a_(k+restartFrom-1) and a_(k+restartFrom)
  };

  explicit CosineSequence(const Seeds& seeds)
      : seeds_(seeds), stride_(static_cast<Real>(seeds.twoCosStride)) {
    double previous = seeds.cCosStep, current = seeds.c;
    values_[0] = static_cast<Real>(current);
    for (int i = 1; i < 2 * M; ++i) {
      const double next = seeds.twoCosStep * current - previous;
      previous = current;
      current = next;
      values_[i] = static_cast<Real>(current);
    }
  }

  // The first 2M values as given, with the stride factor (the 64f Blackman worker seeds itself).
  CosineSequence(const Real (&values)[2 * M], Real twoCosStride) : stride_(twoCosStride) {
    for (int i = 0; i < 2 * M; ++i) values_[i] = values[i];
  }

  // The next `groups` whole groups, as M * groups calls of next() would give them, with the
  // recurrence held in registers. Only for sequences that never restart, at a group boundary.
  void takeGroups(Real* out, int groups) {
    if (position_ == M) advance(false);
    Real v[2 * M];
    for (int j = 0; j < 2 * M; ++j) v[j] = values_[j];
    for (int g = 0; g < groups; ++g) {
      for (int j = 0; j < M; ++j) {
        out[g * M + j] = v[j];
        const Real oldest = v[j];
        v[j] = v[M + j];
        v[M + j] = stride_ * v[M + j] - oldest;
      }
    }
    for (int j = 0; j < 2 * M; ++j) values_[j] = v[j];
    first_ += groups * M;
  }

  // The pairs left after the groups continue the recurrence without a restart.
  Real next(bool mayRestart = true) {
    if (position_ == M) advance(mayRestart);
    return values_[position_++];
  }

 private:
  void advance(bool mayRestart) {
    first_ += M;
    position_ = 0;
    if (mayRestart && seeds_.period && first_ % seeds_.period == 0) return restart();
    for (int i = 0; i < M; ++i) {
      const Real oldest = values_[i];
      values_[i] = values_[M + i];
      values_[M + i] = stride_ * values_[M + i] - oldest;
    }
  }

  // Two direct cosines, the rest of the 2M values by the step-1 recurrence in double.
  void restart() {
    const int from = first_ + seeds_.restartFrom;
    double previous = seeds_.c * std::cos((from - 1) * seeds_.step);
    double current = seeds_.c * std::cos(from * seeds_.step);
    int index = seeds_.restartFrom;
    if (index == 1) values_[0] = static_cast<Real>(previous);
    values_[index] = static_cast<Real>(current);
    for (++index; index < 2 * M; ++index) {
      const double next = seeds_.twoCosStep * current - previous;
      previous = current;
      current = next;
      values_[index] = static_cast<Real>(current);
    }
  }

  Seeds seeds_{};
  Real stride_;
  Real values_[2 * M];
  int first_ = 0;     // the index of values_[0]
  int position_ = 0;  // the next value within the group
};

}  // namespace mox
