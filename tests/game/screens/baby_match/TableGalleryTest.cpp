// The table's elements in their states, saved as PNGs to judge by eye: the letter landed, open
// in both languages and from both senders, and at rest; both verdicts; the bell; the results
// panel.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/TextureButton.hpp"
#include "game/common/data/models/DayResultsData.hpp"
#include "game/common/data/models/LetterData.hpp"
#include "game/screens/baby_match/results/ResultsUiObject.hpp"
#include "game/screens/baby_match/bell/BellObject.hpp"
#include "game/screens/baby_match/correct_indicator/CorrectIndicatorObject.hpp"
#include "game/screens/baby_match/letter/LetterUiObject.hpp"
#include "support/TableWorld.hpp"

namespace letter_test {
namespace {

using game::LetterData;
using game::LetterUiObject;

// A table with the bell and the verdict lamps where the match screen puts them, and the letter
// above them.
struct ShotTable : TableWorld {
  // The objects are created by place, and the raw pointers it returns are kept only so that the
  // tests can reach them. The letter gets z_index 10 because it is to lie above the lamps and the
  // bell.
  explicit ShotTable(const char* os_locale) : TableWorld(os_locale) {
    lights = place<game::CorrectIndicatorObject>({532, 16});
    bell = place<game::BellObject>({1100, 560});
    letter = place<LetterUiObject>();
    letter->z_index = 10;
  }
  // Takes a letter from landing to fully open. The data is rendered before the drop starts, and
  // the envelope is clicked only after the whole drop duration has run. The last run goes one DT
  // past the opening's duration, so the caller's shot comes after the animation's final step.
  void open(std::shared_ptr<LetterData> data) {
    letter->render(std::move(data));
    table->start(letter->drop_closed_on_table());
    run_for(LetterUiObject::CLOSED_LETTER_MOVE_ANIM_DURATION);
    harness.click(centre(*letter->find<eng::TextureButton>(LetterUiObject::ENVELOPE_BUTTON)));
    run_for(LetterUiObject::OPEN_LETTER_ANIM_DURATION + DT);
  }
  game::CorrectIndicatorObject* lights = nullptr;
  game::BellObject* bell = nullptr;
  LetterUiObject* letter = nullptr;
};

TEST(TableGallery, TutorialLetterInBothLanguages) {
  for (const char* locale : {"en_US", "ru_RU"}) {
    ShotTable w(locale);
    // The first two characters, "en" or "ru", go into every file name of the round, so the second
    // language does not overwrite the shots of the first.
    const std::string lang = std::string(locale).substr(0, 2);
    w.letter->render(LetterData::tutorial_letter());
    w.table->start(w.letter->drop_closed_on_table());
    w.run_for(0.3);
    w.shot("letter_dropping_" + lang + ".png");
    // Runs the full drop duration on top of the 0.3 s already spent, so the landed shot is taken
    // 0.3 s after the drop's own time is up.
    w.run_for(LetterUiObject::CLOSED_LETTER_MOVE_ANIM_DURATION);
    w.shot("letter_landed_" + lang + ".png");
    w.harness.click(w.centre(*w.letter->find<eng::TextureButton>(LetterUiObject::ENVELOPE_BUTTON)));
    w.run_for(0.25);
    w.shot("letter_opening_" + lang + ".png");
    w.run_for(LetterUiObject::OPEN_LETTER_ANIM_DURATION);
    w.shot("letter_open_" + lang + ".png");
    w.table->start(w.letter->disappear_to_table());
    // The way back to the table gets the opening and the drop durations added together before the
    // letter is shot at rest.
    w.run_for(LetterUiObject::OPEN_LETTER_ANIM_DURATION + LetterUiObject::CLOSED_LETTER_MOVE_ANIM_DURATION);
    w.shot("letter_rest_" + lang + ".png");
  }
}

TEST(TableGallery, StoryLettersOfBothSenders) {
  ShotTable w("en_US");
  w.open(std::make_shared<LetterData>(LetterData::Type::ORDER, "str_letter_3_title", "str_letter_3_message",
                                      "str_letter_3_positive", "str_letter_3_negative", "str_letter_3_sign"));
  w.shot("letter_open_order_en.png");
  ShotTable g("ru_RU");
  g.open(std::make_shared<LetterData>(LetterData::Type::GOVERNMENT, "str_letter_8_title", "str_letter_8_message",
                                      "str_letter_8_negative_positive", "str_letter_8_negative_negative",
                                      "str_letter_sign_government"));
  g.shot("letter_open_government_ru.png");
}

TEST(TableGallery, VerdictsAndResults) {
  ShotTable w("en_US");
  w.table->start(w.lights->show_result(true));
  w.run_for(game::CorrectIndicatorObject::FADE_TIME);
  w.shot("verdict_green.png");
  // No call puts the lamps out. Each verdict is given 3 s more after its fade, and the dark shot
  // at the end relies on show_result finishing by itself in that time.
  w.run_for(3.0);
  w.table->start(w.lights->show_result(false));
  w.run_for(game::CorrectIndicatorObject::FADE_TIME);
  w.shot("verdict_red.png");
  w.run_for(3.0);
  w.shot("verdict_dark.png");
  // The bell under the pointer, then struck with its knob down.
  const auto* bell_button = w.bell->find<eng::TextureButton>(game::BellObject::BELL_BUTTON);
  w.harness.move(w.centre(*bell_button));
  w.shot("bell_hover.png");
  // The strike is called directly, not through a click, while the pointer still rests on the
  // button from the hover shot.
  w.bell->strike();
  w.run_for(game::BellObject::PUSH_TIME);
  w.shot("bell_struck.png");

  for (const char* locale : {"en_US", "ru_RU"}) {
    ShotTable r(locale);
    auto* results = r.place<game::ResultsUiObject>();
    // Puts the panel above the letter, which every ShotTable places at z_index 10.
    results->z_index = 20;
    r.table->start(results->render(std::make_shared<game::DayResultsData>(4, 3, 1, 2, [] {})));
    // The two runs make 0.6 + 0.4 = 1.0 of the animation, so one shot catches the panel on its way
    // and the other at its end.
    r.run_for(game::ResultsUiObject::ANIM_DURATION * 0.6);
    r.shot(std::string("results_entering_") + std::string(locale).substr(0, 2) + ".png");
    r.run_for(game::ResultsUiObject::ANIM_DURATION * 0.4);
    r.shot(std::string("results_") + std::string(locale).substr(0, 2) + ".png");
  }
}

}  // namespace
}  // namespace letter_test
