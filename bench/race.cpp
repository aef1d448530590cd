#include "race.h"

#include <chrono>
#include <cstdio>

namespace mox::bench {
namespace {

constexpr int kRounds = 60;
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

// Prints a Markdown table.
class RatioReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override {
    std::printf("| %-38s | %-22s | %10s | %10s | peer / Mox | floor |\n", "row", "peer", "Mox ns",
                "peer ns");
    std::printf("| --- | --- | ---: | ---: | ---: | --- |\n");
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const double mox = run.counters.at("mox"), peer = run.counters.at("peer");
      const double floor = run.counters.at("floor"), ratio = peer / mox;
      std::printf("| %-38s | %-22s | %10.1f | %10.1f | %10.2f | ",
                  run.run_name.function_name.c_str(), run.report_label.c_str(), mox, peer, ratio);
      if (floor > 0)
        std::printf("%5.1f%s |\n", floor, ratio < floor ? " missed" : "");
      else
        std::printf("      |\n");
      std::fflush(stdout);
    }
  }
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
  benchmark::Initialize(&argc, argv);
  mox::bench::RatioReporter reporter;
  return benchmark::RunSpecifiedBenchmarks(&reporter) > 0 ? 0 : 1;
}
