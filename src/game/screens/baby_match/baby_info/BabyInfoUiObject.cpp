/*
 * Runs the card that shows a baby's traits and, after a mistake, the rules that baby breaks.
 * ready() records the laid-out measures once, and each change of text size is worked out from
 * them. set_info() clears any reasons, so show_reasons() has to come after it. The match and baby
 * given there are kept, so that a change of language can write the reasons again.
 */
#include "game/screens/baby_match/baby_info/BabyInfoUiObject.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/PartBinding.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Panel.hpp"
#include "game/common/procedural_gen/BabyRuleChecker.hpp"
#include "game/global/TextSize.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/screens/baby_match/human_info_ui/HumanInfoUiObject.hpp"
#include "game/screens/baby_match/results/RuleReasonText.hpp"

namespace game {

BabyInfoUiObject::BabyInfoUiObject() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void BabyInfoUiObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  if (_card && _human_info && _reasons_box && _reasons_title && _reasons_label) {
    _card_height = _card->size.y;
    _reasons_top = _reasons_box->position.y;
    _title_font = _reasons_title->font_size;
    _title_height = _reasons_title->size.y;
    _reasons_font = _reasons_label->font_size;
    // The gap left under the reasons box: a card of 400 with the box at 120 and 250 high leaves
    // 30.
    _reasons_bottom = _card_height - _reasons_top - _reasons_box->size.y;
    // The panel is measured at scale 1, so that _human_height is the base from which
    // _fit_text_size() takes its growth.
    _human_info->set_text_scale(1.0);
    _human_height = _human_info->size.y;
    _fit_text_size(TextSize::factor());
    TextSize::changed().connect(this, [this](double factor) { _fit_text_size(factor); });
  }
  if (auto* translations = TranslationSingleton::instance()) {
    translations->on_language_changed.connect(this, [this](const std::string&) { _render_reasons(); });
  }
}

std::size_t BabyInfoUiObject::reasons_max() const {
  return _human_info && _human_info->text_scale() > 1.0 ? REASONS_MAX - 1 : REASONS_MAX;
}

// Works from the recorded measures, not the current ones, so repeated calls do not add up. The
// order matters: the panel is scaled before its height is read, the card before the box, the title
// before the label.
void BabyInfoUiObject::_fit_text_size(double factor) {
  _human_info->set_text_scale(factor);
  // The card grows down with the rows; the reasons stand under the name plate, which grows with
  // the text, down to the card's edge (in larger print one reason fewer shows, so they fit).
  const double plate = _human_info->position.y;
  // Only the distance below the plate's top is scaled: with the plate at 20, the box at 120 and a
  // factor of 1.5, it moves to 20 + 100 * 1.5 = 170.
  _reasons_box->position.y = plate + (_reasons_top - plate) * factor;
  _card->size.y = _card_height + (_human_info->size.y - _human_height);
  size.y = _card->size.y;
  _reasons_box->size.y = _card->size.y - _reasons_box->position.y - _reasons_bottom;
  _reasons_title->font_size = _title_font * factor;
  _reasons_title->size.y = _title_height * factor;
  _reasons_label->font_size = _reasons_font * factor;
  _reasons_label->position.y = _reasons_title->position.y + _reasons_title->size.y + 2;
  _reasons_label->size.y = _reasons_box->size.y - _reasons_label->position.y - 2;
}

void BabyInfoUiObject::set_info(std::shared_ptr<HumanData> person, std::vector<BabyMatchData::MatchParams> match_params) {
  data = person;
  // Dropping these keeps a later change of language from bringing back the reasons of an earlier
  // baby.
  _reasons_match = nullptr;
  _reasons_baby = nullptr;
  if (_reasons_box) _reasons_box->visible = false;
  if (_human_info) _human_info->set_data(std::move(person), std::move(match_params));
}

eng::Task BabyInfoUiObject::animate_in(eng::Vec2 to) {
  if (visible) co_return;
  // Moved aside before it becomes visible, so it does not flash at its resting place.
  position.x = to.x + X_OFFSET;
  visible = true;
  eng::Tween* slide = create_tween();
  slide->to(this, eng::Prop::PositionX, to.x, SLIDE_TIME, eng::Trans::Back, eng::Ease::In);
  co_await *slide;
}

eng::Task BabyInfoUiObject::animate_out(eng::Vec2 to) {
  if (!visible) co_return;
  eng::Tween* slide = create_tween();
  slide->to(this, eng::Prop::PositionX, to.x + X_OFFSET, SLIDE_TIME, eng::Trans::Back, eng::Ease::In);
  co_await *slide;
  // Hidden only once the slide is over; until then animate_in() returns at once.
  visible = false;
}


void BabyInfoUiObject::show_reasons(std::shared_ptr<BabyMatchData> match, std::shared_ptr<BabyData> baby) {
  _reasons_match = std::move(match);
  _reasons_baby = std::move(baby);
  _render_reasons();
}

bool BabyInfoUiObject::reasons_shown() const { return _reasons_box && _reasons_box->visible; }

void BabyInfoUiObject::_render_reasons() {
  if (!_reasons_box || !_reasons_label || !_reasons_match || !_reasons_baby || !_reasons_baby->data) return;
  BabyRuleChecker checker;
  std::string text;
  std::size_t shown = 0;
  for (const BabyRuleChecker::Check& broken : checker.broken_rules(*_reasons_match, *_reasons_baby)) {
    // Compares before counting: with room for three, 0, 1 and 2 pass and the fourth broken rule
    // ends the loop.
    if (shown++ == reasons_max()) break;
    if (!text.empty()) text += "\n";
    text += "✗ " + RuleReasonText::short_line(broken);
  }
  _reasons_label->text = text;
  if (_reasons_title) _reasons_title->text = TranslationSingleton::tr("str_ui_info_not_theirs");
  // A baby that breaks no rule leaves the box hidden.
  _reasons_box->visible = !text.empty();
}

}  // namespace game
