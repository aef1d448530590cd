/** Mox: one-dimensional signal-processing primitives for AVX processors.
 *
 *  A name is moxs + operation + element types + mode, as in moxsAdd_16s_ISfs:
 *    _I     in place: srcDst is both the last source and the destination
 *    _Sfs   an integer result is multiplied by 2^-scaleFactor, rounded and saturated
 *    _ISfs  both
 *
 *  Unless a function says otherwise:
 *    - arrays may start at any address and must not overlap partly;
 *    - a null pointer gives moxStatusNullPointer, then a length below 1 gives moxStatusBadLength;
 *    - after an error (a negative status) nothing has been written; the floating-point
 *      moxsCartToPolar_* forms are the exception, since they make both of their calls.
 *
 *  Arithmetic, unless a function says otherwise: each operation is one IEEE operation of the
 *  working precision, never an x87 extended one; a division or square root is correctly rounded
 *  where a function does not name the refined processor estimate that it takes; a scale factor
 *  multiplies by the exact power 2^-scaleFactor.
 *
 *  The library has no global state: threads may call it at once on different destinations. */
#ifndef MOX_MOX_H
#define MOX_MOX_H

#include "mox/add.h"
#include "mox/basics.h"
#include "mox/complex.h"
#include "mox/convert.h"
#include "mox/convolution.h"
#include "mox/dct.h"
#include "mox/dft.h"
#include "mox/elementary.h"
#include "mox/fft.h"
#include "mox/fir.h"
#include "mox/fir_integer.h"
#include "mox/generators.h"
#include "mox/hilbert.h"
#include "mox/iir.h"
#include "mox/lms.h"
#include "mox/logic.h"
#include "mox/memory.h"
#include "mox/multiply.h"
#include "mox/multirate.h"
#include "mox/resample.h"
#include "mox/small_filters.h"
#include "mox/sort.h"
#include "mox/stats.h"
#include "mox/status.h"
#include "mox/threshold.h"
#include "mox/types.h"
#include "mox/version.h"
#include "mox/wavelet.h"
#include "mox/windows.h"

#endif
