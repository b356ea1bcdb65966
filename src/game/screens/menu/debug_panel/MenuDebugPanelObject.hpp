#pragma once

#include "engine/core/Part.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/Control.hpp"

namespace eng {
class Button;
class Label;
class ToggleButton;
}  // namespace eng

namespace game {

class GameButton;

// The testers' corner of the menu in a debug build: pick an endless day number and start there,
// and have the match screen mark the correct cot.
class MenuDebugPanelObject : public eng::Control {
 public:
  static constexpr const char* KIND = "MenuDebugPanelObject";
  static constexpr const char* LAYOUT = "screens/menu/debug_panel/MenuDebugPanelObject.json";
  static constexpr const char* DAY_LABEL = "DayLabel";
  static constexpr const char* DAY_DOWN_BUTTON = "DayDownButton";
  static constexpr const char* DAY_UP_BUTTON = "DayUpButton";
  static constexpr const char* START_ENDLESS_BUTTON = "StartEndlessButton";
  static constexpr const char* CORRECT_COT_TOGGLE = "CorrectCotToggle";
  static constexpr int MIN_DAY = 1;
  static constexpr int MAX_DAY = 99;

  // Raised with the chosen day number when the tester starts endless there.
  eng::Signal<int> start_endless_requested;

  MenuDebugPanelObject();
  void ready() override;

  int chosen_day() const { return _day; }
  void set_chosen_day(int day);

 private:
  void _show_day();

  eng::Part<eng::Label> _day_label{this, DAY_LABEL};
  eng::Part<eng::Button> _day_down_button{this, DAY_DOWN_BUTTON};
  eng::Part<eng::Button> _day_up_button{this, DAY_UP_BUTTON};
  eng::Part<GameButton> _start_endless_button{this, START_ENDLESS_BUTTON};
  eng::Part<eng::ToggleButton> _correct_cot_toggle{this, CORRECT_COT_TOGGLE};
  int _day = MIN_DAY;
};

}  // namespace game
