/*
 * Pages through a list of judged matches, showing for each one the chosen baby and the correct one
 * with their rule lines. open() takes the list and draws its first page; the buttons and keys go
 * through show_page(), which moves _page and calls _render() to refill both spots from
 * _pages[_page]. close() hides the element, frees the figures and emits on_close, but keeps the
 * list. The visible flag gates keys, page turns and redraws on a language change.
 */
#include "game/screens/baby_match/results/review/MatchReviewUiObject.hpp"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/InputEvent.hpp"
#include "engine/core/PartBinding.hpp"
#include "engine/ui/KeyFocus.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Marker.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/TextureRect.hpp"
#include "game/common/CommonUtils.hpp"
#include "game/common/procedural_gen/BabyRuleChecker.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/screens/baby_match/results/RuleReasonText.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"

namespace game {

namespace {

// Every rule the match judged the baby by, one line each, the broken ones marked.
std::string rule_lines(const MatchReviewData& page, const BabyData& baby) {
  // page.match must be set, which _render() checks before it calls this.
  BabyRuleChecker checker;
  std::string out;
  for (const BabyRuleChecker::Check& check : checker.checked_rules(*page.match, baby)) {
    // The break goes in front of every line but the first, so no break is added at either end of
    // the text.
    if (!out.empty()) out += "\n";
    out += check.broken ? MatchReviewUiObject::BROKEN_MARK : MatchReviewUiObject::KEPT_MARK;
    out += RuleReasonText::line(*page.match, *baby.data, check);
  }
  return out;
}

// A missing person gives an empty name, so a caption can still be put together.
std::string name_of(const std::shared_ptr<HumanData>& person) {
  return person ? TranslationSingleton::tr(person->name) : std::string();
}

}  // namespace

MatchReviewUiObject::MatchReviewUiObject() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void MatchReviewUiObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  // _page is read at the moment of the press, and show_page() does the range check for both
  // arrows.
  if (_prev_button) _prev_button->pressed.connect(this, [this] { show_page(_page - 1); });
  if (_next_button) _next_button->pressed.connect(this, [this] { show_page(_page + 1); });
  if (_close_button) _close_button->pressed.connect(this, &MatchReviewUiObject::close);
  // The arrows turn the pages; Enter presses Back.
  add<eng::KeyFocus>()->set_buttons({_close_button});
  if (auto* translations = TranslationSingleton::instance()) {
    // _render() writes finished, translated strings, so an open review must be drawn again. A
    // closed one can wait, as open() draws it anyway.
    translations->on_language_changed.connect(this, [this](const std::string&) {
      if (visible) _render();
    });
  }
  visible = false;
}

void MatchReviewUiObject::open(std::vector<MatchReviewData> pages) {
  _pages = std::move(pages);
  if (_pages.empty()) return;
  visible = true;
  // Reset before drawing: _render() indexes _pages with it, and a page left from a longer list
  // could lie past the end of this one.
  _page = 0;
  _render();
}

void MatchReviewUiObject::close() {
  // Makes a second call do nothing, so on_close is raised once for each opening.
  if (!visible) return;
  visible = false;
  // The figures babble and blink: none of them stays behind a closed review.
  if (_chosen_spot) CommonUtils::free_node_children(_chosen_spot);
  if (_correct_spot) CommonUtils::free_node_children(_correct_spot);
  // Raised last, so a listener finds the review already hidden and emptied.
  on_close.emit();
}

void MatchReviewUiObject::show_page(int index) {
  if (_pages.empty() || !visible) return;
  const int last = static_cast<int>(_pages.size()) - 1;
  // With three pages last is 2, so -1 becomes 0 and 3 becomes 2. Landing on the current page
  // returns below without rebuilding the figures.
  const int clamped = index < 0 ? 0 : (index > last ? last : index);
  if (clamped == _page) return;
  _page = clamped;
  _render();
}

BabyObject* MatchReviewUiObject::_place_baby(eng::Control* spot, const std::shared_ptr<BabyData>& baby,
                                             const BabyLookData& look) {
  if (!spot || !baby) return nullptr;
  auto figure = std::make_unique<BabyObject>();
  figure->baby_data = baby;
  // A look with an empty body counts as none, and the figure keeps its default.
  if (!look.body.empty()) figure->wear_look = look;
  // A picture of a baby, not a cot the name tag could be dropped on.
  figure->remove_from_group(BabyObject::TAG_DROP_GROUP);
  figure->size = spot->size;
  // The spot owns the figure from here on; the returned pointer is only borrowed, until the spot
  // is next emptied.
  return spot->add_child(std::move(figure));
}

void MatchReviewUiObject::_render() {
  if (_pages.empty()) return;
  const MatchReviewData& page = _pages[static_cast<std::size_t>(_page)];
  // A page needs its match and its correct baby. Only chosen may be null, which stands for a match
  // that timed out.
  if (!page.match || !page.correct) return;
  if (_page_label) {
    const std::string couple = name_of(page.match->mother_data) + " ♥ " + name_of(page.match->father_data);
    // _page counts from 0 and the label from 1: the first of three pages reads "1 / 3".
    _page_label->text = std::to_string(_page + 1) + " / " + std::to_string(_pages.size()) + "  ·  " + couple;
  }
  // _place_baby() only adds, so without this the last page's figures would stay under the new
  // ones, and a timed-out page would still show a chosen baby.
  if (_chosen_spot) CommonUtils::free_node_children(_chosen_spot);
  if (_correct_spot) CommonUtils::free_node_children(_correct_spot);
  if (_timeout_icon) _timeout_icon->visible = !page.chosen;
  if (page.chosen) {
    _place_baby(_chosen_spot, page.chosen, page.chosen_look);
    if (_chosen_caption) _chosen_caption->text = TranslationSingleton::tr_value("str_ui_review_chosen", name_of(page.chosen->data));
    if (_chosen_reasons) _chosen_reasons->text = rule_lines(page, *page.chosen);
  } else {
    if (_chosen_caption) _chosen_caption->text = TranslationSingleton::tr("str_ui_review_timeout");
    if (_chosen_reasons) _chosen_reasons->text = TranslationSingleton::tr("str_ui_review_timeout_text");
  }
  BabyObject* own = _place_baby(_correct_spot, page.correct, page.correct_look);
  if (own) own->show_correct_mark();
  if (_correct_caption) _correct_caption->text = TranslationSingleton::tr_value("str_ui_review_theirs", name_of(page.correct->data));
  if (_correct_reasons) _correct_reasons->text = rule_lines(page, *page.correct);
  if (_prev_button) _prev_button->disabled = _page == 0;
  // With a single page both arrows are off: _page is 0, and 0 + 1 >= 1.
  if (_next_button) _next_button->disabled = _page + 1 >= static_cast<int>(_pages.size());
}

void MatchReviewUiObject::input(const eng::InputEvent& event) {
  if (!visible || event.type != eng::InputEvent::Type::Key || !event.pressed) return;
  switch (event.key) {
    case eng::InputEvent::KEY_LEFT: show_page(_page - 1); break;
    case eng::InputEvent::KEY_RIGHT: show_page(_page + 1); break;
    case eng::InputEvent::KEY_ESCAPE:
    case eng::InputEvent::KEY_BACKSPACE:
    case eng::InputEvent::KEY_SPACE: close(); break;
    default: break;
  }
}

}  // namespace game
