// The inverse last stages to split output of radix 11 on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_LAST_STAGE(, Mox64f, 11, Inv)

}  // namespace mox
