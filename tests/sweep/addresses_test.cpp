// Exports whose steps peel to a boundary of one of their arrays give, wherever the arrays lie, the
// result for arrays at a 64-byte boundary: each array in turn is moved by every multiple of its
// element size up to 60 bytes, the others staying at a boundary, and every array must come out
// byte for byte as at offset 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "mox/convolution.h"
#include "mox/multirate.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// The initial bytes of one argument array and the size of its elements.
struct Array {
  std::vector<unsigned char> bytes;
  size_t element;
};

template <class T>
Array arrayOf(const std::vector<T>& values) {
  Array array{std::vector<unsigned char>(values.size() * sizeof(T)), sizeof(T)};
  if (!values.empty()) std::memcpy(array.bytes.data(), values.data(), array.bytes.size());
  return array;
}

template <class T>
Array zeros(size_t count) {
  return arrayOf(std::vector<T>(count));
}

// Floating-point parts of many magnitudes, so that every change of grouping shows in the bits.
template <class T>
Array mixed(size_t count, uint64_t seed) {
  return arrayOf(cancellingSignal<T>(count, seed));
}

template <class T>
Array ones(size_t count) {
  return arrayOf(std::vector<T>(count, T{1}));
}

// Taps for samples of 1 whose large terms cancel within each phase, so that the small remainder
// of a sum shows its grouping also through a rounding to single precision or to integers: the
// first half of a phase holds values of about 2^big, the second half their negatives in the same
// order, every third tap a small value.
template <class T>
Array cancellingTaps(int count, int up, int big, uint64_t seed) {
  const auto values = uniformSignal<T>(count, 1, 2, seed);
  std::vector<T> taps(count);
  for (int phase = 0; phase < up; ++phase) {
    const int c = (count - phase + up - 1) / up;
    for (int k = 0; k < c; ++k) {
      const int mirror = k < c / 2 ? k : k - c / 2;
      const T large = std::ldexp(values[phase + mirror * up], big);
      taps[phase + k * up] = k % 3 == 2  ? values[phase + k * up] - T{1.5}
                             : k < c / 2 ? large
                                         : -large;
    }
  }
  return arrayOf(taps);
}

struct Row {
  std::string name;
  std::vector<Array> arrays;
  // Calls the export with the arrays, in the order of `arrays`.
  std::function<MoxStatus(void* const*)> call;
};

template <class T>
T* at(void* const* arrays, int i) {
  return static_cast<T*>(arrays[i]);
}

constexpr int kDirect = moxAlgDirect;

