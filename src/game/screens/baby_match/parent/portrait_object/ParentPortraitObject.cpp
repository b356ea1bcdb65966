/*
 * Chooses the pictures that make up one parent's portrait and puts them on the layers. A render
 * either copies a ready look or has one drawn, keeps it in _look, then passes its paths one by one
 * to _show, which fills or hides the layers that ready looked up. The path building sits in Names,
 * shared by the random draw and by the list of possible pictures, so the two agree on spelling.
 * Gender picks the folder and prefix, the person's traits pick fixed words, and chance decides the
 * style numbers and the facial hair.
 */
#include "game/screens/baby_match/parent/portrait_object/ParentPortraitObject.hpp"

#include <cstdint>

#include "engine/core/Random.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/common/CommonUtils.hpp"
#include "game/common/data/models/HumanData.hpp"

namespace game {

namespace {

using Gender = HumanParams::Gender;

// A style number 1..count, drawn as 0..count-1 as the portraits always have.
std::string style_number(int count, eng::Rng* rng) {
  // With a count of 4 the draw gives 0 to 3 and the name gets "1" to "4", matching the loops in
  // possible_pictures.
  const std::int64_t drawn = rng ? rng->randi_range(0, count - 1) : eng::GlobalRandom::randi_range(0, count - 1);
  return std::to_string(drawn + 1);
}

// The picture names of one person, glued from their parts; the picture type goes on last.
struct Names {
  explicit Names(const HumanData& person)
      : father(person.gender == Gender::MALE),
        folder(father ? ParentPortraitObject::FATHER_ASSETS : ParentPortraitObject::MOTHER_ASSETS),
        pp(father ? "img_ppf" : "img_ppm"),
        skin(ParentPortraitObject::skin_index(person.skin_color)),
        colour(ParentPortraitObject::hair_word(person.hair_color)) {}
  static std::string png(const std::string& stem) { return stem + ".png"; }
  std::string mouth() const { return png(folder + "/" + pp + "_mouth"); }
  std::string back() const { return png(folder + "/" + pp + "_back"); }
  std::string face() const { return png(folder + "/faces/" + pp + "_face_" + skin); }
  std::string eyes(HumanParams::EyeColor eyes) const {
    return png(folder + "/eyes/" + pp + "_" + ParentPortraitObject::eye_word(eyes) + "_eyes");
  }
  std::string freckles() const { return png(folder + "/freckles/" + pp + "_freckles_" + skin); }
  std::string clothes(const std::string& style) const { return png(folder + "/clothes/" + pp + "_clothes_" + style); }
  // Returns a stem without ".png", because the picture behind the head puts "_back" before the
  // extension. For a black-haired mother in style 2 the stem ends in
  // "hair_2/img_ppm_hair_2_black".
  std::string hair(const std::string& style) const {
    return folder + "/hair_" + style + "/" + pp + "_hair_" + style + "_" + colour;
  }
  // One facial-hair layer of a style.
  std::string facial_hair(const char* kind, const std::string& style) const {
    // The prefix is fixed to the father's, so call this for a father only; for a mother the folder
    // and prefix would disagree. A red beard in style 1 ends in "beard_1/img_ppf_beard_1_red.png".
    const std::string name = std::string(kind) + "_" + style;
    return folder + "/" + name + "/img_ppf_" + name + "_" + colour + ".png";
  }

  // Must stay declared ahead of folder and pp: members are initialised in declaration order, and
  // both of those read it.
  bool father;
  std::string folder, pp, skin;
  // Points at a string literal from hair_word, so there is nothing to free and a copy of Names
  // stays valid.
  const char* colour;
};

// One facial-hair layer: a coin for whether he wears it, a second for which of the two styles.
std::string facial_hair(const Names& names, const char* kind, eng::Rng* rng) {
  // A bare face ends here after one coin, a worn layer takes two, so the number of draws used up
  // varies with the outcome.
  if (!CommonUtils::randb(rng)) return "";
  return names.facial_hair(kind, CommonUtils::randb(rng) ? "1" : "2");
}

}  // namespace

ParentPortraitObject::ParentPortraitObject() : eng::Control() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void ParentPortraitObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!eng::Layout::factory().is_whole(*this, KIND)) return;
  // If the check above fails these pointers stay null; render then still records the look but
  // _show skips the layers.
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
  // Reached only by a value outside the enum, which falls back to the first skin rather than to a
  // broken path. The two word tables below do the same with brown and black.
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

// The order of the draws is fixed: clothes, hairstyle, moustache, beard. Swapping them would give
// a different look for the same generator state.
ParentPortraitObject::Look ParentPortraitObject::draw_look(const HumanData& person, eng::Rng* rng) {
  const Names names(person);
  Look look;
  look.mouth = names.mouth();
  look.back = names.back();
  look.face = names.face();
  look.eyes = names.eyes(person.eye_color);
  if (person.has_freckles) look.freckles = names.freckles();
  look.clothes = names.clothes(style_number(CLOTHES_COUNT, rng));
  // One style number serves both the front and the back hair, so the two always belong together.
  const std::string hair = names.hair(style_number(HAIRSTYLE_COUNT, rng));
  look.hair = Names::png(hair);
  look.back_hair = Names::png(hair + "_back");
  if (names.father) {
    look.moustache = facial_hair(names, "moustache", rng);
    look.beard = facial_hair(names, "beard", rng);
  }
  return look;
}

// Has to cover what draw_look can choose, so a new style or layer there needs an entry here too. A
// mother without freckles gets 4 fixed pictures, 4 clothes and 8 hair pictures, 16 in all; a
// freckled father gets 21.
std::vector<std::string> ParentPortraitObject::possible_pictures(const HumanData& person) {
  const Names names(person);
  std::vector<std::string> out = {names.mouth(), names.back(), names.face(), names.eyes(person.eye_color)};
  if (person.has_freckles) out.push_back(names.freckles());
  for (int style = 1; style <= CLOTHES_COUNT; ++style) out.push_back(names.clothes(std::to_string(style)));
  for (int style = 1; style <= HAIRSTYLE_COUNT; ++style) {
    const std::string hair = names.hair(std::to_string(style));
    out.push_back(Names::png(hair));
    out.push_back(Names::png(hair + "_back"));
  }
  if (names.father) {
    for (int style = 1; style <= FACIAL_HAIR_STYLES; ++style) {
      for (const char* kind : {"moustache", "beard"}) out.push_back(names.facial_hair(kind, std::to_string(style)));
    }
  }
  return out;
}

std::vector<std::string> ParentPortraitObject::worn_pictures(const Look& look) {
  std::vector<std::string> out;
  for (const std::string* picture : {&look.back, &look.mouth, &look.face, &look.eyes, &look.freckles, &look.clothes,
                                     &look.hair, &look.back_hair, &look.moustache, &look.beard}) {
    if (!picture->empty()) out.push_back(*picture);
  }
  return out;
}

void ParentPortraitObject::render(const std::shared_ptr<HumanData>& person, const Look* look) {
  if (!person) return;
  // The look is copied, so the caller's object need not outlive the call. Without one, the draw
  // uses the process-wide source.
  _look = look ? *look : draw_look(*person);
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
  // Hiding an empty layer clears what an earlier person wore there, such as a beard or freckles,
  // when the portrait is reused.
  layer->visible = !picture.empty();
}

}  // namespace game
