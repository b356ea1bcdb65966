/*
 * Fades a feedback popup in and out, with _state deciding which calls and presses count.
 * appear_animated takes it from HIDDEN through APPEARING to SHOWN; both buttons end in _hide,
 * which takes it through HIDING back to HIDDEN. The Feedback button opens the form first, the
 * close button plays its squash first.
 */
#include "game/common/widgets/feedback_request/FeedbackRequestObject.hpp"

#include "engine/core/PartBinding.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/common/CommonUtils.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/common/widgets/button/PressFeedback.hpp"
#include "game/global/sound/SoundSingleton.hpp"

namespace game {

FeedbackRequestObject::FeedbackRequestObject() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
  visible = false;
}

void FeedbackRequestObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  if (_feedback_button) _feedback_button->pressed.connect(this, &FeedbackRequestObject::_open_feedback);
  if (_close_button) _close_button->pressed.connect(this, &FeedbackRequestObject::_on_close_pressed);
}

eng::Task FeedbackRequestObject::appear_animated() {
  if (_state != State::HIDDEN || !CommonUtils::has_feedback_form()) co_return;
  _state = State::APPEARING;
  modulate.a = 0.0f;
  visible = true;
  _appearing = create_tween();
  _appearing->to(this, eng::Prop::ModulateAlpha, 1.0, ANIM_DURATION, eng::Trans::Cubic, eng::Ease::In);
  co_await *_appearing;
  // A press during the fade in may have moved the state on to HIDING; setting SHOWN regardless
  // would let further presses through while the popup fades out.
  if (_state == State::APPEARING) _state = State::SHOWN;
}

void FeedbackRequestObject::_open_feedback() {
  if (_state != State::SHOWN && _state != State::APPEARING) return;
  CommonUtils::open_feedback_form();
  start(_hide());
}

void FeedbackRequestObject::_on_close_pressed() {
  // The disabled check alone is not enough: the close button is enabled again about 0.25 s into
  // the 1 s fade out, and the state check refuses presses after that.
  if (_close_button->disabled || (_state != State::SHOWN && _state != State::APPEARING)) return;
  start(_press_close());
}

eng::Task FeedbackRequestObject::_press_close() {
  PressFeedback how;
  co_await how.run(
      *this, *_close_button,
      [this] {
        if (auto* sound = SoundSingleton::instance()) sound->play(_close_button, _close_button->global_position(), CLICK_SOUND);
      },
      [this] { start(_hide()); });
}

eng::Task FeedbackRequestObject::_hide() {
  // Both buttons can lead here: if Feedback is pressed during the close button's 0.15 s squash,
  // the fade is already running when the squash ends, and the second call stops here.
  if (_state == State::HIDING || _state == State::HIDDEN) co_return;
  if (_appearing && _appearing->is_running()) _appearing->kill();
  _state = State::HIDING;
  eng::Tween* fade = create_tween();
  fade->to(this, eng::Prop::ModulateAlpha, 0.0, ANIM_DURATION, eng::Trans::Cubic, eng::Ease::In);
  co_await *fade;
  visible = false;
  _state = State::HIDDEN;
}

}  // namespace game
