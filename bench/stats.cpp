/*
 * Races the library's statistics, dot products and sorts against VOLK kernels, plain loops or
 * std::sort. A row's function draws its random input once and hands the race two closures over
 * that input, the library's first and the peer's second. The sorts work in place, so both of their
 * closures begin by restoring the unsorted values, and the cost of that copy falls on both sides
 * alike.
 */
#include "volk_kernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "mox/sort.h"
#include "mox/stats.h"
#include "race.h"

namespace mox::bench {
namespace {

constexpr int kLength = 2048;
constexpr int kSortLength = 65536;

void dotProduct(Race& race) {
  const auto a = randomArray<Mox32f>(kLength, 1), b = randomArray<Mox32f>(kLength, 2);
  Mox32f dp = 0;
  race([&] { moxsDotProd_32f(a, b, kLength, &dp); },
       [&] { volk_32f_x2_dot_prod_32f_a_avx(&dp, a, b, kLength); });
}

void maxIndex(Race& race) {
  const auto a = randomArray<Mox32f>(kLength, 3);
  Mox32f max = 0;
  int index = 0;
  // The peer reports only the index, as an unsigned value, while the library call writes the
  // maximum as well.
  uint32_t peerIndex = 0;
  race([&] { moxsMaxIndx_32f(a, kLength, &max, &index); },
       [&] { volk_32f_index_max_32u_a_avx(&peerIndex, a, kLength); });
}

// One pass of single-precision sums of the elements and of their squares.
[[gnu::noipa]] Mox32f plainDeviation(const Mox32f* src, int len) {
  Mox32f sum = 0, squares = 0;
  for (int i = 0; i < len; ++i) {
    sum += src[i];
    squares += src[i] * src[i];
  }
  // The sample variance, from the two sums alone. For 1, 2, 3 they are 6 and 14, so (3 * 14 - 36)
  // / (3 * 2) = 1. The length is converted before the product because len * (len - 1) would
  // overflow an int from 46342 on. At least two elements are needed, since a length of 1 makes the
  // divisor 0.
  return std::sqrt((len * squares - sum * sum) / (static_cast<Mox32f>(len) * (len - 1)));
}

template <int Length>
void deviation(Race& race) {
  const auto a = randomArray<Mox32f>(Length, 5);
  Mox32f result = 0;
  race([&] { moxsStdDev_32f(a, Length, &result, moxHintFast); },
       [&] { result = plainDeviation(a, Length); });
}

// The rows below are bound by the grouping of their sums: see docs/performance.md.
template <int Length>
void meanAndDeviation(Race& race) {
  const auto a = randomArray<Mox32f>(Length, 5);
  Mox32f mean = 0, deviation = 0;
  race([&] { moxsMeanStdDev_32f(a, Length, &mean, &deviation, moxHintNone); },
       [&] { volk_32f_stddev_and_mean_32f_x2_a(&deviation, &mean, a, Length); });
}

template <int Length>
void accurateSum(Race& race) {
  const auto a = randomArray<Mox32f>(Length, 5);
  Mox32f sum = 0;
  race([&] { moxsSum_32f(a, Length, &sum, moxHintAccurate); },
       [&] { volk_32f_accumulator_s32f_a(&sum, a, Length); });
}

template <int Length>
void complexDotProduct(Race& race) {
  const auto a = randomArray<Mox32fc>(Length, 1), b = randomArray<Mox32fc>(Length, 2);
  Mox32fc dp{};
  race([&] { moxsDotProd_32fc(a, b, Length, &dp); },
       [&] {
         // The casts rely on Mox32fc holding its real and imaginary floats side by side, as VOLK's
         // complex type does.
         volk_32fc_x2_dot_prod_32fc_a_avx(reinterpret_cast<lv_32fc_t*>(&dp), a.as<lv_32fc_t>(),
                                          b.as<lv_32fc_t>(), Length);
       });
}

template <int Length>
void mixedDotProduct(Race& race) {
  const auto a = randomArray<Mox32f>(Length, 1);
  const auto b = randomArray<Mox32fc>(Length, 2);
  Mox32fc dp{};
  race([&] { moxsDotProd_32f32fc(a, b, Length, &dp); },
       [&] {
         // The peer takes the complex vector first and the real one second, so a and b change
         // places.
         volk_32fc_32f_dot_prod_32fc_a_avx(reinterpret_cast<lv_32fc_t*>(&dp), b.as<lv_32fc_t>(), a,
                                           Length);
       });
}

// Each call sorts a fresh copy of the same random values.
template <class T>
void sortRow(Race& race, MoxStatus(MOX_CALL* sort)(T*, int)) {
  // T comes from the type of the sort function, so the peer sorts the same element type.
  const auto input = randomArray<T>(kSortLength, 4);
  const Array<T> x(kSortLength);
  // Without the refill, each run after the first would sort values that are already in order.
  const auto refill = [&] { std::memcpy(x, input, kSortLength * sizeof(T)); };
  race([&] { refill(), sort(x, kSortLength); },
       [&] { refill(), std::sort(x.data(), x.data() + kSortLength); });
}

void radixSortRow(Race& race) {
  const auto input = randomArray<Mox32f>(kSortLength, 4);
  // The radix sort takes a second array as long as the input; std::sort leaves it alone.
  const Array<Mox32f> x(kSortLength), tmp(kSortLength);
  const auto refill = [&] { std::memcpy(x, input, kSortLength * sizeof(Mox32f)); };
  race([&] { refill(), moxsSortRadixAscend_32f_I(x, tmp, kSortLength); },
       [&] { refill(), std::sort(x.data(), x.data() + kSortLength); });
}

const Row kRows[] = {
    {"DotProd_32f/2048", "VOLK a_avx", 0.9, dotProduct},
    {"MaxIndx_32f/2048", "VOLK a_avx", 1.0, maxIndex},
    {"StdDev_32f fast/2048", "plain loop", 1.0, deviation<kLength>},
    {"StdDev_32f fast/64", "plain loop", 1.0, deviation<64>},
    {"MeanStdDev_32f/2048", "VOLK best aligned", 0, meanAndDeviation<kLength>},
    {"MeanStdDev_32f/64", "VOLK best aligned", 0, meanAndDeviation<64>},
    {"Sum_32f accurate/2048", "VOLK best aligned", 0, accurateSum<kLength>},
    {"Sum_32f accurate/64", "VOLK best aligned", 0, accurateSum<64>},
    {"DotProd_32fc/1024", "VOLK a_avx", 0, complexDotProduct<1024>},
    {"DotProd_32fc/32", "VOLK a_avx", 0, complexDotProduct<32>},
    {"DotProd_32f32fc/1024", "VOLK a_avx", 0, mixedDotProduct<1024>},
    {"DotProd_32f32fc/32", "VOLK a_avx", 0, mixedDotProduct<32>},
    {"SortAscend_32f_I/65536", "std::sort", 2.0,
     [](Race& race) { sortRow(race, moxsSortAscend_32f_I); }},
    {"SortAscend_64f_I/65536", "std::sort", 2.0,
     [](Race& race) { sortRow(race, moxsSortAscend_64f_I); }},
    {"SortAscend_16s_I/65536", "std::sort", 2.0,
     [](Race& race) { sortRow(race, moxsSortAscend_16s_I); }},
    {"SortRadixAscend_32f_I/65536", "std::sort", 5, radixSortRow},
};

}  // namespace
}  // namespace mox::bench
