// The inverse last stages to split output of radix 16 on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_LAST_STAGE(, Mox64f, 16, Inv)

}  // namespace mox
