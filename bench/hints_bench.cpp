// Frames of the hint book turning its cards over and over in the software renderer on SDL's dummy
// driver: a card full of labels lifts, tilts and slides back under the next one every 0.8 s, so
// most frames redraw turned text. Reports mean_ms and p99_ms over the frames; a frame is
// everything between two presents.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/platform/UserFiles.hpp"
#include "engine/render/Assets.hpp"
#include "engine/render/DefaultFonts.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/GameElements.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/screens/baby_match/match_hints/MatchHintsObject.hpp"

namespace {

using game::MatchHintsObject;
using MatchParams = game::BabyMatchData::MatchParams;

constexpr int FRAMES = 600;
constexpr double DT = 1.0 / 60.0;
// A little more than a turn, so every press lands on an idle book.
constexpr int FRAMES_PER_TURN = 54;

void BM_HintBookTurning(benchmark::State& state) {
  eng::Assets::set_root(TM_BENCH_ASSET_DIR);
  eng::DefaultFonts::set("DejaVuSans.ttf", "DejaVuSans-Bold.ttf");
  const std::filesystem::path settings = std::filesystem::temp_directory_path() / "tallowmere_hints_bench";
  std::filesystem::create_directories(settings);
  game::ConfigStorage::use_files(eng::UserFiles(settings.string()));
  eng::Headless harness;
  if (!harness.ok()) {
    state.SkipWithError("no renderer");
    return;
  }
  game::GameElements::register_kinds(eng::Layout::factory());
  eng::Node& root = harness.tree().root();
  root.add_child(std::make_unique<game::TranslationSingleton>(eng::Assets::path(game::TranslationSingleton::TABLE)));
  auto* table = root.add<eng::ColorRect>();
  table->size = {1280, 720};
  table->color = eng::Color::rgb(0xE8D1AC);
  auto* book = root.add<MatchHintsObject>();
  book->position = {442, 96};
  book->set_match_params({MatchParams::EYE_COLOR, MatchParams::HAIR_COLOR, MatchParams::SKIN_COLOR, MatchParams::WEIGHT,
                          MatchParams::HEIGHT, MatchParams::FRECKLES, MatchParams::BLOOD_TYPE, MatchParams::BLOOD_RH});
  harness.step(10, DT);

  std::vector<double> ms;
  ms.reserve(FRAMES);
  std::size_t next = 1;
  int frame = 0;
  auto last = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (frame++ % FRAMES_PER_TURN == 0) {
      const eng::Rect tab = book->bookmark(MatchHintsObject::HINT_TYPES[next])->global_rect();
      harness.click({tab.pos.x + tab.size.x * 0.5, tab.pos.y + 14});
      next = (next + 1) % MatchHintsObject::HINT_TYPES.size();
      // The click's own zero-length frames are the harness's, not the game's.
      last = std::chrono::steady_clock::now();
    }
    harness.step(1, DT);
    const auto now = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double v : ms) sum += v;
  const std::size_t p99 = std::min(sorted.size() - 1, static_cast<std::size_t>(std::ceil(sorted.size() * 0.99)) - 1);
  state.counters["mean_ms"] = sum / static_cast<double>(ms.size());
  state.counters["p99_ms"] = sorted[p99];
}
BENCHMARK(BM_HintBookTurning)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
