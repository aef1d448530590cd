#include "mox/dft.h"

#include <fftw3.h>
#include <string>
#include <type_traits>
#include <vector>

#include "race.h"

namespace mox::bench {
namespace {

// The layouts of a DFT: interleaved complex, split complex and real (Perm).
enum class Form { Interleaved, Split, Real };

// What sets the precisions apart: the Mox plan and calls, and FFTW's.
template <class T>
struct Precision;

template <>
struct Precision<Mox32f> {
  using Complex = Mox32fc;
  using Peer = fftwf_complex;
  using Plan = fftwf_plan;
  using Dim = fftwf_iodim;
  static constexpr auto planDft = fftwf_plan_dft_1d;
  static constexpr auto planSplit = fftwf_plan_guru_split_dft;
  static constexpr auto planR2c = fftwf_plan_dft_r2c_1d;
  static constexpr auto planC2r = fftwf_plan_dft_c2r_1d;
  static constexpr auto execute = fftwf_execute;
  static constexpr auto destroy = fftwf_destroy_plan;
};

template <>
struct Precision<Mox64f> {
  using Complex = Mox64fc;
  using Peer = fftw_complex;
  using Plan = fftw_plan;
  using Dim = fftw_iodim;
  static constexpr auto planDft = fftw_plan_dft_1d;
  static constexpr auto planSplit = fftw_plan_guru_split_dft;
  static constexpr auto planR2c = fftw_plan_dft_r2c_1d;
  static constexpr auto planC2r = fftw_plan_dft_c2r_1d;
  static constexpr auto execute = fftw_execute;
  static constexpr auto destroy = fftw_destroy_plan;
};

// A Mox plan of a form and precision, with its work buffer, and its two directions.
template <class T, Form F>
struct MoxPlan;

#define MOX_BENCH_PLAN(Type, Kind, Suffix)                                \
  template <>                                                             \
  struct MoxPlan<Type, Form::Kind> {                                      \
    MoxsDFTState_##Suffix* state = nullptr;                               \
    explicit MoxPlan(int n) {                                             \
      moxsDFTInitAlloc_##Suffix(&state, n, moxFFTScaleNone, moxHintNone); \
    }                                                                     \
    ~MoxPlan() { moxsDFTFree_##Suffix(state); }                           \
    int bufferBytes() const {                                             \
      int bytes = 0;                                                      \
      moxsDFTGetBufSize_##Suffix(state, &bytes);                          \
      return std::max(bytes, 1);                                          \
    }                                                                     \
  };
MOX_BENCH_PLAN(Mox32f, Interleaved, C_32fc)
MOX_BENCH_PLAN(Mox64f, Interleaved, C_64fc)
MOX_BENCH_PLAN(Mox32f, Split, C_32f)
MOX_BENCH_PLAN(Mox64f, Split, C_64f)
MOX_BENCH_PLAN(Mox32f, Real, R_32f)
MOX_BENCH_PLAN(Mox64f, Real, R_64f)
#undef MOX_BENCH_PLAN

void moxCall(bool fwd, const Mox32fc* src, Mox32fc* dst, const MoxsDFTState_C_32fc* s, Mox8u* b) {
  fwd ? moxsDFTFwd_CToC_32fc(src, dst, s, b) : moxsDFTInv_CToC_32fc(src, dst, s, b);
}
void moxCall(bool fwd, const Mox64fc* src, Mox64fc* dst, const MoxsDFTState_C_64fc* s, Mox8u* b) {
  fwd ? moxsDFTFwd_CToC_64fc(src, dst, s, b) : moxsDFTInv_CToC_64fc(src, dst, s, b);
}
void moxCall(bool fwd, const Mox32f* re, const Mox32f* im, Mox32f* outRe, Mox32f* outIm,
             const MoxsDFTState_C_32f* s, Mox8u* b) {
  fwd ? moxsDFTFwd_CToC_32f(re, im, outRe, outIm, s, b)
      : moxsDFTInv_CToC_32f(re, im, outRe, outIm, s, b);
}
void moxCall(bool fwd, const Mox64f* re, const Mox64f* im, Mox64f* outRe, Mox64f* outIm,
             const MoxsDFTState_C_64f* s, Mox8u* b) {
  fwd ? moxsDFTFwd_CToC_64f(re, im, outRe, outIm, s, b)
      : moxsDFTInv_CToC_64f(re, im, outRe, outIm, s, b);
}
void moxCall(bool fwd, const Mox32f* src, Mox32f* dst, const MoxsDFTState_R_32f* s, Mox8u* b) {
  fwd ? moxsDFTFwd_RToPerm_32f(src, dst, s, b) : moxsDFTInv_PermToR_32f(src, dst, s, b);
}
void moxCall(bool fwd, const Mox64f* src, Mox64f* dst, const MoxsDFTState_R_64f* s, Mox8u* b) {
  fwd ? moxsDFTFwd_RToPerm_64f(src, dst, s, b) : moxsDFTInv_PermToR_64f(src, dst, s, b);
}

// The DFT of n points of form F in one direction, out of place, against a measured FFTW plan of
// the same transform; the real inverse plan keeps its input, as Mox does.
template <class T, Form F, bool Fwd>
void dft(Race& race, int n) {
  using P = Precision<T>;
  using C = typename P::Complex;
  const MoxPlan<T, F> mox(n);
  const Array<Mox8u> buffer(size_t(mox.bufferBytes()));
  typename P::Plan plan;
  if constexpr (F == Form::Interleaved) {
    const auto src = randomArray<C>(n);
    const Array<C> dst(n);
    plan = P::planDft(n, src.template as<typename P::Peer>(), dst.template as<typename P::Peer>(),
                      Fwd ? FFTW_FORWARD : FFTW_BACKWARD, FFTW_MEASURE);
    // Measuring writes over the arrays: the signal goes back in afterwards.
    const auto signal = test::randomSignal<C>(n);
    std::copy(signal.begin(), signal.end(), src.data());
    race([&] { moxCall(Fwd, src, dst, mox.state, buffer); }, [&] { P::execute(plan); });
  } else if constexpr (F == Form::Split) {
    const Array<T> re(n), im(n), outRe(n), outIm(n);
    typename P::Dim dim{n, 1, 1};
    // FFTW's inverse split transform is the forward one with the parts exchanged.
    plan = Fwd ? P::planSplit(1, &dim, 0, nullptr, re.data(), im.data(), outRe.data(), outIm.data(),
                              FFTW_MEASURE)
               : P::planSplit(1, &dim, 0, nullptr, im.data(), re.data(), outIm.data(), outRe.data(),
                              FFTW_MEASURE);
    const auto signal = test::randomSignal<T>(2 * size_t(n));
    std::copy(signal.begin(), signal.begin() + n, re.data());
    std::copy(signal.begin() + n, signal.end(), im.data());
    race([&] { moxCall(Fwd, re, im, outRe, outIm, mox.state, buffer); }, [&] { P::execute(plan); });
  } else {
    const Array<T> src(Fwd ? n : n + 2), dst(Fwd ? n + 2 : n);
    if constexpr (Fwd)
      plan = P::planR2c(n, src.data(), dst.template as<typename P::Peer>(), FFTW_MEASURE);
    else
      plan = P::planC2r(n, src.template as<typename P::Peer>(), dst.data(),
                        FFTW_MEASURE | FFTW_PRESERVE_INPUT);
    const auto signal = test::randomSignal<T>(Fwd ? n : n + 2);
    std::copy(signal.begin(), signal.end(), src.data());
    race([&] { moxCall(Fwd, src, dst, mox.state, buffer); }, [&] { P::execute(plan); });
  }
  P::destroy(plan);
}

// The name of a row, as the export that it times: the split forms are CToC of 32f and 64f.
std::string rowName(Form form, bool fwd, bool single, int n) {
  const char* type = single ? "32f" : "64f";
  std::string name = fwd ? "DFTFwd_" : "DFTInv_";
  if (form == Form::Real)
    name += fwd ? "RToPerm_" : "PermToR_";
  else
    name += "CToC_";
  name += type;
  if (form == Form::Interleaved) name += "c";
  return name + "/" + std::to_string(n);
}

template <class T, Form F, bool Fwd>
void addRow(std::vector<Row>& rows, int n, double floor) {
  rows.emplace_back(rowName(F, Fwd, sizeof(T) == 4, n), "FFTW measured", floor,
                    [n](Race& race) { dft<T, F, Fwd>(race, n); });
}

template <class T, Form F>
void addRows(std::vector<Row>& rows, int n, double floor) {
  addRow<T, F, true>(rows, n, floor);
  addRow<T, F, false>(rows, n, floor);
}

// Every form and precision in both directions at the lengths that the DFT serves (none a power of
// two, which goes to the FFT): short, mixed-radix and long, and prime lengths for the direct sums
// and the chirp-z transform; then lengths of generic radices (2890 = 17 x 5 x 17 x 2) and of odd
// real stages (1155 = 3 x 5 x 7 x 11).
const std::vector<Row> kRows = [] {
  std::vector<Row> rows;
  constexpr double kFloor = 0.95;
  for (int n : {12, 60, 100, 360, 1000, 1536, 4800, 44100, 100000, 97, 1009, 10007}) {
    addRows<Mox32f, Form::Interleaved>(rows, n, kFloor);
    addRows<Mox64f, Form::Interleaved>(rows, n, kFloor);
    addRows<Mox32f, Form::Split>(rows, n, kFloor);
    addRows<Mox64f, Form::Split>(rows, n, kFloor);
    addRows<Mox32f, Form::Real>(rows, n, kFloor);
    addRows<Mox64f, Form::Real>(rows, n, kFloor);
  }
  for (int n : {1155, 2890}) {
    addRow<Mox32f, Form::Interleaved, true>(rows, n, 0);
    addRow<Mox64f, Form::Interleaved, true>(rows, n, 0);
    addRows<Mox32f, Form::Real>(rows, n, 0);
    addRows<Mox64f, Form::Real>(rows, n, 0);
  }
  addRow<Mox32f, Form::Interleaved, true>(rows, 47, 0);
  addRow<Mox64f, Form::Interleaved, true>(rows, 89, 0);
  addRow<Mox32f, Form::Real, true>(rows, 47, 0);
  addRow<Mox64f, Form::Real, true>(rows, 89, 0);
  return rows;
}();

}  // namespace
}  // namespace mox::bench
