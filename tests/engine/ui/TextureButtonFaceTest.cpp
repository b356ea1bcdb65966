/*
 * Checks the picture a button really draws, by reading a pixel of the rendered frame after each
 * pointer action. Each state gets one flat colour, so a single pixel tells which picture was used.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/SceneTree.hpp"
#include "engine/app/Headless.hpp"
#include "engine/render/Image.hpp"
#include "engine/ui/TextureButton.hpp"
#include "support/TestAssets.hpp"

namespace {

using Face = eng::ButtonState;

// One colour throughout, so it does not matter which part of the picture lands on the pixel read.
std::shared_ptr<const eng::Image> solid(std::uint32_t rgba) {
  auto image = std::make_shared<eng::Image>(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) image->set_pixel(x, y, rgba);
  }
  return image;
}

// Red is in the highest byte and alpha in the lowest, here fully opaque.
constexpr std::uint32_t RED = 0xff0000ffu, GREEN = 0x00ff00ffu, BLUE = 0x0000ffffu;

// What the player sees of a picture button as the pointer comes, presses, slides off and leaves.
TEST(TextureButtonFaceTest, PictureFollowsHoverAndPress) {
  test_support::use_test_assets();
  eng::Headless harness;
  auto* button = harness.tree().root().add<eng::TextureButton>();
  button->position = {100, 100};
  button->size = {100, 100};
  button->set_image(Face::Normal, solid(RED));
  button->set_image(Face::Hover, solid(GREEN));
  button->set_image(Face::Pressed, solid(BLUE));
  int clicks = 0;
  button->pressed.connect(button, [&clicks] { ++clicks; });

  struct Step {
    const char* what;
    std::function<void()> act;
    std::uint32_t seen;
  };
  const std::vector<Step> steps = {
      {"at rest", [] {}, RED},
      {"pointer over", [&] { harness.move({150, 150}); }, GREEN},
      {"held down", [&] { harness.press({150, 150}); }, BLUE},
      {"released over", [&] { harness.release({150, 150}); }, GREEN},
      {"pointer away", [&] { harness.move({400, 400}); }, RED},
      {"disabled without its own picture", [&] { button->disabled = true; }, RED},
  };
  // The steps build on each other, each starting from the state the last one left, so their order
  // matters.
  for (const Step& step : steps) {
    step.act();
    // A frame must be run before the pixel shows the new state.
    harness.step(1);
    EXPECT_EQ(harness.frame().pixel(150, 150), step.seen) << step.what;
  }
  // One press and one release over the button give one click.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
