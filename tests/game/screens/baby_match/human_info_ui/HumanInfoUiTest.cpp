/*
 * Fills the panel that describes one person and checks which rows it shows, the exact text in them
 * and the name plate's picture. Tests that need a panel build a small world, pass a person and a
 * list of traits to set_data, then read the labels back through text_of and row_shown. The list
 * decides which rows are visible, while the name is set with each person. Changing the locale of
 * the shared translations makes panels that hold a person write their text again, with no new call
 * to set_data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BabyWorld.hpp"
#include "engine/ui/Label.hpp"
#include "game/screens/baby_match/human_info_ui/HumanInfoUiObject.hpp"

namespace baby_test {
namespace {

using game::HumanInfoUiObject;
using game::HumanParams;
using Params = std::vector<HumanInfoUiObject::MatchParams>;
using P = HumanInfoUiObject::MatchParams;

// A missing label gives a marker such as "<no X>" instead of a null dereference, so the failed
// comparison names the label that wasn't found.
std::string text_of(const HumanInfoUiObject& panel, const char* label) {
  const auto* l = panel.find<eng::Label>(label);
  return l ? l->shown_text() : "<no " + std::string(label) + ">";
}
// Reads the row's own flag and not its ancestors'. A row that doesn't exist counts as hidden, so a
// false result alone doesn't prove that the row is there.
bool row_shown(const HumanInfoUiObject& panel, const char* row) {
  const eng::Node* r = panel.find_node(row);
  return r && r->visible;
}

TEST(HumanInfoUi, BloodRowFollowsTheShownBloodTraits) {
  BabyWorld w;
  auto* panel = w.add<HumanInfoUiObject>();
  ASSERT_NE(panel, nullptr);
  // The value joins the group and the sign in that order whatever the order of the traits: RH
  // listed before type still gives "O-". With one of the two traits, just its half is shown. A
  // null value marks a hidden row, whose text isn't compared.
  const struct {
    Params shown;
    HumanParams::BloodType type;
    bool rh;
    bool row;
    const char* value;
  } cases[] = {
      {{P::BLOOD_TYPE, P::BLOOD_RH}, HumanParams::BloodType::AB, true, true, "AB+"},
      {{P::BLOOD_RH, P::BLOOD_TYPE}, HumanParams::BloodType::O, false, true, "O-"},
      {{P::BLOOD_TYPE}, HumanParams::BloodType::B, false, true, "B"},
      {{P::BLOOD_RH}, HumanParams::BloodType::A, true, true, "+"},
      {{P::BLOOD_RH, P::EYE_COLOR}, HumanParams::BloodType::A, false, true, "-"},
      {{P::EYE_COLOR, P::HEIGHT, P::FRECKLES}, HumanParams::BloodType::A, true, false, nullptr},
      {{}, HumanParams::BloodType::A, true, false, nullptr},
  };
  for (const auto& c : cases) {
    // One panel goes through all cases, so the hidden rows at the end also prove that a row shown
    // earlier is taken away again.
    panel->set_data(person("str_name_female_mei", HumanParams::Gender::FEMALE, 50, 3.2, c.type, c.rh), c.shown);
    EXPECT_EQ(row_shown(*panel, HumanInfoUiObject::BLOOD_ROW), c.row) << (c.value ? c.value : "hidden");
    // The key is expected even where the row is hidden, so it is written regardless of the traits.
    EXPECT_EQ(text_of(*panel, HumanInfoUiObject::BLOOD_KEY_LABEL), "Blood");
    if (c.value) {
      EXPECT_EQ(text_of(*panel, HumanInfoUiObject::BLOOD_VALUE_LABEL), c.value);
    }
  }
}

// Weights side by side read alike: two decimals always, parents' and babies', after the decimal
// separator the language uses.
TEST(HumanInfoUi, WeightsAlwaysShowTwoDecimalsInTheLanguagesForm) {
  // The number is rounded and not cut off: 2.999999 becomes "3.00", where cutting would give
  // "2.99". The separator is passed in, so these cases need neither a world nor a locale.
  const struct {
    double weight;
    const char* separator;
    const char* shown;
  } cases[] = {
      {75.53, ".", "75.53"}, {50.0, ".", "50.00"},   {64.9, ".", "64.90"},  {3.0, ".", "3.00"},
      {2.05, ".", "2.05"},   {2.999999, ".", "3.00"}, {119.99, ".", "119.99"}, {64.9, ",", "64,90"},
      {3.25, ",", "3,25"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HumanInfoUiObject::weight_number(c.weight, c.separator), c.shown) << c.weight;
  }
}

TEST(HumanInfoUi, HeightAndWeightRowsShowOnlyWithTheirTraits) {
  BabyWorld w;
  auto* panel = w.add<HumanInfoUiObject>();
  auto baby = person("str_name_unisex_kai", HumanParams::Gender::MALE, 50, 3.0, HumanParams::BloodType::A, true);
  panel->set_data(baby, {P::WEIGHT, P::HEIGHT});
  EXPECT_TRUE(row_shown(*panel, HumanInfoUiObject::HEIGHT_ROW));
  EXPECT_TRUE(row_shown(*panel, HumanInfoUiObject::WEIGHT_ROW));
  EXPECT_EQ(text_of(*panel, HumanInfoUiObject::HEIGHT_KEY_LABEL), "Height");
  EXPECT_EQ(text_of(*panel, HumanInfoUiObject::HEIGHT_VALUE_LABEL), "50 cm");
  EXPECT_EQ(text_of(*panel, HumanInfoUiObject::WEIGHT_KEY_LABEL), "Weight");
  EXPECT_EQ(text_of(*panel, HumanInfoUiObject::WEIGHT_VALUE_LABEL), "3.00 kg");

  // Rows that go away keep their last words; the name still follows the new person.
  auto other = person("str_name_male_sven", HumanParams::Gender::MALE, 182, 81.25, HumanParams::BloodType::O, false);
  // This person is 182 tall, but without the height trait the value label isn't rewritten and
  // still reads "50 cm" from the baby. Check a row's visibility before relying on its text.
  panel->set_data(other, {P::BLOOD_TYPE});
  EXPECT_FALSE(row_shown(*panel, HumanInfoUiObject::HEIGHT_ROW));
  EXPECT_FALSE(row_shown(*panel, HumanInfoUiObject::WEIGHT_ROW));
  EXPECT_EQ(text_of(*panel, HumanInfoUiObject::HEIGHT_VALUE_LABEL), "50 cm");
  EXPECT_EQ(text_of(*panel, HumanInfoUiObject::NAME_LABEL), "Sven");
  panel->set_data(other, {P::WEIGHT});
  EXPECT_EQ(text_of(*panel, HumanInfoUiObject::WEIGHT_VALUE_LABEL), "81.25 kg");
}

TEST(HumanInfoUi, NamePlateFollowsTheGender) {
  BabyWorld w;
  auto* panel = w.add<HumanInfoUiObject>();
  const auto* name = panel->find<eng::Label>(HumanInfoUiObject::NAME_LABEL);
  ASSERT_NE(name, nullptr);
  // Male comes back as the third case, so a plate that changes once and then sticks would fail.
  // The name key stays the same throughout, which leaves the gender as the one thing that differs.
  const struct {
    HumanParams::Gender gender;
    const char* plate;
  } cases[] = {{HumanParams::Gender::MALE, HumanInfoUiObject::MALE_STYLEBOX_TEXTURE},
               {HumanParams::Gender::FEMALE, HumanInfoUiObject::FEMALE_STYLEBOX_TEXTURE},
               {HumanParams::Gender::MALE, HumanInfoUiObject::MALE_STYLEBOX_TEXTURE}};
  for (const auto& c : cases) {
    panel->set_data(person("str_name_unisex_sam", c.gender, 160, 60.0, HumanParams::BloodType::A, true), {});
    EXPECT_EQ(name->background.kind, eng::StyleBox::Kind::Texture);
    EXPECT_EQ(name->background.texture.path(), c.plate);
  }
}

// Only a panel with a person re-renders on a change of language; one without stays as it was
// built, and a record set before the panel entered the tree is shown once it does.
TEST(HumanInfoUi, LanguageChangeRerendersOnlyPanelsWithARecord) {
  BabyWorld w;
  auto* shown = w.add<HumanInfoUiObject>();
  auto* empty = w.add<HumanInfoUiObject>();
  // Filled while it is still outside the tree. Ownership then moves to the root, and late is a
  // borrowed pointer to the same panel.
  auto early = std::make_unique<HumanInfoUiObject>();
  early->set_data(person("str_name_female_katya", HumanParams::Gender::FEMALE, 51, 3.5, HumanParams::BloodType::B, true),
                  {P::HEIGHT});
  auto* late = w.tree().root().add_child(std::move(early));
  shown->set_data(person("str_name_male_dmitri", HumanParams::Gender::MALE, 180, 80.5, HumanParams::BloodType::AB, false),
                  {P::BLOOD_TYPE, P::BLOOD_RH, P::HEIGHT, P::WEIGHT});
  EXPECT_EQ(text_of(*shown, HumanInfoUiObject::NAME_LABEL), "Dmitri");
  EXPECT_EQ(text_of(*late, HumanInfoUiObject::NAME_LABEL), "Katya");
  EXPECT_EQ(text_of(*late, HumanInfoUiObject::HEIGHT_VALUE_LABEL), "51 cm");

  // No frame is stepped between the switch and the checks, so the labels must be rewritten within
  // the call. Units and the decimal separator change along with the words.
  w.translations->set_locale("ru");
  EXPECT_EQ(text_of(*shown, HumanInfoUiObject::NAME_LABEL), "Дмитрий");
  EXPECT_EQ(text_of(*shown, HumanInfoUiObject::BLOOD_KEY_LABEL), "Кровь");
  EXPECT_EQ(text_of(*shown, HumanInfoUiObject::BLOOD_VALUE_LABEL), "AB-");
  EXPECT_EQ(text_of(*shown, HumanInfoUiObject::HEIGHT_KEY_LABEL), "Рост");
  EXPECT_EQ(text_of(*shown, HumanInfoUiObject::HEIGHT_VALUE_LABEL), "180 см");
  EXPECT_EQ(text_of(*shown, HumanInfoUiObject::WEIGHT_KEY_LABEL), "Вес");
  EXPECT_EQ(text_of(*shown, HumanInfoUiObject::WEIGHT_VALUE_LABEL), "80,50 кг");
  EXPECT_EQ(text_of(*late, HumanInfoUiObject::NAME_LABEL), "Катя");
  for (const char* label : {HumanInfoUiObject::NAME_LABEL, HumanInfoUiObject::BLOOD_KEY_LABEL,
                            HumanInfoUiObject::HEIGHT_VALUE_LABEL, HumanInfoUiObject::WEIGHT_KEY_LABEL}) {
    EXPECT_EQ(text_of(*empty, label), "") << label;
  }
  // A panel that was never given a person reports null, so callers must check value() before using
  // it.
  EXPECT_EQ(empty->value(), nullptr);

  // Switching back turns "80,50 кг" into "80.50 kg", so the text has to be made anew from the kept
  // record in either direction.
  w.translations->set_locale("en");
  EXPECT_EQ(text_of(*shown, HumanInfoUiObject::WEIGHT_VALUE_LABEL), "80.50 kg");
}

}  // namespace
}  // namespace baby_test
