// The FIR filter families of the records sweep: single-rate, integer and multi-rate.
#include "sweep/records.h"

namespace mox::test::sweep::records {

// Returns one table row per macro use, grouped as FIR, FIR_INTEGER and FIR_MR. The sweep joins
// these rows after the transforms and addresses every row by its index, so inserting one here
// moves the index of all later tests. A row's name becomes part of a gtest name, which has to be
// unique across all the joined lists.
std::vector<Family> filterFamilies() {
  return {
      FIR(_32f, , _I),
      FIR(_32fc, , _I),
      FIR(_64f, , _I),
      FIR(_64fc, , _I),
      FIR(64f_32f, , _I),
      FIR(64fc_32fc, , _I),
      FIR(32f_16s, _Sfs, _ISfs),
      FIR(32fc_16sc, _Sfs, _ISfs),
      FIR(64f_16s, _Sfs, _ISfs),
      FIR(64f_32s, _Sfs, _ISfs),
      FIR(64fc_16sc, _Sfs, _ISfs),
      FIR(64fc_32sc, _Sfs, _ISfs),
      FIR_INTEGER(32s_16s),
      FIR_INTEGER(32sc_16sc),
      FIR_INTEGER(_16s),
      FIR_MR(_32f, , _I),
      FIR_MR(_32fc, , _I),
      FIR_MR(_64f, , _I),
      FIR_MR(_64fc, , _I),
      FIR_MR(64f_32f, , _I),
      FIR_MR(64fc_32fc, , _I),
      FIR_MR(32f_16s, _Sfs, _ISfs),
      FIR_MR(32fc_16sc, _Sfs, _ISfs),
      FIR_MR(64f_16s, _Sfs, _ISfs),
      FIR_MR(64f_32s, _Sfs, _ISfs),
      FIR_MR(64fc_16sc, _Sfs, _ISfs),
      FIR_MR(64fc_32sc, _Sfs, _ISfs),
      FIR_MR(32s_16s, _Sfs, _ISfs, 0, ),
      FIR_MR(32sc_16sc, _Sfs, _ISfs, 0, ),
      FIR_MR(_16s, _Sfs, _ISfs, 0, ),
  };
}

}  // namespace mox::test::sweep::records
