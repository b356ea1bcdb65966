// Frames of the hint book turning its cards over and over in the software renderer on SDL's dummy
// driver: a card full of labels lifts, tilts and slides back under the next one every 0.8 s, so
// most frames redraw turned text. Reports mean_ms and p99_ms over the frames; a frame is
// everything between two presents.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BareScene.hpp"
#include "TableScene.hpp"
#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/screens/baby_match/match_hints/MatchHintsObject.hpp"

namespace {

using game::MatchHintsObject;
using MatchParams = game::BabyMatchData::MatchParams;

constexpr int FRAMES = 600;
constexpr double DT = 1.0 / 60.0;
// A little more than a turn, so every press lands on an idle book.
constexpr int FRAMES_PER_TURN = 54;

void BM_HintBookTurning(benchmark::State& state) {
  bench_scene::TableScene scene("tallowmere_hints_bench");
  if (!scene.ready(state)) return;
  eng::Headless& harness = scene.harness;
  eng::Node& root = scene.root();
  auto* book = root.add<MatchHintsObject>();
  book->position = {442, 96};
  book->set_match_params({MatchParams::EYE_COLOR, MatchParams::HAIR_COLOR, MatchParams::SKIN_COLOR, MatchParams::WEIGHT,
                          MatchParams::HEIGHT, MatchParams::FRECKLES, MatchParams::BLOOD_TYPE, MatchParams::BLOOD_RH});
  harness.step(10, DT);

  std::size_t next = 1;
  int frame = 0;
  bench_scene::FrameTimes times;
  times.frame_done();
  for (auto _ : state) {
    if (frame++ % FRAMES_PER_TURN == 0) {
      const eng::Rect tab = book->bookmark(MatchHintsObject::HINT_TYPES[next])->global_rect();
      harness.click({tab.pos.x + tab.size.x * 0.5, tab.pos.y + 14});
      next = (next + 1) % MatchHintsObject::HINT_TYPES.size();
      // The click's own zero-length frames are the harness's, not the game's.
      times.restart();
    }
    harness.step(1, DT);
    times.frame_done();
  }
  times.report(state);
}
BENCHMARK(BM_HintBookTurning)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
