#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/common/data/models/ParentHints.hpp"
#include "game/screens/baby_match/parent/parent_hint/ParentHintUiObject.hpp"
#include "support/ParentWorld.hpp"

namespace parent_test {
namespace {

using game::ParentHints;
using game::ParentHintUiObject;
using game::TranslationSingleton;
using Color = ParentHints::FavoriteColor;
using GenderHint = ParentHints::GenderHint;

const std::string& text_of(const ParentHintUiObject& hint) {
  return hint.find<eng::Label>(ParentHintUiObject::TEXT_LABEL)->text;
}

// One card serves the whole day: the hint comes and goes from match to match, and a match without
// a record (null) leaves the last one standing.
TEST(ParentHint, FollowsEachMatchOfTheDay) {
  ParentWorld w;
  auto* hint = w.put<ParentHintUiObject>();
  const struct {
    std::shared_ptr<ParentHints> record;
    bool shown;
    std::string icon;
    const char* text_key;
  } matches[] = {
      {ParentHints::create(Color::GREEN, GenderHint::NONE), true, ParentHintUiObject::color_icon(Color::GREEN),
       ParentHintUiObject::TEXT_COLOR},
      {ParentHints::create(Color::NONE, GenderHint::NONE), false, "", nullptr},
      {ParentHints::create(Color::NONE, GenderHint::MALE), true, ParentHintUiObject::ICON_MALE,
       ParentHintUiObject::TEXT_GENDER},
      {nullptr, true, ParentHintUiObject::ICON_MALE, ParentHintUiObject::TEXT_GENDER},
  };
  int index = 0;
  for (const auto& match : matches) {
    SCOPED_TRACE(index++);
    hint->render(match.record);
    EXPECT_EQ(hint->visible, match.shown);
    if (!match.shown) continue;
    EXPECT_EQ(hint->shown_icon(), match.icon);
    EXPECT_EQ(text_of(*hint), TranslationSingleton::tr(match.text_key));
  }
  EXPECT_EQ(hint->hints()->gender_hint, GenderHint::MALE);
}

// Generation sets one hint at most, but should a record carry both, the gender is what shows:
// nothing of the colour, neither icon nor text.
TEST(ParentHint, AGenderHintHidesAnyColourHint) {
  ParentWorld w;
  auto* hint = w.put<ParentHintUiObject>();
  for (GenderHint gender : ParentHints::ACTUAL_GENDERS) {
    for (Color color : ParentHints::ACTUAL_FAVORITE_COLORS) {
      hint->render(ParentHints::create(color, gender));
      EXPECT_TRUE(hint->visible);
      EXPECT_EQ(hint->shown_icon(),
                gender == GenderHint::FEMALE ? ParentHintUiObject::ICON_FEMALE : ParentHintUiObject::ICON_MALE);
      EXPECT_EQ(text_of(*hint), TranslationSingleton::tr(ParentHintUiObject::TEXT_GENDER));
    }
  }
}

// Every icon is drawn at 45 x 30. The gender sign is shown at that size, to be read at a glance;
// a colour's swatch as a smooth half-size copy of 22 x 15 (halves rounded down). The element is
// sized to what it shows, and the copy keeps the picture's density, so it stays sharp.
TEST(ParentHint, ShowsTheGenderSignWholeAndColoursAtHalfSize) {
  ParentWorld w;
  auto* hint = w.put<ParentHintUiObject>();
  auto* icon = hint->find<eng::TextureRect>(ParentHintUiObject::ICON);
  struct Shown {
    std::shared_ptr<ParentHints> record;
    eng::Vec2 size;
  };
  std::vector<Shown> records;
  for (GenderHint gender : ParentHints::ACTUAL_GENDERS) records.push_back({ParentHints::create(Color::NONE, gender), {45, 30}});
  for (Color color : ParentHints::ACTUAL_FAVORITE_COLORS) {
    records.push_back({ParentHints::create(color, GenderHint::NONE), {22, 15}});
  }
  for (const auto& shown : records) {
    hint->render(shown.record);
    SCOPED_TRACE(hint->shown_icon());
    const eng::Image original = eng::Image::load_asset(hint->shown_icon());
    ASSERT_EQ(original.design_width(), 45);
    ASSERT_EQ(original.design_height(), 30);
    EXPECT_EQ(icon->texture().natural_size(), shown.size);
    const eng::Image* copy = icon->texture().image();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->density(), original.density());
    EXPECT_EQ(copy->width(), static_cast<int>(shown.size.x) * original.density());
    EXPECT_EQ(icon->size, shown.size);
  }
}

// The words and the picture sit together in the middle of the pill, in either language and with
// either hint: as much room on the left of the words as on the right of the picture.
TEST(ParentHint, WordsAndPictureAreCentredTogether) {
  ParentWorld w;
  auto* hint = w.put<ParentHintUiObject>();
  auto* icon = hint->find<eng::TextureRect>(ParentHintUiObject::ICON);
  auto* words = hint->find<eng::Label>(ParentHintUiObject::TEXT_LABEL);
  ASSERT_TRUE(icon && words);
  for (const char* locale : {TranslationSingleton::LOCALE_EN, TranslationSingleton::LOCALE_RU}) {
    w.translations->set_locale(locale);
    for (const auto& record : {ParentHints::create(Color::NONE, GenderHint::FEMALE), ParentHints::create(Color::BLUE, GenderHint::NONE)}) {
      hint->render(record);
      w.harness.step(3, 1.0 / 60.0);
      SCOPED_TRACE(std::string(locale) + " " + hint->shown_icon());
      const double left = words->position.x;
      const double right = hint->size.x - (icon->position.x + icon->size.x);
      EXPECT_GT(words->text_size().x, 0.0);
      EXPECT_NEAR(left, right, 1.0);
      EXPECT_LT(words->position.x + words->text_size().x, icon->position.x) << "the words run into the picture";
    }
  }
}

// The text follows a change of language at once, before any frame is drawn; a hint that never got a
// record stays as it is.
TEST(ParentHint, FollowsTheLanguageAtOnce) {
  ParentWorld w;
  auto* hint = w.put<ParentHintUiObject>();
  auto* untouched = w.put<ParentHintUiObject>();
  hint->render(ParentHints::create(Color::PINK, GenderHint::NONE));
  const std::string english = text_of(*hint);
  w.translations->set_locale(TranslationSingleton::LOCALE_RU);
  EXPECT_NE(text_of(*hint), english);
  EXPECT_EQ(text_of(*hint), TranslationSingleton::tr(ParentHintUiObject::TEXT_COLOR));
  EXPECT_EQ(hint->shown_icon(), ParentHintUiObject::color_icon(Color::PINK));
  EXPECT_EQ(text_of(*untouched), "");
  EXPECT_EQ(untouched->hints(), nullptr);
  w.translations->set_locale(TranslationSingleton::LOCALE_EN);
  EXPECT_EQ(text_of(*hint), english);
}

}  // namespace
}  // namespace parent_test
