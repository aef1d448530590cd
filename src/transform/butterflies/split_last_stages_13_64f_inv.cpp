// The inverse last stages to split output of radix 13 on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_LAST_STAGE(, Mox64f, 13, Inv)

}  // namespace mox