std::vector<Row> rows() {
  std::vector<Row> table;
  const auto add = [&](std::string name, std::vector<Array> arrays, auto call) {
    table.push_back({std::move(name), std::move(arrays), call});
  };

  // Direct double-precision convolution, whose grouping follows the place of dst.
  for (const auto& [len1, len2] : {std::pair{40, 13}, {9, 30}, {23, 23}, {100, 7}, {8, 3}}) {
    const std::string shape = std::to_string(len1) + "x" + std::to_string(len2);
    const auto sources = [&] {
      return std::vector{mixed<Mox64f>(len1, 1), mixed<Mox64f>(len2, 2)};
    };
    auto arrays = sources();
    arrays.push_back(zeros<Mox64f>(len1 + len2 - 1));
    add("moxsConv_64f " + shape, arrays, [=](void* const* a) {
      return moxsConv_64f(at<Mox64f>(a, 0), len1, at<Mox64f>(a, 1), len2, at<Mox64f>(a, 2));
    });
    for (const int algType : {int{moxAlgAuto}, kDirect}) {
      int bytes = 0;
      moxsConvolveGetBufferSize(len1, len2, moxData64f, algType, &bytes);
      auto withBuffer = arrays;
      withBuffer.push_back(zeros<Mox8u>(bytes));
      add("moxsConvolve_64f " + shape + " alg " + std::to_string(algType), withBuffer,
          [=](void* const* a) {
            return moxsConvolve_64f(at<Mox64f>(a, 0), len1, at<Mox64f>(a, 1), len2,
                                    at<Mox64f>(a, 2), algType, at<Mox8u>(a, 3));
          });
    }
  }

  // Biased convolution: the bounded and equal-length loops (pSrc1), the general kernel's last
  // outputs (pSrc2). pSrc2 points at x[bias], so x is passed whole and pSrc2 placed inside it.
  struct Biased {
    int len1, len2, dstLen, bias;
  };
  for (const Biased b : {Biased{12, 30, 40, 5},
                         {40, 30, 80, -10},
                         {33, 40, 100, -20},
                         {61, 61, 61, 0},
                         {164, 164, 164, 0},
                         {31, 80, 41, 30},
                         {31, 80, 42, 30},
                         {40, 90, 46, 39},
                         {20, 90, 43, 60}}) {
    const int before = b.bias < 0 ? -b.bias : 0;
    const int64_t xLen = before + std::max<int64_t>(b.len2, b.bias + b.dstLen);
    add("moxsConvBiased_32f " + std::to_string(b.len1) + "," + std::to_string(b.len2) + "," +
            std::to_string(b.dstLen) + "," + std::to_string(b.bias),
        {mixed<Mox32f>(b.len1, 3), mixed<Mox32f>(xLen, 4), zeros<Mox32f>(b.dstLen)},
        [=](void* const* a) {
          const Mox32f* x = at<Mox32f>(a, 1) + before;
          return moxsConvBiased_32f(at<Mox32f>(a, 0), b.len1, x + b.bias, b.len2, at<Mox32f>(a, 2),
                                    b.dstLen, b.bias);
        });
  }

  // Direct cross-correlation, x shorter and longer, with lags below the overlap so that the
  // computed lags start inside dst.
  struct Lags {
    int len1, len2, dstLen, lowLag;
  };
  // {20, 100, 130, -26} and {100, 20, 52, -91} start the full region at even indices of the
  // sources and pDst.
  const Lags kLags[] = {{20, 100, 130, -25}, {100, 20, 130, -105}, {30, 30, 70, -33},
                        {9, 40, 50, -9},     {40, 9, 30, -35},     {20, 100, 130, -26},
                        {100, 20, 52, -91}};
  for (const Lags l : kLags) {
    const std::string shape = std::to_string(l.len1) + "," + std::to_string(l.len2) + "," +
                              std::to_string(l.dstLen) + "," + std::to_string(l.lowLag);
    const auto correlation = [&]<class T>(T, const std::string& type, auto plain, auto normed) {
      const std::vector sources{mixed<T>(l.len1, 5), mixed<T>(l.len2, 6), zeros<T>(l.dstLen)};
      add("moxsCrossCorr_" + type + " " + shape, sources, [=](void* const* a) {
        return plain(at<T>(a, 0), l.len1, at<T>(a, 1), l.len2, at<T>(a, 2), l.dstLen, l.lowLag);
      });
      for (const int algType : {kDirect, kDirect | moxNormB, int{moxAlgAuto} | moxNormA}) {
        add("moxsCrossCorrNorm_" + type + " " + shape + " alg " + std::to_string(algType), sources,
            [=](void* const* a) {
              return normed(at<T>(a, 0), l.len1, at<T>(a, 1), l.len2, at<T>(a, 2), l.dstLen,
                            l.lowLag, algType, nullptr);
            });
      }
    };
    correlation(Mox32f{}, "32f", moxsCrossCorr_32f, moxsCrossCorrNorm_32f);
    correlation(Mox64f{}, "64f", moxsCrossCorr_64f, moxsCrossCorrNorm_64f);
    correlation(Mox32fc{}, "32fc", moxsCrossCorr_32fc, moxsCrossCorrNorm_32fc);
  }

  // The normalised autocorrelation, whose NormB multiplies blocks of 16 lags by reciprocals.
  for (const auto& [srcLen, dstLen] : {std::pair{50, 40}, {70, 70}, {30, 17}}) {
    for (const int algType : {kDirect | moxNormB, kDirect | moxNormA}) {
      int bytes = 0;
      moxsAutoCorrNormGetBufferSize(srcLen, dstLen, moxData32f, algType, &bytes);
      add("moxsAutoCorrNorm_32f " + std::to_string(srcLen) + "," + std::to_string(dstLen) +
              " alg " + std::to_string(algType),
          {mixed<Mox32f>(srcLen, 7), zeros<Mox32f>(dstLen), zeros<Mox8u>(bytes)},
          [=](void* const* a) {
            return moxsAutoCorrNorm_32f(at<Mox32f>(a, 0), srcLen, at<Mox32f>(a, 1), dstLen, algType,
                                        at<Mox8u>(a, 2));
          });
    }
  }

  // Stateless multi-rate filters, whose walk through the line peeled to its 32-byte boundary.
  struct Rates {
    int tapsLen, up, upPhase, down, downPhase, numIters;
  };
  for (const Rates r : {Rates{40, 1, 0, 1, 0, 30}, {70, 3, 1, 2, 1, 20}, {50, 2, 0, 3, 2, 12}}) {
    const int lineLen = (r.tapsLen + r.up - 1) / r.up;
    const int inputs = r.numIters * r.down, outputs = r.numIters * r.up;
    const std::string shape =
        std::to_string(r.tapsLen) + " taps " + std::to_string(r.up) + ":" + std::to_string(r.down);
    const auto filter = [&]<class Tap, class Sample>(Tap, Sample, const std::string& name,
                                                     auto run) {
      // Sums in single precision only for 16-bit samples.
      const int big = std::is_same_v<Sample, Mox16s> ? 20 : 40;
      const std::vector arrays{ones<Sample>(inputs), zeros<Sample>(outputs),
                               cancellingTaps<Tap>(r.tapsLen, r.up, big, 9), ones<Sample>(lineLen)};
      add(name + " " + shape, arrays, [=](void* const* a) {
        return run(at<Sample>(a, 0), at<Sample>(a, 1), r.numIters, at<Tap>(a, 2), r.tapsLen, r.up,
                   r.upPhase, r.down, r.downPhase, at<Sample>(a, 3));
      });
    };
    filter(Mox32f{}, Mox32f{}, "moxsFIRMR_Direct_32f", moxsFIRMR_Direct_32f);
    filter(Mox64f{}, Mox64f{}, "moxsFIRMR_Direct_64f", moxsFIRMR_Direct_64f);
    filter(Mox64f{}, Mox32f{}, "moxsFIRMR64f_Direct_32f", moxsFIRMR64f_Direct_32f);
    // Scaled up, so that the integer outputs keep the last bits of the sums.
    filter(Mox32f{}, Mox16s{}, "moxsFIRMR32f_Direct_16s_Sfs",
           [](auto... arguments) { return moxsFIRMR32f_Direct_16s_Sfs(arguments..., -12); });
    filter(Mox64f{}, Mox32s{}, "moxsFIRMR64f_Direct_32s_Sfs",
           [](auto... arguments) { return moxsFIRMR64f_Direct_32s_Sfs(arguments..., -20); });
  }
  return table;
}

