#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ElementFactory.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Control.hpp"
#include "game/common/data/models/BabyData.hpp"
#include "game/common/data/models/BabyLookData.hpp"
#include "game/common/data/models/HumanParams.hpp"
#include "game/common/data/models/ParentHints.hpp"
#include "game/screens/baby_match/baby_tag/TagDropTarget.hpp"

namespace eng {
class Marker;
class Rng;
class TextureButton;
class TextureRect;
}  // namespace eng

namespace game {

// One baby in its cot: drawn from layered pictures chosen by its traits, blinking now and then,
// babbling when clicked, with the area the name tag is dropped on and the point where the worn
// tag sits. Its art keeps its size and stands at the bottom centre of whatever share of the
// babies' row it is given.
class BabyObject : public eng::Control, public TagDropTarget {
 public:
  static constexpr const char* KIND = "BabyObject";
  static constexpr const char* LAYOUT = "screens/baby_match/baby/BabyObject.json";
  // The name tag looks for its drop targets in this group, which the layout puts every figure in.
  static constexpr const char* TAG_DROP_GROUP = "baby_tag_drop";

  static constexpr const char* FIGURE = "Figure";
  static constexpr const char* BODY = "Body";
  static constexpr const char* FRECKLES = "Freckles";
  static constexpr const char* EYES = "Eyes";
  static constexpr const char* MOUTH = "Mouth";
  static constexpr const char* HAIR = "Hair";
  static constexpr const char* HAIRPIN = "Hairpin";
  static constexpr const char* CLOSED_EYES = "ClosedEyes";
  static constexpr const char* TEXTURE_RECT_TAG = "TextureRectTag";
  static constexpr const char* COT = "Cot";
  static constexpr const char* COT_SHADOW = "CotShadow";
  static constexpr const char* TEXTURE_BUTTON = "TextureButton";
  static constexpr const char* TAG_DROP_AREA = "TagDropArea";
  static constexpr const char* TAG_MARKER = "TagMarker";
  static constexpr const char* CORRECT_GLOW = "CorrectGlow";
  static constexpr const char* CORRECT_GHOST = "CorrectGhost";
  static constexpr eng::Part PARTS[] = {
      {FIGURE, "Control"},         {BODY, "TextureRect"},     {FRECKLES, "TextureRect"},
      {EYES, "TextureRect"},       {MOUTH, "TextureRect"},    {HAIR, "TextureRect"},
      {HAIRPIN, "TextureRect"},    {CLOSED_EYES, "TextureRect"}, {TEXTURE_RECT_TAG, "TextureRect"},
      {COT, "TextureRect"},        {COT_SHADOW, "TextureRect"}, {TEXTURE_BUTTON, "TextureButton"},
      {TAG_DROP_AREA, "Control"},  {TAG_MARKER, "Marker"},      {CORRECT_GLOW, "TextureRect"},
      {CORRECT_GHOST, "TextureRect"}};

  static constexpr const char* BABBLE_ID = "baby_babble_on_click";
  static constexpr double BLINK_DELAY_MIN = 2.0;
  static constexpr double BLINK_DELAY_MAX = 8.0;
  static constexpr double BLINK_TIME = 0.1;
  // One breath of the glow on the couple's own baby after a wrong choice.
  static constexpr double GLOW_BREATH = 0.9;

  // Every picture the figure of this baby may show, whatever its dice give: what it needs at hand
  // before it is put in its cot.
  static std::vector<std::string> possible_pictures(const BabyData& baby);

