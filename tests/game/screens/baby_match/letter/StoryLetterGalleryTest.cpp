// Every letter of the story, each day in each of its wordings and in both languages, open on the
// table as the player reads it, saved as PNGs to judge by eye.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Label.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/TextureRect.hpp"
#include "engine/ui/VBox.hpp"
#include "game/common/data/models/LetterData.hpp"
#include "game/global/game_modes/story/StoryLettersFactory.hpp"
#include "game/screens/baby_match/letter/LetterUiObject.hpp"
#include "support/TableWorld.hpp"

namespace letter_test {
namespace {

using game::LetterUiObject;

// The days whose wording follows the Government's mood come in both; the others in one.
bool has_two_wordings(int day) { return day == 2 || day == 4 || day == 8 || day == 10; }

TEST(StoryLetterGallery, EveryLetterInBothLanguages) {
  const game::StoryLettersFactory letters;
  for (const char* locale : {"en_US", "ru_RU"}) {
    const std::string lang = std::string(locale).substr(0, 2);
    for (int day = 1; day <= 10; ++day) {
      for (bool pleased : {true, false}) {
        if (!pleased && !has_two_wordings(day)) continue;
        SCOPED_TRACE(lang + " day " + std::to_string(day) + (pleased ? " pleased" : " displeased"));
        TableWorld w(locale);
        auto* letter = w.place<LetterUiObject>();
        letter->render(letters.create(day, pleased));
        w.table->start(letter->drop_closed_on_table());
        w.run_for(LetterUiObject::CLOSED_LETTER_MOVE_ANIM_DURATION);
        w.harness.click(w.centre(*letter->find<eng::TextureButton>(LetterUiObject::ENVELOPE_BUTTON)));
        w.run_for(LetterUiObject::OPEN_LETTER_ANIM_DURATION + 0.3);
        ASSERT_TRUE(letter->shown);
        // The shown lines stay inside their column on the paper.
        const auto* column = letter->find<eng::VBox>(LetterUiObject::TEXT_COLUMN);
        const auto* paper = letter->find<eng::TextureRect>(LetterUiObject::LETTER_CONTAINER);
        double bottom = 0.0;
        for (const char* name : {LetterUiObject::TITLE_LABEL, LetterUiObject::MESSAGE_LABEL,
                                 LetterUiObject::POSITIVE_LABEL, LetterUiObject::NEGATIVE_LABEL,
                                 LetterUiObject::SIGN_LABEL}) {
          const auto* line = letter->find<eng::Label>(name);
          if (line->visible) bottom = std::max(bottom, line->global_rect().pos.y + line->global_rect().size.y);
        }
        EXPECT_LE(bottom, column->global_rect().pos.y + column->size.y + 1.0);
        EXPECT_LE(bottom, paper->global_rect().pos.y + paper->global_rect().size.y);
        const std::string variant = has_two_wordings(day) ? (pleased ? "_pleased" : "_displeased") : "";
        w.shot("story_letter_" + std::to_string(day) + variant + "_" + lang + ".png");
      }
    }
  }
}

}  // namespace
}  // namespace letter_test
