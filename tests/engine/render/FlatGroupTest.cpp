#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/SceneDrawer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/FlatGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TextureRect.hpp"
#include "support/TestAssets.hpp"

namespace {

using eng::Color;
using eng::Vec2;

// A soft-edged disc: every alpha from opaque to clear, where a wrong blend shows as a dark rim.
std::shared_ptr<eng::Image> soft_disc(int side, std::uint32_t rgb) {
  auto image = std::make_shared<eng::Image>(side, side);
  const double r = side / 2.0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
      const double a = std::clamp((1.0 - d) * 2.5, 0.0, 1.0);
      image->set_pixel(x, y, (rgb << 8) | static_cast<std::uint32_t>(std::lround(a * 255)));
    }
  }
  return image;
}

eng::ColorRect* rect(eng::Node& parent, eng::Rect r, Color c) {
  auto* box = parent.add<eng::ColorRect>();
  box->position = r.pos;
  box->size = r.size;
  box->color = c;
  return box;
}

// A group of translucent layers, text and a picture with soft edges over a light table.
struct Scene {
  explicit Scene(int width = 1280, int height = 720) : harness(width, height) {
    test_support::use_test_assets();
    rect(harness.tree().root(), {{0, 0}, {1280, 720}}, {0.93f, 0.88f, 0.8f, 1});
    holder = harness.tree().root().add<eng::Node>();
    group = holder->add<eng::FlatGroup>();
    group->position = {100, 80};
    group->size = {300, 200};
    auto* disc = group->add<eng::TextureRect>();
    disc->set_image(soft_disc(120, 0x3366dd));
    disc->position = {20, 10};
    disc->size = {160, 160};
    rect(*group, {{120, 40}, {140, 90}}, {0.9f, 0.2f, 0.1f, 0.5f});
    label = group->add<eng::Label>();
    label->text = "Fig 7";
    label->font_size = 22;
    label->color = {0.1f, 0.3f, 0.1f, 0.8f};
    label->position = {150, 140};
    label->size = {120, 40};
  }

  eng::Image frame() { return harness.frame(); }
  eng::Image ungrouped() {
    group->flatten = false;
    eng::Image image = harness.frame();
    group->flatten = true;
    return image;
  }

  eng::Headless harness;
  eng::Node* holder = nullptr;
  eng::FlatGroup* group = nullptr;
  eng::Label* label = nullptr;
};

// Pixels more than `tolerance` apart in any channel.
long long differing(const eng::Image& a, const eng::Image& b, int tolerance) {
  const eng::Image::Difference d = eng::Image::compare(a, b, tolerance);
  return d.same_size ? d.pixels_over : -1;
}

struct WindowSize {
  int width, height;
};

class FlatGroupLooks : public ::testing::TestWithParam<WindowSize> {};

