// Twelve couples on their cards, saved as one sheet to judge by eye: every skin, hair and eye
// colour on both sides, freckles and none, both kinds of hint and none. Beside it, a frame of the
// card half-way through its slide and one in Russian.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Random.hpp"
#include "engine/render/Image.hpp"
#include "engine/ui/ColorRect.hpp"
#include "game/common/data/models/ParentHints.hpp"
#include "game/screens/baby_match/parent/ParentObject.hpp"
#include "support/ParentWorld.hpp"

namespace parent_test {
namespace {

using game::ParentHints;
using game::ParentObject;
using MatchParams = game::BabyMatchData::MatchParams;
using Skin = HumanParams::SkinColor;
using Hair = HumanParams::HairColor;
using Eyes = HumanParams::EyeColor;
using Color = ParentHints::FavoriteColor;
using GenderHint = ParentHints::GenderHint;

// COUPLES fills these fields by position, so their order is part of the table's format.
struct Parent {
  Skin skin;
  Hair hair;
  Eyes eyes;
  bool freckles;
};

// The two hints are independent fields, so a couple can carry a colour, a gender, both or neither.
struct Couple {
  Parent mother;
  Parent father;
  Color color;
  GenderHint gender;
};

// The sheet below has room for exactly twelve cells, so adding a couple means enlarging it too.
// The tenth couple carries both hints, a case where the gender is the one shown.
const Couple COUPLES[] = {
    {{Skin::FAIR, Hair::RED, Eyes::GREEN, true}, {Skin::FAIR, Hair::BLONDE, Eyes::BLUE, false}, Color::NONE, GenderHint::FEMALE},
    {{Skin::DARK, Hair::BLACK, Eyes::BROWN, false}, {Skin::MEDIUM, Hair::BROWN, Eyes::BROWN, true}, Color::BEIGE, GenderHint::NONE},
    {{Skin::MEDIUM, Hair::BLONDE, Eyes::BLUE, true}, {Skin::DARK, Hair::RED, Eyes::GREEN, true}, Color::NONE, GenderHint::NONE},
    {{Skin::FAIR, Hair::BROWN, Eyes::BROWN, false}, {Skin::FAIR, Hair::BLACK, Eyes::GREEN, false}, Color::GREEN, GenderHint::NONE},
    {{Skin::DARK, Hair::RED, Eyes::BLUE, true}, {Skin::DARK, Hair::BLACK, Eyes::BLUE, false}, Color::NONE, GenderHint::MALE},
    {{Skin::MEDIUM, Hair::BLACK, Eyes::GREEN, false}, {Skin::FAIR, Hair::RED, Eyes::BROWN, true}, Color::BLUE, GenderHint::NONE},
    {{Skin::FAIR, Hair::BLONDE, Eyes::BROWN, false}, {Skin::MEDIUM, Hair::BLONDE, Eyes::GREEN, false}, Color::PINK, GenderHint::NONE},
    {{Skin::MEDIUM, Hair::RED, Eyes::BROWN, true}, {Skin::DARK, Hair::BROWN, Eyes::BLUE, false}, Color::NONE, GenderHint::FEMALE},
    {{Skin::DARK, Hair::BLONDE, Eyes::GREEN, false}, {Skin::FAIR, Hair::BROWN, Eyes::BLUE, true}, Color::NONE, GenderHint::NONE},
    {{Skin::FAIR, Hair::BLACK, Eyes::BLUE, true}, {Skin::MEDIUM, Hair::BLACK, Eyes::BROWN, false}, Color::GREEN, GenderHint::MALE},
    {{Skin::MEDIUM, Hair::BROWN, Eyes::GREEN, false}, {Skin::MEDIUM, Hair::RED, Eyes::GREEN, true}, Color::BEIGE, GenderHint::NONE},
    {{Skin::DARK, Hair::BROWN, Eyes::BLUE, true}, {Skin::FAIR, Hair::BLONDE, Eyes::BROWN, false}, Color::NONE, GenderHint::NONE},
};

// A cell is the cut taken from each frame, with a margin of 10 pixels left of the card and above
// it.
constexpr int CELL_W = 848;
constexpr int CELL_H = 304;
const eng::Vec2 CARD_AT{226, 24};

TEST(ParentGallery, TwelveCouplesOnTheirCards) {
  ParentWorld w;
  // Clothes, hairstyles and facial hair are drawn from the process-wide source. Seeding it before
  // the first render lets sheets from two runs be compared.
  eng::GlobalRandom::seed_for_tests(2024);
  auto* table = w.tree().root().add<eng::ColorRect>();
  table->size = {1280, 720};
  table->color = eng::Color::rgb(0xE8D1AC);
  auto* card = w.put<ParentObject>();
  card->position = CARD_AT;
  // A card stays hidden until its first slide, and this one is placed by hand, so it has to be
  // shown explicitly.
  card->visible = true;
  // Rows of four, two and two values, taken in turn by index % 3, so that full and short lists
  // both appear on the sheet.
  const std::vector<MatchParams> shown[] = {
      {MatchParams::BLOOD_TYPE, MatchParams::BLOOD_RH, MatchParams::HEIGHT, MatchParams::WEIGHT},
      {MatchParams::BLOOD_RH, MatchParams::WEIGHT},
      {MatchParams::EYE_COLOR, MatchParams::HAIR_COLOR},
  };
  eng::Image sheet(2 * CELL_W, 6 * CELL_H);
  int index = 0;
  for (const Couple& c : COUPLES) {
    card->render(person(HumanParams::Gender::FEMALE, c.mother.skin, c.mother.hair, c.mother.eyes, c.mother.freckles),
                 person(HumanParams::Gender::MALE, c.father.skin, c.father.hair, c.father.eyes, c.father.freckles),
                 ParentHints::create(c.color, c.gender), shown[index % 3]);
    // A frame must run after each render so that the picture read next shows this couple.
    w.harness.step(1, DT);
    const eng::Image frame = w.harness.frame();
    // Fills the sheet left to right, then down: index 7 lands in the second column of the fourth
    // row, at 848, 912.
    const int left = (index % 2) * CELL_W;
    const int top = (index / 2) * CELL_H;
    for (int y = 0; y < CELL_H; ++y) {
      for (int x = 0; x < CELL_W; ++x) {
        // With the card at 226, 24 the cut starts at 216, 14 and ends before 1064, 318, inside the
        // 1280 x 720 table.
        sheet.set_pixel(left + x, top + y, frame.pixel(static_cast<int>(CARD_AT.x) - 10 + x,
                                                       static_cast<int>(CARD_AT.y) - 10 + y));
      }
    }
    ++index;
  }
  // The folder has to exist before the sheet is saved into it.
  std::filesystem::create_directories(TM_TEST_SHOT_DIR);
  EXPECT_TRUE(sheet.save_png(std::string(TM_TEST_SHOT_DIR) + "/couples.png"));

  // The longer Russian texts on the plates, rows and the hint.
  card->render(person(HumanParams::Gender::FEMALE), person(HumanParams::Gender::MALE),
               ParentHints::create(Color::PINK, GenderHint::NONE), shown[0]);
  // The language changes after the render, so this picture also shows the card rewriting texts it
  // already has.
  w.translations->set_locale(game::TranslationSingleton::LOCALE_RU);
  w.harness.step(1, DT);
  w.shot("card_ru.png");
  // Back to English for the slide pictures.
  w.translations->set_locale(game::TranslationSingleton::LOCALE_EN);

  // The slide lasts 0.6 seconds, so the first 0.3 catches the card on its way down, half faded in,
  // and the second brings it to rest.
  card->start(card->animate_in(CARD_AT));
  w.run_for(0.3);
  w.shot("card_sliding_in.png");
  w.run_for(0.3);
  w.shot("card_in.png");
}

}  // namespace
}  // namespace parent_test
