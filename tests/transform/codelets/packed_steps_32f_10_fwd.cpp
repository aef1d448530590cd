// The checks of the forward members of 1 to 10 points in single precision against their scalar
// steps.
#include "transform/codelets/codelet_checks.h"

namespace mox::test {

MOX_PACKED_MEMBER_STEPS(, Mox32f, Direction::Fwd, 1)
MOX_PACKED_MEMBER_STEPS(, Mox32f, Direction::Fwd, 2)
MOX_PACKED_MEMBERS_STEPS_3_TO_10(, Mox32f, Direction::Fwd)

}  // namespace mox::test
