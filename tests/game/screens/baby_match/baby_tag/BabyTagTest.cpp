#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/baby_tag/BabyTagObject.hpp"
#include "support/TagTimerWorld.hpp"

namespace tagtimer_test {
namespace {

using game::BabyTagObject;
using game::TagDropTarget;

// Where a fresh tag lies on the table in these tests, unlocked unless a case says otherwise.
constexpr eng::Vec2 REST{200, 200};

class BabyTagTest : public ::testing::Test, public TagTimerWorld {
 protected:
  BabyTagObject* new_tag(bool locked = false) {
    BabyTagObject* made = put(std::make_unique<BabyTagObject>());
    made->set_global_position(REST);
    made->is_locked = locked;
    made->dropped.connect(made, [this](TagDropTarget* target, BabyTagObject* t) {
      drops.push_back(target);
      dropped_tags.push_back(t);
    });
    return made;
  }
  // Figures whose drop areas (120 x 160) start at these screen x, all at y 400..560.
  std::vector<StandInBaby*> babies_at(const std::vector<double>& area_left) {
    std::vector<StandInBaby*> made;
    for (double x : area_left) made.push_back(put(std::make_unique<StandInBaby>(eng::Vec2{x - 20, 380}, eng::Vec2{20, 20}, eng::Vec2{120, 160})));
    return made;
  }
  // A drag by the collision area's centre, in frames of no duration.
  void drag(BabyTagObject& t, eng::Vec2 to, int button = 1) {
    const eng::Vec2 grab = t.collision_rect().center();
    harness.press(grab, button);
    harness.move(to);
    harness.release(to, button);
  }
  // Lets the tag's sounds go, so that only what comes next is heard.
  void silence(BabyTagObject& t) {
    for (const auto& child : t.children()) {
      if (child->name == "OneShotSoundObject") child->queue_free();
    }
    step(1, 0.0);
  }
  int index_of(const std::vector<StandInBaby*>& babies, TagDropTarget* target) {
    for (std::size_t i = 0; i < babies.size(); ++i) {
      if (static_cast<TagDropTarget*>(babies[i]) == target) return static_cast<int>(i);
    }
    return -1;
  }

