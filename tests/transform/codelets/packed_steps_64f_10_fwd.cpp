// The checks of the forward members of 1 to 10 points in double precision against their scalar
// steps.
#include "transform/codelets/codelet_checks.h"

namespace mox::test {

MOX_PACKED_MEMBER_STEPS(, Mox64f, Direction::Fwd, 1)
MOX_PACKED_MEMBER_STEPS(, Mox64f, Direction::Fwd, 2)
MOX_PACKED_MEMBERS_STEPS_3_TO_10(, Mox64f, Direction::Fwd)

}  // namespace mox::test
