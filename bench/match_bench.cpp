// Frames of the match screen itself, beside the bare-SDL scene of BareScene.hpp in the same run.
// By default everything draws in the software renderer on SDL's dummy driver. With
// SDL_RENDER_DRIVER naming another renderer (under xvfb-run with SDL_RENDER_DRIVER=opengl, say)
// the busy day is played in a shown window with that renderer instead, as the player sees it.
// - BM_BusyDay/WxH: a day of expert matches (five babies each, the most a day has) played as fast
//   as the table allows, in a window of W x H pixels: every frame lies in a stretch where the
//   babies rise or sink, the couple's card slides, the tag flies or is carried, a verdict lamp
//   glows. The desk's pictures are read beforehand, as the menu does. The frame budget at sizes
//   above 1280x720 is that size's mean at most in the ratio of its pixels.
// - BM_WaitingForTheBell: the table at rest with the day's letter on it, waiting for the bell:
//   only the envelope's wiggle and the babies' blinks could move. Its mean times 60 is the share
//   of a core the waiting screen takes at 60 frames a second.
//
// Each benchmark reports mean_ms and p99_ms over its frames; a frame is everything between two
// presents (events, update, drawing, present).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BareScene.hpp"
#include "engine/app/Headless.hpp"
#include "engine/core/InputEvent.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Assets.hpp"
#include "engine/render/DefaultFonts.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/ui/BaseButton.hpp"
#include "engine/ui/Layout.hpp"
#include "game/GameElements.hpp"
#include "game/common/procedural_gen/BabyMatchDataGenerator.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"
#include "game/screens/baby_match/MatchPictures.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/baby_tag/BabyTagObject.hpp"

namespace {

using namespace bench_scene;
using game::BabyMatchScreen;

// The game loop a day is played in: the headless harness's, or a shown window's on the display.
class Table {
 public:
  Table(bool display, int width, int height) {
    if (display) {
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      eng::Window::Settings settings;
      settings.width = width;
      settings.height = height;
      settings.vsync = false;
      _shown = std::make_unique<eng::App>(settings);
    } else {
      _harness = std::make_unique<eng::Headless>(width, height);
    }
  }
  eng::App& app() { return _harness ? _harness->app() : *_shown; }
  eng::SceneTree& tree() { return app().tree(); }
  void step(int frames = 1, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) app().step_with(dt);
  }
  // Pressed and let go, each delivered by a frame of no duration.
  void click(eng::Vec2 at) {
    app().inject(eng::InputEvent::press(at));
    app().step_with(0.0);
    app().inject(eng::InputEvent::release(at));
    app().step_with(0.0);
  }

 private:
  std::unique_ptr<eng::Headless> _harness;
  std::unique_ptr<eng::App> _shown;
};

// A day of `matches` expert matches (five babies each) that never runs out of time.
void put_day_on_the_table(Table& harness, int matches, bool letter) {
  eng::Assets::set_root(TM_BENCH_ASSET_DIR);
  eng::DefaultFonts::set("DejaVuSans.ttf", "DejaVuSans-Bold.ttf");
  game::GameElements::register_kinds(eng::Layout::factory());
  game::BabyMatchDataGenerator generator;
  std::vector<std::shared_ptr<game::BabyMatchData>> list;
  for (int i = 0; i < matches; ++i) list.push_back(generator.generate_baby_match(game::DayData::Difficulty::EXPERT));
  // The game reads these ahead (the desk's on the menu, each couple's while the one before it is
  // at the desk), so no couple's arrival waits on the disk; the frames timed here read none.
  eng::TextureCache& textures = harness.app().graphics().textures();
  for (const std::string& picture : game::MatchPictures::desk()) textures.read_ahead(picture);
  for (const auto& couple : list) {
    for (const std::string& picture : game::MatchPictures::of_couple(*couple)) textures.read_ahead(picture);
  }
  BabyMatchScreen::day_data = std::make_shared<game::DayData>(
      list, [] { return std::make_shared<game::DayResultsData>(1, 0, 0, 0, [] {}); },
      [](std::shared_ptr<game::BabyData>) {}, 1e6, letter ? game::LetterData::tutorial_letter() : nullptr, false);
  harness.tree().screen_layer().add_child(std::make_unique<BabyMatchScreen>());
  harness.step(1, 0.0);
}

