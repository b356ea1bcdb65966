/*
 * Checks how a baby figure dresses from its data, blinks, glows, babbles and lets go of its
 * sounds. The tests place figures made by the layout factory into a BabyWorld, move its clock, and
 * mostly read the outcome from the figure's child nodes. Where a test depends on chance,
 * ScriptedGlobalRandom supplies the draws; they must be queued before the step or click that uses
 * them, and in the order they are used. The last babble's index belongs to the class and not to a
 * figure, so babble tests work relative to it and call hush between clicks that should be heard.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/BabyWorld.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/Marker.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/common/data/models/BabyData.hpp"
#include "game/common/objects/one_shot_sound/OneShotSoundObject.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/baby_lamp/BabyLampObject.hpp"
#include "support/ScriptedRng.hpp"

namespace baby_test {
namespace {

using game::BabyData;
using game::BabyObject;
using game::BabyLampObject;
using game::HumanParams;
using game::OneShotSoundObject;
using game::ParentHints;
using test::coin;
using test::i;
using test::roll;

// The clothes colour sits on BabyData itself, while the other traits go into its data member.
// Traits that the figure's look does not need, such as name or weight, keep their defaults.
std::shared_ptr<BabyData> baby_of(HumanParams::SkinColor skin, HumanParams::EyeColor eyes, HumanParams::HairColor hair,
                                  HumanParams::Gender gender, bool freckles, ParentHints::FavoriteColor clothes) {
  auto b = std::make_shared<BabyData>();
  b->data->skin_color = skin;
  b->data->eye_color = eyes;
  b->data->hair_color = hair;
  b->data->gender = gender;
  b->data->has_freckles = freckles;
  b->clothes_color = clothes;
  return b;
}

// For tests where the looks do not matter. The clothes colour is a real one, not NONE, so the
// set-up draws no colour and a script for this baby begins with the pose's coin.
std::shared_ptr<BabyData> any_baby() {
  return baby_of(HumanParams::SkinColor::FAIR, HumanParams::EyeColor::BROWN, HumanParams::HairColor::BLACK,
                 HumanParams::Gender::MALE, false, ParentHints::FavoriteColor::BLUE);
}

// The data has to be set before add_child, because entering the tree dresses the figure and uses
// up its random draws at once. The tree owns the figure afterwards; the returned pointer is good
// until the figure is released.
BabyObject* place(BabyWorld& w, std::shared_ptr<BabyData> data, double x = 0.0) {
  auto made = eng::Layout::factory().create(BabyObject::KIND);
  auto* figure = dynamic_cast<BabyObject*>(made.get());
  figure->baby_data = std::move(data);
  figure->position = {x, 400};
  w.tree().root().add_child(std::move(made));
  return figure;
}

// The name must belong to a TextureRect somewhere below the figure, since the result of the search
// is dereferenced directly.
const eng::TextureRect& layer(const BabyObject& f, const char* name) { return *f.find_deep<eng::TextureRect>(name); }

// The babble sound the figure is playing now, "" if none.
std::string babble_of(const BabyObject& figure) {
  // Looks at direct children only and returns the first player found, so a test has to hush an old
  // babble before it asks about a new one.
  for (const auto& child : figure.children()) {
    if (auto* player = dynamic_cast<OneShotSoundObject*>(child.get())) return player->sound;
  }
  return "";
}

// Ends every babble by releasing its player, as a finished sound releases itself.
void hush(BabyWorld& w, const std::vector<BabyObject*>& figures) {
  // queue_free only marks a player for release, so the child lists stay unchanged while they are
  // walked. The single step at the end removes the marked players of all the figures, and a figure
  // without a babble is simply passed over.
  for (BabyObject* f : figures) {
    for (const auto& child : f->children()) {
      if (dynamic_cast<OneShotSoundObject*>(child.get())) child->queue_free();
    }
  }
  w.step();
}

TEST(BabyFigure, EveryClothesAndSkinHasItsOwnPairOfBodies) {
  std::set<std::string> seen;
  for (auto clothes : ParentHints::ACTUAL_FAVORITE_COLORS) {
    for (auto skin : HumanParams::SKIN_COLORS) {
      for (int variant : {1, 2}) seen.insert(BabyObject::body_texture(clothes, skin, variant));
    }
  }
  // Four clothes colours times three skins times two poses make 24. The set merges equal paths, so
  // two combinations sharing one picture would leave 23.
  EXPECT_EQ(seen.size(), 24u);
}

// Script of a set-up: [clothes pick when NONE], the pose's coin, the mouth, the hair, the first
// blink's delay.
TEST(BabyFigure, DressesByItsTraits) {
  BabyWorld w;
  const struct {
    const char* name;
    std::shared_ptr<BabyData> baby;
    // Indices count from 0 and file names from 1: in the first case i(3) picks the hair ending in
    // red_4. A true coin gives var_1 and a false one var_2. Only the second case, whose colour is
    // NONE, has a draw in front of the coin, and its i(3) picks pink. The mouth's draw is listed
    // to keep the order, though the mouth is not compared.
    std::vector<test::ScriptedRng::Draw> script;
    const char* body;
    const char* eyes;
    const char* hair;
    const char* freckles;  // null: hidden
    bool hairpin;
  } cases[] = {
      {"freckled girl in green",
       baby_of(HumanParams::SkinColor::MEDIUM, HumanParams::EyeColor::GREEN, HumanParams::HairColor::RED,
               HumanParams::Gender::FEMALE, true, ParentHints::FavoriteColor::GREEN),
       {coin(true), i(2), i(3), roll(5.0)},
       "screens/baby_match/baby/assets/baby_body/img_baby_green_skin_2_var_1.png",
       "screens/baby_match/baby/assets/baby_eyes/img_baby_eyes_green.png",
       "screens/baby_match/baby/assets/baby_hair/img_baby_hair_red_4.png",
       "screens/baby_match/baby/assets/freckles/img_baby_freckles_skin_2.png", true},
      {"boy with no colour of his own wears the drawn one",
       baby_of(HumanParams::SkinColor::DARK, HumanParams::EyeColor::BROWN, HumanParams::HairColor::BLACK,
               HumanParams::Gender::MALE, false, ParentHints::FavoriteColor::NONE),
       {i(3), coin(false), i(0), i(0), roll(5.0)},
       "screens/baby_match/baby/assets/baby_body/img_baby_pink_skin_3_var_2.png",
       "screens/baby_match/baby/assets/baby_eyes/img_baby_eyes_brown.png",
       "screens/baby_match/baby/assets/baby_hair/img_baby_hair_black_1.png", nullptr, false},
      {"blue-eyed blonde in beige",
       baby_of(HumanParams::SkinColor::FAIR, HumanParams::EyeColor::BLUE, HumanParams::HairColor::BLONDE,
               HumanParams::Gender::FEMALE, false, ParentHints::FavoriteColor::BEIGE),
       {coin(false), i(1), i(1), roll(5.0)},
       "screens/baby_match/baby/assets/baby_body/img_baby_beige_skin_1_var_2.png",
       "screens/baby_match/baby/assets/baby_eyes/img_baby_eyes_blue.png",
       "screens/baby_match/baby/assets/baby_hair/img_baby_hair_blonde_2.png", nullptr, true},
      {"freckles show whatever the match shows",
       baby_of(HumanParams::SkinColor::DARK, HumanParams::EyeColor::BLUE, HumanParams::HairColor::BROWN,
               HumanParams::Gender::MALE, true, ParentHints::FavoriteColor::BLUE),
       {coin(true), i(3), i(2), roll(5.0)},
       "screens/baby_match/baby/assets/baby_body/img_baby_blue_skin_3_var_1.png",
       "screens/baby_match/baby/assets/baby_eyes/img_baby_eyes_blue.png",
       "screens/baby_match/baby/assets/baby_hair/img_baby_hair_brown_3.png",
       "screens/baby_match/baby/assets/freckles/img_baby_freckles_skin_3.png", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScriptedGlobalRandom scripted({});
    for (const auto& d : c.script) scripted.rng().then(d);
    const auto clothes_before = c.baby->clothes_color;
    BabyObject* f = place(w, c.baby);
    // Checked straight after placing, with no step between, so the set-up must have used the whole
    // script. A colour drawn for a baby that already has one would shift every later draw.
    EXPECT_TRUE(scripted.rng().used_up());
    EXPECT_EQ(layer(*f, BabyObject::BODY).texture().path(), c.body);
    EXPECT_EQ(layer(*f, BabyObject::EYES).texture().path(), c.eyes);
    EXPECT_EQ(layer(*f, BabyObject::HAIR).texture().path(), c.hair);
    // A null path in the case means that the layer must be hidden, and then no texture is
    // compared.
    EXPECT_EQ(layer(*f, BabyObject::FRECKLES).visible, c.freckles != nullptr);
    if (c.freckles) {
      EXPECT_EQ(layer(*f, BabyObject::FRECKLES).texture().path(), c.freckles);
    }
    EXPECT_EQ(layer(*f, BabyObject::HAIRPIN).visible, c.hairpin);
    EXPECT_FALSE(layer(*f, BabyObject::CLOSED_EYES).visible);
    EXPECT_FALSE(f->texture_rect_tag()->visible);
    EXPECT_TRUE(f->in_group(BabyObject::TAG_DROP_GROUP));
    EXPECT_EQ(c.baby->clothes_color, clothes_before) << "the drawn colour is the picture's only";
    // The figure goes before the next case begins, while this case's scripted generator is still
    // in place, so it cannot take draws from the next script.
    f->queue_free();
    w.step();
  }
}

TEST(BabyFigure, DropRectIsTheAreaOnScreenScaledNotTurned) {
  BabyWorld w;
  BabyObject* f = place(w, any_baby(), 100);
  w.step();
  const eng::Rect plain = f->get_tag_drop_rect();
  // An empty area would pass the checks below for nothing, as half of 0 is 0.
  EXPECT_GT(plain.size.x, 0);
  f->scale = {0.5, 0.5};
  f->rotation = 30;
  // Read without a step after the change, so the rect has to follow the figure's current scale. A
  // box drawn around the turned figure would not come out at exactly half the plain size, which is
  // how the check tells that the turn is left out.
  const eng::Rect turned = f->get_tag_drop_rect();
  EXPECT_NEAR(turned.size.x, plain.size.x * 0.5, 1e-9);
  EXPECT_NEAR(turned.size.y, plain.size.y * 0.5, 1e-9);
}

// The correct baby's glow breathes for as long as the results stay up, which may be all night:
// the figure keeps no tween of the breaths it has drawn.
TEST(BabyFigure, AGlowBreathingForTwoMinutesKeepsNoneOfItsBreaths) {
  BabyWorld w;
  BabyObject* baby = place(w, any_baby());
  baby->show_correct_mark();
  w.run(120.0);
  EXPECT_TRUE(baby->correct_mark_shown());
  // The bound is at most one and not exactly one, so it also holds if the run ends between two
  // breaths.
  EXPECT_LE(baby->held_tween_count(), 1u) << "the breath under way";
}

// Blinks come 2 to 8 s apart on the pausable clock, each figure on its own, and stand still while
// the game is paused.
TEST(BabyFigure, BlinksOnThePausableClock) {
  BabyWorld w;
  // Four draws for each figure in the order of placing: pose, mouth, hair, first delay. So a first
  // blinks at 3.0 s and b at 2.5 s, and swapping the two place calls would swap the times.
  test::ScriptedGlobalRandom scripted({coin(true), i(0), i(0), roll(3.0), coin(true), i(0), i(0), roll(2.5)});
  BabyObject* a = place(w, any_baby(), 0);
  BabyObject* b = place(w, any_baby(), 200);
  auto closed = [](const BabyObject* f) { return layer(*f, BabyObject::CLOSED_EYES).visible; };
  auto open = [](const BabyObject* f) { return layer(*f, BabyObject::EYES).visible; };

  // The checks keep 0.05 s away from each change: 2.45 and 2.55 lie on either side of b's blink at
  // 2.5.
  w.run(2.45);
  EXPECT_FALSE(closed(a) || closed(b));
  w.run(0.1);  // 2.55
  EXPECT_TRUE(closed(b));
  EXPECT_FALSE(open(b)) << "lids over bare skin";
  EXPECT_FALSE(closed(a));
  // The next delay is drawn when a blink ends, so it must be queued before the run that opens b's
  // eyes. The blink lasts 0.1 s, from 2.5 to 2.6, and the 4.0 s count from its end.
  scripted.rng().then(roll(4.0));
  w.run(0.1);  // 2.65: b's blink is over
  EXPECT_FALSE(closed(b));
  EXPECT_TRUE(open(b));
  w.run(0.4);  // 3.05
  EXPECT_TRUE(closed(a));

  // Paused with a's eyes shut: they stay shut however long the pause lasts.
  w.tree().set_paused(true);
  w.step(500);
  EXPECT_TRUE(closed(a));
  w.tree().set_paused(false);
  // A's blink ends at 3.1, so a delay of 8.0 puts its next one at 11.1. That is well past the last
  // check at 6.65, where a must still have its eyes open.
  scripted.rng().then(roll(8.0));
  w.run(0.1);  // 3.15
  EXPECT_FALSE(closed(a));
  // b's next blink: 2.6 + 4.0.
  w.run(3.4);  // 6.55
  EXPECT_FALSE(closed(b));
  // b is due at 2.6 + 4.0 = 6.6, between the checks at 6.55 and 6.65. The pause added nothing to
  // that time.
  w.run(0.1);  // 6.65
  EXPECT_TRUE(closed(b));
  EXPECT_FALSE(closed(a));
}

TEST(BabyFigure, ClickWhileABabblePlaysIsSilentAndTheNextNeverRepeatsTheLast) {
  BabyWorld w;
  BabyObject* a = place(w, any_baby(), 0);
  BabyObject* b = place(w, any_baby(), 300);
  w.step();
  // Earlier tests may have left any index as the last one played, so start is taken one further
  // and is accepted at the first draw. With 9 played last, start is 0 and other is 4.
  const int start = (BabyObject::last_played_babble_index() + 1) % 10;
  const int other = (start + 4) % 10;
  test::ScriptedGlobalRandom scripted({i(start)});

  // The first babble goes through a real click in the middle of the button. The later ones emit
  // pressed directly, which leaves out the pointer.
  const eng::Rect area = a->texture_button()->global_rect();
  w.harness.click(area.pos + area.size * 0.5);
  EXPECT_EQ(babble_of(*a), BabyObject::BABY_BABBLES[static_cast<std::size_t>(start)]);
  EXPECT_TRUE(w.sound->is_playing(BabyObject::BABBLE_ID));
  // While it plays a second click, on either baby, draws nothing and plays nothing.
  b->texture_button()->pressed.emit();
  a->texture_button()->pressed.emit();
  EXPECT_EQ(babble_of(*b), "");
  EXPECT_TRUE(scripted.rng().used_up());

  // Once it has ended, the same index is drawn again until another comes, on the other baby too.
  hush(w, {a, b});
  // One click uses all three draws: start was heard last and is refused twice, then other is
  // taken.
  scripted.rng().then(i(start)).then(i(start)).then(i(other));
  b->texture_button()->pressed.emit();
  EXPECT_EQ(babble_of(*b), BabyObject::BABY_BABBLES[static_cast<std::size_t>(other)]);
  EXPECT_EQ(BabyObject::last_played_babble_index(), other);
  hush(w, {a, b});
  // Only the babble heard last is barred. Now other is refused once, and start may be played again
  // although it was heard two babbles ago.
  scripted.rng().then(i(other)).then(i(start));
  a->texture_button()->pressed.emit();
  EXPECT_EQ(babble_of(*a), BabyObject::BABY_BABBLES[static_cast<std::size_t>(start)]);
  EXPECT_TRUE(scripted.rng().used_up());
}

// Many babbles across figures, as a day of clicks: never the same one twice in a row.
TEST(BabyFigure, BabblesNeverRepeatAcrossFiguresAndMatches) {
  BabyWorld w;
  // A fixed seed makes the 6 x 12 = 72 clicks the same in every run. The variable last begins
  // empty, so the first babble has nothing to clash with, and it is kept from match to match
  // although the figures are replaced.
  eng::GlobalRandom::seed_for_tests(77);
  std::string last;
  for (int match = 0; match < 6; ++match) {
    std::vector<BabyObject*> figures;
    for (int k = 0; k < 3; ++k) figures.push_back(place(w, any_baby(), 200.0 * k));
    w.step();
    for (int click = 0; click < 12; ++click) {
      // As 7 leaves 1 when divided by 3, the figure moves on by one with each click: match 1 gives
      // 1, 2, 0, 1 and so on. Neighbouring babbles within a match thus come from different
      // figures, which a memory kept in each figure would not pass.
      BabyObject* f = figures[static_cast<std::size_t>((click * 7 + match) % 3)];
      f->texture_button()->pressed.emit();
      const std::string heard = babble_of(*f);
      ASSERT_NE(heard, "");
      EXPECT_NE(heard, last) << "match " << match << " click " << click;
      last = heard;
      // Without this the next click would fall into a babble still playing and stay silent, and
      // the ASSERT_NE above would fail.
      hush(w, figures);
    }
    for (BabyObject* f : figures) f->queue_free();
    w.step();
  }
  // Gives the shared generator a fresh seed, so that later tests do not go on with the sequence of
  // seed 77.
  eng::GlobalRandom::seed_for_tests(eng::Rng::unpredictable_seed());
}

// A sound whose element is released while it plays ends its id at once, so the next one with that
// id is heard: a babble whose baby is cleared away, the lamp's click when the screen goes.
TEST(BabyFigure, SoundReleasedWithItsElementFreesItsId) {
  const struct {
    const char* name;
    const char* id;
  } cases[] = {{"babble", BabyObject::BABBLE_ID}, {"lamp switch", BabyLampObject::SOUND_ID}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BabyWorld w;
    BabyObject* first = place(w, any_baby(), 0);
    BabyObject* second = place(w, any_baby(), 300);
    auto* lamp = w.add<BabyLampObject>();
    w.step();
    eng::Node* released = nullptr;
    if (std::string(c.id) == BabyObject::BABBLE_ID) {
      first->texture_button()->pressed.emit();
      released = first;
    } else {
      // The lamp's click has to sound as soon as the routine starts, since the ASSERT_TRUE below
      // follows without a step.
      lamp->start(lamp->light_on_baby(first));
      released = lamp;
    }
    // Makes sure that the id was taken at all; otherwise the later check that it is free would
    // pass for a sound that never began.
    ASSERT_TRUE(w.sound->is_playing(c.id));
    // Releases the element and not its player: the sound has to end because its owner goes.
    released->queue_free();
    w.step();
    EXPECT_FALSE(w.sound->is_playing(c.id));
    if (std::string(c.id) == BabyObject::BABBLE_ID) {
      second->texture_button()->pressed.emit();
      EXPECT_NE(babble_of(*second), "");
    } else {
      auto* next_lamp = w.add<BabyLampObject>();
      next_lamp->start(next_lamp->light_on_baby(second));
      // The single child is the sound player, so the count takes a lamp to have no children before
      // its switch sounds.
      EXPECT_EQ(next_lamp->child_count(), 1u) << "its switch is heard";
    }
    EXPECT_TRUE(w.sound->is_playing(c.id));
  }
}

}  // namespace
}  // namespace baby_test
