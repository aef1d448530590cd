// The parts of the inverse twiddle stages of radix 11 on Mox64f that read blocked order.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_WHOLE_GROUP_STAGE_PARTS(, Mox64f, 11, Inv)
MOX_HALF_GROUP_STAGE_PARTS(, Mox64f, 11, Inv)

}  // namespace mox
