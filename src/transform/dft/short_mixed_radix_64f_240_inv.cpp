// The short plans of 217 to 240 points on Mox64f (quads), inverse.
#include "transform/dft/short_mixed_radix_passes.h"

namespace mox::dft_engine::short_plan {

template bool runPart<Direction::Inv, Mox64f, 9>(const DftRecord<Mox64f>&, int, const Mox64f*,
                                                 Mox64f*, Mox64f*);

}  // namespace mox::dft_engine::short_plan
