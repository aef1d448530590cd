// The short plans of 17 to 40 points on Mox32f, forward.
#include "transform/dft/short_mixed_radix_passes.h"

namespace mox::dft_engine::short_plan {

template bool runPart<Direction::Fwd, Mox32f, 0>(const DftRecord<Mox32f>&, int, const Mox32f*,
                                                 Mox32f*, Mox32f*);

}  // namespace mox::dft_engine::short_plan
