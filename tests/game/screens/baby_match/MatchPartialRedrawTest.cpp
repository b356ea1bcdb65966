#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Headless.hpp"
#include "engine/core/InputEvent.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Image.hpp"
#include "engine/ui/BaseButton.hpp"
#include "engine/ui/Layout.hpp"
#include "game/GameElements.hpp"
#include "game/common/procedural_gen/BabyMatchDataGenerator.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/baby_tag/BabyTagObject.hpp"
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

// Steps `frames` frames at most, while `going` holds, each drawn as the rectangles that changed
// and compared with a whole redraw; counts the frames whose rectangles lie apart in the top and
// bottom halves.
int redrawn_apart(eng::Headless& harness, int frames, const std::function<bool()>& going) {
  eng::App& app = harness.app();
  int w = 0, h = 0;
  app.window().output_size(w, h);
  int apart = 0;
  for (int i = 0; i < frames && going(); ++i) {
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
    EXPECT_TRUE(d.same_size);
    EXPECT_EQ(d.pixels_over, 0) << "frame " << i << ", " << drawn.size() << " rectangles";
    if (d.pixels_over != 0) break;
  }
  return apart;
}

eng::Vec2 centre(const eng::Node& node) {
  const eng::Rect r = node.global_rect();
  return r.pos + r.size * 0.5;
}

// A couple's arrival (the card slides in at the top while the babies rise at the bottom) and its
// leaving (the card slides away and fades, the baby's card slides off to the side, the babies
// sink): drawn as the rectangles that changed, each frame shows the pixels of a whole redraw, and
// the far-apart changes are redrawn apart instead of as one rectangle over most of the window.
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
  harness.click(centre(*bell));
  const int arriving =
      redrawn_apart(harness, 60, [&] { return screen->state() != BabyMatchScreen::State::MATCHING; });
  EXPECT_GT(arriving, 0) << "arriving";
  ASSERT_EQ(screen->state(), BabyMatchScreen::State::MATCHING);

  // The tag goes onto the baby that is the couple's.
  game::BabyTagObject* tag = screen->tag_object();
  ASSERT_NE(tag, nullptr);
  for (int i = 0; i < 120 && tag->is_locked; ++i) harness.step(1);
  ASSERT_FALSE(tag->is_locked);
  eng::Vec2 drop;
  for (eng::Node* n : harness.tree().nodes_in_group("baby_tag_drop")) {
    auto* baby = dynamic_cast<game::BabyObject*>(n);
    if (!baby || !baby->baby_data->is_correct) continue;
    const eng::Rect r = baby->get_tag_drop_rect();
    drop = r.pos + r.size * 0.5;
  }
  eng::App& app = harness.app();
  app.inject(eng::InputEvent::press(centre(*tag)));
  harness.step(1);
  app.inject(eng::InputEvent::motion(drop));
  harness.step(1);
  app.inject(eng::InputEvent::release(drop));
  harness.step(1);
  ASSERT_EQ(screen->state(), BabyMatchScreen::State::ANIMATION);
  // The verdict, the couple and the babies leaving, and the next couple coming to the desk.
  const int leaving =
      redrawn_apart(harness, 300, [&] { return screen->state() == BabyMatchScreen::State::ANIMATION; });
  EXPECT_GT(leaving, 0) << "leaving";
  EXPECT_EQ(screen->state(), BabyMatchScreen::State::MATCHING);
}

}  // namespace
