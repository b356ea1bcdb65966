// One frame of the scene tree under load: many nodes processing, many live tweens, many suspended
// tasks resumed, and one signal heard by many listeners. Every iteration is one frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Tween.hpp"

namespace {

constexpr double DT = 1.0 / 60.0;
constexpr int MANY = 10'000;

struct Ticker : eng::Node {
  std::uint64_t ticks = 0;
  void process(double) override { ++ticks; }
};

void BM_NodesProcessing(benchmark::State& state) {
  eng::SceneTree tree;
  // Some depth, as screens hold panels that hold elements.
  for (int group = 0; group < MANY / 100; ++group) {
    auto* panel = tree.root().add<Ticker>();
    for (int i = 1; i < 100; ++i) panel->add<Ticker>();
  }
  for (auto _ : state) tree.step(DT);
  state.SetItemsProcessed(state.iterations() * MANY);
}
BENCHMARK(BM_NodesProcessing)->Unit(benchmark::kMicrosecond);

// range(0) tweens per node; MANY tweens in all, each moving its node for ever.
void BM_LiveTweens(benchmark::State& state) {
  const int per_node = static_cast<int>(state.range(0));
  eng::SceneTree tree;
  for (int n = 0; n < MANY / per_node; ++n) {
    auto* node = tree.root().add<eng::Node>();
    for (int i = 0; i < per_node; ++i) {
      node->create_tween()
          ->to(node, eng::Prop::Position, eng::Vec2{1000.0, 500.0}, 1e9, eng::Trans::Sine, eng::Ease::InOut)
          .to(node, eng::Prop::ModulateAlpha, 0.0, 1e9, eng::Trans::Cubic, eng::Ease::Out);
    }
  }
  for (auto _ : state) tree.step(DT);
  state.SetItemsProcessed(state.iterations() * MANY);
}
BENCHMARK(BM_LiveTweens)->Arg(1)->Arg(100)->ArgName("per_node")->Unit(benchmark::kMicrosecond);

eng::Task every_frame() {
  for (;;) co_await eng::next_frame();
}
eng::Task every_tick(eng::Clock& clock) {
  for (;;) co_await eng::wait(clock, DT);
}

// range(0): 0 for tasks awaiting the next frame, 1 for tasks awaiting the game clock.
void BM_SuspendedTasksResumed(benchmark::State& state) {
  const bool on_clock = state.range(0) == 1;
  eng::SceneTree tree;
  for (int n = 0; n < MANY / 100; ++n) {
    auto* node = tree.root().add<eng::Node>();
    for (int i = 0; i < 100; ++i) node->start(on_clock ? every_tick(tree.game_clock()) : every_frame());
  }
  for (auto _ : state) tree.step(DT);
  state.SetItemsProcessed(state.iterations() * MANY);
}
BENCHMARK(BM_SuspendedTasksResumed)->Arg(0)->Arg(1)->ArgName("on_clock")->Unit(benchmark::kMicrosecond);

void BM_SignalToListeners(benchmark::State& state) {
  constexpr int LISTENERS = 100;
  eng::SceneTree tree;
  eng::Signal<int> pressed;
  std::vector<std::uint64_t> heard(LISTENERS, 0);
  for (int i = 0; i < LISTENERS; ++i) {
    auto* listener = tree.root().add<eng::Node>();
    pressed.connect(listener, [&heard, i](int v) { heard[static_cast<std::size_t>(i)] += static_cast<unsigned>(v); });
  }
  for (auto _ : state) pressed.emit(1);
  benchmark::DoNotOptimize(heard.data());
  state.SetItemsProcessed(state.iterations() * LISTENERS);
}
BENCHMARK(BM_SignalToListeners)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
