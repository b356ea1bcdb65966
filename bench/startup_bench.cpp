// From launch to the splash screen's first frame, on SDL's dummy video driver and the software
// renderer: the whole program start (a fresh process: loading, SDL, window, services, splash
// layout and pictures, first frame drawn and presented), and the same without the process start.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/StartUp.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/app/App.hpp"
#include "engine/render/Assets.hpp"

extern char** environ;

namespace {

constexpr const char* CHILD_FLAG = "--first-frame-child";

void use_dummy_drivers() {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::setenv("SDL_RENDER_DRIVER", "software", 1);
}

// Starts the game and draws its first frame, then calls reached with whether the splash screen is
// on it, before anything is torn down (closing the audio device alone waits for its thread).
template <class Reached>
void start_and_draw_first_frame(Reached reached) {
  eng::Assets::set_root(TM_BENCH_ASSET_DIR);
  auto app = std::make_unique<eng::App>();
  if (!app->ok()) {
    reached(false);
    return;
  }
  app::StartUp::run(*app);
  app->step();
  reached(app->tree().current_screen() != nullptr);
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
  use_dummy_drivers();
  for (auto _ : state) {
    int fds[2];
    if (::pipe(fds) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    char self[4096] = {0};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0) {
      state.SkipWithError("cannot find this program");
      return;
    }
    char fd_text[16];
    std::snprintf(fd_text, sizeof fd_text, "%d", fds[1]);
    char* argv[] = {self, const_cast<char*>(CHILD_FLAG), fd_text, nullptr};
    const auto t0 = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (::posix_spawn(&child, self, nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("spawn failed");
      return;
    }
    ::close(fds[1]);
    char ok = 0;
    const bool got = ::read(fds[0], &ok, 1) == 1;
    const auto t1 = std::chrono::steady_clock::now();
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!got || ok != 1) {
      state.SkipWithError("the child did not reach its first frame");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
}
BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(10);

void BM_StartUpInProcess(benchmark::State& state) {
  use_dummy_drivers();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    start_and_draw_first_frame([&](bool ok) {
      if (!ok) state.SkipWithError("no first frame");
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    });
  }
}
BENCHMARK(BM_StartUpInProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(10);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], CHILD_FLAG) == 0) {
    const int fd = std::atoi(argv[2]);
    start_and_draw_first_frame([fd](bool reached) {
      const char ok = reached ? 1 : 0;
      // Report, then leave at once: the teardown is not part of the start.
      if (::write(fd, &ok, 1) != 1) std::_Exit(2);
      std::_Exit(0);
    });
    std::_Exit(3);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
