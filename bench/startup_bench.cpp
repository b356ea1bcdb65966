// From launch to the first frame on the screen, each in a fresh process: the game's own start
// (loading, SDL, window, services, splash layout and pictures, first frame drawn and presented)
// beside a bare-SDL program's (SDL, a 1280x720 window and renderer, a font opened, a 1280x720
// picture read and drawn with one line of text, presented), and the game's start without the
// process start.
//
// By default both draw in the software renderer on SDL's dummy driver; with SDL_RENDER_DRIVER
// naming another renderer (under xvfb-run with SDL_RENDER_DRIVER=opengl, say) both open a shown
// window with that renderer instead.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "BareScene.hpp"
#include "app/StartUp.hpp"
#include "engine/app/App.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Assets.hpp"

extern char** environ;

namespace {

constexpr const char* CHILD_FLAG = "--first-present-child";

bool on_display() {
  const char* driver = std::getenv("SDL_RENDER_DRIVER");
  return driver && *driver && std::string(driver) != "software";
}

void choose_drivers() {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (on_display()) return;
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_RENDER_DRIVER", "software", 1);
}

// The player's files go to a folder of the benchmark's own, never to the real home.
void private_home() {
  char pattern[] = "/tmp/tm-startup-bench-XXXXXX";
  if (char* made = ::mkdtemp(pattern)) ::setenv("HOME", made, 1);
  ::unsetenv("XDG_DATA_HOME");
}

// The game as its program starts it, stepped until its first frame is presented; calls reached
// with whether the splash screen is on it, before anything is torn down (closing the audio device
// alone waits for its thread).
template <class Reached>
void start_and_present(Reached reached) {
  eng::Assets::set_root(TM_BENCH_ASSET_DIR);
  std::unique_ptr<eng::App> app = app::StartUp::launch();
  if (!app || !app->ok()) {
    reached(false);
    return;
  }
  for (int i = 0; i < 10 && app->frames_presented() == 0; ++i) app->step();
  reached(app->frames_presented() > 0 && app->tree().current_screen() != nullptr);
}

// What any program showing a picture and a line of text must at least do before its first frame.
template <class Reached>
void bare_start_and_present(Reached reached) {
  const bool display = on_display();
  const std::string folder = bench_scene::picture_folder();
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) return reached(false);
  SDL_Window* window = SDL_CreateWindow("bare start", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        display ? 0 : SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  TTF_Font* font = TTF_OpenFont((std::string(TM_BENCH_ASSET_DIR) + "/fonts/DejaVuSans.ttf").c_str(), 24);
  SDL_Texture* picture = renderer ? IMG_LoadTexture(renderer, (folder + "/bg.png").c_str()) : nullptr;
  SDL_Surface* line = font ? TTF_RenderUTF8_Blended(font, "Tallowmere", SDL_Color{255, 255, 255, 255}) : nullptr;
  SDL_Texture* text = line ? SDL_CreateTextureFromSurface(renderer, line) : nullptr;
  if (!picture || !text) return reached(false);
  SDL_RenderCopy(renderer, picture, nullptr, nullptr);
  const SDL_Rect at{24, 24, line->w, line->h};
  SDL_RenderCopy(renderer, text, nullptr, &at);
  SDL_RenderPresent(renderer);
  reached(true);
}

// Spawns this program to run `what` and times it from the spawn to the child's word that its
// first frame is presented.
void first_present_of(benchmark::State& state, const char* what) {
  choose_drivers();
  for (auto _ : state) {
    int fds[2];
    if (::pipe(fds) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    char self[4096] = {0};
    if (::readlink("/proc/self/exe", self, sizeof(self) - 1) <= 0) {
      state.SkipWithError("cannot find this program");
      return;
    }
    char fd_text[16];
    std::snprintf(fd_text, sizeof fd_text, "%d", fds[1]);
    char* argv[] = {self, const_cast<char*>(CHILD_FLAG), const_cast<char*>(what), fd_text, nullptr};
    const auto t0 = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (::posix_spawn(&child, self, nullptr, nullptr, argv, environ) != 0) {
      ::close(fds[0]);
      ::close(fds[1]);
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
      state.SkipWithError("the child did not present its first frame");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
}

void BM_StartUpInProcess(benchmark::State& state) {
  choose_drivers();
  private_home();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    start_and_present([&](bool ok) {
      if (!ok) state.SkipWithError("no first frame");
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    });
  }
}
BENCHMARK(BM_StartUpInProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(10);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], CHILD_FLAG) == 0) {
    const int fd = std::atoi(argv[3]);
    const auto report = [fd](bool reached) {
      const char ok = reached ? 1 : 0;
      // Report, then leave at once: the teardown is not part of the start.
      if (::write(fd, &ok, 1) != 1) std::_Exit(2);
      std::_Exit(0);
    };
    private_home();
    if (std::strcmp(argv[2], "game") == 0) {
      start_and_present(report);
    } else {
      bare_start_and_present(report);
    }
    std::_Exit(3);
  }
  for (const char* what : {"game", "bare_sdl"}) {
    benchmark::RegisterBenchmark((std::string("BM_LaunchToFirstPresent/") + what).c_str(), first_present_of, what)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(10);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
