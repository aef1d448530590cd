// The mixed-radix transforms of a few short lengths, whose whole plan is known when the library is
// built: 30 and 50 (the halves of real 60 and 100), 60 and 100.
//
// Each runs the passes of its plan with the members' own column kernels, inline and with every
// length, block count and offset a constant, through one buffer on the stack: the same operations
// on every element as the general driver, without its dispatch and index arithmetic.
#pragma once

#include "transform/codelets/direction.h"
#include "transform/dft/dft_record.h"

namespace mox::dft_engine {

// dst = the unscaled transform of the n elements at src, as scalars (dst may be src), when the
// record's plan is one of the short plans; otherwise false, with nothing written.
template <Direction D, class T>
bool shortMixedRadix(const DftRecord<T>& record, int n, const T* src, T* dst);

extern template bool shortMixedRadix<Direction::Fwd, Mox32f>(const DftRecord<Mox32f>&, int,
                                                             const Mox32f*, Mox32f*);
extern template bool shortMixedRadix<Direction::Inv, Mox32f>(const DftRecord<Mox32f>&, int,
                                                             const Mox32f*, Mox32f*);
extern template bool shortMixedRadix<Direction::Fwd, Mox64f>(const DftRecord<Mox64f>&, int,
                                                             const Mox64f*, Mox64f*);
extern template bool shortMixedRadix<Direction::Inv, Mox64f>(const DftRecord<Mox64f>&, int,
                                                             const Mox64f*, Mox64f*);

}  // namespace mox::dft_engine
