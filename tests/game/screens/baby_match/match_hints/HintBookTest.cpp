// The hint book on the table: which cards a day shows, page turns, bookmark twitches, the stack's
// drawing order over many turns, and the pause.
#include <gtest/gtest.h>

#include "engine/ui/TextureRect.hpp"

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/common/data/models/DayData.hpp"
#include "support/HintsWorld.hpp"

namespace hints_test {
namespace {

using MP = MatchParams;

// Five traits that give only two cards, FACE and BODY: several traits share one card, so the
// number of cards can't be read off the length of this list.
const std::vector<MP> NOVICE = {MP::EYE_COLOR, MP::HAIR_COLOR, MP::SKIN_COLOR, MP::WEIGHT, MP::HEIGHT};
// Enough traits to show all five cards with BLOOD open, so a test using this list can press any
// bookmark.
const std::vector<MP> EXPERT = {MP::EYE_COLOR, MP::HAIR_COLOR, MP::SKIN_COLOR, MP::WEIGHT,
                                MP::HEIGHT,    MP::FRECKLES,   MP::BLOOD_TYPE, MP::BLOOD_RH};

// Counts the playing ids equal to the page-turn id, so other sounds don't disturb the result and
// two overlapping page turns count as 2.
int sounds_playing(const game::SoundSingleton& sound) {
  const auto& ids = sound.playing_ids();
  return static_cast<int>(std::count(ids.begin(), ids.end(), MatchHintsObject::SND_HINT_PAGE_TURN_ID));
}

// A copy of a node's own position, rotation and scale, taken by value so that it keeps the old
// numbers while the node goes on moving.
struct Placement {
  eng::Vec2 position;
  double rotation;
  eng::Vec2 scale;
};
Placement placement_of(const eng::Node* node) { return {node->position, node->rotation, node->scale}; }
// Each component is checked with a non-fatal expectation, so one failure still reports the others;
// the text in what tells apart the several calls within a test.
void expect_at(const eng::Node* node, const Placement& p, const char* what) {
  EXPECT_NEAR(node->position.x, p.position.x, EPS) << what;
  EXPECT_NEAR(node->position.y, p.position.y, EPS) << what;
  EXPECT_NEAR(node->rotation, p.rotation, EPS) << what;
  EXPECT_NEAR(node->scale.x, p.scale.x, EPS) << what;
  EXPECT_NEAR(node->scale.y, p.scale.y, EPS) << what;
}

// The visible cards and bookmarks as drawn, bottom first.
std::vector<const eng::Node*> drawn(const MatchHintsObject& book) {
  std::vector<const eng::Node*> out;
  // Walks the book's children in drawing order and keeps just the visible nodes that are some
  // type's card or bookmark, so hidden cards and other children don't shift the positions counted
  // from the end.
  for (eng::Node* n : book.children_in_draw_order()) {
    if (!n->visible) continue;
    for (HintType t : MatchHintsObject::HINT_TYPES) {
      if (n == book.page(t) || n == book.bookmark(t)) out.push_back(n);
    }
  }
  return out;
}

// The open card lies above every other card and bookmark; its own bookmark lies just beneath it.
void expect_open_on_top(const MatchHintsObject& book, HintType open) {
  const std::vector<const eng::Node*> order = drawn(book);
  // The size is unsigned, so with fewer than two entries the index size() - 2 would wrap round to
  // a huge number. This assertion leaves only this helper; the calling test goes on.
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[order.size() - 1], book.page(open));
  EXPECT_EQ(order[order.size() - 2], book.bookmark(open));
}

// Googletest builds a new fixture object for each test, so each one starts with its own world and
// a freshly laid out book, whose members it uses directly.
class HintBook : public ::testing::Test, public HintsWorld {
 protected:
  // A whole turn in the longest frames the game lives through.
  void turn_to(HintType type) {
    press(type);
    // 0.8 is the full length of a turn, here run in steps of 0.1; the other tests run with the
    // default step.
    run_for(0.8, 0.1);
  }
};

// The order of the traits in the list must not matter: {FRECKLES, WEIGHT} opens BODY, though
// FRECKLES is named first. Among the shown cards the open one is the first of BLOOD, RESUS, FACE,
// BODY, FRECKLES.
TEST_F(HintBook, ShowsTheCardsOfTheShownTraitsAndOpensTheFirst) {
  const struct {
    const char* what;
    std::vector<MP> traits;
    std::vector<HintType> shown;
    HintType open;
  } cases[] = {
      {"novice", NOVICE, {HintType::FACE, HintType::BODY}, HintType::FACE},
      {"easy", {MP::EYE_COLOR, MP::HAIR_COLOR, MP::SKIN_COLOR, MP::WEIGHT, MP::HEIGHT, MP::FRECKLES},
       {HintType::FACE, HintType::BODY, HintType::FRECKLES}, HintType::FACE},
      {"hard", {MP::EYE_COLOR, MP::HAIR_COLOR, MP::SKIN_COLOR, MP::WEIGHT, MP::HEIGHT, MP::FRECKLES, MP::BLOOD_TYPE},
       {HintType::BLOOD, HintType::FACE, HintType::BODY, HintType::FRECKLES}, HintType::BLOOD},
      {"expert", EXPERT, {HintType::BLOOD, HintType::RESUS, HintType::FACE, HintType::BODY, HintType::FRECKLES},
       HintType::BLOOD},
      {"Rh alone", {MP::BLOOD_RH}, {HintType::RESUS}, HintType::RESUS},
      {"hair alone", {MP::HAIR_COLOR}, {HintType::FACE}, HintType::FACE},
      {"height alone", {MP::HEIGHT}, {HintType::BODY}, HintType::BODY},
      {"skin before eyes in the list", {MP::SKIN_COLOR, MP::EYE_COLOR}, {HintType::FACE, HintType::BODY}, HintType::FACE},
      {"freckles and weight", {MP::FRECKLES, MP::WEIGHT}, {HintType::BODY, HintType::FRECKLES}, HintType::BODY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A world for each case, because the book keeps its open card from one call to the next and a
    // case could otherwise pass on what the previous one left.
    HintsWorld w;
    w.book->set_match_params(c.traits);
    for (HintType t : MatchHintsObject::HINT_TYPES) {
      // Both directions are checked: a listed card must be visible and an unlisted one hidden, and
      // the bookmark must agree with its card.
      const bool expected = std::find(c.shown.begin(), c.shown.end(), t) != c.shown.end();
      EXPECT_EQ(w.book->page(t)->visible, expected) << static_cast<int>(t);
      EXPECT_EQ(w.book->bookmark(t)->visible, expected) << static_cast<int>(t);
    }
    EXPECT_EQ(w.book->current_page(), c.open);
    // Nothing is restacked: the card opened lies on top through tree order alone.
    expect_open_on_top(*w.book, c.open);
  }
}

TEST_F(HintBook, NoShownTraitLeavesTheOpenCard) {
  // Moves the book off BLOOD, the card it opens at when untouched. Without this call, keeping the
  // open card and falling back to the default would look the same.
  book->set_match_params({MP::FRECKLES});
  book->set_match_params({});
  EXPECT_EQ(book->current_page(), HintType::FRECKLES);
  for (HintType t : MatchHintsObject::HINT_TYPES) EXPECT_FALSE(book->page(t)->visible);
}

TEST_F(HintBook, DayWithoutMatchesLeavesTheBookAsLaidOut) {
  std::vector<Placement> before;
  for (HintType t : MatchHintsObject::HINT_TYPES) before.push_back(placement_of(book->page(t)));
  // The empty first list is the day's matches, so there is no match to take traits from and all
  // five cards must stay visible.
  game::DayData empty({}, nullptr, nullptr, 60.0, nullptr, false);
  book->set_day(empty);
  EXPECT_EQ(book->current_page(), HintType::BLOOD);
  for (HintType t : MatchHintsObject::HINT_TYPES) {
    EXPECT_TRUE(book->page(t)->visible);
    EXPECT_TRUE(book->bookmark(t)->visible);
    // The snapshots are indexed by the type's number, which works because HINT_TYPES lists the
    // types in the order of their values, from 0.
    expect_at(book->page(t), before[static_cast<std::size_t>(t)], "page");
  }
  expect_open_on_top(*book, HintType::BLOOD);
}

TEST_F(HintBook, DayTakesTheFirstMatchOnlyAndKeepsIt) {
  auto first = std::make_shared<game::BabyMatchData>();
  first->match_params = {MP::FRECKLES};
  auto second = std::make_shared<game::BabyMatchData>();
  // If the second match were used or merged with the first, BLOOD would be visible and open
  // instead of FRECKLES.
  second->match_params = EXPERT;
  game::DayData day({first, second}, nullptr, nullptr, 60.0, nullptr, false);
  book->set_day(day);
  EXPECT_EQ(book->current_page(), HintType::FRECKLES);
  EXPECT_FALSE(book->page(HintType::BLOOD)->visible);
  // Reading the day must not consume its matches: both are still there afterwards.
  EXPECT_EQ(day.matches.size(), 2u);
}

// A page shown for the first time wears a mark on its bookmark until it is opened once; the page
// the book opens at counts as opened. What was opened stays so for later days (a new book).
TEST_F(HintBook, PagesNeverOpenedAreMarkedUntilOpenedOnce) {
  // A missing mark counts as unmarked. Visibility is asked through the whole tree, so a mark under
  // a hidden bookmark doesn't count either.
  const auto marked = [](const MatchHintsObject& b, HintType type) {
    const auto* mark = b.bookmark(type)->find<eng::TextureRect>(MatchHintsObject::NEW_MARK);
    return mark && mark->is_visible_in_tree();
  };
  book->set_match_params({MP::EYE_COLOR, MP::SKIN_COLOR});
  harness.step(1, 0.0);
  EXPECT_FALSE(marked(*book, HintType::FACE)) << "open where the book lies";
  EXPECT_TRUE(marked(*book, HintType::BODY));
  EXPECT_FALSE(marked(*book, HintType::FRECKLES)) << "not shown";
  // No time is run after the press: the mark must go when the turn begins, not when it ends.
  press(HintType::BODY);
  EXPECT_FALSE(marked(*book, HintType::BODY));

  // A later day's book: what was opened is known, the page new to it is marked.
  auto node = eng::Layout::factory().create(MatchHintsObject::KIND);
  // The plain pointer is taken before the move below hands ownership to the screen layer; after
  // that node is empty, and later stays usable as long as the layer keeps the book.
  auto* later = dynamic_cast<MatchHintsObject*>(node.get());
  tree().screen_layer().add_child(std::move(node));
  harness.step(1, 0.0);
  // FRECKLES was hidden in the first book and so never opened, which is why it alone is marked
  // here.
  later->set_match_params({MP::EYE_COLOR, MP::SKIN_COLOR, MP::FRECKLES});
  harness.step(1, 0.0);
  EXPECT_FALSE(marked(*later, HintType::FACE));
  EXPECT_FALSE(marked(*later, HintType::BODY));
  EXPECT_TRUE(marked(*later, HintType::FRECKLES));
}

TEST_F(HintBook, SecondPressWithinATurnIsIgnoredWithoutASound) {
  book->set_match_params(EXPERT);
  press(HintType::FACE);
  EXPECT_TRUE(book->is_turning_pages());
  // The presses fall at 0.4 and 0.75 of a turn lasting 0.8, one in the middle and one just before
  // the end; 0.4 + 0.35 + 0.05 completes it.
  run_for(0.4);
  press(HintType::BODY);
  run_for(0.35);
  press(HintType::RESUS);
  run_for(0.05);
  EXPECT_FALSE(book->is_turning_pages());
  EXPECT_EQ(book->current_page(), HintType::FACE);
  EXPECT_EQ(sounds_playing(*sound), 1);
  // Nothing was queued: the book stays still afterwards.
  const Placement body = placement_of(book->page(HintType::BODY));
  // Longer than a whole turn, so a remembered press would have had time to change the open card.
  run_for(1.0);
  EXPECT_EQ(book->current_page(), HintType::FACE);
  expect_at(book->page(HintType::BODY), body, "body card");
}

TEST_F(HintBook, PressOnTheOpenCardsBookmarkDoesNothing) {
  book->set_match_params(EXPERT);
  const Placement blood = placement_of(book->page(HintType::BLOOD));
  press(HintType::BLOOD);
  EXPECT_FALSE(book->is_turning_pages());
  // In a real turn the old card is fully lifted out by 0.2, so any movement would show here.
  run_for(0.2);
  expect_at(book->page(HintType::BLOOD), blood, "blood card");
  EXPECT_EQ(sounds_playing(*sound), 0);
}

TEST_F(HintBook, TurnLiftsTheOldCardAndSlidesItUnderTheNewOne) {
  book->set_match_params(EXPERT);
  // A messy stack: the cards do not lie exactly on each other.
  book->page(HintType::FACE)->position += eng::Vec2{6, 4};
  // The tilt of 2 tells a relative turn from an absolute one: the card must go to 2 - 9 = -7,
  // while its untilted bookmark goes to -9.
  book->page(HintType::BLOOD)->rotation = 2.0;
  eng::Node* blood_page = book->page(HintType::BLOOD);
  eng::Node* blood_mark = book->bookmark(HintType::BLOOD);
  eng::Node* face_page = book->page(HintType::FACE);
  eng::Node* face_mark = book->bookmark(HintType::FACE);
  const Placement blood_page_at = placement_of(blood_page), blood_mark_at = placement_of(blood_mark);
  const Placement face_page_at = placement_of(face_page), face_mark_at = placement_of(face_mark);

  press(HintType::FACE);
  run_for(0.2);
  // The first quarter of the turn only shifts the card by OUT_SHIFT; its rotation of 2 is kept
  // until the next quarter.
  const Placement lifted{blood_page_at.position + MatchHintsObject::OUT_SHIFT, 2.0, {1, 1}};
  expect_at(blood_page, lifted, "lifted card");
  expect_at(blood_mark, {blood_mark_at.position + MatchHintsObject::OUT_SHIFT, 0.0, {1, 1}}, "lifted bookmark");
  run_for(0.2);
  expect_at(blood_page, {lifted.position, 2.0 - 9.0, {1, 1}}, "tilted card");
  expect_at(blood_mark, {blood_mark_at.position + MatchHintsObject::OUT_SHIFT, -9.0, {1, 1}}, "tilted bookmark");
  // The new card is on top from the middle of the turn on.
  expect_open_on_top(*book, HintType::FACE);
  run_for(0.4);
  EXPECT_FALSE(book->is_turning_pages());
  EXPECT_EQ(book->current_page(), HintType::FACE);
  expect_at(blood_mark, blood_mark_at, "A's bookmark back");
  // The old card takes the new card's position and a rotation of 0, not its own former placement,
  // while its bookmark returns exactly home.
  expect_at(blood_page, {face_page_at.position, 0.0, {1, 1}}, "A's card where B's lay");
  expect_at(face_page, face_page_at, "B's card never moved");
  expect_at(face_mark, face_mark_at, "B's bookmark never moved");
  expect_open_on_top(*book, HintType::FACE);

  // And back: A on top again, B out and back to where A now lies.
  press(HintType::BLOOD);
  run_for(0.2);
  expect_at(face_page, {face_page_at.position + MatchHintsObject::OUT_SHIFT, 0.0, {1, 1}}, "B lifted");
  run_for(0.6);
  EXPECT_EQ(book->current_page(), HintType::BLOOD);
  // A took B's position in the first turn, so B comes back to the spot it left, still with the
  // offset of (6, 4).
  expect_at(face_page, {face_page_at.position, 0.0, {1, 1}}, "B where A lies");
  expect_at(face_mark, face_mark_at, "B's bookmark back");
  expect_at(blood_page, {face_page_at.position, 0.0, {1, 1}}, "A stayed");
  expect_open_on_top(*book, HintType::BLOOD);
}

// Turn after turn between several cards, the open one always lies on top and no card or bookmark
// drifts: the stack never depends on the turns before.
TEST_F(HintBook, LongRunOfTurnsKeepsTheOpenCardOnTop) {
  book->set_match_params(EXPERT);
  std::vector<Placement> marks;
  for (HintType t : MatchHintsObject::HINT_TYPES) marks.push_back(placement_of(book->bookmark(t)));
  const eng::Vec2 card_at = book->page(HintType::BLOOD)->position;
  // The fixed seed repeats the same sequence on every run, so a failing turn number can be reached
  // again. The distribution's mapping may differ between standard libraries.
  std::mt19937 pick(2024);
  std::uniform_int_distribution<int> card(0, 4);
  int turns = 0;
  while (turns < 60) {
    const HintType next = MatchHintsObject::HINT_TYPES[static_cast<std::size_t>(card(pick))];
    // Pressing the open card's bookmark starts no turn, so such a pick is skipped uncounted and
    // the loop makes 60 real turns.
    if (next == book->current_page()) continue;
    turn_to(next);
    ++turns;
    SCOPED_TRACE("turn " + std::to_string(turns));
    ASSERT_EQ(book->current_page(), next);
    expect_open_on_top(*book, next);
    for (HintType t : MatchHintsObject::HINT_TYPES) {
      EXPECT_EQ(book->page(t)->child_named(MatchHintsObject::PAGE_CONTENT)->visible, t == next) << "writing of card "
                                                                                               << static_cast<int>(t);
    }
    for (HintType t : MatchHintsObject::HINT_TYPES) {
      expect_at(book->bookmark(t), marks[static_cast<std::size_t>(t)], "bookmark");
      EXPECT_NEAR(book->page(t)->rotation, 0.0, EPS);
      // Each lifted card lands where the new one lies, so with all cards starting at one position,
      // none may ever leave it.
      EXPECT_NEAR(book->page(t)->position.x, card_at.x, EPS);
      EXPECT_NEAR(book->page(t)->position.y, card_at.y, EPS);
    }
  }
}

// The bookmark of the open card sits under its card; a click on the part that sticks out turns the
// pages, a click on the open card itself reaches no bookmark beneath it.
TEST_F(HintBook, OpenCardKeepsPressesFromTheBookmarksBeneath) {
  book->set_match_params(EXPERT);
  const eng::Rect mark = book->bookmark(HintType::FACE)->global_rect();
  // Aims at the middle of the bookmark, 6 above its lower edge, where the open BLOOD card covers
  // it. The press that follows shows that the same bookmark does answer where it is uncovered.
  harness.click({mark.pos.x + mark.size.x * 0.5, mark.pos.y + mark.size.y - 6});
  EXPECT_FALSE(book->is_turning_pages());
  press(HintType::FACE);
  EXPECT_TRUE(book->is_turning_pages());
}

TEST_F(HintBook, TwitchRunsOnceAndIsNotRestartedWithinItsTime) {
  book->set_match_params(EXPERT);
  eng::Node* mark = book->bookmark(HintType::BODY);
  const Placement rest = placement_of(mark);
  point_at(HintType::BODY);
  run_for(0.1);
  EXPECT_NEAR(mark->position.y, rest.position.y - MatchHintsObject::TWITCH_RISE, EPS);
  run_for(0.1);
  EXPECT_NEAR(mark->scale.x, 1.05, EPS);
  // Pointing again at 0.2, half-way through a twitch of 0.4. A restart would leave the bookmark
  // away from rest at 0.4, and a queued twitch would show 0.05 later.
  point_at(HintType::BODY);
  run_for(0.2);
  expect_at(mark, rest, "after one twitch");
  run_for(0.05);
  expect_at(mark, rest, "no second twitch");
  // Once still again it twitches anew.
  point_at(HintType::BODY);
  run_for(0.1);
  EXPECT_NEAR(mark->position.y, rest.position.y - MatchHintsObject::TWITCH_RISE, EPS);
}

TEST_F(HintBook, NoTwitchForTheOpenCardOrDuringATurn) {
  book->set_match_params(EXPERT);
  const Placement open = placement_of(book->bookmark(HintType::BLOOD));
  point_at(HintType::BLOOD);
  // A running twitch is at its full rise after 0.1, so a bookmark still in place means that none
  // started.
  run_for(0.1);
  expect_at(book->bookmark(HintType::BLOOD), open, "open card's bookmark");

  const Placement freckles = placement_of(book->bookmark(HintType::FRECKLES));
  press(HintType::RESUS);
  run_for(0.05);
  point_at(HintType::FRECKLES);
  run_for(0.1);
  expect_at(book->bookmark(HintType::FRECKLES), freckles, "bookmark during a turn");
}

TEST_F(HintBook, PauseFreezesTurnAndTwitchAndTheyResume) {
  book->set_match_params(EXPERT);
  // The pointing comes before the press because no twitch starts during a turn; one already
  // running goes on through it.
  point_at(HintType::BODY);
  press(HintType::FACE);
  run_for(0.3);
  const Placement page = placement_of(book->page(HintType::BLOOD));
  const Placement mark = placement_of(book->bookmark(HintType::BODY));
  tree().set_paused(true);
  run_frames(40);
  expect_at(book->page(HintType::BLOOD), page, "paused card");
  expect_at(book->bookmark(HintType::BODY), mark, "paused bookmark");
  EXPECT_TRUE(book->is_turning_pages());
  tree().set_paused(false);
  // 0.3 before the pause and 0.45 after make 0.75, still short of 0.8; the last 0.05 ends the
  // turn. Had the paused frames counted, it would have ended earlier.
  run_for(0.45);
  EXPECT_TRUE(book->is_turning_pages());
  run_for(0.05);
  EXPECT_FALSE(book->is_turning_pages());
  EXPECT_EQ(book->current_page(), HintType::FACE);
  // By 0.3 the bookmark is already back at its resting height, so the position taken at the pause
  // is also the final one; only rotation and scale still had to settle.
  expect_at(book->bookmark(HintType::BODY), {mark.position, 0.0, {1, 1}}, "twitch finished");
  EXPECT_FALSE(book->bookmark(HintType::BODY)->in_group(MatchHintsObject::NODE_META_BUTTON_ANIM));
}

}  // namespace
}  // namespace hints_test
