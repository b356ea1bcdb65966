#include "game/screens/baby_match/parent/parent_hint/ParentHintUiObject.hpp"

#include <algorithm>

#include <map>

#include "engine/core/PartBinding.hpp"
#include "engine/render/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/global/TranslationSingleton.hpp"

namespace game {

namespace {

using FavoriteColor = ParentHints::FavoriteColor;
using GenderHint = ParentHints::GenderHint;

// The icons are read from disk once; the card shows a fresh half-size copy at every render.
const eng::Image& icon_picture(const std::string& asset_path) {
  static std::map<std::string, eng::Image> pictures;
  auto it = pictures.find(asset_path);
  if (it == pictures.end()) it = pictures.emplace(asset_path, eng::Image::load_asset(asset_path)).first;
  return it->second;
}

}  // namespace

ParentHintUiObject::ParentHintUiObject() : eng::Control() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void ParentHintUiObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  if (auto* translations = TranslationSingleton::instance()) {
    translations->on_language_changed.connect(this, &ParentHintUiObject::_on_language_changed);
  }
}

std::string ParentHintUiObject::color_icon(FavoriteColor color) {
  switch (color) {
    case FavoriteColor::NONE: return "";
    case FavoriteColor::BEIGE: return "screens/baby_match/parent/parent_hint/img_parent_hint_color_biege.png";
    case FavoriteColor::GREEN: return "screens/baby_match/parent/parent_hint/img_parent_hint_color_green.png";
    case FavoriteColor::BLUE: return "screens/baby_match/parent/parent_hint/img_parent_hint_color_blue.png";
    case FavoriteColor::PINK: return "screens/baby_match/parent/parent_hint/img_parent_hint_color_pink.png";
  }
  return "";
}

void ParentHintUiObject::render(const std::shared_ptr<ParentHints>& hints) {
  if (!hints) return;
  _hints = hints;
  if (hints->gender_hint != GenderHint::NONE) {
    _show(hints->gender_hint == GenderHint::FEMALE ? ICON_FEMALE : ICON_MALE, TEXT_GENDER);
  } else if (hints->favorite_color_hint != FavoriteColor::NONE) {
    _show(color_icon(hints->favorite_color_hint), TEXT_COLOR);
  } else {
    visible = false;
  }
}

void ParentHintUiObject::_show(const std::string& icon, const char* text_key) {
  _shown_icon = icon;
  if (_icon) {
    // The gender sign at its design size, to be read at a glance; a colour's swatch at half of it
    // (whole units, at the picture's own density).
    const eng::Image& picture = icon_picture(icon);
    const int divisor = text_key == TEXT_GENDER ? 1 : 2;
    const int width = static_cast<int>(picture.design_width()) / divisor;
    const int height = static_cast<int>(picture.design_height()) / divisor;
    auto half = std::make_shared<eng::Image>(
        eng::Image::resize_bilinear(picture, width * picture.density(), height * picture.density()));
    _icon->size = {static_cast<double>(width), static_cast<double>(height)};
    _icon->set_image(std::move(half));
  }
  if (_text_label) _text_label->text = TranslationSingleton::tr(text_key);
  _arranged_for = -1.0;
  visible = true;
}

void ParentHintUiObject::process(double) {
  if (!_text_label || !_icon || !visible) return;
  // The label measures its words as it is drawn.
  const double width = _text_label->text_size().x;
  if (width <= 0.0 || width == _arranged_for) return;
  _arranged_for = width;
  _arrange(width);
}

void ParentHintUiObject::_arrange(double text_width) {
  constexpr double GAP = 8.0;
  const double left = std::max(0.0, (size.x - (text_width + GAP + _icon->size.x)) / 2.0);
  _text_label->position.x = left;
  _text_label->size.x = text_width + 1.0;
  _icon->position = {left + text_width + GAP, (size.y - _icon->size.y) / 2.0 - 1.0};
}

void ParentHintUiObject::_on_language_changed(const std::string&) {
  if (_hints) render(_hints);
}

}  // namespace game
