// A frame of a busy scene in the software renderer on SDL's dummy driver: the scene of
// BareScene.hpp drawn through our elements and scene tree (EngineScene) beside the same scene in
// plain SDL calls (BareScene), so the ratio of the two is the engine's overhead. A frame of the
// showcase screen is timed too.
//
// Each benchmark reports mean_ms and p99_ms over its frames; a frame is everything between two
// presents (events, update, drawing, present).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/showcase/ShowcaseScreen.hpp"
#include "BareScene.hpp"
#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Assets.hpp"
#include "engine/render/DefaultFonts.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TextureRect.hpp"

namespace {

using namespace bench_scene;

void BM_EngineScene(benchmark::State& state) {
  eng::Headless harness;
  if (!harness.ok()) {
    state.SkipWithError("no renderer");
    return;
  }
  eng::Assets::set_root(TM_BENCH_ASSET_DIR);
  eng::DefaultFonts::set("DejaVuSans.ttf", "DejaVuSans-Bold.ttf");
  eng::Node& scene = *harness.tree().root().add<eng::Node>();
  auto* bg = scene.add<eng::TextureRect>();
  bg->size = {1280, 720};
  bg->set_texture(picture_folder() + "/bg.png");
  std::vector<eng::TextureRect*> sprites;
  for (int i = 0; i < SPRITES; ++i) {
    auto* sprite = scene.add<eng::TextureRect>();
    sprite->size = {SPRITE_SIZE, SPRITE_SIZE};
    sprite->pivot = {SPRITE_SIZE / 2.0, SPRITE_SIZE / 2.0};
    sprite->set_texture(picture_folder() + "/sprite.png");
    sprites.push_back(sprite);
  }
  std::vector<eng::Label*> labels;
  for (int k = 0; k < LABELS; ++k) {
    auto* label = scene.add<eng::Label>();
    label->position = label_position(k);
    label->size = {600, 40};
    label->font_size = 24;
    labels.push_back(label);
  }
  const auto pose = [&](int frame) {
    const double t = frame / 60.0;
    for (int i = 0; i < SPRITES; ++i) {
      const SpritePose p = sprite_pose(i, t);
      sprites[i]->position = {std::trunc(p.x) - SPRITE_SIZE / 2.0, std::trunc(p.y) - SPRITE_SIZE / 2.0};
      sprites[i]->rotation = p.angle;
      sprites[i]->modulate.a = static_cast<float>(p.alpha / 255.0);
    }
    for (int k = 0; k < LABELS; ++k) labels[k]->text = label_text(k, frame);
  };
  int frame = 0;
  for (; frame < WARM_UP_FRAMES; ++frame) {
    pose(frame);
    harness.step(1);
  }
  FrameTimes times;
  times.frame_done();
  for (auto _ : state) {
    pose(frame++);
    harness.step(1);
    times.frame_done();
  }
  times.report(state);
}
BENCHMARK(BM_EngineScene)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BareScene)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

// A frame of the showcase screen: text, pictures, a polygon, a light and running tweens.
void BM_ShowcaseFrame(benchmark::State& state) {
  eng::Assets::set_root(TM_BENCH_ASSET_DIR);
  eng::Headless harness;
  if (!harness.ok()) {
    state.SkipWithError("no renderer");
    return;
  }
  harness.tree().change_screen([] { return std::make_unique<app::ShowcaseScreen>(); });
  harness.step(WARM_UP_FRAMES);
  FrameTimes times;
  times.frame_done();
  for (auto _ : state) {
    harness.step(1);
    times.frame_done();
  }
  times.report(state);
}
BENCHMARK(BM_ShowcaseFrame)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
