// The forward twiddle stages of radix 13 on Mox32f, with the part that reads natural order; the
// blocked parts are a unit of their own, twiddle_stage_blocks_13_32f_fwd.cpp.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_TWIDDLE_STAGE(, Mox32f, 13, Fwd)
MOX_NATURAL_STAGE_PART(, Mox32f, 13, Fwd)

}  // namespace mox
