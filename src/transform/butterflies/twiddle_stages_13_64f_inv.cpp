// The inverse twiddle stages of radix 13 on Mox64f, with the part that reads natural order; the
// blocked parts are a unit of their own, twiddle_stage_blocks_13_64f_inv.cpp.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_TWIDDLE_STAGE(, Mox64f, 13, Inv)
MOX_NATURAL_STAGE_PART(, Mox64f, 13, Inv)

}  // namespace mox