  std::vector<TagDropTarget*> drops;
  std::vector<BabyTagObject*> dropped_tags;
};

// The tag's collision area is 100 x 60 about its position; a release is judged by that area alone.
TEST_F(BabyTagTest, DropGoesToTheLeftmostFigureTheCollisionAreaOverlaps) {
  struct Case {
    const char* name;
    std::vector<double> areas;  // left edges of the drop areas
    eng::Vec2 release;          // where the tag's centre is let go
    int winner;                 // index of the figure, -1 for a miss
  };
  const std::vector<Case> cases = {
      {"in the gap between two", {300, 620}, {520, 480}, -1},
      {"over one", {300, 620}, {700, 480}, 1},
      {"over two at once", {300, 500}, {460, 480}, 0},
      {"over two, the right one more", {300, 430}, {440, 480}, 0},
      {"touching an edge only", {300, 620}, {300 + 120 + 50, 480}, -1},
      {"just over that edge", {300, 620}, {300 + 120 + 49.5, 480}, 0},
      {"above the drop areas", {300, 620}, {360, 400 - 30}, -1},
      {"reaching into the top edge", {300, 620}, {360, 400 - 29.5}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<StandInBaby*> babies = babies_at(c.areas);
    BabyTagObject* tag = new_tag();
    drag(*tag, c.release);
    EXPECT_FALSE(tag->is_dragging());
    if (c.winner < 0) {
      EXPECT_TRUE(drops.empty());
      EXPECT_FALSE(tag->is_dropped());
      EXPECT_NEAR(tag->global_position().x, c.release.x, EPS) << "stays where it was let go";
    } else {
      ASSERT_EQ(drops.size(), 1u);
      EXPECT_EQ(index_of(babies, drops[0]), c.winner);
      EXPECT_EQ(dropped_tags[0], tag);
      EXPECT_TRUE(tag->is_dropped());
    }
    drops.clear();
    dropped_tags.clear();
    table->queue_free_children();
    step(1, 0.0);
  }
}

// The same choice among the game's own figures standing side by side, as in the babies' row.
TEST_F(BabyTagTest, DropOnTheSeamOfTwoFiguresGoesToTheLeftOne) {
  std::vector<game::BabyObject*> figures;
  for (int i = 0; i < 3; ++i) {
    auto figure = std::make_unique<game::BabyObject>();
    figure->baby_data = std::make_shared<game::BabyData>();
    figure->position = {300.0 + 160.0 * i, 420};
    figures.push_back(put(std::move(figure)));
  }
  const eng::Rect left = figures[0]->get_tag_drop_rect();
  const eng::Rect middle = figures[1]->get_tag_drop_rect();
  ASSERT_TRUE(left.has_area());
  ASSERT_LT(middle.pos.x - left.end().x, 100.0) << "a tag over the seam overlaps both";
  struct Case {
    const char* name;
    eng::Vec2 release;
    int winner;
  };
  const std::vector<Case> cases = {
      {"on the seam", {(left.end().x + middle.pos.x) / 2, middle.center().y}, 0},
      {"on the middle one", middle.center(), 1},
      {"on the seam to its right", {(middle.end().x + figures[2]->get_tag_drop_rect().pos.x) / 2, middle.center().y}, 1},
      {"above them all", {middle.center().x, left.pos.y - 40}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BabyTagObject* tag = new_tag();
    drag(*tag, c.release);
    if (c.winner < 0) {
      EXPECT_TRUE(drops.empty());
    } else {
      ASSERT_EQ(drops.size(), 1u);
      EXPECT_EQ(dynamic_cast<game::BabyObject*>(drops[0]), figures[static_cast<std::size_t>(c.winner)]);
    }
    drops.clear();
    tag->queue_free();
    step(1, 0.0);
  }
}

// Presses that must leave the tag alone: no drag, no drop, not even the click.
TEST_F(BabyTagTest, PressesThatDoNotTakeTheTag) {
  struct Case {
    const char* name;
    bool locked;
    bool dropped_before;
    int button;
    eng::Vec2 press_from_centre;
    bool cover_with_stopping_element;
  };
  const std::vector<Case> cases = {
      {"just outside the right edge", false, false, 1, {50, 0}, false},
      {"just outside the bottom edge", false, false, 1, {0, 30}, false},
      {"right button", false, false, 3, {0, 0}, false},
      {"middle button", false, false, 2, {0, 0}, false},
      {"locked, pointer on it", true, false, 1, {0, 0}, false},
      {"after a drop", false, true, 1, {0, 0}, false},
      {"under an element that stops presses", false, false, 1, {0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<StandInBaby*> babies = babies_at({300, 620});
    BabyTagObject* tag = new_tag(c.locked);
    if (c.dropped_before) {
      drag(*tag, {700, 480});
      ASSERT_EQ(drops.size(), 1u);
      drops.clear();
      silence(*tag);
    }
    if (c.cover_with_stopping_element) {
      auto* cover = put(std::make_unique<eng::Control>());
      cover->size = {1280, 720};
      cover->mouse_filter = eng::MouseFilter::Stop;
    }
    const eng::Vec2 before = tag->global_position();
    const eng::Vec2 at = tag->collision_rect().center() + c.press_from_centre;
    harness.press(at, c.button);
    EXPECT_FALSE(tag->is_dragging());
    EXPECT_TRUE(sound->playing_ids().empty()) << "silent";
    harness.move({360, 480});
    harness.release({360, 480}, c.button);
    EXPECT_EQ(tag->global_position(), before);
    EXPECT_TRUE(drops.empty());
    table->queue_free_children();
    step(1, 0.0);
  }
}

TEST_F(BabyTagTest, MissedReleaseClicksAndTheTagCanBeTakenAgainKeepingItsGrip) {
  std::vector<StandInBaby*> babies = babies_at({300, 620});
  BabyTagObject* tag = new_tag();
  // Taken off-centre: the tag keeps that offset from the pointer all the way.
  const eng::Vec2 grab = REST + eng::Vec2{-40, 20};
  harness.press(grab);
  EXPECT_TRUE(tag->is_dragging());
  EXPECT_TRUE(sound->is_playing(BabyTagObject::SOUND_ID));
  for (eng::Vec2 to : {eng::Vec2{260, 300}, eng::Vec2{480, 455}, eng::Vec2{470, 505}}) {
    harness.move(to);
    EXPECT_NEAR(tag->global_position().x, to.x + 40, EPS);
    EXPECT_NEAR(tag->global_position().y, to.y - 20, EPS);
  }
  harness.release({470, 505});
  EXPECT_TRUE(drops.empty()) << "centre at (510, 485) lies in the gap";
  EXPECT_FALSE(tag->is_dragging());

  // Picked up again where it lies and carried onto the right-hand figure.
  silence(*tag);
  drag(*tag, {700, 480});
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(index_of(babies, drops[0]), 1);
}

// The drop is raised before the wearing sound; nothing but the listener's own work comes first.
TEST_F(BabyTagTest, WearingSoundFollowsTheDropEvent) {
  babies_at({300, 620});
  BabyTagObject* tag = new_tag();
  std::optional<std::size_t> players_at_drop;
  tag->dropped.connect(tag, [&](TagDropTarget*, BabyTagObject* t) { players_at_drop = t->child_count(); });
  const std::size_t own_parts = tag->child_count();
  drag(*tag, {700, 480});
  ASSERT_TRUE(players_at_drop);
  EXPECT_EQ(*players_at_drop, own_parts + 1) << "only the press click before the drop";
  EXPECT_EQ(tag->child_count(), own_parts + 2) << "the wearing sound after it";
  EXPECT_EQ(sound->playing_ids().size(), 2u);
}

// A touch the system takes away mid-drag lets go of the tag where it was, dropping nothing.
TEST_F(BabyTagTest, CancelledTouchLetsGoWithoutADrop) {
  babies_at({300, 620});
  BabyTagObject* tag = new_tag();
  harness.press(REST);
  harness.move({700, 480});
  harness.cancel({700, 480});
  EXPECT_FALSE(tag->is_dragging());
  EXPECT_FALSE(tag->is_dropped());
  EXPECT_TRUE(drops.empty());
  EXPECT_NEAR(tag->global_position().x, 700, EPS);
  harness.move({100, 100});
  EXPECT_NEAR(tag->global_position().x, 700, EPS) << "no longer follows the pointer";
  drag(*tag, {710, 480});
  EXPECT_EQ(drops.size(), 1u) << "and can still be dropped";
}

TEST_F(BabyTagTest, DraggingStopsAtTheEdgesOfTheVisibleArea) {
  struct Case {
    const char* name;
    eng::Vec2 pointer;
    eng::Vec2 tag;
  };
  // Grabbed 30 px left of and 10 px above its position.
  const eng::Vec2 offset{30, 10};
  const std::vector<Case> cases = {
      {"past the left edge", {-200, 300}, {0, 310}},
      {"past the right edge", {1400, 300}, {1280, 310}},
      {"past the top", {500, -90}, {530, 0}},
      {"past the bottom", {500, 900}, {530, 720}},
      {"past a corner", {-50, 800}, {0, 720}},
      {"exactly on the right edge", {1250, 300}, {1280, 310}},
      {"just inside", {1249.5, 709.5}, {1279.5, 719.5}},
  };
  BabyTagObject* tag = new_tag();
  harness.press(REST - offset);
  for (const Case& c : cases) {
    harness.move(c.pointer);
    EXPECT_NEAR(tag->global_position().x, c.tag.x, EPS) << c.name;
    EXPECT_NEAR(tag->global_position().y, c.tag.y, EPS) << c.name;
  }
  harness.move({300, 300});
  EXPECT_NEAR(tag->global_position().x, 330, EPS) << "the grip survives the edges";
}

// The picture grows while dragged; a press and release inside 0.1 s snaps it back, and a drop
// keeps whatever scale the picture has into the removal.
TEST_F(BabyTagTest, ScaleAtTheDropDependsOnHowLongTheTagWasHeld) {
  struct Case {
    const char* name;
    double held;
    double scale_at_drop;
  };
  const std::vector<Case> cases = {
      {"ordinary drag", 0.25, BabyTagObject::TAG_SCALE_DRAGGING},
      {"quicker than the grow", 0.05, BabyTagObject::TAG_SCALE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    babies_at({300, 620});
    BabyTagObject* tag = new_tag();
    harness.press(REST);
    step(static_cast<int>(c.held / 0.05 + 0.5), 0.05);
    harness.move({700, 480});
    harness.release({700, 480});
    ASSERT_TRUE(tag->is_dropped());
    EXPECT_NEAR(tag->picture()->scale.x, c.scale_at_drop, EPS);
    step(4, 0.05);
    EXPECT_NEAR(tag->picture()->scale.x, c.scale_at_drop, EPS) << "no animation left running";
    table->queue_free_children();
    step(1, 0.0);
  }
}

TEST_F(BabyTagTest, FliesInAndPinsOnAsAwaitableSequences) {
  BabyTagObject* tag = new_tag(true);
  const eng::Vec2 start_point{640, 620};
  bool appeared = false;
  tag->start([](BabyTagObject* t, eng::Vec2 to, bool* done) -> eng::Task {
    co_await t->animate_appear(to);
    *done = true;
  }(tag, start_point, &appeared));
  EXPECT_NEAR(tag->global_position().x, 150, EPS) << "from the width of the tag's picture";
  EXPECT_NEAR(tag->global_position().y, start_point.y - 300, EPS);
  EXPECT_NEAR(tag->picture()->rotation, 80, EPS);
  // Steps of 1/16 s add up exactly.
  step(7, 0.0625);
  EXPECT_FALSE(appeared);
  step(1, 0.0625);
  EXPECT_TRUE(appeared);
  EXPECT_NEAR(tag->global_position().x, start_point.x, EPS);
  EXPECT_NEAR(tag->global_position().y, start_point.y, EPS);
  EXPECT_NEAR(tag->picture()->scale.x, BabyTagObject::TAG_SCALE, EPS);
  EXPECT_NEAR(tag->picture()->rotation, BabyTagObject::TAG_ROTATION_DEG, EPS);

  const eng::Vec2 marker{400, 500};
  bool removed = false;
  tag->start([](BabyTagObject* t, eng::Vec2 to, bool* done) -> eng::Task {
    co_await t->animate_remove(to);
    *done = true;
  }(tag, marker, &removed));
  step(10, 0.0625);
  EXPECT_FALSE(removed);
  step(1, 0.0625);
  EXPECT_TRUE(removed) << "0.65 s in all";
  EXPECT_NEAR(tag->picture()->global_position().x, marker.x, EPS);
  EXPECT_NEAR(tag->picture()->global_position().y, marker.y, EPS);
  EXPECT_NEAR(tag->picture()->scale.x, 0.5, EPS);
  EXPECT_NEAR(tag->picture()->rotation, 0.0, EPS);
  EXPECT_NEAR(tag->global_position().x, start_point.x, EPS) << "the tag itself stays put";
}

// A tag released while one of its sounds plays must give the sound's id back at once, or the
// next match's tag would drag in silence.
TEST_F(BabyTagTest, ReleasedTagEndsItsSoundsRegistrationsAtOnce) {
  babies_at({300, 620});
  BabyTagObject* tag = new_tag();
  harness.press(REST);
  harness.move({700, 480});
  harness.release({700, 480});
  ASSERT_TRUE(tag->is_dropped());
  ASSERT_TRUE(sound->is_playing(BabyTagObject::SOUND_ID));
  ASSERT_EQ(sound->playing_ids().size(), 2u) << "the press click and the wearing sound";
  tag->queue_free();
  step(1, 0.0);
  EXPECT_TRUE(sound->playing_ids().empty());
  EXPECT_EQ(mixer.sounds_playing(), 0u);

  BabyTagObject* next = new_tag();
  harness.press(REST);
  EXPECT_TRUE(next->is_dragging());
  EXPECT_TRUE(sound->is_playing(BabyTagObject::SOUND_ID)) << "the next tag clicks";
}

}  // namespace
}  // namespace tagtimer_test
