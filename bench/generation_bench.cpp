// Match generation: one match at each difficulty, and the eight matches of an endless day at EXPERT.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/common/procedural_gen/BabyMatchDataGenerator.hpp"

namespace {

using Difficulty = game::DayData::Difficulty;

void BM_Match(benchmark::State& state) {
  // The argument is cast unchecked, so each value registered below has to be a valid Difficulty.
  const auto difficulty = static_cast<Difficulty>(state.range(0));
  game::BabyMatchDataGenerator generator;
  for (auto _ : state) {
    auto match = generator.generate_baby_match(difficulty);
    benchmark::DoNotOptimize(match);
  }
}
// Both ends are included, which gives five runs, difficulty:0 to difficulty:4.
BENCHMARK(BM_Match)->DenseRange(0, 4)->ArgName("difficulty")->Unit(benchmark::kMicrosecond);

void BM_EndlessDayAtExpert(benchmark::State& state) {
  constexpr int MATCHES_PER_DAY = 8;
  game::BabyMatchDataGenerator generator;
  for (auto _ : state) {
    // Made and dropped inside the timed loop, so the figure also covers the vector's one
    // allocation and the release of its eight pointers.
    std::vector<std::shared_ptr<game::BabyMatchData>> day;
    day.reserve(MATCHES_PER_DAY);
    for (int k = 0; k < MATCHES_PER_DAY; ++k) {
      day.push_back(generator.generate_baby_match(Difficulty::EXPERT));
    }
    benchmark::DoNotOptimize(day);
  }
}
// One iteration is a whole day: divide its time by 8 to compare it with BM_Match.
BENCHMARK(BM_EndlessDayAtExpert)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
