/*
 * Puts the four complex FFT record types, interleaved and split in two precisions, through one
 * harness and compares them with a long double DFT. A ComplexForm adapts one type's functions to
 * common signatures; GuardedRecord asks for the sizes, initializes a record in memory of those
 * sizes and releases it at the end. The function transformed lays a signal out for the form, runs
 * one transform and gathers the result, and expectTransforms repeats this over orders, scaling
 * flags, directions and placements. The record must outlive the transforms that use it.
 */
#include <cmath>
#include <functional>
#include <optional>

#include "mox/fft.h"
#include "support/allocations.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

// One complex record type, its functions taken through void pointers so that one harness serves
// the four. Interleaved data is one array (b unused); split data the arrays of re and im.
template <class P>
struct ComplexForm {
  const char* name;
  // Decides how transformed lays out its data: two arrays of n parts when true, one array of 2n
  // alternating parts when false.
  bool split;
  int maxOrder;
  // Takes order and flag, then writes the sizes of the record, the initialization memory and the
  // work buffer, in that order.
  std::function<MoxStatus(int, int, int*, int*, int*)> getSize;
  // Takes the place for the state pointer, order and flag, then the record memory and the
  // initialization memory, which is null when its reported size is 0.
  std::function<MoxStatus(void**, int, int, Mox8u*, Mox8u*)> init;
  std::function<MoxStatus(void**, int, int)> initAlloc;
  std::function<MoxStatus(void*)> release;
  std::function<MoxStatus(const void*, int*)> getBufSize;
  // The leading flag selects the inverse. Then come the two sources, the two destinations, the
  // state and the work buffer, which may be null.
  std::function<MoxStatus(bool, const P*, const P*, P*, P*, const void*, Mox8u*)> transform;
  std::function<MoxStatus(bool, P*, P*, const void*, Mox8u*)> transformInPlace;
};

// Turns the harness's untyped state back into the library's type. The const_cast is needed because
// static_cast cannot remove const.
template <class State>
State* as(const void* state) {
  return static_cast<State*>(const_cast<void*>(state));
}

ComplexForm<Mox32f> form32fc() {
  using S = MoxsFFTState_C_32fc;
  return {
      "C_32fc",
      false,
      28,
      [](int o, int f, int* a, int* b, int* c) {
        return moxsFFTGetSize_C_32fc(o, f, moxHintNone, a, b, c);
      },
      [](void** s, int o, int f, Mox8u* m, Mox8u* i) {
        // The library stores its typed state pointer straight into the harness's void pointer,
        // hence the cast of the pointer's address.
        return moxsFFTInit_C_32fc(reinterpret_cast<S**>(s), o, f, moxHintNone, m, i);
      },
      [](void** s, int o, int f) {
        return moxsFFTInitAlloc_C_32fc(reinterpret_cast<S**>(s), o, f, moxHintNone);
      },
      [](void* s) { return moxsFFTFree_C_32fc(as<S>(s)); },
      [](const void* s, int* size) { return moxsFFTGetBufSize_C_32fc(as<S>(s), size); },
      [](bool inv, const Mox32f* a, const Mox32f*, Mox32f* c, Mox32f*, const void* s, Mox8u* b) {
        auto f = inv ? moxsFFTInv_CToC_32fc : moxsFFTFwd_CToC_32fc;
        // Parts 2i and 2i + 1 of the flat array are read as the real and imaginary part of complex
        // value i. The unnamed second source and destination are ignored.
        return f(reinterpret_cast<const Mox32fc*>(a), reinterpret_cast<Mox32fc*>(c), as<S>(s), b);
      },
      [](bool inv, Mox32f* a, Mox32f*, const void* s, Mox8u* b) {
        auto f = inv ? moxsFFTInv_CToC_32fc_I : moxsFFTFwd_CToC_32fc_I;
        return f(reinterpret_cast<Mox32fc*>(a), as<S>(s), b);
      }};
}

ComplexForm<Mox32f> form32f() {
  using S = MoxsFFTState_C_32f;
  // The split functions take plain arrays of parts, so all four pointers pass through without a
  // cast.
  return {"C_32f",
          true,
          28,
          [](int o, int f, int* a, int* b, int* c) {
            return moxsFFTGetSize_C_32f(o, f, moxHintNone, a, b, c);
          },
          [](void** s, int o, int f, Mox8u* m, Mox8u* i) {
            return moxsFFTInit_C_32f(reinterpret_cast<S**>(s), o, f, moxHintNone, m, i);
          },
          [](void** s, int o, int f) {
            return moxsFFTInitAlloc_C_32f(reinterpret_cast<S**>(s), o, f, moxHintNone);
          },
          [](void* s) { return moxsFFTFree_C_32f(as<S>(s)); },
          [](const void* s, int* size) { return moxsFFTGetBufSize_C_32f(as<S>(s), size); },
          [](bool inv, const Mox32f* a, const Mox32f* b, Mox32f* c, Mox32f* d, const void* s,
             Mox8u* w) {
            return (inv ? moxsFFTInv_CToC_32f : moxsFFTFwd_CToC_32f)(a, b, c, d, as<S>(s), w);
          },
          [](bool inv, Mox32f* a, Mox32f* b, const void* s, Mox8u* w) {
            return (inv ? moxsFFTInv_CToC_32f_I : moxsFFTFwd_CToC_32f_I)(a, b, as<S>(s), w);
          }};
}

