#include <gtest/gtest.h>

#include <string>

#include "engine/core/Weak.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TextureRect.hpp"
#include "support/EndingWorld.hpp"
#include "game/common/widgets/button/GameButton.hpp"

namespace ending_test {
namespace {

TEST(EndingSlideScreen, ShowsTheEndingTheStoryLeftInItsSlot) {
  struct Case {
    Endings ending;
    const char* text;
    // The winner's seal on the page; neither won the collapse.
    bool sealed;
  };
  for (const Case& c : {Case{Endings::ORDER, "str_ending_order", true},
                        Case{Endings::GOVERNMENT, "str_ending_government", true},
                        Case{Endings::COLLAPSE, "str_ending_collapse", false}}) {
    SCOPED_TRACE(c.text);
    EndingWorld w;
    EndingSlideScreen* screen = w.show(c.ending);
    ASSERT_NE(screen, nullptr);
    const auto* text = screen->find<eng::Label>(EndingSlideScreen::TEXT_LABEL);
    EXPECT_EQ(text->shown_text(), game::TranslationSingleton::tr(c.text));
    EXPECT_NE(text->shown_text(), c.text);
    EXPECT_EQ(screen->find<eng::TextureRect>(EndingSlideScreen::PICTURE)->texture().path(),
              EndingSlideScreen::page_of(c.ending).picture);
    const auto* seal = screen->find<eng::TextureRect>(EndingSlideScreen::SEAL_TEXTURE);
    EXPECT_EQ(seal->visible, c.sealed);
    if (c.sealed) {
      EXPECT_EQ(seal->texture().path(), EndingSlideScreen::page_of(c.ending).seal);
    }
    EXPECT_EQ(w.sound->music_track(), game::SoundSingleton::MUSIC_MENU_MAIN);
  }
}

TEST(EndingSlideScreen, TheSlotHoldsTheCollapseUntilWritten) {
  EXPECT_EQ(EndingSlideScreen::ending, Endings::COLLAPSE);
}

TEST(EndingSlideScreen, ItsTextFollowsTheLanguage) {
  EndingWorld w("en");
  EndingSlideScreen* screen = w.show(Endings::GOVERNMENT);
  const auto* text = screen->find<eng::Label>(EndingSlideScreen::TEXT_LABEL);
  const std::string english = text->shown_text();
  w.language->set_locale("ru");
  w.run_until(w.now() + 0.1);
  EXPECT_NE(text->shown_text(), english);
  EXPECT_EQ(text->shown_text(), game::TranslationSingleton::tr("str_ending_government"));
}

// Back answers once: presses that reach it again, while it springs back or once it has sprung
// back (it is pressable again then), start no second fade and set the menu up only once.
TEST(EndingSlideScreen, BackFadesToTheMenuOnce) {
  EndingWorld w;
  EndingSlideScreen* screen = w.show(Endings::ORDER);
  auto* back = screen->find<game::GameButton>(EndingSlideScreen::BACK_BUTTON);
  ASSERT_NE(back, nullptr);
  const eng::Vec2 at = EndingWorld::centre(*back);
  w.harness.click(at);
  EXPECT_TRUE(screen->is_leaving());
  EXPECT_TRUE(w.transitions->is_transition_running());
  // Frame by frame while the page is still up: the pointer presses again, and whatever the button
  // lets through reaches the page again.
  const eng::Weak<eng::Node> page(screen);
  while (page && w.now() < 4 * Transitions::FADE_DURATION) {
    w.harness.click(at);
    if (!page) break;
    back->pressed.emit();
    w.run_until(w.now() + shell_test::DT);
  }
  EXPECT_FALSE(page);
  w.run_until(w.now() + 4 * Transitions::FADE_DURATION);
  ASSERT_EQ(w.setups.size(), 1u);
  EXPECT_EQ(w.setups[0].kind, Transitions::MENU_SCREEN);
  EXPECT_EQ(w.finished.size(), 1u);
  EXPECT_EQ(w.transitions->current_screen_kind(), Transitions::MENU_SCREEN);
}

// A press that the transition service would drop (another transition under way) is not taken:
// Back still leads to the menu afterwards.
TEST(EndingSlideScreen, BackPressedDuringAnotherTransitionStaysAvailable) {
  EndingWorld w;
  EndingSlideScreen* screen = w.show(Endings::COLLAPSE);
  auto* back = screen->find<game::GameButton>(EndingSlideScreen::BACK_BUTTON);
  w.transitions->change_scene_fade_out_fade_in(EndingSlideScreen::KIND);
  back->pressed.emit();
  EXPECT_FALSE(screen->is_leaving());
  w.run_until(w.now() + 3 * Transitions::FADE_DURATION);
  w.setups.clear();
  auto* again = dynamic_cast<EndingSlideScreen*>(w.tree().current_screen());
  ASSERT_NE(again, nullptr);
  again->find<game::GameButton>(EndingSlideScreen::BACK_BUTTON)->pressed.emit();
  w.run_until(w.now() + 3 * Transitions::FADE_DURATION);
  ASSERT_EQ(w.setups.size(), 1u);
  EXPECT_EQ(w.setups[0].kind, Transitions::MENU_SCREEN);
}

}  // namespace
}  // namespace ending_test
