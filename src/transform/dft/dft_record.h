// The DFT plan record of any length, shared by the complex plans of both precisions.
//
// The record is a run of 32-bit words. Its links are 32-bit offsets into the plan's own memory, so
// its size and every size reported for it are the same with 4- and 8-byte pointers.
#pragma once

#include "frame/layout.h"
#include "mox/types.h"
#include "transform/butterflies/radix.h"
#include "transform/dft/mixed_radix_shape.h"

namespace mox {

template <class T>
struct DftStageRecord {
  Mox32s radix;
  Mox32s subLen;
  Mox32s stride;
  Mox32s blocks;
  Offset<Complex<T>> genericTable;  // the r-point table of a generic radix
  Offset<T> twiddles;
};

template <class T>
struct DftRecord {
  Mox32s id;
  Mox32s len;
  Mox32s scaleFwd;
  Mox32s scaleInv;
  T normFactor;
  Mox32s hint;
  Mox32s workBytes;  // what GetBufSize reports; 0 for none
  Mox32s useFFT;
  Mox32s outOfOrder;
  Mox32s realMixedRadix;
  Mox32s unused;  // not used by any operation; stays 0
  Mox32s bluesteinLen;
  Offset<Complex<T>> directTable;
  Offset<T> realFwdTable;
  Offset<T> realInvTable;
  Offset<Complex<T>> chirp;
  Offset<Complex<T>> chirpSpectrum;
  Offset<Mox8u> fftState;
  Offset<DftRecord> bluesteinState;
  Mox32s useMixedRadix;
  Mox32s lastStage;
  Offset<Mox32u> firstPassOffsets;
  // Stages 0 .. lastStage, then the first pass, whose genericTable is its point table.
  DftStageRecord<T> stages[kMaxStages + 1];
};

static_assert(sizeof(DftRecord<Mox32f>) == 568);
static_assert(sizeof(DftRecord<Mox64f>) == 576);

}  // namespace mox
