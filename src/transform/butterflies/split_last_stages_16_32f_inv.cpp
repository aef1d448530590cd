// The inverse last stages to split output of radix 16 on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_LAST_STAGE(, Mox32f, 16, Inv)

}  // namespace mox
