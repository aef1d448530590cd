#include "mox/fft.h"

#include <fftw3.h>

#include "race.h"

namespace mox::bench {
namespace {

// Measuring plans write over their arrays: the signal goes back in afterwards.
template <class T>
void refill(const Array<T>& array, int count, uint64_t seed = 1) {
  const auto signal = test::randomSignal<T>(count, seed);
  std::copy(signal.begin(), signal.end(), array.data());
}

// A Mox record made by InitAlloc, with its work buffer.
template <class State>
struct MoxRecord {
  State* state = nullptr;
  Array<Mox8u> buffer;
  MoxRecord(MoxStatus (*initAlloc)(State**, int, int, MoxHint),
            MoxStatus (*bufSize)(const State*, int*), int order)
      : buffer(size_t(1)) {
    initAlloc(&state, order, moxFFTScaleNone, moxHintNone);
    int bytes = 0;
    bufSize(state, &bytes);
    buffer = Array<Mox8u>(size_t(std::max(bytes, 1)));
  }
};

// Interleaved complex single precision, forward or inverse, out of place or in place.
void complex32fc(Race& race, int order, bool inverse, bool inPlace) {
  const int n = 1 << order;
  const auto src = randomArray<Mox32fc>(n);
  const Array<Mox32fc> dst(n);
  MoxRecord<MoxsFFTState_C_32fc> record(moxsFFTInitAlloc_C_32fc, moxsFFTGetBufSize_C_32fc, order);
  Mox32fc* out = inPlace ? src.data() : dst.data();
  fftwf_plan plan =
      fftwf_plan_dft_1d(n, src.as<fftwf_complex>(), reinterpret_cast<fftwf_complex*>(out),
                        inverse ? FFTW_BACKWARD : FFTW_FORWARD, FFTW_MEASURE);
  refill(src, n);
  auto fn = inverse ? moxsFFTInv_CToC_32fc : moxsFFTFwd_CToC_32fc;
  race([&] { fn(src, out, record.state, record.buffer); }, [&] { fftwf_execute(plan); });
  fftwf_destroy_plan(plan);
}

void split32f(Race& race, int order) {
  const int n = 1 << order;
  const auto re = randomArray<Mox32f>(n, 1), im = randomArray<Mox32f>(n, 2);
  const Array<Mox32f> dstRe(n), dstIm(n);
  MoxRecord<MoxsFFTState_C_32f> record(moxsFFTInitAlloc_C_32f, moxsFFTGetBufSize_C_32f, order);
  fftwf_iodim dim = {n, 1, 1};
  fftwf_plan plan =
      fftwf_plan_guru_split_dft(1, &dim, 0, nullptr, re, im, dstRe, dstIm, FFTW_MEASURE);
  refill(re, n, 1);
  refill(im, n, 2);
  race([&] { moxsFFTFwd_CToC_32f(re, im, dstRe, dstIm, record.state, record.buffer); },
       [&] { fftwf_execute(plan); });
  fftwf_destroy_plan(plan);
}

void complex64fc(Race& race, int order) {
  const int n = 1 << order;
  const auto src = randomArray<Mox64fc>(n);
  const Array<Mox64fc> dst(n);
  MoxRecord<MoxsFFTState_C_64fc> record(moxsFFTInitAlloc_C_64fc, moxsFFTGetBufSize_C_64fc, order);
  fftw_plan plan = fftw_plan_dft_1d(n, src.as<fftw_complex>(), dst.as<fftw_complex>(), FFTW_FORWARD,
                                    FFTW_MEASURE);
  refill(src, n);
  race([&] { moxsFFTFwd_CToC_64fc(src, dst, record.state, record.buffer); },
       [&] { fftw_execute(plan); });
  fftw_destroy_plan(plan);
}

void real32f(Race& race, int order) {
  const int n = 1 << order;
  const auto src = randomArray<Mox32f>(n);
  const Array<Mox32f> dst(n + 2);
  MoxRecord<MoxsFFTState_R_32f> record(moxsFFTInitAlloc_R_32f, moxsFFTGetBufSize_R_32f, order);
  fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, src, dst.as<fftwf_complex>(), FFTW_MEASURE);
  refill(src, n);
  race([&] { moxsFFTFwd_RToCCS_32f(src, dst, record.state, record.buffer); },
       [&] { fftwf_execute(plan); });
  fftwf_destroy_plan(plan);
}

auto forward32fc(int order) {
  return [order](Race& race) { complex32fc(race, order, false, false); };
}

const Row kRows[] = {
    {"FFTFwd_CToC_32fc/6", "FFTW measured", 0.8, forward32fc(6)},
    {"FFTFwd_CToC_32fc/10", "FFTW measured", 0.8, forward32fc(10)},
    {"FFTFwd_CToC_32fc/12", "FFTW measured", 0.8, forward32fc(12)},
    {"FFTFwd_CToC_32fc/16", "FFTW measured", 0.8, forward32fc(16)},
    {"FFTFwd_CToC_32fc/20", "FFTW measured", 0.8, forward32fc(20)},
    {"FFTInv_CToC_32fc/12", "FFTW measured", 0.64,
     [](Race& r) { complex32fc(r, 12, true, false); }},
    {"FFTFwd_CToC_32fc_I/12", "FFTW measured", 0.64,
     [](Race& r) { complex32fc(r, 12, false, true); }},
    {"FFTFwd_CToC_32f/12", "FFTW measured", 0.64, [](Race& r) { split32f(r, 12); }},
    {"FFTFwd_CToC_64fc/10", "FFTW measured", 0.8, [](Race& r) { complex64fc(r, 10); }},
    {"FFTFwd_CToC_64fc/16", "FFTW measured", 0.8, [](Race& r) { complex64fc(r, 16); }},
    {"FFTFwd_RToCCS_32f/10", "FFTW measured", 0.8, [](Race& r) { real32f(r, 10); }},
    {"FFTFwd_RToCCS_32f/16", "FFTW measured", 0.8, [](Race& r) { real32f(r, 16); }},
};

}  // namespace
}  // namespace mox::bench
