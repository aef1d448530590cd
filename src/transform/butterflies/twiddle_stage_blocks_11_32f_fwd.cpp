// The parts of the forward twiddle stages of radix 11 on Mox32f that read blocked order.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_WHOLE_GROUP_STAGE_PARTS(, Mox32f, 11, Fwd)
MOX_HALF_GROUP_STAGE_PARTS(, Mox32f, 11, Fwd)

}  // namespace mox
