// The fade from the splash into the main menu, frame by frame, in the software renderer on SDL's
// dummy drivers: the game's own start-up, the splash left by a press, then every frame until the
// menu is clear. The frame that swaps the screens builds the menu and must not stand out.
//
// Each frame is timed twice: on the wall clock, as a player sees it, and on this thread's CPU
// clock, which a busy machine's other programs do not stretch. For both: the fade's mean and
// 99th-percentile frame, its slowest frame over the median, and the worst run's swap frame over
// that run's median.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/StartUp.hpp"
#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Assets.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"

namespace {

constexpr double DT = 1.0 / 60.0;

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double wall_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The frames of every run on one clock, and each run's swap frame over its median.
struct Series {
  std::vector<double> frames;
  std::vector<double> swap_ratios;

  void add_run(std::vector<double> run, double swap) {
    frames.insert(frames.end(), run.begin(), run.end());
    std::sort(run.begin(), run.end());
    if (!run.empty()) swap_ratios.push_back(swap / run[run.size() / 2]);
  }
  void report(benchmark::State& state, const std::string& clock) const {
    if (frames.empty()) return;
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double f : frames) sum += f;
    const double median = sorted[sorted.size() / 2];
    state.counters[clock + "_mean_ms"] = sum / static_cast<double>(frames.size());
    state.counters[clock + "_p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    state.counters[clock + "_max_over_median"] = sorted.back() / median;
    state.counters[clock + "_swap_over_median_worst"] = *std::max_element(swap_ratios.begin(), swap_ratios.end());
  }
};

void BM_SplashToMenuFade(benchmark::State& state) {
  Series wall;
  Series cpu;
  for (auto _ : state) {
    state.PauseTiming();
    eng::Assets::set_root(TM_BENCH_ASSET_DIR);
    eng::Headless harness;
    app::StartUp::run(harness.app());
    // The splash as a player meets it: up for half a second before the press.
    harness.step(30, DT);
    auto* transitions = game::ScreenTransitionSingleton::instance();
    harness.click({640, 420});
    const eng::Node* splash = harness.tree().current_screen();
    std::vector<double> wall_run, cpu_run;
    double wall_swap = 0, cpu_swap = 0;
    state.ResumeTiming();
    while (transitions->is_transition_running()) {
      const double w0 = wall_ms(), c0 = thread_cpu_ms();
      harness.step(1, DT);
      wall_run.push_back(wall_ms() - w0);
      cpu_run.push_back(thread_cpu_ms() - c0);
      if (wall_swap == 0 && harness.tree().current_screen() != splash) {
        wall_swap = wall_run.back();
        cpu_swap = cpu_run.back();
      }
    }
    state.counters["frames"] = static_cast<double>(wall_run.size());
    wall.add_run(std::move(wall_run), wall_swap);
    cpu.add_run(std::move(cpu_run), cpu_swap);
  }
  wall.report(state, "wall");
  cpu.report(state, "cpu");
}
BENCHMARK(BM_SplashToMenuFade)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