// Untinted, the picture must be what the pieces drawn one by one give: no dark rim where the soft
// edges meet the light table (colours left multiplied by their alpha), no shift, no blur; at a
// window twice the design size it is drawn at twice the pixels.
TEST_P(FlatGroupLooks, LikeThePiecesDrawnOneByOne) {
  Scene scene(GetParam().width, GetParam().height);
  scene.harness.step(1);
  const eng::Image grouped = scene.frame();
  EXPECT_EQ(differing(grouped, scene.ungrouped(), 2), 0);
  ASSERT_NE(scene.group->picture().picture(), nullptr);
  const double scale = scene.harness.app().window().letterbox().scale;
  EXPECT_NEAR(scene.group->picture().picture()->width(), 240 * scale, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Windows, FlatGroupLooks,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{1920, 1080}, WindowSize{2560, 1440}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(FlatGroup, FadesAsOnePicture) {
  test_support::use_test_assets();
  eng::Headless harness;
  rect(harness.tree().root(), {{0, 0}, {1280, 720}}, {1, 0, 0, 1});
  auto* group = harness.tree().root().add<eng::FlatGroup>();
  group->position = {200, 200};
  rect(*group, {{0, 0}, {200, 100}}, {0, 0, 1, 1});
  rect(*group, {{100, 0}, {200, 100}}, {0, 1, 0, 1});
  group->modulate.a = 0.5f;
  harness.step(1);
  const eng::Image frame = harness.frame();
  // Where green covers blue, blue must not show through: the same colour as green alone.
  EXPECT_EQ(frame.pixel(350, 250), frame.pixel(450, 250));
  const std::uint32_t blue_alone = frame.pixel(250, 250);
  EXPECT_NEAR(static_cast<int>(blue_alone >> 24), 128, 2);
  EXPECT_NEAR(static_cast<int>((blue_alone >> 8) & 0xff), 127, 2);
  // Tinting tints the picture.
  group->modulate = {1, 1, 1, 1};
  group->self_modulate = {0, 1, 1, 1};
  harness.step(1);
  EXPECT_EQ(harness.frame().pixel(250, 250), 0x0000ffffu);
  EXPECT_EQ(harness.frame().pixel(150, 250), 0xff0000ffu);
}

// What the screen shows is kept between frames; a picture drawn anew for nothing would cost the
// software renderer what the group is there to save.
TEST(FlatGroup, DrawsAnewOnlyWhenWhatItHoldsChanges) {
  Scene scene;
  scene.harness.step(1);
  const eng::FlatPicture& picture = scene.group->picture();
  ASSERT_EQ(picture.renders(), 1);
  const eng::Image before = scene.frame();

  // Moves by whole and by part pixels (snapped to whole ones): the same picture, elsewhere.
  for (const Vec2 to : {Vec2{103, 75}, Vec2{-40, 500}, Vec2{103.4, 75.2}, Vec2{610.7, 300.5}}) {
    scene.group->position = to;
    scene.harness.step(1);
  }
  EXPECT_EQ(picture.renders(), 1);
  scene.group->position = {103, 75};
  scene.harness.step(1);
  const eng::Image moved = scene.frame();
  EXPECT_EQ(moved.pixel(100 + 20 + 80 + 3, 80 + 10 + 80 - 5), before.pixel(100 + 20 + 80, 80 + 10 + 80));
  EXPECT_EQ(picture.renders(), 1);

  // Nothing changed: nothing presented.
  scene.harness.step(1);
  const auto presented = scene.harness.app().frames_presented();
  scene.harness.step(3);
  EXPECT_EQ(scene.harness.app().frames_presented(), presented);

  // A fade or a tint of the whole is drawn from the same picture.
  scene.group->modulate.a = 0.4f;
  scene.harness.step(1);
  EXPECT_EQ(picture.renders(), 1);

  // A piece changes: once.
  scene.label->text = "Fig 8";
  scene.harness.step(3);
  EXPECT_EQ(picture.renders(), 2);
  // Its scale on screen changes: drawn at the new one.
  scene.holder->scale = {2, 2};
  scene.harness.step(2);
  EXPECT_EQ(picture.renders(), 3);
  EXPECT_NEAR(picture.picture()->width(), 480, 2);
}

// The frame skipper tells frames apart by the pictures their lists name, and a list shown last
// frame may be drawn again: new content must come in a new texture, the old one left as it was.
TEST(FlatGroup, NewContentIsANewPictureAndTheOldOneStays) {
  Scene scene;
  scene.harness.step(1);
  eng::App& app = scene.harness.app();
  const eng::Letterbox box = app.window().letterbox();
  const auto record = [&](eng::DrawList& list) {
    list.clear();
    eng::Canvas canvas(app.graphics(), box, list);
    eng::SceneDrawer::draw(canvas, scene.harness.tree().root());
  };
  eng::DrawList old_list, new_list;
  record(old_list);
  const eng::Image old_look = scene.frame();
  const eng::Texture* old_picture = scene.group->picture().picture();
  scene.label->color = {0.9f, 0.1f, 0.9f, 1};
  record(new_list);
  EXPECT_NE(scene.group->picture().picture(), old_picture);
  EXPECT_FALSE(new_list == old_list);

  SDL_Renderer* renderer = app.window().sdl_renderer();
  old_list.play(renderer);
  eng::Image replayed(old_look.width(), old_look.height());
  ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, replayed.pixels().data(), replayed.width() * 4), 0);
  EXPECT_EQ(differing(replayed, old_look, 0), 0);
}

TEST(FlatGroup, HiddenDrawsNothing) {
  Scene scene;
  scene.harness.step(1);
  const eng::Image shown = scene.frame();
  scene.group->visible = false;
  scene.harness.step(1);
  const eng::Image hidden = scene.frame();
  EXPECT_EQ(hidden.pixel(200, 150), 0xede0ccffu);
  EXPECT_NE(shown.pixel(200, 150), hidden.pixel(200, 150));
  // Shown again with every piece hidden: still nothing, and no picture.
  scene.group->visible = true;
  for (const auto& child : scene.group->children()) child->visible = false;
  scene.harness.step(1);
  EXPECT_EQ(differing(scene.frame(), hidden, 0), 0);
  EXPECT_EQ(scene.group->picture().picture(), nullptr);
}

// A faded group inside another group: the inner one fades as one within the outer picture, and a
// change deep inside draws both anew.
TEST(FlatGroup, NestedGroups) {
  Scene scene;
  auto* inner = scene.group->add<eng::FlatGroup>();
  inner->position = {220, 185};
  rect(*inner, {{0, 0}, {60, 40}}, {0, 0, 1, 1});
  auto* top = rect(*inner, {{30, 0}, {60, 40}}, {0, 1, 0, 1});
  inner->modulate.a = 0.5f;
  scene.harness.step(1);
  const eng::Image grouped = scene.frame();
  EXPECT_EQ(differing(grouped, scene.ungrouped(), 2), 0);
  const eng::Vec2 at = scene.group->position + inner->position;
  EXPECT_EQ(grouped.pixel(static_cast<int>(at.x) + 45, static_cast<int>(at.y) + 20),
            grouped.pixel(static_cast<int>(at.x) + 80, static_cast<int>(at.y) + 20));
  const long long outer = scene.group->picture().renders(), inner_renders = inner->picture().renders();
  top->color = {1, 1, 0, 1};
  scene.harness.step(1);
  EXPECT_EQ(inner->picture().renders(), inner_renders + 1);
  EXPECT_EQ(scene.group->picture().renders(), outer + 1);
}

