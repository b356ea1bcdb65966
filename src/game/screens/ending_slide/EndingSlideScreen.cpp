#include "game/screens/ending_slide/EndingSlideScreen.hpp"

#include "engine/ui/Control.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"

namespace game {

StoryModeController::Endings EndingSlideScreen::ending = StoryModeController::Endings::COLLAPSE;

EndingSlideScreen::Page EndingSlideScreen::page_of(StoryModeController::Endings which) {
  switch (which) {
    case StoryModeController::Endings::ORDER:
      return {"screens/ending_slide/img_ending_order.png", "str_ending_order_title", "str_ending_order"};
    case StoryModeController::Endings::GOVERNMENT:
      return {"screens/ending_slide/img_ending_government.png", "str_ending_government_title",
              "str_ending_government"};
    case StoryModeController::Endings::COLLAPSE:
      return {"screens/ending_slide/img_ending_collapse.png", "str_ending_collapse_title", "str_ending_collapse"};
  }
  return page_of(StoryModeController::Endings::COLLAPSE);
}

EndingSlideScreen::EndingSlideScreen() : eng::Node(KIND) { eng::Layout::build_into(*this, LAYOUT); }

void EndingSlideScreen::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!eng::Layout::factory().is_whole(*this, KIND)) return;
  _picture = find<eng::TextureRect>(PICTURE);
  _title_label = find<eng::Label>(TITLE_LABEL);
  _text_label = find<eng::Label>(TEXT_LABEL);
  _back_button = find<GameButton>(BACK_BUTTON);
  _feedback_request_slot = find<eng::Control>(FEEDBACK_REQUEST_SLOT);

  // Keyed labels translate themselves again whenever the language changes.
  const Page page = page_of(ending);
  if (_picture) _picture->set_texture(page.picture);
  if (_title_label) _title_label->text_key = page.title;
  if (_text_label) _text_label->text_key = page.text;
  if (_back_button) _back_button->pressed.connect(this, &EndingSlideScreen::_on_back_pressed);
  _offer_feedback();
}

void EndingSlideScreen::_on_back_pressed() {
  if (_leaving) return;
  auto* transitions = ScreenTransitionSingleton::instance();
  // A press the transition service would drop leaves Back to be pressed again.
  if (!transitions || !transitions->can_change_scene_fade_out_fade_in()) return;
  _leaving = true;
  if (_back_button) _back_button->disabled = true;
  transitions->change_scene_fade_out_fade_in(ScreenTransitionSingleton::MENU_SCREEN);
}

void EndingSlideScreen::_offer_feedback() {
  if (ConfigStorage::is_feedback_request_shown() || !_feedback_request_slot) return;
  // The feedback form comes with the outbound links; the slot stays empty until then.
}

}  // namespace game
