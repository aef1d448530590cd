// The shapes and callers of the checks sweep. Its cases are listed in two units (the single-sample
// filters, the rest), so that neither grows too large to compile.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mox/mox.h"
#include "sweep/guarded_call.h"

namespace mox::test::sweep::checks {

// The array sizes and int arguments of one valid call.
struct Shape {
  std::vector<size_t> counts;
  std::vector<int> ints;
};

// An int argument, by its index in Shape::ints, set to a value that must be refused.
struct BadInt {
  size_t index;
  int value;
  MoxStatus status;
};

struct Case {
  std::string name;
  std::vector<Shape> shapes;
  std::vector<BadInt> bad;
  // Whether the function takes a record, which may then be passed as null too.
  bool hasRecord;
  // Calls with the shape's arrays and ints; `nullIndex` names an array to pass as null, and
  // the number of arrays the record. Reports whether the arrays were left as they were.
  std::function<MoxStatus(const Shape&, size_t nullIndex, bool* unchanged)> call;
};

inline constexpr size_t kNone = SIZE_MAX;

template <class State>
std::function<MoxStatus(const Shape&, size_t, bool*)> caller(auto function, State* state,
                                                             Mox8u* buffer) {
  return [=](const Shape& shape, size_t nullIndex, bool* unchanged) {
    GuardedCall<State> call(state, nullptr, buffer, shape.counts, shape.ints, 0);
    if (nullIndex == shape.counts.size())
      call.setNullState();
    else
      call.setNull(nullIndex);
    const MoxStatus status = call(function);
    *unchanged = call.unchanged();
    return status;
  };
}

Case stateless(const char* name, auto function, std::vector<Shape> shapes,
               std::vector<BadInt> bad) {
  return {name, std::move(shapes), std::move(bad), false,
          caller<NoRecord>(function, nullptr, nullptr)};
}

// With a record of InitAlloc, made with the table and released with it.
template <class State>
Case withRecord(const char* name, auto function, std::shared_ptr<State> state,
                std::vector<Shape> shapes, std::vector<BadInt> bad = {}) {
  return {name, std::move(shapes), std::move(bad), true,
          [state, call = caller<State>(function, state.get(), nullptr)](
              const Shape& shape, size_t nullIndex, bool* unchanged) {
            return call(shape, nullIndex, unchanged);
          }};
}

template <class State>
std::shared_ptr<State> kept(State* state, MoxStatus(MOX_CALL* release)(State*)) {
  EXPECT_NE(state, nullptr);
  return std::shared_ptr<State>(state, [release](State* record) { release(record); });
}

// A call with a work buffer of the size its query reports, made with the table.
Case buffered(const char* name, auto function, int bufferBytes, Shape shape,
              std::vector<BadInt> bad) {
  const auto buffer = std::make_shared<GuardedBytes>(carve(bufferBytes, 8));
  return {name,
          {std::move(shape)},
          std::move(bad),
          false,
          [buffer, call = caller<NoRecord>(function, nullptr, buffer->data())](
              const Shape& s, size_t nullIndex, bool* unchanged) {
            return call(s, nullIndex, unchanged);
          }};
}

int bufferOf(auto query, auto... arguments) {
  int bytes = -1;
  EXPECT_EQ(query(arguments..., &bytes), moxStatusOk);
  return bytes;
}

// Single steps through the caller's doubled delay line of tapsLen taps, at index 1 (the fill).
inline std::vector<Shape> firSteps() {
  std::vector<Shape> shapes;
  for (const size_t t : {2, 3, 4, 5, 7, 8, 9, 16, 17, 33})
    shapes.push_back({{1, t, 2 * t, 1}, {static_cast<int>(t)}});
  return shapes;
}
inline const std::vector<BadInt> kBadTaps = {{0, 0, moxStatusBadTapsLength},
                                             {0, -1, moxStatusBadTapsLength},
                                             {0, INT_MIN, moxStatusBadTapsLength}};

#define FIR_STEP(stem, mode, modeI)                         \
  stateless(#stem #mode, stem##mode, firSteps(), kBadTaps), \
      stateless(#stem #modeI, stem##modeI, firSteps(), kBadTaps)

// Two sources of lengths a and b, as both orders and around the vector widths.
inline std::vector<Shape> twoLengths(size_t (*dst)(size_t a, size_t b), bool dstLength) {
  std::vector<Shape> shapes;
  for (const auto& [a, b] : {std::pair<size_t, size_t>{1, 1},
                             {1, 9},
                             {9, 1},
                             {7, 8},
                             {16, 17},
                             {33, 5},
                             {100, 64},
                             {600, 70}}) {
    Shape shape{{a, b, dst(a, b)}, {static_cast<int>(a), static_cast<int>(b)}};
    if (dstLength) shape.ints.push_back(static_cast<int>(dst(a, b)));
    shapes.push_back(shape);
  }
  return shapes;
}
inline size_t fullLength(size_t a, size_t b) { return a + b - 1; }
inline size_t someLags(size_t a, size_t b) { return (a + b) / 2 + 3; }

inline std::vector<BadInt> badLengths(size_t count) {
  std::vector<BadInt> bad;
  for (size_t i = 0; i < count; ++i)
    for (const int value : {0, -1, INT_MIN}) bad.push_back({i, value, moxStatusBadLength});
  return bad;
}

#define CONV(name) stateless(#name, name, twoLengths(fullLength, false), badLengths(2))
// Cross-correlations over the lags from -2.
#define CROSS(name)                                            \
  stateless(                                                   \
      #name, name,                                             \
      [] {                                                     \
        auto shapes = twoLengths(someLags, true);              \
        for (Shape & shape : shapes) shape.ints.push_back(-2); \
        return shapes;                                         \
      }(),                                                     \
      badLengths(3))
inline std::vector<Shape> autoLengths() {
  std::vector<Shape> shapes;
  for (const auto& [a, d] :
       {std::pair<size_t, size_t>{1, 1}, {9, 1}, {20, 13}, {33, 33}, {1000, 900}})
    shapes.push_back({{a, d}, {static_cast<int>(a), static_cast<int>(d)}});
  return shapes;
}
#define AUTO(name) stateless(#name, name, autoLengths(), badLengths(2))

// Up-sampling by 3 and down-sampling by 3 from phase 1, the fill of the phase.
inline std::vector<Shape> samples(bool up) {
  std::vector<Shape> shapes;
  for (const size_t n : {1, 2, 7, 8, 16, 17, 100}) {
    const size_t out = up ? 3 * n : (n + 1) / 3;
    if (out) shapes.push_back({{n, out, 1, 1}, {static_cast<int>(n), 3}});
  }
  return shapes;
}
inline const std::vector<BadInt> kBadSampling = {{0, 0, moxStatusBadLength},
                                                 {0, -1, moxStatusBadLength},
                                                 {1, 0, moxStatusBadSampleFactor},
                                                 {1, -3, moxStatusBadSampleFactor}};
#define SAMPLE(type)                                                                  \
  stateless("moxsSampleUp_" #type, moxsSampleUp_##type, samples(true), kBadSampling), \
      stateless("moxsSampleDown_" #type, moxsSampleDown_##type, samples(false), kBadSampling)

// The single-sample filter cases, first in the table.
std::vector<Case> filterCases();

}  // namespace mox::test::sweep::checks
