#include "game/screens/baby_match/parent/portrait_object/ParentPortraitObject.hpp"


#include "engine/core/Random.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/common/CommonUtils.hpp"
#include "game/common/data/models/HumanData.hpp"

namespace game {

namespace {

using Gender = HumanParams::Gender;

// A style number 1..count, drawn as 0..count-1 as the portraits always have.
std::string style_number(int count) {
  return std::to_string(eng::GlobalRandom::randi_range(0, count - 1) + 1);
}

// One facial-hair layer: a coin for whether he wears it, a second for which of the two styles.
std::string facial_hair(const std::string& folder, const char* kind, const char* colour) {
  if (!CommonUtils::randb()) return "";
  const std::string style = CommonUtils::randb() ? "1" : "2";
  const std::string name = std::string(kind) + "_" + style;
  return folder + "/" + name + "/img_ppf_" + name + "_" + colour + ".png";
}

}  // namespace

ParentPortraitObject::ParentPortraitObject() : eng::Control() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void ParentPortraitObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!eng::Layout::factory().is_whole(*this, KIND)) return;
  _back = find<eng::TextureRect>(BACK_LAYER);
  _back_hair = find<eng::TextureRect>(BACK_HAIR_LAYER);
  _face = find<eng::TextureRect>(FACE_LAYER);
  _clothes = find<eng::TextureRect>(CLOTHES_LAYER);
  _freckles = find<eng::TextureRect>(FRECKLES_LAYER);
  _eyes = find<eng::TextureRect>(EYES_LAYER);
  _mouth = find<eng::TextureRect>(MOUTH_LAYER);
  _beard = find<eng::TextureRect>(BEARD_LAYER);
  _moustache = find<eng::TextureRect>(MOUSTACHE_LAYER);
  _hair = find<eng::TextureRect>(HAIR_LAYER);
}

const char* ParentPortraitObject::skin_index(HumanParams::SkinColor skin) {
  switch (skin) {
    case HumanParams::SkinColor::FAIR: return "1";
    case HumanParams::SkinColor::MEDIUM: return "2";
    case HumanParams::SkinColor::DARK: return "3";
  }
  return "1";
}

const char* ParentPortraitObject::eye_word(HumanParams::EyeColor eyes) {
  switch (eyes) {
    case HumanParams::EyeColor::BROWN: return "brown";
    case HumanParams::EyeColor::BLUE: return "blue";
    case HumanParams::EyeColor::GREEN: return "green";
  }
  return "brown";
}

const char* ParentPortraitObject::hair_word(HumanParams::HairColor hair) {
  switch (hair) {
    case HumanParams::HairColor::BLACK: return "black";
    case HumanParams::HairColor::BROWN: return "brown";
    case HumanParams::HairColor::BLONDE: return "blonde";
    case HumanParams::HairColor::RED: return "red";
  }
  return "black";
}

ParentPortraitObject::Look ParentPortraitObject::draw_look(const HumanData& person) {
  const bool father = person.gender == Gender::MALE;
  const std::string folder = father ? FATHER_ASSETS : MOTHER_ASSETS;
  const std::string pp = father ? "img_ppf" : "img_ppm";
  const std::string skin = skin_index(person.skin_color);
  const char* colour = hair_word(person.hair_color);

  // Names are glued from their parts; the picture type goes on last.
  auto png = [](const std::string& stem) { return stem + ".png"; };
  Look look;
  look.mouth = png(folder + "/" + pp + "_mouth");
  look.back = png(folder + "/" + pp + "_back");
  look.face = png(folder + "/faces/" + pp + "_face_" + skin);
  look.eyes = png(folder + "/eyes/" + pp + "_" + eye_word(person.eye_color) + "_eyes");
  if (person.has_freckles) look.freckles = png(folder + "/freckles/" + pp + "_freckles_" + skin);
  look.clothes = png(folder + "/clothes/" + pp + "_clothes_" + style_number(CLOTHES_COUNT));
  const std::string style = style_number(HAIRSTYLE_COUNT);
  const std::string hair = folder + "/hair_" + style + "/" + pp + "_hair_" + style + "_" + colour;
  look.hair = png(hair);
  look.back_hair = png(hair + "_back");
  if (father) {
    look.moustache = facial_hair(folder, "moustache", colour);
    look.beard = facial_hair(folder, "beard", colour);
  }
  return look;
}

void ParentPortraitObject::render(const std::shared_ptr<HumanData>& person) {
  if (!person) return;
  _look = draw_look(*person);
  _show(_back, _look.back);
  _show(_back_hair, _look.back_hair);
  _show(_face, _look.face);
  _show(_clothes, _look.clothes);
  _show(_freckles, _look.freckles);
  _show(_eyes, _look.eyes);
  _show(_mouth, _look.mouth);
  _show(_beard, _look.beard);
  _show(_moustache, _look.moustache);
  _show(_hair, _look.hair);
}

void ParentPortraitObject::_show(eng::TextureRect* layer, const std::string& picture) {
  if (!layer) return;
  layer->set_texture(picture);
  layer->visible = !picture.empty();
}

}  // namespace game
