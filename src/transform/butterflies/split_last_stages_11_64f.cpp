// The last stages to split output of radix 11, both directions, on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_LAST_STAGES(, Mox64f, 11)

}  // namespace mox
