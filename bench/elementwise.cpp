// Times every export of the sweep's table once, at 2048 elements, and prints the times grouped by
// operation so that a slow sibling stands out: mox_bench_elementwise [substring of the names]
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "sweep/table.h"

namespace mox::bench {
namespace {

using test::sweep::Kind;
using test::sweep::Row;

constexpr int kLength = 2048;
// A result may be a pair, a complex value or an index; this is room for any of them.
constexpr size_t kResultBytes = 64;
// Arrays of 24-bit samples hold three bytes per unit of length.
constexpr size_t kMostBytesPerUnit = 3;
constexpr int kRounds = 7;
constexpr double kBatchSeconds = 200e-6;

// The arrays and results of one row, filled as the sweep fills them.
class Arguments {
 public:
  explicit Arguments(const Row& row) {
    for (const test::sweep::Parameter& parameter : row.parameters) {
      if (parameter.kind != Kind::Array && parameter.kind != Kind::Result) continue;
      const size_t count = parameter.kind == Kind::Array ? kLength * kMostBytesPerUnit : 1;
      buffers_.emplace_back(std::max(count * parameter.elementSize, kResultBytes));
      parameter.fill(buffers_.back().data(), count);
    }
    for (auto& bytes : buffers_) pointers_.push_back(bytes.data());
  }

  void* const* pointers() const { return pointers_.data(); }

  // Whether a second call changes the buffers again, as in-place forms do. Their values then drift
  // from call to call, and may reach values that some functions take a shorter path for.
  bool drifts(const Row& row) {
    row.call(pointers(), kLength, 0);
    const auto once = buffers_;
    row.call(pointers(), kLength, 0);
    return buffers_ != once;
  }

 private:
  std::vector<std::vector<unsigned char>> buffers_;
  std::vector<void*> pointers_;
};

// The best time of a call, in nanoseconds, over rounds of batches of about kBatchSeconds.
template <class Call>
double bestNanoseconds(const Call& call) {
  const auto time = [&](long calls) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < calls; ++i) call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  long calls = 1;
  time(calls);  // warms the caches
  while (time(calls) < kBatchSeconds) calls *= 2;
  double best = 1e9;
  for (int round = 0; round < kRounds; ++round) best = std::min(best, time(calls) / calls);
  return best * 1e9;
}

struct Timing {
  std::string name;
  double nanoseconds;
  // Of the widest array, so that a 64-bit form may be compared with an 8-bit one.
  size_t widestElement;
  const char* note;
};

// What a name does, without its types and forms: moxsAddC_16s_ISfs is AddC, moxsThreshold_LT_32f
// is Threshold_LT.
std::string stemOf(const std::string& name) {
  std::string stem = name.substr(name.starts_with("moxs") ? 4 : 0);
  for (size_t end = stem.find('_'); end != stem.npos; end = stem.find('_', end + 1))
    if (end + 1 < stem.size() && std::isdigit(static_cast<unsigned char>(stem[end + 1])))
      return stem.substr(0, end);
  return stem;
}

Timing timeRow(const Row& row) {
  Arguments arguments(row);
  const bool drifts = arguments.drifts(row);
  const MoxStatus status = row.call(arguments.pointers(), kLength, 0);
  const double ns = bestNanoseconds([&] { row.call(arguments.pointers(), kLength, 0); });
  size_t widest = 1;
  for (const auto& parameter : row.parameters)
    if (parameter.kind == Kind::Array) widest = std::max(widest, parameter.elementSize);
  return {row.name, ns, widest, status < 0 ? "error" : drifts ? "drifts" : ""};
}

}  // namespace
}  // namespace mox::bench

int main(int argc, char** argv) {
  using namespace mox::bench;
  const char* filter = argc > 1 ? argv[1] : "";
  // Stems in the order of their first row, and their rows in table order.
  std::vector<std::string> stems;
  std::map<std::string, std::vector<Timing>> groups;
  for (const auto& row : mox::test::sweep::rows()) {
    if (row.name.find(filter) == std::string::npos) continue;
    const std::string stem = stemOf(row.name);
    if (!groups.contains(stem)) stems.push_back(stem);
    groups[stem].push_back(timeRow(row));
  }

  // Each time is also given per byte of the widest array, as a multiple of the median of its
  // group: a sibling that is several times slower than the others stands out.
  std::printf("| %-32s | %10s | %8s | %10s | note |\n", "export", "ns/call", "ns/elem", "x median");
  std::printf("| --- | ---: | ---: | ---: | --- |\n");
  const auto perByte = [](const Timing& timing) {
    return timing.nanoseconds / static_cast<double>(timing.widestElement);
  };
  for (const std::string& stem : stems) {
    const std::vector<Timing>& group = groups[stem];
    std::vector<double> times(group.size());
    std::transform(group.begin(), group.end(), times.begin(), perByte);
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    const double median = times[times.size() / 2];
    for (const Timing& timing : group)
      std::printf("| %-32s | %10.1f | %8.3f | %10.1f | %6s |\n", timing.name.c_str(),
                  timing.nanoseconds, timing.nanoseconds / kLength,
                  perByte(timing) / std::max(median, 1e-3), timing.note);
  }
  return 0;
}
