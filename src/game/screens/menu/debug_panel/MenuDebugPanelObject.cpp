/*
 * Lets a tester pick a day, ask for an endless run from it and switch
 * DebugOptions::show_correct_baby. The panel starts nothing itself: it emits
 * start_endless_requested with the day, and MenuScreen carries that out.
 */
#include "game/screens/menu/debug_panel/MenuDebugPanelObject.hpp"

#include <algorithm>
#include <string>

#include "engine/core/PartBinding.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/ToggleButton.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/global/debug/DebugOptions.hpp"

namespace game {

MenuDebugPanelObject::MenuDebugPanelObject() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void MenuDebugPanelObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  if (_day_down_button) _day_down_button->pressed.connect(this, [this] { set_chosen_day(_day - 1); });
  if (_day_up_button) _day_up_button->pressed.connect(this, [this] { set_chosen_day(_day + 1); });
  if (_start_endless_button) {
    _start_endless_button->pressed.connect(this, [this] { start_endless_requested.emit(_day); });
  }
  if (_correct_cot_toggle) {
    // The option is static and outlives the panel, so the toggle first takes its present value and
    // only then starts writing back to it.
    _correct_cot_toggle->set_checked(DebugOptions::show_correct_baby);
    _correct_cot_toggle->toggled.connect(this, [](bool on) { DebugOptions::show_correct_baby = on; });
  }
  _show_day();
}

void MenuDebugPanelObject::set_chosen_day(int day) {
  // Keeps _day within the limits for every caller: a press on down at MIN_DAY asks for MIN_DAY - 1
  // and stays at MIN_DAY.
  _day = std::clamp(day, MIN_DAY, MAX_DAY);
  _show_day();
}

void MenuDebugPanelObject::_show_day() {
  if (_day_label) _day_label->text = std::to_string(_day);
}

}  // namespace game
