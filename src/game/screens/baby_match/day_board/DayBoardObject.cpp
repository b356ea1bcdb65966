/*
 * Keeps a day number and a count of couples and shows both as translated text. The setters store
 * their value and call _render, which rebuilds both labels from the stored numbers, so a change of
 * language needs only the same call.
 */
#include "game/screens/baby_match/day_board/DayBoardObject.hpp"

#include <string>

#include "engine/core/PartBinding.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "game/global/TranslationSingleton.hpp"

namespace game {

DayBoardObject::DayBoardObject() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void DayBoardObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  if (auto* translations = TranslationSingleton::instance()) {
    translations->on_language_changed.connect(this, [this](const std::string&) { _render(); });
  }
  _render();
}

void DayBoardObject::set_day(int day) {
  _day = day;
  _render();
}

void DayBoardObject::set_couples_left(int couples) {
  // A negative count is shown as 0.
  _couples = couples < 0 ? 0 : couples;
  _render();
}

void DayBoardObject::_render() {
  // A day of 0 or below empties the label.
  if (_day_label) _day_label->text = _day > 0 ? TranslationSingleton::tr_count("str_ui_result_day", _day) : std::string();
  if (_couples_label) _couples_label->text = TranslationSingleton::tr_count("str_ui_board_couples_left", _couples);
}

}  // namespace game
