// Frames of the baby figures, the lamp and the panels saved as PNGs to judge by eye.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BabyWorld.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/HBox.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Marker.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/common/data/models/BabyData.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/baby_info/BabyInfoUiObject.hpp"
#include "game/screens/baby_match/baby_lamp/BabyLampObject.hpp"
#include "game/screens/baby_match/human_info_ui/HumanInfoUiObject.hpp"

namespace baby_test {
namespace {

using game::BabyData;
using game::BabyInfoUiObject;
using game::BabyLampObject;
using game::BabyObject;
using game::HumanInfoUiObject;
using game::ParentHints;
using game::HumanParams;
using P = HumanInfoUiObject::MatchParams;

// Covers the whole 1280 x 720 screen and is returned as the parent for the rest of the scene, so
// that the figures and panels are drawn over it.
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
    // Cards 300 wide at a pitch of 315 leave gaps of 15. The fourth begins at 20 + 3 x 315 = 965
    // and ends at 1265, just inside the screen.
    card->position = {20.0 + i * 315, 30.0};
    card->size = {300, 200};
    auto* panel = w.add<HumanInfoUiObject>(*card);
    panel->position = {10, 14};
    const auto& p = people[i];
    panel->set_data(person(p.name, p.gender, p.height, p.weight, HumanParams::BloodType::AB, i % 2 == 0), p.shown);
  }
  w.step();
  w.shot("trait_panels_en.png");
  // The panels get no new data after the switch, so the Russian shot also shows whether they
  // follow a change of locale by themselves. The step gives them the chance to do so before the
  // shot.
  w.translations->set_locale("ru");
  w.step();
  w.shot("trait_panels_ru.png");
}

// Name, height, weight and blood are the same for every baby, so the pictures differ only in the
// traits passed in. They still have to be filled, because the info panel on the table shows them.
std::shared_ptr<BabyData> baby(HumanParams::SkinColor skin, HumanParams::EyeColor eyes, HumanParams::HairColor hair,
                               ParentHints::FavoriteColor clothes, HumanParams::Gender gender, bool freckles) {
  auto b = std::make_shared<BabyData>();
  b->data->name = "str_name_unisex_robin";
  b->data->skin_color = skin;
  b->data->eye_color = eyes;
  b->data->hair_color = hair;
  b->data->gender = gender;
  b->data->has_freckles = freckles;
  b->data->height = 51;
  b->data->weight = 3.4;
  b->data->blood = std::make_shared<HumanParams::Blood>(HumanParams::BloodType::A, true);
  b->clothes_color = clothes;
  return b;
}

// The data goes in before add_child, as the figure dresses itself on entering the tree. The parent
// is a parameter because a figure may stand freely on the wall or in a row that places it.
BabyObject* figure(BabyWorld& w, eng::Node& parent, std::shared_ptr<BabyData> data, eng::Vec2 at) {
  auto made = eng::Layout::factory().create(BabyObject::KIND);
  auto* f = dynamic_cast<BabyObject*>(made.get());
  f->baby_data = std::move(data);
  f->position = at;
  parent.add_child(std::move(made));
  (void)w;
  return f;
}

void caption(eng::Node& parent, const std::string& text, eng::Vec2 at) {
  auto* label = parent.add<eng::Label>();
  label->text = text;
  label->position = at;
  // As wide as one 160-pixel column of the bodies sheet, so centred text stands in the middle
  // under its figure.
  label->size = {160, 22};
  label->font_size = 14;
  label->color = eng::Color::rgb(0x3B2F2F);
  label->align = eng::TextImage::Align::Center;
}

// Gives a layer that can be changed, so that a test can replace what the figure drew at random for
// itself.
eng::TextureRect* layer(BabyObject& f, const char* name) { return f.find_deep<eng::TextureRect>(name); }

const ParentHints::FavoriteColor CLOTHES[] = {ParentHints::FavoriteColor::BEIGE, ParentHints::FavoriteColor::GREEN,
                                              ParentHints::FavoriteColor::BLUE, ParentHints::FavoriteColor::PINK};
// Must keep the order of CLOTHES, since the bodies sheet uses one index for both the colour and
// its caption.
const char* CLOTHES_NAMES[] = {"beige", "green", "blue", "pink"};
const HumanParams::SkinColor SKINS[] = {HumanParams::SkinColor::FAIR, HumanParams::SkinColor::MEDIUM,
                                        HumanParams::SkinColor::DARK};