  // Every picture is spelled out whole, so the asset check finds each one.
  static constexpr std::array<const char*, 4> BABIES_MOUTHS{
      "screens/baby_match/baby/assets/baby_mouth/img_baby_mouth_1.png",
      "screens/baby_match/baby/assets/baby_mouth/img_baby_mouth_2.png",
      "screens/baby_match/baby/assets/baby_mouth/img_baby_mouth_3.png",
      "screens/baby_match/baby/assets/baby_mouth/img_baby_mouth_4.png"};
  static constexpr std::array<const char*, 4> BABIES_HAIR_BLACK{
      "screens/baby_match/baby/assets/baby_hair/img_baby_hair_black_1.png",
      "screens/baby_match/baby/assets/baby_hair/img_baby_hair_black_2.png",
      "screens/baby_match/baby/assets/baby_hair/img_baby_hair_black_3.png",
      "screens/baby_match/baby/assets/baby_hair/img_baby_hair_black_4.png"};
  static constexpr std::array<const char*, 4> BABIES_HAIR_BROWN{
      "screens/baby_match/baby/assets/baby_hair/img_baby_hair_brown_1.png",
      "screens/baby_match/baby/assets/baby_hair/img_baby_hair_brown_2.png",
      "screens/baby_match/baby/assets/baby_hair/img_baby_hair_brown_3.png",
      "screens/baby_match/baby/assets/baby_hair/img_baby_hair_brown_4.png"};
  static constexpr std::array<const char*, 4> BABIES_HAIR_BLONDE{
      "screens/baby_match/baby/assets/baby_hair/img_baby_hair_blonde_1.png",
      "screens/baby_match/baby/assets/baby_hair/img_baby_hair_blonde_2.png",
      "screens/baby_match/baby/assets/baby_hair/img_baby_hair_blonde_3.png",
      "screens/baby_match/baby/assets/baby_hair/img_baby_hair_blonde_4.png"};
  static constexpr std::array<const char*, 4> BABIES_HAIR_RED{
      "screens/baby_match/baby/assets/baby_hair/img_baby_hair_red_1.png",
      "screens/baby_match/baby/assets/baby_hair/img_baby_hair_red_2.png",
      "screens/baby_match/baby/assets/baby_hair/img_baby_hair_red_3.png",
      "screens/baby_match/baby/assets/baby_hair/img_baby_hair_red_4.png"};
  static constexpr std::array<const char*, 10> BABY_BABBLES{
      "screens/baby_match/baby/assets/sounds/snd_baby_babble_1.mp3",
      "screens/baby_match/baby/assets/sounds/snd_baby_babble_2.mp3",
      "screens/baby_match/baby/assets/sounds/snd_baby_babble_3.mp3",
      "screens/baby_match/baby/assets/sounds/snd_baby_babble_4.mp3",
      "screens/baby_match/baby/assets/sounds/snd_baby_babble_5.mp3",
      "screens/baby_match/baby/assets/sounds/snd_baby_babble_6.mp3",
      "screens/baby_match/baby/assets/sounds/snd_baby_babble_7.mp3",
      "screens/baby_match/baby/assets/sounds/snd_baby_babble_8.mp3",
      "screens/baby_match/baby/assets/sounds/snd_baby_babble_9.mp3",
      "screens/baby_match/baby/assets/sounds/snd_baby_babble_10.mp3"};

  // The baby shown; set before the figure enters the tree.
  std::shared_ptr<BabyData> baby_data;
  // When set before the figure enters the tree, it is dressed in these pictures.
  std::optional<BabyLookData> wear_look;

  // Builds itself from its layout.
  BabyObject();

  // The body picture of a clothes colour (one of the four actual ones), a skin and a variant (1 or 2).
  static const char* body_texture(ParentHints::FavoriteColor clothes, HumanParams::SkinColor skin, int variant);
  static const char* freckles_texture(HumanParams::SkinColor skin);
  static const char* eyes_texture(HumanParams::EyeColor eyes);
  static const std::array<const char*, 4>& hair_textures(HumanParams::HairColor hair);
  // Clothes (when the record leaves their colour open), mouth and hair for the baby, drawn from
  // `rng` or, without one, from the process-wide source, in the order the figures always drew them.
  static BabyLookData draw_look(const BabyData& baby, eng::Rng* rng = nullptr);
  // Every picture a figure of the baby shows when dressed in `look`.
  static std::vector<std::string> worn_pictures(const BabyData& baby, const BabyLookData& look);
  // The babble heard last in the whole run, by its index in BABY_BABBLES; -1 before the first.
  static int last_played_babble_index() { return _last_played_babble_index; }

  // Where the name tag may land, on screen: the drop area's screen position and its size times
  // its scale on screen (a turn is ignored).
  eng::Rect get_tag_drop_rect() const override;
  // The click area, whose press is a click on the baby (the figure listens first).
  eng::TextureButton* texture_button() const { return _texture_button; }
  // The point where the worn tag sits.
  eng::Marker* tag_marker() const { return _tag_marker; }
  // The worn tag, hidden until the screen puts the tag on.
  eng::TextureRect* texture_rect_tag() const { return _texture_rect_tag; }

  // What it is dressed in now.
  BabyLookData look() const;
  // Marks this cot as the couple's own after a wrong choice: a soft breathing glow behind it and
  // the outline of the tag that belonged on it, so the shape tells it as well as the light.
  void show_correct_mark();
  bool correct_mark_shown() const;

  void ready() override;
  void layout() override;

 private:
  void _dress();
  void _babble();
  eng::Task _blink();
  eng::Task _breathe_glow();

  // One for all figures, for the whole run: the same babble never plays twice in a row.
  static inline int _last_played_babble_index = -1;

  eng::Control* _figure = nullptr;
  eng::TextureRect* _body = nullptr;
  eng::TextureRect* _freckles = nullptr;
  eng::TextureRect* _eyes = nullptr;
  eng::TextureRect* _mouth = nullptr;
  eng::TextureRect* _hair = nullptr;
  eng::TextureRect* _hairpin = nullptr;
  eng::TextureRect* _closed_eyes = nullptr;
  eng::TextureRect* _texture_rect_tag = nullptr;
  eng::TextureButton* _texture_button = nullptr;
  eng::Control* _tag_drop_area = nullptr;
  eng::Marker* _tag_marker = nullptr;
  eng::TextureRect* _correct_glow = nullptr;
  eng::TextureRect* _correct_ghost = nullptr;
  // Where the glow and the ghost sit from the figure's corner, as laid out.
  eng::Vec2 _glow_offset;
  eng::Vec2 _ghost_offset;
};

}  // namespace game
