// The codelets and tables of Mox32f.
#include "transform/codelets/codelet_table.h"

template struct mox::CodeletTables<Mox32f>;
