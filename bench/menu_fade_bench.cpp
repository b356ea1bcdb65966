// The fade from the splash into the main menu, frame by frame, in the software renderer on SDL's
// dummy drivers: the game's own start-up, the splash left by a press, then every frame until the
// menu is clear. The frame that swaps the screens builds the menu and must not stand out: the
// counters give the fade's mean and 99th-percentile frame, its slowest frame over the median, and
// the worst run's swap frame over that run's median (the slowest frame of a run can be another
// program's doing on a busy machine; the swap frame is the fade's own).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/StartUp.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Assets.hpp"
#include "engine/app/Headless.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"

namespace {

constexpr double DT = 1.0 / 60.0;

void BM_SplashToMenuFade(benchmark::State& state) {
  std::vector<double> frames;
  // Each run's frame that put the menu up, over that run's median frame.
  std::vector<double> swap_ratios;
  for (auto _ : state) {
    state.PauseTiming();
    eng::Assets::set_root(TM_BENCH_ASSET_DIR);
    eng::Headless harness;
    app::StartUp::run(harness.app());
    harness.step(30, DT);
    auto* transitions = game::ScreenTransitionSingleton::instance();
    harness.click({640, 420});
    const eng::Node* splash = harness.tree().current_screen();
    std::vector<double> run;
    double swap = 0;
    state.ResumeTiming();
    while (transitions->is_transition_running()) {
      const auto t0 = std::chrono::steady_clock::now();
      harness.step(1, DT);
      run.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      if (swap == 0 && harness.tree().current_screen() != splash) swap = run.back();
    }
    frames.insert(frames.end(), run.begin(), run.end());
    std::sort(run.begin(), run.end());
    if (!run.empty()) swap_ratios.push_back(swap / run[run.size() / 2]);
  }
  if (frames.empty()) return;
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double f : frames) sum += f;
  const double median = sorted[sorted.size() / 2];
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["mean_ms"] = sum / static_cast<double>(frames.size());
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
  state.counters["max_ms"] = sorted.back();
  state.counters["max_over_median"] = sorted.back() / median;
  state.counters["swap_over_median_worst"] = *std::max_element(swap_ratios.begin(), swap_ratios.end());
}
BENCHMARK(BM_SplashToMenuFade)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
