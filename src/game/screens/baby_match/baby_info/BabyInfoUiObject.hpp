#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Part.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Control.hpp"
#include "game/common/data/models/BabyData.hpp"
#include "game/common/data/models/BabyMatchData.hpp"
#include "game/common/data/models/HumanData.hpp"

namespace eng {
class ColorRect;
class Label;
class Panel;
}  // namespace eng

namespace game {

class HumanInfoUiObject;

// The card that slides in from the right with the looked-at baby's name and shown traits.
class BabyInfoUiObject : public eng::Control {
 public:
  static constexpr const char* KIND = "BabyInfoUiObject";
  static constexpr const char* LAYOUT = "screens/baby_match/baby_info/BabyInfoUiObject.json";
  static constexpr const char* HUMAN_INFO = "HumanInfoUiObject";
  static constexpr const char* REASONS_BOX = "ReasonsBox";
  static constexpr const char* REASONS_TITLE = "ReasonsTitle";
  static constexpr const char* REASONS_LABEL = "ReasonsLabel";
  static constexpr const char* CARD = "Card";
  // The card has room for this many reasons; a baby that breaks more shows the first ones.
  static constexpr std::size_t REASONS_MAX = 3;
  // How many show at the text size in use: one fewer in larger print, whose lines wrap.
  std::size_t reasons_max() const;
  // How far right of its resting place the card starts and ends its slides.
  static constexpr double X_OFFSET = 450.0;
  static constexpr double SLIDE_TIME = 0.35;

  // The person last given to set_info; kept after the card has slid out.
  std::shared_ptr<HumanData> data;

  // Builds itself from its layout; hidden until it first slides in.
  BabyInfoUiObject();

  // Shows this person with the rows of the shown traits; puts away the reasons of a mistake.
  void set_info(std::shared_ptr<HumanData> person, std::vector<BabyMatchData::MatchParams> match_params);
  // Over the rows, which of this baby's traits broke which of the couple's rules, in words; in
  // the new language after a change of it.
  void show_reasons(std::shared_ptr<BabyMatchData> match, std::shared_ptr<BabyData> baby);
  bool reasons_shown() const;
  // Slides in from the right to x of `to` (in the parent's space); at once when already shown.
  eng::Task animate_in(eng::Vec2 to);
  // Slides out to the right of x of `to`, then hides; at once when already hidden.
  eng::Task animate_out(eng::Vec2 to);

  void ready() override;

 private:
  void _render_reasons();
  // The card grows downwards with the panel's text, and the reasons with it.
  void _fit_text_size(double factor);

  eng::Part<HumanInfoUiObject> _human_info{this, HUMAN_INFO};
  eng::Part<eng::ColorRect> _reasons_box{this, REASONS_BOX};
  eng::Part<eng::Label> _reasons_title{this, REASONS_TITLE};
  eng::Part<eng::Label> _reasons_label{this, REASONS_LABEL};
  eng::Part<eng::Panel> _card{this, CARD};
  // As laid out: the card's height, the reasons box's top and the reasons' fonts.
  double _card_height = 0;
  double _reasons_top = 0;
  double _title_font = 0;
  double _title_height = 0;
  double _reasons_font = 0;
  double _reasons_bottom = 0;
  double _human_height = 0;
  std::shared_ptr<BabyMatchData> _reasons_match;
  std::shared_ptr<BabyData> _reasons_baby;
};

}  // namespace game
