// The short mixed-radix plans on Mox64f.
#include "transform/dft/short_mixed_radix_passes.h"

namespace mox::dft_engine {

// The parts of double precision cover disjoint ranges up to 1024 points, so a length reaches at
// most one runPart: 240 points, part 9.
template bool shortMixedRadix<Direction::Fwd, Mox64f>(const DftRecord<Mox64f>&, int, const Mox64f*,
                                                      Mox64f*);
template bool shortMixedRadix<Direction::Inv, Mox64f>(const DftRecord<Mox64f>&, int, const Mox64f*,
                                                      Mox64f*);

}  // namespace mox::dft_engine
