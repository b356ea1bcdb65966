/*
 * Shows one couple's card and slides it on and off the screen. ready looks up the portraits, trait
 * panels and hint once; render hands them a new couple, skipping any that were not found.
 * animate_in and animate_out are coroutines that end with their tween, so a caller can wait for
 * the card to arrive or be gone.
 */
#include "game/screens/baby_match/parent/ParentObject.hpp"

#include "engine/core/Tween.hpp"
#include "engine/ui/Layout.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "game/screens/baby_match/human_info_ui/HumanInfoUiObject.hpp"
#include "game/screens/baby_match/parent/parent_hint/ParentHintUiObject.hpp"
#include "game/screens/baby_match/parent/portrait_object/ParentPortraitObject.hpp"

namespace game {

ParentObject::ParentObject() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void ParentObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!eng::Layout::factory().is_whole(*this, KIND)) return;
  _mother_portrait = find<ParentPortraitObject>(MOTHER_PORTRAIT);
  _father_portrait = find<ParentPortraitObject>(FATHER_PORTRAIT);
  _mother_info = find<HumanInfoUiObject>(MOTHER_INFO);
  _father_info = find<HumanInfoUiObject>(FATHER_INFO);
  _hint = find<ParentHintUiObject>(HINT);
}

void ParentObject::render(const std::shared_ptr<HumanData>& mother, const std::shared_ptr<HumanData>& father,
                          const std::shared_ptr<ParentHints>& hints, const std::vector<MatchParams>& match_params,
                          const CoupleLookData* looks) {
  // Without looks each portrait gets a null pointer in place of its half of the couple's looks.
  if (_mother_portrait) _mother_portrait->render(mother, looks ? &looks->mother : nullptr);
  if (_father_portrait) _father_portrait->render(father, looks ? &looks->father : nullptr);
  if (_mother_info) _mother_info->set_data(mother, match_params);
  if (_father_info) _father_info->set_data(father, match_params);
  if (_hint) _hint->render(hints);
}

eng::Task ParentObject::animate_in(eng::Vec2 target) {
  // Place and transparency are set before the card is made visible, so it does not flash up at its
  // old place. A target of {300, 200} starts it at {300, -550}.
  position = off_screen_place(target);
  modulate.a = 0.0f;
  visible = true;
  _play_slide_sound();
  eng::Tween* slide = create_tween();
  slide->to(this, eng::Prop::Position, target, SLIDE_TIME, eng::Trans::Sine, eng::Ease::Out);
  slide->to(this, eng::Prop::ModulateAlpha, 1.0, SLIDE_TIME, eng::Trans::Linear);
  co_await *slide;
}

eng::Task ParentObject::animate_out(eng::Vec2 target) {
  _play_slide_sound();
  eng::Tween* slide = create_tween();
  slide->to(this, eng::Prop::Position, off_screen_place(target), SLIDE_TIME, eng::Trans::Sine, eng::Ease::In);
  slide->to(this, eng::Prop::ModulateAlpha, 0.0, SLIDE_TIME, eng::Trans::Linear);
  co_await *slide;
  // Hidden only once the slide is over, or the way out would not be seen.
  visible = false;
}

void ParentObject::_play_slide_sound() {
  // Without a sound singleton the slide is silent but otherwise the same.
  if (auto* sound = SoundSingleton::instance()) sound->play(this, global_position(), SND_NEXT_MATCH);
}

}  // namespace game
