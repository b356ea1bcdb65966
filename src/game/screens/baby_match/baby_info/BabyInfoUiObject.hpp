#pragma once

#include <memory>
#include <vector>

#include "engine/core/ElementFactory.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Control.hpp"
#include "game/common/data/models/BabyMatchData.hpp"
#include "game/common/data/models/HumanData.hpp"

namespace game {

class HumanInfoUiObject;

// The card that slides in from the right with the looked-at baby's name and shown traits.
class BabyInfoUiObject : public eng::Control {
 public:
  static constexpr const char* KIND = "BabyInfoUiObject";
  static constexpr const char* LAYOUT = "screens/baby_match/baby_info/BabyInfoUiObject.json";
  static constexpr const char* HUMAN_INFO = "HumanInfoUiObject";
  static constexpr eng::Part PARTS[] = {{HUMAN_INFO, "HumanInfoUiObject"}};
  // How far right of its resting place the card starts and ends its slides.
  static constexpr double X_OFFSET = 450.0;
  static constexpr double SLIDE_TIME = 0.35;

  // The person last given to set_info; kept after the card has slid out.
  std::shared_ptr<HumanData> data;

  // Builds itself from its layout; hidden until it first slides in.
  BabyInfoUiObject();

  // Shows this person with the rows of the shown traits.
  void set_info(std::shared_ptr<HumanData> person, std::vector<BabyMatchData::MatchParams> match_params);
  // Slides in from the right to x of `to` (in the parent's space); at once when already shown.
  eng::Task animate_in(eng::Vec2 to);
  // Slides out to the right of x of `to`, then hides; at once when already hidden.
  eng::Task animate_out(eng::Vec2 to);

  void ready() override;

 private:
  HumanInfoUiObject* _human_info = nullptr;
};

}  // namespace game
