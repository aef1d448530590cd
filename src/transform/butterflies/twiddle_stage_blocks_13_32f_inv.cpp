// The parts of the inverse twiddle stages of radix 13 on Mox32f that read blocked order.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_WHOLE_GROUP_STAGE_PARTS(, Mox32f, 13, Inv)
MOX_HALF_GROUP_STAGE_PARTS(, Mox32f, 13, Inv)

}  // namespace mox
