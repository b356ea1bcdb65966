/*
 * Checks which letter and which order task the story gives on each day. Both catalogue tests walk
 * a table of expected values, ask the factory for the day and compare field by field, and they
 * expect null where the day has nothing. Letters are compared by their translation keys, so no
 * translator is set up. Each test makes its own factory and passes no state on to another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/common/data/models/LetterData.hpp"
#include "game/common/data/models/OrderTaskData.hpp"
#include "game/global/game_modes/story/StoryLettersFactory.hpp"
#include "game/global/game_modes/story/StoryTaskFactory.hpp"

namespace {

using game::HumanParams;
using game::LetterData;
using game::StoryLettersFactory;
using game::StoryTaskFactory;

// The days where the catalogue is easy to get wrong: the paragraph that must vanish, the day that
// keeps both paragraphs but swaps their keys, the Order's own signature, and the days outside the
// story.
struct LetterCase {
  int day;
  // Passed to create() with the day. Day 2 swaps which paragraph has a key, while day 10 changes
  // the message as well as both paragraphs.
  bool pleased;
  // Null: the day has no letter.
  std::optional<LetterData::Type> type;
  const char* description;
  const char* positive;
  const char* negative;
  const char* postscript;
};

// In keys with two endings the first follows `pleased` and the second names the paragraph: day 8
// displeased expects "str_letter_8_negative_positive" in the positive slot. Day 3 expects a
// signature of its own, while day 7, from the same sender type, expects "str_letter_sign_order".
const LetterCase LETTER_CASES[] = {
    {0, true, std::nullopt, "", "", "", ""},
    {11, false, std::nullopt, "", "", "", ""},
    {-3, true, std::nullopt, "", "", "", ""},
    {1, false, LetterData::Type::GOVERNMENT, "str_letter_tutorial_description", "str_letter_tutorial_positive",
     "str_letter_tutorial_negative", "str_letter_tutorial_sign"},
    {2, true, LetterData::Type::GOVERNMENT, "str_letter_2_message", "str_letter_2_positive_positive", "",
     "str_letter_sign_government"},
    {2, false, LetterData::Type::GOVERNMENT, "str_letter_2_message", "", "str_letter_2_negative_negative",
     "str_letter_sign_government"},
    {3, false, LetterData::Type::ORDER, "str_letter_3_message", "str_letter_3_positive", "str_letter_3_negative",
     "str_letter_3_sign"},
    {4, false, LetterData::Type::GOVERNMENT, "str_letter_4_message", "", "str_letter_4_negative_negative",
     "str_letter_sign_government"},
    {7, true, LetterData::Type::ORDER, "str_letter_7_message", "str_letter_7_positive", "str_letter_7_negative",
     "str_letter_sign_order"},
    {8, true, LetterData::Type::GOVERNMENT, "str_letter_8_message", "str_letter_8_positive_positive",
     "str_letter_8_positive_negative", "str_letter_sign_government"},
    {8, false, LetterData::Type::GOVERNMENT, "str_letter_8_message", "str_letter_8_negative_positive",
     "str_letter_8_negative_negative", "str_letter_sign_government"},
    {10, true, LetterData::Type::GOVERNMENT, "str_letter_10_message_positive", "str_letter_10_positive_positive",
     "str_letter_10_positive_negative", "str_letter_sign_government"},
    {10, false, LetterData::Type::GOVERNMENT, "str_letter_10_message_negative", "str_letter_10_negative_positive",
     "str_letter_10_negative_negative", "str_letter_sign_government"},
};

TEST(StoryLetters, EachDayGivesItsLetter) {
  const StoryLettersFactory letters;
  for (const LetterCase& c : LETTER_CASES) {
    SCOPED_TRACE("day " + std::to_string(c.day) + (c.pleased ? " pleased" : " displeased"));
    const std::shared_ptr<LetterData> letter = letters.create(c.day, c.pleased);
    // The text columns of such a row are not read, and moving on here keeps the empty optional
    // from being dereferenced below.
    if (!c.type) {
      EXPECT_EQ(letter, nullptr);
      continue;
    }
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->type, *c.type);
    EXPECT_EQ(letter->description, c.description);
    EXPECT_EQ(letter->positive, c.positive);
    EXPECT_EQ(letter->negative, c.negative);
    EXPECT_EQ(letter->postscript, c.postscript);
  }
}

TEST(StoryLetters, EveryCallGivesANewLetter) {
  const StoryLettersFactory letters;
  // Alters one letter and drops it. If the factory handed out a shared object, the next call would
  // return the title "changed".
  letters.create(5, true)->title = "changed";
  EXPECT_EQ(letters.create(5, true)->title, "str_letter_5_title");
}

struct TaskCase {
  int day;
  const char* baby;
  HumanParams::Gender gender;
  const char* mother;
  const char* father;
};

TEST(StoryTasks, OnlyTheOrdersFourDaysHaveATask) {
  using G = HumanParams::Gender;
  // The same names take different roles: John is the baby on day 5 and the father on days 3, 7 and
  // 9. Within a row all three names differ, so a mix-up of two fields fails.
  const TaskCase cases[] = {
      {3, StoryTaskFactory::NAME_LUCY, G::FEMALE, StoryTaskFactory::NAME_MARY, StoryTaskFactory::NAME_JOHN},
      {5, StoryTaskFactory::NAME_JOHN, G::MALE, StoryTaskFactory::NAME_LUCY, StoryTaskFactory::NAME_JACK},
      {7, StoryTaskFactory::NAME_MARY, G::FEMALE, StoryTaskFactory::NAME_LUCY, StoryTaskFactory::NAME_JOHN},
      {9, StoryTaskFactory::NAME_JACK, G::MALE, StoryTaskFactory::NAME_MARY, StoryTaskFactory::NAME_JOHN},
  };
  const StoryTaskFactory tasks;
  for (const TaskCase& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day));
    const auto task = tasks.get_order_task_for(c.day);
    // Fatal, because the lines below dereference the task; a day without one ends the test and
    // leaves the later days unchecked.
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->baby_name, c.baby);
    EXPECT_EQ(task->baby_gender, c.gender);
    EXPECT_EQ(task->mother_name, c.mother);
    EXPECT_EQ(task->father_name, c.father);
  }
  // Together with days 3, 5, 7 and 9 above, these cover every day from -1 to 11. A new task day
  // has to move from this list to the table.
  for (int day : {-1, 0, 1, 2, 4, 6, 8, 10, 11}) {
    EXPECT_EQ(tasks.get_order_task_for(day), nullptr) << "day " << day;
  }
}

}  // namespace
