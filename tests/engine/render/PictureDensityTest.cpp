#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/render/TextureSource.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/TextureRect.hpp"
#include "support/TestAssets.hpp"

namespace {

constexpr std::uint32_t RED = 0xff0000ffu, GREEN = 0x00ff00ffu, BLUE = 0x0000ffffu, WHITE = 0xffffffffu,
                        YELLOW = 0xffff00ffu, CYAN = 0x00ffffffu, MAGENTA = 0xff00ffffu;

// Draws its picture through the canvas's nine-slice or a source rectangle, as a style box does.
struct Drawer : eng::Control {
  std::shared_ptr<eng::Image> image;
  eng::TextureSource source;
  bool nine_slice = false;
  eng::Canvas::Margins margins;
  eng::Rect part;  // in the picture's design units; empty for the whole
  void set(std::shared_ptr<eng::Image> picture) {
    image = std::move(picture);
    source = eng::TextureSource(image);
  }
  void draw(eng::Canvas& canvas) const override {
    const eng::Texture* t = source.get(canvas.graphics());
    if (!t) return;
    if (nine_slice) {
      canvas.draw_nine_slice(*t, local_rect(), margins);
    } else {
      canvas.draw_texture(*t, local_rect(), {}, part.size.x > 0 ? &part : nullptr);
    }
  }
};

// A picture of `w` x `h` design units at density 2 whose pixels come from `colour(x, y)`.
template <class F>
std::shared_ptr<eng::Image> dense(int w, int h, F colour) {
  auto image = std::make_shared<eng::Image>(2 * w, 2 * h, 2);
  for (int y = 0; y < 2 * h; ++y)
    for (int x = 0; x < 2 * w; ++x) image->set_pixel(x, y, colour(x, y));
  return image;
}

// Window pixels per design pixel: a 1280x720 window halves dense pictures, a 2560x1440 one shows
// them as they are.
struct Window {
  int width, height, density;
};
const Window SMALL{1280, 720, 1};
const Window LARGE{2560, 1440, 2};

TEST(PictureDensity, APictureKeepsItsDesignSizeAtEveryDensity) {
  // 3 x 2 design units: red on the left unit column, green in the middle, blue on the right.
  const auto image = dense(3, 2, [](int x, int) { return x < 2 ? RED : x < 4 ? GREEN : BLUE; });
  for (const Window& w : {SMALL, LARGE}) {
    SCOPED_TRACE(w.width);
    eng::Headless harness(w.width, w.height);
    auto* rect = harness.tree().root().add<eng::TextureRect>();
    rect->set_image(image);
    EXPECT_EQ(rect->size, (eng::Vec2{3, 2}));
    const eng::Texture* t = rect->texture().get(harness.app().graphics());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->density(), w.density);
    EXPECT_EQ(t->pixel_width(), 3 * w.density);
    // Drawn at its size, each design unit covers a unit of the window, pixel for pixel.
    harness.step();
    const eng::Image frame = harness.frame();
    const int k = w.density;
    for (int unit = 0; unit < 3; ++unit) {
      const std::uint32_t colour = std::vector<std::uint32_t>{RED, GREEN, BLUE}[static_cast<size_t>(unit)];
      EXPECT_EQ(frame.pixel(unit * k, 0), colour) << unit;
      EXPECT_EQ(frame.pixel(unit * k + k - 1, 2 * k - 1), colour) << unit;
    }
    EXPECT_EQ(frame.pixel(3 * k, 0), 0x000000ffu);
  }
}

TEST(PictureDensity, SourceRectanglesAndNineSlicesAreInDesignUnits) {
  // 4 x 4 design units. Its top-left unit holds four different pixels at density 2; the rest of
  // the border is green and the centre blue.
  const auto image = dense(4, 4, [](int x, int y) {
    if (x < 2 && y < 2) return std::vector<std::uint32_t>{RED, YELLOW, CYAN, MAGENTA}[static_cast<size_t>(y * 2 + x)];
    if (x < 2 || y < 2 || x >= 6 || y >= 6) return GREEN;
    return BLUE;
  });
  {
    // At 2x the corner's pixels land one to one; were the margin taken as pixels, one red pixel
    // would be stretched over the whole corner.
    eng::Headless harness(LARGE.width, LARGE.height);
    auto* box = harness.tree().root().add<Drawer>();
    box->set(image);
    box->nine_slice = true;
    box->margins = {1, 1, 1, 1};
    box->size = {40, 40};
    harness.step();
    const eng::Image frame = harness.frame();
    EXPECT_EQ(frame.pixel(0, 0), RED);
    EXPECT_EQ(frame.pixel(1, 0), YELLOW);
    EXPECT_EQ(frame.pixel(0, 1), CYAN);
    EXPECT_EQ(frame.pixel(1, 1), MAGENTA);
    EXPECT_EQ(frame.pixel(40, 1), GREEN);   // the top edge, stretched
    EXPECT_EQ(frame.pixel(40, 40), BLUE);   // the centre
    EXPECT_EQ(frame.pixel(78, 40), GREEN);  // the right edge ends where the box does
    EXPECT_EQ(frame.pixel(80, 40), 0x000000ffu);
  }
  for (const Window& w : {SMALL, LARGE}) {
    // The unit at (1, 1) of the picture, by its design coordinates, is blue at either density.
    SCOPED_TRACE(w.width);
    eng::Headless harness(w.width, w.height);
    auto* part = harness.tree().root().add<Drawer>();
    part->set(image);
    part->part = {{1, 1}, {1, 1}};
    part->size = {10, 10};
    auto* corner = harness.tree().root().add<Drawer>();
    corner->set(image);
    corner->part = {{0, 0}, {4, 1}};
    corner->position = {20, 0};
    corner->size = {40, 10};
    harness.step();
    const eng::Image frame = harness.frame();
    const int k = w.density;
    EXPECT_EQ(frame.pixel(5 * k, 5 * k), BLUE);
    EXPECT_EQ(frame.pixel(40 * k, 5 * k), GREEN);  // the top border row, all of it
  }
}

