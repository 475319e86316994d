#pragma once
// The median of a benchmark's samples (frame times in microseconds, start-up
// times in milliseconds): the figure the benchmarks report beside Google
// Benchmark's mean, which a few slow frames would pull up.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench_stats {

/// Median of samples (reordered); 0 for none.
inline double Median(std::vector<double>& samples) {
  if (samples.empty()) return 0.0;
  const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), middle, samples.end());
  return *middle;
}

}  // namespace bench_stats
