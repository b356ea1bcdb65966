#pragma once

#include <vector>

#include "engine/core/Part.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/Control.hpp"
#include "game/common/data/models/MatchReviewData.hpp"

namespace eng {
class Label;
class TextureRect;
}  // namespace eng

namespace game {

class BabyObject;
class GameButton;

// The day's review, one couple a page: the baby the tag went to beside the couple's own, each
// with every rule the match judged by in words, the broken ones marked. Pages turn with the
// buttons or the left and right keys; Back (Enter), Esc, Backspace or Space put it
// away.
class MatchReviewUiObject : public eng::Control {
 public:
  static constexpr const char* KIND = "MatchReviewUiObject";
  static constexpr const char* LAYOUT = "screens/baby_match/results/review/MatchReviewUiObject.json";

  static constexpr const char* SHEET = "Sheet";
  static constexpr const char* PAGE_LABEL = "PageLabel";
  static constexpr const char* CHOSEN_CAPTION = "ChosenCaption";
  static constexpr const char* CHOSEN_SPOT = "ChosenSpot";
  static constexpr const char* TIMEOUT_ICON = "TimeoutIcon";
  static constexpr const char* CHOSEN_REASONS = "ChosenReasons";
  static constexpr const char* CORRECT_CAPTION = "CorrectCaption";
  static constexpr const char* CORRECT_SPOT = "CorrectSpot";
  static constexpr const char* CORRECT_REASONS = "CorrectReasons";
  static constexpr const char* PREV_BUTTON = "PrevButton";
  static constexpr const char* CLOSE_BUTTON = "CloseButton";
  static constexpr const char* NEXT_BUTTON = "NextButton";
  // Marks before a rule's line: kept, broken.
  static constexpr const char* KEPT_MARK = "✓ ";
  static constexpr const char* BROKEN_MARK = "✗ ";

  // Raised when the review is put away.
  eng::Signal<> on_close;

  MatchReviewUiObject();
  void ready() override;
  void input(const eng::InputEvent& event) override;

  // Shows the first page of these matches; nothing when there are none.
  void open(std::vector<MatchReviewData> pages);
  void close();
  // Turns to a page (clamped to the pages there are).
  void show_page(int index);
  int page() const { return _page; }
  int page_count() const { return static_cast<int>(_pages.size()); }

 private:
  void _render();
  BabyObject* _place_baby(eng::Control* spot, const std::shared_ptr<BabyData>& baby, const BabyLookData& look);

  std::vector<MatchReviewData> _pages;
  int _page = 0;
  eng::Part<eng::Label> _page_label{this, PAGE_LABEL};
  eng::Part<eng::Label> _chosen_caption{this, CHOSEN_CAPTION};
  eng::Part<eng::Control> _chosen_spot{this, CHOSEN_SPOT};
  eng::Part<eng::TextureRect> _timeout_icon{this, TIMEOUT_ICON};
  eng::Part<eng::Label> _chosen_reasons{this, CHOSEN_REASONS};
  eng::Part<eng::Label> _correct_caption{this, CORRECT_CAPTION};
  eng::Part<eng::Control> _correct_spot{this, CORRECT_SPOT};
  eng::Part<eng::Label> _correct_reasons{this, CORRECT_REASONS};
  eng::Part<GameButton> _prev_button{this, PREV_BUTTON};
  eng::Part<GameButton> _close_button{this, CLOSE_BUTTON};
  eng::Part<GameButton> _next_button{this, NEXT_BUTTON};
  eng::Part<eng::TextureRect> _sheet{this, SHEET};
};

}  // namespace game
