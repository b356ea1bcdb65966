// What a waiting screen costs through the game's own frame loop (frame cap and all): the splash
// screen standing still, the same with one small thing moving on it, and the splash behind a
// window that was hidden, as when the player minimises the game. Each reports core_percent, the
// share of one core the process kept busy over the wall time it ran (sleeps between frames
// included), and presented_per_s.
//
// The video driver is whatever SDL picks (set SDL_VIDEODRIVER=dummy for the software path without
// a display; under Xvfb with SDL_RENDER_DRIVER=opengl for the OpenGL one).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/StartUp.hpp"
#include "engine/app/App.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Assets.hpp"
#include "engine/ui/ColorRect.hpp"

namespace {

constexpr int WARM_UP_FRAMES = 20;

double cpu_seconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The player's files go to a folder of the benchmark's own, never to the real home.
void private_home() {
  static std::string home;
  if (!home.empty()) return;
  char pattern[] = "/tmp/tm-idle-bench-XXXXXX";
  if (char* made = ::mkdtemp(pattern)) home = made;
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

enum class Scene { Still, OneMovingThing, Hidden };

void BM_Splash(benchmark::State& state, Scene scene) {
  private_home();
  eng::Assets::set_root(TM_BENCH_ASSET_DIR);
  auto app = std::make_unique<eng::App>();
  if (!app->ok()) {
    state.SkipWithError("no window");
    return;
  }
  app::StartUp::run(*app);
  eng::ColorRect* dot = nullptr;
  if (scene == Scene::OneMovingThing) {
    dot = app->tree().top_layer().add<eng::ColorRect>();
    dot->size = {24, 24};
    dot->position = {100, 600};
  }
  for (int i = 0; i < WARM_UP_FRAMES; ++i) {
    app->step();
    app->pace();
  }
  if (scene == Scene::Hidden) SDL_HideWindow(app->window().sdl_window());
  const unsigned long long presented = app->frames_presented();
  const double cpu = cpu_seconds();
  const auto wall = std::chrono::steady_clock::now();
  int frame = 0;
  for (auto _ : state) {
    if (dot) dot->position.x = 100 + (frame++ % 600);
    app->step();
    app->pace();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  state.counters["core_percent"] = 100.0 * (cpu_seconds() - cpu) / seconds;
  state.counters["presented_per_s"] = static_cast<double>(app->frames_presented() - presented) / seconds;
  state.SetLabel(app->window().renderer_name());
}

// Two seconds at 60 frames a second: inside the splash's four.
BENCHMARK_CAPTURE(BM_Splash, still, Scene::Still)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Splash, one_moving_thing, Scene::OneMovingThing)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Splash, hidden, Scene::Hidden)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
