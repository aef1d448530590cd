// A row of the benchmark times one Mox call against a peer that does the same work.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "mox/memory.h"
#include "support/signals.h"

namespace mox::bench {

// A 64-byte-aligned array.
template <class T>
class Array {
 public:
  // Holds the values of `signal`, or without one is a zeroed destination.
  explicit Array(const std::vector<T>& signal)
      : data_(reinterpret_cast<T*>(moxsMalloc_8u(std::max<int>(signal.size() * sizeof(T), 1)))) {
    std::copy(signal.begin(), signal.end(), data());
  }
  explicit Array(size_t count) : Array(std::vector<T>(count)) {}

  T* data() const { return data_.get(); }
  operator T*() const { return data(); }

  // For peers that have their own name for the same bytes.
  template <class Other>
  Other* as() const {
    return reinterpret_cast<Other*>(data());
  }

 private:
  struct Free {
    void operator()(T* block) const { moxsFree(block); }
  };
  std::unique_ptr<T, Free> data_;
};

template <class T>
Array<T> randomArray(size_t count, uint64_t seed = 1) {
  return Array<T>(test::randomSignal<T>(count, seed));
}

class Race {
 public:
  explicit Race(benchmark::State& state) : state_(state) {}

  // Times short batches of the two in turn and keeps the best of each, which other load on the
  // machine disturbs least.
  template <class Mox, class Peer>
  void operator()(Mox mox, Peer peer) {
    run(batchOf(mox), batchOf(peer));
  }

 private:
  using Batch = std::function<void(int64_t calls)>;

  template <class Call>
  static Batch batchOf(Call& call) {
    return [&call](int64_t calls) {
      for (int64_t i = 0; i < calls; ++i) {
        call();
        benchmark::ClobberMemory();
      }
    };
  }

  void run(const Batch& mox, const Batch& peer);

  benchmark::State& state_;
};

// Registers a row. `floor` is the least acceptable peer time / Mox time, or 0 for none; `setUp`
// prepares the data and hands both calls to the race.
struct Row {
  Row(const std::string& name, const std::string& peer, double floor,
      const std::function<void(Race&)>& setUp);
};

}  // namespace mox::bench
