#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/showcase/ShowcaseScreen.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/app/Headless.hpp"
#include "engine/render/Image.hpp"
#include "support/TestAssets.hpp"

namespace {

const std::string GOLDEN = std::string(TM_TEST_SOURCE_DIR) + "/tests/engine/render/golden/showcase.png";
// The picture of this run, kept beside the test program to compare by eye or to replace the
// stored one after a deliberate change of looks.
const std::string ACTUAL = "showcase_actual.png";

// A fixed second and a half of the showcase with the pointer resting on the picture button.
void play_showcase(eng::Headless& harness) {
  harness.tree().change_screen([] { return std::make_unique<app::ShowcaseScreen>(); });
  harness.step(1);
  harness.move({880, 300});
  harness.step(90, 1.0 / 60.0);
}

TEST(ShowcaseImageTest, RendersLikeTheStoredPicture) {
  test_support::use_test_assets();
  eng::Headless harness;
  ASSERT_TRUE(harness.ok());
  play_showcase(harness);
  ASSERT_TRUE(harness.save_frame(ACTUAL));
  eng::Image::Difference difference;
  // Software rendering repeats itself exactly; the tolerance only absorbs a rounding change in a
  // newer SDL or FreeType.
  EXPECT_TRUE(harness.matches(GOLDEN, 8, 200, &difference))
      << "pixels over tolerance: " << difference.pixels_over << " (see " << ACTUAL << ")";
}

TEST(ShowcaseImageTest, SameStepsGiveTheSamePicture) {
  test_support::use_test_assets();
  eng::Headless first;
  eng::Headless second;
  play_showcase(first);
  play_showcase(second);
  const eng::Image::Difference d = eng::Image::compare(first.frame(), second.frame(), 0);
  EXPECT_TRUE(d.same_size);
  EXPECT_EQ(d.pixels_over, 0);
}

}  // namespace