TEST(PictureDensity, HalvingAveragesBlocksWithoutDarkFringes) {
  struct Case {
    const char* what;
    std::uint32_t a, b, c, d;  // a 2x2 block: top left, top right, bottom left, bottom right
    std::uint32_t halved;
  };
  const Case cases[] = {
      // A plain average would give (128, 0, 0) at half opacity: a dark rim around every shape.
      {"opaque red beside transparent black", RED, 0x00000000u, RED, 0x00000000u, 0xff000080u},
      {"half-transparent white beside transparent", 0xffffff80u, 0x00000000u, 0xffffff80u, 0x00000000u, 0xffffff40u},
      // Colours are weighted by how much of each shows.
      {"opaque red beside faint blue", RED, 0x0000ff40u, RED, 0x0000ff40u, 0xcc0033a0u},
      {"a flat colour stays exactly itself", 0x336699ccu, 0x336699ccu, 0x336699ccu, 0x336699ccu, 0x336699ccu},
      {"all transparent", 0x00000000u, 0x00000000u, 0x00000000u, 0x00000000u, 0x00000000u},
  };
  for (const Case& c : cases) {
    eng::Image block(2, 2, 2);
    block.set_pixel(0, 0, c.a);
    block.set_pixel(1, 0, c.b);
    block.set_pixel(0, 1, c.c);
    block.set_pixel(1, 1, c.d);
    const eng::Image half = eng::Image::halve(block);
    ASSERT_EQ(half.width(), 1) << c.what;
    EXPECT_EQ(half.density(), 1) << c.what;
    EXPECT_EQ(half.pixel(0, 0), c.halved) << c.what << std::hex << " got " << half.pixel(0, 0);
  }
  // An odd last column averages the pixels it has, so its colour is not thinned by nothing.
  eng::Image odd(3, 2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) odd.set_pixel(x, y, x < 2 ? WHITE : GREEN);
  const eng::Image half = eng::Image::halve(odd);
  ASSERT_EQ(half.width(), 2);
  EXPECT_EQ(half.pixel(0, 0), WHITE);
  EXPECT_EQ(half.pixel(1, 0), GREEN);
}

TEST(PictureDensity, GrowingTheWindowSwapsInTheDensePixelsInPlace) {
  test_support::use_test_assets();
  // One-pixel stripes at density 2: only the dense pixels show them; halved they turn grey.
  const auto image = dense(8, 8, [](int x, int) { return x % 2 ? WHITE : 0x000000ffu; });
  eng::Headless harness;
  auto* rect = harness.tree().root().add<eng::TextureRect>();
  rect->set_image(image);
  auto* file = harness.tree().root().add<eng::TextureRect>();
  file->set_texture("common/widgets/button/style_box_flat_button_green_normal.png");
  file->position = {100, 0};
  harness.step();
  eng::TextureCache& cache = harness.app().graphics().textures();
  const eng::Texture* from_image = rect->texture().get(harness.app().graphics());
  const eng::Texture* from_file = file->texture().get(harness.app().graphics());
  ASSERT_NE(from_image, nullptr);
  ASSERT_NE(from_file, nullptr);
  const int file_width = from_file->width();
  EXPECT_EQ(from_image->density(), 1);
  EXPECT_EQ(from_file->density(), 1);
  EXPECT_EQ(harness.frame().pixel(2, 2) >> 8, 0x808080u);

  // Nothing to swap at the scale the pictures already have.
  EXPECT_FALSE(cache.set_pixel_scale(1.0));
  SDL_SetWindowSize(harness.app().window().sdl_window(), LARGE.width, LARGE.height);
  const auto presented = harness.app().frames_presented();
  harness.step();
  EXPECT_GT(harness.app().frames_presented(), presented);
  // A window being dragged to another size changes it every frame: its pictures are stretched
  // to it meanwhile, and resampled once it keeps a size.
  EXPECT_EQ(from_file->density(), 1);
  harness.step(30);
  // The same textures, now dense: nodes holding them see no change but sharper pixels.
  EXPECT_EQ(rect->texture().get(harness.app().graphics()), from_image);
  EXPECT_EQ(file->texture().get(harness.app().graphics()), from_file);
  EXPECT_EQ(from_image->density(), 2);
  EXPECT_EQ(from_file->density(), 2);
  EXPECT_EQ(from_file->width(), file_width);
  EXPECT_EQ(from_file->pixel_width(), 2 * file_width);
  const eng::Image frame = harness.frame();
  EXPECT_EQ(frame.pixel(4, 4), 0x000000ffu);
  EXPECT_EQ(frame.pixel(5, 4), WHITE);

  // Told the scale by hand, the cache says the swap happened: the frame loop draws anew then,
  // even where the recorded drawing would compare equal.
  EXPECT_TRUE(cache.set_pixel_scale(1.0));
  EXPECT_EQ(from_file->density(), 1);
  EXPECT_FALSE(cache.set_pixel_scale(1.0));

  // Between the two the pictures are resampled to the window's scale, texel for pixel.
  SDL_SetWindowSize(harness.app().window().sdl_window(), 1920, 1080);
  harness.step(30);
  EXPECT_EQ(from_file->density(), 1.5);
  EXPECT_EQ(from_file->width(), file_width);
  EXPECT_EQ(from_file->pixel_width(), static_cast<int>(std::lround(file_width * 1.5)));
  EXPECT_EQ(from_image->pixel_width(), 12);
}

}  // namespace