// Every body: rows by skin, columns by clothes colour and pose, with the same face and hair.
TEST(BabyGallery, EveryBody) {
  BabyWorld w;
  eng::Node& back = wall(w);
  for (int s = 0; s < 3; ++s) {
    for (int c = 0; c < 8; ++c) {
      // Each colour takes two neighbouring columns: c / 2 is the colour and c % 2 + 1 the pose.
      // Column 5 is therefore blue in pose 2, at x = 800.
      auto* f = figure(w, back, baby(SKINS[s], HumanParams::EyeColor::BROWN, HumanParams::HairColor::BROWN, CLOTHES[c / 2],
                                     HumanParams::Gender::MALE, false), {160.0 * c, 20.0 + 232 * s});
      w.step();
      // The textures are replaced only after the figure is in the tree, because its set-up draws
      // pose, hair and mouth at random and would otherwise overwrite them.
      layer(*f, BabyObject::BODY)->set_texture(BabyObject::body_texture(CLOTHES[c / 2], SKINS[s], c % 2 + 1));
      layer(*f, BabyObject::HAIR)->set_texture(BabyObject::BABIES_HAIR_BROWN[0]);
      layer(*f, BabyObject::MOUTH)->set_texture(BabyObject::BABIES_MOUTHS[0]);
      // The caption lies 202 below the figure's top. In the last row that is y = 686, and with a
      // height of 22 it ends at 708, still on the screen.
      caption(back, std::string(CLOTHES_NAMES[c / 2]) + " " + std::to_string(c % 2 + 1), {160.0 * c, 222.0 + 232 * s});
    }
  }
  w.step();
  w.shot("bodies.png");
}

// Every hair cut in every colour (rows: black and brown, then blonde and red), on the skins where
// it shows least; the girls' hairpin on every other one.
TEST(BabyGallery, EveryHair) {
  BabyWorld w;
  eng::Node& back = wall(w);
  const HumanParams::HairColor hairs[] = {HumanParams::HairColor::BLACK, HumanParams::HairColor::BROWN,
                                          HumanParams::HairColor::BLONDE, HumanParams::HairColor::RED};
  // Goes with the hairs array index by index: black hair on dark skin, blonde on fair. A colour
  // added to one array needs its partner in the other.
  const HumanParams::SkinColor least[] = {HumanParams::SkinColor::DARK, HumanParams::SkinColor::MEDIUM,
                                          HumanParams::SkinColor::FAIR, HumanParams::SkinColor::MEDIUM};
  for (int h = 0; h < 4; ++h) {
    for (int n = 0; n < 4; ++n) {
      // Two hair colours share a row, four columns each. Red has h = 3, so its third cut (n = 2)
      // lands in column 6 of row 1, at x = 960 and y = 370.
      const int col = (h % 2) * 4 + n, row = h / 2;
      const auto gender = n % 2 == 0 ? HumanParams::Gender::FEMALE : HumanParams::Gender::MALE;
      auto* f = figure(w, back, baby(least[h], HumanParams::EyeColor::BLUE, hairs[h], CLOTHES[n], gender, false),
                       {160.0 * col, 40.0 + 330 * row});
      w.step();
      layer(*f, BabyObject::HAIR)->set_texture(BabyObject::hair_textures(hairs[h])[n]);
      layer(*f, BabyObject::MOUTH)->set_texture(BabyObject::BABIES_MOUTHS[n]);
    }
  }
  w.step();
  w.shot("hair.png");
}

