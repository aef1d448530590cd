// The last stages to split output of radix 16, both directions, on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_LAST_STAGES(, Mox64f, 16)

}  // namespace mox
