#include "game/screens/baby_match/parent/parent_hint/ParentHintUiObject.hpp"

#include <map>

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
  if (!eng::Layout::factory().is_whole(*this, KIND)) return;
  _icon = find<eng::TextureRect>(ICON);
  _text_label = find<eng::Label>(TEXT_LABEL);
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
    // Half the design size in whole units, at the picture's own density.
    const eng::Image& picture = icon_picture(icon);
    const int width = static_cast<int>(picture.design_width()) / 2, height = static_cast<int>(picture.design_height()) / 2;
    auto half = std::make_shared<eng::Image>(
        eng::Image::resize_bilinear(picture, width * picture.density(), height * picture.density()));
    _icon->size = {static_cast<double>(width), static_cast<double>(height)};
    _icon->set_image(std::move(half));
  }
  if (_text_label) _text_label->text = TranslationSingleton::tr(text_key);
  visible = true;
}

void ParentHintUiObject::_on_language_changed(const std::string&) {
  if (_hints) render(_hints);
}

}  // namespace game
