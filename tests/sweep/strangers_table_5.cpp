// The strangers sweep's exports of lms.h to resample.h.
#include "sweep/strangers.h"

namespace mox::test::sweep::strangers {

template std::vector<Export> exportsOfUnit<5>();

}  // namespace mox::test::sweep::strangers