ComplexForm<Mox64f> form64fc() {
  using S = MoxsFFTState_C_64fc;
  return {
      "C_64fc",
      false,
      27,
      [](int o, int f, int* a, int* b, int* c) {
        return moxsFFTGetSize_C_64fc(o, f, moxHintNone, a, b, c);
      },
      [](void** s, int o, int f, Mox8u* m, Mox8u* i) {
        return moxsFFTInit_C_64fc(reinterpret_cast<S**>(s), o, f, moxHintNone, m, i);
      },
      [](void** s, int o, int f) {
        return moxsFFTInitAlloc_C_64fc(reinterpret_cast<S**>(s), o, f, moxHintNone);
      },
      [](void* s) { return moxsFFTFree_C_64fc(as<S>(s)); },
      [](const void* s, int* size) { return moxsFFTGetBufSize_C_64fc(as<S>(s), size); },
      [](bool inv, const Mox64f* a, const Mox64f*, Mox64f* c, Mox64f*, const void* s, Mox8u* b) {
        auto f = inv ? moxsFFTInv_CToC_64fc : moxsFFTFwd_CToC_64fc;
        return f(reinterpret_cast<const Mox64fc*>(a), reinterpret_cast<Mox64fc*>(c), as<S>(s), b);
      },
      [](bool inv, Mox64f* a, Mox64f*, const void* s, Mox8u* b) {
        // The forward and inverse functions share a signature, so the conditional yields one
        // function pointer and the call is written once.
        auto f = inv ? moxsFFTInv_CToC_64fc_I : moxsFFTFwd_CToC_64fc_I;
        return f(reinterpret_cast<Mox64fc*>(a), as<S>(s), b);
      }};
}

ComplexForm<Mox64f> form64f() {
  using S = MoxsFFTState_C_64f;
  return {"C_64f",
          true,
          27,
          [](int o, int f, int* a, int* b, int* c) {
            return moxsFFTGetSize_C_64f(o, f, moxHintNone, a, b, c);
          },
          [](void** s, int o, int f, Mox8u* m, Mox8u* i) {
            return moxsFFTInit_C_64f(reinterpret_cast<S**>(s), o, f, moxHintNone, m, i);
          },
          [](void** s, int o, int f) {
            return moxsFFTInitAlloc_C_64f(reinterpret_cast<S**>(s), o, f, moxHintNone);
          },
          [](void* s) { return moxsFFTFree_C_64f(as<S>(s)); },
          [](const void* s, int* size) { return moxsFFTGetBufSize_C_64f(as<S>(s), size); },
          [](bool inv, const Mox64f* a, const Mox64f* b, Mox64f* c, Mox64f* d, const void* s,
             Mox8u* w) {
            return (inv ? moxsFFTInv_CToC_64f : moxsFFTFwd_CToC_64f)(a, b, c, d, as<S>(s), w);
          },
          [](bool inv, Mox64f* a, Mox64f* b, const void* s, Mox8u* w) {
            return (inv ? moxsFFTInv_CToC_64f_I : moxsFFTFwd_CToC_64f_I)(a, b, as<S>(s), w);
          }};
}

// A record built by Init in guarded memory of exactly the reported sizes.
template <class P>
class GuardedRecord {
 public:
  // The calls must come in this order: the sizes first, then the memory, then Init, and only then
  // GetBufSize, which needs a finished record.
  GuardedRecord(const ComplexForm<P>& form, int order, int flag) : form_(form) {
    EXPECT_EQ(form.getSize(order, flag, &specSize_, &initSize_, &bufSize_), moxStatusOk);
    spec_.emplace(specSize_);
    // The initialization size may be 0. One byte is then allocated all the same, but Init is given
    // null instead of it.
    init_.emplace(std::max(initSize_, 1));
    EXPECT_EQ(form.init(&state_, order, flag, spec_->data(), initSize_ ? init_->data() : nullptr),
              moxStatusOk);
    // Starts at a value that is no valid size, so a call that left it unwritten would fail the
    // comparison with the size from GetSize.
    int reported = -1;
    EXPECT_EQ(form.getBufSize(state_, &reported), moxStatusOk);
    EXPECT_EQ(reported, bufSize_);
  }
  // Free must also succeed on a record in the caller's memory. This body runs before the members
  // are destroyed, so the guarded memory still exists during the call.
  ~GuardedRecord() { EXPECT_EQ(form_.release(state_), moxStatusOk); }

  const void* state() const { return state_; }
  int bufSize() const { return bufSize_; }

 private:
  // A reference, so the form must outlive the record; the destructor still calls through it.
  const ComplexForm<P>& form_;
  int specSize_ = 0, initSize_ = 0, bufSize_ = 0;
  // Optional because their sizes are known only after getSize has run in the constructor body.
  std::optional<Guarded<Mox8u>> spec_, init_;
  void* state_ = nullptr;
};

