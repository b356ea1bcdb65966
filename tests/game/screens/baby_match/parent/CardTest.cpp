#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/SoundPlayer.hpp"
#include "game/common/data/models/ParentHints.hpp"
#include "game/screens/baby_match/human_info_ui/HumanInfoUiObject.hpp"
#include "game/screens/baby_match/parent/ParentObject.hpp"
#include "game/screens/baby_match/parent/parent_hint/ParentHintUiObject.hpp"
#include "game/screens/baby_match/parent/portrait_object/ParentPortraitObject.hpp"
#include "support/ScriptedRng.hpp"
#include "support/ParentWorld.hpp"

namespace parent_test {
namespace {

using game::HumanInfoUiObject;
using game::ParentHints;
using game::ParentHintUiObject;
using game::ParentObject;
using game::ParentPortraitObject;
using MatchParams = game::BabyMatchData::MatchParams;
using Gender = HumanParams::Gender;

// The slide sounds the card has started so far, as players under it.
int slide_sounds(const ParentObject& card) {
  int found = 0;
  for (const auto& child : card.children()) {
    const auto* player = dynamic_cast<const eng::SoundPlayer*>(child.get());
    if (player && player->sound == ParentObject::SND_NEXT_MATCH) ++found;
  }
  return found;
}

TEST(ParentCard, SlidesInFromAboveTheScreenAndBackUp) {
  const eng::Vec2 targets[] = {{226, 24}, {0, 0}, {400, 100}};
  for (const eng::Vec2 target : targets) {
    SCOPED_TRACE(testing::Message() << target.x << "," << target.y);
    ParentWorld w;
    auto* card = w.put<ParentObject>();
    // Until its first slide the card is out of sight: an empty card never shows on the table.
    EXPECT_FALSE(card->visible);
    const eng::Vec2 above{target.x, -target.y - 350};

    eng::Task& in = card->start(card->animate_in(target));
    EXPECT_EQ(card->position, above);
    EXPECT_TRUE(card->visible);
    EXPECT_FLOAT_EQ(card->modulate.a, 0.0f);
    EXPECT_EQ(slide_sounds(*card), 1);
    w.run_for(0.3);
    EXPECT_FALSE(in.done());
    // Sine, easing out: past half the way at half the time, and half faded in.
    EXPECT_GT(card->position.y, (above.y + target.y) / 2);
    EXPECT_NEAR(card->modulate.a, 0.5, 0.1);
    w.run_for(0.3);
    EXPECT_TRUE(in.done());
    EXPECT_EQ(card->position, target);
    EXPECT_FLOAT_EQ(card->modulate.a, 1.0f);

    eng::Task& out = card->start(card->animate_out(target));
    EXPECT_EQ(slide_sounds(*card), 2);
    w.run_for(0.3);
    EXPECT_TRUE(card->visible);
    // Easing in: not yet half the way up at half the time.
    EXPECT_GT(card->position.y, (above.y + target.y) / 2);
    w.run_for(0.3);
    EXPECT_TRUE(out.done());
    EXPECT_EQ(card->position, above);
    EXPECT_FALSE(card->visible);
  }
}

// The screen clears a table whose card may never have come in (a timeout before the first
// match): the slide still sounds and runs its time, and the card ends hidden.
TEST(ParentCard, SlidingOutAHiddenCardStillSoundsAndEndsHidden) {
  ParentWorld w;
  auto* card = w.put<ParentObject>();
  eng::Task& out = card->start(card->animate_out({226, 24}));
  EXPECT_EQ(slide_sounds(*card), 1);
  w.run_for(0.5);
  EXPECT_FALSE(out.done());
  w.run_for(0.1);
  EXPECT_TRUE(out.done());
  EXPECT_FALSE(card->visible);
  EXPECT_EQ(card->position, (eng::Vec2{226, -374}));
}

// A change of language rewrites every text on the card at once, but the photos stay as they were
// drawn: no new clothes, hairstyle or beard in the middle of a match.
TEST(ParentCard, ALanguageChangeRewritesTheTextsButNotThePhotos) {
  ParentWorld w;
  auto* card = w.put<ParentObject>();
  const auto mother = person(Gender::FEMALE, HumanParams::SkinColor::DARK, HumanParams::HairColor::RED);
  const auto father = person(Gender::MALE, HumanParams::SkinColor::FAIR, HumanParams::HairColor::BLONDE);
  card->render(mother, father, ParentHints::create(ParentHints::FavoriteColor::NONE, ParentHints::GenderHint::FEMALE),
               {MatchParams::HEIGHT, MatchParams::BLOOD_TYPE});
  auto text = [&](const char* element, const char* label) {
    return card->find<eng::Node>(element)->find_deep<eng::Label>(label)->text;
  };
  const std::string mother_name = text(ParentObject::MOTHER_INFO, HumanInfoUiObject::NAME_LABEL);
  const std::string father_height = text(ParentObject::FATHER_INFO, HumanInfoUiObject::HEIGHT_VALUE_LABEL);
  const std::string hint = text(ParentObject::HINT, ParentHintUiObject::TEXT_LABEL);
  const auto mother_look = card->find<ParentPortraitObject>(ParentObject::MOTHER_PORTRAIT)->look();
  const auto father_look = card->find<ParentPortraitObject>(ParentObject::FATHER_PORTRAIT)->look();

  // Any draw of appearance now would be a redrawn photo.
  auto no_draws = std::make_shared<test::ScriptedRng>();
  eng::GlobalRandom::set_source_for_tests(no_draws);
  w.translations->set_locale(game::TranslationSingleton::LOCALE_RU);
  eng::GlobalRandom::set_source_for_tests(nullptr);

  EXPECT_NE(text(ParentObject::MOTHER_INFO, HumanInfoUiObject::NAME_LABEL), mother_name);
  EXPECT_NE(text(ParentObject::FATHER_INFO, HumanInfoUiObject::HEIGHT_VALUE_LABEL), father_height);
  EXPECT_NE(text(ParentObject::HINT, ParentHintUiObject::TEXT_LABEL), hint);
  const auto& mother_now = card->find<ParentPortraitObject>(ParentObject::MOTHER_PORTRAIT)->look();
  const auto& father_now = card->find<ParentPortraitObject>(ParentObject::FATHER_PORTRAIT)->look();
  for (const auto& [before, now] : {std::pair{&mother_look, &mother_now}, std::pair{&father_look, &father_now}}) {
    EXPECT_EQ(before->face, now->face);
    EXPECT_EQ(before->clothes, now->clothes);
    EXPECT_EQ(before->hair, now->hair);
    EXPECT_EQ(before->moustache, now->moustache);
    EXPECT_EQ(before->beard, now->beard);
  }
}

}  // namespace
}  // namespace parent_test
