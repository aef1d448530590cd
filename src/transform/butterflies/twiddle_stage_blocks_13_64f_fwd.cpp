// The parts of the forward twiddle stages of radix 13 on Mox64f that read blocked order.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_WHOLE_GROUP_STAGE_PARTS(, Mox64f, 13, Fwd)
MOX_HALF_GROUP_STAGE_PARTS(, Mox64f, 13, Fwd)

}  // namespace mox
