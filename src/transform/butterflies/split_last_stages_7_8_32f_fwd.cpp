// The forward last stages to split output of radices 7 and 8 on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_LAST_STAGE(, Mox32f, 7, Fwd)
MOX_SPLIT_LAST_STAGE(, Mox32f, 8, Fwd)

}  // namespace mox
