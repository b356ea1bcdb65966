#include <gtest/gtest.h>

#include <string>

#include "engine/app/Headless.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/render/DefaultFonts.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/VBox.hpp"
#include "support/TestAssets.hpp"

namespace {

// A column of wrapped labels laid out for one language must make room when another language's
// text takes more lines (or fewer), or the paragraphs print over one another.
TEST(LabelFit, ColumnMakesRoomForTheLinesTheTextTakes) {
  test_support::use_test_assets();
  eng::DefaultFonts::set("DejaVuSans.ttf", "DejaVuSans-Bold.ttf");
  eng::Headless harness;
  auto* column = harness.tree().screen_layer().add<eng::VBox>();
  column->size = {200, 600};
  column->separation = 10;
  auto* first = column->add<eng::Label>();
  auto* second = column->add<eng::Label>();
  for (eng::Label* label : {first, second}) {
    label->size = {200, 30};
    label->font_size = 20;
    label->wrap = true;
    label->set_fit_height(true);
    label->text = "One line";
  }
  struct Case {
    std::string text;
    bool several_lines;
  };
  for (const Case& c : {Case{"A paragraph long enough to need several lines in a column this narrow", true},
                        Case{"Short again", false}}) {
    first->text = c.text;
    harness.step(3);
    EXPECT_EQ(first->size.y > 2 * first->font_size, c.several_lines) << c.text;
    EXPECT_GE(first->size.y, first->text_size().y) << c.text;
    EXPECT_DOUBLE_EQ(second->position.y, first->size.y + column->separation) << c.text;
  }
}

}  // namespace
