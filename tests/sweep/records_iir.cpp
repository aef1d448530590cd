// The recursive filter families of the records sweep, direct and biquad.
#include "sweep/records.h"

namespace mox::test::sweep::records {

// Returns one table row per use of the IIR macro, which the sweep joins after the FIR rows and
// runs by index.
std::vector<Family> iirFamilies() {
  // An empty macro argument still counts, so each row needs its nine commas even where nothing
  // stands between them. The numbers go with the form in the second argument: direct rows pass 2,
  // 2, 1, _BiQuad rows 6, 0, 2 and _BiQuad_DF1 rows 6, 0, 4. The 32s and 32sc rows also fill the
  // last argument with 0, which the other rows leave empty.
  return {
      IIR(, , _32f, , _I, 2, 2, 1, , ),
      IIR(, _BiQuad, _32f, , _I, 6, 0, 2, , ),
      IIR(, _BiQuad_DF1, _32f, , _I, 6, 0, 4, , ),
      IIR(, , _64f, , _I, 2, 2, 1, , ),
      IIR(, _BiQuad, _64f, , _I, 6, 0, 2, , ),
      IIR(, , _32fc, , _I, 2, 2, 1, , ),
      IIR(, _BiQuad, _32fc, , _I, 6, 0, 2, , ),
      IIR(, , _64fc, , _I, 2, 2, 1, , ),
      IIR(, _BiQuad, _64fc, , _I, 6, 0, 2, , ),
      IIR(32f, , _16s, _Sfs, _ISfs, 2, 2, 1, , ),
      IIR(32f, _BiQuad, _16s, _Sfs, _ISfs, 6, 0, 2, , ),
      IIR(32s, , _16s, _Sfs, _ISfs, 2, 2, 1, , 0),
      IIR(32s, _BiQuad, _16s, _Sfs, _ISfs, 6, 0, 2, , 0),
      IIR(64f, , _32f, , _I, 2, 2, 1, , ),
      IIR(64f, _BiQuad, _32f, , _I, 6, 0, 2, , ),
      IIR(64f, , _32s, _Sfs, _ISfs, 2, 2, 1, , ),
      IIR(64f, _BiQuad, _32s, _Sfs, _ISfs, 6, 0, 2, , ),
      IIR(64f, _BiQuad_DF1, _32s, _Sfs, _ISfs, 6, 0, 4, _DF1, ),
      IIR(64f, , _16s, _Sfs, _ISfs, 2, 2, 1, , ),
      IIR(64f, _BiQuad, _16s, _Sfs, _ISfs, 6, 0, 2, , ),
      IIR(32fc, , _16sc, _Sfs, _ISfs, 2, 2, 1, , ),
      IIR(32fc, _BiQuad, _16sc, _Sfs, _ISfs, 6, 0, 2, , ),
      IIR(32sc, , _16sc, _Sfs, _ISfs, 2, 2, 1, , 0),
      IIR(32sc, _BiQuad, _16sc, _Sfs, _ISfs, 6, 0, 2, , 0),
      IIR(64fc, , _32fc, , _I, 2, 2, 1, , ),
      IIR(64fc, _BiQuad, _32fc, , _I, 6, 0, 2, , ),
      IIR(64fc, , _32sc, _Sfs, _ISfs, 2, 2, 1, , ),
      IIR(64fc, _BiQuad, _32sc, _Sfs, _ISfs, 6, 0, 2, , ),
      IIR(64fc, , _16sc, _Sfs, _ISfs, 2, 2, 1, , ),
      IIR(64fc, _BiQuad, _16sc, _Sfs, _ISfs, 6, 0, 2, , ),
  };
}

}  // namespace mox::test::sweep::records