// Transforms x, in place or not, with a guarded work buffer of the reported size or none.
template <class P>
std::vector<ComplexOf<P>> transformed(const ComplexForm<P>& form, const GuardedRecord<P>& record,
                                      const std::vector<ComplexOf<P>>& x, bool inverse,
                                      bool inPlace, bool callersBuffer = true) {
  const size_t n = x.size();
  // For 8 points the split form gets 8 values in a and 8 in b, the interleaved form 16 in a and
  // none in b. The destinations c and d have the same sizes as their sources.
  Guarded<P> a(2 * n / (form.split ? 2 : 1)), b(form.split ? n : 0), c(a.size()), d(b.size());
  for (size_t i = 0; i < n; ++i) {
    if (form.split)
      a[i] = x[i].re, b[i] = x[i].im;
    else
      a[2 * i] = x[i].re, a[2 * i + 1] = x[i].im;
  }
  std::optional<Guarded<Mox8u>> buffer;
  // Without this buffer the transform gets null, either because the record needs none or because
  // the caller asked to leave it out.
  if (callersBuffer && record.bufSize())
    buffer.emplace(record.bufSize(), Placement{Placement::AtEnd, 8});
  Mox8u* work = buffer ? buffer->data() : nullptr;
  const MoxStatus status = inPlace ? form.transformInPlace(inverse, a, b, record.state(), work)
                                   : form.transform(inverse, a, b, c, d, record.state(), work);
  EXPECT_EQ(status, moxStatusOk);
  // In place the result lies over the source; otherwise c and d hold it.
  const P* re = inPlace ? a.data() : c.data();
  const P* im = inPlace ? b.data() : d.data();
  std::vector<ComplexOf<P>> result(n);
  for (size_t i = 0; i < n; ++i)
    result[i] = form.split ? ComplexOf<P>{re[i], im[i]} : ComplexOf<P>{re[2 * i], re[2 * i + 1]};
  return result;
}

template <class P>
void expectTransforms(const ComplexForm<P>& form, std::initializer_list<int> orders) {
  SCOPED_TRACE(form.name);
  for (const int order : orders) {
    const size_t n = size_t{1} << order;
    // The order is also the seed, so a failing case can be repeated with the same signal.
    const auto x = randomSignal<ComplexOf<P>>(n, order);
    for (const int flag : {moxFFTScaleNone, moxFFTScaleFwd, moxFFTScaleInv, moxFFTScaleSqrt}) {
      SCOPED_TRACE(testing::Message() << "order " << order << ", flag " << flag);
      // One record serves both directions and all four runs below, so a transform that altered it
      // could spoil a later comparison.
      const GuardedRecord<P> record(form, order, flag);
      // Each one-way flag scales only its own direction, and the square root scales both. For
      // order 4, moxFFTScaleFwd gives 1/16 forward and 1 inverse, moxFFTScaleSqrt 1/4 each way.
      const long double forwardFactor = flag == moxFFTScaleFwd    ? 1.0L / n
                                        : flag == moxFFTScaleSqrt ? 1 / std::sqrt((long double)n)
                                                                  : 1;
      const long double inverseFactor = flag == moxFFTScaleInv    ? 1.0L / n
                                        : flag == moxFFTScaleSqrt ? 1 / std::sqrt((long double)n)
                                                                  : 1;
      const auto forward = transformed(form, record, x, false, false);
      EXPECT_TRUE(nearPeak(forward, exactFft(x, -1, forwardFactor), kTransformTolerance<P>));
      // The in-place result is compared with the one already checked against the reference, a
      // stricter test than a second tolerance check.
      EXPECT_TRUE(sameValues(transformed(form, record, x, false, true), forward));
      // The last argument withholds the work buffer, even when the record reports a size for one.
      // The in-place run below supplies it, so the two results also have to agree with and without
      // the caller's buffer.
      const auto inverse = transformed(form, record, x, true, false, false);
      EXPECT_TRUE(nearPeak(inverse, exactFft(x, 1, inverseFactor), kTransformTolerance<P>));
      EXPECT_TRUE(sameValues(transformed(form, record, x, true, true), inverse));
    }
  }
}

TEST(ComplexFFT, EveryFormGivesTheDftAtTheSmallAndRadixOrders) {
  // Lengths from 1 to 4096. The braces make this an initializer_list of int, the type that
  // expectTransforms takes.
  const auto orders = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  expectTransforms(form32fc(), orders);
  expectTransforms(form32f(), orders);
  expectTransforms(form64fc(), orders);
  expectTransforms(form64f(), orders);
}

TEST(ComplexFFT, LargeOrdersOnBothSidesOfTheBlockedDriver) {
  // GTEST_SKIP returns from the test, so none of the transforms below run; the largest has 2^20
  // points.
  if (kEmulated) GTEST_SKIP() << "too slow under emulation";
  expectTransforms(form32fc(), {17, 18, 19});
  expectTransforms(form32f(), {19, 20});
  expectTransforms(form64fc(), {17, 18});
  expectTransforms(form64f(), {18});
}

}  // namespace
}  // namespace mox::test
