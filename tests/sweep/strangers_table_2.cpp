// The strangers sweep's exports of fir.h.
#include "sweep/strangers.h"

namespace mox::test::sweep::strangers {

template std::vector<Export> exportsOfUnit<2>();

}  // namespace mox::test::sweep::strangers
