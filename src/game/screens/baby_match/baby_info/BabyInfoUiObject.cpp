#include "game/screens/baby_match/baby_info/BabyInfoUiObject.hpp"

#include <utility>

#include "engine/core/Tween.hpp"
#include "engine/ui/Layout.hpp"
#include "game/screens/baby_match/human_info_ui/HumanInfoUiObject.hpp"

namespace game {

BabyInfoUiObject::BabyInfoUiObject() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void BabyInfoUiObject::ready() { _human_info = find<HumanInfoUiObject>(HUMAN_INFO); }

void BabyInfoUiObject::set_info(std::shared_ptr<HumanData> person, std::vector<BabyMatchData::MatchParams> match_params) {
  data = person;
  if (_human_info) _human_info->set_data(std::move(person), std::move(match_params));
}

eng::Task BabyInfoUiObject::animate_in(eng::Vec2 to) {
  if (visible) co_return;
  position.x = to.x + X_OFFSET;
  visible = true;
  eng::Tween* slide = create_tween();
  slide->to(this, eng::Prop::PositionX, to.x, SLIDE_TIME, eng::Trans::Back, eng::Ease::In);
  co_await *slide;
}

eng::Task BabyInfoUiObject::animate_out(eng::Vec2 to) {
  if (!visible) co_return;
  eng::Tween* slide = create_tween();
  slide->to(this, eng::Prop::PositionX, to.x + X_OFFSET, SLIDE_TIME, eng::Trans::Back, eng::Ease::In);
  co_await *slide;
  visible = false;
}

}  // namespace game
