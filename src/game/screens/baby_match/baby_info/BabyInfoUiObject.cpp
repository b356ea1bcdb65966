#include "game/screens/baby_match/baby_info/BabyInfoUiObject.hpp"

#include <utility>

#include "engine/core/Tween.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Label.hpp"
#include "game/common/procedural_gen/BabyRuleChecker.hpp"
#include "game/screens/baby_match/results/RuleReasonText.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/screens/baby_match/human_info_ui/HumanInfoUiObject.hpp"

namespace game {

BabyInfoUiObject::BabyInfoUiObject() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void BabyInfoUiObject::ready() {
  _human_info = find<HumanInfoUiObject>(HUMAN_INFO);
  _reasons_box = find<eng::Control>(REASONS_BOX);
  _reasons_title = find<eng::Label>(REASONS_TITLE);
  _reasons_label = find<eng::Label>(REASONS_LABEL);
  if (auto* translations = TranslationSingleton::instance()) {
    translations->on_language_changed.connect(this, [this](const std::string&) { _render_reasons(); });
  }
}

void BabyInfoUiObject::set_info(std::shared_ptr<HumanData> person, std::vector<BabyMatchData::MatchParams> match_params) {
  data = person;
  _reasons_match = nullptr;
  _reasons_baby = nullptr;
  if (_reasons_box) _reasons_box->visible = false;
  if (_human_info) _human_info->set_data(std::move(person), std::move(match_params));
}

eng::Task BabyInfoUiObject::animate_in(eng::Vec2 to) {
  if (visible) co_return;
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
    if (shown++ == REASONS_MAX) break;
    if (!text.empty()) text += "\n";
    text += "✗ " + RuleReasonText::short_line(broken);
  }
  _reasons_label->text = text;
  if (_reasons_title) _reasons_title->text = TranslationSingleton::tr("str_ui_info_not_theirs");
  _reasons_box->visible = !text.empty();
}

}  // namespace game
