/*
 * Checks when a picture's texels are smoothed on their way to the window. A two-colour picture is
 * drawn for one frame through the headless app, and the letterbox says which window pixels it
 * covers. Pixels there that have neither colour are counted. The count must be zero at scale 1 and
 * above zero at larger scales.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/ui/TextureRect.hpp"

namespace {

constexpr std::uint32_t INK = 0x202020ffu;
constexpr std::uint32_t PAPER = 0xe0e0e0ffu;

struct Case {
  const char* name;
  int width, height;
  eng::Vec2 position;
  bool blended;
};

class PictureFilterTest : public ::testing::TestWithParam<Case> {};

// Texel for pixel, a picture keeps its texels exactly, wherever between pixels it was placed;
// stretched by the letterbox it is smoothed, never blown up into blocks.
TEST_P(PictureFilterTest, StretchedPicturesAloneBlendTheirTexels) {
  const Case c = GetParam();
  eng::Headless harness(c.width, c.height);
  auto image = std::make_shared<eng::Image>(8, 8);
  for (int y = 0; y < 8; ++y) {
    // The hard edge between columns 3 and 4 is the one place inside the picture where blending can
    // show.
    for (int x = 0; x < 8; ++x) image->set_pixel(x, y, x < 4 ? INK : PAPER);
  }
  auto* picture = harness.tree().root().add<eng::TextureRect>();
  picture->position = c.position;
  picture->set_image(image);
  harness.step(1);
  const eng::Image frame = harness.frame();
  const eng::Letterbox lb = harness.app().window().letterbox();
  const eng::Vec2 a = lb.to_window(c.position), b = lb.to_window(c.position + eng::Vec2{8, 8});
  int between = 0;
  // The picture's own border is left out, since it may mix with the background. At scale 1.5 the
  // picture spans 150 to 162, so rows 151 to 160 are read.
  for (int y = static_cast<int>(std::ceil(a.y)) + 1; y < static_cast<int>(b.y) - 1; ++y) {
    for (int x = static_cast<int>(std::ceil(a.x)) + 1; x < static_cast<int>(b.x) - 1; ++x) {
      const std::uint32_t p = frame.pixel(x, y);
      if (p != INK && p != PAPER) ++between;
    }
  }
  if (c.blended) {
    EXPECT_GT(between, 0);
  } else {
    EXPECT_EQ(between, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, PictureFilterTest,
                         ::testing::Values(Case{"DesignSize", 1280, 720, {100, 100}, false},
                                           Case{"DesignSizeBetweenPixels", 1280, 720, {100.4, 99.6}, false},
                                           Case{"OneAndAHalf", 1920, 1080, {100, 100}, true},
                                           Case{"Double", 2560, 1440, {100, 100}, true}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
