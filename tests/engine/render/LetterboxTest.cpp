#include "engine/render/Letterbox.hpp"
#include "engine/render/Window.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  int width, height;
  double scale;
  eng::Vec2 offset;
};

class LetterboxTest : public ::testing::TestWithParam<Case> {};

TEST_P(LetterboxTest, FitsDesignSpaceAndMapsPointerBack) {
  const Case c = GetParam();
  const eng::Letterbox box = eng::Letterbox::fit(c.width, c.height);
  EXPECT_DOUBLE_EQ(box.scale, c.scale);
  EXPECT_DOUBLE_EQ(box.offset.x, c.offset.x);
  EXPECT_DOUBLE_EQ(box.offset.y, c.offset.y);

  // The design space's corners and centre land where the bars end and in the window's middle.
  const eng::Vec2 top_left = box.to_design(c.offset);
  EXPECT_NEAR(top_left.x, 0, 1e-9);
  EXPECT_NEAR(top_left.y, 0, 1e-9);
  const eng::Vec2 centre = box.to_design({c.width / 2.0, c.height / 2.0});
  EXPECT_NEAR(centre.x, 640, 1e-9);
  EXPECT_NEAR(centre.y, 360, 1e-9);
  const eng::Vec2 bottom_right = box.to_design({c.width - c.offset.x, c.height - c.offset.y});
  EXPECT_NEAR(bottom_right.x, 1280, 1e-9);
  EXPECT_NEAR(bottom_right.y, 720, 1e-9);

  // A window corner lies on a bar whenever there is one: outside the design space.
  const eng::Vec2 corner = box.to_design({0, 0});
  EXPECT_EQ(corner.x < 0 || corner.y < 0, c.offset.x > 0 || c.offset.y > 0);

  const eng::Vec2 back = box.to_window(box.to_design({123.0, 45.0}));
  EXPECT_NEAR(back.x, 123.0, 1e-9);
  EXPECT_NEAR(back.y, 45.0, 1e-9);

  const eng::Rect view = box.viewport();
  EXPECT_LE(view.size.x, c.width);
  EXPECT_LE(view.size.y, c.height);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, LetterboxTest,
                         ::testing::Values(Case{1280, 720, 1.0, {0, 0}},        // design size
                                           Case{1920, 1080, 1.5, {0, 0}},       // same aspect, larger
                                           Case{640, 360, 0.5, {0, 0}},         // same aspect, smaller
                                           Case{1280, 1024, 1.0, {0, 152}},     // taller: bars top and bottom
                                           Case{2560, 720, 1.0, {640, 0}},      // wider: bars left and right
                                           Case{800, 600, 0.625, {0, 75}},      // 4:3
                                           Case{1080, 2340, 0.84375, {0, 866.25}},  // portrait phone
                                           Case{3440, 1440, 2.0, {440, 0}}),    // ultrawide
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(LetterboxDegenerate, EmptyWindowDrawsNothingAndMapsToOrigin) {
  for (const auto& size : {std::pair{0, 0}, std::pair{0, 720}, std::pair{1280, -1}}) {
    const eng::Letterbox box = eng::Letterbox::fit(size.first, size.second);
    EXPECT_EQ(box.scale, 0.0);
    const eng::Vec2 p = box.to_design({100, 100});
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
  }
}

}  // namespace

namespace {

// The first window fits the display's usable area with room for its frame, keeping its shape.
TEST(OpeningSize, FitsTheDisplaysUsableArea) {
  const struct {
    int usable_w, usable_h, width, height;
  } cases[] = {
      {1920, 1080, 1280, 720},  // room enough: as asked
      {1296, 768, 1280, 720},   // exactly room enough
      {800, 600, 784, 441},     // the width limits
      {1366, 700, 1159, 651},   // a panel takes the height
      {1280, 720, 1194, 671},   // the display's size itself leaves no room for the frame
      {300, 200, 320, 180},     // never under the window's minimum
  };
  for (const auto& c : cases) {
    int w = 1280, h = 720;
    eng::Window::opening_size(w, h, c.usable_w, c.usable_h);
    EXPECT_EQ(w, c.width) << c.usable_w << "x" << c.usable_h;
    EXPECT_EQ(h, c.height) << c.usable_w << "x" << c.usable_h;
  }
}

}  // namespace
