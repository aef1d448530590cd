/*
 * Benchmarks of power-of-two FFTs against FFTW, for interleaved, split and real data in both
 * precisions and directions. Peer and Library gather the FFTW and Mox calls of a precision under
 * common names, so that interleaved, split and real are each written once. Those functions make
 * the Mox record and the FFTW plan, refill the source that planning has overwritten, and only then
 * call race. RowsOf builds the table by crossing forms, orders and directions, with rowOf binding
 * each combination to the function that runs it.
 */
#include "mox/fft.h"

#include <fftw3.h>

#include "race.h"

namespace mox::bench {
namespace {

// Measuring plans write over their arrays: the signal goes back in afterwards.
template <class T>
void refill(const Array<T>& array, int count, uint64_t seed = 1) {
  // count may not exceed the size of the array, since the copy does not check it. A second array
  // needs its own seed, or it would get the same signal, as the two parts in split would.
  const auto signal = test::randomSignal<T>(count, seed);
  std::copy(signal.begin(), signal.end(), array.data());
}

// A Mox record made by InitAlloc, with its work buffer.
template <class State>
struct MoxRecord {
  State* state = nullptr;
  Array<Mox8u> buffer;
  // The two function pointers are what differs between the kinds of state; deducing State from
  // them also ties each allocator to the size query of the same kind.
  MoxRecord(MoxStatus (*initAlloc)(State**, int, int, MoxHint),
            MoxStatus (*bufSize)(const State*, int*), int order)
      : buffer(size_t(1)) {
    // No scaling is asked for in either direction, as FFTW does not scale its transforms either.
    initAlloc(&state, order, moxFFTScaleNone, moxHintNone);
    int bytes = 0;
    // The size is read from the state, so this has to follow initAlloc.
    bufSize(state, &bytes);
    // A size of 0 is raised to 1, so that the array is not empty.
    buffer = Array<Mox8u>(size_t(std::max(bytes, 1)));
  }
};

// The peer and Mox calls of one precision, under one name.
template <class T>
struct Peer;

// FFTW has a separate set of types and functions for each precision: the fftwf_ names are float,
// the fftw_ names double.
template <>
struct Peer<Mox32f> {
  using Plan = fftwf_plan;
  using Complex = fftwf_complex;
  static constexpr auto complexPlan = fftwf_plan_dft_1d;
  static constexpr auto splitPlan = fftwf_plan_guru_split_dft;
  static constexpr auto forwardRealPlan = fftwf_plan_dft_r2c_1d;
  static constexpr auto inverseRealPlan = fftwf_plan_dft_c2r_1d;
  static constexpr auto execute = fftwf_execute;
  static constexpr auto destroy = fftwf_destroy_plan;
  using IoDim = fftwf_iodim;
};
template <>
struct Peer<Mox64f> {
  using Plan = fftw_plan;
  using Complex = fftw_complex;
  static constexpr auto complexPlan = fftw_plan_dft_1d;
  static constexpr auto splitPlan = fftw_plan_guru_split_dft;
  static constexpr auto forwardRealPlan = fftw_plan_dft_r2c_1d;
  static constexpr auto inverseRealPlan = fftw_plan_dft_c2r_1d;
  static constexpr auto execute = fftw_execute;
  static constexpr auto destroy = fftw_destroy_plan;
  using IoDim = fftw_iodim;
};

template <class T>
struct Library;

template <>
struct Library<Mox32f> {
  using Interleaved = MoxsFFTState_C_32fc;
  using Split = MoxsFFTState_C_32f;
  using Real = MoxsFFTState_R_32f;
  // The allocator and the size query are bound here, so that callers need only the order.
  static constexpr auto interleavedRecord = [](int order) {
    return MoxRecord<Interleaved>(moxsFFTInitAlloc_C_32fc, moxsFFTGetBufSize_C_32fc, order);
  };
  static constexpr auto splitRecord = [](int order) {
    return MoxRecord<Split>(moxsFFTInitAlloc_C_32f, moxsFFTGetBufSize_C_32f, order);
  };
  static constexpr auto realRecord = [](int order) {
    return MoxRecord<Real>(moxsFFTInitAlloc_R_32f, moxsFFTGetBufSize_R_32f, order);
  };
  // Both directions need the same signature, because the callers choose between them with a
  // conditional expression.
  static constexpr auto interleavedFwd = moxsFFTFwd_CToC_32fc,
                        interleavedInv = moxsFFTInv_CToC_32fc;
  static constexpr auto splitFwd = moxsFFTFwd_CToC_32f, splitInv = moxsFFTInv_CToC_32f;
  static constexpr auto realFwd = moxsFFTFwd_RToCCS_32f;
  static constexpr auto realInv = moxsFFTInv_CCSToR_32f;
};
template <>
struct Library<Mox64f> {
  using Interleaved = MoxsFFTState_C_64fc;
  using Split = MoxsFFTState_C_64f;
  using Real = MoxsFFTState_R_64f;
  static constexpr auto interleavedRecord = [](int order) {
    return MoxRecord<Interleaved>(moxsFFTInitAlloc_C_64fc, moxsFFTGetBufSize_C_64fc, order);
  };
  static constexpr auto splitRecord = [](int order) {
    return MoxRecord<Split>(moxsFFTInitAlloc_C_64f, moxsFFTGetBufSize_C_64f, order);
  };
  static constexpr auto realRecord = [](int order) {
    return MoxRecord<Real>(moxsFFTInitAlloc_R_64f, moxsFFTGetBufSize_R_64f, order);
  };
  static constexpr auto interleavedFwd = moxsFFTFwd_CToC_64fc,
                        interleavedInv = moxsFFTInv_CToC_64fc;
  static constexpr auto splitFwd = moxsFFTFwd_CToC_64f, splitInv = moxsFFTInv_CToC_64f;
  static constexpr auto realFwd = moxsFFTFwd_RToCCS_64f;
  static constexpr auto realInv = moxsFFTInv_CCSToR_64f;
};

// Interleaved complex, forward or inverse, out of place or in place.
template <class T>
void interleaved(Race& race, int order, bool inverse, bool inPlace) {
  using P = Peer<T>;
  using L = Library<T>;
  // The order is the base-2 logarithm of the length: order 12 is 4096 points.
  const int n = 1 << order;
  const auto src = randomArray<ComplexOf<T>>(n);
  const Array<ComplexOf<T>> dst(n);
  auto record = L::interleavedRecord(order);
  // In place, both libraries write back into src, and dst stays unused.
  ComplexOf<T>* out = inPlace ? src.data() : dst.data();
  // The plan keeps the pointers it is given, and execute takes no others. It must therefore be
  // made for the very arrays that Mox uses, and these must outlive it.
  typename P::Plan plan = P::complexPlan(n, src.template as<typename P::Complex>(),
                                         reinterpret_cast<typename P::Complex*>(out),
                                         inverse ? FFTW_BACKWARD : FFTW_FORWARD, FFTW_MEASURE);
  // This belongs after the planning and before the race: any earlier and FFTW_MEASURE would
  // overwrite the signal again.
  refill(src, n);
  auto fn = inverse ? L::interleavedInv : L::interleavedFwd;
  race([&] { fn(src, out, record.state, record.buffer); }, [&] { P::execute(plan); });
  P::destroy(plan);
}

// Split complex, out of place; the peer's inverse is its forward with the parts exchanged.
template <class T>
void split(Race& race, int order, bool inverse) {
  using P = Peer<T>;
  using L = Library<T>;
  const int n = 1 << order;
  const auto re = randomArray<T>(n, 1), im = randomArray<T>(n, 2);
  const Array<T> dstRe(n), dstIm(n);
  auto record = L::splitRecord(order);
  // One dimension of n points with input and output strides of 1, as each part lies in its own
  // contiguous array. The 0 and nullptr in the calls below mean that there is no batch.
  typename P::IoDim dim = {n, 1, 1};
  typename P::Plan plan =
      inverse ? P::splitPlan(1, &dim, 0, nullptr, im, re, dstIm, dstRe, FFTW_MEASURE)
              : P::splitPlan(1, &dim, 0, nullptr, re, im, dstRe, dstIm, FFTW_MEASURE);
  // Both parts get back the seeds they were first made with.
  refill(re, n, 1);
  refill(im, n, 2);
  auto fn = inverse ? L::splitInv : L::splitFwd;
  race([&] { fn(re, im, dstRe, dstIm, record.state, record.buffer); }, [&] { P::execute(plan); });
  P::destroy(plan);
}

// Real to CCS forward, CCS to real inverse, out of place.
template <class T>
void real(Race& race, int order, bool inverse) {
  using P = Peer<T>;
  using L = Library<T>;
  const int n = 1 << order;
  auto record = L::realRecord(order);
  if (!inverse) {
    const auto src = randomArray<T>(n);
    // The spectrum of n real values is n / 2 + 1 complex ones, or n + 2 reals: for n = 8, 5
    // complex values in 10 reals.
    const Array<T> dst(n + 2);
    typename P::Plan plan =
        P::forwardRealPlan(n, src, dst.template as<typename P::Complex>(), FFTW_MEASURE);
    refill(src, n);
    race([&] { L::realFwd(src, dst, record.state, record.buffer); }, [&] { P::execute(plan); });
    P::destroy(plan);
  } else {
    // The sizes trade places for the inverse: the spectrum of n + 2 reals is now the source, and
    // the refill below has to cover all of it.
    const auto src = randomArray<T>(n + 2);
    const Array<T> dst(n);
    typename P::Plan plan =
        P::inverseRealPlan(n, src.template as<typename P::Complex>(), dst, FFTW_MEASURE);
    refill(src, n + 2);
    race([&] { L::realInv(src, dst, record.state, record.buffer); }, [&] { P::execute(plan); });
    P::destroy(plan);
  }
}

// The letter gives the layout that rowOf selects, C for interleaved, R for real and S for split,
// and the rest the element type.
enum class Form { C32fc, C64fc, R32f, R64f, S32f, S64f };

std::function<void(Race&)> rowOf(Form form, int order, bool inverse) {
  // The captures are copies, because the function runs after rowOf has returned and its parameters
  // are gone.
  return [=](Race& race) {
    switch (form) {
      // The last argument asks for out of place; the in-place row is listed by itself in kRows.
      case Form::C32fc: return interleaved<Mox32f>(race, order, inverse, false);
      case Form::C64fc: return interleaved<Mox64f>(race, order, inverse, false);
      case Form::R32f: return real<Mox32f>(race, order, inverse);
      case Form::R64f: return real<Mox64f>(race, order, inverse);
      case Form::S32f: return split<Mox32f>(race, order, inverse);
      case Form::S64f: return split<Mox64f>(race, order, inverse);
    }
  };
}

// The forward and inverse rows of every form at the given orders, or of the complex forms only,
// against FFTW with measured plans. The floor is that of every order.
struct RowsOf {
  RowsOf(std::initializer_list<int> orders, double floor, bool everyForm = true) {
    static const struct {
      Form form;
      const char *fwd, *inv;
    } kForms[] = {
        {Form::C32fc, "FFTFwd_CToC_32fc", "FFTInv_CToC_32fc"},
        {Form::C64fc, "FFTFwd_CToC_64fc", "FFTInv_CToC_64fc"},
        {Form::R32f, "FFTFwd_RToCCS_32f", "FFTInv_CCSToR_32f"},
        {Form::R64f, "FFTFwd_RToCCS_64f", "FFTInv_CCSToR_64f"},
        {Form::S32f, "FFTFwd_CToC_32f", "FFTInv_CToC_32f"},
        {Form::S64f, "FFTFwd_CToC_64f", "FFTInv_CToC_64f"},
    };
    for (const auto& form : kForms) {
      // Only the interleaved forms count as complex here. The split ones are left out along with
      // the real ones when everyForm is false.
      const bool complex = form.form == Form::C32fc || form.form == Form::C64fc;
      if (!everyForm && !complex) continue;
      for (int order : orders)
        for (bool inverse : {false, true}) {
          // The name joins the export and the order, not the length: FFTFwd_CToC_32fc/10 is a
          // transform of 1024 points.
          const std::string name =
              std::string(inverse ? form.inv : form.fwd) + "/" + std::to_string(order);
          rows.emplace_back(name, "FFTW measured", floor, rowOf(form.form, order, inverse));
        }
    }
  }
  std::vector<Row> rows;
};

// Transforms of 8 to 64 points: six forms, four orders and two directions make 48 rows.
const RowsOf kSmallOrders({3, 4, 5, 6}, 0.95);
// The real and split forms at even orders, the complex ones at every order.
const RowsOf kEvenOrders({8, 10, 12, 14, 16, 18, 20}, 0.95);
// With everyForm false this adds 28 rows, for two forms, seven orders and two directions. A
// transform of order 19 has 524288 points, 4 MB of 32fc data.
const RowsOf kOddOrders({7, 9, 11, 13, 15, 17, 19}, 0.95, false);

// The one in-place row: forward, 4096 points, with a floor of its own.
const Row kRows[] = {
    {"FFTFwd_CToC_32fc_I/12", "FFTW measured", 0.64,
     [](Race& r) { interleaved<Mox32f>(r, 12, false, true); }},
};

}  // namespace
}  // namespace mox::bench