// Every array after one call, with array `moved` placed `offset` bytes past a page boundary and
// the others on one.
std::vector<std::vector<unsigned char>> runPlaced(const Row& row, size_t moved, size_t offset) {
  std::vector<Guarded<unsigned char>> placed;
  std::vector<void*> pointers;
  placed.reserve(row.arrays.size());
  for (size_t i = 0; i < row.arrays.size(); ++i) {
    const Array& array = row.arrays[i];
    placed.emplace_back(array.bytes, Placement{Placement::AtStart, i == moved ? offset : 0});
    pointers.push_back(placed.back().data());
  }
  EXPECT_EQ(row.call(pointers.data()), moxStatusOk);
  std::vector<std::vector<unsigned char>> after;
  for (const auto& array : placed) after.push_back(array.values());
  return after;
}

TEST(Addresses, ResultsAreThoseOfArraysAtABoundary) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.name);
    const auto expected = runPlaced(row, 0, 0);
    for (size_t moved = 0; moved < row.arrays.size(); ++moved) {
      if (row.arrays[moved].bytes.empty()) continue;
      for (size_t offset = row.arrays[moved].element; offset <= 60;
           offset += row.arrays[moved].element) {
        SCOPED_TRACE(testing::Message() << "array " << moved << " at +" << offset);
        EXPECT_TRUE(runPlaced(row, moved, offset) == expected);
      }
    }
  }
}

}  // namespace
}  // namespace mox::test
