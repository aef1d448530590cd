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

// The inverse real single-precision DFT of n points from Perm against a measured real plan that
// keeps its input.
void inverseReal32f(Race& race, int n) {
  const auto src = randomArray<Mox32f>(n + 2);
  const Array<Mox32f> dst(n);
  MoxsDFTState_R_32f* state = nullptr;
  moxsDFTInitAlloc_R_32f(&state, n, moxFFTScaleNone, moxHintNone);
  int bytes = 0;
  moxsDFTGetBufSize_R_32f(state, &bytes);
  const Array<Mox8u> buffer(size_t(std::max(bytes, 1)));
  fftwf_plan plan = fftwf_plan_dft_c2r_1d(n, src.as<fftwf_complex>(), dst.data(),
                                          FFTW_MEASURE | FFTW_PRESERVE_INPUT);
  const auto signal = test::randomSignal<Mox32f>(n + 2);
  std::copy(signal.begin(), signal.end(), src.data());
  race([&] { moxsDFTInv_PermToR_32f(src, dst, state, buffer); }, [&] { fftwf_execute(plan); });
  fftwf_destroy_plan(plan);
  moxsDFTFree_R_32f(state);
}

// The forward real double-precision DFT of n points to Perm against a measured real plan.
void forwardReal64f(Race& race, int n) {
  const auto src = randomArray<Mox64f>(n);
  const Array<Mox64f> dst(n + 2);
  MoxsDFTState_R_64f* state = nullptr;
  moxsDFTInitAlloc_R_64f(&state, n, moxFFTScaleNone, moxHintNone);
  int bytes = 0;
  moxsDFTGetBufSize_R_64f(state, &bytes);
  const Array<Mox8u> buffer(size_t(std::max(bytes, 1)));
  fftw_plan plan = fftw_plan_dft_r2c_1d(n, src.data(), dst.as<fftw_complex>(), FFTW_MEASURE);
  const auto signal = test::randomSignal<Mox64f>(n);
  std::copy(signal.begin(), signal.end(), src.data());
  race([&] { moxsDFTFwd_RToPerm_64f(src, dst, state, buffer); }, [&] { fftw_execute(plan); });
  fftw_destroy_plan(plan);
  moxsDFTFree_R_64f(state);
}

// The inverse real double-precision DFT of n points from Perm against a measured real plan that
// keeps its input.
void inverseReal64f(Race& race, int n) {
  const auto src = randomArray<Mox64f>(n + 2);
  const Array<Mox64f> dst(n);
  MoxsDFTState_R_64f* state = nullptr;
  moxsDFTInitAlloc_R_64f(&state, n, moxFFTScaleNone, moxHintNone);
  int bytes = 0;
  moxsDFTGetBufSize_R_64f(state, &bytes);
  const Array<Mox8u> buffer(size_t(std::max(bytes, 1)));
  fftw_plan plan = fftw_plan_dft_c2r_1d(n, src.as<fftw_complex>(), dst.data(),
                                        FFTW_MEASURE | FFTW_PRESERVE_INPUT);
  const auto signal = test::randomSignal<Mox64f>(n + 2);
  std::copy(signal.begin(), signal.end(), src.data());
  race([&] { moxsDFTInv_PermToR_64f(src, dst, state, buffer); }, [&] { fftw_execute(plan); });
  fftw_destroy_plan(plan);
  moxsDFTFree_R_64f(state);
}

// The forward interleaved double-precision DFT of n points against a measured plan.
void forward64fc(Race& race, int n) {
  const auto src = randomArray<Mox64fc>(n);
  const Array<Mox64fc> dst(n);
  MoxsDFTState_C_64fc* state = nullptr;
  moxsDFTInitAlloc_C_64fc(&state, n, moxFFTScaleNone, moxHintNone);
  int bytes = 0;
  moxsDFTGetBufSize_C_64fc(state, &bytes);
  const Array<Mox8u> buffer(size_t(std::max(bytes, 1)));
  fftw_plan plan = fftw_plan_dft_1d(n, src.as<fftw_complex>(), dst.as<fftw_complex>(), FFTW_FORWARD,
                                    FFTW_MEASURE);
  const auto signal = test::randomSignal<Mox64fc>(n);
  std::copy(signal.begin(), signal.end(), src.data());
  race([&] { moxsDFTFwd_CToC_64fc(src, dst, state, buffer); }, [&] { fftw_execute(plan); });
  fftw_destroy_plan(plan);
  moxsDFTFree_C_64fc(state);
}

