#pragma once

#include "engine/core/Part.hpp"
#include "engine/ui/Control.hpp"

namespace eng {
class Label;
}  // namespace eng

namespace game {

// The day sheet on the wall: which day of the shift this is and how many couples are still to
// be seen, the one at the desk included. It follows every change of language.
class DayBoardObject : public eng::Control {
 public:
  static constexpr const char* KIND = "DayBoardObject";
  static constexpr const char* LAYOUT = "screens/baby_match/day_board/DayBoardObject.json";
  static constexpr const char* DAY_LABEL = "DayLabel";
  static constexpr const char* COUPLES_LABEL = "CouplesLabel";

  DayBoardObject();
  void ready() override;

  // Day 0 leaves the day unsaid (a day no mode counts).
  void set_day(int day);
  void set_couples_left(int couples);

 private:
  void _render();

  int _day = 0;
  int _couples = 0;
  eng::Part<eng::Label> _day_label{this, DAY_LABEL};
  eng::Part<eng::Label> _couples_label{this, COUPLES_LABEL};
};

}  // namespace game