// Faces: the three eye colours on each skin, freckled and not, the four mouths and a blink.
TEST(BabyGallery, EveryFace) {
  BabyWorld w;
  eng::Node& back = wall(w);
  const HumanParams::EyeColor eyes[] = {HumanParams::EyeColor::BROWN, HumanParams::EyeColor::BLUE, HumanParams::EyeColor::GREEN};
  for (int s = 0; s < 3; ++s) {
    for (int e = 0; e < 3; ++e) {
      for (int fr = 0; fr < 2; ++fr) {
        // Numbers the 18 faces from 0 to 17 to lay them out eight to a row. Skin 2 with eye colour
        // 1 and freckles gives 2 x 6 + 1 x 2 + 1 = 15, the last place of the second row.
        const int i = s * 6 + e * 2 + fr;
        auto* f = figure(w, back, baby(SKINS[s], eyes[e], HumanParams::HairColor::BLACK, CLOTHES[e], HumanParams::Gender::MALE, fr == 1),
                         {160.0 * (i % 8), 10.0 + 236 * (i / 8)});
        w.step();
        layer(*f, BabyObject::MOUTH)->set_texture(BabyObject::BABIES_MOUTHS[static_cast<std::size_t>(i % 4)]);
        layer(*f, BabyObject::HAIR)->set_texture(BabyObject::BABIES_HAIR_BLACK[static_cast<std::size_t>(i % 4)]);
      }
    }
  }
  // Takes place 18, the first one free after the faces: column 2 of row 2.
  auto* blink = figure(w, back, baby(HumanParams::SkinColor::MEDIUM, HumanParams::EyeColor::GREEN, HumanParams::HairColor::RED,
                                     ParentHints::FavoriteColor::PINK, HumanParams::Gender::FEMALE, true),
                       {160.0 * 2, 10.0 + 236 * 2});
  w.step();
  // Sets the two layers by hand as they stand during a blink, lids shown and eyes hidden, so the
  // shot need not wait for the figure's own random delay.
  layer(*blink, BabyObject::CLOSED_EYES)->visible = true;
  layer(*blink, BabyObject::EYES)->visible = false;
  w.step();
  w.shot("faces.png");
}

// The table as the player sees it: a row of babies along the bottom, the lamp over one and the
// info panel slid in on the right.
void table(int count, const char* file) {
  BabyWorld w;
  // The seed depends on the count alone, so a row of a given length shows the same babies in each
  // run, while rows of other lengths start from another seed.
  eng::GlobalRandom::seed_for_tests(static_cast<std::uint64_t>(count) * 7919u);
  eng::Node& back = wall(w);
  auto* row = back.add<eng::HBox>();
  row->position = {0, 500};
  row->size = {1280, 210};
  std::vector<BabyObject*> figures;
  const bool spacers = count <= 3;
  // A short row gets an empty control at each end. The box lays out its children in order, so this
  // one has to be added before the babies and the other after them.
  if (spacers) row->add<eng::Control>();
  for (int i = 0; i < count; ++i) {
    // With the colour NONE each figure draws its own clothes, from the same seeded generator as
    // the traits.
    auto b = baby(eng::GlobalRandom::pick(HumanParams::SKIN_COLORS), eng::GlobalRandom::pick(HumanParams::EYE_COLORS),
                  eng::GlobalRandom::pick(HumanParams::HAIR_COLORS), ParentHints::FavoriteColor::NONE,
                  eng::GlobalRandom::pick(HumanParams::GENDERS), eng::GlobalRandom::randi_range(0, 2) == 0);
    figures.push_back(figure(w, *row, b, {}));
  }
  if (spacers) row->add<eng::Control>();
  auto* lamp = w.add<BabyLampObject>(back);
  lamp->position.y = 470;
  auto* info = w.add<BabyInfoUiObject>(back);
  info->position = {940, 200};
  // Lets the row put its figures in their places before the lamp is sent to one of them; they were
  // all added at the origin.
  w.step(2);
  // Picks the middle, rounded up: index 4 of eight babies, index 1 of two. The panel below is
  // filled from the same baby, so light and text belong together.
  BabyObject* lit = figures[static_cast<std::size_t>(count / 2)];
  lamp->start(lamp->light_on_baby(lit));
  info->set_info(lit->baby_data->data, {HumanInfoUiObject::MatchParams::BLOOD_TYPE, HumanInfoUiObject::MatchParams::BLOOD_RH,
                                        HumanInfoUiObject::MatchParams::WEIGHT, HumanInfoUiObject::MatchParams::HEIGHT});
  // The target is the position already given to the panel above, so that is where the slide has to
  // end. The lamp started just before, and both share the one second that follows.
  info->start(info->animate_in({940, 200}));
  w.run(1.0);
  w.shot(file);
  // Undoes the fixed seed, so that tests run after this one do not continue its sequence.
  eng::GlobalRandom::seed_for_tests(eng::Rng::unpredictable_seed());
}

TEST(BabyGallery, RowOfEight) { table(8, "row_of_8.png"); }
// Two babies are few enough for the empty controls at the ends, while the row of eight goes
// without them; the two tests cover both layouts.
TEST(BabyGallery, RowOfTwo) { table(2, "row_of_2.png"); }

}  // namespace
}  // namespace baby_test
