#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Part.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Task.hpp"

namespace eng {
class Control;
class TextureRect;
class Tween;
}  // namespace eng

namespace game {

class TagDropTarget;

// The name tag of one match: it flies onto the table locked, and once the screen unlocks it the
// player drags it by its collision area onto a baby figure. A release over a figure's drop area
// raises `dropped` once and the tag ignores the pointer from then on; a release anywhere else
// leaves it lying there to be picked up again. The picture carries every tilt and scale; the
// collision area neither turns nor grows with it.
class BabyTagObject : public eng::Node {
 public:
  static constexpr const char* KIND = "BabyTagObject";
  static constexpr const char* LAYOUT = "screens/baby_match/baby_tag/BabyTagObject.json";
  static constexpr const char* TAG_PICTURE = "TagPicture";
  static constexpr const char* TAG_TEXTURE = "TagTexture";
  static constexpr const char* COLLISION_AREA = "CollisionArea";

  static constexpr double TAG_ROTATION_DEG = -20.0;
  static constexpr double TAG_SCALE = 0.7;
  static constexpr double TAG_SCALE_DRAGGING = 0.75;
  static constexpr const char* SND_CLICK = "common/assets/sounds/snd_click.mp3";
  static constexpr const char* SND_TAG_WEARING = "screens/baby_match/baby_tag/snd_tag_wearing.mp3";
  static constexpr const char* SOUND_ID = "baby_tag_drag";

  // While set the tag ignores the pointer; only the screen clears it, once the babies are in.
  bool is_locked = true;

  // The tag landed on `baby`; raised once, before the wearing sound.
  eng::Signal<TagDropTarget*, BabyTagObject*> dropped;

  BabyTagObject();

  // Flies in from above the table's left edge to the screen point `target`, settling at its
  // resting tilt and size.
  eng::Task animate_appear(eng::Vec2 target);
  // Pins the picture onto the screen point `target` with a small wobble; the tag itself stays
  // where it was dropped.
  eng::Task animate_remove(eng::Vec2 target);

  bool is_dragging() const { return _dragging; }
  bool is_dropped() const { return _dropped; }
  // The collision area on screen.
  eng::Rect collision_rect() const;
  eng::Node* picture() const;

  void ready() override;
  void input(const eng::InputEvent& event) override;

 private:
  void _press(const eng::InputEvent& event);
  void _release();
  void _let_go();
  // Every assignment starts the scale change, also one that keeps the value.
  void _set_dragging(bool dragging);
  // The leftmost target whose drop area overlaps the collision area, if any.
  TagDropTarget* _find_target() const;
  void _play(const char* sound, const char* id);
  // A screen point as the tag's parent places its children.
  eng::Vec2 _in_parent(eng::Vec2 screen_point) const;

  eng::Part<eng::Control> _picture{this, TAG_PICTURE};
  eng::Part<eng::TextureRect> _texture{this, TAG_TEXTURE};
  eng::Part<eng::Control> _collision_area{this, COLLISION_AREA};
  eng::Tween* _scale_tween = nullptr;
  bool _dropped = false;
  bool _dragging = false;
  eng::Vec2 _grab_offset;
  eng::Rect _visible_area;
};

}  // namespace game
