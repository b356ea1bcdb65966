/*
 * Drives the day's results panel inside a simulated table and checks its entrance, its wording in
 * two languages, its Continue button and its blackout. The fixture places the panel, builds day
 * data whose callback bumps a counter, and moves time on by hand, so a test decides how far the
 * entrance has got. A test has to render before it presses anything, since the panel stays hidden
 * until then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Marker.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/common/data/models/DayResultsData.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/screens/baby_match/results/ResultsUiObject.hpp"
#include "support/TableWorld.hpp"

namespace letter_test {
namespace {

using game::DayResultsData;
using game::ResultsUiObject;

// GoogleTest builds a new fixture for each test, so the world, the panel and the counter start
// afresh, but several renders inside one test share them.
class ResultsTest : public ::testing::Test, public TableWorld {
 protected:
  explicit ResultsTest(const char* os_locale = "en_US") : TableWorld(os_locale) {}
  // A fatal assertion here makes GoogleTest skip the test body, so the tests use these three
  // pointers without checking them.
  void SetUp() override {
    results = place<ResultsUiObject>();
    ASSERT_NE(results, nullptr);
    panel = results->find<eng::Control>(ResultsUiObject::PANEL);
    button = results->find<game::GameButton>(ResultsUiObject::CONTINUE_BUTTON);
    ASSERT_TRUE(panel && button);
  }
  // The callback captures this fixture, so it must not run once the fixture is gone. It adds one
  // per call, and a new render does not reset the count.
  std::shared_ptr<DayResultsData> day(int number, int correct, int wrong, int left) {
    return std::make_shared<DayResultsData>(number, correct, wrong, left, [this] { ++continued; });
  }
  // Renders and waits for the entrance; returns the render's task.
  eng::Task& show(std::shared_ptr<DayResultsData> data) {
    eng::Task& task = table->start(results->render(std::move(data)));
    run_for(ResultsUiObject::ANIM_DURATION);
    return task;
  }
  std::string text(const char* name) { return results->find<eng::Label>(name)->shown_text(); }

  ResultsUiObject* results = nullptr;
  eng::Control* panel = nullptr;
  game::GameButton* button = nullptr;
  int continued = 0;
};

TEST_F(ResultsTest, HiddenUntilRenderedThenDropsInFromTheMarkerInOneSecond) {
  EXPECT_FALSE(results->visible);
  // Taken before rendering, because starting the render puts the panel at the marker's height at
  // once, before any time has run.
  const eng::Vec2 home = panel->global_position();
  const auto* marker = results->find<eng::Marker>(ResultsUiObject::DROP_MARKER);
  eng::Task& task = table->start(results->render(day(1, 0, 0, 4)));
  EXPECT_TRUE(results->visible);
  EXPECT_NEAR(panel->global_position().y, marker->global_position().y, EPS);
  EXPECT_NEAR(panel->global_position().x, home.x, EPS);
  // Stops one step short of the full duration to prove the entrance is still running; the last DT
  // then finishes it.
  run_for(ResultsUiObject::ANIM_DURATION - DT);
  EXPECT_FALSE(task.done());
  run_for(DT);
  EXPECT_TRUE(task.completed());
  EXPECT_NEAR(panel->global_position().y, home.y, EPS);
  EXPECT_NEAR(results->find<eng::ColorRect>(ResultsUiObject::BLACKOUT)->self_modulate.a, 1.0, EPS);
}

TEST_F(ResultsTest, CountsAreWrittenInTheFormTheirNumberTakes) {
  // The middle row has every count at 1 for the singular; the rows around it show that 0 takes the
  // plural, as in "0 mistakes".
  const struct {
    int day, correct, wrong, left;
    const char* day_text;
    const char* correct_text;
    const char* wrong_text;
    const char* left_text;
  } cases[] = {
      // Out of time before any choice: every match of the day is unresolved.
      {1, 0, 0, 4, "Day 1", "0 babies went home with their parents", "0 mistakes", "4 couples left waiting"},
      {12, 1, 1, 1, "Day 12", "1 baby went home with its parents", "1 mistake", "1 couple left waiting"},
      {3, 7, 2, 0, "Day 3", "7 babies went home with their parents", "2 mistakes", "0 couples left waiting"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day_text);
    show(day(c.day, c.correct, c.wrong, c.left));
    EXPECT_EQ(text(ResultsUiObject::TITLE_LABEL), "End of the shift");
    EXPECT_EQ(text(ResultsUiObject::DAY_LABEL), c.day_text);
    EXPECT_EQ(text(ResultsUiObject::CORRECT_LABEL), c.correct_text);
    EXPECT_EQ(text(ResultsUiObject::WRONG_LABEL), c.wrong_text);
    EXPECT_EQ(text(ResultsUiObject::LEFT_LABEL), c.left_text);
  }
}

class RussianResultsTest : public ResultsTest {
 protected:
  RussianResultsTest() : ResultsTest("ru_RU") {}
};

TEST_F(RussianResultsTest, CountsTakeRussianPluralForms) {
  // The form follows the last digits: 1 and 21 give "малыш", 3 gives "малыша", 2 and 22 give
  // "ошибки", yet 11 gives "ошибок", and 14 gives "пар" as 0 and 5 do.
  const struct {
    int correct, wrong, left;
    const char* correct_text;
    const char* wrong_text;
    const char* left_text;
  } cases[] = {
      {1, 2, 5, "1 малыш ушёл домой со своими родителями", "2 ошибки", "5 пар не дождались"},
      {21, 11, 0, "21 малыш ушёл домой со своими родителями", "11 ошибок", "0 пар не дождались"},
      {3, 22, 14, "3 малыша ушли домой со своими родителями", "22 ошибки", "14 пар не дождались"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.correct);
    show(day(2, c.correct, c.wrong, c.left));
    EXPECT_EQ(text(ResultsUiObject::TITLE_LABEL), "Смена окончена");
    EXPECT_EQ(text(ResultsUiObject::DAY_LABEL), "День 2");
    EXPECT_EQ(text(ResultsUiObject::CORRECT_LABEL), c.correct_text);
    EXPECT_EQ(text(ResultsUiObject::WRONG_LABEL), c.wrong_text);
    EXPECT_EQ(text(ResultsUiObject::LEFT_LABEL), c.left_text);
  }
}

// The language changed before the panel comes in and while it is shown: every line, the title
// too, reads in the language chosen last.
TEST_F(ResultsTest, EveryLineFollowsTheLanguage) {
  translations->set_locale("ru");
  harness.step(1, 0.0);
  show(day(4, 3, 1, 2));
  // The first row sets the language already in use, so the text must stay as it is; the next two
  // switch away and back while the panel is up.
  const struct {
    const char* locale;
    const char* title;
    const char* day;
    const char* wrong;
  } switches[] = {
      {"ru", "Смена окончена", "День 4", "1 ошибка"},
      {"en", "End of the shift", "Day 4", "1 mistake"},
      {"ru", "Смена окончена", "День 4", "1 ошибка"},
  };
  int n = 0;
  for (const auto& s : switches) {
    translations->set_locale(s.locale);
    harness.step(2, DT);
    SCOPED_TRACE(s.locale);
    EXPECT_EQ(text(ResultsUiObject::TITLE_LABEL), s.title);
    EXPECT_EQ(text(ResultsUiObject::DAY_LABEL), s.day);
    EXPECT_EQ(text(ResultsUiObject::WRONG_LABEL), s.wrong);
    shot("results_after_switch_" + std::to_string(++n) + "_" + s.locale + ".png");
  }
}

TEST_F(ResultsTest, ContinueRunsAtMostOncePerRender) {
  show(day(1, 2, 1, 1));
  harness.click(centre(*button));
  EXPECT_EQ(continued, 1);
  // Pressed again once the button has sprung back, and by key: the day is already over.
  run_for(0.5);
  harness.click(centre(*button));
  key(eng::InputEvent::KEY_RETURN);
  EXPECT_EQ(continued, 1);
  // A new render arms the button again. The counter still holds 1 from the first day, so one
  // accepted press brings it to 2.
  show(day(2, 0, 0, 5));
  key(eng::InputEvent::KEY_SPACE);
  run_for(0.5);
  harness.click(centre(*button));
  EXPECT_EQ(continued, 2);
}

TEST_F(ResultsTest, SpaceAndEnterPressContinueOnceThePanelHasComeIn) {
  const struct {
    int key;
    int continues;
  } cases[] = {{eng::InputEvent::KEY_SPACE, 1}, {eng::InputEvent::KEY_RETURN, 1}, {eng::InputEvent::KEY_KEYPAD_ENTER, 1},
               {'a', 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    continued = 0;
    // Started directly instead of through show(), which would run the whole entrance and leave no
    // moment to press a key during it.
    table->start(results->render(day(1, 1, 1, 1)));
    run_for(0.5);
    key(c.key);
    EXPECT_EQ(continued, 0);
    run_for(ResultsUiObject::ANIM_DURATION - 0.5);
    key(c.key);
    EXPECT_EQ(continued, c.continues);
    // As a pointer press would: the button squashes with its click.
    EXPECT_EQ(button->disabled, c.continues == 1);
    run_for(0.5);
  }
}

TEST_F(ResultsTest, BlackoutTakesEveryPress) {
  int beneath = 0;
  auto* under = table->add_child(std::make_unique<eng::TextureButton>());
  under->size = {200, 200};
  under->z_index = -1;
  under->pressed.connect(under, [&] { ++beneath; });
  // This click proves that the point does reach the button, so the unchanged count after rendering
  // is due to the panel on top.
  harness.click({100, 100});
  EXPECT_EQ(beneath, 1);
  show(day(1, 1, 1, 1));
  harness.click({100, 100});
  // The offset moves the press below the centre of Continue and off the button, so it must count
  // neither there nor beneath.
  harness.click(centre(*button) + eng::Vec2{0, 120});
  EXPECT_EQ(beneath, 1);
  EXPECT_EQ(continued, 0);
}

}  // namespace
}  // namespace letter_test
