// The forward last stages to split output of radices 7 and 8 on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_LAST_STAGE(, Mox64f, 7, Fwd)
MOX_SPLIT_LAST_STAGE(, Mox64f, 8, Fwd)

}  // namespace mox
