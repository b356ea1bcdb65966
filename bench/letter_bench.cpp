// Frames of the match table's letter and results panel in the software renderer on SDL's dummy
// drivers: the tutorial letter landing, opening over its blackout and lying open (its lines are
// measured and stacked every frame), then the results panel dropping in over it. Counters give
// each stretch's mean and 99th-percentile frame, and its mean processor time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "engine/app/Headless.hpp"
#include "engine/core/ElementFactory.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Assets.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/GameElements.hpp"
#include "game/common/data/models/DayResultsData.hpp"
#include "game/common/data/models/LetterData.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/screens/baby_match/results/ResultsUiObject.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/screens/baby_match/letter/LetterUiObject.hpp"

namespace {

constexpr double DT = 1.0 / 60.0;

// This thread's processor time in milliseconds: on a machine busy with other work the wall clock
// also counts the waits for a core.
double thread_cpu_ms() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Stretch {
  std::vector<double> ms;
  double cpu_ms = 0;
  void time(eng::Headless& harness, int frames) {
    for (int i = 0; i < frames; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      const double c0 = thread_cpu_ms();
      harness.step(1, DT);
      cpu_ms += thread_cpu_ms() - c0;
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  void report(benchmark::State& state, const std::string& name) const {
    if (ms.empty()) return;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double f : ms) sum += f;
    state.counters[name + "_mean_ms"] = sum / static_cast<double>(ms.size());
    state.counters[name + "_p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    state.counters[name + "_cpu_mean_ms"] = cpu_ms / static_cast<double>(ms.size());
  }
};

void BM_LetterAndResultsFrames(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tm-bench-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const std::string settings = ::mkdtemp(buf.data()) ? buf.data() : "";
  eng::Assets::set_root(TM_BENCH_ASSET_DIR);
  game::ConfigStorage::use_files(eng::UserFiles(settings));
  game::GameElements::register_kinds(eng::Layout::factory());
  Stretch landing, opening, open, results;
  for (auto _ : state) {
    state.PauseTiming();
    eng::Headless harness;
    harness.tree().root().add_child(
        std::make_unique<game::TranslationSingleton>(eng::Assets::path(game::TranslationSingleton::TABLE)));
    auto* table = harness.tree().screen_layer().add_child(std::make_unique<eng::Control>());
    auto* letter = dynamic_cast<game::LetterUiObject*>(
        table->add_child(eng::Layout::factory().create(game::LetterUiObject::KIND)));
    auto* panel = dynamic_cast<game::ResultsUiObject*>(
        table->add_child(eng::Layout::factory().create(game::ResultsUiObject::KIND)));
    harness.step(1, DT);
    state.ResumeTiming();
    letter->render(game::LetterData::tutorial_letter());
    table->start(letter->drop_closed_on_table());
    landing.time(harness, 45);
    const auto* envelope = letter->find<eng::TextureButton>(game::LetterUiObject::ENVELOPE_BUTTON);
    harness.click(envelope->global_rect().pos + envelope->global_rect().size * 0.5);
    opening.time(harness, 30);
    open.time(harness, 60);
    table->start(letter->disappear_to_table());
    harness.step(75, DT);
    table->start(panel->render(std::make_shared<game::DayResultsData>(1, 3, 1, 0, [] {})));
    results.time(harness, 60);
  }
  landing.report(state, "landing");
  opening.report(state, "opening");
  open.report(state, "open");
  results.report(state, "results");
  std::error_code ec;
  std::filesystem::remove_all(settings, ec);
}
BENCHMARK(BM_LetterAndResultsFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
