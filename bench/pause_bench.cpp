// Frames of the pause overlay's opening and of the main menu's settings card, in the software
// renderer on SDL's dummy drivers, over the real main menu after the game's own start-up. The
// overlay dims the whole screen with a translucent blackout and moves a card across it, the
// heaviest thing a paused day draws. Each frame is timed on this thread's CPU clock, which other
// programs on a busy machine do not stretch: mean and 99th percentile. (The iteration times include
// each run's start-up and say nothing.)
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/StartUp.hpp"
#include "engine/app/Headless.hpp"
#include "engine/core/ElementFactory.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Assets.hpp"
#include "engine/ui/Layout.hpp"
#include "game/common/widgets/settings_menu/overlay/SettingsOverlayObject.hpp"
#include "game/common/widgets/settings_menu/popup/SettingsPopupObject.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"
#include "game/screens/menu/MenuScreen.hpp"

namespace {

constexpr double DT = 1.0 / 60.0;

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void report(benchmark::State& state, std::vector<double> frames) {
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  double sum = 0;
  for (double f : frames) sum += f;
  state.counters["cpu_mean_ms"] = sum / static_cast<double>(frames.size());
  state.counters["cpu_p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
}

// The main menu up and settled, as a player finds it.
eng::Node* menu_after_start_up(eng::Headless& harness) {
  eng::Assets::set_root(TM_BENCH_ASSET_DIR);
  app::StartUp::run(harness.app());
  game::ScreenTransitionSingleton::instance()->show_first_screen(game::MenuScreen::KIND);
  harness.step(30, DT);
  return harness.tree().current_screen();
}

// Opening (1.0 s) and closing (1.0 s) of the pause overlay: frames while it moves.
void BM_PauseOverlayOpenAndClose(benchmark::State& state) {
  std::vector<double> frames;
  for (auto _ : state) {
    eng::Headless harness;
    eng::Node* screen = menu_after_start_up(harness);
    auto* overlay = static_cast<game::SettingsOverlayObject*>(
        screen->add_child(eng::Layout::factory().create(game::SettingsOverlayObject::KIND)));
    overlay->z_index = 20;
    harness.step(1, DT);
    overlay->appear();
    for (int i = 0; i < 60; ++i) {
      const double t0 = thread_cpu_ms();
      harness.step(1, DT);
      frames.push_back(thread_cpu_ms() - t0);
    }
    harness.key(eng::InputEvent::KEY_ESCAPE);
    for (int i = 0; i < 60; ++i) {
      const double t0 = thread_cpu_ms();
      harness.step(1, DT);
      frames.push_back(thread_cpu_ms() - t0);
    }
  }
  report(state, frames);
}
BENCHMARK(BM_PauseOverlayOpenAndClose)->Unit(benchmark::kMillisecond)->Iterations(3);

// The menu's settings card opening, then standing open under a moving pointer.
void BM_MenuSettingsCard(benchmark::State& state) {
  std::vector<double> frames;
  for (auto _ : state) {
    eng::Headless harness;
    eng::Node* screen = menu_after_start_up(harness);
    auto* popup = screen->find_deep<game::SettingsPopupObject>(game::MenuScreen::SETTINGS_POPUP);
    popup->open();
    for (int i = 0; i < 60; ++i) {
      if (i % 2 == 0) harness.move({500.0 + i * 3.0, 300.0 + i});
      const double t0 = thread_cpu_ms();
      harness.step(1, DT);
      frames.push_back(thread_cpu_ms() - t0);
    }
  }
  report(state, frames);
}
BENCHMARK(BM_MenuSettingsCard)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
