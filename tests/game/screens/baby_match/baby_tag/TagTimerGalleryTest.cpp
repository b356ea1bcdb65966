// The tag and the timer as the player sees them, saved as PNGs to judge by eye: the tag at rest and
// held mid-drag, and the timer at 0, 50, 80 and 100 % of its day.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/ColorRect.hpp"
#include "engine/ui/HBox.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Marker.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/baby_tag/BabyTagObject.hpp"
#include "game/screens/baby_match/day_timer/DayTimerObject.hpp"
#include "support/TagTimerWorld.hpp"

namespace tagtimer_test {
namespace {

using game::BabyTagObject;
using game::DayTimeObject;

class TagTimerGallery : public ::testing::Test, public TagTimerWorld {
 protected:
  void SetUp() override {
    auto* wall = put(std::make_unique<eng::ColorRect>());
    wall->size = {1280, 720};
    wall->color = eng::Color::rgb(0xE8D1AC);
  }
  void caption(const std::string& text, eng::Vec2 at) {
    auto* label = put(std::make_unique<eng::Label>());
    label->text = text;
    label->position = at;
    label->size = {240, 30};
    label->font_size = 20;
    label->color = eng::Color::rgb(0x3B2F2F);
    label->align = eng::TextImage::Align::Center;
  }
};

TEST_F(TagTimerGallery, TagRestingAndMidDragTimerThroughItsDay) {
  caption("resting", {80, 60});
  caption("mid-drag", {400, 60});
  BabyTagObject* resting = put(std::make_unique<BabyTagObject>());
  BabyTagObject* held = put(std::make_unique<BabyTagObject>());
  resting->start(resting->animate_appear({200, 200}));
  held->start(held->animate_appear({520, 200}));
  step(12, 0.05);
  resting->is_locked = false;
  held->is_locked = false;

  const double percents[] = {0, 50, 80, 100};
  for (int i = 0; i < 4; ++i) {
    const eng::Vec2 at{80.0 + 300.0 * i, 380};
    caption(std::to_string(static_cast<int>(percents[i])) + " %", at + eng::Vec2{0, -40});
    DayTimeObject* timer = put(std::make_unique<DayTimeObject>());
    timer->position = at + eng::Vec2{14, 0};
    timer->scale = {2, 2};
    timer->set_max_time(10.0);
    if (percents[i] > 0) {
      timer->switch_state(true);
      while (timer->is_counting() && timer->sec_passed() < percents[i] / 10.0 - 1e-9) step(1, 0.0625);
      timer->switch_state(false);
    }
  }
  // Held by the string end of the card and carried a little up and right.
  harness.press({500, 190});
  harness.move({560, 160});
  step(4, 0.05);
  ASSERT_TRUE(held->is_dragging());
  EXPECT_NEAR(held->picture()->scale.x, BabyTagObject::TAG_SCALE_DRAGGING, 1e-9);
  shot("tag_and_timer.png");
}

// The tag among the figures it is dropped on: held over the second baby, and pinned onto the third
// next to that figure's own worn tag, so the sizes can be compared.
TEST_F(TagTimerGallery, TagOverTheBabiesRow) {
  auto* row = put(std::make_unique<eng::HBox>());
  row->position = {160, 420};
  row->size = {960, 240};
  std::vector<game::BabyObject*> figures;
  for (int i = 0; i < 4; ++i) {
    auto figure = std::make_unique<game::BabyObject>();
    figure->baby_data = std::make_shared<game::BabyData>();
    figure->baby_data->data->hair_color = static_cast<game::HumanParams::HairColor>(i);
    figures.push_back(row->add_child(std::move(figure)));
  }
  step(2, 0.0);
  BabyTagObject* held = put(std::make_unique<BabyTagObject>());
  held->is_locked = false;
  held->set_global_position(figures[1]->get_tag_drop_rect().center() + eng::Vec2{0, -40});
  BabyTagObject* pinned = put(std::make_unique<BabyTagObject>());
  pinned->set_global_position({880, 300});
  step(1, 0.0);
  harness.press(held->global_position());
  harness.move(held->global_position() + eng::Vec2{10, 10});
  pinned->start(pinned->animate_remove(figures[2]->tag_marker()->global_position()));
  figures[3]->texture_rect_tag()->visible = true;
  step(16, 0.05);
  shot("tag_over_babies.png");
}

}  // namespace
}  // namespace tagtimer_test
