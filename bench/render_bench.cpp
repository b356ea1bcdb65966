// A frame of a busy scene: the scene of BareScene.hpp drawn through our elements and scene tree
// (EngineScene) beside the same scene in plain SDL calls (BareScene), so the ratio of the two is
// the engine's overhead. By default both draw in the software renderer on SDL's dummy driver, and
// a frame of the showcase screen is timed too. With SDL_RENDER_DRIVER naming another renderer
// (under xvfb-run with SDL_RENDER_DRIVER=opengl, say) both draw into a shown window with that
// renderer instead, and the bare scene runs twice: its turning sprites with SDL's nearest texel
// (the plain program's look) and smoothed, as our engine draws them.
//
// Each benchmark reports mean_ms and p99_ms over its frames; a frame is everything between two
// presents (events, update, drawing, present).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/showcase/ShowcaseScreen.hpp"
#include "BareScene.hpp"
#include "engine/app/App.hpp"
#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Assets.hpp"
#include "engine/render/DefaultFonts.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TextureRect.hpp"

namespace {

using namespace bench_scene;

// The scene tree's frames: the headless harness's, or a shown window's on the display.
void engine_scene(benchmark::State& state, bool display) {
  std::unique_ptr<eng::Headless> harness;
  std::unique_ptr<eng::App> shown;
  if (display) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Window::Settings settings;
    settings.vsync = false;
    shown = std::make_unique<eng::App>(settings);
  } else {
    harness = std::make_unique<eng::Headless>();
  }
  eng::App& app = display ? *shown : harness->app();
  if (!app.ok()) {
    state.SkipWithError("no renderer");
    return;
  }
  state.SetLabel(app.window().renderer_name());
  eng::Assets::set_root(TM_BENCH_ASSET_DIR);
  eng::DefaultFonts::set("DejaVuSans.ttf", "DejaVuSans-Bold.ttf");
  eng::Node& scene = *app.tree().root().add<eng::Node>();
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
    app.step_with(1.0 / 60.0);
  }
  FrameTimes times;
  times.frame_done();
  for (auto _ : state) {
    pose(frame++);
    app.step_with(1.0 / 60.0);
    times.frame_done();
  }
  times.report(state);
}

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

void timed(benchmark::internal::Benchmark* b) { b->Iterations(FRAMES)->Unit(benchmark::kMillisecond); }

}  // namespace

int main(int argc, char** argv) {
  const char* driver = std::getenv("SDL_RENDER_DRIVER");
  if (driver && *driver && std::string(driver) != "software") {
    timed(benchmark::RegisterBenchmark("BM_EngineScene", engine_scene, true));
    timed(benchmark::RegisterBenchmark("BM_BareScene/nearest", bare_scene, BareTarget{true, SDL_ScaleModeNearest}));
    timed(benchmark::RegisterBenchmark("BM_BareScene/smooth", bare_scene, BareTarget{true, SDL_ScaleModeLinear}));
  } else {
    timed(benchmark::RegisterBenchmark("BM_EngineScene", engine_scene, false));
    timed(benchmark::RegisterBenchmark("BM_BareScene", BM_BareScene));
    timed(benchmark::RegisterBenchmark("BM_ShowcaseFrame", BM_ShowcaseFrame));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
