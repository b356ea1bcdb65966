/*
 * Feeds the engine missing and corrupt pictures and fonts and expects a single warning for each,
 * empty images and nothing drawn. The fixture fills a temporary folder, points the engine's assets
 * and default fonts at it and gathers log lines for the tests to count. The last test writes a
 * valid picture to the same folder and follows it back from disk and onto the screen.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/SceneTree.hpp"
#include "engine/render/Assets.hpp"
#include "engine/render/DefaultFonts.hpp"
#include "engine/app/Headless.hpp"
#include "engine/render/Image.hpp"
#include "engine/platform/DebugLog.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TextureRect.hpp"
#include "support/TestAssets.hpp"

namespace {

namespace fs = std::filesystem;

class BadInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture running side by side do not
    // delete each other's files.
    dir = fs::temp_directory_path() / ("tm_bad_input_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "fonts");
    // The PNG signature is genuine and the rest is not, so the file looks like a PNG until it is
    // decoded.
    std::ofstream(dir / "corrupt.png") << "\x89PNG\r\n\x1a\n this is not a picture";
    // The bold font named below is never written, which gives the tests one corrupt font and one
    // missing font.
    std::ofstream(dir / "fonts" / "DejaVuSans.ttf") << "not a font either";
    eng::Assets::set_root(dir.string());
    eng::Assets::set_font_fallback_folder("");
    eng::DefaultFonts::set("DejaVuSans.ttf", "DejaVuSans-Bold.ttf");
    eng::DebugLog::set_sink_for_tests([this](const std::string& line) { lines.push_back(line); }, true);
  }
  void TearDown() override {
    // The sink captures this fixture, so it must be gone before the fixture is destroyed.
    eng::DebugLog::set_sink_for_tests({}, false);
    test_support::use_test_assets();
    fs::remove_all(dir);
  }
  fs::path dir;
  std::vector<std::string> lines;
};

TEST_F(BadInputTest, BrokenPicturesAreWarnedOnceAndDrawNothing) {
  eng::Headless harness;
  for (const char* path : {"missing.png", "corrupt.png"}) {
    auto* rect = harness.tree().root().add<eng::TextureRect>();
    rect->size = {100, 100};
    rect->set_texture(path);
  }
  // Drops anything logged during set-up: the ten frames must give one line per file, where a
  // warning on every frame would give twenty.
  lines.clear();
  harness.step(10);
  EXPECT_EQ(lines.size(), 2u);
  const eng::Image frame = harness.frame();
  ASSERT_FALSE(frame.empty());
  // Both rectangles cover this point, so opaque black means neither picture left a mark.
  EXPECT_EQ(frame.pixel(50, 50), 0x000000ffu);
}

TEST_F(BadInputTest, BrokenOrMissingFontsAreWarnedOnceAndDrawNothing) {
  eng::Headless harness;
  auto* regular = harness.tree().root().add<eng::Label>();  // corrupt file
  regular->text = "text";
  regular->size = {200, 50};
  auto* bold = harness.tree().root().add<eng::Label>();  // no file at all
  bold->text = "text";
  bold->bold = true;
  bold->size = {200, 50};
  lines.clear();
  harness.step(10);
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(regular->text_size().x, 0);
}

TEST_F(BadInputTest, ReadingBrokenPicturesGivesEmptyImages) {
  EXPECT_TRUE(eng::Image::load((dir / "corrupt.png").string()).empty());
  EXPECT_TRUE(eng::Image::load((dir / "nothing_here.png").string()).empty());
  EXPECT_FALSE(eng::Image().save_png((dir / "empty.png").string()));
}

TEST_F(BadInputTest, PictureRoundTripsThroughPng) {
  eng::Image image(3, 2);
  image.set_pixel(0, 0, 0xff000080u);
  image.set_pixel(2, 1, 0x00ff00ffu);
  const std::string path = (dir / "round.png").string();
  ASSERT_TRUE(image.save_png(path));
  const eng::Image back = eng::Image::load(path);
  EXPECT_EQ(back.pixels(), image.pixels());

  // And through the texture cache onto the screen, at its natural size.
  eng::Headless harness;
  auto* rect = harness.tree().root().add<eng::TextureRect>();
  rect->set_texture("round.png");
  EXPECT_EQ(rect->size.x, 3);
  EXPECT_EQ(rect->size.y, 2);
  rect->position = {10, 20};
  harness.step();
  const eng::Image frame = harness.frame();
  // Position (10, 20) plus picture pixel (2, 1) is (12, 21), where the green pixel set above must
  // appear.
  EXPECT_EQ(frame.pixel(12, 21), 0x00ff00ffu);
}

}  // namespace
