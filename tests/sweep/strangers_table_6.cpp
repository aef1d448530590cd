// The strangers sweep's exports of small_filters.h to windows.h.
#include "sweep/strangers.h"

namespace mox::test::sweep::strangers {

template std::vector<Export> exportsOfUnit<6>();

}  // namespace mox::test::sweep::strangers
