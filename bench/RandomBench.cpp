// Cost of the random ranges the level generator draws from in its inner loops.
#include "engine/random/Random.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RandomRangeInt(benchmark::State& state) {
  engine::Random random(12345);
  for (auto _ : state) benchmark::DoNotOptimize(random.Range(0, 6));
}
BENCHMARK(BM_RandomRangeInt);

// The worst span, 2^31 + 1, where about half of the draws are rejected and redrawn.
void BM_RandomRangeIntWorstSpan(benchmark::State& state) {
  engine::Random random(12345);
  for (auto _ : state) benchmark::DoNotOptimize(random.Range(-1'073'741'824, 1'073'741'825));
}
BENCHMARK(BM_RandomRangeIntWorstSpan);

void BM_RandomRangeFloat(benchmark::State& state) {
  engine::Random random(12345);
  for (auto _ : state) benchmark::DoNotOptimize(random.Range(-2.5f, 7.5f));
}
BENCHMARK(BM_RandomRangeFloat);

void BM_RandomNextUInt(benchmark::State& state) {
  engine::Random random(12345);
  for (auto _ : state) benchmark::DoNotOptimize(random.NextUInt());
}
BENCHMARK(BM_RandomNextUInt);

}  // namespace
