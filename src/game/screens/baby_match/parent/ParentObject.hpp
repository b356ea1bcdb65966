#pragma once

#include <memory>
#include <vector>

#include "engine/core/ElementFactory.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/FlatGroup.hpp"
#include "game/common/data/models/BabyMatchData.hpp"

namespace game {

class HumanData;
class HumanInfoUiObject;
class ParentHints;
class ParentHintUiObject;
class ParentPortraitObject;

// The couple's card on the ward's table: both parents' photos, their trait panels and the couple's
// hint. One card serves the whole day; the screen renders it anew for each match, slides it in
// from above the screen and, when the match is cleared, back up out of sight. The card is drawn as
// one picture, so it fades as a whole (no piece shows through another) and the slide costs one
// blend a frame.
class ParentObject : public eng::FlatGroup {
 public:
  using MatchParams = BabyMatchData::MatchParams;

  static constexpr const char* KIND = "ParentObject";
  static constexpr const char* LAYOUT = "screens/baby_match/parent/ParentObject.json";
  static constexpr const char* SND_NEXT_MATCH = "screens/baby_match/parent/snd_next_match.mp3";

  static constexpr const char* MOTHER_PORTRAIT = "MotherPortraitObject";
  static constexpr const char* FATHER_PORTRAIT = "FatherPortraitObject";
  static constexpr const char* MOTHER_INFO = "MotherHumanInfoUiObject";
  static constexpr const char* FATHER_INFO = "FatherHumanInfoUiObject";
  static constexpr const char* HINT = "ParentHintUiObject";
  static constexpr eng::Part PARTS[] = {{MOTHER_PORTRAIT, "ParentPortraitObject"},
                                        {FATHER_PORTRAIT, "ParentPortraitObject"},
                                        {MOTHER_INFO, "HumanInfoUiObject"},
                                        {FATHER_INFO, "HumanInfoUiObject"},
                                        {HINT, "ParentHintUiObject"}};

  static constexpr double SLIDE_TIME = 0.6;
  // How far above its mirrored place the card waits, so that no edge of it shows.
  static constexpr double OFF_SCREEN_RISE = 350.0;

  ParentObject();
  void ready() override;

  // Shows the couple: each portrait draws its person (in the couple's looks when given), each
  // trait panel gets its person and the shown traits, the hint renders the record (a null record
  // leaves the hint as it was).
  void render(const std::shared_ptr<HumanData>& mother, const std::shared_ptr<HumanData>& father,
              const std::shared_ptr<ParentHints>& hints, const std::vector<MatchParams>& match_params,
              const CoupleLookData* looks = nullptr);
  // Slides in from above to `target` (in the parent's space), fading in; ends when it is there.
  eng::Task animate_in(eng::Vec2 target);
  // Slides back up out of sight, fading out, then hides. Both slides always play and sound, shown
  // or not, so a slide out of a hidden card still ends hidden.
  eng::Task animate_out(eng::Vec2 target);
  // Where the card waits out of sight for a target point: mirrored at the parent's top edge and
  // raised by OFF_SCREEN_RISE.
  static eng::Vec2 off_screen_place(eng::Vec2 target) { return {target.x, -target.y - OFF_SCREEN_RISE}; }

 private:
  void _play_slide_sound();

  ParentPortraitObject* _mother_portrait = nullptr;
  ParentPortraitObject* _father_portrait = nullptr;
  HumanInfoUiObject* _mother_info = nullptr;
  HumanInfoUiObject* _father_info = nullptr;
  ParentHintUiObject* _hint = nullptr;
};

}  // namespace game
