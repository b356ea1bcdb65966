// Frames of the match table's babies in the software renderer on SDL's dummy driver: a row of
// eight babies in their cots (each of ten layers, blinking on its own), the lamp sliding from one
// end of the row to the other and the info card sliding in and out, so every frame redraws the
// row under a moving light. Reports mean_ms and p99_ms over the frames; a frame is everything
// between two presents.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BareScene.hpp"
#include "TableScene.hpp"
#include "engine/app/Headless.hpp"
#include "engine/core/ElementFactory.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/ui/HBox.hpp"
#include "engine/ui/Layout.hpp"
#include "game/common/data/models/BabyData.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/baby_info/BabyInfoUiObject.hpp"
#include "game/screens/baby_match/baby_lamp/BabyLampObject.hpp"

namespace {

using game::HumanParams;
using MatchParams = game::BabyMatchData::MatchParams;

constexpr int FRAMES = 600;
constexpr int BABIES = 8;
constexpr double DT = 1.0 / 60.0;

std::shared_ptr<game::BabyData> baby() {
  auto b = std::make_shared<game::BabyData>();
  b->data->name = std::string(HumanParams::NAMES_UNISEX[2]);
  b->data->skin_color = eng::GlobalRandom::pick(HumanParams::SKIN_COLORS);
  b->data->eye_color = eng::GlobalRandom::pick(HumanParams::EYE_COLORS);
  b->data->hair_color = eng::GlobalRandom::pick(HumanParams::HAIR_COLORS);
  b->data->gender = eng::GlobalRandom::pick(HumanParams::GENDERS);
  b->data->has_freckles = true;
  b->data->height = 52;
  b->data->weight = 3.45;
  b->data->blood = std::make_shared<HumanParams::Blood>(HumanParams::BloodType::O, true);
  return b;
}

void BM_BabyRowUnderTheLamp(benchmark::State& state) {
  bench_scene::TableScene scene("tallowmere_babies_bench");
  if (!scene.ready(state)) return;
  eng::Headless& harness = scene.harness;
  eng::Node& root = scene.root();
  eng::GlobalRandom::seed_for_tests(2024);
  auto* row = root.add<eng::HBox>();
  row->position = {0, 500};
  row->size = {1280, 210};
  std::vector<game::BabyObject*> babies;
  for (int i = 0; i < BABIES; ++i) {
    auto made = eng::Layout::factory().create(game::BabyObject::KIND);
    auto* figure = dynamic_cast<game::BabyObject*>(made.get());
    figure->baby_data = baby();
    row->add_child(std::move(made));
    babies.push_back(figure);
  }
  auto* lamp = dynamic_cast<game::BabyLampObject*>(root.add_child(eng::Layout::factory().create(game::BabyLampObject::KIND)));
  lamp->position.y = 470;
  auto* info = dynamic_cast<game::BabyInfoUiObject*>(root.add_child(eng::Layout::factory().create(game::BabyInfoUiObject::KIND)));
  info->position = {940, 200};
  info->set_info(babies[0]->baby_data->data, {MatchParams::BLOOD_TYPE, MatchParams::BLOOD_RH, MatchParams::WEIGHT});
  harness.step(2, DT);
  // The player looks from one end of the row to the other and back, again and again.
  root.start([](game::BabyLampObject* l, game::BabyInfoUiObject* card, game::BabyObject* first,
                game::BabyObject* last) -> eng::Task {
    for (;;) {
      co_await l->light_on_baby(first);
      co_await card->animate_in({940, 200});
      co_await l->light_on_baby(last);
      co_await card->animate_out({940, 200});
    }
  }(lamp, info, babies.front(), babies.back()));
  harness.step(10, DT);

  bench_scene::FrameTimes times;
  times.frame_done();
  for (auto _ : state) {
    harness.step(1, DT);
    times.frame_done();
  }
  times.report(state);
}
BENCHMARK(BM_BabyRowUnderTheLamp)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
