#include "game/screens/baby_match/human_info_ui/HumanInfoUiObject.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/PartBinding.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/StyleBox.hpp"
#include "game/global/TextSize.hpp"
#include "game/global/TranslationSingleton.hpp"

namespace game {

namespace {

// The plates keep their rounded ends and the little emblem on each inside these margins; only
// the plain middle stretches under a long name.
constexpr eng::Canvas::Margins PLATE_SLICE{36, 16, 36, 16};
constexpr eng::Canvas::Margins PLATE_TEXT{38, 2, 38, 4};

bool shows(const std::vector<HumanInfoUiObject::MatchParams>& params, HumanInfoUiObject::MatchParams param) {
  return std::find(params.begin(), params.end(), param) != params.end();
}

eng::StyleBox plate(const char* texture) {
  eng::StyleBox box = eng::StyleBox::textured(texture, PLATE_SLICE);
  box.content_margins = PLATE_TEXT;
  return box;
}

void set_text(eng::Label* label, std::string text) {
  if (label) label->text = std::move(text);
}

void set_shown(eng::Node* row, bool shown) {
  if (row) row->visible = shown;
}

}  // namespace

HumanInfoUiObject::HumanInfoUiObject() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void HumanInfoUiObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  if (auto* translations = TranslationSingleton::instance()) {
    _locale = translations->chosen_locale();
    translations->on_language_changed.connect(this, &HumanInfoUiObject::_on_language_changed);
  }
  // The name plate, the rows and their labels grow with the text; the gap between them stays.
  _base_height = size.y;
  if (auto* rows = find<eng::Control>("Rows")) {
    _sized.push_back({rows, rows->size.y, 0});
    for (const auto& child : rows->children()) {
      auto* row = dynamic_cast<eng::Control*>(child.get());
      if (!row || row->name == "Gap") continue;
      auto* label = dynamic_cast<eng::Label*>(row);
      _sized.push_back({row, row->size.y, label ? label->font_size : 0});
      for (const auto& inner : row->children()) {
        if (auto* part = dynamic_cast<eng::Label*>(inner.get())) _sized.push_back({part, part->size.y, part->font_size});
      }
    }
  }
  set_text_scale(TextSize::factor());
  TextSize::changed().connect(this, [this](double factor) { set_text_scale(factor); });
  // A record given before the panel entered the tree is shown now that its parts are known.
  _render();
}

void HumanInfoUiObject::set_text_scale(double factor) {
  _text_scale = factor;
  double grown = 0;
  for (const Sized& s : _sized) {
    if (auto* label = dynamic_cast<eng::Label*>(s.control); label && s.font > 0) label->font_size = s.font * factor;
    // The column holding the rows grows by what its rows grow.
    if (s.control->name != "Rows" && s.control->parent() && s.control->parent()->name == "Rows") {
      grown += s.height * (factor - 1.0);
    }
    if (s.control->name != "Rows") s.control->size.y = s.height * factor;
  }
  for (const Sized& s : _sized) {
    if (s.control->name == "Rows") s.control->size.y = s.height + grown;
  }
  size.y = _base_height + grown;
}

void HumanInfoUiObject::set_data(std::shared_ptr<HumanData> value, std::vector<MatchParams> match_params) {
  _value = std::move(value);
  _match_params = std::move(match_params);
  _render();
}

void HumanInfoUiObject::_on_language_changed(const std::string& locale) {
  // The language in use still reads the old one during the change.
  _locale = locale;
  _render();
}

std::string_view HumanInfoUiObject::decimal_separator(std::string_view locale) {
  return locale == TranslationSingleton::LOCALE_RU ? "," : ".";
}

void HumanInfoUiObject::_render() {
  if (!_value || !is_ready()) return;
  set_text(_name_label, TranslationSingleton::tr(_value->name));
  if (_name_label) {
    const bool female = _value->gender == HumanParams::Gender::FEMALE;
    _name_label->background = plate(female ? FEMALE_STYLEBOX_TEXTURE : MALE_STYLEBOX_TEXTURE);
  }

  const bool blood = shows(_match_params, MatchParams::BLOOD_TYPE) || shows(_match_params, MatchParams::BLOOD_RH);
  set_shown(_blood_row, blood);
  set_text(_blood_key_label, TranslationSingleton::tr("str_ui_data_blood"));
  set_text(_blood_value_label, blood_text(_value->blood.get(), _match_params));

  // A hidden row keeps what it said last: nothing reads it until it shows again, and then it is
  // written anew.
  if (shows(_match_params, MatchParams::HEIGHT)) {
    set_shown(_height_row, true);
    set_text(_height_key_label, TranslationSingleton::tr("str_ui_data_height"));
    set_text(_height_value_label,
             TranslationSingleton::tr_value("str_ui_data_height_value", std::to_string(_value->height)));
  } else {
    set_shown(_height_row, false);
  }
  if (shows(_match_params, MatchParams::WEIGHT)) {
    set_shown(_weight_row, true);
    set_text(_weight_key_label, TranslationSingleton::tr("str_ui_data_weight"));
    set_text(_weight_value_label,
             TranslationSingleton::tr_value("str_ui_data_weight_value",
                                            weight_number(_value->weight, decimal_separator(_locale))));
  } else {
    set_shown(_weight_row, false);
  }
}

std::string HumanInfoUiObject::blood_text(const HumanParams::Blood* blood, const std::vector<MatchParams>& match_params) {
  std::string text;
  if (!blood) return text;
  if (shows(match_params, MatchParams::BLOOD_TYPE)) text += HumanParams::blood_type_name(blood->type);
  if (shows(match_params, MatchParams::BLOOD_RH)) text += blood->rh ? "+" : "-";
  return text;
}

std::string HumanInfoUiObject::weight_number(double weight, std::string_view decimal_separator) {
  char digits[48];
  std::snprintf(digits, sizeof digits, "%.2f", weight);
  std::string text(digits);
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, decimal_separator);
  return text;
}

}  // namespace game
