// The last stages to split output of radix 11, both directions, on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_LAST_STAGES(, Mox32f, 11)

}  // namespace mox
