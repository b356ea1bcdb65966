#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/common/data/models/ParentHints.hpp"
#include "game/screens/baby_match/parent/parent_hint/ParentHintUiObject.hpp"
#include "parent/ParentWorld.hpp"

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

// Every icon is drawn at 45 x 30 and shown as a smooth half-size copy of 22 x 15 (halves rounded
// down), the element sized to the copy; the copy keeps the picture's density, so it stays sharp.
TEST(ParentHint, ShowsEachIconAtHalfItsSize) {
  ParentWorld w;
  auto* hint = w.put<ParentHintUiObject>();
  auto* icon = hint->find<eng::TextureRect>(ParentHintUiObject::ICON);
  std::vector<std::shared_ptr<ParentHints>> records;
  for (GenderHint gender : ParentHints::ACTUAL_GENDERS) records.push_back(ParentHints::create(Color::NONE, gender));
  for (Color color : ParentHints::ACTUAL_FAVORITE_COLORS) records.push_back(ParentHints::create(color, GenderHint::NONE));
  for (const auto& record : records) {
    hint->render(record);
    SCOPED_TRACE(hint->shown_icon());
    const eng::Image original = eng::Image::load_asset(hint->shown_icon());
    ASSERT_EQ(original.design_width(), 45);
    ASSERT_EQ(original.design_height(), 30);
    EXPECT_EQ(icon->texture().natural_size(), (eng::Vec2{22, 15}));
    const eng::Image* copy = icon->texture().image();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->density(), original.density());
    EXPECT_EQ(copy->width(), 22 * original.density());
    EXPECT_EQ(icon->size, (eng::Vec2{22, 15}));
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
