// Every ending in both languages, saved as PNGs to judge by eye.
#include <gtest/gtest.h>

#include <string>

#include "ending/EndingWorld.hpp"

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
      EndingWorld w(locale);
      ASSERT_NE(w.show(page.ending), nullptr);
      w.shot(std::string("ending_") + page.file + "_" + locale + ".png");
    }
  }
}

}  // namespace
}  // namespace ending_test
