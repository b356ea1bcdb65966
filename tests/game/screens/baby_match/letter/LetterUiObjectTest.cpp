/*
 * Drives the letter view through its whole life: render fills it, drop_closed_on_table brings the
 * envelope in, a press opens the paper, and disappear_to_table closes it and sends the envelope to
 * its resting place. The moves are tasks started on the table, so the tests advance the clock by
 * the view's own durations and then look at positions, visibility, flags and sound counts. Much of
 * the checking concerns order: presses during a move, a close asked for during an opening, and a
 * close with nothing open. The rest covers pictures, translations and the layout of the text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/common/data/models/LetterData.hpp"
#include "game/common/procedural_gen/DifficultyGenerator.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/game_modes/endless/EndlessModeController.hpp"
#include "game/screens/baby_match/letter/LetterUiObject.hpp"
#include "support/TableWorld.hpp"

namespace letter_test {
namespace {

using game::LetterData;
using game::LetterUiObject;

class LetterTest : public ::testing::Test, public TableWorld {
 protected:
  void SetUp() override { fresh_letter(); }
  // A new letter view in place of the one on the table.
  void fresh_letter() {
    // There is no letter yet on the first call, from SetUp. Later the old one is only queued for
    // removal, and the step lets that happen before its successor is placed.
    if (letter) letter->queue_free();
    harness.step(1, 0.0);
    letter = place<LetterUiObject>();
    ASSERT_NE(letter, nullptr);
    // The child pointers belong to the current letter and have to be looked up again after each
    // replacement, or they would point into the removed view. The closed counter isn't reset here,
    // so it runs on across letters.
    envelope = letter->find<eng::TextureButton>(LetterUiObject::ENVELOPE_BUTTON);
    paper = letter->find<eng::TextureRect>(LetterUiObject::LETTER_CONTAINER);
    blackout = letter->find<eng::ColorRect>(LetterUiObject::BLACKOUT);
    close_button = letter->find<eng::TextureButton>(LetterUiObject::CLOSE_BUTTON);
    ASSERT_TRUE(envelope && paper && blackout && close_button);
    letter->letter_closed.connect(letter, [this] { ++closed; });
  }

  eng::Label* label(const char* name) { return letter->find<eng::Label>(name); }
  // Renders the tutorial letter and lets the envelope land; returns the time it landed.
  double land(std::shared_ptr<LetterData> data = LetterData::tutorial_letter()) {
    // Rendering comes before the drop, so the envelope already has its sender's picture when it
    // appears. The returned time is the base from which the wiggle tests count.
    letter->render(std::move(data));
    table->start(letter->drop_closed_on_table());
    run_for(LetterUiObject::CLOSED_LETTER_MOVE_ANIM_DURATION);
    return now();
  }
  // The centre is worked out at the moment of the press, so this hits the envelope wherever it is,
  // even in the middle of a move.
  void press_envelope() { harness.click(centre(*envelope)); }
  // Visibility alone isn't enough, because the paper is visible from the start of the opening.
  // Full scale and a fully opaque blackout mark its end.
  bool fully_open() const {
    return paper->visible && std::abs(paper->scale.x - 1.0) < EPS && std::abs(blackout->self_modulate.a - 1.0) < EPS;
  }
  int sounds(const char* file) const { return sounds_under(*letter, file); }

  LetterUiObject* letter = nullptr;
  eng::TextureButton* envelope = nullptr;
  eng::TextureRect* paper = nullptr;
  eng::ColorRect* blackout = nullptr;
  eng::TextureButton* close_button = nullptr;
  int closed = 0;
};

TEST_F(LetterTest, SenderChoosesThePicturesAndEmptyKeysLeaveNoLine) {
  const struct {
    LetterData::Type type;
    const char* envelope;
    const char* logo;
    const char* paper;
    const char* positive;
    const char* negative;
  } cases[] = {
      {LetterData::Type::GOVERNMENT, "screens/baby_match/letter/img_blue_letter_closed.png",
       "screens/baby_match/letter/img_blue_logo.png", "screens/baby_match/letter/img_letter_back_blue.png", "",
       "str_letter_2_negative_negative"},
      {LetterData::Type::ORDER, "screens/baby_match/letter/img_red_letter_closed.png",
       "screens/baby_match/letter/img_red_logo.png", "screens/baby_match/letter/img_letter_back_red.png",
       "str_letter_3_positive", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The same view is rendered twice. The order letter has to bring back the positive line that
    // the first case hid and hide the negative one it showed, so leftovers from an earlier letter
    // would be caught.
    letter->render(std::make_shared<LetterData>(c.type, "str_letter_2_title", "str_letter_2_message", c.positive,
                                                c.negative, "str_letter_sign_government"));
    EXPECT_EQ(envelope->texture(eng::ButtonState::Normal).path(), c.envelope);
    EXPECT_EQ(paper->texture().path(), c.paper);
    EXPECT_EQ(letter->find<eng::TextureRect>(LetterUiObject::LOGO_TEXTURE)->texture().path(), c.logo);
    const std::pair<const char*, const char*> lines[] = {{LetterUiObject::POSITIVE_LABEL, c.positive},
                                                         {LetterUiObject::NEGATIVE_LABEL, c.negative}};
    for (const auto& [name, key] : lines) {
      SCOPED_TRACE(name);
      EXPECT_EQ(label(name)->visible, std::string(key) != "");
      // An empty key must give empty text as well as a hidden label, so it is kept apart from the
      // keys that go through translation.
      EXPECT_EQ(label(name)->text, std::string(key).empty() ? "" : game::TranslationSingleton::tr(key));
    }
    EXPECT_EQ(label(LetterUiObject::TITLE_LABEL)->text, "Report on your first night");
  }
}

TEST_F(LetterTest, EnvelopeTakesNoPressWhileItDropsAndLandsAtTheCentre) {
  letter->render(LetterData::tutorial_letter());
  table->start(letter->drop_closed_on_table());
  EXPECT_EQ(sounds(LetterUiObject::SND_DROP), 1);
  // The press comes 0.4 s into the drop, and the rest of the duration is run after it. An opening
  // that was merely delayed until landing would therefore show up below as an open sound or a
  // visible paper.
  run_for(0.4);
  press_envelope();
  run_for(LetterUiObject::CLOSED_LETTER_MOVE_ANIM_DURATION - 0.4);
  EXPECT_FALSE(paper->visible);
  EXPECT_EQ(sounds(LetterUiObject::SND_OPEN), 0);
  // The position is the top left corner, so the pivot is added to get the point that should lie on
  // the marker.
  const eng::Vec2 at = envelope->position + envelope->pivot;
  const auto* centre_marker = letter->find<eng::Control>(LetterUiObject::CENTER_MARKER);
  EXPECT_NEAR(at.x, centre_marker->position.x, EPS);
  EXPECT_NEAR(at.y, centre_marker->position.y, EPS);
  EXPECT_FALSE(envelope->disabled);
}

TEST_F(LetterTest, UnopenedEnvelopeWigglesTwoSecondsAfterLandingThenEvery2_7Seconds) {
  const double landed = land();
  // The resting angle is measured after landing, not taken to be zero, and movement is judged
  // against it.
  const double home = envelope->rotation;
  // Times after landing and whether the envelope is off its rest then.
  const struct {
    // A wiggle lasts 0.7 s after a wait of 2.0 s: it runs from 2.0 to 2.7, from 4.7 to 5.4, and
    // again from 7.4. The samples lie close to both sides of these edges, such as 4.65 still and
    // 4.85 moving.
    double at;
    bool moving;
  } samples[] = {{1.95, false}, {2.15, true}, {2.65, true}, {2.7, false}, {4.65, false},
                 {4.85, true},  {5.4, false}, {7.35, false}, {7.55, true}};
  for (const auto& s : samples) {
    run_until(landed + s.at);
    SCOPED_TRACE(s.at);
    EXPECT_EQ(std::abs(envelope->rotation - home) > 1e-3, s.moving) << envelope->rotation;
  }
  // Once opened it never wiggles again, even after it has been closed to the table.
  press_envelope();
  run_for(LetterUiObject::OPEN_LETTER_ANIM_DURATION);
  table->start(letter->disappear_to_table());
  run_for(LetterUiObject::OPEN_LETTER_ANIM_DURATION + LetterUiObject::CLOSED_LETTER_MOVE_ANIM_DURATION);
  const eng::Vec2 rest = envelope->position;
  const double rest_turn = envelope->rotation;
  // Six seconds is longer than two full rounds of 2.7 s, so a wiggle loop that was still alive
  // would move the envelope within this time. Checking during the run matters, as a look at the
  // end alone could fall into a pause.
  run_for(6.0, [&] {
    EXPECT_EQ(envelope->position.y, rest.y);
    EXPECT_EQ(envelope->rotation, rest_turn);
  });
}

// A table left alone with its letter unread: the envelope goes on wiggling, and keeps no tween of
// the wiggles it has done.
TEST_F(LetterTest, AnEnvelopeWigglingForTenMinutesKeepsNoneOfItsWiggles) {
  land();
  // Ten minutes at 2.7 s a round is about 222 wiggles, so a tween kept from each would push the
  // count far above one.
  run_for(600.0);
  EXPECT_FALSE(letter->shown);
  EXPECT_LE(letter->held_tween_count(), 1u) << "the wiggle under way";
}

TEST_F(LetterTest, OnlyOneOpeningAtATimeAndShownOnlyWhenTheFirstHasFinished) {
  const double landed = land();
  const double home = envelope->rotation;
  // Pressed mid-wiggle: the wiggle stops where it began, the paper grows out of a still envelope.
  run_until(landed + 2.2);
  // The press comes 0.2 s into the first wiggle, while the envelope is turned away from its rest.
  const double t0 = now();
  press_envelope();
  EXPECT_TRUE(paper->visible);
  run_for(0.2);
  EXPECT_NEAR(envelope->rotation, home, EPS);
  // A second press while the first opening is still running. The sound count shows that it is
  // ignored, and the later checks show that it doesn't restart or delay the opening.
  press_envelope();
  EXPECT_EQ(sounds(LetterUiObject::SND_OPEN), 1);
  run_until(t0 + 0.45);
  // The shown flag is still false shortly before the end. It means that the opening has finished,
  // not that it has begun, so code that waits for an open letter can rely on it.
  EXPECT_FALSE(letter->shown);
  run_until(t0 + LetterUiObject::OPEN_LETTER_ANIM_DURATION);
  EXPECT_TRUE(letter->shown);
  EXPECT_TRUE(fully_open());
  EXPECT_EQ(sounds(LetterUiObject::SND_OPEN), 1);
}

TEST_F(LetterTest, BlackoutTakesEveryPressWhileThePaperIsOut) {
  int beneath = 0;
  auto* button = table->add_child(std::make_unique<eng::TextureButton>());
  button->size = {120, 80};
  button->position = {20, 20};
  // Puts the button below the letter view in drawing and input order, so that the blackout lies
  // over it.
  button->z_index = -1;
  button->pressed.connect(button, [&] { ++beneath; });
  land();
  // This click proves the button can be reached while the letter is closed. Without it, the
  // unchanged count later could simply mean a button that never works.
  harness.click({60, 60});
  EXPECT_EQ(beneath, 1);
  press_envelope();
  // Clicked once right after the press and again when fully open, because the blackout must take
  // input from the first moment and not just when it has faded in.
  harness.click({60, 60});
  run_for(LetterUiObject::OPEN_LETTER_ANIM_DURATION);
  harness.click({60, 60});
  EXPECT_EQ(beneath, 1);
}

TEST_F(LetterTest, DisappearOnALetterThatIsNotOutEndsAtOnceAndRaisesNothing) {
  // Before the letter has come, on the table unopened, and at rest after a closing.
  const std::function<void()> steps[] = {
      [] {},
      [this] { land(); },
      [this] {
        press_envelope();
        run_for(LetterUiObject::OPEN_LETTER_ANIM_DURATION);
        table->start(letter->disappear_to_table());
        run_for(LetterUiObject::OPEN_LETTER_ANIM_DURATION + LetterUiObject::CLOSED_LETTER_MOVE_ANIM_DURATION);
      },
  };
  int closes_before = 0;
  int raised_before = 0;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    steps[i]();
    // Both baselines are read after the step, because the third step closes the letter itself and
    // raises one sound and one signal of its own.
    closes_before = sounds(LetterUiObject::SND_CLOSE);
    raised_before = closed;
    const eng::Vec2 at = envelope->position;
    eng::Task& task = table->start(letter->disappear_to_table());
    // No time has run since the start, so the task must finish within the call itself, without
    // waiting for a frame.
    EXPECT_TRUE(task.completed());
    EXPECT_EQ(sounds(LetterUiObject::SND_CLOSE), closes_before);
    EXPECT_EQ(closed, raised_before);
    run_for(0.2);
    EXPECT_EQ(envelope->position.x, at.x);
  }
  // The single close comes from the third step's own preparation. The three calls under test add
  // nothing.
  EXPECT_EQ(closed, 1);
}

TEST_F(LetterTest, DisappearWaitsForAnOpeningAndTwoAtOnceCloseOnce) {
  land();
  const double t0 = now();
  press_envelope();
  run_for(0.2);
  // Asked for 0.2 s into the opening. The task waits for the paper to be fully out and begins to
  // close in the moment the opening ends, which is why shown is true and the close sound has
  // played once at the same time below.
  eng::Task& screen_close = table->start(letter->disappear_to_table());
  run_until(t0 + 0.45);
  EXPECT_EQ(sounds(LetterUiObject::SND_CLOSE), 0);
  run_until(t0 + LetterUiObject::OPEN_LETTER_ANIM_DURATION);
  EXPECT_TRUE(letter->shown);
  EXPECT_EQ(sounds(LetterUiObject::SND_CLOSE), 1);
  // The player presses the close button as the paper starts back.
  harness.step(1, DT);
  harness.click(centre(*close_button));
  EXPECT_EQ(sounds(LetterUiObject::SND_CLOSE), 1);
  // Closing has two parts in a row: the paper goes back in the time it took to open, then the
  // envelope travels to its rest. The task is checked one frame before the sum and again at the
  // sum.
  const double closing = LetterUiObject::OPEN_LETTER_ANIM_DURATION + LetterUiObject::CLOSED_LETTER_MOVE_ANIM_DURATION;
  run_until(t0 + LetterUiObject::OPEN_LETTER_ANIM_DURATION + closing - DT);
  EXPECT_FALSE(screen_close.done());
  run_until(t0 + LetterUiObject::OPEN_LETTER_ANIM_DURATION + closing);
  EXPECT_TRUE(screen_close.completed());
  // Two requests, from the screen and from the close button, must give one signal, or whoever
  // listens for the closing would act twice.
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(paper->visible);
  EXPECT_FALSE(blackout->visible);
  EXPECT_EQ(letter->z_index, LetterUiObject::REST_Z);
  const auto* rest = letter->find<eng::Control>(LetterUiObject::HIDDEN_MARKER);
  EXPECT_NEAR(envelope->position.x + envelope->pivot.x, rest->position.x, EPS);
}

TEST_F(LetterTest, ReopensFromRestUnlessTheEnvelopeIsLocked) {
  // Taken before the first closing, which lowers the view to REST_Z. The press from rest must lift
  // it back to this value at once, before the envelope begins its way to the middle.
  const int home_z = letter->z_index;
  land();
  press_envelope();
  run_for(LetterUiObject::OPEN_LETTER_ANIM_DURATION);
  table->start(letter->disappear_to_table());
  run_for(LetterUiObject::OPEN_LETTER_ANIM_DURATION + LetterUiObject::CLOSED_LETTER_MOVE_ANIM_DURATION);

  press_envelope();
  EXPECT_EQ(letter->z_index, home_z);
  // From rest the envelope first travels back, and the paper comes out after that. A full
  // reopening therefore takes the move duration plus the opening duration.
  run_for(LetterUiObject::CLOSED_LETTER_MOVE_ANIM_DURATION);
  EXPECT_TRUE(paper->visible);
  run_for(LetterUiObject::OPEN_LETTER_ANIM_DURATION);
  EXPECT_TRUE(fully_open());

  table->start(letter->disappear_to_table());
  // Locked while the closing is still under way. The closing runs to its end regardless, and the
  // lock shows afterwards, when the press opens nothing and the open sound stays at two.
  letter->lock_envelope();
  run_for(LetterUiObject::OPEN_LETTER_ANIM_DURATION + LetterUiObject::CLOSED_LETTER_MOVE_ANIM_DURATION);
  press_envelope();
  run_for(1.0);
  EXPECT_FALSE(paper->visible);
  EXPECT_EQ(sounds(LetterUiObject::SND_OPEN), 2);
}

TEST_F(LetterTest, LanguageSwitchChangesTheOpenLetterAtOnce) {
  land();
  press_envelope();
  run_for(LetterUiObject::OPEN_LETTER_ANIM_DURATION);
  const std::pair<const char*, const char*> lines[] = {
      {LetterUiObject::TITLE_LABEL, "str_letter_tutorial_title"},
      {LetterUiObject::MESSAGE_LABEL, "str_letter_tutorial_description"},
      {LetterUiObject::POSITIVE_LABEL, "str_letter_tutorial_positive"},
      {LetterUiObject::NEGATIVE_LABEL, "str_letter_tutorial_negative"},
      {LetterUiObject::SIGN_LABEL, "str_letter_tutorial_sign"},
  };
  std::vector<std::string> english;
  // The English texts are copied before the switch. Comparing with the translation alone would
  // also pass if the locale had not changed anything, so each line must differ from its copy as
  // well.
  for (const auto& line : lines) english.push_back(label(line.first)->text);
  translations->set_locale("ru");
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    SCOPED_TRACE(lines[i].first);
    EXPECT_EQ(label(lines[i].first)->text, game::TranslationSingleton::tr(lines[i].second));
    EXPECT_NE(label(lines[i].first)->text, english[i]);
  }
  EXPECT_EQ(label(LetterUiObject::TITLE_LABEL)->text, "Добро пожаловать в родильное отделение");
}

TEST_F(LetterTest, LanguageSwitchOnADayWithoutALetterLeavesTheViewAlone) {
  // Sets up by hand a view that counts as shown but was never rendered. With no letter data to
  // write, the language switch must neither fill the labels nor make anything visible.
  letter->shown = true;
  letter->visible = false;
  translations->set_locale("ru");
  harness.step(1, DT);
  for (const char* name : {LetterUiObject::TITLE_LABEL, LetterUiObject::MESSAGE_LABEL, LetterUiObject::SIGN_LABEL}) {
    EXPECT_EQ(label(name)->text, "") << name;
  }
  EXPECT_FALSE(letter->visible);
  EXPECT_FALSE(envelope->visible);
}

TEST_F(LetterTest, LinesStackWithoutOverlapAndALongLetterIsSetSmallerToStayOnItsPage) {
  // A text that is no key shows as it stands: here, far more than a page holds.
  std::string long_text;
  // Twelve copies of a 72 character sentence make 864 characters.
  for (int i = 0; i < 12; ++i) long_text += "Every line of this letter has to stay on the paper, however long it is. ";
  const struct {
    const char* name;
    std::string description;
    bool smaller;
  } cases[] = {{"short", "str_letter_3_message", false}, {"long", long_text, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new view, so a font made smaller for one letter can't affect the next one.
    fresh_letter();
    land(std::make_shared<LetterData>(LetterData::Type::ORDER, "str_letter_3_title", c.description,
                                      "str_letter_3_positive", "str_letter_3_negative", "str_letter_3_sign"));
    // The size before opening is the yardstick: the long message must end up below it, and the
    // short one must keep it.
    const double laid_out = label(LetterUiObject::MESSAGE_LABEL)->font_size;
    press_envelope();
    run_for(LetterUiObject::OPEN_LETTER_ANIM_DURATION + 10 * DT);
    const auto* column = letter->find<eng::Control>(LetterUiObject::TEXT_COLUMN);
    // Carries the bottom edge of the line above. The labels are visited from top to bottom, so
    // each one has to start at or below it.
    double below = 0.0;
    for (const char* name : {LetterUiObject::TITLE_LABEL, LetterUiObject::MESSAGE_LABEL, LetterUiObject::POSITIVE_LABEL,
                             LetterUiObject::NEGATIVE_LABEL, LetterUiObject::SIGN_LABEL}) {
      const eng::Label* line = label(name);
      EXPECT_GE(line->position.y, below) << name;
      // The box must be exactly as high as its text. Otherwise the boxes could clear each other
      // while the words ran over.
      EXPECT_NEAR(line->size.y, line->text_size().y, EPS) << name;
      below = line->position.y + line->size.y;
    }
    // After the loop this is the bottom of the signature, the last line, so the whole stack fits
    // if it lies within the column.
    EXPECT_LE(below, column->size.y);
    EXPECT_EQ(label(LetterUiObject::MESSAGE_LABEL)->font_size < laid_out, c.smaller);
  }
}

}  // namespace
}  // namespace letter_test

namespace letter_test {
namespace {

// The first day's letter speaks of the traits the first day shows, and of no other: a trait named
// in it has its page in the day's hint book, and every page there is named.
TEST_F(LetterTest, TheTutorialLetterNamesWhatTheFirstDayShows) {
  using MP = game::BabyMatchData::MatchParams;
  // The fixed seed makes the list of traits the same on every run.
  const auto day_one = game::DifficultyGenerator(std::make_shared<eng::Rng>(1))
                           .get_match_params(game::EndlessModeController::difficulty_after_day(1));
  // The words are fragments searched for in the text, so Russian stems such as "кож" match
  // whatever ending follows. A bare "вес" would also be found inside "веснушк", so weight is
  // looked for with the word before it. Rewording the letter can therefore break this table even
  // when the traits still agree.
  const struct {
    MP trait;
    const char* en;
    const char* ru;
  } words[] = {
      {MP::EYE_COLOR, "eyes", "глаз"},    {MP::HAIR_COLOR, "hair", "волос"}, {MP::SKIN_COLOR, "skin", "кож"},
      {MP::HEIGHT, "length", "рост"},     {MP::WEIGHT, "weight", "и вес"},   {MP::BLOOD_TYPE, "blood", "кровь"},
      {MP::FRECKLES, "freckles", "веснушк"},
  };
  for (const char* locale : {"en", "ru"}) {
    translations->set_locale(locale);
    const std::string text = game::TranslationSingleton::tr("str_letter_tutorial_description");
    for (const auto& w : words) {
      const bool shown = std::find(day_one.begin(), day_one.end(), w.trait) != day_one.end();
      const char* word = std::string(locale) == "en" ? w.en : w.ru;
      // Comparing the two truth values checks both directions: a trait shown but not named fails,
      // and so does one named but not shown.
      EXPECT_EQ(text.find(word) != std::string::npos, shown) << locale << ": " << word;
    }
  }
}

}  // namespace
}  // namespace letter_test
