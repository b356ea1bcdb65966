#include "game/screens/baby_match/baby_tag/BabyTagObject.hpp"

#include <algorithm>

#include "engine/core/PartBinding.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/core/Tween.hpp"
#include "engine/render/Letterbox.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "game/screens/baby_match/baby_tag/TagDropTarget.hpp"

namespace game {

namespace {

// How far above its resting point the tag starts its flight.
constexpr double APPEAR_RISE = 300.0;
constexpr double APPEAR_TIME = 0.5;
constexpr double GROW_TIME = 0.1;
constexpr double REMOVED_SCALE = 0.5;

}  // namespace

BabyTagObject::BabyTagObject() : eng::Node(KIND) { eng::Layout::build_into(*this, LAYOUT); }

eng::Node* BabyTagObject::picture() const { return _picture; }

void BabyTagObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  if (_picture) {
    _picture->rotation = TAG_ROTATION_DEG;
    _picture->scale = {TAG_SCALE, TAG_SCALE};
  }
  // Taken once: the design space keeps its size whatever the window does.
  _visible_area = eng::Letterbox::visible_rect();
}

eng::Rect BabyTagObject::collision_rect() const {
  return _collision_area ? _collision_area->global_rect() : eng::Rect{global_position(), {}};
}

eng::Vec2 BabyTagObject::_in_parent(eng::Vec2 screen_point) const {
  return parent() ? parent()->to_local(screen_point) : screen_point;
}

eng::Task BabyTagObject::animate_appear(eng::Vec2 target) {
  const double width = _texture ? _texture->size.x : 0.0;
  set_global_position({width, target.y - APPEAR_RISE});
  _picture->scale = {1.0, 1.0};
  _picture->rotation = -4.0 * TAG_ROTATION_DEG;
  eng::Tween* flight = create_tween();
  flight->to(this, eng::Prop::Position, _in_parent(target), APPEAR_TIME, eng::Trans::Spring, eng::Ease::InOut);
  flight->to(_picture, eng::Prop::Scale, eng::Vec2{TAG_SCALE, TAG_SCALE}, APPEAR_TIME, eng::Trans::Back,
             eng::Ease::InOut);
  flight->to(_picture, eng::Prop::Rotation, TAG_ROTATION_DEG, APPEAR_TIME, eng::Trans::Linear);
  co_await *flight;
}

eng::Task BabyTagObject::animate_remove(eng::Vec2 target) {
  eng::Tween* pin = create_tween();
  pin->to(_picture, eng::Prop::Scale, eng::Vec2{REMOVED_SCALE, REMOVED_SCALE}, 0.3, eng::Trans::Bounce, eng::Ease::In);
  pin->to(_picture, eng::Prop::Position, to_local(target), 0.3, eng::Trans::Bounce, eng::Ease::In);
  // The tag swings on its string a little before it hangs straight.
  pin->then().to(_picture, eng::Prop::Rotation, TAG_ROTATION_DEG / -2.0, 0.2, eng::Trans::Back, eng::Ease::Out);
  pin->then().to(_picture, eng::Prop::Rotation, TAG_ROTATION_DEG / 4.0, 0.1, eng::Trans::Back, eng::Ease::Out);
  pin->then().to(_picture, eng::Prop::Rotation, 0.0, 0.05, eng::Trans::Back, eng::Ease::Out);
  co_await *pin;
}

void BabyTagObject::input(const eng::InputEvent& event) {
  using Type = eng::InputEvent::Type;
  if (is_locked || _dropped || !_picture) return;
  switch (event.type) {
    case Type::PointerPress:
      _press(event);
      break;
    case Type::PointerRelease:
      if (event.button == eng::InputEvent::BUTTON_LEFT && _dragging) _release();
      break;
    case Type::PointerCancel:
      if (_dragging) _let_go();
      break;
    case Type::PointerMotion:
      if (_dragging) {
        const eng::Vec2 wanted = event.position + _grab_offset;
        const eng::Vec2 lo = _visible_area.pos;
        const eng::Vec2 hi = _visible_area.end();
        set_global_position({std::clamp(wanted.x, lo.x, hi.x), std::clamp(wanted.y, lo.y, hi.y)});
      }
      break;
    default:
      break;
  }
}

void BabyTagObject::_press(const eng::InputEvent& event) {
  if (event.button != eng::InputEvent::BUTTON_LEFT || _dragging) return;
  // A press stopped by something drawn above the tag (an open letter, the pause overlay) is not
  // the player reaching for it; the tag's own area stops presses too, so babies beneath it stay
  // unclicked.
  if (event.handled && event.handled_by != _collision_area) return;
  if (!collision_rect().contains(event.position)) return;
  _play(SND_CLICK, SOUND_ID);
  _set_dragging(true);
  _grab_offset = global_position() - event.position;
}

void BabyTagObject::_release() {
  _set_dragging(false);
  TagDropTarget* target = _find_target();
  if (!target) {
    // Under the same id as the press, so a quick release while that click sounds stays silent.
    _play(SND_CLICK, SOUND_ID);
    return;
  }
  if (_scale_tween && _scale_tween->is_running()) _scale_tween->kill();
  _dropped = true;
  const eng::LifetimeWatch alive = lifetime().watch();
  dropped.emit(target, this);
  if (alive.alive()) _play(SND_TAG_WEARING, "");
}

void BabyTagObject::_let_go() {
  _set_dragging(false);
  _play(SND_CLICK, SOUND_ID);
}

void BabyTagObject::_set_dragging(bool dragging) {
  _dragging = dragging;
  const double target = dragging ? TAG_SCALE_DRAGGING : TAG_SCALE;
  if (_scale_tween && _scale_tween->is_running()) {
    // A change of mind before the last one has finished snaps to where it is heading now.
    _scale_tween->kill();
    _scale_tween = nullptr;
    _picture->scale = {target, target};
    return;
  }
  _scale_tween = create_tween();
  _scale_tween->to(_picture, eng::Prop::Scale, eng::Vec2{target, target}, GROW_TIME, eng::Trans::Bounce, eng::Ease::In);
}

TagDropTarget* BabyTagObject::_find_target() const {
  if (!tree()) return nullptr;
  const eng::Rect area = collision_rect();
  // Tree order: for a match's babies, their row from left to right.
  for (eng::Node* node : tree()->nodes_in_group(TagDropTarget::GROUP)) {
    if (node->is_queued_for_free()) continue;
    auto* target = dynamic_cast<TagDropTarget*>(node);
    if (target && target->get_tag_drop_rect().intersects(area)) return target;
  }
  return nullptr;
}

void BabyTagObject::_play(const char* sound, const char* id) {
  if (auto* service = SoundSingleton::instance()) service->play(this, global_position(), sound, id);
}

}  // namespace game
