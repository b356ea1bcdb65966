#pragma once
#include <string>
#include <vector>

namespace game {

class BabyMatchData;
class DayData;

// The pictures a day at the desk shows, in two kinds. The desk's own (the table's, its elements',
// the hint pages', the pause card's and results', the cover on the way there) are read ahead of a
// day, on the menu. The parents' portraits and the babies are made of layers picked by each
// couple's traits and looks; of those, only the ones a couple shows are read, while the couple
// before it is at the desk. Either way a new couple's arrival never decodes a dozen pictures in
// the frame it slides in.
class MatchPictures {
 public:
  // The desk's own that every day shows, asset-relative, in a stable order.
  static std::vector<std::string> desk();
  // Those of the desk's own that only some days show: the sheet of the day's letter, the panel
  // asking for feedback. They are read for the day that comes to the desk, while the cover slides
  // over the menu.
  static std::vector<std::string> of_day(const DayData& day);
  // Shown by the day's review only, after the first mistake.
  static constexpr const char* REVIEW_SHEET = "screens/baby_match/results/review/img_review_sheet.png";
  static constexpr const char* FEEDBACK_PANEL = "common/widgets/feedback_request/img_feedback_panel.png";
  // Every layer the couple's portraits and babies show in its looks, or, for a couple not dressed
  // yet, every one they may show.
  static std::vector<std::string> of_couple(const BabyMatchData& couple);
  // Whether the picture is one of the layers of portraits and babies.
  static bool is_layer(const std::string& picture);
};

}  // namespace game