// The forward split single-precision DFT of n points against a measured split plan.
void forwardSplit32f(Race& race, int n) {
  const auto re = randomArray<Mox32f>(n), im = randomArray<Mox32f>(n);
  const Array<Mox32f> outRe(n), outIm(n);
  MoxsDFTState_C_32f* state = nullptr;
  moxsDFTInitAlloc_C_32f(&state, n, moxFFTScaleNone, moxHintNone);
  int bytes = 0;
  moxsDFTGetBufSize_C_32f(state, &bytes);
  const Array<Mox8u> buffer(size_t(std::max(bytes, 1)));
  fftwf_iodim dim{n, 1, 1};
  fftwf_plan plan = fftwf_plan_guru_split_dft(1, &dim, 0, nullptr, re.data(), im.data(),
                                              outRe.data(), outIm.data(), FFTW_MEASURE);
  const auto signal = test::randomSignal<Mox32f>(2 * n);
  std::copy(signal.begin(), signal.begin() + n, re.data());
  std::copy(signal.begin() + n, signal.end(), im.data());
  race([&] { moxsDFTFwd_CToC_32f(re, im, outRe, outIm, state, buffer); },
       [&] { fftwf_execute(plan); });
  fftwf_destroy_plan(plan);
  moxsDFTFree_C_32f(state);
}

template <void (*Run)(Race&, int)>
auto at(int n) {
  return [n](Race& race) { Run(race, n); };
}

const Row kOtherFormRows[] = {
    {"DFTInv_PermToR_32f/1000", "FFTW measured", 0, at<inverseReal32f>(1000)},
    {"DFTInv_PermToR_32f/1155", "FFTW measured", 0, at<inverseReal32f>(1155)},
    {"DFTFwd_RToPerm_64f/1000", "FFTW measured", 0, at<forwardReal64f>(1000)},
    {"DFTFwd_RToPerm_64f/1155", "FFTW measured", 0, at<forwardReal64f>(1155)},
    {"DFTFwd_RToPerm_32f/1536", "FFTW measured", 0, at<forwardReal32f>(1536)},
    {"DFTFwd_RToPerm_64f/1536", "FFTW measured", 0, at<forwardReal64f>(1536)},
    {"DFTInv_PermToR_32f/1536", "FFTW measured", 0, at<inverseReal32f>(1536)},
    {"DFTInv_PermToR_64f/1000", "FFTW measured", 0, at<inverseReal64f>(1000)},
    {"DFTInv_PermToR_64f/1155", "FFTW measured", 0, at<inverseReal64f>(1155)},
    {"DFTInv_PermToR_64f/1536", "FFTW measured", 0, at<inverseReal64f>(1536)},
    {"DFTFwd_CToC_32fc/1155", "FFTW measured", 0, forward(1155)},
    {"DFTFwd_CToC_64fc/1000", "FFTW measured", 0, at<forward64fc>(1000)},
    {"DFTFwd_CToC_64fc/1155", "FFTW measured", 0, at<forward64fc>(1155)},
    {"DFTFwd_CToC_64fc/1536", "FFTW measured", 0, at<forward64fc>(1536)},
    {"DFTFwd_CToC_32f/1000", "FFTW measured", 0, at<forwardSplit32f>(1000)},
    {"DFTFwd_CToC_32f/1009", "FFTW measured", 0, at<forwardSplit32f>(1009)},
    {"DFTFwd_CToC_32f/1536", "FFTW measured", 0, at<forwardSplit32f>(1536)},
};

}  // namespace
}  // namespace mox::bench
