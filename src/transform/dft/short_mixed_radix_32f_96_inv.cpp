// The short plans of 65 to 96 points on Mox32f, inverse.
#include "transform/dft/short_mixed_radix_passes.h"

namespace mox::dft_engine::short_plan {

template bool runPart<Direction::Inv, Mox32f, 2>(const DftRecord<Mox32f>&, int, const Mox32f*,
                                                 Mox32f*, Mox32f*);

}  // namespace mox::dft_engine::short_plan
