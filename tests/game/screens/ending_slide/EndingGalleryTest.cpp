// Every ending in both languages, saved as PNGs to judge by eye.
#include <gtest/gtest.h>

#include <string>

#include "support/EndingWorld.hpp"
#include "engine/ui/Label.hpp"

namespace ending_test {
namespace {

TEST(EndingGallery, EveryEndingInBothLanguages) {
  struct Page {
    Endings ending;
    const char* file;
  };
  for (const char* locale : {"en", "ru"}) {
    for (const Page& page : {Page{Endings::ORDER, "order"}, Page{Endings::GOVERNMENT, "government"},
                             Page{Endings::COLLAPSE, "collapse"}}) {
      SCOPED_TRACE(std::string(locale) + " " + page.file);
      EndingWorld w(locale);
      EndingSlideScreen* screen = w.show(page.ending);
      ASSERT_NE(screen, nullptr);
      // Each text stays inside its box on the page in either language.
      for (const char* name : {EndingSlideScreen::TITLE_LABEL, EndingSlideScreen::TEXT_LABEL}) {
        const auto* label = screen->find<eng::Label>(name);
        EXPECT_GT(label->text_size().y, 0.0) << name;
        EXPECT_LE(label->text_size().y, label->size.y) << name;
        EXPECT_LE(label->text_size().x, label->size.x) << name;
      }
      w.shot(std::string("ending_") + page.file + "_" + locale + ".png");
    }
  }
}

}  // namespace
}  // namespace ending_test
