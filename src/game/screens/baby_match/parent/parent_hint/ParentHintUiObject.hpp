#pragma once

#include <memory>
#include <string>

#include "engine/core/Part.hpp"
#include "engine/ui/Control.hpp"
#include "game/common/data/models/ParentHints.hpp"

namespace eng {
class Label;
class TextureRect;
}  // namespace eng

namespace game {

// The couple's hint on the parent card: a label with an icon (the expected gender or the
// favourite colour) and a short text. It looks like a button but pressing it does nothing. It
// keeps the last record it rendered and renders it again when the language changes.
class ParentHintUiObject : public eng::Control {
 public:
  static constexpr const char* KIND = "ParentHintUiObject";
  static constexpr const char* LAYOUT = "screens/baby_match/parent/parent_hint/ParentHintUiObject.json";
  static constexpr const char* ICON = "Icon";
  static constexpr const char* TEXT_LABEL = "TextLabel";

  static constexpr const char* ICON_FEMALE = "screens/baby_match/parent/parent_hint/img_parent_hint_female_icon.png";
  static constexpr const char* ICON_MALE = "screens/baby_match/parent/parent_hint/img_parent_hint_male_icon.png";
  static constexpr const char* TEXT_GENDER = "str_ui_parent_hint_gender";
  static constexpr const char* TEXT_COLOR = "str_ui_parent_hint_color";

  ParentHintUiObject();
  void ready() override;
  // Centres the words and the picture together in the pill once the words' width is known.
  void process(double dt) override;

  // Shows the record's hint (a gender hint wins over a colour hint) or hides itself when the
  // record has none. A null record changes nothing.
  void render(const std::shared_ptr<ParentHints>& hints);
  // The icon picture of a favourite colour; empty for NONE.
  static std::string color_icon(ParentHints::FavoriteColor color);
  // The record rendered last (null before the first).
  const std::shared_ptr<ParentHints>& hints() const { return _hints; }
  // The picture the icon was last made from ("" before the first hint).
  const std::string& shown_icon() const { return _shown_icon; }

 private:
  void _show(const std::string& icon, const char* text_key);
  void _arrange(double text_width);
  void _on_language_changed(const std::string& locale);

  std::shared_ptr<ParentHints> _hints;
  std::string _shown_icon;
  eng::Part<eng::TextureRect> _icon{this, ICON};
  eng::Part<eng::Label> _text_label{this, TEXT_LABEL};
  // The words' width the pill was last arranged for; a new text arranges it anew.
  double _arranged_for = -1.0;
};

}  // namespace game
