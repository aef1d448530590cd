#include "support/compare.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace mox::test {
namespace {

template <class Match>
testing::AssertionResult compare(const Parts& actual, const Parts& expected, Match match) {
  if (actual.values.size() != expected.values.size()) {
    return testing::AssertionFailure()
           << actual.values.size() << " parts, expected " << expected.values.size();
  }
  for (size_t i = 0; i < actual.values.size(); ++i) {
    const long double got = actual.values[i], wanted = expected.values[i];
    if (std::isnan(wanted) ? std::isnan(got) : match(got, wanted)) continue;
    std::ostringstream message;
    message << "element " << i / actual.perElement
            << (actual.perElement == 1 ? ""
                : i % 2                ? ".im"
                                       : ".re")
            << " of " << actual.values.size() / actual.perElement << " is " << std::setprecision(20)
            << got << ", expected " << wanted;
    return testing::AssertionFailure() << message.str();
  }
  return testing::AssertionSuccess();
}

}  // namespace

testing::AssertionResult sameValues(const Parts& actual, const Parts& expected) {
  return compare(actual, expected, [](long double got, long double wanted) {
    return got == wanted && std::signbit(got) == std::signbit(wanted);
  });
}

testing::AssertionResult nearValues(const Parts& actual, const Parts& expected, double absolute,
                                    double relative) {
  return compare(actual, expected, [=](long double got, long double wanted) {
    if (std::isinf(wanted)) return got == wanted;
    return std::abs(got - wanted) <= absolute + relative * std::abs(wanted);
  });
}

testing::AssertionResult nearPeak(const Parts& actual, const Parts& expected,
                                  double fractionOfPeak) {
  long double peak = 0;
  for (const long double value : expected.values) {
    if (std::isfinite(value)) peak = std::max(peak, std::abs(value));
  }
  return nearValues(actual, expected, static_cast<double>(peak * fractionOfPeak));
}

}  // namespace mox::test
