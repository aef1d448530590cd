// The real forward transforms on Mox64f whose half-length short plan the recombination reads
// straight from its last stage.
#include "transform/dft/short_mixed_radix_passes.h"

namespace mox::dft_engine {

bool shortRealForward(const DftRecord<Mox64f>& record, int m, const Mox64f* src, Mox64f* dst) {
  return short_plan::realForwardOf(
      record, m, src, dst,
      std::make_integer_sequence<int, kShortPlanLast / 2 - kShortPlanFirst + 1>());
}

}  // namespace mox::dft_engine
