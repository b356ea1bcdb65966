/*
 * Checks how a parent's portrait is chosen and put together: the stack of layers, the order of the
 * random draws, the picture paths and the odds of facial hair. Some tests render a live portrait
 * and read its layers and look(). Others call the static draw_look(), which gives the picture
 * paths without a portrait on screen, so thousands of people can be tried. The draws come from the
 * process-wide random source, so a test that needs known results scripts or seeds it before the
 * first draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/screens/baby_match/parent/portrait_object/ParentPortraitObject.hpp"
#include "support/ScriptedRng.hpp"
#include "support/ParentWorld.hpp"

namespace parent_test {
namespace {

using game::ParentPortraitObject;
using Gender = HumanParams::Gender;

// Puts the default source back however the test ends, even on an early return or an exception.
// Without it, later tests in the same process would go on drawing from a finished script.
struct GlobalSourceReset {
  ~GlobalSourceReset() { eng::GlobalRandom::set_source_for_tests(nullptr); }
};

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The name must be one of the portrait's own layers, as the result is dereferenced directly. The
// reference is to the live layer, so it has to be read again after each render.
const eng::TextureRect& layer(const ParentPortraitObject& portrait, const char* name) {
  return *portrait.find<eng::TextureRect>(name);
}

// Drawn bottom to top so the face reads: the hair behind the head sits under the face, the hair in
// front over it, and a beard or moustache covers the mouth rather than the mouth drawing over them.
TEST(ParentPortrait, StacksItsLayersIntoAFace) {
  ParentWorld w;
  auto* portrait = w.put<ParentPortraitObject>();
  // The order is taken from the control itself, so the test follows what is really drawn.
  const std::vector<eng::Node*> order =
      portrait->find<eng::Control>(ParentPortraitObject::LAYERS)->children_in_draw_order();
  // Gives a layer's place in the stack, where a higher number is drawn later and so lies on top. A
  // missing layer is reported by name and gets the place after the last.
  auto at = [&](const char* name) {
    const auto found = std::find(order.begin(), order.end(), portrait->find_node(name));
    EXPECT_NE(found, order.end()) << name << " is not in the stack";
    return found - order.begin();
  };
  EXPECT_LT(at(ParentPortraitObject::BACK_LAYER), at(ParentPortraitObject::BACK_HAIR_LAYER));
  EXPECT_LT(at(ParentPortraitObject::BACK_HAIR_LAYER), at(ParentPortraitObject::FACE_LAYER));
  EXPECT_LT(at(ParentPortraitObject::FACE_LAYER), at(ParentPortraitObject::FRECKLES_LAYER));
  EXPECT_LT(at(ParentPortraitObject::FACE_LAYER), at(ParentPortraitObject::HAIR_LAYER));
  EXPECT_LT(at(ParentPortraitObject::MOUTH_LAYER), at(ParentPortraitObject::MOUSTACHE_LAYER));
  EXPECT_LT(at(ParentPortraitObject::MOUTH_LAYER), at(ParentPortraitObject::BEARD_LAYER));
  // Where the two meet, the moustache lies over the beard.
  EXPECT_LT(at(ParentPortraitObject::BEARD_LAYER), at(ParentPortraitObject::MOUSTACHE_LAYER));
}

// The draws of appearance come from the process-wide source in a fixed order: clothes, hairstyle,
// then a coin for the moustache and one for its style, then the same two for the beard.
TEST(ParentPortrait, DrawsClothesHairAndFacialHairInThatOrder) {
  using test::ScriptedRng;
  // Declared first so that it is destroyed last, after the portrait and its world.
  GlobalSourceReset reset;
  ParentWorld w;
  auto* portrait = w.put<ParentPortraitObject>();
  // Int 2 picks the third clothes and Int 0 the first hairstyle, as draws count from zero and
  // files from one. Then 0.2 means a moustache, 0.7 its second style, and 0.9 no beard. With no
  // beard there is no style to draw, so the script has five entries and not six.
  auto script = std::make_shared<ScriptedRng>(std::initializer_list<ScriptedRng::Draw>{
      {ScriptedRng::Kind::Int, 2}, {ScriptedRng::Kind::Int, 0}, {ScriptedRng::Kind::Randf, 0.2},
      {ScriptedRng::Kind::Randf, 0.7}, {ScriptedRng::Kind::Randf, 0.9}});
  eng::GlobalRandom::set_source_for_tests(script);
  portrait->render(person(Gender::MALE, HumanParams::SkinColor::DARK, HumanParams::HairColor::RED,
                          HumanParams::EyeColor::GREEN, true));
  // A leftover entry would mean that a draw was skipped.
  EXPECT_TRUE(script->used_up());
  const std::string base = ParentPortraitObject::FATHER_ASSETS;
  const ParentPortraitObject::Look& look = portrait->look();
  EXPECT_EQ(look.clothes, base + "/clothes/img_ppf_clothes_3.png");
  EXPECT_EQ(look.hair, base + "/hair_1/img_ppf_hair_1_red.png");
  // The back hair follows the same style and colour as the front, with no draw of its own.
  EXPECT_EQ(look.back_hair, base + "/hair_1/img_ppf_hair_1_red_back.png");
  EXPECT_EQ(look.moustache, base + "/moustache_2/img_ppf_moustache_2_red.png");
  EXPECT_EQ(look.beard, "");
  // Dark skin is number 3, and the freckles carry the same number so that they match the face.
  EXPECT_EQ(look.face, base + "/faces/img_ppf_face_3.png");
  EXPECT_EQ(look.freckles, base + "/freckles/img_ppf_freckles_3.png");
  EXPECT_EQ(look.eyes, base + "/eyes/img_ppf_green_eyes.png");
  // An empty path in the look must end as a hidden layer.
  EXPECT_FALSE(layer(*portrait, ParentPortraitObject::BEARD_LAYER).visible);
  EXPECT_EQ(layer(*portrait, ParentPortraitObject::MOUSTACHE_LAYER).texture().path(), look.moustache);
}

// Every person the generator can make gets pictures that exist, from the set of their gender,
// showing their own skin, eyes, hair colour and freckles whatever the drawn styles.
TEST(ParentPortrait, EveryPersonGetsBakedPicturesOfTheirOwnTraits) {
  ParentWorld w;
  eng::GlobalRandom::seed_for_tests(7);
  const std::filesystem::path assets = TM_TEST_ASSET_DIR;
  // Faults are gathered as text and compared once at the end, so one missing picture met in many
  // combinations is reported a single time.
  std::vector<std::string> problems;
  for (Gender gender : HumanParams::GENDERS) {
    const bool male = gender == Gender::MALE;
    const std::string base = male ? ParentPortraitObject::FATHER_ASSETS : ParentPortraitObject::MOTHER_ASSETS;
    for (auto skin : HumanParams::SKIN_COLORS) {
      for (auto eyes : HumanParams::EYE_COLORS) {
        for (auto hair : HumanParams::HAIR_COLORS) {
          for (bool freckles : {false, true}) {
            const auto who = person(gender, skin, hair, eyes, freckles);
            // The ".png" is included so that the number has to close the file name, as in
            // "face_3.png".
            const std::string skin_part = std::string("_") + ParentPortraitObject::skin_index(skin) + ".png";
            const std::string hair_part = std::string("_") + ParentPortraitObject::hair_word(hair);
            // Styles are drawn at random, so each person is tried twelve times to bring up
            // different ones.
            for (int round = 0; round < 12; ++round) {
              const ParentPortraitObject::Look look = ParentPortraitObject::draw_look(*who);
              const std::string note = base + " " + look.face + " " + look.eyes + " " + look.hair;
              for (const std::string* picture : {&look.back, &look.mouth, &look.face, &look.eyes, &look.freckles,
                                                 &look.clothes, &look.hair, &look.back_hair, &look.moustache,
                                                 &look.beard}) {
                // An empty path means that the layer is not worn. Whether it may be empty is
                // checked separately below.
                if (picture->empty()) continue;
                if (!starts_with(*picture, base)) problems.push_back("from the other set: " + *picture);
                if (!std::filesystem::exists(assets / *picture)) problems.push_back("not baked: " + *picture);
              }
              if (!contains(look.face, skin_part)) problems.push_back("face: " + note);
              if (!contains(look.eyes, std::string("_") + ParentPortraitObject::eye_word(eyes) + "_eyes"))
                problems.push_back("eyes: " + note);
              // Both hair pictures must name the colour, so an empty back hair is a fault too.
              if (!contains(look.hair, hair_part) || !contains(look.back_hair, hair_part))
                problems.push_back("hair: " + note);
              // True in both wrong cases: a freckled person without a picture, and a person
              // without freckles who has one.
              if (look.freckles.empty() == freckles) problems.push_back("freckles: " + note);
              if (freckles && !contains(look.freckles, skin_part)) problems.push_back("freckle skin: " + note);
              for (const std::string* facial : {&look.moustache, &look.beard}) {
                // Facial hair may be absent, but if present it belongs to a man and has his hair
                // colour.
                if (!facial->empty() && (!male || !contains(*facial, hair_part)))
                  problems.push_back("facial hair: " + *facial);
              }
            }
          }
        }
      }
    }
  }
  std::sort(problems.begin(), problems.end());
  // unique() removes only neighbouring repeats, hence the sort before it.
  problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
  EXPECT_EQ(problems, std::vector<std::string>{});
}

// One portrait may show a father and then a mother; nothing of his face may stay on hers.
TEST(ParentPortrait, AMotherNeverKeepsTheFathersMoustacheOrBeard) {
  ParentWorld w;
  eng::GlobalRandom::seed_for_tests(11);
  auto* portrait = w.put<ParentPortraitObject>();
  const auto father = person(Gender::MALE, HumanParams::SkinColor::MEDIUM, HumanParams::HairColor::BROWN);
  const auto mother = person(Gender::FEMALE, HumanParams::SkinColor::MEDIUM, HumanParams::HairColor::BROWN);
  int both = 0;
  // About one father in four has both, so five turn up after some twenty rounds. The limit of 200
  // keeps the loop finite if they never do.
  for (int round = 0; round < 200 && both < 5; ++round) {
    portrait->render(father);
    if (portrait->look().moustache.empty() || portrait->look().beard.empty()) continue;
    ++both;
    // The same portrait is used again on purpose, since a fresh one would have nothing to leave
    // behind.
    portrait->render(mother);
    for (const char* name : {ParentPortraitObject::MOUSTACHE_LAYER, ParentPortraitObject::BEARD_LAYER}) {
      const eng::TextureRect& shown = layer(*portrait, name);
      EXPECT_FALSE(shown.visible) << name;
      // The texture must be gone as well as hidden, so that showing the layer again cannot bring
      // his picture back.
      EXPECT_TRUE(shown.texture().empty()) << name << ": " << shown.texture().path();
    }
    EXPECT_TRUE(starts_with(layer(*portrait, ParentPortraitObject::HAIR_LAYER).texture().path(),
                            ParentPortraitObject::MOTHER_ASSETS));
  }
  // Without this the test would pass having checked nothing.
  EXPECT_GT(both, 0) << "no father with both was drawn";
}

// Each is a coin of its own: about half the fathers wear a moustache, about half a beard, and the
// two styles of each both turn up.
TEST(ParentPortrait, FathersWearAMoustacheAndABeardAboutHalfTheTime) {
  const auto father = person(Gender::MALE);
  constexpr int RENDERS = 2000;
  int moustaches = 0;
  int beards = 0;
  int both = 0;
  int first_styles[2] = {0, 0};
  for (int round = 0; round < RENDERS; ++round) {
    const ParentPortraitObject::Look look = ParentPortraitObject::draw_look(*father);
    // Each condition adds 0 or 1 to its count.
    moustaches += !look.moustache.empty();
    beards += !look.beard.empty();
    both += !look.moustache.empty() && !look.beard.empty();
    first_styles[0] += contains(look.moustache, "moustache_1");
    first_styles[1] += contains(look.beard, "beard_1");
  }
  // Over 2000 fair coins the share strays by about 0.011, so a margin of 0.08 hardly ever fails by
  // chance.
  EXPECT_NEAR(moustaches / double(RENDERS), 0.5, 0.08);
  EXPECT_NEAR(beards / double(RENDERS), 0.5, 0.08);
  // Two separate coins give 0.5 x 0.5 = 0.25. If one draw decided both, this would be near 0.5.
  EXPECT_NEAR(both / double(RENDERS), 0.25, 0.08);
  // The share is of those who wear one, not of all renders. max() avoids dividing by zero if
  // nobody does.
  EXPECT_NEAR(first_styles[0] / double(std::max(moustaches, 1)), 0.5, 0.1);
  EXPECT_NEAR(first_styles[1] / double(std::max(beards, 1)), 0.5, 0.1);
}

}  // namespace
}  // namespace parent_test
