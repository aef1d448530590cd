// The strangers sweep's exports of iir.h.
#include "sweep/strangers.h"

namespace mox::test::sweep::strangers {

template std::vector<Export> exportsOfUnit<4>();

}  // namespace mox::test::sweep::strangers
