#include "game/screens/ending_slide/EndingSlideScreen.hpp"

#include "engine/core/InputEvent.hpp"
#include "engine/core/PartBinding.hpp"
#include "engine/platform/System.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/common/CommonUtils.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/common/widgets/steam_button/SteamButtonObject.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"
#include "game/global/sound/SoundSingleton.hpp"

namespace game {

StoryModeController::Endings EndingSlideScreen::ending = StoryModeController::Endings::COLLAPSE;

EndingSlideScreen::Page EndingSlideScreen::page_of(StoryModeController::Endings which) {
  switch (which) {
    case StoryModeController::Endings::ORDER:
      return {"screens/ending_slide/img_ending_order.png", "str_ending_order_title", "str_ending_order",
              "screens/baby_match/letter/img_red_logo.png"};
    case StoryModeController::Endings::GOVERNMENT:
      return {"screens/ending_slide/img_ending_government.png", "str_ending_government_title",
              "str_ending_government", "screens/baby_match/letter/img_blue_logo.png"};
    case StoryModeController::Endings::COLLAPSE:
      return {"screens/ending_slide/img_ending_collapse.png", "str_ending_collapse_title", "str_ending_collapse",
              ""};
  }
  return page_of(StoryModeController::Endings::COLLAPSE);
}

EndingSlideScreen::EndingSlideScreen() : eng::Node(KIND) { eng::Layout::build_into(*this, LAYOUT); }

void EndingSlideScreen::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;

  // Keyed labels translate themselves again whenever the language changes.
  const Page page = page_of(ending);
  if (_picture) _picture->set_texture(page.picture);
  if (_title_label) _title_label->text_key = page.title;
  if (_text_label) _text_label->text_key = page.text;
  if (_seal) {
    _seal->visible = page.seal[0] != '\0';
    if (_seal->visible) _seal->set_texture(page.seal);
  }
  if (_back_button) _back_button->pressed.connect(this, &EndingSlideScreen::_on_back_pressed);
  // The hurrying day track has no place on the last page: the quiet menu tune comes in under it
  // and carries on into the menu.
  if (auto* sound = SoundSingleton::instance()) sound->play_menu_music();
  _offer_feedback();
}

void EndingSlideScreen::_on_back_pressed() {
  if (_leaving) return;
  auto* transitions = ScreenTransitionSingleton::instance();
  // A press the transition service would drop leaves Back to be pressed again.
  if (!transitions || !transitions->can_change_scene_fade_out_fade_in()) return;
  _leaving = true;
  transitions->change_scene_fade_out_fade_in(ScreenTransitionSingleton::MENU_SCREEN);
}

void EndingSlideScreen::_offer_feedback() {
  if (ConfigStorage::is_feedback_request_shown() || !CommonUtils::has_feedback_form()) return;
  if (eng::System::has_feature("web")) {
    _feedback_waits_for_press = true;
    return;
  }
  CommonUtils::open_feedback_form();
}

void EndingSlideScreen::input(const eng::InputEvent& event) {
  if (!_feedback_waits_for_press || event.type != eng::InputEvent::Type::PointerPress) return;
  _feedback_waits_for_press = false;
  CommonUtils::open_feedback_form();
}

}  // namespace game
