#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneTree.hpp"
#include "engine/app/Headless.hpp"
#include "engine/ui/Panel.hpp"
#include "support/TestAssets.hpp"

namespace {

struct WindowSize {
  int width, height;
};

class RoundedBoxTest : public ::testing::TestWithParam<WindowSize> {};

// A half-transparent rounded box is drawn in pieces; wherever two pieces met twice or not at all,
// a line of another shade would show across it.
TEST_P(RoundedBoxTest, TranslucentBoxIsEvenInsideAtAnyScale) {
  test_support::use_test_assets();
  eng::Headless harness(GetParam().width, GetParam().height);
  auto* panel = harness.tree().root().add<eng::Panel>();
  const eng::Rect box{{37.3, 41.7}, {301.1, 203.9}};
  const double radius = 16;
  panel->position = box.pos;
  panel->size = box.size;
  panel->style = eng::StyleBox::flat({1, 1, 1, 0.5f}, radius);
  harness.step(1);
  const eng::Image frame = harness.frame();
  const eng::Letterbox lb = harness.app().window().letterbox();
  const eng::Vec2 a = lb.to_window(box.pos), b = lb.to_window(box.pos + box.size);
  const double inset = radius * lb.scale + 2;
  const std::uint32_t inside = frame.pixel(static_cast<int>((a.x + b.x) / 2), static_cast<int>((a.y + b.y) / 2));
  EXPECT_NE(inside, 0x000000ffu);
  int uneven = 0;
  int overlapped = 0;
  // The whole box but its corners, one pixel inside its edges; in the corners, the box or nothing.
  for (int y = static_cast<int>(std::ceil(a.y)) + 1; y < static_cast<int>(b.y) - 1; ++y) {
    for (int x = static_cast<int>(std::ceil(a.x)) + 1; x < static_cast<int>(b.x) - 1; ++x) {
      const bool in_corner = (x < a.x + inset || x > b.x - inset) && (y < a.y + inset || y > b.y - inset);
      const std::uint32_t p = frame.pixel(x, y);
      if (!in_corner && p != inside) ++uneven;
      if (in_corner && p != inside && p != 0x000000ffu) ++overlapped;
    }
  }
  EXPECT_EQ(uneven, 0);
  EXPECT_EQ(overlapped, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoundedBoxTest,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{1000, 1000}, WindowSize{1920, 1080},
                                           WindowSize{777, 555}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
