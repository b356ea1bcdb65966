// Frames of the shell saved as PNGs to judge by eye: the splash, the fade at its darkest, the
// cover half-way and every look of the buttons.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Image.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/common/widgets/settings_button/SettingsButtonObject.hpp"
#include "game/screens/splash/SplashScreen.hpp"
#include "support/ShellWorld.hpp"

namespace shell_test {
namespace {

using game::GameButton;
using game::SettingsButtonObject;

// Copies a rectangle of design space (the window is the design size) from one frame to another.
void copy_cell(eng::Image& to, const eng::Image& from, eng::Rect cell) {
  // The bounds are cut to whole pixels and the far edges are left out: a cell at x 272 and 244
  // wide copies columns 272 to 515. Only the bounds of `from` are checked, so `to` must be at
  // least as large; here both are frames of the same harness.
  for (int y = static_cast<int>(cell.pos.y); y < static_cast<int>(cell.pos.y + cell.size.y); ++y) {
    for (int x = static_cast<int>(cell.pos.x); x < static_cast<int>(cell.pos.x + cell.size.x); ++x) {
      if (x >= 0 && y >= 0 && x < from.width() && y < from.height()) to.set_pixel(x, y, from.pixel(x, y));
    }
  }
}

// Not blank: the frame holds more than one colour.
bool has_content(const eng::Image& image) {
  // An empty image has no pixel (0, 0) to compare with, so it counts as blank before any is read.
  if (image.empty()) return false;
  const std::uint32_t first = image.pixel(0, 0);
  // Looks at every seventh pixel both ways, about one in 49, and stops at the first that differs
  // from the corner. A detail that falls between the samples goes unnoticed.
  for (int y = 0; y < image.height(); y += 7) {
    for (int x = 0; x < image.width(); x += 7) {
      if (image.pixel(x, y) != first) return true;
    }
  }
  return false;
}

TEST(ShellGallery, SplashFadeAndCover) {
  ShellWorld w({Transitions::MENU_SCREEN, Transitions::BABY_MATCH_SCREEN});
  w.start_on(game::SplashScreen::KIND);
  w.run_until(0.5);
  EXPECT_TRUE(has_content(w.harness.frame()));
  // The browser walk-through holds its own splash against this picture.
  w.shot("splash.png");

  // Asked for by hand at 0.5 s, without waiting for the splash to lead on, so the times of the
  // fade below are counted from 0.5.
  w.transitions->change_scene_fade_out_fade_in(Transitions::MENU_SCREEN);
  w.run_until(0.5 + Transitions::FADE_DURATION / 2);
  w.shot("fade_half.png");
  w.run_until(0.5 + Transitions::FADE_DURATION);
  const eng::Image darkest = w.harness.frame();
  // The middle of the 1280 by 720 window must be opaque black once a full FADE_DURATION has passed
  // since the start.
  EXPECT_EQ(darkest.pixel(640, 360), 0x000000ffu);
  w.shot("fade_darkest.png");

  // The transition drops a change asked for while another is running, so the fade has to be over
  // before the cover is started at 2.0.
  w.run_until(2.0);
  w.transitions->change_scene_menu_to_game();
  // The cover waits COVER_DELAY before it moves, so half-way is that delay plus half of the slide.
  w.run_until(2.0 + Transitions::COVER_DELAY + Transitions::COVER_SLIDE / 2);
  EXPECT_TRUE(has_content(w.harness.frame()));
  w.shot("cover_half_way.png");
  w.run_until(2.0 + Transitions::COVER_DELAY + Transitions::COVER_SLIDE);
  w.shot("cover_up.png");
}

// Rows: the three backgrounds; columns: normal, hover, held down, disabled, and half-way through
// a press (squashed, disabled look). The last row: the settings button, normal and squashed.
TEST(ShellGallery, EveryButtonLook) {
  ShellWorld w;
  w.start_on("SplashScreen");
  // The started screen only serves as a parent for the gallery's nodes, with the wall hiding its
  // picture. The reference and every button pointer below hold only while this screen stays
  // current.
  eng::Node& screen = *w.tree().current_screen();
  auto* wall = screen.add<eng::ColorRect>();
  wall->size = {1280, 720};
  wall->color = eng::Color::rgb(0xEEDCBB);
  wall->mouse_filter = eng::MouseFilter::Ignore;

  const char* backgrounds[] = {"GREEN", "BIEGE", "GREEN_BRIGHT"};
  // The order is relied on below: column 1 is hovered, 2 held, 3 disabled and 4 clicked.
  const char* columns[] = {"normal", "hover", "held", "disabled", "mid-press"};
  // Column c starts at 40 + 244c, so the last one starts at 1016 and its 220 wide button ends at
  // 1236, inside the window. The rows start at 70, 210 and 350, and the settings buttons take a
  // fourth at 490.
  constexpr double X0 = 40, Y0 = 70, CELL_W = 244, CELL_H = 140;
  for (int c = 0; c < 5; ++c) {
    auto* label = screen.add<eng::Label>();
    label->text = columns[c];
    label->position = {X0 + c * CELL_W, 20};
    label->size = {220, 30};
    label->font_size = 20;
    label->color = {0, 0, 0, 1};
    label->align = eng::TextImage::Align::Center;
  }
  std::vector<std::vector<GameButton*>> grid;
  for (int r = 0; r < 3; ++r) {
    grid.emplace_back();
    for (int c = 0; c < 5; ++c) {
      const nlohmann::json entry = {{"kind", GameButton::KIND},
                                    {"text", "Continue"},
                                    {"background", backgrounds[r]},
                                    {"size", {220, 64}},
                                    {"position", {X0 + c * CELL_W, Y0 + r * CELL_H}}};
      // The screen owns the button and the grid keeps a plain pointer. The cast gives null if the
      // layout built another kind, which the next line catches.
      grid[r].push_back(dynamic_cast<GameButton*>(screen.add_child(eng::Layout::build(entry))));
      ASSERT_NE(grid[r].back(), nullptr);
    }
  }
  // Three settings buttons share the fourth row: this one at rest in column 0, a squashed one in
  // column 4 and a hovered one in column 1. Each position is set before the node is moved into the
  // screen.
  auto settings_node = eng::Layout::factory().create(SettingsButtonObject::KIND);
  settings_node->position = {X0 + 62, Y0 + 3 * CELL_H};
  auto* settings = dynamic_cast<SettingsButtonObject*>(screen.add_child(std::move(settings_node)));
  auto squashed_node = eng::Layout::factory().create(SettingsButtonObject::KIND);
  squashed_node->position = {X0 + 4 * CELL_W + 62, Y0 + 3 * CELL_H};
  auto* squashed = dynamic_cast<SettingsButtonObject*>(screen.add_child(std::move(squashed_node)));
  auto hovered_node = eng::Layout::factory().create(SettingsButtonObject::KIND);
  hovered_node->position = {X0 + CELL_W + 62, Y0 + 3 * CELL_H};
  auto* hovered = dynamic_cast<SettingsButtonObject*>(screen.add_child(std::move(hovered_node)));
  ASSERT_TRUE(settings && squashed && hovered);
  w.harness.step(1, 0.0);

  auto centre = [](const eng::Control& b) { return b.global_rect().pos + b.global_rect().size * 0.5; };
  // A cell takes a margin of 12 around its button and stops 20 short of the next row. Cell (1, 2)
  // runs from (516, 198) to (760, 318) around a button at (528, 210).
  auto cell = [&](int r, int c) { return eng::Rect{{X0 + c * CELL_W - 12, Y0 + r * CELL_H - 12}, {CELL_W, CELL_H - 20}}; };
  for (int r = 0; r < 3; ++r) grid[r][3]->disabled = true;
  // Half-way through a press: clicked, then a few frames on.
  for (int r = 0; r < 3; ++r) w.harness.click(centre(*grid[r][4]));
  w.harness.click(centre(*squashed->picture_button()));
  // All four clicks come before the clock runs on, so each button is caught at the same point of
  // its squash.
  w.run_until(w.now() + 0.1);
  w.harness.move({1270, 710});
  // With the pointer parked in an empty corner, this frame already holds the normal, disabled and
  // mid-press looks. Hover and held need the pointer, which can be on one button at a time, so
  // those cells are patched in from frames of their own.
  eng::Image sheet = w.harness.frame();
  for (int r = 0; r < 3; ++r) {
    w.harness.move(centre(*grid[r][1]));
    copy_cell(sheet, w.harness.frame(), cell(r, 1));
    w.harness.press(centre(*grid[r][2]));
    copy_cell(sheet, w.harness.frame(), cell(r, 2));
    // The pointer leaves the button before the release, so that letting go does not count as a
    // click and start a squash.
    w.harness.move({1270, 710});
    w.harness.release({1270, 710});
  }
  w.harness.move(centre(*hovered->picture_button()));
  copy_cell(sheet, w.harness.frame(), cell(3, 1));
  w.harness.move({1270, 710});
  // Checked after the last frame was taken: the clicked button must still be locked and smaller
  // than its full size.
  EXPECT_TRUE(grid[0][4]->disabled);
  EXPECT_LT(grid[0][4]->scale.x, 1.0);
  std::filesystem::create_directories(TM_TEST_SHOT_DIR);
  EXPECT_TRUE(sheet.save_png(std::string(TM_TEST_SHOT_DIR) + "/buttons.png"));
}

}  // namespace
}  // namespace shell_test
