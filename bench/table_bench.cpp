// A frame of the match table in the software renderer on SDL's dummy driver, beside the bare-SDL
// scene of BareScene.hpp in the same run: a full-screen picture under the table's elements, eight
// baby figures in a row along the bottom (blinking on their own), the lamp lit over one of them,
// the day timer running with its overlay redrawn every frame, and the name tag dragged along a
// loop by a held pointer, so every frame moves something.
//
// Each benchmark reports mean_ms and p99_ms over its frames; a frame is everything between two
// presents (events, update, drawing, present).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "BareScene.hpp"
#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Assets.hpp"
#include "engine/ui/HBox.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/PointLight.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/GameElements.hpp"
#include "game/common/data/models/BabyData.hpp"
#include "game/common/data/models/HumanData.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/baby_tag/BabyTagObject.hpp"
#include "game/screens/baby_match/day_timer/DayTimerObject.hpp"

namespace {

using namespace bench_scene;

// Where the held pointer is at frame n: a slow loop over the table.
eng::Vec2 drag_path(int frame) {
  const double t = frame / 60.0;
  return {640 + 420 * std::sin(0.7 * t), 420 + 160 * std::sin(1.1 * t)};
}

void BM_TableFrame(benchmark::State& state) {
  eng::Assets::set_root(TM_BENCH_ASSET_DIR);
  eng::Headless harness;
  if (!harness.ok()) {
    state.SkipWithError("no renderer");
    return;
  }
  game::GameElements::register_kinds(eng::Layout::factory());
  eng::Node& table = *harness.tree().screen_layer().add<eng::Node>("Table");
  // The splash's night ward stands in for the table's own backdrop: the same full-screen cost.
  auto* backdrop = table.add<eng::TextureRect>();
  backdrop->size = {1280, 720};
  backdrop->set_texture("screens/splash/img_splash.png");
  auto* row = table.add<eng::HBox>();
  row->position = {0, 500};
  row->size = {1280, 220};
  for (int i = 0; i < 8; ++i) {
    auto figure = std::make_unique<game::BabyObject>();
    auto data = std::make_shared<game::BabyData>();
    data->data = std::make_shared<game::HumanData>();
    // A mix of looks, so the figures draw different pictures as a real match does.
    data->data->gender = i % 2 ? game::HumanParams::Gender::FEMALE : game::HumanParams::Gender::MALE;
    data->data->skin_color = static_cast<game::HumanParams::SkinColor>(i % 3);
    data->data->hair_color = static_cast<game::HumanParams::HairColor>(i % 4);
    data->data->eye_color = static_cast<game::HumanParams::EyeColor>(i % 3);
    data->data->has_freckles = i % 3 == 0;
    figure->baby_data = std::move(data);
    row->add_child(std::move(figure));
  }
  auto* lamp = table.add<eng::PointLight>();
  lamp->position = {400, 560};
  lamp->color = eng::Color::rgb(0xFFE3A3);
  lamp->energy = 1.0;
  lamp->texture_scale = 3.0;
  auto* timer = table.add_child(std::make_unique<game::DayTimeObject>());
  timer->position = {40, 24};
  auto* tag = table.add_child(std::make_unique<game::BabyTagObject>());
  tag->z_index = 2;
  harness.step(1, 0.0);
  // Long enough that the run never reaches the end of the day.
  timer->set_max_time(1e6);
  timer->switch_state(true);
  tag->set_global_position(drag_path(0));
  tag->is_locked = false;
  harness.press(drag_path(0));

  int frame = 0;
  for (; frame < WARM_UP_FRAMES; ++frame) {
    harness.app().inject(eng::InputEvent::motion(drag_path(frame)));
    harness.step(1);
  }
  FrameTimes times;
  times.frame_done();
  for (auto _ : state) {
    harness.app().inject(eng::InputEvent::motion(drag_path(frame++)));
    harness.step(1);
    times.frame_done();
  }
  times.report(state);
  if (!tag->is_dragging()) state.SkipWithError("the tag was not dragged");
}
BENCHMARK(BM_TableFrame)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BareScene)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
