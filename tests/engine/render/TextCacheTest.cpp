/*
 * Checks that a label's text is rendered anew only when its rendered image would differ. Each test
 * changes the label, runs some frames, and looks at how far the global render counter moved or how
 * large the text became. The label in the fixture is the only one added, so the renders counted
 * are its own.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneTree.hpp"
#include "engine/app/Headless.hpp"
#include "engine/render/TextImage.hpp"
#include "engine/ui/Label.hpp"
#include "support/TestAssets.hpp"

namespace {

class TextCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::use_test_assets();
    label = harness.tree().root().add<eng::Label>();
    label->text = "Hello";
    label->size = {400, 60};
  }
  // The counter is static and carries on from test to test, so only the difference across these
  // frames means anything.
  long long renders_over(int frames) {
    const long long before = eng::TextImage::renders();
    harness.step(frames);
    return eng::TextImage::renders() - before;
  }

  eng::Headless harness;
  eng::Label* label = nullptr;
};

TEST_F(TextCacheTest, UnchangedLabelRendersOnceAcrossFrames) {
  ASSERT_TRUE(harness.ok());
  EXPECT_EQ(renders_over(1), 1);
  EXPECT_EQ(renders_over(30), 0);
  EXPECT_GT(label->text_size().x, 0);
}

TEST_F(TextCacheTest, ReRendersOnlyWhenTextOrLookChanges) {
  // Uses up the first render, which would otherwise be charged to the first row of the table.
  renders_over(1);
  struct Change {
    const char* what;
    std::function<void(eng::Label&)> apply;
    long long renders;
  };
  // Changes pile up on one label, so order matters: the new width costs a render because wrapping
  // was switched on just before it.
  const std::vector<Change> changes = {
      {"same text assigned again", [](eng::Label& l) { l.text = "Hello"; }, 0},
      {"new text", [](eng::Label& l) { l.text = "Привет, мир"; }, 1},
      {"colour (a tint, no new rendering)", [](eng::Label& l) { l.color = {1, 0, 0, 1}; }, 0},
      {"position", [](eng::Label& l) { l.position = {10, 10}; }, 0},
      {"font size", [](eng::Label& l) { l.font_size = 32; }, 1},
      {"wrap on", [](eng::Label& l) { l.wrap = true; }, 1},
      {"wrap width", [](eng::Label& l) { l.size.x = 200; }, 1},
      {"height only", [](eng::Label& l) { l.size.y = 90; }, 0},
      {"alignment", [](eng::Label& l) { l.align = eng::TextImage::Align::Center; }, 1},
      {"bold", [](eng::Label& l) { l.bold = true; }, 1},
  };
  for (const auto& change : changes) {
    change.apply(*label);
    // Three frames for an expected single render also show that the new image is kept after the
    // first of them.
    EXPECT_EQ(renders_over(3), change.renders) << change.what;
  }
}

TEST_F(TextCacheTest, HiddenLabelIsNotRendered) {
  // Hidden before any frame has run, so the label has no earlier image to reuse when it is shown.
  label->visible = false;
  EXPECT_EQ(renders_over(5), 0);
  label->visible = true;
  EXPECT_EQ(renders_over(5), 1);
}

TEST_F(TextCacheTest, WrappingMakesTheBlockTallerAndNarrower) {
  label->text = "one two three four five six seven eight nine ten";
  // Wide enough to keep the text on one line, as the measure for the wrapped block.
  label->size = {2000, 40};
  harness.step();
  const eng::Vec2 single = label->text_size();
  label->wrap = true;
  label->size = {150, 40};
  harness.step();
  const eng::Vec2 wrapped = label->text_size();
  EXPECT_LE(wrapped.x, 150);
  EXPECT_GT(wrapped.y, single.y * 2);
}

}  // namespace
