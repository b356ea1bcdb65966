#include "AssetTree.hpp"
#include "engine/core/Easing.hpp"
#include "engine/render/Image.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace fs = std::filesystem;
using asset_test::asset_dir;

namespace {

struct Image {
  int width = 0;  // in pixels
  int height = 0;
  int density = 1;  // pixels per design unit
  std::vector<std::uint32_t> pixels;  // RGBA8888, row by row
  double design_width() const { return static_cast<double>(width) / density; }
  double design_height() const { return static_cast<double>(height) / density; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  int alpha(int x, int y) const { return static_cast<int>(at(x, y) & 0xFFU); }
};

Image load(const fs::path& file) {
  Image image;
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> raw(IMG_Load(file.string().c_str()), SDL_FreeSurface);
  if (!raw) return image;
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA8888, 0),
                                                            SDL_FreeSurface);
  image.width = rgba->w;
  image.height = rgba->h;
  image.density = eng::Image::png_header(file.string()).density;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
    image.pixels.insert(image.pixels.end(), row, row + rgba->w);
  }
  return image;
}

constexpr int SLICE_MARGIN = 16;

}  // namespace

// Buttons are drawn as nine-slice pictures: whatever lies between the margins is stretched, so it
// must be the same all along the stretch or wide buttons smear their details.
TEST(Pictures, ButtonStylesStretchCleanlyBetweenTheirSliceMargins) {
  const auto styles = asset_test::files_with(asset_dir() / "common/widgets/button", {".png"});
  ASSERT_GE(styles.size(), 8U);
  for (const fs::path& file : styles) {
    const Image image = load(file);
    const int margin = SLICE_MARGIN * image.density;
    ASSERT_GT(image.width, 2 * margin) << file;
    ASSERT_GT(image.height, 2 * margin) << file;
    for (int y = 0; y < image.height; ++y) {
      for (int x = margin + 1; x < image.width - margin; ++x) {
        ASSERT_EQ(image.at(x, y), image.at(margin, y)) << file << " row " << y << " changes at x " << x;
      }
    }
    for (int x = 0; x < image.width; ++x) {
      for (int y = margin + 1; y < image.height - margin; ++y) {
        ASSERT_EQ(image.at(x, y), image.at(x, margin)) << file << " column " << x << " changes at y " << y;
      }
    }
  }
}

// The cover hides the change of screen: it slides from y = 0 up to y = -358 into a day, and from
// -358 down to 2 back to the menu, on a spring that throws it past both ends of the way. The
// picture hangs COVER_PICTURE_OFFSET above the cover's corner and must fill the 1280 x 720 screen
// at every point of both slides.
TEST(Pictures, TransitionCoverFillsTheScreenThroughoutBothSlides) {
  constexpr double COVER_PICTURE_OFFSET = -40.0;
  const Image cover = load(asset_dir() / "global/screen_transition/img_transition_cover.png");
  ASSERT_GE(cover.design_width(), 1280);
  for (int y = 0; y < cover.height; ++y) {
    for (int x = 0; x < 1280 * cover.density; ++x) ASSERT_EQ(cover.alpha(x, y), 255) << "see-through at pixel " << x << "," << y;
  }
  struct Slide {
    const char* name;
    double from;
    double to;
  };
  for (const Slide& slide : {Slide{"menu to game", 0.0, -358.0}, Slide{"game to menu", -358.0, 2.0}}) {
    for (int step = 0; step <= 1000; ++step) {
      const double t = step / 1000.0;
      const double top = slide.from + (slide.to - slide.from) * eng::ease(eng::Trans::Spring, eng::Ease::In, t) + COVER_PICTURE_OFFSET;
      ASSERT_LE(top, 0.0) << slide.name << " uncovers the top at t = " << t;
      ASSERT_GE(top + cover.design_height(), 720.0) << slide.name << " uncovers the bottom at t = " << t;
    }
  }
}

// Laid out over the whole design screen, with pixels enough for a screen of two pixels to a
// design pixel.
TEST(Pictures, SplashFillsTheDesignScreen) {
  const Image splash = load(asset_dir() / "screens/splash/img_splash.png");
  EXPECT_EQ(splash.design_width(), 1280);
  EXPECT_EQ(splash.design_height(), 720);
  EXPECT_GE(splash.density, 2);
}
