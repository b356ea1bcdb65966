/*
 * Checks which element hears the pointer when several overlap, and how buttons turn those calls
 * into states and clicks. The headless harness feeds moves, presses and releases at screen
 * positions into a scene tree. Probes placed in that tree write each call they get to one shared
 * log, whose order the tests compare; the button tests count signals instead. The pointer's
 * position and hover carry over from one call to the next within a test, so the order of the
 * harness calls matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneTree.hpp"
#include "engine/app/Headless.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/ToggleButton.hpp"
#include "support/TestAssets.hpp"

namespace {

// An element that records what the router tells it.
class Probe : public eng::Control {
 public:
  // The log is borrowed, not owned: it belongs to the fixture, and all probes write to the same
  // one so that their calls can be compared in order.
  explicit Probe(std::vector<std::string>* log) : _log(log) {}
  void pointer_pressed(eng::Vec2, int) override { _log->push_back(name + ":press"); }
  void pointer_released(eng::Vec2, int, bool inside) override {
    _log->push_back(name + (inside ? ":release-in" : ":release-out"));
  }
  void pointer_entered() override {
    // The base class is still told, so the probe adds a log entry without taking over Control's
    // own hover handling.
    Control::pointer_entered();
    _log->push_back(name + ":enter");
  }
  void pointer_exited() override {
    Control::pointer_exited();
    _log->push_back(name + ":exit");
  }

 private:
  std::vector<std::string>* _log;
};

class PointerRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::use_test_assets(); }

  // Adds a logging element below the given parent. The parent keeps the element; the returned
  // pointer is only for further changes by the test.
  Probe* probe(eng::Node& parent, const std::string& name, eng::Rect rect, eng::MouseFilter filter, int z = 0) {
    auto* p = parent.add<Probe>(&log);
    p->name = name;
    p->position = rect.pos;
    p->size = rect.size;
    p->mouse_filter = filter;
    p->z_index = z;
    return p;
  }

  // The first press the probes heard.
  std::string first_press() const {
    // A press also moves the pointer, so enter and exit entries may come before it and have to be
    // skipped.
    for (const auto& entry : log) {
      if (entry.find(":press") != std::string::npos) return entry;
    }
    return "";
  }

  eng::Headless harness;
  std::vector<std::string> log;
};

using F = eng::MouseFilter;
using Log = std::vector<std::string>;

TEST_F(PointerRoutingTest, PressGoesToTopmostAndStopBlocksWhatLiesBeneath) {
  eng::Node& root = harness.tree().root();
  probe(root, "bottom", {{0, 0}, {400, 400}}, F::Stop);
  probe(root, "middle", {{50, 50}, {200, 200}}, F::Pass);
  probe(root, "top", {{100, 100}, {50, 50}}, F::Stop);

  struct Case {
    eng::Vec2 at;
    Log expected;
  };
  const std::vector<Case> cases = {
      {{120, 120}, {"top:press"}},                     // stop on top: nothing beneath hears it
      {{60, 60}, {"middle:press", "bottom:press"}},    // pass lets it through to the stop below
      {{300, 300}, {"bottom:press"}},
      {{500, 500}, {}},                                 // nothing there
  };
  for (const auto& c : cases) {
    // Entries from the previous case would otherwise be counted again.
    log.clear();
    harness.press(c.at);
    Log presses;
    for (const auto& entry : log) {
      if (entry.find(":press") != std::string::npos) presses.push_back(entry);
    }
    EXPECT_EQ(presses, c.expected) << c.at.x << "," << c.at.y;
    // Let go before the next case, so that each press starts with no button held.
    harness.release(c.at);
  }
}

TEST_F(PointerRoutingTest, DrawingOrderDecidesTopmost) {
  eng::Node& root = harness.tree().root();
  // Later siblings draw above earlier ones unless z says otherwise; the top layer is above all.
  probe(root, "raised", {{0, 0}, {100, 100}}, F::Stop, 5);
  // Added last but with z 0, so it would win on order alone and loses only to the 5 of the earlier
  // sibling.
  probe(root, "later", {{0, 0}, {100, 100}}, F::Stop, 0);
  harness.press({10, 10});
  harness.release({10, 10});
  EXPECT_EQ(first_press(), "raised:press");

  auto* parent = root.add<eng::Node>();
  // The nested probe has z 0 itself and gets above the raised one through its parent's 10.
  parent->z_index = 10;
  probe(*parent, "nested", {{0, 0}, {100, 100}}, F::Stop);
  log.clear();
  harness.press({10, 10});
  harness.release({10, 10});
  EXPECT_EQ(first_press(), "nested:press");

  // No z is given here, so only the layer can put this probe above the nested one.
  probe(harness.tree().top_layer(), "overlay", {{0, 0}, {100, 100}}, F::Stop);
  log.clear();
  harness.press({10, 10});
  harness.release({10, 10});
  EXPECT_EQ(first_press(), "overlay:press");
}

TEST_F(PointerRoutingTest, IgnoredHiddenAndRotatedElements) {
  eng::Node& root = harness.tree().root();
  probe(root, "below", {{0, 0}, {400, 400}}, F::Stop);
  probe(root, "ignored", {{0, 0}, {400, 400}}, F::Ignore);
  Probe* hidden = probe(root, "hidden", {{0, 0}, {400, 400}}, F::Stop);
  // It still covers the whole area and would stop the press, so it must be skipped for being
  // invisible.
  hidden->visible = false;
  // A 100x20 bar at (100, 100) turned 90 degrees about its centre covers x 140..160, y 60..160.
  Probe* bar = probe(root, "bar", {{0, 0}, {100, 20}}, F::Stop);
  bar->position = {100, 100};
  bar->pivot = {50, 10};
  bar->rotation = 90;

  harness.press({300, 300});
  harness.release({300, 300});
  EXPECT_EQ(first_press(), "below:press");
  log.clear();
  // The unturned bar would cover x 100..200 and y 100..120, so y 150 hits only if the point is
  // tested against the rotated shape.
  harness.press({150, 150});  // inside the turned bar, outside the unturned one
  harness.release({150, 150});
  EXPECT_EQ(first_press(), "bar:press");
  log.clear();
  harness.press({190, 105});  // inside the unturned bar only
  harness.release({190, 105});
  EXPECT_EQ(first_press(), "below:press");
}

TEST_F(PointerRoutingTest, HoverEntersTopmostOnlyAndReleaseReachesThePressed) {
  eng::Node& root = harness.tree().root();
  probe(root, "a", {{0, 0}, {100, 100}}, F::Stop);
  probe(root, "b", {{200, 0}, {100, 100}}, F::Stop);
  harness.move({50, 50});
  harness.move({60, 60});
  harness.move({250, 50});
  harness.move({500, 500});
  // The second move stays inside the first probe and adds no entry. Leaving one probe is logged
  // before entering the next.
  EXPECT_EQ(log, (Log{"a:enter", "a:exit", "b:enter", "b:exit"}));

  log.clear();
  harness.press({50, 50});
  harness.move({250, 50});
  harness.release({250, 50});
  // The press enters the probe first, as the pointer was last outside both. Hover follows the
  // pointer while the button is held, but the release still goes to the probe that was pressed,
  // marked as outside, and the one now under the pointer hears no release.
  EXPECT_EQ(log, (Log{"a:enter", "a:press", "a:exit", "b:enter", "a:release-out"}));
}

TEST_F(PointerRoutingTest, ButtonClicksOnlyOnPressAndReleaseOverIt) {
  auto* button = harness.tree().root().add<eng::Button>();
  button->size = {200, 60};
  button->position = {100, 100};
  int clicks = 0, entered = 0;
  button->pressed.connect(&harness.tree().root(), [&] { ++clicks; });
  button->mouse_entered.connect(&harness.tree().root(), [&] { ++entered; });

  harness.move({150, 120});
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(button->state(), eng::ButtonState::Hover);
  harness.press({150, 120});
  EXPECT_EQ(button->state(), eng::ButtonState::Pressed);
  // The click is not counted on the press; it waits for the release over the same button.
  EXPECT_EQ(clicks, 0);
  harness.release({150, 120});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(button->has_focus());

  harness.press({150, 120});
  harness.release({600, 600});  // dragged off before letting go
  EXPECT_EQ(clicks, 1);

  harness.press({600, 600});  // pressed elsewhere, released over it
  harness.release({150, 120});
  EXPECT_EQ(clicks, 1);

  harness.press({150, 120}, 3);  // right button
  harness.release({150, 120}, 3);
  // The count stays the same although press and release were both over the button, so button 3
  // does not click.
  EXPECT_EQ(clicks, 1);

  button->disabled = true;
  harness.click({150, 120});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->state(), eng::ButtonState::Disabled);
}

TEST_F(PointerRoutingTest, PanelOverButtonsBlocksThem) {
  auto* button = harness.tree().root().add<eng::TextureButton>();
  button->size = {100, 100};
  int clicks = 0;
  button->pressed.connect(&harness.tree().root(), [&] { ++clicks; });
  harness.click({50, 50});
  EXPECT_EQ(clicks, 1);

  // The shade sits in the top layer and covers the button, and its filter is left at the default.
  // The count staying at 1 shows that a plain ColorRect stops the pointer.
  auto* shade = harness.tree().top_layer().add<eng::ColorRect>();
  shade->size = {1280, 720};
  shade->color = {0, 0, 0, 0.5f};
  harness.click({50, 50});
  EXPECT_EQ(clicks, 1);
  // With Ignore the shade is still drawn but no longer takes part in routing, so the same click
  // gets through.
  shade->mouse_filter = eng::MouseFilter::Ignore;
  harness.click({50, 50});
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRoutingTest, ToggleFlipsOnEachClick) {
  auto* toggle = harness.tree().root().add<eng::ToggleButton>();
  toggle->size = {100, 40};
  std::vector<bool> seen;
  toggle->toggled.connect(&harness.tree().root(), [&](bool on) { seen.push_back(on); });
  harness.click({10, 10});
  harness.click({10, 10});
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  toggle->set_checked(true);
  // Setting the state from code does not emit the signal, so the list keeps the two entries from
  // the clicks.
  EXPECT_EQ(seen.size(), 2u);
  // The pointer still rests at (10, 10) from the last click, so the checked button shows the
  // hovered form of pressed.
  EXPECT_EQ(toggle->state(), eng::ButtonState::HoverPressed);
}

TEST_F(PointerRoutingTest, HandlerFreeingElementsMidDispatchIsSafe) {
  eng::Node& root = harness.tree().root();
  auto* back = root.add<eng::Button>();
  back->size = {100, 100};
  auto* front = root.add<eng::Button>();
  front->size = {100, 100};
  front->mouse_filter = eng::MouseFilter::Pass;
  // The front button's press removes the one behind before it is told.
  front->button_down.connect(&root, [&] { back->visible = false; });
  int back_downs = 0;
  back->button_down.connect(&root, [&] { ++back_downs; });
  // Pass on the front button would let the press go on to the one behind. The handler hides that
  // one in between, so it must be looked at again when its turn comes, not only when the targets
  // are gathered.
  harness.press({10, 10});
  harness.release({10, 10});
  EXPECT_EQ(back_downs, 0);

  auto* gone = root.add<eng::Button>();
  gone->size = {100, 100};
  gone->position = {300, 300};
  // The button leaves the tree from within its own signal, while its release is still being
  // handled.
  gone->pressed.connect(&root, [&] { root.remove_child(gone); });
  harness.move({310, 310});
  harness.click({310, 310});
  // The pointer was over the button when it went. Moving and clicking in the same place makes the
  // router deal with a hovered and pressed element that is no longer there; no value is compared,
  // the calls only have to get through.
  harness.move({320, 320});
  harness.click({320, 320});
  harness.step();
}

}  // namespace
