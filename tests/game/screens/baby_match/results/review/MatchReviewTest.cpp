/*
 * Checks the page-by-page review that opens from the results panel. A helper generates three
 * matches and gives the first two a wrong baby; the fixture attaches such pages to the day's data,
 * renders the panel and waits for it to come in. Tests then open the review with its button, turn
 * pages by click, key or direct call, and read labels or save pictures. Rendering comes first,
 * because the button shows only when there are pages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Label.hpp"
#include "game/common/data/models/DayResultsData.hpp"
#include "game/common/procedural_gen/BabyMatchDataGenerator.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/screens/baby_match/results/ResultsUiObject.hpp"
#include "game/screens/baby_match/results/review/MatchReviewUiObject.hpp"
#include "support/TableWorld.hpp"

namespace letter_test {
namespace {

using game::MatchReviewData;
using game::MatchReviewUiObject;
using game::ResultsUiObject;

// Two wrong choices and a couple left waiting, from real generated matches.
std::vector<MatchReviewData> a_bad_day() {
  game::BabyMatchDataGenerator generator;
  std::vector<MatchReviewData> pages;
  const game::DayData::Difficulty levels[] = {game::DayData::Difficulty::EXPERT, game::DayData::Difficulty::NOVICE,
                                              game::DayData::Difficulty::HARD};
  // Pages 0 and 1 take the first baby that is not correct as the chosen one; page 2 fails i < 2
  // and keeps chosen empty, which stands for the couple left waiting.
  for (std::size_t i = 0; i < 3; ++i) {
    MatchReviewData page;
    page.match = generator.generate_baby_match(levels[i]);
    for (const auto& baby : page.match->babies_data) {
      if (baby->is_correct) {
        page.correct = baby;
      } else if (!page.chosen && i < 2) {
        page.chosen = baby;
      }
    }
    pages.push_back(page);
  }
  return pages;
}

class ReviewTest : public ::testing::Test, public TableWorld {
 protected:
  explicit ReviewTest(const char* os_locale = "en_US") : TableWorld(os_locale) {}
  void SetUp() override {
    results = place<ResultsUiObject>();
    ASSERT_NE(results, nullptr);
    review = results->find<MatchReviewUiObject>(ResultsUiObject::REVIEW);
    review_button = results->find<game::GameButton>(ResultsUiObject::REVIEW_BUTTON);
    ASSERT_TRUE(review && review_button);
  }
  // The counts are fixed at two right, two wrong and one left, whatever pages are passed. The
  // extra half second runs past the end of the entrance before a test clicks.
  void show(std::vector<MatchReviewData> pages) {
    auto data = std::make_shared<game::DayResultsData>(4, 2, 2, 1, [this] { ++continued; });
    data->review = std::move(pages);
    table->start(results->render(data));
    run_for(ResultsUiObject::ANIM_DURATION + 0.5);
  }
  std::string text(const char* name) { return review->find<eng::Label>(name)->text; }
  // Saves the panel, then pages 0, 1 and 2. The click opens page 0 and the others are set
  // directly; l goes into each file name so that the languages do not overwrite each other.
  void take_pictures(const std::string& l) {
    show(a_bad_day());
    shot("results_with_review_" + l + ".png");
    harness.click(centre(*review_button));
    run_for(0.3);
    shot("review_wrong_choice_" + l + ".png");
    review->show_page(1);
    run_for(0.3);
    shot("review_novice_" + l + ".png");
    review->show_page(2);
    run_for(0.3);
    shot("review_time_ran_out_" + l + ".png");
  }

  ResultsUiObject* results = nullptr;
  MatchReviewUiObject* review = nullptr;
  game::GameButton* review_button = nullptr;
  int continued = 0;
};

TEST_F(ReviewTest, OfferedOnlyForADayWithSomethingToReview) {
  show({});
  EXPECT_FALSE(review_button->is_visible_in_tree());
  // Rendering again on the same panel must bring the button back after the empty day hid it.
  show(a_bad_day());
  EXPECT_TRUE(review_button->is_visible_in_tree());
  // The two buttons stand side by side, neither over the other.
  const eng::Rect a = review_button->global_rect();
  const eng::Rect b = results->find<game::GameButton>(ResultsUiObject::CONTINUE_BUTTON)->global_rect();
  // Compares the right edge of the review button with the left edge of Continue, so touching edges
  // pass.
  EXPECT_LE(a.pos.x + a.size.x, b.pos.x);
}

// The pages turn with the pointer and the keys, never past either end; the review puts itself
// away with Back or a key, and while it is open the keys never reach Continue beneath.
TEST_F(ReviewTest, BrowsedWithPointerAndKeys) {
  show(a_bad_day());
  harness.click(centre(*review_button));
  ASSERT_TRUE(review->is_visible_in_tree());
  EXPECT_EQ(review->page(), 0);
  auto* next = review->find<game::GameButton>(MatchReviewUiObject::NEXT_BUTTON);
  auto* prev = review->find<game::GameButton>(MatchReviewUiObject::PREV_BUTTON);
  EXPECT_TRUE(prev->disabled);
  harness.click(centre(*next));
  run_for(0.5);
  EXPECT_EQ(review->page(), 1);
  // Starts from page 1, where the click left it: Right goes to 2 and a second Right stays there,
  // three Lefts give 1, 0 and 0, and the last Right gives 1.
  const struct {
    int key;
    int page;
  } steps[] = {{eng::InputEvent::KEY_RIGHT, 2}, {eng::InputEvent::KEY_RIGHT, 2}, {eng::InputEvent::KEY_LEFT, 1},
               {eng::InputEvent::KEY_LEFT, 0},  {eng::InputEvent::KEY_LEFT, 0},  {eng::InputEvent::KEY_RIGHT, 1}};
  for (const auto& s : steps) {
    key(s.key);
    EXPECT_EQ(review->page(), s.page);
  }
  key(eng::InputEvent::KEY_RETURN);
  EXPECT_FALSE(review->visible);
  EXPECT_EQ(continued, 0);
  harness.click(centre(*review_button));
  run_for(0.5);
  key(eng::InputEvent::KEY_ESCAPE);
  EXPECT_FALSE(review->visible);
  // With the review closed the same key reaches Continue, so the zero above was due to the open
  // review and not to a dead key.
  key(eng::InputEvent::KEY_RETURN);
  EXPECT_EQ(continued, 1);
}

// Each page names the baby the tag went to beside the couple's own, with every rule in words and
// the broken ones marked; a couple left waiting has no chosen baby.
TEST_F(ReviewTest, PagesMarkTheBrokenRulesOfTheChosenBabyOnly) {
  show(a_bad_day());
  harness.click(centre(*review_button));
  for (int page = 0; page < 3; ++page) {
    review->show_page(page);
    const std::string chosen = text(MatchReviewUiObject::CHOSEN_REASONS);
    const std::string theirs = text(MatchReviewUiObject::CORRECT_REASONS);
    // The couple's own baby breaks no rule, so its list has kept marks and no broken one, even on
    // the page without a chosen baby.
    EXPECT_EQ(theirs.find(MatchReviewUiObject::BROKEN_MARK), std::string::npos) << theirs;
    EXPECT_NE(theirs.find(MatchReviewUiObject::KEPT_MARK), std::string::npos) << theirs;
    if (page < 2) {
      EXPECT_NE(chosen.find(MatchReviewUiObject::BROKEN_MARK), std::string::npos) << chosen;
      EXPECT_NE(text(MatchReviewUiObject::CHOSEN_CAPTION), "Time ran out");
    } else {
      EXPECT_EQ(text(MatchReviewUiObject::CHOSEN_CAPTION), "Time ran out");
    }
  }
}

TEST_F(ReviewTest, Pictures) { take_pictures("en"); }

// Starts the same fixture in a ru_RU world. Tests written for the base fixture do not run again
// here; only those naming this class do.
class RussianReviewTest : public ReviewTest {
 protected:
  RussianReviewTest() : ReviewTest("ru_RU") {}
};

TEST_F(RussianReviewTest, Pictures) { take_pictures("ru"); }

}  // namespace
}  // namespace letter_test
