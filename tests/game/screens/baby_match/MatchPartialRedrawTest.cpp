#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Image.hpp"
#include "engine/ui/BaseButton.hpp"
#include "engine/ui/Layout.hpp"
#include "game/GameElements.hpp"
#include "game/common/procedural_gen/BabyMatchDataGenerator.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"
#include "support/TestAssets.hpp"

namespace {

using game::BabyMatchScreen;

eng::Image shown(eng::App& app) {
  int w = 0, h = 0;
  app.window().output_size(w, h);
  eng::Image image(w, h);
  SDL_Renderer* renderer = app.window().sdl_renderer();
  SDL_RenderSetClipRect(renderer, nullptr);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(), w * 4) != 0) return {};
  return image;
}

// The first couple's arrival: the card slides in at the top while the babies rise at the bottom.
// Drawn as the rectangles that changed, each frame shows the pixels of a whole redraw, and the
// two far-apart changes are redrawn apart instead of as one rectangle over most of the window.
TEST(MatchPartialRedraw, CardAndBabiesAreRedrawnApart) {
  test_support::use_test_assets();
  game::GameElements::register_kinds(eng::Layout::factory());
  eng::Headless harness;
  ASSERT_TRUE(harness.ok());
  game::BabyMatchDataGenerator generator;
  std::vector<std::shared_ptr<game::BabyMatchData>> list;
  for (int i = 0; i < 2; ++i) list.push_back(generator.generate_baby_match(game::DayData::Difficulty::EXPERT));
  BabyMatchScreen::day_data = std::make_shared<game::DayData>(
      list, [] { return std::make_shared<game::DayResultsData>(1, 0, 0, 0, [] {}); },
      [](std::shared_ptr<game::BabyData>) {}, 1e6, nullptr, false);
  harness.tree().screen_layer().add_child(std::make_unique<BabyMatchScreen>());
  harness.step(2);
  auto* screen = dynamic_cast<BabyMatchScreen*>(harness.tree().screen_layer().child(0));
  ASSERT_NE(screen, nullptr);
  auto* bell = screen->find_deep<eng::BaseButton>("BellButton");
  ASSERT_NE(bell, nullptr);
  const eng::Rect r = bell->global_rect();
  harness.click(r.pos + r.size * 0.5);
  eng::App& app = harness.app();
  int w = 0, h = 0;
  app.window().output_size(w, h);
  int apart = 0;
  for (int i = 0; i < 60 && screen->state() != BabyMatchScreen::State::MATCHING; ++i) {
    // Reading a whole redraw back leaves the screen's content unknown: a whole frame first.
    harness.step(1);
    harness.step(1);
    const std::vector<SDL_Rect>& drawn = app.last_drawn();
    bool top = false, bottom = false;
    for (const SDL_Rect& d : drawn) {
      top = top || d.y + d.h <= h / 2;
      bottom = bottom || d.y >= h / 2;
    }
    if (top && bottom) ++apart;
    const eng::Image part = shown(app);
    const eng::Image whole = harness.frame();
    const eng::Image::Difference d = eng::Image::compare(part, whole, 0);
    ASSERT_TRUE(d.same_size);
    EXPECT_EQ(d.pixels_over, 0) << "frame " << i << ", " << drawn.size() << " rectangles";
  }
  EXPECT_GT(apart, 0);
}

}  // namespace