// Under a turned and shrunk parent the picture is made at the size it lands at and turned as a
// whole: it covers what the pieces would cover, give or take the turned edges.
TEST(FlatGroup, InsideATurnedScaledParent) {
  Scene scene;
  scene.holder->position = {500, 100};
  scene.holder->rotation = 25;
  scene.holder->scale = {0.7, 0.7};
  scene.harness.step(1);
  EXPECT_NEAR(scene.group->picture().picture()->width(), 240 * 0.7, 2.0);
  // Turning further turns the same picture.
  scene.holder->rotation = 40;
  scene.harness.step(1);
  EXPECT_EQ(scene.group->picture().renders(), 1);
  const long long off = differing(scene.frame(), scene.ungrouped(), 40);
  EXPECT_GE(off, 0);
  // Turned edges and glyphs sampled from a picture rather than one by one: a few hundred pixels
  // of the many thousand covered; a misplaced or misturned picture differs in thousands.
  EXPECT_LT(off, 1000);
}

// A card: opaque paper with a soft shadow and a soft badge across its edge. Its opaque middle is
// drawn from a picture of its own; where the middle meets the edges no seam may show, faded or not.
TEST(FlatGroup, OpaqueMiddleAndSoftEdgesMeetWithoutASeam) {
  test_support::use_test_assets();
  eng::Headless harness;
  rect(harness.tree().root(), {{0, 0}, {1280, 720}}, {0.93f, 0.88f, 0.8f, 1});
  auto* card = harness.tree().root().add<eng::FlatGroup>();
  card->position = {200.4, 150.6};
  rect(*card, {{-6, -6}, {412, 212}}, {0, 0, 0, 0.25f});
  rect(*card, {{0, 0}, {400, 200}}, {0.98f, 0.96f, 0.9f, 1});
  auto* badge = card->add<eng::TextureRect>();
  badge->set_image(soft_disc(80, 0xcc4422));
  badge->position = {360, -30};
  badge->size = {80, 80};
  harness.step(1);
  card->flatten = false;
  const eng::Image pieces = harness.frame();
  card->flatten = true;
  EXPECT_EQ(differing(harness.frame(), pieces, 2), 0);
  card->modulate.a = 0.5f;
  harness.step(1);
  const eng::Image faded = harness.frame();
  // Along a row through the paper, every pixel of the paper has one colour.
  const int y = 250;
  const std::uint32_t paper = faded.pixel(400, y);
  for (int x = 210; x < 590; ++x) ASSERT_EQ(faded.pixel(x, y), paper) << "at x " << x;
  // And down a column through the paper, clear of the badge.
  for (int row = 160; row < 340; ++row) ASSERT_EQ(faded.pixel(300, row), paper) << "at y " << row;
}

// A screen that shows many new pictures at once draws only some of them anew in that frame and
// the rest in the next frames, their pieces drawn one by one meanwhile: every frame looks right
// (give or take the rounding of translucent groups stacked over one another).
TEST(FlatGroup, ManyNewPicturesAreSpreadOverFrames) {
  test_support::use_test_assets();
  eng::Headless harness;
  rect(harness.tree().root(), {{0, 0}, {1280, 720}}, {0.93f, 0.88f, 0.8f, 1});
  std::vector<eng::FlatGroup*> groups;
  for (int i = 0; i < 12; ++i) {
    auto* group = harness.tree().root().add<eng::FlatGroup>();
    group->position = {20.0 + 100 * i, 100.0 + 20 * (i % 3)};
    auto* disc = group->add<eng::TextureRect>();
    disc->set_image(soft_disc(150, 0x3366dd + 0x10 * i));
    disc->size = {150, 150};
    rect(*group, {{30, 60}, {120, 60}}, {0.9f, 0.2f, 0.1f, 0.5f});
    groups.push_back(group);
  }
  const auto drawn = [&] {
    int n = 0;
    for (auto* g : groups) n += g->picture().picture() ? 1 : 0;
    return n;
  };
  const auto pieces = [&] {
    for (auto* g : groups) g->flatten = false;
    eng::Image image = harness.frame();
    for (auto* g : groups) g->flatten = true;
    return image;
  };
  const int per_frame = static_cast<int>(eng::FlatPicture::FRAME_BUDGET / (150 * 150));
  harness.step(1);
  const eng::Image expected = pieces();
  int frames = 1;
  while (drawn() < 12 && frames < 12) {
    EXPECT_EQ(differing(harness.frame(), expected, 3), 0) << "frame " << frames;
    harness.step(1);
    ++frames;
  }
  EXPECT_EQ(drawn(), 12);
  EXPECT_GE(frames, 12 / per_frame);
  EXPECT_EQ(differing(harness.frame(), expected, 3), 0);
}

}  // namespace
