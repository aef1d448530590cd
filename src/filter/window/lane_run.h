// Lanes of a running sum: lane j starts at starts[j] and adds `step` each time it is used, the
// `lanes` lanes (at most Lanes) taken in turn. Each addition is rounded in W.
#pragma once

namespace mox {

template <class W, int Lanes>
class LaneRun {
 public:
  LaneRun(const W (&starts)[Lanes], W step, int lanes = Lanes) : step_(step), lanes_(lanes) {
    for (int j = 0; j < Lanes; ++j) values_[j] = starts[j];
  }

  W next() {
    const W value = values_[lane_];
    values_[lane_] = value + step_;
    lane_ = lane_ + 1 == lanes_ ? 0 : lane_ + 1;
    return value;
  }

  // What lane 0 gives next.
  W front() const { return values_[0]; }

 private:
  W values_[Lanes];
  W step_;
  int lanes_;
  int lane_ = 0;
};

}  // namespace mox
