// Fast convolution of single-rate records by overlap-save. Each transform of N = fftLen samples
// carries the L - 1 samples before its block and gives G = N - L + 1 outputs; the samples behind a
// partial block are zeros, so that no output depends on anything past the input.
#pragma once

#include "filter/fir/doubled_line.h"
#include "filter/fir/single_rate_record.h"

namespace mox {

// The spectrum of the taps (natural order, of any type that converts to the taps'), zero-padded to
// the FFT length. Without it the record filters directly.
template <class Tap, class Data, class Input>
void refreshSpectrum(SingleRateRecord<Tap, Data>* record, const Input* taps) {
  FirHeader& h = record->header;
  if (!h.fftState) return;
  const size_t tapsLen = h.tapsLen, length = size_t{1} << h.fftOrder;
  Tap* spectrum = record->fftTaps();
  moveSamples(spectrum, taps, tapsLen);
  ownsZero_8u(spectrum + tapsLen, (length - tapsLen) * sizeof(Tap));
  const bool ready = FftOps<Tap>::forward(spectrum, spectrum, record->fftState(),
                                          record->fftWork()) == moxStatusOk;
  h.fftLen = ready ? static_cast<int32_t>(length) : -1;
}

// Builds the FFT record in its area of the record, then the spectrum.
template <class Tap, class Data, class Input>
void prepareFft(SingleRateRecord<Tap, Data>* record, const Input* taps) {
  FirHeader& h = record->header;
  if (!h.fftState) return;
  auto* area = static_cast<Mox8u*>(h.fftState.get());
  typename FftOps<Tap>::State* state = nullptr;
  if (FftOps<Tap>::init(&state, h.fftOrder, area, area + h.fftInitOffset) != moxStatusOk) {
    h.fftState = nullptr;
    return;
  }
  h.fftState = state;
  refreshSpectrum(record, taps);
}

// Writes outputs of the taps' type as they are, converted to the data type.
struct ConvertingStore {
  template <class Tap, class Out>
  void operator()(const Tap* from, Out* to, size_t count) const {
    moveSamples(to, from, count);
  }
};

// n outputs of n inputs, the history taken from the record's line, which then holds the L newest
// samples with index 0. `store` writes each block's outputs to dst.
template <class Tap, class Data, class Out = Data, class Store = ConvertingStore>
MoxStatus overlapSave(SingleRateRecord<Tap, Data>* record, const Data* src, Out* dst, size_t n,
                      Store store = {}) {
  using Ops = FftOps<Tap>;
  FirHeader& h = record->header;
  const size_t L = h.tapsLen, N = h.fftLen, G = N - L + 1;
  Tap* block = record->fftBlock();
  Tap* line = record->delay();
  const auto* state = record->fftState();
  Mox8u* work = record->fftWork();
  moveSamples(block, line + h.dlyIndex + 1, L - 1);
  if (n >= L) {
    moveSamples(line, src + (n - L), L);
  } else {
    moveSamples(line, line + h.dlyIndex + n, L - n);
    moveSamples(line + (L - n), src, n);
  }
  refillLine(line, h.tapsLen, 0, line);
  h.dlyIndex = 0;
  const auto cycle = [&](size_t outputs, size_t at) {
    MoxStatus status = Ops::multiply(record->fftTaps(), block, static_cast<int>(N));
    if (status == moxStatusOk) status = Ops::inverse(block, state, work);
    if (status == moxStatusOk) store(block + (L - 1), dst + at, outputs);
    return status;
  };
  size_t count = std::min(n, G);
  moveSamples(block + (L - 1), src, count);
  ownsZero_8u(block + (L - 1 + count), (G - count) * sizeof(Tap));
  MoxStatus status = Ops::forward(block, block, state, work);
  if (status == moxStatusOk) status = cycle(count, 0);
  for (size_t at = count; status == moxStatusOk && at < n; at += count) {
    count = std::min(n - at, G);
    const Data* window = src + (at - (L - 1));
    if constexpr (std::is_same_v<Tap, Data>) {
      if (count == G) {
        status = Ops::forward(window, block, state, work);
        if (status == moxStatusOk) status = cycle(count, at);
        continue;
      }
    }
    moveSamples(block, window, L - 1 + count);
    ownsZero_8u(block + (L - 1 + count), (G - count) * sizeof(Tap));
    status = Ops::forward(block, block, state, work);
    if (status == moxStatusOk) status = cycle(count, at);
  }
  return status;
}

}  // namespace mox
