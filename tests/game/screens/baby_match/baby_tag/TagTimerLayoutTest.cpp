/*
 * Checks the tag's and the timer's layouts in two stages: first each layout folder against a list
 * of part names and types, then a constructed timer whose overlay and sound settings are read
 * back. The folder checks do not stop the test, so a mismatch in one still lets the rest run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/SoundPlayer.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/LayoutCheck.hpp"
#include "engine/ui/Polygon.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/GameElements.hpp"
#include "game/screens/baby_match/baby_tag/BabyTagObject.hpp"
#include "game/screens/baby_match/day_timer/DayTimerObject.hpp"
#include "support/TestAssets.hpp"

namespace {

using eng::LayoutCheck;
using game::BabyTagObject;
using game::DayTimeObject;

// Every part the tag and the timer look up by name is in their layouts, of the kind they expect,
// and the overlay starts with the seven points the hand moves.
TEST(TagTimerLayouts, HoldEveryPartTheCodeAsksFor) {
  // Assets and registered kinds are shared setup, so both come before the first layout is checked
  // or object built.
  test_support::use_test_assets();
  game::GameElements::register_kinds(eng::Layout::factory());
  const std::string tag = "BabyTagObject.json";
  const std::string timer = "DayTimerObject.json";
  // Comparing with an empty list, rather than testing a flag, makes a failure print the entries
  // returned.
  EXPECT_EQ(LayoutCheck::check_folder(
                "screens/baby_match/baby_tag",
                {LayoutCheck::expect<eng::Control>(tag, BabyTagObject::TAG_PICTURE, "Control"),
                 LayoutCheck::expect<eng::TextureRect>(tag, BabyTagObject::TAG_TEXTURE, "TextureRect"),
                 LayoutCheck::expect<eng::Control>(tag, BabyTagObject::COLLISION_AREA, "Control")}),
            std::vector<std::string>{});
  EXPECT_EQ(LayoutCheck::check_folder("screens/baby_match/day_timer",
                                      {LayoutCheck::expect<eng::Polygon>(timer, DayTimeObject::OVERLAY, "Polygon"),
                                       LayoutCheck::expect<eng::SoundPlayer>(timer, DayTimeObject::TICK_TOCK,
                                                                             "SoundPlayer")}),
            std::vector<std::string>{});
  DayTimeObject made;
  const auto* overlay = made.find<eng::Polygon>(DayTimeObject::OVERLAY);
  // Fatal, because the next line dereferences the pointer; a missing overlay ends the test here
  // instead of crashing it.
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->points.size(), 7u);
  const auto* tick = made.find<eng::SoundPlayer>(DayTimeObject::TICK_TOCK);
  ASSERT_NE(tick, nullptr);
  // These values are set apart from the part's name and type, so the folder check's expectations
  // above do not mention them.
  EXPECT_TRUE(tick->loop);
  EXPECT_TRUE(tick->pause_with_game);
  EXPECT_EQ(tick->bus, "sound");
}

}  // namespace
