// A benchmark of ours against a reference that makes the same output: both run alternately in every
// iteration (so that both see the same machine load), each timed on its own. The reported time is ours; the
// counters give both rates in output MB/s from the median iteration and the ratio ours / reference (above 1:
// ours is faster). Run with --benchmark_repetitions to get medians over several runs.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace bench_paired {

inline double median(std::vector<double>& values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<long>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

template <class Ours, class Reference>
void run(benchmark::State& state, std::size_t output_bytes, Ours&& ours, Reference&& reference) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> ours_seconds, reference_seconds;
  bool reference_first = false;
  for (auto _ : state) {
    auto time = [](auto& work) {
      const auto start = Clock::now();
      work();
      return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double reference_time = 0;
    if (reference_first) reference_time = time(reference);
    const double ours_time = time(ours);
    if (!reference_first) reference_time = time(reference);
    reference_first = !reference_first;
    ours_seconds.push_back(ours_time);
    reference_seconds.push_back(reference_time);
    state.SetIterationTime(ours_time);
  }
  const double ours_median = median(ours_seconds);
  const double reference_median = median(reference_seconds);
  const double megabytes = static_cast<double>(output_bytes) / 1e6;
  state.counters["ours_MBps"] = ours_median > 0 ? megabytes / ours_median : 0;
  state.counters["ref_MBps"] = reference_median > 0 ? megabytes / reference_median : 0;
  state.counters["ratio"] = ours_median > 0 ? reference_median / ours_median : 0;
}

}  // namespace bench_paired
