#include "mox/dft.h"

#include <fftw3.h>

#include "race.h"

namespace mox::bench {
namespace {

// The forward interleaved single-precision DFT of n points against a measured plan.
void forward32fc(Race& race, int n) {
  const auto src = randomArray<Mox32fc>(n);
  const Array<Mox32fc> dst(n);
  MoxsDFTState_C_32fc* state = nullptr;
  moxsDFTInitAlloc_C_32fc(&state, n, moxFFTScaleNone, moxHintNone);
  int bytes = 0;
  moxsDFTGetBufSize_C_32fc(state, &bytes);
  const Array<Mox8u> buffer(size_t(std::max(bytes, 1)));
  fftwf_plan plan = fftwf_plan_dft_1d(n, src.as<fftwf_complex>(), dst.as<fftwf_complex>(),
                                      FFTW_FORWARD, FFTW_MEASURE);
  // Measuring writes over the arrays: the signal goes back in afterwards.
  const auto signal = test::randomSignal<Mox32fc>(n);
  std::copy(signal.begin(), signal.end(), src.data());
  race([&] { moxsDFTFwd_CToC_32fc(src, dst, state, buffer); }, [&] { fftwf_execute(plan); });
  fftwf_destroy_plan(plan);
  moxsDFTFree_C_32fc(state);
}

auto forward(int n) {
  return [n](Race& race) { forward32fc(race, n); };
}

const Row kRows[] = {
    {"DFTFwd_CToC_32fc/360", "FFTW measured", 0.7, forward(360)},
    {"DFTFwd_CToC_32fc/1000", "FFTW measured", 0.7, forward(1000)},
    {"DFTFwd_CToC_32fc/1009", "FFTW measured", 0.7, forward(1009)},
    {"DFTFwd_CToC_32fc/1536", "FFTW measured", 0.7, forward(1536)},
    {"DFTFwd_CToC_32fc/44100", "FFTW measured", 0.7, forward(44100)},
};

// The forward real single-precision DFT of n points to Perm against a measured real plan.
void forwardReal32f(Race& race, int n) {
  const auto src = randomArray<Mox32f>(n);
  const Array<Mox32f> dst(n + 2);
  MoxsDFTState_R_32f* state = nullptr;
  moxsDFTInitAlloc_R_32f(&state, n, moxFFTScaleNone, moxHintNone);
  int bytes = 0;
  moxsDFTGetBufSize_R_32f(state, &bytes);
  const Array<Mox8u> buffer(size_t(std::max(bytes, 1)));
  fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, src.data(), dst.as<fftwf_complex>(), FFTW_MEASURE);
  const auto signal = test::randomSignal<Mox32f>(n);
  std::copy(signal.begin(), signal.end(), src.data());
  race([&] { moxsDFTFwd_RToPerm_32f(src, dst, state, buffer); }, [&] { fftwf_execute(plan); });
  fftwf_destroy_plan(plan);
  moxsDFTFree_R_32f(state);
}

auto forwardReal(int n) {
  return [n](Race& race) { forwardReal32f(race, n); };
}

const Row kRealRows[] = {
    {"DFTFwd_RToPerm_32f/1000", "FFTW measured", 0, forwardReal(1000)},
    {"DFTFwd_RToPerm_32f/1155", "FFTW measured", 0, forwardReal(1155)},
    {"DFTFwd_RToPerm_32f/44100", "FFTW measured", 0, forwardReal(44100)},
};

}  // namespace
}  // namespace mox::bench
