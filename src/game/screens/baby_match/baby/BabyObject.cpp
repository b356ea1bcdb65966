/*
 * Turns a baby's traits into layered picture paths and runs the figure that wears them. The static
 * functions need no figure: they pick from the same path tables, so the lists used for reading
 * pictures ahead agree with what a figure later puts on. A figure gets its baby, and its look if
 * one was drawn beforehand, before it enters the tree; ready() then finds the parts, places them,
 * dresses them and starts the endless blinking. What a figure wears is kept in its parts' textures
 * alone, and look() reads it back from there. The index of the last babble is shared by all
 * figures.
 */
#include "game/screens/baby_match/baby/BabyObject.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Marker.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/common/CommonUtils.hpp"
#include "game/global/sound/SoundSingleton.hpp"

namespace game {

namespace {

// [clothes BEIGE..PINK][skin FAIR..DARK][variant 1, 2]
constexpr const char* BODIES[4][3][2] = {
    {{"screens/baby_match/baby/assets/baby_body/img_baby_beige_skin_1_var_1.png", "screens/baby_match/baby/assets/baby_body/img_baby_beige_skin_1_var_2.png"}, {"screens/baby_match/baby/assets/baby_body/img_baby_beige_skin_2_var_1.png", "screens/baby_match/baby/assets/baby_body/img_baby_beige_skin_2_var_2.png"}, {"screens/baby_match/baby/assets/baby_body/img_baby_beige_skin_3_var_1.png", "screens/baby_match/baby/assets/baby_body/img_baby_beige_skin_3_var_2.png"}},
    {{"screens/baby_match/baby/assets/baby_body/img_baby_green_skin_1_var_1.png", "screens/baby_match/baby/assets/baby_body/img_baby_green_skin_1_var_2.png"}, {"screens/baby_match/baby/assets/baby_body/img_baby_green_skin_2_var_1.png", "screens/baby_match/baby/assets/baby_body/img_baby_green_skin_2_var_2.png"}, {"screens/baby_match/baby/assets/baby_body/img_baby_green_skin_3_var_1.png", "screens/baby_match/baby/assets/baby_body/img_baby_green_skin_3_var_2.png"}},
    {{"screens/baby_match/baby/assets/baby_body/img_baby_blue_skin_1_var_1.png", "screens/baby_match/baby/assets/baby_body/img_baby_blue_skin_1_var_2.png"}, {"screens/baby_match/baby/assets/baby_body/img_baby_blue_skin_2_var_1.png", "screens/baby_match/baby/assets/baby_body/img_baby_blue_skin_2_var_2.png"}, {"screens/baby_match/baby/assets/baby_body/img_baby_blue_skin_3_var_1.png", "screens/baby_match/baby/assets/baby_body/img_baby_blue_skin_3_var_2.png"}},
    {{"screens/baby_match/baby/assets/baby_body/img_baby_pink_skin_1_var_1.png", "screens/baby_match/baby/assets/baby_body/img_baby_pink_skin_1_var_2.png"}, {"screens/baby_match/baby/assets/baby_body/img_baby_pink_skin_2_var_1.png", "screens/baby_match/baby/assets/baby_body/img_baby_pink_skin_2_var_2.png"}, {"screens/baby_match/baby/assets/baby_body/img_baby_pink_skin_3_var_1.png", "screens/baby_match/baby/assets/baby_body/img_baby_pink_skin_3_var_2.png"}},
};

// In the order of skin_index(): FAIR, MEDIUM, DARK.
constexpr const char* FRECKLES_BY_SKIN[3] = {
    "screens/baby_match/baby/assets/freckles/img_baby_freckles_skin_1.png",
    "screens/baby_match/baby/assets/freckles/img_baby_freckles_skin_2.png",
    "screens/baby_match/baby/assets/freckles/img_baby_freckles_skin_3.png"};

// eyes_texture() picks from this by literal index, so the order brown, blue, green must stay in
// step with its cases.
constexpr const char* EYES_BY_COLOUR[3] = {
    "screens/baby_match/baby/assets/baby_eyes/img_baby_eyes_brown.png",
    "screens/baby_match/baby/assets/baby_eyes/img_baby_eyes_blue.png",
    "screens/baby_match/baby/assets/baby_eyes/img_baby_eyes_green.png"};

// Gives the first index into BODIES, so the numbers must follow the order of its rows. NONE lands
// on the beige row, but draw_look() swaps NONE for an actual colour before it asks for a body.
int clothes_row(ParentHints::FavoriteColor clothes) {
  switch (clothes) {
    case ParentHints::FavoriteColor::BEIGE: return 0;
    case ParentHints::FavoriteColor::GREEN: return 1;
    case ParentHints::FavoriteColor::BLUE: return 2;
    case ParentHints::FavoriteColor::PINK: return 3;
    case ParentHints::FavoriteColor::NONE: break;
  }
  return 0;
}

// Gives the index for both the skin level of BODIES and FRECKLES_BY_SKIN; a body and its freckles
// match in skin because both go through here.
int skin_index(HumanParams::SkinColor skin) {
  switch (skin) {
    case HumanParams::SkinColor::FAIR: return 0;
    case HumanParams::SkinColor::MEDIUM: return 1;
    case HumanParams::SkinColor::DARK: return 2;
  }
  return 0;
}

}  // namespace

// Only builds the parts; looking them up and dressing them wait for ready(), because the baby is
// set between the two.
BabyObject::BabyObject() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
  // The art keeps its size in whatever share of the row the figure gets.
  take_layout_pass();
}

