#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/BabyWorld.hpp"
#include "engine/ui/Marker.hpp"
#include "game/common/data/models/BabyData.hpp"
#include "game/common/objects/one_shot_sound/OneShotSoundObject.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/baby_info/BabyInfoUiObject.hpp"
#include "game/screens/baby_match/baby_lamp/BabyLampObject.hpp"
#include "game/screens/baby_match/human_info_ui/HumanInfoUiObject.hpp"

namespace baby_test {
namespace {

using game::BabyData;
using game::BabyInfoUiObject;
using game::BabyLampObject;
using game::BabyObject;
using game::OneShotSoundObject;

constexpr double SOON = 0.015;

// A table with babies whose tag markers stand at the given screen x, and the lamp above them
// under a holder that is itself moved, so screen and local positions differ.
struct Table {
  explicit Table(std::vector<double> marker_x) {
    for (double x : marker_x) {
      auto made = eng::Layout::factory().create(BabyObject::KIND);
      auto* figure = dynamic_cast<BabyObject*>(made.get());
      figure->baby_data = std::make_shared<BabyData>();
      w.tree().root().add_child(std::move(made));
      w.step();
      figure->position.x += x - figure->tag_marker()->global_position().x;
      babies.push_back(figure);
    }
    holder = w.tree().root().add<eng::Node>("Holder");
    holder->position = {37, 20};
    lamp = w.add<BabyLampObject>(*holder);
    w.step();
  }
  // Switch clicks the lamp has started so far (the mixer is never pumped, so none ends).
  std::size_t clicks() const {
    std::size_t n = 0;
    for (const auto& child : lamp->children()) n += dynamic_cast<OneShotSoundObject*>(child.get()) ? 1 : 0;
    return n;
  }
  // Ends the clicks, as finished sounds release themselves.
  void hush() {
    for (const auto& child : lamp->children()) {
      if (dynamic_cast<OneShotSoundObject*>(child.get())) child->queue_free();
    }
    w.step();
  }
  eng::Task& light(std::size_t baby) { return w.tree().root().start(lamp->light_on_baby(babies[baby])); }
  double marker_x(std::size_t baby) const { return babies[baby]->tag_marker()->global_position().x; }

