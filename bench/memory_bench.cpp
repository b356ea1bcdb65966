// The memory the game holds at its peak through a scripted day, beside the bare-SDL scene of
// BareScene.hpp: the game's own start-up, the splash, three seconds on the menu (where the desk's
// pictures are read ahead), the first endless day played through (its letter read, every couple
// given its correct baby by a drag) and its results. Each figure is the peak resident set of a
// fresh process of this program that runs one of them alone, so neither counts the other's pages.
//
// By default both draw in the software renderer on SDL's dummy driver; with SDL_RENDER_DRIVER
// naming another renderer (under xvfb-run with SDL_RENDER_DRIVER=opengl, say) both draw into a
// shown window with that renderer instead.
//
// Reports peak_rss_mib (the whole run) and, for the day, menu_rss_mib (the peak up to leaving the
// menu).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "BareScene.hpp"
#include "app/StartUp.hpp"
#include "engine/app/App.hpp"
#include "engine/app/Headless.hpp"
#include "engine/core/InputEvent.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Assets.hpp"
#include "engine/ui/BaseButton.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/baby_tag/BabyTagObject.hpp"

extern char** environ;

namespace {

using namespace bench_scene;

constexpr const char* CHILD_FLAG = "--peak-child";
constexpr double DT = 1.0 / 60.0;

bool on_display() {
  const char* driver = std::getenv("SDL_RENDER_DRIVER");
  return driver && *driver && std::string(driver) != "software";
}

double peak_mib() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

// The player's files go to a folder of the benchmark's own, never to the real home.
void private_home() {
  char pattern[] = "/tmp/tm-memory-bench-XXXXXX";
  if (char* made = ::mkdtemp(pattern)) ::setenv("HOME", made, 1);
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Plays through the tree the way a player would, by pointer events alone.
class Player {
 public:
  explicit Player(eng::App& app) : _app(app) {}
  eng::SceneTree& tree() { return _app.tree(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) _app.step_with(DT);
  }
  bool wait_until(const std::function<bool()>& done, double seconds) {
    for (double waited = 0; waited < seconds; waited += DT) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  template <class T = eng::Node>
  T* find(const char* name) {
    if (eng::Node* s = tree().current_screen()) {
      if (T* found = s->find_deep<T>(name)) return found;
    }
    return tree().top_layer().find_deep<T>(name);
  }
  static bool shown(const eng::Node* node) { return node && node->is_visible_in_tree(); }
  static bool pressable(const eng::BaseButton* b) { return shown(b) && !b->disabled; }
  static eng::Vec2 centre(const eng::Node& node) {
    const eng::Rect r = node.global_rect();
    return r.pos + r.size * 0.5;
  }
  void input(const eng::InputEvent& event) {
    _app.inject(event);
    frames(1);
  }
  void click(const eng::Node& node) {
    input(eng::InputEvent::motion(centre(node)));
    input(eng::InputEvent::press(centre(node)));
    input(eng::InputEvent::release(centre(node)));
  }
  void drag(eng::Vec2 from, eng::Vec2 to) {
    input(eng::InputEvent::motion(from));
    input(eng::InputEvent::press(from));
    for (int i = 1; i <= 8; ++i) input(eng::InputEvent::motion(from + (to - from) * (i / 8.0)));
    input(eng::InputEvent::release(to));
  }
  bool transition_running() { return shown(tree().top_layer().find_deep("InputShield")); }

 private:
  eng::App& _app;
};

game::BabyTagObject* tag_of(eng::Node* screen) {
  if (!screen) return nullptr;
  for (const auto& child : screen->children()) {
    if (auto* t = dynamic_cast<game::BabyTagObject*>(child.get()); t && !t->is_queued_for_free()) return t;
  }
  return nullptr;
}

// The scripted run; false when the game did not get through it.
bool play_a_day(eng::App& app, double& menu_mib) {
  app::StartUp::run(app);
  Player p(app);
  const auto endless = [&] { return p.find<eng::BaseButton>("EndlessModeButton"); };
  if (!p.wait_until([&] { return Player::pressable(endless()) && !p.transition_running(); }, 20.0)) return false;
  p.frames(180);
  menu_mib = peak_mib();
  p.click(*endless());
  const auto on_table = [&] { return dynamic_cast<game::BabyMatchScreen*>(p.tree().current_screen()) != nullptr; };
  if (!p.wait_until([&] { return on_table() && !p.transition_running(); }, 20.0)) return false;
  if (eng::Node* letter = p.find("LetterUiObject"); Player::shown(letter)) {
    auto* envelope = letter->find_deep<eng::BaseButton>("EnvelopeButton");
    if (!p.wait_until([&] { return Player::pressable(envelope); }, 10.0)) return false;
    p.click(*envelope);
    auto* close = letter->find_deep<eng::BaseButton>("CloseButton");
    if (!p.wait_until([&] { return Player::pressable(close); }, 10.0)) return false;
    p.frames(30);
    p.click(*close);
    if (!p.wait_until([&] { return !Player::shown(letter->find_deep("Blackout")); }, 10.0)) return false;
  }
  const auto bell = [&]() -> eng::BaseButton* {
    eng::Node* object = p.find("BellObject");
    return object ? object->find_deep<eng::BaseButton>("BellButton") : nullptr;
  };
  if (!p.wait_until([&] { return Player::pressable(bell()); }, 10.0)) return false;
  p.click(*bell());
  const auto results = [&] { return Player::shown(p.find("ResultsUiObject")); };
  while (!results()) {
    eng::Node* screen = p.tree().current_screen();
    if (!p.wait_until([&] { return results() || (tag_of(screen) && !tag_of(screen)->is_locked); }, 200.0)) return false;
    if (results()) break;
    game::BabyObject* right = nullptr;
    for (eng::Node* n : p.tree().nodes_in_group("baby_tag_drop")) {
      auto* baby = dynamic_cast<game::BabyObject*>(n);
      if (baby && Player::shown(baby) && baby->baby_data->is_correct) right = baby;
    }
    if (!right) return false;
    const eng::Rect drop = right->get_tag_drop_rect();
    p.drag(Player::centre(*tag_of(screen)), drop.pos + drop.size * 0.5);
    if (!p.wait_until([&] { return !tag_of(screen); }, 10.0)) return false;
  }
  p.frames(45);
  return true;
}

// What runs in the fresh process: prints its figures on `fd` as "<menu> <peak>".
int child(const std::string& what, int fd) {
  double menu = 0;
  bool ok = true;
  if (what == "day") {
    private_home();
    eng::Assets::set_root(TM_BENCH_ASSET_DIR);
    std::unique_ptr<eng::Headless> harness;
    std::unique_ptr<eng::App> shown;
    if (on_display()) {
      eng::Window::Settings settings;
      settings.vsync = false;
      shown = std::make_unique<eng::App>(settings);
    } else {
      harness = std::make_unique<eng::Headless>();
    }
    eng::App& app = harness ? harness->app() : *shown;
    ok = app.ok() && play_a_day(app, menu);
  } else {
    // The bare scene's own frames, through the benchmark that times them.
    int argc = 2;
    std::string filter = "--benchmark_filter=^BM_BareScene";
    char* argv[] = {const_cast<char*>("memory_bench"), filter.data(), nullptr};
    if (on_display()) {
      benchmark::RegisterBenchmark("BM_BareScene", bare_scene, BareTarget{true, SDL_ScaleModeNearest})
          ->Iterations(FRAMES);
    } else {
      benchmark::RegisterBenchmark("BM_BareScene", BM_BareScene)->Iterations(FRAMES);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
  }
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%.1f %.1f", menu, peak_mib());
  if (!ok || ::write(fd, text, static_cast<std::size_t>(n)) != n) std::_Exit(2);
  // Leave at once: the teardown is no part of the figure.
  std::_Exit(0);
}

void peak_of(benchmark::State& state, const char* what) {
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
    // The child's own benchmark report is not this one's.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, self, &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    ::close(fds[1]);
    if (spawned != 0) {
      ::close(fds[0]);
      state.SkipWithError("spawn failed");
      return;
    }
    char text[64] = {0};
    const ssize_t got = ::read(fds[0], text, sizeof text - 1);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    double menu = 0, peak = 0;
    if (got <= 0 || std::sscanf(text, "%lf %lf", &menu, &peak) != 2) {
      state.SkipWithError("the run did not get through");
      return;
    }
    state.counters["peak_rss_mib"] = peak;
    if (menu > 0) state.counters["menu_rss_mib"] = menu;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], CHILD_FLAG) == 0) return child(argv[2], std::atoi(argv[3]));
  benchmark::RegisterBenchmark("BM_PeakMemory/day", peak_of, "day")->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_PeakMemory/bare_scene", peak_of, "bare")->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
