#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Part.hpp"
#include "engine/ui/Control.hpp"
#include "game/common/data/models/BabyMatchData.hpp"
#include "game/common/data/models/HumanData.hpp"

namespace eng {
class Label;
class Node;
}  // namespace eng

namespace game {

// A person's name on a plate styled by gender, and the blood, height and weight rows of the
// traits a match shows. Used by the baby's info panel and twice on the parent card. It follows
// every change of language once it has a person to show.
class HumanInfoUiObject : public eng::Control {
 public:
  using MatchParams = BabyMatchData::MatchParams;

  static constexpr const char* KIND = "HumanInfoUiObject";
  static constexpr const char* LAYOUT = "screens/baby_match/human_info_ui/HumanInfoUiObject.json";
  static constexpr const char* FEMALE_STYLEBOX_TEXTURE = "screens/baby_match/human_info_ui/female_stylebox_texture.png";
  static constexpr const char* MALE_STYLEBOX_TEXTURE = "screens/baby_match/human_info_ui/male_stylebox_texture.png";

  static constexpr const char* NAME_LABEL = "NameLabel";
  static constexpr const char* BLOOD_ROW = "BloodRow";
  static constexpr const char* BLOOD_KEY_LABEL = "BloodKeyLabel";
  static constexpr const char* BLOOD_VALUE_LABEL = "BloodValueLabel";
  static constexpr const char* HEIGHT_ROW = "HeightRow";
  static constexpr const char* HEIGHT_KEY_LABEL = "HeightKeyLabel";
  static constexpr const char* HEIGHT_VALUE_LABEL = "HeightValueLabel";
  static constexpr const char* WEIGHT_ROW = "WeightRow";
  static constexpr const char* WEIGHT_KEY_LABEL = "WeightKeyLabel";
  static constexpr const char* WEIGHT_VALUE_LABEL = "WeightValueLabel";

  // Builds itself from its layout.
  HumanInfoUiObject();

  // Shows the person with the rows of the shown traits, now and after every language change.
  void set_data(std::shared_ptr<HumanData> value, std::vector<MatchParams> match_params);
  // The person last given (null before the first set_data) and the traits given with it.
  const std::shared_ptr<HumanData>& value() const { return _value; }
  const std::vector<MatchParams>& match_params() const { return _match_params; }

  // The blood row's value: the group's name when BLOOD_TYPE is shown, then "+" or "-" when
  // BLOOD_RH is ("AB+", "O", "-"); empty when neither is, or without blood.
  static std::string blood_text(const HumanParams::Blood* blood, const std::vector<MatchParams>& match_params);
  // A weight as the panel writes it, the same for parents and babies: always two decimals, after
  // the language's decimal separator (3 -> "3.00", 75.5 -> "75.50"; "75,50" in Russian).
  static std::string weight_number(double weight, std::string_view decimal_separator = ".");
  // The decimal separator a language writes: a comma in Russian, a point in English.
  static std::string_view decimal_separator(std::string_view locale);

  void ready() override;
  // Grows every text of the panel by `factor` of its laid-out font, and the rows' heights with
  // them; widths stay. From its set-up on it follows the player's text size.
  void set_text_scale(double factor);
  double text_scale() const { return _text_scale; }

 private:
  void _render();
  void _on_language_changed(const std::string& locale);
  // The language the panel writes in.
  std::string _locale = "en";

  std::shared_ptr<HumanData> _value;
  std::vector<MatchParams> _match_params;

  eng::Part<eng::Label> _name_label{this, NAME_LABEL};
  eng::Part<eng::Control> _blood_row{this, BLOOD_ROW};
  eng::Part<eng::Label> _blood_key_label{this, BLOOD_KEY_LABEL};
  eng::Part<eng::Label> _blood_value_label{this, BLOOD_VALUE_LABEL};
  eng::Part<eng::Control> _height_row{this, HEIGHT_ROW};
  eng::Part<eng::Label> _height_key_label{this, HEIGHT_KEY_LABEL};
  eng::Part<eng::Label> _height_value_label{this, HEIGHT_VALUE_LABEL};
  eng::Part<eng::Control> _weight_row{this, WEIGHT_ROW};
  eng::Part<eng::Label> _weight_key_label{this, WEIGHT_KEY_LABEL};
  eng::Part<eng::Label> _weight_value_label{this, WEIGHT_VALUE_LABEL};
  // Every element whose height follows the text size, with its laid-out height (and font).
  struct Sized {
    eng::Control* control;
    double height;
    double font;
  };
  std::vector<Sized> _sized;
  double _base_height = 0;
  double _text_scale = 1.0;
};

}  // namespace game