  BabyWorld w;
  std::vector<BabyObject*> babies;
  eng::Node* holder = nullptr;
  BabyLampObject* lamp = nullptr;
};

TEST(BabyLamp, FirstLightSwitchesOnOverTheBabyWithoutSliding) {
  Table t({300, 940});
  eng::Task& on = t.light(1);
  EXPECT_TRUE(t.lamp->visible);
  EXPECT_NEAR(t.lamp->screen_x(), 940, 1e-9);
  EXPECT_EQ(t.lamp->energy, 0.0);
  EXPECT_EQ(t.clicks(), 1u);
  t.w.run(0.3);
  EXPECT_GT(t.lamp->energy, 0.0);
  EXPECT_LT(t.lamp->energy, 0.5) << "a cubic ease-in starts slowly";
  EXPECT_FALSE(on.done());
  t.w.run(0.3 + SOON);
  EXPECT_TRUE(on.completed());
  EXPECT_EQ(t.lamp->energy, 1.0);
  EXPECT_NEAR(t.lamp->screen_x(), 940, 1e-9);
}

// Once lit, the lamp slides at 1280 px per second on average; a baby within half a pixel of it
// counts as the one it is over, and costs neither a slide nor a click.
TEST(BabyLamp, LaterLightsSlideByDistanceOrStayPut) {
  const struct {
    const char* name;
    double second_x;
    double slide;
  } cases[] = {
      {"640 px away", 940, 0.5},
      {"1280 px away, the other way", -980, 1.0},
      {"the baby lit already", 300, 0.0},
      {"0.4 px off", 300.4, 0.0},
      {"0.6 px off", 300.6, 0.6 / 1280},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Table t({300, c.second_x});
    t.light(0);
    t.w.run(0.6 + SOON);
    const std::size_t clicks = t.clicks();
    const double before = t.lamp->screen_x();
    eng::Task& slide = t.light(1);
    if (c.slide == 0.0) {
      EXPECT_TRUE(slide.completed()) << "ends at once";
      EXPECT_EQ(t.lamp->screen_x(), before);
    } else {
      if (c.slide > 4 * BabyWorld::DT) {
        t.w.run(c.slide - 2 * BabyWorld::DT);
        EXPECT_FALSE(slide.done());
      }
      t.w.run(4 * BabyWorld::DT);
      EXPECT_TRUE(slide.completed());
      EXPECT_NEAR(t.lamp->screen_x(), c.second_x, 1e-6);
    }
    EXPECT_EQ(t.clicks(), clicks) << "only switching clicks";
    EXPECT_EQ(t.lamp->energy, 1.0);
  }
}

// A newer light takes over a switch-on or a slide still running: the older request is cancelled
// where it stands, and the lamp ends lit over the newest baby.
TEST(BabyLamp, NewestLightWinsOverOneStillRunning) {
  const struct {
    const char* name;
    double first_lit_for;  // s the first light has run when the second comes
    bool slide_first;      // the first request is a slide (the lamp was lit before it)
  } cases[] = {
      {"during the switch-on", 0.3, false},
      {"at the very start of the switch-on", 0.0, false},
      {"during a slide", 0.2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Table t({100, 740, 420});
    if (c.slide_first) {
      t.light(2);
      t.w.run(0.6 + SOON);
    }
    eng::Task& first = t.light(0);
    t.w.run(c.first_lit_for);
    eng::Task& second = t.light(1);
    t.w.step();
    EXPECT_TRUE(first.cancelled());
    t.w.run(1.5);
    EXPECT_TRUE(second.completed());
    EXPECT_NEAR(t.lamp->screen_x(), t.marker_x(1), 1e-6);
    EXPECT_EQ(t.lamp->energy, 1.0);
    EXPECT_TRUE(t.lamp->visible);
    EXPECT_EQ(t.clicks(), 1u) << "one switch-on only";
  }
}

// The babies can be cleared away while the lamp still warms up over one of them: it finishes
// lighting where it stands.
TEST(BabyLamp, BabyGoneDuringTheSwitchOnLeavesTheLampWhereItIs) {
  Table t({300, 900});
  t.light(0);
  t.w.run(0.3);
  t.babies[0]->queue_free();
  t.w.run(0.3 + SOON);
  EXPECT_EQ(t.lamp->energy, 1.0);
  EXPECT_NEAR(t.lamp->screen_x(), 300, 1e-9);
}

TEST(BabyLamp, TurnOffFadesAndHidesOnlyALitLamp) {
  Table t({300});
  eng::Task& idle = t.w.tree().root().start(t.lamp->turn_off());
  EXPECT_TRUE(idle.completed());
  EXPECT_EQ(t.clicks(), 0u) << "an off lamp makes no sound";

  t.light(0);
  t.w.run(0.6 + SOON);
  t.hush();
  eng::Task& off = t.w.tree().root().start(t.lamp->turn_off());
  EXPECT_EQ(t.clicks(), 1u);
  t.w.run(0.55);
  EXPECT_TRUE(t.lamp->visible);
  EXPECT_FALSE(off.done());
  t.w.run(0.05 + SOON);
  EXPECT_TRUE(off.completed());
  EXPECT_FALSE(t.lamp->visible);
  EXPECT_EQ(t.lamp->energy, 0.0);

  // The next match's first light comes on over its baby, never sliding from where it went out.
  t.light(0);
  EXPECT_NEAR(t.lamp->screen_x(), t.marker_x(0), 1e-9);
  EXPECT_EQ(t.lamp->energy, 0.0);
}

TEST(BabyInfo, SlidesInAndOutFromTheRightKeepingItsRecord) {
  BabyWorld w;
  auto* panel = w.add<BabyInfoUiObject>();
  panel->position = {0, 180};
  w.step();
  const eng::Vec2 rest{900, 999};
  auto person = std::make_shared<game::HumanData>();
  person->name = "str_name_unisex_ren";
  panel->set_info(person, {game::BabyMatchData::MatchParams::HEIGHT});
  EXPECT_EQ(panel->data, person);
  EXPECT_EQ(panel->find<game::HumanInfoUiObject>(BabyInfoUiObject::HUMAN_INFO)->value(), person);

  EXPECT_FALSE(panel->visible);
  eng::Task& out_hidden = panel->start(panel->animate_out(rest));
  EXPECT_TRUE(out_hidden.completed());
  EXPECT_FALSE(panel->visible);

  eng::Task& in = panel->start(panel->animate_in(rest));
  EXPECT_TRUE(panel->visible);
  EXPECT_EQ(panel->position.x, 900 + BabyInfoUiObject::X_OFFSET);
  w.run(0.3);
  EXPECT_FALSE(in.done());
  w.run(0.05 + SOON);
  EXPECT_TRUE(in.completed());
  EXPECT_EQ(panel->position.x, 900);
  EXPECT_EQ(panel->position.y, 180) << "only x moves";

  eng::Task& in_shown = panel->start(panel->animate_in({500, 0}));
  EXPECT_TRUE(in_shown.completed());
  EXPECT_EQ(panel->position.x, 900);

  eng::Task& out = panel->start(panel->animate_out(rest));
  w.run(0.3);
  EXPECT_TRUE(panel->visible);
  w.run(0.05 + SOON);
  EXPECT_TRUE(out.completed());
  EXPECT_FALSE(panel->visible);
  EXPECT_EQ(panel->position.x, 900 + BabyInfoUiObject::X_OFFSET);
  EXPECT_EQ(panel->data, person) << "the record stays after the slide out";
}

}  // namespace
}  // namespace baby_test
