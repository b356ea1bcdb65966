#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ElementFactory.hpp"
#include "engine/ui/Control.hpp"
#include "game/common/data/models/HumanParams.hpp"
#include "game/common/data/models/PortraitLookData.hpp"

namespace eng {
class Rng;
class TextureRect;
}

namespace game {

class HumanData;

// A parent's photo on the card, stacked from ten pictures: backdrop, the hair behind the head,
// face, clothes, freckles, eyes, mouth, beard, moustache and the hair in front. The stack is drawn
// as one picture (a flat group, at the pixels it lands on), so that the card fades in and out as a
// photo rather than as ten sheets one sees through to the next. The picture set
// follows the person's gender, not the portrait's place on the card. Clothes, hairstyle and a
// father's moustache and beard are drawn for each match, so one person can look different from
// match to match; the traits the player judges (skin, eyes, hair colour, freckles) never vary.
class ParentPortraitObject : public eng::Control {
 public:
  static constexpr const char* KIND = "ParentPortraitObject";
  static constexpr const char* LAYOUT = "screens/baby_match/parent/portrait_object/ParentPortraitObject.json";

  // The stack of layers, drawn as one picture.
  static constexpr const char* LAYERS = "Layers";
  // The layers, bottom to top in the layout.
  static constexpr const char* BACK_LAYER = "BackLayer";
  static constexpr const char* BACK_HAIR_LAYER = "BackHairLayer";
  static constexpr const char* FACE_LAYER = "FaceLayer";
  static constexpr const char* CLOTHES_LAYER = "ClothesLayer";
  static constexpr const char* FRECKLES_LAYER = "FrecklesLayer";
  static constexpr const char* EYES_LAYER = "EyesLayer";
  static constexpr const char* MOUTH_LAYER = "MouthLayer";
  static constexpr const char* BEARD_LAYER = "BeardLayer";
  static constexpr const char* MOUSTACHE_LAYER = "MoustacheLayer";
  static constexpr const char* HAIR_LAYER = "HairLayer";
  static constexpr eng::Part PARTS[] = {
      {BACK_LAYER, "TextureRect"},     {BACK_HAIR_LAYER, "TextureRect"}, {FACE_LAYER, "TextureRect"},
      {CLOTHES_LAYER, "TextureRect"},  {FRECKLES_LAYER, "TextureRect"},  {EYES_LAYER, "TextureRect"},
      {MOUTH_LAYER, "TextureRect"},    {BEARD_LAYER, "TextureRect"},     {MOUSTACHE_LAYER, "TextureRect"},
      {HAIR_LAYER, "TextureRect"},     {LAYERS, "FlatGroup"}};

  static constexpr const char* MOTHER_ASSETS = "screens/baby_match/parent/portrait_object/mother_assets";
  static constexpr const char* FATHER_ASSETS = "screens/baby_match/parent/portrait_object/father_assets";
  static constexpr int CLOTHES_COUNT = 4;
  static constexpr int HAIRSTYLE_COUNT = 4;
  static constexpr int FACIAL_HAIR_STYLES = 2;

  // Which picture each layer shows; an empty path shows nothing.
  using Look = PortraitLookData;

  ParentPortraitObject();
  void ready() override;

  // Draws the person afresh, or in `look` when one is given; a null person leaves the portrait
  // as it is.
  void render(const std::shared_ptr<HumanData>& person, const Look* look = nullptr);
  // The pictures for a person, with the clothes, hairstyle and facial hair drawn from `rng` or,
  // without one, from the process-wide random source, in the order the portrait has always drawn
  // them.
  static Look draw_look(const HumanData& person, eng::Rng* rng = nullptr);
  // Every picture the look shows.
  static std::vector<std::string> worn_pictures(const Look& look);
  // Every picture draw_look may give the person, whatever it draws: what a portrait of them needs
  // at hand before it is drawn.
  static std::vector<std::string> possible_pictures(const HumanData& person);
  // What the portrait shows now.
  const Look& look() const { return _look; }

  // Words of the picture names, one case table per trait.
  static const char* skin_index(HumanParams::SkinColor skin);
  static const char* eye_word(HumanParams::EyeColor eyes);
  static const char* hair_word(HumanParams::HairColor hair);

 private:
  void _show(eng::TextureRect* layer, const std::string& picture);

  Look _look;
  eng::TextureRect* _back = nullptr;
  eng::TextureRect* _back_hair = nullptr;
  eng::TextureRect* _face = nullptr;
  eng::TextureRect* _clothes = nullptr;
  eng::TextureRect* _freckles = nullptr;
  eng::TextureRect* _eyes = nullptr;
  eng::TextureRect* _mouth = nullptr;
  eng::TextureRect* _beard = nullptr;
  eng::TextureRect* _moustache = nullptr;
  eng::TextureRect* _hair = nullptr;
};

}  // namespace game
