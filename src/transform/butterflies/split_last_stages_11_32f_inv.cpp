// The inverse last stages to split output of radix 11 on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_LAST_STAGE(, Mox32f, 11, Inv)

}  // namespace mox