eng::Vec2 centre(const eng::Node& node) {
  const eng::Rect r = node.global_rect();
  return r.pos + r.size * 0.5;
}

struct DaySize {
  bool display = false;
  int width = 1280, height = 720;
};

void busy_day(benchmark::State& state, DaySize size) {
  Table harness(size.display, size.width, size.height);
  if (!harness.app().ok()) {
    state.SkipWithError("no renderer");
    return;
  }
  state.SetLabel(harness.app().window().renderer_name());
  put_day_on_the_table(harness, 200, false);
  auto* screen = dynamic_cast<BabyMatchScreen*>(harness.tree().screen_layer().child(0));
  auto* bell = screen->find_deep<eng::BaseButton>("BellButton");
  harness.click(centre(*bell));
  // Whenever the tag is free, it goes onto the correct baby as fast as a hand could: pressed in
  // one frame, carried over in the next, let go in the one after; the next couple follows. Each
  // step arrives with a frame of its own, as a player's would, so every timed frame is one drawn
  // frame.
  int step = 0;
  eng::Vec2 drop;
  auto play = [&] {
    game::BabyTagObject* tag = screen->tag_object();
    if (step == 1) {
      harness.app().inject(eng::InputEvent::motion(drop));
      step = 2;
      return;
    }
    if (step == 2) {
      harness.app().inject(eng::InputEvent::release(drop));
      step = 0;
      return;
    }
    if (screen->state() != BabyMatchScreen::State::MATCHING || !tag || tag->is_locked) return;
    for (eng::Node* n : harness.tree().nodes_in_group("baby_tag_drop")) {
      auto* baby = dynamic_cast<game::BabyObject*>(n);
      if (!baby || !baby->baby_data->is_correct) continue;
      const eng::Rect r = baby->get_tag_drop_rect();
      drop = r.pos + r.size * 0.5;
      harness.app().inject(eng::InputEvent::press(centre(*tag)));
      step = 1;
      return;
    }
  };
  for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) harness.step(1);
  FrameTimes times;
  times.frame_done();
  eng::App& app = harness.app();
  int whole = 0;
  for (auto _ : state) {
    play();
    const unsigned long long presented = app.frames_presented();
    harness.step(1);
    times.frame_done();
    if (app.frames_presented() != presented && app.last_drawn().size() == 1) {
      const SDL_Rect& r = app.last_drawn()[0];
      int w = 0, h = 0;
      app.window().output_size(w, h);
      if (r.w == w && r.h == h) ++whole;
    }
  }
  times.report(state);
  // Frames that redrew the whole window: the ones a partial redraw could not spare.
  state.counters["whole_frames"] = whole;
}

void BM_WaitingForTheBell(benchmark::State& state) {
  Table harness(false, 1280, 720);
  if (!harness.app().ok()) {
    state.SkipWithError("no renderer");
    return;
  }
  put_day_on_the_table(harness, 4, true);
  // The envelope has landed and waits to be opened.
  for (int frame = 0; frame < 120; ++frame) harness.step(1);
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
  const bool display = driver && *driver && std::string(driver) != "software";
  for (const DaySize size : {DaySize{display, 1280, 720}, DaySize{display, 1920, 1080}, DaySize{display, 2560, 1440}}) {
    const std::string name = "BM_BusyDay/" + std::to_string(size.width) + "x" + std::to_string(size.height);
    timed(benchmark::RegisterBenchmark(name.c_str(), busy_day, size));
  }
  if (display) {
    timed(benchmark::RegisterBenchmark("BM_BareScene", bare_scene, BareTarget{true, SDL_ScaleModeNearest}));
  } else {
    timed(benchmark::RegisterBenchmark("BM_WaitingForTheBell", BM_WaitingForTheBell));
    timed(benchmark::RegisterBenchmark("BM_BareScene", BM_BareScene));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
