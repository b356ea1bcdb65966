#include "game/common/widgets/button/PressFeedback.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/BaseButton.hpp"

namespace game {

eng::Task PressFeedback::run(eng::Node& owner, eng::BaseButton& button, std::function<void()> at_start,
                             std::function<void()> at_bottom) const {
  // Copied: the feedback description may be a temporary of the caller's.
  const PressFeedback how = *this;
  eng::BaseButton* target = &button;
  target->disabled = true;
  // Rows re-share their widths as buttons show and hide, so the centre is taken at each press.
  target->pivot = target->size * 0.5;
  const eng::Vec2 rest = target->scale;
  eng::Clock& clock = *owner.process_clock();
  if (at_start) at_start();
  eng::Tween* down = owner.create_tween();
  down->to(target, eng::Prop::Scale, eng::Vec2{rest.x * how.squashed.x, rest.y * how.squashed.y}, how.squash_time,
           how.trans, how.down_ease);
  co_await *down;
  if (at_bottom) at_bottom();
  co_await eng::wait(clock, how.hold_time);
  eng::Tween* up = owner.create_tween();
  up->to(target, eng::Prop::Scale, rest, how.squash_time, how.trans, how.up_ease);
  co_await *up;
  target->disabled = false;
}

}  // namespace game
