// The forward last stages to split output of radix 13 on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_LAST_STAGE(, Mox32f, 13, Fwd)

}  // namespace mox
