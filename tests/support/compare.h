// Comparisons of real or complex arrays that say where and how they differ:
//   EXPECT_TRUE(sameValues(dst, expected));
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <iterator>
#include <vector>

#include "kernels/element.h"

namespace mox::test {

using ExactComplex = std::complex<long double>;

// The parts of an array, in a type that holds every element type exactly.
struct Parts {
  std::vector<long double> values;
  int perElement = 1;

  // From a Guarded, std::vector or array of elements, or of std::complex.
  template <class Range>
  Parts(const Range& range) {
    for (const auto& element : range) add(element);
  }

 private:
  template <class T>
  void add(const T& element) {
    if constexpr (std::is_arithmetic_v<T>) {
      values.push_back(element);
    } else {
      perElement = 2;
      if constexpr (isComplex<T>)
        values.insert(values.end(),
                      {static_cast<long double>(element.re), static_cast<long double>(element.im)});
      else
        values.insert(values.end(), {element.real(), element.imag()});
    }
  }
};

// Equal values, and zeros of equal sign. Any NaN matches any other.
testing::AssertionResult sameValues(const Parts& actual, const Parts& expected);

// |actual - expected| <= absolute + relative * |expected|, part by part. A NaN or an infinity must
// be matched by the same.
testing::AssertionResult nearValues(const Parts& actual, const Parts& expected, double absolute,
                                    double relative = 0);

// For transforms and filters, whose errors follow the largest output and not each one.
testing::AssertionResult nearPeak(const Parts& actual, const Parts& expected,
                                  double fractionOfPeak);

}  // namespace mox::test
