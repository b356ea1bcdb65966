// Frames of the parent card sliding in and out over the ward's table in the software renderer on
// SDL's dummy driver: the card (two portraits of ten layers, two trait panels, the hint) moves and
// fades every frame, so each frame redraws it whole. Reports mean_ms and p99_ms over the frames; a
// frame is everything between two presents.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BareScene.hpp"
#include "TableScene.hpp"
#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"
#include "game/common/data/models/HumanData.hpp"
#include "game/common/data/models/ParentHints.hpp"
#include "game/screens/baby_match/parent/ParentObject.hpp"

namespace {

using game::HumanParams;
using MatchParams = game::BabyMatchData::MatchParams;

constexpr int FRAMES = 600;
constexpr double DT = 1.0 / 60.0;

std::shared_ptr<game::HumanData> parent(HumanParams::Gender gender, HumanParams::HairColor hair) {
  const bool male = gender == HumanParams::Gender::MALE;
  return game::HumanData::create(std::string(male ? HumanParams::NAMES_MALE[3] : HumanParams::NAMES_FEMALE[3]),
                                 male ? 181 : 166, male ? 80.25 : 61.5, gender, HumanParams::EyeColor::GREEN, hair,
                                 HumanParams::SkinColor::MEDIUM,
                                 std::make_shared<HumanParams::Blood>(HumanParams::BloodType::AB, false), true);
}

void BM_ParentCardSlide(benchmark::State& state) {
  bench_scene::TableScene scene("tallowmere_parent_bench");
  if (!scene.ready(state)) return;
  eng::Headless& harness = scene.harness;
  eng::Node& root = scene.root();
  auto* card = root.add<game::ParentObject>();
  card->render(parent(HumanParams::Gender::FEMALE, HumanParams::HairColor::RED),
               parent(HumanParams::Gender::MALE, HumanParams::HairColor::BLACK),
               game::ParentHints::create(game::ParentHints::FavoriteColor::GREEN, game::ParentHints::GenderHint::NONE),
               {MatchParams::BLOOD_TYPE, MatchParams::BLOOD_RH, MatchParams::HEIGHT, MatchParams::WEIGHT});
  const eng::Vec2 target{226, 24};
  // Slides in and out again and again: 36 frames each way.
  card->start([](game::ParentObject* c, eng::Vec2 to) -> eng::Task {
    for (;;) {
      co_await c->animate_in(to);
      co_await c->animate_out(to);
    }
  }(card, target));
  harness.step(10, DT);

  bench_scene::FrameTimes times;
  times.frame_done();
  for (auto _ : state) {
    harness.step(1, DT);
    times.frame_done();
  }
  times.report(state);
}
BENCHMARK(BM_ParentCardSlide)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
