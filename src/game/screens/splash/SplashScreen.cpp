/*
 * Builds the splash from its layout and gives it two ways on, the timer running out or a press on
 * the picture, both ending in the same step that asks the transition service for the menu.
 */
#include "game/screens/splash/SplashScreen.hpp"

#include "engine/core/PartBinding.hpp"
#include "engine/core/Timer.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/common/CommonUtils.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"

namespace game {

SplashScreen::SplashScreen() : eng::Node(KIND) {
  eng::Layout::build_into(*this, LAYOUT);
  _skip_timer = add<eng::Timer>(SKIP_TIMER);
}

void SplashScreen::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  _skip_timer->timeout.connect(this, &SplashScreen::_forward);
  _skip_timer->start(DURATION);
  if (_picture_button) _picture_button->pressed.connect(this, &SplashScreen::_forward);
  if (_title_label) _title_label->text = CommonUtils::is_on_native_mobile() ? TITLE_NATIVE_MOBILE : TITLE;
}

void SplashScreen::_forward() {
  // A press can come while the timer still runs; stopping it keeps the timeout from asking for the
  // menu a second time.
  if (!_skip_timer->is_stopped()) _skip_timer->stop();
  if (auto* transitions = ScreenTransitionSingleton::instance()) {
    transitions->change_scene_fade_out_fade_in(ScreenTransitionSingleton::MENU_SCREEN);
  }
}

}  // namespace game
