// What each card of the hint book teaches, read from the live card and held against the match
// generator's own rules: a card can never teach a rule the game does not play by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/common/procedural_gen/BabyDataGenerator.hpp"
#include "game/common/procedural_gen/CommonParamsGenerator.hpp"
#include "support/HintsWorld.hpp"

namespace hints_test {
namespace {

using game::BabyDataGenerator;
using game::HumanParams;
using BloodType = HumanParams::BloodType;
using EyeColor = HumanParams::EyeColor;
using HairColor = HumanParams::HairColor;
using SkinColor = HumanParams::SkinColor;
using Gender = HumanParams::Gender;

// The returned text serves twice: as the words expected on the card and as a piece of node names
// such as "Child_A_AB". A change here changes which nodes are looked up.
const char* blood_name(BloodType type) {
  switch (type) {
    case BloodType::A: return "A";
    case BloodType::B: return "B";
    case BloodType::AB: return "AB";
    case BloodType::O: return "O";
  }
  // Reached only by a value outside the four groups.
  return "?";
}

// The words a card writes for each value.
const std::map<std::string, EyeColor> EYE_WORDS = {
    {"str_ui_hints_eye_brown", EyeColor::BROWN},
    {"str_ui_hints_eye_blue", EyeColor::BLUE},
    {"str_ui_hints_eye_green", EyeColor::GREEN}};
// Only black and red are needed, as the one hair row is looked up here. If the row names another
// colour, at() throws and the test fails.
const std::map<std::string, HairColor> HAIR_WORDS = {
    {"str_ui_hints_hair_black", HairColor::BLACK}, {"str_ui_hints_hair_red", HairColor::RED}};
const std::map<std::string, SkinColor> SKIN_WORDS = {
    {"str_ui_hints_skin_fair", SkinColor::FAIR},
    {"str_ui_hints_skin_medium", SkinColor::MEDIUM},
    {"str_ui_hints_skin_dark", SkinColor::DARK}};
// These are the signs as printed, not translation keys; word() gives a label's plain text when it
// has no key.
const std::map<std::string, bool> RH_WORDS = {{"Rh+", true}, {"Rh-", false}};
// Each word maps to a set because "maybe" stands for both outcomes. That lets a cell be compared
// directly with the generator's set of possible values.
const std::map<std::string, std::set<bool>> FRECKLES_WORDS = {
    {"str_ui_hints_freckles_yes", {true}},
    {"str_ui_hints_freckles_maybe", {true, false}},
    {"str_ui_hints_freckles_no", {false}}};

// Puts the live hint book beside a generator of its own. The helpers turn card labels into enum
// values and generator lists into sets, so each test comes down to comparing what is taught with
// what is possible.
class HintRules : public ::testing::Test, public HintsWorld {
 protected:
  // Null means that a part is missing or the last node is not a label. Some tests rely on that
  // null to find the end of a numbered run of rows, so it is not a failure here.
  eng::Label* label(HintType card, const std::string& path) {
    eng::Node* at = book->page(card);
    std::size_t from = 0;
    // "Row/Name": a label inside a named part of the card.
    while (at) {
      const std::size_t slash = path.find('/', from);
      // "EyeRule0/MotherName" first finds "EyeRule0" under the page, then "MotherName" under that
      // node. When no slash is left, the rest of the path is the last name.
      at = at->find_node(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
      if (slash == std::string::npos) break;
      from = slash + 1;
    }
    return dynamic_cast<eng::Label*>(at);
  }
  // The key or text a label shows its value by.
  std::string word(HintType card, const std::string& path) {
    // A missing label is recorded as a failure and the test goes on with "". The word tables have
    // no such entry, so a later at() on it throws.
    eng::Label* l = label(card, path);
    if (!l) {
      ADD_FAILURE() << "no label " << path;
      return "";
    }
    // The key comes first so that the comparison does not hang on the current language.
    return l->text_key.empty() ? l->text : l->text_key;
  }

  // One "mother + father -> baby (or baby)" row of a card, in the card's words.
  struct Row {
    std::string mother, father;
    // Holds one or two entries, depending on whether the row has a second baby.
    std::vector<std::string> baby;
  };
  Row row(HintType card, const std::string& name) {
    Row r{word(card, name + "/MotherName"), word(card, name + "/FatherName"), {word(card, name + "/BabyName")}};
    // The label is tested first because word() would count its absence as a failure, and a row
    // with one possible child is valid.
    if (label(card, name + "/Baby2Name")) r.baby.push_back(word(card, name + "/Baby2Name"));
    return r;
  }
  template <class T>
  static std::set<T> values(const std::vector<std::string>& words, const std::map<std::string, T>& table) {
    // An unknown word is reported and left out. The second count() keeps at() from throwing, so
    // the remaining words are still checked.
    std::set<T> out;
    for (const std::string& w : words) {
      EXPECT_EQ(table.count(w), 1u) << w;
      if (table.count(w)) out.insert(table.at(w));
    }
    return out;
  }
  template <class T>
  static std::set<T> as_set(const std::vector<T>& list) {
    // Drops order and repeats, so cards are held to which outcomes are possible and not to how
    // often they come up.
    return {list.begin(), list.end()};
  }

  // Members are built in the order they are declared: the source first, then the common generator
  // that takes it, then the baby generator that takes both. Reordering them would pass on pointers
  // that are not yet set.
  std::shared_ptr<eng::Rng> rng = std::make_shared<eng::Rng>(7);
  std::shared_ptr<game::CommonParamsGenerator> common = std::make_shared<game::CommonParamsGenerator>(rng);
  BabyDataGenerator babies{rng, common};
};

TEST_F(HintRules, BloodCardHoldsTheGamesWholeTableOfGroups) {
  for (BloodType row : HumanParams::BLOOD_TYPES) {
    // Row and column headings are checked along with the cells, since a right cell under a wrong
    // heading would still mislead.
    EXPECT_EQ(word(HintType::BLOOD, std::string("BloodTable/Row") + blood_name(row)), blood_name(row));
    EXPECT_EQ(word(HintType::BLOOD, std::string("BloodTable/Column") + blood_name(row)), blood_name(row));
    for (BloodType column : HumanParams::BLOOD_TYPES) {
      // Both parents are Rh+ throughout, so only the groups vary. The row's group goes in as the
      // first parent.
      const auto blood = babies._calculate_baby_blood({row, true}, {column, true});
      // The card has a single group per cell, so the rule must give exactly one. The test stops
      // here otherwise, as front() needs a list that is not empty.
      ASSERT_EQ(blood.possible_types.size(), 1u);
      EXPECT_EQ(word(HintType::BLOOD, std::string("BloodTable/Child_") + blood_name(row) + "_" + blood_name(column)),
                blood_name(blood.possible_types.front()))
          << blood_name(row) << " with " << blood_name(column);
    }
  }
}

TEST_F(HintRules, RhCardCoversEveryPairOfParents) {
  std::set<std::set<bool>> pairs_taught;
  for (const char* name : {"RhRule0", "RhRule1", "RhRule2"}) {
    SCOPED_TRACE(name);
    const Row r = row(HintType::RESUS, name);
    // The card's words are turned back into parents, so the row itself decides which case the
    // generator is asked about.
    const bool mother = RH_WORDS.at(r.mother), father = RH_WORDS.at(r.father);
    // As a set, two Rh+ parents fold into {true}, and a mixed couple is the same whichever parent
    // is positive. Three rows can therefore cover all four ordered pairs.
    pairs_taught.insert({mother, father});
    const auto blood = babies._calculate_baby_blood({BloodType::O, mother}, {BloodType::O, father});
    EXPECT_EQ(values(r.baby, RH_WORDS), as_set(blood.possible_rhs));
  }
  EXPECT_EQ(pairs_taught, (std::set<std::set<bool>>{{true}, {false}, {true, false}}));
}

// A row for every kind of pair of eye colours the game can make, each with the children the game
// allows; the hair row follows the hair rule.
TEST_F(HintRules, FaceCardRowsFollowTheEyeAndHairRules) {
  std::set<std::set<EyeColor>> eye_pairs;
  // Counts up until a row is missing, so new rows are picked up without a change here. A gap in
  // the numbers ends the run early, and the check over all pairs below then reports the pairs that
  // were not reached.
  for (int n = 0; label(HintType::FACE, "EyeRule" + std::to_string(n) + "/MotherName"); ++n) {
    const std::string name = "EyeRule" + std::to_string(n);
    SCOPED_TRACE(name);
    const Row r = row(HintType::FACE, name);
    const EyeColor mother = EYE_WORDS.at(r.mother), father = EYE_WORDS.at(r.father);
    // Brown with blue and blue with brown make the same set, so a mirrored row counts as a repeat.
    EXPECT_TRUE(eye_pairs.insert({mother, father}).second) << "a pair taught twice";
    EXPECT_EQ(values(r.baby, EYE_WORDS), as_set(babies._calculate_baby_eye_color(mother, father).possible));
  }
  // Walks ordered pairs but looks them up as sets: three colours give nine ordered pairs, which
  // need six rows.
  for (EyeColor mother : HumanParams::EYE_COLORS) {
    for (EyeColor father : HumanParams::EYE_COLORS) {
      EXPECT_EQ(eye_pairs.count({mother, father}), 1u)
          << "no row for " << static_cast<int>(mother) << " with " << static_cast<int>(father);
    }
  }

  // One example row is enough for hair; the test of one parent's colour below goes through the
  // pairs.
  const Row hair = row(HintType::FACE, "HairRule0");
  EXPECT_EQ(values(hair.baby, HAIR_WORDS),
            as_set(babies._calculate_baby_hair_color(HAIR_WORDS.at(hair.mother), HAIR_WORDS.at(hair.father)).possible));
}

// Under the skin rule, every colour a parent can have, its picture with its name.
TEST_F(HintRules, BodyCardShowsEverySkinColourByName) {
  std::set<SkinColor> shown;
  // Runs to the first missing name. If no cell is found the set stays empty and the last
  // comparison fails.
  for (int n = 0; label(HintType::BODY, "SkinColours/Colour" + std::to_string(n) + "Name"); ++n) {
    const std::string cell = "SkinColours/Colour" + std::to_string(n);
    const std::string key = word(HintType::BODY, cell + "Name");
    // Stops the test on an unknown key before at() can throw on it.
    ASSERT_EQ(SKIN_WORDS.count(key), 1u) << key;
    shown.insert(SKIN_WORDS.at(key));
    // The picture is searched for at any depth of the page, while its name is reached by path
    // through the table.
    auto* picture = dynamic_cast<eng::TextureRect*>(book->page(HintType::BODY)->find_node_deep(
        "Colour" + std::to_string(n) + "Icon"));
    ASSERT_NE(picture, nullptr) << key;
    // Cuts the shared prefix off the key: "str_ui_hints_skin_fair" leaves "skin_fair", which must
    // appear in the picture's path. This catches a name set beside another colour's picture.
    EXPECT_NE(picture->texture().path().find(key.substr(std::string("str_ui_hints_").size())), std::string::npos) << key;
  }
  EXPECT_EQ(shown, as_set(std::vector<SkinColor>(HumanParams::SKIN_COLORS.begin(), HumanParams::SKIN_COLORS.end())));
}

// The hair and skin cards say it in words: the baby has one parent's colour, whichever it is.
TEST_F(HintRules, HairAndSkinAreAlwaysOneParentsColour) {
  // Compares the translation keys, so the wording may change freely while the rule is checked in
  // the loops below.
  EXPECT_EQ(word(HintType::FACE, "HairRule"), "str_ui_hints_hair_rule");
  EXPECT_EQ(word(HintType::BODY, "SkinRule"), "str_ui_hints_skin_rule");
  for (HairColor mother : HumanParams::HAIR_COLORS) {
    for (HairColor father : HumanParams::HAIR_COLORS) {
      // For parents of the same colour the expected set shrinks to one value.
      EXPECT_EQ(as_set(babies._calculate_baby_hair_color(mother, father).possible), (std::set<HairColor>{mother, father}));
    }
  }
  for (SkinColor mother : HumanParams::SKIN_COLORS) {
    for (SkinColor father : HumanParams::SKIN_COLORS) {
      EXPECT_EQ(as_set(babies._calculate_baby_skin_color(mother, father).possible), (std::set<SkinColor>{mother, father}));
    }
  }
}

TEST_F(HintRules, FrecklesCardHoldsTheWholeRuleForEveryHairColour) {
  for (int parents : {0, 1, 2}) {
    for (HairColor hair : HumanParams::HAIR_COLORS) {
      // The table has one column for red hair and one for the rest, so one "_Other" cell is
      // checked against several colours. If the game treated any of them differently, the card's
      // two columns would no longer be enough.
      const std::string cell = "FrecklesTable/Freckles_" + std::to_string(parents) + (hair == HairColor::RED ? "_Red" : "_Other");
      EXPECT_EQ(FRECKLES_WORDS.at(word(HintType::FRECKLES, cell)), as_set(common->calculate_freckles(hair, parents).possible))
          << parents << " freckled parents, hair " << static_cast<int>(hair);
    }
    EXPECT_EQ(word(HintType::FRECKLES, "FrecklesTable/Row" + std::to_string(parents)),
              "str_ui_hints_freckles_parents_" + std::to_string(parents));
  }
}

// The worked example in both languages, and the length rule the card writes out, over every pair of
// parents the game can make.
TEST_F(HintRules, BodyCardExampleAndLengthRuleAreTheGames) {
  // By the length rule checked below, the girl is (165 + 175 - 13) / 2 x 0.3 = 49.05, so 49 cm,
  // and the boy is 52.95, so 53 cm.
  const int girl = BabyDataGenerator::_calculate_baby_height(165, 175, Gender::FEMALE);
  const int boy = BabyDataGenerator::_calculate_baby_height(165, 175, Gender::MALE);
  const double girl_kg = BabyDataGenerator::_calculate_baby_weight(girl, 60.0, 70.0, Gender::FEMALE);
  const double boy_kg = BabyDataGenerator::_calculate_baby_weight(boy, 60.0, 70.0, Gender::MALE);
  // The children's figures come from the generator and only the wording is fixed here, so a
  // changed rule fails the test until the card's example follows it.
  const struct {
    const char* locale;
    std::string mother, father, girl, boy;
  } cases[] = {
      {"en", "Mother 165 cm, 60 kg", "Father 175 cm, 70 kg",
       "Girl " + std::to_string(girl) + " cm, " + MatchHintsObject::format_number(girl_kg) + " kg",
       "Boy " + std::to_string(boy) + " cm, " + MatchHintsObject::format_number(boy_kg) + " kg"},
      {"ru", "Мама 165 см, 60 кг", "Папа 175 см, 70 кг",
       "Девочка " + std::to_string(girl) + " см, " + MatchHintsObject::format_number(girl_kg) + " кг",
       "Мальчик " + std::to_string(boy) + " см, " + MatchHintsObject::format_number(boy_kg) + " кг"},
  };
  for (const auto& c : cases) {
    // The texts are read straight after the switch with no frame run in between, so the card has
    // to rewrite them at once.
    language->set_locale(c.locale);
    EXPECT_EQ(label(HintType::BODY, MatchHintsObject::EXAMPLE_MOTHER)->text, c.mother);
    EXPECT_EQ(label(HintType::BODY, MatchHintsObject::EXAMPLE_FATHER)->text, c.father);
    EXPECT_EQ(label(HintType::BODY, MatchHintsObject::EXAMPLE_GIRL)->text, c.girl);
    EXPECT_EQ(label(HintType::BODY, MatchHintsObject::EXAMPLE_BOY)->text, c.boy);
  }
  // "(mother + father -/+ 13) / 2 x 0.3", to the nearest whole cm.
  for (int mother = HumanParams::HEIGHT_MIN; mother <= HumanParams::HEIGHT_MAX; ++mother) {
    for (int father = HumanParams::HEIGHT_MIN; father <= HumanParams::HEIGHT_MAX; ++father) {
      // Dividing by 2.0 keeps the half: 327 / 2.0 is 163.5, where whole-number division would give
      // 163. The assert stops at the first bad pair rather than filling the log.
      ASSERT_EQ(BabyDataGenerator::_calculate_baby_height(mother, father, Gender::FEMALE),
                std::lround((mother + father - 13) / 2.0 * 0.3));
      ASSERT_EQ(BabyDataGenerator::_calculate_baby_height(mother, father, Gender::MALE),
                std::lround((mother + father + 13) / 2.0 * 0.3));
    }
  }
}

// The weight rule as the card prints it (its numbers read from the English text, each step
// going both ways), against the game's own over every length and parents' weight it can make.
TEST_F(HintRules, BodyCardWeightRuleIsTheGames) {
  language->set_locale("en");
  const std::string rule = game::TranslationSingleton::tr(word(HintType::BODY, "WeightRule"));
  std::vector<double> n;
  for (std::size_t i = 0; i < rule.size();) {
    // The cast matters because "±" is made of bytes above 127, which may be negative as plain
    // char, and isdigit is not defined for those.
    if (std::isdigit(static_cast<unsigned char>(rule[i]))) {
      std::size_t used = 0;
      // stod takes the whole decimal and reports its length, so "0.05" is one number and the scan
      // jumps four characters. Starting at a digit, it never sees a sign.
      n.push_back(std::stod(rule.substr(i), &used));
      i += used;
    } else {
      ++i;
    }
  }
  // girl, boy; per cm, around; per kg, around for a girl, for a boy; lightest, heaviest.
  ASSERT_EQ(n.size(), 9u) << rule;
  // The scan drops signs, so the "±" in front of each rate is looked for separately.
  EXPECT_NE(rule.find("± " + MatchHintsObject::format_number(n[2])), std::string::npos) << "length: both ways";
  EXPECT_NE(rule.find("± " + MatchHintsObject::format_number(n[4])), std::string::npos) << "weight: both ways";
  // Two shortest parents with a girl and two tallest with a boy give the ends of the range of
  // lengths.
  const int shortest = BabyDataGenerator::_calculate_baby_height(HumanParams::HEIGHT_MIN, HumanParams::HEIGHT_MIN, Gender::FEMALE);
  const int longest = BabyDataGenerator::_calculate_baby_height(HumanParams::HEIGHT_MAX, HumanParams::HEIGHT_MAX, Gender::MALE);
  for (Gender gender : {Gender::FEMALE, Gender::MALE}) {
    const bool girl = gender == Gender::FEMALE;
    for (int height = shortest; height <= longest; ++height) {
      for (double mother = HumanParams::WEIGHT_MIN; mother <= HumanParams::WEIGHT_MAX; mother += 2.5) {
        for (double father = HumanParams::WEIGHT_MIN; father <= HumanParams::WEIGHT_MAX; father += 3.75) {
          // The game rounds to two decimals.
          const double said = (girl ? n[0] : n[1]) + n[2] * (height - n[3]) + n[4] * ((mother + father) / 2 - (girl ? n[5] : n[6]));
          // Rounding to two decimals moves a value by at most 0.005, and the extra 0.0001 allows
          // for floating-point error. The card's limits are applied last, and clamp needs the
          // lightest to come before the heaviest in the text.
          ASSERT_NEAR(BabyDataGenerator::_calculate_baby_weight(height, mother, father, gender), std::clamp(said, n[7], n[8]),
                      0.0051)
              << height << " cm, " << mother << " and " << father << " kg, " << (girl ? "girl" : "boy");
        }
      }
    }
  }
}

}  // namespace
}  // namespace hints_test