// Any variant other than 1 gives the second picture. GREEN, MEDIUM and 2 read BODIES[1][1][1],
// which is img_baby_green_skin_2_var_2.png.
const char* BabyObject::body_texture(ParentHints::FavoriteColor clothes, HumanParams::SkinColor skin, int variant) {
  return BODIES[clothes_row(clothes)][skin_index(skin)][variant == 1 ? 0 : 1];
}

const char* BabyObject::freckles_texture(HumanParams::SkinColor skin) { return FRECKLES_BY_SKIN[skin_index(skin)]; }

const char* BabyObject::eyes_texture(HumanParams::EyeColor eyes) {
  switch (eyes) {
    case HumanParams::EyeColor::BROWN: return EYES_BY_COLOUR[0];
    case HumanParams::EyeColor::BLUE: return EYES_BY_COLOUR[1];
    case HumanParams::EyeColor::GREEN: return EYES_BY_COLOUR[2];
  }
  return EYES_BY_COLOUR[0];
}

// The returned reference is to a constant static array, so callers may hold it for as long as they
// like.
const std::array<const char*, 4>& BabyObject::hair_textures(HumanParams::HairColor hair) {
  switch (hair) {
    case HumanParams::HairColor::BLACK: return BABIES_HAIR_BLACK;
    case HumanParams::HairColor::BROWN: return BABIES_HAIR_BROWN;
    case HumanParams::HairColor::BLONDE: return BABIES_HAIR_BLONDE;
    case HumanParams::HairColor::RED: return BABIES_HAIR_RED;
  }
  return BABIES_HAIR_BLACK;
}

// Lists the outcomes draw_look() could give plus the pictures fixed by the traits. A freckled baby
// in a set colour gives 2 bodies, 1 freckles, 1 eyes, 4 mouths and 4 hairs, 12 in all. A new
// random layer in draw_look() has to be added here too, or it would be missing from what is read
// ahead for an undressed couple.
std::vector<std::string> BabyObject::possible_pictures(const BabyData& baby) {
  std::vector<std::string> out;
  if (!baby.data) return out;
  const HumanData& looks = *baby.data;
  for (const ParentHints::FavoriteColor clothes : ParentHints::ACTUAL_FAVORITE_COLORS) {
    // A set colour keeps only its own bodies; NONE lets each actual colour through, since the draw
    // may land on any of them.
    if (baby.clothes_color != ParentHints::FavoriteColor::NONE && clothes != baby.clothes_color) continue;
    for (int variant = 1; variant <= 2; ++variant) out.push_back(body_texture(clothes, looks.skin_color, variant));
  }
  if (looks.has_freckles) out.push_back(freckles_texture(looks.skin_color));
  out.push_back(eyes_texture(looks.eye_color));
  out.insert(out.end(), BABIES_MOUTHS.begin(), BABIES_MOUTHS.end());
  const auto& hair = hair_textures(looks.hair_color);
  out.insert(out.end(), hair.begin(), hair.end());
  return out;
}

void BabyObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!eng::Layout::factory().is_whole(*this, KIND)) return;
  _figure = find<eng::Control>(FIGURE);
  _body = find<eng::TextureRect>(BODY);
  _freckles = find<eng::TextureRect>(FRECKLES);
  _eyes = find<eng::TextureRect>(EYES);
  _mouth = find<eng::TextureRect>(MOUTH);
  _hair = find<eng::TextureRect>(HAIR);
  _hairpin = find<eng::TextureRect>(HAIRPIN);
  _closed_eyes = find<eng::TextureRect>(CLOSED_EYES);
  _texture_rect_tag = find<eng::TextureRect>(TEXTURE_RECT_TAG);
  _texture_button = find<eng::TextureButton>(TEXTURE_BUTTON);
  _tag_drop_area = find<eng::Control>(TAG_DROP_AREA);
  _tag_marker = find<eng::Marker>(TAG_MARKER);
  _correct_glow = find<eng::TextureRect>(CORRECT_GLOW);
  _correct_ghost = find<eng::TextureRect>(CORRECT_GHOST);
  // The laid-out positions count as offsets from the figure's corner. They must be taken before
  // layout() runs, which overwrites these positions with the figure's own added; read afterwards,
  // that would be counted twice.
  if (_correct_glow) _glow_offset = _correct_glow->position;
  if (_correct_ghost) _ghost_offset = _correct_ghost->position;
  layout();
  _dress();
  if (_texture_button) _texture_button->pressed.connect(this, &BabyObject::_babble);
  start(_blink());
}

// Does nothing until ready() has found the figure. In a share of 200 by 300, a figure of 120 by
// 180 goes to x = (200 - 120) / 2 = 40 and y = 300 - 180 = 120. A figure wider than its share gets
// a negative x and overhangs both sides equally.
void BabyObject::layout() {
  if (!_figure) return;
  _figure->position = {(size.x - _figure->size.x) / 2, size.y - _figure->size.y};
  if (_correct_glow) _correct_glow->position = _figure->position + _glow_offset;
  if (_correct_ghost) _correct_ghost->position = _figure->position + _ghost_offset;
}

// A missing part leaves its path empty, which worn_pictures() skips.
BabyLookData BabyObject::look() const {
  BabyLookData out;
  if (_body) out.body = _body->texture().path();
  if (_mouth) out.mouth = _mouth->texture().path();
  if (_hair) out.hair = _hair->texture().path();
  return out;
}

void BabyObject::show_correct_mark() {
  // The ghost's visibility doubles as the flag that the mark is on, so a second call cannot start
  // a second breathing task on the same glow.
  if (!_correct_glow || !_correct_ghost || _correct_ghost->visible) return;
  _correct_ghost->visible = true;
  _correct_glow->visible = true;
  start(_breathe_glow());
}

bool BabyObject::correct_mark_shown() const { return _correct_ghost && _correct_ghost->visible; }

eng::Task BabyObject::_breathe_glow() {
  // The first breath rises from nothing; later ones swing between 0.55 and 1, so the glow does not
  // go out again.
  _correct_glow->self_modulate.a = 0.0f;
  while (true) {
    eng::Tween* breath = create_tween();
    breath->to(_correct_glow, eng::Prop::SelfModulateAlpha, 1.0, GLOW_BREATH, eng::Trans::Sine, eng::Ease::InOut);
    breath->then().to(_correct_glow, eng::Prop::SelfModulateAlpha, 0.55, GLOW_BREATH, eng::Trans::Sine, eng::Ease::InOut);
    co_await *breath;
  }
}

// The order of draws, clothes, variant, mouth, hair, is part of the result: swapping two of them
// would dress a baby differently from the same seed. Without trait data the look stays empty and
// nothing is drawn from the source.
BabyLookData BabyObject::draw_look(const BabyData& baby, eng::Rng* rng) {
  // The upper bound handed to the source is the last index, not the count: four mouths ask for 0
  // to 3. The count must be at least 1.
  const auto below = [rng](std::size_t count) {
    const auto last = static_cast<std::int64_t>(count) - 1;
    return static_cast<std::size_t>(rng ? rng->randi_range(0, last) : eng::GlobalRandom::randi_range(0, last));
  };
  BabyLookData look;
  if (!baby.data) return look;
  const HumanData& looks = *baby.data;
  // NONE leaves the colour to the picture only: the record keeps NONE.
  ParentHints::FavoriteColor clothes = baby.clothes_color;
  // Only an open colour costs a draw here, so a baby with a set colour starts its stream at the
  // variant.
  if (clothes == ParentHints::FavoriteColor::NONE) {
    clothes = ParentHints::ACTUAL_FAVORITE_COLORS[below(ParentHints::ACTUAL_FAVORITE_COLORS.size())];
  }
  const int variant = CommonUtils::randb(rng) ? 1 : 2;
  look.body = body_texture(clothes, looks.skin_color, variant);
  look.mouth = BABIES_MOUTHS[below(BABIES_MOUTHS.size())];
  const auto& hair = hair_textures(looks.hair_color);
  look.hair = hair[below(hair.size())];
  return look;
}

