#include "game/screens/baby_match/results/ResultsUiObject.hpp"

#include <utility>

#include "engine/core/PartBinding.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/KeyFocus.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Marker.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/common/data/models/DayResultsData.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/screens/baby_match/results/review/MatchReviewUiObject.hpp"
#include "game/global/TranslationSingleton.hpp"

namespace game {

ResultsUiObject::ResultsUiObject() : eng::Control() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void ResultsUiObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  if (_continue_button) {
    _continue_home = _continue_button->position;
    _continue_size = _continue_button->size;
  }
  _continue_beside_review = _continue_beside_review_spot->position;
  _continue_beside_review_size = _continue_beside_review_spot->size;
  if (_review_button) _review_button->pressed.connect(this, &ResultsUiObject::_on_review_click);
  // Enter presses what the focus is on, Continue unless moved to the review.
  _focus = add<eng::KeyFocus>();
  _focus->set_buttons({_review_button, _continue_button}, 1);
  _focus->active = [this] { return visible && _in_place && !_continued && !(_review && _review->visible); };
  // Ahead of the review in the tree, so the Enter that closes the review is not also a press here.
  if (_review) move_child(_focus, 0);
  // The title follows the language as every keyed label does; the counted lines are written anew.
  if (_title) _title->text_key = "str_ui_result_title";
  if (auto* translation = TranslationSingleton::instance()) {
    translation->on_language_changed.connect(this, [this](const std::string&) { _fill_counts(); });
  }
  if (_continue_button) _continue_button->pressed.connect(this, &ResultsUiObject::_on_continue_click);
  if (_panel) _panel_home = _panel->position;
  visible = false;
}

eng::Task ResultsUiObject::render(std::shared_ptr<DayResultsData> data) {
  _data = std::move(data);
  _in_place = false;
  _continued = false;
  if (_focus && _continue_button) _focus->focus(_continue_button);
  if (!_data || !_panel || !_blackout) co_return;
  if (_continue_button) _continue_button->mouse_filter = eng::MouseFilter::Stop;
  _fill_counts();
  const bool reviewable = !_data->review.empty();
  if (_review_button) _review_button->visible = reviewable;
  if (_continue_button && _review_button) {
    _continue_button->position = reviewable ? _continue_beside_review : _continue_home;
    _continue_button->size = reviewable ? _continue_beside_review_size : _continue_size;
  }
  _blackout->self_modulate.a = 0.0f;
  _panel->position = _panel_home;
  if (_drop_marker) _panel->set_global_position({_panel->global_position().x, _drop_marker->global_position().y});
  visible = true;
  eng::Tween* entrance = create_tween();
  entrance->to(_blackout, eng::Prop::SelfModulateAlpha, 1.0, ANIM_DURATION, eng::Trans::Cubic, eng::Ease::In)
      .to(_panel, eng::Prop::Position, _panel_home, ANIM_DURATION, eng::Trans::Back, eng::Ease::In);
  co_await *entrance;
  _in_place = true;
}

void ResultsUiObject::_fill_counts() {
  if (!_data) return;
  // Inside a change of language the lookup already answers in the new one.
  if (_day) _day->text = TranslationSingleton::tr_count("str_ui_result_day", _data->day);
  if (_correct) _correct->text = TranslationSingleton::tr_count("str_ui_result_correct", _data->correct_matches);
  if (_wrong) _wrong->text = TranslationSingleton::tr_count("str_ui_result_wrong", _data->false_matches);
  if (_left) _left->text = TranslationSingleton::tr_count("str_ui_result_timeout", _data->left_matches);
}

void ResultsUiObject::_on_continue_click() {
  if (_continued || !_data) return;
  _continued = true;
  // The button springs back after its press; the day is over all the same.
  _continue_button->mouse_filter = eng::MouseFilter::Ignore;
  if (_data->on_continue_callback) _data->on_continue_callback();
}

void ResultsUiObject::_on_review_click() {
  if (_continued || !_data || !_review) return;
  _review->open(_data->review);
}

bool ResultsUiObject::_is_confirm_key(int key) { return key == eng::InputEvent::KEY_SPACE; }

void ResultsUiObject::input(const eng::InputEvent& event) {
  // Only once the panel has come in: the key that played the day's last moments must not skip
  // results the player has not yet seen.
  if (event.type != eng::InputEvent::Type::Key || !event.pressed || !_is_confirm_key(event.key)) return;
  if (!visible || !_in_place || _continued || !_continue_button || _continue_button->disabled) return;
  // The review on top takes the keys.
  if (_review && _review->visible) return;
  _continue_button->pressed.emit();
}

}  // namespace game
