// Every card of the hint book open in English and Russian, and one turn half-way, saved as PNGs to
// read as a new player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HintsWorld.hpp"

namespace hints_test {
namespace {

const std::vector<MatchParams> EVERY_TRAIT = {
    MatchParams::EYE_COLOR, MatchParams::HAIR_COLOR, MatchParams::SKIN_COLOR, MatchParams::WEIGHT,
    MatchParams::HEIGHT,    MatchParams::FRECKLES,   MatchParams::BLOOD_TYPE, MatchParams::BLOOD_RH};

TEST(HintGallery, EveryCardInBothLanguagesAndATurnHalfWay) {
  const struct {
    HintType type;
    const char* word;
  } cards[] = {{HintType::BLOOD, "blood"},
               {HintType::RESUS, "resus"},
               {HintType::FACE, "face"},
               {HintType::BODY, "body"},
               {HintType::FRECKLES, "freckles"}};
  for (const char* locale : {"en", "ru"}) {
    HintsWorld w;
    w.language->set_locale(locale);
    w.book->set_match_params(EVERY_TRAIT);
    for (const auto& card : cards) {
      if (w.book->current_page() != card.type) {
        w.press(card.type);
        w.run_for(1.0);
      }
      ASSERT_EQ(w.book->current_page(), card.type);
      w.shot(std::string("hints_") + card.word + "_" + locale + ".png");
    }
  }
  HintsWorld w;
  w.book->set_match_params(EVERY_TRAIT);
  w.press(HintType::FACE);
  w.run_for(0.3);
  w.shot("hints_turn_half_way.png");
  w.run_for(0.1);
  w.shot("hints_turn_under.png");
}

}  // namespace
}  // namespace hints_test
