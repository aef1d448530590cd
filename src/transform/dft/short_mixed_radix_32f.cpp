// The short mixed-radix plans on Mox32f.
#include "transform/dft/short_mixed_radix_passes.h"

namespace mox::dft_engine {

// Single precision has four parts and stops at 128 points: a length of 60, above 40 and at most
// 64, goes to part 1.
template bool shortMixedRadix<Direction::Fwd, Mox32f>(const DftRecord<Mox32f>&, int, const Mox32f*,
                                                      Mox32f*);
template bool shortMixedRadix<Direction::Inv, Mox32f>(const DftRecord<Mox32f>&, int, const Mox32f*,
                                                      Mox32f*);

}  // namespace mox::dft_engine
