#pragma once

#include <memory>

#include "engine/core/Part.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Control.hpp"

namespace eng {
class ColorRect;
class KeyFocus;
class Control;
class Label;
class Marker;
}  // namespace eng

namespace game {

class DayResultsData;
class GameButton;
class MatchReviewUiObject;

// The panel that closes a working day: the day's number, how many couples went home with their
// own baby, how many with a wrong one and how many were still waiting when time ran out, and the
// button that leads on. It drops in over a dimmed table whose blackout takes every press. The
// continue callback runs at most once per render: once Continue is pressed the panel takes no
// more input. Once the panel has come in Space presses Continue and Enter the button the key
// focus is on (Continue, unless moved to the review). A day with mistakes or a
// couple left waiting offers its review beside Continue.
class ResultsUiObject : public eng::Control {
 public:
  static constexpr const char* KIND = "ResultsUiObject";
  static constexpr const char* LAYOUT = "screens/baby_match/results/ResultsUiObject.json";

  static constexpr const char* BLACKOUT = "Blackout";
  static constexpr const char* PANEL = "Panel";
  static constexpr const char* TITLE_LABEL = "TitleLabel";
  static constexpr const char* DAY_LABEL = "DayLabel";
  static constexpr const char* CORRECT_LABEL = "CorrectLabel";
  static constexpr const char* WRONG_LABEL = "WrongLabel";
  static constexpr const char* LEFT_LABEL = "LeftLabel";
  static constexpr const char* CONTINUE_BUTTON = "ContinueButton";
  static constexpr const char* DROP_MARKER = "ResultsDropMarker";
  static constexpr const char* REVIEW_BUTTON = "ReviewButton";
  static constexpr const char* CONTINUE_BESIDE_REVIEW_SPOT = "ContinueBesideReviewSpot";
  static constexpr const char* REVIEW = "MatchReviewUiObject";

  // The length of the panel's entrance.
  static constexpr double ANIM_DURATION = 1.0;

  ResultsUiObject();
  void ready() override;
  void input(const eng::InputEvent& event) override;

  // Fills the panel with the day's results and brings it in; ends when it has come in.
  eng::Task render(std::shared_ptr<DayResultsData> data);
  // The results shown last; null before the first render.
  const DayResultsData* data() const { return _data.get(); }

 private:
  void _fill_counts();
  void _on_continue_click();
  void _on_review_click();
  static bool _is_confirm_key(int key);

  std::shared_ptr<DayResultsData> _data;
  eng::Part<eng::ColorRect> _blackout{this, BLACKOUT};
  eng::Part<eng::Control> _panel{this, PANEL};
  eng::Part<eng::Label> _title{this, TITLE_LABEL};
  eng::Part<eng::Label> _day{this, DAY_LABEL};
  eng::Part<eng::Label> _correct{this, CORRECT_LABEL};
  eng::Part<eng::Label> _wrong{this, WRONG_LABEL};
  eng::Part<eng::Label> _left{this, LEFT_LABEL};
  eng::Part<GameButton> _continue_button{this, CONTINUE_BUTTON};
  eng::Part<GameButton> _review_button{this, REVIEW_BUTTON};
  eng::Part<MatchReviewUiObject> _review{this, REVIEW};
  eng::KeyFocus* _focus = nullptr;
  // Continue's place alone on the panel, and beside the review's button.
  eng::Vec2 _continue_home;
  eng::Vec2 _continue_beside_review;
  eng::Vec2 _continue_size;
  eng::Vec2 _continue_beside_review_size;
  eng::Part<eng::Marker> _drop_marker{this, DROP_MARKER};
  eng::Part<eng::Control> _continue_beside_review_spot{this, CONTINUE_BESIDE_REVIEW_SPOT};
  // The panel's place as laid out, in this element.
  eng::Vec2 _panel_home;
  // Raised when the entrance of the last render has finished; cleared by the next.
  bool _in_place = false;
  bool _continued = false;
};

}  // namespace game
