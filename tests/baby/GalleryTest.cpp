// Frames of the baby figures, the lamp and the panels saved as PNGs to judge by eye.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baby/BabyWorld.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Panel.hpp"
#include "game/screens/baby_match/human_info_ui/HumanInfoUiObject.hpp"

namespace baby_test {
namespace {

using game::HumanInfoUiObject;
using game::HumanParams;
using P = HumanInfoUiObject::MatchParams;

eng::Node& wall(BabyWorld& w) {
  auto* back = w.tree().root().add<eng::ColorRect>();
  back->size = {1280, 720};
  back->color = eng::Color::rgb(0xEEDCBB);
  return *back;
}

// Trait panels of a mother, a father and two babies, with several mixes of rows, on the beige of
// the panels that hold them, in English and in Russian, whose words run longest.
TEST(BabyGallery, TraitPanels) {
  BabyWorld w;
  eng::Node& back = wall(w);
  const struct {
    const char* name;
    HumanParams::Gender gender;
    int height;
    double weight;
    std::vector<P> shown;
  } people[] = {
      {"str_name_female_isabella", HumanParams::Gender::FEMALE, 168, 61.5, {P::BLOOD_TYPE, P::BLOOD_RH, P::HEIGHT, P::WEIGHT}},
      {"str_name_male_alexander", HumanParams::Gender::MALE, 191, 94.25, {P::BLOOD_TYPE, P::HEIGHT, P::WEIGHT}},
      {"str_name_unisex_cameron", HumanParams::Gender::FEMALE, 49, 3.0, {P::BLOOD_RH, P::WEIGHT}},
      {"str_name_unisex_kai", HumanParams::Gender::MALE, 53, 4.3, {P::EYE_COLOR}},
  };
  for (int i = 0; i < 4; ++i) {
    auto* card = back.add<eng::Panel>();
    card->style = eng::StyleBox::flat(eng::Color::rgb(0xEBD7B0), 9, 3, eng::Color::rgb(0x3B2F2F));
    card->position = {20.0 + i * 315, 30.0};
    card->size = {300, 200};
    auto* panel = w.add<HumanInfoUiObject>(*card);
    panel->position = {10, 14};
    const auto& p = people[i];
    panel->set_data(person(p.name, p.gender, p.height, p.weight, HumanParams::BloodType::AB, i % 2 == 0), p.shown);
  }
  w.step();
  w.shot("trait_panels_en.png");
  w.translations->set_locale("ru");
  w.step();
  w.shot("trait_panels_ru.png");
}

}  // namespace
}  // namespace baby_test
