#include "race.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace mox::bench {
namespace {

// Each row is measured in kPasses separate passes, in an order shuffled across the whole run, of
// kRounds rounds each. A slow spell of the host can last longer than a pass and slow the two sides
// by different factors; it then sets a row's figure only if it comes back in every pass.
constexpr int kPasses = 3;
constexpr int kRounds = 20;
constexpr double kBatchSeconds = 500e-6;

// Repeats a batch and remembers its fastest run.
class Runner {
 public:
  explicit Runner(std::function<void(int64_t)> batch) : batch_(std::move(batch)) {
    time();  // warms the caches
    while (time() < kBatchSeconds) calls_ *= 2;
  }

  void round() { best_ = std::min(best_, time() / static_cast<double>(calls_)); }
  double bestNanoseconds() const { return best_ * 1e9; }

 private:
  double time() const {
    const auto start = std::chrono::steady_clock::now();
    batch_(calls_);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  std::function<void(int64_t)> batch_;
  int64_t calls_ = 1;
  double best_ = 1e9;
};

// The processor that runs the benchmark, as /proc/cpuinfo names it, with its family, model and
// vector extensions, which set the figures as much as its name does: "Intel(R) Xeon(R) ... (Intel
// family 6 model 106; AVX, AVX2, AVX-512)".
std::string processor() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::map<std::string, std::string> fields;
  for (std::string line; std::getline(cpuinfo, line) && !line.empty();) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const size_t end = line.find_last_not_of(" \t", colon - 1);
    const std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
    fields.try_emplace(line.substr(0, end + 1), value);
  }
  if (fields.empty()) return "unknown processor";
  const std::string flags = " " + fields["flags"] + " ";
  std::string extensions;
  for (const auto& [flag, name] :
       {std::pair{"avx", "AVX"}, {"avx2", "AVX2"}, {"avx512f", "AVX-512"}})
    if (flags.find(std::string(" ") + flag + " ") != std::string::npos)
      extensions += (extensions.empty() ? "" : ", ") + std::string(name);
  std::string vendor = fields["vendor_id"];
  if (vendor == "GenuineIntel") vendor = "Intel";
  if (vendor == "AuthenticAMD") vendor = "AMD";
  return fields["model name"] + " (" + vendor + " family " + fields["cpu family"] + " model " +
         fields["model"] + (extensions.empty() ? "" : "; " + extensions) + ")";
}

// Prints the processor and a Markdown table, in the order of registration, once every pass has
// run: each side's best over the passes.
class RatioReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      auto [at, fresh] = rows_.try_emplace(run.family_index);
      Best& row = at->second;
      const double mox = run.counters.at("mox"), peer = run.counters.at("peer");
      if (fresh) {
        row = {run.run_name.function_name, run.report_label, mox, peer, run.counters.at("floor")};
      } else {
        row.mox = std::min(row.mox, mox);
        row.peer = std::min(row.peer, peer);
      }
    }
  }

  void Finalize() override {
    std::printf("Processor: %s\n\n", processor().c_str());
    std::printf("| %-38s | %-22s | %10s | %10s | peer / Mox | floor |\n", "row", "peer", "Mox ns",
                "peer ns");
    std::printf("| --- | --- | ---: | ---: | ---: | --- |\n");
    for (const auto& [index, row] : rows_) {
      const double ratio = row.peer / row.mox;
      std::printf("| %-38s | %-22s | %10.1f | %10.1f | %10.2f | ", row.name.c_str(),
                  row.label.c_str(), row.mox, row.peer, ratio);
      if (row.floor > 0)
        std::printf("%5.2f%s |\n", row.floor, ratio < row.floor ? " missed" : "");
      else
        std::printf("      |\n");
    }
    std::fflush(stdout);
  }

 private:
  struct Best {
    std::string name, label;
    double mox, peer, floor;
  };
  std::map<int64_t, Best> rows_;
};

}  // namespace

void Race::run(const Batch& mox, const Batch& peer) {
  Runner moxRunner(mox), peerRunner(peer);
  while (state_.KeepRunning()) {
    moxRunner.round();
    peerRunner.round();
  }
  state_.counters["mox"] = moxRunner.bestNanoseconds();
  state_.counters["peer"] = peerRunner.bestNanoseconds();
}

Row::Row(const std::string& name, const std::string& peer, double floor,
         const std::function<void(Race&)>& setUp) {
  const auto body = [=](benchmark::State& state) {
    Race race(state);
    setUp(race);
    state.counters["floor"] = floor;
    state.SetLabel(peer);
  };
  benchmark::RegisterBenchmark(name.c_str(), body)->Iterations(kRounds);
}

}  // namespace mox::bench

int main(int argc, char** argv) {
  // The passes, shuffled, unless the command line sets a count of its own.
  const std::string repetitions = "--benchmark_repetitions=";
  std::string passes = repetitions + std::to_string(mox::bench::kPasses),
              shuffled = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  const bool ownPasses = std::any_of(args.begin(), args.end(), [&](const char* arg) {
    return std::strncmp(arg, repetitions.c_str(), repetitions.size()) == 0;
  });
  if (!ownPasses) args.insert(args.begin() + 1, {passes.data(), shuffled.data()});
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  mox::bench::RatioReporter reporter;
  return benchmark::RunSpecifiedBenchmarks(&reporter) > 0 ? 0 : 1;
}