std::vector<std::string> BabyObject::worn_pictures(const BabyData& baby, const BabyLookData& look) {
  std::vector<std::string> out;
  // Goes through pointers so that the three strings are not copied into the list.
  for (const std::string* picture : {&look.body, &look.mouth, &look.hair}) {
    if (!picture->empty()) out.push_back(*picture);
  }
  // Freckles and eyes follow from the traits and are not part of the look, so they are added from
  // the record.
  if (!baby.data) return out;
  if (baby.data->has_freckles) out.push_back(freckles_texture(baby.data->skin_color));
  out.push_back(eyes_texture(baby.data->eye_color));
  return out;
}

void BabyObject::_dress() {
  if (!baby_data || !baby_data->data) return;
  const HumanData& baby = *baby_data->data;
  // Without a look set beforehand, one is drawn here from the process-wide source, so the same
  // baby may look different in another figure.
  const BabyLookData look = wear_look ? *wear_look : draw_look(*baby_data);
  if (_body) _body->set_texture(look.body);
  if (_freckles) {
    // The picture is set only when it will show, in line with worn_pictures(), which lists
    // freckles only for a freckled baby.
    if (baby.has_freckles) _freckles->set_texture(freckles_texture(baby.skin_color));
    _freckles->visible = baby.has_freckles;
  }
  if (_eyes) _eyes->set_texture(eyes_texture(baby.eye_color));
  if (_mouth) _mouth->set_texture(look.mouth);
  if (_hair) _hair->set_texture(look.hair);
  if (_hairpin) _hairpin->visible = baby.gender == HumanParams::Gender::FEMALE;
}

void BabyObject::_babble() {
  SoundSingleton* sound = SoundSingleton::instance();
  // The id is the same for all figures, so while one baby's babble plays, a click on another is
  // ignored too.
  if (!sound || sound->is_playing(BABBLE_ID)) return;
  const auto last = static_cast<std::int64_t>(BABY_BABBLES.size()) - 1;
  // Starting from the last index makes the loop draw at least once and again on a repeat: after 3,
  // a draw of 3 is thrown away and a 7 is kept. At -1 the first draw stands. The list needs two
  // babbles or more, or the loop would not end.
  int index = _last_played_babble_index;
  while (index == _last_played_babble_index) index = static_cast<int>(eng::GlobalRandom::randi_range(0, last));
  _last_played_babble_index = index;
  sound->play(this, global_position(), BABY_BABBLES[static_cast<std::size_t>(index)], BABBLE_ID, true);
}

eng::Task BabyObject::_blink() {
  eng::Clock& clock = *process_clock();
  for (;;) {
    // The wait comes before the first blink and is drawn afresh by each figure, so a row of babies
    // does not blink in step.
    co_await eng::wait(clock, eng::GlobalRandom::randf_range(BLINK_DELAY_MIN, BLINK_DELAY_MAX));
    // The lids are drawn over bare skin, so the open eyes step aside while they are shut.
    if (_closed_eyes) _closed_eyes->visible = true;
    if (_eyes) _eyes->visible = false;
    co_await eng::wait(clock, BLINK_TIME);
    if (_closed_eyes) _closed_eyes->visible = false;
    if (_eyes) _eyes->visible = true;
  }
}

// An area of 100 by 80 shown at scale 1.5 gives a rectangle of 150 by 120; without the area the
// rectangle is empty.
eng::Rect BabyObject::get_tag_drop_rect() const {
  if (!_tag_drop_area) return {};
  const eng::Vec2 scale = _tag_drop_area->global_transform().scale();
  return {_tag_drop_area->global_position(), {_tag_drop_area->size.x * scale.x, _tag_drop_area->size.y * scale.y}};
}

}  // namespace game
